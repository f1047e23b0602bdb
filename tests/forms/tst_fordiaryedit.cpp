/*
 * Drives the dialog that changes a stored diary entry through the main window, then compares table
 * rows, note files, prompts and control states. A test writes its rows straight into the
 * appointments or day_notes table and redraws the diary; Edit then selects the entry in the grid,
 * queues a lambda for the next modal dialog and presses the Edit button. The lambda runs while
 * that press is still in progress, so it has to copy out what the test compares later and leave
 * the dialog closed. Failures of the database are brought about by triggers that a test creates
 * just before it opens the dialog.
 */
#include "common/ModCommon.h"
#include "common/editors/DiaryEntries.h"
#include "common/notes/Notes.h"
#include "common/rules/TimeTexts.h"
#include "common/views/Views.h"
#include "forms/FormSet.h"
#include "forms/editors/ForDiaryEdit.h"
#include "forms/main/ForMain.h"
#include "forms/pickers/ForCalendar.h"
#include "platform/ClickLabel.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "storage/Database.h"
#include "support/TestEnv.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// A dialog's twips, converted as its dialog converts them.
static QSize DialogSize(int width, int height) {
    // Nothing reads this object; it has to stay alive until the conversion below is done, so that
    // Size works under the dialog's scale.
    const Twips::DialogScale scale;
    return Twips::Size(width, height);
}

namespace {

// The expected texts such as 22/12/2026 and 22/Dec/2026 09:20 am spell this day out, so a change
// here has to be made in them too.
const QDate Today(2026, 12, 22);

// One row of either table, held by value so that whole tables can be compared before and after an
// edit. For a day note, time stays invalid, alarm empty and alarmed false.
struct Stored {
    int code = 0;
    QDate date;
    QTime time;
    QString alarm;
    bool alarmed = false;
    QString text;
    QString infoPlus;
    // Compares member by member, code included, so a row that was deleted and written again under
    // a new code does not pass as unchanged.
    bool operator==(const Stored&) const = default;
};

// QCOMPARE finds this through the argument's namespace and prints its result when rows differ; the
// returned buffer belongs to the caller. The text goes in with the last, joint arg call, so that a
// %7 typed in it is not replaced by infoPlus.
char* toString(const Stored& s) {
    return QTest::toString(QStringLiteral("%1 %2 %3 [%4] %5 %6 %7")
                               .arg(s.code)
                               .arg(s.date.toString(Qt::ISODate), s.time.toString(Qt::ISODate), s.alarm)
                               .arg(s.alarmed)
                               .arg(s.text, s.infoPlus));
}

}  // namespace

class TestForDiaryEdit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before each test function and before each data row of moves, so no row
    // sees entries left by another.
    void init();
    void cleanup();

    void preparesAnAppointment();
    void preparesADayNote();
    void checksAsInNew();
    void newDateKeepsTheLead();
    void moves_data();
    void moves();
    void failedMoveKeepsTheEntryAndItsNote();
    void failedSaveIsReportedAndTheDialogStays();
    void leadThatIsNoNumberWithAlarmOffKeepsTheAlarmText();
    void entryGoneMeanwhile();
    void cancelLeavesTheRow();

private:
    // Returns the new row's code. The lead is in minutes before time, and the alarm text is
    // written even when alarmed is false.
    int AddAppointment(const QTime& time, int lead, bool alarmed, const QString& infoPlus = QString());
    int AddDayNote(const QString& infoPlus = QString());
    // Selects the grid row of the entry and presses Edit, with action run in the dialog.
    // Codes of the two tables overlap: the time column tells them apart.
    void Edit(int code, bool appointment, std::function<void(ForDiaryEdit&)> action);
    QList<Stored> Rows(const QString& table);
    void WriteNote(const QString& name);

    // Declared before the window, which is built on its common object: members are destroyed in
    // reverse order, so the window goes first here too.
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<ForMain> main;
};

void TestForDiaryEdit::init() {
    env = std::make_unique<TestEnv>();
    main = std::make_unique<ForMain>(*env->common);
    // Loading the form comes last, as it needs both the environment's data set and the window. If
    // it fails, Qt Test does not run the test function.
    QVERIFY(main->Form_Load(env->MakeDataSet()));
}

