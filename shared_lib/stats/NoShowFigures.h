#pragma once

// The no-shows of a period: their rate (the dashboard's own, LossCounts), the no-show rows
// most recent first, and how they split by service, weekday and hour. Pure: the rows and the
// salon's zone are given.
#include "shared_lib/stats/LossCounts.h"
#include "shared_lib/stats/Rankings.h"

#include <QList>
#include <QTimeZone>
#include <QVariantList>

#include <optional>

namespace brisq::shared::stats {

struct NoShowFigures {
    LossCounts counts;
    QVariantList noShows; // latest start first; equal starts by id
    // Shares of the no-shows, ranked (Rankings.h).
    QList<RankEntry> byService;
    QList<RankEntry> byWeekday;
    QList<RankEntry> byHour;
};

// Rows without a readable date count nowhere.
NoShowFigures noShowFiguresOf(const QVariantList &rows, const std::optional<QTimeZone> &zone);

} // namespace brisq::shared::stats
