// Writes on a full disk: creating a data set, saving an entry, writing wav_name.dat and
// def_dir.dat each fail with a clear message and leave what was on disk as it was. The disk is
// a small tmpfs where this process may mount one (root, outside a locked-down container), and
// otherwise a file size limit on the writing process (ulimit -f).
#include "Driver.h"
#include "support/TestEnv.h"

#include <sys/mount.h>

#include <QTest>

namespace {

// A tmpfs of size bytes mounted on a new folder, unmounted again on destruction.
struct SmallDisk {
    explicit SmallDisk(const QString& at, qint64 size) : path(at) {
        QDir().mkpath(path);
        const QByteArray options = "size=" + QByteArray::number(size) + ",mode=0700";
        mounted = ::mount("tmpfs", QFile::encodeName(path).constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallDisk() {
        if (mounted) ::umount2(QFile::encodeName(path).constData(), MNT_DETACH);
    }
    // Fills what is left of the disk.
    bool Fill() const {
        QFile filler(path + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly)) return false;
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {}
        return true;
    }
    QString path;
    bool mounted = false;
};

}  // namespace

class TestFullDisk : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<SmallDisk> disk;

    // The folder to work in and the driver's first arguments: on the tmpfs, or with a limit.
    QString place;
    QStringList limit;

    void Prepare(const QString& how) {
        if (how == QLatin1String("tmpfs")) {
            disk = std::make_unique<SmallDisk>(env->PathOf(QStringLiteral("disk")), 1 << 20);
            if (!disk->mounted) QSKIP("no tmpfs can be mounted here; the file size limit rows stand in for it");
            place = disk->path + QLatin1Char('/');
        } else {
            place = env->PathOf(QStringLiteral("limited")) + QLatin1Char('/');
            QVERIFY(QDir().mkpath(place));
        }
    }
    // Makes the disk full from here on: the tmpfs filled, or the limit below what the write needs.
    void MakeFull(const QString& how, qint64 bytes) {
        if (how == QLatin1String("tmpfs"))
            QVERIFY(disk->Fill());
        else
            limit = {QStringLiteral("--file-size-limit=%1").arg(bytes)};
    }

private Q_SLOTS:
    void init() {
        env = std::make_unique<TestEnv>();
        limit.clear();
    }
    void cleanup() {
        disk.reset();
        env->Check();
        env.reset();
    }

    void creatingADataSet_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("tmpfs") << "tmpfs";
        QTest::newRow("file size limit") << "limit";
    }
    void creatingADataSet() {
        QFETCH(QString, how);
        Prepare(how);
        MakeFull(how, 4096);
        const DriverRun run = RunDriver(limit + QStringList{QStringLiteral("create"), place, QStringLiteral("1")});
        QVERIFY2(run.finished && run.exitCode == 1, qPrintable(run.Describe()));
        QCOMPARE(run.Message(), QStringLiteral("Failed to create new Quorvin data set."));
        // Whatever was left behind is no data set that opens as if whole.
        const DriverRun open = RunDriver({QStringLiteral("open"), place + QStringLiteral("set1/")});
        QVERIFY2(open.finished && open.exitCode == 1 && open.Message().startsWith(QLatin1String("Fatal: ")),
                 qPrintable(open.Describe()));
    }

    void savingAnEntry_data() { creatingADataSet_data(); }
    void savingAnEntry() {
        QFETCH(QString, how);
        Prepare(how);
        QVERIFY(RunDriver({QStringLiteral("create"), place, QStringLiteral("1")}).exitCode == 0);
        const QString folder = place + QStringLiteral("set1/");
        QVERIFY(RunDriver({QStringLiteral("add"), folder, QStringLiteral("100")}).exitCode == 0);
        const DriverRun before = RunDriver({QStringLiteral("digest"), folder});
        QVERIFY(before.exitCode == 0);
        MakeFull(how, QFileInfo(folder + QStringLiteral("quorvin.mdb")).size());
        const DriverRun run = RunDriver(limit + QStringList{QStringLiteral("add"), folder, QStringLiteral("400000")});
        QVERIFY2(run.finished && run.exitCode == 1, qPrintable(run.Describe()));
        QVERIFY2(
            run.Message().contains(QLatin1String("disk is full")) || run.Message().contains(QLatin1String("failed")),
            qPrintable(run.Describe()));
        const DriverRun after = RunDriver({QStringLiteral("digest"), folder});
        QCOMPARE(after.output, before.output);
        QVERIFY2(RunDriver({QStringLiteral("check"), folder}).exitCode == 0, "the data set is damaged");
    }

    void savingANote_data() { creatingADataSet_data(); }
    void savingANote() {
        QFETCH(QString, how);
        Prepare(how);
        QVERIFY(RunDriver({QStringLiteral("create"), place, QStringLiteral("1")}).exitCode == 0);
        const QString folder = place + QStringLiteral("set1/");
        QVERIFY(RunDriver({QStringLiteral("add"), folder, QStringLiteral("10")}).exitCode == 0);
        QVERIFY(RunDriver({QStringLiteral("note"), folder, QStringLiteral("100")}).exitCode == 0);
        const auto before = Checksums(folder);
        MakeFull(how, 1000);
        // Shorter than a write buffer: the system takes the first part of it and refuses the rest.
        const DriverRun run = RunDriver(limit + QStringList{QStringLiteral("note"), folder, QStringLiteral("3000")});
        QVERIFY2(run.finished && run.exitCode == 1, qPrintable(run.Describe()));
        QVERIFY2(run.Message().contains(QLatin1String("cannot be written")), qPrintable(run.Describe()));
        QCOMPARE(Checksums(folder), before);  // the old note whole, and no temporary file left
    }

    void writingAOneLineFile_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("file");
        for (const char* file : {"wav_name.dat", "def_dir.dat"}) {
            QTest::addRow("%s, tmpfs", file) << "tmpfs" << file;
            QTest::addRow("%s, file size limit", file) << "limit" << file;
        }
    }
    void writingAOneLineFile() {
        QFETCH(QString, how);
        QFETCH(QString, file);
        Prepare(how);
        const QString path = place + file;
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write("/the/old/value/\r\n") > 0);
        }
        MakeFull(how, 8);
        const QString value = QStringLiteral("/a/new/and/rather/longer/value/") + QString(200, QLatin1Char('v'));
        const DriverRun run = RunDriver(limit + QStringList{QStringLiteral("field"), path, value});
        QVERIFY2(run.finished && run.exitCode == 1, qPrintable(run.Describe()));
        QVERIFY2(run.Message().contains(QLatin1String("cannot be written")), qPrintable(run.Describe()));
        QFile after(path);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), QByteArray("/the/old/value/\r\n"));
        QCOMPARE(QDir(place).entryList(QDir::Files).filter(file).size(), 1);  // no temporary file left
    }
};

QUORVIN_TEST_MAIN(TestFullDisk)
#include "tst_fulldisk.moc"
