/*
 * Rewrites query text for SQLite, and parses search conditions into a tree that is evaluated
 * against rows in memory. The rewrite is a single pass: quoted parts are copied as they are, date
 * literals become "?" with their values kept aside in order, and True and False become numbers. A
 * condition goes through Parser, which looks one token ahead, into a tree of Nodes, and
 * NumberFields then gives its field names their numbers. Evaluate walks that tree with a lookup
 * that supplies field values, either by name or by column. Its result is three-valued, and a row
 * matches only on True. Both halves share the reader of date literals and the syntax error.
 */
#include "JetSql.h"

#include "Collation.h"
#include "StorageInternal.h"
#include "base/Error.h"

#include <QDate>
#include <QTime>

#include <cmath>
#include <optional>

namespace {

// Both texts go in with one arg call, so a "%2" inside the quoted piece of the query is not taken
// for a place to fill.
[[noreturn]] void SyntaxError(const QString& what, const QString& text) {
    throw Error(Error::QuerySyntax, QStringLiteral("Syntax error (%1) in query expression '%2'.").arg(what, text));
}

// The inside of a #...# literal: month/day/year, month first whatever the system's format.
std::optional<QDate> ParseJetDate(QStringView body) {
    // Read in place: every date of a query's text and of a search passes here.
    body = body.trimmed();
    int value[3] = {0, 0, 0};
    // Digits are counted apart from the value, so a missing part ("1//1996") can be told from a
    // zero.
    qsizetype width[3] = {0, 0, 0};
    int part = 0;
    for (const QChar c : body) {
        if (c == u'/') {
            // Refuses a third slash before part could index past the arrays.
            if (++part > 2) return std::nullopt;
        } else if (c >= u'0' && c <= u'9' && width[part] < 4) {
            // At most four digits reach a part, so the value stays below 10000; a fifth digit is
            // refused by the branch below.
            value[part] = value[part] * 10 + (c.unicode() - u'0');
            ++width[part];
        } else {
            return std::nullopt;
        }
    }
    // The year needs all four digits: 3/4/1996 has the widths 1, 1, 4 and passes, while 3/4/96 is
    // refused and no century is guessed.
    if (part != 2 || width[0] < 1 || width[0] > 2 || width[1] < 1 || width[1] > 2 || width[2] != 4) return std::nullopt;
    // QDate takes year, month, day: 2/3/2024 is held as 2, 3, 2024 and becomes 3 February 2024. A
    // day the month does not have, such as 2/30/2024, fails the check that follows.
    const QDate date(value[2], value[0], value[1]);
    if (!date.isValid()) return std::nullopt;
    return date;
}

// Copies a quoted text (or [name]) starting at i to out; returns the index after it.
qsizetype SkipQuoted(const QString& text, qsizetype i, QString* out) {
    // The caller must pass the index of the opening mark; the closing mark is derived from it.
    const QChar open = text[i];
    const QChar close = open == u'[' ? QChar(u']') : open;
    qsizetype j = i + 1;
    for (;;) {
        if (j >= text.size()) SyntaxError(QStringLiteral("unclosed text"), text);
        if (text[j] == close) {
            // A doubled quote stands for one quote inside the text.
            if (close != u']' && j + 1 < text.size() && text[j + 1] == close) {
                // In 'it''s' the quotes at 3 and 4 are stepped over together, the one at 6 closes,
                // and 7 is returned. A bracketed name has no such doubling and ends at its first
                // "]".
                j += 2;
                continue;
            }
            ++j;
            break;
        }
        ++j;
    }
    // The marks and the doubled quotes are copied unchanged, so the piece is still properly quoted
    // in the new text.
    if (out) out->append(QStringView(text).mid(i, j - i));
    return j;
}

}  // namespace

