#pragma once

#include "common/rules/TaskStyle.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <functional>

class Database;

// The entries of each view in the view's order, as the main window's sheet and the printed
// page both show them: what decides the order, the year count of an anniversary, the labels
// and marks, overdue and completed lives here once.
namespace ViewRows {

struct Row {
    QString first;  // column 0: the kind's own text, ending in the note mark when noted
    QString text;   // column 1: the entry's text
    int code = 0;
    QStringView table;     // the entry's table: "appointments", "day_notes", ...
    bool noted = false;    // the entry has an Info Plus note
    TaskStyle::Look look;  // tasks only
    QString surname;       // contacts only: column 0 without the mark
    QString alarm;         // appointments with an alarm only: the alarm text
    QDate day;             // the Diary's rows: the day they are shown on
};
using Sink = std::function<void(const Row&)>;

// The Diary day: the day's anniversaries with their year counts, its day-notes, and its
// appointments in time order. timeFormat is the pattern of an appointment's time.
void Diary(Database& db, const QDate& date, QStringView timeFormat, const Sink& sink);
// The anniversaries of days days from date on, labelled "Today", "Tomorrow" or with their day
// and month.
void Anniversaries(Database& db, const QDate& date, int days, const Sink& sink);
// The tasks of category (or of all, for "[All categories]"): most urgent first, the open tasks
// of a priority before its completed ones, then by due date. Overdue is against today.
// Throws Error when there is no such category.
void Tasks(Database& db, const QString& category, const QDate& today, const Sink& sink);
// The contacts filed under letter, of category or of all, in surname order; text is the card.
void Contacts(Database& db, const QString& letter, const QString& category, const Sink& sink);

}  // namespace ViewRows
