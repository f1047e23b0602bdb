#include "ForMain.h"

#include "RowSizeIcons.h"
#include "StartupTrace.h"
#include "base/Error.h"
#include "common/ModCommon.h"
#include "common/alarms/AlarmScan.h"
#include "common/categories/Categories.h"
#include "common/copy/Copy.h"
#include "common/datasets/DataSets.h"
#include "common/deletion/Deletion.h"
#include "common/editors/Anniversaries.h"
#include "common/editors/Contacts.h"
#include "common/editors/DiaryEntries.h"
#include "common/editors/Tasks.h"
#include "common/notes/InfoPlus.h"
#include "common/pickers/PickDate.h"
#include "common/rules/DateFormats.h"
#include "common/rules/Letters.h"
#include "common/sound/AlarmSound.h"
#include "common/sync/SyncState.h"
#include "common/views/Views.h"
#include "forms/FormControls.h"
#include "forms/FormSet.h"
#include "forms/Wire.h"
#include "forms/dialogs/ForFind.h"
#include "forms/main/SyncPanel.h"
#include "platform/ClickLabel.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/Frames.h"
#include "platform/Prompts.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

using Mode::Anniversaries;
using Mode::Contacts;
using Mode::Diary;
using Mode::Tasks;

constexpr int SmallestRowTwips = 240;
constexpr int LargestRowTwips = 1950;
constexpr int RowStepTwips = 190;

template <typename Widget>
Widget* Place(Widget* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(Twips::Rect(left, top, width, height));
    return widget;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                    int height) {
    return Place(new QPushButton(caption, parent), name, left, top, width, height);
}

ClickLabel* DateLabel(QWidget* parent, const char* name, int left, int top, int width, int height) {
    return Place(new ClickLabel(parent), name, left, top, width, height);
}

QAction* MenuItem(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

}  // namespace

ForMain::ForMain(ModCommon& common, QWidget* parent) : QMainWindow(parent), common_(common) {
    setObjectName(QStringLiteral("ForMain"));
    setWindowTitle(QStringLiteral("Quorvin"));
    if (!common_.Forms) ownForms_ = std::make_unique<FormSet>(common_);
    BuildControls();
    FormControls::FitCaptions(*this);
    BuildMenus();
    common_.Main = this;
    StartupTrace::WatchFirstFrame(*this);
}

ForMain::~ForMain() {
    sync_.reset();  // a running sync ends while the window is whole
    if (common_.Main == this) common_.Main = nullptr;
    ownForms_.reset();
}

