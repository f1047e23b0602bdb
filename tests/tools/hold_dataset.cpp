// Holds a data set's database open for exclusive use, so a test can try to open it from a
// second process. Prints "ready" once the lock is held; then reads commands from stdin:
// "add" adds a day-note (text "held") and prints "added"; "quit" or end of input closes.

#include "base/Error.h"
#include "storage/Database.h"
#include "storage/Recordset.h"

#include <QDate>
#include <QString>

#include <iostream>
#include <string>

int main(int argc, char* argv[]) {
    const char* usage = "usage: hold_dataset <database-file>";
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << usage << std::endl;
        return 0;
    }
    if (argc != 2 || argv[1][0] == '-') {
        std::cerr << usage << std::endl;
        return 2;
    }
    std::unique_ptr<Database> db;
    try {
        db = Database::OpenDatabase(QString::fromLocal8Bit(argv[1]), true);
    } catch (const Error& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
    std::cout << "ready" << std::endl;

    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "quit") break;
        if (line != "add") {
            std::cout << "unknown command" << std::endl;
            continue;
        }
        try {
            Recordset rs = db->OpenRecordset(QStringLiteral("day_notes"), RecordsetType::Dynaset);
            rs.AddNew();
            rs.SetField(u"date", QDate::currentDate());
            rs.SetField(u"text", QStringLiteral("held"));
            rs.Update();
            std::cout << "added" << std::endl;
        } catch (const Error& e) {
            std::cout << "failed: " << e.what() << std::endl;
        }
    }
    db->Close();
    return 0;
}
