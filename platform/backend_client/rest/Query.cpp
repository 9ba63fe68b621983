/*
 * Turns a chain of query builders into one HTTP request to the REST interface and reads its reply.
 * Each builder step works on a QueryState that holds the kind, columns, filters, order, paging,
 * body and timeout. execute() passes that state to run(), which gets a base request for /table
 * from the context and lets QueryState::toRequest add the encoded query string and headers. run()
 * then sends the request through the transport and throws a RestError for a failed status. Queries
 * that return rows require the body to be a JSON list, and maybeSingle() narrows that list to zero
 * or one object.
 */
#include "platform/backend_client/rest/Query.h"

#include "platform/backend_client/common/BackendError.h"
#include "platform/backend_client/common/ErrorReply.h"
#include "platform/backend_client/common/Json.h"

#include <QUrlQuery>

namespace brisq::backend {

namespace {

// Example: the name pro_id with the value eq.a&b gives pro_id=eq.a%26b.
QByteArray encodeParam(const QString &name, const QString &value)
{
    // Everything outside the unreserved set is percent-encoded, so '&', '=', '+', '#' and
    // '%' in values reach the server as data.
    return QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
}

QString stripSpaces(const QString &columns)
{
    // "id, market" and "id,market" select the same columns; quoted names keep their spaces.
    QString out;
    // Tracks whether the scan is inside double quotes. Example: id, "full name" becomes id,"full
    // name".
    bool quoted = false;
    for (const QChar c : columns) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (!quoted && c.isSpace())
            continue;
        out += c;
    }
    return out;
}

// state is taken by reference. Every caller shown awaits this at once while holding its own copy,
// so the reference stays valid across both suspensions.
QCoro::Task<HttpResponse> run(const QueryState &state, QByteArray method)
{
    const QString path = QLatin1Char('/') + state.table;
    HttpRequest request = state.toRequest(co_await state.context.request(method, path));
    HttpResponse response = co_await state.context.transport->send(std::move(request));
    if (!response.isSuccess())
        throw ErrorReply::from(response).toError<RestError>(response.status);
    co_return response;
}

QByteArray methodOf(QueryState::Kind kind)
{
    switch (kind) {
    case QueryState::Kind::Select:
        return "GET";
    case QueryState::Kind::Insert:
    case QueryState::Kind::Upsert:
        return "POST";
    case QueryState::Kind::Update:
        return "PATCH";
    case QueryState::Kind::Delete:
        return "DELETE";
    }
    // This line is reached only for a value outside the kinds listed above, and it falls back to
    // GET.
    return "GET";
}

// The rows a reply carries: a JSON list, or a ProtocolError.
QVariantList rowsIn(const QueryState &state, const HttpResponse &response)
{
    // An empty JSON array yields an empty list. A body that is an object or a scalar throws
    // ProtocolError.
    const QVariant rows = json::parse(response.body, QStringLiteral("rows of ") + state.table);
    if (rows.typeId() != QMetaType::QVariantList)
        throw ProtocolError(
            QStringLiteral("Malformed reply for %1: a list of rows was expected").arg(state.table));
    return rows.toList();
}

// state is taken by value, so the coroutine frame owns it for the whole await.
QCoro::Task<QVariantList> fetchRows(QueryState state)
{
    const HttpResponse response = co_await run(state, "GET");
    co_return rowsIn(state, response);
}

} // namespace

HttpRequest QueryState::toRequest(HttpRequest base) const
{
    QByteArray query;
    auto add = [&query](const QString &name, const QString &value) {
        if (!query.isEmpty())
            query += '&';
        query += encodeParam(name, value);
    };
    // The parameters are written in this order: select, on_conflict, each filter in the order it
    // was added, order, offset, limit.
    if (kind == Kind::Select || returnRows)
        add(QStringLiteral("select"), stripSpaces(columns));
    if (kind == Kind::Upsert && !onConflict.isEmpty())
        add(QStringLiteral("on_conflict"), stripSpaces(onConflict));
    for (const Filter &f : filters)
        add(f.parameterName(), f.parameterValue());
    if (!orders.isEmpty())
        add(QStringLiteral("order"), orders.join(QLatin1Char(',')));
    if (offset)
        add(QStringLiteral("offset"), QString::number(*offset));
    if (limit)
        add(QStringLiteral("limit"), QString::number(*limit));
    // The text holds only unreserved characters, escapes, '&' and '=', so StrictMode accepts it
    // and keeps the escapes as they are.
    base.url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);

    base.setHeader("Accept", "application/json");
    if (kind != Kind::Select) {
        base.setHeader("Content-Type", "application/json");
        // For an upsert that returns no rows, Prefer becomes
        // return=minimal,resolution=merge-duplicates.
        QByteArray prefer = returnRows ? "return=representation" : "return=minimal";
        if (kind == Kind::Upsert)
            prefer += ",resolution=merge-duplicates";
        base.setHeader("Prefer", prefer);
        // A delete leaves body invalid, so no request body is sent.
        if (body.isValid())
            base.body = json::serialize(body);
    }
    base.timeout = timeout;
    return base;
}

