// The view builders: each empties the main window's sheet and fills it from the database.
#include "ModCommon.h"

#include "DateFormats.h"
#include "forms/main/ForMain.h"
#include "platform/ClickLabel.h"
#include "platform/FlexGrid.h"
#include "base/Error.h"
#include "storage/Schema.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

const QString InfoPlusMark = QStringLiteral(" +");
constexpr int FirstRows = 11;
constexpr int RowTwips = 240;

// The grid's row counter is 16 bits wide: rows 0 to 32,767.
class RowCounter {
public:
    explicit RowCounter(FlexGrid& grid) : grid_(grid) {}
    int Next() {
        // Tested before the increment, so 32,767 is the last row handed out and the next call
        // throws.
        if (row_ == 32767)
            throw Error(Error::Overflow, QStringLiteral("Overflow: a day holds more entries than the sheet can show."));
        ++row_;
        // Rows count from 0, so a row equal to Rows() is one past the end. With 11 rows the
        // twelfth entry gets row 11, and the sheet grows to 12.
        if (row_ == grid_.Rows())
            grid_.SetRows(row_ + 1);
        return row_;
    }

private:
    FlexGrid& grid_;
    int row_ = -1;
};

void WriteRow(FlexGrid& grid, int row, const QString& first, const QString& text, int code) {
    grid.SetTextMatrix(row, 0, first);
    grid.SetTextMatrix(row, 1, text);
    // Column 2 carries the entry's code, which SelectedEntryCode reads back from the selected row.
    grid.SetTextMatrix(row, 2, QString::number(code));
}

}  // namespace

QString BuiltInCategory(QStringView table) {
    // An unknown table, or one without an initial name, gives a null string.
    const Schema::TableDef* def = Schema::FindTable(table);
    return def && def->initialName ? QString::fromLatin1(def->initialName) : QString();
}

QString OrdinalSuffix(int number) {
    // The last two digits decide, because 11 to 13 break the last-digit rule: 111 leaves 11 and
    // takes "th", while 121 leaves 21 and takes "st".
    const int lastTwo = std::abs(number) % 100;
    if (lastTwo >= 11 && lastTwo <= 13)
        return QStringLiteral("th");
    switch (lastTwo % 10) {
    case 1: return QStringLiteral("st");
    case 2: return QStringLiteral("nd");
    case 3: return QStringLiteral("rd");
    default: return QStringLiteral("th");
    }
}

// Leaves the grid hidden while it is refilled, so each call needs an EndView after it. The view
// builders call that outside Trapped, so the sheet comes back even when the build failed.
void ModCommon::BeginView() {
    FlexGrid& grid = *Main->FGrPaper;
    grid.SetVisible(false);
    Main->MenEditCopy->setEnabled(false);
    Main->MenEditCopyemail->setEnabled(false);
    grid.Clear();
    grid.SetRows(FirstRows);
    grid.SetRowHeight(-1, RowTwips);
    // The row numbers of the old sheet mean nothing now, so the selection goes, and with it the
    // buttons that act on an entry.
    SelectedRow = -1;
    for (QPushButton* button : {Main->ComSmallest, Main->ComSmaller, Main->ComLarger, Main->ComLargest,
                                Main->ComEdit, Main->ComDelete, Main->ComInfoPlus})
        button->setEnabled(false);
}

void ModCommon::EndView() { Main->FGrPaper->SetVisible(true); }

void ModCommon::ShowDate(const QDate& date) {
    // Stored before the view is built. Any mode other than Diary goes to the anniversaries.
    CurrentDate = date;
    Main->LabDate->setText(DateFormats::Format(date, DateFormats::LongDate));
    if (CurrentMode == Mode::Diary)
        ShowDiary(CurrentDate);
    else
        ShowAnniversaries(CurrentDate);
}

