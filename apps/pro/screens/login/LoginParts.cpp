#include "apps/pro/screens/login/LoginParts.h"

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/AuthArt.h"
#include "apps/pro/widgets/duruvav/DuruvavAuthPalette.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace brisq::app {

LinkButton::LinkButton(QWidget *parent)
    : KitButton(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void LinkButton::setLabel(const QString &label)
{
    setText(label);
    setAccessibleName(label);
    updateGeometry();
    update();
}

QSize LinkButton::sizeHint() const
{
    const QFontMetrics fm(st::font::link.font());
    return {fm.horizontalAdvance(text()) + 4, fm.height() + 8};
}

void LinkButton::paintEvent(QPaintEvent *)
{
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    QFont font = st::font::link.font();
    font.setUnderline(true);
    p.setFont(font);
    p.setPen(isHovered() || isDown() ? c.textPrimary : c.textSecondary);
    p.drawText(rect(), Qt::AlignCenter, text());
    if (hasFocus())
        kit::paintFocusRing(p, QRectF(rect()), 4);
}

namespace {
// The compact panel: the palette's panel colour with rounded top corners.
class CompactPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal r = 22;
        QPainterPath path;
        const QRectF box(rect());
        path.moveTo(box.left(), box.bottom() + 1);
        path.lineTo(box.left(), box.top() + r);
        path.quadTo(box.topLeft(), QPointF(box.left() + r, box.top()));
        path.lineTo(box.right() - r + 1, box.top());
        path.quadTo(QPointF(box.right() + 1, box.top()), QPointF(box.right() + 1, box.top() + r));
        path.lineTo(box.right() + 1, box.bottom() + 1);
        path.closeSubpath();
        p.fillPath(path, DuruvavAuthPalette::of(this).panel);
    }
};
} // namespace

LoginCompactBody::LoginCompactBody(QWidget *parent)
    : QWidget(parent)
    , m_panel(new CompactPanel(this))
    , m_panelLayout(new QVBoxLayout(m_panel))
{
    m_panelLayout->setContentsMargins(24, 26, 24, 32);
    m_panelLayout->setSpacing(0);
    m_panel->installEventFilter(this);
}

void LoginCompactBody::setHero(QWidget *hero)
{
    m_hero = hero;
    if (hero) {
        hero->setParent(this);
        hero->show();
        m_panel->raise();
    }
    place();
}

void LoginCompactBody::setHeroHeight(int height)
{
    if (m_heroHeight == height)
        return;
    m_heroHeight = height;
    updateGeometry();
    place();
}

int LoginCompactBody::panelHeight() const
{
    QLayout *layout = m_panel->layout();
    const int forWidth = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width()) : -1;
    return forWidth > 0 ? forWidth : layout->totalSizeHint().height();
}

QSize LoginCompactBody::sizeHint() const
{
    return {m_panel->layout()->totalMinimumSize().width(), m_heroHeight - kOverlap + panelHeight()};
}

void LoginCompactBody::resizeEvent(QResizeEvent *)
{
    place();
}

bool LoginCompactBody::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_panel && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        place();
    }
    return QWidget::eventFilter(watched, event);
}

void LoginCompactBody::place()
{
    if (m_hero)
        m_hero->setGeometry(0, 0, width(), m_heroHeight);
    const int top = m_heroHeight - kOverlap;
    m_panel->setGeometry(0, top, width(), qMax(panelHeight(), height() - top));
}

LoginCard::LoginCard(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    const int pad = 42 + kShadow;
    m_layout->setContentsMargins(pad, pad, pad, pad);
    m_layout->setSpacing(0);
    setMaximumWidth(kMaxWidth + 2 * kShadow);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
}

QSize LoginCard::sizeHint() const
{
    const int width = kMaxWidth + 2 * kShadow;
    const int height = m_layout->hasHeightForWidth() ? m_layout->totalHeightForWidth(width)
                                                     : m_layout->totalSizeHint().height();
    return {width, height};
}

void LoginCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRectF box = QRectF(rect()).adjusted(kShadow, kShadow, -kShadow, -kShadow);
    const QColor shadow = kit::isDark() ? QColor(0, 0, 0, 120) : QColor(0x3A, 0x2A, 0x1A, 40);
    auth::paintSoftShadow(p, box, 10, shadow, 18, QPointF(0, 6));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(DuruvavAuthPalette::of(this).panel);
    p.drawRoundedRect(box, 10, 10);
}

} // namespace brisq::app
