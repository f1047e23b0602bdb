#pragma once

#include <QString>

class QWidget;

// The file dialogs of the Export and Import commands, so that tests can answer them. An empty
// name means the dialog was cancelled.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    virtual QString SaveFileName(QWidget* parent, const QString& caption, const QString& filter) = 0;
    virtual QString OpenFileName(QWidget* parent, const QString& caption, const QString& filter) = 0;
};

// A name typed without an extension gets the first one of the chosen filter
// ("vCard files (*.vcf)" gives "name.vcf"); a name with one, or an empty name, stays.
QString WithFilterSuffix(const QString& name, const QString& filter);

// The real thing: QFileDialog.
class QtFileChooser final : public FileChooser {
public:
    QString SaveFileName(QWidget* parent, const QString& caption, const QString& filter) override;
    QString OpenFileName(QWidget* parent, const QString& caption, const QString& filter) override;
};
