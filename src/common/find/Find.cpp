/*
 * Searches the entries of the data set by words and brings a found one up in the main window.
 * EnsureIndex has to have built the index before Search can use it; the hits then go to KindName
 * and DateText for display and to ShowFound for opening. ShowFound trusts a hit only for its kind
 * and code: it reads the rest again, switches mode, date or category until the sheet should hold
 * the entry, and clicks its row.
 */
#include "Find.h"

#include "base/Error.h"
#include "common/ModCommon.h"
#include "common/notes/Notes.h"
#include "common/rules/DateFormats.h"
#include "common/views/Views.h"
#include "platform/ClickLabel.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/Progress.h"
#include "storage/Database.h"

#include <QComboBox>

#include <QCoreApplication>
#include <algorithm>
#include <limits>
#include <optional>

namespace Find {

using SearchIndex::Found;
using SearchIndex::Kind;

namespace {

// The entry's fields that decide where it is shown, read afresh: it may have been edited
// since it was found. Empty when it is gone.
std::optional<Recordset> Reread(Database& db, const Found& entry, const QString& fields) {
    // The code is bound as a parameter, but fields becomes part of the statement itself, so
    // callers pass fixed column lists. The recordset comes back standing on the row, ready to be
    // read.
    Recordset rs = db.OpenRecordset(
        QStringLiteral("select %1 from %2 where code = ?").arg(fields, QLatin1String(SearchIndex::TableOf(entry.kind))),
        RecordsetType::ForwardOnly, {entry.code});
    if (rs.AtEOF()) return std::nullopt;
    return rs;
}

// Gives an empty name when the code has no row; ChooseCategory then falls back as for any name its
// list lacks.
QString CategoryName(Database& db, const char* table, int code) {
    Recordset rs = db.OpenRecordset(QStringLiteral("select name from %1 where code = ?").arg(QLatin1String(table)),
                                    RecordsetType::ForwardOnly, {code});
    return rs.AtEOF() ? QString() : rs.Text(u"name");
}

// The anniversary's next day from today on; 29 February falls on the 28th in other years.
QDate NextOccurrence(const QDate& today, const QDate& stored) {
    // With today 10 March 2023 and 29 February 2020 stored, 2023 gives the 28th, which is past,
    // and 2024 gives 29 February. A valid stored date needs two passes at most.
    for (int year = today.year();; ++year) {
        QDate day(year, stored.month(), stored.day());
        if (!day.isValid()) day = QDate(year, stored.month(), stored.day() - 1);
        if (day >= today) return day;
    }
}

// The mode is found by the item's data, not by the text shown. A mode that is already current is
// left alone.
void ChooseMode(MainSheet& main, const QString& mode, const QString& current) {
    if (current != mode) main.ChooseItem(main.CmbMode, main.CmbMode->findData(mode));
}

// Chooses the category in list, or "[All categories]" when it is not offered; true when the
// choice changed (and so rebuilt the view).
bool ChooseCategory(MainSheet& main, QComboBox* list, const QString& name) {
    // MatchFixedString alone ignores case, so the second flag is needed to keep "Home" and "home"
    // apart.
    int index = list->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index < 0) index = list->findText(AllCategories());
    if (index < 0 || index == list->currentIndex()) return false;
    main.ChooseItem(list, index);
    return true;
}

// Whether a row of the sheet shows an entry of this kind: in the Diary, column 0 tells an
// anniversary ("("), an appointment (its time) and a day-note apart.
bool RowIsOfKind(const QString& column0, Kind kind, const QString& mode) {
    // Outside the Diary a sheet holds one kind, so the code alone identifies the row. An empty
    // column 0 counts as a day-note.
    if (mode != Mode::Diary) return true;
    const QChar first = column0.isEmpty() ? QChar() : column0.front();
    if (first == u'(') return kind == Kind::Anniversary;
    if (first.isDigit()) return kind == Kind::Appointment;
    return kind == Kind::DayNote;
}

}  // namespace

void EnsureIndex(ModCommon& common, Database& db, const QString& folder) {
    if (SearchIndex::Exists(db)) return;
    // Everything up to Commit is one unit: a half-built index left behind would satisfy the Exists
    // test next time and never be completed.
    Transaction transaction(db);
    Progress progress(common.Parent(), QCoreApplication::translate("Find", "Preparing the entries for Find..."), 1,
                      500);
    SearchIndex::Build(db, [&](qint64 done, qint64 total) {
        // The counts are 64-bit and the progress bar takes int, so both are capped. A total of 0
        // gives a maximum of 1, and done never passes total.
        progress.SetMaximum(int(std::min<qint64>(std::max<qint64>(total, 1), std::numeric_limits<int>::max())));
        progress.Step(int(std::min<qint64>(std::min(done, total), std::numeric_limits<int>::max())));
    });
    // The notes are kept in files beside the data set, so their words are added in a second pass
    // over the entries whose info_plus is filled.
    for (const Kind kind : {Kind::Appointment, Kind::DayNote, Kind::Anniversary, Kind::Task, Kind::Contact}) {
        const QString table = QLatin1String(SearchIndex::TableOf(kind));
        Recordset noted = db.OpenRecordset(QStringLiteral("select code from %1 where info_plus <> ''").arg(table),
                                           RecordsetType::Snapshot);
        for (; !noted.AtEOF(); noted.MoveNext()) {
            const int code = noted.Int(u"code");
            QString text;
            try {
                text = Notes::ReadNote(Notes::NoteFileName(folder, table, code));
            } catch (const Error&) {
                continue;  // Info Plus tells what is wrong with it when it is opened
            }
            SearchIndex::SetNote(db, kind, code, text);
        }
    }
    transaction.Commit();
}

