/*
 * Tests ProfessionalService and the free functions fetchRole and fetchRoleOrNone against the
 * backend fixture. The areas covered are the signed-in account's role and salon, market filtering,
 * names, the staff list with its private fields, and attaching private fields to arbitrary rows.
 * Rows are shaped directly with update, insert and addMember, then read back through the service.
 * Failures are caused through transport->loseReply, a predicate run on each request that drops the
 * matching replies. The crash reporter's reports show how often a private-field loss was logged.
 */
#include "shared_lib/services/ProfessionalService.h"

#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"

#include <QUuid>

#include <algorithm>

using namespace brisq;
using namespace brisq::shared;
using test::await;

namespace brisq::shared {
// Found by the test framework's messages.
void PrintTo(const RoleInfo &info, std::ostream *out)
{
    *out << "{owner " << info.isOwner << ", ownerId " << info.ownerId.toStdString() << ", role "
         << info.role.toStdString() << ", user " << info.userId.toStdString() << "}";
}
} // namespace brisq::shared

namespace {

// QUrl::path excludes the query string, so a suffix match catches the endpoint whatever filters
// the request carries.
bool isPath(const backend::HttpRequest &request, const char *tail)
{
    return request.url.path().endsWith(QLatin1String(tail));
}

// privateFieldFailuresLogged counts only reports with exactly this reason.
const char *const kPrivateFieldsLost = "Champs privés du professionnel indisponibles";

} // namespace

class ProfessionalServiceTest : public test::ServiceTest {
protected:
    // A new service per call, always on the owner's client, so after pro signs out it sees no
    // user.
    ProfessionalService service() { return ProfessionalService(pro.get()); }

