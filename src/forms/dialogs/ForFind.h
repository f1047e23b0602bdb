#pragma once

#include "storage/SearchIndex.h"

#include <QDialog>

#include <vector>

class ModCommon;
class QLabel;
class QLineEdit;
class QListWidget;

// Find: a search box over every entry, listing as the user types the entries that hold the
// words (each with its kind, date and text), newest first. Up and Down move through the list,
// Enter shows the chosen entry in its view, selected, and Escape closes. It is not modal: the
// main window stays usable beside it.
class ForFind final : public QDialog {
    Q_OBJECT
public:
    ForFind(ModCommon& common, QWidget* parent);

    QLineEdit* TexFind;
    QListWidget* LisFound;
    QLabel* LabFound;

    void TexFind_Change();
    void LisFound_Choose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    ModCommon& common_;
    std::vector<SearchIndex::Found> found_;
};
