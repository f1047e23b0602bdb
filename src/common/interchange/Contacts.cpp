// Contacts as vCards.
#include "Contacts.h"

#include "VCard.h"
#include "base/Error.h"
#include "common/notes/Notes.h"
#include "common/rules/Letters.h"
#include "storage/Database.h"
#include "storage/Recordset.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QIODevice>

namespace Interchange {

namespace {

// The table name is put into the SQL as text, since a name cannot be bound, so it has to be a
// constant of the program. count(*) gives one row even for an empty table, which is why the field
// is read without asking for the end first.
qint64 CountOf(Database& db, const char* table) {
    Recordset rs = db.OpenRecordset(QStringLiteral("select count(*) as n from %1").arg(QLatin1String(table)),
                                    RecordsetType::ForwardOnly);
    return rs.Field(u"n").toLongLong();
}

// A value too long for its field keeps what fits; the whole of it goes into the note.
QString Fit(const QString& value, int size, const QString& label, QStringList& extras) {
    // Sizes are in QString's UTF-16 units. With size 30, a surname of 35 leaves "Surname: " and
    // all 35 in extras and returns the first 30.
    if (value.size() <= size) return value;
    extras << label + QStringLiteral(": ") + value;
    return value.left(size);
}

// Names a value that goes into the note. Types that tell the reader nothing are dropped first: a
// TEL with FAX and VOICE becomes "Telephone (fax)", and one with VOICE alone just "Telephone".
QString Label(const VCard::Property& p) {
    QStringList types = p.Types();
    types.removeAll(QStringLiteral("PREF"));
    types.removeAll(QStringLiteral("INTERNET"));
    types.removeAll(QStringLiteral("VOICE"));
    QString label = p.name == u"TEL"     ? QStringLiteral("Telephone")
                    : p.name == u"EMAIL" ? QStringLiteral("E-mail")
                                         : QStringLiteral("Address");
    if (!types.isEmpty()) label += QStringLiteral(" (") + types.join(QStringLiteral(", ")).toLower() + QLatin1Char(')');
    return label;
}

// An address: its parts, each on a line of its own.
QString AddressOf(const VCard::Property& p) {
    // Blank components are left out, so ";;Main Street 1;Springfield;;;" gives two lines, not
    // seven.
    QStringList lines;
    for (const QString& part : VCard::Components(p.value))
        if (!part.trimmed().isEmpty()) lines << part;
    return ToStoredLines(lines.join(QLatin1Char('\n')));
}

}  // namespace

qint64 ContactCount(Database& db) { return CountOf(db, "contacts"); }

namespace {

// Every contact, or only the one of code under uid.
void WriteContacts(DataSet set, QIODevice& out, Counts& counts, const Progress& progress, qint64 onlyCode,
                   const QString& onlyUid) {
    // Making the UIDs may create and store the data set's identity, so an export can write to a
    // database that is not read-only.
    const UidMaker uids(set.db);
    const qint64 total = onlyCode > 0 ? 1 : ContactCount(set.db);
    // The left join keeps contacts without a category. An onlyCode of 0 stands for all contacts
    // and leaves out the where clause together with its bound value.
    Recordset rs = set.db.OpenRecordset(
        QStringLiteral(
            "select c.code, c.surname, c.file_under, c.names, c.address, c.work_tel, c.home_tel, c.mobile_tel, "
            "c.email, "
            "c.info_plus, k.name as category from contacts c left join contact_cat k on k.code = c.cat_code") +
            (onlyCode > 0 ? QStringLiteral(" where c.code = ?") : QString()) + QStringLiteral(" order by c.code"),
        RecordsetType::ForwardOnly, onlyCode > 0 ? QVariantList{onlyCode} : QVariantList{});
    VCard::Writer card;
    qint64 done = 0;
    for (; !rs.AtEOF(); rs.MoveNext()) {
        const qint64 code = rs.Int(u"code");
        const QString surname = rs.Text(u"surname");
        const QString names = rs.Text(u"names");
        card.Begin();
        card.Add(u"UID", VCard::Escape(onlyCode > 0 ? onlyUid : uids.Of(Contacts, code)));
        // The separators are added after escaping, so a semicolon within a name stays text. N has
        // five components: all given names go into the second, and the last three stay empty.
        card.Add(u"N", VCard::Escape(surname) + u';' + VCard::Escape(names) + QStringLiteral(";;;"));
        // vCard 3.0 requires FN, so a contact without given names still gets one, from the surname
        // alone.
        card.Add(u"FN", VCard::Escape(names.isEmpty() ? surname : names + u' ' + surname));
        // The whole address goes into the street, the third of the seven components of ADR, with
        // its line breaks escaped. AddressOf turns it back into lines when the card is read.
        if (!rs.Text(u"address").isEmpty())
            card.Add(u"ADR",
                     QStringLiteral(";;") + VCard::Escape(ToFileLines(rs.Text(u"address"))) + QStringLiteral(";;;;"),
                     u";TYPE=HOME");
        // These types are the ones MapContact tells apart, so each number returns to the field it
        // came from: WORK to work, CELL to mobile, and one with neither to home.
        const std::pair<const char16_t*, const char16_t*> phones[] = {
            {u"work_tel", u";TYPE=WORK,VOICE"}, {u"home_tel", u";TYPE=HOME,VOICE"}, {u"mobile_tel", u";TYPE=CELL"}};
        for (const auto& [field, params] : phones)
            if (!rs.Text(field).isEmpty()) card.Add(u"TEL", VCard::Escape(rs.Text(field)), params);
        if (!rs.Text(u"email").isEmpty()) card.Add(u"EMAIL", VCard::Escape(rs.Text(u"email")), u";TYPE=INTERNET");
        // The letter the user filed the contact under, which need not follow from the surname.
        card.Add(u"X-QUORVIN-FILE-UNDER", rs.Text(u"file_under"));
        if (!rs.Text(u"category").isEmpty()) card.Add(u"CATEGORIES", VCard::Escape(rs.Text(u"category")));
        // The column only marks that there is a note; its text is in a file of its own. When that
        // file is gone, the card is written without a NOTE.
        if (!rs.Text(u"info_plus").isEmpty()) {
            const QString note = ExportedNote(set.folder, Contacts, code);
            if (!note.isEmpty()) card.Add(u"NOTE", VCard::Escape(ToFileLines(note)));
        }
        const QByteArray bytes = card.End();
        // A short write counts as a failure too. CannotWrite reads errno, so no other call may
        // come between it and the write.
        if (out.write(bytes) != bytes.size()) CannotWrite(out);
        ++counts.added[Contacts];
        // Progress is asked after every 1000th contact, and its false ends the export by an
        // exception. The cards written until then stay in out.
        if (progress && ++done % 1000 == 0 && !progress(done, total))
            throw Error(Error::InvalidValue, QCoreApplication::translate("Interchange", "The export was stopped."));
    }
}

}  // namespace

void ExportContacts(DataSet set, QIODevice& out, Counts& counts, const Progress& progress) {
    WriteContacts(set, out, counts, progress, 0, QString());
}

// The code must be above 0, as WriteContacts takes 0 for all contacts. Without a matching row
// nothing is written and the buffer stays empty; the counts are needed only for the call.
QByteArray ContactEntry(DataSet set, qint64 code, const QString& uid) {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    Counts counts;
    WriteContacts(set, out, counts, Progress(), code, uid);
    return out.data();
}

void ReadContacts(ImportedFile& read, QByteArrayView data, const Progress& progress) {
    // All cards are parsed before the first is mapped, which gives progress its total.
    const std::vector<VCard::Card> cards = VCard::Read(data);
    qint64 done = 0;
    for (const VCard::Card& card : cards) {
        if (progress && ++done % 1000 == 0 && !progress(done, qint64(cards.size())))
            throw Error(Error::InvalidValue, QCoreApplication::translate("Interchange", "The import was stopped."));
        // Unread properties are still reported once the file is full; only the mapping stops.
        for (const auto& [line, name] : card.unread) read.Unread(line, name);
        if (!read.Full()) MapContact(read, card);
    }
}

// Gathers the properties first and decides afterwards, since the surname, the key and the note
// depend on several of them and their order in a card is free. The result is one entry with one
// row, or none when there is nobody to name.
void MapContact(ImportedFile& read, const VCard::Card& card) {
    QString uid, fileUnder, surname, names, fullName, organisation, category, address, work, home, mobile, email;
    QStringList notes, extras;
    // The note gathers what has no field of its own; the line at which it outgrows a note file
    // is the one to name.
    qint64 noteBytes = 0;
    qint64 tooLongAt = 0;
    // Counts the bytes as they will be stored: UTF-8, one more for each line break, which becomes
    // CR LF, and two for the break after the piece. "a", a break and "b" make 3 + 1 + 2 = 6. Only
    // the first line to pass the limit is kept.
    const auto grown = [&](const QString& piece, qint64 line) {
        noteBytes += piece.toUtf8().size() + piece.count(QLatin1Char('\n')) + 2;
        if (noteBytes > ::Notes::MaxBytes && tooLongAt == 0) tooLongAt = line;
    };
    for (const VCard::Property& p : card.properties) {
        const QString text = VCard::Unescape(p.value);
        if (p.name == u"UID") {
            uid = text.trimmed();
        } else if (p.name == u"N") {
            // Components gets the raw value, not text: once unescaped, a semicolon within a name
            // would look like a separator.
            const QStringList parts = VCard::Components(p.value);
            surname = parts.value(0).trimmed();
            QStringList given;
            // Given and additional names are joined, so "Doe;Ann;Mary;Dr.;" gives the names "Ann
            // Mary". Prefix and suffix are not taken.
            for (int i : {1, 2})
                if (!parts.value(i).trimmed().isEmpty()) given << parts.value(i).trimmed();
            names = given.join(u' ');
        } else if (p.name == u"X-QUORVIN-FILE-UNDER") {
            fileUnder = text.trimmed();
        } else if (p.name == u"FN") {
            fullName = text.trimmed();
        } else if (p.name == u"ORG") {
            organisation = VCard::Components(p.value).value(0).trimmed();
        } else if (p.name == u"CATEGORIES") {
            // A contact has one category, so the first that is not empty counts.
            if (category.isEmpty()) category = VCard::Components(p.value, u',').value(0).trimmed();
        } else if (p.name == u"NOTE") {
            notes << text;
            grown(text, p.line);
        } else if (p.name == u"TEL" || p.name == u"EMAIL" || p.name == u"ADR") {
            QString value = p.name == u"ADR" ? AddressOf(p) : text.trimmed();
            // vCard 4.0 writes numbers and addresses as URIs.
            for (const QLatin1String scheme : {QLatin1String("tel:"), QLatin1String("mailto:")})
                if (value.startsWith(scheme, Qt::CaseInsensitive)) value = value.mid(scheme.size());
            // Without this, an empty second number would leave a bare label in the note.
            if (value.isEmpty()) continue;
            // CELL is asked before WORK, so a number marked with both is a mobile one. A fax or
            // pager number marked with neither leaves field null and goes into the note.
            QString* field = nullptr;
            if (p.name == u"EMAIL")
                field = &email;
            else if (p.name == u"ADR")
                field = &address;
            else if (p.HasType(u"CELL"))
                field = &mobile;
            else if (p.HasType(u"WORK"))
                field = &work;
            else if (!p.HasType(u"FAX") && !p.HasType(u"PAGER"))
                field = &home;
            // The first value keeps the field; a later one goes into the note under its label.
            if (field && field->isEmpty())
                *field = value;
            else {
                extras << Label(p) + QStringLiteral(": ") + ToFileLines(value);
                grown(extras.back(), p.line);
            }
        }
    }
    // Without a surname in N, the last word of FN serves: "Ann Mary Doe" gives "Doe" and "Ann
    // Mary". A single word is all surname, and names that N did give are kept.
    if (surname.isEmpty() && !fullName.isEmpty()) {
        const qsizetype blank = fullName.lastIndexOf(u' ');
        surname = blank < 0 ? fullName : fullName.mid(blank + 1);
        if (names.isEmpty() && blank > 0) names = fullName.left(blank).trimmed();
    }
    // The card of a company often has no person's name and is filed under the organisation.
    if (surname.isEmpty()) surname = organisation;
    // The key by which ImportSession knows an entry again. A card without UID is known by the hash
    // of its text, so the same card is skipped next time while an edited one counts as new.
    const QString key =
        !uid.isEmpty() ? uid
                       : QStringLiteral("sha1:") +
                             QString::fromLatin1(QCryptographicHash::hash(card.text, QCryptographicHash::Sha1).toHex());
    // Refused only here, after the loop, because the message needs the name, which may follow the
    // notes in the card.
    if (tooLongAt != 0)
        Refuse(tooLongAt, QStringLiteral("the vCard of \"%1\" beginning at line %2 holds more notes and numbers or "
                                         "addresses without a field of their own than its note can keep (%3 bytes).")
                              .arg(fullName.isEmpty() ? (names + QLatin1Char(' ') + surname).trimmed() : fullName)
                              .arg(card.line)
                              .arg(::Notes::MaxBytes));
    if (surname.isEmpty()) {
        ++read.counts.skipped[Contacts];  // nobody to file
        return;
    }
    // Cutting has to come before the note is put together, since Fit adds the whole of a cut value
    // to extras.
    surname = Fit(surname, 30, QStringLiteral("Surname"), extras);
    names = Fit(names, 30, QStringLiteral("Names"), extras);
    work = Fit(work, 30, QStringLiteral("Telephone (work)"), extras);
    home = Fit(home, 30, QStringLiteral("Telephone (home)"), extras);
    mobile = Fit(mobile, 30, QStringLiteral("Telephone (cell)"), extras);
    email = Fit(email, 60, QStringLiteral("E-mail"), extras);
    // Only a single letter is accepted from the file; anything else is replaced by the letter that
    // follows from the surname.
    if (fileUnder.size() != 1 || !Letters::StartsWithLetter(fileUnder)) fileUnder = Letters::FileUnderLetter(surname);
    QString note = notes.join(QLatin1Char('\n'));
    if (!extras.isEmpty())
        note += (note.isEmpty() ? QString() : QStringLiteral("\n\n")) + extras.join(QLatin1Char('\n'));
    // The order must match that of the values given to Add below.
    static const QStringList fields{QStringLiteral("surname"),    QStringLiteral("file_under"),
                                    QStringLiteral("names"),      QStringLiteral("address"),
                                    QStringLiteral("work_tel"),   QStringLiteral("home_tel"),
                                    QStringLiteral("mobile_tel"), QStringLiteral("email")};
    // Add puts its row into the last entry, so the entry has to be begun first.
    read.Begin(key, Contacts);
    read.Add({Contacts,
              fields,
              {surname, Letters::StoredLetter(fileUnder), names, address, work, home, mobile, email},
              note,
              category.isEmpty() ? QStringLiteral("Contacts") : category.left(30)});
}

}  // namespace Interchange
