// The program in German and French: the translations of the build are found and installed with
// Qt's own, the windows show them, and every menu and dialog keeps its keyboard accelerators
// apart in each language.
#include "common/sync/Sync.h"
#include "forms/FormSet.h"
#include "forms/dialogs/ForFind.h"
#include "forms/dialogs/ForPrint.h"
#include "forms/main/ForMain.h"
#include "platform/Translations.h"
#include "support/TestEnv.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The folder is set at compile time, so the tests read the translations of this build and not
// those of an installed program. It is a list because Install takes several folders to search.
const QStringList BuildFolder{QStringLiteral(QUORVIN_TRANSLATIONS_BUILD_DIR)};

// The accelerator of a caption ("Alt+D"), empty without one; "&&" is a plain "&".
QString Accelerator(const QString& text) { return QKeySequence::mnemonic(text).toString().toUpper(); }

// Captions of one group of controls that share the keyboard, each with its accelerator.
using Group = QList<QPair<QString, QString>>;

// Captions without an accelerator are dropped here; their empty keys would otherwise all count as
// equal in Clashes. "E&dit" is kept with ALT+D, a plain "Edit" is not.
void Add(Group& group, const QString& text) {
    const QString key = Accelerator(text);
    if (!key.isEmpty()) group.append({key, text});
}

// Compares each pair once and gives one line for each that shares a key, so three captions on
// ALT+D make three lines. Without a clash the result is empty.
QString Clashes(const QString& where, const Group& group) {
    QStringList found;
    for (int i = 0; i < group.size(); ++i)
        for (int j = i + 1; j < group.size(); ++j)
            if (group[i].first == group[j].first)
                found << QStringLiteral("%1: \"%2\" and \"%3\" share %4")
                             .arg(where, group[i].second, group[j].second, group[i].first);
    return found.join(QLatin1Char('\n'));
}

// The page of a tab widget that the widget lies on, or null.
QWidget* PageOf(QWidget* w, QWidget& window) {
    // A page's parent is the stack inside the tab widget, and the tab widget is the parent of
    // that, hence the two steps up. indexOf rules out other widgets that sit at the same depth.
    for (QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
            if (tabs->indexOf(p) >= 0) return p;
    return nullptr;
}

// The clashes of a window: its own controls and menu bar together, each tab page with them,
// and each of its menus on its own.
QString WindowClashes(QWidget& window, bool ownControls) {
    QStringList found;
    Group outer;
    QMap<QWidget*, Group> pages;
    if (ownControls) {
        for (QWidget* w : window.findChildren<QWidget*>()) {
            // findChildren also descends into dialogs that have this window as parent, such as
            // ForPrint under ForMain. They have keyboards of their own and are checked separately.
            if (w->window() != &window) continue;
            QString text;
            if (auto* button = qobject_cast<QAbstractButton*>(w))
                text = button->text();
            else if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy())
                text = label->text();
            if (text.isEmpty()) continue;
            // Only one page shows at a time, so two pages may use the same key; each is kept in
            // its own group and later compared with the controls around it.
            if (QWidget* page = PageOf(w, window))
                Add(pages[page], text);
            else
                Add(outer, text);
        }
        // Tab captions stay in reach whichever page is open, so they count with the outer
        // controls.
        for (QTabWidget* tabs : window.findChildren<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i) Add(outer, tabs->tabText(i));
        for (QMenuBar* bar : window.findChildren<QMenuBar*>())
            for (QAction* action : bar->window() == &window ? bar->actions() : QList<QAction*>())
                Add(outer, action->text());
        found << Clashes(window.objectName(), outer);
        // The outer group is part of each comparison, so a clash among the outer controls of a
        // window with tabs is reported again for each page that has accelerators.
        for (auto page = pages.cbegin(); page != pages.cend(); ++page)
            found << Clashes(window.objectName() + QStringLiteral(" tab page"), outer + page.value());
    }
    // An open menu takes the keys for itself, so its items are compared only with each other. This
    // runs even when ownControls is false.
    for (QMenu* menu : window.findChildren<QMenu*>()) {
        Group items;
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) Add(items, action->text());
        found << Clashes(window.objectName() + QLatin1Char(' ') + menu->title(), items);
    }
    // Clashes gives an empty string for a group in order; without this the joined text would have
    // blank lines and not be empty for a window with nothing to report.
    found.removeAll(QString());
    return found.join(QLatin1Char('\n'));
}

