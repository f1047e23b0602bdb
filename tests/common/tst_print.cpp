/*
 * Prints views of a small data set to PDF and checks the text that comes out. A test puts rows
 * into the database, Pdf() writes the one output file and returns its page count, and Pages() or
 * Columns() read that file back through the pdftotext tool, which must be installed. Lines() then
 * evens out the blanks, so that expected lines can be written plainly. What text cannot show, such
 * as a struck-through task, is looked up in the document from Print::Build instead. The current
 * day is fixed, and many expected strings depend on it.
 */
#include "common/ModCommon.h"
#include "common/datasets/DataSets.h"
#include "common/notes/Notes.h"
#include "common/print/Print.h"
#include "common/rules/DateFormats.h"
#include "common/rules/Letters.h"
#include "common/views/Views.h"
#include "platform/ClickLabel.h"
#include "platform/FlexGrid.h"
#include "storage/Database.h"
#include "support/Entries.h"
#include "support/TestEnv.h"
#include "support/TestSheet.h"

#include <QComboBox>
#include <QProcess>
#include <QRegularExpression>

// The views on paper: what the PDF's text holds, in which order and on which page.
class TestPrint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void dayInViewOrder();
    void notesBelowTheirEntries();
    void weekOfSevenDays();
    void monthGridShowsWhatFits();
    void anniversariesOfFourteenDays();
    void tasksInViewOrderWithMarks();
    void sheetAndPageAgree_data();
    void sheetAndPageAgree();
    void longEntryRunsOn();
    void lettersStartFreshColumns();
    void fiveThousandContactsNeverSplit();
    void paperOfTheLocale_data();
    void paperOfTheLocale();

private:
    // Returns the number of pages written.
    int Pdf(const Print::Request& request);
    Print::Request Day(Print::View view = Print::View::Day) const;
    // The reference holds only until cleanup lets the database go.
    Database& Db() { return *env->common->Db; }

    std::unique_ptr<TestEnv> env;
    QString folder;
    // Each call of Pdf() writes to this same path, so read the text of one printout before making
    // the next.
    QString file;
    // Expected texts such as "(36th)", "21 Dec" and "04 Jan" are worked out from this day. It lies
    // close enough to the year's end that fourteen days run into January.
    const QDate today{2026, 12, 22};
};

namespace {

// pdftotext's text of file, a page per item; crop is "-x X -W W" in points, or none.
QStringList Pages(const QString& file, const QStringList& crop = {}) {
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"),
               QStringList{QStringLiteral("-layout")} + crop + QStringList{file, QStringLiteral("-")});
    // A tool that cannot be started also ends up here, as waitForFinished then returns false. The
    // whole run stops, since no printing test can tell anything without the text.
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        qFatal("pdftotext failed: %s", tool.readAllStandardError().constData());
    QStringList pages = QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

// Each page's left column, then its right one (two columns on A4 portrait).
QStringList Columns(const QString& file) {
    const QStringList left =
        Pages(file, {QStringLiteral("-x"), QStringLiteral("0"), QStringLiteral("-W"), QStringLiteral("297"),
                     QStringLiteral("-y"), QStringLiteral("0"), QStringLiteral("-H"), QStringLiteral("842")});
    const QStringList right =
        Pages(file, {QStringLiteral("-x"), QStringLiteral("297"), QStringLiteral("-W"), QStringLiteral("298"),
                     QStringLiteral("-y"), QStringLiteral("0"), QStringLiteral("-H"), QStringLiteral("842")});
    QStringList columns;
    // value() gives an empty string where the right half has no such page, which keeps two items
    // for each page.
    for (qsizetype i = 0; i < left.size(); ++i) columns << left[i] << right.value(i);
    return columns;
}

// The lines of text with their runs of blanks made one, the empty ones left out.
QStringList Lines(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString simple = line.simplified();
        if (!simple.isEmpty()) lines << simple;
    }
    return lines;
}

