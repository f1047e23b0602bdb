#include "FileChooser.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

QString WithFilterSuffix(const QString& name, const QString& filter) {
    if (name.isEmpty() || !QFileInfo(name).suffix().isEmpty()) return name;
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    const QRegularExpressionMatch match = pattern.match(filter);
    return match.hasMatch() ? name + QLatin1Char('.') + match.captured(1) : name;
}

QString QtFileChooser::SaveFileName(QWidget* parent, const QString& caption, const QString& filter) {
    QString chosen;
    const QString name = QFileDialog::getSaveFileName(parent, caption, QString(), filter, &chosen);
    return WithFilterSuffix(name, chosen);
}

QString QtFileChooser::OpenFileName(QWidget* parent, const QString& caption, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}
