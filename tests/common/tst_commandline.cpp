#include "common/rules/CommandLine.h"
#include "support/TestEnv.h"

using CommandLine::Request;
Q_DECLARE_METATYPE(CommandLine::Request)

class TestCommandLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void read_data();
    void read();
};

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
    QTest::newRow("--help with more is a folder name")
        << QStringList{"--help", "me"} << Request::Open << "--help me";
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

QUORVIN_TEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
