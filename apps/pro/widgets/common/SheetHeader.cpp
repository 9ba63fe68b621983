#include "apps/pro/widgets/common/SheetHeader.h"

#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/tour/ReplayHelpButton.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace brisq::app {

SheetHeader::SheetHeader(QWidget *parent)
    : QWidget(parent)
    , m_title(new QLabel(this))
    , m_help(replayHelpButton(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, st::availability.headerGap);
    m_title->setObjectName(QStringLiteral("sheetTitle"));
    m_title->setFont(st::font::appBarTitle.font());
    row->addWidget(m_title, 1);
    m_help->setObjectName(QStringLiteral("sheetHelp"));
    row->addWidget(m_help);
    connect(m_help, &QAbstractButton::clicked, this, &SheetHeader::helpClicked);
    setThemedTextColor(m_title, &AppThemeColors::textPrimary);
}

void SheetHeader::setTitle(const QString &title)
{
    m_title->setText(title);
}

void SheetHeader::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(QRect(0, height() - 1, width(), 1), AppThemeColors::of(this).divider);
}

} // namespace brisq::app
