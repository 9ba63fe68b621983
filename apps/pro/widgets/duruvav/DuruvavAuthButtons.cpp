#include "apps/pro/widgets/duruvav/DuruvavAuthButtons.h"

#include "apps/pro/theme/DuruvavSky.h"
#include "apps/pro/widgets/duruvav/AuthArt.h"
#include "apps/pro/widgets/duruvav/DuruvavAuthPalette.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "platform/ui/AnimationClock.h"

#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QPainter>

namespace brisq::app {

namespace {
constexpr qreal kRadius = 10;
constexpr int kIconSize = 18;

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
    const QFontMetrics fm(kit::bodyFont(15, 600));
    return {fm.horizontalAdvance(text()) + kIconSize + 10 + 48, kHeight};
}

QSize DuruvavPrimaryButton::minimumSizeHint() const
{
    return {120, kHeight};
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
    DuruvavSky::paintFill(p, body, kRadius);
    if (!isEnabled()) {
        p.setPen(Qt::NoPen);
        p.setBrush(kit::withAlpha(c.surface, 0.45));
        p.drawRoundedRect(body, kRadius, kRadius);
    } else if (!m_loading && (isDown() || isHovered())) {
        p.setPen(Qt::NoPen);
        p.setBrush(kit::withAlpha(c.onSky, isDown() ? 0.18 : 0.10));
        p.drawRoundedRect(body, kRadius, kRadius);
    }

    if (m_loading) {
        // A quarter-turn arc going round once every 900 ms.
        const qint64 now = ui::AnimationClock::instance()->now();
        const QRectF spinner(body.center() - QPointF(10, 10), QSizeF(20, 20));
        const QRectF arc = spinner.adjusted(1.25, 1.25, -1.25, -1.25);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kit::withAlpha(c.onSky, 0.25), 2.5));
        p.drawEllipse(arc);
        p.setPen(QPen(c.onSky, 2.5, Qt::SolidLine, Qt::RoundCap));
        const int start = int(90 * 16 - (now % 900) * 360 * 16 / 900);
        p.drawArc(arc, start, -100 * 16);
    } else {
        p.setFont(kit::bodyFont(15, 600));
        const QFontMetricsF fm(p.font());
        const qreal textWidth = fm.horizontalAdvance(text());
        const qreal total = textWidth + 10 + kIconSize;
        const qreal left = body.center().x() - total / 2;
        p.setPen(c.onSky);
        p.drawText(QRectF(left, 0, textWidth + 1, body.height()), Qt::AlignVCenter | Qt::AlignLeft,
                   text());
        m_icon.paint(
            p, QRectF(left + textWidth + 10, (body.height() - kIconSize) / 2, kIconSize, kIconSize),
            c.onSky);
    }
    if (hasFocus())
        kit::paintFocusRing(p, body.adjusted(-0.5, -0.5, 0.5, 0.5), kRadius);
}

DuruvavSecondaryButton::DuruvavSecondaryButton(Glyph leadingIcon, const QString &label,
                                               QWidget *parent)
    : KitButton(parent)
    , m_icon(std::move(leadingIcon))
{
    setText(label);
    setAccessibleName(label);
    setFixedHeight(DuruvavPrimaryButton::kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DuruvavSecondaryButton::setLabel(const QString &label)
{
    setText(label);
    setAccessibleName(label);
    update();
}

QSize DuruvavSecondaryButton::sizeHint() const
{
    const QFontMetrics fm(kit::bodyFont(17, 500));
    return {fm.horizontalAdvance(text()) + kIconSize + 10 + 48, DuruvavPrimaryButton::kHeight};
}

QSize DuruvavSecondaryButton::minimumSizeHint() const
{
    return {120, DuruvavPrimaryButton::kHeight};
}

void DuruvavSecondaryButton::paintEvent(QPaintEvent *)
{
    const auto &c = AppThemeColors::of(this);
    const DuruvavAuthPalette palette = DuruvavAuthPalette::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(palette.secondaryBorder, 1));
    p.setBrush(isDown() || isHovered() ? c.surfaceVariant : palette.secondaryFill);
    p.drawRoundedRect(body, kRadius, kRadius);

    p.setFont(kit::bodyFont(17, 500));
    const QFontMetricsF fm(p.font());
    const qreal textWidth = fm.horizontalAdvance(text());
    const qreal total = (m_icon.isNull() ? 0 : kIconSize + 10) + textWidth;
    qreal left = body.center().x() - total / 2;
    const QColor ink = isEnabled() ? c.textPrimary : c.textDisabled;
    if (!m_icon.isNull()) {
        m_icon.paint(p, QRectF(left, (height() - kIconSize) / 2.0, kIconSize, kIconSize), ink);
        left += kIconSize + 10;
    }
    p.setPen(ink);
    p.drawText(QRectF(left, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    if (hasFocus())
        kit::paintFocusRing(p, body, kRadius);
}

} // namespace brisq::app
