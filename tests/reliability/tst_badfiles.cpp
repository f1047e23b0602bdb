// Files of a data set that are not what they should be: each is opened by the program's own
// routine in a process of its own, which must end (no crash, no hang) with a clear message,
// and leave every file as it was.
#include "Driver.h"
#include "platform/Multimedia.h"
#include "storage/SoundNote.h"
#include "support/TestEnv.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <QRandomGenerator>
#include <QTest>

namespace {

// Both names are appended to the data set's folder as they stand, so that path must end in a
// separator.
const QString Mdb = QStringLiteral("quorvin.mdb");
const QString Wav = QStringLiteral("wav_name.dat");

// Puts a new file in place of the old one; removal may fail because nothing was there, so its
// result is not looked at. A short write gives false, while empty bytes succeed, as 0 written
// equals size 0.
bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile::remove(path);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The same seed gives the same bytes on every run, so a row that fails can be repeated.
QByteArray RandomBytes(qsizetype size, quint32 seed) {
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes) c = char(random.bounded(256));
    return bytes;
}

// sqlite3_open creates a missing file, which the "foreign" row relies on. The close also runs
// after a failed open, because SQLite usually hands out a handle even then, and closing null does
// nothing.
bool Sql(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    const bool ok = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// A file that refuses more than one line.
QByteArray Huge(const QByteArray& firstLine, qsizetype size) {
    QByteArray bytes = firstLine;
    bytes.reserve(size);
    // The filler has no line break, so all that follows firstLine is one line. Whole fillers of 28
    // bytes are added, so the result can pass size by up to 27: with no first line and 50 << 20
    // (52428800) it ends at 52428824.
    const QByteArray filler = "lorem ipsum dolor sit amet, ";
    while (bytes.size() < size) bytes += filler;
    return bytes;
}

// Refused means exit code 1 with a "Fatal: " message, Opens means exit code 0 with "opened" in the
// output. The data tables carry it as int, and the tests cast it back.
enum Expect { Refused, Opens };

}  // namespace

// Qt Test calls init and cleanup around every data row, so each row damages a fresh environment
// and cannot disturb the next one.
class TestBadFiles : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    // Lives as long as the test object and so adds up over all rows. TryOpen raises it; tests that
    // do not go through TryOpen raise it themselves.
    int tried = 0;

    // Opens folder (or starts in it, with locate) and checks the outcome and the files. pending
    // names a check of the storage layer that is still to come: the outcome is then expected
    // to fail, the files must still be as they were.
    void TryOpen(const QString& command, const QString& folder, Expect expect, const QString& fragment,
                 const char* pending = nullptr) {
        ++tried;
        const auto before = Checksums(folder);
        const DriverRun run = RunDriver({command, folder}, 10000);
        auto after = Checksums(folder);
        // Besides the note of the check an opening made, which only an opening leaves.
        if (expect == Opens) after.removeIf([](const auto& file) { return file.key().endsWith(SoundNote::Suffix); });
        // Compared before the outcome is judged, so a changed, added or lost file fails the row
        // even where pending excuses the outcome.
        QCOMPARE(after, before);
        // Stays empty when all is well. "Hung" has to be asked first: RunDriver kills a hung
        // process, which then counts as crashed too. The exit code means something only after both
        // are ruled out.
        QString wrong;
        if (!run.finished)
            wrong = QStringLiteral("hung");
        else if (run.crashed)
            wrong = QStringLiteral("crashed");
        else if (expect == Refused && (run.exitCode != 1 || !run.Message().startsWith(QLatin1String("Fatal: ")) ||
                                       !run.Message().contains(fragment)))
            wrong = QStringLiteral("not refused with its message");
        else if (expect == Opens && (run.exitCode != 0 || !run.output.contains(QLatin1String("opened"))))
            wrong = QStringLiteral("did not open whole");
        if (pending) QEXPECT_FAIL("", pending, Continue);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong + QStringLiteral(": ") + run.Describe()));
    }

