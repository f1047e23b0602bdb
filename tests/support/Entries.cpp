/*
 * Puts rows of each kind into a data set for tests, and reads back just enough to check them. The
 * functions named after a kind fill in the fields that kind needs and pass them to Add, which
 * writes one row through a dynaset and returns its code; InfoPlus takes that code to look at the
 * row again. WriteFile and ReadFile do the same for files on disk. A file that cannot be written
 * or opened stops the whole test program, so callers have no error to check.
 */
#include "Entries.h"

#include "storage/Database.h"
#include "storage/Recordset.h"

#include <QFile>
#include <QFileInfo>

namespace Entries {

namespace {

QString Mark(bool marked) { return marked ? QStringLiteral("Not empty") : QString(); }

}  // namespace

int Add(Database& db, const QString& table, const QVariantMap& fields) {
    Recordset rs = db.OpenRecordset(table, RecordsetType::Dynaset);
    rs.AddNew();
    // Taken while the new row is being edited, before Update, so the caller gets the code without
    // searching for the row.
    const int code = rs.Int(u"code");
    for (auto it = fields.begin(); it != fields.end(); ++it) rs.SetField(it.key(), it.value());
    rs.Update();
    return code;
}

int Appointment(Database& db, const QDate& date, const QTime& time, const QString& text, bool marked) {
    return Add(db, QStringLiteral("appointments"),
               {{QStringLiteral("date"), date},
                {QStringLiteral("time"), time},
                {QStringLiteral("alarmed"), false},
                {QStringLiteral("alarm"), QStringLiteral("01/Jan/2000 12:00 am")},
                {QStringLiteral("text"), text},
                {QStringLiteral("info_plus"), Mark(marked)}});
}

int DayNote(Database& db, const QDate& date, const QString& text, bool marked) {
    return Add(
        db, QStringLiteral("day_notes"),
        {{QStringLiteral("date"), date}, {QStringLiteral("text"), text}, {QStringLiteral("info_plus"), Mark(marked)}});
}

int Anniversary(Database& db, const QDate& date, int firstYear, const QString& text, bool marked) {
    // The year of date is replaced by 1996, a leap year, so 29 February stays a valid date. The
    // real year goes into first_year.
    return Add(db, QStringLiteral("anniversaries"),
               {{QStringLiteral("date"), QDate(1996, date.month(), date.day())},
                {QStringLiteral("first_year"), firstYear},
                {QStringLiteral("text"), text},
                {QStringLiteral("info_plus"), Mark(marked)}});
}

// No date is set, so the task is an undated one.
int Task(Database& db, const QString& text, bool marked) {
    return Add(db, QStringLiteral("tasks"),
               {{QStringLiteral("cat_code"), 1},
                {QStringLiteral("priority"), 1},
                {QStringLiteral("completed"), false},
                {QStringLiteral("text"), text},
                {QStringLiteral("info_plus"), Mark(marked)}});
}

int Contact(Database& db, const QString& surname, bool marked) {
    // The file_under letter comes from the surname: marsh is filed under M.
    return Add(db, QStringLiteral("contacts"),
               {{QStringLiteral("cat_code"), 1},
                {QStringLiteral("surname"), surname},
                {QStringLiteral("file_under"), surname.left(1).toUpper()},
                {QStringLiteral("info_plus"), Mark(marked)}});
}

std::optional<QString> InfoPlus(Database& db, const QString& table, int code) {
    Recordset rs = db.OpenRecordset(QStringLiteral("select info_plus from %1 where code = %2").arg(table).arg(code),
                                    RecordsetType::ForwardOnly);
    // Keeps a missing row apart from a row whose info_plus is empty, which returns a text.
    if (rs.AtEOF()) return std::nullopt;
    return rs.Text(u"info_plus");
}

int Count(Database& db, const QString& table) {
    // A count without grouping gives one row even for an empty table, so there is no need to test
    // for the end first.
    Recordset rs = db.OpenRecordset(QStringLiteral("select count(*) as n from ") + table, RecordsetType::ForwardOnly);
    return rs.Int(u"n");
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // Truncate drops what the file held before, so a shorter text leaves no old bytes at the end.
    // A partial write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

std::optional<QByteArray> ReadFile(const QString& path) {
    // A directory at path also counts as no file. One that exists but cannot be opened is fatal,
    // so it is not mistaken for a missing one.
    if (!QFileInfo(path).isFile()) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

}  // namespace Entries
