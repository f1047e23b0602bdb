#pragma once

#include <QString>

class Prompts;
class QWidget;

// The file dialogs of the Export and Import commands, so that tests can answer them. An empty
// name means the dialog was cancelled. A save dialog asks nothing about a file that exists:
// AskSaveFileName does, once the name is final.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    virtual QString SaveFileName(QWidget* parent, const QString& caption, const QString& filter) = 0;
    virtual QString OpenFileName(QWidget* parent, const QString& caption, const QString& filter) = 0;
};

// A name typed without an extension gets the first one of the chosen filter
// ("vCard files (*.vcf)" gives "name.vcf"); a name with one, or an empty name, stays.
QString WithFilterSuffix(const QString& name, const QString& filter);

// The name to write to, from the save dialog, with the filter's extension where none was typed.
// A file already there is replaced only when the user agrees to the question that names it as
// it will be written; otherwise the dialog is shown again. Empty when cancelled.
QString AskSaveFileName(FileChooser& files, Prompts& prompts, QWidget* parent, const QString& caption,
                        const QString& filter);

// The real thing: QFileDialog.
class QtFileChooser final : public FileChooser {
public:
    QString SaveFileName(QWidget* parent, const QString& caption, const QString& filter) override;
    QString OpenFileName(QWidget* parent, const QString& caption, const QString& filter) override;
};
