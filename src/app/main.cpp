#include "base/Error.h"
#include "common/ModCommon.h"
#include "common/datasets/DataSets.h"
#include "common/interchange/Interchange.h"
#include "common/print/Print.h"
#include "common/rules/CommandLine.h"
#include "common/sync/Sync.h"
#include "forms/main/ForMain.h"
#include "forms/main/SyncPanel.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/LazyStyle.h"
#include "platform/Modules.h"
#include "platform/Notifications.h"
#include "platform/Prompts.h"
#include "platform/Translations.h"
#include "platform/Tray.h"
#include "platform/WindowIcon.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include <sys/stat.h>

namespace {

// Without this check Qt prints a page of plugin warnings and aborts.
bool NoDisplay() {
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland")) return false;
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return false;
#endif
}

const char* const Usage = QT_TRANSLATE_NOOP(
    "main",
    "Usage: quorvin [FOLDER | FILE.ics... | FILE.vcf...]\n"
    "       quorvin --background [FOLDER]\n"
    "       quorvin --help | --version\n"
    "       quorvin --export FILE FOLDER | --import FILE FOLDER\n"
    "       quorvin --sync-setup FOLDER URL USER [--calendar NAME] [--addressbook NAME]\n"
    "       quorvin --sync FOLDER [--password-stdin]\n"
    "       quorvin --check FOLDER | --new FOLDER | --backup FOLDER DEST\n"
    "       quorvin --pdf VIEW FILE FOLDER [--date YYYY-MM-DD] [--notes]\n"
    "\n"
    "A personal organiser: diary, anniversaries, tasks and contacts.\n"
    "\n"
    "FOLDER is the data set to open: the whole text after the program's name, blanks\n"
    "included, so it needs no quotes. Without it the default data set (named in def_dir.dat\n"
    "in the current folder) is opened, and on the first start a folder for a new one is asked\n"
    "for. A folder named --help or --version is opened as ./--help or ./--version.\n"
    "iCalendar (.ics) and vCard (.vcf) files are offered for import into the default data set.\n"
    "A second start on a data set that a running Quorvin of the same user holds shows that\n"
    "one's window and ends.\n"
    "\n"
    "  --background  start without showing the window: its icon in the tray only (where the\n"
    "             desktop has no tray, the window minimised); File > Start with the Desktop\n"
    "             starts it so\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "  --export   write the data set in FOLDER to FILE: its diary, anniversaries and tasks as\n"
    "             iCalendar (FILE ending in .ics) or its contacts as vCard (.vcf); no window\n"
    "  --import   add the entries of an iCalendar or vCard FILE to the data set in FOLDER\n"
    "  --sync-setup  keep the data set in FOLDER in step with a CalDAV/CardDAV server: finds\n"
    "             the calendar and address book (the first ones unless named) of the account\n"
    "             at URL; the password is read from standard input\n"
    "  --sync     sync the data set in FOLDER with its server now; the password comes from\n"
    "             the secret store, or from standard input with --password-stdin\n"
    "  --check    check the data set in FOLDER (read-only): its file, its fields, its notes;\n"
    "             exit code 0 when sound, else each fault on standard error\n"
    "  --new      make a new data set in FOLDER, as File > New does\n"
    "  --backup   copy the data set in FOLDER (database, sound setting, notes) to the new folder DEST\n"
    "  --pdf      write VIEW of the data set in FOLDER to the PDF file FILE, as File > Export as\n"
    "             PDF... does; no window. VIEW: day, week, month, anniversaries, tasks or contacts;\n"
    "             --date the day shown (default today), --notes each entry's Info Plus note below it\n"
    "\n"
    "The files of a data set are readable by their owner alone. To open quorvin.mdb with the\n"
    "sqlite3 shell or Python's sqlite3, load the extension that knows the program's text order:\n"
    "  sqlite3 -cmd '.load %1' FOLDER/quorvin.mdb 'pragma integrity_check'\n");

}  // namespace

