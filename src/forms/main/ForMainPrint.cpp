// File > Print..., Print Preview... and Export as PDF...: what the window shows, on paper.
// The choice of what to print, the printer's dialogs and the file dialog go through the
// seams; the pages are the print routines', the printer's dialogs the print module's.
#include "ForMain.h"

#include "common/ModCommon.h"
#include "common/print/Print.h"
#include "forms/Wire.h"
#include "forms/dialogs/ForPrint.h"
#include "forms/print/PrintModule.h"
#include "platform/ClickLabel.h"
#include "platform/Clock.h"
#include "platform/FileChooser.h"
#include "platform/Modules.h"
#include "platform/Prompts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>

namespace {

// The fallback is a single object, made on the first call that passes null and shared by later
// ones; the caller gets a reference and must not delete it.
FileChooser& ChooserOf(FileChooser* files) {
    static QtFileChooser dialogs;  // stateless
    return files ? *files : dialogs;
}

}  // namespace

// MenFile must exist before this runs, since the separator and the three actions are appended to
// it in call order.
void ForMain::BuildPrintMenus() {
    MenFile->addSeparator()->setObjectName(QStringLiteral("MenFileSepPrint"));
    const auto item = [this](const char* name, const QString& caption) {
        QAction* action = MenFile->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    MenFilePrint = item("MenFilePrint", tr("&Print..."));
    MenFilePrint->setShortcut(QKeySequence::Print);
    MenFilePreview = item("MenFilePreview", tr("Print Pre&view..."));
    MenFilePdf = item("MenFilePdf", tr("Export as P&DF..."));
    Wire(common_, MenFilePrint, &QAction::triggered, this, &ForMain::MenFilePrint_Click);
    Wire(common_, MenFilePreview, &QAction::triggered, this, &ForMain::MenFilePreview_Click);
    Wire(common_, MenFilePdf, &QAction::triggered, this, &ForMain::MenFilePdf_Click);
}

// Gathers the window's state and the dialog's choices into one value, so that the callers need not
// read the controls again. An empty result means the dialog was not accepted, and callers stop
// there.
std::optional<Print::Request> ForMain::AskPrintRequest() {
    // Made once and kept as a child of the window, which deletes it. As the same dialog comes back
    // each time, Prepare has to run before every showing to fit it to the current mode.
    if (!print_) print_ = new ForPrint(this);
    const QString mode = common_.Window.CurrentMode;
    print_->Prepare(mode);
    common_.Ui.ShowModal(*print_);
    if (print_->result() != QDialog::Accepted) return std::nullopt;
    Print::Request request;
    request.view = print_->ChosenView(mode);
    request.date = common_.Window.CurrentDate;
    // Both categories and the letter are filled in whatever the mode is; the view set above tells
    // which kind of page is wanted.
    request.taskCategory = CmbTasks->currentText();
    request.contactCategory = CmbContacts->currentText();
    // An empty letter stands for all letters; otherwise the one shown in the window is taken.
    request.letter = print_->AllLetters() ? QString() : LabLetter->text();
    request.notes = print_->ChkNotes->isChecked();
    request.anniversaryDays = common_.AnniversaryDays;
    request.timeFormat = common_.TimeFormat;
    return request;
}

void ForMain::MenFilePrint_Click() { PrintOnPaper(false); }

void ForMain::MenFilePreview_Click() { PrintOnPaper(true); }

// The printer's dialogs are the print module's, with Qt's print support.
void ForMain::PrintOnPaper(bool preview) {
    // The cast takes its type from the declaration of quorvin_print_on_paper, so the entry in the
    // module must keep exactly that signature: the compiler cannot check it here. The lookup comes
    // before the dialog, and so happens even if the user then cancels.
    const auto onPaper = reinterpret_cast<decltype(&quorvin_print_on_paper)>(
        Modules::Entry(PrintModule::Module, PrintModule::OnPaperEntry));
    const std::optional<Print::Request> request = AskPrintRequest();
    if (!request) return;
    const Print::Document document = Print::Build({*common_.Db, common_.DataDir}, *request, common_.Time.Today());
    onPaper(common_, *this, *request, document, preview);
}

// Needs no entry from the print module: WritePdf takes the request itself, not a built document.
// The file name is asked last, and cancelling at either question returns before anything is
// written.
void ForMain::MenFilePdf_Click() {
    const std::optional<Print::Request> request = AskPrintRequest();
    if (!request) return;
    const QString file =
        AskSaveFileName(ChooserOf(Files), common_.Ui, this, tr("Export as PDF - Quorvin"), tr("PDF files (*.pdf)"));
    if (file.isEmpty()) return;
    Print::WritePdf({*common_.Db, common_.DataDir}, *request, file, common_.Time.Today());
}
