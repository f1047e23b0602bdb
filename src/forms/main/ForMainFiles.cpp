// iCalendar and vCard files handed to the program by the desktop: named on the command line
// (the menu entry's file types) or dropped on the main window. Each is imported into the open
// data set once the user agrees.
#include "ForMain.h"

#include "common/ModCommon.h"
#include "common/rules/CommandLine.h"
#include "platform/Prompts.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {

QStringList DroppedFiles(const QMimeData* data) {
    QStringList files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile() || !CommandLine::IsImportFile(url.toLocalFile()))
            return {};  // all or nothing: no half of a drop taken in silently
        files << url.toLocalFile();
    }
    return files;
}

}  // namespace

void ForMain::OfferImport(const QStringList& files) {
    for (const QString& file : files) {
        const QString question = QStringLiteral("Import '%1' into the data set in '%2'?")
                                     .arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(common_.DataDir));
        if (common_.Ui.MsgBox(this, question, Prompts::Buttons::OkCancel, Prompts::Icon::None,
                              QStringLiteral("Quorvin")) == Prompts::Answer::Ok)
            ImportFile(file);
    }
}

void ForMain::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void ForMain::dropEvent(QDropEvent* event) {
    const QStringList files = DroppedFiles(event->mimeData());
    if (files.isEmpty()) return;
    event->acceptProposedAction();
    OfferImport(files);
}