void ForMain::BuildControls() {
    auto* paper = new QWidget(this);
    paper->setFixedSize(Twips::Size(5640, 3585));
    setCentralWidget(paper);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setWindowFlags(Frames::MainWindow);
    setAcceptDrops(true);  // iCalendar and vCard files, to import

    CmbMode = Place(new QComboBox(paper), "CmbMode", 120, 120, 1455, 315);
    for (const QString& mode : {Diary, Anniversaries, Tasks, Contacts}) CmbMode->addItem(Mode::Caption(mode), mode);

    ComPrevWeek = Button(paper, "ComPrevWeek", QStringLiteral("<<"), 1680, 120, 375, 315);
    ComPrevDay = Button(paper, "ComPrevDay", QStringLiteral("<"), 2040, 120, 375, 315);
    LabDate = DateLabel(paper, "LabDate", 2400, 120, 2415, 315);
    ComNextDay = Button(paper, "ComNextDay", QStringLiteral(">"), 4800, 120, 375, 315);
    ComNextWeek = Button(paper, "ComNextWeek", QStringLiteral(">>"), 5160, 120, 375, 315);

    CmbTasks = Place(new QComboBox(paper), "CmbTasks", 1680, 120, 3855, 315);
    ComLastLetter = Button(paper, "ComLastLetter", QStringLiteral("<"), 1680, 120, 375, 315);
    LabLetter = DateLabel(paper, "LabLetter", 2040, 120, 495, 315);
    LabLetter->setText(QStringLiteral("A"));
    ComNextLetter = Button(paper, "ComNextLetter", QStringLiteral(">"), 2520, 120, 375, 315);
    CmbContacts = Place(new QComboBox(paper), "CmbContacts", 3000, 120, 2535, 315);

    ComSmallest = Button(paper, "ComSmallest", QString(), 120, 600, 255, 615);
    ComSmaller = Button(paper, "ComSmaller", QString(), 120, 1200, 255, 615);
    ComLarger = Button(paper, "ComLarger", QString(), 120, 1800, 255, 615);
    ComLargest = Button(paper, "ComLargest", QString(), 120, 2400, 255, 615);
    const std::pair<QPushButton*, RowSize> sizeButtons[] = {{ComSmallest, RowSize::Smallest},
                                                            {ComSmaller, RowSize::Smaller},
                                                            {ComLarger, RowSize::Larger},
                                                            {ComLargest, RowSize::Largest}};
    for (const auto& [button, size] : sizeButtons) {
        button->setIcon(RowSizeIcon(size));
        button->setIconSize(RowSizeIconSize());
        button->setEnabled(false);
    }

    FGrPaper = Place(new FlexGrid(11, 3, paper), "FGrPaper", 360, 600, 5175, 2400);
    FitModeList();

    ComNew = Button(paper, "ComNew", tr("&New"), 120, 3120, 1335, 375);
    ComEdit = Button(paper, "ComEdit", tr("E&dit"), 1440, 3120, 1335, 375);
    ComDelete = Button(paper, "ComDelete", tr("&Delete"), 2760, 3120, 1335, 375);
    ComInfoPlus = Button(paper, "ComInfoPlus", tr("Info &Plus"), 4200, 3120, 1335, 375);
    for (QPushButton* button : {ComEdit, ComDelete, ComInfoPlus}) button->setEnabled(false);

    TimMain = new QTimer(this);
    TimMain->setObjectName(QStringLiteral("TimMain"));
    TimMain->setInterval(40000);

    for (QWidget* w :
         {static_cast<QWidget*>(CmbTasks), static_cast<QWidget*>(ComLastLetter), static_cast<QWidget*>(LabLetter),
          static_cast<QWidget*>(ComNextLetter), static_cast<QWidget*>(CmbContacts)})
        w->hide();

    Wire(common_, CmbMode, &QComboBox::activated, this, &ForMain::CmbMode_Click);
    Wire(common_, CmbTasks, &QComboBox::activated, this, &ForMain::CmbTasks_Click);
    Wire(common_, CmbContacts, &QComboBox::activated, this, &ForMain::CmbContacts_Click);
    Wire(common_, ComPrevDay, &QPushButton::clicked, this, &ForMain::ComPrevDay_Click);
    Wire(common_, ComNextDay, &QPushButton::clicked, this, &ForMain::ComNextDay_Click);
    Wire(common_, ComPrevWeek, &QPushButton::clicked, this, &ForMain::ComPrevWeek_Click);
    Wire(common_, ComNextWeek, &QPushButton::clicked, this, &ForMain::ComNextWeek_Click);
    Wire(common_, LabDate, &ClickLabel::Click, this, &ForMain::LabDate_Click);
    Wire(common_, ComLastLetter, &QPushButton::clicked, this, &ForMain::ComLastLetter_Click);
    Wire(common_, ComNextLetter, &QPushButton::clicked, this, &ForMain::ComNextLetter_Click);
    Wire(common_, LabLetter, &ClickLabel::Click, this, &ForMain::LabLetter_Click);
    Wire(common_, ComNew, &QPushButton::clicked, this, &ForMain::ComNew_Click);
    Wire(common_, ComEdit, &QPushButton::clicked, this, &ForMain::ComEdit_Click);
    Wire(common_, ComDelete, &QPushButton::clicked, this, &ForMain::ComDelete_Click);
    Wire(common_, ComInfoPlus, &QPushButton::clicked, this, &ForMain::ComInfoPlus_Click);
    Wire(common_, FGrPaper, &FlexGrid::Click, this, &ForMain::FGrPaper_Click);
    Wire(common_, ComSmallest, &QPushButton::clicked, this, &ForMain::ComSmallest_Click);
    Wire(common_, ComSmaller, &QPushButton::clicked, this, &ForMain::ComSmaller_Click);
    Wire(common_, ComLarger, &QPushButton::clicked, this, &ForMain::ComLarger_Click);
    Wire(common_, ComLargest, &QPushButton::clicked, this, &ForMain::ComLargest_Click);
    // Queued: an alert that the scan shows waits in an event loop of its own, and a timer never
    // ticks again inside its own handler, so the scan must not run there: later minutes could
    // then not join the open alert.
    Wire(common_, TimMain, &QTimer::timeout, this, &ForMain::TimMain_Timer, Qt::QueuedConnection);
}

