/*
 * Brings the note files in a folder and the info_plus marks of five entry tables into agreement.
 * Agree takes the files whose names fit its pattern and decides, from the name's suffix and the
 * state of the entry behind it, whether a file is removed, renamed back or its entry marked.
 * Without fix it changes nothing and lists faults instead; with fix, files are changed during the
 * loop and the marks are written together afterwards. IsNoteFileName is a separate test of a bare
 * name.
 */
#include "NoteFiles.h"

#include "Notes.h"
#include "base/Error.h"
#include "storage/Database.h"
#include "storage/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <QCoreApplication>
#include <utility>
#include <vector>

namespace Notes {

namespace {

struct EntryState {
    bool exists = false;
    bool flagged = false;
};

// "ap" gives "appointments", by the first two letters of the table. The prefixes also stand in the
// patterns of Agree and IsNoteFileName, so a further table has to be added in all three places.
QString TableOfPrefix(QStringView prefix) {
    for (const char* table : {"appointments", "day_notes", "anniversaries", "tasks", "contacts"}) {
        if (prefix == QLatin1String(table, 2)) return QString::fromLatin1(table);
    }
    return {};
}

// A table name cannot be bound as a parameter, so it is joined into the text; Agree takes it from
// the fixed list in TableOfPrefix.
EntryState StateOf(Database& db, const QString& table, qint64 code) {
    Recordset row =
        db.OpenRecordset(QStringLiteral("select info_plus from ") + table + QStringLiteral(" where code = ?"),
                         RecordsetType::ForwardOnly, {code});
    EntryState state;
    if (!row.AtEOF()) {
        state.exists = true;
        state.flagged = !row.Text(u"info_plus").isEmpty();
    }
    return state;
}

bool IsOrdinaryFile(const QString& path) {
    const QFileInfo info(path);
    // isFile follows links, so a link to a file has to be excluded separately.
    return info.isFile() && !info.isSymLink();
}

}  // namespace

Agreement Agree(Database& db, const QString& folder, bool fix) {
    // The note's name, then what a cut-off piece of work added to it.
    static const QRegularExpression pattern(
        QStringLiteral("^(ap|da|an|ta|co)([1-9][0-9]{0,17})\\.ip((?:\\.importing|\\.deleting)?(?:\\.writing)?)$"));
    Agreement result;
    std::vector<std::pair<QString, qint64>> toFlag;
    int restoredUnflagged = 0;
    const QDir dir(folder);
    const QStringList names =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    const auto remove = [&](const QString& path, const QString& why) {
        if (!fix) {
            result.faults << QStringLiteral("'%1' %2.").arg(QDir::toNativeSeparators(path), why);
            return;
        }
        if (QFile::remove(path))
            ++result.removed;
        else
            result.faults << QCoreApplication::translate("NoteFiles", "'%1' %2 and cannot be removed.")
                                 .arg(QDir::toNativeSeparators(path), why);
    };
    for (const QString& name : names) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (!match.hasMatch()) continue;
        const QString table = TableOfPrefix(match.capturedView(1));
        // The pattern allows at most 18 digits, so the code fits in 64 bits without overflow.
        const qint64 code = match.captured(2).toLongLong();
        const QString extra = match.captured(3);
        const QString path = folder + name;
        const QString note = Notes::NoteFileName(folder, table, code);
        if (extra.endsWith(PrivateFiles::WritingSuffix) || extra == QLatin1String(".importing")) {
            remove(path,
                   QCoreApplication::translate("NoteFiles", "was left by a save or an import that did not finish"));
            continue;
        }
        const EntryState state = StateOf(db, table, code);
        // exists follows links and is false for one whose target is gone, so isSymLink is asked
        // too: that name is also taken, and the file set aside is then removed rather than
        // renamed.
        if (extra == QLatin1String(".deleting")) {
            // The deletion was undone when the entry is still there: its note goes back.
            if (state.exists && !QFileInfo(note).exists() && !QFileInfo(note).isSymLink()) {
                if (!fix) {
                    result.faults << QCoreApplication::translate(
                                         "NoteFiles", "'%1' was set aside by a deletion that did not happen.")
                                         .arg(QDir::toNativeSeparators(path));
                } else if (QFile::rename(path, note)) {
                    ++result.restored;
                    if (!state.flagged) {
                        toFlag.emplace_back(table, code);
                        // Counted so that flagged leaves it out: one restored note without a mark
                        // and two plain unmarked notes make three entries in toFlag, but restored
                        // is 1 and flagged 2.
                        ++restoredUnflagged;
                    }
                } else {
                    result.faults << QCoreApplication::translate("NoteFiles", "'%1' cannot be put back as '%2'.")
                                         .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(note));
                }
            } else {
                remove(path, QCoreApplication::translate("NoteFiles", "was left by a deletion"));
            }
            continue;
        }
        if (!state.exists) {
            remove(path, QCoreApplication::translate("NoteFiles", "is the note of an entry that does not exist"));
            continue;
        }
        if (state.flagged || !IsOrdinaryFile(path)) continue;
        if (!fix) {
            result.faults << QCoreApplication::translate("NoteFiles", "'%1' is a note whose entry says it has none.")
                                 .arg(QDir::toNativeSeparators(path));
            continue;
        }
        toFlag.emplace_back(table, code);
    }
    if (!toFlag.empty()) {
        // The marks are written all or none. If this fails, notes already renamed are plain notes
        // without a mark, which the next run with fix picks up.
        Transaction transaction(db);
        for (const auto& [table, code] : toFlag)
            db.Execute(QStringLiteral("update ") + table + QStringLiteral(" set info_plus = ? where code = ?"),
                       {Notes::NotEmpty, code});
        transaction.Commit();
    }
    result.flagged = int(toFlag.size()) - restoredUnflagged;
    return result;
}

}  // namespace Notes

namespace Notes {

// "ap12.ip" passes; "ap012.ip", "ap12.ip.deleting" and a name with a folder before it do not.
bool IsNoteFileName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^(ap|da|an|ta|co)[1-9][0-9]{0,17}\\.ip$"));
    return pattern.match(name).hasMatch();
}

}  // namespace Notes
