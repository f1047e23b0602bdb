// screenshots OUTDIR: starts the main window on a small data set and takes a picture of it in
// each mode and of every dialog, opened as a user opens it, into OUTDIR/<name>.png. It also
// reads the controls of each window and prints what would look wrong: a caption, item or
// picture that does not fit its control, or controls lying over one another. Exit code 1 then.
// Runs on the display the program would use (tests/e2e/screenshots.sh starts one).
#include "common/ModCommon.h"
#include "common/datasets/DataSets.h"
#include "forms/FormSet.h"
#include "forms/main/ForMain.h"
#include "platform/ClickLabel.h"
#include "platform/FlexGrid.h"
#include "platform/Frames.h"
#include "platform/Translations.h"
#include "platform/Twips.h"
#include "support/ScriptedPrompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {

// Set when the windows show a translation rather than the English source texts.
bool Translated = false;

// One picture: its file name and what a user does to get there. A dialog is taken when the
// program shows it; a main-window picture is taken once the steps are done. New dialogs get
// a row here.
struct Place {
    const char* form = nullptr;  // the window whose frame is checked; none: no check
    int left = 0;                // twips right of the main window's frame
    int top = 0;                 // twips below it
};
struct Shot {
    const char* name;
    bool mainWindow;
    std::function<void(ForMain&)> steps;
    Place place = {};
};

// Where the next window of that name must show its frame's corner.
QString ExpectedForm;
QPoint Expected;

FakeClock* TheClock = nullptr;
ModCommon* TheCommon =
    nullptr;  // of the main window pictured  // at 13:54 on the day shown; the alert's shot moves it on

void ChooseMode(ForMain& main, const QString& mode) { main.ChooseItem(main.CmbMode, main.CmbMode->findData(mode)); }

// Selects the first row that holds an entry, as a click on it does.
void ClickFirstEntry(ForMain& main) {
    for (int row = 0; row < main.FGrPaper->Rows(); ++row)
        if (!main.FGrPaper->TextMatrix(row, 2).isEmpty()) {
            main.FGrPaper->ClickCell(row, 1);
            return;
        }
}

void Problem(const QString& text);
QRect FrameOf(QWidget& window);

// The Categories dialog stays up, as a user has it, while the user category of one kind is
// deleted; the question is pictured and answered Cancel.
void DeleteFromCategories(ForMain& main, bool tasks) {
    ForCategories& categories = FormSet::Of(*TheCommon).Categories();
    const QPoint at = Twips::Point(main.LeftTwips() + 530, main.TopTwips() + 305);
    categories.move(at);
    categories.show();
    // Framed, and where it was moved to: on a loaded machine its frame can be known while its
    // place still reads as before the window manager framed it.
    const bool framed = QTest::qWaitForWindowExposed(&categories, 5000) &&
                        QTest::qWaitFor(
                            [&categories, at] {
                                const QRect f = FrameOf(categories);
                                return f.height() > categories.height() && (f.topLeft() - at).manhattanLength() <= 2;
                            },
                            5000);
    if (!framed) Problem(QStringLiteral("categories: the window was never framed where it was moved to"));
    QListWidget* list = tasks ? categories.LisTasks : categories.LisContacts;
    list->setCurrentRow(0);
    ExpectedForm = QStringLiteral("ForCategoryDelete");
    Expected = FrameOf(categories).topLeft() + Twips::Point(770, tasks ? 1000 : 660);
    (tasks ? categories.ComTasksDelete : categories.ComContactsDelete)->click();
    categories.hide();
}

