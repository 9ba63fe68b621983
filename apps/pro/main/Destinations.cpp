/*
 * Fills the process's destination table with what each destination opens, and the block makers
 * with the widgets they build from a block value. Each handler takes the widget it was opened from
 * and returns a task that answers a QVariant. Pages go on the navigator found from that widget.
 * Shell places replace or push on the root navigator. Sheets and cards open over the overlay area.
 * Workspace places pop the root back to the workspace and drive it in place. Handlers with nothing
 * to await answer an empty QVariant through noAnswer or answerWhenDone.
 */
#include "apps/pro/main/Destinations.h"

#include "apps/pro/main/AppRoutes.h"
#include "apps/pro/navigation/Navigation.h"
#include "apps/pro/screens/appointment_card/CardChat.h"
#include "apps/pro/screens/appointment_card/OpenAppointmentCard.h"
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
#include "apps/pro/screens/staff/StaffScreen.h"
#include "apps/pro/screens/stats/NoShowDetailScreen.h"
#include "apps/pro/screens/stats/OccupationDetailScreen.h"
#include "apps/pro/screens/stats/PanierMoyenDetailScreen.h"
#include "apps/pro/screens/stats/RevenueDetailScreen.h"
#include "apps/pro/screens/stats/TopRankingScreen.h"
#include "apps/pro/screens/today/CancelledAppointmentsScreen.h"
#include "apps/pro/screens/today/PeriodAppointmentsScreen.h"
#include "apps/pro/widgets/common/NavigationGuard.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/OverlayHost.h"
#include "platform/ui/Presenter.h"

#include <QPointer>

