#include "shared_lib/config/MarketTime.h"

#include "shared_lib/constants/TableConventions.h"
#include "shared_lib/utils/ErrorLog.h"

namespace brisq::shared {

namespace {
constexpr QLatin1StringView kAbidjan{"Africa/Abidjan"};
constexpr QLatin1StringView kCostaRica{"America/Costa_Rica"};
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
        logError(where, QStringLiteral("marché inconnu : repli sur le fuseau de l'appareil"));
        return std::nullopt;
    }
    const QString name = marketTimezoneName(market);
    QTimeZone zone(name.toLatin1());
    if (!ensureTimeZonesLoaded() || !zone.isValid()) {
        logError(where + QStringLiteral(" : fuseau du salon"),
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
