/*
 * Turns vCard bytes into Card records and builds vCard text again. Read joins physical lines into
 * logical ones and passes each finished one to ParseLine, which separates group, name and
 * parameters and decodes the value, first quoted-printable to bytes, then bytes to text. Values
 * keep their backslash escapes, so callers run Unescape or Components on them afterwards.
 * Malformed structure ends the whole read through Interchange::Refuse, which the code relies on
 * not to return. For writing, texts go through Escape, then Begin, Add and End run in that order
 * on a Writer.
 */
#include "VCard.h"

#include "Exchange.h"

#include <QStringDecoder>

#include <QCoreApplication>
#include <optional>

namespace VCard {

namespace {

QString Upper(QStringView s) { return s.toString().toUpper(); }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Nothing when the text holds an escape that is none or is cut.
std::optional<QByteArray> DecodeQuotedPrintable(QByteArrayView text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '=') {
            out += c;
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = HexValue(text[i + 1]);
        const int low = HexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        // "=C3=A9" gives the two bytes C3 and A9 here; they become one character only when
        // ParseLine applies the charset.
        out += char(high * 16 + low);
        i += 2;
    }
    return out;
}

// Splits at separator outside double quotes.
QList<QByteArrayView> SplitOutsideQuotes(QByteArrayView text, char separator) {
    QList<QByteArrayView> parts;
    bool quoted = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '"')
            quoted = !quoted;
        else if (text[i] == separator && !quoted) {
            parts << text.sliced(start, i - start);
            start = i + 1;
        }
    }
    // The rest is added even when empty, so there is at least one part and ParseLine may take
    // head[0]. The parts are views and last no longer than text.
    parts << text.sliced(start);
    return parts;
}

QString Unquoted(QString s) {
    if (s.size() >= 2 && s.front() == u'"' && s.back() == u'"') return s.mid(1, s.size() - 2);
    return s;
}

// One content line, unfolded: [group.]name[;param...]:value. A value that cannot be decoded
// sets undecodable and is left empty.
Property ParseLine(QByteArrayView line, qint64 lineNo, bool& undecodable) {
    undecodable = false;
    // The colon that ends the name and parameters is the first one outside quotes.
    qsizetype colon = -1;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    if (colon <= 0)
        Interchange::Refuse(
            lineNo, QCoreApplication::translate("Interchange", "the line has no name and value (\"%1\").")
                        .arg(QString::fromUtf8(line.first(std::min<qsizetype>(40, line.size())).toByteArray())));
    Property p;
    p.line = lineNo;
    const QList<QByteArrayView> head = SplitOutsideQuotes(line.first(colon), ';');
    QString name = QString::fromUtf8(head[0].toByteArray()).trimmed();
    // "item1.TEL" gives group "item1" and name "TEL"; with several dots the last one divides.
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0) {
        p.group = name.left(dot);
        name = name.mid(dot + 1);
    }
    if (name.isEmpty())
        Interchange::Refuse(lineNo, QCoreApplication::translate("Interchange", "a property has no name."));
    for (QChar c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-')
            Interchange::Refuse(lineNo, QStringLiteral("\"%1\" is no property name.").arg(name));
    p.name = Upper(name);
    for (qsizetype i = 1; i < head.size(); ++i) {
        const QString param = QString::fromUtf8(head[i].toByteArray()).trimmed();
        if (param.isEmpty()) continue;
        const qsizetype eq = param.indexOf(u'=');
        if (eq < 0)
            p.params.append({QStringLiteral("TYPE"), Upper(param)});  // 2.1: WORK, VOICE, QUOTED-PRINTABLE
        else
            p.params.append({Upper(param.left(eq).trimmed()), Unquoted(param.mid(eq + 1).trimmed())});
    }

    QByteArray raw = line.sliced(colon + 1).toByteArray();
    QString charset;
    bool qp = false;
    for (auto& [key, value] : p.params) {
        if ((key == u"ENCODING" && value.compare(u"QUOTED-PRINTABLE", Qt::CaseInsensitive) == 0) ||
            (key == u"TYPE" && value == u"QUOTED-PRINTABLE"))
            qp = true;
        if (key == u"CHARSET") charset = value;
    }
    // Quoted-printable encodes bytes, not characters, so it is undone before the charset is
    // applied: with CHARSET=ISO-8859-1, "=E9" becomes the byte E9 and then "é".
    if (qp) {
        std::optional<QByteArray> decoded = DecodeQuotedPrintable(raw);
        if (!decoded) {
            undecodable = true;
            return p;
        }
        raw = std::move(*decoded);
    }
    if (charset.isEmpty() || charset.compare(u"UTF-8", Qt::CaseInsensitive) == 0 ||
        charset.compare(u"US-ASCII", Qt::CaseInsensitive) == 0) {
        undecodable = !Interchange::IsValidUtf8(raw);
        if (!undecodable) p.value = QString::fromUtf8(raw);
    } else {
        // Stateless makes a multi-byte sequence cut off at the end an error instead of a remainder
        // kept for a next call. The decoding runs when the result is assigned to p.value, so
        // hasError has to be asked after that.
        QStringDecoder decoder(charset.toLatin1().constData(), QStringDecoder::Flag::Stateless);
        if (decoder.isValid()) p.value = decoder.decode(raw);
        undecodable = !decoder.isValid() || decoder.hasError();
        if (undecodable) p.value.clear();
    }
    return p;
}

