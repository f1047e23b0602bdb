#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

// The query texts of the program keep the Jet form: dates written #mm/dd/yyyy#.
namespace JetSql {

struct Translated {
    QString sql;              // every date literal replaced by "?"
    QVector<QString> params;  // the dates, in order, as ISO "yyyy-MM-dd"
};

// Replaces each #mm/dd/yyyy# outside single-quoted text by a parameter, and the words True
// and False by -1 and 0, the stored yes/no values. Throws Error (QuerySyntax) for a
// malformed or impossible date (#02/30/1997#) or an unclosed literal.
Translated TranslateDates(const QString& jetSql);

// A "where"-style condition, evaluated against rows held in memory (FindFirst).
// Grammar: or / and / parentheses, comparisons = <> < <= > >=, "between x and y",
// field names, numbers, 'text' (doubled '' inside) and #mm/dd/yyyy# dates. Text
// comparisons ignore letter case as the database does.
class Condition {
public:
    // Throws Error (QuerySyntax) when the text does not parse.
    explicit Condition(const QString& text);
    ~Condition();
    Condition(Condition&&) noexcept;
    Condition& operator=(Condition&&) noexcept;

    // fieldValue returns the value of a field of the row by name (letter case ignored);
    // it throws Error (UnknownField) for a name the row does not have.
    template <typename Lookup>
    bool Matches(const Lookup& fieldValue) const {
        return MatchesImpl([&](const QString& name) { return fieldValue(name); });
    }

    // The field names the condition reads, each once (letter case ignored).
    const std::vector<QString>& Fields() const { return fields_; }
    // The same as Matches, for a row held as values: columns[i] is the place in values of
    // Fields()[i]. Names are looked up once per row set, not once per row.
    bool MatchesRow(const QVariant* values, const int* columns) const {
        // Inline for the calendar's search of a month's rows for each of its days.
        if (dayEquals_.isValid()) {
            const QVariant& v = values[columns[0]];
            if (v.data_ptr().type() == QMetaType::fromType<QDate>())
                return *static_cast<const QDate*>(v.constData()) == dayEquals_;
        }
        return MatchesTree(values, columns);
    }

    struct Node;

private:
    bool MatchesImpl(const std::function<QVariant(const QString&)>& fieldValue) const;
    bool MatchesTree(const QVariant* values, const int* columns) const;
    std::unique_ptr<Node> root_;
    std::vector<QString> fields_;
    QDate dayEquals_;  // valid when the condition is "field = #date#"
};

}  // namespace JetSql
