#pragma once

// The frame both statistics detail screens share: a bar with the back button, the centred
// title and the refresh action, then, within the content width, the header band (label, the
// period's dates, the period's figure, an optional count line), the notice of a period cut at
// the row cap, and the body: the loader, the load-error block with its retry, the empty text,
// or the chart in a horizontal scroller at least as wide as the view. Only the latest load
// may show its result.
#include "apps/pro/navigation/Destination.h"
#include "apps/pro/widgets/charts/TrendChart.h"
#include "shared_lib/services/StatsService.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>

class QLabel;
class QScrollArea;

namespace brisq::app {

class LoadStates;

// What a detail screen shows: the destination's period, salon owner, staff filter and mode.
using StatsDetailArgs = to::StatsPeriod;

class StatsDetailPage : public QWidget {
    Q_OBJECT
public:
    // logLabel: where a failed read is logged.
    StatsDetailPage(StatsDetailArgs args, QString logLabel, const st::TrendChartStyle &chartStyle,
                    QWidget *parent = nullptr);

    // Reads the period (also the error block's retry) and presents it.
    QCoro::Task<void> load();
    // The bar's refresh action: load() while what is shown stays until the new read arrives.
    QCoro::Task<void> refresh();
    // Shows the rows of a period read elsewhere (the gallery, tests).
    virtual void present(const shared::PeriodAppointments &read) = 0;
    const StatsDetailArgs &args() const { return m_args; }

    void setTitles(const QString &title, const QString &headerLabel);
    void setFigure(const QString &figure);
    void setCountLine(const QString &line); // empty: none
    void setTruncated(bool truncated);

    void showLoading();
    void showError();
    void showEmpty(const QString &text);
    // The chart, `contentWidth` wide or as wide as the view when that is wider.
    void showChart(charts::ChartData data, int contentWidth);

    charts::TrendChart *chart() const { return m_chart; }
    QString titleText() const;
    QString periodText() const;
    QString figureText() const;
    bool showsChart() const;
    bool showsError() const;
    bool showsEmpty() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    // Called after a failed read, before the error block shows.
    virtual void readFailed() {}

private:
    void fitChart();

    StatsDetailArgs m_args;
    QString m_logLabel;

    QLabel *m_title;
    QLabel *m_headerLabel;
    QLabel *m_period;
    QLabel *m_figure;
    QLabel *m_countLine;
    QLabel *m_notice;
    LoadStates *m_body;
    QLabel *m_empty;
    QScrollArea *m_scroller;
    charts::TrendChart *m_chart;
    int m_contentWidth = 0;
    quint64 m_load = 0;
    bool m_keepShown = false; // the next load leaves what is shown until its result
};

} // namespace brisq::app
