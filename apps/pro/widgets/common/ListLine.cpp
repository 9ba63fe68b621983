#include "apps/pro/widgets/common/ListLine.h"

#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/TodayStyles.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"

#include <QHBoxLayout>
#include <QPainter>

namespace brisq::app {

ListLine::ListLine(QWidget *content, QWidget *trailing, QWidget *parent)
    : KitButton(parent)
{
    const st::PeriodListStyle &style = st::periodList;
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(style.linePadding.left(), style.linePadding.top(),
                            style.linePadding.right() + style.chevron + style.iconGap,
                            style.linePadding.bottom());
    row->setSpacing(style.iconGap);
    row->addWidget(content, 1);
    if (trailing)
        row->addWidget(trailing, 0, Qt::AlignVCenter);
}

QSize ListLine::minimumSizeHint() const
{
    return layout()->minimumSize();
}

void ListLine::paintEvent(QPaintEvent *)
{
    const st::PeriodListStyle &style = st::periodList;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppThemeColors &colors = AppThemeColors::of(this);
    if (isHovered() || isDown())
        p.fillRect(rect(), colors.surfaceVariant);
    paintKitIcon(p, KitIcon::ChevronRight,
                 QRectF(width() - style.linePadding.right() - style.chevron,
                        (height() - style.chevron) / 2.0, style.chevron, style.chevron),
                 colors.textSecondary);
    p.fillRect(QRect(0, height() - style.hairline, width(), style.hairline), colors.divider);
}

} // namespace brisq::app
