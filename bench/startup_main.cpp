// quorvin_startup: starts as the program does and ends once the main window's sheet has been
// painted, so that a whole process can be timed from exec to its first painted window.
//
//   quorvin_startup FOLDER    the main window on the data set in FOLDER
//   quorvin_startup --bare    a bare window holding a table of the same size, for comparison
#include "BenchSupport.h"

#include "common/ModCommon.h"
#include "forms/main/ForMain.h"
#include "platform/FlexGrid.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QStandardItemModel>
#include <QTableView>

#include <cstdio>
#include <cstdlib>

namespace {

// Ends the event loop after the first paint of the widget it watches.
class FirstPaint final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) QCoreApplication::exit(0);
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 2) {
        std::fputs("usage: quorvin_startup FOLDER | --bare\n", stderr);
        return 2;
    }
    FirstPaint watcher;
    if (args[1] == QLatin1String("--bare")) {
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
    Bench::QuietPrompts prompts;
    Bench::FixedClock clock;
    ModCommon common(prompts, clock);
    ForMain window(common);
    window.FGrPaper->viewport()->installEventFilter(&watcher);
    if (!window.Form_Load(args[1])) {
        std::fprintf(stderr, "quorvin_startup: %s\n", qPrintable(prompts.shown.join(QStringLiteral("; "))));
        return EXIT_FAILURE;
    }
    return QApplication::exec();
}
