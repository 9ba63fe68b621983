/*
 * Draws one fact row of the appointment card as a button. The constructor sets clicks, focus and
 * cursor from the tappable flag. sizeHint works out the smallest useful size from the shared card
 * style. paintEvent places, from left to right, the icon, the label, the value set against the
 * right edge and, for a tappable row, a chevron, and draws a divider in the bottom pixel. The size
 * hint leaves the value's width out, since painting shortens the value with an ellipsis to
 * whatever width remains.
 */
#include "apps/pro/screens/appointment_card/CardInfoRow.h"

#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QPainter>

#include <algorithm>

namespace brisq::app {

namespace {
const st::AppointmentCardStyle &rowStyle = st::appointmentCard;
}

CardInfoRow::CardInfoRow(KitIcon icon, const QString &label, const QString &value, bool tappable,
                         QWidget *parent)
    : KitButton(parent)
    , m_icon(icon)
    , m_label(label)
    , m_value(value)
    , m_tappable(tappable)
{
    // A row that cannot be tapped is disabled, so it never emits clicks, and it takes no focus, so
    // keyboard navigation skips it.
    setEnabled(tappable);
    setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(tappable ? Qt::StrongFocus : Qt::NoFocus);
    // Label and value are joined so that assistive tools read the fact whole, not only its
    // caption.
    setAccessibleName(label + QStringLiteral(" : ") + value);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize CardInfoRow::sizeHint() const
{
    const int text = std::max(QFontMetrics(rowStyle.rowValue.font()).height(),
                              QFontMetrics(rowStyle.rowLabel.font()).height());
    // The taller of the two text lines or the icon, plus padding above and below, plus one pixel
    // for the divider drawn at the bottom.
    const int height = std::max(text, rowStyle.rowIcon) + 2 * rowStyle.rowPaddingV + 1;
    // The width counts the label as it is shown, through kit::labelText, but not the value. The
    // chevron's width is counted even for a row that cannot be tapped.
    const int label =
        QFontMetrics(rowStyle.rowLabel.font()).horizontalAdvance(kit::labelText(m_label));
    return {rowStyle.rowIcon + rowStyle.rowIconGap + label + rowStyle.rowValueGap +
                rowStyle.rowChevron,
            height};
}

QSize CardInfoRow::minimumSizeHint() const
{
    // Layouts may never squeeze the row below the icon, the label and the chevron slot.
    return sizeHint();
}

void CardInfoRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppThemeColors &colors = AppThemeColors::of(this);
    // Only tappable rows react to hover or press.
    if (m_tappable && (isHovered() || isDown()))
        p.fillRect(rect(), colors.surfaceVariant);
    p.fillRect(QRect(0, height() - 1, width(), 1), colors.divider);
    // The centre leaves out the divider pixel, so content centres in the area above it. For
    // example, a height of 49 gives a centre of 24.
    const int centre = (height() - 1) / 2;
    paintKitIcon(p, m_icon,
                 QRectF(0, centre - rowStyle.rowIcon / 2.0, rowStyle.rowIcon, rowStyle.rowIcon),
                 colors.textSecondary);
    // The value's right bound moves in by the chevron and its gap only when a chevron is drawn.
    int right = width();
    if (m_tappable) {
        right -= rowStyle.rowChevron;
        paintKitIcon(p, KitIcon::ChevronRight,
                     QRectF(right, centre - rowStyle.rowChevron / 2.0, rowStyle.rowChevron,
                            rowStyle.rowChevron),
                     colors.textSecondary);
        right -= rowStyle.rowValueGap;
    }
    const int left = rowStyle.rowIcon + rowStyle.rowIconGap;
    const QString label = kit::labelText(m_label);
    const QFont labelFont = rowStyle.rowLabel.font();
    const int labelWidth = QFontMetrics(labelFont).horizontalAdvance(label);
    p.setFont(labelFont);
    p.setPen(colors.textSecondary);
    p.drawText(QRect(left, 0, labelWidth, height() - 1), Qt::AlignVCenter | Qt::AlignLeft, label);
    const QFont valueFont = rowStyle.rowValue.font();
    const int valueLeft = left + labelWidth + rowStyle.rowValueGap;
    // The value is cut to the space between the label and the right bound. std::max keeps the
    // width from going negative when the label already fills the row.
    const QString value =
        QFontMetrics(valueFont).elidedText(m_value, Qt::ElideRight, std::max(0, right - valueLeft));
    p.setFont(valueFont);
    p.setPen(colors.textPrimary);
    p.drawText(QRect(valueLeft, 0, std::max(0, right - valueLeft), height() - 1),
               Qt::AlignVCenter | Qt::AlignRight, value);
    // The ring is inset by 2 at the bottom so it stays clear of the divider.
    if (hasFocus())
        kit::paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -2), 4);
}

} // namespace brisq::app