// The clashes that the given English captions make, and only these.
QStringList GivenEnglishClashes() {
    // Each line must match what Clashes writes to the letter: window name, menu title, and the two
    // captions in the order of the menu. Three items of the File menu share ALT+D and so account
    // for three lines. A caption that changes here has to change in this list too.
    return {
        QStringLiteral("ForMain: \"E&dit\" and \"&Delete\" share ALT+D"),
        QStringLiteral("ForMain &File: \"&Default\" and \"Export as P&DF...\" share ALT+D"),
        QStringLiteral("ForMain &File: \"&Default\" and \"Start with the &Desktop\" share ALT+D"),
        QStringLiteral("ForMain &File: \"Export as P&DF...\" and \"Start with the &Desktop\" share ALT+D"),
        QStringLiteral("ForMain &File: \"Keep Running for &Alarms\" and \"&About...\" share ALT+A"),
    };
}

}  // namespace

// Languages are installed for the whole application, not for one window, so each test installs the
// language it needs before it builds its windows, and cleanup goes back to English.
class TestTranslations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void languageOfLocale_data();
    void languageOfLocale();
    void windowsInTheLanguage_data();
    void windowsInTheLanguage();
    void acceleratorsApart_data();
    void acceleratorsApart();

private:
    std::unique_ptr<TestEnv> env;
};

void TestTranslations::init() { env = std::make_unique<TestEnv>(); }

void TestTranslations::cleanup() {
    env->Check();
    env.reset();
    // The translators would outlive the environment; the C locale has no translation, so the next
    // test starts from the texts as written.
    Translations::Install(QLocale::c(), BuildFolder);
}

void TestTranslations::languageOfLocale_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("language");
    QTest::newRow("German of Germany") << QLocale(QStringLiteral("de_DE")) << QStringLiteral("de");
    // Only the language counts, not the country: Austria gets the same German as Germany. An empty
    // result stands for English, whether asked for or for want of a translation.
    QTest::newRow("German of Austria") << QLocale(QStringLiteral("de_AT")) << QStringLiteral("de");
    QTest::newRow("French of Canada") << QLocale(QStringLiteral("fr_CA")) << QStringLiteral("fr");
    QTest::newRow("English stays English") << QLocale(QStringLiteral("en_GB")) << QString();
    QTest::newRow("no translation: English") << QLocale(QStringLiteral("es_ES")) << QString();
    QTest::newRow("C") << QLocale::c() << QString();
}

void TestTranslations::languageOfLocale() {
    QFETCH(QLocale, locale);
    QFETCH(QString, language);
    QCOMPARE(Translations::LanguageFor(locale), language);
}

void TestTranslations::windowsInTheLanguage_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("diary");
    QTest::addColumn<QString>("cancel");      // a standard button, from Qt's own translations
    QTest::addColumn<QString>("lookInText");  // Qt's file dialog
    QTest::addColumn<QString>("synced");      // the sync's summary, made without a window
    // The sync's prefix "Conflict: " stays English inside the translated sentence, with only the
    // quotation marks of the language around it.
    QTest::newRow("de") << "de_DE"
                        << "&Datei"
                        << "Tagebuch"
                        << "Abbrechen"
                        << "Suchen in:"
                        << "Synchronisiert um 12:04: 3 empfangen, 1 gesendet; 2 Konflikte, als \u201eConflict: "
                           "\u201c-Kopien behalten: A, B";
    QTest::newRow("fr") << "fr_FR"
                        << "&Fichier"
                        << "Agenda"
                        << "Annuler"
                        << "Voir dans :"
                        << "Synchronis\u00e9 \u00e0 12:04\u00a0: 3 en entr\u00e9e, 1 en sortie\u00a0; 2 conflits "
                           "conserv\u00e9s en copies \u00ab\u00a0Conflict:\u00a0\u00bb\u00a0: A, B";
    QTest::newRow("en: the texts as written") << "en_US"
                                              << "&File"
                                              << "Diary"
                                              << "Cancel"
                                              << "Look in:"
                                              << "Synced 12:04: 3 in, 1 out; 2 conflicts kept as \"Conflict: \" "
                                                 "copies: A, B";
}

