/*
 * Builds the loyalty pages and the client segments block in one place. Each open call pushes a
 * newly made page onto the navigator found from the context widget, and it finishes only when that
 * push's await finishes, so callers can reload afterwards.
 */
#include "apps/pro/screens/loyalty/LoyaltyLinks.h"

#include "apps/pro/navigation/Navigation.h"
#include "apps/pro/screens/loyalty/LoyaltyPointsScreen.h"
#include "apps/pro/screens/loyalty/LoyaltySettingsScreen.h"
#include "platform/ui/Navigator.h"

namespace brisq::app::loyalty {

namespace {

QCoro::Task<void> pushAndWait(QWidget *context, QWidget *page)
{
    ui::Navigator *navigator = ui::Navigator::of(context);
    // Without a navigator the page is never shown, so it is deleted here instead of being left
    // without a parent.
    if (!navigator) {
        delete page;
        co_return;
    }
    co_await navigator->pushPage(page);
}

} // namespace

QCoro::Task<void> openLoyaltySettings(QWidget *context)
{
    co_await pushAndWait(context, new LoyaltySettingsScreen);
}

QCoro::Task<void> openClientPoints(QWidget *context, QString proId)
{
    co_await pushAndWait(context, new LoyaltyPointsScreen(std::move(proId)));
}

QWidget *clientSegmentsBlock(const QString &proId, const shared::DateTimeRange &range)
{
    blocks::ClientSegments block;
    block.proId = proId;
    block.range = range;
    return navigation::embed(block);
}

} // namespace brisq::app::loyalty