int main(int argc, char* argv[]) {
    // Whatever the program makes (exports included) is its user's alone.
    ::umask(077);
    // --export, --import, --sync-setup, --sync, --check, --new and --backup need no display.
    if (const std::optional<int> code = Interchange::RunCommandLine(argc, argv)) return *code;
    if (Sync::IsCommandLine(argc, argv)) {
        // The sync, with Qt Network and the keychain, is a module of its own: a start loads none of it.
        try {
            return reinterpret_cast<SyncPanel::CommandLine*>(
                Modules::Entry(SyncPanel::Module, SyncPanel::CommandLineEntry))(argc, argv);
        } catch (const Error& e) {
            std::fprintf(stderr, "quorvin: %s\n", e.what());
            return EXIT_FAILURE;
        }
    }
    if (const std::optional<int> code = DataSets::RunCommandLine(argc, argv)) return *code;
    // Nor does --pdf.
    if (const std::optional<int> code = Print::RunCommandLine(argc, argv)) return *code;
    QStringList words;
    for (int i = 1; i < argc; ++i) words.append(QString::fromLocal8Bit(argv[i]));
    // Only as the first word, so that a folder whose name holds it is still opened.
    const bool background = !words.isEmpty() && words.constFirst() == QLatin1String("--background");
    if (background) words.removeFirst();
    switch (CommandLine::RequestOf(words)) {
        case CommandLine::Request::Help: {
            int coreArgc = 1;
            QCoreApplication core(coreArgc, argv);
            Translations::Install();
            // The extension's path is put in after the translation, which cannot know it.
            const QString usage =
                QCoreApplication::translate("main", Usage).arg(QString::fromLocal8Bit(QUORVIN_SQLITE_EXTENSION));
            std::fputs(usage.toLocal8Bit().constData(), stdout);
            return EXIT_SUCCESS;
        }
        case CommandLine::Request::Version:
            std::fputs("quorvin " QUORVIN_VERSION "\n", stdout);
            return EXIT_SUCCESS;
        case CommandLine::Request::Open:
            break;
    }
    if (NoDisplay()) {
        int coreArgc = 1;
        QCoreApplication core(coreArgc, argv);
        Translations::Install();
        std::fputs(QCoreApplication::translate(
                       "main",
                       "quorvin: no display to show its window on (DISPLAY is not set); start it from a "
                       "desktop session.\n")
                       .toLocal8Bit()
                       .constData(),
                   stderr);
        return EXIT_FAILURE;
    }
    // The command line is the folder's name only: Qt sees none of it, so a folder called
    // "-style x" is not taken for one of its options.
    // Fontconfig's configuration is read while Qt connects to the display.
    std::jthread fontConfiguration(Fonts::ReadConfiguration);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvin"));
    QApplication::setApplicationVersion(QStringLiteral(QUORVIN_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quorvin.Quorvin"));
    LazyStyle::Install();
    Translations::Install();
    // iCalendar and vCard files (the menu entry's file types) go into the default data set.
    const QStringList imports = CommandLine::ImportFiles(words);
    const QString folder = imports.isEmpty() ? CommandLine::FolderText(words) : QString();

    QtPrompts prompts;
    SystemClock clock;
    ModCommon common(prompts, clock);
    // The data set named on the command line is opened on a thread while the window is built.
    common.PendingOpen = DataSets::BeginOpening(folder, common.QuickCheckAtOpenBytes);
    SystemTray tray;
    DesktopNotifications notices;
    // Read before the window's first font: asked first, Qt would read it again beside the thread.
    fontConfiguration.join();
    ForMain window(common);
    window.StartInBackground = background;
    window.UseDesktop(tray, notices);
    // Its images are read once the window has painted; the window manager and the tray take it then.
    QObject::connect(&window, &ForMain::SettingUpDesktop, &app, [] {
        QApplication::setWindowIcon(
            WindowIcon::Load(QStringLiteral("org.quorvin.Quorvin"), QApplication::applicationDirPath()));
    });
    int exitCode = EXIT_SUCCESS;
    QObject::connect(&window, &ForMain::EndProgram, &app, [&exitCode](int code) {
        exitCode = code;
        QCoreApplication::exit(code);
    });
    if (!window.Form_Load(folder)) return window.ShownOther ? EXIT_SUCCESS : EXIT_FAILURE;
    if (!imports.isEmpty()) QTimer::singleShot(0, &window, [&window, imports] { window.OfferImport(imports); });
    const int loopCode = QApplication::exec();
    return loopCode != 0 ? loopCode : exitCode;
}
