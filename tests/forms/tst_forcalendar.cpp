/*
 * Tests the calendar dialog through Pickers::PickDate, the call the rest of the program uses. Pick
 * queues a script and opens the dialog; the script acts on it, usually copies its state into a
 * Sheet, and closes it. The checks follow once PickDate has returned. Two dates matter throughout:
 * today, which comes from the test clock, and Window.CurrentDate, the main window's day, which
 * cannot be picked. Both are 22 December 2026 unless a test changes the current date. While the
 * dialog is open the chosen date is kept as text in PickedDate, which is empty again after a
 * cancel.
 */
#include "common/pickers/PickDate.h"
#include "support/TestEnv.h"

#include "common/rules/DateFormats.h"
#include "forms/FormSet.h"
#include "forms/main/ForMain.h"
#include "forms/pickers/ForCalendar.h"
#include "platform/ClickLabel.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "storage/Database.h"
#include "storage/Recordset.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <array>
#include <functional>
#include <memory>

// A dialog's twips, converted as its dialog converts them.
static QSize DialogSize(int width, int height) {
    // Nothing uses this object by name, but it has to be alive while Size converts the twips.
    const Twips::DialogScale scale;
    return Twips::Size(width, height);
}

namespace {

// What the window showed at one moment, read inside the scripted action and checked after
// PickDate has returned.
struct Sheet {
    // Indexed by row, then column. Row 0 holds the weekday names, and rows 1 to 6 hold up to six
    // weeks that start on Sunday.
    std::array<std::array<QString, 7>, 7> text;
    // The braces matter: without them the flags of a new Sheet would be undefined. QString and
    // QColor start out empty and invalid by themselves.
    std::array<std::array<bool, 7>, 7> bold{};
    std::array<std::array<QColor, 7>, 7> back;
    QString label;
    // Read does not fill this in, since it sees the form only. Tests that need it copy it from
    // Common().PickedDate while the dialog is open.
    QString pickedDate;
    bool okEnabled = false;
    bool gridVisible = false;
    bool open = false;

    // The day numbers in bold, in reading order.
    QList<int> BoldDays() const {
        // Row 0 is left out because weekday names are not numbers; the tests check separately that
        // they are not bold.
        QList<int> days;
        for (int r = 1; r < 7; ++r)
            for (int c = 0; c < 7; ++c)
                if (bold[std::size_t(r)][std::size_t(c)]) days << text[std::size_t(r)][std::size_t(c)].toInt();
        return days;
    }
    // Row and column of a day number, (-1, -1) when it is not drawn.
    QPoint CellOf(int day) const {
        for (int r = 1; r < 7; ++r)
            for (int c = 0; c < 7; ++c)
                if (text[std::size_t(r)][std::size_t(c)] == QString::number(day)) return QPoint(c, r);
        return QPoint(-1, -1);
    }
};

// Copies the values instead of keeping references, as the form goes on changing after the snapshot
// and is hidden when the checks run.
Sheet Read(const ForCalendar& f) {
    Sheet s;
    const GridModel& cells = f.FGrCalendar->Model();
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c) {
            const GridModel::Cell& cell = cells.At(r, c);
            s.text[std::size_t(r)][std::size_t(c)] = cell.text;
            s.bold[std::size_t(r)][std::size_t(c)] = cell.bold;
            s.back[std::size_t(r)][std::size_t(c)] = cell.back;
        }
    s.label = f.LabDate->text();
    s.okEnabled = f.ComOkay->isEnabled();
    s.gridVisible = f.FGrCalendar->Visible();
    s.open = f.isVisible();
    return s;
}

QString LongDate(const QDate& d) { return DateFormats::Format(d, DateFormats::LongDate); }

// Clicks the cell of day on the sheet now shown.
void ClickDay(ForCalendar& f, int day) {
    // Takes a new snapshot for every click, so it finds the right cell even after the month was
    // changed.
    const QPoint at = Read(f).CellOf(day);
    // On failure this returns before the click. The dialog then stays open and the calling script
    // goes on.
    QVERIFY2(at.x() >= 0, "day not drawn");
    f.FGrCalendar->ClickCell(at.y(), at.x());
}

}  // namespace

