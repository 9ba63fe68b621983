// Who may read and write what, across two salons: owner, employee, collaborator, an archived
// former employee, the other salon's owner, a client and an anonymous caller.
#include "tests/backend/schema/SchemaFixture.h"
#include "tests/support/TestDatabase.h"

#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <array>

namespace brisq::test::schema {
namespace {

using server::DbResult;

// Sentinel in ReadCase::rows meaning the reader's count query must fail with SQLSTATE 42501
// (insufficient privilege) instead of returning a number. It is negative, so no real row count can
// be mistaken for it.
constexpr int kDenied = -1; // the read fails with 42501

// Each test starts by calling seedSalons(), the seed that every expected count in kReadCases is
// written against.
class AccessMatrixTest : public ::testing::Test {
protected:
    void SetUp() override { seedSalons(); }
};

// Column order of the read matrix. Each rows array indexes readers by position in this array, so
// reordering it means reordering every rows column and the header comment above the table.
constexpr std::array kReaders{Actor::OwnerA,    Actor::EmployeeA, Actor::CollaboratorA,
                              Actor::ArchivedA, Actor::OwnerB,    Actor::Client,
                              Actor::Anonymous};

struct ReadCase {
    // Unqualified table name in the public schema. It is spliced into the count query and also
    // compared with catalog names in EveryTableIsCoveredAndProtected.
    const char *table;
    // Rows seen by each reader, in the order of kReaders.
    std::array<int, kReaders.size()> rows;
};

// The seed has, per table, rows of both salons (see SchemaFixture.cpp).
// clang-format off
const ReadCase kReadCases[] = {
    //                                  OA  EA  CA  XA  OB  CL  anon
    {"professionals",                  {4,  4,  4,  1,  2,  5,  kDenied}},
    {"appointments",                   {3,  3,  3,  0,  1,  2,  kDenied}},
    {"booked_slots",                   {3,  3,  3,  0,  1,  4,  kDenied}},
    {"slot_locks",                     {1,  1,  1,  0,  1,  1,  kDenied}},
    {"appointment_change_requests",    {1,  1,  1,  0,  1,  1,  kDenied}},
    {"services",                       {2,  2,  2,  0,  1,  3,  kDenied}},
    {"unavailabilities",               {2,  2,  2,  0,  1,  3,  kDenied}},
    {"messages",                       {1,  1,  1,  0,  1,  1,  kDenied}},
    {"message_reports",                {0,  1,  0,  0,  1,  0,  kDenied}},
    {"client_notifications",           {1,  1,  1,  0,  1,  1,  kDenied}},
    {"pro_notifications",              {2,  1,  1,  0,  1,  0,  kDenied}},
    {"reviews",                        {1,  1,  1,  0,  1,  0,  kDenied}},
    {"loyalty",                        {1,  1,  1,  0,  1,  1,  kDenied}},
    {"loyalty_claims",                 {1,  1,  1,  0,  1,  0,  kDenied}},
    {"loyalty_settings",               {1,  2,  1,  0,  1,  0,  kDenied}},
    {"reactivation_settings",          {1,  2,  1,  0,  1,  0,  kDenied}},
    {"pro_campaigns",                  {1,  1,  1,  0,  1,  0,  kDenied}},
    {"client_notes",                   {2,  2,  2,  0,  1,  0,  kDenied}},
    {"fcm_tokens",                     {1,  1,  0,  0,  0,  1,  kDenied}},
    {"geo_regions",                    {2,  2,  2,  2,  2,  2,  2}},
    {"clients",                        {1,  1,  1,  0,  1,  1,  kDenied}},
    {"client_favorites",               {0,  0,  0,  0,  0,  1,  kDenied}},
    {"client_sub_profiles",            {0,  0,  0,  0,  0,  1,  kDenied}},
    {"loyalty_points",                 {1,  1,  1,  0,  1,  1,  kDenied}},
    {"reactivation_offers",            {1,  1,  1,  0,  1,  1,  kDenied}},
    {"client_offers",                  {1,  1,  1,  0,  1,  1,  kDenied}},
    {"exclusive_slots",                {1,  1,  1,  0,  1,  0,  kDenied}},
    {"freed_slot_offers",              {1,  1,  1,  0,  1,  0,  kDenied}},
};
// clang-format on

TEST_F(AccessMatrixTest, EveryTableIsCoveredAndProtected)
{
    // The matrix's table names, kept as a set. A table listed twice is not reported here.
    QSet<QString> covered;
    for (const ReadCase &c : kReadCases)
        covered.insert(QString::fromLatin1(c.table));
    // Lists every ordinary table (relkind 'r') of the public schema with its row-level-security
    // flag. It runs on TestDatabase directly, not through runAs, so no reader's grants hide a
    // table.
    const DbResult tables = TestDatabase::instance().exec(
        QStringLiteral("select c.relname, c.relrowsecurity from pg_class c"
                       " where c.relnamespace = 'public'::regnamespace and c.relkind = 'r'"));
    // Stops early when the catalog query returns nothing, so the set comparison below does not
    // report every listed table as gone.
    ASSERT_GT(tables.rowCount(), 0);
    QSet<QString> present;
    for (qsizetype row = 0; row < tables.rowCount(); ++row) {
        // A null name becomes an empty string, which would appear as an extra table in the
        // comparison.
        const QString name = tables.value(row, 0).value_or(QString());
        present.insert(name);
        // PostgreSQL returns booleans as 't' or 'f' text. Any value other than 't' means row-level
        // security is off for that table.
        EXPECT_EQ(tables.value(row, 1), QStringLiteral("t"))
            << name.toStdString() << " has no row-level security";
    }
    // Set equality fails in both directions: a new table without a matrix row fails, and so does a
    // matrix row for a table that no longer exists.
    EXPECT_EQ(present, covered) << "a table is missing from the read matrix (or gone)";
}

TEST_F(AccessMatrixTest, ReadsFollowTheSalonScope)
{
    for (const ReadCase &c : kReadCases) {
        for (size_t i = 0; i < kReaders.size(); ++i) {
            // Labels each failure with its table and reader, since one loop checks every table and
            // reader pair.
            SCOPED_TRACE(std::string(c.table) + " read by " + actorName(kReaders[i]));
            const DbResult result =
                runAs(kReaders[i],
                      QStringLiteral("select count(*) from public.%1").arg(QLatin1String(c.table)));
            // A denied read must fail outright. An empty count of zero would not pass.
            if (c.rows[i] == kDenied) {
                EXPECT_EQ(result.error().sqlState, QStringLiteral("42501"));
            } else {
                // ASSERT ends the whole test at the first unexpected error, so later table and
                // reader pairs go unchecked.
                ASSERT_TRUE(result.ok()) << result.error().message.toStdString();
                // The count arrives as text and is compared with its decimal form, for example 4
                // becomes "4".
                EXPECT_EQ(result.scalar(), QString::number(c.rows[i]));
            }
        }
    }
}

TEST_F(AccessMatrixTest, PrivateStoreIsUnreachable)
{
    // The private schema must refuse even the salon owner and the employee. Only the permission
    // error passes, not an empty result.
    for (Actor actor : {Actor::OwnerA, Actor::EmployeeA, Actor::Client, Actor::Anonymous}) {
        SCOPED_TRACE(actorName(actor));
        EXPECT_EQ(
            runAs(actor, QStringLiteral("select count(*) from private.professional_private_fields"))
                .error()
                .sqlState,
            QStringLiteral("42501"));
    }
}

} // namespace
} // namespace brisq::test::schema