// "Anniversaries" is wider in the system's font than the mode list was drawn for. The list
// grows into the controls beside it: those before a label or category list move right, and
// the label or list gives up the width (a long date is drawn smaller, see FitLabel).
void ForMain::FitModeList() {
    const int extra = CmbMode->sizeHint().width() - CmbMode->width();
    if (extra <= 0) return;
    CmbMode->resize(CmbMode->width() + extra, CmbMode->height());
    for (QWidget* w :
         {static_cast<QWidget*>(ComPrevWeek), static_cast<QWidget*>(ComPrevDay), static_cast<QWidget*>(ComLastLetter),
          static_cast<QWidget*>(LabLetter), static_cast<QWidget*>(ComNextLetter)})
        w->move(w->x() + extra, w->y());
    for (QWidget* w :
         {static_cast<QWidget*>(LabDate), static_cast<QWidget*>(CmbTasks), static_cast<QWidget*>(CmbContacts)})
        w->setGeometry(w->geometry().adjusted(extra, 0, 0, 0));
}

void ForMain::BuildMenus() {
    MenFile = menuBar()->addMenu(tr("&File"));
    MenFile->setObjectName(QStringLiteral("MenFile"));
    MenFileNew = MenuItem(MenFile, "MenFileNew", tr("&New..."));
    MenFileOpen = MenuItem(MenFile, "MenFileOpen", tr("&Open..."));
    MenFileDefault = MenuItem(MenFile, "MenFileDefault", tr("&Default"));
    MenFileExport = MenuItem(MenFile, "MenFileExport", tr("&Export..."));
    MenFileImport = MenuItem(MenFile, "MenFileImport", tr("&Import..."));
    BuildPrintMenus();
    MenFileSyncSettings = MenuItem(MenFile, "MenFileSyncSettings", tr("S&ync Settings..."));
    MenFileSyncNow = MenuItem(MenFile, "MenFileSyncNow", tr("&Sync Now"));
    MenFileSyncNow->setShortcut(QKeySequence(Qt::Key_F5));
    MenFileRestore = MenuItem(MenFile, "MenFileRestore", tr("&Restore from Backup..."));
    MenFile->addSeparator()->setObjectName(QStringLiteral("MenFileSep1"));
    MenFileAbout = MenuItem(MenFile, "MenFileAbout", tr("&About..."));
    MenFile->addSeparator()->setObjectName(QStringLiteral("MenFileSep2"));
    MenFileExit = MenuItem(MenFile, "MenFileExit", tr("E&xit"));

    MenEdit = menuBar()->addMenu(tr("&Edit"));
    MenEdit->setObjectName(QStringLiteral("MenEdit"));
    MenEditCategories = MenuItem(MenEdit, "MenEditCategories", tr("Ca&tegories..."));
    MenEditDelete = MenuItem(MenEdit, "MenEditDelete", tr("&Delete..."));
    MenEditFind = MenuItem(MenEdit, "MenEditFind", tr("&Find..."));
    MenEditFind->setShortcut(QKeySequence::Find);
    MenEdit->addSeparator()->setObjectName(QStringLiteral("MenEditSep1"));
    MenEditCopy = MenuItem(MenEdit, "MenEditCopy", tr("&Copy"));
    MenEditCopyemail = MenuItem(MenEdit, "MenEditCopyemail", tr("Copy &Email"));
    MenEditCopy->setEnabled(false);
    MenEditCopyemail->setEnabled(false);

    MenOptions = menuBar()->addMenu(tr("&Options"));
    MenOptions->setObjectName(QStringLiteral("MenOptions"));
    MenOptionsAlarmsound = MenuItem(MenOptions, "MenOptionsAlarmsound", tr("&Alarm Sound..."));

    Wire(common_, MenFileNew, &QAction::triggered, this, &ForMain::MenFileNew_Click);
    Wire(common_, MenFileOpen, &QAction::triggered, this, &ForMain::MenFileOpen_Click);
    Wire(common_, MenFileDefault, &QAction::triggered, this, &ForMain::MenFileDefault_Click);
    Wire(common_, MenFileExport, &QAction::triggered, this, &ForMain::MenFileExport_Click);
    Wire(common_, MenFileImport, &QAction::triggered, this, &ForMain::MenFileImport_Click);
    Wire(common_, MenFileSyncSettings, &QAction::triggered, this, &ForMain::MenFileSyncSettings_Click);
    Wire(common_, MenFileSyncNow, &QAction::triggered, this, &ForMain::MenFileSyncNow_Click);
    Wire(common_, MenFileRestore, &QAction::triggered, this, &ForMain::MenFileRestore_Click);
    Wire(common_, MenFileAbout, &QAction::triggered, this, &ForMain::MenFileAbout_Click);
    Wire(common_, MenFileExit, &QAction::triggered, this, &ForMain::MenFileExit_Click);
    Wire(common_, MenEditFind, &QAction::triggered, this, &ForMain::MenEditFind_Click);
    Wire(common_, MenEditCategories, &QAction::triggered, this, &ForMain::MenEditCategories_Click);
    Wire(common_, MenEditDelete, &QAction::triggered, this, &ForMain::MenEditDelete_Click);
    Wire(common_, MenEditCopy, &QAction::triggered, this, &ForMain::MenEditCopy_Click);
    Wire(common_, MenEditCopyemail, &QAction::triggered, this, &ForMain::MenEditCopyemail_Click);
    Wire(common_, MenOptionsAlarmsound, &QAction::triggered, this, &ForMain::MenOptionsAlarmsound_Click);
    BuildTrayMenus();
}

