#pragma once

// Where a chart's parts lie in a widget of a given size: the plot area left after the label
// reserves (below, the style's or the room its bucket labels need, whichever is more), the x of each bucket (lines from the left edge to the right one, bars centred in
// equal slots), the y of a value on the axis, the bars' segments, and what lies under the
// pointer. Pure, so the layout is checked without painting.
#include "apps/pro/theme/ChartStyles.h"
#include "apps/pro/widgets/charts/ChartData.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace brisq::app::charts {

struct ChartHit {
    int index = -1;
    int segment = 0;
    bool operator==(const ChartHit &) const = default;
};

class ChartGeometry {
public:
    ChartGeometry(QSizeF size, const ChartData &data, const st::TrendChartStyle &style);

    QRectF plot() const { return m_plot; }
    double xOf(int index) const;
    double yOf(double value) const;
    double barWidth() const;
    // The segment's rectangle (bars), from the value below it to its own top.
    QRectF segmentRect(int index, int segment) const;
    // The point of a line at its bucket's value.
    QPointF pointOf(int index) const;
    // The buckets whose label shows (every stride-th with a label), and the box each label
    // is drawn in under the plot (upright, or reading upward and ending at the axis), the
    // style's gap below what the data paints under the axis (a line's dots at zero).
    QList<int> labelledBuckets() const;
    QRectF labelBox(int index) const;
    // The values of the grid lines and value labels: 0, step, ... up to the top (the top
    // itself only when the style labels it).
    QList<double> gridValues() const;
    // The bucket (and segment) under `at`: a bar's segment, or a line's point within the hit
    // radius; none elsewhere.
    std::optional<ChartHit> hitAt(QPointF at) const;

private:
    QSizeF labelSize(int index) const; // the label's advance and line height in the axis font
    double labelOffset() const;        // from the axis down to where the labels start

    const ChartData &m_data;
    const st::TrendChartStyle &m_style;
    QRectF m_plot;
};

} // namespace brisq::app::charts
