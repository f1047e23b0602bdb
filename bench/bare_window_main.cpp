// quorvin_bare_window: the baseline of the start-up benchmark (startup.py). A bare Qt window
// holding a table the size of the main window's sheet; once its first frame has been painted
// it writes one line to stderr, as the program does on its start-up channel, and keeps running.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include <cstdio>

namespace {

class FirstPaint final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            // Queued: the paint and the flush of the window's frame come first.
            QTimer::singleShot(0, this, [] {
                std::fputs("first frame with content\n", stderr);
                std::fflush(stderr);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool done_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    FirstPaint watcher;
    QMainWindow window;
    QStandardItemModel model(11, 3);
    for (int row = 0; row < 11; ++row)
        for (int col = 0; col < 3; ++col) model.setItem(row, col, new QStandardItem(QStringLiteral("cell")));
    QTableView table;
    table.setModel(&model);
    window.setCentralWidget(&table);
    window.resize(640, 480);
    table.viewport()->installEventFilter(&watcher);
    window.show();
    return QApplication::exec();
}
