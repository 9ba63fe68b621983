/*
 * Paints a chart from its ChartData, using a ChartGeometry rebuilt for the current size on every
 * paint and mouse event. chartLayer caches the grid, bucket labels, series and reference line in a
 * pixmap that stays valid while palette, device pixel ratio and size are unchanged; setData
 * invalidates it. paintEvent copies that pixmap and draws the hover tooltip over it, so pointer
 * moves do not repaint the series. Mouse events hit-test through the geometry to set the hovered
 * item and emit pointActivated.
 */
#include "apps/pro/widgets/charts/TrendChart.h"

#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace brisq::app::charts {

namespace {

using kit::withAlpha;

QColor segmentColor(const ChartData &data, const AppThemeColors &palette, int segment)
{
    // Without a colour callback, every segment uses the accent colour.
    return data.color ? data.color(palette, segment) : palette.accent;
}

// The path through the points: straight segments, or a curve bending over `smoothness` of the
// gap on each side of a point (Catmull-Rom-like tangents).
QPainterPath linePath(const QList<QPointF> &points, double smoothness)
{
    QPainterPath path;
    if (points.isEmpty())
        return path;
    path.moveTo(points.first());
    for (qsizetype i = 1; i < points.size(); ++i) {
        // A smoothness of zero or below gives straight segments between points.
        if (smoothness <= 0) {
            path.lineTo(points[i]);
            continue;
        }
        const QPointF before = points[qMax<qsizetype>(0, i - 2)];
        const QPointF from = points[i - 1];
        const QPointF to = points[i];
        const QPointF after = points[qMin(points.size() - 1, i + 1)];
        // Neighbours are clamped at the ends. Example: points (0,0), (10,10), (20,0) at smoothness
        // 1; for the first gap before = from = (0,0), so c1 = (0,0) + (10,10)/2 = (5,5) and c2 =
        // (10,10) − (20,0)/2 = (0,10).
        const QPointF c1 = from + (to - before) * smoothness / 2;
        const QPointF c2 = to - (after - from) * smoothness / 2;
        path.cubicTo(c1, c2, to);
    }
    return path;
}

// A rectangle whose top corners only are rounded, as one outline (two overlapping shapes would
// leave an antialiased seam where they meet).
QPainterPath topRounded(const QRectF &rect, double radius)
{
    QPainterPath path;
    // Goes up the left side, sweeps the top-left arc from 180° to 90°, along the top, sweeps the
    // top-right arc from 90° to 0°, then down and closed; radius must not exceed half the width or
    // height, which paintBars ensures.
    path.moveTo(rect.bottomLeft());
    path.lineTo(rect.left(), rect.top() + radius);
    path.arcTo(QRectF(rect.left(), rect.top(), 2 * radius, 2 * radius), 180, -90);
    path.lineTo(rect.right() - radius, rect.top());
    path.arcTo(QRectF(rect.right() - 2 * radius, rect.top(), 2 * radius, 2 * radius), 90, -90);
    path.lineTo(rect.bottomRight());
    path.closeSubpath();
    return path;
}

} // namespace

