#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

#include <memory>

class Database;

enum class RecordsetType {
    Dynaset = 2,      // rows can be added, changed and deleted
    Snapshot = 4,     // read-only copy; FindFirst searches it in memory
    ForwardOnly = 8,  // read-only, first to last, straight from the statement
};

// The rows of a table or select, with a current row. Field names ignore letter case.
// Values: Long/Integer/Byte fields read as int, Boolean as bool, date fields as QDate,
// the time-of-day field as QTime, texts as QString; SQL NULL as a null QVariant.
// A text given to a date or time field is read as a date or time.
// Every failure throws Error.
class Recordset {
public:
    Recordset();  // closed
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;

    // EOF: true after the last row, at once for an empty result.
    bool AtEOF() const;
    void MoveNext();

    QVariant Field(QStringView name) const;
    // Typed reads; a null value reads as "", 0, false or an invalid date/time.
    QString Text(QStringView name) const;
    int Int(QStringView name) const;
    bool Bool(QStringView name) const;
    QDate Date(QStringView name) const;
    QTime Time(QStringView name) const;

    // Sets a field of the row being added (AddNew) or edited (Edit).
    void SetField(QStringView name, const QVariant& value);

    // Dynasets only. AddNew assigns the new row's code at once (Field("code") reads it);
    // Update stores the added or edited row; Delete removes the current row.
    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();

    // Dynasets and snapshots: makes the first row matching condition current.
    void FindFirst(const QString& condition);
    bool NoMatch() const;

    void Close();
    bool IsOpen() const;

    class Impl;
    explicit Recordset(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl_;
};
