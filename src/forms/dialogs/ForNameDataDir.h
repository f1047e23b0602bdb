#pragma once

#include <QDialog>
#include <QString>

class ModCommon;
class QLabel;
class QLineEdit;
class QPushButton;
class DirList;
class DriveList;

// The folder dialog: names a new data set folder (a caption beginning with "N") or picks an
// existing one (any other caption). OK puts the text of TexDirName into DataDir; Cancel leaves
// DataDir alone. OK and Cancel only hide the dialog, so its lists keep their place.
class ForNameDataDir final : public QDialog {
    Q_OBJECT
public:
    ForNameDataDir(ModCommon& common, QWidget* parent);

    QLabel* LabPrompt;
    DirList* Dir;
    DriveList* Dri;
    QLineEdit* TexDirName;
    QPushButton* ComOkay;
    QPushButton* ComCancel;
    QPushButton* ComHelp;

    QString TypedName;
    qint16 LastDriveIndex = 0;

    bool NewUse() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // QDialog::setVisible hands the focus widget a Tab focus-in, which selects a line edit's
    // whole text; the New use wants the caret at the end instead.
    void setVisible(bool visible) override;

    void Form_Activate();
    void TexDirName_Change();
    // False when the key is discarded.
    bool TexDirName_KeyPress(QChar key, bool backspace);
    void Dir_Click();
    void Dir_Change();
    void Dri_Change();
    void ComOkay_Click();
    void ComCancel_Click();
    void ComHelp_Click();

    ModCommon& common_;
};
