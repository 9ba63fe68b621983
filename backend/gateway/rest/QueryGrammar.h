#pragma once

#include "backend/common/Expected.h"
#include "backend/gateway/rest/RestError.h"
#include "backend/gateway/rest/RestRequest.h"

#include <QStringView>

namespace brisq::server::rest {

// PostgREST's query-string grammar. Each function reads a whole parameter value; anything
// left over or out of place is a PGRST100 error naming the offending text.

// A filter key: `col`, `"quoted col"`, `col->key->>key`.
Expected<Field, RestError> parseFilterKey(QStringView text);
// A filter value `op.value` for `field`. The value of eq/neq/gt/gte/lt/lte/like/ilike is taken
// verbatim; `in.(a,"b,c")` is a list whose quoted items may escape `"` and `\` with `\`.
Expected<Filter, RestError> parseFilter(const Field &field, QStringView text);
// The value of `or=` / `and=`: `(filter,filter,and(...),...)` with `field.op.value` items,
// groups nested at most kMaxLogicDepth deep.
Expected<Condition, RestError> parseLogicTree(Condition::Kind kind, QStringView text);
// Whether a query key names a group: `or`, `and`, `not.or`, `not.and`.
bool isLogicKey(QStringView key);
// The group a logic key and its value (`(filter,...)`) make; `not.` negates it.
Expected<Condition, RestError> parseLogicParameter(QStringView key, QStringView value);
// `select=`: `*`, `col`, `alias:col`, comma separated. Empty means `*`.
Expected<QList<SelectItem>, RestError> parseSelect(QStringView text);
// `order=`: `col[.asc|.desc][.nullsfirst|.nullslast]`, comma separated.
Expected<QList<OrderTerm>, RestError> parseOrder(QStringView text);
// `columns=` / `on_conflict=`: plain or quoted column names, comma separated.
Expected<QStringList, RestError> parseColumnList(QStringView text, const QString &parameter);

} // namespace brisq::server::rest