void TestForDiaryEdit::cleanup() {
    env->Check();
    // Holds for every test here: whether an edit was saved, moved, cancelled or refused by the
    // database, no edit recordset may be left open.
    QVERIFY(!env->common->EditRecordset.IsOpen());
    main.reset();
    env.reset();
}

int TestForDiaryEdit::AddAppointment(const QTime& time, int lead, bool alarmed, const QString& infoPlus) {
    Recordset rs = env->common->Db->OpenRecordset(QStringLiteral("appointments"), RecordsetType::Dynaset);
    rs.AddNew();
    // Read between AddNew and Update, where the new row already has its code, because callers need
    // it after the recordset is closed.
    const int code = rs.Int(u"code");
    rs.SetField(u"date", Today);
    rs.SetField(u"time", time);
    // For example, 09:30 with a lead of 10 is stored as 22/Dec/2026 09:20 am.
    rs.SetField(u"alarm", TimeTexts::AlarmText(Today, time, lead));
    rs.SetField(u"alarmed", alarmed);
    rs.SetField(u"text", QStringLiteral("appointment"));
    rs.SetField(u"info_plus", infoPlus);
    rs.Update();
    rs.Close();
    // The row was written without the window's knowledge; Edit looks for it in the grid, so the
    // day has to be drawn again first.
    Views::ShowDiary(*env->common, Today);
    return code;
}

int TestForDiaryEdit::AddDayNote(const QString& infoPlus) {
    Recordset rs = env->common->Db->OpenRecordset(QStringLiteral("day_notes"), RecordsetType::Dynaset);
    rs.AddNew();
    const int code = rs.Int(u"code");
    rs.SetField(u"date", Today);
    rs.SetField(u"text", QStringLiteral("note"));
    rs.SetField(u"info_plus", infoPlus);
    rs.Update();
    rs.Close();
    Views::ShowDiary(*env->common, Today);
    return code;
}

// Matches column 2 against the code and column 0 against the kind of entry, and clicks column 1 of
// the row where both agree. It returns after the dialog has closed.
void TestForDiaryEdit::Edit(int code, bool appointment, std::function<void(ForDiaryEdit&)> action) {
    FlexGrid& grid = *main->FGrPaper;
    for (int row = 0; row < grid.Rows(); ++row) {
        const QString first = grid.TextMatrix(row, 0);
        // An appointment's first cell begins with a digit of its time. The empty test comes first
        // because front() must not be called on an empty string.
        const bool timed = !first.isEmpty() && first.front().isDigit();
        if (grid.TextMatrix(row, 2) == QString::number(code) && timed == appointment) grid.ClickCell(row, 1);
    }
    // On failure this leaves the helper before an action is queued, so none stays waiting for a
    // dialog that did not open.
    QVERIFY(main->ComEdit->isEnabled());
    // Must be queued before the click, which does not return until the dialog is closed.
    env->prompts.OnNextModal<ForDiaryEdit>(std::move(action));
    main->ComEdit->click();
}

// Reads a whole table in code order; moves relies on that order when it takes the last row as the
// newest.
QList<Stored> TestForDiaryEdit::Rows(const QString& table) {
    QList<Stored> rows;
    Recordset rs = env->common->Db->OpenRecordset(
        QStringLiteral("select * from ") + table + QStringLiteral(" order by code"), RecordsetType::ForwardOnly);
    // For day_notes the time, alarm and alarmed fields are not asked for at all: the conditions
    // below stop before the read.
    const bool timed = table == QLatin1String("appointments");
    for (; !rs.AtEOF(); rs.MoveNext())
        rows.append({rs.Int(u"code"), rs.Date(u"date"), timed ? rs.Time(u"time") : QTime(),
                     timed ? rs.Text(u"alarm") : QString(), timed && rs.Bool(u"alarmed"), rs.Text(u"text"),
                     rs.Text(u"info_plus")});
    rs.Close();
    return rows;
}

// The fixed content lets moves prove that the file under the new name is the old one and not an
// empty replacement.
void TestForDiaryEdit::WriteNote(const QString& name) {
    QFile note(env->common->DataDir + name);
    QVERIFY(note.open(QIODevice::WriteOnly));
    note.write("the note");
}

