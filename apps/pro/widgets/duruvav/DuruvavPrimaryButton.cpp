#include "apps/pro/widgets/duruvav/DuruvavPrimaryButton.h"

#include "apps/pro/theme/DuruvavSky.h"
#include "apps/pro/widgets/duruvav/AuthArt.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "apps/pro/widgets/common/BusyArc.h"
#include "platform/ui/AnimationClock.h"

#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QPainter>

namespace brisq::app {

namespace {
constexpr const st::ButtonStyle &kStyle = st::authPrimaryButton;

QColor shadowColor()
{
    return kit::isDark() ? QColor(0, 0, 0, 110) : QColor(0x8E, 0x2F, 0x12, 70);
}
} // namespace

DuruvavPrimaryButton::DuruvavPrimaryButton(const QString &label, Glyph trailingIcon,
                                           QWidget *parent)
    : KitButton(parent)
    , m_icon(trailingIcon.isNull() ? auth::arrowForwardGlyph() : std::move(trailingIcon))
{
    setText(label);
    setAccessibleName(label);
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The shadow is drawn outside the button's 54 pixels, onto what lies under it.
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setOffset(0, 6);
    shadow->setBlurRadius(22);
    setGraphicsEffect(shadow);
    kit::onThemeChanged(this, [shadow]() { shadow->setColor(shadowColor()); });
}

void DuruvavPrimaryButton::setLabel(const QString &label)
{
    setText(label);
    setAccessibleName(label);
    update();
}

void DuruvavPrimaryButton::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    if (loading) {
        setDown(false);
        ui::AnimationClock::instance()->attach(this);
    } else {
        ui::AnimationClock::instance()->detach(this);
    }
    setAccessibleDescription(loading ? QStringLiteral("busy") : QString());
    update();
}

QSize DuruvavPrimaryButton::sizeHint() const
{
    const QFontMetrics fm(kStyle.font.font());
    return {fm.horizontalAdvance(text()) + kStyle.iconSize + kStyle.iconGap +
                kStyle.padding.left() + kStyle.padding.right(),
            kHeight};
}

QSize DuruvavPrimaryButton::minimumSizeHint() const
{
    return {kStyle.minWidth, kHeight};
}

bool DuruvavPrimaryButton::hitButton(const QPoint &pos) const
{
    return !m_loading && KitButton::hitButton(pos);
}

void DuruvavPrimaryButton::keyPressEvent(QKeyEvent *event)
{
    if (m_loading) {
        event->accept();
        return;
    }
    KitButton::keyPressEvent(event);
}

void DuruvavPrimaryButton::keyReleaseEvent(QKeyEvent *event)
{
    if (m_loading) {
        event->accept();
        return;
    }
    KitButton::keyReleaseEvent(event);
}

void DuruvavPrimaryButton::paintEvent(QPaintEvent *)
{
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body = QRectF(rect());
    DuruvavSky::paintFill(p, body, kStyle.radius);
    if (!isEnabled()) {
        p.setPen(Qt::NoPen);
        p.setBrush(kit::withAlpha(c.surface, 0.45));
        p.drawRoundedRect(body, kStyle.radius, kStyle.radius);
    } else if (!m_loading && (isDown() || isHovered())) {
        p.setPen(Qt::NoPen);
        p.setBrush(kit::withAlpha(c.onSky, isDown() ? 0.18 : 0.10));
        p.drawRoundedRect(body, kStyle.radius, kStyle.radius);
    }

    if (m_loading) {
        const QRectF spinner(body.center() - QPointF(10, 10), QSizeF(20, 20));
        paintBusyArc(p, spinner, c.onSky, 2.5);
    } else {
        p.setFont(kStyle.font.font());
        const QFontMetricsF fm(p.font());
        const qreal textWidth = fm.horizontalAdvance(text());
        const qreal total = textWidth + kStyle.iconGap + kStyle.iconSize;
        const qreal left = body.center().x() - total / 2;
        p.setPen(c.onSky);
        p.drawText(QRectF(left, 0, textWidth + 1, body.height()), Qt::AlignVCenter | Qt::AlignLeft,
                   text());
        m_icon.paint(p,
                     QRectF(left + textWidth + kStyle.iconGap,
                            (body.height() - kStyle.iconSize) / 2, kStyle.iconSize,
                            kStyle.iconSize),
                     c.onSky);
    }
    if (hasFocus())
        kit::paintFocusRing(p, body.adjusted(-0.5, -0.5, 0.5, 0.5), kStyle.radius);
}

} // namespace brisq::app
