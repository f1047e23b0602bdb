/*
 * Asks for file names with Qt's dialogs and settles the name before anything is overwritten. The
 * extension is added first, and only then is the final name checked against the disk, so the
 * question about replacing names the real file.
 */
#include "FileChooser.h"

#include "Prompts.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

QString WithFilterSuffix(const QString& name, const QString& filter) {
    // Any extension the person typed is kept, even one the filter does not list.
    if (name.isEmpty() || !QFileInfo(name).suffix().isEmpty()) return name;
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    const QRegularExpressionMatch match = pattern.match(filter);
    // A filter without a plain extension, such as "All files (*)", leaves the name alone.
    return match.hasMatch() ? name + QLatin1Char('.') + match.captured(1) : name;
}

QString AskSaveFileName(FileChooser& files, Prompts& prompts, QWidget* parent, const QString& caption,
                        const QString& filter) {
    // Refusing to replace the file opens the dialog again; cancelling the dialog ends the loop
    // with an empty name.
    for (;;) {
        const QString name = WithFilterSuffix(files.SaveFileName(parent, caption, filter), filter);
        if (name.isEmpty() || !QFileInfo::exists(name)) return name;
        const QString question =
            QCoreApplication::translate("FileChooser", "%1 already exists.\nDo you want to replace it?")
                .arg(QFileInfo(name).fileName());
        if (prompts.MsgBox(parent, question, Prompts::Buttons::OkCancel, Prompts::Icon::Exclamation, caption) ==
            Prompts::Answer::Ok)
            return name;
    }
}

// The dialog's own question would name the file as typed, before the extension is added.
QString QtFileChooser::SaveFileName(QWidget* parent, const QString& caption, const QString& filter) {
    QString chosen;
    const QString name =
        QFileDialog::getSaveFileName(parent, caption, QString(), filter, &chosen, QFileDialog::DontConfirmOverwrite);
    return WithFilterSuffix(name, chosen);
}

QString QtFileChooser::OpenFileName(QWidget* parent, const QString& caption, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}