QWidget* ForMain::Window() {
    Reveal();
    return this;
}

// Placing from the window shows it, even from a const caller: it is where the window stands.
int ForMain::TopTwips() const {
    const_cast<ForMain*>(this)->Reveal();
    return Twips::FromPixels(Frames::FrameGeometry(*this).top());
}

int ForMain::LeftTwips() const {
    const_cast<ForMain*>(this)->Reveal();
    return Twips::FromPixels(Frames::FrameGeometry(*this).left());
}

// The window is shown with its content, so its first frame is never an empty one; a message
// or dialog placed from it before then shows it at that moment, and waits for the window
// manager to place it once. Only the first time: a window hidden later stays hidden.
void ForMain::Reveal() {
    ShowFirstTime();
    if (placed_) return;
    placed_ = true;
    Frames::WaitUntilPlaced(*this);
}

void ForMain::ShowFirstTime() {
    if (shown_) return;
    shown_ = true;
    ShowAtStart();
}

// ---- start-up and reset

bool ForMain::Form_Load(const QString& arguments) {
    // Column 0 holds at least the widest time with its alarm and note marks ("02:05 pm ! +")
    // and a task's priority and due date with its mark, in the sheet's font; column 1 gives
    // up what it takes.
    const QString dueDate = DateFormats::Format(QDate(2000, 12, 28), DateFormats::ShortDate);
    const int first = std::max({1200, FGrPaper->TextTwips(QStringLiteral("00:00 am ! +")),
                                FGrPaper->TextTwips(QStringLiteral("00:00 pm ! +")),
                                FGrPaper->TextTwips(QStringLiteral("(8) ") + dueDate + QStringLiteral(" +"))});
    FGrPaper->SetColWidth(0, first);
    FGrPaper->SetColWidth(1, 1200 + 3775 - first);
    FGrPaper->SetColAlignment(0, FlexGrid::LeftTop);
    FGrPaper->SetColAlignment(1, FlexGrid::LeftTop);
    // A data set that another Quorvin of the user holds: that one shows its window instead.
    if (AskHolderToShow(arguments)) return false;

    if (arguments.isEmpty()) {
        if (!DataSets::LocateDataSet(common_)) return false;
    } else if (FolderMissing(arguments)) {
        common_.Warn(tr("Shortcut specifies an Quorvin data set folder name that doesn't exist."));
        return false;
    } else {
        // DataDir is always a full path, also when the folder was given relative to the current one.
        common_.DataDir = Paths::WithSeparator(QFileInfo(arguments).absoluteFilePath());
    }

    common_.AnniversaryDays = 14;
    common_.TimeFormat = QStringLiteral("hh:mm am/pm");
    // Shown before the data set is taken over, so that the window manager frames and maps it
    // while the day is read: no event is handled in between, so the first frame, painted from
    // the event loop, already holds the day. It is named once the data set is open.
    if (!StartInBackground) ShowFirstTime();
    if (!DataSets::OpenDataSet(common_, common_.DataDir)) {
        common_.Warn(tr("Failed to open Quorvin data set."));
        // A new data set, if one is made, comes with the caption, the timer and the reset.
        const bool made = MenFileNew_Click();
        SetUpDesktopAfterFirstFrame();
        return made;
    }
    ShowCaption();
    TimMain->start();
    Reset();
    ShowFirstTime();
    SetUpDesktopAfterFirstFrame();
    return true;
}

