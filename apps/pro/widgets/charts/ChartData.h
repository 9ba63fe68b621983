#pragma once

// What a statistics chart shows: its kind, one point per bucket with one value per stacked
// segment (one for lines and plain bars), the value axis, an optional dashed reference line,
// and the texts and colours it paints with. Built by the screens from their series.
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/widgets/charts/ChartScale.h"

#include <QColor>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace brisq::app::charts {

enum class ChartKind { Line, Bars, StackedBars };

struct ChartPoint {
    QString label;         // under the axis; shown on the label stride
    QList<double> values;  // bottom segment first
};

struct ChartData {
    ChartKind kind = ChartKind::Line;
    QList<ChartPoint> points;
    ValueAxis axis;
    std::optional<double> reference; // a dashed horizontal line at this value
    QString referenceLabel;
    int labelStride = 1;
    double barWidth = 0; // 0: the style's

    // The colour of a segment (of the line for lines), read from the palette in force.
    std::function<QColor(const AppThemeColors &, int segment)> color;
    // A value label of the axis.
    std::function<QString(double)> valueLabel;
    // The tooltip of a point's segment; empty: none.
    std::function<QString(int index, int segment)> tooltip;
};

} // namespace brisq::app::charts
