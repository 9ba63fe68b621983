#include "backend/db/RequestScope.h"
#include "tests/support/FailureText.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace brisq::server;
using brisq::test::failureText;
using brisq::test::sqlStateOf;
using brisq::test::TestDatabase;

namespace {
const QByteArray kClaims =
    R"({"sub":"6f1c2d1e-64c1-4c39-9f57-6b1d1c2a0b11","role":"authenticated","email":"a@b.c"})";
}

TEST(RunAsRequest, ActsAsTheRoleWithTheClaimsOnlyInsideTheTransaction)
{
    DbConnection &db = TestDatabase::instance().connection();
    DbResult seen;
    const Expected<void, DbError> ran =
        runAsRequest(db, QStringLiteral("authenticated"), kClaims, [&](DbConnection &c) {
            seen = c.exec(QStringLiteral("select current_user, auth.uid(), auth.role(),"
                                         " auth.jwt()->>'email',"
                                         " current_setting('statement_timeout')"));
            return true;
        });
    ASSERT_EQ(failureText(ran), QString());
    ASSERT_TRUE(seen.ok()) << seen.error().message.toStdString();
    EXPECT_EQ(seen.value(0, 0), QStringLiteral("authenticated"));
    EXPECT_EQ(seen.value(0, 1), QStringLiteral("6f1c2d1e-64c1-4c39-9f57-6b1d1c2a0b11"));
    EXPECT_EQ(seen.value(0, 2), QStringLiteral("authenticated"));
    EXPECT_EQ(seen.value(0, 3), QStringLiteral("a@b.c"));
    EXPECT_EQ(seen.value(0, 4), QStringLiteral("8s"));

    const DbResult after = db.exec(QStringLiteral("select current_user, auth.uid()"));
    EXPECT_EQ(after.value(0, 0), QStringLiteral("postgres"));
    EXPECT_EQ(after.value(0, 1), std::nullopt);
}

TEST(RunAsRequest, RefusesRolesOutsideTheAllowedSet)
{
    DbConnection &db = TestDatabase::instance().connection();
    for (const char *role : {"postgres", "", "anon; drop table x", "pg_read_server_files"}) {
        bool ran = false;
        const Expected<void, DbError> refused =
            runAsRequest(db, QString::fromLatin1(role), {}, [&](DbConnection &) {
                ran = true;
                return true;
            });
        EXPECT_EQ(sqlStateOf(refused), QStringLiteral("42501")) << role;
        EXPECT_FALSE(ran) << role;
    }
    EXPECT_EQ(sqlStateOf(runAsRequest(db, QStringLiteral("anon"), "not json",
                                      [](DbConnection &) { return true; })),
              QStringLiteral("22023"));
}

TEST(RunAsRequest, RollsBackOnRequestAndEnforcesTheTimeLimit)
{
    TestDatabase &database = TestDatabase::instance();
    database.exec(QStringLiteral("create table w (id int)"));
    database.exec(QStringLiteral("grant all on w to anon"));
    DbConnection &db = database.connection();
    EXPECT_TRUE(runAsRequest(db, QStringLiteral("anon"), {}, [](DbConnection &c) {
                    c.exec(QStringLiteral("insert into w values (1)"));
                    return false;
                }).ok());
    DbError slow;
    EXPECT_TRUE(runAsRequest(
                    db, QStringLiteral("anon"), {},
                    [&](DbConnection &c) {
                        slow = c.exec(QStringLiteral("select pg_sleep(5)")).error();
                        return false;
                    },
                    std::chrono::milliseconds(50))
                    .ok());
    EXPECT_EQ(slow.sqlState, QStringLiteral("57014"));
    // Work that ignored its own failure cannot commit it.
    const Expected<void, DbError> failed =
        runAsRequest(db, QStringLiteral("anon"), {}, [](DbConnection &c) {
            c.exec(QStringLiteral("insert into w values ('x')"));
            return true;
        });
    EXPECT_EQ(sqlStateOf(failed), QStringLiteral("25P02"));
    EXPECT_EQ(database.exec(QStringLiteral("select count(*) from w")).scalar(),
              QStringLiteral("0"));
}
