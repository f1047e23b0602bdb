/*
 * Picks filing letters through one shared scan, FirstLetterAt, which tests each position with
 * StartsWithLetter, and walks the alphabet through Step.
 */
#include "Letters.h"

namespace Letters {

namespace {

bool IsAsciiLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

bool IsCombining(QChar c) {
    const QChar::Category category = c.category();
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}

qsizetype FirstLetterAt(QStringView text) {
    // Hands over the rest of the text, not one character, so that an accent after the letter is
    // seen: a decomposed "Émile" gives "m".
    for (qsizetype i = 0; i < text.size(); ++i)
        if (StartsWithLetter(text.mid(i))) return i;
    return -1;
}

QString Step(QStringView letter, int by) {
    const QString capital = StoredLetter(letter);
    // Capitals can be longer than the letter ("ß" becomes "SS"); these, empty text and non-letters
    // give "A" in both directions.
    if (capital.size() != 1 || !IsAsciiLetter(capital[0])) return QStringLiteral("A");
    // The 26 keeps the remainder from going negative: one step before "A" is (0 - 1 + 26) % 26 =
    // 25, "Z".
    const int index = (capital[0].unicode() - u'A' + by + 26) % 26;
    return QString(QChar(u'A' + index));
}

}  // namespace

bool StartsWithLetter(QStringView text) {
    if (text.isEmpty() || !IsAsciiLetter(text[0])) return false;
    return text.size() == 1 || !IsCombining(text[1]);
}

QString FileUnderLetter(QStringView surname) {
    const qsizetype at = FirstLetterAt(surname);
    return at < 0 ? QStringLiteral("A") : surname.mid(at, 1).toString();
}

bool HasFileLetter(QStringView surname) { return FirstLetterAt(surname) >= 0; }

QString StoredLetter(QStringView letter) { return letter.toString().toUpper(); }

QString NextLetter(QStringView letter) { return Step(letter, 1); }
QString PreviousLetter(QStringView letter) { return Step(letter, -1); }

}  // namespace Letters
