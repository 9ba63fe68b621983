/*
 * Tests the services section against the test database, signed in as a new professional. Services
 * are added through the catalogue service, and the section is shown on the sheet test window. The
 * tests cover group headers and the group order button, reordering and its stored positions,
 * confirmed deletion, and a read failure with a retry. The stored order is read straight from the
 * services table.
 */
#include "apps/pro/screens/services/ServicesSection.h"

#include "apps/pro/screens/services/ReorderableColumn.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/duruvav/SectionRule.h"
#include "platform/ui/DialogTestHooks.h"
#include "platform/ui/SnackBar.h"
#include "platform/ui/SnackBarQueue.h"
#include "shared_lib/catalogue/ServiceDraft.h"
#include "shared_lib/services/ProfessionalService.h"
#include "shared_lib/services/ServiceCatalogueService.h"
#include "tests/apps/pro/screens/availability/SheetTestWindow.h"
#include "tests/support/Async.h"
#include "tests/support/GatewayClient.h"
#include "tests/support/RecordingTransport.h"
#include "tests/support/TestDatabase.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace brisq;
using app::services::ReorderableColumn;
using app::services::ServicesSection;
using test::AppHarness;
using test::TestAccount;

namespace {

// The service is saved as the signed-in professional, with a 30-minute duration and no position;
// an empty group means "no group".
void addService(const char *name, const QString &group = {})
{
    shared::ServiceDraft d;
    d.name = QString::fromUtf8(name);
    d.price = QStringLiteral("5000");
    d.group = group;
    d.minutes = 30;
    test::await(shared::ServiceCatalogueService().save(d));
}

QStringList namesOf(const QVariantList &services)
{
    QStringList names;
    for (const QVariant &s : services)
        names.append(s.toMap().value("name").toString());
    return names;
}

// Each row reads "name:position", sorted by name, with '-' when no position is stored. For
// example, A moved last among three gives "A:2".
QStringList storedOrder(const QString &proId)
{
    QStringList rows;
    const server::DbResult result = test::TestDatabase::instance().exec(
        QStringLiteral("select name || ':' || coalesce(sort_order::text, '-') from "
                       "public.services where pro_id = $1 order by name"),
        {proId});
    for (const server::DbRow &row : result.rows())
        rows.append(row.value(0).value_or(QString()));
    return rows;
}

// The signed-in professional's list read through the client given.
QCoro::Task<ServicesSection::Listing> listingThrough(backend::SupabaseClient *client)
{
    // The listing is read through the given client, so a test can make its transport fail.
    ServicesSection::Listing listing;
    listing.services = co_await shared::ServiceCatalogueService(client).myServices();
    listing.groupOrder = co_await shared::ProfessionalService(client).getServiceGroupOrder();
    co_return listing;
}

class ServicesSectionTest : public test::SheetTestWindow {
protected:
    ServicesSectionTest()
        : SheetTestWindow("serviceForm")
    {
    }

    QString snackBar() const
    {
        ui::SnackBarWidget *bar = ui::OverlayHost::rootOf(&window)->snackBars()->current();
        return bar ? bar->text() : QString();
    }

    ServicesSection *showSection()
    {
        // No loader is passed here, unlike the failed-read test, which passes one reading through
        // its own client.
        auto *section = new ServicesSection({}, &window);
        section->resize(700, 600);
        section->show();
        EXPECT_TRUE(AppHarness::waitUntil([section] { return !section->isLoading(); }));
        return section;
    }
};

} // namespace

// Services without a group are one list without headers or group order button; with one
// named group the headers show it and "Autres" last; from two named groups the button shows.
TEST_F(ServicesSectionTest, HeadersAndTheGroupOrderButtonFollowTheGroups)
{
    const TestAccount owner = app.createPro();
    app.signIn(owner);
    addService("Coupe");
    addService("Brushing");
    ServicesSection *section = showSection();
    // No positions are stored yet, and the two services come back in name order.
    EXPECT_EQ(namesOf(section->services()), (QStringList{"Brushing", "Coupe"}));
    ASSERT_NE(section->groupList(QString()), nullptr);
    EXPECT_EQ(section->groupHeader(QString()), nullptr);
    EXPECT_EQ(section->groupOrderButton(), nullptr);
    EXPECT_EQ(section->heading()->label(), QStringLiteral("Mes services · 2"));

    // With one named group, its header shows "Soins (1)" and the two ungrouped services fall under
    // "Autres (2)"; the order button still stays hidden.
    addService("Soin", QStringLiteral("Soins"));
    test::await(section->reload());
    auto *soins = qobject_cast<QLabel *>(section->groupHeader(QStringLiteral("Soins")));
    auto *others = qobject_cast<QLabel *>(section->groupHeader(QString()));
    ASSERT_TRUE(soins && others);
    EXPECT_EQ(soins->text(), QStringLiteral("Soins (1)"));
    EXPECT_EQ(others->text(), QStringLiteral("Autres (2)"));
    EXPECT_EQ(section->groupOrderButton(), nullptr);

    // A second named group makes the order button appear. The saved order then comes back
    // unchanged after a reload.
    addService("Couleur", QStringLiteral("Coloration"));
    test::await(section->reload());
    EXPECT_NE(section->groupOrderButton(), nullptr);
    test::await(section->saveGroupOrder({QStringLiteral("Soins"), QStringLiteral("Coloration")}));
    test::await(section->reload());
    EXPECT_EQ(section->groupOrder(), (QStringList{"Soins", "Coloration"}));
}

