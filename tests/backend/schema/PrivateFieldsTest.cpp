// The private columns of professionals (e-mail, tax id, personal phone): never in the rows
// anyone reads, written through the usual update, read back only through pro_private_fields.
#include "tests/backend/schema/SchemaFixture.h"

#include <QSet>

#include <gtest/gtest.h>

namespace brisq::test::schema {
namespace {

using server::DbResult;

// Each test starts from seedSalons(), which creates the professionals whose private values are
// checked below.
class PrivateFieldsTest : public ::testing::Test {
protected:
    void SetUp() override { seedSalons(); }
};

// id -> "email|cedula|personal_phone" of what `actor` gets for every seeded professional.
QMap<QString, QString> privateFieldsSeenBy(Actor actor)
{
    const DbResult result =
        runAs(actor, QStringLiteral("select id, coalesce(email, '') || '|' || coalesce(cedula, '')"
                                    " || '|' || coalesce(personal_phone, '')"
                                    " from pro_private_fields(array[':OA', ':EA', ':CA', ':XA',"
                                    " ':OB', ':EB', 'unknown'])"));
    EXPECT_TRUE(result.ok()) << result.error().message.toStdString();
    QMap<QString, QString> seen;
    for (qsizetype row = 0; row < result.rowCount(); ++row)
        seen.insert(result.value(row, 0).value_or(QString()),
                    result.value(row, 1).value_or(QString()));
    return seen;
}

// The check must hold for owner, staff and client alike. A plain select * has to succeed and
// return rows, while all three private columns come back null in every row.
TEST_F(PrivateFieldsTest, SelectAllWorksAndNeverShowsThem)
{
    for (Actor actor : {Actor::OwnerA, Actor::EmployeeA, Actor::CollaboratorA, Actor::Client}) {
        SCOPED_TRACE(actorName(actor));
        const DbResult rows = runAs(actor, QStringLiteral("select * from professionals"));
        ASSERT_TRUE(rows.ok()) << rows.error().message.toStdString();
        ASSERT_GT(rows.rowCount(), 0);
        for (qsizetype row = 0; row < rows.rowCount(); ++row)
            for (const char *column : {"email", "cedula", "personal_phone"})
                EXPECT_FALSE(rows.value(row, QLatin1String(column)).has_value()) << column;
    }
}

// Owner A sees the private fields of all four salon A members and Owner B sees both of salon B.
// Every other member sees only their own row, and the client sees none. 'unknown' must never come
// back.
TEST_F(PrivateFieldsTest, OwnRowAlwaysAndTheOwnerAlsoHisStaff)
{
    const QString ownerA = withAccountIds(QStringLiteral(":OA"));
    const QString employeeA = withAccountIds(QStringLiteral(":EA"));
    const struct {
        Actor actor;
        QSet<QString> ids;
    } cases[] = {
        {Actor::OwnerA,
         {ownerA, employeeA, withAccountIds(QStringLiteral(":CA")),
          withAccountIds(QStringLiteral(":XA"))}},
        {Actor::EmployeeA, {employeeA}},
        {Actor::CollaboratorA, {withAccountIds(QStringLiteral(":CA"))}},
        {Actor::OwnerB,
         {withAccountIds(QStringLiteral(":OB")), withAccountIds(QStringLiteral(":EB"))}},
        {Actor::Client, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(actorName(c.actor));
        const QMap<QString, QString> seen = privateFieldsSeenBy(c.actor);
        const QList<QString> keys = seen.keys();
        // Comparing sets ignores the row order the function returns.
        EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()), c.ids);
    }
    const QMap<QString, QString> byOwner = privateFieldsSeenBy(Actor::OwnerA);
    EXPECT_EQ(byOwner.value(ownerA), QStringLiteral("owner-a@test.local|CED-A|"));
    EXPECT_EQ(byOwner.value(employeeA), QStringLiteral("employee-a@test.local||0700"));
}

// The steps run in order and each one commits, so every expectation builds on the step before.
// After step 2 the value is "0722", step 3 writes null and it stays "0722", and step 4 writes ""
// and leaves it empty.
TEST_F(PrivateFieldsTest, PersonalPhoneWritesByTheMemberAndTheOwner)
{
    const QString employeeA = withAccountIds(QStringLiteral(":EA"));
    const struct {
        Actor writer;
        const char *value; // null: the column written as null
        const char *expected;
    } steps[] = {
        {Actor::EmployeeA, "0711", "0711"},
        {Actor::OwnerA, "0722", "0722"},
        {Actor::EmployeeA, nullptr, "0722"}, // null leaves it as it was
        {Actor::EmployeeA, "", ""},          // the empty text clears it
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(std::string(actorName(step.writer)) + " writes " +
                     (step.value ? step.value : "null"));
        const DbResult written =
            runAs(step.writer,
                  QStringLiteral("update professionals set personal_phone = $1 where id = ':EA'"),
                  {step.value ? QVariant(QString::fromUtf8(step.value)) : QVariant()}, Commit::Yes);
        ASSERT_TRUE(written.ok()) << written.error().message.toStdString();
        // The update must report one affected row for both the member and the owner, so neither
        // write is silently filtered out.
        EXPECT_EQ(written.affectedRows(), 1);
        EXPECT_EQ(privateFieldsSeenBy(Actor::EmployeeA).value(employeeA),
                  QStringLiteral("employee-a@test.local||") + QString::fromUtf8(step.expected));
        // After every write the personal_phone column of professionals is still null in all rows,
        // even though pro_private_fields returns the written value.
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from professionals"
                                        " where personal_phone is not null")),
                  QStringLiteral("0"));
    }
}

} // namespace
} // namespace brisq::test::schema
