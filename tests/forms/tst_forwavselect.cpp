/*
 * Drives the alarm sound dialog with real clicks and keys, and checks which sound the data set
 * ends up with. init opens a data set, gives the dialog a fake player and fills the folder it
 * opens on; each dialog test then goes through OpenDialog, which triggers the menu item and runs
 * the test's steps while the dialog is up. The outcome is checked in two places that must agree:
 * AlarmSoundFile in env->common, which is in force now, and the data set's setting file, which is
 * read at the next opening.
 */
#include "common/ModCommon.h"
#include "common/datasets/TextFiles.h"
#include "common/rules/TimeTexts.h"
#include "common/sound/AlarmSound.h"
#include "forms/FormSet.h"
#include "forms/alarms/ForQuorvin.h"
#include "forms/alarms/ForWavSelect.h"
#include "forms/main/ForMain.h"
#include "platform/FileLists.h"
#include "platform/Twips.h"
#include "support/Entries.h"
#include "support/FakeMultimedia.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>

// Options > Alarm Sound...: browsing for a WAV file, the preview, and OK making the file the
// data set's alarm sound at once.
class TestForWavSelect : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void fullPath_data();
    void fullPath();
    void opensOnCurrentFolder();
    void okMakesTheSoundAtOnce();
    void nextAlertPlaysTheNewSound();
    void emptyFolderLeavesOkInert();
    void preview_data();
    void preview();
    void cancelAfterPreviewKeepsOldSound();
    void escapeDuringPreviewStopsTheSound();
    void unstorableChoiceKeepsOldSound_data();
    void unstorableChoiceKeepsOldSound();

private:
    // The enabled state of the three buttons in one value, so that a single comparison covers
    // them; the defaulted operator compares member by member.
    struct Buttons {
        bool play, okay, cancel;
        bool operator==(const Buttons&) const = default;
    };
    static Buttons States(const ForWavSelect& d) {
        return {d.ComPlay->isEnabled(), d.ComOkay->isEnabled(), d.ComCancel->isEnabled()};
    }
    // A click on the list's entry with that text, as the user makes it.
    static void ClickEntry(QListWidget& list, const QString& text);
    void OpenDialog(std::function<void(ForWavSelect&)> action);
    // The raw bytes, line end included, so a test sees exactly what was written. If nothing can be
    // read, "(none)" comes back, which differs from the contents expected here.
    QByteArray Setting() const { return Entries::ReadFile(dataDir + Sound::SettingFile).value_or("(none)"); }

    std::unique_ptr<TestEnv> env;
    // Kept as a plain pointer so that the tests can end a playback and see what was played.
    FakeMultimedia* mmc = nullptr;  // the dialog's
    std::unique_ptr<ForMain> main;
    QString folder;  // the process's current folder, where the dialog opens
    QString dataDir;
};

namespace {

// The sound a new data set starts with; init checks this, since the tests that expect no change
// compare with it.
const QString Before = QStringLiteral("ding.wav");

}  // namespace

void TestForWavSelect::init() {
    env = std::make_unique<TestEnv>();
    main = std::make_unique<ForMain>(*env->common);
    QVERIFY(main->Form_Load(env->MakeDataSet()));
    mmc = new FakeMultimedia;
    // Set on the dialog held by the FormSet, which is the one the menu item shows later.
    FormSet::Of(*env->common).WavSelect().UseMultimedia(mmc);
    dataDir = env->common->DataDir;
    folder = env->dir.path();
    // The files probe the list's filter and order: an extension in capitals, another type, a
    // hidden file and, below, a folder named like a sound. In plain character order "Chime.WAV"
    // would come before "bell.wav", so the expected order also proves that letter case is ignored.
    Entries::WriteFile(folder + QStringLiteral("/Chime.WAV"), "RIFF");
    Entries::WriteFile(folder + QStringLiteral("/bell.wav"), "RIFF");
    Entries::WriteFile(folder + QStringLiteral("/readme.txt"), "text");
    Entries::WriteFile(folder + QStringLiteral("/.hidden.wav"), "RIFF");
    QVERIFY(QDir(folder).mkdir(QStringLiteral("empty")));
    QVERIFY(QDir(folder).mkdir(QStringLiteral("tunes.wav")));
    QCOMPARE(env->common->AlarmSoundFile, Before);
}

