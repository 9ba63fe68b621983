#pragma once

// The average basket of a statistics period: the overall average with the number of
// appointments it rests on, and a curved line of the average per hour, day, week or month
// with the overall average as a dashed line. Same rows and definition as the dashboard's card
// (PeriodValues): the revenue of the appointments that count divided by the baskets, kept
// deposits of no-shows included in a results period. A bucket holding only a kept deposit has
// no basket and draws no point; its deposit still counts in the overall average.
#include "apps/pro/screens/stats/StatsDetailPage.h"
#include "shared_lib/services/StatsService.h"
#include "shared_lib/stats/DetailBuckets.h"


namespace brisq::app {

class PanierMoyenDetailScreen : public StatsDetailPage {
    Q_OBJECT
public:
    // Reads the period at once.
    explicit PanierMoyenDetailScreen(StatsDetailArgs args, QWidget *parent = nullptr);
    // Shows `rows` instead of reading them (the gallery).
    PanierMoyenDetailScreen(StatsDetailArgs args, const shared::PeriodAppointments &rows,
                  QWidget *parent = nullptr);

    void present(const shared::PeriodAppointments &read) override;

    double average() const { return m_average; }
    int count() const { return m_count; }
    // The buckets drawn: those with at least one basket, in time order.
    const QList<shared::stats::DetailBucket> &points() const { return m_points; }

private:
    void setUp();
    void render();

    bool m_loaded = false;
    bool m_truncated = false;
    double m_average = 0;
    int m_count = 0;
    QList<shared::stats::DetailBucket> m_points;
};

} // namespace brisq::app
