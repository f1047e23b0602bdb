// Writes the program's alarm sound: a short chime of two decaying partials a fifth apart,
// 16-bit mono at 22050 Hz. Usage: make_ding <output.wav>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_ding <output.wav>\n");
        return 2;
    }
    constexpr int Rate = 22050;
    constexpr double Seconds = 0.6;
    constexpr int Frames = int(Rate * Seconds);
    constexpr double Attack = 0.004;  // a soft onset instead of a click
    constexpr double Release = 0.03;  // and a fade to silence at the end
    struct Partial {
        double hertz, level, decay;  // decay: seconds to fall to 1/e
    };
    constexpr Partial Partials[] = {{880.0, 0.55, 0.22}, {1318.5, 0.30, 0.12}};

    std::vector<short> samples(Frames);
    for (int i = 0; i < Frames; ++i) {
        const double t = double(i) / Rate;
        double value = 0;
        for (const Partial& p : Partials)
            value += p.level * std::exp(-t / p.decay) * std::sin(2 * std::numbers::pi * p.hertz * t);
        value *= std::min({1.0, t / Attack, (Seconds - t) / Release});
        samples[std::size_t(i)] = short(std::lround(std::clamp(value, -1.0, 1.0) * 32767));
    }

    SF_INFO info{};
    info.samplerate = Rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(argv[1], SFM_WRITE, &info);
    if (!file) {
        std::fprintf(stderr, "make_ding: %s: %s\n", argv[1], sf_strerror(nullptr));
        return 1;
    }
    const bool complete = sf_writef_short(file, samples.data(), Frames) == Frames;
    if (sf_close(file) != 0 || !complete) {
        std::fprintf(stderr, "make_ding: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
