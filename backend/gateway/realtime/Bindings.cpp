/*
 * Parses and weighs the postgres_changes part of a channel join. parseBindings checks the shape of
 * each entry and hands any filter text to parseFilter, which splits `column=op.value` and, for in,
 * unpacks the list with listOf. The ChangeFilter it yields holds only the texts as sent until the
 * database check fills in rendered values and keys. indexKeys, narrowedTo and identity then serve
 * the subscription index, while filterCostOf and filterLimitPassed count a set of bindings against
 * the per-connection and per-account limits.
 */
#include "backend/gateway/realtime/Bindings.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <utility>

namespace brisq::server::realtime {

bool Binding::wants(const QString &type) const
{
    // "*" takes every kind; otherwise the match ignores case, so a binding on "insert" wants an
    // "INSERT" change.
    return event == QLatin1String("*") || event.compare(type, Qt::CaseInsensitive) == 0;
}

namespace {

// The single table from which both parsing and opName map between operator names and values.
const QList<std::pair<QLatin1String, FilterOperator>> kOperators = {
    {QLatin1String("eq"), FilterOperator::Eq},   {QLatin1String("neq"), FilterOperator::Neq},
    {QLatin1String("lt"), FilterOperator::Lt},   {QLatin1String("lte"), FilterOperator::Lte},
    {QLatin1String("gt"), FilterOperator::Gt},   {QLatin1String("gte"), FilterOperator::Gte},
    {QLatin1String("in"), FilterOperator::In}};

// `(a,b,"c,d")`: items split at commas outside double quotes, quotes removed.
std::optional<QStringList> listOf(const QString &text)
{
    // Fewer than three characters means "()" at best, so an empty list is refused. Inside, a quote
    // toggles quoting wherever it stands and is dropped: `(a,"b,c")` gives [a, "b,c"] and `(a,,b)`
    // keeps an empty middle item.
    if (!text.startsWith(QLatin1Char('(')) || !text.endsWith(QLatin1Char(')')) || text.size() < 3)
        return std::nullopt;
    QStringList items;
    QString item;
    bool quoted = false;
    for (const QChar c : QStringView(text).mid(1, text.size() - 2)) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(',') && !quoted)
            items.append(std::exchange(item, QString()));
        else
            item.append(c);
    }
    // An unbalanced quote makes the whole list malformed.
    if (quoted)
        return std::nullopt;
    items.append(item);
    return items;
}

} // namespace

QString ChangeFilter::opName() const
{
    for (const auto &[name, each] : kOperators)
        if (each == op)
            return name;
    return {};
}

QString ChangeFilter::identity() const
{
    // NUL separators keep column, operator and values apart, so eq on column x with value 5 gives
    // "x\0eq\05". An in filter is told apart by its list, any other by its single value.
    return column + QLatin1Char('\0') + opName() + QLatin1Char('\0') +
           (op == FilterOperator::In ? values.join(QLatin1Char('\0')) : value);
}

QStringList ChangeFilter::indexKeys() const
{
    if (op == FilterOperator::Eq)
        return key.isEmpty() ? QStringList() : QStringList{key};
    // Operators other than eq and in, and an in filter whose keys were cleared, are never looked
    // up by key.
    if (op != FilterOperator::In || keys.isEmpty())
        return {};
    QStringList distinct;
    for (const QString &each : keys) {
        // Empty keys are skipped and repeats are kept once: keys [k1, k1, k2] index under [k1,
        // k2].
        if (!each.isEmpty() && !distinct.contains(each))
            distinct.append(each);
    }
    return distinct;
}

ChangeFilter ChangeFilter::narrowedTo(const QString &wanted) const
{
    // Column and operator are kept; value and key stay empty because only the in fields matter
    // here.
    ChangeFilter narrowed{column, op, {}, {}, {}, {}};
    // Values and keys pair up by position: values [1, 2, 3] with keys [a, b, a], narrowed to a,
    // give values [1, 3].
    for (qsizetype i = 0; i < values.size() && i < keys.size(); ++i) {
        if (keys[i] == wanted) {
            narrowed.values.append(values[i]);
            narrowed.keys.append(keys[i]);
        }
    }
    return narrowed;
}

FilterCost filterCostOf(const QList<Binding> &bindings, bool checked)
{
    FilterCost cost;
    for (const Binding &binding : bindings) {
        if (!binding.filter)
            continue;
        const ChangeFilter &filter = *binding.filter;
        // Each value of an in list counts: in.(1,2,3) plus eq.4 costs 4 values.
        cost.values += filter.op == FilterOperator::In ? filter.values.size() : 1;
        const bool keyable = filter.op == FilterOperator::Eq || filter.op == FilterOperator::In;
        if (checked ? filter.indexKeys().isEmpty() : !keyable)
            ++cost.unkeyed;
    }
    return cost;
}

