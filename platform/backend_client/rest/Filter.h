#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace brisq::backend {

// One condition of a query, as the REST interface spells it ("column=op.value"). Values are
// data, never syntax: inside `in` lists and `or` groups they are quoted and escaped, and the
// whole parameter is percent-encoded when the request is sent.
//
//   Filter::eq("pro_id", ownerId)
//   Filter::in("role", {"employee", "collaborator"})
//   Filter::any({Filter::ilike("client_name", "%" + q + "%"),
//                Filter::ilike("service_name", "%" + q + "%")})
//   Filter::eq("data->>requestId", requestId)        // equality on a JSON field
class Filter {
public:
    static Filter eq(QString column, const QVariant &value);
    static Filter neq(QString column, const QVariant &value);
    static Filter gt(QString column, const QVariant &value);
    static Filter gte(QString column, const QVariant &value);
    static Filter lt(QString column, const QVariant &value);
    static Filter lte(QString column, const QVariant &value);
    static Filter in(QString column, const QVariantList &values);
    static Filter isNull(QString column);
    static Filter ilike(QString column, const QString &pattern);
    // True when any of the conditions holds (the REST "or" group).
    static Filter any(const QList<Filter> &conditions);

    // The query parameter: name and value before percent-encoding.
    QString parameterName() const;
    QString parameterValue() const;

private:
    Filter() = default;
    static Filter make(QString column, const char *op, QString operand);
    // "column.op.operand", the form used inside an "or" group.
    QString nested() const;

    QString m_column; // "or" for a group
    QString m_op;
    QString m_operand; // already quoted where the syntax needs it
    bool m_isGroup = false;
    QList<Filter> m_group;
};

// The text form of a value on the wire: booleans "true"/"false", date-times as UTC
// ISO-8601 with milliseconds, null as "null", everything else as its string.
QString filterValueText(const QVariant &value);
// A value inside an `in` list or an `or` group: double-quoted, with '"' and '\' escaped,
// when it holds any character the list syntax reserves.
QString quoteListValue(const QString &value);

} // namespace brisq::backend
