// Putting a data set back as one of its backups holds it.
#include "common/ModCommon.h"

#include "base/Error.h"
#include "common/datasets/Backups.h"
#include "platform/Clock.h"

#include <QDir>

bool ModCommon::RestoreBackup(const QString& backup) {
    const QString folder = DataDir;
    try {
        if (!Db)
            throw Error(Error::DatabaseFailure, QStringLiteral("No data set is open."));
        const QDateTime now = Time.Now();
        const QString keep = Backups::DailyPath(folder, now.date()) + QStringLiteral("-before-restore-") +
                             now.time().toString(QStringLiteral("HHmmss"));
        Backups::Take(*Db, folder, keep);
        Db.reset();
        Backups::Restore(folder, backup);
    } catch (const Error& e) {
        Warn(QStringLiteral("The backup '%1' was not restored: %2").arg(QDir::toNativeSeparators(backup), e.description()));
        if (Db)
            return true;
    }
    return OpenDataSet(folder);
}