void TestForWavSelect::cleanup() {
    env->Check();
    // The window was built on env->common, so it has to go before the environment.
    main.reset();
    env.reset();
}

// The text must match exactly one entry, otherwise the click would be ambiguous or go nowhere.
void TestForWavSelect::ClickEntry(QListWidget& list, const QString& text) {
    const QList<QListWidgetItem*> found = list.findItems(text, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(text));
    // The mouse event is sent to a position in the viewport, so the entry has to be scrolled into
    // sight before its rectangle is taken.
    list.scrollToItem(found.front());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(found.front()).center());
}

// The action is queued first, because the trigger shows the dialog modally and returns only after
// it has closed. The action therefore has to close the dialog itself, and may safely refer to the
// caller's local variables.
void TestForWavSelect::OpenDialog(std::function<void(ForWavSelect&)> action) {
    env->prompts.OnNextModal<ForWavSelect>(std::move(action));
    main->MenOptionsAlarmsound->trigger();
}

// Exactly one separator must stand between folder and name, whether or not the folder already ends
// in one: "/" gives "/ding.wav", not "//ding.wav".
void TestForWavSelect::fullPath_data() {
    QTest::addColumn<QString>("dirPath");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a root: no second separator") << "/"
                                                 << "/ding.wav";
    QTest::newRow("a folder") << "/home/ann/sounds"
                              << "/home/ann/sounds/ding.wav";
    QTest::newRow("a folder given with its separator") << "/home/ann/"
                                                       << "/home/ann/ding.wav";
}

void TestForWavSelect::fullPath() {
    QFETCH(QString, dirPath);
    QFETCH(QString, expected);
    QCOMPARE(Sound::FullPath(dirPath, QStringLiteral("ding.wav")), expected);
}

void TestForWavSelect::opensOnCurrentFolder() {
    QString path;
    QStringList files;
    Buttons buttons{};
    QPoint place;
    // The values are copied out and compared after the dialog has closed. A failed check in here
    // would return at once and skip the click on Cancel that closes it.
    OpenDialog([&](ForWavSelect& d) {
        path = d.Dir->Path();
        for (int i = 0; i < d.FLBWav->count(); ++i) files << d.FLBWav->item(i)->text();
        buttons = States(d);
        place = d.pos();
        d.ComCancel->click();
    });
    QCOMPARE(path, folder);
    // WAV files in any letter case, in name order; no folder, no hidden file, nothing else.
    QCOMPARE(files, (QStringList{QStringLiteral("bell.wav"), QStringLiteral("Chime.WAV")}));
    // With nothing selected there is nothing to play, yet OK is enabled; emptyFolderLeavesOkInert
    // shows what it does then.
    QCOMPARE(buttons, (Buttons{false, true, true}));
    // The dialog stands at a fixed offset from the main window's corner, 5 twips to the right and
    // 885 down, which Twips::Point turns into a position on the screen.
    QCOMPARE(place, Twips::Point(main->LeftTwips() + 5, main->TopTwips() + 885));
}

void TestForWavSelect::okMakesTheSoundAtOnce() {
    bool playAfterClick = false;
    OpenDialog([&](ForWavSelect& d) {
        ClickEntry(*d.FLBWav, QStringLiteral("Chime.WAV"));
        playAfterClick = d.ComPlay->isEnabled();
        d.ComOkay->click();
    });
    QVERIFY(playAfterClick);
    const QString chosen = folder + QStringLiteral("/Chime.WAV");
    // A chosen file is held with its full path, unlike the bare name of the default sound.
    QCOMPARE(env->common->AlarmSoundFile, chosen);
    // The file holds the path as UTF-8 on one line ended by CR LF; the reading back below must
    // drop that line end.
    QCOMPARE(Setting(), (chosen + QStringLiteral("\r\n")).toUtf8());
    // What the data set names is what opening it again reads.
    QCOMPARE(TextFiles::ReadField(dataDir + Sound::SettingFile), chosen);
}

