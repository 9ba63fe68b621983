#include "backend/gateway/realtime/Bindings.h"

#include <QJsonArray>
#include <QJsonObject>

namespace brisq::server::realtime {

bool Binding::wants(const QString &type) const
{
    return event == QLatin1String("*") || event.compare(type, Qt::CaseInsensitive) == 0;
}

ParsedFilter parseFilter(const QString &text)
{
    ParsedFilter parsed;
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    const qsizetype dot = text.indexOf(QLatin1Char('.'), equals + 1);
    if (equals <= 0 || dot < 0) {
        parsed.error = QStringLiteral("malformed filter \"%1\": column=eq.value is expected")
                           .arg(text.left(200));
        return parsed;
    }
    const QString op = text.mid(equals + 1, dot - equals - 1);
    if (op != QLatin1String("eq")) {
        parsed.error = QStringLiteral("unsupported filter operator \"%1\": only eq is served")
                           .arg(op.left(50));
        return parsed;
    }
    parsed.filter = ChangeFilter{text.left(equals), text.mid(dot + 1), {}};
    return parsed;
}

ParsedBindings parseBindings(const QJsonValue &postgresChanges)
{
    ParsedBindings parsed;
    if (postgresChanges.isUndefined() || postgresChanges.isNull())
        return parsed;
    if (!postgresChanges.isArray()) {
        parsed.error = QStringLiteral("postgres_changes must be a list");
        return parsed;
    }
    const QJsonArray entries = postgresChanges.toArray();
    if (entries.size() > kMaxBindingsPerJoin) {
        parsed.error = QStringLiteral("too many postgres_changes entries (at most %1)")
                           .arg(kMaxBindingsPerJoin);
        return parsed;
    }
    static const QStringList events{QStringLiteral("*"), QStringLiteral("INSERT"),
                                    QStringLiteral("UPDATE"), QStringLiteral("DELETE")};
    for (const QJsonValue &entry : entries) {
        const QJsonObject object = entry.toObject();
        const QJsonValue event = object.value(QLatin1String("event"));
        const QJsonValue schema = object.value(QLatin1String("schema"));
        const QJsonValue table = object.value(QLatin1String("table"));
        const QJsonValue filter = object.value(QLatin1String("filter"));
        if (!entry.isObject() || !event.isString() || !schema.isString() || !table.isString() ||
            !(filter.isString() || filter.isUndefined() || filter.isNull())) {
            parsed.error = QStringLiteral(
                "each postgres_changes entry needs texts event, schema, table (and filter)");
            return parsed;
        }
        Binding binding;
        binding.event = event.toString();
        if (!events.contains(binding.event.toUpper())) {
            parsed.error = QStringLiteral("unknown event \"%1\": *, INSERT, UPDATE or DELETE")
                               .arg(binding.event.left(50));
            return parsed;
        }
        binding.schema = schema.toString();
        binding.table = table.toString();
        binding.filterText = filter.toString();
        if (!binding.filterText.isEmpty()) {
            ParsedFilter f = parseFilter(binding.filterText);
            if (!f.filter) {
                parsed.error = f.error;
                return parsed;
            }
            binding.filter = f.filter;
        }
        parsed.bindings.append(std::move(binding));
    }
    return parsed;
}

} // namespace brisq::server::realtime
