#include "apps/pro/widgets/duruvav/DuruvavHeaderBell.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

namespace brisq::app {

// The badge with its border: the text in its padding, at least the minimum width.
QSizeF DuruvavHeaderBell::badgeSize(const QString &text) const
{
    const st::HeaderBellStyle &s = *m_style;
    const QFontMetricsF metrics(s.count.font());
    return {qMax(s.badgeMinWidth, metrics.horizontalAdvance(text) + 2 * s.badgePaddingH) +
                2 * s.badgeBorder,
            metrics.height() + 2 * s.badgePaddingV + 2 * s.badgeBorder};
}

// Where a one-figure badge starts. A wider one ("99+") grows outwards from there rather than
// over the bell, and the button widens to hold it.
double DuruvavHeaderBell::badgeLeft() const
{
    return m_style->square + m_style->outside - badgeSize(QStringLiteral("0")).width();
}

DuruvavHeaderBell::DuruvavHeaderBell(int unread, QWidget *parent, const st::HeaderBellStyle &style)
    : KitButton(parent)
    , m_style(&style)
    , m_unread(unread)
{
    AppLocalizationsX::onLanguageChanged(
        this, [this]() { setAccessibleName(common::notificationsLabel()); });
    setUnread(unread);
}

QString DuruvavHeaderBell::badgeText(int unread)
{
    if (unread <= 0)
        return {};
    return unread > 99 ? QStringLiteral("99+") : QString::number(unread);
}

void DuruvavHeaderBell::setUnread(int unread)
{
    m_unread = unread;
    const QString text = badgeText(unread);
    setAccessibleDescription(text);
    const double badgeRight = text.isEmpty() ? 0 : badgeLeft() + badgeSize(text).width();
    const int side = m_style->square + m_style->outside;
    setFixedSize(qMax(side, qCeil(badgeRight)), side);
    update();
}

void DuruvavHeaderBell::paintEvent(QPaintEvent *)
{
    const st::HeaderBellStyle &s = *m_style;
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF square(0.5, s.outside + 0.5, s.square - 1, s.square - 1);
    p.setPen(QPen(c.border, 1));
    p.setBrush(isHovered() || isDown() ? c.surfaceVariant : c.surface);
    p.drawRoundedRect(square, s.radius, s.radius);
    paintKitIcon(p, KitIcon::Bell,
                 QRectF(s.iconInset, s.outside + s.iconInset, s.iconSize, s.iconSize),
                 c.textPrimary);
    if (hasFocus())
        kit::paintFocusRing(p, square, s.radius);
    const QString text = badgeText(m_unread);
    if (text.isEmpty())
        return;
    const QRectF badge(QPointF(badgeLeft(), 0), badgeSize(text));
    const double half = s.badgeBorder / 2; // the pen straddles the outline
    p.setPen(QPen(c.background, s.badgeBorder));
    p.setBrush(c.danger);
    p.drawRoundedRect(badge.adjusted(half, half, -half, -half), s.badgeRadius, s.badgeRadius);
    p.setFont(s.count.font());
    p.setPen(QColor(Qt::white));
    p.drawText(badge, Qt::AlignCenter, text);
}

} // namespace brisq::app
