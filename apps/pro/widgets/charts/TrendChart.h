#pragma once

// The statistics chart: a line (straight or curved, with dots and a filled area), plain bars
// or stacked bars over a horizontal grid, value labels on the left, bucket labels below
// (upright or reading upward), an optional dashed reference line with its label, and the
// tooltip of the point or segment under the pointer. Painted here rather than with Qt Charts:
// see docs/statistics.md. Colours are read from the palette at paint time, so a theme change
// only needs a repaint.
#include "apps/pro/theme/ChartStyles.h"
#include "apps/pro/widgets/charts/ChartData.h"
#include "apps/pro/widgets/charts/ChartGeometry.h"

#include <QPixmap>
#include <QWidget>

#include <optional>

namespace brisq::app::charts {

class TrendChart : public QWidget {
    Q_OBJECT
public:
    explicit TrendChart(const st::TrendChartStyle &style, QWidget *parent = nullptr);

    void setData(ChartData data);
    const ChartData &data() const { return m_data; }
    ChartGeometry geometryNow() const { return ChartGeometry(size(), m_data, *m_style); }

    // The point or segment whose tooltip shows (the one under the pointer).
    std::optional<ChartHit> hovered() const { return m_hovered; }
    void setHovered(std::optional<ChartHit> hit);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // A press and release on the same bucket.
    void pointActivated(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    // Everything but the tooltip, painted once per data, size and palette: moving the pointer
    // repaints the tooltip over it.
    const QPixmap &chartLayer(const ChartGeometry &geometry);
    void paintGrid(QPainter &painter, const ChartGeometry &geometry) const;
    void paintBucketLabels(QPainter &painter, const ChartGeometry &geometry) const;
    void paintLine(QPainter &painter, const ChartGeometry &geometry) const;
    void paintBars(QPainter &painter, const ChartGeometry &geometry) const;
    void paintReference(QPainter &painter, const ChartGeometry &geometry) const;
    void paintTooltip(QPainter &painter, const ChartGeometry &geometry) const;

    const st::TrendChartStyle *m_style;
    ChartData m_data;
    std::optional<ChartHit> m_hovered;
    std::optional<ChartHit> m_pressed;
    QPixmap m_layer;
    std::optional<AppThemeColors> m_layerPalette; // none: the layer is stale
};

} // namespace brisq::app::charts
