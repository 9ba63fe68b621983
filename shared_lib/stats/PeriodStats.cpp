/*
 * Turns one period's rows into the dashboard's figure map. pastStatsOf builds the figures of a
 * period that has ended and futureStatsOf those of one still ahead. Both feed each counted row to
 * a VisitTally, for counts, savings, distinct clients and the busiest service, hour and weekday,
 * and collect the rows that take time for occupationOf. occupyingAppointmentsOf repeats that
 * selection without the other figures, so detail screens get the same occupancy as the dashboard.
 */
#include "shared_lib/stats/PeriodStats.h"

#include "shared_lib/booking/SlotArithmetic.h"
#include "shared_lib/booking/StoredValues.h"
#include "shared_lib/config/MarketTime.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/constants/StatsKeys.h"
#include "shared_lib/constants/TableConventions.h"
#include "shared_lib/stats/AppointmentKeys.h"
#include "shared_lib/stats/LossCounts.h"
#include "shared_lib/stats/PeriodValues.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <cmath>

namespace brisq::shared::stats {

namespace {

namespace appt = tables::appointments;
namespace reviews = tables::reviews;
namespace claims = tables::loyalty_claims;

// Part over whole, as a percentage; 0 without a whole. Never capped.
double percent(double part, double whole)
{
    // For example, 3 of 2 gives 150; the result is not clamped to 100.
    return whole > 0 ? part / whole * 100 : 0;
}

// The key counted most often; on a tie, the one first met last. Keys are kept in the order
// they were first met.
template <typename Key> class BusiestCounter {
public:
    void count(const Key &key)
    {
        // The hash maps each key to its position in m_keys and m_counts, so counting stays a
        // single lookup while first-met order is kept.
        const auto known = m_index.constFind(key);
        if (known != m_index.constEnd()) {
            ++m_counts[*known];
            return;
        }
        m_index.insert(key, m_keys.size());
        m_keys.append(key);
        m_counts.append(1);
    }
    std::optional<Key> busiest() const
    {
        qsizetype best = -1;
        for (qsizetype i = 0; i < m_keys.size(); ++i) {
            // With >=, a later key wins a tie: counts [3, 5, 5] choose index 2. No keys gives
            // none.
            if (best < 0 || m_counts[i] >= m_counts[best])
                best = i;
        }
        return best < 0 ? std::nullopt : std::optional<Key>(m_keys[best]);
    }

private:
    QHash<Key, qsizetype> m_index;
    QList<Key> m_keys;
    QList<int> m_counts;
};

// What the two periods count alike on each appointment that took place or is booked.
class VisitTally {
public:
    VisitTally(const QLocale &locale)
        : m_locale(locale)
    {
    }

    // Counts the row. `start` is its start on the salon's clock.
    void add(const QVariantMap &row, const QDateTime &start)
    {
        const AppointmentKeys &col = appointmentKeys();
        ++count;
        const double price = storedAmountOr(row.value(col.price), 0);
        // A missing original price defaults to the price, so such a row shows no saving.
        const double original = storedAmountOr(row.value(col.originalPrice), price);
        const double discountPercent = std::trunc(storedAmountOr(row.value(col.discountPercent), 0));
        const bool loyaltyReward = detail::storedTrue(row.value(col.isLoyaltyReward));
        // With a discount percent the whole difference counts as a promotion, even on a loyalty
        // reward, which then also adds it to loyaltySavings. Without one, only a non-loyalty row
        // priced below its original counts. For example, original 50 and price 40 with 20 % adds
        // 10.
        if (discountPercent > 0)
            promoSavings += original - price;
        else if (!loyaltyReward && original > price)
            promoSavings += original - price;
        if (loyaltyReward) {
            loyaltySavings += original - price;
            ++loyaltyCount;
        }
        // An empty id names no client.
        if (const auto client = detail::storedText(row.value(col.clientId));
            client && !client->isEmpty())
            m_clients.insert(*client);
        const auto service = detail::storedText(row.value(col.serviceName));
        // Rows without a service name share the unnamedService bucket.
        m_services.count(service ? *service : unnamedService.toString());
        m_hours.count(start.time().hour());
        // dayOfWeek runs 1 (Monday) to 7, the same numbering QLocale::dayName expects below.
        m_weekdays.count(start.date().dayOfWeek());
    }

    int uniqueClients() const { return int(m_clients.size()); }
    QString topService() const { return m_services.busiest().value_or(noBusiest.toString()); }
    QString topHour() const
    {
        const std::optional<int> hour = m_hours.busiest();
        // An empty tally shows noBusiest instead of an hour.
        return hour ? QString::number(*hour) + hourSuffix : noBusiest.toString();
    }
    QString topWeekday() const
    {
        const std::optional<int> day = m_weekdays.busiest();
        return day ? m_locale.dayName(*day, QLocale::LongFormat) : noBusiest.toString();
    }

