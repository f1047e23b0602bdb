#pragma once

#include <QObject>
#include <QString>

// The multimedia control: opens a WAV file, plays it and reports the end of each Play through
// Done, with the codes of the platform's multimedia notifications (8: failure). Play returns
// at once; Done always arrives later, on the control's thread.
class Multimedia : public QObject {
    Q_OBJECT
public:
    enum NotifyCode : int { Successful = 1, Superseded = 2, Aborted = 4, Failure = 8 };

    using QObject::QObject;

    virtual void Open(const QString& fileName) = 0;
    virtual void Play() = 0;
    virtual void Close() = 0;
    virtual QString FileName() const = 0;

Q_SIGNALS:
    void Done(int code);
};

// Until the sound device backend is in, every Play fails.
class AlsaMultimedia final : public Multimedia {
    Q_OBJECT
public:
    explicit AlsaMultimedia(QObject* parent = nullptr, QString device = QStringLiteral("default"));

    void Open(const QString& fileName) override { fileName_ = fileName; }
    void Play() override;
    void Close() override { fileName_.clear(); }
    QString FileName() const override { return fileName_; }

private:
    QString fileName_;
};
