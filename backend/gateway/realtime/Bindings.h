#pragma once

#include "backend/common/Expected.h"

#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace brisq::server::realtime {

// `column=eq.value`: the one filter form served (the value is everything after "eq.").
struct ChangeFilter {
    QString column;
    QString value; // once the join is checked: the value as the column's type prints it
    // Once the join is checked: the value's index key (FilterKey.h); empty when the column's
    // type is not looked up by key.
    QString key;
    bool operator==(const ChangeFilter &) const = default;
};

// One `postgres_changes` entry of a join: which changes of which table the channel wants.
struct Binding {
    QString event; // as sent: "*", "INSERT", "UPDATE" or "DELETE" (any letter case)
    QString schema;
    QString table;
    QString filterText; // as sent, empty when none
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

} // namespace brisq::server::realtime