// Where each of expected is in lines, one after the other; fails at the first that is missing.
void ExpectInOrder(const QStringList& lines, const QStringList& expected) {
    qsizetype from = 0;
    for (const QString& want : expected) {
        const qsizetype at = lines.indexOf(want, from);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("'%1' not found (in order) in:\n%2").arg(want, lines.join(u'\n'))));
        from = at + 1;
    }
}

// Rows put in with one statement each: the tests make thousands.
void Appointment(Database& db, const QDate& date, const QTime& time, const QString& text, bool alarmed = false) {
    db.Execute(QStringLiteral("insert into appointments (date, time, alarmed, alarm, text) values (?, ?, ?, ?, ?)"),
               {date, time, alarmed, alarmed ? QVariant(QStringLiteral("22/Dec/2026 09:00 am")) : QVariant(), text});
}

// An invalid due date stands for a task without one and is stored as 1 January 9999. The tests
// expect such a task to be printed with no date.
void Task(Database& db, int priority, const QDate& due, bool completed, const QString& text) {
    db.Execute(QStringLiteral("insert into tasks (cat_code, priority, date, completed, text) values (1, ?, ?, ?, ?)"),
               {priority, due.isValid() ? due : QDate(9999, 1, 1), completed, text});
}

// The file_under column is worked out from the surname as a capital letter, so the contact lands
// under the right heading and letter filter.
void Contact(Database& db, const QString& surname, const QString& names, const QString& address, const QString& tel,
             const QString& email) {
    db.Execute(QStringLiteral("insert into contacts (cat_code, surname, file_under, names, address, work_tel, email) "
                              "values (1, ?, ?, ?, ?, ?, ?)"),
               {surname, Letters::FileUnderLetter(surname).toUpper(), names, address, tel, email});
}

QString Long(const QDate& date) { return DateFormats::Format(date, DateFormats::LongDate); }

}  // namespace

// If the data set does not open, QtTest skips the test itself, which would have no database to
// work on.
void TestPrint::init() {
    env = std::make_unique<TestEnv>();
    folder = env->MakeDataSet(QStringLiteral("Home"));
    QVERIFY(DataSets::OpenDataSet(*env->common, folder));
    file = env->PathOf(QStringLiteral("out.pdf"));
}

void TestPrint::cleanup() {
    env->Check();
    // The database is closed before the environment that made its folder goes.
    env->common->Db.reset();
    env.reset();
}

// Fields not set here keep the defaults of Print::Request. Tests change notes, letter or the
// categories on the copy they get.
Print::Request TestPrint::Day(Print::View view) const {
    Print::Request request;
    request.view = view;
    request.date = today;
    return request;
}

// The fixed day is handed in as the current one, so "Printed" in the footer, "Today" and "Overdue"
// do not change with the real date. The folder goes along because the note files are looked up in
// it.
int TestPrint::Pdf(const Print::Request& request) { return Print::WritePdf({Db(), folder}, request, file, today); }

