/*
 * Picks each salon's time zone from its market id and converts instants to the salon's wall-clock
 * time. salonLocation is the logged entry point: it returns none on any failure, and the
 * conversion helpers then fall back to the machine's local time. SalonClock caches one UTC offset
 * for the whole stretch between two transitions of its zone, so converting many instants in a row
 * costs only arithmetic until an instant leaves that stretch.
 */
#include "shared_lib/config/MarketTime.h"

#include "shared_lib/constants/TableConventions.h"
#include "shared_lib/utils/ErrorLog.h"

#include <limits>

namespace brisq::shared {

namespace {
constexpr QLatin1StringView kAbidjan{"Africa/Abidjan"};
constexpr QLatin1StringView kCostaRica{"America/Costa_Rica"};
} // namespace

QString marketTimezoneName(const QString &marketId)
{
    // Normalised here, so " CI " also selects Abidjan.
    if (marketId.trimmed().toLower() == tables::market_id::ci)
        return kAbidjan;
    return kCostaRica;
}

bool ensureTimeZonesLoaded()
{
    // Checked once per process, on the first call, and the answer is reused after that.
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
    // The zone is built before the check so that a valid-looking name can still be refused when
    // the system lacks tz data.
    if (!ensureTimeZonesLoaded() || !zone.isValid()) {
        logError(where + QStringLiteral(" : fuseau du salon"),
                 QStringLiteral("fuseau introuvable : ") + name);
        return std::nullopt;
    }
    return zone;
}

QDateTime calendarDayIn(const QDateTime &date, const std::optional<QTimeZone> &zone)
{
    // Only the date fields are taken, read in the spec `date` already carries; a late-evening UTC
    // instant therefore keeps its UTC date, not the salon's.
    if (zone)
        return QDateTime(date.date(), QTime(0, 0), *zone);
    return QDateTime(date.date(), QTime(0, 0), Qt::LocalTime);
}

QDateTime atSalon(const QDateTime &instant, const std::optional<QTimeZone> &zone)
{
    return zone ? instant.toTimeZone(*zone) : instant.toLocalTime();
}

std::optional<QTimeZone> zoneOf(const QDateTime &clock)
{
    switch (clock.timeSpec()) {
    case Qt::TimeZone:
        return clock.timeZone();
    case Qt::UTC:
        return QTimeZone::utc();
    case Qt::OffsetFromUTC:
        // A fixed-offset zone keeps the offset but no transitions, so later instants read on it
        // get no daylight-saving changes.
        return QTimeZone(clock.offsetFromUtc());
    case Qt::LocalTime:
        break;
    }
    return std::nullopt;
}

// The zone is fixed at construction: an instant converted later is read in the system zone of that
// moment, even if the machine's zone changes afterwards.
SalonClock::SalonClock(const std::optional<QTimeZone> &zone)
    : m_zone(zone ? *zone : QTimeZone::systemTimeZone())
{
}

QDateTime SalonClock::at(const QDateTime &instant)
{
    const qint64 ms = instant.toMSecsSinceEpoch();
    // With m_from and m_until both 0, the range starts out empty, so the first call always looks
    // up the offset.
    if (ms < m_from || ms >= m_until) {
        m_offset = m_zone.offsetFromUtc(instant);
        // previousTransition looks strictly before its argument, so adding 1 ms counts a
        // transition at exactly this instant as the start of the stretch, giving the half-open
        // range [from, until).
        const QTimeZone::OffsetData before = m_zone.previousTransition(instant.addMSecs(1));
        const QTimeZone::OffsetData after = m_zone.nextTransition(instant);
        // An invalid transition means there is none on that side, as in a zone with no daylight
        // saving; the stretch is then unbounded and the offset is looked up only once.
        m_from = before.atUtc.isValid() ? before.atUtc.toMSecsSinceEpoch()
                                        : std::numeric_limits<qint64>::min();
        m_until = after.atUtc.isValid() ? after.atUtc.toMSecsSinceEpoch()
                                        : std::numeric_limits<qint64>::max();
    }
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, m_offset);
}

} // namespace brisq::shared
