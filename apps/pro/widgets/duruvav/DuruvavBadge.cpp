#include "apps/pro/widgets/duruvav/DuruvavBadge.h"

#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QFontMetricsF>
#include <QPainter>

namespace brisq::app {

DuruvavBadge::DuruvavBadge(const QString &text, KitColor textColor, KitColor background, bool dense,
                           QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_textColor(textColor)
    , m_background(background)
    , m_dense(dense)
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

QFont DuruvavBadge::font() const
{
    return kit::styleFont(shared::AppFonts::mono(QColor(), m_dense ? 8.5 : 9.5, 0.7, 400));
}

QMargins DuruvavBadge::padding() const
{
    return m_dense ? QMargins(5, 3, 5, 3) : QMargins(8, 5, 8, 5);
}

QSize DuruvavBadge::sizeHint() const
{
    const QFontMetricsF fm(font());
    const QMargins pad = padding();
    return {qCeil(fm.horizontalAdvance(kit::labelText(m_text))) + pad.left() + pad.right(),
            qCeil(fm.height()) + pad.top() + pad.bottom()};
}

void DuruvavBadge::paintEvent(QPaintEvent *)
{
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_background.resolve(c));
    p.drawRoundedRect(QRectF(rect()), 3, 3);
    p.setFont(font());
    p.setPen(m_textColor.resolve(c));
    p.drawText(rect().marginsRemoved(padding()), Qt::AlignCenter, kit::labelText(m_text));
}

} // namespace brisq::app
