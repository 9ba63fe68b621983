#include "apps/pro/widgets/duruvav/DuruvavHeaderBell.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

namespace brisq::app {

namespace {
constexpr int kSquare = 38;
constexpr int kOutside = 4;

QFont badgeFont()
{
    return st::font::bellCount.font();
}

// The badge with its 2-pixel border: the text in 4 × 2 of padding, at least 18 wide.
QSizeF badgeSize(const QString &text)
{
    const QFontMetricsF metrics(badgeFont());
    return {qMax(18.0, metrics.horizontalAdvance(text) + 8) + 4, metrics.height() + 4 + 4};
}

// Where a one-figure badge starts. A wider one ("99+") grows outwards from there rather than
// over the bell, and the button widens to hold it.
double badgeLeft()
{
    return kSquare + kOutside - badgeSize(QStringLiteral("0")).width();
}
} // namespace

DuruvavHeaderBell::DuruvavHeaderBell(int unread, QWidget *parent)
    : KitButton(parent)
    , m_unread(unread)
{
    AppLocalizationsX::onLanguageChanged(this, [this]() {
        setAccessibleName(
            pickText(QStringLiteral("Notifications"), QStringLiteral("Notificaciones")));
    });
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
    setFixedSize(qMax(kSquare + kOutside, qCeil(badgeRight)), kSquare + kOutside);
    update();
}

void DuruvavHeaderBell::paintEvent(QPaintEvent *)
{
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF square(0.5, kOutside + 0.5, kSquare - 1, kSquare - 1);
    p.setPen(QPen(c.border, 1));
    p.setBrush(isHovered() || isDown() ? c.surfaceVariant : c.surface);
    p.drawRoundedRect(square, 6, 6);
    paintKitIcon(p, KitIcon::Bell, QRectF(10, kOutside + 10, 18, 18), c.textPrimary);
    if (hasFocus())
        kit::paintFocusRing(p, square, 6);
    const QString text = badgeText(m_unread);
    if (text.isEmpty())
        return;
    const QRectF badge(QPointF(badgeLeft(), 0), badgeSize(text));
    p.setPen(QPen(c.background, 2));
    p.setBrush(c.danger);
    p.drawRoundedRect(badge.adjusted(1, 1, -1, -1), 9, 9);
    p.setFont(badgeFont());
    p.setPen(QColor(Qt::white));
    p.drawText(badge, Qt::AlignCenter, text);
}

} // namespace brisq::app
