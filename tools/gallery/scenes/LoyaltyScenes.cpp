// The loyalty dashboard (visits and points programmes, the load error, scrolled to the client
// segments' tabs, every one in sight) and the loyalty block in each of its states (no
// programme on as the owner and as a staff member read it).
#include "tools/gallery/GalleryRegistry.h"
#include "tools/gallery/scenes/LoyaltySamples.h"
#include "tools/gallery/scenes/SceneKit.h"

#include "apps/pro/screens/loyalty/LoyaltyDashboardScreen.h"
#include "apps/pro/screens/segments/ClientSegmentsWidget.h"
#include "apps/pro/widgets/duruvav/DuruvavLayout.h"
#include "shared_lib/constants/LoyaltyReachProcedures.h"

#include <QTimer>
#include <QVBoxLayout>

using namespace brisq;

namespace {

namespace bucket = shared::tables::loyalty_bucket;
namespace unit = shared::tables::loyalty_unit;

shared::DateTimeRange lastMonth()
{
    const QDateTime end(QDate(2030, 4, 15), QTime(18, 0));
    return {end.addDays(-30), end};
}

shared::NearRewardList nearList(bool points)
{
    shared::NearRewardList list{QString(points ? unit::points : unit::visits), {}};
    list.clients = {{QStringLiteral("Aïcha Koné"), 0, true},
                    {QStringLiteral("María José Fernández Villalobos"), points ? 40 : 1, false},
                    {QString(), points ? 75 : 2, false},
                    {QStringLiteral("Kouassi Yao"), points ? 120 : 3, false},
                    {QStringLiteral("Lucía Mora"), points ? 120 : 3, false},
                    {QStringLiteral("Fatou Diallo"), points ? 150 : 3, false}};
    return list;
}

} // namespace

namespace brisq::gallery {

app::LoyaltyManagementWidget *sampleLoyaltyBlock(LoyaltySample sample, bool settingsLink,
                                                 const shared::DateTimeRange &range)
{
    const bool owner = sample != LoyaltySample::InactiveToMember;
    const app::LoyaltyBlockInputs inputs{QStringLiteral("owner"), range, settingsLink && owner, 0,
                                         owner};
    const bool points = sample == LoyaltySample::Points;
    std::optional<shared::LoyaltyDistribution> distribution;
    switch (sample) {
    case LoyaltySample::Visits:
        distribution = shared::LoyaltyDistribution{
            true, QString(unit::visits),
            {{QString(bucket::zero), 42}, {QString(bucket::one), 17}, {QString(bucket::two), 6},
             {QString(bucket::threePlus), 3}}};
        break;
    case LoyaltySample::Points:
        distribution = shared::LoyaltyDistribution{
            true, QString(unit::points),
            {{QString(bucket::zero), 9}, {QString(bucket::low), 31}, {QString(bucket::mid), 12},
             {QString(bucket::high), 4}}};
        break;
    case LoyaltySample::Inactive:
    case LoyaltySample::InactiveToMember:
        distribution = shared::LoyaltyDistribution{};
        break;
    case LoyaltySample::NoClients:
        distribution = shared::LoyaltyDistribution{true, QString(unit::visits), {}};
        break;
    case LoyaltySample::Failed:
    case LoyaltySample::Loading:
        break;
    }
    const bool listed = sample == LoyaltySample::Visits || sample == LoyaltySample::Points ||
                        sample == LoyaltySample::Failed;
    return new app::LoyaltyManagementWidget(
        inputs, distribution, listed ? nearList(points) : shared::emptyNearRewardList(),
        sample == LoyaltySample::Failed);
}

} // namespace brisq::gallery