// The rows go in out of order on purpose. On paper the anniversaries come first, then the
// day-notes, then the appointments by time.
void TestPrint::dayInViewOrder() {
    Appointment(Db(), today, QTime(14, 30), QStringLiteral("Zahnarzt in Köln"), true);
    Appointment(Db(), today, QTime(9, 15), QStringLiteral("Café with Αθηνά"));
    Appointment(Db(), today.addDays(1), QTime(9, 0), QStringLiteral("Tomorrow's"));
    // Written by hand because here alarmed is -1, where the helper binds true; both must print the
    // "!". The alarm is also on the day before the entry, so it is printed with its date, while
    // one on the same day shows its time alone.
    Db().Execute(QStringLiteral("insert into appointments (date, time, alarmed, alarm, text) values (?, ?, -1, ?, ?)"),
                 {today, QTime(0, 5), QStringLiteral("21/Dec/2026 11:55 pm"), QStringLiteral("Mitternacht")});
    Entries::DayNote(Db(), today, QStringLiteral("Fête de Noël — ça va"), true);
    // 2026 - 1990 gives "(36th)". Year 0 means the year is unknown and gives "(?th)", and an
    // anniversary that starts in 2030 is left out altogether.
    Entries::Anniversary(Db(), today, 1990, QStringLiteral("Hochzeit von Zoë und Łukasz"));
    Entries::Anniversary(Db(), today, 0, QStringLiteral("День рождения Ивана"));
    Entries::Anniversary(Db(), today, 2030, QStringLiteral("Not begun yet"));

    QCOMPARE(Pdf(Day()), 1);
    const QStringList pages = Pages(file);
    QCOMPARE(pages.size(), 1);
    const QStringList lines = Lines(pages[0]);
    // The first line of a page is the header and the last one the footer. Taking size - 2 lines
    // from index 1 leaves the entries, here and in the tests below.
    QCOMPARE(lines.first(), QStringLiteral("Diary ") + Long(today) + QStringLiteral(" Home"));
    QCOMPARE(lines.last(), QStringLiteral("Page 1 of 1 Printed ") + Long(today));
    QCOMPARE(
        lines.mid(1, lines.size() - 2),
        (QStringList{QStringLiteral("(36th) Hochzeit von Zoë und Łukasz"), QStringLiteral("(?th) День рождения Ивана"),
                     QStringLiteral("+ Fête de Noël — ça va"), QStringLiteral("12:05 am ! Mitternacht"),
                     QStringLiteral("Alarm 21 Dec 11:55 pm"), QStringLiteral("09:15 am Café with Αθηνά"),
                     QStringLiteral("02:30 pm ! Zahnarzt in Köln"), QStringLiteral("Alarm 09:00 am")}));
}

void TestPrint::notesBelowTheirEntries() {
    const int code = Entries::Appointment(Db(), today, QTime(8, 0), QStringLiteral("Physio"), true);
    // The file name is made from the code of the row just inserted; that is how the printout finds
    // the note again.
    Notes::WriteNote(Notes::NoteFileName(folder, u"appointments", code),
                     QStringLiteral("Bring the X-ray\nand the card"));
    Entries::Appointment(Db(), today, QTime(9, 0), QStringLiteral("Bus"));
    // Marked as having a note, but no file is written for it. The printout must still be made and
    // the entries after it must follow.
    Entries::DayNote(Db(), today, QStringLiteral("Its note file is gone"), true);

    Print::Request request = Day();
    request.notes = true;
    Pdf(request);
    QStringList lines = Lines(Pages(file).value(0));
    const qsizetype physio = lines.indexOf(QStringLiteral("08:00 am + Physio"));
    QVERIFY(physio > 0);
    QCOMPARE(lines.mid(physio + 1, 3), (QStringList{QStringLiteral("Bring the X-ray"), QStringLiteral("and the card"),
                                                    QStringLiteral("09:00 am Bus")}));
    // A note that cannot be read says so where it would be.
    const qsizetype gone = lines.indexOf(QStringLiteral("+ Its note file is gone"));
    QVERIFY(gone > 0);
    QVERIFY2(lines.value(gone + 1).contains(QStringLiteral("does not exist")) ||
                 lines.value(gone + 1).contains(QStringLiteral("not found"), Qt::CaseInsensitive),
             qPrintable(lines.value(gone + 1)));

    // The same rows without notes asked for: the text of the note must be gone.
    Pdf(Day());
    lines = Lines(Pages(file).value(0));
    QVERIFY(!lines.contains(QStringLiteral("Bring the X-ray")));
}