// Opens the dialog twice, for an appointment with its alarm on and one with it off, and checks
// what the controls show before the user touches them.
void TestForDiaryEdit::preparesAnAppointment() {
    const int code = AddAppointment(QTime(9, 30), 10, true);
    struct {
        QString date, time, alarm, text, caption;
        QList<bool> state;  // CheTime, TexTime on, CheAlarm, CheAlarm on, TexAlarm on
        QPoint place;
    } seen;
    Edit(code, true, [&seen](ForDiaryEdit& f) {
        seen = {f.LabDate->text(),
                f.TexTime->text(),
                f.TexAlarm->text(),
                f.TexText->toPlainText(),
                f.windowTitle(),
                {f.CheTime->isChecked(), f.TexTime->isEnabled(), f.CheAlarm->isChecked(), f.CheAlarm->isEnabled(),
                 f.TexAlarm->isEnabled()},
                f.pos()};
        // The dialog has to be closed from inside the lambda, or the press on Edit would not
        // return.
        f.ComCancel->click();
    });
    QCOMPARE(seen.caption, QStringLiteral("Edit Diary Entry"));
    QCOMPARE(seen.date, QStringLiteral("22/12/2026"));
    QCOMPARE(seen.time, QStringLiteral("09:30"));
    QCOMPARE(seen.alarm, QStringLiteral("10"));
    QCOMPARE(seen.text, QStringLiteral("appointment"));
    QCOMPARE(seen.state, QList<bool>(5, true));
    // The dialog opens 480 twips to the right of the main window's corner and 365 below it.
    QCOMPARE(seen.place, Twips::Point(main->LeftTwips() + 480, main->TopTwips() + 365));
    ForDiaryEdit& dialog = FormSet::Of(*env->common).DiaryEdit();
    QCOMPARE(dialog.size(), DialogSize(4680, 3135));
    QCOMPARE(dialog.TexAlarm->maxLength(), 3);
    QStringList order;
    // The focus chain is a ring, so the walk starts at the first box and stops after seven tab
    // stops. With fewer than seven it would come round and list names twice, which fails the
    // comparison.
    for (QWidget* w = dialog.CheTime; order.size() < 7; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus) order << w->objectName();
    QCOMPARE(order, (QStringList{"CheTime", "TexTime", "CheAlarm", "TexAlarm", "TexText", "ComOkay", "ComCancel"}));

    // Without its alarm: the box shows 10, disabled, whatever the stored lead.
    const int silent = AddAppointment(QTime(11, 0), 45, false);
    // The stored alarm text here is 45 minutes before 11:00, that is 10:15 am, so a 10 in the box
    // cannot have come from the row.
    Edit(silent, true, [&seen](ForDiaryEdit& f) {
        seen.alarm = f.TexAlarm->text();
        seen.state = {f.CheTime->isChecked(), f.TexTime->isEnabled(), f.CheAlarm->isChecked(), f.CheAlarm->isEnabled(),
                      f.TexAlarm->isEnabled()};
        f.ComCancel->click();
    });
    QCOMPARE(seen.alarm, QStringLiteral("10"));
    // With the time on, the alarm can still be ticked; its lead box stays disabled until it is.
    QCOMPARE(seen.state, (QList<bool>{true, true, false, true, false}));
}

// The dialog is first opened for an appointment at 14:00 with a lead of 20, so values carried over
// would show. The day note has to bring back 09:30 and 10, with the tick boxes off.
void TestForDiaryEdit::preparesADayNote() {
    const int appointment = AddAppointment(QTime(14, 0), 20, true);
    const int note = AddDayNote();
    Edit(appointment, true, [](ForDiaryEdit& f) { f.ComCancel->click(); });  // leaves the time and alarm on
    QStringList texts;
    QList<bool> state;
    Edit(note, false, [&](ForDiaryEdit& f) {
        texts = {f.TexTime->text(), f.TexAlarm->text(), f.TexText->toPlainText()};
        state = {f.CheTime->isChecked(), f.TexTime->isEnabled(), f.CheAlarm->isChecked(), f.CheAlarm->isEnabled(),
                 f.TexAlarm->isEnabled()};
        f.ComCancel->click();
    });
    QCOMPARE(texts, (QStringList{"09:30", "10", "note"}));
    QCOMPARE(state, QList<bool>(5, false));
}

