/*
 * Searches again on each change of the text and shows the results as lines of a list. Row i of the
 * list stands for found_[i], so the two are cleared and filled together in TexFind_Change, and
 * LisFound_Choose relies on that to get from the current row to its entry. The keyboard focus
 * stays in the search box, whose event filter moves the list and chooses from it.
 */
#include "ForFind.h"

#include "common/ModCommon.h"
#include "common/find/Find.h"
#include "forms/Wire.h"
#include "platform/ClickLabel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

// One line of the list: the kind, the date (if any) and the text on one line.
QString ResultLine(const SearchIndex::Found& entry) {
    // Line breaks and runs of blanks become single spaces, so "Buy\n  milk" is listed as "Buy
    // milk".
    QString text = entry.text.simplified();
    const QString date = Find::DateText(entry);
    return Find::KindName(entry.kind) + QStringLiteral("  ") +
           (date.isEmpty() ? QString() : date + QStringLiteral("  ")) + text;
}

}  // namespace

ForFind::ForFind(ModCommon& common, QWidget* parent) : QDialog(parent), common_(common) {
    setObjectName(QStringLiteral("ForFind"));
    setWindowTitle(tr("Find"));
    setModal(false);
    TexFind = new QLineEdit(this);
    TexFind->setObjectName(QStringLiteral("TexFind"));
    TexFind->setPlaceholderText(tr("Words to find"));
    TexFind->setClearButtonEnabled(true);
    LisFound = new QListWidget(this);
    LisFound->setObjectName(QStringLiteral("LisFound"));
    LisFound->setFocusPolicy(Qt::NoFocus);  // the keys go to the search box, which moves the list
    // A count too long for the dialog's width, as a translation may be, is drawn smaller.
    LabFound = new FitLabel(this);
    // The ignored width hint keeps a long text from widening the dialog.
    LabFound->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    LabFound->setObjectName(QStringLiteral("LabFound"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TexFind);
    layout->addWidget(LisFound);
    layout->addWidget(LabFound);
    resize(480, 360);
    TexFind->installEventFilter(this);

    Wire(common_, TexFind, &QLineEdit::textChanged, this, &ForFind::TexFind_Change);
    Wire(common_, LisFound, &QListWidget::itemActivated, this, &ForFind::LisFound_Choose);
}

// Everything is emptied before the test for a blank text, so erasing the words also removes the
// old results and their count.
void ForFind::TexFind_Change() {
    LisFound->clear();
    found_.clear();
    LabFound->clear();
    if (TexFind->text().trimmed().isEmpty()) return;
    found_ = Find::Search(common_, TexFind->text());
    for (const SearchIndex::Found& entry : found_) LisFound->addItem(ResultLine(entry));
    // A result that reaches MostResults is worded as the newest entries, since more may match than
    // are listed.
    if (found_.empty())
        LabFound->setText(tr("No entry holds these words."));
    else if (found_.size() >= size_t(Find::MostResults))
        LabFound->setText(tr("The newest %1 entries.").arg(found_.size()));
    else
        LabFound->setText(found_.size() == 1 ? tr("1 entry.") : tr("%1 entries.").arg(found_.size()));
    // Selects the first line so that Enter works at once; on an empty list the current row stays
    // -1.
    LisFound->setCurrentRow(0);
}

void ForFind::LisFound_Choose() {
    const int row = LisFound->currentRow();
    // With nothing listed the row is -1, and Enter does nothing.
    if (row < 0 || size_t(row) >= found_.size()) return;
    // The new search must come before the message, because TexFind_Change writes its own count
    // into LabFound.
    if (!Find::ShowFound(common_, found_[size_t(row)])) {
        TexFind_Change();  // it was changed or deleted meanwhile
        LabFound->setText(tr("That entry is no longer there."));
    }
}

bool ForFind::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TexFind && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int count = LisFound->count();
        if ((key == Qt::Key_Up || key == Qt::Key_Down) && count > 0) {
            const int step = key == Qt::Key_Up ? -1 : 1;
            // The ends do not wrap: with five lines, Down on row 4 gives 5 and is held at 4.
            LisFound->setCurrentRow(std::clamp(LisFound->currentRow() + step, 0, count - 1));
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Event filters are not called through Wire, hence the Trapped here. Returning true
            // keeps the key from the search box and the dialog.
            common_.Trapped([this] { LisFound_Choose(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ForFind::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TexFind->setFocus();
    // With the old words selected, typing replaces them.
    TexFind->selectAll();
    common_.Trapped([this] { TexFind_Change(); });  // the entries may have changed while it was hidden
}
