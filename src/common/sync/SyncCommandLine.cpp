// The sync without a window, for cron and systemd timers.
#include "Sync.h"

#include "base/Error.h"
#include "common/sync/Keychain.h"
#include "platform/Translations.h"
#include "storage/Database.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace Sync {

namespace {

// Adds the line break itself, so callers pass text without one. The text goes out in the local
// 8-bit encoding, the same one RunCommandLine assumes for the arguments.
void Say(std::FILE* to, const QString& text) { std::fprintf(to, "%s\n", text.toLocal8Bit().constData()); }

// One line of standard input, at most 4 KB: the password.
QString Tr(const char* text) { return QCoreApplication::translate("SyncCommandLine", text); }

// Where the server offers no calendar or no address book, or no other one.
const char* const None = QT_TRANSLATE_NOOP("SyncCommandLine", "none");

// The bytes are decoded as UTF-8, unlike the command arguments, which use the local encoding. When
// input ends before a byte is read, the result is a null string. Only trailing line ends are cut,
// so "abc \r\n" gives "abc " with its space kept.
QString PasswordFromStdin() {
    char line[4096];
    if (!std::fgets(line, sizeof line, stdin)) return QString();
    QString text = QString::fromUtf8(line);
    while (text.endsWith(u'\n') || text.endsWith(u'\r')) text.chop(1);
    return text;
}

// Owns the open database. RunSync hands *db to the Runner, so this object has to outlive it;
// declaring it first there ensures that, as locals are destroyed in reverse order.
struct DataSetOpen {
    std::unique_ptr<Database> db;
    QString folder;
};

DataSetOpen OpenFolder(const QString& argument) {
    DataSetOpen open;
    // With /srv as the working directory, "data" becomes "/srv/data/". The slash at the end lets
    // the file name be appended directly below.
    open.folder = QDir(argument).absolutePath() + QLatin1Char('/');
    if (!QFileInfo(open.folder).isDir())
        throw Error(Error::FileNotFound,
                    QCoreApplication::translate("SyncCommandLine", "The data set folder '%1' does not exist.")
                        .arg(open.folder));
    open.db = Database::OpenDatabase(open.folder + QStringLiteral("quorvin.mdb"), true);
    return open;
}

// Only marked for translation here: constants like this are set before a translator is installed,
// so the lookup happens in Tr when the text is shown.
const char* const SetupUsage =
    QT_TRANSLATE_NOOP("SyncCommandLine",
                      "quorvin: usage: quorvin --sync-setup FOLDER URL USER [--calendar NAME | --no-calendar] "
                      "[--addressbook NAME | --no-addressbook] [--no-sync-collection] [--trust SHA256]");
const char* const SyncUsage =
    QT_TRANSLATE_NOOP("SyncCommandLine", "quorvin: usage: quorvin --sync FOLDER [--password-stdin]");

// args starts after the command: folder, URL, user, then options. Settings are written only once
// the server has answered and a collection was chosen, so an Error before that leaves the stored
// ones as they were. Returns 2 for wrong usage; an Error becomes 1 in RunSyncCommand.
int Setup(const QStringList& args, SecretStore& secrets) {
    if (args.size() < 3) {
        Say(stderr, Tr(SetupUsage));
        return 2;
    }
    Settings settings;
    settings.url = args[1];
    settings.user = args[2];
    QString calendarName, addressBookName;
    bool noCalendar = false, noAddressBook = false;
    for (qsizetype i = 3; i < args.size(); ++i) {
        // An option that needs a value but comes last fails the size test and falls through to the
        // usage text. If an option is repeated, its last value counts.
        if (args[i] == u"--calendar" && i + 1 < args.size())
            calendarName = args[++i];
        else if (args[i] == u"--addressbook" && i + 1 < args.size())
            addressBookName = args[++i];
        else if (args[i] == u"--trust" && i + 1 < args.size())
            settings.trusted = args[++i].toUpper();
        else if (args[i] == u"--no-calendar")
            noCalendar = true;
        else if (args[i] == u"--no-addressbook")
            noAddressBook = true;
        else if (args[i] == u"--no-sync-collection")
            settings.syncCollection = false;
        else {
            Say(stderr, Tr(SetupUsage));
            return 2;
        }
    }
    DataSetOpen open = OpenFolder(args[0]);
    const QString password = PasswordFromStdin();
    DavClient client(settings.user, password, settings.trusted, Limits{});
    const Collections found = Discover(client, QUrl(settings.url));
    // missing: the sentence for a name the server does not have, "%1" the name, "%2" those it has.
    const auto pick = [](const QList<Found>& list, const QString& name, const char* missing) {
        // An empty result is an error only when a name was asked for. Without a name, an empty
        // list passes as "none of this kind", so an account with only calendars can still be set
        // up.
        const QString url = Choose(list, name);
        if (url.isEmpty() && !name.isEmpty()) {
            QStringList names;
            for (const Found& f : list) names << f.name;
            // The two-argument arg() fills both places in one pass, so a "%2" inside the name is
            // not replaced in turn.
            throw Error(Error::InvalidValue,
                        Tr(missing).arg(name, names.isEmpty() ? Tr(None) : names.join(QStringLiteral(", "))));
        }
        return url;
    };
    // --no-calendar wins over --calendar wherever it stands, and the name is then not looked up.
    // The address book below works the same way.
    settings.calendar =
        noCalendar ? QString()
                   : pick(found.calendars, calendarName,
                          QT_TRANSLATE_NOOP("SyncCommandLine", "The server has no calendar named '%1'; it has: %2."));
    settings.addressBook =
        noAddressBook
            ? QString()
            : pick(found.addressBooks, addressBookName,
                   QT_TRANSLATE_NOOP("SyncCommandLine", "The server has no address book named '%1'; it has: %2."));
    if (settings.calendar.isEmpty() && settings.addressBook.isEmpty())
        throw Error(Error::InvalidValue,
                    Tr(QT_TRANSLATE_NOOP("SyncCommandLine",
                                         "Nothing to sync: the server offers no calendar and no address book.")));
    State::WriteSettings(*open.db, settings);
    Say(stdout, QCoreApplication::translate("SyncCommandLine", "Calendar: %1")
                    .arg(settings.calendar.isEmpty() ? Tr(None) : settings.calendar));
    Say(stdout, QCoreApplication::translate("SyncCommandLine", "Address book: %1")
                    .arg(settings.addressBook.isEmpty() ? Tr(None) : settings.addressBook));
    // The key is built from the URL and user just stored, because RunSync rebuilds it from those
    // settings to find the password. Failing to keep the password does not undo the setup: the
    // exit code is still 0.
    if (secrets.Write(SyncSecretKey(settings.url, settings.user), password) == SecretStore::Result::Ok)
        Say(stdout, QCoreApplication::translate("SyncCommandLine", "The password is kept in the secret store."));
    else
        Say(stdout,
            QCoreApplication::translate(
                "SyncCommandLine", "No secret store is running: give the password to --sync with --password-stdin."));
    return 0;
}

// Takes the folder and at most one option. Returns 0 when the sync finished, 1 when it failed and
// 2 for wrong usage.
int RunSync(const QStringList& args, SecretStore& secrets) {
    if (args.isEmpty() || args.size() > 2 || (args.size() == 2 && args[1] != u"--password-stdin")) {
        Say(stderr, Tr(SyncUsage));
        return 2;
    }
    DataSetOpen open = OpenFolder(args[0]);
    const Settings settings = State::ReadSettings(*open.db);
    if (!settings.Configured())
        throw Error(Error::InvalidValue,
                    QCoreApplication::translate(
                        "SyncCommandLine", "No sync is set up for this data set; run quorvin --sync-setup first."));
    QString password;
    if (args.size() == 2) {
        password = PasswordFromStdin();
    } else {
        const SecretStore::Result r = secrets.Read(SyncSecretKey(settings.url, settings.user), password);
        if (r == SecretStore::Result::NoStore)
            throw Error(Error::InvalidValue,
                        QCoreApplication::translate(
                            "SyncCommandLine", "No secret store is running: give the password with --password-stdin."));
        if (r == SecretStore::Result::NotFound)
            throw Error(Error::InvalidValue,
                        QCoreApplication::translate("SyncCommandLine",
                                                    "The secret store holds no password for %1 at %2; run quorvin "
                                                    "--sync-setup again or use --password-stdin.")
                            .arg(settings.user, settings.url));
    }
    Runner runner(Interchange::DataSet{*open.db, open.folder});
    const Summary summary = runner.Run(settings, password);
    // A sync that fails reports through the summary, not by throwing. Conflicts and refused
    // resources alone leave error empty, so they are printed to standard output and the exit code
    // is 0.
    if (!summary.error.isEmpty()) {
        Say(stderr, QStringLiteral("quorvin: ") + summary.Text(QTime::currentTime()));
        return 1;
    }
    Say(stdout, summary.Text(QTime::currentTime()));
    return 0;
}

}  // namespace

// Anything but --sync-setup is treated as --sync, so the caller checks the command first. value(0)
// yields an empty string for an empty list, which then ends in the usage text and 2. Only Error is
// turned into an exit code here.
int RunSyncCommand(const QStringList& arguments, SecretStore& secrets) {
    try {
        const QString command = arguments.value(0);
        const QStringList rest = arguments.mid(1);
        return command == u"--sync-setup" ? Setup(rest, secrets) : RunSync(rest, secrets);
    } catch (const Error& e) {
        Say(stderr, QStringLiteral("quorvin: ") + e.description());
        return 1;
    }
}

// The check comes before the application object is built: Qt allows one at a time, and a caller
// that gets nothing back can still create its own. The object must exist while the command runs,
// since Runner::Run relies on an event loop.
std::optional<int> RunCommandLine(int argc, char* argv[]) {
    if (!IsCommandLine(argc, argv)) return std::nullopt;
    QCoreApplication app(argc, argv);
    Translations::Install();
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    KeychainStore secrets;
    return RunSyncCommand(arguments, secrets);
}

}  // namespace Sync