    int count = 0;
    double promoSavings = 0;
    double loyaltySavings = 0;
    int loyaltyCount = 0;

private:
    QLocale m_locale;
    QSet<QString> m_clients;
    BusiestCounter<QString> m_services;
    BusiestCounter<int> m_hours;
    BusiestCounter<int> m_weekdays;
};

// Appointment id -> rating; a later review of the same appointment replaces an earlier one.
QHash<QString, double> ratingsByAppointment(const QVariantList &reviewRows)
{
    QHash<QString, double> ratings;
    for (const QVariant &value : reviewRows) {
        const QVariantMap row = value.toMap();
        const QVariant appointment = row.value(reviews::col::appointment_id);
        // Reviews without an appointment are skipped; a missing rating reads as 0.
        if (!detail::storedNull(appointment))
            ratings.insert(appointment.toString(), storedAmountOr(row.value(reviews::col::rating), 0));
    }
    return ratings;
}

struct ClaimCounts {
    int total = 0;
    int discounts = 0;
    int freeServices = 0;
    double freeServiceValue = 0;
};

ClaimCounts countClaims(const QVariantList &claimRows)
{
    ClaimCounts counts;
    for (const QVariant &value : claimRows) {
        const QVariantMap row = value.toMap();
        ++counts.total;
        // Any reward type other than free_service, an empty one included, counts as a discount.
        if (row.value(claims::col::reward_type).toString() == claims::reward_type::free_service) {
            ++counts.freeServices;
            // A missing service price adds 0 to the value.
            counts.freeServiceValue += storedAmountOr(row.value(claims::col::service_price), 0);
        } else {
            ++counts.discounts;
        }
    }
    return counts;
}

// Whose time the period's occupation is measured against.
WorkingTime workingTimeOf(const PeriodRows &rows)
{
    return WorkingTime{rows.availableMinutes, rows.members, rows.unassignedMember};
}

// Adds the row to what occupies time, its start already worked out (see occupyingOf).
void addOccupying(QList<OccupyingAppointment> &occupying, const QVariantMap &row,
                  const QDateTime &start)
{
    // Rows without a valid start are left out.
    if (std::optional<OccupyingAppointment> appointment = occupyingOf(row, start))
        occupying.append(std::move(*appointment));
}

} // namespace

QVariantMap pastStatsOf(const PeriodRows &rows)
{
    const AppointmentKeys &col = appointmentKeys();
    const QHash<QString, double> ratings = ratingsByAppointment(rows.reviews);
    VisitTally visits(rows.locale);
    LossCounts losses;
    double revenue = 0;
    QMap<QDate, double> revenueByDay;
    int byClient = 0, byPro = 0, notSubmitted = 0, rejected = 0;
    double ratingSum = 0;
    int ratingCount = 0;
    // What occupies time (occupyingAppointmentsOf), gathered here so each row's start is
    // worked out once.
    QList<OccupyingAppointment> occupying;
    occupying.reserve(rows.appointments.size());

    for (const QVariant &value : rows.appointments) {
        const QVariantMap row = value.toMap();
        const QDateTime start = salonStartOfRow(row, rows.zone);
        // An undated row is left out of every figure, losses included.
        if (!start.isValid())
            continue;
        if (const std::optional<AppointmentValue> value =
                appointmentValueOf(row, PeriodKind::Results)) {
            revenue += value->revenue;
            // Revenue is grouped by the calendar day of the salon start.
            revenueByDay[start.date()] += value->revenue;
        }
        // Every dated row reaches the loss counts, which sort it by status on their own.
        losses.add(row);
        const QString status = appointmentStatusOf(row);
        const bool visit = isVisit(row);
        // Only visits and no-shows take time; this must stay in step with the results branch of
        // occupyingAppointmentsOf, or the dashboard and the detail screens will disagree.
        if (visit || status == appt::status::no_show)
            addOccupying(occupying, row, start);
        if (visit) {
            visits.add(row, start);
            // A rating counts only when the row says it has a review and a review is keyed to its
            // id; reviews of other appointments are ignored.
            if (detail::storedTrue(row.value(col.hasReview))) {
                const auto rating = ratings.constFind(row.value(col.id).toString());
                if (rating != ratings.constEnd()) {
                    ratingSum += *rating;
                    ++ratingCount;
                }
            }
        } else if (status == appt::status::cancelled) {
            // An empty or unknown reason counts as the client's, so the four causes add up to the
            // cancellations in the loss counts.
            const QString reason = row.value(col.cancelReason).toString();
            if (reason == appt::cancel_reason::prepayment_not_submitted)
                ++notSubmitted;
            else if (reason == appt::cancel_reason::prepayment_rejected)
                ++rejected;
            else if (reason == appt::cancel_reason::pro)
                ++byPro;
            else
                ++byClient;
        }
    }

    const ClaimCounts claimCounts = countClaims(rows.loyaltyClaims);
    QVariantMap byDay;
    for (auto day = revenueByDay.constBegin(); day != revenueByDay.constEnd(); ++day)
        byDay.insert(day.key().toString(tables::dateFormat), day.value());

    QVariantMap stats;
    stats.insert(key::appointmentCount, visits.count);
    // The average basket is the period's revenue over its visits.
    stats.insert(key::panierMoyen, averageBasket(revenue, visits.count));
    stats.insert(key::revenue, revenue);
    stats.insert(key::promoSavings, visits.promoSavings);
    stats.insert(key::loyaltySavings, visits.loyaltySavings);
    stats.insert(key::loyaltyAppointmentCount, visits.loyaltyCount);
    stats.insert(key::loyaltyRewardsClaimed, claimCounts.total);
    stats.insert(key::loyaltyDiscountCount, claimCounts.discounts);
    stats.insert(key::loyaltyFreeServiceCount, claimCounts.freeServices);
    stats.insert(key::loyaltyFreeServiceValue, claimCounts.freeServiceValue);
    stats.insert(key::uniqueClients, visits.uniqueClients());
    stats.insert(key::topService, visits.topService());
    stats.insert(key::tauxAnnulation, losses.cancellationRate());
    stats.insert(key::cancelledByClient, byClient);
    stats.insert(key::cancelledByPro, byPro);
    stats.insert(key::cancelledPrepaymentNotSubmitted, notSubmitted);
    stats.insert(key::cancelledPrepaymentRejected, rejected);
    stats.insert(key::noShowCount, losses.noShows);
    stats.insert(key::tauxNoShow, losses.noShowRate());
    stats.insert(key::heureLaPlusReservee, visits.topHour());
    stats.insert(key::jourLePlusReserve, visits.topWeekday());
    // The mean over the matched ratings, or 0 without any.
    stats.insert(key::rating, ratingCount > 0 ? ratingSum / ratingCount : 0.0);
    stats.insert(key::tauxOccupation,
                 occupationOf(occupying, rows.groups, workingTimeOf(rows)).rate);
    stats.insert(key::revenueByDay, byDay);
    // Truncation is judged on the raw row count, undated rows included.
    stats.insert(key::truncated, reachedRowCap(rows.appointments.size()));
    return stats;
}

QVariantMap futureStatsOf(const PeriodRows &rows)
{
    VisitTally booked(rows.locale);
    double projected = 0;
    int cancelled = 0;
    QList<OccupyingAppointment> occupying; // as in pastStatsOf
    occupying.reserve(rows.appointments.size());
    for (const QVariant &value : rows.appointments) {
        const QVariantMap row = value.toMap();
        // Cancellations are counted before the date check, so an undated cancelled row still
        // counts.
        if (appointmentStatusOf(row) == appt::status::cancelled) {
            ++cancelled;
            continue;
        }
        const QDateTime start = salonStartOfRow(row, rows.zone);
        if (!start.isValid())
            continue;
        booked.add(row, start);
        // Every dated row that is not cancelled takes time here, whatever its status.
        addOccupying(occupying, row, start);
        if (const std::optional<AppointmentValue> value =
                appointmentValueOf(row, PeriodKind::Forecast))
            projected += value->revenue;
    }

    QVariantMap stats;
    stats.insert(key::appointmentCount, booked.count);
    // In a forecast the average basket is built from projected revenue.
    stats.insert(key::panierMoyen, averageBasket(projected, booked.count));
    stats.insert(key::projectedRevenue, projected);
    stats.insert(key::promoSavings, booked.promoSavings);
    stats.insert(key::loyaltyRewardsCount, booked.loyaltyCount);
    stats.insert(key::uniqueClients, booked.uniqueClients());
    stats.insert(key::topFutureService, booked.topService());
    stats.insert(key::heureLaPlusReservee, booked.topHour());
    stats.insert(key::jourLePlusReserve, booked.topWeekday());
    stats.insert(key::tauxOccupation,
                 occupationOf(occupying, rows.groups, workingTimeOf(rows)).rate);
    // For example, 2 cancelled and 18 booked give 10. Undated rows that are not cancelled are in
    // neither part.
    stats.insert(key::tauxAnnulation, percent(cancelled, booked.count + cancelled));
    stats.insert(key::cancelledCount, cancelled);
    stats.insert(key::truncated, reachedRowCap(rows.appointments.size()));
    return stats;
}

QList<OccupyingAppointment> occupyingAppointmentsOf(const QVariantList &rows, PeriodKind kind,
                                                    const std::optional<QTimeZone> &zone)
{
    QList<OccupyingAppointment> occupying;
    for (const QVariant &value : rows) {
        const QVariantMap row = value.toMap();
        const QString status = appointmentStatusOf(row);
        // This mirrors the rows that pastStatsOf and futureStatsOf add to occupying, so detail
        // screens get the same minutes. In a forecast an undated row is still dropped by
        // occupyingOf.
        const bool occupies = kind == PeriodKind::Results
                                  ? isVisit(row) || status == appt::status::no_show
                                  : status != appt::status::cancelled;
        if (!occupies)
            continue;
        if (const auto appointment = occupyingOf(row, salonStartOfRow(row, zone)))
            occupying.append(*appointment);
    }
    return occupying;
}

OccupationFigures occupationOf(const PeriodRows &rows, PeriodKind kind)
{
    return occupationOf(occupyingAppointmentsOf(rows.appointments, kind, rows.zone), rows.groups,
                        workingTimeOf(rows));
}

} // namespace brisq::shared::stats
