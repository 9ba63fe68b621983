#pragma once

// The revenue of a statistics period as bars of hours, days, weeks or months (by the period's
// length), under the period's total; a bar opens the sheet of its days. The rows are the
// dashboard's own (StatsService::readAppointments) and the amounts its definition
// (PeriodValues), so the total is the card's revenue, or projected revenue in forecast mode.
//
//   navigation::show(this, to::StatsDetail{to::StatsFigure::Revenue, period});
#include "apps/pro/screens/stats/StatsDetailPage.h"
#include "shared_lib/services/StatsService.h"
#include "shared_lib/stats/DetailBuckets.h"


namespace brisq::app {

class RevenueDetailScreen : public StatsDetailPage {
    Q_OBJECT
public:
    // Reads the period at once.
    explicit RevenueDetailScreen(StatsDetailArgs args, QWidget *parent = nullptr);
    // Shows `rows` instead of reading them (the gallery).
    RevenueDetailScreen(StatsDetailArgs args, const shared::PeriodAppointments &rows,
                  QWidget *parent = nullptr);

    void present(const shared::PeriodAppointments &read) override;

    const QList<shared::stats::DetailBucket> &buckets() const { return m_buckets; }
    double total() const { return m_total; }
    // Opens the sheet of the bucket's days.
    void openBucket(int index);

private:
    void setUp();
    void readFailed() override;
    void render();

    bool m_loaded = false;
    bool m_truncated = false;
    double m_total = 0;
    QList<shared::stats::ValuedAppointment> m_appointments;
    QList<shared::stats::DetailBucket> m_buckets;
};

} // namespace brisq::app
