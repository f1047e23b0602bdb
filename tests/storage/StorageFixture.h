#pragma once

// A fresh data set database in a temporary folder, for the storage tests.

#include "base/Error.h"
#include "storage/Database.h"
#include "storage/Recordset.h"
#include "storage/Schema.h"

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
