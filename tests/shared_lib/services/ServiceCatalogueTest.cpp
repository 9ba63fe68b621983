#include "shared_lib/catalogue/CatalogueErrors.h"
#include "shared_lib/catalogue/ServiceOrder.h"
#include "shared_lib/services/ProfessionalService.h"
#include "shared_lib/services/ServiceCatalogueService.h"

#include "platform/backend_client/common/BackendError.h"
#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"
#include "tests/support/GatewayClient.h"
#include "tests/support/TestDatabase.h"

using namespace brisq;
using namespace brisq::shared;
using test::await;

namespace {

const QString kServices = QStringLiteral("services");

ServiceDraft draftNamed(const QString &name)
{
    ServiceDraft d;
    d.name = name;
    d.price = QStringLiteral("12,50");
    d.minutes = 45;
    return d;
}

} // namespace

class ServiceCatalogueTest : public test::ServiceTest {
protected:
    ServiceCatalogueService catalogue() { return ServiceCatalogueService(pro.get()); }

    // A second account made a staff member of the owner's salon, signed in on `client`.
    QString signInStaff(backend::SupabaseClient &client)
    {
        const QString id = signUpOwner(client);
        update(QStringLiteral("professionals"), id,
               {{"role", "employee"}, {"salon_id", ownerId}});
        return id;
    }

    // The owner's only service, as the list reads it.
    QVariantMap onlyService()
    {
        const QVariantList mine = await(catalogue().myServices());
        EXPECT_EQ(mine.size(), 1);
        return mine.value(0).toMap();
    }
};

// A new service is the signed-in professional's; an edit of it updates the same row, which
// keeps its owner's columns, and carries the values the form does not edit.
TEST_F(ServiceCatalogueTest, SavesANewServiceAndEditsItInPlace)
{
    await(catalogue().save(draftNamed(QStringLiteral("Coupe"))));
    const QVariantMap stored = onlyService();
    EXPECT_EQ(stored.value("pro_id"), ownerId);
    EXPECT_EQ(stored.value("employee_id"), ownerId);
    EXPECT_EQ(stored.value("created_by"), ownerId);
    EXPECT_EQ(stored.value("price").toDouble(), 12.5);
    EXPECT_EQ(stored.value("total_duration"), 45);

    const QString id = stored.value("id").toString();
    update(kServices, id,
           {{"slots_per_day", QVariantMap{{"monday", QStringList{"09:00"}}}},
            {"custom_dates", QVariantList{"2030-05-01T08:00:00.000Z"}}});
    ServiceDraft edited = serviceDraftOf(onlyService());
    edited.name = QStringLiteral("Coupe homme");
    await(catalogue().save(edited));
    const QVariantMap row = onlyRow(kServices, "id", id);
    EXPECT_EQ(row.value("name"), "Coupe homme");
    EXPECT_EQ(row.value("pro_id"), ownerId);
    EXPECT_EQ(row.value("slots_per_day").toMap().value("monday").toStringList(),
              QStringList{"09:00"});
    EXPECT_EQ(row.value("custom_dates").toList().size(), 1);
    EXPECT_EQ(await(catalogue().myGroupNames()), QStringList());
}

