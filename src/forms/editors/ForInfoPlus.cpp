/*
 * Builds the modal note editor, a text box with an Edit menu and three buttons, and hands its
 * commands on. OK and Delete pass the whole form to the Notes routines, while Cancel only hides
 * it. The menu commands work on TexText, and those that move text go through the clipboard object
 * in common_.
 */
#include "ForInfoPlus.h"

#include "common/ModCommon.h"
#include "common/notes/InfoPlus.h"
#include "forms/Wire.h"
#include "platform/Twips.h"

#include <QAction>
#include <QFont>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, QRect place) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    // A push button in a QDialog is auto-default unless told otherwise, and Enter could then press
    // it.
    button->setAutoDefault(false);
    return button;
}

QAction* MenuItem(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

}  // namespace

// CustomizeWindowHint drops the default title bar buttons and WindowTitleHint brings back only the
// title. There is thus no close button that would do nothing, given that reject() is empty.
ForInfoPlus::ForInfoPlus(ModCommon& common, QWidget* parent) :
      QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), common_(common) {
    setObjectName(QStringLiteral("ForInfoPlus"));
    setWindowTitle(tr("Info Plus"));
    setModal(true);

    // The client area lies below the menu bar.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The dialog takes its size from the layout, client area plus menu bar, and the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    MenuBar = new QMenuBar(this);
    layout->setMenuBar(MenuBar);
    auto* client = new QWidget(this);
    // Wide enough for the text box with equal margins: 120 + 5175 + 120 = 5415. The Cancel button
    // ends at the same right edge, 4080 + 1215 = 5295.
    client->setFixedSize(Twips::Size(5415, 3240));
    layout->addWidget(client);

    MenEdit = MenuBar->addMenu(tr("&Edit"));
    MenEdit->setObjectName(QStringLiteral("MenEdit"));
    // The menu actions get no shortcuts here, so the usual editing keys are handled by the text
    // box itself and not by the slots below.
    MenEditCut = MenuItem(MenEdit, "MenEditCut", tr("Cu&t"));
    MenEditCopy = MenuItem(MenEdit, "MenEditCopy", tr("&Copy"));
    MenEditPaste = MenuItem(MenEdit, "MenEditPaste", tr("&Paste"));
    MenEditSelectall = MenuItem(MenEdit, "MenEditSelectall", tr("Select &All"));

    TexText = new QPlainTextEdit(client);
    TexText->setObjectName(QStringLiteral("TexText"));
    TexText->setGeometry(Twips::Rect(120, 120, 5175, 2415));
    TexText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control, so it cannot be typed into the note.
    TexText->setTabChangesFocus(true);
    QFont font(QStringLiteral("Courier New"));
    // If Courier New is not installed, the hint asks for another typewriter face.
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(9.75);
    TexText->setFont(font);

    ComDelete = MakeButton(client, "ComDelete", tr("&Delete"), Twips::Rect(120, 2760, 615, 375));
    ComOkay = MakeButton(client, "ComOkay", tr("&OK"), Twips::Rect(2760, 2760, 1215, 375));
    ComCancel = MakeButton(client, "ComCancel", tr("&Cancel"), Twips::Rect(4080, 2760, 1215, 375));

    Wire(common_, ComOkay, &QPushButton::clicked, this, &ForInfoPlus::ComOkay_Click);
    Wire(common_, ComDelete, &QPushButton::clicked, this, &ForInfoPlus::ComDelete_Click);
    Wire(common_, ComCancel, &QPushButton::clicked, this, &ForInfoPlus::ComCancel_Click);
    Wire(common_, MenEditCut, &QAction::triggered, this, &ForInfoPlus::MenEditCut_Click);
    Wire(common_, MenEditCopy, &QAction::triggered, this, &ForInfoPlus::MenEditCopy_Click);
    Wire(common_, MenEditPaste, &QAction::triggered, this, &ForInfoPlus::MenEditPaste_Click);
    Wire(common_, MenEditSelectall, &QAction::triggered, this, &ForInfoPlus::MenEditSelectall_Click);
    // Sized now: a window that first grows while it is being shown is placed anew by the window manager.
    adjustSize();
}

void ForInfoPlus::ComOkay_Click() { Notes::SaveInfoPlus(common_, *this); }
void ForInfoPlus::ComDelete_Click() { Notes::DeleteInfoPlus(common_, *this); }
// Has to be hide(): reject() is overridden to do nothing, so calling it would leave the dialog
// open.
void ForInfoPlus::ComCancel_Click() { hide(); }

void ForInfoPlus::MenEditCut_Click() { TextBox::Cut(*TexText, common_.Clip); }
void ForInfoPlus::MenEditCopy_Click() { TextBox::Copy(*TexText, common_.Clip); }
void ForInfoPlus::MenEditPaste_Click() { TextBox::Paste(*TexText, common_.Clip); }
void ForInfoPlus::MenEditSelectall_Click() { TextBox::SelectAll(*TexText); }