void ForMain::Reset() {
    // A data set just opened is scanned from the current minute on.
    LastScanMinute = QDateTime();
    common_.Window.SelectedRow = -1;
    common_.Window.SelectedRowHeight = SmallestRowTwips;
    common_.Window.CurrentMode = Diary;
    CmbMode->setCurrentIndex(CmbMode->findData(Diary));
    ShowModeControls(Diary);
    common_.Window.ContactCategory.clear();
    common_.Window.TaskCategory.clear();
    common_.Trapped([this] {
        Views::FillTaskCategories(common_);
        Views::FillContactCategories(common_);
    });
    Views::ShowDate(common_, common_.Time.Today());
    // The sync module is loaded only for a data set that syncs, and not on the way to the
    // window's first frame.
    common_.Trapped([this] {
        if (!sync_ && !Sync::State::ReadSettings(*common_.Db).Configured()) return;
        QTimer::singleShot(0, this, [this] { common_.Trapped([this] { Syncing().Attach(); }); });
    });
}

// ---- modes

void ForMain::ShowModeControls(const QString& mode) {
    const bool dates = mode == Diary || mode == Anniversaries;
    for (QWidget* w :
         {static_cast<QWidget*>(ComPrevWeek), static_cast<QWidget*>(ComPrevDay), static_cast<QWidget*>(LabDate),
          static_cast<QWidget*>(ComNextDay), static_cast<QWidget*>(ComNextWeek)})
        w->setVisible(dates);
    CmbTasks->setVisible(mode == Tasks);
    for (QWidget* w : {static_cast<QWidget*>(ComLastLetter), static_cast<QWidget*>(LabLetter),
                       static_cast<QWidget*>(ComNextLetter), static_cast<QWidget*>(CmbContacts)})
        w->setVisible(mode == Contacts);
}

void ForMain::ChooseItem(QComboBox* list, int index) {
    list->setCurrentIndex(index);
    if (list == CmbMode)
        CmbMode_Click();
    else if (list == CmbTasks)
        CmbTasks_Click();
    else if (list == CmbContacts)
        CmbContacts_Click();
}

void ForMain::CmbMode_Click() {
    const QString chosen = CmbMode->currentData().toString();
    if (chosen == common_.Window.CurrentMode) return;
    ShowModeControls(chosen);
    common_.Window.CurrentMode = chosen;
    if (chosen == Diary)
        Views::ShowDiary(common_, common_.Window.CurrentDate);
    else if (chosen == Anniversaries)
        Views::ShowAnniversaries(common_, common_.Window.CurrentDate);
    else if (chosen == Tasks)
        ChooseCategory(CmbTasks, BuiltInCategory(u"task_cat"));
    else if (chosen == Contacts)
        ChooseCategory(CmbContacts, BuiltInCategory(u"contact_cat"));
}

void ForMain::ChooseCategory(QComboBox* list, const QString& builtIn) {
    if (list->currentIndex() >= 0) {
        if (list == CmbTasks)
            Views::ShowTasks(common_);
        else
            Views::ShowContacts(common_);
        return;
    }
    const int first = list->itemText(0) == AllCategories() ? 0 : list->findText(builtIn);
    ChooseItem(list, first);
}

void ForMain::CmbTasks_Click() {
    if (CmbTasks->currentText() == common_.Window.TaskCategory) return;
    common_.Window.TaskCategory = CmbTasks->currentText();
    Views::ShowTasks(common_);
}