const Shot Shots[] = {
    {"main-diary", true, [](ForMain& m) { ChooseMode(m, Mode::Diary); }},
    {"main-diary-selected", true,
     [](ForMain& m) {
         m.FGrPaper->ClickCell(3, 1);
         m.ComLarger->click();
     }},
    {"main-anniversaries", true, [](ForMain& m) { ChooseMode(m, Mode::Anniversaries); }},
    {"main-tasks", true, [](ForMain& m) { ChooseMode(m, Mode::Tasks); }},
    {"main-contacts", true, [](ForMain& m) { ChooseMode(m, Mode::Contacts); }},
    {"main-mode-list", true,
     [](ForMain& m) {
         ChooseMode(m, Mode::Diary);
         m.CmbMode->showPopup();
     }},
    {"calendar",
     false,
     [](ForMain& m) {
         m.CmbMode->hidePopup();
         m.LabDate_Click();
     },
     {"ForCalendar", 1130, 245}},
    {"anniversary-new",
     false,
     [](ForMain& m) {
         ChooseMode(m, Mode::Anniversaries);
         m.ComNew->click();
     },
     {"ForAnniversaries", 480, 365}},
    {"anniversary-edit",
     false,
     [](ForMain& m) {
         ClickFirstEntry(m);
         m.ComEdit->click();
     },
     {"ForAnniversaries", 480, 365}},
    {"contact-new",
     false,
     [](ForMain& m) {
         ChooseMode(m, Mode::Contacts);
         m.ComNew->click();
     },
     {"ForContacts", 480, 0}},
    {"contact-edit",
     false,
     [](ForMain& m) {
         ClickFirstEntry(m);
         m.ComEdit->click();
     },
     {"ForContacts", 480, 0}},
    {"alphabet", false, [](ForMain& m) { m.LabLetter_Click(); }, {"ForAlphabet", 1275, 725}},
    {"task-new",
     false,
     [](ForMain& m) {
         ChooseMode(m, Mode::Tasks);
         m.ComNew->click();
     },
     {"ForTasks", 480, 365}},
    {"task-edit",
     false,
     [](ForMain& m) {
         ClickFirstEntry(m);
         m.ComEdit->click();
     },
     {"ForTasks", 480, 365}},
    {"info-plus",
     false,
     [](ForMain& m) {
         ChooseMode(m, Mode::Diary);
         ClickFirstEntry(m);
         m.ComInfoPlus->click();
     },
     {"ForInfoPlus", 110, 220}},
    {"delete-range", false, [](ForMain& m) { m.MenEditDelete->trigger(); }, {"ForDelete", 1430, 845}},
    {"categories", false, [](ForMain& m) { m.MenEditCategories->trigger(); }, {"ForCategories", 530, 305}},
    // The question of each kind, the contacts' twice: each at its own place below Categories.
    {"category-delete-task", false, [](ForMain& m) { DeleteFromCategories(m, true); }},
    {"category-delete-contact", false, [](ForMain& m) { DeleteFromCategories(m, false); }},
    {"category-delete-contact-again", false, [](ForMain& m) { DeleteFromCategories(m, false); }},
    {"diary-new", false, [](ForMain& m) { m.ComNew->click(); }, {"ForDiaryNew", 480, 65}},
    // Rows of the day: the anniversary, the day-note, then the appointments.
    {"diary-edit",
     false,
     [](ForMain& m) {
         m.FGrPaper->ClickCell(3, 1);
         m.ComEdit->click();
     },
     {"ForDiaryEdit", 480, 365}},
    {"alert", false,
     [](ForMain& m) {
         TheClock->now = TheClock->now.addSecs(60);
         m.TimMain_Timer();
     }},
    {"folder-new", false, [](ForMain& m) { m.MenFileNew->trigger(); }},
    {"folder-open", false, [](ForMain& m) { m.MenFileOpen->trigger(); }},
    {"about", false, [](ForMain& m) { m.MenFileAbout->trigger(); }},
    {"sync-settings", false, [](ForMain& m) { m.MenFileSyncSettings->trigger(); }},
    {"print-choice", false,
     [](ForMain& m) {
         ChooseMode(m, Mode::Diary);
         m.MenFilePdf->trigger();
     }},
};

QString Caption(QString text) { return text.remove(QLatin1Char('&')); }

QWidget* MainWindow = nullptr;  // of the shot being taken

// What does not fit, as lines "window: control: what".
class Inspector {
public:
    void Window(QWidget& window, const QString& shot) {
        // Every window of the program has a fixed size: a maximise button would only mislead.
        const Qt::WindowFlags flags = window.windowFlags();
        if (!(flags & Qt::CustomizeWindowHint) || (flags & Qt::WindowMaximizeButtonHint))
            if (!qobject_cast<QMessageBox*>(&window)) Report(shot, window, QStringLiteral("offers a maximise button"));
        if (window.width() < Frames::TitleWidth(window.windowTitle()))
            Report(shot, window,
                   QStringLiteral("title \"%1\" needs %2 px, has %3")
                       .arg(window.windowTitle())
                       .arg(Frames::TitleWidth(window.windowTitle()))
                       .arg(window.width()));
        // Fixed in the size hints the window manager reads, so it offers no resizing or maximising.
        if (window.minimumSize() != window.maximumSize())
            Report(shot, window,
                   QStringLiteral("may change its size (%1x%2 to %3x%4)")
                       .arg(window.minimumWidth())
                       .arg(window.minimumHeight())
                       .arg(window.maximumWidth())
                       .arg(window.maximumHeight()));
        const auto children = window.findChildren<QWidget*>();
        for (QWidget* w : children) {
            if (!w->isVisibleTo(&window) || w->window() != &window) continue;
            Control(*w, shot);
        }
        Overlaps(window, shot);
    }
    QStringList problems;

private:
    void Report(const QString& shot, const QWidget& w, const QString& what) {
        problems << QStringLiteral("%1: %2 (%3): %4")
                        .arg(shot, w.objectName(), QString::fromLatin1(w.metaObject()->className()), what);
    }