TransformQuery TransformQuery::order(const QString &column, bool ascending, bool nullsFirst) const
{
    TransformQuery copy(*this);
    // Each call appends one key. order("starts_at", false, false) adds starts_at.desc.nullslast,
    // and toRequest joins several keys with commas in the order they were added.
    copy.m_state->orders.append(
        column + (ascending ? QStringLiteral(".asc") : QStringLiteral(".desc")) +
        (nullsFirst ? QStringLiteral(".nullsfirst") : QStringLiteral(".nullslast")));
    return copy;
}

TransformQuery TransformQuery::limit(qint64 count) const
{
    TransformQuery copy(*this);
    copy.m_state->limit = count;
    return copy;
}

TransformQuery TransformQuery::range(qint64 from, qint64 to) const
{
    TransformQuery copy(*this);
    copy.m_state->offset = from;
    // The range is inclusive: range(10, 19) gives offset 10 and limit 10. A to below from gives
    // limit 0.
    copy.m_state->limit = to >= from ? to - from + 1 : 0;
    return copy;
}

SingleRowQuery TransformQuery::maybeSingle() const
{
    return SingleRowQuery(*m_state);
}

TransformQuery TransformQuery::timeout(std::chrono::milliseconds limit) const
{
    TransformQuery copy(*this);
    copy.m_state->timeout = limit;
    return copy;
}

QCoro::Task<QVariantList> TransformQuery::execute() const
{
    // This is not a coroutine: the state is copied into the by-value parameter of fetchRows at the
    // time of the call.
    return fetchRows(*m_state);
}

SingleRowQuery SingleRowQuery::timeout(std::chrono::milliseconds limit) const
{
    SingleRowQuery copy(*this);
    copy.m_state->timeout = limit;
    return copy;
}

QCoro::Task<std::optional<QVariantMap>> SingleRowQuery::execute() const
{
    // The state is copied before the first co_await, so it lives in the coroutine frame even if
    // this query object is gone when the fetch resumes.
    const QueryState state = *m_state;
    const QVariantList rows = co_await fetchRows(state);
    // Zero rows is not an error here. Two or more rows throw RestError 406 with code PGRST116;
    // three rows, for example, give the details "The result contains 3 rows".
    if (rows.isEmpty())
        co_return std::nullopt;
    if (rows.size() > 1)
        throw RestError(QStringLiteral("JSON object requested, multiple (or no) rows returned"),
                        406, QStringLiteral("PGRST116"),
                        QStringLiteral("The result contains %1 rows").arg(rows.size()));
    // A single row that is not a JSON object is a ProtocolError.
    if (rows.first().typeId() != QMetaType::QVariantMap)
        throw ProtocolError(QStringLiteral("Malformed row of %1").arg(state.table));
    co_return rows.first().toMap();
}

WriteQuery WriteQuery::timeout(std::chrono::milliseconds limit) const
{
    WriteQuery copy(*this);
    copy.m_state->timeout = limit;
    return copy;
}

QCoro::Task<void> WriteQuery::execute() const
{
    const QueryState state = *m_state;
    // The reply body is ignored; only a failed status comes through, as the RestError thrown by
    // run.
    co_await run(state, methodOf(state.kind));
}

QCoro::Task<QVariantList> ReturningWriteQuery::execute() const
{
    const QueryState state = *m_state;
    const HttpResponse response = co_await run(state, methodOf(state.kind));
    co_return rowsIn(state, response);
}

ReturningWriteQuery FilteredWriteQuery::returning(const QString &columns) const
{
    QueryState s = *m_state;
    s.returnRows = true;
    // Blank columns mean *. returnRows makes toRequest send select and the Prefer value
    // return=representation.
    s.columns = columns.trimmed().isEmpty() ? QStringLiteral("*") : columns;
    return ReturningWriteQuery(std::move(s));
}

SelectQuery TableQuery::select(const QString &columns) const
{
    QueryState s = *m_state;
    s.kind = QueryState::Kind::Select;
    // Columns that are empty or only whitespace fall back to *.
    s.columns = columns.trimmed().isEmpty() ? QStringLiteral("*") : columns;
    return SelectQuery(std::move(s));
}

WriteQuery TableQuery::insert(const QVariant &rows) const
{
    QueryState s = *m_state;
    s.kind = QueryState::Kind::Insert;
    // Whatever JSON rows holds, a single object or a list of them, is serialized as the request
    // body.
    s.body = rows;
    return WriteQuery(std::move(s));
}

WriteQuery TableQuery::upsert(const QVariant &rows, const QString &onConflict) const
{
    QueryState s = *m_state;
    s.kind = QueryState::Kind::Upsert;
    s.body = rows;
    s.onConflict = onConflict;
    return WriteQuery(std::move(s));
}

FilteredWriteQuery TableQuery::update(const QVariantMap &values) const
{
    QueryState s = *m_state;
    s.kind = QueryState::Kind::Update;
    s.body = values;
    return FilteredWriteQuery(std::move(s));
}

FilteredWriteQuery TableQuery::remove() const
{
    QueryState s = *m_state;
    s.kind = QueryState::Kind::Delete;
    return FilteredWriteQuery(std::move(s));
}

} // namespace brisq::backend
