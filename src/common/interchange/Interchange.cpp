#include "Interchange.h"

#include "platform/Translations.h"

#include "Calendar.h"
#include "Contacts.h"
#include "base/Error.h"
#include "common/datasets/DataSets.h"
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
    if (suffix == u"ics") return Format::ICalendar;
    if (suffix == u"vcf") return Format::VCard;
    throw Error(
        Error::InvalidValue,
        QCoreApplication::translate("Interchange", "'%1' is neither an iCalendar file (.ics) nor a vCard file (.vcf).")
            .arg(file));
}

Counts Export(DataSet set, const QString& file, const Progress& progress) {
    const Format format = FormatOf(file);
    Counts counts;
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        throw Error(
            Error::PathAccess,
            QCoreApplication::translate("Interchange", "'%1' cannot be written: %2.").arg(file, out.errorString()));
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
    if (!out.flush() || !out.commit()) CannotWrite(out);
    return counts;
}

std::shared_ptr<ImportedFile> ReadImport(const QString& file, const QDate& today, const Progress& progress) {
    const Format format = FormatOf(file);
    QFile in(file);
    if (!in.exists())
        throw Error(Error::FileNotFound,
                    QCoreApplication::translate("Interchange", "The file '%1' does not exist.").arg(file));
    auto read = std::make_shared<ImportedFile>();
    read->name = QFileInfo(file).fileName();
    if (!in.open(QIODevice::ReadOnly))
        throw Error(Error::PathAccess,
                    QCoreApplication::translate("Interchange", "'%1' cannot be read: %2.").arg(file, in.errorString()));
    try {
        // Checked before anything is read: no calendar or address book is that large.
        if (in.size() > MaxFileBytes)
            Refuse(QCoreApplication::translate("Interchange",
                                               "The file is larger than %1 MB; no calendar or address book is.")
                       .arg(MaxFileBytes / (1024 * 1024)));
        const QByteArray data = in.read(MaxFileBytes + 1);
        if (data.size() > MaxFileBytes)
            Refuse(QCoreApplication::translate("Interchange",
                                               "The file is larger than %1 MB; no calendar or address book is.")
                       .arg(MaxFileBytes / (1024 * 1024)));
        // Twice the file and 16 MB: as much as its notes can be when each is written once, and
        // room for those of events that repeat.
        read->noteBound = 2 * data.size() + 16 * 1024 * 1024;
        if (format == Format::ICalendar)
            ReadCalendar(*read, data, today, progress);
        else
            ReadContacts(*read, data, progress);
    } catch (const Error& e) {
        throw Error(
            e.number(),
            QCoreApplication::translate("Interchange", "'%1' was not imported. %2").arg(read->name, e.description()));
    }
    return read;
}

Counts StoreImport(DataSet set, ImportedFile& read, const Progress& progress) {
    Counts counts;
    try {
        Transaction transaction(set.db);
        ImportSession session(set, counts);
        session.Take(read, progress);
        session.Flush();
        session.Sync();
        transaction.Commit();
        session.Commit();
    } catch (const Error& e) {
        throw Error(
            e.number(),
            QCoreApplication::translate("Interchange", "'%1' was not imported. %2").arg(read.name, e.description()));
    }
    return counts;
}

Counts Import(DataSet set, const QString& file, const QDate& today, const Progress& progress) {
    // The reading is most of the work: it has the first half of the progress.
    const auto half = [&](qint64 offset) -> Progress {
        if (!progress) return {};
        return [&progress, offset](qint64 done, qint64 total) { return progress(offset * total + done, 2 * total); };
    };
    const std::shared_ptr<ImportedFile> read = ReadImport(file, today, half(0));
    return StoreImport(set, *read, half(1));
}

std::optional<int> RunCommandLine(int argc, char* argv[]) {
    if (argc < 2) return std::nullopt;
    const QByteArray command = argv[1];
    if (command != "--export" && command != "--import") return std::nullopt;
    const bool isImport = command == "--import";
    // Before the usage check too: it is said in the user's language.
    QCoreApplication app(argc, argv);
    Translations::Install();
    if (argc != 4) {
        std::fprintf(stderr, "%s\n",
                     QCoreApplication::translate("Interchange", "quorvin: usage: quorvin %1 FILE FOLDER")
                         .arg(QString::fromLatin1(command))
                         .toLocal8Bit()
                         .constData());
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[2]);
    const QString folder = QDir(QString::fromLocal8Bit(argv[3])).absolutePath() + QLatin1Char('/');
    try {
        FormatOf(file);
        if (!QFileInfo(folder).isDir())
            throw Error(
                Error::FileNotFound,
                QCoreApplication::translate("Interchange", "The data set folder '%1' does not exist.").arg(folder));
        // With the window's checks. An export only reads, so a copy on a read-only medium serves;
        // only a data set without its identity yet is opened to keep one, where it can be.
        auto db = DataSets::OpenForCommand(folder, !isImport);
        if (!isImport && !HasIdentity(*db)) {
            db.reset();
            try {
                db = DataSets::OpenForCommand(folder, false);
            } catch (const Error& e) {
                if (e.number() != Error::PathAccess) throw;
                db = DataSets::OpenForCommand(folder, true);
            }
        }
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
