/*
 * Renders parsed filter conditions as short, stable text, so tables of parser cases can state the
 * expected parse as one string. A leaf is written as operator(field,value), where the field
 * includes any JSON path and `in` lists and `is` values get their own spellings. And/or groups
 * recurse into their children, and a negated leaf or group takes a "not." prefix. A list of
 * top-level conditions is joined with " & ".
 */
#include "tests/backend/rest/RestDescribe.h"

#include <QStringList>

namespace brisq::server::rest::test {

namespace {

// Appends each JSON step to the column, "->>" for a text step and "->" otherwise. For example,
// column data with steps a (JSON) then b (text) gives data->a->>b.
QString describe(const Field &field)
{
    QString out = field.column;
    for (const JsonStep &step : field.path)
        out += (step.asText ? QStringLiteral("->>") : QStringLiteral("->")) + step.key;
    return out;
}

// Returns the query-string spelling of each operator; the empty fallback is reached only for a
// value outside the enum.
QString opName(FilterOp op)
{
    switch (op) {
    case FilterOp::Eq:
        return QStringLiteral("eq");
    case FilterOp::Neq:
        return QStringLiteral("neq");
    case FilterOp::Gt:
        return QStringLiteral("gt");
    case FilterOp::Gte:
        return QStringLiteral("gte");
    case FilterOp::Lt:
        return QStringLiteral("lt");
    case FilterOp::Lte:
        return QStringLiteral("lte");
    case FilterOp::Like:
        return QStringLiteral("like");
    case FilterOp::Ilike:
        return QStringLiteral("ilike");
    case FilterOp::In:
        return QStringLiteral("in");
    case FilterOp::Is:
        return QStringLiteral("is");
    case FilterOp::Cs:
        return QStringLiteral("cs");
    case FilterOp::Cd:
        return QStringLiteral("cd");
    }
    return {};
}

QString isName(IsValue value)
{
    switch (value) {
    case IsValue::Null:
        return QStringLiteral("null");
    case IsValue::True:
        return QStringLiteral("true");
    case IsValue::False:
        return QStringLiteral("false");
    case IsValue::Unknown:
        return QStringLiteral("unknown");
    }
    return {};
}

} // namespace

// Groups recurse into their children. A leaf `in` writes its list as [a|b], `is` writes the named
// value, and other operators write the raw value. For example, a negated eq on status with value x
// gives not.eq(status,x).
QString describe(const Condition &condition)
{
    if (condition.kind != Condition::Kind::Leaf) {
        QStringList children;
        for (const Condition &child : condition.children)
            children.append(describe(child));
        return (condition.negated ? QStringLiteral("not.") : QString()) +
               (condition.kind == Condition::Kind::And ? QStringLiteral("and(")
                                                       : QStringLiteral("or(")) +
               children.join(u',') + u')';
    }
    const Filter &f = condition.filter;
    QString value = f.value;
    if (f.op == FilterOp::In)
        value = u'[' + f.list.join(u'|') + u']';
    else if (f.op == FilterOp::Is)
        value = isName(f.isValue);
    return QStringLiteral("%1%2(%3,%4)")
        .arg(f.negated ? QStringLiteral("not.") : QString(), opName(f.op), describe(f.field),
             value);
}

QString describe(const std::vector<Condition> &conditions)
{
    QStringList parts;
    for (const Condition &c : conditions)
        parts.append(describe(c));
    return parts.join(QStringLiteral(" & "));
}

} // namespace brisq::server::rest::test