// Asked by Read while a property is still being joined, before ParseLine sees its parameters. Only
// the part before the first colon counts; without a colon the whole line so far is searched.
bool IsQuotedPrintableLine(QByteArrayView line) {
    const qsizetype colon = line.indexOf(':');
    const QByteArray head = (colon < 0 ? line : line.first(colon)).toByteArray().toUpper();
    return head.contains("QUOTED-PRINTABLE");
}

}  // namespace

QStringList Property::Types() const {
    QStringList types;
    for (const auto& [key, text] : params) {
        if (key != u"TYPE") continue;
        // "TYPE=work,voice" and the two bare parameters WORK and VOICE both give WORK, VOICE;
        // empty items between commas are dropped.
        for (const QString& t : text.split(u',', Qt::SkipEmptyParts)) types << Upper(Unquoted(t.trimmed()));
    }
    return types;
}

std::vector<Card> Read(QByteArrayView data) {
    // Physical lines, each checked, with the number of the line where each logical line begins.
    std::vector<Card> cards;
    std::optional<Card> card;
    QByteArray logical;
    qint64 logicalLine = 0;

    const auto finishLine = [&]() {
        if (logicalLine == 0) return;
        const QByteArrayView line(logical);
        const qint64 at = logicalLine;
        logicalLine = 0;
        if (line.trimmed().isEmpty()) return;
        bool undecodable = false;
        const Property p = ParseLine(line, at, undecodable);
        const bool structural = p.name == u"BEGIN" || p.name == u"END" || p.name == u"VERSION";
        // An undecodable ordinary field costs only itself, but a lost BEGIN, END or VERSION would
        // leave the card's bounds or version unknown, and outside a card there is no unread list
        // to name the field in.
        if (undecodable && (!card || structural))
            Interchange::Refuse(at, QCoreApplication::translate("Interchange", "the line cannot be decoded as text."));
        if (undecodable) {
            card->unread.emplace_back(at, p.name);
            return;
        }
        if (p.name == u"BEGIN") {
            if (p.value.trimmed().compare(u"VCARD", Qt::CaseInsensitive) != 0)
                Interchange::Refuse(
                    at, QCoreApplication::translate("Interchange", "BEGIN:%1 is no vCard.").arg(p.value.trimmed()));
            if (card)
                Interchange::Refuse(
                    at, QCoreApplication::translate("Interchange",
                                                    "a vCard begins inside another one, which has no END:VCARD."));
            card.emplace();
            card->line = at;
            return;
        }
        if (!card)
            Interchange::Refuse(at, QStringLiteral("\"%1\" stands outside BEGIN:VCARD and END:VCARD.").arg(p.name));
        if (p.name == u"END") {
            if (p.value.trimmed().compare(u"VCARD", Qt::CaseInsensitive) != 0)
                Interchange::Refuse(
                    at, QCoreApplication::translate("Interchange", "END:%1 ends no vCard.").arg(p.value.trimmed()));
            if (card->version.isEmpty())
                Interchange::Refuse(
                    at, QCoreApplication::translate("Interchange", "the vCard beginning at line %1 has no VERSION.")
                            .arg(card->line));
            cards.push_back(std::move(*card));
            // A moved-from optional still holds a value; without the reset the next BEGIN would be
            // refused as nested and the check at the end of Read would find an open card.
            card.reset();
            return;
        }
        if (p.name == u"VERSION") {
            const QString v = p.value.trimmed();
            if (v != u"2.1" && v != u"3.0" && v != u"4.0")
                Interchange::Refuse(at, QCoreApplication::translate(
                                            "Interchange", "vCard version \"%1\" is not read (2.1, 3.0 and 4.0 are).")
                                            .arg(v));
            card->version = v;
            return;
        }
        // The unfolded line goes in as it was before decoding. BEGIN, VERSION, END and unread
        // fields have returned above, so text lacks them.
        card->text += logical;
        card->text += '\n';
        card->properties.push_back(p);
    };

    qint64 lineNo = 0;
    qsizetype pos = 0;
    if (data.startsWith("\xEF\xBB\xBF")) pos = 3;
    while (pos < data.size()) {
        qsizetype end = data.indexOf('\n', pos);
        if (end < 0) end = data.size();
        QByteArrayView line = data.sliced(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (line.endsWith('\r')) line.chop(1);
        if (line.size() > MaxLineBytes)
            Interchange::Refuse(
                lineNo, QCoreApplication::translate("Interchange", "the line is %1 bytes long; at most %2 are read.")
                            .arg(line.size())
                            .arg(MaxLineBytes));
        if (line.indexOf('\0') >= 0)
            Interchange::Refuse(lineNo, QCoreApplication::translate("Interchange", "the line holds a NUL character."));
        const bool continuation = !line.isEmpty() && (line[0] == ' ' || line[0] == '\t');
        // The quoted-printable test is needed because other values may rightly end in "=", such as
        // base64 padding, which must stay.
        const bool softBreak = logicalLine != 0 && IsQuotedPrintableLine(logical) && logical.endsWith('=');
        // A soft break joins the next line whether or not it is indented: "caf=" followed by
        // "=C3=A9" becomes "caf=C3=A9". The "=" is cut first, or the joined text would hold
        // "==C3", which DecodeQuotedPrintable rejects.
        if (logicalLine != 0 && softBreak) {
            logical.chop(1);
            logical += continuation ? line.sliced(1) : line;
        } else if (logicalLine != 0 && continuation) {
            logical += line.sliced(1);
        } else {
            // finishLine reads logical and logicalLine, so it must run before both are overwritten
            // with the new line.
            finishLine();
            logical = line.toByteArray();
            logicalLine = lineNo;
        }
        // Checked after each physical line, so a property of many short folded lines is bounded
        // too: 16 * 256 KiB is 4 MiB.
        if (logical.size() > 16 * MaxLineBytes)
            Interchange::Refuse(logicalLine,
                                QCoreApplication::translate("Interchange", "the property is longer than %1 bytes.")
                                    .arg(16 * MaxLineBytes));
    }
    // No further line comes to push out the last one, often END:VCARD itself, so it is finished
    // here, before the check for an open card.
    finishLine();
    if (card)
        Interchange::Refuse(card->line,
                            QCoreApplication::translate("Interchange", "the vCard beginning here has no END:VCARD."));
    return cards;
}

QString Unescape(QStringView value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != u'\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value[++i];
        if (next == u'n' || next == u'N')
            out += u'\n';
        else if (next == u',' || next == u';' || next == u'\\' || next == u':')
            out += next;
        else {
            // An unknown escape such as "\x" keeps both characters, so no text is lost.
            out += c;
            out += next;
        }
    }
    return out;
}