    void Control(QWidget& w, const QString& shot) {
        const int frame = w.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &w);
        // A caption that had to be drawn smaller to fit: the twips were drawn for a narrower font.
        // A translation longer than its English text may be fitted so; it must still not be cut.
        if (!Translated && w.font().pointSizeF() > 0 && w.font().pointSizeF() < w.window()->font().pointSizeF())
            Report(shot, w,
                   QStringLiteral("drawn at %1 points, its window at %2")
                       .arg(w.font().pointSizeF())
                       .arg(w.window()->font().pointSizeF()));
        // The main window keeps its twips: its long date alone may be drawn smaller.
        if (auto* fit = qobject_cast<FitLabel*>(&w); !Translated && fit && fit->Shrinks() && w.window() != MainWindow)
            Report(shot, w, QStringLiteral("text \"%1\" drawn smaller to fit").arg(fit->text()));
        if (auto* button = qobject_cast<QAbstractButton*>(&w)) {
            const QString text = Caption(button->text());
            int room = w.width() - 2 * frame;
            // A check box or option button gives its caption what its indicator leaves.
            if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) {
                QStyleOptionButton option;
                option.initFrom(button);
                const bool check = qobject_cast<QCheckBox*>(button);
                room = button->style()
                           ->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
                                            &option, button)
                           .width();
            }
            if (!text.isEmpty() && w.fontMetrics().horizontalAdvance(text) > room)
                Report(shot, w,
                       QStringLiteral("caption \"%1\" needs %2 px, has %3")
                           .arg(text)
                           .arg(w.fontMetrics().horizontalAdvance(text))
                           .arg(room));
            // A check box or option button centres its caption in its height, no frame around:
            // a pixel of the descent may pass it.
            const bool boxed = !qobject_cast<QCheckBox*>(button) && !qobject_cast<QRadioButton*>(button);
            const int height = boxed ? w.height() - 2 * frame : w.height() + Twips::ToPixels(15);
            // The circle or box beside the caption, whole.
            if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) {
                const int indicator = button->style()->pixelMetric(
                    qobject_cast<QCheckBox*>(button) ? QStyle::PM_IndicatorHeight : QStyle::PM_ExclusiveIndicatorHeight,
                    nullptr, button);
                if (indicator > w.height())
                    Report(shot, w,
                           QStringLiteral("its indicator is %1 px high, has %2").arg(indicator).arg(w.height()));
            }
            if (!text.isEmpty() && w.fontMetrics().height() > height)
                Report(shot, w,
                       QStringLiteral("caption \"%1\" is %2 px high, has %3")
                           .arg(text)
                           .arg(w.fontMetrics().height())
                           .arg(height));
            if (!button->icon().isNull()) {
                const QSize icon = button->iconSize();
                if (icon.width() > room || icon.height() > w.height() - 2 * frame)
                    Report(shot, w,
                           QStringLiteral("picture %1x%2 in %3x%4")
                               .arg(icon.width())
                               .arg(icon.height())
                               .arg(room)
                               .arg(w.height() - 2 * frame));
            }
        } else if (auto* combo = qobject_cast<QComboBox*>(&w)) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            const QRect field =
                combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
            for (int i = 0; i < combo->count(); ++i) {
                const int need = combo->fontMetrics().horizontalAdvance(combo->itemText(i));
                if (need > field.width())
                    Report(shot, w,
                           QStringLiteral("item \"%1\" needs %2 px, has %3")
                               .arg(combo->itemText(i))
                               .arg(need)
                               .arg(field.width()));
            }
        } else if (auto* grid = qobject_cast<FlexGrid*>(&w)) {
            // Column 0 is read whole in its row: a time with its marks, a year count, a day name.
            // The cell's text is laid out as the grid draws it: margins of 2 px, a line of 1 px.
            const int room = grid->columnWidth(0) - 5;
            for (int row = 0; row < grid->Rows(); ++row) {
                const QString text = grid->TextMatrix(row, 0);
                const QRect laid = grid->fontMetrics().boundingRect(QRect(0, 0, room, 1000), Qt::TextWordWrap, text);
                if (!text.isEmpty() && laid.height() > std::max(grid->rowHeight(row) - 1, grid->fontMetrics().height()))
                    Report(shot, w,
                           QStringLiteral("row %1 column 0 \"%2\" does not fit %3x%4 px")
                               .arg(row)
                               .arg(text)
                               .arg(room)
                               .arg(grid->rowHeight(row) - 1));
            }
        } else if (auto* label = qobject_cast<QLabel*>(&w)) {
            // A FitLabel draws a text that is too wide in a smaller font.
            if (!qobject_cast<FitLabel*>(label) && !label->wordWrap() && !label->text().isEmpty() &&
                label->textFormat() != Qt::RichText) {
                const QRect room = label->contentsRect();
                const QSize need = label->fontMetrics().size(0, label->text());
                if (need.width() > room.width() || need.height() > room.height())
                    Report(shot, w,
                           QStringLiteral("text \"%1\" needs %2x%3 px, has %4x%5")
                               .arg(label->text())
                               .arg(need.width())
                               .arg(need.height())
                               .arg(room.width())
                               .arg(room.height()));
            }
        }
    }

    // Siblings may share the 15 twips of their borders (a pixel at 96 dots per inch), as the
    // window's design has them.
    void Overlaps(QWidget& window, const QString& shot) {
        const auto parents = window.findChildren<QWidget*>();
        QList<QWidget*> all{&window};
        all += parents;
        for (QWidget* parent : all) {
            QList<QWidget*> kids;
            for (QObject* o : parent->children()) {
                auto* w = qobject_cast<QWidget*>(o);
                if (w && !w->isWindow() && w->isVisibleTo(&window) && !qobject_cast<QMenu*>(w) &&
                    w->objectName() != QLatin1String("qt_scrollarea_viewport"))
                    kids << w;
            }
            for (int i = 0; i < kids.size(); ++i)
                for (int j = i + 1; j < kids.size(); ++j) {
                    const QRect both = kids[i]->geometry().intersected(kids[j]->geometry());
                    // A dialog's twips are scaled, and so are the borders they share.
                    const int shared =
                        &window == MainWindow
                            ? Twips::ToPixels(15)
                            : int(std::ceil(15 * Twips::DialogFactor() * Twips::PixelsPerInch() / Twips::PerInch));
                    if (both.width() > shared && both.height() > shared && !kids[i]->objectName().isEmpty() &&
                        !kids[j]->objectName().isEmpty())
                        Report(shot, *kids[i],
                               QStringLiteral("lies over %1 by %2x%3 px")
                                   .arg(kids[j]->objectName())
                                   .arg(both.width())
                                   .arg(both.height()));
                }
        }
    }
};

