/*
 * Sorts each row into visits, no-shows or cancellations and turns the counts into percentages of
 * their sum.
 */
#include "shared_lib/stats/LossCounts.h"

#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/stats/PeriodValues.h"

namespace brisq::shared::stats {

namespace {

namespace appt = tables::appointments;

double shareOf(int part, int whole)
{
    // For example, 3 no-shows out of 40 measured gives 7.5; no measured rows gives 0 rather than a
    // division by zero.
    return whole > 0 ? double(part) / whole * 100 : 0;
}

} // namespace

void LossCounts::add(const QVariantMap &row)
{
    // The visit test runs first, so a visit row is never counted as a loss; any other status, such
    // as pending, is counted nowhere.
    if (isVisit(row)) {
        ++visits;
        return;
    }
    const QString status = appointmentStatusOf(row);
    if (status == appt::status::no_show)
        ++noShows;
    else if (status == appt::status::cancelled)
        ++cancelled;
}

double LossCounts::noShowRate() const
{
    return shareOf(noShows, measured());
}

double LossCounts::cancellationRate() const
{
    return shareOf(cancelled, measured());
}

} // namespace brisq::shared::stats
