/*
 * Plays sounds through AlsaMultimedia and checks the Done reports that answer each Play. A
 * QSignalSpy collects the reports while its wait runs the event loop, and Codes turns them into a
 * list that is compared whole, so number, order and outcome are checked together. Most tests use
 * ALSA's null device, which finishes at once; those that need a sound still running, or a count of
 * the bytes played, use PacedDevice. The files they play are written by initTestCase into one
 * temporary folder, apart from the chime itself and the variants a test writes for itself.
 */
#include "platform/Multimedia.h"

#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace {

// The macro comes from the build and must expand to a string literal, as QStringLiteral accepts
// nothing else.
const QString Ding = QStringLiteral(QUORVIN_DING_WAV);
// ALSA's silent device: it takes any sound at once, so a sound plays to its end without a card.
const QString Null = QStringLiteral("null");
// Names a card that should exist on no machine, so that opening the device fails.
const QString NoSuchDevice = QStringLiteral("hw:CARD=NoSuchQuorvinCard");

// A tone in the given libsndfile format; false when libsndfile cannot write that format.
bool WriteTone(const QString& path, int format, int channels, int frames, int rate = 8000) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file) return false;
    // Samples are interleaved, one per channel in each frame: 4000 frames of 2 channels make 8000
    // values.
    std::vector<double> samples(std::size_t(frames) * std::size_t(channels));
    // The division turns a sample's index into its frame's, so all channels carry the same tone:
    // with 2 channels, samples 6 and 7 both belong to frame 3 and get 0.5 * sin(0.9), about 0.39.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5 * std::sin(double(i / std::size_t(channels)) * 0.3);
    // Kept in a variable so that the file is closed even after a short write. With no frames, 0 ==
    // 0 counts as written.
    const bool written = sf_writef_double(file, samples.data(), frames) == frames;
    return sf_close(file) == 0 && written;
}

// An empty array succeeds too: write returns 0, which is its size, and an empty file is left
// behind.
bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QList<int> Codes(const QSignalSpy& spy) {
    QList<int> codes;
    for (const QList<QVariant>& arguments : spy) codes << arguments.at(0).toInt();
    return codes;
}

// Waits until count Done reports have arrived, each within timeoutMs of the one before.
bool WaitForDone(QSignalSpy& spy, int count, int timeoutMs = 5000) {
    // Reports that are already in cost no wait. The timeout starts anew for each wait, so three
    // reports may take up to 15 seconds at the default. More than count also passes here;
    // comparing Codes afterwards catches the extra ones.
    while (spy.count() < count)
        if (!spy.wait(timeoutMs)) return false;
    return true;
}