    // A staff row of the owner's salon (or of another salon), with private fields when given.
    QString addMember(const QVariantMap &values)
    {
        QVariantMap row{{"id", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                        {"salon_id", ownerId},
                        {"full_name", "Lu Staff"},
                        {"market", "cr"}};
        // Given values override the defaults, e.g. a different salon_id puts the member in another
        // salon.
        row.insert(values);
        insert(QStringLiteral("professionals"), row);
        return row.value("id").toString();
    }

    static QStringList idsOf(const QVariantList &rows)
    {
        QStringList ids;
        for (const QVariant &row : rows)
            ids.append(row.toMap().value("id").toString());
        // Sorted so comparisons do not depend on the order the service returns rows in.
        ids.sort();
        return ids;
    }

    int privateFieldFailuresLogged() const
    {
        // Counts every matching report since the fixture started, so each expectation is a running
        // total.
        return int(std::count_if(crashes->reports.begin(), crashes->reports.end(),
                                 [](const auto &r) { return r.reason == kPrivateFieldsLost; }));
    }
};

TEST_F(ProfessionalServiceTest, RoleOfTheSignedInProfessional)
{
    const RoleInfo owner{true, ownerId, "owner", ownerId};
    EXPECT_EQ(await(service().getCurrentRoleInfo()), owner);

    // A second account, turned into each kind of staff row in turn.
    auto member = test::makeGatewayClient(false);
    // The new account starts as an owner; its own professionals row is then rewritten for each
    // case below.
    const QString me = signUpOwner(*member);
    ProfessionalService memberService(member.get());
    const struct {
        QVariant role;
        QVariant salonId;
        RoleInfo expected;
    } cases[] = {
        {"employee", ownerId, {false, ownerId, "employee", me}},
        {"collaborator", ownerId, {false, ownerId, "collaborator", me}},
        {"employee", "", {false, me, "employee", me}},
        {"employee", QVariant(), {false, me, "employee", me}},
        {QVariant(), ownerId, {false, ownerId, "employee", me}},
        {"", ownerId, {false, ownerId, "employee", me}}, // an empty role is no role
        {"owner", ownerId, {true, me, "owner", me}},     // an owner is their own salon
    };
    for (const auto &c : cases) {
        // Both columns are rewritten each round, so no case inherits the previous one's role or
        // salon.
        update(QStringLiteral("professionals"), me, {{"role", c.role}, {"salon_id", c.salonId}});
        EXPECT_EQ(await(memberService.getCurrentRoleInfo()), c.expected)
            << c.role.toString().toStdString() << " / " << c.salonId.toString().toStdString();
    }

    // Without a row, and without a user: none.
    await(admin->from(QStringLiteral("professionals")).remove().eq("id", me).execute());
    // A signed-in user without a professionals row gives no value, not an error.
    EXPECT_FALSE(await(memberService.getCurrentRoleInfo()).has_value()) << "no row";
    await(member->auth().signOut());
    EXPECT_FALSE(await(memberService.getCurrentRoleInfo()).has_value()) << "nobody signed in";
}

TEST_F(ProfessionalServiceTest, TheAccountCarriesOnlyAMarketThisProgramKnows)
{
    const struct {
        QVariant stored;
        const char *expected;
    } cases[] = {{"ci", "ci"}, {"cr", "cr"}, {"us", ""}, {"", ""}, {QVariant(), ""}};
    for (const auto &c : cases) {
        update(QStringLiteral("professionals"), ownerId, {{"market", c.stored}});
        const std::optional<ProAccount> account = await(service().getAccount(ownerId));
        ASSERT_TRUE(account.has_value());
        EXPECT_EQ(account->id, ownerId);
        EXPECT_EQ(account->market, c.expected) << c.stored.toString().toStdString();
    }
    const QString nobody = QUuid::createUuid().toString(QUuid::WithoutBraces);
    EXPECT_FALSE(await(service().getAccount(nobody)).has_value());
}

TEST_F(ProfessionalServiceTest, NamesOfTheSignedInProfessional)
{
    update(QStringLiteral("professionals"), ownerId,
           {{"first_name", "Awa"}, {"business_name", "Salon Awa"}});
    std::optional<ProNames> names = await(service().getCurrentNames());
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(names->firstName, "Awa");
    EXPECT_EQ(names->businessName, "Salon Awa");

    update(QStringLiteral("professionals"), ownerId,
           {{"first_name", QVariant()}, {"business_name", QVariant()}});
    // Null name columns come back as empty strings inside a present value.
    names = await(service().getCurrentNames());
    ASSERT_TRUE(names.has_value());
    EXPECT_TRUE(names->firstName.isEmpty());
    EXPECT_TRUE(names->businessName.isEmpty());

    await(pro->auth().signOut());
    EXPECT_FALSE(await(service().getCurrentNames()).has_value()) << "nobody signed in";
}

TEST_F(ProfessionalServiceTest, FetchRoleRidesOutALostReplyThatTheLookupItselfPassesOn)
{
    int lost = 0;
    transport->loseReply = [&](const backend::HttpRequest &request) {
        // lost++ == 0 holds only once, so just the first /professionals reply is dropped. The
        // count then shows two requests: the lost one (lost 0→1) and a retry that succeeded (1→2).
        return isPath(request, "/professionals") && lost++ == 0;
    };
    const std::optional<RoleInfo> role = await(fetchRole(pro.get()));
    ASSERT_TRUE(role.has_value());
    EXPECT_TRUE(role->isOwner);
    EXPECT_EQ(lost, 2);

    // getCurrentRoleInfo itself passes the failure on.
    lost = 0;
    // Setting lost back to 0 arms one loss again. getCurrentRoleInfo throws on it instead of
    // succeeding on a retry.
    EXPECT_ANY_THROW(await(service().getCurrentRoleInfo()));
}

// A caller that treats a failed lookup as "no role" gets none, once the retries are spent.
TEST_F(ProfessionalServiceTest, FetchRoleOrNoneReadsAFailedLookupAsNoRole)
{
    const std::optional<RoleInfo> known =
        await(fetchRoleOrNone(QStringLiteral("RoleTest"), pro.get()));
    ASSERT_TRUE(known.has_value());
    EXPECT_TRUE(known->isOwner);

    int lost = 0;
    transport->loseReply = [&](const backend::HttpRequest &request) {
        // ++lost > 0 is always true, so every reply is lost; lost then just counts the requests
        // made.
        return isPath(request, "/professionals") && ++lost > 0;
    };
    EXPECT_FALSE(await(fetchRoleOrNone(QStringLiteral("RoleTest"), pro.get())).has_value());
    EXPECT_EQ(lost, 3) << "fetchRole's three attempts, then none";
}

TEST_F(ProfessionalServiceTest, EmployeesAreTheActiveStaffWithTheirPrivateFields)
{
    const QString employee = addMember({{"role", "employee"},
                                        {"email", "lu@salon.test"},
                                        {"cedula", "1-234-567"},
                                        {"personal_phone", "+506 8888 0000"}});
    const QString collaborator = addMember({{"role", "collaborator"}});
    // This row and the three below (inactive, role owner, null role, another salon) must not
    // appear in the list.
    addMember({{"role", "employee"}, {"active", false}});
    addMember({{"role", "owner"}});
    addMember({{"role", QVariant()}});
    addMember({{"role", "employee"}, {"salon_id", QUuid::createUuid().toString()}});

    const QVariantList rows = await(service().getEmployees(ownerId));
    QStringList expected{employee, collaborator};
    expected.sort();
    ASSERT_EQ(idsOf(rows), expected);
    for (const QVariant &value : rows) {
        const QVariantMap row = value.toMap();
        EXPECT_EQ(row.value("fullName"), QVariant("Lu Staff")); // legacy map
        const bool isEmployee = row.value("id") == employee;
        // The collaborator has no private fields stored, and reads back empty strings rather than
        // null.
        EXPECT_EQ(row.value("email"), isEmployee ? "lu@salon.test" : "");
        EXPECT_EQ(row.value("cedula"), isEmployee ? "1-234-567" : "");
        EXPECT_EQ(row.value("personal_phone"), isEmployee ? "+506 8888 0000" : "");
        // The phone is given under both the snake_case and the camelCase key.
        EXPECT_EQ(row.value("personalPhone"), row.value("personal_phone"));
    }
    EXPECT_EQ(privateFieldFailuresLogged(), 0);

    // The private fields lost on the way: the staff still shows, without them, and it is logged.
    transport->loseReply = [](const backend::HttpRequest &request) {
        return isPath(request, "/rpc/pro_private_fields");
    };
    const QVariantList withoutPrivate = await(service().getEmployees(ownerId));
    EXPECT_EQ(idsOf(withoutPrivate), expected);
    for (const QVariant &value : withoutPrivate) {
        EXPECT_TRUE(value.toMap().value("email").isNull());
        EXPECT_TRUE(value.toMap().value("personalPhone").isNull());
    }
    EXPECT_EQ(privateFieldFailuresLogged(), 1);

    // A failed staff read reaches the caller.
    transport->loseReply = [](const backend::HttpRequest &request) {
        // When the staff read itself is lost, the failure is thrown to the caller.
        return isPath(request, "/professionals");
    };
    EXPECT_ANY_THROW(await(service().getEmployees(ownerId)));
}

TEST_F(ProfessionalServiceTest, PrivateFieldsFillOnlyTheRowsTheCallerMaySee)
{
    const QString employee = addMember({{"role", "employee"}, {"email", "lu@salon.test"}});
    const QString stranger =
        addMember({{"role", "employee"}, {"salon_id", "elsewhere"}, {"email", "x@salon.test"}});
    // The employee has only an email stored, so cedula and phone fill in as empty strings. The
    // stranger's row, the empty id and the row without an id stay untouched.
    const QVariantList rows{QVariantMap{{"id", employee}, {"tag", 1}},
                            QVariantMap{{"id", employee}, {"tag", 2}}, // twice: both filled
                            QVariantMap{{"id", stranger}}, QVariantMap{{"id", ""}},
                            QVariantMap{{"name", "no id"}}};
    const QVariantList filled = await(service().attachPrivateFields(rows));
    ASSERT_EQ(filled.size(), rows.size());
    for (int i : {0, 1}) {
        const QVariantMap row = filled[i].toMap();
        EXPECT_EQ(row.value("tag"), i + 1);
        EXPECT_EQ(row.value("email"), "lu@salon.test");
        EXPECT_EQ(row.value("cedula"), "");
        EXPECT_EQ(row.value("personalPhone"), "");
    }
    for (int i : {2, 3, 4})
        EXPECT_EQ(filled[i], rows[i]) << i;

    // Nothing to ask for: no request, rows as they were.
    transport->loseReply = [](const backend::HttpRequest &) { return true; };
    const QVariantList idless{QVariantMap{{"id", ""}}, QVariantMap{}};
    EXPECT_EQ(await(service().attachPrivateFields(idless)), idless);
    EXPECT_EQ(await(service().attachPrivateFields({})), QVariantList());
    EXPECT_EQ(privateFieldFailuresLogged(), 0);
    // A failure leaves the rows as they were.
    EXPECT_EQ(await(service().attachPrivateFields(rows)), rows);
    EXPECT_EQ(privateFieldFailuresLogged(), 1);
}
