// A PDF file of a view, and "quorvin --pdf", which writes one without a window.
#include "Print.h"

#include "base/Error.h"
#include "platform/Translations.h"
#include "storage/Database.h"
#include "storage/Schema.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QSaveFile>

#include <QCoreApplication>
#include <cstdio>

namespace Print {

// The document is built before the file is opened, so a failing query leaves the file alone.
// QSaveFile writes to a temporary file that takes the final name only at commit; when Paint
// throws, it is dropped and a file already there stays as it was.
int WritePdf(DataSet set, const Request& request, const QString& file, const QDate& today) {
    // Renamed over the open database, the file would take the data set's place on disk while
    // every later change went to the replaced one.
    const QString database = QFileInfo(set.folder + QStringLiteral("quorvin.mdb")).canonicalFilePath();
    // canonicalFilePath resolves links, so a link to the database is refused as well. It is empty
    // for a file that does not exist, so a new name passes, and the isEmpty test keeps two missing
    // files from counting as the same.
    if (!database.isEmpty() && QFileInfo(file).canonicalFilePath() == database)
        throw Error(
            Error::PathAccess,
            QCoreApplication::translate("Print", "'%1' is the data set's database: choose another file.").arg(file));
    const Document document = Build(set, request, today);
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        throw Error(Error::PathAccess,
                    QCoreApplication::translate("Print", "'%1' cannot be written: %2.").arg(file, out.errorString()));
    int pages = 0;
    {
        // The inner block destroys the writer before commit, so nothing holds out as its device
        // any more when the file is put in place.
        QPdfWriter writer(&out);
        writer.setCreator(QStringLiteral("Quorvin"));
        writer.setTitle(document.view + QStringLiteral(" - ") + document.range);
        // Resolution and page layout must be set before Paint, which takes its measures from the
        // device once, at its start.
        writer.setResolution(600);
        writer.setPageLayout(PageLayoutFor(QLocale(), request.view));
        pages = Paint(document, writer, today);
    }
    if (!out.commit())
        throw Error(Error::PathAccess,
                    QCoreApplication::translate("Print", "'%1' cannot be written: %2.").arg(file, out.errorString()));
    return pages;
}

// Gives nullopt when the first argument is not --pdf, which leaves the start to the caller.
// Otherwise the value is an exit status: 0 for a written file, 1 for an Error on the way, 2 for
// wrong arguments.
std::optional<int> RunCommandLine(int argc, char* argv[]) {
    if (argc < 2 || QByteArray(argv[1]) != "--pdf") return std::nullopt;
    const auto say = [](std::FILE* to, const QString& text) {
        std::fputs((text + QLatin1Char('\n')).toLocal8Bit().constData(), to);
    };
    // A usage error is said in the user's language, by an application that only translates.
    const auto refuse = [&](const char* text, const QString& argument = QString()) {
        // A count of 1 shows Qt the program name alone, so it does not take the other arguments
        // for options of its own. refuse may be called only before app is made below, as a process
        // can have one application object at a time.
        int coreArgc = 1;
        QCoreApplication core(coreArgc, argv);
        Translations::Install();
        const QString said = QCoreApplication::translate("Print", text);
        say(stderr, argument.isNull() ? said : said.arg(argument));
        return 2;
    };
    const char* const usage = QT_TRANSLATE_NOOP("Print",
                                                "quorvin: usage: quorvin --pdf VIEW FILE FOLDER [--date YYYY-MM-DD] "
                                                "[--notes]\n"
                                                "         VIEW: day, week, month, anniversaries, tasks or contacts");
    if (argc < 5) return refuse(usage);
    const std::optional<View> view = ViewOf(QString::fromLocal8Bit(argv[2]));
    if (!view) return refuse(usage);
    QDate date = QDate::currentDate();
    bool notes = false;
    for (int i = 5; i < argc; ++i) {
        const QByteArray option = argv[i];
        if (option == "--notes") {
            notes = true;
        } else if (option == "--date" && i + 1 < argc) {
            // ++i takes the value along with its option. A --date at the very end has no value and
            // ends in the usage message; of two dates the later one holds.
            date = QDate::fromString(QString::fromLatin1(argv[++i]), Qt::ISODate);
            if (!date.isValid())
                return refuse(QT_TRANSLATE_NOOP("Print", "quorvin: '%1' is no date of the form YYYY-MM-DD."),
                              QString::fromLocal8Bit(argv[i]));
        } else {
            return refuse(usage);
        }
    }
    // Fonts and a paint device, but no window: the offscreen platform needs no display, also
    // where the environment names another platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    Translations::Install();
    const QString file = QString::fromLocal8Bit(argv[3]);
    // The folder ends with a slash because file names are appended to it directly, here and in
    // WritePdf.
    const QString folder = QDir(QString::fromLocal8Bit(argv[4])).absolutePath() + QLatin1Char('/');
    try {
        if (!QFileInfo(folder).isDir())
            throw Error(Error::FileNotFound,
                        QCoreApplication::translate("Print", "The data set folder '%1' does not exist.").arg(folder));
        auto db = Database::OpenDatabase(folder + QStringLiteral("quorvin.mdb"), true);
        Schema::Verify(*db);
        Request request;
        request.view = *view;
        request.date = date;
        request.notes = notes;
        const int pages = WritePdf({*db, folder}, request, file, QDate::currentDate());
        say(stdout, pages == 1 ? QCoreApplication::translate("Print", "1 page written.")
                               : QCoreApplication::translate("Print", "%1 pages written.").arg(pages));
        return 0;
    } catch (const Error& e) {
        say(stderr, QStringLiteral("quorvin: ") + e.description());
        return 1;
    }
}

}  // namespace Print