TrendChart::TrendChart(const st::TrendChartStyle &style, QWidget *parent)
    : QWidget(parent)
    , m_style(&style)
{
    // Tracking delivers move events with no button pressed, which hover tooltips need.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TrendChart::setData(ChartData data)
{
    m_data = std::move(data);
    // Clearing the stored palette marks the cached layer stale; hover and press are cleared
    // because their indices may not exist in the new data.
    m_layerPalette.reset();
    m_hovered.reset();
    m_pressed.reset();
    updateGeometry();
    update();
}

void TrendChart::setHovered(std::optional<ChartHit> hit)
{
    // An unchanged hit skips the repaint, so moving within one segment costs nothing.
    if (hit == m_hovered)
        return;
    m_hovered = hit;
    update();
}

QSize TrendChart::sizeHint() const
{
    // The reserves plus a 240 × 160 plot; the minimum below allows a 40 × 40 plot.
    return {m_style->leftReserve + m_style->rightPadding + 240,
            m_style->topPadding + m_style->bottomReserve + 160};
}

QSize TrendChart::minimumSizeHint() const
{
    return {m_style->leftReserve + m_style->rightPadding + 40,
            m_style->topPadding + m_style->bottomReserve + 40};
}

const QPixmap &TrendChart::chartLayer(const ChartGeometry &geometry)
{
    const qreal ratio = devicePixelRatioF();
    const AppThemeColors &palette = AppThemeColors::of(this);
    // The cache key holds no data, which is why setData resets m_layerPalette; the style pointer
    // never changes after construction.
    if (m_layerPalette && *m_layerPalette == palette && m_layer.devicePixelRatio() == ratio &&
        m_layer.size() == size() * ratio)
        return m_layer;
    // Allocated in device pixels and tagged with the ratio, so painting stays in logical
    // coordinates and stays sharp on high-density screens.
    m_layer = QPixmap(size() * ratio);
    m_layer.setDevicePixelRatio(ratio);
    m_layer.fill(Qt::transparent);
    QPainter painter(&m_layer);
    painter.setRenderHint(QPainter::Antialiasing);
    paintGrid(painter, geometry);
    paintBucketLabels(painter, geometry);
    // Painting order sets stacking: grid and labels first, the series over them, the reference
    // line on top.
    if (m_data.kind == ChartKind::Line)
        paintLine(painter, geometry);
    else
        paintBars(painter, geometry);
    paintReference(painter, geometry);
    // Storing the palette last marks the layer valid for this palette.
    m_layerPalette = palette;
    return m_layer;
}

void TrendChart::paintEvent(QPaintEvent *)
{
    const ChartGeometry geometry = geometryNow();
    const QPixmap &layer = chartLayer(geometry);
    QPainter painter(this);
    painter.drawPixmap(0, 0, layer);
    painter.setRenderHint(QPainter::Antialiasing);
    paintTooltip(painter, geometry);
}

void TrendChart::paintGrid(QPainter &painter, const ChartGeometry &geometry) const
{
    const AppThemeColors &palette = AppThemeColors::of(this);
    QPen grid(withAlpha(m_style->dashedGrid ? palette.border : palette.divider,
                        m_style->gridOpacity),
              1);
    if (m_style->dashedGrid)
        grid.setDashPattern({4, 5});
    painter.setFont(m_style->axisFont.font());
    const QColor labelColor = withAlpha(palette.textSecondary, m_style->axisOpacity);
    const QRectF plot = geometry.plot();
    for (const double value : geometry.gridValues()) {
        const double y = geometry.yOf(value);
        painter.setPen(grid);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        if (!m_data.valueLabel)
            continue;
        painter.setPen(labelColor);
        // The value label's box runs from x 0 to labelGap short of the plot, 20 pixels tall and
        // centred on the grid line, with the text right-aligned.
        const QRectF box(0, y - 10, plot.left() - m_style->labelGap, 20);
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, m_data.valueLabel(value));
    }
}

void TrendChart::paintBucketLabels(QPainter &painter, const ChartGeometry &geometry) const
{
    const AppThemeColors &palette = AppThemeColors::of(this);
    painter.setPen(withAlpha(palette.textSecondary, m_style->axisOpacity));
    painter.setFont(m_style->axisFont.font());
    const QFontMetricsF metrics(painter.font());
    for (const int i : geometry.labelledBuckets()) {
        const QString &label = m_data.points.at(i).label;
        const QRectF box = geometry.labelBox(i);
        if (!m_style->rotateLabels) {
            // Baseline at the box top plus the ascent, so the glyphs begin at the box's top edge.
            painter.drawText(QPointF(box.left(), box.top() + metrics.ascent()), label);
            continue;
        }
        painter.save();
        painter.translate(box.center().x(), box.top());
        // After rotating by −90° around the box's top centre, positive x points up; starting at
        // −box.height() makes the text run upward and end at the box top, and the y offset centres
        // the glyphs on the box's vertical midline.
        painter.rotate(-90);
        // Reading upward, the text ends at the axis.
        painter.drawText(QPointF(-box.height(), metrics.ascent() / 2 - metrics.descent() / 2),
                         label);
        painter.restore();
    }
}

