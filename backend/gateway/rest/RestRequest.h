#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace brisq::server::rest {

// What arrives over HTTP for /rest/v1/...: `path` is the decoded part after "/rest/v1/",
// `query` the decoded items in their order (see decodeQueryString), header names in any case.
struct HttpInput {
    QByteArray method;
    QString path;
    QList<QPair<QString, QString>> query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    qsizetype queryBytes = 0; // the query string's length as sent (percent-encoded)
};

enum class Verb { Read, Insert, Update, Delete, Call };

// One step of a JSON path: `->key` (asText false) or `->>key` (asText true).
struct JsonStep {
    QString key;
    bool asText = false;
    bool operator==(const JsonStep &) const = default;
};

// A column, optionally followed by a JSON path (`data->>requestId`).
struct Field {
    QString column;
    QList<JsonStep> path;
    bool operator==(const Field &) const = default;
};

// `*`, or a column with an optional output name (`alias:column`).
struct SelectItem {
    bool star = false;
    QString column;
    QString alias; // empty: the column's own name
    bool operator==(const SelectItem &) const = default;
};

// Cs: contains (`@>`), Cd: contained in (`<@`), for arrays, ranges and JSON.
enum class FilterOp { Eq, Neq, Gt, Gte, Lt, Lte, Like, Ilike, In, Is, Cs, Cd };
enum class IsValue { Null, True, False, Unknown };

struct Filter {
    Field field;
    FilterOp op = FilterOp::Eq;
    QString value;    // every operator but `in` and `is`; like patterns already use %
    QStringList list; // `in`
    IsValue isValue = IsValue::Null;
    bool negated = false; // `not.op.value`
    bool operator==(const Filter &) const = default;
};

// A filter, or an and/or group of conditions.
struct Condition {
    enum class Kind { Leaf, And, Or };
    Kind kind = Kind::Leaf;
    Filter filter;                   // Leaf
    std::vector<Condition> children; // And, Or
    bool negated = false;            // And, Or: `not.and(...)`, `not.or(...)`
    bool operator==(const Condition &) const = default;
};

struct OrderTerm {
    enum class Direction { Default, Asc, Desc };
    enum class Nulls { Default, First, Last };
    Field field;
    Direction direction = Direction::Default;
    Nulls nulls = Nulls::Default;
    bool operator==(const OrderTerm &) const = default;
};

enum class ReturnPreference { Minimal, Representation };
enum class Resolution { None, MergeDuplicates, IgnoreDuplicates };
// `Prefer: count=...`: planned is the planner's estimate; estimated is the exact count when the
// estimate is small (kExactCountBelow), else the estimate.
enum class CountPreference { None, Exact, Planned, Estimated };

// A parsed and validated /rest/v1 request. Names are not yet checked against the catalogue.
struct RestRequest {
    Verb verb = Verb::Read;
    QString target;               // table, or function for Verb::Call
    QList<SelectItem> select;     // never empty: `*` when not given
    std::vector<Condition> where; // all must hold
    QList<OrderTerm> order;
    std::optional<qint64> limit;
    // A read that finds more rows than this answers their number without its body: its caller
    // reads them again another way, so the rows are not sent twice.
    std::optional<qint64> bodyUpToRows;
    qint64 offset = 0;
    ReturnPreference returning = ReturnPreference::Minimal;
    Resolution resolution = Resolution::None;
    CountPreference count = CountPreference::None;
    bool headOnly = false;        // HEAD: answered as GET without a body
    bool missingDefault = false;  // `Prefer: missing=default`: a key an object lacks takes the
                                  // column's default rather than NULL
    // GET on a function: the query items that are not reserved words, unread until the
    // function's argument names tell arguments from filters.
    QList<QPair<QString, QString>> callItems;
    bool callByGet = false;
    bool singular = false; // Accept: application/vnd.pgrst.object+json
    QStringList onConflict;
    // Insert/update: the payload's columns (`columns=`, else every key of any object).
    // Call: the argument names.
    QStringList payloadKeys;
    bool bodyIsArray = false;
    qsizetype bodyRows = 0; // objects in the payload
    QByteArray body;        // the JSON payload as received (validated)
};

} // namespace brisq::server::rest
