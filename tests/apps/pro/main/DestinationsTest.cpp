// Every destination opened through the program's composition root from a bare page over the
// workspace, and what then shows: the page pushed, the sheet over it, the workspace's section,
// or the page taking the bare page's place.
#include "apps/pro/main/AppRoot.h"
#include "apps/pro/main/Destinations.h"
#include "apps/pro/navigation/Navigation.h"
#include "apps/pro/screens/appointment_card/AppointmentCard.h"
#include "apps/pro/screens/appointment_card/AppointmentCardLoader.h"
#include "apps/pro/screens/appointment_card/AppointmentChatScreen.h"
#include "apps/pro/screens/appointment_sheet/AddAppointmentSheet.h"
#include "apps/pro/screens/appointment_sheet/EditAppointmentSheet.h"
#include "apps/pro/screens/availability/OpeningHoursSheet.h"
#include "apps/pro/screens/availability/UnavailabilitySheet.h"
#include "apps/pro/screens/clients/ClientRecordScreen.h"
#include "apps/pro/screens/clients/NewClientsScreen.h"
#include "apps/pro/screens/deposits/PendingPrepaymentsScreen.h"
#include "apps/pro/screens/home/BottomNavScreen.h"
#include "apps/pro/screens/login/LoginScreen.h"
#include "apps/pro/screens/loyalty/LoyaltyDashboardScreen.h"
#include "apps/pro/screens/loyalty/LoyaltyManagementWidget.h"
#include "apps/pro/screens/market/MarketSelectionScreen.h"
#include "apps/pro/screens/notifications/NotificationDetailScreen.h"
#include "apps/pro/screens/notifications/NotificationsScreen.h"
#include "apps/pro/screens/profile/EditProfileScreen.h"
#include "apps/pro/screens/relation/RelationScreen.h"
#include "apps/pro/screens/reviews/ReviewStatsCard.h"
#include "apps/pro/screens/reviews/ReviewsSummaryScreen.h"
#include "apps/pro/screens/segments/ClientSegmentsScreen.h"
#include "apps/pro/screens/segments/ClientSegmentsWidget.h"
#include "apps/pro/screens/segments/ReactivationSettingsScreen.h"
#include "apps/pro/screens/services/ServiceFormSheet.h"
#include "apps/pro/screens/services/ServicesSection.h"
#include "apps/pro/screens/sharing/AvailabilityShareSheet.h"
#include "apps/pro/screens/signup/SignupScreen.h"
#include "apps/pro/screens/staff/StaffScreen.h"
#include "apps/pro/screens/stats/NoShowDetailScreen.h"
#include "apps/pro/screens/stats/OccupationDetailScreen.h"
#include "apps/pro/screens/stats/PanierMoyenDetailScreen.h"
#include "apps/pro/screens/stats/RevenueDetailScreen.h"
#include "apps/pro/screens/stats/TopRankingScreen.h"
#include "apps/pro/screens/today/CancelledAppointmentsScreen.h"
#include "apps/pro/screens/today/PeriodAppointmentsScreen.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Navigator.h"
#include "tests/support/AppHarness.h"
#include "tests/support/Async.h"
#include "tests/support/CaseNames.h"
#include "tests/support/TestDatabase.h"

#include <QCoroTask>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <variant>

using namespace brisq;
using namespace brisq::app;
using test::AppHarness;

namespace {

// The bare page the destinations are opened from, pushed over the workspace on the root.
struct Opener {
    // The harness, the bare page and the pro's id used to fill destinations. The table test builds
    // an Opener with null app and page, so destination builders may only read proId.
    AppHarness *app = nullptr;
    QWidget *page = nullptr;
    QString proId;

