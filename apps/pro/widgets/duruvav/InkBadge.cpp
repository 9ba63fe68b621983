#include "apps/pro/widgets/duruvav/InkBadge.h"

#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QPainter>

namespace brisq::app {

namespace {
constexpr int kIcon = 14;
constexpr int kPadX = 12;
constexpr int kGap = 8;
constexpr int kHeight = 30;
} // namespace

InkBadge::InkBadge(Glyph icon, const QString &label, QWidget *parent)
    : QWidget(parent)
    , m_icon(std::move(icon))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setLabel(label);
}

void InkBadge::setLabel(const QString &label)
{
    m_label = label;
    setAccessibleName(label);
    updateGeometry();
    adjustSize();
    update();
}

QFont InkBadge::labelFont() const
{
    return kit::styleFont(shared::AppFonts::mono(QColor(), 10.5, 1.6, 500));
}

QSize InkBadge::sizeHint() const
{
    const QFontMetrics fm(labelFont());
    return {kPadX * 2 + kIcon + kGap + fm.horizontalAdvance(kit::labelText(m_label)), kHeight};
}

void InkBadge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Ink is the light theme's, in both themes: the badge sits on a photograph.
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    p.setBrush(QColor(0x1B, 0x19, 0x17, 140));
    const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.drawRoundedRect(body, body.height() / 2, body.height() / 2);
    m_icon.paint(p, QRectF(kPadX, (height() - kIcon) / 2.0, kIcon, kIcon),
                 QColor(0xF2, 0xC4, 0x6B));
    p.setFont(labelFont());
    p.setPen(Qt::white);
    p.drawText(QRectF(kPadX + kIcon + kGap, 0, width() - kPadX * 2 - kIcon - kGap + 2, height()),
               Qt::AlignVCenter | Qt::AlignLeft, kit::labelText(m_label));
}

} // namespace brisq::app
