/*
 * Lets the user pick a day from a month grid and hands it back as text in common_.PickedDate. Each
 * showing by the program loads picked_ from that text; after that the arrows, the date label and
 * the grid change picked_ and rewrite the text to match. OK leaves the text in place and hides the
 * window, while Cancel empties it first. Drawing goes through FillMonth, which also consults the
 * data set for the days to mark.
 */
#include "ForCalendar.h"

#include "common/ModCommon.h"
#include "common/rules/DateFormats.h"
#include "forms/Wire.h"
#include "platform/ClickLabel.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <QAction>
#include <QApplication>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>

#include <array>
#include <vector>

using DateFormats::Format;

namespace {

// Six rows cover the longest case: in a 31-day month that starts on a Saturday, the 1st fills row
// one, the 2nd to the 29th the next four, and the 30th and 31st need a sixth.
constexpr int WeekRows = 6;
constexpr int DayCols = 7;

// Only marked for translation here; FillMonth passes them to tr(), so the context must stay the
// class name. The order must match ColumnOf.
constexpr std::array<const char*, DayCols> WeekdayNames = {
    QT_TRANSLATE_NOOP("ForCalendar", "Sun"), QT_TRANSLATE_NOOP("ForCalendar", "Mon"),
    QT_TRANSLATE_NOOP("ForCalendar", "Tue"), QT_TRANSLATE_NOOP("ForCalendar", "Wed"),
    QT_TRANSLATE_NOOP("ForCalendar", "Thu"), QT_TRANSLATE_NOOP("ForCalendar", "Fri"),
    QT_TRANSLATE_NOOP("ForCalendar", "Sat")};

// Sunday first: Qt numbers the days Monday 1 .. Sunday 7.
int ColumnOf(const QDate& day) { return day.dayOfWeek() % 7; }

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, QRect place) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    return button;
}

}  // namespace

ForCalendar::ForCalendar(ModCommon& common, QWidget* parent) :
      QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), common_(common) {
    setObjectName(QStringLiteral("ForCalendar"));
    setWindowTitle(tr("Calendar"));
    setFixedSize(Twips::Size(3375, 3375));
    setModal(true);

    ComPrevMonth = MakeButton(this, "ComPrevMonth", QStringLiteral("<<"), Twips::Rect(120, 120, 375, 315));

    LabDate = new ClickLabel(this);
    LabDate->setObjectName(QStringLiteral("LabDate"));
    LabDate->setGeometry(Twips::Rect(480, 120, 2400, 315));

    ComNextMonth = MakeButton(this, "ComNextMonth", QStringLiteral(">>"), Twips::Rect(2880, 120, 375, 315));

    FGrCalendar = new FlexGrid(1 + WeekRows, DayCols, this);
    FGrCalendar->setObjectName(QStringLiteral("FGrCalendar"));
    FGrCalendar->SetFixedRows(1);
    FGrCalendar->setGeometry(Twips::Rect(120, 600, 3150, 2100));
    FGrCalendar->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FGrCalendar->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    ComOkay = MakeButton(this, "ComOkay", tr("&OK"), Twips::Rect(360, 2880, 1215, 375));
    ComOkay->setDefault(true);
    ComCancel = MakeButton(this, "ComCancel", tr("&Cancel"), Twips::Rect(1800, 2880, 1215, 375));

    Wire(common_, ComPrevMonth, &QPushButton::clicked, this, &ForCalendar::ComPrevMonth_Click);
    Wire(common_, ComNextMonth, &QPushButton::clicked, this, &ForCalendar::ComNextMonth_Click);
    Wire(common_, LabDate, &ClickLabel::Click, this, &ForCalendar::LabDate_Click);
    Wire(common_, FGrCalendar, &FlexGrid::Click, this, &ForCalendar::FGrCalendar_Click);
    Wire(common_, ComOkay, &QPushButton::clicked, this, &ForCalendar::ComOkay_Click);
    Wire(common_, ComCancel, &QPushButton::clicked, this, &ForCalendar::ComCancel_Click);

    Form_Load();
}

void ForCalendar::Form_Load() {
    // Seven columns of 450 twips and seven rows of 300, the header included, fill the grid's 3150
    // by 2100 exactly.
    FGrCalendar->SetColWidth(-1, 450);
    FGrCalendar->SetRowHeight(-1, 300);
    for (int col = 0; col < DayCols; ++col) FGrCalendar->SetColAlignment(col, FlexGrid::Centre);
}

void ForCalendar::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A show by the window system (a restore) is no new showing.
    if (!event->spontaneous()) Form_Activate();
}

// Starts each showing afresh, as the same dialog object is reused. OK stays disabled until MoveTo
// reaches a day other than CurrentDate, and with the focus on Cancel, Enter on an untouched
// calendar cancels.
void ForCalendar::Form_Activate() {
    ComOkay->setEnabled(false);
    ComCancel->setFocus();
    picked_ = DateFormats::ParseDate(common_.PickedDate);
    if (!picked_.isValid()) {
        // A caller without a usable date gets today rather than an empty month.
        picked_ = common_.Time.Today();
        common_.PickedDate = Format(picked_, u"dd/mmm/yyyy");
    }
    Redraw();
}

void ForCalendar::Redraw() {
    FGrCalendar->SetVisible(false);
    FillMonth(picked_);
    FGrCalendar->SetVisible(true);
}