std::vector<Found> Search(ModCommon& common, const QString& words) {
    if (!common.Db) return {};
    // A missing index is reported as an error, because an empty result would look as if nothing
    // matched.
    if (!SearchIndex::Exists(*common.Db))
        throw Error(
            Error::NotADataSet,
            QCoreApplication::translate(
                "Find", "This data set has no search index yet; it is made when the data set is opened again."));
    return SearchIndex::Search(*common.Db, words, MostResults);
}

QString KindName(Kind kind) {
    // There is no default, so a compiler can warn when a new Kind has no name here.
    switch (kind) {
        case Kind::Appointment:
            return QCoreApplication::translate("Find", "Appointment");
        case Kind::DayNote:
            return QCoreApplication::translate("Find", "Day-note");
        case Kind::Anniversary:
            return QCoreApplication::translate("Find", "Anniversary");
        case Kind::Task:
            return QCoreApplication::translate("Find", "Task");
        case Kind::Contact:
            return QCoreApplication::translate("Find", "Contact");
    }
    return {};
}

QString DateText(const Found& entry) {
    // An entry without a date gets an empty text. An anniversary is shown without its year because
    // it returns every year.
    if (!entry.date.isValid()) return {};
    return DateFormats::Format(entry.date, entry.kind == Kind::Anniversary ? u"dd/mmm" : u"dd/mmm/yyyy");
}

// False means that the entry is gone or that the sheet has no row for it. Each case reads the
// entry before it touches the window, so a deleted one leaves the view as it was.
bool ShowFound(ModCommon& common, const Found& entry) {
    MainSheet& main = *common.Main;
    Database& db = *common.Db;
    switch (entry.kind) {
        case Kind::Appointment:
        case Kind::DayNote: {
            const auto rs = Reread(db, entry, QStringLiteral("date"));
            if (!rs) return false;
            const QDate day = rs->Date(u"date");
            ChooseMode(main, Mode::Diary, common.Window.CurrentMode);
            Views::ShowDate(common, day);
            break;
        }
        case Kind::Anniversary: {
            const auto rs = Reread(db, entry, QStringLiteral("date"));
            if (!rs) return false;
            const QDate day = NextOccurrence(common.Time.Today(), rs->Date(u"date"));
            ChooseMode(main, Mode::Anniversaries, common.Window.CurrentMode);
            Views::ShowDate(common, day);
            break;
        }
        case Kind::Task: {
            const auto rs = Reread(db, entry, QStringLiteral("cat_code"));
            if (!rs) return false;
            const QString category = CategoryName(db, "task_cat", rs->Int(u"cat_code"));
            ChooseMode(main, Mode::Tasks, common.Window.CurrentMode);
            ChooseCategory(main, main.CmbTasks, category);
            break;
        }
        case Kind::Contact: {
            const auto rs = Reread(db, entry, QStringLiteral("cat_code, file_under"));
            if (!rs) return false;
            const QString category = CategoryName(db, "contact_cat", rs->Int(u"cat_code"));
            const QString letter = rs->Text(u"file_under");
            ChooseMode(main, Mode::Contacts, common.Window.CurrentMode);
            // Compared before the label is overwritten, and the label is set before the category
            // is chosen, because that choice may rebuild the view for the letter shown.
            const bool newLetter = main.LabLetter->text() != letter;
            main.LabLetter->setText(letter);
            // ChooseCategory has to stand first, or an unchanged letter would skip it. If it
            // changed the category, the view is already rebuilt; going from "A" to "M" in the same
            // category needs the explicit call.
            if (!ChooseCategory(main, main.CmbContacts, category) && newLetter) Views::ShowContacts(common);
            break;
        }
    }
    FlexGrid& grid = *main.FGrPaper;
    const QString code = QString::number(entry.code);
    // Codes are unique only within a table: the Diary can show appointment 7 and day-note 7 on the
    // same day, so the kind is checked as well as the code.
    for (int row = 0; row < grid.Rows(); ++row) {
        if (grid.TextMatrix(row, 2) == code &&
            RowIsOfKind(grid.TextMatrix(row, 0), entry.kind, common.Window.CurrentMode)) {
            grid.ClickCell(row, 0);
            return true;
        }
    }
    return false;
}

}  // namespace Find
