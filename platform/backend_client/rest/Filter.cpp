/*
 * Builds the conditions of REST queries as text. Each comparison factory turns its value into wire
 * text with filterValueText and stores the column, operator and operand. in() also quotes each
 * list item with quoteListValue, and any() keeps its conditions as a group. parameterName and
 * parameterValue give the top-level query parameter. nested() writes a condition inside an
 * or-group: it quotes scalar operands there and recurses for inner groups.
 */
#include "platform/backend_client/rest/Filter.h"

#include <QDateTime>
#include <QStringList>

namespace brisq::backend {

QString filterValueText(const QVariant &value)
{
    // An invalid or null variant becomes the bare literal, so eq(col, QVariant()) yields eq.null.
    if (!value.isValid() || value.isNull())
        return QStringLiteral("null");
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::QDateTime:
        // The value is converted to UTC first, so the same instant given in different zones
        // produces the same text, with milliseconds.
        return value.toDateTime().toUTC().toString(Qt::ISODateWithMs);
    default:
        return value.toString();
    }
}

QString quoteListValue(const QString &value)
{
    static const QString reserved = QStringLiteral(",.:()\"\\ ");
    // An empty value must be quoted as "", or it would leave nothing between the commas of a list.
    bool needsQuotes = value.isEmpty();
    for (const QChar c : value) {
        // isSpace() also catches tabs and other whitespace besides the plain space in the reserved
        // set.
        if (reserved.contains(c) || c.isSpace()) {
            needsQuotes = true;
            break;
        }
    }
    // A bare null would read as the null literal, not the text "null".
    if (value == QLatin1String("null"))
        needsQuotes = true;
    if (!needsQuotes)
        return value;
    QString out;
    out.reserve(value.size() + 2);
    out += QLatin1Char('"');
    // Only '"' and '\' are escaped, because other reserved characters are harmless once inside the
    // quotes: a,b becomes "a,b" and a"b becomes "a\"b".
    for (const QChar c : value) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    out += QLatin1Char('"');
    return out;
}

Filter Filter::make(QString column, const char *op, QString operand)
{
    Filter f;
    f.m_column = std::move(column);
    f.m_op = QString::fromLatin1(op);
    f.m_operand = std::move(operand);
    return f;
}

Filter Filter::eq(QString column, const QVariant &value)
{
    return make(std::move(column), "eq", filterValueText(value));
}
Filter Filter::neq(QString column, const QVariant &value)
{
    return make(std::move(column), "neq", filterValueText(value));
}
Filter Filter::gt(QString column, const QVariant &value)
{
    return make(std::move(column), "gt", filterValueText(value));
}
Filter Filter::gte(QString column, const QVariant &value)
{
    return make(std::move(column), "gte", filterValueText(value));
}
Filter Filter::lt(QString column, const QVariant &value)
{
    return make(std::move(column), "lt", filterValueText(value));
}
Filter Filter::lte(QString column, const QVariant &value)
{
    return make(std::move(column), "lte", filterValueText(value));
}

Filter Filter::in(QString column, const QVariantList &values)
{
    QStringList items;
    items.reserve(values.size());
    for (const QVariant &v : values)
        items << ((v.isNull() || !v.isValid()) ? QStringLiteral("null")
                                               : quoteListValue(filterValueText(v)));
    return make(std::move(column), "in",
                QLatin1Char('(') + items.join(QLatin1Char(',')) + QLatin1Char(')'));
}

Filter Filter::isNull(QString column)
{
    return make(std::move(column), "is", QStringLiteral("null"));
}

Filter Filter::ilike(QString column, const QString &pattern)
{
    return make(std::move(column), "ilike", pattern);
}

Filter Filter::any(const QList<Filter> &conditions)
{
    Filter f;
    // The column slot holds "or", which parameterName returns as the name of the query parameter.
    f.m_column = QStringLiteral("or");
    f.m_isGroup = true;
    f.m_group = conditions;
    return f;
}

QString Filter::nested() const
{
    if (m_isGroup) {
        QStringList parts;
        for (const Filter &c : m_group)
            parts << c.nested();
        return QStringLiteral("or(") + parts.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    // Scalar operands need quoting inside a group; in-lists are already quoted item by item.
    const QString operand = (m_op == QLatin1String("in") || m_op == QLatin1String("is"))
                                ? m_operand
                                : quoteListValue(m_operand);
    // Example: eq("name", "a.b") inside a group gives name.eq."a.b".
    return m_column + QLatin1Char('.') + m_op + QLatin1Char('.') + operand;
}

QString Filter::parameterName() const
{
    return m_column;
}

QString Filter::parameterValue() const
{
    if (m_isGroup) {
        QStringList parts;
        for (const Filter &c : m_group)
            parts << c.nested();
        // Example: any({eq("a", 1), isNull("b")}) gives the name or and the value
        // (a.eq.1,b.is.null); a group nested inside it appears as or(...).
        return QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    // Outside a group the operand is not quoted: eq("x", "a,b") gives eq.a,b, which is then only
    // percent-encoded.
    return m_op + QLatin1Char('.') + m_operand;
}

} // namespace brisq::backend
