#pragma once

// The busiest weekdays, hours or services of a statistics period: one row per entry, highest
// count first, with its count, its share of the total and a share bar; the first three ranks
// in the gold accent. What counts is what the dashboard's busiest day, hour and service count
// (the visits of a past period, every booking not cancelled of a forecast), from the same
// rows (StatsService::readAppointments).
//
//   navigation::show(this, to::StatsDetail{to::StatsFigure::BusiestDays, period});
#include "apps/pro/screens/stats/StatsScreenFrame.h"
#include "shared_lib/services/StatsService.h"
#include "shared_lib/stats/Rankings.h"

namespace brisq::app {

// The three rankings of a period's busiest times and services.
enum class TopRanking { Days, Hours, Services };

class TopRankingScreen : public StatsScreenFrame {
    Q_OBJECT
public:
    // Reads the period at once.
    TopRankingScreen(TopRanking ranking, StatsDetailArgs args, QWidget *parent = nullptr);
    // Shows `rows` instead of reading them (the gallery).
    TopRankingScreen(TopRanking ranking, StatsDetailArgs args,
                     const shared::PeriodAppointments &rows, QWidget *parent = nullptr);

    void present(const shared::PeriodAppointments &read) override;

    TopRanking ranking() const { return m_ranking; }
    const QList<shared::stats::RankEntry> &entries() const { return m_entries; }
    // The rows shown, in order: "rank|key|count line|share".
    QStringList rowTexts() const;
    // Whether the row at `index` shows the top ranks' gold.
    bool rowIsTop(int index) const;

    // The texts of an entry in the language in force.
    static QString keyLabel(TopRanking ranking, const shared::stats::RankKey &key);
    static QString countLine(int count); // "3 RDV"; "1 cita", "2 citas"

private:
    void render();
    QWidget *row(int index);

    TopRanking m_ranking;
    bool m_loaded = false;
    QList<shared::stats::RankEntry> m_entries;
    QWidget *m_content = nullptr;
};

} // namespace brisq::app