void TestForWavSelect::nextAlertPlaysTheNewSound() {
    OpenDialog([&](ForWavSelect& d) {
        ClickEntry(*d.FLBWav, QStringLiteral("bell.wav"));
        d.ComOkay->click();
    });
    // A second fake, for the alert: the one from init belongs to the selection dialog, and its
    // record would mix up the two.
    auto* alertSound = new FakeMultimedia;
    FormSet::Of(*env->common).Quorvin().UseMultimedia(alertSound);
    const QDate today = env->clock.now.date();
    Entries::Add(*env->common->Db, QStringLiteral("appointments"),
                 {{QStringLiteral("date"), today},
                  {QStringLiteral("time"), QTime(9, 30)},
                  {QStringLiteral("alarmed"), true},
                  {QStringLiteral("alarm"), TimeTexts::AlarmText(today, QTime(9, 30), 10)},
                  {QStringLiteral("text"), QStringLiteral("dentist")}});
    env->prompts.OnNextModal<ForQuorvin>([&](ForQuorvin& f) {
        // The sound may start only after the alert is up, so the event loop is run until it plays.
        // Ending it before OK is clicked leaves no playback open when the alert goes.
        QTRY_VERIFY(alertSound->Playing());
        alertSound->Finish();
        f.ComOkay->click();
    });
    // 9:30 less a lead of 10 minutes is 9:20, so ten seconds past that the alarm is due. The clock
    // is set before the handler is called, since the handler goes by it.
    env->clock.now = QDateTime(today, QTime(9, 20, 10));
    main->TimMain_Timer();
    // Exactly one playback, and of the file just chosen, without the data set being opened again.
    QCOMPARE(alertSound->Played, QStringList{folder + QStringLiteral("/bell.wav")});
}

void TestForWavSelect::emptyFolderLeavesOkInert() {
    QString opened;
    int files = -1;
    bool playEnabled = true;
    bool openAfterOk = false;
    OpenDialog([&](ForWavSelect& d) {
        // A file is selected first, so that changing the folder has a selection to lose; Play must
        // be disabled again afterwards.
        ClickEntry(*d.FLBWav, QStringLiteral("bell.wav"));
        ClickEntry(*d.Dir, QStringLiteral("empty"));  // one click opens it
        opened = d.Dir->Path();
        files = d.FLBWav->count();
        playEnabled = d.ComPlay->isEnabled();
        // With no file selected, OK neither closes the dialog nor stores anything, which is why
        // Cancel is needed to end it.
        d.ComOkay->click();
        openAfterOk = d.isVisible();
        d.ComCancel->click();
    });
    QCOMPARE(opened, folder + QStringLiteral("/empty"));
    QCOMPARE(files, 0);
    QVERIFY(!playEnabled);
    QVERIFY(openAfterOk);
    QCOMPARE(env->common->AlarmSoundFile, Before);
    QCOMPARE(Setting(), QByteArray("ding.wav\r\n"));

    // The next showing starts again at the current folder.
    QString reopened;
    OpenDialog([&](ForWavSelect& d) {
        reopened = d.Dir->Path();
        d.ComCancel->click();
    });
    // The folder browsed to before is forgotten, although the dialog was left there.
    QCOMPARE(reopened, folder);
}

void TestForWavSelect::preview_data() {
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QStringList>("played");
    QTest::addColumn<int>("beeps");
    // Only the name below the test folder, because Qt calls a data function before init, when that
    // folder is not yet known. The test puts the folder in front.
    const QStringList bell{QStringLiteral("/bell.wav")};
    QTest::newRow("played to its end") << "Successful" << bell << 0;
    QTest::newRow("the control fails: one beep") << "Failure" << bell << 1;
    QTest::newRow("the file vanished: one beep, nothing played") << "vanished" << QStringList() << 1;
}

// Play disables the three buttons until the control reports the end, whatever the report.
void TestForWavSelect::preview() {
    QFETCH(QString, outcome);
    QFETCH(QStringList, played);
    QFETCH(int, beeps);
    Buttons playing{};
    Buttons after{};
    OpenDialog([&](ForWavSelect& d) {
        ClickEntry(*d.FLBWav, QStringLiteral("bell.wav"));
        // Removed after the click, so the list still offers the file when Play is pressed.
        if (outcome == QLatin1String("vanished")) QFile::remove(folder + QStringLiteral("/bell.wav"));
        d.ComPlay->click();
        playing = States(d);
        // A vanished file never starts, so there is no playback to end in that row.
        if (mmc->Playing())
            mmc->Finish(outcome == QLatin1String("Failure") ? Multimedia::Failure : Multimedia::Successful);
        after = States(d);
        d.ComCancel->click();
    });
    for (QString& file : played) file.prepend(folder);
    QCOMPARE(mmc->Played, played);
    QCOMPARE(env->prompts.Beeps, beeps);
    // While a sound plays, the three buttons are disabled; if nothing could be played, they never
    // change.
    QCOMPARE(playing, played.isEmpty() ? (Buttons{true, true, true}) : (Buttons{false, false, false}));
    QCOMPARE(after, (Buttons{true, true, true}));
}

