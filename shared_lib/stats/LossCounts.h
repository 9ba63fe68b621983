#pragma once

// The one definition of the no-show and cancellation rates, which the dashboard's figures and
// the no-show detail both read: lost appointments over every appointment that was kept,
// cancelled or missed (visits + cancelled + no-shows). A "pending" appointment is none of
// them and counts in neither part of the rate.
#include <QVariantMap>

namespace brisq::shared::stats {

struct LossCounts {
    int visits = 0; // isVisit: "confirmed", "completed" or no status
    int cancelled = 0;
    int noShows = 0;

    // Counts a row of the period by its status; the caller leaves out rows without a date.
    void add(const QVariantMap &row);

    // The appointments the rates are measured against.
    int measured() const { return visits + cancelled + noShows; }
    // Percentages of measured(); 0 when nothing is measured.
    double noShowRate() const;
    double cancellationRate() const;
};

} // namespace brisq::shared::stats
