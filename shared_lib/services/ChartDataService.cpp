/*
 * Reads a salon's appointments for a period through StatsService and turns them into the booking
 * and revenue series of the trend charts with the stats bucketing functions. Each public method
 * only forwards its arguments and the client pointer to a free coroutine, so the task it returns
 * does not refer to the ChartDataService object and may outlive it. Both series share readLogged,
 * which logs a failed read under the series' label and passes the same failure on.
 */
#include "shared_lib/services/ChartDataService.h"

#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/services/StatsService.h"
#include "shared_lib/utils/ErrorLog.h"

namespace brisq::shared {

namespace {

// The period's rows; a failure is logged under `label` and passed on.
QCoro::Task<PeriodAppointments> readLogged(backend::SupabaseClient *client, QString label,
                                           QString ownerId, DateTimeRange range,
                                           QString employeeId)
{
    // A fresh StatsService on the same client for each read; no state is shared between calls.
    const StatsService stats(client);
    // outcomeOf holds the read's failure as a value instead of throwing, so it can be logged
    // before it leaves.
    const backend::Outcome<PeriodAppointments> read = co_await backend::outcomeOf(
        stats.readAppointments(std::move(ownerId), std::move(range), std::move(employeeId)));
    if (!read.ok()) {
        logError(label, read.error());
        // Passes the original failure on after logging it, so the caller sees the backend's error
        // and not a new one.
        read.rethrow();
    }
    co_return read.value();
}

QCoro::Task<stats::BookingTrend> bookingTrendOn(backend::SupabaseClient *client, QString ownerId,
                                                DateTimeRange range, QString employeeId)
{
    // ownerId, range and employeeId go in as copies, not moved, because range is needed again
    // below for the bucketing.
    const PeriodAppointments read =
        co_await readLogged(client, QStringLiteral("ChartDataService.getBookingTrend"), ownerId,
                            range, employeeId);
    // The read's zone and truncated flag travel with the rows, so the buckets follow the salon's
    // clock and the trend knows whether the period was cut at the row cap.
    co_return stats::bookingTrendOf(read.rows, range, read.zone, read.truncated);
}

QCoro::Task<stats::RevenueTrend> revenueTrendOn(backend::SupabaseClient *client, QString ownerId,
                                                DateTimeRange range, QString employeeId)
{
    const PeriodAppointments read =
        co_await readLogged(client, QStringLiteral("ChartDataService.getRevenueTrend"), ownerId,
                            range, employeeId);
    co_return stats::revenueTrendOf(read.rows, range, read.zone, read.truncated);
}

} // namespace

ChartDataService::ChartDataService(backend::SupabaseClient *client)
    : m_client(client)
{
}

QCoro::Task<stats::BookingTrend> ChartDataService::getBookingTrend(QString ownerId,
                                                                   DateTimeRange range,
                                                                   QString employeeId) const
{
    return bookingTrendOn(m_client, std::move(ownerId), std::move(range), std::move(employeeId));
}

QCoro::Task<stats::RevenueTrend> ChartDataService::getRevenueTrend(QString ownerId,
                                                                   DateTimeRange range,
                                                                   QString employeeId) const
{
    return revenueTrendOn(m_client, std::move(ownerId), std::move(range), std::move(employeeId));
}

} // namespace brisq::shared
