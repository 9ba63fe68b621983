// Reads that fail, on the screens that read through a client of their own, against the real
// gateway: the failure is said with its retry where what the read brings would show, never as
// nothing there (no send, no group, no staff, "not allowed", no client to win back); what was
// shown before the failed read stays under it; the retry reads again and shows what was missing.
#include "apps/pro/screens/loyalty/LoyaltyPointsScreen.h"
#include "apps/pro/screens/loyalty/PointsList.h"
#include "apps/pro/screens/notifications/NotificationsScreen.h"
#include "apps/pro/screens/relation/CampaignForm.h"
#include "apps/pro/screens/reviews/ReviewsSummaryScreen.h"
#include "apps/pro/screens/services/ServiceFormSheet.h"
#include "apps/pro/screens/today/TodayParts.h"
#include "apps/pro/screens/today/TodayScreen.h"
#include "apps/pro/tour/TourProgress.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "platform/backend_client/SupabaseClient.h"
#include "shared_lib/loyalty/LoyaltyPointsService.h"
#include "shared_lib/services/RelationService.h"
#include "tests/apps/pro/screens/PageWindowTest.h"
#include "tests/support/AppHarness.h"
#include "tests/support/Async.h"
#include "tests/support/CaseNames.h"
#include "tests/support/GatewayClient.h"
#include "tests/support/RecordingTransport.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QUuid>

#include <gtest/gtest.h>

using namespace brisq;
using test::AppHarness;