void TrendChart::paintLine(QPainter &painter, const ChartGeometry &geometry) const
{
    if (m_data.points.isEmpty())
        return;
    const AppThemeColors &palette = AppThemeColors::of(this);
    const QColor color = segmentColor(m_data, palette, 0);
    QList<QPointF> points;
    points.reserve(m_data.points.size());
    for (int i = 0; i < m_data.points.size(); ++i)
        points.append(geometry.pointOf(i));
    const QPainterPath line = linePath(points, m_style->smoothness);

    QPainterPath area = line;
    // The fill area closes down to the value 0, and the gradient runs from the plot top to that
    // baseline.
    const double baseline = geometry.yOf(0);
    area.lineTo(points.last().x(), baseline);
    area.lineTo(points.first().x(), baseline);
    area.closeSubpath();
    QLinearGradient fill(0, geometry.plot().top(), 0, baseline);
    fill.setColorAt(0, withAlpha(color, m_style->fillTopOpacity));
    fill.setColorAt(1, withAlpha(color, m_style->fillBottomOpacity));
    painter.fillPath(area, fill);

    QPen pen(color, m_style->lineWidth);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.strokePath(line, pen);

    // The ring is stroked in the surface colour so each dot stands clear of the line, which has
    // already been stroked beneath it.
    painter.setPen(m_style->dotRing > 0 ? QPen(palette.surface, m_style->dotRing) : Qt::NoPen);
    painter.setBrush(color);
    for (const QPointF &point : points)
        painter.drawEllipse(point, m_style->dotRadius, m_style->dotRadius);
}

void TrendChart::paintBars(QPainter &painter, const ChartGeometry &geometry) const
{
    const AppThemeColors &palette = AppThemeColors::of(this);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < m_data.points.size(); ++i) {
        const QList<double> &values = m_data.points.at(i).values;
        // Only the highest positive segment gets rounded corners. Example: values {3, 0, 0} give
        // topSegment 0, so the single visible segment is rounded; all zeros give −1 and nothing is
        // drawn.
        int topSegment = -1;
        for (int s = 0; s < values.size(); ++s) {
            if (values.at(s) > 0)
                topSegment = s;
        }
        for (int s = 0; s <= topSegment; ++s) {
            // Zero, negative and NaN segments are skipped so they leave no sliver.
            if (!(values.at(s) > 0))
                continue;
            const QRectF rect = geometry.segmentRect(i, s);
            const QColor color = segmentColor(m_data, palette, s);
            if (m_style->barGradient) {
                QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
                gradient.setColorAt(0, color);
                gradient.setColorAt(1, withAlpha(color, 0.55));
                painter.setBrush(gradient);
            } else {
                painter.setBrush(color);
            }
            if (s != topSegment) {
                painter.drawRect(rect);
                continue;
            }
            // Capped at half the shorter side. Example: barRadius 4 on a 6 × 3 segment gives 1.5.
            const double radius = qMin(m_style->barRadius, qMin(rect.width(), rect.height()) / 2);
            painter.drawPath(topRounded(rect, radius));
        }
    }
}

void TrendChart::paintReference(QPainter &painter, const ChartGeometry &geometry) const
{
    if (!m_data.reference)
        return;
    const AppThemeColors &palette = AppThemeColors::of(this);
    const QColor color = withAlpha(segmentColor(m_data, palette, 0), m_style->referenceOpacity);
    QPen pen(color, m_style->referenceWidth);
    // QPen dash patterns count in pen widths, so dividing by the width turns the style's lengths
    // into pixels.
    pen.setDashPattern(
        {m_style->referenceDash / m_style->referenceWidth, m_style->referenceGap / m_style->referenceWidth});
    painter.setPen(pen);
    const QRectF plot = geometry.plot();
    const double y = geometry.yOf(*m_data.reference);
    painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    if (m_data.referenceLabel.isEmpty())
        return;
    QFont font = m_style->axisFont.font();
    font.setItalic(true);
    painter.setFont(font);
    painter.setPen(withAlpha(segmentColor(m_data, palette, 0), 0.9));
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(m_data.referenceLabel);
    // Right-aligned referenceInset inside the plot, with the baseline referenceLift plus the
    // descent above the line so descenders clear it.
    painter.drawText(QPointF(plot.right() - m_style->referenceInset - width,
                             y - m_style->referenceLift - metrics.descent()),
                     m_data.referenceLabel);
}