void ForMain::CmbContacts_Click() {
    if (CmbContacts->currentText() == common_.Window.ContactCategory) return;
    common_.Window.ContactCategory = CmbContacts->currentText();
    Views::ShowContacts(common_);
}

// ---- dates

void ForMain::ComPrevDay_Click() { Views::ShowDate(common_, common_.Window.CurrentDate.addDays(-1)); }
void ForMain::ComNextDay_Click() { Views::ShowDate(common_, common_.Window.CurrentDate.addDays(1)); }
void ForMain::ComPrevWeek_Click() { Views::ShowDate(common_, common_.Window.CurrentDate.addDays(-7)); }
void ForMain::ComNextWeek_Click() { Views::ShowDate(common_, common_.Window.CurrentDate.addDays(7)); }

void ForMain::LabDate_Click() {
    const QString picked = Pickers::PickDate(common_, TopTwips() + 245, LeftTwips() + 1130, common_.Window.CurrentDate);
    if (!picked.isEmpty()) Views::ShowDate(common_, DateFormats::ParseDate(picked));
}

// ---- contacts letter

void ForMain::ComLastLetter_Click() {
    LabLetter->setText(Letters::PreviousLetter(LabLetter->text()));
    Views::ShowContacts(common_);
}

void ForMain::ComNextLetter_Click() {
    LabLetter->setText(Letters::NextLetter(LabLetter->text()));
    Views::ShowContacts(common_);
}

// The picker writes the letter it was given into LabLetter; the same letter, or Cancel,
// leaves the view and its selection as they were.
void ForMain::LabLetter_Click() {
    const QString remembered = LabLetter->text();
    QDialog& picker = common_.Forms->Alphabet();
    picker.move(Twips::Point(LeftTwips() + 1275, TopTwips() + 725));
    common_.Ui.ShowModal(picker);
    if (LabLetter->text() != remembered)
        Views::ShowContacts(common_);  // rows back to 240 twips, nothing selected, then the new letter
}

// ---- New and Edit

ForMain::EditorPlace ForMain::EditorFor(bool isNew) const {
    const QString& mode = common_.Window.CurrentMode;
    if (mode == Diary) {
        if (isNew) return {QStringLiteral("ForDiaryNew"), 65, 480};
        const bool anniversary = FGrPaper->TextMatrix(common_.Window.SelectedRow, 0).startsWith(QLatin1Char('('));
        return {anniversary ? QStringLiteral("ForAnniversaries") : QStringLiteral("ForDiaryEdit"), 365, 480};
    }
    if (mode == Anniversaries) return {QStringLiteral("ForAnniversaries"), 365, 480};
    if (mode == Tasks) return {QStringLiteral("ForTasks"), 365, 480};
    return {QStringLiteral("ForContacts"), 0, 480};
}

namespace {

// The main window places the editor of its mode before the editor's routine shows it.
void PlaceEditor(const ForMain& form, QWidget& editor, bool isNew) {
    const ForMain::EditorPlace place = form.EditorFor(isNew);
    editor.move(Twips::Point(form.LeftTwips() + place.left, form.TopTwips() + place.top));
}

}  // namespace

void ForMain::ComNew_Click() {
    const QString& mode = common_.Window.CurrentMode;
    if (mode == Diary) {
        PlaceEditor(*this, FormSet::Of(common_).DiaryNew(), true);
        Editors::NewDiaryEntry(common_);
    } else if (mode == Anniversaries) {
        PlaceEditor(*this, FormSet::Of(common_).Anniversaries(), true);
        Editors::EditAnniversary(common_, QStringLiteral("New"));
    } else if (mode == Tasks) {
        PlaceEditor(*this, FormSet::Of(common_).Tasks(), true);
        Editors::EditTask(common_, QStringLiteral("New"));
    } else {
        PlaceEditor(*this, FormSet::Of(common_).Contacts(), true);
        Editors::EditContact(common_, QStringLiteral("New"));
    }
}

