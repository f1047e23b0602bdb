// quorvin_generate: makes a data set full of made-up entries, for benchmarks and manual trials.
#include "Generator.h"

#include "base/Error.h"

#include <QCoreApplication>
#include <QDir>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

// The caller picks the stream: help that was asked for goes to stdout with exit code 0, while an
// unknown option or a missing folder sends the same text to stderr with exit code 2.
void Usage(std::FILE* out) {
    std::fputs(
        "usage: quorvin_generate [--seed N] [--appointments N] [--day-notes N] [--anniversaries N]\n"
        "                        [--tasks N] [--contacts N] FOLDER\n"
        "Makes FOLDER when missing and a new data set in it, filled with made-up entries spread\n"
        "over 2000-01-01 .. 2029-12-31. The same seed always gives the same data set.\n"
        "Unless given, day-notes and anniversaries are a tenth of the appointments, tasks and\n"
        "contacts a hundredth. Defaults: --seed 1 --appointments 1000.\n",
        out);
}

// Accepts the text only if the whole of it is a decimal number of 0 or more: "40" gives 40, while
// "4x" fails because end stops at the x, and "-1" fails on its sign.
std::optional<std::int64_t> Number(const char* text) {
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an older error would
    // make a good number look bad.
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (errno != 0 || *end != '\0' || value < 0) return std::nullopt;
    return value;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    std::int64_t seed = 1;
    std::int64_t appointments = 1000;
    // These stay empty until given, which keeps an explicit 0 apart from an option left out.
    std::optional<std::int64_t> dayNotes, anniversaries, tasks, contacts;
    QString folder;

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            Usage(stdout);
            return 0;
        }
        if (arg.rfind("--", 0) == 0) {
            // A missing last argument and a malformed one both come out as nullopt and share one
            // message, though an unknown option is reported first.
            const auto value = i + 1 < argc ? Number(argv[i + 1]) : std::nullopt;
            std::int64_t* plain = arg == "--seed" ? &seed : arg == "--appointments" ? &appointments : nullptr;
            std::optional<std::int64_t>* optional = arg == "--day-notes"       ? &dayNotes
                                                    : arg == "--anniversaries" ? &anniversaries
                                                    : arg == "--tasks"         ? &tasks
                                                    : arg == "--contacts"      ? &contacts
                                                                               : nullptr;
            if (!plain && !optional) {
                std::fprintf(stderr, "quorvin_generate: unknown option %s\n", arg.c_str());
                Usage(stderr);
                return 2;
            }
            if (!value) {
                std::fprintf(stderr, "quorvin_generate: %s needs a whole number of 0 or more\n", arg.c_str());
                return 2;
            }
            if (plain)
                *plain = *value;
            else
                *optional = *value;
            // Steps over the value just used; without it the 5 of "--seed 5" would be taken for
            // the folder.
            ++i;
            continue;
        }
        if (!folder.isEmpty()) {
            std::fputs("quorvin_generate: name one folder only\n", stderr);
            return 2;
        }
        folder = QString::fromLocal8Bit(argv[i]);
    }
    if (folder.isEmpty()) {
        Usage(stderr);
        return 2;
    }

    // Counts given by hand replace the proportional ones only after these are worked out: with
    // --appointments 5000 --tasks 0, tasks stay 0 and the rest follow the 5000. Number has refused
    // negative values, so the seed survives the cast unchanged.
    Generator::Options options = Generator::Options::InProportion(appointments, std::uint64_t(seed));
    options.dayNotes = dayNotes.value_or(options.dayNotes);
    options.anniversaries = anniversaries.value_or(options.anniversaries);
    options.tasks = tasks.value_or(options.tasks);
    options.contacts = contacts.value_or(options.contacts);

    try {
        const Generator::Made made = Generator::Generate(folder, options);
        // std::int64_t is plain long on some platforms, so each count is cast to match %lld.
        std::printf(
            "%s: %lld appointments, %lld day-notes, %lld anniversaries, %lld tasks, %lld contacts "
            "(%lld Info Plus notes), seed %lld, made in %.2f s\n",
            qPrintable(QDir::toNativeSeparators(QDir(folder).absolutePath())),
            static_cast<long long>(options.appointments), static_cast<long long>(options.dayNotes),
            static_cast<long long>(options.anniversaries), static_cast<long long>(options.tasks),
            static_cast<long long>(options.contacts), static_cast<long long>(made.noteFiles),
            static_cast<long long>(seed), made.seconds);
    } catch (const Error& e) {
        // Exit code 1 means that making the data set failed; 2 is kept for a wrong command line.
        std::fprintf(stderr, "quorvin_generate: %s\n", e.what());
        return 1;
    }
    return 0;
}