namespace {

// Declared ahead so that FailedRead's function pointers can take the fixture by reference before
// the class is defined.
class FailedReadsTest;

// Describes one case of the suite. For each screen, it holds how to open it, which request to
// refuse, how to tell that the read's result is on screen, and which failure view must appear.
struct FailedRead {
    const char *name;
    // Stores what the read finds, then opens the screen reading through `client`.
    QWidget *(*open)(FailedReadsTest &test, backend::SupabaseClient *client);
    // The request that fails.
    bool (*read)(const backend::HttpRequest &request);
    // Whether the screen shows what the read brings.
    bool (*shows)(QWidget *screen);
    // Reads again once that shows, and that read fails; none: the first read fails.
    void (*again)(QWidget *screen);
    const char *failure; // the object name of the failure with its retry
    const char *refusal; // a text the failure once read as (none: no such text)
};

QString newId()
{
    // Builds a random UUID without braces, so each row inserted by a case gets its own id.
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool pathEnds(const backend::HttpRequest &request, const char *suffix)
{
    // Matches on the URL path only and ignores the query. So "/professionals" matches both the
    // staff read and the read of the owner's own row.
    return request.url.path().endsWith(QLatin1StringView(suffix));
}

// The owner's staff, as the filters read them (the owner's own row is read otherwise).
bool staffRead(const backend::HttpRequest &request)
{
    // Separates the staff read from the owner's own read by the salon_id filter in the query.
    // ServiceFormRole depends on this to refuse only the owner's row.
    return pathEnds(request, "/professionals") &&
           request.url.query().contains(QStringLiteral("salon_id=eq."));
}

bool visibleText(QWidget *screen, const QString &text)
{
    // Checks only widgets visible relative to the screen, so texts that are hidden, such as under
    // a failure view, do not count.
    for (QWidget *widget : screen->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(screen))
            continue;
        const auto *label = qobject_cast<QLabel *>(widget);
        const auto *button = qobject_cast<QAbstractButton *>(widget);
        // Requires an exact match, not a substring, on either a label's text or a button's text.
        if ((label && label->text() == text) || (button && button->text() == text))
            return true;
    }
    return false;
}

bool visibleNamed(QWidget *screen, const char *name)
{
    // Returns true only if at least one child with that object name is visible relative to the
    // screen. A named widget that exists but is hidden does not count.
    for (QWidget *widget : screen->findChildren<QWidget *>(QString::fromLatin1(name))) {
        if (widget->isVisibleTo(screen))
            return true;
    }
    return false;
}

class FailedReadsTest : public test::PageWindowTest,
                        public ::testing::WithParamInterface<FailedRead> {
public:
    // Data is written through admin, which does not go through the recording transport. Reads are
    // made through client, which does. So a refused read never blocks a case's own inserts.
    FailedReadsTest()
        : admin(test::makeGatewayClient(true))
        , transport(std::make_shared<test::RecordingTransport>())
    {
        app::TourProgress::markTourSeen(QStringLiteral("serviceForm"));
        owner = app.createPro();
        app.signIn(owner);
        // The client is signed in as the owner and reads through transport, so setting
        // transport->refuse affects only the screen's requests.
        client = app.signedInClient(owner, transport);
    }

    ~FailedReadsTest() override
    {
        // The screens' reads end, then the pages go (a live feed with them), before the client
        // they read through.
        transport->refuse = nullptr;
        // Refusals are cleared first so that nothing more is refused, and then the test waits
        // until no request is in flight.
        AppHarness::waitUntil([this] { return transport->inFlight() == 0; });
        // Members are destroyed after this body in reverse order of declaration. The pages go
        // first, then relation, then client, so neither the pages nor relation outlive the client
        // they read through.
        delete navigator;
    }

    QWidget *push(QWidget *page)
    {
        // The push's result is not awaited. The page is returned at once so the case can inspect
        // it while its reads run.
        [[maybe_unused]] QCoro::Task<QVariant> shown = navigator->pushPage(page);
        return page;
    }

    void insert(const QString &table, const QVariantMap &row)
    {
        // Each insert is awaited, so the rows exist before the screen's first read.
        test::await(admin->from(table).insert(row).execute());
    }

    void addStaff(const QString &fullName)
    {
        // The row's salon_id is the owner's id, which is the filter that staffRead matches.
        insert("professionals", {{"id", newId()},
                                 {"salon_id", owner.id},
                                 {"role", "employee"},
                                 {"full_name", fullName},
                                 {"market", "ci"}});
    }

    // A salon's client who came twice, the last time 120 days ago: due for a return offer.
    void lapsedClient()
    {
        const QString clientId = newId();
        // The same client gets two confirmed appointments, 200 and 120 days ago, so the last visit
        // is the 120-day one.
        for (const int daysAgo : {200, 120})
            insert("appointments",
                   {{"id", newId()},
                    {"pro_id", owner.id},
                    {"employee_id", ""},
                    {"client_id", clientId},
                    {"status", "confirmed"},
                    {"appointment_date", QDateTime::currentDateTimeUtc().addDays(-daysAgo)}});
    }

    // The failure on screen with that name; none when it is not shown.
    app::LoadErrorView *failure(const char *name) const
    {
        // Returns the first view with that name that is visible in the window. A view that was
        // hidden after a successful retry gives nullptr.
        for (app::LoadErrorView *view :
             window.findChildren<app::LoadErrorView *>(QString::fromLatin1(name))) {
            if (view->isVisibleTo(&window))
                return view;
        }
        return nullptr;
    }

    using test::PageWindowTest::window;
    test::TestAccount owner;
    std::unique_ptr<backend::SupabaseClient> admin;
    std::shared_ptr<test::RecordingTransport> transport;
    std::unique_ptr<backend::SupabaseClient> client;
    // Owned by the fixture because CampaignForm is handed only a raw pointer to it.
    std::unique_ptr<shared::RelationService> relation;
};

QWidget *campaignForm(FailedReadsTest &t, backend::SupabaseClient *client)
{
    // Exactly one campaign is stored, which is what the case's check of history().size() == 1
    // expects.
    t.insert("pro_campaigns", {{"pro_id", t.owner.id}, {"title", "Soirée brushing"}});
    t.relation = std::make_unique<shared::RelationService>(client);
    auto *form = new app::relation::CampaignForm(t.relation.get(), {});
    form->start();
    return t.push(form);
}

QWidget *serviceForm(FailedReadsTest &t, backend::SupabaseClient *client)
{
    // The one service's group "Couleur" is the single suggestion the ServiceGroups check looks
    // for.
    t.insert("services", {{"id", newId()},
                          {"pro_id", t.owner.id},
                          {"name", "Balayage"},
                          {"duration", 60},
                          {"service_group", "Couleur"}});
    // Opened as a sheet over the window rather than pushed, with its sources reading through the
    // given client.
    return app::services::ServiceFormSheet::open(
        &t.window, {}, [] {}, app::services::ServiceFormSheet::Sources::readingThrough(client));
}

QWidget *reviewsPage(FailedReadsTest &t, backend::SupabaseClient *client)
{
    t.addStaff("Koffi Yao");
    const QDateTime now = QDateTime::currentDateTime();
    return t.push(new app::reviews::ReviewsSummaryScreen({now.addDays(-30), now}, {}, client));
}

QWidget *notifications(FailedReadsTest &t, backend::SupabaseClient *client)
{
    t.addStaff("Koffi Yao");
    return t.push(new app::NotificationsScreen({}, client));
}

QWidget *points(FailedReadsTest &t, backend::SupabaseClient *client)
{
    const QString clientId = newId();
    t.insert("clients", {{"id", clientId}, {"full_name", "Awa"}});
    t.insert("loyalty_points",
             {{"pro_id", t.owner.id}, {"client_id", clientId}, {"points", 300}, {"kind", "earn"}});
    app::loyalty::LoyaltyPointsScreen::Sources sources;
    // Each call builds a fresh service over the same client, so refresh() reads again through the
    // recording transport.
    sources.balances = [client](QString ownerId) {
        return shared::LoyaltyPointsService(client).balances(std::move(ownerId));
    };
    sources.catalogue = [client](QString ownerId) {
        return shared::LoyaltyPointsService(client).catalogue(std::move(ownerId));
    };
    return t.push(new app::loyalty::LoyaltyPointsScreen(t.owner.id, std::move(sources)));
}

QWidget *today(FailedReadsTest &t, backend::SupabaseClient *client)
{
    t.lapsedClient();
    return t.push(new app::TodayScreen(client));
}

template <typename Screen> Screen *as(QWidget *screen)
{
    // Unchecked cast. Each case's functions receive the widget returned by that case's own open.
    return static_cast<Screen *>(screen);
}

// Cases with again set refuse only a later read, after the first result is shown. Cases without
// it, such as ServiceGroups, refuse from the first read.
const FailedRead kReads[] = {
    {"CampaignHistory", campaignForm,
     [](const backend::HttpRequest &r) { return pathEnds(r, "/pro_campaigns"); },
     [](QWidget *s) {
         return as<app::relation::CampaignForm>(s)->history().size() == 1 &&
                visibleText(s, QStringLiteral("Soirée brushing"));
     },
     [](QWidget *s) {
         [[maybe_unused]] QCoro::Task<void> again = as<app::relation::CampaignForm>(s)->loadHistory();
     },
     "relationHistoryError", nullptr},
    {"ServiceGroups", serviceForm,
     [](const backend::HttpRequest &r) { return pathEnds(r, "/services"); },
     [](QWidget *s) {
         return as<app::services::ServiceFormSheet>(s)->groupSuggestions() ==
                    QStringList{QStringLiteral("Couleur")} &&
                visibleText(s, QStringLiteral("Couleur"));
     },
     nullptr, "serviceGroupsError", nullptr},
    {"ServiceFormRole", serviceForm,
     [](const backend::HttpRequest &r) {
         // Refuses only the owner's own /professionals row, never the staff read.
         return pathEnds(r, "/professionals") && !staffRead(r);
     },
     [](QWidget *s) {
         const auto *sheet = as<app::services::ServiceFormSheet>(s);
         return sheet->roleKnown() && sheet->mayManageDeposits();
     },
     nullptr, "serviceRoleError", "Modifiable par le propriétaire ou collaborateur uniquement"},
    {"ReviewFilterStaff", reviewsPage, staffRead,
     [](QWidget *s) {
         return as<app::reviews::ReviewsSummaryScreen>(s)->filterLabels().contains(
             QStringLiteral("Koffi Yao"));
     },
     nullptr, "reviewsStaffError", nullptr},
    {"NotificationFilterStaff", notifications, staffRead,
     [](QWidget *s) { return visibleText(s, QStringLiteral("Koffi Yao")); }, nullptr,
     "notificationStaffError", nullptr},
    {"LoyaltyPointsRefresh", points,
     [](const backend::HttpRequest &r) {
         return pathEnds(r, "/rpc/get_client_points_balances");
     },
     [](QWidget *s) {
         const auto *screen = as<app::loyalty::LoyaltyPointsScreen>(s);
         // rows() is tested before it is dereferenced, because it may be null before any load
         // succeeds.
         return screen->rows() && screen->rows()->size() == 1 &&
                screen->pointsList()->isVisibleTo(s);
     },
     [](QWidget *s) {
         [[maybe_unused]] QCoro::Task<void> again =
             as<app::loyalty::LoyaltyPointsScreen>(s)->refresh();
     },
     "loyaltyPointsRefreshError", nullptr},
    {"TodayClientsToWinBack", today,
     [](const backend::HttpRequest &r) {
         return pathEnds(r, "/rpc/count_clients_to_reactivate");
     },
     [](QWidget *s) { return visibleNamed(s, "todayReactivateBanner"); },
     [](QWidget *s) { as<app::TodayScreen>(s)->reload(); }, "todayReactivateError", nullptr},
};

} // namespace

