// What a new user sees of the main window: every text whole in the system's font, no
// control over another, and no maximise button on a window of fixed size.
#include "common/ModCommon.h"
#include "common/views/Views.h"
#include "forms/main/ForMain.h"
#include "platform/ClickLabel.h"
#include "platform/FlexGrid.h"
#include "storage/Database.h"
#include "support/TestEnv.h"

#include <QComboBox>
#include <QPushButton>
#include <QStyleOptionComboBox>

// Each test works on a window and data set of its own, built in init and taken down in cleanup, so
// a mode chosen or an entry added in one test can't change what the next one measures.
class TestMainLook : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void alarmedTimeWithNoteOnOneLine();
    void modeListShowsEveryMode();
    void topRowControlsDoNotOverlap_data();
    void topRowControlsDoNotOverlap();
    void rowSizePicturesFit();
    void noMaximiseButton();

private:
    // Declared before main, so that even without cleanup the window is destroyed first and the
    // common object it was built on outlives it.
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<ForMain> main;
};

void TestMainLook::init() {
    env = std::make_unique<TestEnv>();
    main = std::make_unique<ForMain>(*env->common);
    QVERIFY(main->Form_Load(env->MakeDataSet()));
}

void TestMainLook::cleanup() {
    env->Check();
    main.reset();
    env.reset();
}

// The longest text the time column has to hold: 14:05 shows as "02:05 pm", followed by "!" for the
// alarm and "+" for the note.
void TestMainLook::alarmedTimeWithNoteOnOneLine() {
    Recordset rs = env->common->Db->OpenRecordset(QStringLiteral("appointments"), RecordsetType::Dynaset);
    rs.AddNew();
    rs.SetField(u"date", env->common->Window.CurrentDate);
    rs.SetField(u"time", QTime(14, 5));
    rs.SetField(u"alarmed", true);
    rs.SetField(u"alarm", QStringLiteral("22/Dec/2026 01:55 pm"));
    rs.SetField(u"text", QStringLiteral("Bank"));
    rs.SetField(u"info_plus", QStringLiteral("papers"));
    rs.Update();
    rs.Close();
    Views::ShowDiary(*env->common, env->common->Window.CurrentDate);

    FlexGrid& grid = *main->FGrPaper;
    QCOMPARE(grid.TextMatrix(0, 0), QStringLiteral("02:05 pm ! +"));
    // Laid out as the cell draws it: 2 px margins and the grid line.
    const QFontMetrics metrics = grid.fontMetrics();
    // The width loses 5 px: two margins of 2 and one for the grid line. The height of 1000 is only
    // room to wrap into, so a text too wide for the column comes back taller than one line.
    const QRect laid =
        metrics.boundingRect(QRect(0, 0, grid.columnWidth(0) - 5, 1000), Qt::TextWordWrap, grid.TextMatrix(0, 0));
    QCOMPARE(laid.height(), metrics.height());
    // The time column may grow beyond 1200 for a wide font, but the column beside it has to give
    // up as much. At 1300 it would leave 3675, and the sum stays 4975.
    QVERIFY(grid.ColWidth(0) >= 1200);
    QCOMPARE(grid.ColWidth(0) + grid.ColWidth(1), 1200 + 3775);
}

void TestMainLook::modeListShowsEveryMode() {
    QComboBox& list = *main->CmbMode;
    QStyleOptionComboBox option;
    option.initFrom(&list);
    // The style is asked for the part of the box that shows text, without arrow and frame;
    // comparing with the whole width would pass captions that are cut off.
    const QRect field = list.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list);
    for (int i = 0; i < list.count(); ++i)
        QVERIFY2(list.fontMetrics().horizontalAdvance(list.itemText(i)) <= field.width(), qPrintable(list.itemText(i)));
}

// The names are object names, looked up with findChild, and their order in the list is the order
// the test expects on screen.
void TestMainLook::topRowControlsDoNotOverlap_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("controls");  // left to right
    QTest::newRow("dates") << Mode::Diary << QStringList{"CmbMode", "ComPrevWeek", "ComPrevDay",
                                                         "LabDate", "ComNextDay",  "ComNextWeek"};
    QTest::newRow("tasks") << Mode::Tasks << QStringList{"CmbMode", "CmbTasks"};
    QTest::newRow("letters") << Mode::Contacts
                             << QStringList{"CmbMode", "ComLastLetter", "LabLetter", "ComNextLetter", "CmbContacts"};
}

// Neighbours may share one pixel of border, as the window was drawn; the row ends inside it.
void TestMainLook::topRowControlsDoNotOverlap() {
    QFETCH(QString, mode);
    QFETCH(QStringList, controls);
    main->ChooseItem(main->CmbMode, main->CmbMode->findText(mode));
    QWidget* before = nullptr;
    for (const QString& name : controls) {
        auto* w = main->findChild<QWidget*>(name);
        QVERIFY2(w && w->isVisibleTo(main.get()), qPrintable(name));
        // right() is the last pixel inside a control: one at x 10 and 50 wide ends at 59, so the
        // next may start at 59 but not at 58. Positions count from the parent, so the controls of
        // a row must share one parent.
        if (before)
            QVERIFY2(w->x() >= before->geometry().right(), qPrintable(before->objectName() + " runs into " + name));
        before = w;
    }
    QVERIFY(before->geometry().right() < before->parentWidget()->width());
}

void TestMainLook::rowSizePicturesFit() {
    for (QPushButton* button : {main->ComSmallest, main->ComSmaller, main->ComLarger, main->ComLargest}) {
        const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        QVERIFY(!button->icon().isNull());
        // The frame takes its width on both sides: a button 24 px wide with a frame of 2 leaves 20
        // for the picture.
        QVERIFY2(button->iconSize().width() <= button->width() - 2 * frame, qPrintable(button->objectName()));
        QVERIFY2(button->iconSize().height() <= button->height() - 2 * frame, qPrintable(button->objectName()));
        // Sharp at double scale: the picture is drawn for it, not stretched.
        QCOMPARE(button->icon().pixmap(button->iconSize(), 2.0).deviceIndependentSize().toSize(), button->iconSize());
        // At ratio 2.0 an icon size of 16 x 16 needs a pixmap of 32 x 32 pixels.
        QCOMPARE(button->icon().pixmap(button->iconSize(), 2.0).devicePixelRatio(), 2.0);
    }
}

void TestMainLook::noMaximiseButton() {
    const Qt::WindowFlags flags = main->windowFlags();
    // Without CustomizeWindowHint the window manager is told to offer every button.
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    // Equal minimum and maximum sizes are what makes the window fixed, and so a maximise button
    // pointless.
    QCOMPARE(main->minimumSize(), main->maximumSize());
}

QUORVIN_TEST_MAIN(TestMainLook)
#include "tst_mainlook.moc"
