#pragma once

#include <QElapsedTimer>
#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

// Progress of a long piece of work that runs on the user-interface thread. The dialog appears
// only when the work has already taken a moment; until the object is destroyed, each Step lets
// the windows repaint and the timers run a few times a second, so nothing looks frozen. Input
// stays queued meanwhile: the work cannot be started a second time from under itself.
//
// A cancellable one has a Cancel button: once shown it is window-modal, so each Step hands the
// clicks to it alone, and Cancelled says whether it was pressed.
class Progress {
public:
    enum class Cancel { No, Yes };
    Progress(QWidget* parent, const QString& label, int maximum, int showAfterMs = 400, Cancel cancel = Cancel::No);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void SetLabel(const QString& label);
    void SetMaximum(int maximum);
    // Cheap enough to call for every row: it does something only every few milliseconds.
    void Step(int value);

    // Whether the dialog has been shown (tests).
    bool Shown() const;
    bool Cancelled() const;

private:
    std::unique_ptr<QProgressDialog> dialog_;
    QElapsedTimer sinceStart_;
    QElapsedTimer sinceEvents_;
    int showAfterMs_;
    bool cancellable_;
    bool shown_ = false;
};
