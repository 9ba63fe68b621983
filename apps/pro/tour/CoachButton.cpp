/*
 * Sizes and paints a coach-mark card's button by its kind. A primary button is a rounded rectangle
 * filled with the tour colour, darkened while pressed or hovered, with a white label. A skip
 * button is bare text in the theme's text colour at reduced alpha. Either kind draws a dotted
 * outline while it has focus.
 */
#include "apps/pro/tour/CoachButton.h"

#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/KitStyles.h"

#include <QFontMetrics>
#include <QPainter>

namespace brisq::app {

CoachButton::CoachButton(Kind kind, const QString &text, QWidget *parent)
    : KitButton(parent)
    , m_kind(kind)
{
    setText(text);
    setFont(kind == Kind::Primary ? st::coachMark.primary.font() : st::coachMark.skip.font());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize CoachButton::sizeHint() const
{
    const auto &s = st::coachMark;
    const QFontMetrics metrics(font());
    const QSize text(metrics.horizontalAdvance(this->text()), metrics.height());
    // Skip has no padding of its own: 8 extra pixels per axis leave 4 around its text.
    if (m_kind == Kind::Skip)
        return text + QSize(8, 8);
    return text + QSize(s.primaryPadding.left() + s.primaryPadding.right(),
                        s.primaryPadding.top() + s.primaryPadding.bottom());
}

void CoachButton::paintEvent(QPaintEvent *)
{
    const auto &s = st::coachMark;
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor text = Qt::white;
    if (m_kind == Kind::Primary) {
        QColor fill = QColor::fromRgba(s.tourColor);
        if (isDown() || isHovered())
            fill = fill.darker(110);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()), s.primaryRadius, s.primaryRadius);
    } else {
        text = c.textPrimary;
        // Hover sets the skip text's alpha to 0.6 in place of skipOpacity.
        text.setAlphaF(float(isHovered() ? 0.6 : s.skipOpacity));
    }
    if (hasFocus()) {
        p.setPen(QPen(c.textSecondary, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // The half-pixel inset puts the 1 px dotted pen on whole pixels, so the widget's edge does
        // not clip the focus ring.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), s.primaryRadius,
                          s.primaryRadius);
    }
    p.setPen(text);
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, this->text());
}

} // namespace brisq::app