QStringList Components(QStringView value, QChar separator) {
    QStringList parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // The escaped character is skipped, and only the cut parts are unescaped: "Doe;John\;Jr"
        // gives "Doe" and "John;Jr", where unescaping first would give three parts.
        if (value[i] == u'\\') {
            ++i;
            continue;
        }
        if (value[i] == separator) {
            parts << Unescape(value.mid(start, i - start));
            start = i + 1;
        }
    }
    parts << Unescape(value.mid(start));
    return parts;
}

// Undone by Unescape, except that CR LF and a lone CR come back as a line feed. The colon is left
// as it is, although Unescape accepts an escaped one.
QString Escape(QStringView text) {
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\' || c == u',' || c == u';') {
            out += u'\\';
            out += c;
        } else if (c == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            out += QStringLiteral("\\n");
        } else if (c == u'\n') {
            out += QStringLiteral("\\n");
        } else {
            out += c;
        }
    }
    return out;
}

void Writer::Begin() { out_ = "BEGIN:VCARD\r\nVERSION:3.0\r\n"; }

// params goes directly behind name and must bring its own semicolon: "TEL", "123" and ";TYPE=WORK"
// give "TEL;TYPE=WORK:123". The conversion to UTF-8 comes before the folding, as the limit counts
// octets and not characters.
void Writer::Add(QStringView name, QStringView value, QStringView params) {
    out_ += Interchange::FoldedLine((name.toString() + params.toString() + u':' + value.toString()).toUtf8());
}

QByteArray Writer::End() {
    out_ += "END:VCARD\r\n";
    // Hands out the card and leaves out_ empty, so the Writer can serve again after a new Begin.
    return std::exchange(out_, QByteArray());
}

}  // namespace VCard