TEST_P(FailedReadsTest, IsSaidWithItsRetryNeverAsNothing)
{
    const FailedRead &c = GetParam();
    // Without again, the refusal must be in place before open, so that the very first read fails.
    if (!c.again)
        transport->refuse = c.read;
    QWidget *screen = c.open(*this, client.get());
    ASSERT_NE(screen, nullptr);
    if (c.again) {
        // Waits for the first successful read to show before any refusal is set, then makes the
        // repeated read fail.
        ASSERT_TRUE(AppHarness::waitUntil([&] { return c.shows(screen); }));
        transport->refuse = c.read;
        c.again(screen);
    }
    ASSERT_TRUE(AppHarness::waitUntil([&] { return failure(c.failure) != nullptr; }));
    // Example: for CampaignHistory, again is set, so the campaign must still be shown under the
    // failure. For ServiceGroups, again is null, so nothing may show.
    EXPECT_EQ(c.shows(screen), c.again != nullptr) << "what was shown stays, nothing more";
    if (c.refusal) {
        // The failure must not appear as the old refusal wording. Only ServiceFormRole sets such a
        // text.
        EXPECT_FALSE(visibleText(screen, QString::fromUtf8(c.refusal)));
    }

    // Refusal is lifted before the retry, so the retried read succeeds.
    transport->refuse = nullptr;
    failure(c.failure)->retryButton()->click();
    // Success means the result shows and no failure view with that name is still visible.
    EXPECT_TRUE(AppHarness::waitUntil([&] { return c.shows(screen) && !failure(c.failure); }));
}

// One test is created per entry in kReads, named through test::byName.
INSTANTIATE_TEST_SUITE_P(Screens, FailedReadsTest, ::testing::ValuesIn(kReads), test::byName);
