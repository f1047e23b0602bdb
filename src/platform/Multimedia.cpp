#include "Multimedia.h"

#include "base/LazyLibrary.h"

#include <alsa/asoundlib.h>
#include <sndfile.h>

#include <QFile>
#include <QFileInfo>
#include <QMetaObject>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

// Loaded when a sound is first read or played.
const LazyLibrary SndFile(QUORVIN_SNDFILE_SONAME);
const LazyLibrary Alsa(QUORVIN_ALSA_SONAME);

namespace lib {
const LazyFunction<decltype(::sf_close)> sf_close(SndFile, "sf_close");
const LazyFunction<decltype(::sf_error)> sf_error(SndFile, "sf_error");
const LazyFunction<decltype(::sf_open)> sf_open(SndFile, "sf_open");
const LazyFunction<decltype(::sf_readf_float)> sf_readf_float(SndFile, "sf_readf_float");
const LazyFunction<decltype(::sf_readf_short)> sf_readf_short(SndFile, "sf_readf_short");
const LazyFunction<decltype(::snd_lib_error_set_handler)> snd_lib_error_set_handler(Alsa, "snd_lib_error_set_handler");
const LazyFunction<decltype(::snd_pcm_close)> snd_pcm_close(Alsa, "snd_pcm_close");
const LazyFunction<decltype(::snd_pcm_delay)> snd_pcm_delay(Alsa, "snd_pcm_delay");
const LazyFunction<decltype(::snd_pcm_open)> snd_pcm_open(Alsa, "snd_pcm_open");
const LazyFunction<decltype(::snd_pcm_recover)> snd_pcm_recover(Alsa, "snd_pcm_recover");
const LazyFunction<decltype(::snd_pcm_set_params)> snd_pcm_set_params(Alsa, "snd_pcm_set_params");
const LazyFunction<decltype(::snd_pcm_start)> snd_pcm_start(Alsa, "snd_pcm_start");
const LazyFunction<decltype(::snd_pcm_state)> snd_pcm_state(Alsa, "snd_pcm_state");
const LazyFunction<decltype(::snd_pcm_wait)> snd_pcm_wait(Alsa, "snd_pcm_wait");
const LazyFunction<decltype(::snd_pcm_writei)> snd_pcm_writei(Alsa, "snd_pcm_writei");
}  // namespace lib

using Steady = std::chrono::steady_clock;

constexpr unsigned LatencyMicroseconds = 200000;
constexpr sf_count_t ChunkFrames = 2048;
// A device that takes no sound for this long has stalled; waiting on would hang the alert.
constexpr auto StallLimit = std::chrono::seconds(3);

struct SoundFileCloser {
    void operator()(SNDFILE* file) const { lib::sf_close(file); }
};
using SoundFile = std::unique_ptr<SNDFILE, SoundFileCloser>;

struct PcmCloser {
    void operator()(snd_pcm_t* pcm) const { lib::snd_pcm_close(pcm); }
};
using Pcm = std::unique_ptr<snd_pcm_t, PcmCloser>;

// ALSA writes its complaints to stderr; a missing device is an ordinary Failure here.
void Quiet(const char*, int, const char*, int, const char*, ...) {}

bool IsWav(int format) {
    switch (format & SF_FORMAT_TYPEMASK) {
        case SF_FORMAT_WAV:
        case SF_FORMAT_WAVEX:
        case SF_FORMAT_RF64:
            return true;
        default:
            return false;
    }
}

// Sources finer than 16 bits are played as float, so nothing is lost before the device.
bool WantsFloat(int format) {
    switch (format & SF_FORMAT_SUBMASK) {
        case SF_FORMAT_PCM_24:
        case SF_FORMAT_PCM_32:
        case SF_FORMAT_FLOAT:
        case SF_FORMAT_DOUBLE:
            return true;
        default:
            return false;
    }
}

// Opens fileName for Play; null when it is no file Play can use.
SoundFile OpenWav(const QString& fileName, SF_INFO& info) {
    // Only regular files: opening a pipe that nobody writes would block this thread for good.
    if (!QFileInfo(fileName).isFile()) return nullptr;
    info = SF_INFO{};
    SoundFile file(lib::sf_open(QFile::encodeName(fileName).constData(), SFM_READ, &info));
    if (!file || !IsWav(info.format) || info.channels < 1 || info.samplerate < 1) return nullptr;
    return file;
}

sf_count_t ReadFrames(SNDFILE* file, short* data, sf_count_t frames) { return lib::sf_readf_short(file, data, frames); }
sf_count_t ReadFrames(SNDFILE* file, float* data, sf_count_t frames) { return lib::sf_readf_float(file, data, frames); }

