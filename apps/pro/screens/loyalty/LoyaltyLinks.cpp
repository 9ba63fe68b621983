#include "apps/pro/screens/loyalty/LoyaltyLinks.h"

#include "apps/pro/screens/home/ComingPage.h"
#include "apps/pro/screens/loyalty/LoyaltyPointsScreen.h"
#include "apps/pro/screens/loyalty/LoyaltySettingsScreen.h"
#include "apps/pro/screens/loyalty/LoyaltyTexts.h"
#include "apps/pro/screens/segments/ClientSegmentsWidget.h"
#include "platform/ui/Navigator.h"

namespace brisq::app::loyalty {

namespace {

QCoro::Task<void> pushAndWait(QWidget *context, QWidget *page)
{
    ui::Navigator *navigator = ui::Navigator::of(context);
    if (!navigator) {
        delete page;
        co_return;
    }
    co_await navigator->pushPage(page);
}

// LINK: the relation screen is being built alongside this one; until it lands its entry opens
// the workspace's "coming" page.
QWidget *comingPage(QString (*title)())
{
    return new ComingPage([title] { return title(); });
}

} // namespace

QCoro::Task<void> openLoyaltySettings(QWidget *context)
{
    co_await pushAndWait(context, new LoyaltySettingsScreen);
}

QCoro::Task<void> openRelation(QWidget *context)
{
    co_await pushAndWait(context, comingPage(&loyaltytext::communicate));
}

QCoro::Task<void> openClientPoints(QWidget *context, QString proId)
{
    co_await pushAndWait(context, new LoyaltyPointsScreen(std::move(proId)));
}

QWidget *clientSegmentsBlock(const QString &proId, const shared::DateTimeRange &range)
{
    segments::ClientSegmentsArgs args;
    args.proId = proId;
    args.range = range;
    return new segments::ClientSegmentsWidget(args);
}

} // namespace brisq::app::loyalty
