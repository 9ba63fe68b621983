#pragma once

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

struct ParsedFilter {
    std::optional<ChangeFilter> filter;
    QString error;
};
ParsedFilter parseFilter(const QString &text);

struct ParsedBindings {
    QList<Binding> bindings;
    QString error; // the first fault, empty when every entry is well formed
};
// The join's `config.postgres_changes` (absent or null: none). Checks the form only; the
// tables and columns are checked against the database.
ParsedBindings parseBindings(const QJsonValue &postgresChanges);

// Limits per connection, so one client cannot grow the gateway's memory without bound.
inline constexpr int kMaxBindingsPerJoin = 100;
inline constexpr int kMaxChannelsPerConnection = 100;
inline constexpr int kMaxBindingsPerConnection = 1000;

} // namespace brisq::server::realtime
