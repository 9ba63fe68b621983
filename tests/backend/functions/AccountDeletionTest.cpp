// "delete-account": the account goes at once with its data and its stored files.
#include "tests/backend/functions/AccountFunctionsFixture.h"
#include "tests/support/TestDatabase.h"

namespace brisq::test {
namespace {

class AccountDeletion : public AccountFunctionsFixture {
protected:
    static int uploadPicture(const Account &as, const QString &path)
    {
        return users()
            .call("POST", QStringLiteral("/storage/v1/object/") + path, as.token, "bytes",
                  {{"Content-Type", "image/png"}, {"x-upsert", "true"}})
            .status;
    }
};

TEST_F(AccountDeletion, DeletedAccountCannotSignInAndItsFilesAreGone)
{
    const Account owner = users().signUpOwner();
    const int filesBefore = users().storedFiles();
    const QString picture = QStringLiteral("gallery/") + owner.id + QStringLiteral("/g.png");
    ASSERT_EQ(uploadPicture(owner, picture), 200);
    ASSERT_EQ(uploadPicture(owner, QStringLiteral("professional_photos/") + owner.id +
                                       QStringLiteral("/profile/p.png")),
              200);
    ASSERT_EQ(users().storedFiles(), filesBefore + 2);

    const HttpAnswer deleted = invoke(owner.token, QStringLiteral("delete-account"));
    ASSERT_EQ(deleted.status, 200) << deleted.body.constData();
    EXPECT_FALSE(deleted.json().contains(QLatin1String("error"))) << deleted.body.constData();

    EXPECT_EQ(users().signIn(owner.email, owner.password).status, 400);
    EXPECT_EQ(count(QStringLiteral("select count(*) from public.professionals where id = $1"),
                    {owner.id}),
              0);
    // Removed through the storage service (the storage schema refuses deletes in SQL).
    EXPECT_EQ(users().storedFiles(), filesBefore);
    EXPECT_EQ(count(QStringLiteral("select count(*) from storage.objects where name like $1"),
                    {owner.id + QStringLiteral("/%")}),
              0);
    EXPECT_EQ(users().plainGet(QStringLiteral("/storage/v1/object/public/") + picture).status, 404);

    const HttpAnswer again = invoke(owner.token, QStringLiteral("delete-account"));
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(again.json().value(QLatin1String("error")).toString(),
              QStringLiteral("user_not_found"));
}

TEST_F(AccountDeletion, OwnerWithActiveStaffIsRefusedAndKeepsEverything)
{
    const Account owner = users().signUpOwner();
    ASSERT_EQ(invoke(owner.token, QStringLiteral("create-employee"),
                     invitation(freshEmail(QStringLiteral("staff"))))
                  .status,
              200);
    const QString picture = QStringLiteral("gallery/") + owner.id + QStringLiteral("/kept.png");
    ASSERT_EQ(uploadPicture(owner, picture), 200);

    const HttpAnswer refused = invoke(owner.token, QStringLiteral("delete-account"));
    EXPECT_EQ(refused.status, 200);
    EXPECT_EQ(refused.json().value(QLatin1String("error")).toString(),
              QStringLiteral("salon_has_staff"));
    EXPECT_EQ(users().signIn(owner.email, owner.password).status, 200);
    EXPECT_EQ(users().plainGet(QStringLiteral("/storage/v1/object/public/") + picture).body,
              QByteArray("bytes"));
}

} // namespace
} // namespace brisq::test
