/*
 * Checks the rules for notes kept as files: which table a line on screen belongs to, how a note's
 * file is named, and how its text is written, read and removed. QtTest runs init before and
 * cleanup after each test and each data row, so no row sees the files of another. A slot ending in
 * _data supplies the rows that the slot of the same name fetches by column name. Bytes are put
 * down and looked at through Entries, past Notes, so that a mistake made alike in writing and
 * reading still shows.
 */
#include "base/Error.h"
#include "common/notes/Notes.h"
#include "support/Entries.h"
#include "support/TestEnv.h"

#include <QDir>

// The note files: their names, their bytes, and the files that must not open.
class TestNotes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void entryTableOf_data();
    void entryTableOf();
    void noteFileName_data();
    void noteFileName();
    void noteFileNameRefuses_data();
    void noteFileNameRefuses();

    void roundTrip_data();
    void roundTrip();
    void readRefuses_data();
    void readRefuses();
    void tooLongNoteLeavesOldOne();
    void removeNote();

private:
    std::unique_ptr<TestEnv> env;
    // Ends with a slash, because the tests and NoteFileName's expected results append the bare
    // file name to it.
    QString folder;
};

void TestNotes::init() {
    env = std::make_unique<TestEnv>();
    folder = env->dir.path() + QLatin1Char('/');
}

void TestNotes::cleanup() {
    env->Check();
    env.reset();
}

// In the diary the shape of column 0 decides the table: a bracket means an anniversary, a time an
// appointment, nothing or just the note mark a day-note. In the other modes the mode alone
// decides, so the last two rows use texts that begin like a diary entry, such as "(Ada)", and must
// not be taken for one.
void TestNotes::entryTableOf_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("column0");
    QTest::addColumn<QString>("table");
    QTest::newRow("diary anniversary") << "Diary"
                                       << "(25th)"
                                       << "anniversaries";
    QTest::newRow("diary anniversary, unknown year, note") << "Diary"
                                                           << "(?th) +"
                                                           << "anniversaries";
    QTest::newRow("diary appointment") << "Diary"
                                       << "09:30 am"
                                       << "appointments";
    QTest::newRow("diary appointment, alarm and note") << "Diary"
                                                       << "02:05 pm ! +"
                                                       << "appointments";
    QTest::newRow("diary day-note") << "Diary"
                                    << ""
                                    << "day_notes";
    QTest::newRow("diary day-note with note") << "Diary"
                                              << " +"
                                              << "day_notes";
    QTest::newRow("anniversaries view") << "Anniversaries"
                                        << "Today"
                                        << "anniversaries";
    QTest::newRow("tasks view, text begins with a digit") << "Tasks"
                                                          << "1 ("
                                                          << "tasks";
    QTest::newRow("contacts view, name begins with a bracket") << "Contacts"
                                                               << "(Ada)"
                                                               << "contacts";
}

void TestNotes::entryTableOf() {
    QFETCH(QString, mode);
    QFETCH(QString, column0);
    QFETCH(QString, table);
    QCOMPARE(Notes::EntryTableOf(mode, column0), table);
}

// The name is the table's first two letters, the code in plain decimal digits and ".ip":
// appointments with code 17 gives "ap17.ip". The large code must come out with all its digits,
// neither shortened nor turned negative.
void TestNotes::noteFileName_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<qint64>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("appointment") << "appointments" << qint64(17) << "ap17.ip";
    QTest::newRow("day-note") << "day_notes" << qint64(17) << "da17.ip";
    QTest::newRow("anniversary") << "anniversaries" << qint64(17) << "an17.ip";
    QTest::newRow("task 7, no leading zero") << "tasks" << qint64(7) << "ta7.ip";
    QTest::newRow("contact") << "contacts" << qint64(17) << "co17.ip";
    QTest::newRow("large code") << "appointments" << qint64(2147483647) << "ap2147483647.ip";
}

void TestNotes::noteFileName() {
    QFETCH(QString, table);
    QFETCH(qint64, code);
    QFETCH(QString, name);
    QCOMPARE(Notes::NoteFileName(folder, table, code), folder + name);
}

// Each row has one thing wrong: the bad tables come with the valid code 1, the bad codes with the
// valid table tasks. Table names are case-sensitive, and codes begin at 1.
void TestNotes::noteFileNameRefuses_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<qint64>("code");
    QTest::newRow("category table") << "task_cat" << qint64(1);
    QTest::newRow("table name in capitals") << "Tasks" << qint64(1);
    QTest::newRow("code 0") << "tasks" << qint64(0);
    QTest::newRow("negative code") << "tasks" << qint64(-7);
}

void TestNotes::noteFileNameRefuses() {
    QFETCH(QString, table);
    QFETCH(qint64, code);
    QVERIFY_THROWS_EXCEPTION(Error, Notes::NoteFileName(folder, table, code));
}