// A sound device that takes sound at a set pace, as a real one does: ALSA's file device
// writes the samples into a pipe, which a thread drains a slice every 10 ms.
class PacedDevice {
public:
    PacedDevice(const QString& pipePath, int bytesPerSecond) : path_(pipePath) {
        // mkfifo fails where something already exists, so a leftover goes first.
        QFile::remove(path_);
        if (mkfifo(QFile::encodeName(path_).constData(), 0600) != 0) return;
        // Open before the device does, so that its open for writing does not wait.
        fd_ = open(QFile::encodeName(path_).constData(), O_RDONLY | O_NONBLOCK);
        if (fd_ < 0) return;
        // A hundredth of a second's bytes per turn: 176400 bytes a second gives slices of 1764. At
        // least 1, as a read of no bytes would never drain the pipe. The thread starts last, once
        // fd_ is set; any earlier failure leaves it unstarted, which Started reports.
        reader_ = std::thread([this, slice = std::max(1, bytesPerSecond / 100)] {
            std::vector<char> buffer(static_cast<std::size_t>(slice));
            while (!stop_) {
                // The pipe does not block: read gives 0 while nobody has it open for writing and
                // -1 while it is empty. Neither ends the loop, since the player may open the
                // device later; only stop_ does.
                const ssize_t n = read(fd_, buffer.data(), buffer.size());
                if (n > 0) received_ += n;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }
    ~PacedDevice() {
        // The order matters: the thread reads fd_ until it is joined, so the descriptor is closed
        // after that. The guards cover a constructor that gave up halfway.
        stop_ = true;
        if (reader_.joinable()) reader_.join();
        if (fd_ >= 0) close(fd_);
        QFile::remove(path_);
    }
    bool Started() const { return reader_.joinable(); }
    // An ALSA device name. The raw format writes samples without a header, so Received counts
    // bytes of sound alone.
    QString Name() const { return QStringLiteral("file:'%1',raw").arg(path_); }
    qint64 Received() const { return received_; }

private:
    QString path_;
    // -1 stands for not opened, since 0 is a valid descriptor.
    int fd_ = -1;
    // This flag and the counter below are shared by the reader and the test's thread without a
    // lock, hence atomic.
    std::atomic<bool> stop_ = false;
    std::atomic<qint64> received_ = 0;
    std::thread reader_;
};

}  // namespace

class TstMultimedia : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString PathOf(const QString& name) const { return dir.filePath(name); }

private Q_SLOTS:
    // QTest runs this once before the other tests, and none of them run if it fails. Every file is
    // named .wav whatever it holds, so the player has to judge by the content.
    void initTestCase() {
        QVERIFY(dir.isValid());
        QVERIFY(WriteBytes(PathOf(QStringLiteral("text.wav")), "This is not a sound.\r\n"));
        QVERIFY(WriteBytes(PathOf(QStringLiteral("empty.wav")), QByteArray()));
        QFile ding(Ding);
        QVERIFY(ding.open(QIODevice::ReadOnly));
        // 30 bytes of a 44-byte header: the file starts as a WAV does but ends inside its format
        // chunk.
        QVERIFY(WriteBytes(PathOf(QStringLiteral("cut.wav")), ding.read(30)));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.wav")));
        // Nobody ever writes to this pipe, so a plain blocking open for reading would hang.
        QCOMPARE(mkfifo(QFile::encodeName(PathOf(QStringLiteral("pipe.wav"))).constData(), 0600), 0);
        QVERIFY(WriteTone(PathOf(QStringLiteral("aiff.wav")), SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 1, 800));
        QVERIFY(WriteTone(PathOf(QStringLiteral("flac.wav")), SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 800));
        // Long enough that Close or destruction can land while the player is still writing.
        QVERIFY(WriteTone(PathOf(QStringLiteral("long.wav")), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100 * 20, 44100));
    }

    void dingIsAShortCleanChime() {
        SF_INFO info{};
        SNDFILE* file = sf_open(QFile::encodeName(Ding).constData(), SFM_READ, &info);
        // Without a handle, sf_strerror(nullptr) tells why the last open failed.
        QVERIFY2(file, sf_strerror(nullptr));
        std::vector<double> samples(std::size_t(info.frames));
        const sf_count_t read = sf_readf_double(file, samples.data(), info.frames);
        sf_close(file);

        QCOMPARE(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        QCOMPARE(info.channels, 1);
        QCOMPARE(info.samplerate, 22050);
        QCOMPARE(read, info.frames);
        // Between a quarter of a second and two seconds: more than 5512 frames and fewer than
        // 44100.
        QVERIFY(info.frames > 22050 / 4 && info.frames < 22050 * 2);
        QVERIFY(QFileInfo(Ding).size() < 100 * 1024);
        // libsndfile scales samples read as double so that full scale is 1.0; the limits below are
        // shares of that.
        double peak = 0;
        for (double s : samples) peak = std::max(peak, std::abs(s));
        QVERIFY2(peak > 0.3 && peak < 0.99, "audible, never clipped");
        QVERIFY2(std::abs(samples.front()) < 0.02 && std::abs(samples.back()) < 0.02, "no click at either end");
    }

    void dingPlaysToTheEndOnTheControlsThread() {
        AlsaMultimedia mmc(nullptr, Null);
        QSignalSpy spy(&mmc, &Multimedia::Done);
        QList<QThread*> threads;
        // A direct connection runs the lambda on whichever thread emits Done. A queued one would
        // run it on the receiver's thread and hide an emission from the player's own.
        connect(
            &mmc, &Multimedia::Done, &mmc, [&threads] { threads << QThread::currentThread(); }, Qt::DirectConnection);

        mmc.Open(Ding);
        QCOMPARE(mmc.FileName(), Ding);
        mmc.Play();
        QCOMPARE(spy.count(), 0);  // never from inside Play
        QVERIFY(WaitForDone(spy, 1));
        // The file stays open: playing it again needs no second Open.
        mmc.Play();
        QVERIFY(WaitForDone(spy, 2));
        QCOMPARE(Codes(spy), QList<int>({Multimedia::Successful, Multimedia::Successful}));
        QCOMPARE(threads, QList<QThread*>({QThread::currentThread(), QThread::currentThread()}));
    }

    void playsEveryWavVariant_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("channels");
        QTest::newRow("8-bit") << (SF_FORMAT_WAV | SF_FORMAT_PCM_U8) << 1;
        QTest::newRow("16-bit stereo") << (SF_FORMAT_WAV | SF_FORMAT_PCM_16) << 2;
        QTest::newRow("24-bit") << (SF_FORMAT_WAV | SF_FORMAT_PCM_24) << 1;
        QTest::newRow("32-bit") << (SF_FORMAT_WAV | SF_FORMAT_PCM_32) << 2;
        QTest::newRow("float") << (SF_FORMAT_WAV | SF_FORMAT_FLOAT) << 1;
        QTest::newRow("double") << (SF_FORMAT_WAV | SF_FORMAT_DOUBLE) << 2;
        QTest::newRow("IMA ADPCM") << (SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM) << 1;
        QTest::newRow("MS ADPCM") << (SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM) << 2;
        QTest::newRow("mu-law") << (SF_FORMAT_WAV | SF_FORMAT_ULAW) << 1;
        QTest::newRow("A-law") << (SF_FORMAT_WAV | SF_FORMAT_ALAW) << 1;
        QTest::newRow("extensible, 6 channels") << (SF_FORMAT_WAVEX | SF_FORMAT_PCM_16) << 6;
        QTest::newRow("RF64") << (SF_FORMAT_RF64 | SF_FORMAT_PCM_16) << 1;
        // 0 channels is a mark for the test, not a real count: it writes a mono file without
        // frames.
        QTest::newRow("no frames") << (SF_FORMAT_WAV | SF_FORMAT_PCM_16) << 0;
    }
    void playsEveryWavVariant() {
        QFETCH(int, format);
        QFETCH(int, channels);
        const QString path = PathOf(QStringLiteral("variant.wav"));
        // Each row overwrites the same file. 4000 frames at the default 8000 Hz are half a second;
        // the 0-channel row becomes 1 channel and 0 frames, and must still report success.
        QVERIFY(WriteTone(path, format, std::max(channels, 1), channels == 0 ? 0 : 4000));

        AlsaMultimedia mmc(nullptr, Null);
        QSignalSpy spy(&mmc, &Multimedia::Done);
        mmc.Open(path);
        mmc.Play();
        QVERIFY(WaitForDone(spy, 1));
        QCOMPARE(Codes(spy), QList<int>({Multimedia::Successful}));
    }

    void failsFast_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("device");
        QTest::newRow("missing file") << PathOf(QStringLiteral("missing.wav")) << Null;
        QTest::newRow("text named .wav") << PathOf(QStringLiteral("text.wav")) << Null;
        QTest::newRow("zero bytes") << PathOf(QStringLiteral("empty.wav")) << Null;
        QTest::newRow("header cut short") << PathOf(QStringLiteral("cut.wav")) << Null;
        QTest::newRow("a pipe") << PathOf(QStringLiteral("pipe.wav")) << Null;
        QTest::newRow("a folder") << PathOf(QStringLiteral("folder.wav")) << Null;
        QTest::newRow("AIFF") << PathOf(QStringLiteral("aiff.wav")) << Null;
        QTest::newRow("FLAC") << PathOf(QStringLiteral("flac.wav")) << Null;
        // An empty name tells the test to skip Open and call Play on a fresh player.
        QTest::newRow("nothing opened") << QString() << Null;
        QTest::newRow("no such device") << Ding << NoSuchDevice;
    }
    void failsFast() {
        QFETCH(QString, file);
        QFETCH(QString, device);
        AlsaMultimedia mmc(nullptr, device);
        QSignalSpy spy(&mmc, &Multimedia::Done);
        if (!file.isEmpty()) mmc.Open(file);
        mmc.Play();
        // Even a failure that could be known at once must not be reported from inside Play.
        QCOMPARE(spy.count(), 0);
        // One second instead of the usual five: a player stuck on the pipe or the device fails
        // here.
        QVERIFY(WaitForDone(spy, 1, 1000));
        QCOMPARE(Codes(spy), QList<int>({Multimedia::Failure}));
    }