void TestForWavSelect::cancelAfterPreviewKeepsOldSound() {
    OpenDialog([&](ForWavSelect& d) {
        ClickEntry(*d.FLBWav, QStringLiteral("Chime.WAV"));
        d.ComPlay->click();
        mmc->Finish();
        d.ComCancel->click();
    });
    QCOMPARE(mmc->Played, QStringList{folder + QStringLiteral("/Chime.WAV")});
    // The preview works on the selection alone: Cancel leaves both the sound in force and the file
    // as they were.
    QCOMPARE(env->common->AlarmSoundFile, Before);
    QCOMPARE(Setting(), QByteArray("ding.wav\r\n"));
}

void TestForWavSelect::escapeDuringPreviewStopsTheSound() {
    bool playingAfterEscape = true;
    bool shownAfterEscape = false;
    Buttons afterDone{};
    OpenDialog([&](ForWavSelect& d) {
        ClickEntry(*d.FLBWav, QStringLiteral("bell.wav"));
        d.ComPlay->click();
        // The first Escape only stops the sound, and the dialog stays open. The second one below,
        // sent once the end is reported, closes it.
        QTest::keyClick(&d, Qt::Key_Escape);
        playingAfterEscape = mmc->Playing();
        shownAfterEscape = d.isVisible();
        // The fake does not report the stop by itself, so the test does; the buttons come back
        // only with that report.
        mmc->Finish(Multimedia::Aborted);  // as the real control reports a Close
        afterDone = States(d);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    QVERIFY(!playingAfterEscape);
    QVERIFY(shownAfterEscape);
    QCOMPARE(afterDone, (Buttons{true, true, true}));
    // A preview that the user stops is no failure, so it does not beep, unlike the failed ones.
    QCOMPARE(env->prompts.Beeps, 0);
    QCOMPARE(env->common->AlarmSoundFile, Before);
}

void TestForWavSelect::unstorableChoiceKeepsOldSound_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");  // its beginning
    // The placeholders stand for folders that init has yet to make when the rows are written; the
    // test replaces them.
    QTest::newRow("wav_name.dat cannot be replaced (a folder stands in its place)")
        << "bell.wav"
        << "The file '<data>wav_name.dat' cannot be written";
    QTest::newRow("a name with a line break, which the one-line file cannot hold")
        << "two\nlines.wav"
        << "The path '<folder>/two\nlines.wav' cannot be stored: it holds a line break.";
}

// The failure is shown, the dialog stays open, and the sound in force is the one before.
void TestForWavSelect::unstorableChoiceKeepsOldSound() {
    QFETCH(QString, file);
    QFETCH(QString, message);
    message.replace(QStringLiteral("<data>"), dataDir).replace(QStringLiteral("<folder>"), folder);
    const QByteArray before = Setting();
    if (file == QLatin1String("bell.wav")) {
        QVERIFY(QFile::remove(dataDir + Sound::SettingFile));
        // A folder under the setting file's name makes the write fail whatever rights the user
        // has.
        QVERIFY(QDir(dataDir).mkdir(Sound::SettingFile));
    } else {
        Entries::WriteFile(folder + QLatin1Char('/') + file, "RIFF");
    }
    bool openAfterOk = false;
    OpenDialog([&](ForWavSelect& d) {
        ClickEntry(*d.FLBWav, file);
        d.ComOkay->click();
        openAfterOk = d.isVisible();
        d.ComCancel->click();
    });
    QVERIFY(openAfterOk);
    const QStringList shown = env->prompts.TakeTexts();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.front().startsWith(message), qPrintable(shown.front()));
    QCOMPARE(env->common->AlarmSoundFile, Before);
    // In the other row the setting file was replaced by a folder, so there are no old contents
    // left to compare.
    if (file != QLatin1String("bell.wav")) QCOMPARE(Setting(), before);
}

QUORVIN_TEST_MAIN(TestForWavSelect)
#include "tst_forwavselect.moc"