    ui::Navigator &root() const { return app->navigator(); }
    // The workspace is found by type anywhere in the window, not as the current page.
    BottomNavScreen *workspace() const { return app->window().findChild<BottomNavScreen *>(); }
    template <typename T> bool pageShown() const
    {
        // True only when the root's current page is a T.
        return qobject_cast<T *>(root().currentPage()) != nullptr;
    }
    // A sheet (or dialog) holding a T is open, the bare page still in front.
    template <typename T> bool layerShown() const
    {
        // The bare page must still be current, so a destination that pushed a page instead of a
        // layer fails this check.
        if (root().currentPage() != page)
            return false;
        // A T counts only while its layer is unfinished, so a sheet closed but still in the widget
        // tree does not match.
        for (T *widget : app->window().findChildren<T *>()) {
            if (ui::Layer *layer = ui::Layer::of(widget); layer && !layer->isFinished())
                return true;
        }
        return false;
    }
};

// One table row. The name becomes the test's name through test::byName. The builder makes the
// destination from the opener, and the check is polled until the result shows.
struct DestinationCase {
    const char *name;
    std::function<to::Destination(const Opener &)> destination;
    std::function<bool(const Opener &)> shows;
};

// A fixed future week used as the range of every ranged destination.
const shared::DateTimeRange kWeek{QDateTime(QDate(2030, 1, 7), QTime(0, 0)),
                                  QDateTime(QDate(2030, 1, 13), QTime(23, 59))};

// An appointment row owned by the signed-in pro, given to the card, edit and chat destinations.
QVariantMap appointmentRow(const Opener &o)
{
    return {{"id", "a1"},
            {"pro_id", o.proId},
            {"client_id", "c1"},
            {"client_name", "Awa"},
            {"service_name", "Coupe"},
            {"status", "confirmed"},
            {"appointment_date", "2030-01-08T10:00:00Z"}};
}

template <typename T> auto page()
{
    return [](const Opener &o) { return o.pageShown<T>(); };
}

template <typename T> auto layer()
{
    return [](const Opener &o) { return o.layerShown<T>(); };
}

to::StatsDetail statsDetail(const Opener &o, to::StatsFigure figure)
{
    // Builds a stats detail over kWeek for the pro, with the remaining fields empty or false. The
    // figure alone chooses which screen opens.
    return {figure, {kWeek, o.proId, QString(), false}};
}

auto ranking(TopRanking expected)
{
    // The three ranking figures share TopRankingScreen, so the check also compares the screen's
    // ranking to tell them apart.
    return [expected](const Opener &o) {
        const auto *shown = qobject_cast<TopRankingScreen *>(o.root().currentPage());
        return shown && shown->ranking() == expected;
    };
}

// The root's named route pushed over the bare page.
template <typename T> auto route(const char *name)
{
    return [name](const Opener &o) {
        // Depth 3 is workspace, bare page and the route's page. A page pushed by name is told
        // apart from one that replaced the bare page, and the route name proves it went through
        // the named route.
        return o.pageShown<T>() && o.root().currentRouteName() == QLatin1String(name) &&
               o.root().depth() == 3;
    };
}

// The bare page made way for the page (it was replaced, not covered).
template <typename T> auto replacing()
{
    // Depth 2 means the bare page was taken off: only the workspace and the new page remain.
    return [](const Opener &o) { return o.pageShown<T>() && o.root().depth() == 2; };
}

// One case per kind of to::Destination, with some kinds listed more than once for their variants;
// the table test below checks that no kind is left out.
const DestinationCase kCases[] = {
    {"ClientRecord",
     [](const Opener &o) -> to::Destination { return to::ClientRecord{"c1", o.proId}; },
     page<clients::ClientRecordScreen>()},
    {"WorkspaceClient",
     [](const Opener &o) -> to::Destination { return to::WorkspaceClient{{"c1", o.proId}}; },
     [](const Opener &o) {
         // A client record inside the workspace pops back to it: the workspace is current again,
         // holds the record as its client target and selects section 2.
         return o.root().currentPage() == o.workspace() &&
                o.workspace()->clientTarget() == to::ClientRecord{"c1", o.proId} &&
                o.workspace()->selectedSection() == 2;
     }},
    {"NewClients",
     [](const Opener &o) -> to::Destination { return to::NewClients{kWeek, false, o.proId, {}}; },
     page<clients::NewClientsScreen>()},
    {"ClientSegments",
     [](const Opener &o) -> to::Destination { return to::ClientSegments{o.proId}; },
     page<segments::ClientSegmentsScreen>()},
    {"ReactivationSettings",
     [](const Opener &o) -> to::Destination { return to::ReactivationSettings{o.proId}; },
     page<segments::ReactivationSettingsScreen>()},
    {"Relation", [](const Opener &) -> to::Destination { return to::Relation{}; },
     page<relation::RelationScreen>()},
    {"AppointmentCardOfARow",
     [](const Opener &o) -> to::Destination {
         // Given a whole row the card itself shows; given only an id a loader shows instead, as
         // the next case checks.
         return to::AppointmentCard{.appointment = appointmentRow(o)};
     },
     layer<AppointmentCard>()},
    {"AppointmentCardOfAnId",
     [](const Opener &) -> to::Destination { return to::AppointmentCard{.appointmentId = "a1"}; },
     layer<AppointmentCardLoader>()},
    {"EditAppointment",
     [](const Opener &o) -> to::Destination { return to::EditAppointment{appointmentRow(o)}; },
     layer<appointment_sheet::EditAppointmentSheet>()},
    {"AddAppointment", [](const Opener &) -> to::Destination { return to::AddAppointment{}; },
     layer<appointment_sheet::AddAppointmentSheet>()},
    {"AppointmentChat",
     [](const Opener &o) -> to::Destination { return to::AppointmentChat{appointmentRow(o)}; },
     layer<AppointmentChatScreen>()},
    {"AgendaDay",
     [](const Opener &) -> to::Destination {
         return to::AgendaDay{QDateTime(QDate(2030, 1, 8), QTime(10, 0)), "a1"};
     },
     [](const Opener &o) {
         // The agenda day opens in the workspace's section 1, with the day and appointment given
         // as its target.
         return o.root().currentPage() == o.workspace() &&
                o.workspace()->agendaTarget() ==
                    to::AgendaDay{QDateTime(QDate(2030, 1, 8), QTime(10, 0)), "a1"} &&
                o.workspace()->selectedSection() == 1;
     }},
    {"ShareAvailability",
     [](const Opener &o) -> to::Destination {
         shared::AvailabilityShareContext context;
         context.day = QDate(2030, 1, 8);
         // The pro is both user and owner in the role the share sheet receives.
         context.role.userId = o.proId;
         context.role.ownerId = o.proId;
         return to::ShareAvailability{context};
     },
     layer<AvailabilityShareSheet>()},
    {"PeriodAppointments",
     [](const Opener &o) -> to::Destination {
         to::PeriodAppointments list;
         list.range = kWeek;
         // The list is seen by the pro as both user and owner.
         list.viewer.userId = o.proId;
         list.viewer.ownerId = o.proId;
         return list;
     },
     page<PeriodAppointmentsScreen>()},
    {"CancelledAppointments",
     [](const Opener &o) -> to::Destination {
         to::CancelledAppointments list;
         list.range = kWeek;
         list.viewer.userId = o.proId;
         list.viewer.ownerId = o.proId;
         return list;
     },
     page<CancelledAppointmentsScreen>()},
    {"RevenueDetail",
     [](const Opener &o) -> to::Destination { return statsDetail(o, to::StatsFigure::Revenue); },
     page<RevenueDetailScreen>()},
    {"BasketDetail",
     [](const Opener &o) -> to::Destination { return statsDetail(o, to::StatsFigure::Basket); },
     page<PanierMoyenDetailScreen>()},
    {"NoShowDetail",
     [](const Opener &o) -> to::Destination { return statsDetail(o, to::StatsFigure::NoShows); },
     page<NoShowDetailScreen>()},
    {"OccupationDetail",
     [](const Opener &o) -> to::Destination {
         return statsDetail(o, to::StatsFigure::Occupation);
     },
     page<OccupationDetailScreen>()},
    {"BusiestDays",
     [](const Opener &o) -> to::Destination {
         return statsDetail(o, to::StatsFigure::BusiestDays);
     },
     ranking(TopRanking::Days)},
    {"BusiestHours",
     [](const Opener &o) -> to::Destination {
         return statsDetail(o, to::StatsFigure::BusiestHours);
     },
     ranking(TopRanking::Hours)},
    {"TopServices",
     [](const Opener &o) -> to::Destination {
         return statsDetail(o, to::StatsFigure::TopServices);
     },
     ranking(TopRanking::Services)},
    {"ReviewsSummary",
     [](const Opener &) -> to::Destination { return to::ReviewsSummary{kWeek, {}}; },
     page<reviews::ReviewsSummaryScreen>()},
    {"PendingPrepayments",
     [](const Opener &) -> to::Destination { return to::PendingPrepayments{}; },
     page<deposits::PendingPrepaymentsScreen>()},
    {"LoyaltyDashboard", [](const Opener &) -> to::Destination { return to::LoyaltyDashboard{}; },
     page<LoyaltyDashboardScreen>()},
    {"EditProfile", [](const Opener &) -> to::Destination { return to::EditProfile{}; },
     page<profile::EditProfileScreen>()},
    {"Staff", [](const Opener &) -> to::Destination { return to::Staff{}; },
     page<staff::StaffScreen>()},
    {"OpeningHours", [](const Opener &) -> to::Destination { return to::OpeningHours{}; },
     layer<availability::OpeningHoursSheet>()},
    {"Unavailability", [](const Opener &) -> to::Destination { return to::Unavailability{}; },
     layer<availability::UnavailabilitySheet>()},
    {"ServiceForm", [](const Opener &) -> to::Destination { return to::ServiceForm{}; },
     layer<services::ServiceFormSheet>()},
    {"NotificationDetail",
     [](const Opener &) -> to::Destination {
         // A notification id together with its data map, which the detail screen is given
         // directly.
         return to::NotificationDetail{"n1", {{"type", "new_appointment"}, {"read", true}}};
     },
     page<NotificationDetailScreen>()},
    {"Notifications", [](const Opener &) -> to::Destination { return to::Notifications{}; },
     route<NotificationsScreen>("/notifications")},
    {"MarketSelection", [](const Opener &) -> to::Destination { return to::MarketSelection{}; },
     page<MarketSelectionScreen>()},
    {"SignIn", [](const Opener &) -> to::Destination { return to::SignIn{}; },
     replacing<LoginScreen>()},
    {"SignUp", [](const Opener &) -> to::Destination { return to::SignUp{}; },
     route<SignupScreen>("/signup")},
    {"Workspace", [](const Opener &) -> to::Destination { return to::Workspace{}; },
     replacing<BottomNavScreen>()},
};

// Parameterised over kCases by the instantiation below.
class DestinationsTest : public ::testing::TestWithParam<DestinationCase> {};

TEST(DestinationsTableTest, EveryKindOfDestinationHasACase)
{
    std::set<std::size_t> kinds;
    for (const DestinationCase &c : kCases)
        kinds.insert(c.destination(Opener{nullptr, nullptr, QStringLiteral("pro")}).index());
    EXPECT_EQ(kinds.size(), std::variant_size_v<to::Destination>);
}

TEST_P(DestinationsTest, OpensFromABarePageAndShows)
{
    const DestinationCase &c = GetParam();
    // Each case runs on its own harness with a new pro account.
    AppHarness app;
    const test::TestAccount pro = app.createPro();
    // Past onboarding, so that no first-run tour covers the workspace.
    test::TestDatabase::instance().exec(
        QStringLiteral("update public.professionals set onboarding_completed = true where id = $1"),
        {pro.id});
    app.signIn(pro);
    app.startRoot(QStringLiteral("/home"));
    // A plain widget pushed over the workspace stands as the screen every destination is opened
    // from.
    Opener opener{&app, new QWidget, pro.id};
    // The push's task is kept but not awaited, since it would only finish when the bare page is
    // popped.
    [[maybe_unused]] QCoro::Task<QVariant> bare = app.navigator().pushPage(opener.page);
    ASSERT_EQ(app.navigator().currentPage(), opener.page);

    // show discards the answer; the case's check is polled until it holds or the wait gives up.
    navigation::show(opener.page, c.destination(opener));
    EXPECT_TRUE(AppHarness::waitUntil([&] { return c.shows(opener); }));
}

INSTANTIATE_TEST_SUITE_P(Kinds, DestinationsTest, ::testing::ValuesIn(kCases), test::byName);

// The open answers what the page it pushed was popped with; from a widget outside any
// navigator nothing opens and it answers at once with no value.
TEST(DestinationsAnswerTest, TheOpenAnswersWhatThePageIsPoppedWith)
{
    AppHarness app;
    const test::TestAccount pro = app.createPro();
    app.signIn(pro);
    app.startRoot(QStringLiteral("/home"));
    auto *bare = new QWidget;
    [[maybe_unused]] QCoro::Task<QVariant> shown = app.navigator().pushPage(bare);
    // open returns a task that finishes with the value the pushed page is popped with.
    QCoro::Task<QVariant> answer = navigation::open(bare, to::Relation{});
    ASSERT_TRUE(AppHarness::waitUntil(
        [&] { return qobject_cast<relation::RelationScreen *>(app.navigator().currentPage()); }));
    // The answer stays pending while RelationScreen is shown.
    EXPECT_FALSE(answer.isReady());
    // Popping with 42 completes the task, which then yields 42.
    app.navigator().pop(QVariant(42));
    ASSERT_TRUE(AppHarness::waitUntil([&] { return answer.isReady(); }));
    EXPECT_EQ(test::await(std::move(answer)), QVariant(42));

    QWidget loose;
    // A widget with no navigator above it gets a task that is ready at once.
    QCoro::Task<QVariant> nothing = navigation::open(&loose, to::Relation{});
    ASSERT_TRUE(nothing.isReady());
    // The value of that task is an invalid QVariant.
    EXPECT_FALSE(test::await(std::move(nothing)).isValid());
}

// The blocks a screen embeds are made by the root, unplaced, with the arguments the screen gave.
TEST(DestinationsBlockTest, TheRootMakesTheEmbeddedBlocks)
{
    // Registers the root's destinations so that embed can reach its block makers. No harness is
    // needed because these two blocks do not read on creation.
    installDestinations();
    const std::unique_ptr<blocks::ClientSegmentsBlock> segmentsBlock(
        navigation::embed(blocks::ClientSegments{"pro", "member", kWeek, 3, 2}));
    ASSERT_TRUE(dynamic_cast<segments::ClientSegmentsWidget *>(segmentsBlock.get()));
    EXPECT_EQ(segmentsBlock->args().proId, QStringLiteral("pro"));
    EXPECT_EQ(segmentsBlock->args().employeeId, QStringLiteral("member"));
    EXPECT_EQ(segmentsBlock->args().range.start, kWeek.start);
    EXPECT_EQ(segmentsBlock->currentTab(), 2);
    // The block comes unparented; the unique_ptr owns it and deletes it when the test ends.
    EXPECT_EQ(segmentsBlock->parentWidget(), nullptr);

    const std::unique_ptr<blocks::LoyaltyBlock> loyaltyBlock(
        navigation::embed(blocks::Loyalty{"pro", kWeek, true, 3}));
    ASSERT_TRUE(dynamic_cast<LoyaltyManagementWidget *>(loyaltyBlock.get()));
    EXPECT_EQ(loyaltyBlock->inputs().proId, QStringLiteral("pro"));
    EXPECT_EQ(loyaltyBlock->inputs().range.end, kWeek.end);
    EXPECT_TRUE(loyaltyBlock->inputs().showSettingsLink);
    EXPECT_EQ(loyaltyBlock->parentWidget(), nullptr);
}

// A loader that completes at once with one service in one group, so the section's contents are
// known in advance.
QCoro::Task<blocks::ServicesListing> oneServiceListing()
{
    blocks::ServicesListing listing;
    listing.services = {QVariantMap{{"id", "s1"}, {"name", "Coupe"}, {"group", "Coiffure"}}};
    listing.groupOrder = {QStringLiteral("Coiffure")};
    co_return listing;
}

// The blocks that read as soon as they are made: the review card reads the salon's figures for
// the inputs given, the services block lists what its loader gives.
TEST(DestinationsBlockTest, TheRootMakesTheBlocksThatReadAtOnce)
{
    AppHarness app;
    const test::TestAccount pro = app.createPro();
    app.signIn(pro);
    // The review card reads the pro's figures as soon as it is made, so a signed-in pro is needed.
    const std::unique_ptr<blocks::ReviewCardBlock> reviewBlock(
        navigation::embed(blocks::ReviewCard{pro.id, {}, kWeek, 3}));
    auto *card = dynamic_cast<reviews::ReviewStatsCard *>(reviewBlock.get());
    ASSERT_TRUE(card);
    EXPECT_EQ(card->inputs().proId, pro.id);
    EXPECT_EQ(card->inputs().range.end, kWeek.end);
    EXPECT_EQ(card->inputs().refreshTick, 3);
    EXPECT_EQ(card->parentWidget(), nullptr);
    // Waits for the read to end, then requires no error and stats present. A new pro has no
    // reviews, so the count is 0.
    ASSERT_TRUE(AppHarness::waitUntil([&] { return !card->isLoading(); }));
    ASSERT_FALSE(card->showsError());
    ASSERT_TRUE(card->stats().has_value());
    EXPECT_EQ(card->stats()->count, 0);

    const std::unique_ptr<blocks::ServicesBlock> servicesBlock(
        navigation::embed(blocks::Services{&oneServiceListing}));
    auto *section = dynamic_cast<services::ServicesSection *>(servicesBlock.get());
    ASSERT_TRUE(section);
    EXPECT_EQ(section->parentWidget(), nullptr);
    // Loading ends only after the loader's listing has been taken in, so the checks below see it.
    ASSERT_TRUE(AppHarness::waitUntil([&] { return !section->isLoading(); }));
    ASSERT_EQ(section->services().size(), 1);
    EXPECT_EQ(section->services().first().toMap().value("name"), QStringLiteral("Coupe"));
    EXPECT_EQ(section->groupOrder(), QStringList{QStringLiteral("Coiffure")});
}

// A kind nobody defined opens nothing and answers at once with no value; an entry leading
// there is not offered.
TEST(DestinationsAnswerTest, AKindNobodyDefinedOpensNothing)
{
    // An empty Destinations defines no kind, so opening any destination answers at once with an
    // invalid value.
    navigation::Destinations none;
    QWidget from;
    EXPECT_FALSE(none.defines(to::Relation{}));
    QCoro::Task<QVariant> answer = none.open(&from, to::Relation{});
    ASSERT_TRUE(answer.isReady());
    EXPECT_FALSE(test::await(std::move(answer)).isValid());
}

} // namespace
