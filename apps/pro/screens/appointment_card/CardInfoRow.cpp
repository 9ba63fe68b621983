#include "apps/pro/screens/appointment_card/CardInfoRow.h"

#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QPainter>

#include <algorithm>

namespace brisq::app {

namespace {
const st::AppointmentCardStyle &cardStyle = st::appointmentCard;
}

CardInfoRow::CardInfoRow(KitIcon icon, const QString &label, const QString &value, bool tappable,
                         QWidget *parent)
    : KitButton(parent)
    , m_icon(icon)
    , m_label(label)
    , m_value(value)
    , m_tappable(tappable)
{
    setEnabled(tappable);
    setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(tappable ? Qt::StrongFocus : Qt::NoFocus);
    setAccessibleName(label + QStringLiteral(" : ") + value);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize CardInfoRow::sizeHint() const
{
    const int text = std::max(QFontMetrics(cardStyle.rowValue.font()).height(),
                              QFontMetrics(cardStyle.rowLabel.font()).height());
    const int height = std::max(text, cardStyle.rowIcon) + 2 * cardStyle.rowPaddingV + 1;
    const int label =
        QFontMetrics(cardStyle.rowLabel.font()).horizontalAdvance(kit::labelText(m_label));
    return {cardStyle.rowIcon + cardStyle.rowIconGap + label + cardStyle.rowValueGap +
                cardStyle.rowChevron,
            height};
}

QSize CardInfoRow::minimumSizeHint() const
{
    return sizeHint();
}

void CardInfoRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppThemeColors &colors = AppThemeColors::of(this);
    if (m_tappable && (isHovered() || isDown()))
        p.fillRect(rect(), colors.surfaceVariant);
    p.fillRect(QRect(0, height() - 1, width(), 1), colors.divider);
    const int centre = (height() - 1) / 2;
    paintKitIcon(p, m_icon,
                 QRectF(0, centre - cardStyle.rowIcon / 2.0, cardStyle.rowIcon, cardStyle.rowIcon),
                 colors.textSecondary);
    int right = width();
    if (m_tappable) {
        right -= cardStyle.rowChevron;
        paintKitIcon(p, KitIcon::ChevronRight,
                     QRectF(right, centre - cardStyle.rowChevron / 2.0, cardStyle.rowChevron,
                            cardStyle.rowChevron),
                     colors.textSecondary);
        right -= cardStyle.rowValueGap;
    }
    const int left = cardStyle.rowIcon + cardStyle.rowIconGap;
    const QString label = kit::labelText(m_label);
    const QFont labelFont = cardStyle.rowLabel.font();
    const int labelWidth = QFontMetrics(labelFont).horizontalAdvance(label);
    p.setFont(labelFont);
    p.setPen(colors.textSecondary);
    p.drawText(QRect(left, 0, labelWidth, height() - 1), Qt::AlignVCenter | Qt::AlignLeft, label);
    const QFont valueFont = cardStyle.rowValue.font();
    const int valueLeft = left + labelWidth + cardStyle.rowValueGap;
    const QString value =
        QFontMetrics(valueFont).elidedText(m_value, Qt::ElideRight, std::max(0, right - valueLeft));
    p.setFont(valueFont);
    p.setPen(colors.textPrimary);
    p.drawText(QRect(valueLeft, 0, std::max(0, right - valueLeft), height() - 1),
               Qt::AlignVCenter | Qt::AlignRight, value);
    if (hasFocus())
        kit::paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -2), 4);
}

} // namespace brisq::app
