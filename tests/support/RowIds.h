#pragma once

// The "id" of each row, in order: what the tests compare when a list's membership and order
// are the point.
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace brisq::test {

inline QStringList idsOf(const QVariantList &rows)
{
    QStringList ids;
    for (const QVariant &row : rows)
        ids.append(row.toMap().value(QStringLiteral("id")).toString());
    return ids;
}

} // namespace brisq::test
