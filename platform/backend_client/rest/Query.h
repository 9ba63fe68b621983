#pragma once

#include "platform/backend_client/common/ServiceContext.h"
#include "platform/backend_client/rest/Filter.h"

#include <QCoroTask>
#include <QStringList>
#include <QVariant>

#include <chrono>
#include <memory>
#include <optional>

namespace brisq::backend {

// What a query has gathered so far. Every builder stage holds its own copy: calling a stage
// method never changes the object it is called on, so a partly built query can be reused.
struct QueryState {
    enum class Kind { Select, Insert, Upsert, Update, Delete };
    ServiceContext context;
    QString table;
    Kind kind = Kind::Select;
    QString columns = QStringLiteral("*");
    QVariant body; // the row map or list of row maps for writes
    QString onConflict;
    QList<Filter> filters;
    QStringList orders;
    std::optional<qint64> limit;
    std::optional<qint64> offset;
    std::chrono::milliseconds timeout{0};
    bool returnRows = false; // writes: answer the written rows (`columns` of each)

    HttpRequest toRequest(HttpRequest base) const;
};

// Filter methods shared by the stages that accept filters.
template <typename Self> class Filterable {
public:
    Self eq(QString column, const QVariant &value) const
    {
        return where(Filter::eq(column, value));
    }
    Self neq(QString column, const QVariant &value) const
    {
        return where(Filter::neq(column, value));
    }
    Self gt(QString column, const QVariant &value) const
    {
        return where(Filter::gt(column, value));
    }
    Self gte(QString column, const QVariant &value) const
    {
        return where(Filter::gte(column, value));
    }
    Self lt(QString column, const QVariant &value) const
    {
        return where(Filter::lt(column, value));
    }
    Self lte(QString column, const QVariant &value) const
    {
        return where(Filter::lte(column, value));
    }
    Self in(QString column, const QVariantList &values) const
    {
        return where(Filter::in(column, values));
    }
    Self isNull(QString column) const { return where(Filter::isNull(column)); }
    Self ilike(QString column, const QString &pattern) const
    {
        return where(Filter::ilike(column, pattern));
    }
    Self any(const QList<Filter> &conditions) const { return where(Filter::any(conditions)); }
    Self where(const Filter &filter) const
    {
        Self copy = static_cast<const Self &>(*this);
        copy.m_state->filters.append(filter);
        return copy;
    }
};

// Copy-on-write holder of the state, shared by the stage classes.
class QueryStage {
public:
    explicit QueryStage(QueryState state)
        : m_state(std::make_shared<QueryState>(std::move(state)))
    {
    }
    QueryStage(const QueryStage &other)
        : m_state(std::make_shared<QueryState>(*other.m_state))
    {
    }
    QueryStage &operator=(const QueryStage &other)
    {
        m_state = std::make_shared<QueryState>(*other.m_state);
        return *this;
    }
    QueryStage(QueryStage &&) noexcept = default;
    QueryStage &operator=(QueryStage &&) noexcept = default;

    // What the query has gathered; state().toRequest() shows the request it sends.
    const QueryState &state() const { return *m_state; }

protected:
    template <typename Self> friend class Filterable;
    std::shared_ptr<QueryState> m_state;
};

class SingleRowQuery;

// order / limit / range / maybeSingle, then execute: the rows as string-keyed maps.
class TransformQuery : public QueryStage {
public:
    using QueryStage::QueryStage;

    // Without a direction: descending, nulls last (the builder's default).
    TransformQuery order(const QString &column, bool ascending = false,
                         bool nullsFirst = false) const;
    TransformQuery limit(qint64 count) const;
    // Rows from..to, both included (offset paging).
    TransformQuery range(qint64 from, qint64 to) const;
    // At most one row: none is no data, two or more fail with code "PGRST116".
    SingleRowQuery maybeSingle() const;
    // A time limit for this query; when it runs out the call fails with TimeoutError.
    TransformQuery timeout(std::chrono::milliseconds limit) const;

    QCoro::Task<QVariantList> execute() const;
};

class SelectQuery : public TransformQuery, public Filterable<SelectQuery> {
public:
    using TransformQuery::TransformQuery;
};

class SingleRowQuery : public QueryStage {
public:
    using QueryStage::QueryStage;
    SingleRowQuery timeout(std::chrono::milliseconds limit) const;
    QCoro::Task<std::optional<QVariantMap>> execute() const;
};

// insert / upsert: no filters; awaited for success only.
class WriteQuery : public QueryStage {
public:
    using QueryStage::QueryStage;
    WriteQuery timeout(std::chrono::milliseconds limit) const;
    QCoro::Task<void> execute() const;
};

// An update or delete that answers the rows it wrote, so a caller can tell a write the row
// policies let through from one that matched nothing.
class ReturningWriteQuery : public QueryStage {
public:
    using QueryStage::QueryStage;
    QCoro::Task<QVariantList> execute() const;
};

// update / delete with filters. A filter that matches no row is a success.
class FilteredWriteQuery : public WriteQuery, public Filterable<FilteredWriteQuery> {
public:
    using WriteQuery::WriteQuery;
    // The same write answering the given columns of each row it changed or removed.
    ReturningWriteQuery returning(const QString &columns) const;
};

// The first stage: from(table), then one operation.
//
//   auto rows = co_await rest.from("appointments")
//                   .select("id, appointment_date")
//                   .eq("pro_id", ownerId)
//                   .gte("appointment_date", start)
//                   .order("appointment_date", true)
//                   .limit(60)
//                   .execute();
//   co_await rest.from("fcm_tokens").upsert(row, "user_id,token").execute();
//   co_await rest.from("slot_locks").remove().eq("pro_id", id).eq("employee_id", "").execute();
class TableQuery : public QueryStage {
public:
    using QueryStage::QueryStage;

    SelectQuery select(const QString &columns = QStringLiteral("*")) const;
    // One row map, or a list of row maps for a bulk insert.
    WriteQuery insert(const QVariant &rows) const;
    // onConflict: the comma-separated columns of the unique key ("user_id,token").
    WriteQuery upsert(const QVariant &rows, const QString &onConflict) const;
    FilteredWriteQuery update(const QVariantMap &values) const;
    FilteredWriteQuery remove() const;
};

} // namespace brisq::backend
