#pragma once

// A fresh data set database in a temporary folder, for the storage tests.

#include "base/Error.h"
#include "storage/Database.h"
#include "storage/Recordset.h"
#include "storage/Schema.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

struct FreshDataSet {
    FreshDataSet() {
        path = dir.filePath(QStringLiteral("quorvin.mdb"));
        Database::CreateDatabase(path);
        db = Database::OpenDatabase(path);
        Schema::Create(*db);
    }

    // The number of rows the query gives.
    int Count(const QString& sql, const QVariantList& params = {}) {
        Recordset rs = db->OpenRecordset(sql, RecordsetType::ForwardOnly, params);
        int n = 0;
        for (; !rs.AtEOF(); rs.MoveNext()) ++n;
        return n;
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<Database> db;
};

// Runs f and returns the number of the Error it throws, or 0 when it throws none.
template <typename F>
int ErrorNumber(F&& f, QString* description = nullptr) {
    try {
        f();
    } catch (const Error& e) {
        if (description) *description = e.description();
        return e.number();
    }
    return 0;
}

// The helper program that holds a data set open in a process of its own, found beside the test.
inline QString HolderProgram() {
    const QString dir = QCoreApplication::applicationDirPath();
    for (const QString& candidate : {dir + "/hold_dataset", dir + "/../hold_dataset", dir + "/../tools/hold_dataset"})
        if (QFile::exists(candidate)) return candidate;
    return {};
}

// The next line the process writes, trimmed; false when none comes within 20 s.
inline bool ReadLine(QProcess& process, QByteArray* line) {
    while (!process.canReadLine())
        if (!process.waitForReadyRead(20000)) return false;
    *line = process.readLine().trimmed();
    return true;
}
