// The profile's account actions and reads against the real gateway and database: the booking
// horizon, the profile summary, the password change and the account deletion.
#include "platform/backend_client/common/BackendError.h"
#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/auth/AccountSecurity.h"
#include "shared_lib/profile/ProfileService.h"
#include "shared_lib/profile/ProfileSummary.h"

#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"
#include "tests/support/TestDatabase.h"

using namespace brisq;
using namespace brisq::shared;
using test::await;

namespace {

const QString kPros = QStringLiteral("professionals");
const QString kPassword = QStringLiteral("secret12"); // the fixture's owners sign up with it

} // namespace

class AccountSecurityTest : public test::ServiceTest {
protected:
    QString ownerEmail() const { return pro->auth().currentUser()->email; }

    // Whether a fresh client can sign in with the pair.
    bool canSignIn(const QString &email, const QString &password)
    {
        std::unique_ptr<backend::SupabaseClient> fresh = test::makeGatewayClient(false);
        return await(backend::outcomeOf(fresh->auth().signInWithPassword(email, password))).ok();
    }

    template <typename E> static bool failsWith(QCoro::Task<void> &&task)
    {
        const backend::Outcome<void> outcome = await(backend::outcomeOf(std::move(task)));
        return outcome.errorAs<E>() != nullptr;
    }
};

// The horizon is written as a whole date and as null for no limit; the summary reads it back.
TEST_F(AccountSecurityTest, BookingHorizonIsWrittenAsADateOrNull)
{
    await(ProfileService(pro.get()).setBookingHorizon(QDate(2031, 3, 3)));
    EXPECT_EQ(onlyRow(kPros, "id", ownerId).value("max_advance_booking_date").toString(),
              QStringLiteral("2031-03-03"));
    std::optional<ProfileSummary> summary =
        await(readProfileSummary(pro.get()));
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->bookingHorizon, QDate(2031, 3, 3));
    EXPECT_TRUE(summary->isOwner());

    await(ProfileService(pro.get()).setBookingHorizon(std::nullopt));
    EXPECT_TRUE(onlyRow(kPros, "id", ownerId).value("max_advance_booking_date").isNull());
    summary = await(readProfileSummary(pro.get()));
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->bookingHorizon, std::nullopt);
}

// A staff member's summary carries the salon owner's photo; a row without a role is an
// employee's (never the owner's), and its owner photo is still read.
TEST_F(AccountSecurityTest, StaffSummaryCarriesTheOwnersPhotoAndAMissingRoleIsAnEmployee)
{
    update(kPros, ownerId, {{"photo_url", "https://img.test/owner.png"}});
    QString staffId;
    std::unique_ptr<backend::SupabaseClient> staff = signedInStaff("collaborator", &staffId);
    std::optional<ProfileSummary> summary =
        await(readProfileSummary(staff.get()));
    ASSERT_TRUE(summary);
    EXPECT_TRUE(summary->isCollaborator());
    EXPECT_EQ(summary->ownerPhotoLink, QStringLiteral("https://img.test/owner.png"));

    test::TestDatabase::instance().exec(
        QStringLiteral("update public.professionals set role = null where id = $1"), {staffId});
    summary = await(readProfileSummary(staff.get()));
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->role, QStringLiteral("employee"));
    EXPECT_FALSE(summary->isOwner());
    EXPECT_EQ(summary->ownerPhotoLink, QStringLiteral("https://img.test/owner.png"));
}

// A wrong current password changes nothing; the right one replaces the password.
TEST_F(AccountSecurityTest, PasswordChangeChecksTheCurrentPasswordFirst)
{
    const QString email = ownerEmail();
    EXPECT_TRUE(failsWith<WrongPasswordError>(
        AccountSecurity(pro.get()).changePassword(QStringLiteral("not-it"), QStringLiteral("fresh99"))));
    EXPECT_TRUE(canSignIn(email, kPassword));
    EXPECT_FALSE(canSignIn(email, QStringLiteral("fresh99")));

    await(AccountSecurity(pro.get()).changePassword(kPassword, QStringLiteral("fresh99")));
    EXPECT_TRUE(canSignIn(email, QStringLiteral("fresh99")));
    EXPECT_FALSE(canSignIn(email, kPassword));
}

// A refusal of the new password by the service is told apart from other failures.
TEST_F(AccountSecurityTest, AWeakNewPasswordIsRecognised)
{
    const backend::Outcome<void> weak = await(backend::outcomeOf(
        AccountSecurity(pro.get()).changePassword(kPassword, QStringLiteral("abc"))));
    ASSERT_FALSE(weak.ok());
    EXPECT_TRUE(isWeakPasswordRefusal(weak.error()));
    EXPECT_TRUE(canSignIn(ownerEmail(), kPassword));
}

// Deletion: a wrong or empty password deletes nothing; the right one removes the account, its
// row and its services, and the account can no longer sign in.
TEST_F(AccountSecurityTest, DeletionRemovesTheAccountOnlyAfterThePassword)
{
    const QString email = ownerEmail();
    insert(QStringLiteral("services"), QVariantMap{{"id", test::newRowId()},
                                                   {"pro_id", ownerId},
                                                   {"employee_id", ownerId},
                                                   {"created_by", ownerId},
                                                   {"name", "Coupe"},
                                                   {"duration", 30},
                                                   {"price", 10}});
    EXPECT_TRUE(failsWith<WrongPasswordError>(
        AccountSecurity(pro.get()).deleteAccount(QStringLiteral("wrong"))));
    EXPECT_TRUE(failsWith<WrongPasswordError>(AccountSecurity(pro.get()).deleteAccount(QString())));
    EXPECT_EQ(rowsWhere(kPros, "id", ownerId).size(), 1);

    await(AccountSecurity(pro.get()).deleteAccount(kPassword));
    EXPECT_FALSE(canSignIn(email, kPassword));
    EXPECT_TRUE(rowsWhere(kPros, "id", ownerId).isEmpty());
    EXPECT_TRUE(rowsWhere(QStringLiteral("services"), "pro_id", ownerId).isEmpty());
}

// An owner whose salon still has active staff is refused by the backend and keeps everything.
TEST_F(AccountSecurityTest, DeletionOfASalonWithStaffIsRefused)
{
    addStaff();
    const backend::Outcome<void> refused =
        await(backend::outcomeOf(AccountSecurity(pro.get()).deleteAccount(kPassword)));
    ASSERT_TRUE(refused.errorAs<AccountDeletionRefusedError>());
    EXPECT_EQ(refused.errorAs<AccountDeletionRefusedError>()->code(),
              QStringLiteral("salon_has_staff"));
    EXPECT_TRUE(canSignIn(ownerEmail(), kPassword));
    EXPECT_EQ(rowsWhere(kPros, "id", ownerId).size(), 1);
}
