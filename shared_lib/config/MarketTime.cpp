#include "shared_lib/config/MarketTime.h"

#include "shared_lib/constants/TableConventions.h"

#include "platform/plugins/CrashReporter.h"
#include "platform/plugins/PluginRegistry.h"

#include <QDebug>

namespace brisq::shared {

namespace {
constexpr QLatin1StringView kAbidjan{"Africa/Abidjan"};
constexpr QLatin1StringView kCostaRica{"America/Costa_Rica"};

// A logged failure: one debug line and a non-fatal crash report whose reason is the label.
void logFailure(const QString &label, const QString &error)
{
    qWarning().noquote() << label << error;
    auto *registry = platform::PluginRegistry::active();
    if (auto *reporter = registry ? registry->find<platform::CrashReporter>() : nullptr)
        reporter->recordError(label, error, QString(), false);
}
} // namespace

QString marketTimezoneName(const QString &marketId)
{
    if (marketId.trimmed().toLower() == tables::market_id::ci)
        return kAbidjan;
    return kCostaRica;
}

bool ensureTimeZonesLoaded()
{
    static const bool available = QTimeZone::isTimeZoneIdAvailable(QByteArray(kAbidjan.data())) &&
                                  QTimeZone::isTimeZoneIdAvailable(QByteArray(kCostaRica.data()));
    return available;
}

std::optional<QTimeZone> salonLocation(const QString &market, const QString &where)
{
    if (market.trimmed().isEmpty()) {
        logFailure(where, QStringLiteral("marché inconnu : repli sur le fuseau de l'appareil"));
        return std::nullopt;
    }
    const QString name = marketTimezoneName(market);
    QTimeZone zone(name.toLatin1());
    if (!ensureTimeZonesLoaded() || !zone.isValid()) {
        logFailure(where + QStringLiteral(" : fuseau du salon"),
                   QStringLiteral("fuseau introuvable : ") + name);
        return std::nullopt;
    }
    return zone;
}

QDateTime calendarDayIn(const QDateTime &date, const std::optional<QTimeZone> &zone)
{
    if (zone)
        return QDateTime(date.date(), QTime(0, 0), *zone);
    return QDateTime(date.date(), QTime(0, 0), Qt::LocalTime);
}

QDateTime atSalon(const QDateTime &instant, const std::optional<QTimeZone> &zone)
{
    return zone ? instant.toTimeZone(*zone) : instant.toLocalTime();
}

} // namespace brisq::shared