QString OutDir;
Inspector Inspect;
void Problem(const QString& text) { Inspect.problems << text; }
const char* Current = "";
int Taken = 0;

// The window manager's frame around window, as the X server has it: Qt keeps the frame a window
// had when it was first framed, and none for a window shown again before the window manager
// framed it anew, so its frameGeometry() then reads as the window itself.
QRect FrameOf(QWidget& window) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return window.frameGeometry();
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window.winId()), QStringLiteral("_NET_FRAME_EXTENTS")});
    if (!xprop.waitForFinished(2000)) return window.frameGeometry();
    static const QRegularExpression extents(QStringLiteral("=\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)"));
    const QRegularExpressionMatch m = extents.match(QString::fromLatin1(xprop.readAllStandardOutput()));
    if (!m.hasMatch()) return window.geometry();  // not framed (yet)
    // Left, right, top and bottom, in the screen's pixels.
    const qreal ratio = window.devicePixelRatioF();
    const auto side = [&m, ratio](int i) { return qRound(m.captured(i).toInt() / ratio); };
    return window.geometry().marginsAdded(QMargins(side(1), side(3), side(2), side(4)));
}

// A dialog or box stands over its main window (its centre inside it): placed before the
// window manager had placed the main window, it would stand at the screen's corner instead.
void CheckPlace(QWidget& window, const QString& name) {
    if (!MainWindow || &window == MainWindow) return;
    const QRect main = FrameOf(*MainWindow);
    const QRect frame = FrameOf(window);
    if (!main.contains(frame.center()))
        Inspect.problems << QStringLiteral("%1: shown at %2,%3, away from the main window at %4,%5")
                                .arg(name)
                                .arg(frame.x())
                                .arg(frame.y())
                                .arg(main.x())
                                .arg(main.y());
}