// Presses OK three times, putting right one fault each time. The bad alarm and the bad time are
// each reported ahead of the empty text, and each press gives one message and moves the focus to
// the box at fault.
void TestForDiaryEdit::checksAsInNew() {
    const int code = AddAppointment(QTime(9, 30), 10, true);
    QStringList focus;
    Edit(code, true, [&focus](ForDiaryEdit& f) {
        f.TexAlarm->setText(QStringLiteral("1.5"));
        f.TexText->clear();
        f.ComOkay->click();
        focus << f.focusWidget()->objectName();
        f.TexAlarm->setText(QStringLiteral("5"));
        // The minutes run to 59, so 9:60 is refused although it has the form of a time.
        f.TexTime->setText(QStringLiteral("9:60"));
        f.ComOkay->click();
        focus << f.focusWidget()->objectName();
        // A dot passes as the separator, so the check moves on to the text, which has been empty
        // since the first press.
        f.TexTime->setText(QStringLiteral("9.45"));
        f.ComOkay->click();
        focus << f.focusWidget()->objectName();
        f.ComCancel->click();
    });
    QCOMPARE(env->prompts.TakeTexts(), (QStringList{"Invalid alarm.", "Invalid time.", "Please supply text."}));
    QCOMPARE(focus, (QStringList{"TexAlarm", "TexTime", "TexText"}));
    // Still ten minutes before 09:30: none of the refused presses wrote the 5 or the 9.45.
    QCOMPARE(Rows(QStringLiteral("appointments")).value(0).alarm, QStringLiteral("22/Dec/2026 09:20 am"));
}

// Moving the entry a month on has to move its alarm with it: 22 January at 09:30, less the stored
// ten minutes, gives 22/Jan/2027 09:20 am.
void TestForDiaryEdit::newDateKeepsTheLead() {
    const int code = AddAppointment(QTime(9, 30), 10, true);
    QPoint calendarAt;
    Edit(code, true, [&](ForDiaryEdit& f) {
        // Queued from inside the running dialog and before the label is clicked, since that click
        // opens the calendar as a second modal dialog.
        env->prompts.OnNextModal<ForCalendar>([&calendarAt](ForCalendar& c) {
            calendarAt = c.pos();
            c.ComNextMonth->click();
            c.ComOkay->click();
        });
        f.LabDate->Click();
        f.ComOkay->click();
    });
    ForDiaryEdit& f = FormSet::Of(*env->common).DiaryEdit();
    // The frame's pixels are turned back into twips before the offset is added: 650 to the right,
    // level with the top of the dialog.
    QCOMPARE(calendarAt, Twips::Point(Twips::FromPixels(f.frameGeometry().left()) + 650,
                                      Twips::FromPixels(f.frameGeometry().top())));
    const Stored row = Rows(QStringLiteral("appointments")).value(0);
    QCOMPARE(row.code, code);
    QCOMPARE(row.date, QDate(2027, 1, 22));
    QCOMPARE(row.alarm, QStringLiteral("22/Jan/2027 09:20 am"));
    QVERIFY(row.alarmed);
    // The main window's day lost its entry.
    QCOMPARE(main->FGrPaper->TextMatrix(0, 2), QString());
}

// A move makes a row with a new code in the other table, carries the note mark and renames
// the note file after the new table and code.
void TestForDiaryEdit::moves_data() {
    // The source table is chosen by this flag, and the target is the other one.
    QTest::addColumn<bool>("fromAppointment");
    QTest::addColumn<bool>("withNote");
    QTest::newRow("appointment to day-note, with its note") << true << true;
    QTest::newRow("day-note to appointment, with its note") << false << true;
    QTest::newRow("appointment to day-note, no note") << true << false;
}

