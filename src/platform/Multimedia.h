#pragma once

#include <QObject>
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

// The multimedia control: opens a WAV file, plays it and reports the end of each Play
// through Done, with the codes of the platform's multimedia notifications.
//
// Play returns at once; the sound plays on a thread of its own, so the window keeps
// repainting. Every Play is answered by exactly one Done, always queued to the control's
// thread and never emitted from inside Open, Play or Close:
//   Successful  the sound played to its end
//   Superseded  another Play came first (its own Done follows)
//   Aborted     Close, or Open of another file, came first
//   Failure     no file opened, a file that cannot be read or is no WAV file, no sound device
// A control that is destroyed reports nothing more.
class Multimedia : public QObject {
    Q_OBJECT
public:
    enum NotifyCode : int { Successful = 1, Superseded = 2, Aborted = 4, Failure = 8 };

    using QObject::QObject;

    // Names the file of the next Play; a sound still playing is stopped (Aborted).
    // The file is read only by Play, so a file that cannot be read shows up as Failure there.
    virtual void Open(const QString& fileName) = 0;
    virtual void Play() = 0;
    // Stops the sound, if any (Aborted), and forgets the file. Safe at any time.
    virtual void Close() = 0;
    // The file opened, or empty when closed.
    virtual QString FileName() const = 0;

Q_SIGNALS:
    void Done(int code);
};

// The reading half of Play, without a device: opens fileName as Play does (an ordinary file,
// a WAV file with at least one channel) and decodes every frame. The number of frames, or -1
// where Play would report Failure before reaching the device.
std::int64_t DecodeWav(const QString& fileName);

// The real control: libsndfile reads the file, ALSA plays it on the named device
// ("default" for the user's sound; "null" plays silently, for tests).
class AlsaMultimedia final : public Multimedia {
    Q_OBJECT
public:
    explicit AlsaMultimedia(QObject* parent = nullptr, QString device = QStringLiteral("default"));
    ~AlsaMultimedia() override;

    void Open(const QString& fileName) override;
    void Play() override;
    void Close() override;
    QString FileName() const override { return fileName_; }

private:
    // Stops and joins the player thread; true when a Play was still waiting for its Done.
    bool StopPlayer();
    void Finish(std::uint64_t run, int code);
    void Post(std::uint64_t run, int code);
    // Runs on the player thread; returns the completion code.
    int PlayFile(const QString& fileName);
    // Waits up to ms milliseconds on the player thread; false when asked to stop.
    bool Pause(int ms);

    const QString device_;
    QString fileName_;
    std::uint64_t run_ = 0;  // the latest Play; only that one's Done is delivered
    bool waiting_ = false;   // the latest Play has not yet had its Done

    std::thread player_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;  // guarded by mutex_
};
