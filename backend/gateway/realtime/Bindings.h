#pragma once

#include "backend/common/Expected.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace brisq::server::realtime {

// `column=op.value`, the operators hosted realtime serves: eq, neq, lt, lte, gt, gte, and
// in with a list `in.(a,b,"c,d")`.
enum class FilterOperator { Eq, Neq, Lt, Lte, Gt, Gte, In };

struct ChangeFilter {
    QString column;
    FilterOperator op = FilterOperator::Eq;
    // Once the join is checked: the value(s) as the column's type prints them. `in` uses
    // `values`, every other operator `value`.
    QString value;
    QStringList values;
    // Once the join is checked, for `eq` only: the value's index key (FilterKey.h); empty when
    // the filter is not looked up by key (other operators are compared on every change).
    QString key;
    // Once the join is checked, for `in` only: each value's index key, in the order of
    // `values`; empty when the filter is not looked up by key.
    QStringList keys;
    bool operator==(const ChangeFilter &) const = default;

    // The keys under which the subscriptions index this filter (each once); empty when it is
    // compared on every change instead.
    QStringList indexKeys() const;
    // Of an `in` filter looked up by key, the filter of only the values whose key is `key`:
    // what a row holding a value of that key is compared with.
    ChangeFilter narrowedTo(const QString &key) const;

    // The operator's name as written in filters.
    QString opName() const;
    // Equal for filters that compare alike (one comparison serves them all).
    QString identity() const;
};

// One `postgres_changes` entry of a join: which changes of which table the channel wants.
struct Binding {
    QString event; // as sent: "*", "INSERT", "UPDATE" or "DELETE" (any letter case)
    QString schema;
    QString table;
    QString filterText; // as sent, empty when none
    bool filterGiven = false; // the entry had a filter key (a text)
    std::optional<ChangeFilter> filter;

    // Whether a change of kind `type` ("INSERT", "UPDATE", "DELETE") is wanted.
    bool wants(const QString &type) const;
};

// The filter, else why it is not one.
Expected<ChangeFilter, QString> parseFilter(const QString &text);

// The join's `config.postgres_changes` (absent or null: none), else the first entry's fault.
// Checks the form only; the tables and columns are checked against the database.
Expected<QList<Binding>, QString> parseBindings(const QJsonValue &postgresChanges);

// Limits per connection, so one client cannot grow the gateway's memory without bound.
inline constexpr int kMaxBindingsPerJoin = 100;
inline constexpr int kMaxChannelsPerConnection = 100;
inline constexpr int kMaxBindingsPerConnection = 1000;
// Values of one `in` filter, as the hosted service allows.
inline constexpr int kMaxInFilterValues = 100;
// Filter values (one for each comparison, each value of an `in`) on one connection and on all
// the connections of one account: they are what the index holds.
inline constexpr int kMaxFilterValuesPerConnection = 2000;
inline constexpr int kMaxFilterValuesPerAccount = 20000;
// Filters that cannot be looked up by key (neq, lt, gt... or a column type without keys) are
// compared on every change of their table: few per connection and per account.
inline constexpr int kMaxUnkeyedFiltersPerConnection = 50;
inline constexpr int kMaxUnkeyedFiltersPerAccount = 100;

// What a set of bindings counts against those limits.
struct FilterCost {
    qsizetype values = 0;
    qsizetype unkeyed = 0;
    FilterCost &operator+=(const FilterCost &other)
    {
        values += other.values;
        unkeyed += other.unkeyed;
        return *this;
    }
    FilterCost &operator-=(const FilterCost &other)
    {
        values -= other.values;
        unkeyed -= other.unkeyed;
        return *this;
    }
};
// Once `checked`, a filter without index keys counts as compared on every change; before, only
// one whose operator is never keyed does (the column's type decides for eq and in).
FilterCost filterCostOf(const QList<Binding> &bindings, bool checked);
// Why `cost` does not fit under the limits of `scope` ("connection", "account"), or empty.
QString filterLimitPassed(const FilterCost &cost, qsizetype maxValues, qsizetype maxUnkeyed,
                          const QString &scope);

} // namespace brisq::server::realtime