void TestForDiaryEdit::moves() {
    QFETCH(bool, fromAppointment);
    QFETCH(bool, withNote);
    const QString mark = withNote ? QStringLiteral("Not empty") : QString();
    // Codes of both tables run apart; a few rows make the new code differ from the old.
    AddDayNote();
    AddDayNote();
    const int code = fromAppointment ? AddAppointment(QTime(9, 30), 10, true, mark) : AddDayNote(mark);
    const QString from = fromAppointment ? QStringLiteral("appointments") : QStringLiteral("day_notes");
    const QString to = fromAppointment ? QStringLiteral("day_notes") : QStringLiteral("appointments");
    // The file name is made from table and code, so the note can be written only once the entry
    // has its code.
    if (withNote) WriteNote(Notes::NoteFileName(QString(), from, code));
    const QList<Stored> before = Rows(to);

    Edit(code, fromAppointment, [](ForDiaryEdit& f) {
        f.CheTime->click();
        // The click toggles: for an appointment the time is now off, and for a day note it is on
        // and a time has to be typed.
        if (f.CheTime->isChecked()) f.TexTime->setText(QStringLiteral("17:45"));
        f.TexText->setPlainText(QStringLiteral("moved"));
        f.ComOkay->click();
    });

    for (const Stored& row : Rows(from)) QVERIFY(row.code != code);
    const QList<Stored> after = Rows(to);
    QCOMPARE(after.size(), before.size() + 1);
    // The new row has the highest code in its table, so it comes last in the order Rows uses.
    const Stored moved = after.last();
    QCOMPARE(moved.text, QStringLiteral("moved"));
    QCOMPARE(moved.date, Today);
    QCOMPARE(moved.infoPlus, mark);
    if (fromAppointment) {
        QCOMPARE(moved.time, QTime());
    } else {
        // From 17:45 less ten minutes comes 05:35 pm. The text is written although the alarm was
        // never ticked, which is why alarmed stays false.
        QCOMPARE(moved.time, QTime(17, 45));
        QCOMPARE(moved.alarm, QStringLiteral("22/Dec/2026 05:35 pm"));  // from the 10 the box showed
        QVERIFY(!moved.alarmed);
    }
    const QString oldNote = env->common->DataDir + Notes::NoteFileName(QString(), from, code);
    const QString newNote = env->common->DataDir + Notes::NoteFileName(QString(), to, moved.code);
    QVERIFY(!QFile::exists(oldNote));
    // Without a note neither file may exist, so a move must not create an empty one under the new
    // name.
    QCOMPARE(QFile::exists(newNote), withNote);
    if (withNote) {
        QFile note(newNote);
        QVERIFY(note.open(QIODevice::ReadOnly));
        QCOMPARE(note.readAll(), QByteArray("the note"));
    }
    // The view shows the entry in its new form.
    bool shown = false;
    for (int row = 0; row < main->FGrPaper->Rows(); ++row)
        shown = shown || main->FGrPaper->TextMatrix(row, 2) == QString::number(moved.code);
    QVERIFY(shown);
}

// Turning the time off makes OK insert into day_notes, which the trigger refuses. The appointment
// and its note file must come through both attempts untouched, so neither may be removed ahead of
// a successful insert.
void TestForDiaryEdit::failedMoveKeepsTheEntryAndItsNote() {
    const int code = AddAppointment(QTime(9, 30), 10, true, QStringLiteral("Not empty"));
    WriteNote(Notes::NoteFileName(QString(), QStringLiteral("appointments"), code));
    const QList<Stored> before = Rows(QStringLiteral("appointments"));
    // The abort undoes the insert and hands its text on as the database's error, which the prompt
    // is later expected to contain.
    env->common->Db->Execute(QStringLiteral(
        "create trigger full before insert on day_notes begin select raise(abort, 'The disk is full.'); end"));
    bool stayedOpen = false;
    Edit(code, true, [&stayedOpen](ForDiaryEdit& f) {
        f.CheTime->click();
        f.ComOkay->click();
        stayedOpen = f.isVisible();
        // A second try after the first failed fails the same way, and changes nothing either.
        f.ComOkay->click();
        f.ComCancel->click();
    });
    QVERIFY(stayedOpen);
    const QStringList texts = env->prompts.TakeTexts();
    // One message for each press of OK.
    QCOMPARE(texts.size(), 2);
    QVERIFY2(texts[0].contains(QStringLiteral("The disk is full.")), qPrintable(texts[0]));
    QCOMPARE(Rows(QStringLiteral("appointments")), before);
    QCOMPARE(Rows(QStringLiteral("day_notes")).size(), 0);
    QVERIFY(QFile::exists(env->common->DataDir + Notes::NoteFileName(QString(), QStringLiteral("appointments"), code)));
}

