#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

// The program's texts and Qt's own (file dialogs, standard buttons) in the desktop's language.
namespace Translations {

// The languages the program is translated into, beside its own English.
const QStringList& Languages();

// The language of the first of the locale's user-interface languages that is English or one of
// Languages(), as "de"; "" for English, and when none is.
QString LanguageFor(const QLocale& locale);

// Where quorvin_<language>.qm is looked for: beside the program (the build folder), then the
// installed data folder.
QStringList Folders();

// Installs the translators of LanguageFor(locale) in the running application: the program's
// from the first of the folders that holds it, and Qt's own. Returns the language installed,
// "" when the texts stay English. A second call replaces what the first installed.
QString Install(const QLocale& locale = QLocale::system(), const QStringList& folders = Folders());

}  // namespace Translations