void CheckExpectedPlace(QWidget& window, const QString& name) {
    if (ExpectedForm.isEmpty() || window.objectName() != ExpectedForm) return;
    // A window shown again keeps the frame it had last time until the window manager frames it
    // anew, its place meanwhile read from before: on a loaded machine that is read a title bar
    // higher. The place it settles at is the one checked.
    [[maybe_unused]] const bool settled =
        QTest::qWaitFor([&window] { return (FrameOf(window).topLeft() - Expected).manhattanLength() <= 2; }, 3000);
    const QPoint at = FrameOf(window).topLeft();
    // A window that would pass the screen's edge there is kept on it by the window manager.
    const QRect wanted(Expected, FrameOf(window).size());
    if (!window.screen()->availableGeometry().contains(wanted)) {
        ExpectedForm.clear();
        return;
    }
    if ((at - Expected).manhattanLength() > 2)
        Inspect.problems << QStringLiteral("%1: %2 shown at %3,%4, placed for %5,%6")
                                .arg(name, ExpectedForm)
                                .arg(at.x())
                                .arg(at.y())
                                .arg(Expected.x())
                                .arg(Expected.y());
    ExpectedForm.clear();
}

void Take(QWidget& window, const QString& name) {
    if (!QTest::qWaitForWindowExposed(&window, 5000))
        Inspect.problems << name + QStringLiteral(": the window was never shown");
    // The window manager's frame and the first paint: on a loaded machine a box may still stand
    // at its first size of one pixel when it is exposed, and a window shown again may not be
    // framed yet (its frame then reads as the window itself, its place as the client's).
    const bool decorated = MainWindow && FrameOf(*MainWindow).height() > MainWindow->height();
    const bool framed = QTest::qWaitFor(
        [&window, decorated] {
            const QRect f = FrameOf(window);
            return f.width() >= window.width() && f.height() >= window.height() + (decorated ? 1 : 0) &&
                   window.width() > 1;
        },
        5000);
    if (!framed) Inspect.problems << name + QStringLiteral(": the window never reached its size");
    QTest::qWait(300);
    ++Taken;
    const QRect frame = FrameOf(window);
    QScreen* screen = window.screen();
    QPixmap picture = screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    if (picture.isNull() || !picture.save(OutDir + QLatin1Char('/') + name + QStringLiteral(".png")))
        Inspect.problems << name + QStringLiteral(": the picture could not be saved");
    Inspect.Window(window, name);
    CheckPlace(window, name);
    CheckExpectedPlace(window, name);
    std::printf("%s: %dx%d at %d,%d (window %dx%d)\n", qPrintable(name), picture.width(), picture.height(), frame.x(),
                frame.y(), window.width(), window.height());
}

// The real message boxes and dialogs, each pictured while it is up and then closed as a
// Cancel would close it.
class PicturePrompts final : public Prompts {
public:
    Answer MsgBox(QWidget* parent, const QString& text, Buttons buttons, Icon icon, const QString& title) override {
        QMessageBox box(parent);
        box.setWindowTitle(title);
        box.setText(text);
        box.setIcon(icon == Icon::Exclamation   ? QMessageBox::Warning
                    : icon == Icon::Information ? QMessageBox::Information
                                                : QMessageBox::NoIcon);
        box.setStandardButtons(buttons == Buttons::OkCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok);
        Frames::FitTitle(box);
        box.show();
        Take(box, QString::fromLatin1(Current));
        return Answer::Cancel;
    }
    std::optional<QString> InputBox(QWidget* parent, const QString& prompt, const QString& title,
                                    const QString& initial, std::optional<QPoint> position) override {
        QInputDialog dialog(parent);
        dialog.setWindowTitle(title);
        dialog.setLabelText(prompt);
        dialog.setTextValue(initial);
        if (position) dialog.move(*position);
        Frames::FitTitle(dialog);
        dialog.show();
        Take(dialog, QString::fromLatin1(Current));
        return std::nullopt;
    }
    void Beep() override {}
    void ShowModal(QDialog& dialog) override {
        Frames::FitTitle(dialog);
        const QPoint place = dialog.pos();
        const bool placed = dialog.testAttribute(Qt::WA_Moved);
        if (placed) Frames::PlaceFrame(dialog, place);
        dialog.show();
        if (placed) Frames::KeepPlace(dialog, place);
        Take(dialog, QString::fromLatin1(Current));
        dialog.hide();
    }
};

