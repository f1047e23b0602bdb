// The vCard reader: any bytes give cards or an Error with its line, never a crash; what it reads
// is whole, and every text value survives Escape and Unescape with only its line breaks made LF.
#include "base/Error.h"
#include "common/interchange/VCard.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const std::vector<VCard::Card> cards =
            VCard::Read(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
        for (const VCard::Card& card : cards) {
            if (card.line < 1) std::abort();
            for (const VCard::Property& p : card.properties) {
                (void)p.Types();
                (void)VCard::Components(p.value);
                const QString text = VCard::Unescape(p.value);
                QString lines = text;
                lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
                if (VCard::Unescape(VCard::Escape(text)) != lines) std::abort();
            }
        }
    } catch (const Error&) {
        // refused with its reason: what a bad file must give
    }
    return 0;
}
