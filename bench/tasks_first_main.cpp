// quorvin_tasks_first: the first listing of the Tasks view in a fresh process, for the Tasks
// benchmark (TasksBench), which starts it in turn with each argument and compares the times.
//
//   quorvin_tasks_first program FOLDER   the program opens the data set, then is switched to
//                                        Tasks: the time of that switch
//   quorvin_tasks_first plain FOLDER     the plain way: the same query through the C API, each
//                                        row's cells made and put into a QStandardItemModel
//
// Writes the time in microseconds and the rows listed, "1234.5 32767", on stdout.
#include "BenchSupport.h"

#include "common/ModCommon.h"
#include "forms/main/ForMain.h"
#include "platform/FlexGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLocale>
#include <QStandardItemModel>
#include <QTimer>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int Program(const QString& folder, double& us) {
    Bench::QuietPrompts prompts;
    Bench::FixedClock clock;
    ModCommon common(prompts, clock);
    ForMain window(common);
    if (!window.Form_Load(folder)) return -1;
    window.TimMain->stop();
    QElapsedTimer timer;
    timer.start();
    window.ChooseItem(window.CmbMode, window.CmbMode->findText(Mode::Tasks));
    us = double(timer.nsecsElapsed()) / 1000;
    if (!prompts.shown.isEmpty()) return -1;
    int rows = 0;
    for (int row = 0; row < window.FGrPaper->Rows(); ++row)
        if (!window.FGrPaper->TextMatrix(row, 2).isEmpty()) ++rows;
    return rows;
}

QString Column(sqlite3_stmt* stmt, int column) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                             sqlite3_column_bytes(stmt, column));
}

int Plain(const QString& folder, double& us) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((folder + QStringLiteral("quorvin.mdb")).toUtf8().constData(), &db, SQLITE_OPEN_READONLY,
                        nullptr) != SQLITE_OK)
        return -1;
    QStandardItemModel model(0, 3);
    QElapsedTimer timer;
    timer.start();
    sqlite3_stmt* stmt = nullptr;
    const char* sql =
        "select code, priority, date, completed, text, info_plus from tasks "
        "order by priority, completed desc, date";
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return -1;
    const QLocale locale;
    int rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const QDate due = QDate::fromString(Column(stmt, 2), Qt::ISODate);
        QString first = QStringLiteral("(%1)").arg(sqlite3_column_int(stmt, 1));
        if (due.isValid() && due.year() != 9999) first += u' ' + locale.toString(due, QLocale::ShortFormat);
        if (sqlite3_column_bytes(stmt, 5) > 0) first += QStringLiteral(" +");
        model.appendRow({new QStandardItem(first), new QStandardItem(Column(stmt, 4)),
                         new QStandardItem(QString::number(sqlite3_column_int(stmt, 0)))});
        ++rows;
    }
    sqlite3_finalize(stmt);
    us = double(timer.nsecsElapsed()) / 1000;
    sqlite3_close(db);
    return rows;
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    QApplication app(argc, argv);
    if (argc != 3 || (std::strcmp(argv[1], "program") != 0 && std::strcmp(argv[1], "plain") != 0)) {
        std::fputs("usage: quorvin_tasks_first program|plain FOLDER\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    double us = 0;
    const int rows = std::strcmp(argv[1], "program") == 0 ? Program(folder, us) : Plain(folder, us);
    if (rows < 0) {
        std::fprintf(stderr, "quorvin_tasks_first: %s failed on %s\n", argv[1], argv[2]);
        return EXIT_FAILURE;
    }
    std::printf("%.1f %d\n", us, rows);
    return 0;
}