private Q_SLOTS:
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup() {
        // Check needs the environment still standing, so it comes before the reset.
        env->Check();
        env.reset();
    }
    void cleanupTestCase() { qInfo("files tried: %d", tried); }

    void database_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("fragment");
        const QString notOurs = QStringLiteral("is not a Quorvin data set");
        QTest::newRow("text") << "text" << notOurs;
        QTest::newRow("random bytes") << "random" << notOurs;
        QTest::newRow("0 bytes") << "empty" << notOurs;
        QTest::newRow("another program's SQLite file") << "foreign" << notOurs;
        QTest::newRow("our header, random pages") << "header" << QString();
        QTest::newRow("a folder") << "folder" << notOurs;
        QTest::newRow("/dev/null") << "null" << notOurs;
        QTest::newRow("/dev/zero") << "zero" << notOurs;
        QTest::newRow("a named pipe") << "pipe" << notOurs;
        QTest::newRow("a table missing") << "dropped" << QString();
        QTest::newRow("a column of the wrong type")
            << "retyped" << QStringLiteral("of the table 'tasks' as TEXT, not as INTEGER");
    }
    // Spoils only the database of an otherwise good data set, so a refusal can be put down to that
    // one file. Exactly one of the branches fits each row.
    void database() {
        QFETCH(QString, kind);
        QFETCH(QString, fragment);
        const QString folder = env->MakeDataSet();
        const QString mdb = folder + Mdb;
        if (kind == QLatin1String("text")) QVERIFY(WriteFile(mdb, "This is a letter, not a database.\r\n"));
        if (kind == QLatin1String("random")) QVERIFY(WriteFile(mdb, RandomBytes(64 * 1024, 7)));
        if (kind == QLatin1String("empty")) QVERIFY(WriteFile(mdb, {}));
        if (kind == QLatin1String("foreign")) {
            // Without the removal SQLite would open the data set's own database and merely add a
            // table to it.
            QVERIFY(QFile::remove(mdb));
            QVERIFY(Sql(mdb, "create table songs (title text, length integer); insert into songs values ('a', 3);"));
        }
        if (kind == QLatin1String("header")) {
            QFile file(mdb);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // A SQLite file starts with a 100-byte header. Keeping it, and the old length, leaves
            // a file that passes for a database until its pages are read.
            const QByteArray head = file.read(100);
            const qint64 size = file.size();
            file.close();
            QVERIFY(WriteFile(mdb, head + RandomBytes(size - 100, 11)));
        }
        if (kind == QLatin1String("folder")) QVERIFY(QFile::remove(mdb) && QDir().mkdir(mdb));
        if (kind == QLatin1String("null")) QVERIFY(QFile::remove(mdb) && QFile::link(QStringLiteral("/dev/null"), mdb));
        // Reading /dev/zero never reaches an end, so a routine that reads the whole file would run
        // into the driver's time limit.
        if (kind == QLatin1String("zero")) QVERIFY(QFile::remove(mdb) && QFile::link(QStringLiteral("/dev/zero"), mdb));
        // Opening a pipe for reading normally blocks until someone opens it for writing, and
        // nobody does here.
        if (kind == QLatin1String("pipe"))
            QVERIFY(QFile::remove(mdb) && ::mkfifo(QFile::encodeName(mdb).constData(), 0600) == 0);
        if (kind == QLatin1String("dropped")) QVERIFY(Sql(mdb, "drop table contacts;"));
        // Both statements run in one call, the drop first, since the create fails while a table
        // named tasks exists.
        if (kind == QLatin1String("retyped"))
            QVERIFY(Sql(mdb,
                        "drop table tasks; create table tasks (code integer primary key, cat_code text, "
                        "priority blob, date text, completed text, text text, info_plus text);"));
        TryOpen(QStringLiteral("open"), folder, Refused, fragment);
    }

    // Copies cut short at lengths around the page boundaries and at random: each is refused, or
    // opens with every table readable.
    void truncated_data() {
        QTest::addColumn<qint64>("length");
        // The lengths lie around SQLite's 16-byte signature, its 100-byte header and multiples of
        // 4096, its usual page size.
        for (const qint64 length : {qint64(1), qint64(16), qint64(99), qint64(100), qint64(101), qint64(512),
                                    qint64(4095), qint64(4096), qint64(4097), qint64(8192), qint64(12288)})
            QTest::addRow("%lld bytes", length) << length;
        // A fixed seed keeps the eight lengths, and with them the row names, the same on every
        // run. The upper bound is excluded, so the longest possible cut is 49151 bytes.
        QRandomGenerator random(2030);
        for (int i = 0; i < 8; ++i) {
            const qint64 length = random.bounded(1, 48 * 1024);
            QTest::addRow("random %lld bytes", length) << length;
        }
    }
    void truncated() {
        QFETCH(qint64, length);
        const QString folder = env->MakeDataSet();
        // RunDriver returns after the writer has ended, so nothing else holds the database when it
        // is cut.
        QVERIFY(RunDriver({QStringLiteral("write"), folder, QStringLiteral("10")}).exitCode == 0);
        QFile file(folder + Mdb);
        // Resizing to a greater length would pad the file instead of cutting it, so the database
        // must be longer than the row asks.
        QVERIFY(file.size() > length);
        QVERIFY(file.resize(length));
        // Every length must be refused; with no fragment given, any "Fatal: " message will do.
        TryOpen(QStringLiteral("open"), folder, Refused, QString());
    }

    void soundSetting_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("expect");
        QTest::addColumn<QString>("fragment");
        QTest::newRow("empty") << QByteArray() << int(Opens) << QString();
        QTest::newRow("binary") << RandomBytes(4096, 3) << int(Refused) << QStringLiteral("wav_name.dat");
        // In UTF-8 the byte E9 opens a three-byte character, and the dot after it cannot continue
        // one.
        QTest::newRow("not UTF-8") << QByteArray("caf\xe9.wav\r\n") << int(Refused) << QStringLiteral("not UTF-8");
        QTest::newRow("50 MB on one line") << Huge("", 50 << 20) << int(Refused) << QStringLiteral("too long");
        // The same bulk as in the row above, but after a complete line: size alone must not cause
        // a refusal.
        QTest::newRow("50 MB after a good line") << Huge("ding.wav\r\n", 50 << 20) << int(Opens) << QString();
        QTest::newRow("quotes and commas") << QByteArray("  \"/sounds/a, b.wav\",\"x\"\r\n") << int(Opens) << QString();
        QTest::newRow("an unclosed quote") << QByteArray("\"/sounds/a.wav\r\n") << int(Opens) << QString();
        QTest::newRow("a comma") << QByteArray("ding.wav,,,\r\n") << int(Opens) << QString();
    }
    void soundSetting() {
        QFETCH(QByteArray, content);
        QFETCH(int, expect);
        QFETCH(QString, fragment);
        const QString folder = env->MakeDataSet();
        QVERIFY(WriteFile(folder + Wav, content));
        TryOpen(QStringLiteral("open"), folder, Expect(expect), fragment);
    }

    void soundSettingNotAFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a named pipe") << "pipe";
        QTest::newRow("/dev/zero") << "zero";
        QTest::newRow("a folder") << "folder";
    }
    void soundSettingNotAFile() {
        QFETCH(QString, kind);
        const QString folder = env->MakeDataSet();
        const QString wav = folder + Wav;
        // The name has to be free, as mkfifo, link and mkdir all fail on an existing one.
        QVERIFY(QFile::remove(wav));
        if (kind == QLatin1String("pipe")) QVERIFY(::mkfifo(QFile::encodeName(wav).constData(), 0600) == 0);
        if (kind == QLatin1String("zero")) QVERIFY(QFile::link(QStringLiteral("/dev/zero"), wav));
        if (kind == QLatin1String("folder")) QVERIFY(QDir().mkdir(wav));
        TryOpen(QStringLiteral("open"), folder, Refused, QStringLiteral("wav_name.dat"));
    }

    // Start-up without a command line: def_dir.dat names the data set.
    void defaultDataSet_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("expect");
        QTest::addColumn<QString>("fragment");
        // Stands for the data set's path, which is unknown here: the rows are built before init
        // makes an environment. defaultDataSet puts the real path in.
        const QByteArray data = "@DATA@";
        QTest::newRow("empty") << QByteArray() << int(Refused) << QStringLiteral("No data set folder");
        QTest::newRow("binary") << RandomBytes(1024, 5) << int(Refused) << QStringLiteral("def_dir.dat");
        QTest::newRow("50 MB on one line") << Huge("", 50 << 20) << int(Refused) << QStringLiteral("too long");
        QTest::newRow("50 MB after a good line") << Huge(data + "\r\n", 50 << 20) << int(Opens) << QString();
        QTest::newRow("quoted, with a comma after") << "\"" + data + "\",junk\r\n" << int(Opens) << QString();
        QTest::newRow("blanks first, no line end") << "   " + data << int(Opens) << QString();
        QTest::newRow("a folder that is gone")
            << QByteArray("/nowhere/at/all/\r\n") << int(Refused) << QStringLiteral("does not exist");
        // Cut at the comma or taken whole, the path goes on with an x after the real folder, so it
        // names nothing that exists.
        QTest::newRow("a comma inside the path") << data + "x,y/\r\n"
                                                 << int(Refused) << QStringLiteral("does not exist");
    }
    void defaultDataSet() {
        QFETCH(QByteArray, content);
        QFETCH(int, expect);
        QFETCH(QString, fragment);
        const QString folder = env->MakeDataSet();
        content.replace("@DATA@", QFile::encodeName(folder));
        QVERIFY(WriteFile(env->PathOf(QStringLiteral("def_dir.dat")), content));
        // The driver gets the folder to start in, not the data set, which it must find through
        // def_dir.dat.
        TryOpen(QStringLiteral("locate"), env->dir.path(), Expect(expect), fragment);
    }

    // A note file as Info Plus opens it: refused with a clear message, and left as it is.
    void noteFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("fragment");
        QTest::newRow("invalid UTF-8") << "latin1" << QStringLiteral("not a text in UTF-8");
        // C3 opens a two-byte character, and the file ends before the second byte.
        QTest::newRow("cut inside a character") << "cut" << QStringLiteral("not a text in UTF-8");
        QTest::newRow("10 MB of text") << "huge" << QStringLiteral("too large");
        QTest::newRow("a named pipe") << "pipe" << QStringLiteral("ap1.ip");
        QTest::newRow("/dev/zero") << "zero" << QStringLiteral("ap1.ip");
        QTest::newRow("a folder") << "folder" << QStringLiteral("ap1.ip");
    }
    void noteFile() {
        QFETCH(QString, kind);
        QFETCH(QString, fragment);
        ++tried;
        const QString note = env->PathOf(QStringLiteral("ap1.ip"));
        if (kind == QLatin1String("latin1")) QVERIFY(WriteFile(note, "Caf\xe9 at ten\r\n"));
        if (kind == QLatin1String("cut")) QVERIFY(WriteFile(note, "Caf\xc3"));
        if (kind == QLatin1String("huge")) QVERIFY(WriteFile(note, Huge("Minutes\r\n", 10 << 20)));
        if (kind == QLatin1String("pipe")) QVERIFY(::mkfifo(QFile::encodeName(note).constData(), 0600) == 0);
        if (kind == QLatin1String("zero")) QVERIFY(QFile::link(QStringLiteral("/dev/zero"), note));
        if (kind == QLatin1String("folder")) QVERIFY(QDir().mkdir(note));
        // Covers the whole temporary folder, so a stray file left beside the note would show up as
        // well.
        const auto before = Checksums(env->dir.path());
        const DriverRun run = RunDriver({QStringLiteral("readnote"), note}, 10000);
        QCOMPARE(Checksums(env->dir.path()), before);
        // Unlike TryOpen, this asks for no "Fatal: " head, just exit code 1 and the fragment.
        QVERIFY2(run.finished && !run.crashed && run.exitCode == 1 && run.Message().contains(fragment),
                 qPrintable(run.Describe()));
    }

    // The alarm sound as Play reads it: anything that is no WAV file is "no sound", at once.
    void notAWav_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("text") << QByteArray("RIFF, said the dog.\n");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("random") << RandomBytes(100000, 9);
        // The length is given because the bytes contain zeros, and without it the array would end
        // at the first one.
        QByteArray header(
            "RIFF\xff\xff\xff\x7fWAVEfmt "
            "\x10\0\0\0\x01\0\x02\0\x44\xac\0\0\x10\xb1\x02\0\x04\0\x10\0data\xff\xff\xff\x7f",
            44);
        QTest::newRow("a header that promises 2 GB") << header;
        QByteArray zeroChannels = header;
        zeroChannels[22] = 0;
        QTest::newRow("no channels") << zeroChannels + RandomBytes(64, 1);
    }
    void notAWav() {
        QFETCH(QByteArray, content);
        ++tried;
        const QString path = env->PathOf(QStringLiteral("alarm.wav"));
        QVERIFY(WriteFile(path, content));
        QElapsedTimer clock;
        clock.start();
        // Runs inside the test program, not in the driver, so no time limit can cut it short; the
        // clock is read only after it returns.
        const std::int64_t frames = DecodeWav(path);
        // Rows built on the header may yield frames, and for them only the time counts. "RIFF,
        // said the dog." is not let off, as its fifth byte is a comma.
        QVERIFY2(frames <= 0 || content.startsWith("RIFF\xff"), qPrintable(QString::number(frames)));
        QVERIFY(clock.elapsed() < 10000);
    }
    void notAWavFile() {
        const QString pipe = env->PathOf(QStringLiteral("pipe.wav"));
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        for (const QString& path : {pipe, QStringLiteral("/dev/zero"), env->dir.path()}) {
            ++tried;
            // Stricter than notAWav, which also accepts 0: what is no ordinary file must give
            // exactly -1. The cast gives both sides the same type, as QCOMPARE wants.
            QCOMPARE(DecodeWav(path), std::int64_t(-1));
        }
    }
};

QUORVIN_TEST_MAIN(TestBadFiles)
#include "tst_badfiles.moc"
