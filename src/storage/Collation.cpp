#include "Collation.h"

// The same file is built into the loadable extension for the standard tools, where SQLite's
// functions are reached through the table the loading program hands over.
#ifdef QUORVIN_SQLITE_EXTENSION
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
#else
#include <sqlite3.h>
#endif
#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/uversion.h>

#include <cstring>
#include <string>

// One implementation for the program and for the SQLite extension built from this file: it
// needs ICU and sqlite3 only (QStringView is a view of UTF-16, read as ICU's UChar).

namespace {

// Raised when the rule below changes: indexes built by an earlier rule are then rebuilt.
constexpr const char* RuleVersion = "1";

constexpr char32_t Replacement = 0xFFFD;

// The root collation at secondary strength: base letters, then accents; case is a third
// level, not compared. ICU's collators may be shared by threads for comparing.
struct Collator {
    UCollator* collator = nullptr;
    std::string version;
    Collator() {
        UErrorCode status = U_ZERO_ERROR;
        collator = ucol_open("", &status);
        if (U_FAILURE(status)) {
            collator = nullptr;
            version = std::string(RuleVersion) + " fold";  // no ICU data: code points alone
            return;
        }
        ucol_setStrength(collator, UCOL_SECONDARY);
        UVersionInfo info;
        ucol_getVersion(collator, info);
        char text[U_MAX_VERSION_STRING_LENGTH] = {};
        u_versionToString(info, text);
        version = std::string(RuleVersion) + " icu-" + text;
    }
    ~Collator() {
        if (collator) ucol_close(collator);
    }
    Collator(const Collator&) = delete;
    Collator& operator=(const Collator&) = delete;
};

const Collator& Root() {
    static const Collator root;
    return root;
}

inline char32_t FoldAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? char32_t(c + 32) : char32_t(c); }

inline char32_t Fold(char32_t c) {
    return c < 0x80 ? FoldAscii(static_cast<unsigned char>(c)) : char32_t(u_foldCase(UChar32(c), U_FOLD_CASE_DEFAULT));
}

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

char32_t NextUtf16(const char16_t*& p, const char16_t* end) {
    const char16_t c = *p++;
    const bool high = c >= 0xD800 && c <= 0xDBFF;
    if (high && p != end && *p >= 0xDC00 && *p <= 0xDFFF) {
        const char32_t low = *p++;
        return 0x10000 + ((char32_t(c) - 0xD800) << 10) + (low - 0xDC00);
    }
    if (c >= 0xD800 && c <= 0xDFFF) return Replacement;
    return c;
}

inline int Sign(char32_t a, char32_t b) { return a < b ? -1 : 1; }

// Code points after simple case folding: the order among texts that ICU ranks equal.
template <typename Unit, typename Next>
int FoldedCompare(const Unit* pa, const Unit* ea, const Unit* pb, const Unit* eb, Next next) {
    while (pa != ea && pb != eb) {
        const char32_t fa = Fold(next(pa, ea));
        const char32_t fb = Fold(next(pb, eb));
        if (fa != fb) return Sign(fa, fb);
    }
    if (pa != ea) return 1;
    if (pb != eb) return -1;
    return 0;
}

// Letters and digits of ASCII alone sort in ICU's root order as their folded code points do
// (digits before letters, case ignored): most names and words need no collator.
template <typename Unit>
bool AsciiAlphanumeric(const Unit* p, const Unit* end) {
    for (; p != end; ++p) {
        const auto c = static_cast<char32_t>(*p);
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    }
    return true;
}

int Ranked(UCollationResult result) { return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0; }

int CollationCallback(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return Collation::CompareUtf8(static_cast<const char*>(a), lengthA, static_cast<const char*>(b), lengthB);
}

}  // namespace

namespace Collation {

int Compare(QStringView a, QStringView b) {
    const auto* pa = reinterpret_cast<const char16_t*>(a.utf16());
    const auto* pb = reinterpret_cast<const char16_t*>(b.utf16());
    const char16_t* ea = pa + a.size();
    const char16_t* eb = pb + b.size();
    const UCollator* collator = Root().collator;
    if (collator && !(AsciiAlphanumeric(pa, ea) && AsciiAlphanumeric(pb, eb))) {
        const int ranked = Ranked(ucol_strcoll(collator, reinterpret_cast<const UChar*>(pa), int32_t(a.size()),
                                               reinterpret_cast<const UChar*>(pb), int32_t(b.size())));
        if (ranked != 0) return ranked;
    }
    return FoldedCompare(pa, ea, pb, eb, NextUtf16);
}

int CompareUtf8(const char* a, int lengthA, const char* b, int lengthB) {
    lengthA = lengthA > 0 ? lengthA : 0;
    lengthB = lengthB > 0 ? lengthB : 0;
    if (lengthA == lengthB && std::memcmp(a, b, size_t(lengthA)) == 0) return 0;
    auto pa = reinterpret_cast<const unsigned char*>(a);
    auto pb = reinterpret_cast<const unsigned char*>(b);
    const unsigned char* ea = pa + lengthA;
    const unsigned char* eb = pb + lengthB;
    const UCollator* collator = Root().collator;
    if (collator && !(AsciiAlphanumeric(pa, ea) && AsciiAlphanumeric(pb, eb))) {
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult result = ucol_strcollUTF8(collator, a, lengthA, b, lengthB, &status);
        if (U_SUCCESS(status) && result != UCOL_EQUAL) return Ranked(result);
    }
    return FoldedCompare(pa, ea, pb, eb, NextUtf8);
}

int Register(sqlite3* db) {
    return sqlite3_create_collation_v2(db, Name, SQLITE_UTF8, nullptr, &CollationCallback, nullptr);
}

const char* Version() { return Root().version.c_str(); }

}  // namespace Collation

extern "C" int quorvin_collation_register(sqlite3* db) { return Collation::Register(db); }
extern "C" const char* quorvin_collation_version(void) { return Collation::Version(); }
