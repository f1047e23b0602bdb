#include "Interchange.h"

#include "Calendar.h"
#include "Contacts.h"
#include "base/Error.h"
#include "storage/Database.h"
#include "storage/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

namespace Interchange {

Format FormatOf(const QString& file) {
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix == u"ics")
        return Format::ICalendar;
    if (suffix == u"vcf")
        return Format::VCard;
    throw Error(Error::InvalidValue,
                QStringLiteral("'%1' is neither an iCalendar file (.ics) nor a vCard file (.vcf).").arg(file));
}

Counts Export(DataSet set, const QString& file, const Progress& progress) {
    const Format format = FormatOf(file);
    Counts counts;
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        throw Error(Error::PathAccess, QStringLiteral("'%1' cannot be written: %2.").arg(file, out.errorString()));
    {
        // The identity of the data set is made, once, before the export reads.
        Transaction transaction(set.db);
        if (format == Format::ICalendar)
            ExportCalendar(set, out, counts, progress);
        else
            ExportContacts(set, out, counts, progress);
        transaction.Commit();
    }
    // Flushed first: commit takes a short write of the last buffer for success and would put a
    // cut file in place.
    if (!out.flush() || !out.commit())
        CannotWrite(out);
    return counts;
}

Counts Import(DataSet set, const QString& file, const QDate& today, const Progress& progress) {
    const Format format = FormatOf(file);
    QFile in(file);
    if (!in.exists())
        throw Error(Error::FileNotFound, QStringLiteral("The file '%1' does not exist.").arg(file));
    if (!in.open(QIODevice::ReadOnly))
        throw Error(Error::PathAccess, QStringLiteral("'%1' cannot be read: %2.").arg(file, in.errorString()));
    const QByteArray data = in.readAll();
    Counts counts;
    try {
        Transaction transaction(set.db);
        ImportSession session(set, counts);
        if (format == Format::ICalendar)
            ImportCalendar(session, data, today, progress);
        else
            ImportContacts(session, data, progress);
        session.Flush();
        transaction.Commit();
        session.Commit();
    } catch (const Error& e) {
        throw Error(e.number(), QStringLiteral("'%1' was not imported. %2").arg(QFileInfo(file).fileName(), e.description()));
    }
    return counts;
}

std::optional<int> RunCommandLine(int argc, char* argv[]) {
    if (argc < 2)
        return std::nullopt;
    const QByteArray command = argv[1];
    if (command != "--export" && command != "--import")
        return std::nullopt;
    const bool isImport = command == "--import";
    if (argc != 4) {
        std::fprintf(stderr, "quorvin: usage: quorvin %s FILE FOLDER\n", command.constData());
        return 2;
    }
    QCoreApplication app(argc, argv);
    const QString file = QString::fromLocal8Bit(argv[2]);
    const QString folder = QDir(QString::fromLocal8Bit(argv[3])).absolutePath() + QLatin1Char('/');
    try {
        FormatOf(file);
        if (!QFileInfo(folder).isDir())
            throw Error(Error::FileNotFound, QStringLiteral("The data set folder '%1' does not exist.").arg(folder));
        auto db = Database::OpenDatabase(folder + QStringLiteral("quorvin.mdb"), true);
        Schema::KeepIndexOrder(*db);  // the exported order, and the import's look-ups, read the indexes
        const DataSet set{*db, folder};
        const Counts counts = isImport ? Import(set, file, QDate::currentDate()) : Export(set, file);
        std::fprintf(stdout, "%s\n", counts.Summary(isImport).toLocal8Bit().constData());
        return 0;
    } catch (const Error& e) {
        std::fprintf(stderr, "quorvin: %s\n", e.description().toLocal8Bit().constData());
        return 1;
    }
}

}  // namespace Interchange
