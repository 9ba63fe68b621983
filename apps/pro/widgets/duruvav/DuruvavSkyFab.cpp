#include "apps/pro/widgets/duruvav/DuruvavSkyFab.h"

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QFontMetricsF>
#include <QPainter>

namespace brisq::app {

namespace {
constexpr int kHeight = 56;
constexpr int kIcon = 24;
} // namespace

DuruvavSkyFab::DuruvavSkyFab(Glyph icon, const QString &label, QWidget *parent)
    : KitButton(parent)
    , m_icon(std::move(icon))
{
    setText(label);
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize DuruvavSkyFab::sizeHint() const
{
    if (text().isEmpty())
        return {kHeight, kHeight};
    const QFontMetricsF fm(st::font::fab.font());
    return {16 + kIcon + 8 + qCeil(fm.horizontalAdvance(text())) + 20, kHeight};
}

void DuruvavSkyFab::paintEvent(QPaintEvent *)
{
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    const qreal radius = box.height() / 2;
    if (kit::isDark()) {
        kit::paintSkyFill(p, box, radius);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(c.sky);
        p.drawRoundedRect(box, radius, radius);
    }
    if (isDown() || isHovered()) {
        p.setPen(Qt::NoPen);
        p.setBrush(kit::withAlpha(c.onSky, isDown() ? 0.16 : 0.08));
        p.drawRoundedRect(box, radius, radius);
    }
    if (text().isEmpty()) {
        m_icon.paint(p,
                     QRectF(box.center() - QPointF(kIcon / 2.0, kIcon / 2.0), QSizeF(kIcon, kIcon)),
                     c.onSky);
    } else {
        const QRectF iconBox(16, (box.height() - kIcon) / 2, kIcon, kIcon);
        m_icon.paint(p, iconBox, c.onSky);
        p.setFont(st::font::fab.font());
        p.setPen(c.onSky);
        p.drawText(box.adjusted(16 + kIcon + 8, 0, -20, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   text());
    }
    if (hasFocus())
        kit::paintFocusRing(p, box, radius);
}

} // namespace brisq::app