// Writes the whole file to the device and waits until the device has played it.
// keepGoing(ms) waits up to ms milliseconds and says whether to go on.
template <typename Sample, typename KeepGoing>
int Stream(SNDFILE* file, snd_pcm_t* pcm, int channels, unsigned rate, KeepGoing keepGoing) {
    std::vector<Sample> chunk(std::size_t(ChunkFrames) * std::size_t(channels));
    auto progress = Steady::now();
    for (;;) {
        const sf_count_t frames = ReadFrames(file, chunk.data(), ChunkFrames);
        if (frames <= 0) break;
        sf_count_t written = 0;
        while (written < frames) {
            if (!keepGoing(0)) return Multimedia::Aborted;
            const snd_pcm_sframes_t n =
                lib::snd_pcm_writei(pcm, chunk.data() + written * channels, snd_pcm_uframes_t(frames - written));
            if (n == -EAGAIN) {
                if (Steady::now() - progress > StallLimit) return Multimedia::Failure;
                lib::snd_pcm_wait(pcm, 50);
            } else if (n < 0) {
                if (lib::snd_pcm_recover(pcm, int(n), 1) < 0) return Multimedia::Failure;
            } else {
                written += n;
                progress = Steady::now();
            }
        }
    }
    if (lib::sf_error(file) != SF_ERR_NO_ERROR) return Multimedia::Failure;

    // A sound shorter than the buffer never reached the start threshold.
    if (lib::snd_pcm_state(pcm) == SND_PCM_STATE_PREPARED && lib::snd_pcm_start(pcm) < 0) return Multimedia::Failure;
    // Not snd_pcm_drain: it cannot be interrupted. Some plugins never report the buffer as
    // empty, so the wait ends at the latest when the buffered sound has had its time.
    snd_pcm_sframes_t delay = 0;
    if (lib::snd_pcm_delay(pcm, &delay) < 0) delay = 0;
    const auto deadline = Steady::now() + std::chrono::milliseconds(delay * 1000 / rate + 500);
    while (Steady::now() < deadline) {
        const int rc = lib::snd_pcm_delay(pcm, &delay);
        if (rc == -EPIPE || lib::snd_pcm_state(pcm) == SND_PCM_STATE_XRUN || (rc == 0 && delay <= 0))
            break;  // played out
        if (rc < 0) return Multimedia::Failure;
        if (!keepGoing(int(std::clamp<snd_pcm_sframes_t>(delay * 1000 / rate, 1, 50)))) return Multimedia::Aborted;
    }
    return Multimedia::Successful;
}

template <typename Sample>
std::int64_t DecodeAll(SNDFILE* file, int channels) {
    std::vector<Sample> chunk(std::size_t(ChunkFrames) * std::size_t(channels));
    std::int64_t total = 0;
    for (sf_count_t frames; (frames = ReadFrames(file, chunk.data(), ChunkFrames)) > 0;) total += frames;
    return lib::sf_error(file) == SF_ERR_NO_ERROR ? total : -1;
}

}  // namespace

std::int64_t DecodeWav(const QString& fileName) {
    try {
        SF_INFO info{};
        SoundFile file = OpenWav(fileName, info);
        if (!file) return -1;
        return WantsFloat(info.format) ? DecodeAll<float>(file.get(), info.channels)
                                       : DecodeAll<short>(file.get(), info.channels);
    } catch (const Error&) {
        return -1;  // no libsndfile to read it with
    }
}

AlsaMultimedia::AlsaMultimedia(QObject* parent, QString device) : Multimedia(parent), device_(std::move(device)) {}

AlsaMultimedia::~AlsaMultimedia() { StopPlayer(); }

void AlsaMultimedia::Open(const QString& fileName) {
    Close();
    fileName_ = fileName;
}

void AlsaMultimedia::Play() {
    if (StopPlayer())
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT Done(Superseded); }, Qt::QueuedConnection);
    const std::uint64_t run = ++run_;
    waiting_ = true;
    if (fileName_.isEmpty()) {
        Post(run, Failure);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        stop_ = false;
    }
    player_ = std::thread([this, run, file = fileName_] {
        int code = Failure;
        try {
            code = PlayFile(file);
        } catch (...) {}
        Post(run, code);
    });
}

void AlsaMultimedia::Close() {
    if (StopPlayer())
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT Done(Aborted); }, Qt::QueuedConnection);
    fileName_.clear();
}

bool AlsaMultimedia::StopPlayer() {
    if (player_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        player_.join();
    }
    const bool wasWaiting = waiting_;
    waiting_ = false;
    return wasWaiting;
}

void AlsaMultimedia::Post(std::uint64_t run, int code) {
    // Queued to this object's thread; Qt drops it if the object is gone by then.
    QMetaObject::invokeMethod(
        this, [this, run, code] { Finish(run, code); }, Qt::QueuedConnection);
}

void AlsaMultimedia::Finish(std::uint64_t run, int code) {
    if (run != run_ || !waiting_) return;  // a later Play or a Close has answered for it
    waiting_ = false;
    Q_EMIT Done(code);
}

bool AlsaMultimedia::Pause(int ms) {
    std::unique_lock lock(mutex_);
    if (ms > 0) wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stop_; });
    return !stop_;
}

int AlsaMultimedia::PlayFile(const QString& fileName) {
    SF_INFO info{};
    SoundFile file = OpenWav(fileName, info);
    if (!file) return Failure;

    static std::once_flag quiet;
    std::call_once(quiet, [] { lib::snd_lib_error_set_handler(Quiet); });
    snd_pcm_t* opened = nullptr;
    // Non-blocking, so a busy or missing device fails at once and no write outlasts a Close.
    if (lib::snd_pcm_open(&opened, device_.toUtf8().constData(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
        return Failure;
    Pcm pcm(opened);
    const auto channels = unsigned(info.channels);
    const auto rate = unsigned(info.samplerate);
    auto setUp = [&](bool asFloat) {
        return lib::snd_pcm_set_params(pcm.get(), asFloat ? SND_PCM_FORMAT_FLOAT : SND_PCM_FORMAT_S16,
                                       SND_PCM_ACCESS_RW_INTERLEAVED, channels, rate, 1, LatencyMicroseconds) == 0;
    };
    bool asFloat = WantsFloat(info.format);
    if (!setUp(asFloat)) {
        asFloat = !asFloat;
        if (!setUp(asFloat)) return Failure;
    }
    auto keepGoing = [this](int ms) { return Pause(ms); };
    return asFloat ? Stream<float>(file.get(), pcm.get(), info.channels, rate, keepGoing)
                   : Stream<short>(file.get(), pcm.get(), info.channels, rate, keepGoing);
}
