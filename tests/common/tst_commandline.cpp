/*
 * Checks how the words of a command line are understood: as a request, as the text of a folder
 * name, or as files to import. The first test only passes words through RequestOf and FolderText;
 * the second creates real files and folders, because the answer of ImportFiles depends on what is
 * on disk.
 */
#include "common/rules/CommandLine.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>

using CommandLine::Request;
// Needed for the enum to be a column of test data, in addColumn and QFETCH.
Q_DECLARE_METATYPE(CommandLine::Request)

class TestCommandLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void read_data();
    void read();
    void importFiles_data();
    void importFiles();
};

// Help and version count only as the sole word in exact spelling; other input means Open. The
// words are joined with single blanks, so "/home/ann/My" and "Diary" give "/home/ann/My Diary".
void TestCommandLine::read_data() {
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<Request>("request");
    QTest::addColumn<QString>("folder");
    QTest::newRow("nothing: the default data set") << QStringList() << Request::Open << "";
    QTest::newRow("one word") << QStringList{"/home/ann/diary"} << Request::Open << "/home/ann/diary";
    QTest::newRow("blanks split by the shell")
        << QStringList{"/home/ann/My", "Diary"} << Request::Open << "/home/ann/My Diary";
    QTest::newRow("quoted, inner blanks kept")
        << QStringList{"/home/ann/My  Diary "} << Request::Open << "/home/ann/My  Diary ";
    QTest::newRow("non-ASCII") << QStringList{"/home/jos\u00e9/Tageb\u00fccher", "f\u00fcr", "\u65e5\u8a18"}
                               << Request::Open << "/home/jos\u00e9/Tageb\u00fccher f\u00fcr \u65e5\u8a18";
    QTest::newRow("--help") << QStringList{"--help"} << Request::Help << "--help";
    QTest::newRow("--version") << QStringList{"--version"} << Request::Version << "--version";
    QTest::newRow("other option is a folder name") << QStringList{"--verbose"} << Request::Open << "--verbose";
    QTest::newRow("--help with more is a folder name") << QStringList{"--help", "me"} << Request::Open << "--help me";
    QTest::newRow("a folder named like a Qt option") << QStringList{"-style", "x"} << Request::Open << "-style x";
    QTest::newRow("case counts") << QStringList{"--HELP"} << Request::Open << "--HELP";
}

void TestCommandLine::read() {
    QFETCH(QStringList, words);
    QFETCH(Request, request);
    QFETCH(QString, folder);
    QCOMPARE(CommandLine::RequestOf(words), request);
    QCOMPARE(CommandLine::FolderText(words), folder);
}

// Files of the menu entry's types are offered for import; anything else is a folder's name.
void TestCommandLine::importFiles_data() {
    QTest::addColumn<QStringList>("words");  // "@" stands for the test's folder
    QTest::addColumn<QStringList>("files");
    QTest::newRow("calendar") << QStringList{"@/a.ics"} << QStringList{"@/a.ics"};
    QTest::newRow("address book, upper case") << QStringList{"@/People.VCF"} << QStringList{"@/People.VCF"};
    // Neither "@/My" nor "Diary.ics" is a file here; only the two joined by a blank name one.
    QTest::newRow("blank in the name") << QStringList{"@/My", "Diary.ics"} << QStringList{"@/My Diary.ics"};
    QTest::newRow("several, as %F gives them")
        << QStringList{"@/a.ics", "@/People.VCF"} << QStringList{"@/a.ics", "@/People.VCF"};
    QTest::newRow("a folder") << QStringList{"@"} << QStringList{};
    QTest::newRow("a folder named like a calendar") << QStringList{"@/dir.ics"} << QStringList{};
    QTest::newRow("missing file") << QStringList{"@/gone.ics"} << QStringList{};
    QTest::newRow("other type") << QStringList{"@/notes.txt"} << QStringList{};
    // One unsuitable word empties the whole list; a.ics is not offered alone.
    QTest::newRow("one of two not importable") << QStringList{"@/a.ics", "@/notes.txt"} << QStringList{};
    QTest::newRow("nothing") << QStringList{} << QStringList{};
}

void TestCommandLine::importFiles() {
    QFETCH(QStringList, words);
    QFETCH(QStringList, files);
    TestEnv env;
    const QString root = env.PathOf(QStringLiteral("files"));
    // Creates the root along with it. The folder ends in .ics so that the ending alone cannot
    // decide.
    QVERIFY(QDir().mkpath(root + QStringLiteral("/dir.ics")));
    for (const char* name : {"a.ics", "People.VCF", "My Diary.ics", "notes.txt"}) {
        QFile file(root + QLatin1Char('/') + QLatin1String(name));
        // Opening for writing is enough to create the file; its content stays empty.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The folder is known only once the test has its env, so the rows carry "@" and both lists are
    // filled in here alike.
    for (QString& w : words) w.replace(QLatin1Char('@'), root);
    for (QString& f : files) f.replace(QLatin1Char('@'), root);
    QCOMPARE(CommandLine::ImportFiles(words), files);
}

QUORVIN_TEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