namespace {

using gallery::LoyaltySample;

// The segments block on its first tab, with a few of the best clients.
QWidget *sampleSegments()
{
    shared::ClientSegments segments;
    const QStringList names{QStringLiteral("Aïcha Koné"), QStringLiteral("Lucía Mora"),
                            QStringLiteral("Kouassi Yao"), QStringLiteral("Fatou Diallo")};
    for (qsizetype i = 0; i < names.size(); ++i) {
        shared::SegmentClient c;
        c.id = QStringLiteral("c%1").arg(i);
        c.name = names.at(i);
        c.count = int(12 - 2 * i);
        c.ltv = 184000 - 31000 * double(i);
        c.lastBooking = QDateTime(QDate(2030, 4, 10 - int(i)), QTime(10, 0));
        segments.best.append(c);
    }
    app::segments::ClientSegmentsArgs args;
    args.proId = QStringLiteral("owner");
    args.range = lastMonth();
    auto *block = new app::segments::ClientSegmentsWidget(args);
    block->present(segments, true);
    return block;
}

void dashboardScene(QWidget *window, LoyaltySample sample)
{
    auto *screen = new app::LoyaltyDashboardScreen;
    std::optional<shared::LoyaltyOverview> overview;
    if (sample != LoyaltySample::Failed) {
        overview = shared::LoyaltyOverview{QStringLiteral("owner"), {}};
        if (sample != LoyaltySample::NoClients)
            overview->figures = {14, 9, 5, sample == LoyaltySample::Points ? 0.0 : 86500.0};
    }
    const bool shown = sample != LoyaltySample::Failed;
    screen->present(lastMonth(), overview,
                    shown ? gallery::sampleLoyaltyBlock(sample, false, lastMonth()) : nullptr,
                    shown ? sampleSegments() : nullptr);
    // The workspace's layout scope: the desktop layout from its width on.
    gallery::fillWindow(window, new app::DuruvavLayout(screen));
}

// The dashboard scrolled to the segments' tabs, as a person would to reach them.
void segmentTabsScene(QWidget *window)
{
    dashboardScene(window, LoyaltySample::Visits);
    QTimer::singleShot(0, window, [window] {
        gallery::scrollIntoView(window->findChild<QWidget *>(QStringLiteral("segmentTabs")));
    });
}

void blockScene(QWidget *window, LoyaltySample sample)
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(20, 20, 20, 20);
    column->addWidget(gallery::sampleLoyaltyBlock(sample, true, lastMonth()));
    column->addStretch();
    gallery::fillWindow(window, page);
}

} // namespace

BRISQ_GALLERY_SCREEN(loyaltyDashboardVisits, "loyalty-dashboard",
                     [](QWidget *w) { dashboardScene(w, LoyaltySample::Visits); });
BRISQ_GALLERY_SCREEN(loyaltyDashboardPoints, "loyalty-dashboard-points",
                     [](QWidget *w) { dashboardScene(w, LoyaltySample::Points); });
BRISQ_GALLERY_SCREEN(loyaltyDashboardEmpty, "loyalty-dashboard-empty",
                     [](QWidget *w) { dashboardScene(w, LoyaltySample::NoClients); });
BRISQ_GALLERY_SCREEN_SHOWING(loyaltyDashboardTabs, "loyalty-dashboard-segment-tabs",
                             segmentTabsScene, "segmentTabAtRisk");
BRISQ_GALLERY_SCREEN(loyaltyDashboardError, "loyalty-dashboard-error",
                     [](QWidget *w) { dashboardScene(w, LoyaltySample::Failed); });

BRISQ_GALLERY_SCENE(loyaltyBlockVisits, "loyalty-block-visits", 560, 420,
                    [](QWidget *w) { blockScene(w, LoyaltySample::Visits); });
BRISQ_GALLERY_SCENE(loyaltyBlockPoints, "loyalty-block-points", 560, 420,
                    [](QWidget *w) { blockScene(w, LoyaltySample::Points); });
BRISQ_GALLERY_SCENE(loyaltyBlockInactive, "loyalty-block-inactive", 560, 240,
                    [](QWidget *w) { blockScene(w, LoyaltySample::Inactive); });
BRISQ_GALLERY_SCENE(loyaltyBlockInactiveMember, "loyalty-block-inactive-member", 560, 240,
                    [](QWidget *w) { blockScene(w, LoyaltySample::InactiveToMember); });
BRISQ_GALLERY_SCENE(loyaltyBlockNoClients, "loyalty-block-no-clients", 560, 240,
                    [](QWidget *w) { blockScene(w, LoyaltySample::NoClients); });
BRISQ_GALLERY_SCENE(loyaltyBlockError, "loyalty-block-error", 560, 420,
                    [](QWidget *w) { blockScene(w, LoyaltySample::Failed); });
