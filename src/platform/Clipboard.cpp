/*
 * Passes each call on to the application's clipboard, so a QGuiApplication must exist first.
 */
#include "Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void QtClipboard::Clear() { QGuiApplication::clipboard()->clear(); }

void QtClipboard::SetText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

bool QtClipboard::HasText() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // There may be no data object at all, which counts as no text.
    return data && data->hasText();
}

QString QtClipboard::Text() const { return QGuiApplication::clipboard()->text(); }