void AddEntries(ModCommon& common, const QDate& day) {
    auto add = [&](const char* table, const std::function<void(Recordset&)>& fields) {
        Recordset rs = common.Db->OpenRecordset(QString::fromLatin1(table), RecordsetType::Dynaset);
        rs.AddNew();
        fields(rs);
        rs.Update();
        rs.Close();
    };
    add("anniversaries", [&](Recordset& rs) {
        rs.SetField(u"date", QDate(1996, day.month(), day.day()));
        rs.SetField(u"first_year", 1927);
        rs.SetField(u"text", QStringLiteral("Grandmother's birthday"));
        rs.SetField(u"info_plus", QStringLiteral("flowers"));
    });
    add("anniversaries", [&](Recordset& rs) {
        const QDate later = day.addDays(3);
        rs.SetField(u"date", QDate(1996, later.month(), later.day()));
        rs.SetField(u"first_year", 0);
        rs.SetField(u"text", QStringLiteral("Wedding anniversary of Ann and Bob"));
    });
    add("day_notes", [&](Recordset& rs) {
        rs.SetField(u"date", day);
        rs.SetField(u"text", QStringLiteral("Bins out tonight"));
        rs.SetField(u"info_plus", QStringLiteral("green and blue"));
    });
    const struct {
        int h, m;
        bool alarm;
        bool note;
        const char* text;
    } appointments[] = {
        {9, 30, false, false, "Dentist, Dr Jones, 14 High Street"},
        {14, 5, true, true,
         "Meeting with the bank about the loan, bring the papers and the statements of the last three months"},
        {23, 55, true, false, "Call home"},
    };
    auto category = [&](const char* table) {
        Recordset rs = common.Db->OpenRecordset(QStringLiteral("select code from %1").arg(QLatin1String(table)),
                                                RecordsetType::ForwardOnly);
        return rs.Int(u"code");
    };
    const struct {
        const char* surname;
        const char* names;
        const char* email;
    } contacts[] = {
        {"Abercrombie", "Ann and Bob", "ann@example.org"},
        {"Ashworth", "Bartholomew", ""},
    };
    for (const auto& c : contacts)
        add("contacts", [&](Recordset& rs) {
            rs.SetField(u"cat_code", category("contact_cat"));
            rs.SetField(u"surname", QString::fromLatin1(c.surname));
            rs.SetField(u"file_under", QStringLiteral("A"));
            rs.SetField(u"names", QString::fromLatin1(c.names));
            rs.SetField(u"address", QStringLiteral("14 High Street\nLittle Snoring"));
            rs.SetField(u"home_tel", QStringLiteral("01234 567890"));
            rs.SetField(u"email", QString::fromLatin1(c.email));
        });
    // A user category of each kind, with an entry, so that deleting it asks where its entries go.
    add("task_cat", [&](Recordset& rs) { rs.SetField(u"name", QStringLiteral("Work")); });
    add("contact_cat", [&](Recordset& rs) { rs.SetField(u"name", QStringLiteral("Friends")); });
    auto named = [&](const char* table, const char* name) {
        Recordset rs = common.Db->OpenRecordset(
            QStringLiteral("select code from %1 where name = '%2'").arg(QLatin1String(table), QLatin1String(name)),
            RecordsetType::ForwardOnly);
        return rs.Int(u"code");
    };
    add("tasks", [&](Recordset& rs) {
        rs.SetField(u"cat_code", named("task_cat", "Work"));
        rs.SetField(u"priority", 2);
        rs.SetField(u"date", QDate(9999, 1, 1));
        rs.SetField(u"completed", false);
        rs.SetField(u"text", QStringLiteral("Book the room"));
    });
    add("contacts", [&](Recordset& rs) {
        rs.SetField(u"cat_code", named("contact_cat", "Friends"));
        rs.SetField(u"surname", QStringLiteral("Brown"));
        rs.SetField(u"file_under", QStringLiteral("B"));
        rs.SetField(u"names", QStringLiteral("Carol"));
    });
    add("tasks", [&](Recordset& rs) {
        rs.SetField(u"cat_code", category("task_cat"));
        rs.SetField(u"priority", 1);
        rs.SetField(u"date", day.addDays(-2));
        rs.SetField(u"completed", false);
        rs.SetField(u"text", QStringLiteral("Renew the car insurance"));
    });
    for (const auto& a : appointments)
        add("appointments", [&](Recordset& rs) {
            rs.SetField(u"date", day);
            rs.SetField(u"time", QTime(a.h, a.m));
            rs.SetField(u"alarmed", a.alarm);
            if (a.alarm)
                rs.SetField(u"alarm", QStringLiteral("%1 %2").arg(day.toString(u"dd/MMM/yyyy"),
                                                                  QTime(a.h, a.m).addSecs(-600).toString(u"hh:mm ap")));
            rs.SetField(u"text", QString::fromLatin1(a.text));
            rs.SetField(u"info_plus", a.note ? QStringLiteral("see the letter") : QString());
        });
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: screenshots OUTDIR\n", stderr);
        return 2;
    }
    OutDir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(OutDir);
    QTemporaryDir work;
    // LANGUAGE chooses the texts as it does for the program, from the translations of the build;
    // the dates are of that language too.
    const QString language = Translations::Install(QLocale::system(), {QStringLiteral(QUORVIN_TRANSLATIONS_BUILD_DIR)});
    QLocale::setDefault(language.isEmpty() ? QLocale(QLocale::English, QLocale::UnitedKingdom) : QLocale(language));
    std::printf("language: %s\n", language.isEmpty() ? "English" : qPrintable(language));
    Translated = !language.isEmpty();

    PicturePrompts prompts;
    FakeClock clock;
    // A minute before the alarm of the 14:05 appointment, ten minutes ahead.
    clock.now = QDateTime(QDate(2027, 2, 9), QTime(13, 54));
    TheClock = &clock;
    ModCommon common(prompts, clock);
    common.CurrentFolder = work.path() + QLatin1Char('/');
    const QString folder = work.path() + QStringLiteral("/My Diary/");
    if (!QDir().mkpath(folder) || !DataSets::CreateDataSet(common, folder)) return 1;
    {
        ModCommon setup(prompts, clock);
        DataSets::OpenDataSet(setup, folder);
        AddEntries(setup, clock.now.date());
    }
    // A first start (the folder dialog) and a start on a folder that is gone (a warning), each
    // in a main window of its own that the window manager places anew.
    for (const char* start : {"first-run", "start-missing-folder"}) {
        QTemporaryDir elsewhere;
        ModCommon fresh(prompts, clock);
        fresh.CurrentFolder = elsewhere.path() + QLatin1Char('/');
        ForMain window(fresh);
        MainWindow = &window;
        Current = start;
        window.Form_Load(std::strcmp(start, "first-run") == 0 ? QString() : elsewhere.path() + QStringLiteral("/gone"));
    }

    ForMain main(common);
    TheCommon = &common;
    MainWindow = &main;
    Current = "start";
    if (!main.Form_Load(folder)) return 1;
    std::printf("font: %s, logical dpi %.0f, device pixel ratio %.2f\n", qPrintable(QApplication::font().toString()),
                main.screen()->logicalDotsPerInch(), main.devicePixelRatioF());

    for (const Shot& shot : Shots) {
        Current = shot.name;
        const int before = Taken;
        if (shot.place.form) {
            ExpectedForm = QString::fromLatin1(shot.place.form);
            Expected = FrameOf(main).topLeft() + Twips::Point(shot.place.left, shot.place.top);
        }
        shot.steps(main);
        if (!ExpectedForm.isEmpty())
            Inspect.problems << QString::fromLatin1(shot.name) + QStringLiteral(": ") + ExpectedForm +
                                    QStringLiteral(" was not shown");
        ExpectedForm.clear();
        if (shot.mainWindow)
            Take(main, QString::fromLatin1(shot.name));
        else if (Taken == before)
            Inspect.problems << QString::fromLatin1(shot.name) + QStringLiteral(": no dialog was shown");
    }
    for (const QString& p : Inspect.problems) std::printf("PROBLEM %s\n", qPrintable(p));
    return Inspect.problems.isEmpty() ? 0 : 1;
}
