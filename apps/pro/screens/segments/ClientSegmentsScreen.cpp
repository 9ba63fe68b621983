/*
 * Builds the "my clients" page around one ClientSegmentsWidget. The widget gets the owner id, an
 * empty member id, a period ending at the salon's current time and starting 30 days earlier, and
 * the at-risk tab as its first tab. The widget sits in a padded column inside pageScroller, under
 * a listPageBar carrying the segments title, and the page paints its own theme background.
 */
#include "apps/pro/screens/segments/ClientSegmentsScreen.h"

#include "apps/pro/l10n/segments/SegmentTexts.h"
#include "apps/pro/screens/segments/ClientSegmentsWidget.h"
#include "apps/pro/screens/segments/SegmentParts.h"
#include "apps/pro/theme/ClientSegmentsStyles.h"
#include "apps/pro/utils/SalonZone.h"
#include "apps/pro/widgets/common/ListPageBar.h"

#include <QPainter>
#include <QVBoxLayout>

namespace brisq::app::segments {

namespace {

constexpr int kPeriodDays = 30;

// The range is computed once, when the screen is built, so a screen left open keeps the same
// period and does not slide with the clock.
ClientSegmentsArgs screenArgs(QString ownerId)
{
    const QDateTime now = salonNow();
    return {.proId = std::move(ownerId),
            .employeeId = QString(),
            .range = {now.addDays(-kPeriodDays), now},
            .refreshTick = 0,
            .initialTab = 2};
}

} // namespace

ClientSegmentsScreen::ClientSegmentsScreen(QString ownerId, QWidget *parent)
    : QWidget(parent)
    , m_block(new ClientSegmentsWidget(screenArgs(std::move(ownerId))))
{
    setObjectName(QStringLiteral("ClientSegmentsScreen"));
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    const int padding = st::clientSegments.pagePadding;
    column->setContentsMargins(padding, padding, padding, padding);
    column->addWidget(m_block);
    // The stretch keeps the block at the top when the page is taller than the block.
    column->addStretch(1);
    QWidget *scroller = pageScroller(inner);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(listPageBar(this, segmentsPageTitle()));
    // Stretch factor 1 gives the scroller all the height left under the bar.
    layout->addWidget(scroller, 1);
}

void ClientSegmentsScreen::paintEvent(QPaintEvent *)
{
    // A plain QWidget does not fill its own background, so the theme background is painted here on
    // each repaint.
    QPainter(this).fillRect(rect(), AppThemeColors::of(this).background);
}

} // namespace brisq::app::segments
