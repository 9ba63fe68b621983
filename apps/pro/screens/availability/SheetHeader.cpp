/*
 * A sheet's title bar: the title label takes the stretch of the row and the replay-help button
 * sits at its right edge, its clicks passed on as helpClicked. The bottom margin leaves a gap
 * under the title, and paintEvent draws a one-pixel divider along the bottom row of pixels.
 */
#include "apps/pro/screens/availability/SheetHeader.h"

#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/tour/ReplayHelpButton.h"
#include "apps/pro/widgets/common/LabelText.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace brisq::app::availability {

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
    // A signal-to-signal connection: each click of the help button emits helpClicked directly.
    connect(m_help, &QAbstractButton::clicked, this, &SheetHeader::helpClicked);
    // The title's colour is set again on every theme change, so it always uses the current theme's
    // textPrimary.
    kit::onThemeChanged(
        this, [this] { setLabelTextColor(m_title, AppThemeColors::of(this).textPrimary); });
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

} // namespace brisq::app::availability