// Three queries fill the sheet in a fixed order: anniversaries, notes, then appointments. They
// share one RowCounter, so each group carries on below the last. An Error part way leaves the rows
// already written on the sheet.
void ModCommon::ShowDiary(const QDate& date) {
    Trapped([&] {
        BeginView();
        FlexGrid& grid = *Main->FGrPaper;
        RowCounter rows(grid);

        const QString day = DateFormats::Format(date, u"mm/dd/yyyy");
        // Anniversaries are matched by month and day under the fixed year 1996: 14 March of any
        // year looks for 03/14/1996. That year is a leap year, so 29 February is a valid date too.
        Recordset anniversaries = Db->OpenRecordset(
            QStringLiteral("select code, first_year, text, info_plus from anniversaries where date = #") +
                DateFormats::Format(date, u"mm/dd") + QStringLiteral("/1996#"),
            RecordsetType::ForwardOnly);
        for (; !anniversaries.AtEOF(); anniversaries.MoveNext()) {
            const int firstYear = anniversaries.Int(u"first_year");
            // A first year of 0 means unknown; the date's year is then compared with itself and
            // the entry is kept. With a first year of 1990, a day in 1989 is skipped and one in
            // 1990 is shown as "(0th)".
            if (date.year() < (firstYear == 0 ? date.year() : firstYear))
                continue;  // not begun yet
            QString years;
            if (firstYear == 0) {
                years = QStringLiteral("(?th)");
            } else {
                const int n = date.year() - firstYear;
                years = QLatin1Char('(') + QString::number(n) + OrdinalSuffix(n) + QLatin1Char(')');
            }
            if (!anniversaries.Text(u"info_plus").isEmpty())
                years += InfoPlusMark;
            WriteRow(grid, rows.Next(), years, anniversaries.Text(u"text"), anniversaries.Int(u"code"));
        }
        anniversaries.Close();

        Recordset notes = Db->OpenRecordset(
            QStringLiteral("select code, text, info_plus from day_notes where date = #") + day + QLatin1Char('#'),
            RecordsetType::ForwardOnly);
        for (; !notes.AtEOF(); notes.MoveNext()) {
            const QString mark = notes.Text(u"info_plus").isEmpty() ? QString() : InfoPlusMark;
            WriteRow(grid, rows.Next(), mark, notes.Text(u"text"), notes.Int(u"code"));
        }
        notes.Close();

        Recordset appointments = Db->OpenRecordset(
            QStringLiteral("select code, time, alarmed, alarm, text, info_plus from appointments where date = #") + day +
                QStringLiteral("# order by time"),
            RecordsetType::ForwardOnly);
        for (; !appointments.AtEOF(); appointments.MoveNext()) {
            // The marks follow the time in a fixed order: an alarmed appointment with a note ends
            // in " ! +".
            QString first = DateFormats::Format(appointments.Time(u"time"), TimeFormat);
            if (appointments.Bool(u"alarmed"))
                first += QStringLiteral(" !");
            if (!appointments.Text(u"info_plus").isEmpty())
                first += InfoPlusMark;
            WriteRow(grid, rows.Next(), first, appointments.Text(u"text"), appointments.Int(u"code"));
        }
        appointments.Close();
    });
    // Outside the trap, so that a failed build does not leave the grid hidden.
    EndView();
}

// The Anniversaries, Tasks and Contacts sheets are built by their own views; until then
// switching to them shows an empty sheet.
void ModCommon::ShowAnniversaries(const QDate&) {
    Trapped([&] { BeginView(); });
    EndView();
}

void ModCommon::ShowTasks() {
    Trapped([&] { BeginView(); });
    EndView();
}

void ModCommon::ShowContacts() {
    Trapped([&] { BeginView(); });
    EndView();
}

namespace {

// The user's categories in the database's order, then the built-in one, and "[All categories]"
// first once there are two or more. The remembered choice is chosen again (raising the
// list's Click); a remembered "[All categories]" is not, and the list is left unchosen.
void FillCategories(ModCommon& common, QComboBox* list, const char* table) {
    const QString builtIn = BuiltInCategory(QString::fromLatin1(table));
    // Read before clear(), which empties the selector's text.
    const QString remembered = list->currentText();
    list->clear();
    int chosen = -1;
    auto add = [&](const QString& name) {
        list->addItem(name);
        if (name == remembered) {
            chosen = list->count() - 1;
            // The Click is raised while the list is still being filled: names after this one, and
            // the "[All categories]" item, are not in it yet.
            common.Main->ChooseItem(list, chosen);
        } else {
            list->setCurrentIndex(chosen);  // adding to an empty list must not choose
        }
    };
    Recordset names = common.Db->OpenRecordset(QStringLiteral("select name from ") + QLatin1String(table) + QStringLiteral(" order by name"),
                                               RecordsetType::ForwardOnly);
    for (; !names.AtEOF(); names.MoveNext()) {
        const QString name = names.Text(u"name");
        // Held back here and added after the loop, so the built-in category comes last whatever
        // its place in the alphabet.
        if (name != builtIn)
            add(name);
    }
    names.Close();
    add(builtIn);
    if (list->count() >= 2) {
        list->insertItem(0, AllCategories);
        // The inserted first item moves the others down by one, so a choice at index 1 is now at
        // 2. No choice stays -1.
        list->setCurrentIndex(chosen < 0 ? -1 : chosen + 1);
    }
}

}  // namespace

void ModCommon::FillTaskCategories() {
    FillCategories(*this, Main->CmbTasks, "task_cat");
}

void ModCommon::FillContactCategories() {
    FillCategories(*this, Main->CmbContacts, "contact_cat");
}
