// File > Export... and File > Import...: the file dialog, a progress dialog on long runs, and
// the counts afterwards. The work is the interchange routines'.
#include "ForMain.h"

#include "common/ModCommon.h"
#include "common/interchange/Interchange.h"
#include "platform/Clock.h"
#include "platform/FileChooser.h"
#include "platform/Progress.h"
#include "platform/Prompts.h"

#include <algorithm>

namespace {

const QString Filter = QStringLiteral("iCalendar files (*.ics);;vCard files (*.vcf)");

FileChooser& ChooserOf(FileChooser* files) {
    static QtFileChooser dialogs;  // stateless
    return files ? *files : dialogs;
}

// The platform's progress dialog, shown only when the work takes longer than a moment.
Interchange::Progress StepsOf(Progress& progress) {
    return [&progress](qint64 done, qint64 total) {
        progress.Step(total > 0 ? int(std::min<qint64>(100, done * 100 / total)) : 0);
        return true;
    };
}

}  // namespace

void ForMain::MenFileExport_Click() {
    const QString file = ChooserOf(Files).SaveFileName(this, QStringLiteral("Export - Quorvin"), Filter);
    if (file.isEmpty())
        return;
    common_.Trapped([&] {
        Interchange::Counts counts;
        {
            Progress progress(this, QStringLiteral("Exporting..."), 100);
            counts = Interchange::Export({*common_.Db, common_.DataDir}, file, StepsOf(progress));
        }
        common_.Ui.Inform(this, counts.Summary(false));
    });
}

void ForMain::MenFileImport_Click() {
    const QString file = ChooserOf(Files).OpenFileName(this, QStringLiteral("Import - Quorvin"), Filter);
    if (!file.isEmpty())
        ImportFile(file);
}

void ForMain::ImportFile(const QString& file) {
    const bool imported = common_.Trapped([&] {
        Interchange::Counts counts;
        {
            Progress progress(this, QStringLiteral("Importing..."), 100);
            counts = Interchange::Import({*common_.Db, common_.DataDir}, file, common_.Time.Today(), StepsOf(progress));
        }
        common_.Ui.Inform(this, counts.Summary(true));
    });
    if (imported)
        Reset();  // new categories and entries: the lists and the view made again
}
