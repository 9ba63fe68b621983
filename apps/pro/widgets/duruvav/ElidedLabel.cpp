/*
 * Paints a one-line QLabel's text cut with a trailing ellipsis to fit its contents width, while
 * text() keeps the whole string; its minimum width is one ellipsis plus the margins.
 */
#include "apps/pro/widgets/duruvav/ElidedLabel.h"

#include <QPainter>

namespace brisq::app {

ElidedLabel::ElidedLabel(QWidget *parent)
    : QLabel(parent)
{
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QMargins margins = contentsMargins();
    return {fontMetrics().horizontalAdvance(QStringLiteral("…")) + margins.left() + margins.right(),
            QLabel::minimumSizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    const QRect box = contentsRect();
    // The text is elided to the contents width, so it never spills into the margins.
    p.drawText(box, int(alignment()) | Qt::TextSingleLine,
               fontMetrics().elidedText(text(), Qt::ElideRight, box.width()));
}

} // namespace brisq::app