// A day note that stays a day note is changed in place, so the trigger sits on update here, where
// the failed move needed one on insert.
void TestForDiaryEdit::failedSaveIsReportedAndTheDialogStays() {
    const int code = AddDayNote();
    env->common->Db->Execute(QStringLiteral(
        "create trigger locked before update on day_notes begin select raise(abort, 'The file is locked.'); end"));
    bool stayedOpen = false;
    Edit(code, false, [&stayedOpen](ForDiaryEdit& f) {
        f.TexText->setPlainText(QStringLiteral("changed"));
        f.ComOkay->click();
        stayedOpen = f.isVisible();
        f.ComCancel->click();
    });
    QVERIFY(stayedOpen);
    const QStringList texts = env->prompts.TakeTexts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts[0].contains(QStringLiteral("The file is locked.")), qPrintable(texts[0]));
    QCOMPARE(Rows(QStringLiteral("day_notes")).value(0).text, QStringLiteral("note"));
}

// With the alarm off, letters in the lead box do not stop the save: the time becomes 10:00 and the
// old alarm text of 09:20 am is kept. The dialog for new entries refuses the same input, as
// leadThatIsNoNumberWithAlarmOffStoresNothing shows.
void TestForDiaryEdit::leadThatIsNoNumberWithAlarmOffKeepsTheAlarmText() {
    const int appointment = AddAppointment(QTime(9, 30), 10, true);
    Edit(appointment, true, [](ForDiaryEdit& f) {
        f.CheAlarm->click();  // off
        f.TexAlarm->setText(QStringLiteral("ab"));
        f.TexTime->setText(QStringLiteral("10:00"));
        f.ComOkay->click();
    });
    Stored row = Rows(QStringLiteral("appointments")).value(0);
    QCOMPARE(row.time, QTime(10, 0));
    QCOMPARE(row.alarm, QStringLiteral("22/Dec/2026 09:20 am"));
    QVERIFY(!row.alarmed);

    // A day-note made an appointment that way gets no alarm text.
    const int note = AddDayNote();
    Edit(note, false, [](ForDiaryEdit& f) {
        // Turns the time on; the box already holds 09:30, which is the time expected in the row.
        f.CheTime->click();
        f.TexAlarm->setText(QStringLiteral("ab"));
        f.ComOkay->click();
    });
    // The second row by code is the one just moved; value() would give an empty row, not a crash,
    // if it were absent.
    row = Rows(QStringLiteral("appointments")).value(1);
    QCOMPARE(row.time, QTime(9, 30));
    QCOMPARE(row.alarm, QString());
    QCOMPARE(Rows(QStringLiteral("day_notes")).size(), 0);
}

// The row is deleted while the grid still shows it. The Edit helper is not used, because it would
// queue an action for a dialog that must not open.
void TestForDiaryEdit::entryGoneMeanwhile() {
    AddDayNote();
    env->common->Db->Execute(QStringLiteral("delete from day_notes"));
    FlexGrid& grid = *main->FGrPaper;
    grid.ClickCell(0, 1);
    main->ComEdit->click();  // no dialog is scripted: none may open
    const QStringList texts = env->prompts.TakeTexts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts[0].contains(QStringLiteral("cannot be found")), qPrintable(texts[0]));
}

// Leaves the dialog by its button and then by reject. The first time the time is switched off as
// well, so a stray save would be a move; that is why both tables are checked.
void TestForDiaryEdit::cancelLeavesTheRow() {
    const int code = AddAppointment(QTime(9, 30), 10, true);
    const QList<Stored> before = Rows(QStringLiteral("appointments"));
    Edit(code, true, [](ForDiaryEdit& f) {
        f.CheTime->click();
        f.TexText->setPlainText(QStringLiteral("changed"));
        f.ComCancel->click();
    });
    Edit(code, true, [](ForDiaryEdit& f) {
        f.TexText->setPlainText(QStringLiteral("changed"));
        // No default button: Enter in a one-line box saves nothing and leaves the dialog open.
        for (QLineEdit* box : {f.TexTime, f.TexAlarm}) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Return);
            QVERIFY(f.isVisible());
        }
        f.reject();  // Escape
    });
    QCOMPARE(Rows(QStringLiteral("appointments")), before);
    QCOMPARE(Rows(QStringLiteral("day_notes")).size(), 0);
}

// The moc file is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
QUORVIN_TEST_MAIN(TestForDiaryEdit)
#include "tst_fordiaryedit.moc"
