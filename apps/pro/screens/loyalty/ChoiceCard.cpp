/*
 * Paints a clickable card with a one-line title over a word-wrapped subtitle, and reports the
 * height that subtitle needs at a given width. heightForWidth and paintEvent use the same padding,
 * title font and heading gap, so the measured height matches what is drawn. Selection is only a
 * flag set through setSelected; a click never changes it.
 */
#include "apps/pro/screens/loyalty/ChoiceCard.h"

#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/LoyaltyEditorStyles.h"

#include <QFontMetrics>
#include <QPainter>

namespace brisq::app::loyalty {

namespace {

QRect textBox(const QRect &outer)
{
    return outer.marginsRemoved(st::loyaltyEditor.choicePadding);
}

int subtitleHeight(const QString &subtitle, int width)
{
    const QFontMetrics metrics(st::loyaltyEditor.subtitle.font());
    return metrics.boundingRect(QRect(0, 0, std::max(1, width), 10000), Qt::TextWordWrap, subtitle)
        .height();
}

} // namespace

ChoiceCard::ChoiceCard(const QString &title, const QString &subtitle, QWidget *parent)
    : QAbstractButton(parent)
    , m_title(title)
    , m_subtitle(subtitle)
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(title);
    setCheckable(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ChoiceCard::setSelected(bool selected)
{
    // An unchanged value neither repaints nor changes anything.
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

void ChoiceCard::setSubtitle(const QString &subtitle)
{
    if (m_subtitle == subtitle)
        return;
    m_subtitle = subtitle;
    // A new subtitle can wrap to a different number of lines, so the layout is told to ask for the
    // height again.
    updateGeometry();
    update();
}

QSize ChoiceCard::sizeHint() const
{
    // The preferred width is fixed at 240, and the height comes from heightForWidth at that width.
    const int width = 240;
    return {width, heightForWidth(width)};
}

int ChoiceCard::heightForWidth(int width) const
{
    const QMargins &padding = st::loyaltyEditor.choicePadding;
    const int inner = width - padding.left() - padding.right();
    const QFontMetrics title(st::font::bodyStrong.font());
    return padding.top() + title.height() + st::loyaltyEditor.headingGap +
           subtitleHeight(m_subtitle, inner) + padding.bottom();
}

void ChoiceCard::paintEvent(QPaintEvent *)
{
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The rectangle is inset by half the pen width so the stroke stays inside the widget. A
    // selected border of 1.5 is inset by 0.75 on each side.
    const double border = m_selected ? 1.5 : 1.0;
    p.setPen(QPen(m_selected ? c.accent : c.border, border));
    p.setBrush(m_selected ? c.accentContainer : c.surface);
    p.drawRoundedRect(QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2),
                      st::loyaltyEditor.choiceRadius, st::loyaltyEditor.choiceRadius);
    const QRect box = textBox(rect());
    p.setFont(st::font::bodyStrong.font());
    p.setPen(c.textPrimary);
    const QFontMetrics title(p.font());
    // The title is kept to one line and elided at the right to the box's width.
    p.drawText(QRect(box.left(), box.top(), box.width(), title.height()), Qt::AlignLeft,
               title.elidedText(m_title, Qt::ElideRight, box.width()));
    p.setFont(st::loyaltyEditor.subtitle.font());
    p.setPen(c.textSecondary);
    // The subtitle starts below the title's line plus headingGap, matching the sum used in
    // heightForWidth.
    p.drawText(QRect(box.left(), box.top() + title.height() + st::loyaltyEditor.headingGap, box.width(),
                     box.height()),
               Qt::TextWordWrap, m_subtitle);
}

} // namespace brisq::app::loyalty
