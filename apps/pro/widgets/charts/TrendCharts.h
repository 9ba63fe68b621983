#pragma once

// The dashboard's two self-loading trend cards (results mode): the revenue per bucket as a
// line, and the appointments per status per bucket as stacked bars ("Confirmés", "Annulés",
// "No-show"). Each reads its series from ChartDataService.
//
//   auto *revenue = new RevenueChartWidget({ownerId, employeeId, period, refreshTick});
//   revenue->setInputs({ownerId, employeeId, otherPeriod, refreshTick}); // loads again
#include "apps/pro/widgets/charts/TrendCard.h"
#include "shared_lib/stats/ChartBuckets.h"

namespace brisq::app {

class RevenueChartWidget : public TrendCard {
    Q_OBJECT
public:
    explicit RevenueChartWidget(TrendInputs inputs, QWidget *parent = nullptr);
    // Shows a series read elsewhere instead of reading it (the gallery, benchmarks).
    RevenueChartWidget(TrendInputs inputs, const shared::stats::RevenueTrend &shown,
                       QWidget *parent = nullptr);
    void showTrend(const shared::stats::RevenueTrend &trend);

protected:
    QCoro::Task<void> fetch(int generation) override;
    QString title() const override;
};

class BookingTrendWidget : public TrendCard {
    Q_OBJECT
public:
    explicit BookingTrendWidget(TrendInputs inputs, QWidget *parent = nullptr);
    BookingTrendWidget(TrendInputs inputs, const shared::stats::BookingTrend &shown,
                       QWidget *parent = nullptr);
    void showTrend(const shared::stats::BookingTrend &trend);

    // The status labels by segment: confirmed, cancelled, no-show.
    static QString statusLabel(int segment);

protected:
    QCoro::Task<void> fetch(int generation) override;
    QString title() const override;
    QList<LegendItem> legend() const override;
};

// The chart data of the two cards, apart from the widgets so the axes can be checked alone.
charts::ChartData revenueTrendChart(const shared::stats::RevenueTrend &trend);
charts::ChartData bookingTrendChart(const shared::stats::BookingTrend &trend);

} // namespace brisq::app