void ForCalendar::FillMonth(const QDate& d) {
    LabDate->setText(Format(d, DateFormats::LongDate));

    FGrCalendar->Clear();
    for (int col = 0; col < DayCols; ++col) FGrCalendar->SetTextMatrix(0, col, tr(WeekdayNames[std::size_t(col)]));

    const QDate first(d.year(), d.month(), 1);
    // Stepping back from the next month's first day gets leap years right: 1 March 2024 less one
    // day is 29 February.
    const QDate last = first.addMonths(1).addDays(-1);
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);

    struct DayCell {
        QDate day;
        int row;
        int col;
    };
    // Remembers where each day was put, so the marking pass below need not work out the rows
    // again.
    std::vector<DayCell> cells;
    cells.reserve(31);
    int row = 1;
    // The row advances after each Saturday. In a month that starts on a Wednesday, the 1st is at
    // row 1, column 3, and the 5th, a Sunday, opens row 2 at column 0.
    for (QDate day = first; day.month() == d.month(); day = day.addDays(1)) {
        const int col = ColumnOf(day);
        // The cell colour and bold calls take no position: they act on the current cell, so row
        // and column must be set first.
        FGrCalendar->SetRow(row);
        FGrCalendar->SetCol(col);
        if (day == d) FGrCalendar->SetCellBackColor(buttonFace);
        FGrCalendar->SetTextMatrix(row, col, QString::number(day.day()));
        cells.push_back({day, row, col});
        if (col == DayCols - 1) ++row;
    }

    // The days that carry entries of the main window's mode are bold. The numbers are written
    // first, so a failing query costs the marks only and the month can still be picked from.
    const bool anniversaries = common_.Window.CurrentMode == Mode::Anniversaries;
    const bool diary = common_.Window.CurrentMode == Mode::Diary;
    if ((anniversaries || diary) && common_.Db) {
        // Anniversaries are matched by month and day in the fixed year 1996, a leap year, so 29
        // February has a valid date. Day notes are matched by their full date. For February 2024
        // the ranges end at 02/29/1996 and 02/29/2024.
        common_.Trapped([&] {
            // One snapshot for the month; each day is a search in it.
            const QString sql =
                anniversaries
                    ? QStringLiteral("select date, first_year from anniversaries where date between #") +
                          Format(first, u"mm/dd") + QStringLiteral("/1996# and #") + Format(last, u"mm/dd") +
                          QStringLiteral("/1996#")
                    : QStringLiteral("select date from day_notes where date between #") + Format(first, u"mm/dd/yyyy") +
                          QStringLiteral("# and #") + Format(last, u"mm/dd/yyyy") + QStringLiteral("#");
            Recordset days = common_.Db->OpenRecordset(sql, RecordsetType::Snapshot);
            const QString year = Format(d, u"yyyy");
            for (const DayCell& cell : cells) {
                // An anniversary counts from its first_year on: with 2000 it is marked in 2000 and
                // later but not in 1999, and with 0 in every year.
                days.FindFirst(anniversaries ? QStringLiteral("date = #") + Format(cell.day, u"mm/dd") +
                                                   QStringLiteral("/1996# and (first_year = 0 or first_year <= ") +
                                                   year + QStringLiteral(")")
                                             : QStringLiteral("date = #") + Format(cell.day, u"mm/dd/yyyy") +
                                                   QStringLiteral("#"));
                if (!days.NoMatch()) {
                    FGrCalendar->SetRow(cell.row);
                    FGrCalendar->SetCol(cell.col);
                    FGrCalendar->SetCellFontBold(true);
                }
            }
            days.Close();
        });
    }
}

void ForCalendar::MoveTo(const QDate& date) {
    picked_ = date;
    common_.PickedDate = Format(picked_, u"dd/mmm/yyyy");
    Redraw();
    ComOkay->setEnabled(picked_ != common_.Window.CurrentDate);
}

// addMonths keeps the day where it can and otherwise takes the month's last: 31 March goes back to
// 28 or 29 February, and going forward again gives that day in March, not the 31st.
void ForCalendar::ComPrevMonth_Click() { MoveTo(picked_.addMonths(-1)); }

void ForCalendar::ComNextMonth_Click() { MoveTo(picked_.addMonths(1)); }

void ForCalendar::LabDate_Click() {
    const QDate today = common_.Time.Today();
    // Already on today, so the month is not drawn and queried again.
    if (picked_ == today) return;
    MoveTo(today);
}

// Picks and closes in one click. The cell holds only a day number, so year and month come from
// picked_: "7" with 15 March 2024 on show gives 7 March 2024. Clicks on the weekday header or an
// empty cell do nothing.
void ForCalendar::FGrCalendar_Click() {
    const QString text = FGrCalendar->Text();
    if (FGrCalendar->Row() == 0 || text.isEmpty()) return;
    picked_ = QDate(picked_.year(), picked_.month(), text.toInt());
    common_.PickedDate = Format(picked_, u"dd/mmm/yyyy");
    // Choosing the day the main window is already on counts as a cancel, so the caller gets ""
    // rather than an unchanged date.
    if (picked_ != common_.Window.CurrentDate)
        ComOkay_Click();
    else
        ComCancel_Click();
}

// PickedDate already holds the choice, so it is not written here.
void ForCalendar::ComOkay_Click() {
    if (common_.Main) common_.Main->MenEditCopy->setEnabled(false);
    hide();
}

void ForCalendar::ComCancel_Click() {
    // Cleared before hiding, because the caller reads it once the window is gone.
    common_.PickedDate.clear();
    hide();
}

void ForCalendar::reject() { ComCancel_Click(); }
