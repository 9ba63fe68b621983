/*
 * Draws a share card into the widget by handing paintShareCard a painter that is scaled and
 * centred to fit. The size hint and height-for-width both come from shareCardSize, so the layout
 * keeps the aspect ratio of the format chosen in the options.
 */
#include "apps/pro/widgets/share_card/AvailabilityShareCard.h"

#include "apps/pro/widgets/share_card/ShareCardPainter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace brisq::app {

AvailabilityShareCard::AvailabilityShareCard(ShareCardContent content, QWidget *parent)
    : QWidget(parent)
    , m_content(std::move(content))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void AvailabilityShareCard::setContent(ShareCardContent content)
{
    // Compared before the move, while the old options can still be read. Only a change of format
    // asks the layout again; every other change just repaints.
    const bool resized = shareCardSize(content.options) != shareCardSize(m_content.options);
    m_content = std::move(content);
    if (resized)
        updateGeometry();
    update();
}

QSize AvailabilityShareCard::sizeHint() const
{
    return shareCardSize(m_content.options);
}

int AvailabilityShareCard::heightForWidth(int width) const
{
    const QSize card = shareCardSize(m_content.options);
    // Keeps the format's ratio: a 420×525 card given a width of 210 asks for lround(210 × 525 /
    // 420) = 263 pixels.
    return int(std::lround(double(width) * card.height() / card.width()));
}

void AvailabilityShareCard::paintEvent(QPaintEvent *)
{
    const QSizeF card = shareCardSize(m_content.options);
    // The smaller ratio keeps the whole card visible. For example, a 420×525 card in a 210×400
    // widget scales by min(0.5, 0.76) = 0.5, and the 137.5 pixels of height left over are split
    // evenly above and below by the translation. A zero-sized widget gives a scale of 0 and paints
    // nothing.
    const double scale = std::min(width() / card.width(), height() / card.height());
    if (scale <= 0)
        return;
    QPainter painter(this);
    painter.translate((width() - card.width() * scale) / 2, (height() - card.height() * scale) / 2);
    painter.scale(scale, scale);
    paintShareCard(painter, m_content);
}

} // namespace brisq::app