class TstForCalendar : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestEnv> env;
    // Declared after env and built on its common object, so it must be destroyed before env.
    std::unique_ptr<FormSet> forms;

    ModCommon& Common() { return *env->common; }

    // Opens the picker on date, runs action on it, and returns what PickDate returned.
    QString Pick(const QDate& date, std::function<void(ForCalendar&)> action, int top = 1200, int left = 2400) {
        // The script has to be in place before PickDate is called, since that call does not return
        // until the dialog has closed. Each action must therefore end in a way that closes it.
        env->prompts.OnNextModal<ForCalendar>(std::move(action));
        return Pickers::PickDate(Common(), top, left, date);
    }

    // Writes straight to the table. The rows must be there before the picker opens, because the
    // bold days are looked up for the month being drawn.
    void AddDayNote(const QDate& date) {
        Recordset rs = Common().Db->OpenRecordset(QStringLiteral("day_notes"), RecordsetType::Dynaset);
        rs.AddNew();
        rs.SetField(u"date", date);
        rs.SetField(u"text", QStringLiteral("note"));
        rs.Update();
        rs.Close();
    }
    void AddAppointment(const QDate& date) {
        Recordset rs = Common().Db->OpenRecordset(QStringLiteral("appointments"), RecordsetType::Dynaset);
        rs.AddNew();
        rs.SetField(u"date", date);
        // The time and the alarm have no effect on the calendar; they only make a complete row.
        // The alarm is text, set ten minutes before the appointment.
        rs.SetField(u"time", QTime(10, 0));
        rs.SetField(u"alarmed", false);
        rs.SetField(u"alarm", DateFormats::Format(QDateTime(date, QTime(9, 50)), u"dd/mmm/yyyy hh:nn am/pm"));
        rs.SetField(u"text", QStringLiteral("appointment"));
        rs.Update();
        rs.Close();
    }
    void AddAnniversary(int month, int day, int firstYear) {
        Recordset rs = Common().Db->OpenRecordset(QStringLiteral("anniversaries"), RecordsetType::Dynaset);
        rs.AddNew();
        // All anniversaries are stored in 1996. It is a leap year, so 29 February is a valid date
        // here.
        rs.SetField(u"date", QDate(1996, month, day));
        // A first year of 0 means that it is not known.
        rs.SetField(u"first_year", firstYear);
        rs.SetField(u"text", QStringLiteral("anniversary"));
        rs.Update();
        rs.Close();
    }