void TestPrint::weekOfSevenDays() {
    // The eighth day is one too many, to show where the week ends. The minute is the day's index,
    // so each line is different: d = 3 gives "10:03 am Übung 4".
    for (int d = 0; d < 8; ++d)
        Entries::Appointment(Db(), today.addDays(d), QTime(10, d), QStringLiteral("Übung %1").arg(d + 1));
    QCOMPARE(Pdf(Day(Print::View::Week)), 1);
    const QStringList pages = Pages(file);
    QVERIFY(Lines(pages[0]).first().contains(Long(today) + QStringLiteral(" to ") + Long(today.addDays(6))));
    QStringList expected;
    for (int d = 0; d < 7; ++d)
        expected << Long(today.addDays(d))
                 << QStringLiteral("10:%1 am Übung %2").arg(d, 2, 10, QLatin1Char('0')).arg(d + 1);
    // Read as a whole page, lines from both columns would be mixed side by side. The left column
    // followed by the right one gives the order in which the page is meant to be read.
    const QStringList columns = Columns(file);
    ExpectInOrder(Lines(columns[0] + columns[1]), expected);
    QVERIFY(!pages[0].contains(QStringLiteral("Übung 8")));
}

void TestPrint::monthGridShowsWhatFits() {
    const QDate busy(2026, 12, 15);
    {
        // One transaction for all the inserts spares a commit for each row. The block ends it
        // before anything is printed.
        Transaction transaction(Db());
        // The last one starts 199 * 7 = 1393 minutes after midnight, at 23:13, so all 200 stay on
        // the same day.
        for (int i = 0; i < 200; ++i)
            Appointment(Db(), busy, QTime(0, 0).addSecs(i * 7 * 60),
                        QStringLiteral("E%1").arg(i + 1, 3, 10, QLatin1Char('0')));
        transaction.Commit();
    }
    Entries::DayNote(Db(), QDate(2026, 12, 3), QStringLiteral("Zeugnisse"));
    Entries::DayNote(Db(), QDate(2027, 1, 1), QStringLiteral("Outside the month"));

    QCOMPARE(Pdf(Day(Print::View::Month)), 1);
    const QStringList pages = Pages(file);
    QCOMPARE(pages.size(), 1);
    const QString text = pages[0];
    QVERIFY(text.contains(QStringLiteral("December 2026")));
    QVERIFY(text.contains(QStringLiteral("Zeugnisse")));
    QVERIFY(!text.contains(QStringLiteral("Outside the month")));
    const QRegularExpressionMatch more = QRegularExpression(QStringLiteral("\\+(\\d+) more")).match(text);
    QVERIFY(more.hasMatch());
    // How many fit depends on fonts and paper, so the number is taken from the page itself: "+188
    // more" would mean 12 shown. The check below just keeps it within reason.
    const int shown = 200 - more.captured(1).toInt();
    QVERIFY2(shown >= 3 && shown < 40, qPrintable(QString::number(shown)));
    // The first ones in time order, and none after them.
    QStringList expected;
    for (int i = 0; i < shown; ++i) expected << QStringLiteral("E%1").arg(i + 1, 3, 10, QLatin1Char('0'));
    // The labels are collected in the order of the text. Comparing whole lists shows a gap, a
    // wrong order, a label shown twice and one that the count calls hidden.
    QStringList found;
    for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("\\bE\\d{3}\\b")).globalMatch(text))
        found << m.captured(0);
    QCOMPARE(found, expected);
}

void TestPrint::anniversariesOfFourteenDays() {
    Entries::Anniversary(Db(), today, 2000, QStringLiteral("Heute"));
    Entries::Anniversary(Db(), today.addDays(1), 2000, QStringLiteral("Morgen"));
    // Today counts as the first of the fourteen days, so the last is today + 13, which is 4
    // January; today + 14 must be missing.
    Entries::Anniversary(Db(), today.addDays(13), 2000, QStringLiteral("Letzter Tag"));
    Entries::Anniversary(Db(), today.addDays(14), 2000, QStringLiteral("Zu spät"));
    QCOMPARE(Pdf(Day(Print::View::Anniversaries)), 1);
    const QStringList lines = Lines(Pages(file).value(0));
    QCOMPARE(lines.first(), QStringLiteral("Anniversaries ") + Long(today) + QStringLiteral(" to ") +
                                Long(today.addDays(13)) + QStringLiteral(" Home"));
    QCOMPARE(lines.mid(1, lines.size() - 2),
             (QStringList{QStringLiteral("Today Heute"), QStringLiteral("Tomorrow Morgen"),
                          QStringLiteral("04 Jan Letzter Tag")}));
}

