#include "Multimedia.h"

#include <QTimer>

AlsaMultimedia::AlsaMultimedia(QObject* parent, QString) : Multimedia(parent) {}

void AlsaMultimedia::Play() {
    QTimer::singleShot(0, this, [this] { Q_EMIT Done(Failure); });
}
