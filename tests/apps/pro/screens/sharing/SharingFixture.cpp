/*
 * Sets up the sharing tests' shared state: the constructor creates a pro account through the
 * harness, signs it in, marks two screen tours as seen, registers a share plug-in that keeps its
 * requests, and shows a window that hosts overlays. Helpers then write staff and services straight
 * to the backend with the admin client and build the owner's context from them. `addStaff` must
 * come before `ownerContext`, because the context copies `staff` as it is when called. `openSheet`
 * waits for the sheet's first load, and `snackBar` reads whichever snack bar the window's overlay
 * root currently shows.
 */
#include "tests/apps/pro/screens/sharing/SharingFixture.h"

#include "apps/pro/screens/sharing/AvailabilityShareSheet.h"
#include "apps/pro/tour/ScreenTours.h"
#include "apps/pro/tour/TourProgress.h"
#include "platform/plugins/PluginRegistry.h"
#include "platform/ui/OverlayHost.h"
#include "platform/ui/SnackBarQueue.h"
#include "shared_lib/catalogue/ServiceLists.h"
#include "shared_lib/services/ServiceCatalogueService.h"
#include "tests/support/Async.h"
#include "tests/support/GatewayClient.h"

#include <QUuid>

namespace brisq::test {

namespace {

// A random UUID without braces, so each inserted row gets its own key.
QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

// Records the request and answers Saved without showing anything, so a test reads what was shared
// from `requests`.
QCoro::Task<platform::ShareOutcome> KeptShares::share(platform::ShareRequest request)
{
    requests.append(request);
    co_return platform::ShareOutcome::Saved;
}

// `owner` is built from `app`, which works because `app` is declared before `owner` and members
// are initialised in declaration order.
SharingFixture::SharingFixture()
    : owner(app.createPro())
    , admin(makeGatewayClient(true))
{
    app.signIn(owner);
    // The sheets' own tours would cover them.
    app::TourProgress::markTourSeen(QString(app::ScreenTours::shareSheet));
    app::TourProgress::markTourSeen(QString(app::ScreenTours::shareCustomization));
    // The plug-in is registered under its name before any sheet opens.
    shares = new KeptShares;
    platform::PluginRegistry::active()->registerPlugin(QStringLiteral("KeptShares"), shares);
    window.resize(1000, 900);
    // The overlay host is installed before the window is shown, and `snackBar` later finds its
    // root through the same window.
    ui::OverlayHost::install(&window);
    window.show();
}

SharingFixture::~SharingFixture() = default;

// The row takes the owner's id as `salon_id` and is recorded in `staff` only after the awaited
// insert returns.
QString SharingFixture::addStaff(const QString &fullName, const QString &role)
{
    const QString id = newId();
    await(admin->from("professionals")
              .insert(QVariantMap{{"id", id},
                                  {"salon_id", owner.id},
                                  {"role", role},
                                  {"full_name", fullName},
                                  {"market", "ci"}})
              .execute());
    staff.append({id, fullName, role});
    return id;
}

// The duration is stored in minutes. The id is not kept locally, because `ownerContext` reads the
// services back from the catalogue.
QString SharingFixture::addService(const QString &proId, const QString &name, int minutes)
{
    const QString id = newId();
    await(admin->from("services")
              .insert(QVariantMap{{"id", id}, {"pro_id", proId}, {"name", name}, {"duration", minutes}})
              .execute());
    return id;
}

shared::AvailabilityShareContext SharingFixture::ownerContext(QDate day) const
{
    shared::AvailabilityShareContext context;
    context.day = day;
    // The owner is both the owner and the acting user.
    context.role = {.isOwner = true, .ownerId = owner.id, .role = "owner", .userId = owner.id};
    context.staff = staff;
    // Read at call time, so only services added before this call appear in the context.
    context.services = await(shared::ServiceCatalogueService().servicesOf(owner.id));
    context.defaultDuration = shared::shortestServiceDuration(context.services, 30);
    return context;
}

app::AvailabilityShareSheet *
SharingFixture::openSheet(const shared::AvailabilityShareContext &context,
                          app::AvailabilityShareSheet::Readers readers)
{
    app::AvailabilityShareSheet *sheet =
        app::AvailabilityShareSheet::open(&window, context, std::move(readers));
    // This is EXPECT rather than ASSERT, so a sheet that never stops loading records a failure but
    // is still returned.
    EXPECT_TRUE(AppHarness::waitUntil([sheet] { return !sheet->isLoading(); }));
    return sheet;
}

// Today's UTC date plus `days`, so `salonDay(0)` is the UTC date even when the local clock is
// already on another day.
QDate SharingFixture::salonDay(int days)
{
    return QDateTime::currentDateTimeUtc().date().addDays(days);
}

QString SharingFixture::snackBar() const
{
    ui::SnackBarWidget *bar = ui::OverlayHost::rootOf(&window)->snackBars()->current();
    // Empty when no snack bar is current.
    return bar ? bar->text() : QString();
}

} // namespace brisq::test
