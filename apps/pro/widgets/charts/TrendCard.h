#pragma once

// The frame of the dashboard's two trend cards: a bordered card with its title (and a legend
// for the booking trend), the notice of a series cut at the row cap, and the chart area
// showing, in this order of priority, the load error with its retry, the loader until a first
// series arrives, "Pas de données sur la période" for an empty series, or the chart. A reload
// keeps the series on screen until the new one arrives (after an error it shows the loader);
// only the latest load may show its result.
#include "apps/pro/widgets/charts/TrendChart.h"
#include "shared_lib/utils/DateTimeRange.h"

#include <QCoroTask>
#include <QWidget>

class QLabel;

namespace brisq::app {

class LoadStates;

// What a trend card shows: the salon owner, the staff filter (empty for the whole salon), the
// period, and the dashboard's refresh counter. Any change loads again.
struct TrendInputs {
    QString proId;
    QString employeeId;
    shared::DateTimeRange range;
    int refreshTick = 0;
    bool operator==(const TrendInputs &other) const
    {
        return proId == other.proId && employeeId == other.employeeId &&
               range.start == other.range.start && range.end == other.range.end &&
               refreshTick == other.refreshTick;
    }
};

struct LegendItem {
    QString label;
    QColor AppThemeColors::*role;
};

class TrendCard : public QWidget {
    Q_OBJECT
public:
    TrendCard(TrendInputs inputs, const st::TrendChartStyle &chartStyle, int chartHeight,
              QWidget *parent = nullptr);

    // Loads again when the inputs differ from the ones shown.
    void setInputs(TrendInputs inputs);
    // Inputs whose series the caller read and shows itself (the subclass's showTrend): nothing
    // is read, and a load under way is dropped.
    void setShownInputs(TrendInputs inputs);
    const TrendInputs &inputs() const { return m_inputs; }
    // Loads the series for the current inputs.
    QCoro::Task<void> load();

    charts::TrendChart *chart() const { return m_chart; }
    bool showsChart() const;
    bool showsError() const;
    bool showsEmpty() const;
    bool showsLoader() const;
    QString titleText() const;

protected:
    // Reads the series and shows it (showSeries) if `generation` is still the latest; fails as
    // the read fails.
    virtual QCoro::Task<void> fetch(int generation) = 0;
    // The title and legend in the language in force.
    virtual QString title() const = 0;
    virtual QList<LegendItem> legend() const { return {}; }

    // Subclasses call it last in their constructor: texts, then the first load unless told.
    void start(bool loadNow = true);
    bool isLatest(int generation) const { return generation == m_generation; }
    // An empty data set shows the empty text.
    void showSeries(charts::ChartData data, bool truncated);
    void paintEvent(QPaintEvent *event) override;

private:
    void renderTexts();

    TrendInputs m_inputs;
    int m_generation = 0;
    bool m_failed = false;
    bool m_hasSeries = false;
    QLabel *m_title;
    QWidget *m_legend;
    QLabel *m_notice;
    LoadStates *m_area;
    QLabel *m_empty;
    charts::TrendChart *m_chart;
};

} // namespace brisq::app
