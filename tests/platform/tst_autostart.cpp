/*
 * Checks the command line that Autostart::ExecLine builds from a program path and a diary folder,
 * with --background between the two. The data rows each hold both inputs and the exact text
 * expected, which one test function compares; a folder that must be refused has its own test.
 */
#include "base/Error.h"
#include "platform/Autostart.h"

#include <QTest>

// The Exec line of the autostart entry: the desktop entry format reads it as a string value
// first (\\ for a backslash, %% for a percent sign), then splits and unquotes its arguments.
class TestAutostart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void execLine_data();
    void execLine();
    void lineBreakRefused();
};

void TestAutostart::execLine_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("exec");
    const QString program = QStringLiteral("/opt/q/quorvin");
    QTest::newRow("plain") << program << "/home/ann/diary/"
                           << "/opt/q/quorvin --background /home/ann/diary/";
    QTest::newRow("blanks") << program << "/home/ann/my diary/"
                            << "/opt/q/quorvin --background \"/home/ann/my diary/\"";
    QTest::newRow("program with a blank") << "/opt/my q/quorvin"
                                          << "/d/"
                                          << "\"/opt/my q/quorvin\" --background /d/";
    // Two layers of escaping add up: unquoting needs one backslash before each of these
    // characters, and the string layer doubles it, so a\"b in the argument is written with two
    // backslashes before the quote.
    QTest::newRow("quote, dollar, backquote") << program << "/d/a\"b$c`d/"
                                              << "/opt/q/quorvin --background \"/d/a\\\\\"b\\\\$c\\\\`d/\"";
    // One backslash becomes two for the quoting, and the string layer doubles those to four.
    QTest::newRow("backslash") << program << "/d/a\\b/"
                               << "/opt/q/quorvin --background \"/d/a\\\\\\\\b/\"";
    // A percent sign is doubled but does not by itself put the argument in quotes.
    QTest::newRow("percent") << program << "/d/100%/"
                             << "/opt/q/quorvin --background /d/100%%/";
    QTest::newRow("apostrophe and non-ASCII") << program << "/d/Ann's Tagebücher/"
                                              << "/opt/q/quorvin --background \"/d/Ann's Tagebücher/\"";
}

void TestAutostart::execLine() {
    QFETCH(QString, program);
    QFETCH(QString, folder);
    QFETCH(QString, exec);
    QCOMPARE(Autostart::ExecLine(program, folder), exec);
}

// A line break would end the entry's Exec line early, so ExecLine throws an Error instead of
// escaping it.
void TestAutostart::lineBreakRefused() {
    QVERIFY_THROWS_EXCEPTION(Error, Autostart::ExecLine(QStringLiteral("/opt/q/quorvin"), QStringLiteral("/d/a\nb/")));
}

QTEST_GUILESS_MAIN(TestAutostart)
#include "tst_autostart.moc"
