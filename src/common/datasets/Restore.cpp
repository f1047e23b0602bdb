// Putting a data set back as one of its backups holds it.
#include "common/ModCommon.h"

#include "base/Error.h"
#include "common/datasets/Backups.h"
#include "common/datasets/DataSets.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QDir>

// Saves the current state, closes the database, restores, then opens the folder again. With no
// data set open it warns, yet still tries to open DataDir.
bool DataSets::RestoreBackup(ModCommon& common, const QString& backup) {
    const QString folder = common.DataDir;
    try {
        if (!common.Db)
            throw Error(Error::DatabaseFailure, QCoreApplication::translate("Restore", "No data set is open."));
        const QDateTime now = common.Time.Now();
        // On 2026-12-22 at 14:05:09 the name ends in "2026-12-22-before-restore-140509".
        const QString keep = Backups::DailyPath(folder, now.date()) + QStringLiteral("-before-restore-") +
                             now.time().toString(QStringLiteral("HHmmss"));
        Backups::Take(*common.Db, folder, keep);
        // Take needs the database open, Restore needs it closed.
        common.Db.reset();
        Backups::Restore(folder, backup);
    } catch (const Error& e) {
        common.Warn(QCoreApplication::translate("Restore", "The backup '%1' was not restored: %2")
                        .arg(QDir::toNativeSeparators(backup), e.description()));
        // Still open means the failure came before the close, so the session simply goes on.
        if (common.Db) return true;
    }
    return DataSets::OpenDataSet(common, folder);
}