// The order is by priority, then open tasks before completed ones, then by date. "Erledigt" has
// the earliest date of all and still comes last within priority 1. "Overdue" belongs to open tasks
// from before today: not to the one due today, nor to the completed one.
void TestPrint::tasksInViewOrderWithMarks() {
    Task(Db(), 2, QDate(), false, QStringLiteral("Ohne Datum"));
    Task(Db(), 1, QDate(2026, 11, 30), true, QStringLiteral("Erledigt"));
    Task(Db(), 1, today, false, QStringLiteral("Heute fällig"));
    Task(Db(), 1, QDate(2026, 12, 1), false, QStringLiteral("Steuererklärung"));

    Print::Request request = Day(Print::View::Tasks);
    Pdf(request);
    const QStringList lines = Lines(Pages(file).value(0));
    QCOMPARE(lines.first(), QStringLiteral("Tasks All categories Home"));
    QCOMPARE(lines.mid(1, lines.size() - 2),
             (QStringList{QStringLiteral("(1) 01/12/2026 Steuererklärung"), QStringLiteral("Overdue"),
                          QStringLiteral("(1) 22/12/2026 Heute fällig"), QStringLiteral("(1) 30/11/2026 Erledigt"),
                          QStringLiteral("(2) Ohne Datum")}));
    // Struck through is no text: it is in what the page is drawn from.
    const Print::Document document = Print::Build({Db(), folder}, request, today);
    QList<bool> struck;
    for (const Print::Block& block : document.blocks) struck << block.struckThrough;
    // Four blocks for four tasks, as "Overdue" is part of its task's block. The completed task is
    // the third in view order.
    QCOMPARE(struck, (QList<bool>{false, false, true, false}));
}

void TestPrint::sheetAndPageAgree_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("view");
    QTest::newRow("diary") << Mode::Diary << int(Print::View::Day);
    QTest::newRow("anniversaries") << Mode::Anniversaries << int(Print::View::Anniversaries);
    QTest::newRow("tasks") << Mode::Tasks << int(Print::View::Tasks);
    QTest::newRow("contacts") << Mode::Contacts << int(Print::View::Contacts);
}