void ForMain::ComEdit_Click() {
    const QString& mode = common_.Window.CurrentMode;
    if (mode == Diary) {
        if (EditorFor(false).form == QLatin1String("ForAnniversaries")) {
            PlaceEditor(*this, FormSet::Of(common_).Anniversaries(), false);
            Editors::EditAnniversary(common_, QStringLiteral("Edit"));
        } else {
            PlaceEditor(*this, FormSet::Of(common_).DiaryEdit(), false);
            Editors::EditDiaryEntry(common_);
        }
    } else if (mode == Anniversaries) {
        PlaceEditor(*this, FormSet::Of(common_).Anniversaries(), false);
        Editors::EditAnniversary(common_, QStringLiteral("Edit"));
    } else if (mode == Tasks) {
        PlaceEditor(*this, FormSet::Of(common_).Tasks(), false);
        Editors::EditTask(common_, QStringLiteral("Edit"));
    } else {
        PlaceEditor(*this, FormSet::Of(common_).Contacts(), false);
        Editors::EditContact(common_, QStringLiteral("Edit"));
    }
}

// ---- Delete, Info Plus and Edit > Delete...

void ForMain::ComDelete_Click() { Deletion::DeleteSelectedEntry(common_); }
void ForMain::ComInfoPlus_Click() { Notes::EditInfoPlus(common_); }
void ForMain::MenEditDelete_Click() { Deletion::ShowDeleteRange(common_); }

// ---- Copy, Copy Email and the alarm sound

void ForMain::MenEditCopy_Click() { Copy::CopySelectedEntry(common_); }
void ForMain::MenEditCopyemail_Click() { Copy::CopySelectedEmail(common_); }
void ForMain::MenOptionsAlarmsound_Click() { Sound::ShowAlarmSound(common_); }

// ---- selection and row sizing

namespace {

void MarkRow(FlexGrid& grid, int row, const QColor& colour) {
    grid.SetRow(row);
    for (int col = 0; col <= 1; ++col) {
        grid.SetCol(col);
        grid.SetCellBackColor(colour);
    }
}

}  // namespace

void ForMain::FGrPaper_Click() {
    const int row = FGrPaper->Row();
    if (FGrPaper->TextMatrix(row, 2).isEmpty() || row == common_.Window.SelectedRow) return;
    MenEditCopy->setEnabled(true);
    if (common_.Window.CurrentMode == Contacts) MenEditCopyemail->setEnabled(true);
    if (common_.Window.SelectedRow == -1) {
        ComSmallest->setEnabled(common_.Window.SelectedRowHeight > SmallestRowTwips);
        ComSmaller->setEnabled(common_.Window.SelectedRowHeight > SmallestRowTwips);
        ComLarger->setEnabled(common_.Window.SelectedRowHeight < LargestRowTwips);
        ComLargest->setEnabled(common_.Window.SelectedRowHeight < LargestRowTwips);
        for (QPushButton* button : {ComEdit, ComDelete, ComInfoPlus}) button->setEnabled(true);
    } else {
        MarkRow(*FGrPaper, common_.Window.SelectedRow, Qt::white);
        FGrPaper->SetRowHeight(common_.Window.SelectedRow, SmallestRowTwips);
    }
    MarkRow(*FGrPaper, row, QApplication::palette().color(QPalette::Button));
    FGrPaper->SetCol(0);
    FGrPaper->SetRowHeight(row, common_.Window.SelectedRowHeight);
    common_.Window.SelectedRow = qint16(row);
}

namespace {

// Each size button changes the height, applies it to the selected row, and leaves enabled
// the buttons that can still change it.
void ResizeSelectedRow(ForMain& form, ModCommon& common, int twips) {
    common.Window.SelectedRowHeight = qint16(twips);
    form.FGrPaper->SetRowHeight(common.Window.SelectedRow, twips);
    const bool canShrink = twips > SmallestRowTwips;
    const bool canGrow = twips < LargestRowTwips;
    form.ComSmallest->setEnabled(canShrink);
    form.ComSmaller->setEnabled(canShrink);
    form.ComLarger->setEnabled(canGrow);
    form.ComLargest->setEnabled(canGrow);
}

}  // namespace

void ForMain::ComSmallest_Click() { ResizeSelectedRow(*this, common_, SmallestRowTwips); }
void ForMain::ComSmaller_Click() { ResizeSelectedRow(*this, common_, common_.Window.SelectedRowHeight - RowStepTwips); }
void ForMain::ComLarger_Click() { ResizeSelectedRow(*this, common_, common_.Window.SelectedRowHeight + RowStepTwips); }
void ForMain::ComLargest_Click() { ResizeSelectedRow(*this, common_, LargestRowTwips); }