void TrendChart::paintTooltip(QPainter &painter, const ChartGeometry &geometry) const
{
    // No hover, no tooltip callback, or a hovered index beyond the data shows nothing; an empty
    // tooltip text does the same below.
    if (!m_hovered || !m_data.tooltip || m_hovered->index >= m_data.points.size())
        return;
    const QString text = m_data.tooltip(m_hovered->index, m_hovered->segment);
    if (text.isEmpty())
        return;
    const AppThemeColors &palette = AppThemeColors::of(this);
    const QFont font = m_style->tooltipFont.font();
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const QMargins &pad = m_style->tooltipPadding;
    // The wrap width is the style's maximum minus horizontal padding, or the whole widget width
    // when no maximum is set.
    const double maxText = m_style->tooltipMaxWidth > 0
                               ? m_style->tooltipMaxWidth - pad.left() - pad.right()
                               : width();
    const QRectF textBox = metrics.boundingRect(QRectF(0, 0, maxText, height()),
                                                Qt::AlignHCenter | Qt::TextWordWrap, text);
    QSizeF box(textBox.width() + pad.left() + pad.right(),
               textBox.height() + pad.top() + pad.bottom());

    // Above the hovered bar's top or point, kept inside the widget.
    const QPointF anchor =
        m_data.kind == ChartKind::Line
            ? geometry.pointOf(m_hovered->index)
            : geometry.segmentRect(m_hovered->index, m_hovered->segment).topLeft() +
                  QPointF(geometry.barWidth() / 2, 0);
    double left = anchor.x() - box.width() / 2;
    // Placed above the anchor by the gap plus the dot radius; if that would leave the widget's
    // top, it goes below instead.
    double top = anchor.y() - box.height() - m_style->labelGap - m_style->dotRadius;
    if (top < 0)
        top = anchor.y() + m_style->labelGap + m_style->dotRadius;
    // Clamped so the tooltip stays inside horizontally; qMax keeps the upper bound at 0 or more,
    // pinning a tooltip wider than the widget to the left edge.
    left = qBound(0.0, left, qMax(0.0, width() - box.width()));
    const QRectF rect(QPointF(left, top), box);

    painter.setPen(QPen(palette.border, 1));
    painter.setBrush(palette.surface);
    painter.drawRoundedRect(rect, m_style->tooltipRadius, m_style->tooltipRadius);
    // On stacked bars the text takes the hovered segment's colour; otherwise it uses the primary
    // text colour.
    painter.setPen(m_data.kind == ChartKind::StackedBars
                       ? segmentColor(m_data, palette, m_hovered->segment)
                       : palette.textPrimary);
    painter.drawText(rect.marginsRemoved(QMarginsF(pad)), Qt::AlignCenter | Qt::TextWordWrap, text);
}

void TrendChart::mouseMoveEvent(QMouseEvent *event)
{
    setHovered(geometryNow().hitAt(event->position()));
}

void TrendChart::mousePressEvent(QMouseEvent *event)
{
    // The hit at press is kept so the release can be matched against it.
    m_pressed = geometryNow().hitAt(event->position());
    setHovered(m_pressed);
}

void TrendChart::mouseReleaseEvent(QMouseEvent *event)
{
    const std::optional<ChartHit> released = geometryNow().hitAt(event->position());
    // Only the bucket index has to match; press and release may fall on different segments of one
    // bar.
    if (released && m_pressed && released->index == m_pressed->index)
        Q_EMIT pointActivated(released->index);
    m_pressed.reset();
}

void TrendChart::leaveEvent(QEvent *)
{
    // Leaving the widget clears the hover and so hides the tooltip.
    setHovered(std::nullopt);
}

} // namespace brisq::app::charts