// The page lists what the sheet lists, row for row: both come from the same routine.
void TestPrint::sheetAndPageAgree() {
    QFETCH(QString, mode);
    QFETCH(int, view);
    // Times and surnames run backwards, so both sides have to sort. The anniversaries stay within
    // the fourteen days and begin before 2026, and the surnames all start with S, so that no view
    // leaves any of its rows out.
    for (int i = 0; i < 6; ++i) {
        Appointment(Db(), today, QTime(23 - i, 5 * i), QStringLiteral("Termin %1").arg(i), i % 2 == 1);
        Entries::DayNote(Db(), today, QStringLiteral("Notiz %1").arg(i), i == 2);
        Entries::Anniversary(Db(), today.addDays(i * 2), 1980 + 9 * i, QStringLiteral("Jahrestag %1").arg(i), i == 3);
        Task(Db(), 5 - i % 3, i % 2 ? QDate(2026, 12, 10 + i) : QDate(), i == 4, QStringLiteral("Aufgabe %1").arg(i));
        Contact(Db(), QStringLiteral("Søren%1").arg(5 - i), QStringLiteral("Ann"),
                QStringLiteral("Gade %1\r\nAarhus").arg(i), QStringLiteral("0%1").arg(i),
                i % 2 ? QStringLiteral("s%1@example.org").arg(i) : QString());
    }
    Entries::Contact(Db(), QStringLiteral("Sand"), true);

    TestSheet sheet;
    env->common->Main = &sheet;
    env->common->Forms = &env->dialogs;
    // Mode, date, both category lists and the letter are what the sheet is built from, so they
    // have to be in place before RebuildView.
    env->common->Window.CurrentMode = mode;
    env->common->Window.CurrentDate = today;
    Views::FillTaskCategories(*env->common);
    sheet.CmbTasks->setCurrentIndex(0);
    Views::FillContactCategories(*env->common);
    sheet.CmbContacts->setCurrentIndex(0);
    sheet.LabLetter->setText(QStringLiteral("S"));
    Views::RebuildView(*env->common);

    Print::Request request = Day(Print::View(view));
    // The request is given the same choices as the sheet; with another category the two lists
    // could differ for good reason.
    request.taskCategory = sheet.CmbTasks->currentText();
    request.contactCategory = sheet.CmbContacts->currentText();
    request.letter = QStringLiteral("S");
    const Print::Document document = Print::Build({Db(), folder}, request, env->clock.Today());
    QStringList page;
    // Headings are blocks too, but of another kind, and are passed over. "Overdue" is taken out
    // because the sheet does not hold it in column 0. Each entry becomes "first|text", the form
    // also used for the sheet's rows.
    for (const Print::Block& block : document.blocks)
        if (block.kind == Print::Block::Kind::Entry)
            page << QString(block.first).remove(QStringLiteral("\nOverdue")) + u'|' + block.text;
    QStringList onSheet;
    // The grid can have more rows than entries; the first one with nothing in column 2 ends the
    // list.
    for (int row = 0; row < sheet.FGrPaper->Rows() && !sheet.FGrPaper->TextMatrix(row, 2).isEmpty(); ++row) {
        const QString first = sheet.FGrPaper->TextMatrix(row, 0);
        QString text = sheet.FGrPaper->TextMatrix(row, 1);
        if (mode == Mode::Contacts) {
            // The card carries the mark after the name: column 0 is not printed.
            if (first.endsWith(QStringLiteral(" +")))
                text.insert(text.indexOf(u'\r') < 0 ? text.size() : text.indexOf(u'\r'), QStringLiteral(" +"));
            // A card "Name\r\nStreet" with the mark in column 0 thus becomes "Name +\r\nStreet",
            // and a card of one line gets the mark at its end. Nothing stands before the bar, as a
            // contact's block has an empty first part.
            onSheet << u'|' + text;
        } else {
            onSheet << first + u'|' + text;
        }
    }
    // Without this, two empty lists would agree.
    QVERIFY(onSheet.size() >= 6);
    QCOMPARE(page, onSheet);
    env->common->Main = nullptr;
}

// Only an entry taller than a page goes on over the page break, and nothing of it is lost.
void TestPrint::longEntryRunsOn() {
    Entries::Appointment(Db(), today, QTime(7, 0), QStringLiteral("Before"));
    const int code = Entries::Appointment(Db(), today, QTime(8, 0), QStringLiteral("Packing list"), true);
    QStringList note;
    // Numbered lines make it visible if one is lost or printed twice where the page breaks.
    for (int i = 1; i <= 150; ++i) note << QStringLiteral("Zeile %1 – Socken").arg(i, 3, 10, QLatin1Char('0'));
    Notes::WriteNote(Notes::NoteFileName(folder, u"appointments", code), note.join(u'\n'));
    Entries::Appointment(Db(), today, QTime(9, 0), QStringLiteral("After"));
    Print::Request request = Day();
    request.notes = true;
    const int pages = Pdf(request);
    QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
    QStringList lines;
    for (const QString& page : Pages(file)) {
        // Header and footer are taken off page by page, so the rest joins up as if there were no
        // breaks and can be compared in one go.
        const QStringList own = Lines(page);
        lines << own.mid(1, own.size() - 2);  // without the header and the footer
    }
    const QStringList expected =
        QStringList{QStringLiteral("07:00 am Before"), QStringLiteral("08:00 am + Packing list")} + note +
        QStringList{QStringLiteral("09:00 am After")};
    QCOMPARE(lines, expected);
}