// A staff member who opens the owner's service (the Today search lists it) and saves it is
// refused, and the service stays the owner's, unchanged; their own service they may edit.
TEST_F(ServiceCatalogueTest, AStaffEditNeverMovesTheOwnersService)
{
    await(catalogue().save(draftNamed(QStringLiteral("Coupe"))));
    const QVariantMap owners = onlyService();
    auto staffClient = test::makeGatewayClient(false);
    const QString staffId = signInStaff(*staffClient);
    const ServiceCatalogueService staff(staffClient.get());

    ServiceDraft taken = serviceDraftOf(owners);
    taken.name = QStringLiteral("Mine now");
    try {
        await(staff.save(taken));
        FAIL() << "the owner's service was written by a staff member";
    } catch (const ServiceNotWritableError &) {
    }
    const QVariantMap row = onlyRow(kServices, "id", owners.value("id"));
    EXPECT_EQ(row.value("name"), "Coupe");
    EXPECT_EQ(row.value("pro_id"), ownerId);
    EXPECT_EQ(row.value("employee_id"), ownerId);
    EXPECT_EQ(row.value("created_by"), ownerId);

    await(staff.save(draftNamed(QStringLiteral("Barbe"))));
    const QVariantList staffRows = await(staff.myServices());
    ASSERT_EQ(staffRows.size(), 1);
    ServiceDraft own = serviceDraftOf(staffRows.first().toMap());
    own.group = QStringLiteral(" Barbier ");
    await(staff.save(own));
    EXPECT_EQ(onlyRow(kServices, "id", own.id).value("pro_id"), staffId);
    EXPECT_EQ(await(staff.myGroupNames()), QStringList{"Barbier"});
    // And the staff member's list never holds the owner's service.
    EXPECT_EQ(await(staff.myServices()).size(), 1);
}

// Each member books with their own services, an employee then with the salon's; a colleague's
// services and another salon's are never offered.
TEST_F(ServiceCatalogueTest, EachMemberBooksWithTheirOwnServicesAndAnEmployeeWithTheSalons)
{
    QString employeeId;
    QString collaboratorId;
    const auto employee = signedInStaff(QStringLiteral("employee"), &employeeId);
    const auto collaborator = signedInStaff(QStringLiteral("collaborator"), &collaboratorId);
    auto stranger = test::makeGatewayClient(false);
    const QString elsewhere = signUpOwner(*stranger);
    insert(kServices, QVariantList{QVariantMap{{"pro_id", ownerId}, {"name", "Coupe"}},
                                   QVariantMap{{"pro_id", employeeId}, {"name", "Barbe"}},
                                   QVariantMap{{"pro_id", collaboratorId}, {"name", "Tresses"}},
                                   QVariantMap{{"pro_id", elsewhere}, {"name", "Ailleurs"}}});
    struct Case {
        const char *role;
        backend::SupabaseClient *client;
        QStringList offered;
    };
    const Case cases[] = {
        {"owner", pro.get(), {"Coupe"}},
        {"employee", employee.get(), {"Barbe", "Coupe"}},
        {"collaborator", collaborator.get(), {"Tresses"}},
    };
    for (const Case &c : cases) {
        const std::optional<RoleInfo> role = await(fetchRole(c.client));
        ASSERT_TRUE(role.has_value()) << c.role;
        QStringList offered;
        for (const QVariant &service : await(ServiceCatalogueService(c.client).bookableServices(*role)))
            offered << service.toMap().value("name").toString();
        EXPECT_EQ(offered, c.offered) << c.role;
    }
    EXPECT_TRUE(await(catalogue().bookableServices(RoleInfo{})).isEmpty()) << "nobody";
}

// A draft with a problem is refused before anything is written; so is a deposit nobody can
// pay, whoever writes it, also when it reaches the backend without the form.
TEST_F(ServiceCatalogueTest, ADepositWithoutPaymentMeansIsRefused)
{
    ServiceDraft deposit = draftNamed(QStringLiteral("Tatouage"));
    deposit.prepaymentEnabled = true;
    deposit.prepaymentAmount = QStringLiteral("5000");
    try {
        await(catalogue().save(deposit));
        FAIL() << "saved";
    } catch (const ServiceRefusedError &refused) {
        EXPECT_EQ(refused.problem().problem, ServiceProblem::DepositWithoutPaymentMeans);
    }
    EXPECT_TRUE(rowsWhere(kServices, "pro_id", ownerId).isEmpty());

    const QVariantMap raw{{"pro_id", ownerId}, {"name", "Tatouage"},
                          {"prepayment_enabled", true}, {"sinpe_phone", "  "}};
    try {
        await(pro->from(kServices).insert(raw).execute());
        FAIL() << "the backend stored a deposit without payment means";
    } catch (const backend::RestError &e) {
        EXPECT_TRUE(e.text().contains("deposit_without_payment_means")) << e.text().toStdString();
    }
    deposit.sinpePhone = QStringLiteral("8888-8888");
    await(catalogue().save(deposit));
    ServiceDraft stored = serviceDraftOf(onlyService());
    stored.sinpePhone.clear();
    stored.cardPaymentEnabled = true;
    stored.cardPaymentLink = QStringLiteral("https://pay.example/tatouage");
    await(catalogue().save(stored));
    EXPECT_EQ(onlyService().value("card_payment_link"), "https://pay.example/tatouage");
}

