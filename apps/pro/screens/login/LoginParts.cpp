/*
 * Holds the login screen's building blocks. LinkButton is an underlined text button sized to its
 * label. LoginCompactBody stacks a hero widget at the top with a rounded panel overlapping its
 * bottom by st::login.panelOverlap, and places both again on resize, on a new hero height and when
 * the panel's layout asks for it. LoginCard is a width-capped rounded card whose margins leave
 * room for the soft shadow it paints around itself.
 */
#include "apps/pro/screens/login/LoginParts.h"

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/theme/ScreenStyles.h"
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
    // The size is fixed to sizeHint, which follows the label's text.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void LinkButton::setLabel(const QString &label)
{
    // The accessible name follows the visible label, and the geometry is asked for again since the
    // width depends on the text.
    setText(label);
    setAccessibleName(label);
    updateGeometry();
    update();
}

QSize LinkButton::sizeHint() const
{
    const QFontMetrics fm(st::font::link.font());
    // The label's advance plus horizontal padding on both sides, and the line height plus vertical
    // padding on both sides.
    return {fm.horizontalAdvance(text()) + 2 * st::login.linkPaddingH,
            fm.height() + 2 * st::login.linkPaddingV};
}

void LinkButton::paintEvent(QPaintEvent *)
{
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    QFont font = st::font::link.font();
    font.setUnderline(true);
    p.setFont(font);
    // Hover or press shows the primary text colour; otherwise the secondary one.
    p.setPen(isHovered() || isDown() ? c.textPrimary : c.textSecondary);
    p.drawText(rect(), Qt::AlignCenter, text());
    if (hasFocus())
        kit::paintFocusRing(p, QRectF(rect()), st::login.linkFocusRadius);
}

namespace {
// The compact panel: the palette's panel colour with rounded top corners.
class CompactPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The outline runs straight up both sides and across the bottom, with the two top corners
    // rounded by quadratic curves of radius panelRadius.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal r = st::login.panelRadius;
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
    // The panel's layout holds the caller's content; its padding comes from the login style.
    m_panelLayout->setContentsMargins(st::login.panelPadding);
    m_panelLayout->setSpacing(0);
    // The filter catches the panel's LayoutRequest, so a change to its content resizes and places
    // the body again.
    m_panel->installEventFilter(this);
}

// A null hero leaves the old one's rect unchanged and places only the panel.
void LoginCompactBody::setHero(QWidget *hero)
{
    m_hero = hero;
    if (hero) {
        hero->setParent(this);
        hero->show();
        // The panel is raised above the hero so the overlapping strip shows the panel, not the
        // hero.
        m_panel->raise();
    }
    place();
}

void LoginCompactBody::setHeroHeight(int height)
{
    // An unchanged height skips the relayout.
    if (m_heroHeight == height)
        return;
    m_heroHeight = height;
    updateGeometry();
    place();
}

// Prefers the height for the current width when the layout supports it and gives a positive value;
// otherwise the layout's preferred height.
int LoginCompactBody::panelHeight() const
{
    QLayout *layout = m_panel->layout();
    const int forWidth = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width()) : -1;
    return forWidth > 0 ? forWidth : layout->totalSizeHint().height();
}

QSize LoginCompactBody::sizeHint() const
{
    // A 200-pixel hero, a 24-pixel overlap and a 300-pixel panel give a preferred height of 200 −
    // 24 + 300 = 476.
    return {m_panel->layout()->totalMinimumSize().width(),
            m_heroHeight - st::login.panelOverlap + panelHeight()};
}

void LoginCompactBody::resizeEvent(QResizeEvent *)
{
    place();
}

bool LoginCompactBody::eventFilter(QObject *watched, QEvent *event)
{
    // A LayoutRequest on the panel means its content changed size, so the body's own hint and the
    // placement are redone.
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
    const int top = m_heroHeight - st::login.panelOverlap;
    // The panel starts overlap pixels above the hero's bottom and reaches at least to the body's
    // bottom. In a 600-pixel body with top 176 and a 300-pixel panel, it gets 424 pixels.
    m_panel->setGeometry(0, top, width(), qMax(panelHeight(), height() - top));
}

LoginCard::LoginCard(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    // Each margin is the padding plus the shadow room, so the content sits inside the painted
    // card.
    const int pad = st::login.cardPadding + st::login.cardShadowRoom;
    m_layout->setContentsMargins(pad, pad, pad, pad);
    m_layout->setSpacing(0);
    setMaximumWidth(st::login.cardMaxWidth + 2 * st::login.cardShadowRoom);
    // Expands in width up to the cap but never grows taller than its hint.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
}

QSize LoginCard::sizeHint() const
{
    // Always asks for the full capped width; the height is the layout's height at that width when
    // it supports one.
    const int width = st::login.cardMaxWidth + 2 * st::login.cardShadowRoom;
    const int height = m_layout->hasHeightForWidth() ? m_layout->totalHeightForWidth(width)
                                                     : m_layout->totalSizeHint().height();
    return {width, height};
}

void LoginCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const st::LoginStyle &s = st::login;
    const int room = s.cardShadowRoom;
    // The card is inset by the shadow room on every side, and the shadow is painted into that
    // room.
    const QRectF box = QRectF(rect()).adjusted(room, room, -room, -room);
    // A stronger black shadow on dark themes; a faint warm one on light themes.
    const QColor shadow = kit::isDark() ? QColor(0, 0, 0, 120) : QColor(0x3A, 0x2A, 0x1A, 40);
    auth::paintSoftShadow(p, box, s.cardRadius, shadow, s.cardShadowBlur,
                          QPointF(0, s.cardShadowDrop));
    // Antialiasing is turned on only after the shadow, for the card's rounded outline.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(DuruvavAuthPalette::of(this).panel);
    p.drawRoundedRect(box, s.cardRadius, s.cardRadius);
}

} // namespace brisq::app
