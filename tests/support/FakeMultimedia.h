#pragma once

#include "platform/Multimedia.h"

#include <QStringList>

// The multimedia control for tests: records what was opened, played and closed, and plays
// nothing. The test ends the sound when it likes, with the code it likes, through Finish.
class FakeMultimedia final : public Multimedia {
public:
    using Multimedia::Multimedia;

    void Open(const QString& fileName) override {
        Opened << fileName;
        fileName_ = fileName;
        playing_ = false;
    }
    void Play() override {
        Played << fileName_;
        playing_ = true;
    }
    void Close() override {
        ++Closes;
        fileName_.clear();
        playing_ = false;
    }
    QString FileName() const override { return fileName_; }

    // A Play that has not been finished yet.
    bool Playing() const { return playing_; }
    // Reports the end of the sound now, as the real control does later on its own.
    void Finish(int code = Successful) {
        playing_ = false;
        Q_EMIT Done(code);
    }

    QStringList Opened;
    QStringList Played;  // the file of each Play, empty for a Play with nothing opened
    int Closes = 0;

private:
    QString fileName_;
    bool playing_ = false;
};
