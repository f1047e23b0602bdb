#include "Deletion.h"

#include "base/Error.h"
#include "common/notes/Notes.h"
#include "common/rules/DateFormats.h"
#include "platform/Progress.h"
#include "storage/Database.h"

#include <QFile>
#include <QFileInfo>

#include <QCoreApplication>
#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace Deletion {

namespace {

// Moves a note file out of the way while its row is deleted, and back when that fails.
class NoteSetAside {
public:
    explicit NoteSetAside(const QString& path) : path_(path) {
        const QFileInfo info(path);
        if (!info.exists() && !info.isSymLink()) return;  // removed by hand: nothing to keep
        if (info.isDir())
            throw Error(Error::PathAccess,
                        QCoreApplication::translate("Deletion", "The note file '%1' cannot be deleted: it is a folder.")
                            .arg(path));
        aside_ = path + QStringLiteral(".deleting");
        QFile::remove(aside_);  // left by an interrupted deletion
        QFile file(path);
        if (!file.rename(aside_))
            throw Error(Error::PathAccess,
                        QCoreApplication::translate("Deletion", "The note file '%1' cannot be deleted: %2.")
                            .arg(path, file.errorString()));
    }
    NoteSetAside(const NoteSetAside&) = delete;
    NoteSetAside& operator=(const NoteSetAside&) = delete;

    // The row is gone: so is the note. A file that stays has a name no entry will have again.
    void Drop() {
        if (!aside_.isEmpty()) QFile::remove(aside_);
    }

    // The row stays: so does its note. "" when the note is back under its name, else why not.
    QString PutBack() {
        if (aside_.isEmpty()) return {};
        QFile file(aside_);
        if (file.rename(path_)) return {};
        return QCoreApplication::translate("Deletion", "Its note is left in '%1': %2.").arg(aside_, file.errorString());
    }

private:
    QString path_;
    QString aside_;
};

void RequireRangeTable(const QString& table) {
    if (table != QLatin1String("appointments") && table != QLatin1String("day_notes"))
        throw Error(Error::InvalidValue,
                    QCoreApplication::translate("Deletion", "Only appointments and day-notes are deleted by date."));
}

// Rows are deleted by code, this many to a statement: few statements, and a step of the
// progress between them.
constexpr int Batch = 500;

}  // namespace

void DeleteEntry(Database& db, const QString& dataDir, const QString& table, qint64 code) {
    Recordset row = db.OpenRecordset(
        QStringLiteral("select * from ") + table + QStringLiteral(" where code = ") + QString::number(code),
        RecordsetType::Dynaset);
    if (row.AtEOF())
        throw Error(Error::NoCurrentRecord,
                    QCoreApplication::translate("Deletion", "The entry is no longer in the data set."));
    std::optional<NoteSetAside> note;
    if (!row.Text(u"info_plus").isEmpty()) note.emplace(Notes::NoteFileName(dataDir, table, code));
    try {
        row.Delete();
    } catch (const Error& e) {
        const QString left = note ? note->PutBack() : QString();
        if (left.isEmpty()) throw;
        throw Error(e.number(), e.description() + QLatin1Char(' ') + left);
    }
    if (note) note->Drop();
    row.Close();
}

RangeDeleted DeleteRange(Database& db, const QString& dataDir, const QString& table, const QDate& first,
                         const QDate& last, Progress* progress) {
    RequireRangeTable(table);
    const auto step = [progress](qint64 done) {
        if (progress) progress->Step(int(std::min<qint64>(done, std::numeric_limits<int>::max())));
    };

    RangeDeleted result;
    std::vector<qint64> codes;
    std::vector<qint64> noted;
    {
        Transaction transaction(db);
        Recordset rows = db.OpenRecordset(QStringLiteral("select code, info_plus from ") + table +
                                              QStringLiteral(" where date between #") +
                                              DateFormats::Format(first, u"mm/dd/yyyy") + QStringLiteral("# and #") +
                                              DateFormats::Format(last, u"mm/dd/yyyy") + QStringLiteral("#"),
                                          RecordsetType::ForwardOnly);
        for (; !rows.AtEOF(); rows.MoveNext()) {
            const qint64 code = rows.Field(u"code").toLongLong();
            codes.push_back(code);
            if (!rows.Text(u"info_plus").isEmpty()) noted.push_back(code);
            step(0);
        }
        rows.Close();
        // In the order of the table's own tree: each of its pages is visited once.
        std::sort(codes.begin(), codes.end());

        if (progress)
            progress->SetMaximum(
                int(std::min<qint64>(qint64(codes.size() + noted.size()), std::numeric_limits<int>::max())));
        const QString deleteSql = QStringLiteral("delete from ") + table + QStringLiteral(" where code in (");
        QVariantList values;
        values.reserve(Batch);
        for (std::size_t done = 0; done < codes.size();) {
            const std::size_t end = std::min(codes.size(), done + Batch);
            values.clear();
            for (std::size_t i = done; i < end; ++i) values.push_back(codes[i]);
            QString marks(values.size() * 2 - 1, QLatin1Char(','));
            for (qsizetype i = 0; i < marks.size(); i += 2) marks[i] = QLatin1Char('?');
            db.Execute(deleteSql + marks + QLatin1Char(')'), values);
            done = end;
            step(qint64(done));
        }
        transaction.Commit();
    }
    result.rows = qint64(codes.size());

    // The rows are gone for good: a note file that stays now is only reported.
    qint64 done = result.rows;
    for (const qint64 code : noted) {
        try {
            if (Notes::RemoveNote(Notes::NoteFileName(dataDir, table, code))) ++result.notes;
        } catch (const Error& e) {
            result.notesLeft << e.description();
        }
        step(++done);
    }
    return result;
}

}  // namespace Deletion
