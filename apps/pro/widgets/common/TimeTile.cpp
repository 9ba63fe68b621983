#include "apps/pro/widgets/common/TimeTile.h"

#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace brisq::app {

namespace {

const st::FontStyle &valueFont(TimeTile::Size size)
{
    return size == TimeTile::Size::Large ? st::font::cardTitle : st::font::bodyStrong;
}

} // namespace

TimeTile::TimeTile(const QString &caption, const QString &value, Size size, QWidget *parent)
    : KitButton(parent)
    , m_caption(caption)
    , m_value(value)
    , m_size(size)
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(caption);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TimeTile::setValue(const QString &value)
{
    m_value = value;
    updateGeometry();
    update();
}

QSize TimeTile::sizeHint() const
{
    const auto &style = st::availability;
    // Measured in fractions and rounded up: the painter elides a text wider than its room by
    // any fraction, and a rounded-down whole width is such a room.
    const QFontMetricsF caption(st::font::caption.font());
    const QFontMetricsF value(valueFont(m_size).font());
    const int width = int(std::ceil(std::max(caption.horizontalAdvance(kit::labelText(m_caption)),
                                             value.horizontalAdvance(m_value)))) +
                      style.tilePadding.left() + style.tilePadding.right();
    return {std::max(width, style.tileMinWidth),
            m_size == Size::Large ? style.tileHeight : style.breakTileHeight};
}

void TimeTile::paintEvent(QPaintEvent *)
{
    const auto &style = st::availability;
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(box, style.tileRadius, style.tileRadius);
    p.fillPath(path, isHovered() || isDown() ? c.surfaceVariant : c.surface);
    p.setPen(QPen(c.border, 1));
    p.drawPath(path);
    const QRect inner = rect().marginsRemoved(style.tilePadding);
    const QFont captionFont = st::font::caption.font();
    const QFont timeFont = valueFont(m_size).font();
    const int captionHeight = QFontMetrics(captionFont).height();
    p.setFont(captionFont);
    p.setPen(c.textSecondary);
    p.drawText(inner.adjusted(0, 0, 0, -(inner.height() - captionHeight)),
               Qt::AlignLeft | Qt::AlignVCenter,
               kit::elided(p, kit::labelText(m_caption), inner.width()));
    p.setFont(timeFont);
    p.setPen(isEnabled() ? c.textPrimary : c.textDisabled);
    p.drawText(inner.adjusted(0, captionHeight, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_value);
    if (hasFocus())
        kit::paintFocusRing(p, box, style.tileRadius);
}

} // namespace brisq::app
