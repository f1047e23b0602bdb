// File > Export... and File > Import...: the file dialog, a progress dialog on long runs, and
// the counts afterwards. The work is the interchange routines'.
#include "ForMain.h"

#include "common/ModCommon.h"
#include "common/interchange/Interchange.h"
#include "platform/Clock.h"
#include "platform/FileChooser.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QProgressDialog>

namespace {

const QString Filter = QStringLiteral("iCalendar files (*.ics);;vCard files (*.vcf)");

FileChooser& ChooserOf(FileChooser* files) {
    static QtFileChooser dialogs;  // stateless
    return files ? *files : dialogs;
}

// Shown only when the work takes longer than a moment; Cancel stops it.
class ProgressShown {
public:
    ProgressShown(QWidget* parent, const QString& label) : dialog_(label, QStringLiteral("Cancel"), 0, 100, parent) {
        dialog_.setWindowTitle(QStringLiteral("Quorvin"));
        dialog_.setWindowModality(Qt::WindowModal);
        dialog_.setMinimumDuration(700);
        dialog_.setAutoClose(false);
        dialog_.setAutoReset(false);
        dialog_.setValue(0);
    }
    Interchange::Progress Callback() {
        return [this](qint64 done, qint64 total) {
            dialog_.setValue(total > 0 ? int(std::min<qint64>(99, done * 100 / total)) : 0);
            return !dialog_.wasCanceled();
        };
    }

private:
    QProgressDialog dialog_;
};

}  // namespace

void ForMain::MenFileExport_Click() {
    const QString file = ChooserOf(Files).SaveFileName(this, QStringLiteral("Export - Quorvin"), Filter);
    if (file.isEmpty())
        return;
    common_.Trapped([&] {
        ProgressShown progress(this, QStringLiteral("Exporting..."));
        const Interchange::Counts counts =
            Interchange::Export({*common_.Db, common_.DataDir}, file, progress.Callback());
        common_.Ui.Inform(this, counts.Summary(false));
    });
}

void ForMain::MenFileImport_Click() {
    const QString file = ChooserOf(Files).OpenFileName(this, QStringLiteral("Import - Quorvin"), Filter);
    if (file.isEmpty())
        return;
    const bool imported = common_.Trapped([&] {
        ProgressShown progress(this, QStringLiteral("Importing..."));
        const Interchange::Counts counts =
            Interchange::Import({*common_.Db, common_.DataDir}, file, common_.Time.Today(), progress.Callback());
        common_.Ui.Inform(this, counts.Summary(true));
    });
    if (imported)
        Reset();  // new categories and entries: the lists and the view made again
}
