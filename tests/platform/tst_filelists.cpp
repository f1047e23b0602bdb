/*
 * Checks the folder list and the drive list against a small tree of real folders. Before each test
 * or data row, init builds a fresh TestEnv with the folders and one file under its current folder;
 * cleanup runs the environment's check and drops it. The tests set a path or an index, then read
 * back the entries, the path and the signals, including what stays unchanged when a folder cannot
 * be opened.
 */
#include "support/TestEnv.h"

#include "base/Error.h"
#include "platform/FileLists.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <memory>

class TstFileLists : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    QString root;  // with separator

    static QStringList Texts(const QListWidget& list) {
        QStringList texts;
        for (int i = 0; i < list.count(); ++i) texts << list.item(i)->text();
        return texts;
    }

private Q_SLOTS:
    // The folders are made out of order and in mixed case, so the sorted list A, b, c cannot come
    // from the order of creation.
    void init() {
        env = std::make_unique<TestEnv>();
        root = env->common->CurrentFolder;
        QDir folder(root);
        for (const char* name : {"x/b", "x/A", "x/c", "x/.hidden", "y"})
            QVERIFY(folder.mkpath(QString::fromLatin1(name)));
        QFile file(root + QStringLiteral("x/f.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    void cleanup() {
        env->Check();
        env.reset();
    }

    void dirListShowsAncestorsThenSubfolders() {
        DirList list;
        list.SetPath(root + QStringLiteral("x/"));
        QCOMPARE(list.Path(), root + QStringLiteral("x"));

        // The rows are the root, each folder on the way down, the open folder and then its
        // subfolders. With a root of /tmp/q/ that is /, tmp, q, x, A, b, c: seven rows, and 7 - 4
        // = 3 is the row of x.
        QStringList expected{QStringLiteral("/")};
        expected << QDir::cleanPath(root).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        expected << QStringLiteral("x") << QStringLiteral("A") << QStringLiteral("b") << QStringLiteral("c");
        QCOMPARE(Texts(list), expected);
        // The open folder is the current entry; hidden folders and files are left out.
        QCOMPARE(list.currentRow(), expected.size() - 4);
        QCOMPARE(list.CurrentEntryPath(), root + QStringLiteral("x"));

        list.setCurrentRow(list.count() - 1);
        QCOMPARE(list.CurrentEntryPath(), root + QStringLiteral("x/c"));
        list.setCurrentRow(0);
        QCOMPARE(list.CurrentEntryPath(), QStringLiteral("/"));

        // At the root there are no ancestors, so the root itself is the first and current row.
        list.SetPath(QStringLiteral("/"));
        QCOMPARE(list.Path(), QStringLiteral("/"));
        QCOMPARE(list.item(0)->text(), QStringLiteral("/"));
        QCOMPARE(list.currentRow(), 0);
    }

    void dirListSignals() {
        DirList list;
        list.SetPath(root + QStringLiteral("x"));
        QSignalSpy change(&list, &DirList::Change);
        QSignalSpy click(&list, &DirList::Click);
        // The same folder written with a trailing separator is no change of path, so no signal may
        // come.
        list.SetPath(root + QStringLiteral("x/"));
        QCOMPARE(change.count(), 0);
        list.SetPath(root + QStringLiteral("y"));
        QCOMPARE(change.count(), 1);
        // Moving to another folder rebuilds the rows and sets the current one, which must not
        // count as a click.
        QCOMPARE(click.count(), 0);
        // Picking a row from code does send Click, as a user's choice would.
        list.setCurrentRow(0);
        QCOMPARE(click.count(), 1);
    }

    void dirListErrors_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("number");
        QTest::newRow("missing") << "gone" << int(Error::DeviceUnavailable);
        QTest::newRow("empty") << "" << int(Error::DeviceUnavailable);
        QTest::newRow("a file") << "x/f.txt" << int(Error::PathAccess);
    }
    // A refused path throws with its number and leaves the list on the folder it had, without a
    // Change.
    void dirListErrors() {
        QFETCH(QString, path);
        QFETCH(int, number);
        DirList list;
        list.SetPath(root + QStringLiteral("x"));
        QSignalSpy change(&list, &DirList::Change);
        try {
            // The empty path is passed as it is: with the root put before it, it would name a
            // folder that exists.
            list.SetPath(path.isEmpty() ? path : root + path);
            QFAIL("no error");
        } catch (const Error& error) {
            QCOMPARE(error.number(), number);
        }
        QCOMPARE(list.Path(), root + QStringLiteral("x"));
        QCOMPARE(change.count(), 0);
    }

    void openingVanishedFolderReportsIt() {
        DirList list;
        list.resize(300, 400);
        list.SetPath(root + QStringLiteral("x"));
        list.show();
        // The folder goes after the list was read, so the last row still names it and only opening
        // it can find out.
        QVERIFY(QDir(root + QStringLiteral("x/c")).removeRecursively());
        QSignalSpy failed(&list, &DirList::OpenFailed);
        QSignalSpy change(&list, &DirList::Change);
        list.setCurrentRow(list.count() - 1);
        QTest::keyClick(&list, Qt::Key_Return);
        // The failure of an opening by key comes as a signal carrying the error number, since no
        // caller is there to catch an Error.
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.front().front().toInt(), int(Error::DeviceUnavailable));
        QCOMPARE(change.count(), 0);
        QCOMPARE(list.Path(), root + QStringLiteral("x"));

        // A double click (press, release, then the second press) opens as Enter does.
        QListWidgetItem* a = list.findItems(QStringLiteral("A"), Qt::MatchExactly).front();
        const QPoint at = list.visualItemRect(a).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(list.Path(), root + QStringLiteral("x/A"));
        QCOMPARE(change.count(), 1);
    }

    // Setting the drives selects the first without a Change, and choosing the index already set
    // sends none either. Drive gives the path with a trailing separator even where it was set
    // without one.
    void driveList() {
        DriveList drives;
        QSignalSpy change(&drives, &DriveList::Change);
        drives.SetDrives({QStringLiteral("/"), root + QStringLiteral("x"), root + QStringLiteral("x/A/")});
        QCOMPARE(change.count(), 0);
        QCOMPARE(drives.ListIndex(), 0);
        QCOMPARE(drives.Drive(), QStringLiteral("/"));

        drives.SetListIndex(1);
        QCOMPARE(change.count(), 1);
        QCOMPARE(drives.Drive(), root + QStringLiteral("x/"));
        drives.SetListIndex(1);
        QCOMPARE(change.count(), 1);

        // This path lies under all three drives; the deepest one, x/A, must win over x and the
        // root.
        QCOMPARE(drives.IndexHolding(root + QStringLiteral("x/A/deeper")), 2);
        // The drive's own folder belongs to it even without the trailing separator.
        QCOMPARE(drives.IndexHolding(root + QStringLiteral("x")), 1);
        // A name that merely begins like a drive is not on it.
        QCOMPARE(drives.IndexHolding(root + QStringLiteral("xy")), 0);
    }

    void mountedDrivesStartAtRoot() {
        const QStringList roots = DriveList::MountedDrives();
        QVERIFY(!roots.isEmpty());
        QCOMPARE(roots.front(), QStringLiteral("/"));
        QCOMPARE(roots.count(QStringLiteral("/")), 1);
        for (const QString& r : roots) QVERIFY2(QFileInfo(r).isDir(), qPrintable(r));
    }
};

// The environment is pinned before QApplication is built, because Qt reads settings such as the
// platform plugin from it during construction.
int main(int argc, char** argv) {
    PinTestEnvironment();
    QApplication app(argc, argv);
    TstFileLists test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_filelists.moc"
