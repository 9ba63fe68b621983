// The staff service's invitation and profile editing through the real gateway: the invited
// member signs in as a member of the salon, an edit keeps the personal phone, and a member of
// another salon is out of reach.
#include "shared_lib/services/StaffService.h"

#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/backend/RowMaps.h"
#include "shared_lib/services/ProfessionalService.h"
#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"
#include "tests/support/Outbox.h"
#include "tests/support/TestDatabase.h"

using namespace brisq;
using namespace brisq::shared;
using brisq::test::await;

namespace {

class StaffServiceTest : public test::ServiceTest {
protected:
    // A staff member of the salon whose private phone is stored.
    QString staffWithPhone(const QString &phone)
    {
        const QString id = addStaff();
        update("professionals", id, {{"personal_phone", phone}, {"personal_bio", "Avant"}});
        return id;
    }
    // The member's row as the live staff list holds it (no private fields).
    QVariantMap liveRow(const QString &id)
    {
        return rowToLegacy(onlyRow("professionals", "id", id));
    }
    QString storedPhone(const QString &id)
    {
        const server::DbResult stored = test::TestDatabase::instance().exec(
            "select personal_phone from private.professional_private_fields where id = $1", {id});
        return stored.rowCount() == 1 ? stored.value(0, 0).value_or(QString()) : QString();
    }
};

TEST_F(StaffServiceTest, AnInvitedMemberSignsInAsAMemberOfTheSalon)
{
    StaffService staff(pro.get());
    const QString email = test::uniqueEmail("ama");
    const InvitationOutcome sent =
        await(staff.invite({" Ama ", "Koné ", "  " + email.toUpper(), "collaborator"}));
    ASSERT_TRUE(sent.sent()) << sent.errorCode.toStdString();

    QVariantList staffRows;
    for (const QVariant &row : rowsWhere("professionals", "salon_id", ownerId)) {
        if (row.toMap().value("id").toString() != ownerId)
            staffRows.append(row);
    }
    ASSERT_EQ(staffRows.size(), 1);
    const QVariantMap row = staffRows.first().toMap();
    EXPECT_EQ(row.value("full_name").toString(), "Ama Koné");
    EXPECT_EQ(row.value("role").toString(), "collaborator");

    ASSERT_NO_FATAL_FAILURE(
        test::acceptLastInvitation(test::GatewayProcess::shared(), "chosen-pass"));
    auto member = test::makeGatewayClient(false);
    const backend::AuthResponse signedIn =
        await(member->auth().signInWithPassword(email, "chosen-pass"));
    ASSERT_TRUE(signedIn.session.has_value());
    const std::optional<RoleInfo> role = await(fetchRole(member.get()));
    ASSERT_TRUE(role.has_value());
    EXPECT_EQ(role->ownerId, ownerId);
    EXPECT_EQ(role->role, "collaborator");
    EXPECT_FALSE(role->isOwner);

    EXPECT_EQ(await(staff.invite({"Ama", "Bis", email, "employee"})).errorCode, "email_taken");
}

// An address of the wrong form never reaches the function; a caller who is not an owner is
// told so by it.
TEST_F(StaffServiceTest, InvitationsAreRefusedBeforeOrByTheFunction)
{
    StaffService staff(pro.get());
    const int calls = transport->count("/functions/v1/create-employee");
    EXPECT_EQ(await(staff.invite({"Ama", "Koné", "ama@salon", "employee"})).errorCode,
              "invalid_email");
    EXPECT_EQ(transport->count("/functions/v1/create-employee"), calls);

    QString employeeId;
    const auto employee = signedInStaff("employee", &employeeId);
    EXPECT_EQ(await(StaffService(employee.get())
                        .invite({"Ama", "Koné", test::uniqueEmail("ama"), "employee"}))
                  .errorCode,
              "not_owner");
}

// Whatever the sheet could read of the phone, a save never erases a stored phone it did not
// read; a phone read and cleared is written empty.
TEST_F(StaffServiceTest, EditingKeepsThePersonalPhone)
{
    struct Case {
        const char *name;
        bool readPhone;
        QString typedPhone; // "keep": left as read
        QString stored;
    };
    const Case cases[] = {{"ReadAndKept", true, "keep", "8888-1111"},
                          {"NotRead", false, "keep", "8888-1111"},
                          {"ReadAndCleared", true, "", ""}};
    StaffService staff(pro.get());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString member = staffWithPhone("8888-1111");
        std::optional<QString> phone = await(staff.privatePhone(member));
        ASSERT_EQ(phone, QString("8888-1111"));
        if (!c.readPhone)
            phone.reset();
        StaffProfileDraft draft = staffProfileDraftOf(liveRow(member), phone);
        draft.bio = "  Après ";
        draft.role = "collaborator";
        draft.reservable = false;
        if (c.typedPhone != "keep")
            draft.phone = c.typedPhone;
        await(staff.updateProfile(member, draft));

        EXPECT_EQ(storedPhone(member), c.stored);
        const QVariantMap row = onlyRow("professionals", "id", member);
        EXPECT_EQ(row.value("personal_bio").toString(), "Après");
        EXPECT_EQ(row.value("role").toString(), "collaborator");
        EXPECT_FALSE(row.value("reservable").toBool());
    }
}

TEST_F(StaffServiceTest, AnotherSalonsOwnerCannotReadOrEditTheMember)
{
    const QString member = staffWithPhone("8888-2222");
    auto otherOwner = test::makeGatewayClient(false);
    signUpOwner(*otherOwner);
    StaffService outsider(otherOwner.get());

    EXPECT_EQ(await(outsider.privatePhone(member)), std::nullopt);
    EXPECT_TRUE(await(outsider.futureAppointments(member)).isEmpty());
    EXPECT_TRUE(await(outsider.reassignmentCandidates(ownerId, member)).isEmpty());
    StaffProfileDraft draft = staffProfileDraftOf(liveRow(member), QString());
    draft.bio = "Piraté";
    const backend::Outcome<void> written =
        await(backend::outcomeOf(outsider.updateProfile(member, draft)));
    EXPECT_NE(written.errorAs<StaffNotWritableError>(), nullptr) << written.errorText().toStdString();
    EXPECT_EQ(onlyRow("professionals", "id", member).value("personal_bio").toString(), "Avant");
    EXPECT_EQ(storedPhone(member), "8888-2222");
}

} // namespace
