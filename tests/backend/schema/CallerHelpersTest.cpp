// The caller helpers every access policy is written with answer about the request's own caller,
// for every kind of account, also when one session serves one caller after another.
#include "tests/backend/schema/SchemaFixture.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace brisq::test::schema {
namespace {

using server::DbResult;

class CallerHelpersTest : public ::testing::Test {
protected:
    void SetUp() override { seedSalons(); }
};

// Accounts beside the seed's, in states the seed has not: staff of salon A only inactive, only
// archived, with no salon, with an unset active flag; an archived owner; a professional who also
// has a client profile; an account with neither row.
const char *const kMoreAccounts = R"sql(
insert into public.professionals (id, salon_id, role, active, archived) values
  ('44444444-0000-4000-8000-000000000001', ':OA', 'employee', false, false),
  ('44444444-0000-4000-8000-000000000002', ':OA', 'collaborator', true, true),
  ('44444444-0000-4000-8000-000000000003', '', 'employee', true, false),
  ('44444444-0000-4000-8000-000000000004', ':OA', 'employee', null, null),
  ('44444444-0000-4000-8000-000000000005', '44444444-0000-4000-8000-000000000005', 'owner',
   false, true),
  ('44444444-0000-4000-8000-000000000006', '44444444-0000-4000-8000-000000000006', 'owner',
   true, false);
insert into public.clients (id, full_name) values ('44444444-0000-4000-8000-000000000006', 'Both');
)sql";

// "me|owner_id|is_owner|is_client|salon_of(me)" for a signed-in account (none: the service
// role's key), null as "-", the caller's own id as "self" and salon A's owner as "A".
QString helpersAs(const QString &account)
{
    const QString sql = QStringLiteral(
        "select concat_ws('|', coalesce(private.me(), '-'), coalesce(private.owner_id(), '-'),"
        " private.is_owner()::text, private.is_client()::text, "
        "coalesce(private.salon_of(private.me()), '-'))");
    const DbResult result =
        account.isEmpty() ? runAs(Actor::Service, sql) : runAsAccount(account, sql);
    if (!result.ok())
        return result.error().sqlState;
    QString answer = result.scalar().value_or(QString());
    if (!account.isEmpty())
        answer.replace(account, QStringLiteral("self"));
    return answer.replace(accountId(Actor::OwnerA), QStringLiteral("A"));
}

TEST_F(CallerHelpersTest, AnswerAboutTheCallerForEveryKindOfAccount)
{
    const DbResult added = TestDatabase::instance().connection().execScript(
        withAccountIds(QString::fromUtf8(kMoreAccounts)));
    ASSERT_TRUE(added.ok()) << added.error().message.toStdString();
    const struct {
        const char *account; // an actor's tag or an id
        const char *expected;
    } cases[] = {
        {":OA", "self|self|true|false|self"},
        {":EA", "self|A|false|false|A"},
        {":CA", "self|A|false|false|A"},
        {":XA", "self|-|false|false|A"}, // archived and inactive: no salon scope
        {":CL", "self|-|false|true|-"},
        {"44444444-0000-4000-8000-000000000001", "self|-|false|false|A"},       // inactive
        {"44444444-0000-4000-8000-000000000002", "self|-|false|false|A"},       // archived
        {"44444444-0000-4000-8000-000000000003", "self|self|false|false|self"}, // no salon
        {"44444444-0000-4000-8000-000000000004", "self|A|false|false|A"},       // flags unset
        {"44444444-0000-4000-8000-000000000005", "self|self|true|false|self"},  // archived owner
        {"44444444-0000-4000-8000-000000000006", "self|self|true|false|self"},  // also a client
        {"44444444-0000-4000-8000-000000000007", "self|-|false|false|-"},       // no row at all
        {":OB", "self|self|true|false|self"}, // the session served salon A's people before
    };
    for (const auto &c : cases) {
        const QString account = withAccountIds(QString::fromLatin1(c.account));
        SCOPED_TRACE(c.account);
        EXPECT_EQ(helpersAs(account), QLatin1String(c.expected));
    }
    // A key without a session is nobody in particular.
    EXPECT_EQ(helpersAs(QString()), QStringLiteral("-|-|false|false|-"));
}

} // namespace
} // namespace brisq::test::schema
