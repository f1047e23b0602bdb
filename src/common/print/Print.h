#pragma once

#include "common/ModCommon.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QPageLayout>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

class Database;
class QPagedPaintDevice;

// The views on paper: the Diary's day, week or month, the anniversaries, the tasks and the
// address book, laid out in pages with a header and a footer. Knows no widget: it reads the
// entries through the views' own routines (views/ViewRows.h) and draws on any paged device,
// a QPdfWriter or a QPrinter alike. Throws Error.
namespace Print {

enum class View { Day, Week, Month, Anniversaries, Tasks, Contacts };

// "day", "week", "month", "anniversaries", "tasks", "contacts"; nothing for any other word.
std::optional<View> ViewOf(QStringView name);

// What is printed: the view and what the main window shows of it.
struct Request {
    View view = View::Day;
    QDate date;                                 // the Diary's and the Anniversaries' date
    QString taskCategory = AllCategories();     // as CmbTasks shows it
    QString contactCategory = AllCategories();  // as CmbContacts shows it
    QString letter;                             // the address book's letter; empty: all letters
    bool notes = false;                         // each entry's Info Plus note below it
    int anniversaryDays = 14;
    QString timeFormat = QStringLiteral("hh:mm am/pm");
};

// A data set: its open database and its folder (ending in the separator).
struct DataSet {
    Database& db;
    QString folder;
};

// One entry on paper: its column 0 lines beside its text, or a heading. A block is never
// split across columns unless it is taller than a column.
struct Block {
    enum class Kind { Entry, Heading };
    Kind kind = Kind::Entry;
    QString first;               // column 0, as the view shows it; "\n" breaks it into lines
    QString text;                // the entry's text, the contact's card; "\n" or "\r\n" break lines
    QString detail;              // an appointment's alarm, below its text
    QString note;                // its Info Plus note when asked for
    bool boldFirstLine = false;  // the contact's name
    bool struckThrough = false;  // a completed task
    bool overdue = false;        // an overdue task: marked and red
    bool freshColumn = false;    // a heading that starts a column of its own (a letter)
};

// A day of the month's calendar: its entries in the view's order, each "first text".
struct MonthDay {
    QDate date;
    bool inMonth = false;
    QStringList entries;
};

// What the pages show, before it is laid out for a device.
struct Document {
    QString view;         // "Diary", "Anniversaries", "Tasks", "Contacts"
    QString range;        // the date, the dates, the category or the letter
    QString dataSetName;  // the data set's folder name
    int columns = 1;
    bool firstColumn = true;  // entries have a column 0 beside their text
    std::vector<Block> blocks;
    std::vector<MonthDay> month;  // the month's calendar, weeks from the locale's first day
    bool IsMonth() const { return !month.empty(); }
};

// The pages' content for request, read through the views' routines. today is the system's
// date (overdue tasks). Throws Error.
Document Build(DataSet set, const Request& request, const QDate& today);

// Lays out and draws document on device (begun by this call, one page after another):
// the header and the footer ("Page 2 of 5" and the date printed) on every page. Returns the
// number of pages. Throws Error when the device cannot be painted on.
int Paint(const Document& document, QPagedPaintDevice& device, const QDate& printed);

// The paper of the locale: Letter where it is the custom (the United States, Canada,
// Mexico...), A4 elsewhere; 15 mm margins; landscape for the month.
QPageLayout PageLayoutFor(const QLocale& locale, View view);

// Build and Paint into a PDF file, replacing it only once the whole file is written.
// Returns the number of pages. Throws Error.
int WritePdf(DataSet set, const Request& request, const QString& file, const QDate& today);

// "quorvin --pdf VIEW FILE FOLDER [--date YYYY-MM-DD] [--notes]": writes the PDF without any
// window (no display needed) and returns the exit code; nothing when the arguments are not
// such a command.
std::optional<int> RunCommandLine(int argc, char* argv[]);

}  // namespace Print