private Q_SLOTS:
    void init() {
        env = std::make_unique<TestEnv>();
        forms = std::make_unique<FormSet>(Common());
        // The folder already ends in a slash, so the file name can follow directly.
        const QString folder = env->MakeDataSet();
        Common().Db = Database::OpenDatabase(folder + QStringLiteral("quorvin.mdb"), true);
        // The picker compares its date with this one to decide whether OK may be pressed. Tests
        // about that rule depend on the value.
        Common().Window.CurrentDate = env->clock.Today();  // 22 Dec 2026
    }

    void cleanup() {
        delete &forms->Calendar();
        env->Check();
        // The form set goes before the environment whose common object it was built on.
        forms.reset();
        env.reset();
    }

    void showing() {
        Sheet first;
        QWidget* focus = nullptr;
        QPoint place;
        QString title;
        QSize minSize, maxSize;
        Qt::WindowFlags flags;
        const QString picked = Pick(
            QDate(2026, 12, 9),
            [&](ForCalendar& f) {
                first = Read(f);
                // Copied here because Cancel empties PickedDate, as the check after the call
                // confirms.
                first.pickedDate = Common().PickedDate;
                focus = f.focusWidget() == f.ComCancel ? f.ComCancel : f.focusWidget();
                place = f.pos();
                title = f.windowTitle();
                minSize = f.minimumSize();
                maxSize = f.maximumSize();
                flags = f.windowFlags();
                f.ComCancel->click();
            },
            1500, 3000);
        QCOMPARE(picked, QString());
        QCOMPARE(Common().PickedDate, QString());

        QCOMPARE(title, QStringLiteral("Calendar"));
        // The smallest and the largest size are equal, so the user cannot resize the window.
        QCOMPARE(minSize, DialogSize(3375, 3375));
        QCOMPARE(maxSize, DialogSize(3375, 3375));
        QVERIFY(!(flags & Qt::WindowMinMaxButtonsHint));
        QVERIFY(!(flags & Qt::WindowCloseButtonHint));
        QCOMPARE(place, Twips::Point(3000, 1500));

        QCOMPARE(first.pickedDate, QStringLiteral("09/Dec/2026"));
        QCOMPARE(first.label, LongDate(QDate(2026, 12, 9)));
        // OK is disabled although 9 December is not the current date: the date has to be moved
        // first.
        QVERIFY(!first.okEnabled);
        QVERIFY(first.gridVisible);
        QVERIFY(focus == forms->Calendar().ComCancel);

        const QStringList names = {QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"),
                                   QStringLiteral("Wed"), QStringLiteral("Thu"), QStringLiteral("Fri"),
                                   QStringLiteral("Sat")};
        for (int c = 0; c < 7; ++c) QCOMPARE(first.text[0][std::size_t(c)], names[c]);

        // Only the picked day has the button face behind it.
        const QColor face = QApplication::palette().color(QPalette::Button);
        const QPoint nine = first.CellOf(9);
        for (int r = 1; r < 7; ++r)
            for (int c = 0; c < 7; ++c) {
                const QColor back = first.back[std::size_t(r)][std::size_t(c)];
                if (QPoint(c, r) == nine)
                    QCOMPARE(back, face);
                else
                    QVERIFY2(!back.isValid(), qPrintable(QStringLiteral("colour at %1,%2").arg(r).arg(c)));
            }
    }

    // The form is made once; each showing starts with OK disabled whatever the last one left.
    void reshowing() {
        // Only the address is kept, to show that the second showing uses the same form object.
        ForCalendar* made = nullptr;
        bool okAfterStep = false;
        QCOMPARE(Pick(QDate(2026, 12, 22),
                      [&](ForCalendar& f) {
                          made = &f;
                          // Moves to 22 January 2027, which enables OK. This is the state that
                          // must not carry over to the next showing.
                          f.ComNextMonth->click();
                          okAfterStep = f.ComOkay->isEnabled();
                          f.ComCancel->click();
                      }),
                 QString());
        QVERIFY(okAfterStep);

        Sheet second;
        ForCalendar* again = nullptr;
        QCOMPARE(Pick(QDate(2026, 3, 4),
                      [&](ForCalendar& f) {
                          again = &f;
                          second = Read(f);
                          f.ComCancel->click();
                      }),
                 QString());
        QCOMPARE(again, made);
        // OK is off again, although 4 March is not the current date either.
        QVERIFY(!second.okEnabled);
        QCOMPARE(second.label, LongDate(QDate(2026, 3, 4)));
    }

    void monthLayout_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("days");
        QTest::addColumn<QPoint>("firstCell");  // column, row
        QTest::addColumn<QPoint>("lastCell");
        QTest::addColumn<int>("weeks");

        // The cells follow from the weekday of the 1st. August 2026 starts on a Saturday, column
        // 6, so the 31st lies 6 + 30 = 36 cells after the first Sunday: 36 / 7 gives 5 full weeks,
        // hence row 6, and the remainder gives column 1.
        QTest::newRow("31 days from a Saturday: six weeks")
            << QDate(2026, 8, 14) << 31 << QPoint(6, 1) << QPoint(1, 6) << 6;
        // The other extreme: 28 days from column 0 fill exactly four rows, and rows 5 and 6 must
        // stay empty.
        QTest::newRow("non-leap February from a Sunday: four weeks")
            << QDate(2026, 2, 1) << 28 << QPoint(0, 1) << QPoint(6, 4) << 4;
        QTest::newRow("leap February from a Tuesday") << QDate(2028, 2, 29) << 29 << QPoint(2, 1) << QPoint(2, 5) << 5;
        QTest::newRow("December from a Tuesday") << QDate(2026, 12, 31) << 31 << QPoint(2, 1) << QPoint(4, 5) << 5;
        QTest::newRow("30 days from a Sunday") << QDate(2026, 11, 30) << 30 << QPoint(0, 1) << QPoint(1, 5) << 5;
    }

    void monthLayout() {
        QFETCH(QDate, date);
        QFETCH(int, days);
        QFETCH(QPoint, firstCell);
        QFETCH(QPoint, lastCell);
        QFETCH(int, weeks);

        Sheet s;
        Pick(date, [&](ForCalendar& f) {
            s = Read(f);
            f.ComCancel->click();
        });

        QCOMPARE(s.CellOf(1), firstCell);
        QCOMPARE(s.CellOf(days), lastCell);
        // Looks for a number past the end of the month, which could be left over from a longer
        // one.
        QCOMPARE(s.CellOf(days + 1), QPoint(-1, -1));

        // Day numbers run on in reading order, with nothing before the first or after the last.
        int expected = 0;
        int lastRowUsed = 0;
        for (int r = 1; r < 7; ++r)
            for (int c = 0; c < 7; ++c) {
                const QString text = s.text[std::size_t(r)][std::size_t(c)];
                // Numbers the cells in reading order, so that one range covers the month. For
                // August 2026 it runs from 1 * 7 + 6 = 13 to 6 * 7 + 1 = 43, which is 31 cells.
                const int at = r * 7 + c;
                const bool inMonth = at >= firstCell.y() * 7 + firstCell.x() && at <= lastCell.y() * 7 + lastCell.x();
                if (inMonth) {
                    QCOMPARE(text, QString::number(++expected));
                    lastRowUsed = r;
                } else {
                    QCOMPARE(text, QString());
                }
            }
        // Catches a month that is cut short, which the comparison cell by cell relies on lastCell
        // to notice.
        QCOMPARE(expected, days);
        QCOMPARE(lastRowUsed, weeks);
    }

    void boldDays_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QList<int>>("bold");

        // The rows all use the same data, added in boldDays; only the mode and the opening date
        // differ. The appointment on 11 December must not show.
        QTest::newRow("diary: day-notes of that year only, appointments never")
            << QStringLiteral("Diary") << QDate(2026, 12, 1) << QList<int>{10};
        QTest::newRow("diary: another year") << QStringLiteral("Diary") << QDate(2025, 12, 31) << QList<int>{12};
        // In 2026 the 5th has no known first year and the 7th begins that year. The 6th begins in
        // 2027 and is not bold yet.
        QTest::newRow("anniversaries: unknown first year, or first year reached")
            << QStringLiteral("Anniversaries") << QDate(2026, 12, 1) << QList<int>{5, 7};
        QTest::newRow("anniversaries: first year is the picked year")
            << QStringLiteral("Anniversaries") << QDate(2027, 12, 1) << QList<int>{5, 6, 7};
        QTest::newRow("anniversaries: 29 February in a leap year")
            << QStringLiteral("Anniversaries") << QDate(2028, 2, 1) << QList<int>{29};
        // February 2027 has no 29th, and the mark must not move to another day instead.
        QTest::newRow("anniversaries: 29 February in another year")
            << QStringLiteral("Anniversaries") << QDate(2027, 2, 1) << QList<int>{};
        QTest::newRow("tasks: none") << QStringLiteral("Tasks") << QDate(2026, 12, 1) << QList<int>{};
        QTest::newRow("contacts: none") << QStringLiteral("Contacts") << QDate(2026, 12, 1) << QList<int>{};
    }

    void boldDays() {
        QFETCH(QString, mode);
        QFETCH(QDate, date);
        QFETCH(QList<int>, bold);

        AddDayNote(QDate(2026, 12, 10));
        AddDayNote(QDate(2025, 12, 12));
        // The neighbours of December guard the limits of the query: 30 November would wrongly mark
        // the 30th, and 1 January the 1st.
        AddDayNote(QDate(2026, 11, 30));  // the day before the month
        AddDayNote(QDate(2027, 1, 1));    // the day after it
        AddAppointment(QDate(2026, 12, 11));
        AddAnniversary(12, 5, 0);
        AddAnniversary(12, 6, 2027);
        AddAnniversary(12, 7, 2026);
        // In the same way, an anniversary of another month must not mark the 30th of December.
        AddAnniversary(11, 30, 0);
        AddAnniversary(2, 29, 0);
        // Set before the picker opens, because the mode decides which table supplies the bold
        // days.
        Common().Window.CurrentMode = mode;

        Sheet s;
        Pick(date, [&](ForCalendar& f) {
            s = Read(f);
            f.ComCancel->click();
        });
        QCOMPARE(s.BoldDays(), bold);
        for (int c = 0; c < 7; ++c) QVERIFY(!s.bold[0][std::size_t(c)]);
    }

    // Each step: "<" or ">", then the date and whether OK may be pressed.
    void monthStepping_data() {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QList<QDate>>("dates");
        QTest::addColumn<QList<bool>>("okEnabled");

        // The day is cut to the length of the new month and the old one is not remembered: 31
        // January gives 28 February, and going back gives 28 January, not the 31st.
        QTest::newRow("31 January, non-leap")
            << QDate(2026, 1, 31) << QStringLiteral("><") << QList<QDate>{QDate(2026, 2, 28), QDate(2026, 1, 28)}
            << QList<bool>{true, true};
        QTest::newRow("31 January, leap")
            << QDate(2028, 1, 31) << QStringLiteral("><") << QList<QDate>{QDate(2028, 2, 29), QDate(2028, 1, 29)}
            << QList<bool>{true, true};
        // The day survives into January, which also has 31 days, and is cut only in February. From
        // then on it stays 28, back across the new year to November.
        QTest::newRow("across the year") << QDate(2026, 12, 31) << QStringLiteral(">><<<")
                                         << QList<QDate>{QDate(2027, 1, 31), QDate(2027, 2, 28), QDate(2027, 1, 28),
                                                         QDate(2026, 12, 28), QDate(2026, 11, 28)}
                                         << QList<bool>{true, true, true, true, true};
        // OK follows the date at every step: off when the step lands on the current date, on again
        // when it leaves it.
        QTest::newRow("onto the current date and off it")
            << QDate(2026, 11, 22) << QStringLiteral(">>") << QList<QDate>{QDate(2026, 12, 22), QDate(2027, 1, 22)}
            << QList<bool>{false, true};
        QTest::newRow("ending on the current date")
            << QDate(2027, 1, 22) << QStringLiteral("<") << QList<QDate>{QDate(2026, 12, 22)} << QList<bool>{false};
    }

    void monthStepping() {
        QFETCH(QDate, start);
        QFETCH(QString, steps);
        QFETCH(QList<QDate>, dates);
        QFETCH(QList<bool>, okEnabled);

        QList<Sheet> seen;
        QList<QDate> values;
        bool pressedOk = false;
        const QString result = Pick(start, [&](ForCalendar& f) {
            for (const QChar step : steps) {
                (step == QLatin1Char('>') ? f.ComNextMonth : f.ComPrevMonth)->click();
                Sheet s = Read(f);
                // Kept for each step, since the next one overwrites PickedDate.
                s.pickedDate = Common().PickedDate;
                seen << s;
                values << f.Picked();
            }
            // The dialog is left through OK where that is allowed and through Cancel otherwise, so
            // it closes in either case.
            pressedOk = f.ComOkay->isEnabled();
            (pressedOk ? f.ComOkay : f.ComCancel)->click();
        });

        // This must come first: the loop below indexes both lists by the same number.
        QCOMPARE(seen.size(), dates.size());
        for (qsizetype i = 0; i < dates.size(); ++i) {
            const QDate d = dates[i];
            const Sheet& s = seen[i];
            // The form's own date and the text in PickedDate have to agree after every step.
            QCOMPARE(values[i], d);
            QCOMPARE(s.pickedDate, DateFormats::Format(d, u"dd/mmm/yyyy"));
            QCOMPARE(s.label, LongDate(d));
            QCOMPARE(s.okEnabled, okEnabled[i]);
            QVERIFY(s.gridVisible);
            // The new month is drawn, with the new day marked.
            QCOMPARE(s.CellOf(d.daysInMonth() + 1), QPoint(-1, -1));
            QVERIFY(s.CellOf(d.daysInMonth()).x() >= 0);
            const QPoint marked = s.CellOf(d.day());
            QCOMPARE(s.back[std::size_t(marked.y())][std::size_t(marked.x())],
                     QApplication::palette().color(QPalette::Button));
        }
        // A sequence that ends on the current date can only be cancelled, so the result is empty.
        QCOMPARE(result, pressedOk ? DateFormats::Format(dates.last(), u"dd/mmm/yyyy") : QString());
    }

    // Clicks on the grid: a day other than the current date is returned at once, the current
    // date is a Cancel, and empty cells or weekday names leave the window open.
    void gridClick_data() {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("staysOpen");
        QTest::addColumn<QString>("result");

        // December 2026 starts on a Tuesday: 3 December is row 1, column 4; 22 December row 4, column 2.
        QTest::newRow("another day") << QDate(2026, 12, 22) << 1 << 4 << false << QStringLiteral("03/Dec/2026");
        // The day the picker was opened on can be clicked as well, although OK is disabled for it.
        QTest::newRow("the picked day") << QDate(2026, 12, 3) << 1 << 4 << false << QStringLiteral("03/Dec/2026");
        QTest::newRow("the current date") << QDate(2026, 12, 22) << 4 << 2 << false << QString();
        QTest::newRow("the current date, opened on another day") << QDate(2026, 12, 9) << 4 << 2 << false << QString();
        // The whole date is compared, not just the day number. December 2027 starts on a
        // Wednesday, so the 22nd is in column 3 and is an ordinary day.
        QTest::newRow("the same day of another month")
            << QDate(2027, 12, 9) << 4 << 3 << false << QStringLiteral("22/Dec/2027");
        // The first row starts with two empty cells, because the 1st is a Tuesday.
        QTest::newRow("empty cell before the month") << QDate(2026, 12, 22) << 1 << 0 << true << QString();
        QTest::newRow("empty cell after the month") << QDate(2026, 12, 22) << 6 << 6 << true << QString();
        QTest::newRow("weekday name") << QDate(2026, 12, 22) << 0 << 3 << true << QString();
    }

    void gridClick() {
        QFETCH(QDate, start);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(bool, staysOpen);
        QFETCH(QString, result);

        bool open = false;
        QString pickedWhileOpen;
        const QString picked = Pick(start, [&](ForCalendar& f) {
            f.FGrCalendar->ClickCell(row, col);
            open = f.isVisible();
            pickedWhileOpen = Common().PickedDate;
            // Only clicks without effect leave the dialog open, and then the script has to close
            // it.
            if (open) f.ComCancel->click();
        });
        QCOMPARE(open, staysOpen);
        // A click without effect must not have touched the date the picker was opened on.
        if (staysOpen) QCOMPARE(pickedWhileOpen, DateFormats::Format(start, u"dd/mmm/yyyy"));
        QCOMPARE(picked, result);
        QCOMPARE(Common().PickedDate, result);
    }

    // A month step first, so a click reaches days of a month other than the opening one.
    void clickAfterStep() {
        const QString picked = Pick(QDate(2026, 12, 22), [&](ForCalendar& f) {
            f.ComNextMonth->click();
            // Clicks the 5th of January, not of December, which shows that the click uses the
            // month now drawn.
            ClickDay(f, 5);
        });
        QCOMPARE(picked, QStringLiteral("05/Jan/2027"));
    }

    void labDate_data() {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("current");
        QTest::addColumn<bool>("okEnabled");

        // Today is 22 December 2026.
        QTest::newRow("to today, another day than the current date") << QDate(2025, 3, 5) << QDate(2026, 12, 1) << true;
        QTest::newRow("to today, which is the current date") << QDate(2025, 3, 5) << QDate(2026, 12, 22) << false;
        // The date does not move, so OK stays disabled even though today differs from the current
        // date.
        QTest::newRow("already today: nothing happens") << QDate(2026, 12, 22) << QDate(2026, 12, 1) << false;
    }

    void labDate() {
        QFETCH(QDate, start);
        QFETCH(QDate, current);
        QFETCH(bool, okEnabled);
        // Replaces the value from init, so that today and the current date can be two different
        // days.
        Common().Window.CurrentDate = current;

        Sheet s;
        const QString result = Pick(start, [&](ForCalendar& f) {
            // Sends a real mouse event to the label, so its handling of clicks is tested too.
            QTest::mouseClick(f.LabDate, Qt::LeftButton);
            s = Read(f);
            s.pickedDate = Common().PickedDate;
            (f.ComOkay->isEnabled() ? f.ComOkay : f.ComCancel)->click();
        });
        const QDate today(2026, 12, 22);
        // Unlike a click on a day, the label only moves the date; the user still has to confirm
        // it.
        QVERIFY(s.open);
        QCOMPARE(s.pickedDate, QStringLiteral("22/Dec/2026"));
        QCOMPARE(s.label, LongDate(today));
        QVERIFY(s.CellOf(31).x() >= 0);
        const QPoint marked = s.CellOf(22);
        QCOMPARE(s.back[std::size_t(marked.y())][std::size_t(marked.x())],
                 QApplication::palette().color(QPalette::Button));
        QCOMPARE(s.okEnabled, okEnabled);
        QCOMPARE(result, okEnabled ? QStringLiteral("22/Dec/2026") : QString());
    }

    // Every way out but OK and a day click gives "", also after the date was moved.
    void cancelling_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel button") << QStringLiteral("button");
        QTest::newRow("Escape key") << QStringLiteral("escape");
        QTest::newRow("window closed") << QStringLiteral("close");
    }

    void cancelling() {
        QFETCH(QString, how);
        bool open = true;
        const QString picked = Pick(QDate(2026, 12, 22), [&](ForCalendar& f) {
            // After the step the date is 22 January 2027, which OK could return. Each way out has
            // to throw it away.
            f.ComNextMonth->click();
            if (how == QLatin1String("button"))
                f.ComCancel->click();
            else if (how == QLatin1String("escape"))
                QTest::keyClick(&f, Qt::Key_Escape);
            else
                f.close();
            open = f.isVisible();
        });
        QVERIFY(!open);
        QCOMPARE(picked, QString());
        QCOMPARE(Common().PickedDate, QString());
    }

    // A failing query costs the bold marks only: one warning, and the month can still be picked.
    void queryFailure() {
        // Dropped before the picker opens, so the lookup of the bold days fails while the first
        // month is drawn.
        Common().Db->Execute(QStringLiteral("drop table day_notes"));
        Sheet s;
        const QString picked = Pick(QDate(2026, 12, 22), [&](ForCalendar& f) {
            s = Read(f);
            ClickDay(f, 3);
        });
        QCOMPARE(env->prompts.TakeTexts().size(), 1);
        QVERIFY(s.gridVisible);
        // The 31st is where it belongs, at column 4 of the fifth week, so the grid was drawn to
        // the end despite the failure.
        QCOMPARE(s.CellOf(31), QPoint(4, 5));
        QCOMPARE(s.BoldDays(), QList<int>{});
        QCOMPARE(picked, QStringLiteral("03/Dec/2026"));
    }

    // Whichever dialog asked, a date handed back disables the main window's Copy; nothing
    // handed back leaves it alone.
    void copyDisabled_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("copyEnabled");
        QTest::newRow("OK") << QStringLiteral("ok") << false;
        QTest::newRow("a day clicked") << QStringLiteral("day") << false;
        QTest::newRow("Cancel") << QStringLiteral("cancel") << true;
        QTest::newRow("the current date clicked") << QStringLiteral("current") << true;
    }

    void copyDisabled() {
        QFETCH(QString, how);
        QFETCH(bool, copyEnabled);
        // A local window, so it is gone before cleanup takes the environment apart.
        ForMain main(Common());
        // The window has registered itself as the main one. Without that the picker would have no
        // Copy item to disable, and the test would prove nothing.
        QCOMPARE(Common().Main, static_cast<MainSheet*>(&main));
        // Enabled by hand, so that a disabled item afterwards can only come from the picker.
        main.MenEditCopy->setEnabled(true);

        Pick(QDate(2026, 12, 22), [&](ForCalendar& f) {
            if (how == QLatin1String("ok")) {
                f.ComNextMonth->click();
                f.ComOkay->click();
            } else if (how == QLatin1String("day")) {
                ClickDay(f, 3);
            } else if (how == QLatin1String("current")) {
                // The 22nd is the current date, so this click hands back nothing and Copy must
                // stay enabled.
                ClickDay(f, 22);
            } else {
                // Moving the date is not enough to disable Copy; it has to be handed back as well.
                f.ComNextMonth->click();
                f.ComCancel->click();
            }
        });
        QCOMPARE(main.MenEditCopy->isEnabled(), copyEnabled);
    }

    // A caller's date that is no date opens the picker on today instead of an empty month.
    void invalidDate() {
        Sheet s;
        QString picked;
        Pick(QDate(), [&](ForCalendar& f) {
            s = Read(f);
            // Has to be read before the Cancel, which empties it.
            picked = Common().PickedDate;
            f.ComCancel->click();
        });
        QCOMPARE(picked, QStringLiteral("22/Dec/2026"));
        // Column 2 of the first week is a Tuesday, the first day of December 2026, so the month of
        // today is drawn.
        QCOMPARE(s.CellOf(1), QPoint(2, 1));
    }
};

int main(int argc, char** argv) {
    // Comes before the application object, because Qt reads its environment settings while that is
    // being built.
    PinTestEnvironment();
    QApplication app(argc, argv);
    TstForCalendar t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_forcalendar.moc"