void TestPrint::lettersStartFreshColumns() {
    // Inserted before Adams but expected after: cards are sorted by surname though the first name
    // is printed in front. Fields left empty must not leave a line on the card.
    Contact(Db(), QStringLiteral("Andrés"), QStringLiteral("José"), QString(), QString(), QString());
    Contact(Db(), QStringLiteral("Adams"), QStringLiteral("Amy"), QStringLiteral("1 Elm Row"), QStringLiteral("0111"),
            QStringLiteral("amy@example.org"));
    Contact(Db(), QStringLiteral("Brown"), QStringLiteral("Bea"), QString(), QString(), QString());
    Contact(Db(), QStringLiteral("Cole"), QStringLiteral("Čeněk"), QString(), QString(), QString());
    Print::Request request = Day(Print::View::Contacts);
    // Three letters need three columns, A and B on the first page and C on the second. The fourth
    // column stays empty but is still in the list, hence the size of 4.
    QCOMPARE(Pdf(request), 2);
    const QStringList columns = Columns(file);
    QCOMPARE(columns.size(), 4);
    // Each column under its header: a letter heading first.
    QCOMPARE(Lines(columns[0]).mid(1, 6),
             (QStringList{QStringLiteral("A"), QStringLiteral("Amy Adams"), QStringLiteral("1 Elm Row"),
                          QStringLiteral("Work: 0111"), QStringLiteral("Email: amy@example.org"),
                          QStringLiteral("José Andrés")}));
    QCOMPARE(Lines(columns[1]).mid(1, 2), (QStringList{QStringLiteral("B"), QStringLiteral("Bea Brown")}));
    QCOMPARE(Lines(columns[2]).mid(1, 2), (QStringList{QStringLiteral("C"), QStringLiteral("Čeněk Cole")}));
    QVERIFY(Pages(file)[1].contains(QStringLiteral("Page 2 of 2")));

    // With a letter chosen, the others are left out, the header names it, and B moves from the
    // second column to the only page's first.
    request.letter = QStringLiteral("B");
    QCOMPARE(Pdf(request), 1);
    const QStringList lines = Lines(Pages(file)[0]);
    QVERIFY(lines.first().contains(QStringLiteral("Letter B")));
    QCOMPARE(lines.mid(1, lines.size() - 2), (QStringList{QStringLiteral("B"), QStringLiteral("Bea Brown")}));
}

