#include "apps/pro/widgets/charts/ChartGeometry.h"

#include <QFontMetricsF>
#include <QLineF>

#include <algorithm>
#include <cmath>

namespace brisq::app::charts {

ChartGeometry::ChartGeometry(QSizeF size, const ChartData &data, const st::TrendChartStyle &style)
    : m_data(data)
    , m_style(style)
{
    // The style's reserve below the plot, or more when a bucket label needs it in the axis
    // font under what the data paints below the axis: a date under the axis is never cut by
    // the widget's foot.
    double below = 0;
    for (const int index : labelledBuckets()) {
        const QSizeF label = labelSize(index);
        below = std::max(below, style.rotateLabels ? label.width() : label.height());
    }
    const double bottom =
        std::max<double>(style.bottomReserve, below > 0 ? std::ceil(below) + labelOffset() : 0);
    m_plot = QRectF(style.leftReserve, style.topPadding,
                    qMax(0.0, size.width() - style.leftReserve - style.rightPadding),
                    qMax(0.0, size.height() - style.topPadding - bottom));
}

QList<int> ChartGeometry::labelledBuckets() const
{
    QList<int> indexes;
    const int stride = qMax(1, m_data.labelStride);
    for (int i = 0; i < m_data.points.size(); i += stride) {
        if (!m_data.points.at(i).label.isEmpty())
            indexes.append(i);
    }
    return indexes;
}

QSizeF ChartGeometry::labelSize(int index) const
{
    const QFontMetricsF metrics(m_style.axisFont.font());
    return {metrics.horizontalAdvance(m_data.points.at(index).label),
            metrics.ascent() + metrics.descent()};
}

double ChartGeometry::labelOffset() const
{
    // A line's dots (with their ring) or its stroke, centred on a point at zero, reach below
    // the axis; bars end on it. Whole pixels, so the gap stays clear of their antialiased edge.
    double reach = 0;
    if (m_data.kind == ChartKind::Line)
        reach = std::ceil(std::max(m_style.lineWidth / 2, m_style.dotRadius + m_style.dotRing / 2));
    return reach + m_style.labelGap;
}

QRectF ChartGeometry::labelBox(int index) const
{
    const QSizeF label = labelSize(index);
    const double top = m_plot.bottom() + labelOffset();
    const double x = xOf(index);
    if (m_style.rotateLabels) // reading upward, ending at the axis
        return {x - label.height() / 2, top, label.height(), label.width()};
    return {x - label.width() / 2, top, label.width(), label.height()};
}

double ChartGeometry::xOf(int index) const
{
    const qsizetype n = m_data.points.size();
    if (m_data.kind == ChartKind::Line) {
        // From 0 to n − 1 across the plot (0 to 1 for a single point).
        const double span = n > 1 ? double(n - 1) : 1.0;
        return m_plot.left() + m_plot.width() * index / span;
    }
    const double slot = n > 0 ? m_plot.width() / double(n) : m_plot.width();
    return m_plot.left() + slot * (index + 0.5);
}

double ChartGeometry::yOf(double value) const
{
    const double top = m_data.axis.max > 0 ? m_data.axis.max : 1;
    return m_plot.bottom() - m_plot.height() * value / top;
}

double ChartGeometry::barWidth() const
{
    return m_data.barWidth > 0 ? m_data.barWidth : m_style.barWidth;
}

QRectF ChartGeometry::segmentRect(int index, int segment) const
{
    const QList<double> &values = m_data.points.at(index).values;
    double below = 0;
    for (int i = 0; i < segment; ++i)
        below += values.at(i);
    const double width = barWidth();
    const double left = xOf(index) - width / 2;
    return QRectF(QPointF(left, yOf(below + values.at(segment))),
                  QPointF(left + width, yOf(below)));
}

QPointF ChartGeometry::pointOf(int index) const
{
    const QList<double> &values = m_data.points.at(index).values;
    return {xOf(index), yOf(values.isEmpty() ? 0 : values.first())};
}

QList<double> ChartGeometry::gridValues() const
{
    QList<double> values;
    const double step = m_data.axis.step;
    if (!(step > 0))
        return values;
    const double limit = m_data.axis.max + step * 1e-9;
    for (int i = 0;; ++i) {
        const double value = step * i;
        if (value > limit ||
            (!m_style.labelAtTop && value >= m_data.axis.max - step * 1e-9 && i > 0))
            break;
        values.append(value);
    }
    return values;
}

std::optional<ChartHit> ChartGeometry::hitAt(QPointF at) const
{
    const qsizetype n = m_data.points.size();
    if (m_data.kind == ChartKind::Line) {
        std::optional<ChartHit> nearest;
        double best = m_style.hitRadius;
        for (int i = 0; i < n; ++i) {
            const double distance = QLineF(at, pointOf(i)).length();
            if (distance <= best) {
                best = distance;
                nearest = ChartHit{i, 0};
            }
        }
        return nearest;
    }
    for (int i = 0; i < n; ++i) {
        const qsizetype segments = m_data.points.at(i).values.size();
        for (int s = 0; s < segments; ++s) {
            if (m_data.points.at(i).values.at(s) > 0 && segmentRect(i, s).contains(at))
                return ChartHit{i, s};
        }
    }
    return std::nullopt;
}

} // namespace brisq::app::charts
