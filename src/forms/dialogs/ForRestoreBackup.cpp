/*
 * Offers the passed items as a list and leaves the picked row in Chosen, where the caller can read
 * it as an index into those items once the dialog is hidden.
 */
#include "ForRestoreBackup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

ForRestoreBackup::ForRestoreBackup(const QStringList& items, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Restore from Backup - Quorvin"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Choose the backup to put the data set back to:"), this));
    LstBackups = new QListWidget(this);
    LstBackups->setObjectName(QStringLiteral("LstBackups"));
    LstBackups->addItems(items);
    if (!items.isEmpty()) LstBackups->setCurrentRow(0);
    layout->addWidget(LstBackups);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ComOkay = new QPushButton(QStringLiteral("OK"), this);
    ComOkay->setObjectName(QStringLiteral("ComOkay"));
    ComOkay->setDefault(true);
    ComCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ComCancel->setObjectName(QStringLiteral("ComCancel"));
    buttons->addWidget(ComOkay);
    buttons->addWidget(ComCancel);
    layout->addLayout(buttons);
    connect(ComOkay, &QPushButton::clicked, this, [this] {
        // With an empty list currentRow is -1, so OK then reports the same as Cancel.
        Chosen = LstBackups->currentRow();
        hide();
    });
    connect(ComCancel, &QPushButton::clicked, this, [this] {
        Chosen = -1;
        hide();
    });
    // A double click presses OK, so both ways of choosing run the same handler; the first click
    // has already made the row current.
    connect(LstBackups, &QListWidget::itemDoubleClicked, ComOkay, &QPushButton::click);
}