// Lines are parted by a bare line feed in memory and by carriage return and line feed on disk. No
// line end is added after the last line, so "last\n" is six bytes in the file.
void TestNotes::roundTrip_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << "" << QByteArray();
    QTest::newRow("one line, no line end after it") << "Bring the papers" << QByteArray("Bring the papers");
    // The byte literal is broken before the "d" on purpose: a hex escape takes every hex digit
    // that follows it, so "\xb3d" would be read as one escape instead of a byte and a letter.
    QTest::newRow("non-ASCII lines") << QStringLiteral("Café à 8\u00a0h\nŁódź → Zürich\n\n日本語 ✓")
                                     << QByteArray(
                                            "Caf\xc3\xa9 \xc3\xa0 8\xc2\xa0h\r\n\xc5\x81\xc3\xb3"
                                            "d\xc5\xba \xe2\x86\x92 "
                                            "Z\xc3\xbcrich\r\n\r\n\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e \xe2\x9c\x93");
    QTest::newRow("ends with an empty line") << "last\n" << QByteArray("last\r\n");
    // Decoders often drop a leading mark. Here it has to come back as part of the text, or saving
    // the note again would change the file.
    QTest::newRow("byte order mark kept") << QStringLiteral("\ufeffmarked") << QByteArray("\xef\xbb\xbfmarked");
}

void TestNotes::roundTrip() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const QString path = folder + QStringLiteral("ap1.ip");
    Notes::WriteNote(path, text);
    // The expected side is an optional with a value, so for the empty note a file of no bytes must
    // exist; a missing file would not compare equal.
    QCOMPARE(Entries::ReadFile(path), std::optional(bytes));
    const QString read = Notes::ReadNote(path);
    QCOMPARE(read, text);
    // Opening a note and saving it unchanged, over the existing file, must leave the same bytes:
    // no doubled carriage returns and no added line end.
    Notes::WriteNote(path, read);
    QCOMPARE(Entries::ReadFile(path), std::optional(bytes));
    // Nothing but the note is left in the folder: the temporary file was renamed.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("ap1.ip")});
}

void TestNotes::readRefuses_data() {
    QTest::addColumn<QByteArray>("bytes");  // empty: no file at all
    QTest::addColumn<int>("number");
    QTest::newRow("no file") << QByteArray() << int(Error::FileNotFound);
    // In UTF-8 the byte E9 opens a three-byte character, but a blank follows it. In the next row
    // C3 opens a two-byte character and the file ends there.
    QTest::newRow("not UTF-8 (an 8-bit code page)") << QByteArray("Caf\xe9 au lait") << int(Error::InvalidValue);
    QTest::newRow("cut in a character") << QByteArray("Ma\xc3") << int(Error::InvalidValue);
    QTest::newRow("larger than the text box takes") << QByteArray(Notes::MaxBytes + 1, 'x') << int(Error::InvalidValue);
}

void TestNotes::readRefuses() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, number);
    const QString path = folder + QStringLiteral("da3.ip");
    // A row without bytes writes nothing, so the path does not exist when ReadNote is called.
    if (!bytes.isEmpty()) Entries::WriteFile(path, bytes);
    try {
        Notes::ReadNote(path);
        QFAIL("the note was read");
    } catch (const Error& e) {
        QCOMPARE(e.number(), number);
        // The message has to name the file, so that the user can tell which note is meant.
        QVERIFY2(e.description().contains(path), qPrintable(e.description()));
    }
    // The largest note that is saved opens again.
    const QString largest(Notes::MaxBytes, QLatin1Char('y'));
    // "y" is one byte in UTF-8, so this text is exactly at the limit, while the last row is one
    // byte above it. It also replaces the refused file at the same path, if the row wrote one.
    Notes::WriteNote(path, largest);
    QCOMPARE(Notes::ReadNote(path).size(), largest.size());
}

void TestNotes::tooLongNoteLeavesOldOne() {
    const QString path = folder + QStringLiteral("co2.ip");
    Notes::WriteNote(path, QStringLiteral("old"));
    // Three bytes for each of these characters in UTF-8.
    const QString tooLong(Notes::MaxBytes / 3 + 1, QChar(0x20ac));
    // The limit counts bytes, not characters. If it were 100, there would be 34 characters here,
    // well below it, but 102 bytes. The refusal must come before the old file is touched.
    QVERIFY_THROWS_EXCEPTION(Error, Notes::WriteNote(path, tooLong));
    QCOMPARE(Entries::ReadFile(path), std::optional(QByteArray("old")));
}

// RemoveNote has three outcomes: true when it deleted the file, false when there was none, and an
// Error when something is there that will not go.
void TestNotes::removeNote() {
    const QString path = folder + QStringLiteral("an4.ip");
    Entries::WriteFile(path, "note");
    QVERIFY(Notes::RemoveNote(path));
    QVERIFY(!QFileInfo::exists(path));
    // Removed already, by hand or before: no failure.
    QVERIFY(!Notes::RemoveNote(path));
    // Something that cannot be deleted: the system's reason is told.
    QVERIFY(QDir(folder).mkpath(QStringLiteral("an5.ip/inside")));
    // The path is a directory with another one inside, which cannot be deleted like a file
    // whatever rights the test runs with.
    QVERIFY_THROWS_EXCEPTION(Error, Notes::RemoveNote(folder + QStringLiteral("an5.ip")));
}

QUORVIN_TEST_MAIN(TestNotes)
#include "tst_notes.moc"