void TestTranslations::windowsInTheLanguage() {
    QFETCH(QString, locale);
    QFETCH(QString, file);
    QFETCH(QString, diary);
    QFETCH(QString, cancel);
    QFETCH(QString, lookInText);
    QFETCH(QString, synced);
    const QString language = Translations::Install(QLocale(locale), BuildFolder);
    // "de_DE" must give "de", while English counts as no translation and gives an empty string.
    QCOMPARE(language, locale.startsWith(u"en") ? QString() : locale.left(2));
    ForMain main(*env->common);
    QVERIFY(main.Form_Load(env->MakeDataSet()));
    QCOMPARE(main.MenFile->title(), file);
    QCOMPARE(main.CmbMode->itemText(0), diary);
    QCOMPARE(main.CmbMode->itemData(0).toString(), Mode::Diary);  // what the program compares
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
    // Qt's message box and its own file dialog, as the program shows them.
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    // The style may put an accelerator into the button's text, which the expected word lacks.
    QCOMPARE(box.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&')), cancel);
    QFileDialog files;
    // A native dialog has no Qt widgets inside, and the label looked for below would not exist.
    files.setOption(QFileDialog::DontUseNativeDialog);
    const auto* lookIn = files.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    QVERIFY(lookIn);
    QCOMPARE(lookIn->text(), lookInText);
    // Two names in the list of conflicts make the "2" of the expected sentence; 3 in, 1 out and
    // 12:04 are the other numbers in it.
    Sync::Summary summary;
    summary.in = 3;
    summary.out = 1;
    summary.conflicts = QStringList{QStringLiteral("A"), QStringLiteral("B")};
    QCOMPARE(summary.Text(QTime(12, 4)), synced);
    // Not found: the texts stay as written, and Qt's are not loaded alone.
    if (!language.isEmpty()) {
        // The test's own folder holds no translations. The language installed above must be gone
        // after this call too, or Cancel would still read "Abbrechen" or "Annuler".
        QCOMPARE(Translations::Install(QLocale(locale), {env->dir.path()}), QString());
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    }
}

void TestTranslations::acceleratorsApart_data() {
    QTest::addColumn<QString>("locale");
    QTest::newRow("en") << "en_US";
    QTest::newRow("de") << "de_DE";
    QTest::newRow("fr") << "fr_FR";
}

void TestTranslations::acceleratorsApart() {
    QFETCH(QString, locale);
    const bool english = Translations::Install(QLocale(locale), BuildFolder).isEmpty();
    ForMain main(*env->common);
    QVERIFY(main.Form_Load(env->MakeDataSet()));
    FormSet& forms = FormSet::Of(*env->common);
    QList<QWidget*> dialogs{&forms.NameDataDir(),    &forms.Calendar(), &forms.InfoPlus(),      &forms.Delete(),
                            &forms.Alphabet(),       &forms.Contacts(), &forms.Anniversaries(), &forms.Categories(),
                            &forms.CategoryDelete(), &forms.Tasks(),    &forms.WavSelect(),     &forms.DiaryNew(),
                            &forms.DiaryEdit(),      &forms.Quorvin()};
    // Both dialogs below are local and have main as parent. Being declared after it, they are
    // destroyed first and leave its list of children; the other way round main would delete
    // objects it doesn't own.
    ForPrint print(&main);
    dialogs << &print;
    ForFind find(*env->common, &main);
    dialogs << &find;
    QStringList found;
    found << WindowClashes(main, true);
    for (QWidget* dialog : dialogs) found << WindowClashes(*dialog, true);
    // An entry so far holds all the clashes of one window, or nothing. Joined and split again,
    // each clash is an entry of its own that can be matched whole against the given English ones.
    found = found.join(QLatin1Char('\n')).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The English captions are given as they are, and these of them share a key; the
    // translations keep every one apart.
    if (english)
        for (const QString& given : GivenEnglishClashes()) QVERIFY2(found.removeAll(given) == 1, qPrintable(given));
    // What is left was not expected. In English each given clash has been taken out, and had to be
    // found exactly once, so an outdated line in that list fails as well; in German and French
    // nothing is let through.
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

QUORVIN_TEST_MAIN(TestTranslations)
#include "tst_translations.moc"
