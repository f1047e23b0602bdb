/*
 * Holds what the import and export formats share: line endings and folding, the UTF-8 check, error
 * messages and summaries, the identity behind exported UIDs, and the storing of an import. A
 * reader fills an ImportedFile with entries and their planned rows; ImportSession::Take passes
 * over entries whose key is known and queues the rows of the others in batches. Notes are first
 * written under staged names, as their rows are inserted. Flush has to store the last partial
 * batches, Sync then puts the notes on disk, and Commit gives them their final names once the rows
 * are committed. A session destroyed without Commit removes its staged notes.
 */
#include "Exchange.h"

#include "base/Error.h"
#include "common/notes/Notes.h"
#include "storage/Database.h"
#include "storage/PrivateFiles.h"
#include "storage/Recordset.h"

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QLocale>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <QCoreApplication>
#include <sqlite3.h>

namespace Interchange {

namespace {

// Our own tables, made on demand beside the seven of the data set: the identity that exported
// UIDs carry, and the UIDs an import has taken in.
void MakeOwnTables(Database& db) {
    db.Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS interchange_identity (id TEXT NOT NULL)"));
    // The primary key serves both the lookup in IsNew and the OR IGNORE in Flush.
    db.Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS interchange_imported (uid TEXT PRIMARY KEY NOT NULL)"));
}

// IsNew knows the data set's own UIDs by this ending, so with another value it would no longer
// recognise those in files exported before.
const QString UidDomain = QStringLiteral("@quorvin");

}  // namespace

// The name is used both in SQL text and for the names of note files, so the two always agree on a
// kind's table.
const char* TableOf(Kind kind) {
    switch (kind) {
        case Appointments:
            return "appointments";
        case DayNotes:
            return "day_notes";
        case Anniversaries:
            return "anniversaries";
        case Tasks:
            return "tasks";
        case Contacts:
            return "contacts";
    }
    return "";
}

// Each prefix is different and exactly two letters long: IsNew finds the table by it and reads the
// code from the third character on.
const char* PrefixOf(Kind kind) {
    switch (kind) {
        case Appointments:
            return "ap";
        case DayNotes:
            return "da";
        case Anniversaries:
            return "an";
        case Tasks:
            return "ta";
        case Contacts:
            return "co";
    }
    return "";
}

QString ToFileLines(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

QString ToStoredLines(QString text) {
    // CR LF is reduced first, or its CR would become a second line break. "a CR LF b CR c" becomes
    // "a LF b LF c" and then has CR LF at both places. Text already in stored form comes out
    // unchanged, so converting twice does no harm.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

// Folds a content line as vCard and iCalendar ask: at most 75 bytes a line, without the line
// break. The space that begins a continuation counts, which leaves 74 for text there. A line of
// 200 ASCII bytes becomes 75, 74 and 51, and takes 200 + 2 * 3 + 2 = 208 bytes in all, just what
// is reserved.
QByteArray FoldedLine(QByteArrayView line) {
    QByteArray out;
    out.reserve(line.size() + line.size() / 74 * 3 + 2);
    qsizetype start = 0;
    qsizetype room = 75;
    while (line.size() - start > room) {
        // The cut moves back to the first byte of a character, so that none is split between
        // lines. A three-byte character at offset 73 would be cut at 75, its last byte; the cut
        // goes back to 73. This relies on the line being valid UTF-8.
        qsizetype cut = start + room;
        while (cut > start && (uchar(line[cut]) & 0xC0) == 0x80) --cut;
        out += line.sliced(start, cut - start);
        out += "\r\n ";
        start = cut;
        room = 74;
    }
    out += line.sliced(start);
    out += "\r\n";
    return out;
}

// The first byte of a character tells how many bytes follow and the smallest code point that needs
// that many. E2 82 AC starts with 2, goes on to 0x82 and ends at 0x20AC, which is above 0x800 and
// so accepted. Empty input is valid.
bool IsValidUtf8(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        unsigned min, cp;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            min = 0x80;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            min = 0x800;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            min = 0x10000;
            cp = c & 0x07;
        } else
            return false;
        // The last byte of the character is at i + extra and must lie within the input.
        if (i + extra >= n) return false;
        for (int k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Refuses what has the right bit pattern but is not UTF-8: a longer form than needed (C0
        // 80 gives 0, below 0x80), code points past 0x10FFFF (F4 90 80 80 gives 0x110000) and
        // surrogates.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// Always throws, so callers need no return after it.
void Refuse(qint64 line, const QString& reason) {
    throw Error(Error::InvalidValue, QCoreApplication::translate("Interchange", "Line %1: %2").arg(line).arg(reason));
}

void Refuse(const QString& reason) { throw Error(Error::InvalidValue, reason); }

void CannotWrite(const QIODevice& out) {
    // Taken before anything else, since later calls may change errno.
    const int code = errno;
    // A buffered write that the system refused leaves Qt's own text at "Unknown error".
    QString reason = out.errorString();
    if (code != 0 && (reason.isEmpty() || reason == QLatin1String("Unknown error")))
        reason = QString::fromLocal8Bit(std::strerror(code));
    // Only a file device has a name; for a buffer or the like it stays empty in the message.
    const auto* file = qobject_cast<const QFileDevice*>(&out);
    const QString name = file ? file->fileName() : QString();
    throw Error(Error::PathAccess,
                QCoreApplication::translate("Interchange", "'%1' cannot be written: %2.").arg(name, reason));
}

qint64 Counts::Added() const {
    qint64 n = 0;
    for (qint64 a : added) n += a;
    return n;
}

qint64 Counts::Skipped() const {
    qint64 n = 0;
    for (qint64 s : skipped) n += s;
    return n;
}

// Puts together one line for the user. With 1 appointment and 3 tasks added and 2 contacts
// skipped, an import gives "1 appointment, 3 tasks added; 2 contacts skipped."
QString Counts::Summary(bool import) const {
    // Both lists are indexed by Kind and must keep its order. The words are only marked for
    // translation here and translated when used.
    static const char* const singular[KindCount] = {
        QT_TRANSLATE_NOOP("Interchange", "appointment"), QT_TRANSLATE_NOOP("Interchange", "day-note"),
        QT_TRANSLATE_NOOP("Interchange", "anniversary"), QT_TRANSLATE_NOOP("Interchange", "task"),
        QT_TRANSLATE_NOOP("Interchange", "contact")};
    static const char* const plural[KindCount] = {
        QT_TRANSLATE_NOOP("Interchange", "appointments"), QT_TRANSLATE_NOOP("Interchange", "day-notes"),
        QT_TRANSLATE_NOOP("Interchange", "anniversaries"), QT_TRANSLATE_NOOP("Interchange", "tasks"),
        QT_TRANSLATE_NOOP("Interchange", "contacts")};
    // Kinds with a count of 0 are left out. All zeros would give an empty text, hence the "No
    // entries" below.
    const auto list = [](const std::array<qint64, KindCount>& numbers) {
        QStringList parts;
        for (int k = 0; k < KindCount; ++k)
            if (numbers[size_t(k)] != 0)
                parts << QStringLiteral("%1 %2")
                             .arg(numbers[size_t(k)])
                             .arg(QCoreApplication::translate("Interchange",
                                                              numbers[size_t(k)] == 1 ? singular[k] : plural[k]));
        return parts.join(QStringLiteral(", "));
    };
    // Whole sentences for the translators: "%1" is the list of counts.
    QString text = Added() == 0 ? QCoreApplication::translate("Interchange", "No entries") : list(added);
    text = import ? QCoreApplication::translate("Interchange", "%1 added").arg(text)
                  : QCoreApplication::translate("Interchange", "%1 exported").arg(text);
    if (Skipped() != 0) text = QCoreApplication::translate("Interchange", "%1; %2 skipped").arg(text, list(skipped));
    text += QLatin1Char('.');
    if (!unread.isEmpty()) {
        // Of 13 unread properties, ten are named, followed by "and 3 more"; the sentence still
        // gives 13 as their number.
        constexpr qsizetype Named = 10;
        QString where = unread.mid(0, Named).join(QStringLiteral(", "));
        if (unread.size() > Named)
            where = QCoreApplication::translate("Interchange", "%1 and %2 more").arg(where).arg(unread.size() - Named);
        text +=
            QLatin1Char(' ') +
            (unread.size() == 1
                 ? QCoreApplication::translate("Interchange", "1 property could not be read and was left out: %1.")
                       .arg(where)
                 : QCoreApplication::translate("Interchange", "%1 properties could not be read and were left out: %2.")
                       .arg(unread.size())
                       .arg(where));
    }
    for (const QString& note : notes) text += QLatin1Char(' ') + note;
    return text;
}

// The limit counts rows, not entries, so an entry with many rows uses up as many places. It may be
// asked any number of times: the flag lets the message into the notes only once.
bool ImportedFile::Full() {
    if (rows < MostEntries) return false;
    if (!full)
        counts.notes << QCoreApplication::translate(
                            "Interchange", "The file holds more than %1 entries: %1 of them taken, the rest left out.")
                            .arg(QLocale(QLocale::English).toString(MostEntries));
    full = true;
    return true;
}

// False means that the row was not taken. A note beyond the bound is dropped alone: its row is
// still added, without it.
bool ImportedFile::Add(PlannedRow row) {
    if (Full()) return false;
    if (!row.note.isEmpty()) {
        const qint64 bytes = row.note.toUtf8().size();
        if (noteBytes + bytes > noteBound) {
            if (!notesFull)
                counts.notes << QCoreApplication::translate(
                                    "Interchange", "The notes would take more than %1 MB: the rest of them left out.")
                                    .arg(QLocale(QLocale::English).toString(noteBound / (1024 * 1024)));
            notesFull = true;
            row.note.clear();
        } else {
            noteBytes += bytes;
        }
    }
    ++rows;
    // The row belongs to the entry begun last, so there must be one.
    entries.back().rows.push_back(std::move(row));
    return true;
}

void ImportedFile::Unread(qint64 line, const QString& property) {
    counts.unread << QCoreApplication::translate("Interchange", "line %1 %2").arg(line).arg(property);
}

QString ExportedNote(const QString& folder, Kind kind, qint64 code) {
    // Only a missing file is passed over; any other failure to read a note ends the export.
    try {
        return ::Notes::ReadNote(::Notes::NoteFileName(folder, QString::fromLatin1(TableOf(kind)), code));
    } catch (const Error& e) {
        if (e.number() == Error::FileNotFound) return QString();  // removed by hand: the entry goes without it
        throw;
    }
}

bool HasIdentity(Database& db) {
    // The table is looked for first because a data set that was never exported or imported into
    // does not have it, and selecting from a missing table is an error.
    Recordset made = db.OpenRecordset(
        QStringLiteral("select name from sqlite_master where type = 'table' and name = 'interchange_identity'"),
        RecordsetType::ForwardOnly);
    if (made.AtEOF()) return false;
    made.Close();
    return !db.OpenRecordset(QStringLiteral("select id from interchange_identity"), RecordsetType::ForwardOnly).AtEOF();
}

QString DataSetIdentity(Database& db) {
    // A copy opened read-only that was never exported cannot keep one: its export gets one of its own.
    if (db.IsReadOnly() && !HasIdentity(db)) return QUuid::createUuid().toString(QUuid::WithoutBraces);
    // This makes the table of imported UIDs as well, which IsNew reads; ImportSession gets it by
    // asking for the identity in its constructor.
    if (!db.IsReadOnly()) MakeOwnTables(db);
    {
        // The identity is made once and then read back each time, so UIDs stay the same from one
        // export to the next. The block ends the recordset before the INSERT.
        Recordset rs =
            db.OpenRecordset(QStringLiteral("select id from interchange_identity"), RecordsetType::ForwardOnly);
        if (!rs.AtEOF()) return rs.Text(u"id");
    }
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    db.Execute(QStringLiteral("INSERT INTO interchange_identity (id) VALUES (?)"), {id});
    return id;
}

// The identity is fetched once, so all UIDs of one maker share it, even where a read-only data set
// cannot keep it.
UidMaker::UidMaker(Database& db) : identity_(DataSetIdentity(db)) {}

// Contact 12 gets "co12-", then the identity, then the domain. IsNew takes this form apart again,
// so the two have to change together.
QString UidMaker::Of(Kind kind, qint64 code) const {
    return QLatin1String(PrefixOf(kind)) + QString::number(code) + QLatin1Char('-') + identity_ + UidDomain;
}

// The parameter set has been moved from by the time the identity is read, hence set_.db; set_ must
// be declared before identity_ for that.
ImportSession::ImportSession(DataSet set, Counts& counts) :
      set_(std::move(set)), counts_(counts), identity_(DataSetIdentity(set_.db)) {}

// Undoes the notes of an import that was not committed. Only staged names are touched, so notes of
// existing entries stay as they are. Each removal has its own try: one failure does not keep the
// others from being removed, and no Error leaves the destructor.
ImportSession::~ImportSession() {
    if (committed_) return;
    for (const QString& path : written_) {
        try {
            ::Notes::RemoveNote(path + StagedSuffix);
        } catch (const Error&) {
            // The rows are gone with the transaction; a staged note left over names no entry
            // and goes when the data set next opens.
        }
    }
}

// Tells whether an entry is still to be imported, and counts it as skipped if not. The keys of
// this session are asked first, since Remember writes them in batches and the table may not hold
// them yet.
bool ImportSession::IsNew(const QString& key, Kind kind) {
    bool known = seen_.contains(key);
    if (!known) {
        Recordset rs = set_.db.OpenRecordset(QStringLiteral("select uid from interchange_imported where uid = ?"),
                                             RecordsetType::ForwardOnly, {key});
        known = !rs.AtEOF();
    }
    if (!known && key.endsWith(QLatin1Char('-') + identity_ + UidDomain)) {
        // Exported from this data set: skipped while the entry it names is still here.
        const qsizetype dash = key.indexOf(u'-');
        // The identity has dashes of its own, so the first one ends the code: in "ta57-..." it is
        // at 4, and the two characters from 2 on give 57. Without a number there the loop does not
        // run and the entry is new.
        bool ok = false;
        const qint64 code = key.mid(2, dash - 2).toLongLong(&ok);
        for (int k = 0; k < KindCount && ok && !known; ++k) {
            if (!key.startsWith(QLatin1String(PrefixOf(Kind(k))))) continue;
            Recordset rs = set_.db.OpenRecordset(
                QStringLiteral("select code from %1 where code = ?").arg(QLatin1String(TableOf(Kind(k)))),
                RecordsetType::ForwardOnly, {code});
            // An entry that has been deleted since its export is not found here, so it can be
            // brought back from the file.
            known = !rs.AtEOF();
        }
    }
    if (known) ++counts_.skipped[size_t(kind)];
    return !known;
}

namespace {
// One INSERT binds rows times fields values, and SQLite limits their number. A contact has ten
// fields with cat_code and info_plus, so a full batch binds 1000.
constexpr int BatchRows = 100;

// Two rows of three fields give "(?, ?, ?), (?, ?, ?)".
QString Placeholders(int rows, int fields) {
    QStringList marks;
    for (int f = 0; f < fields; ++f) marks << QStringLiteral("?");
    const QString row = QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    QStringList all;
    for (int r = 0; r < rows; ++r) all << row;
    return all.join(QStringLiteral(", "));
}
}  // namespace

// Take calls this before it adds the entry's rows, so a key can reach the table ahead of them.
// Both have to be in one transaction, or a stopped import would leave keys whose entries were
// never stored.
void ImportSession::Remember(const QString& key) {
    if (seen_.contains(key)) return;
    seen_.insert(key);
    remembered_ << key;
    if (remembered_.size() >= BatchRows) Flush();
}

// Queues a row. The values must match fields in number and order; info_plus is added to both here.
void ImportSession::Add(Kind kind, const QStringList& fields, const QVariantList& values, const QString& note) {
    QStringList names = fields;
    names << QStringLiteral("info_plus");
    // One INSERT has one list of columns, so rows share a batch only when their kind and fields
    // are the same.
    auto batch = std::find_if(batches_.begin(), batches_.end(),
                              [&](const Batch& b) { return b.kind == kind && b.fields == names; });
    if (batch == batches_.end()) {
        batches_.push_back(Batch{kind, names, {}, 0, {}});
        batch = batches_.end() - 1;
    }
    batch->values << values;
    // The column only marks whether there is a note. The text waits with the row's place in the
    // batch, because its file is named after a code that exists only after the INSERT.
    batch->values << (note.isEmpty() ? QString(QLatin1String("")) : ::Notes::NotEmpty);
    if (!note.isEmpty()) batch->notes.emplace_back(batch->rows, note);
    ++batch->rows;
    ++counts_.added[size_t(kind)];
    if (batch->rows >= BatchRows) Store(*batch);
}

void ImportSession::Store(Batch& batch) {
    if (batch.rows == 0) return;
    set_.db.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                        .arg(QLatin1String(TableOf(batch.kind)), batch.fields.join(QStringLiteral(", ")),
                             Placeholders(batch.rows, int(batch.fields.size()))),
                    batch.values);
    // One INSERT gives its rows consecutive codes, the last one here: the table's codes only grow.
    const qint64 first = sqlite3_last_insert_rowid(set_.db.Handle()) - batch.rows + 1;
    // With 100 rows and 340 as the last code, first is 241, and the note of row 5 belongs to code
    // 246.
    for (const auto& [row, note] : batch.notes) {
        const QString path = ::Notes::NoteFileName(set_.folder, QString::fromLatin1(TableOf(batch.kind)), first + row);
        // Listed before it is written, so that the destructor also removes a file whose writing
        // failed halfway.
        written_ << path;
        Stage(path + StagedSuffix, note);
    }
    // Kind and fields stay, so the next row of the same shape finds this batch again.
    batch.values.clear();
    batch.notes.clear();
    batch.rows = 0;
}

// Written straight under the staged name, not through a temporary file: a killed import leaves
// only names that the next opening removes. Synced all together before the commit, when the
// system has written most of them already.
void ImportSession::Stage(const QString& path, const QString& note) {
    // Measured after the conversion, since CR LF takes more bytes than the line breaks in the
    // planned note.
    const QByteArray bytes = ToStoredLines(note).toUtf8();
    if (bytes.size() > ::Notes::MaxBytes)
        throw Error(Error::InvalidValue,
                    QCoreApplication::translate("Interchange", "The note is too long to be kept: %1 bytes, at most %2.")
                        .arg(bytes.size())
                        .arg(::Notes::MaxBytes));
    PrivateFiles::WriteBatched(path, bytes, QCoreApplication::translate("Interchange", "The note file"));
}

// Has to come after Flush: the notes of a batch not yet stored are not in written_ and would be
// missed.
void ImportSession::Sync() {
    QStringList staged;
    staged.reserve(written_.size());
    for (const QString& path : written_) staged << path + StagedSuffix;
    PrivateFiles::SyncBatch(staged, QCoreApplication::translate("Interchange", "The note file"));
}

// Stores what the batches still hold below their limit. Without a last call, up to 99 rows of each
// batch and the latest keys would be lost.
void ImportSession::Flush() {
    for (Batch& batch : batches_) Store(batch);
    if (!remembered_.isEmpty()) {
        QVariantList keys;
        for (const QString& key : remembered_) keys << key;
        // A key that the table already holds is passed over and does not make the whole statement
        // fail.
        set_.db.Execute(QStringLiteral("INSERT OR IGNORE INTO interchange_imported (uid) VALUES %1")
                            .arg(Placeholders(int(keys.size()), 1)),
                        keys);
        remembered_.clear();
    }
}

// Finds the category by its exact name or makes it. Its INSERT cannot disturb the codes worked out
// in Store, which asks for the last row right after its own INSERT.
qint64 ImportSession::Category(const char* table, const QString& name) {
    const QString t = QLatin1String(table);
    {
        Recordset rs = set_.db.OpenRecordset(QStringLiteral("select code from %1 where name = ?").arg(t),
                                             RecordsetType::ForwardOnly, {name});
        if (!rs.AtEOF()) return rs.Int(u"code");
    }
    set_.db.Execute(QStringLiteral("INSERT INTO %1 (name) VALUES (?)").arg(t), {name});
    return sqlite3_last_insert_rowid(set_.db.Handle());
}

void ImportSession::Take(const ImportedFile& read, const Progress& progress) {
    // Only skipped counts are taken over from the reader; Add counts the added rows itself as they
    // are queued.
    for (int k = 0; k < KindCount; ++k) counts_.skipped[size_t(k)] += read.counts.skipped[size_t(k)];
    counts_.unread << read.counts.unread;
    counts_.notes << read.counts.notes;
    qint64 done = 0;
    const qint64 total = qint64(read.entries.size());
    for (const PlannedEntry& entry : read.entries) {
        if (progress && ++done % 500 == 0 && !progress(done, total))
            throw Error(Error::InvalidValue, QCoreApplication::translate("Interchange", "The import was stopped."));
        // A known entry is passed over with all its rows. Remembering the key at once means that a
        // second entry with the same key in this file is skipped as well.
        if (!IsNew(entry.key, entry.kind)) continue;
        Remember(entry.key);
        for (const PlannedRow& row : entry.rows) {
            // Only tasks and contacts have a category. Its code goes first in both lists, so
            // fields and values stay in step.
            if (row.kind != Tasks && row.kind != Contacts) {
                Add(row.kind, row.fields, row.values, row.note);
                continue;
            }
            QStringList fields{QStringLiteral("cat_code")};
            fields << row.fields;
            QVariantList values{Category(row.kind == Tasks ? "task_cat" : "contact_cat", row.category)};
            values << row.values;
            Add(row.kind, fields, values, row.note);
        }
    }
}

// To be called once the transaction is committed. The flag is set first, so that from here on the
// destructor leaves the notes alone. std::rename is used because QFile::rename refuses to replace
// an existing file.
void ImportSession::Commit() {
    committed_ = true;
    // The rows are stored: each note takes its name, over an orphan of an earlier entry
    // under the same code if there is one.
    for (const QString& path : written_)
        std::rename(QFile::encodeName(path + StagedSuffix).constData(), QFile::encodeName(path).constData());
    if (written_.isEmpty()) return;
    try {
        PrivateFiles::SyncFolder(set_.folder);  // the new names
    } catch (const Error&) {
        // The rows are committed and the names given; only their durability waits for the system.
    }
}

}  // namespace Interchange
