/*
 * Table-driven Qt Test checks that pin down the Letters rules: only unaccented A to Z and a to z
 * count as letters, in either case. Each test is a pair of slots, one filling a table of inputs
 * and expected results, the other fetching a row and comparing it with what Letters returns. The
 * filing test chains two calls, feeding the letter found in a surname into the one that gives its
 * stored form. No state is shared between tests, so rows can be added or reordered freely.
 */
#include "common/rules/Letters.h"
#include "support/TestEnv.h"

// The letters of the address book: which characters count, the letter a surname is filed
// under, and the steps round the alphabet.
class TestLetters : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs these slots by name: startsWithLetter_data() runs first, then
    // startsWithLetter() once per row. Rename both together, or the test loses its rows.
    void startsWithLetter_data();
    void startsWithLetter();
    void fileUnder_data();
    void fileUnder();
    void steps_data();
    void steps();
};

void TestLetters::startsWithLetter_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("letter");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("A") << "A" << true;
    QTest::newRow("z, then more") << "zed" << true;
    // The next four rows sit just outside the two letter ranges. A single range from A to z would
    // wrongly accept [ and `, which lie between Z and a.
    QTest::newRow("@ just before A") << "@" << false;
    QTest::newRow("[ just after Z") << "[" << false;
    QTest::newRow("` just before a") << "`" << false;
    QTest::newRow("{ just after z") << "{" << false;
    QTest::newRow("digit") << "3m" << false;
    QTest::newRow("blank") << " m" << false;
    QTest::newRow("é composed") << QStringLiteral("\u00e9mile") << false;
    // The first code unit here is a plain e, so looking at it alone would give true; the combining
    // mark after it has to be considered too.
    QTest::newRow("e with a combining accent") << QStringLiteral("e\u0301mile") << false;
    // Unicode classes this as a letter, so a test such as QChar::isLetter() would not be strict
    // enough.
    QTest::newRow("full-width M") << QStringLiteral("\uff2dori") << false;
    QTest::newRow("Greek") << QStringLiteral("\u03a9") << false;
}

void TestLetters::startsWithLetter() {
    QFETCH(QString, text);
    QFETCH(bool, letter);
    QCOMPARE(Letters::StartsWithLetter(text), letter);
}

void TestLetters::fileUnder_data() {
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("shown");  // in the File Under box, as typed
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("accepted");  // a surname needs a letter
    QTest::newRow("capital") << "Smith"
                             << "S"
                             << "S" << true;
    QTest::newRow("small first letter shown small, stored capital") << "smith"
                                                                    << "s"
                                                                    << "S" << true;
    QTest::newRow("3m: the first letter after a digit") << "3m"
                                                        << "m"
                                                        << "M" << true;
    // An accented letter is passed over, not reduced to its base letter, so the é is skipped and
    // the m is found.
    QTest::newRow("émile under M") << QStringLiteral("\u00e9mile") << "m"
                                   << "M" << true;
    QTest::newRow("émile decomposed, also under M") << QStringLiteral("e\u0301mile") << "m"
                                                    << "M" << true;
    QTest::newRow("Ørsted under R") << QStringLiteral("\u00d8rsted") << "r"
                                    << "R" << true;
    QTest::newRow("apostrophe") << "'t Hooft"
                                << "t"
                                << "T" << true;
    QTest::newRow("leading blanks") << "  van Dijk"
                                    << "v"
                                    << "V" << true;
    QTest::newRow("letter at the end") << "42x"
                                       << "x"
                                       << "X" << true;
    // With no usable letter the box falls back to A, the same result a real A gives; only the
    // accepted flag tells the two apart.
    QTest::newRow("digits only") << "12345"
                                 << "A"
                                 << "A" << false;
    QTest::newRow("punctuation only") << "-.'"
                                      << "A"
                                      << "A" << false;
    QTest::newRow("empty") << ""
                           << "A"
                           << "A" << false;
    QTest::newRow("letters of another alphabet only") << QStringLiteral("\u0396\u03b7\u03bd\u03ac") << "A"
                                                      << "A" << false;
}

void TestLetters::fileUnder() {
    QFETCH(QString, surname);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    QFETCH(bool, accepted);
    QCOMPARE(Letters::FileUnderLetter(surname), shown);
    // The stored form is made from the shown letter, not from the surname: smith gives s, then S.
    QCOMPARE(Letters::StoredLetter(Letters::FileUnderLetter(surname)), stored);
    QCOMPARE(Letters::HasFileLetter(surname), accepted);
}

void TestLetters::steps_data() {
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("next");
    // Both ends need a wrap, since the characters beside A and Z are @ and [.
    QTest::newRow("A wraps back to Z") << "A"
                                       << "Z"
                                       << "B";
    QTest::newRow("Z wraps on to A") << "Z"
                                     << "Y"
                                     << "A";
    QTest::newRow("middle") << "M"
                            << "L"
                            << "N";
}

void TestLetters::steps() {
    QFETCH(QString, letter);
    QFETCH(QString, previous);
    QFETCH(QString, next);
    QCOMPARE(Letters::PreviousLetter(letter), previous);
    QCOMPARE(Letters::NextLetter(letter), next);
}

// The moc include below is needed because a Q_OBJECT class is declared in a .cpp file.
QUORVIN_TEST_MAIN(TestLetters)
#include "tst_letters.moc"
