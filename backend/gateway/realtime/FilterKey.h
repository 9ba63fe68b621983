#pragma once

#include <QJsonValue>
#include <QString>

namespace brisq::server::realtime {

// The key under which the subscriptions index a filter value, made from the value as
// PostgreSQL renders it with to_jsonb: the filter's value cast to its column's type at join
// time, and the row's column when a change comes. Values the column's type holds equal get
// the same key (numbers by value, instants whatever their offset, JSON objects whatever
// their key order); a few unequal values may share one (so a key match is only a candidate,
// which the read under the subscriber's claims confirms). Null has no key: it equals nothing.
QString filterKey(const QJsonValue &renderedValue);

// Whether filters on a column of this type (pg_type.typname) can be looked up by key: types
// whose equality the key above follows. Filters on other types are tried on every change.
bool isKeyedType(const QString &typeName);

} // namespace brisq::server::realtime