QString filterLimitPassed(const FilterCost &cost, qsizetype maxValues, qsizetype maxUnkeyed,
                          const QString &scope)
{
    // The value limit is checked first, so only the first limit passed is reported.
    if (cost.values > maxValues)
        return QStringLiteral("too many filter values on this %1 (at most %2)")
            .arg(scope)
            .arg(maxValues);
    if (cost.unkeyed > maxUnkeyed)
        return QStringLiteral("too many filters compared on every change (neq, lt, gt and the "
                              "like) on this %1 (at most %2)")
            .arg(scope)
            .arg(maxUnkeyed);
    return {};
}

Expected<ChangeFilter, QString> parseFilter(const QString &text)
{
    // The column ends at the first '=' and the operator at the first '.' after it, so the value
    // may hold both: "price=gte.10.5" gives column price, operator gte and value "10.5".
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    const qsizetype dot = text.indexOf(QLatin1Char('.'), equals + 1);
    // A missing or leading '=' (empty column) is refused here; an empty operator such as "a=.5"
    // fails the lookup below.
    if (equals <= 0 || dot < 0)
        return QStringLiteral("malformed filter \"%1\": column=op.value is expected")
            .arg(text.left(200));
    const QString name = text.mid(equals + 1, dot - equals - 1);
    ChangeFilter filter{text.left(equals), FilterOperator::Eq, text.mid(dot + 1), {}, {}, {}};
    const auto known = std::find_if(kOperators.cbegin(), kOperators.cend(),
                                    [&](const auto &entry) { return entry.first == name; });
    if (known == kOperators.cend())
        return QStringLiteral("unsupported filter operator \"%1\": eq, neq, lt, lte, gt, gte "
                              "and in are served")
            .arg(name.left(50));
    filter.op = known->second;
    if (filter.op == FilterOperator::In) {
        std::optional<QStringList> items = listOf(filter.value);
        if (!items)
            return QStringLiteral("malformed filter \"%1\": in.(a,b,...) is expected")
                .arg(text.left(200));
        // Counted after unquoting, so a quoted comma does not add an item.
        if (items->size() > kMaxInFilterValues)
            return QStringLiteral("too many values in filter \"%1\" (at most %2)")
                .arg(text.left(100))
                .arg(kMaxInFilterValues);
        filter.values = std::move(*items);
        // An in filter keeps its items only in `values`, as the other members expect.
        filter.value.clear();
    }
    return filter;
}

Expected<QList<Binding>, QString> parseBindings(const QJsonValue &postgresChanges)
{
    QList<Binding> bindings;
    if (postgresChanges.isUndefined() || postgresChanges.isNull())
        return bindings;
    if (!postgresChanges.isArray())
        return QStringLiteral("postgres_changes must be a list");
    const QJsonArray entries = postgresChanges.toArray();
    // The count is checked before any entry is parsed.
    if (entries.size() > kMaxBindingsPerJoin)
        return QStringLiteral("too many postgres_changes entries (at most %1)")
            .arg(kMaxBindingsPerJoin);
    static const QStringList events{QStringLiteral("*"), QStringLiteral("INSERT"),
                                    QStringLiteral("UPDATE"), QStringLiteral("DELETE")};
    for (const QJsonValue &entry : entries) {
        const QJsonObject object = entry.toObject();
        const QJsonValue event = object.value(QLatin1String("event"));
        const QJsonValue schema = object.value(QLatin1String("schema"));
        const QJsonValue table = object.value(QLatin1String("table"));
        const QJsonValue filter = object.value(QLatin1String("filter"));
        // A non-object entry reads as an empty object, so entry.isObject() is what rejects it.
        if (!entry.isObject() || !event.isString() || !schema.isString() || !table.isString() ||
            !(filter.isString() || filter.isUndefined() || filter.isNull()))
            return QStringLiteral(
                "each postgres_changes entry needs texts event, schema, table (and filter)");
        Binding binding;
        binding.event = event.toString();
        // The event is checked without regard to case but stored as sent; Binding::wants compares
        // in the same way.
        if (!events.contains(binding.event.toUpper()))
            return QStringLiteral("unknown event \"%1\": *, INSERT, UPDATE or DELETE")
                .arg(binding.event.left(50));
        binding.schema = schema.toString();
        binding.table = table.toString();
        // Null and absent both give an empty text; filterGiven alone tells a given "" apart from
        // no filter.
        binding.filterText = filter.toString();
        binding.filterGiven = filter.isString();
        if (!binding.filterText.isEmpty()) {
            Expected<ChangeFilter, QString> parsed = parseFilter(binding.filterText);
            // The first bad entry rejects the whole list.
            if (!parsed.ok())
                return parsed.error();
            binding.filter = std::move(parsed).value();
        }
        bindings.append(std::move(binding));
    }
    return bindings;
}

} // namespace brisq::server::realtime
