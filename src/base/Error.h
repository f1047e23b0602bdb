#pragma once

#include <QString>

#include <exception>

// An error with a number and a description a person can read. Every routine that fails
// throws one; the handler that started the work catches it and shows Description().
class Error : public std::exception {
public:
    // The numbers callers test for; the others only need a description.
    enum Number : int {
        Overflow = 6,
        FileNotFound = 53,
        InputPastEnd = 62,
        DeviceUnavailable = 68,
        PathAccess = 75,
        NoCurrentRecord = 3021,
        DatabaseExists = 3204,
        InUse = 3045,
        QuerySyntax = 3075,
        NotUpdatable = 3251,
        UnknownField = 3265,
        RequiredField = 3314,
        ZeroLength = 3315,
        ValueTooLong = 3163,
        InvalidValue = 3421,
        NotADataSet = 3343,
        DatabaseFailure = 3999,
    };

    Error(int number, QString description) :
          number_(number), description_(std::move(description)), utf8_(description_.toUtf8()) {}

    int number() const noexcept { return number_; }
    const QString& description() const noexcept { return description_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    int number_;
    QString description_;
    QByteArray utf8_;
};
