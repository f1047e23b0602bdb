#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// A small, strict reader and writer of vCard text: versions 2.1, 3.0 and 4.0 read, 3.0 written.
// The reader undoes folding, quoted-printable and the character set; it refuses with the line
// number whatever is not a vCard (Error "Line N: ..."). A field whose value cannot be decoded
// is left out of its card and named in the card's unread.
namespace VCard {

// The longest physical line read. Longer ones are no address book's, and refused.
inline constexpr qsizetype MaxLineBytes = 256 * 1024;

struct Property {
    QString group;
    QString name;                               // upper case
    QList<std::pair<QString, QString>> params;  // names upper case; one entry a value
    QString value;                              // decoded, escapes kept
    qint64 line = 0;                            // where it begins

    // The TYPE values (also 2.1's bare ones, and 4.0's quoted lists), upper case.
    QStringList Types() const;
    bool HasType(QStringView type) const { return Types().contains(type.toString()); }
};

struct Card {
    QString version;  // "2.1", "3.0" or "4.0"
    std::vector<Property> properties;
    qint64 line = 0;                                 // of BEGIN:VCARD
    QByteArray text;                                 // the card as read, for a stand-in UID when it has none
    std::vector<std::pair<qint64, QString>> unread;  // the line and name of each field left out
};

std::vector<Card> Read(QByteArrayView data);

// The text of a value: "\n" becomes a line break, "\," "\;" "\\" their characters.
QString Unescape(QStringView value);
// The parts of a structured value (N, ADR), split at the unescaped separator, unescaped.
QStringList Components(QStringView value, QChar separator = u';');
QString Escape(QStringView text);

// Writes one card at a time as vCard 3.0: lines folded at 75 octets, ended with CR LF.
class Writer {
public:
    void Begin();
    // value is written as given: escape texts with Escape first.
    void Add(QStringView name, QStringView value, QStringView params = {});
    QByteArray End();

private:
    QByteArray out_;
};

}  // namespace VCard
