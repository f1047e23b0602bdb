#pragma once

#include <QString>

class ModCommon;

class Clipboard;
class QAction;
class QDialog;
class QPlainTextEdit;
class QPushButton;

// ForInfoPlus as the note routines of ModCommon see it (OpenInfoPlus, SaveInfoPlus,
// DeleteInfoPlus): its controls, and the entry whose note is open, set at every opening.
class InfoPlusForm {
public:
    virtual ~InfoPlusForm() = default;

    QPlainTextEdit* TexText = nullptr;
    QPushButton* ComDelete = nullptr;
    QPushButton* ComOkay = nullptr;
    QPushButton* ComCancel = nullptr;
    QAction* MenEditCut = nullptr;
    QAction* MenEditCopy = nullptr;
    QAction* MenEditPaste = nullptr;
    QAction* MenEditSelectall = nullptr;

    QString NoteTable;     // the table of the entry whose note is open
    QString NoteFileName;  // the full path of its note file

    virtual QDialog& Dialog() = 0;
};

// What a text box holds and what its Edit menu does, through the clipboard's plain text.
// Line breaks are "\n" in both directions.
namespace TextBox {

// The whole text, every character as typed (no blank put for a no-break space).
QString Text(const QPlainTextEdit& box);
QString SelectedText(const QPlainTextEdit& box);

void Cut(QPlainTextEdit& box, Clipboard& clipboard);
void Copy(const QPlainTextEdit& box, Clipboard& clipboard);
// Replaces the selection by the clipboard's text; nothing happens when it holds no text.
void Paste(QPlainTextEdit& box, const Clipboard& clipboard);
void SelectAll(QPlainTextEdit& box);

}  // namespace TextBox

namespace Notes {

// ComInfoPlus: reads the selected entry's note into ForInfoPlus and shows it; a note
// that cannot be read is reported and the dialog stays closed.
void EditInfoPlus(ModCommon& common);
// The Activate, OK and Delete of ForInfoPlus. Throw Error.
void OpenInfoPlus(ModCommon& common, InfoPlusForm& form);
void SaveInfoPlus(ModCommon& common, InfoPlusForm& form);
void DeleteInfoPlus(ModCommon& common, InfoPlusForm& form);

}  // namespace Notes