    void defaultDeviceWithoutSoundCardFailsFast() {
        // The failure can be expected only where there is no sound device, so other machines skip
        // the test.
        if (QFileInfo::exists(QStringLiteral("/dev/snd"))) QSKIP("this machine has a sound card");
        AlsaMultimedia mmc;
        QSignalSpy spy(&mmc, &Multimedia::Done);
        mmc.Open(Ding);
        mmc.Play();
        QVERIFY(WaitForDone(spy, 1, 1000));
        QCOMPARE(Codes(spy), QList<int>({Multimedia::Failure}));
    }

    // Every Play has exactly one Done; a later command answers for a Play still running.
    // A Done always follows those queued before it, so a final Play proves nothing else came.
    void everyPlayIsAnsweredOnce() {
        AlsaMultimedia mmc(nullptr, Null);
        QSignalSpy spy(&mmc, &Multimedia::Done);

        mmc.Close();  // nothing open: nothing to report
        mmc.Open(Ding);
        mmc.Play();
        // The event loop has not run since the first Play, so its Done cannot have come out yet,
        // even if the null device has already swallowed the sound. This Play therefore answers it
        // with Superseded.
        mmc.Play();
        QVERIFY(WaitForDone(spy, 2));
        QCOMPARE(Codes(spy), QList<int>({Multimedia::Superseded, Multimedia::Successful}));

        spy.clear();
        mmc.Close();  // after Done: nothing to report
        QCOMPARE(mmc.FileName(), QString());
        // Two Plays, two reports: the first Close aborts the running Play, the second finds
        // nothing left to answer, and the last Play fails for want of a file.
        mmc.Open(Ding);
        mmc.Play();
        mmc.Close();
        mmc.Close();
        mmc.Play();  // closed: nothing to play
        QVERIFY(WaitForDone(spy, 2));
        QCOMPARE(Codes(spy), QList<int>({Multimedia::Aborted, Multimedia::Failure}));

        spy.clear();
        mmc.Open(Ding);
        mmc.Play();
        // Opening another file aborts the Play before it, while a Play on the same file supersedes
        // it; the third runs to its end.
        mmc.Open(PathOf(QStringLiteral("long.wav")));
        mmc.Play();
        mmc.Play();
        QVERIFY(WaitForDone(spy, 3));
        QCOMPARE(Codes(spy), QList<int>({Multimedia::Aborted, Multimedia::Superseded, Multimedia::Successful}));
    }