// Moving the first of three services to the end stores positions 0, 1, 2 in the new order.
// When the positions cannot be stored, the failure is announced and the stored order comes
// back on screen.
TEST_F(ServicesSectionTest, AMoveIsStoredOrItsFailureShowsTheStoredOrderAgain)
{
    const TestAccount owner = app.createPro();
    app.signIn(owner);
    for (const char *name : {"A", "B", "C"})
        addService(name);
    ServicesSection *section = showSection();
    ReorderableColumn *list = section->groupList(QString());
    ASSERT_NE(list, nullptr);
    // The signal is emitted directly, with no mouse events. The new order is shown before the
    // positions are written.
    Q_EMIT list->moved(0, 2);
    EXPECT_EQ(namesOf(section->services()), (QStringList{"B", "C", "A"})); // shown at once
    ASSERT_TRUE(AppHarness::waitUntil(
        [&] { return storedOrder(owner.id) == QStringList{"A:2", "B:0", "C:1"}; }));

    // NOT VALID leaves the existing rows unchecked, so only writes of a position of 2 or more are
    // refused.
    test::TestDatabase::instance().exec(QStringLiteral(
        "alter table public.services add constraint order_frozen check (sort_order < 2) not valid"));
    // From the shown B, C, A, moving index 0 to the end asks for C = 0, A = 1 and B = 2; only B =
    // 2 breaks the constraint.
    test::await(section->reorderInGroup(QString(), 0, 2)); // B to the end: B = 2 is refused
    test::TestDatabase::instance().exec(
        QStringLiteral("alter table public.services drop constraint order_frozen"));
    EXPECT_EQ(snackBar(), QStringLiteral("Erreur lors de la sauvegarde de l'ordre"));
    EXPECT_EQ(namesOf(section->services()), (QStringList{"B", "C", "A"}))
        << "the stored positions: " << storedOrder(owner.id).join(' ').toStdString();
    // C = 0 and A = 1 were written and B kept 0. Sorted by position, this reads back as B, C, A,
    // which is what the screen shows again.
    EXPECT_EQ(storedOrder(owner.id), (QStringList{"A:1", "B:0", "C:0"}));
}

// Deleting asks first; a confirmed deletion removes the row and says so.
TEST_F(ServicesSectionTest, DeletingAsksThenRemovesTheService)
{
    const TestAccount owner = app.createPro();
    app.signIn(owner);
    addService("Coupe");
    ServicesSection *section = showSection();
    const QString id = section->services().value(0).toMap().value("id").toString();
    // The confirm is declined first, so the service must still be listed.
    ui::DialogTestHooks::answerNextConfirm(false);
    test::await(section->deleteService(id));
    EXPECT_EQ(section->services().size(), 1);
    ui::DialogTestHooks::answerNextConfirm(true);
    test::await(section->deleteService(id));
    EXPECT_TRUE(section->services().isEmpty());
    EXPECT_EQ(snackBar(), QStringLiteral("Service supprimé"));
    ASSERT_FALSE(ui::DialogTestHooks::askedConfirms().isEmpty());
    EXPECT_EQ(ui::DialogTestHooks::askedConfirms().last().title,
              QStringLiteral("Supprimer le service ?"));
}

// A failed read is never shown as "no service": the failure shows with its retry, over the
// list shown before; the retry reads the list again.
TEST_F(ServicesSectionTest, AFailedReadShowsItsRetryNeverNoService)
{
    const TestAccount owner = app.createPro();
    app.signIn(owner);
    addService("Coupe");
    // The recording transport starts offline, so the section's first read fails.
    auto transport = std::make_shared<test::RecordingTransport>();
    const std::unique_ptr<backend::SupabaseClient> client = app.signedInClient(owner, transport);
    transport->offline = true;
    // The loader reads through the client on that transport, not through the app's own session.
    auto *section = new ServicesSection([c = client.get()] { return listingThrough(c); }, &window);
    section->resize(700, 600);
    section->show();
    ASSERT_TRUE(AppHarness::waitUntil([section] { return !section->isLoading(); }));
    // Collects the texts of labels visible in the section, to check that the empty-list text never
    // appears.
    const auto shownTexts = [section] {
        QStringList texts;
        for (const QLabel *label : section->findChildren<QLabel *>())
            if (label->isVisibleTo(section))
                texts.append(label->text());
        return texts;
    };
    // Returns the load error view only while it is visible, otherwise null.
    const auto failure = [section] {
        auto *error = section->findChild<app::LoadErrorView *>(QStringLiteral("servicesLoadError"));
        return error && error->isVisibleTo(section) ? error : nullptr;
    };
    EXPECT_TRUE(section->loadFailed());
    ASSERT_TRUE(AppHarness::waitUntil([&] { return failure() != nullptr; }));
    EXPECT_FALSE(shownTexts().contains(QStringLiteral("Aucun service défini")));

    transport->offline = false;
    // Retrying with the transport back online reads the list again and hides the failure.
    failure()->retryButton()->click();
    ASSERT_TRUE(AppHarness::waitUntil([section] { return !section->services().isEmpty(); }));
    EXPECT_FALSE(section->loadFailed());
    EXPECT_TRUE(AppHarness::waitUntil([&] { return failure() == nullptr; }));

    // Failing again keeps the list shown, under the failure.
    transport->offline = true;
    // A failed reload keeps the list already loaded, so the failure shows over "Coupe" rather than
    // over an empty list.
    test::await(section->reload());
    EXPECT_TRUE(AppHarness::waitUntil([&] { return failure() != nullptr; }));
    EXPECT_EQ(namesOf(section->services()), QStringList{"Coupe"});
    EXPECT_NE(section->groupList(QString()), nullptr);
}
