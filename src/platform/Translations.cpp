/*
 * Chooses a language from the locale and installs the program's translator for it, then Qt's own.
 * Install first removes what an earlier call left, so the two static pointers always match what
 * the application uses. The program's texts decide the outcome: without them nothing is installed,
 * while Qt's may be missing.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

#ifndef QUORVIN_TRANSLATIONS_DIR
#define QUORVIN_TRANSLATIONS_DIR ""
#endif

namespace Translations {
namespace {

// Kept for the whole run: the application only holds pointers to them.
std::unique_ptr<QTranslator> Program;
std::unique_ptr<QTranslator> QtBase;

// Takes the translator out of the application before freeing it; an empty pointer is left alone.
void Remove(std::unique_ptr<QTranslator>& translator) {
    if (translator) {
        QCoreApplication::removeTranslator(translator.get());
        translator.reset();
    }
}

}  // namespace

const QStringList& Languages() {
    static const QStringList languages{QStringLiteral("de"), QStringLiteral("fr")};
    return languages;
}

QString LanguageFor(const QLocale& locale) {
    // The list is in the user's order of preference. With "nl-NL", "de-DE" the first is passed
    // over and "de" is returned; with "en-GB", "de-DE" English ends the search and the result is
    // empty.
    for (const QString& name : locale.uiLanguages()) {
        // "de-DE", "de_DE.UTF-8", "fr": the language is the part before the region.
        const QString language = name.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
        if (language == QLatin1String("en") || language == QLatin1String("c")) return QString();
        if (Languages().contains(language)) return language;
    }
    return QString();
}

QStringList Folders() {
    QStringList folders;
    // applicationDirPath needs an application object, so without one this folder is left out.
    if (QCoreApplication::instance())
        folders << QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
    const QString installed = QStringLiteral(QUORVIN_TRANSLATIONS_DIR);
    if (!installed.isEmpty()) folders << installed;
    return folders;
}

QString Install(const QLocale& locale, const QStringList& folders) {
    // Done before any return, so a switch to English or to a language whose file is not found also
    // drops the old texts.
    Remove(Program);
    Remove(QtBase);
    const QString language = LanguageFor(locale);
    if (language.isEmpty()) return QString();
    auto own = std::make_unique<QTranslator>();
    bool found = false;
    for (const QString& folder : folders) {
        // load by itself also tries shorter names, such as quorvin.qm, so the exact file is
        // required first.
        if (QFileInfo::exists(QDir(folder).filePath(QStringLiteral("quorvin_%1.qm").arg(language))) &&
            own->load(QStringLiteral("quorvin_") + language, folder)) {
            found = true;
            break;
        }
    }
    // Without the program's own texts, Qt's alone would give a window of two languages.
    if (!found) return QString();
    QCoreApplication::installTranslator(own.get());
    // The move hands over ownership only; the address the application holds stays valid.
    Program = std::move(own);
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt.get());
        QtBase = std::move(qt);
    }
    return language;
}

}  // namespace Translations
