// What each view puts on paper, read through the views' own routines so that the order, the
// labels, the year counts and the marks are the sheet's.
#include "Print.h"

#include "base/Error.h"
#include "common/datasets/Paths.h"
#include "common/notes/Notes.h"
#include "common/rules/DateFormats.h"
#include "common/rules/Letters.h"
#include "common/rules/TimeTexts.h"
#include "common/views/SheetRows.h"
#include "common/views/ViewRows.h"
#include <QCoreApplication>

namespace Print {

namespace {

// The note below an entry; one that cannot be read says why, so the page is not silently short.
QString NoteOf(const DataSet& set, const ViewRows::Row& row) {
    // Caught for each note by itself, so one unreadable file costs only its own text and the rest
    // of the document is still built.
    try {
        return Notes::ReadNote(Notes::NoteFileName(set.folder, row.table, row.code));
    } catch (const Error& e) {
        return e.description();
    }
}

// Turns one row of a view into a block for paper. The day, week, anniversary and task views add
// the result as it is; the contacts view changes it before adding it.
Block EntryOf(const DataSet& set, const Request& request, const ViewRows::Row& row) {
    Block block;
    block.first = row.first;
    block.text = row.text;
    block.struckThrough = row.look.struckThrough;
    block.overdue = row.look.red;
    // The label gets a line of its own in column 0: GeometryOf measures first line by line, and
    // Wrap breaks it at the same "\n".
    if (block.overdue) block.first += QLatin1Char('\n') + QCoreApplication::translate("Print", "Overdue");
    // A text that gives no valid alarm leaves detail empty. The date is printed only when it
    // differs from the row's day: for an entry of 4 May, an alarm on 3 May shows day and month
    // before the time, one on 4 May the time alone.
    const QDateTime alarm = TimeTexts::ReadAlarmText(row.alarm);
    if (alarm.isValid())
        block.detail = QCoreApplication::translate("Print", "Alarm %1")
                           .arg((alarm.date() == row.day ? QString() : DateFormats::Format(alarm.date(), u"dd mmm ")) +
                                DateFormats::Format(alarm.time(), request.timeFormat));
    // The noted flag is asked before the disk, so no file is looked for on behalf of an entry
    // without a note.
    if (request.notes && row.noted) block.note = NoteOf(set, row);
    return block;
}

Block Heading(const QString& text, bool freshColumn = false) {
    Block block;
    block.kind = Block::Kind::Heading;
    block.text = text;
    block.freshColumn = freshColumn;
    return block;
}

QString LongDate(const QDate& date) { return DateFormats::Format(date, DateFormats::LongDate); }

QString CategoryText(const QString& category) {
    return category == AllCategories() ? QCoreApplication::translate("Print", "All categories") : category;
}

// Fills document.month with one cell a day. PaintMonth cuts the list into rows of seven, so its
// size must be a multiple of 7 and not 0: a 31-day month that starts on the last day of the week
// gets 6 cells before it and 5 after it, 42 in all.
void BuildMonth(const DataSet& set, const Request& request, Document& document) {
    const QDate first(request.date.year(), request.date.month(), 1);
    const QDate last = first.addDays(first.daysInMonth() - 1);
    const int weekStart = int(QLocale().firstDayOfWeek());
    // Goes back to the first day of the week. Qt counts Monday as 1 and Sunday as 7, and the added
    // 7 keeps the remainder from being negative: a month starting on Wednesday with weeks from
    // Sunday gives (3 - 7 + 7) % 7 = 3 days back.
    QDate day = first.addDays(-((first.dayOfWeek() - weekStart + 7) % 7));
    document.range = QLocale().standaloneMonthName(first.month()) + QLatin1Char(' ') + QString::number(first.year());
    // Whole weeks, the locale's first day of the week first.
    while (day <= last || document.month.size() % 7 != 0) {
        MonthDay cell;
        cell.date = day;
        cell.inMonth = day.month() == first.month();
        // Days of the neighbouring months keep their cell, so the weeks stay whole, but their
        // entries are not read.
        if (cell.inMonth)
            ViewRows::Diary(set.db, day, request.timeFormat, [&cell](const ViewRows::Row& row) {
                cell.entries << (row.first.isEmpty() ? row.text : row.first + QLatin1Char(' ') + row.text);
            });
        document.month.push_back(std::move(cell));
        day = day.addDays(1);
    }
}

}  // namespace

// The names are compared exactly, so "Day" finds nothing and gives nullopt.
std::optional<View> ViewOf(QStringView name) {
    static const std::pair<QStringView, View> names[] = {
        {u"day", View::Day},     {u"week", View::Week},
        {u"month", View::Month}, {u"anniversaries", View::Anniversaries},
        {u"tasks", View::Tasks}, {u"contacts", View::Contacts}};
    for (const auto& [text, view] : names)
        if (name == text) return view;
    return std::nullopt;
}

// Only the Tasks view uses today; the dated views go by request.date and the contacts by letter.
Document Build(DataSet set, const Request& request, const QDate& today) {
    Document document;
    document.dataSetName = FolderNameOf(set.folder);
    const auto add = [&](const ViewRows::Row& row) { document.blocks.push_back(EntryOf(set, request, row)); };
    switch (request.view) {
        case View::Day:
            document.view = Mode::Diary;
            document.range = LongDate(request.date);
            ViewRows::Diary(set.db, request.date, request.timeFormat, add);
            break;
        case View::Week: {
            document.view = Mode::Diary;
            document.columns = 2;
            // Seven days with both ends counted, starting at request.date whatever weekday that
            // is. A day without entries still gets its heading.
            const QDate last = request.date.addDays(6);
            document.range =
                QCoreApplication::translate("Print", "%1 to %2").arg(LongDate(request.date), LongDate(last));
            for (QDate day = request.date; day <= last; day = day.addDays(1)) {
                document.blocks.push_back(Heading(LongDate(day)));
                ViewRows::Diary(set.db, day, request.timeFormat, add);
            }
            break;
        }
        case View::Month:
            document.view = Mode::Diary;
            BuildMonth(set, request, document);
            break;
        case View::Anniversaries:
            document.view = Mode::Anniversaries;
            // The first day counts too, hence the - 1: 7 days from 1 May end on 7 May.
            document.range =
                QCoreApplication::translate("Print", "%1 to %2")
                    .arg(LongDate(request.date), LongDate(request.date.addDays(request.anniversaryDays - 1)));
            ViewRows::Anniversaries(set.db, request.date, request.anniversaryDays, add);
            break;
        case View::Tasks:
            document.view = Mode::Tasks;
            document.range = CategoryText(request.taskCategory);
            ViewRows::Tasks(set.db, request.taskCategory, today, add);
            break;
        case View::Contacts: {
            document.view = Mode::Contacts;
            document.columns = 2;
            document.firstColumn = false;
            const bool all = request.letter.isEmpty();
            document.range = all ? QCoreApplication::translate("Print", "All letters")
                                 : QCoreApplication::translate("Print", "Letter %1").arg(request.letter);
            if (request.contactCategory != AllCategories())
                document.range += QStringLiteral(", ") + request.contactCategory;
            // With all letters the loop starts at A and ends when NextLetter comes round to A
            // again. The test must therefore stand at the end of the loop; at its head it would
            // stop before the first letter. A single letter runs once.
            QString letter = all ? QStringLiteral("A") : request.letter;
            do {
                // The size before the heading is kept, so that a size of heading + 1 after the
                // query means no contact followed it.
                const std::size_t heading = document.blocks.size();
                document.blocks.push_back(Heading(letter, true));
                ViewRows::Contacts(set.db, letter, request.contactCategory, [&](const ViewRows::Row& row) {
                    Block block = EntryOf(set, request, row);
                    block.first.clear();
                    block.boldFirstLine = true;
                    if (row.noted) {
                        // The mark goes before the first CR, or at the end of a text without one,
                        // so that it closes the line drawn in bold: in "Smith\r\nLeeds" it is
                        // inserted at index 5.
                        const qsizetype end = block.text.indexOf(QLatin1Char('\r'));
                        block.text.insert(end < 0 ? block.text.size() : end, SheetRows::InfoPlusMark);
                    }
                    document.blocks.push_back(std::move(block));
                });
                // All letters leave out those without contacts; one letter shows its heading alone.
                if (all && document.blocks.size() == heading + 1) document.blocks.pop_back();
                letter = Letters::NextLetter(letter);
            } while (all && letter != u"A");
            break;
        }
    }
    return document;
}

}  // namespace Print
