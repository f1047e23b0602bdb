#include "Collation.h"

#include <QChar>

// The same file is built into the loadable extension for the standard tools, where SQLite's
// functions are reached through the table the loading program hands over.
#ifdef QUORVIN_SQLITE_EXTENSION
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
#else
#include <sqlite3.h>
#endif

// Both forms compare code point by code point after simple case folding, so a text
// sorts the same whether it comes from the database (UTF-8) or from the program (UTF-16).

namespace {

constexpr char32_t Replacement = 0xFFFD;

inline char32_t FoldAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? char32_t(c + 32) : char32_t(c); }

inline char32_t Fold(char32_t c) { return c < 0x80 ? FoldAscii(static_cast<unsigned char>(c)) : QChar::toCaseFolded(c); }

// Next code point of UTF-8 text; a malformed byte reads as U+FFFD and is skipped alone.
char32_t NextUtf8(const unsigned char*& p, const unsigned char* end) {
    const unsigned char c = *p++;
    if (c < 0x80) return c;
    int extra;
    char32_t cp;
    char32_t min;
    if ((c & 0xE0) == 0xC0) {
        extra = 1, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3, cp = c & 0x07, min = 0x10000;
    } else {
        return Replacement;
    }
    if (end - p < extra) return Replacement;
    for (int i = 0; i < extra; ++i) {
        if ((p[i] & 0xC0) != 0x80) return Replacement;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return Replacement;
    p += extra;
    return cp;
}

char32_t NextUtf16(const QChar*& p, const QChar* end) {
    const QChar c = *p++;
    if (c.isHighSurrogate() && p != end && p->isLowSurrogate()) return QChar::surrogateToUcs4(c, *p++);
    if (c.isSurrogate()) return Replacement;
    return c.unicode();
}

inline int Sign(char32_t a, char32_t b) { return a < b ? -1 : 1; }

int CollationCallback(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return Collation::CompareUtf8(static_cast<const char*>(a), lengthA, static_cast<const char*>(b), lengthB);
}

}  // namespace

namespace Collation {

int Compare(QStringView a, QStringView b) {
    const QChar* pa = a.data();
    const QChar* pb = b.data();
    const QChar* ea = pa + a.size();
    const QChar* eb = pb + b.size();
    while (pa != ea && pb != eb) {
        const char16_t ua = pa->unicode();
        const char16_t ub = pb->unicode();
        if (ua < 0x80 && ub < 0x80) {
            ++pa, ++pb;
            const char32_t fa = FoldAscii(static_cast<unsigned char>(ua));
            const char32_t fb = FoldAscii(static_cast<unsigned char>(ub));
            if (fa != fb) return Sign(fa, fb);
            continue;
        }
        const char32_t fa = Fold(NextUtf16(pa, ea));
        const char32_t fb = Fold(NextUtf16(pb, eb));
        if (fa != fb) return Sign(fa, fb);
    }
    if (pa != ea) return 1;
    if (pb != eb) return -1;
    return 0;
}

int CompareUtf8(const char* a, int lengthA, const char* b, int lengthB) {
    auto pa = reinterpret_cast<const unsigned char*>(a);
    auto pb = reinterpret_cast<const unsigned char*>(b);
    const unsigned char* ea = pa + (lengthA > 0 ? lengthA : 0);
    const unsigned char* eb = pb + (lengthB > 0 ? lengthB : 0);
    while (pa != ea && pb != eb) {
        if (*pa < 0x80 && *pb < 0x80) {
            const char32_t fa = FoldAscii(*pa++);
            const char32_t fb = FoldAscii(*pb++);
            if (fa != fb) return Sign(fa, fb);
            continue;
        }
        const char32_t fa = Fold(NextUtf8(pa, ea));
        const char32_t fb = Fold(NextUtf8(pb, eb));
        if (fa != fb) return Sign(fa, fb);
    }
    if (pa != ea) return 1;
    if (pb != eb) return -1;
    return 0;
}

int Register(sqlite3* db) {
    return sqlite3_create_collation_v2(db, Name, SQLITE_UTF8, nullptr, &CollationCallback, nullptr);
}

}  // namespace Collation