    // Close and destruction in the middle of a sound, and before the player has begun.
    void closeOrDestroyWhilePlaying_data() {
        QTest::addColumn<bool>("midPlay");
        QTest::addColumn<bool>("destroy");
        QTest::newRow("Close right after Play") << false << false;
        QTest::newRow("Close mid-play") << true << false;
        QTest::newRow("destroyed right after Play") << false << true;
        QTest::newRow("destroyed mid-play") << true << true;
    }
    void closeOrDestroyWhilePlaying() {
        QFETCH(bool, midPlay);
        QFETCH(bool, destroy);
        // 20 seconds of 44100 frames, each 2 channels of 2 bytes: 3528000 bytes.
        const qint64 soundBytes = 44100 * 20 * 4;
        // Drains 176400 bytes a second, the sound's own rate, so playing it all would take about
        // 20 seconds. Declared before the player, so that it is destroyed after it and the pipe
        // keeps its reader as long as the player may write.
        PacedDevice device(PathOf(QStringLiteral("device")), 44100 * 4);
        QVERIFY(device.Started());

        auto mmc = std::make_unique<AlsaMultimedia>(nullptr, device.Name());
        QSignalSpy spy(mmc.get(), &Multimedia::Done);
        mmc->Open(PathOf(QStringLiteral("long.wav")));
        mmc->Play();
        // Sound has reached the device, and there are seconds of it still to come.
        if (midPlay) QTRY_VERIFY_WITH_TIMEOUT(device.Received() > 16 * 1024, 10000);
        if (destroy) {
            mmc.reset();
            // Gives a report that was still queued its chance to come out; after destruction none
            // may.
            QCoreApplication::processEvents();
            QCOMPARE(spy.count(), 0);
        } else {
            mmc->Close();
            QVERIFY(WaitForDone(spy, 1));
            QCOMPARE(Codes(spy), QList<int>({Multimedia::Aborted}));
        }
        // Less than 10 of the 20 seconds got through, so the sound was cut off and not waited for.
        QVERIFY(device.Received() < soundBytes / 2);
    }

    void everySampleReachesTheDevice() {
        // Far faster than the chime's 44100 bytes a second, in slices of 10485 bytes, so the
        // reader does not hold the player back.
        PacedDevice device(PathOf(QStringLiteral("device")), 1024 * 1024);
        QVERIFY(device.Started());
        AlsaMultimedia mmc(nullptr, device.Name());
        QSignalSpy spy(&mmc, &Multimedia::Done);
        mmc.Open(Ding);
        mmc.Play();
        QVERIFY(WaitForDone(spy, 1));
        QCOMPARE(Codes(spy), QList<int>({Multimedia::Successful}));
        // The pipe holds the whole chime; the reader empties it in its own time.
        QTRY_COMPARE(device.Received(), QFileInfo(Ding).size() - 44);  // 16-bit mono, after the header
    }
};

// Guiless: a QCoreApplication is enough for the event loop that delivers Done, and no display is
// needed.
QTEST_GUILESS_MAIN(TstMultimedia)
#include "tst_multimedia.moc"