// Positions are written for every service of the moved group; a write that cannot be made
// fails the whole, and one that reaches no row (the service is gone) is no success either.
TEST_F(ServiceCatalogueTest, WritesPositionsAndReportsTheirFailure)
{
    for (const char *name : {"A", "B", "C"})
        await(catalogue().save(draftNamed(QString::fromLatin1(name))));
    const QVariantList moved = reorderedGroup(await(catalogue().myServices()), 0, 2);
    const int before = transport->count("PATCH", "/rest/v1/services");
    await(catalogue().writeSortOrders(moved));
    EXPECT_EQ(transport->count("PATCH", "/rest/v1/services") - before, 3);
    QStringList names;
    for (const QVariant &s : await(catalogue().myServices()))
        names.append(s.toMap().value("name").toString());
    EXPECT_EQ(names, (QStringList{"B", "C", "A"}));

    test::TestDatabase::instance().exec(QStringLiteral("delete from public.services where name = 'B'"));
    EXPECT_THROW(await(catalogue().writeSortOrders(moved)), ServiceNotWritableError);
    transport->offline = true;
    EXPECT_THROW(await(catalogue().writeSortOrders(reorderedGroup(moved, 0, 1))),
                 backend::NetworkError);
    transport->offline = false;
}

// Deleting another professional's service deletes nothing and says so; the group order is the
// professional's own, stored as given.
TEST_F(ServiceCatalogueTest, DeletesOnlyOwnServicesAndKeepsTheGroupOrder)
{
    auto staffClient = test::makeGatewayClient(false);
    signInStaff(*staffClient);
    await(catalogue().save(draftNamed(QStringLiteral("Coupe"))));
    const QString id = onlyService().value("id").toString();
    EXPECT_THROW(await(ServiceCatalogueService(staffClient.get()).remove(id)),
                 ServiceNotWritableError);
    EXPECT_EQ(rowsWhere(kServices, "id", id).size(), 1);
    await(catalogue().remove(id));
    EXPECT_TRUE(rowsWhere(kServices, "id", id).isEmpty());

    const ProfessionalService owner(pro.get());
    EXPECT_EQ(await(owner.getServiceGroupOrder()), QStringList());
    await(owner.setServiceGroupOrder({"Soins", "Coiffure"}));
    EXPECT_EQ(await(owner.getServiceGroupOrder()), (QStringList{"Soins", "Coiffure"}));
    const ProfessionalService staff(staffClient.get());
    await(staff.setServiceGroupOrder({"Barbe"}));
    EXPECT_EQ(await(staff.getServiceGroupOrder()), QStringList{"Barbe"});
    EXPECT_EQ(await(owner.getServiceGroupOrder()), (QStringList{"Soins", "Coiffure"}));
}

// The first delete's reply is lost: the retry finds nothing left, and the delete that went
// through is reported done, not refused.
TEST_F(ServiceCatalogueTest, ADeleteWhoseReplyWasLostSucceeds)
{
    await(catalogue().save(draftNamed(QStringLiteral("Coupe"))));
    const QString id = onlyService().value("id").toString();
    int lost = 0;
    transport->loseReply = [&lost](const backend::HttpRequest &request) {
        return request.method == "DELETE" && lost++ == 0;
    };
    await(catalogue().remove(id));
    transport->loseReply = {};
    EXPECT_EQ(transport->count("DELETE", "/rest/v1/services"), 2);
    EXPECT_TRUE(rowsWhere(kServices, "id", id).isEmpty());
}
