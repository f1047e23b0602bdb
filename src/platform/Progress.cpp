#include "Progress.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include <algorithm>

namespace {

// Often enough for repainting to look smooth, seldom enough to cost nothing measurable.
constexpr qint64 EventsEveryMs = 40;

}  // namespace

Progress::Progress(QWidget* parent, const QString& label, int maximum, int showAfterMs, Cancel cancel) :
      dialog_(std::make_unique<QProgressDialog>(label, QString(), 0, maximum, parent,
                                                Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)),
      showAfterMs_(showAfterMs),
      cancellable_(cancel == Cancel::Yes) {
    dialog_->setObjectName(QStringLiteral("Progress"));
    dialog_->setWindowTitle(QStringLiteral("Quorvin"));
    // Not modal: a modal progress dialog hands every event, clicks included, to the program
    // on each step. The dialog is shown by Step alone, never by its own timer.
    dialog_->setWindowModality(Qt::NonModal);
    if (cancellable_)
        dialog_->setCancelButtonText(QStringLiteral("Cancel"));
    else
        dialog_->setCancelButton(nullptr);
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->setMinimumDuration(showAfterMs);
    dialog_->reset();  // stops the timer that would show it
    sinceStart_.start();
    sinceEvents_.start();
}

Progress::~Progress() = default;

void Progress::SetLabel(const QString& label) { dialog_->setLabelText(label); }

void Progress::SetMaximum(int maximum) { dialog_->setMaximum(maximum); }

void Progress::Step(int value) {
    const bool showNow = !shown_ && sinceStart_.elapsed() >= showAfterMs_;
    if (!showNow && sinceEvents_.elapsed() < EventsEveryMs) return;
    sinceEvents_.restart();
    if (showNow) {
        if (cancellable_) dialog_->setWindowModality(Qt::WindowModal);
        dialog_->show();
        shown_ = true;
    }
    if (shown_) dialog_->setValue(std::clamp(value, 0, dialog_->maximum()));
    QCoreApplication::processEvents(cancellable_ && shown_ ? QEventLoop::AllEvents
                                                           : QEventLoop::ExcludeUserInputEvents);
}

bool Progress::Shown() const { return shown_ && dialog_->isVisible(); }

bool Progress::Cancelled() const { return cancellable_ && dialog_->wasCanceled(); }
