#include "backend/gateway/realtime/Bindings.h"

#include <QJsonArray>
#include <QJsonObject>

namespace brisq::server::realtime {

bool Binding::wants(const QString &type) const
{
    return event == QLatin1String("*") || event.compare(type, Qt::CaseInsensitive) == 0;
}

Expected<ChangeFilter, QString> parseFilter(const QString &text)
{
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    const qsizetype dot = text.indexOf(QLatin1Char('.'), equals + 1);
    if (equals <= 0 || dot < 0)
        return QStringLiteral("malformed filter \"%1\": column=eq.value is expected")
            .arg(text.left(200));
    const QString op = text.mid(equals + 1, dot - equals - 1);
    if (op != QLatin1String("eq"))
        return QStringLiteral("unsupported filter operator \"%1\": only eq is served")
            .arg(op.left(50));
    return ChangeFilter{text.left(equals), text.mid(dot + 1), {}};
}

Expected<QList<Binding>, QString> parseBindings(const QJsonValue &postgresChanges)
{
    QList<Binding> bindings;
    if (postgresChanges.isUndefined() || postgresChanges.isNull())
        return bindings;
    if (!postgresChanges.isArray())
        return QStringLiteral("postgres_changes must be a list");
    const QJsonArray entries = postgresChanges.toArray();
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
        if (!entry.isObject() || !event.isString() || !schema.isString() || !table.isString() ||
            !(filter.isString() || filter.isUndefined() || filter.isNull()))
            return QStringLiteral(
                "each postgres_changes entry needs texts event, schema, table (and filter)");
        Binding binding;
        binding.event = event.toString();
        if (!events.contains(binding.event.toUpper()))
            return QStringLiteral("unknown event \"%1\": *, INSERT, UPDATE or DELETE")
                .arg(binding.event.left(50));
        binding.schema = schema.toString();
        binding.table = table.toString();
        binding.filterText = filter.toString();
        if (!binding.filterText.isEmpty()) {
            Expected<ChangeFilter, QString> parsed = parseFilter(binding.filterText);
            if (!parsed.ok())
                return parsed.error();
            binding.filter = std::move(parsed).value();
        }
        bindings.append(std::move(binding));
    }
    return bindings;
}

} // namespace brisq::server::realtime
