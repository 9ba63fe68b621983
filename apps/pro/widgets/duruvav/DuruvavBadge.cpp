#include "apps/pro/widgets/duruvav/DuruvavBadge.h"

#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QFontMetricsF>
#include <QPainter>

namespace brisq::app {

DuruvavBadge::DuruvavBadge(const QString &text, KitColor textColor, KitColor background, bool dense,
                           QWidget *parent)
    : QWidget(parent)
    , m_style(dense ? &st::badgeDense : &st::badge)
    , m_text(text)
    , m_textColor(textColor)
    , m_background(background)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text);
}

DuruvavBadge::DuruvavBadge(const st::BadgeStyle &style, Glyph icon, const QString &text,
                           QWidget *parent)
    : QWidget(parent)
    , m_style(&style)
    , m_icon(std::move(icon))
    , m_text(text)
    , m_textColor(QColor::fromRgba(style.text))
    , m_background(QColor::fromRgba(style.background))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text);
}

void DuruvavBadge::setText(const QString &text)
{
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void DuruvavBadge::setColors(KitColor textColor, KitColor background)
{
    m_textColor = textColor;
    m_background = background;
    update();
}

QSize DuruvavBadge::textBadgeSize(const QString &text, bool dense)
{
    const st::BadgeStyle &s = dense ? st::badgeDense : st::badge;
    const QFontMetricsF fm(s.font.font());
    const QMargins &pad = s.padding;
    return {qCeil(fm.horizontalAdvance(kit::labelText(text))) + pad.left() + pad.right(),
            s.height > 0 ? s.height : qCeil(fm.height()) + pad.top() + pad.bottom()};
}

void DuruvavBadge::paintTextBadge(QPainter &painter, const QPoint &topLeft, const QString &text,
                                  const QColor &textColor, const QColor &background, bool dense)
{
    const st::BadgeStyle &s = dense ? st::badgeDense : st::badge;
    const QRect box(topLeft, textBadgeSize(text, dense));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    painter.drawRoundedRect(QRectF(box), s.radius, s.radius);
    painter.setFont(s.font.font());
    painter.setPen(textColor);
    painter.drawText(box.marginsRemoved(s.padding), Qt::AlignCenter, kit::labelText(text));
    painter.restore();
}

QSize DuruvavBadge::sizeHint() const
{
    if (m_icon.isNull() && (m_style == &st::badge || m_style == &st::badgeDense))
        return textBadgeSize(m_text, m_style == &st::badgeDense);
    const st::BadgeStyle &s = *m_style;
    const QFontMetricsF fm(s.font.font());
    const QMargins &pad = s.padding;
    const int icon = m_icon.isNull() ? 0 : s.iconSize + s.iconGap;
    return {qCeil(fm.horizontalAdvance(kit::labelText(m_text))) + icon + pad.left() + pad.right(),
            s.height > 0 ? s.height : qCeil(fm.height()) + pad.top() + pad.bottom()};
}

void DuruvavBadge::paintEvent(QPaintEvent *)
{
    const st::BadgeStyle &s = *m_style;
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF body(rect());
    if (s.border != 0) {
        body.adjust(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(QColor::fromRgba(s.border), 1));
    } else {
        p.setPen(Qt::NoPen);
    }
    p.setBrush(m_background.resolve(c));
    const qreal radius = s.radius == st::kPillRadius ? body.height() / 2 : s.radius;
    p.drawRoundedRect(body, radius, radius);
    p.setFont(s.font.font());
    p.setPen(m_textColor.resolve(c));
    const QMargins &pad = s.padding;
    if (m_icon.isNull()) {
        p.drawText(rect().marginsRemoved(pad), Qt::AlignCenter, kit::labelText(m_text));
        return;
    }
    m_icon.paint(p, QRectF(pad.left(), (height() - s.iconSize) / 2.0, s.iconSize, s.iconSize),
                 QColor::fromRgba(s.icon));
    const int textLeft = pad.left() + s.iconSize + s.iconGap;
    p.drawText(QRectF(textLeft, 0, width() - textLeft - pad.right() + 2, height()),
               Qt::AlignVCenter | Qt::AlignLeft, kit::labelText(m_text));
}

} // namespace brisq::app