// ---- File menu

namespace {

// Shows the folder dialog in its New or Open use, placed as the File commands place it.
void AskForFolder(ForMain& form, ModCommon& common, const QString& caption, bool readOnly) {
    ForNameDataDir& dialog = FormSet::Of(common).NameDataDir();
    dialog.setWindowTitle(caption);
    dialog.TexDirName->setReadOnly(readOnly);
    dialog.move(Twips::Point(form.LeftTwips() + 710, form.TopTwips() + 425));
    common.Ui.ShowModal(dialog);
    dialog.TexDirName->setReadOnly(false);
}

}  // namespace

void ForMain::ShowCaption() { setWindowTitle(tr("Quorvin - %1").arg(FolderNameOf(common_.DataDir))); }

// Closes the open data set and opens the one in DataDir. If that fails there is no data set to
// go on with: the program ends after the warning.
bool ForMain::SwitchDataSet(const QString& failure) {
    if (sync_) sync_->Detach();
    common_.Db.reset();
    if (!DataSets::OpenDataSet(common_, common_.DataDir)) {
        common_.Warn(failure);
        Q_EMIT EndProgram(1);
        return false;
    }
    ShowCaption();
    HoldDataSet();
    Reset();
    return true;
}

bool ForMain::MenFileNew_Click() {
    TimMain->stop();
    const QString remembered = common_.DataDir;
    common_.DataDir.clear();
    //: Starts with the letter N, as every caption of a new data set does: the folder dialog
    //: tells by it that it is asked for a new folder.
    AskForFolder(*this, common_, tr("New Data Set - Quorvin"), false);

    bool opened = false;
    if (common_.DataDir.isEmpty()) {
        common_.DataDir = remembered;
    } else {
        bool created = false;
        try {
            Paths::CreateFolder(common_.DataDir);
            common_.DataDir = Paths::WithSeparator(common_.DataDir);
            created = DataSets::CreateDataSet(common_, common_.DataDir);
        } catch (const Error& e) {
            common_.Warn(e.description());
        }
        if (!created) {
            common_.DataDir = remembered;
        } else {
            if (!SwitchDataSet(tr("Failed to open Quorvin data set."))) return false;
            opened = true;
        }
    }
    TimMain->start();
    return opened;
}

void ForMain::MenFileOpen_Click() {
    TimMain->stop();
    const QString remembered = common_.DataDir;
    //: Must not start with the letter N (see "New Data Set - Quorvin").
    AskForFolder(*this, common_, tr("Open Data Set - Quorvin"), true);

    if (common_.DataDir != remembered) {
        if (!FileExists(common_.DataDir + QStringLiteral("quorvin.mdb"))) {
            common_.Warn(tr("No Quorvin data set."));
            common_.DataDir = remembered;
        } else {
            if (!SwitchDataSet(tr("No Quorvin data set."))) return;
        }
    }
    TimMain->start();
}

void ForMain::MenFileDefault_Click() {
    common_.Trapped([this] { DataSets::WriteDefaultDataSet(common_); });
}

void ForMain::MenFileAbout_Click() {
    common_.Ui.MsgBox(this, tr("Quorvin 1.0\n\nA personal organiser: diary, anniversaries, tasks and contacts."),
                      Prompts::Buttons::Ok, Prompts::Icon::None, QStringLiteral("Quorvin 1-0"));
}

void ForMain::MenFileExit_Click() { Q_EMIT EndProgram(0); }

void ForMain::MenEditFind_Click() {
    if (!find_) {
        const Twips::DialogScale scale;
        find_ = new ForFind(common_, this);
        FormControls::FitCaptions(*find_);
        find_->move(Twips::Point(LeftTwips() + 480, TopTwips() + 365));
    }
    find_->show();
    find_->raise();
    find_->activateWindow();
}

void ForMain::MenEditCategories_Click() { Categories::ShowCategories(common_); }

void ForMain::TimMain_Timer() { Alarms::ScanAlarms(common_, LastScanMinute); }