namespace brisq::app {

namespace {

using navigation::Destinations;

// The navigator a page opened from `from` goes on: the nearest one holding it; from a layer
// (which lies over the navigators, not in them) the outermost navigator of the window, the
// first of the outermost overlay area that no other navigator holds.
ui::Navigator *destinationNavigator(QWidget *from)
{
    // Outside any layer, the nearest enclosing navigator is used, even when it is a nested one.
    if (!ui::Layer::of(from))
        return ui::Navigator::of(from);
    // A layer is not inside the navigators, so the root navigator found from `from` is preferred
    // when there is one.
    if (ui::Navigator *root = ui::Navigator::rootOf(from))
        return root;
    // Failing that, the outermost overlay host's area is searched.
    const ui::OverlayHost *host = ui::OverlayHost::rootOf(from);
    if (!host || !host->area())
        return nullptr;
    // A navigator that no other navigator holds is an outermost one. The first such navigator in
    // findChildren's order is taken.
    for (ui::Navigator *navigator : host->area()->findChildren<ui::Navigator *>()) {
        if (!ui::Navigator::of(navigator))
            return navigator;
    }
    // No navigator was found, so the caller deletes the page and opens nothing.
    return nullptr;
}

// Pushes the page on the navigator for `from`, a layer holding `from` closed first; without a
// navigator the page is deleted and nothing opens.
QCoro::Task<QVariant> pushDestinationPage(QWidget *from, QWidget *page)
{
    // A null page, as statsDetailPage gives for a figure outside its cases, skips the search.
    // Deleting null does nothing, so it ends as "nothing opens".
    ui::Navigator *navigator = page ? destinationNavigator(from) : nullptr;
    if (!navigator) {
        // The page was never handed to a navigator, so it is still owned here and is deleted.
        delete page;
        co_return QVariant();
    }
    // The navigator was chosen above while `from` still sat in its layer, because
    // destinationNavigator branches on Layer::of(from). Only after that is the layer finished.
    if (ui::Layer *layer = ui::Layer::of(from))
        layer->finish();
    const ui::RouteOptions options; // named: an aggregate built in the co_await is freed twice
    // Awaits the navigator's answer for the pushed page and passes it on unchanged.
    co_return co_await navigator->pushPage(page, options);
}

// A task that finishes with an empty answer, for handlers that open nothing they can await.
QCoro::Task<QVariant> noAnswer()
{
    co_return QVariant();
}

// The workspace under the root navigator's pages, the pages above it and its notifications
// panel closed; none when the root holds no workspace.
BottomNavScreen *workspaceUnderRootPages(QWidget *from)
{
    ui::Navigator *root = ui::Navigator::rootOf(from);
    // Without a root navigator there is no workspace to reach, so callers do nothing.
    if (!root)
        return nullptr;
    // Pops until the home route is in front or nothing more can pop. For example, a root stack
    // home→notifications→detail pops twice. If home is not on the stack at all, it stops at the
    // bottom page.
    while (root->currentRouteName() != routes::kHome && root->canPop())
        root->pop();
    // qobject_cast gives null when the page left in front is not a BottomNavScreen, which is why
    // callers check the result.
    auto *workspace = qobject_cast<BottomNavScreen *>(root->currentPage());
    // The notifications panel would otherwise cover what the caller is about to show in the
    // workspace.
    if (workspace)
        workspace->closeNotifications();
    return workspace;
}

// The root navigator's page in front (the opener) makes way for the page, fading in over
// fadeMs; the outgoing page stays painted until the fade ends.
QCoro::Task<QVariant> replaceRootPage(QWidget *from, const QString &routeName, QWidget *page,
                                      qint64 fadeMs)
{
    ui::Navigator *root = ui::Navigator::rootOf(from);
    // Without a root, the ready-made page is deleted, as in pushDestinationPage.
    if (!root) {
        delete page;
        co_return QVariant();
    }
    ui::RouteOptions fade;
    // A fadeMs of zero or below turns the fade off. A SignIn with fadeMs 300 fades over 300 ms,
    // while one with 0 swaps at once.
    fade.fade = fadeMs > 0;
    fade.fadeMs = fadeMs;
    // The route name goes with the ready-made page, so currentRouteName reports it afterwards.
    // workspaceUnderRootPages compares that name with kHome when it finds the workspace.
    co_return co_await root->replacePage(routeName, page, fade);
}

// Pushes the root navigator's named route over its pages; nothing opens outside a root.
QCoro::Task<QVariant> pushRootRoute(QWidget *from, const QString &routeName)
{
    ui::Navigator *root = ui::Navigator::rootOf(from);
    // This function is not a coroutine, so it returns noAnswer's task directly instead of
    // co_returning.
    if (!root)
        return noAnswer();
    // push builds the page from the factories registered in registerAppRoutes under this name.
    return root->push(routeName);
}

// Shows the content in a sheet over the overlay area holding `from`.
QCoro::Task<QVariant> showDestinationSheet(QWidget *from, QWidget *content)
{
    // The answer comes from Presenter's showSheet and is passed on as it is.
    const ui::SheetOptions options;
    co_return co_await ui::Presenter(from).showSheet(content, options);
}

// Adapts a task with no result to the QVariant answer every destination returns. The answer is
// empty and arrives only after the task completes.
QCoro::Task<QVariant> answerWhenDone(QCoro::Task<void> task)
{
    co_await std::move(task);
    co_return QVariant();
}

QWidget *statsDetailPage(const to::StatsDetail &detail)
{
    // Each figure keeps the detail's period. The three rankings share TopRankingScreen and differ
    // only in the TopRanking they pass.
    switch (detail.figure) {
    case to::StatsFigure::Revenue:
        return new RevenueDetailScreen(detail.period);
    case to::StatsFigure::Basket:
        return new PanierMoyenDetailScreen(detail.period);
    case to::StatsFigure::NoShows:
        return new NoShowDetailScreen(detail.period);
    case to::StatsFigure::Occupation:
        return new OccupationDetailScreen(detail.period);
    case to::StatsFigure::BusiestDays:
        return new TopRankingScreen(TopRanking::Days, detail.period);
    case to::StatsFigure::BusiestHours:
        return new TopRankingScreen(TopRanking::Hours, detail.period);
    case to::StatsFigure::TopServices:
        return new TopRankingScreen(TopRanking::Services, detail.period);
    }
    // Reached only for a figure value outside the cases above. The null page then opens nothing.
    return nullptr;
}

void defineShellPlaces(Destinations &places)
{
    places.define<to::MarketSelection>([](QWidget *from, to::MarketSelection) {
        ui::Navigator *root = ui::Navigator::rootOf(from);
        // The lookup starts from the root navigator's front page instead of from `from`, so the
        // selection screen goes where the root's page sits rather than on a nested navigator.
        return pushDestinationPage(root ? root->currentPage() : nullptr, new MarketSelectionScreen);
    });
    places.define<to::SignIn>([](QWidget *from, to::SignIn place) {
        // LoginScreen is built without the expired flag here. The notice appears only through the
        // kLogin route factory called with true.
        return replaceRootPage(from, routes::kLogin, new LoginScreen, place.fadeMs);
    });
    places.define<to::Workspace>([](QWidget *from, to::Workspace place) {
        // Sign-in and workspace replace the root's front page rather than pushing over it.
        return replaceRootPage(from, routes::kHome, new BottomNavScreen, place.fadeMs);
    });
    places.define<to::SignUp>([](QWidget *from, to::SignUp) {
        // Goes through the named route, so the screen comes from the factory in registerAppRoutes.
        return pushRootRoute(from, routes::kSignup);
    });
    places.define<to::Notifications>([](QWidget *from, to::Notifications) {
        return pushRootRoute(from, routes::kNotifications);
    });
    places.define<to::NotificationDetail>([](QWidget *from, to::NotificationDetail place) {
        // The notification itself travels with its id, in addition to the id alone.
        return pushDestinationPage(
            from, new NotificationDetailScreen(place.notificationId, place.notification));
    });
}

void defineClientPlaces(Destinations &places)
{
    places.define<to::ClientRecord>([](QWidget *from, to::ClientRecord place) {
        auto *record = new clients::ClientRecordScreen(place.clientId, place.ownerId);
        return pushDestinationPage(from, record);
    });
    places.define<to::NewClients>([](QWidget *from, to::NewClients place) {
        return pushDestinationPage(from, new clients::NewClientsScreen(place));
    });
    places.define<to::Relation>([](QWidget *from, to::Relation) {
        return pushDestinationPage(from, new relation::RelationScreen);
    });
    places.define<to::ClientSegments>([](QWidget *from, to::ClientSegments place) {
        return pushDestinationPage(from, new segments::ClientSegmentsScreen(place.ownerId));
    });
    places.define<to::ReactivationSettings>([](QWidget *from, to::ReactivationSettings place) {
        return pushDestinationPage(from, new segments::ReactivationSettingsScreen(place.ownerId));
    });
    // Opens no page. The workspace is brought to the front and shows the record itself. Without a
    // workspace nothing happens, and the answer is empty either way.
    places.define<to::WorkspaceClient>([](QWidget *from, to::WorkspaceClient place) {
        if (BottomNavScreen *workspace = workspaceUnderRootPages(from))
            workspace->openClientRecord(place.record);
        return noAnswer();
    });
}

void defineAgendaPlaces(Destinations &places)
{
    places.define<to::AppointmentCard>([](QWidget *from, to::AppointmentCard place) {
        // With the appointment at hand, the card opens from it; otherwise it opens by id.
        if (place.appointment)
            return answerWhenDone(openAppointmentCard(from, *place.appointment));
        return answerWhenDone(openAppointmentCardById(from, place.appointmentId));
    });
    places.define<to::AddAppointment>([](QWidget *from, to::AddAppointment place) {
        // The sheet starts at the place's start value.
        return showDestinationSheet(from, new appointment_sheet::AddAppointmentSheet(place.start));
    });
    places.define<to::PeriodAppointments>([](QWidget *from, to::PeriodAppointments place) {
        return pushDestinationPage(from, new PeriodAppointmentsScreen(place));
    });
    places.define<to::CancelledAppointments>([](QWidget *from, to::CancelledAppointments place) {
        return pushDestinationPage(from, new CancelledAppointmentsScreen(place));
    });
    places.define<to::StatsDetail>([](QWidget *from, to::StatsDetail place) {
        // statsDetailPage may return null, which pushDestinationPage turns into nothing opening.
        return pushDestinationPage(from, statsDetailPage(place));
    });
    places.define<to::ShareAvailability>([](QWidget *from, to::ShareAvailability place) {
        // The share sheet is opened and not awaited, so the answer is empty at once. The context
        // is moved out of the place, which this lambda owns by value.
        AvailabilityShareSheet::open(from, std::move(place.context));
        return noAnswer();
    });
    places.define<to::EditAppointment>([](QWidget *from, to::EditAppointment place) {
        return answerWhenDone(
            appointment_sheet::EditAppointmentSheet::open(from, place.appointment));
    });
    places.define<to::AppointmentChat>([](QWidget *from, to::AppointmentChat place) {
        // The chat gets a default AppointmentCardServices and is awaited until it is done.
        return answerWhenDone(
            openAppointmentChatScreen(from, place.appointment, AppointmentCardServices{}));
    });
    places.define<to::AgendaDay>([](QWidget *from, to::AgendaDay place) {
        // Like WorkspaceClient, this drives the workspace in place instead of pushing a page.
        if (BottomNavScreen *workspace = workspaceUnderRootPages(from))
            workspace->openAgendaAt(place);
        return noAnswer();
    });
}

void defineProfilePlaces(Destinations &places)
{
    places.define<to::EditProfile>([](QWidget *from, to::EditProfile place) {
        auto *editor = new profile::EditProfileScreen;
        // openAtPosition is applied to the editor before it is pushed and shown.
        if (place.atPosition)
            editor->openAtPosition();
        return pushDestinationPage(from, editor);
    });
    places.define<to::ServiceForm>([](QWidget *from, to::ServiceForm place) {
        // A read-only form gets no onSaved callback, since there is nothing it can save.
        if (place.readOnly)
            services::ServiceFormSheet::openReadOnly(from, place.service);
        else
            services::ServiceFormSheet::open(from, place.service, place.onSaved);
        return noAnswer();
    });
    places.define<to::ReviewsSummary>([](QWidget *from, to::ReviewsSummary place) {
        auto *page = new reviews::ReviewsSummaryScreen(place.range, place.employeeId);
        return pushDestinationPage(from, page);
    });
    places.define<to::PendingPrepayments>([](QWidget *from, to::PendingPrepayments) {
        return pushDestinationPage(from, new deposits::PendingPrepaymentsScreen);
    });
    places.define<to::LoyaltyDashboard>([](QWidget *from, to::LoyaltyDashboard) {
        return pushDestinationPage(from, new LoyaltyDashboardScreen);
    });
    places.define<to::Staff>([](QWidget *from, to::Staff) {
        // The guard receives a maker rather than a page, so the staff screen is built only when
        // the guard calls it.
        return answerWhenDone(
            NavigationGuard::checkOwnerAccess(from, [] { return new staff::StaffScreen; }));
    });
    places.define<to::OpeningHours>([](QWidget *from, to::OpeningHours) {
        // Both availability sheets open on their own and are not awaited, so the answer is empty
        // at once.
        availability::OpeningHoursSheet::open(from);
        return noAnswer();
    });
    places.define<to::Unavailability>([](QWidget *from, to::Unavailability) {
        availability::UnavailabilitySheet::open(from);
        return noAnswer();
    });
}

} // namespace

void installDestinations()
{
    // Destination handlers are grouped by area. The block makers that follow let navigation build
    // these widgets from a block value.
    Destinations &places = navigation::destinations();
    defineShellPlaces(places);
    defineClientPlaces(places);
    defineAgendaPlaces(places);
    defineProfilePlaces(places);
    navigation::blockMakers().clientSegments = [](blocks::ClientSegments block) {
        return new segments::ClientSegmentsWidget(std::move(block));
    };
    navigation::blockMakers().loyalty = [](blocks::Loyalty block) {
        return new LoyaltyManagementWidget(std::move(block));
    };
    navigation::blockMakers().reviewCard = [](blocks::ReviewCard block) {
        return new reviews::ReviewStatsCard(std::move(block));
    };
    navigation::blockMakers().services = [](blocks::Services block) {
        // Only the block's loader reaches the services section.
        return new services::ServicesSection(std::move(block.loader));
    };
}

} // namespace brisq::app
