/*
 * Maps each statistics figure to its detail screen. Every public function wraps the screen's
 * constructor in a lambda and hands it to push(). push() builds the page only once a navigator is
 * found for the context.
 */
#include "apps/pro/screens/stats/StatsDetailLinks.h"

#include "apps/pro/screens/stats/NoShowDetailScreen.h"
#include "apps/pro/screens/stats/OccupationDetailScreen.h"
#include "apps/pro/screens/stats/PanierMoyenDetailScreen.h"
#include "apps/pro/screens/stats/RevenueDetailScreen.h"
#include "platform/ui/Navigator.h"

namespace brisq::app {

namespace {

// Pushes the page made by `make` when `context` sits in a navigator.
template <typename Make> void push(QWidget *context, Make make)
{
    // A null context, or one outside any navigator, returns before make() runs, so no screen is
    // allocated.
    ui::Navigator *navigator = context ? ui::Navigator::of(context) : nullptr;
    if (!navigator)
        return;
    [[maybe_unused]] QCoro::Task<QVariant> shown = navigator->pushPage(make());
}

} // namespace

void openNoShowDetail(QWidget *context, const StatsDetailArgs &args)
{
    // Capturing args by reference works because push calls make() before it returns.
    push(context, [&args] { return new NoShowDetailScreen(args); });
}

void openOccupationDetail(QWidget *context, const StatsDetailArgs &args)
{
    push(context, [&args] { return new OccupationDetailScreen(args); });
}

void openTopRankingDetail(QWidget *context, TopRanking ranking, const StatsDetailArgs &args)
{
    push(context, [ranking, &args] { return new TopRankingScreen(ranking, args); });
}

void openRevenueDetail(QWidget *context, const StatsDetailArgs &args)
{
    push(context, [&args] { return new RevenueDetailScreen(args); });
}

void openBasketDetail(QWidget *context, const StatsDetailArgs &args)
{
    push(context, [&args] { return new PanierMoyenDetailScreen(args); });
}

} // namespace brisq::app
