// The Info Plus note of the selected entry: opened, saved and deleted in ForInfoPlus.
#include "InfoPlus.h"

#include "Notes.h"
#include "base/Error.h"
#include "common/ModCommon.h"
#include "common/views/SheetRows.h"
#include "platform/Clipboard.h"
#include "platform/FlexGrid.h"
#include "platform/Prompts.h"
#include "platform/Twips.h"
#include "storage/SearchIndex.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using SheetRows::InfoPlusMark;

namespace {

// The text document separates its lines by the paragraph separator.
QString WithLineFeeds(QString text) {
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

// The one row of table with code, for reading or for changing.
Recordset EntryRow(Database& db, const QString& table, qint64 code, RecordsetType type) {
    Recordset row = db.OpenRecordset(
        QStringLiteral("select * from ") + table + QStringLiteral(" where code = ") + QString::number(code), type);
    if (row.AtEOF())
        throw Error(Error::NoCurrentRecord,
                    QCoreApplication::translate("InfoPlus", "The entry is no longer in the data set."));
    return row;
}

}  // namespace

namespace TextBox {

QString Text(const QPlainTextEdit& box) { return WithLineFeeds(box.document()->toRawText()); }

QString SelectedText(const QPlainTextEdit& box) { return WithLineFeeds(box.textCursor().selectedText()); }

void Cut(QPlainTextEdit& box, Clipboard& clipboard) {
    Copy(box, clipboard);
    box.textCursor().removeSelectedText();
}

void Copy(const QPlainTextEdit& box, Clipboard& clipboard) {
    clipboard.Clear();
    clipboard.SetText(SelectedText(box));
}

void Paste(QPlainTextEdit& box, const Clipboard& clipboard) {
    if (!clipboard.HasText()) return;
    QString text = clipboard.Text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QTextCursor cursor = box.textCursor();
    cursor.insertText(text);
    box.setTextCursor(cursor);
}

void SelectAll(QPlainTextEdit& box) { box.selectAll(); }

}  // namespace TextBox

void Notes::EditInfoPlus(ModCommon& common) {
    InfoPlusForm& form = common.Forms->InfoPlus();
    // A note that cannot be read is reported instead of shown empty, where OK would save over it.
    if (!common.Trapped([&] { Notes::OpenInfoPlus(common, form); })) return;
    QDialog& dialog = form.Dialog();
    dialog.move(Twips::Point(common.Main->LeftTwips() + 110, common.Main->TopTwips() + 220));
    common.Ui.ShowModal(dialog);
}

void Notes::OpenInfoPlus(ModCommon& common, InfoPlusForm& form) {
    form.NoteTable = common.SelectedEntryTable();
    Recordset row = EntryRow(*common.Db, form.NoteTable, common.SelectedEntryCode(), RecordsetType::ForwardOnly);
    form.NoteFileName = Notes::NoteFileName(common.DataDir, form.NoteTable, row.Int(u"code"));
    const bool hasNote = !row.Text(u"info_plus").isEmpty();
    row.Close();

    QString text;
    if (hasNote) {
        try {
            text = Notes::ReadNote(form.NoteFileName);
        } catch (const Error& e) {
            // Nothing is there to be saved over: the note opens empty, and Delete clears the mark.
            if (e.number() != Error::FileNotFound) throw;
            common.Warn(e.description() + QCoreApplication::translate("InfoPlus", " The note opens empty."));
        }
    }
    form.TexText->setPlainText(text);
    form.ComDelete->setEnabled(hasNote);
    form.TexText->setFocus();
}

void Notes::SaveInfoPlus(ModCommon& common, InfoPlusForm& form) {
    Recordset row = EntryRow(*common.Db, form.NoteTable, common.SelectedEntryCode(), RecordsetType::Dynaset);
    // An empty text is a note like any other. Indexed first, so a failed save leaves the index
    // as it was.
    const QString text = TextBox::Text(*form.TexText);
    Transaction indexed(*common.Db);
    SearchIndex::SetNote(*common.Db, SearchIndex::KindOf(form.NoteTable), row.Int(u"code"), text);
    Notes::WriteNote(form.NoteFileName, text);
    indexed.Commit();
    if (row.Text(u"info_plus").isEmpty()) {
        row.Edit();
        row.SetField(u"info_plus", Notes::NotEmpty);
        row.Update();
        FlexGrid& grid = *common.Main->FGrPaper;
        grid.SetTextMatrix(common.Window.SelectedRow, 0, grid.TextMatrix(common.Window.SelectedRow, 0) + InfoPlusMark);
    }
    row.Close();
    form.Dialog().hide();
}

void Notes::DeleteInfoPlus(ModCommon& common, InfoPlusForm& form) {
    if (common.Ui.MsgBox(
            &form.Dialog(), QCoreApplication::translate("InfoPlus", "Delete Info Plus from selected entry?"),
            Prompts::Buttons::OkCancel, Prompts::Icon::None, QStringLiteral("Quorvin")) != Prompts::Answer::Ok)
        return;
    Recordset row = EntryRow(*common.Db, form.NoteTable, common.SelectedEntryCode(), RecordsetType::Dynaset);
    Transaction unmarked(*common.Db);
    row.Edit();
    row.SetField(u"info_plus", QString());
    row.Update();
    SearchIndex::SetNote(*common.Db, SearchIndex::KindOf(form.NoteTable), row.Int(u"code"), QString());
    unmarked.Commit();
    row.Close();

    FlexGrid& grid = *common.Main->FGrPaper;
    const QString first = grid.TextMatrix(common.Window.SelectedRow, 0);
    if (first.endsWith(InfoPlusMark))
        grid.SetTextMatrix(common.Window.SelectedRow, 0, first.chopped(InfoPlusMark.size()));
    // The entry has no note from here on: a file that cannot be deleted is only reported.
    form.Dialog().hide();
    Notes::RemoveNote(form.NoteFileName);
}
