#pragma once

#include "Exchange.h"

#include <QByteArrayView>

class QIODevice;
namespace VCard {
struct Card;
}

namespace Interchange {

qint64 ContactCount(Database& db);
// Writes every contact as a vCard 3.0 to out. Throws Error.
void ExportContacts(DataSet set, QIODevice& out, Counts& counts, const Progress& progress);
// The contact of code as one vCard under uid, as an address book server keeps it; empty when
// there is no such contact. Throws Error.
QByteArray ContactEntry(DataSet set, qint64 code, const QString& uid);
// Reads the vCards of data into read. Throws Error.
void ReadContacts(ImportedFile& read, QByteArrayView data, const Progress& progress);
// One card as a contact: the first telephone, e-mail address and address of each kind into
// their fields, the rest into the note.
void MapContact(ImportedFile& read, const VCard::Card& card);

}  // namespace Interchange