void TestPrint::fiveThousandContactsNeverSplit() {
    constexpr int Count = 5000;
    {
        Transaction transaction(Db());
        for (int i = 1; i <= Count; ++i) {
            // Padded to four digits so that sorting as text is the same as counting: "Smith 0002"
            // comes before "Smith 0010".
            const QString n = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
            Contact(Db(), QStringLiteral("Smith ") + n, QStringLiteral("Zoë"),
                    n + QStringLiteral(" High Street\r\nLeeds"), QStringLiteral("0113 496 ") + n,
                    QStringLiteral("s") + n + QStringLiteral("@example.org"));
        }
        transaction.Commit();
    }
    const int pages = Pdf(Day(Print::View::Contacts));
    const QStringList columns = Columns(file);
    QCOMPARE(int(columns.size()), 2 * pages);
    // Every card whole in one column, in surname order; the columns as full as they can be.
    int next = 1;
    QList<int> perColumn;
    for (const QString& column : columns) {
        int cards = 0;
        const QStringList lines = Lines(column);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (!lines[i].startsWith(QStringLiteral("Zoë Smith "))) continue;
            const QString n = QStringLiteral("%1").arg(next, 4, 10, QLatin1Char('0'));
            QCOMPARE(lines[i], QStringLiteral("Zoë Smith ") + n);
            // The other four lines must follow within the same column. A card cut by a column's
            // end would have the footer or nothing there.
            QCOMPARE(lines.mid(i + 1, 4),
                     (QStringList{n + QStringLiteral(" High Street"), QStringLiteral("Leeds"),
                                  QStringLiteral("Work: 0113 496 ") + n,
                                  QStringLiteral("Email: s") + n + QStringLiteral("@example.org")}));
            ++next;
            ++cards;
        }
        perColumn << cards;
    }
    // All cards were met, including the last one.
    QCOMPARE(next, Count + 1);
    // The last page's right column may stay empty, and the last column used be partly filled.
    if (perColumn.last() == 0) perColumn.removeLast();
    // Taken from the second column because the first one also holds the letter heading and may
    // have room for fewer cards. The check that follows also keeps 0 from being used as a divisor
    // further down.
    const int full = perColumn.value(1);
    QVERIFY2(full >= 8, qPrintable(QString::number(full)));
    // Leaves out the first column, for its heading, and the last one, which holds what remains.
    for (qsizetype c = 1; c + 1 < perColumn.size(); ++c)
        QVERIFY2(perColumn[c] == full, qPrintable(QStringLiteral("column %1 of %2").arg(c).arg(perColumn.size())));
    // The first column, then the other cards divided by full and rounded up, then two columns to a
    // page, rounded up again. With 9 cards in the first column and 10 in the others: 4991 cards
    // need 500 more columns, 501 in all, which makes 251 pages.
    QCOMPARE(pages, (1 + (Count - perColumn[0] + full - 1) / full + 1) / 2);
    QVERIFY(Pages(file).last().contains(QStringLiteral("Page %1 of %1").arg(pages)));
}

// The United States and Canada get Letter paper, the two European locales A4. The month grid is
// turned to landscape on either paper, and the other views listed stay in portrait.
void TestPrint::paperOfTheLocale_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("orientation");
    QTest::newRow("en_GB") << QLocale(QLocale::English, QLocale::UnitedKingdom) << int(Print::View::Day)
                           << int(QPageSize::A4) << int(QPageLayout::Portrait);
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << int(Print::View::Contacts)
                           << int(QPageSize::A4) << int(QPageLayout::Portrait);
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << int(Print::View::Tasks)
                           << int(QPageSize::Letter) << int(QPageLayout::Portrait);
    QTest::newRow("fr_CA month") << QLocale(QLocale::French, QLocale::Canada) << int(Print::View::Month)
                                 << int(QPageSize::Letter) << int(QPageLayout::Landscape);
    QTest::newRow("en_GB month") << QLocale(QLocale::English, QLocale::UnitedKingdom) << int(Print::View::Month)
                                 << int(QPageSize::A4) << int(QPageLayout::Landscape);
}

void TestPrint::paperOfTheLocale() {
    QFETCH(QLocale, locale);
    QFETCH(int, view);
    QFETCH(int, size);
    QFETCH(int, orientation);
    // The locale is passed in, so the result does not depend on the settings of the machine that
    // runs the test.
    const QPageLayout layout = Print::PageLayoutFor(locale, Print::View(view));
    QCOMPARE(int(layout.pageSize().id()), size);
    QCOMPARE(int(layout.orientation()), orientation);
    QCOMPARE(layout.margins(QPageLayout::Millimeter), QMarginsF(15, 15, 15, 15));
}

// A class with Q_OBJECT that is defined in a source file needs its moc output included there,
// after the class; without it the program does not link.
QUORVIN_TEST_MAIN(TestPrint)
#include "tst_print.moc"
