// File > Export... and File > Import...: the file dialog, a progress dialog on long runs, and
// the counts afterwards. The work is the interchange routines'.
#include "ForMain.h"

#include "common/ModCommon.h"
#include "common/interchange/Interchange.h"
#include "platform/Clock.h"
#include "platform/FileChooser.h"
#include "platform/Progress.h"
#include "platform/Prompts.h"

#include "base/Error.h"

#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <thread>

namespace {

const char* const Filter = QT_TRANSLATE_NOOP("ForMain", "iCalendar files (*.ics);;vCard files (*.vcf)");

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
    const QString file = AskSaveFileName(ChooserOf(Files), common_.Ui, this, tr("Export - Quorvin"), tr(Filter));
    if (file.isEmpty()) return;
    common_.Trapped([&] {
        Interchange::Counts counts;
        {
            Progress progress(this, tr("Exporting..."), 100);
            counts = Interchange::Export({*common_.Db, common_.DataDir}, file, StepsOf(progress));
        }
        common_.Ui.Inform(this, counts.Summary(false));
    });
}

// The file is read on a worker thread, while this one keeps the window painted and the dialog's
// Cancel button answering; the rows are then stored here, in one transaction. The data set's
// connection is opened for one thread at a time: only this thread touches it.
void ForMain::MenFileImport_Click() {
    const QString file = ChooserOf(Files).OpenFileName(this, tr("Import - Quorvin"), tr(Filter));
    if (!file.isEmpty()) ImportFile(file);
}

void ForMain::ImportFile(const QString& file) {
    bool cancelled = false;
    const bool imported = common_.Trapped([&] {
        Interchange::Counts counts;
        {
            Progress progress(this, tr("Importing..."), 100, 400, Progress::Cancel::Yes);
            std::atomic<int> percent{0};
            std::atomic<bool> stop{false};
            std::atomic<bool> finished{false};
            std::shared_ptr<Interchange::ImportedFile> read;
            std::exception_ptr failure;
            const QDate today = common_.Time.Today();
            std::jthread worker([&] {  // joined however this block is left
                try {
                    read = Interchange::ReadImport(file, today, [&](qint64 done, qint64 total) {
                        percent = total > 0 ? int(std::min<qint64>(50, done * 50 / total)) : 0;
                        return !stop.load();
                    });
                } catch (...) {
                    failure = std::current_exception();
                }
                finished = true;
            });
            while (!finished) {
                progress.Step(percent);
                if (progress.Cancelled()) stop = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            worker.join();
            if (progress.Cancelled()) {
                cancelled = true;
                return;
            }
            if (failure) std::rethrow_exception(failure);
            try {
                counts =
                    Interchange::StoreImport({*common_.Db, common_.DataDir}, *read, [&](qint64 done, qint64 total) {
                        progress.Step(50 + (total > 0 ? int(std::min<qint64>(50, done * 50 / total)) : 0));
                        return !progress.Cancelled();
                    });
            } catch (const Error&) {
                if (!progress.Cancelled()) throw;
                cancelled = true;  // nothing was stored
                return;
            }
        }
        common_.Ui.Inform(this, counts.Summary(true));
    });
    if (imported && !cancelled) Reset();  // new categories and entries: the lists and the view made again
}
