#include "apps/pro/widgets/duruvav/DuruvavShimmer.h"

#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "platform/ui/AnimationClock.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace brisq::app {

DuruvavShimmer::DuruvavShimmer(QWidget *parent, const st::ShimmerStyle &style)
    : QWidget(parent)
    , m_style(&style)
{
    setObjectName(QStringLiteral("shimmer"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
}

QSize DuruvavShimmer::sizeHint() const
{
    const st::ShimmerStyle &s = *m_style;
    return {s.avatar * 4, s.tiles * s.tileHeight + (s.tiles - 1) * s.tileGap};
}

QSize DuruvavShimmer::minimumSizeHint() const
{
    return {m_style->avatar * 4, m_style->tileHeight};
}

void DuruvavShimmer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    ui::AnimationClock::instance()->attach(this);
}

void DuruvavShimmer::hideEvent(QHideEvent *event)
{
    ui::AnimationClock::instance()->detach(this);
    QWidget::hideEvent(event);
}

void DuruvavShimmer::paintEvent(QPaintEvent *)
{
    const auto &c = AppThemeColors::of(this);
    const st::ShimmerStyle &s = *m_style;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    // The highlight sweeps from beyond the left edge to beyond the right one, then again.
    const double phase = double(ui::AnimationClock::instance()->now() % s.periodMs) / s.periodMs;
    const double band = width() * s.highlightWidth;
    const double centre = -band + phase * (width() + 2 * band);
    QLinearGradient sweep(centre - band, 0, centre + band, 0);
    const QColor base = c.surfaceVariant;
    sweep.setColorAt(0, base);
    sweep.setColorAt(0.5, c.surface);
    sweep.setColorAt(1, base);
    const QBrush fill(sweep);

    for (int i = 0; i < s.tiles; ++i) {
        const QRectF tile(0.5, i * (s.tileHeight + s.tileGap) + 0.5, width() - 1.0,
                          s.tileHeight - 1.0);
        p.setPen(QPen(c.border, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(tile, s.radius, s.radius);

        const QRectF inner = tile.marginsRemoved(s.padding.toMarginsF());
        const QRectF avatar(inner.left(), inner.center().y() - s.avatar / 2.0, s.avatar, s.avatar);
        const double barLeft = avatar.right() + s.avatarGap;
        const double barWidth = std::max(0.0, inner.right() - barLeft);
        const double barsTop = inner.center().y() - (2 * s.barHeight + s.barGap) / 2.0;
        QPainterPath shapes;
        shapes.addEllipse(avatar);
        shapes.addRoundedRect(QRectF(barLeft, barsTop, barWidth, s.barHeight), s.barHeight / 2.0,
                              s.barHeight / 2.0);
        shapes.addRoundedRect(QRectF(barLeft, barsTop + s.barHeight + s.barGap,
                                     barWidth * s.secondBarWidth, s.barHeight),
                              s.barHeight / 2.0, s.barHeight / 2.0);
        p.fillPath(shapes, fill);
    }
}

} // namespace brisq::app
