// The texts typed into the diary dialogs: the time, the alarm lead and the repeat numbers, and
// the alarm text the scan reads back. Any text is a value or nothing (or an Error); a time that
// is read gives an alarm text that reads back as a minute.
#include "base/Error.h"
#include "common/rules/TimeTexts.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QTime> time = TimeTexts::ReadTime(TimeTexts::DotsToColons(text));
    const std::optional<int> number = TimeTexts::WholeNumber(text, 0);
    if (time) {
        if (!time->isValid()) std::abort();
        const int lead = number ? *number % 100000 : 10;
        const QDate day(2030, 3, 31);  // the last Sunday of March: a clock change in Europe
        if (!TimeTexts::ReadAlarmText(TimeTexts::AlarmText(day, *time, lead)).isValid()) std::abort();
    }
    try {
        (void)TimeTexts::LeadMinutes(text);
    } catch (const Error&) {}
    try {
        (void)TimeTexts::LeadOf(text, QDate(2030, 1, 1), QTime(14, 30));
    } catch (const Error&) {}
    (void)TimeTexts::ReadAlarmText(text);
    return 0;
}