namespace Storage {

// Each "?" written gets one slot in the same order, which lets the values be bound by position. "d
// = #3/4/1996# and n = ?" becomes "d = ? and n = ?", with a date slot holding 1996-03-04 and then
// a slot for the caller's value.
TranslatedSlots TranslateWithSlots(const QString& jetSql) {
    TranslatedSlots result;
    result.sql.reserve(jetSql.size());
    qsizetype i = 0;
    while (i < jetSql.size()) {
        const QChar c = jetSql[i];
        if (c == u'\'' || c == u'"' || c == u'[') {
            // Quoted parts are taken whole, so a "#", a "?" or the word true inside them is not
            // translated.
            i = SkipQuoted(jetSql, i, &result.sql);
        } else if (c == u'#') {
            const qsizetype close = jetSql.indexOf(u'#', i + 1);
            if (close < 0) SyntaxError(QStringLiteral("unclosed date"), jetSql);
            const auto date = ParseJetDate(QStringView(jetSql).mid(i + 1, close - i - 1));
            if (!date) SyntaxError(QStringLiteral("date ") + jetSql.mid(i, close - i + 1), jetSql);
            result.sql += u'?';
            const QString iso = IsoDate(*date);
            result.slots.push_back(Slot{true, iso, iso.toUtf8(), -1});
            i = close + 1;
        } else if (c == u'?') {
            result.sql += u'?';
            // Only the caller's own marks raise the count, so dates standing between them leave no
            // gap in the numbering of the caller's values.
            result.slots.push_back(Slot{false, {}, {}, result.callerParams++});
            ++i;
        } else if (c.isLetter() || c == u'_') {
            // Takes the whole word, digits and underscores included, so a name such as true_copy
            // is not changed in part.
            qsizetype end = i + 1;
            while (end < jetSql.size() && (jetSql[end].isLetterOrNumber() || jetSql[end] == u'_')) ++end;
            const QStringView word = QStringView(jetSql).mid(i, end - i);
            // Yes/no values are stored -1 and 0, as the engine's True and False; SQLite's own
            // TRUE would be 1 and match nothing.
            const bool qualified = i > 0 && jetSql[i - 1] == u'.';
            // After a dot the word names a column, as in t.True, and must stay; a bracketed [True]
            // was already copied as a quoted part.
            if (!qualified && word.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                result.sql += QLatin1String("-1");
            else if (!qualified && word.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                result.sql += u'0';
            else
                result.sql += word;
            i = end;
        } else {
            result.sql += c;
            ++i;
        }
    }
    return result;
}

}  // namespace Storage

namespace JetSql {

// Only the dates go into params. A "?" that was in the text already stays in sql without an entry,
// so params can be shorter than the number of marks.
Translated TranslateDates(const QString& jetSql) {
    auto slotted = Storage::TranslateWithSlots(jetSql);
    Translated result;
    result.sql = std::move(slotted.sql);
    for (const auto& slot : slotted.slots)
        if (slot.isDate) result.params.push_back(slot.date);
    return result;
}

// ---- Condition ----

struct Condition::Node {
    // The children in use depend on the kind: Or, And and Compare have a and b, Between has all
    // three (value, low, high), Not, IsNull and Truth have only a, and Literal and FieldRef have
    // none. Evaluate follows these children without a null check.
    enum Kind { Or, And, Not, Compare, Between, IsNull, Truth, Literal, FieldRef };
    // The order must match the ops table in ParsePredicate, which turns a place in that table into
    // an Op.
    enum Op { Eq, Ne, Lt, Le, Gt, Ge };
    Kind kind;
    Op op = Eq;
    bool negate = false;  // "is not null"
    QVariant value;       // Literal
    QString name;         // FieldRef
    int field = -1;       // FieldRef: its place in Condition::Fields()
    std::unique_ptr<Node> a, b, c;

    explicit Node(Kind k) : kind(k) {}
};

namespace {

using Node = Condition::Node;

// Minus is kept apart from Op because it is a number's sign, read by ParseOperand, and not a
// comparison.
enum class Tok { End, Ident, Number, Text, Date, Op, Minus, LParen, RParen };

struct Token {
    Tok kind = Tok::End;
    QString text;  // identifier, text literal, operator
    QVariant value;
};

// Recursive descent with one method for each level, from the loosest binding to the tightest: or,
// and, not, predicate, operand. On entry tok_ is the first token not yet used, and each level
// leaves it on the token after its own part. So "a = 1 or b = 2 and c = 3" groups as a = 1 or (b =
// 2 and c = 3).
class Parser {
public:
    explicit Parser(const QString& text) : text_(text) { Advance(); }

    std::unique_ptr<Node> ParseAll() {
        auto node = ParseOr();
        // Whatever is left over, such as a second condition without "and" or a stray ")", is an
        // error and not ignored.
        if (tok_.kind != Tok::End) Fail();
        return node;
    }

private:
    [[noreturn]] void Fail() const { SyntaxError(QStringLiteral("condition"), text_); }

    bool IsKeyword(const char* word) const {
        return tok_.kind == Tok::Ident && tok_.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    // Moves on only when the word matches, so callers can try one keyword after another.
    bool Accept(const char* word) {
        if (!IsKeyword(word)) return false;
        Advance();
        return true;
    }

    void Advance() {
        while (pos_ < text_.size() && text_[pos_].isSpace()) ++pos_;
        // Starts from an End token, so at the end of the text every further call gives End again.
        tok_ = Token{};
        if (pos_ >= text_.size()) return;
        const QChar c = text_[pos_];
        if (c.isLetter() || c == u'_') {
            const qsizetype start = pos_;
            while (pos_ < text_.size() && (text_[pos_].isLetterOrNumber() || text_[pos_] == u'_')) ++pos_;
            tok_.kind = Tok::Ident;
            tok_.text = text_.mid(start, pos_ - start);
        } else if (c == u'[') {
            const qsizetype close = text_.indexOf(u']', pos_ + 1);
            if (close < 0) Fail();
            tok_.kind = Tok::Ident;
            tok_.text = text_.mid(pos_ + 1, close - pos_ - 1);
            pos_ = close + 1;
        } else if (c.isDigit() || (c == u'.' && pos_ + 1 < text_.size() && text_[pos_ + 1].isDigit())) {
            const qsizetype start = pos_;
            bool dot = false;
            while (pos_ < text_.size() && (text_[pos_].isDigit() || (text_[pos_] == u'.' && !dot))) {
                if (text_[pos_] == u'.') dot = true;
                ++pos_;
            }
            // A number that runs into a name, such as 12ab, is an error and not two tokens.
            if (pos_ < text_.size() && (text_[pos_].isLetter() || text_[pos_] == u'_')) Fail();
            const QString digits = text_.mid(start, pos_ - start);
            bool ok = false;
            if (!dot) {
                const qlonglong n = digits.toLongLong(&ok);
                if (ok) tok_.value = n;
            }
            // Reached with a decimal point or with a whole number too large for 64 bits: 12 stays
            // a whole number, while 9223372036854775808 becomes a double.
            if (!ok) tok_.value = digits.toDouble(&ok);
            if (!ok) Fail();
            tok_.kind = Tok::Number;
        } else if (c == u'\'' || c == u'"') {
            QString body;
            qsizetype j = pos_ + 1;
            for (;;) {
                if (j >= text_.size()) Fail();
                if (text_[j] == c) {
                    // Here the text is wanted as a value, so a doubled quote adds a single one and
                    // the outer quotes are dropped: 'it''s' gives it's.
                    if (j + 1 < text_.size() && text_[j + 1] == c) {
                        body += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                body += text_[j++];
            }
            pos_ = j + 1;
            tok_.kind = Tok::Text;
            tok_.value = body;
        } else if (c == u'#') {
            const qsizetype close = text_.indexOf(u'#', pos_ + 1);
            if (close < 0) Fail();
            const auto date = ParseJetDate(QStringView(text_).mid(pos_ + 1, close - pos_ - 1));
            if (!date) Fail();
            tok_.kind = Tok::Date;
            tok_.value = *date;
            pos_ = close + 1;
        } else if (c == u'(' || c == u')') {
            tok_.kind = c == u'(' ? Tok::LParen : Tok::RParen;
            ++pos_;
        } else if (c == u'-') {
            tok_.kind = Tok::Minus;
            ++pos_;
        } else if (c == u'=' || c == u'<' || c == u'>') {
            // Tries for two characters first, so "<=" is not read as "<" with a stray "=". The
            // reverse "=<" comes out as two operators, and ParseOperand refuses the second.
            qsizetype len = 1;
            if (pos_ + 1 < text_.size()) {
                const QChar d = text_[pos_ + 1];
                if ((c == u'<' && (d == u'>' || d == u'=')) || (c == u'>' && d == u'=')) len = 2;
            }
            tok_.kind = Tok::Op;
            tok_.text = text_.mid(pos_, len);
            pos_ += len;
        } else {
            Fail();
        }
    }

    std::unique_ptr<Node> Binary(Node::Kind kind, std::unique_ptr<Node> a, std::unique_ptr<Node> b) {
        auto node = std::make_unique<Node>(kind);
        node->a = std::move(a);
        node->b = std::move(b);
        return node;
    }

    std::unique_ptr<Node> ParseOr() {
        auto node = ParseAnd();
        while (Accept("or")) node = Binary(Node::Or, std::move(node), ParseAnd());
        return node;
    }

    std::unique_ptr<Node> ParseAnd() {
        auto node = ParseNot();
        while (Accept("and")) node = Binary(Node::And, std::move(node), ParseNot());
        return node;
    }

    // Binds looser than a comparison, so "not a = 1" means not (a = 1). The recursion allows "not
    // not a".
    std::unique_ptr<Node> ParseNot() {
        if (Accept("not")) {
            auto node = std::make_unique<Node>(Node::Not);
            node->a = ParseNot();
            return node;
        }
        return ParsePredicate();
    }

    std::unique_ptr<Node> ParsePredicate() {
        // Parentheses group whole conditions, not values: nothing compares the result of "(a)", so
        // "(a) = 1" ends in a syntax error.
        if (tok_.kind == Tok::LParen) {
            Advance();
            auto inner = ParseOr();
            if (tok_.kind != Tok::RParen) Fail();
            Advance();
            return inner;
        }
        auto left = ParseOperand();
        if (tok_.kind == Tok::Op) {
            static const QString ops[] = {QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("<"),
                                          QStringLiteral("<="), QStringLiteral(">"),  QStringLiteral(">=")};
            auto node = std::make_unique<Node>(Node::Compare);
            for (int i = 0; i < 6; ++i)
                if (tok_.text == ops[i]) node->op = Node::Op(i);
            Advance();
            node->a = std::move(left);
            node->b = ParseOperand();
            return node;
        }
        if (Accept("between")) {
            auto node = std::make_unique<Node>(Node::Between);
            node->a = std::move(left);
            node->b = ParseOperand();
            // The "and" of between is used up here, before ParseAnd can see it. In "n between 1
            // and 5 and x = 2" the first belongs to the range and the second joins the conditions.
            if (!Accept("and")) Fail();
            node->c = ParseOperand();
            return node;
        }
        if (Accept("is")) {
            auto node = std::make_unique<Node>(Node::IsNull);
            node->negate = Accept("not");
            if (!Accept("null")) Fail();
            node->a = std::move(left);
            return node;
        }
        // A value standing alone, such as a yes/no field, is a condition by itself: Evaluate asks
        // whether it is a number other than zero.
        auto node = std::make_unique<Node>(Node::Truth);
        node->a = std::move(left);
        return node;
    }

    // The value comes in by copy because Advance replaces the token it was taken from.
    std::unique_ptr<Node> Literal(QVariant value) {
        auto node = std::make_unique<Node>(Node::Literal);
        node->value = std::move(value);
        Advance();
        return node;
    }

    std::unique_ptr<Node> ParseOperand() {
        switch (tok_.kind) {
            case Tok::Number:
            case Tok::Text:
            case Tok::Date:
                return Literal(tok_.value);
            case Tok::Minus: {
                Advance();
                if (tok_.kind != Tok::Number) Fail();
                const QVariant v = tok_.value;
                // The sign is folded into the literal. The digits were read without a sign, so a
                // whole number here is zero or more and its negative fits.
                return Literal(v.typeId() == QMetaType::LongLong ? QVariant(-v.toLongLong()) : QVariant(-v.toDouble()));
            }
            case Tok::Ident:
                if (IsKeyword("true")) return Literal(true);
                if (IsKeyword("false")) return Literal(false);
                if (IsKeyword("null")) return Literal(QVariant());
                // Keeps a missing operand from passing as a field name: "a = and b = 1" fails here
                // instead of comparing a with a field called "and".
                for (const char* reserved : {"and", "or", "not", "between", "is"})
                    if (IsKeyword(reserved)) Fail();
                {
                    auto node = std::make_unique<Node>(Node::FieldRef);
                    node->name = tok_.text;
                    Advance();
                    return node;
                }
            default:
                Fail();
        }
    }

    // Held by reference, so the text must outlive the parser.
    const QString& text_;
    qsizetype pos_ = 0;
    Token tok_;
};

// The order matters: CompareValues swaps its operands by these values, so the later category comes
// first.
enum class Cat { Null, Number, Text, Date, Time };

Cat CategoryOf(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return Cat::Null;
    switch (v.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            return Cat::Number;
        case QMetaType::QDate:
            // An invalid date counts as Null, so comparing it gives unknown and "is null" holds
            // for it.
            return v.toDate().isValid() ? Cat::Date : Cat::Null;
        case QMetaType::QTime:
            return v.toTime().isValid() ? Cat::Time : Cat::Null;
        default:
            return Cat::Text;
    }
}

double NumberOf(const QVariant& v) {
    // A yes counts as -1, the same as its stored form, so "flag = True" and "flag = -1" match the
    // same rows.
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? -1.0 : 0.0;
    return v.toDouble();
}

// Dates and times as the day numbers of the engine, for a comparison with a number.
double SerialOf(QDate d) { return double(QDate(1899, 12, 30).daysTo(d)); }
// The time is a fraction of a day: noon is 43200000 / 86400000 = 0.5.
double SerialOf(QTime t) { return t.msecsSinceStartOfDay() / 86400000.0; }

template <typename T>
int Order(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The sign of the result gives the order of a against b. No result means the two cannot be
// ordered, either because one is Null or because a time meets a date, and Evaluate makes that
// Unknown.
std::optional<int> CompareValues(const QVariant& a, const QVariant& b) {
    // The common case of a search in a day's or a month's rows, without the conversions.
    const QMetaType date = QMetaType::fromType<QDate>();
    if (a.data_ptr().type() == date && b.data_ptr().type() == date) {
        // The cast is sound only because both types were just checked; another type's storage
        // would be misread.
        const QDate& da = *static_cast<const QDate*>(a.constData());
        const QDate& db = *static_cast<const QDate*>(b.constData());
        if (!da.isValid() || !db.isValid()) return std::nullopt;
        return Order(da, db);
    }
    Cat ca = CategoryOf(a);
    Cat cb = CategoryOf(b);
    if (ca == Cat::Null || cb == Cat::Null) return std::nullopt;
    // Put the richer type first, so each pair is handled once.
    if (int(ca) < int(cb)) {
        // For 5 against "7" the call compares "7" with 5 and gives 1, turned round to -1: 5 is the
        // smaller.
        auto r = CompareValues(b, a);
        if (r) *r = -*r;
        return r;
    }
    switch (ca) {
        case Cat::Time:
            if (cb == Cat::Time) return Order(a.toTime(), b.toTime());
            if (cb == Cat::Number) return Order(SerialOf(a.toTime()), NumberOf(b));
            if (cb == Cat::Text) {
                if (auto t = Storage::ParseTime(b.toString())) return Order(a.toTime(), *t);
                // Text that is no time is compared with the time's own written form, so the pair
                // still has an order.
                return Collation::Compare(Storage::IsoTime(a.toTime()), b.toString());
            }
            return std::nullopt;  // a time against a date
        case Cat::Date:
            if (cb == Cat::Date) return Order(a.toDate(), b.toDate());
            if (cb == Cat::Number) return Order(SerialOf(a.toDate()), NumberOf(b));
            if (auto d = Storage::ParseDate(b.toString())) return Order(a.toDate(), *d);
            return Collation::Compare(Storage::IsoDate(a.toDate()), b.toString());
        case Cat::Text:
            if (cb == Cat::Text) return Collation::Compare(a.toString(), b.toString());
            {
                bool ok = false;
                // Text that reads as a number is compared as one: "10" is above 9, although as
                // text it would sort below "9".
                const double n = a.toString().trimmed().toDouble(&ok);
                if (ok) return Order(n, NumberOf(b));
                // Written as -1 or 0, since the variant's own text for a bool would be a word.
                const QString bText = b.typeId() == QMetaType::Bool ? QString::number(NumberOf(b)) : b.toString();
                return Collation::Compare(a.toString(), bText);
            }
        case Cat::Number:
            // After the swap b cannot be of a later category than a, and Null has been dealt with,
            // so b is a number too.
            return Order(NumberOf(a), NumberOf(b));
        case Cat::Null:
            break;
    }
    return std::nullopt;
}

// Three-valued, as SQL: a comparison with Null is unknown, and "not unknown" stays unknown.
enum class Tri { False, True, Unknown };

Tri Not(Tri t) { return t == Tri::Unknown ? t : (t == Tri::True ? Tri::False : Tri::True); }

// lookup gives the value of a field reference node.
// A reference when lookup gives one, so a row's values are not copied to be compared.
template <typename Lookup>
auto ValueOf(const Node& node, const Lookup& lookup) -> decltype(lookup(node)) {
    if (node.kind == Node::FieldRef) return lookup(node);
    // Operands are only field references or literals, so what remains here is a literal.
    return node.value;
}

template <typename Lookup>
Tri Evaluate(const Node& node, const Lookup& lookup) {
    switch (node.kind) {
        case Node::Or: {
            const Tri a = Evaluate(*node.a, lookup);
            // True decides the result, so the right side is not evaluated and its fields are not
            // looked up. An unknown left side must go on, because unknown or True is True.
            if (a == Tri::True) return a;
            const Tri b = Evaluate(*node.b, lookup);
            if (b == Tri::True) return b;
            return (a == Tri::Unknown || b == Tri::Unknown) ? Tri::Unknown : Tri::False;
        }
        case Node::And: {
            const Tri a = Evaluate(*node.a, lookup);
            // The mirror of Or: False decides at once, while unknown and False is still False.
            if (a == Tri::False) return a;
            const Tri b = Evaluate(*node.b, lookup);
            if (b == Tri::False) return b;
            return (a == Tri::Unknown || b == Tri::Unknown) ? Tri::Unknown : Tri::True;
        }
        case Node::Not:
            return Not(Evaluate(*node.a, lookup));
        case Node::Compare: {
            const auto r = CompareValues(ValueOf(*node.a, lookup), ValueOf(*node.b, lookup));
            if (!r) return Tri::Unknown;
            bool result = false;
            switch (node.op) {
                case Node::Eq:
                    result = *r == 0;
                    break;
                case Node::Ne:
                    result = *r != 0;
                    break;
                case Node::Lt:
                    result = *r < 0;
                    break;
                case Node::Le:
                    result = *r <= 0;
                    break;
                case Node::Gt:
                    result = *r > 0;
                    break;
                case Node::Ge:
                    result = *r >= 0;
                    break;
            }
            return result ? Tri::True : Tri::False;
        }
        case Node::Between: {
            // The reference also keeps the value alive when lookup returns a copy and not a
            // reference.
            const auto& v = ValueOf(*node.a, lookup);
            const auto low = CompareValues(v, ValueOf(*node.b, lookup));
            const auto high = CompareValues(v, ValueOf(*node.c, lookup));
            // One bound can settle the result even when the other is Null: 5 between Null and 3 is
            // False, as 5 is above 3, while 5 between Null and 9 stays Unknown.
            if (low && *low < 0) return Tri::False;
            if (high && *high > 0) return Tri::False;
            if (!low || !high) return Tri::Unknown;
            return Tri::True;
        }
        case Node::IsNull: {
            const bool isNull = CategoryOf(ValueOf(*node.a, lookup)) == Cat::Null;
            // This test never gives Unknown. For "is not null" on a present value, isNull is false
            // and negate true, so they differ and the result is True.
            return isNull != node.negate ? Tri::True : Tri::False;
        }
        case Node::Truth: {
            const auto& v = ValueOf(*node.a, lookup);
            if (CategoryOf(v) == Cat::Null) return Tri::Unknown;
            // A lone text or date is False, not an error.
            if (CategoryOf(v) != Cat::Number) return Tri::False;
            return NumberOf(v) != 0 ? Tri::True : Tri::False;
        }
        // The parser wraps a lone operand in Truth, so these two do not come here as conditions.
        case Node::Literal:
        case Node::FieldRef:
            break;
    }
    return Tri::Unknown;
}

// Numbers the distinct field names (letter case ignored) in order of first appearance.
void NumberFields(Node& node, std::vector<QString>& fields) {
    if (node.kind == Node::FieldRef) {
        for (size_t i = 0; i < fields.size(); ++i)
            if (Storage::SameName(fields[i], node.name)) {
                node.field = int(i);
                return;
            }
        // The number is the list's size before the name is added. "a = 1 and B = 2 or A = 3" gives
        // a the number 0, B the number 1, and A the 0 of a again.
        node.field = int(fields.size());
        fields.push_back(node.name);
        return;
    }
    for (Node* child : {node.a.get(), node.b.get(), node.c.get()})
        if (child) NumberFields(*child, fields);
}

}  // namespace

Condition::Condition(const QString& text) {
    // Checked first, so a blank text gets its own message and not the parser's general one.
    if (text.trimmed().isEmpty()) SyntaxError(QStringLiteral("empty condition"), text);
    root_ = Parser(text).ParseAll();
    NumberFields(*root_, fields_);
    // "field = #date#", the calendar's search for a day, is answered without the general walk.
    const Node& root = *root_;
    // Only this exact shape qualifies; "#3/4/1996# = d", or the same test joined to another
    // condition, takes the general walk.
    if (root.kind == Node::Compare && root.op == Node::Eq && root.a->kind == Node::FieldRef &&
        root.b->kind == Node::Literal && root.b->value.typeId() == QMetaType::QDate && root.b->value.toDate().isValid())
        dayEquals_ = root.b->value.toDate();
}

// This and the moves are defined here because destroying the tree needs the full definition of
// Node.
Condition::~Condition() = default;
Condition::Condition(Condition&&) noexcept = default;
Condition& Condition::operator=(Condition&&) noexcept = default;

// The function is asked by name each time a field is read, and fields in a branch that was decided
// early are not asked for. An Unknown result is no match.
bool Condition::MatchesImpl(const std::function<QVariant(const QString&)>& fieldValue) const {
    return Evaluate(*root_, [&](const Node& node) { return fieldValue(node.name); }) == Tri::True;
}

// columns maps each field number to a place in values. No entry is checked, so each must be a real
// column of the row; a -1 for a name not found would read outside it.
bool Condition::MatchesTree(const QVariant* values, const int* columns) const {
    return Evaluate(*root_, [&](const Node& node) -> const QVariant& { return values[columns[node.field]]; }) ==
           Tri::True;
}

}  // namespace JetSql
