#include "StartupTrace.h"

#include "ForMain.h"
#include "platform/ClickLabel.h"
#include "platform/FlexGrid.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPointer>
#include <QTimer>

Q_LOGGING_CATEGORY(StartupLog, "quorvin.startup", QtWarningMsg)

namespace {

// Counts the sheet's paints until one shows the date, then reports it once the frame is out.
class FirstFrame final : public QObject {
public:
    explicit FirstFrame(ForMain& window) : QObject(&window), window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_) {
            if (window_.LabDate->text().isEmpty() || window_.LabDate->isHidden()) {
                ++empty_;
            } else {
                done_ = true;
                // Queued: the paint and the flush of the window's frame come first.
                QTimer::singleShot(0, this, [this] {
                    qCDebug(StartupLog, "first frame with content: \"%s\", %d rows, after %d empty frames",
                            qPrintable(window_.LabDate->text()), window_.FGrPaper->Rows(), empty_);
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    ForMain& window_;
    int empty_ = 0;
    bool done_ = false;
};

}  // namespace

namespace StartupTrace {

void WatchFirstFrame(ForMain& window) {
    if (!StartupLog().isDebugEnabled()) return;
    window.FGrPaper->viewport()->installEventFilter(new FirstFrame(window));
}

}  // namespace StartupTrace
