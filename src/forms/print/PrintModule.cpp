/*
 * Prints a document through either Qt's preview or its print dialog, with the paper set before the
 * dialog opens. The preview paints whenever it needs pages; the print dialog leads to one
 * painting, after it is accepted.
 */
#include "PrintModule.h"

#include "platform/Clock.h"
#include "platform/Prompts.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// The printer's own paper when it has one, else the locale's.
void SetPaper(QPrinter& printer, Print::View view) {
    QPageLayout layout = Print::PageLayoutFor(QLocale(), view);
    const QPrinterInfo info(printer);
    // Only the page size is replaced; the orientation from PageLayoutFor stays. Without a known
    // printer the layout is used as it is.
    if (!info.isNull() && info.defaultPageSize().isValid()) layout.setPageSize(info.defaultPageSize());
    printer.setPageLayout(layout);
}

}  // namespace

void quorvin_print_on_paper(ModCommon& common, QWidget& parent, const Print::Request& request,
                            const Print::Document& document, bool preview) {
    QPrinter printer(QPrinter::HighResolution);
    SetPaper(printer, request.view);
    if (preview) {
        QPrintPreviewDialog dialog(&printer, &parent);
        dialog.setObjectName(QStringLiteral("PrintPreview"));
        // Can run repeatedly, as changed preview settings ask for new pages. The captured
        // references stay valid while ShowModal runs.
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* pages) {
            common.Trapped([&] { Print::Paint(document, *pages, common.Time.Today()); });
        });
        common.Ui.ShowModal(dialog);
        return;
    }
    QPrintDialog dialog(&printer, &parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    common.Ui.ShowModal(dialog);
    if (dialog.result() == QDialog::Accepted) Print::Paint(document, printer, common.Time.Today());
}
