// Which claims the access rules read, from their texts: readers are grouped on these, so a
// claim missed here would let one reader receive what only another may see.
#include "backend/gateway/realtime/PolicyClaims.h"
#include "tests/support/CaseNames.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace brisq::test::realtime {
namespace {

using server::realtime::claimsReadIn;
using server::realtime::PolicyClaims;
using server::realtime::readPolicyClaims;

// One table row: the text given to claimsReadIn, and either that it reads every claim or the exact
// claim names it reads.
struct ClaimsCase {
    const char *name;
    const char *text;
    bool everything;
    // Expected names in the order claimsReadIn returns them. A case that reads everything leaves
    // this empty.
    QStringList names;
};

class ClaimsRead : public ::testing::TestWithParam<ClaimsCase> {};

TEST_P(ClaimsRead, FollowsTheKnownReadersAndReadsEverythingOtherwise)
{
    const ClaimsCase &c = GetParam();
    // Each case is a single text. The cases show that auth.uid() counts as reading "sub" and that
    // a nested claim counts as its top-level key. A whole-claims read, a setting named at run
    // time, or a helper or name in an unusual form counts as reading everything.
    const PolicyClaims read = claimsReadIn({QString::fromUtf8(c.text)});
    EXPECT_EQ(read.everything, c.everything);
    // When everything is read, the names are not compared, so those cases may list none.
    if (!c.everything) {
        EXPECT_EQ(read.names, c.names);
    }
}

const ClaimsCase kCases[] = {
    {"UserId", "(pro_id = ( SELECT private.owner_id() AS owner_id))"
               " or (client_id = (select auth.uid())::text)",
     false, {"sub"}},
    {"Nothing", "(tier = 'gold'::text)", false, {}},
    {"OneClaimAsRendered", "((auth.jwt() ->> 'aal'::text) = 'aal2'::text)", false, {"aal"}},
    {"NestedClaimKeysItsTopLevel", "(tier = ((auth.jwt() -> 'app_metadata'::text) ->> 'tier'::text))",
     false, {"app_metadata"}},
    {"ClaimAsWrittenInABody", "select AUTH.JWT()->>'email' = p_email and auth.uid() is not null",
     false, {"email", "sub"}},
    {"LegacySetting", "current_setting('request.jwt.claim.phone', true)", false, {"phone"}},
    {"WholeClaims", "(auth.jwt() @> '{\"aal\": \"aal2\"}'::jsonb)", true, {}},
    {"WholeClaimsSetting", "current_setting('request.jwt.claims', true)::jsonb", true, {}},
    {"SettingNamedAtRunTime", "select current_setting(p_name, true)", true, {}},
    {"QuotedNameWithAQuote", "auth.jwt() ->> 'a''b'", true, {}},
    {"QuotedHelper", "\"auth\".\"jwt\"() ->> 'aal'", true, {}},
    {"SettingsView", "select setting from pg_settings where name = p_name", true, {}},
};
// byName turns each case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(Texts, ClaimsRead, ::testing::ValuesIn(kCases), byName);

TEST(PolicyClaimsTest, TheSchemasRulesReadOnlyTheUserId)
{
    // Reads the rules of the test database's schema. Only the user id may appear there, so readers
    // can be grouped by "sub" alone.
    const PolicyClaims read = readPolicyClaims(TestDatabase::instance().connection());
    EXPECT_FALSE(read.everything);
    EXPECT_EQ(read.names, QStringList{QStringLiteral("sub")});
}

TEST(PolicyClaimsTest, TheGroupKeyHoldsTheRoleAndTheClaimsRead)
{
    PolicyClaims sub;
    sub.everything = false;
    sub.names = {QStringLiteral("sub")};
    const QJsonObject first{{QStringLiteral("sub"), QStringLiteral("u1")},
                            {QStringLiteral("session_id"), QStringLiteral("s1")}};
    const QJsonObject second{{QStringLiteral("sub"), QStringLiteral("u1")},
                             {QStringLiteral("session_id"), QStringLiteral("s2")}};
    const QJsonObject other{{QStringLiteral("sub"), QStringLiteral("u2")}};
    const QString role = QStringLiteral("authenticated");
    // Only "sub" is read, so tokens that differ in session_id and in the last argument still share
    // one key.
    EXPECT_EQ(sub.groupKey(role, first, "a"), sub.groupKey(role, second, "b"));
    // A different "sub" or a different role gives a different key.
    EXPECT_NE(sub.groupKey(role, first, "a"), sub.groupKey(role, other, "a"));
    EXPECT_NE(sub.groupKey(role, first, "a"), sub.groupKey(QStringLiteral("anon"), first, "a"));
    // A default PolicyClaims is expected to key on every claim, so the differing session_id alone
    // separates these two readers.
    const PolicyClaims everything;
    EXPECT_NE(everything.groupKey(role, first, "a"), everything.groupKey(role, second, "b"));
}

} // namespace
} // namespace brisq::test::realtime
