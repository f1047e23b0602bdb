#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

// File > Restore from Backup...: the data set's backups, newest first, each with its date and
// entry count. OK closes it with the chosen row in Chosen; Cancel with none.
class ForRestoreBackup final : public QDialog {
    Q_OBJECT
public:
    ForRestoreBackup(const QStringList& items, QWidget* parent);

    QListWidget* LstBackups;
    QPushButton* ComOkay;
    QPushButton* ComCancel;
    int Chosen = -1;
};
