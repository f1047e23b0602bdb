// The date reader of the picker's and the alarm's texts: any text gives a date or an invalid
// one, and a date it reads is written back by the program's own pattern as it was read.
#include "common/rules/DateFormats.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QDate date = DateFormats::ParseDate(text);
    if (date.isValid()) {
        const QString written = DateFormats::Format(date, u"dd/mmm/yyyy");
        if (DateFormats::ParseDate(written) != date) std::abort();
        (void)DateFormats::Format(QDateTime(date, QTime(23, 59)), u"dd/mmm/yyyy hh:nn am/pm");
    }
    return 0;
}
