// The account rows made when an authentication account is created, from its metadata.
#include "tests/backend/schema/SchemaFixture.h"
#include "tests/support/TestDatabase.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace brisq::test::schema {
namespace {

// Parses the first value of `sql`, run as superuser through scalar, as a JSON object; when that
// text is not a JSON object, Qt gives an empty object, which the row checks below catch with
// isEmpty.
QJsonObject jsonOf(const QString &sql, const QVariantList &params)
{
    return QJsonDocument::fromJson(scalar(sql, params).toUtf8()).object();
}

// Signs up an account with `metadata` and returns its id.
QString signUp(const QString &email, const QByteArray &metadata)
{
    // The account is made the way the authentication service makes it, by a superuser insert into
    // auth.users, with the metadata sent as text and cast to jsonb in SQL. The tests below expect
    // the matching professionals or clients row to exist after this insert alone, with no further
    // call.
    return scalar(QStringLiteral("insert into auth.users (email, raw_user_meta_data)"
                                 " values ($1, $2::jsonb) returning id::text"),
                  {email, QString::fromUtf8(metadata)});
}

QJsonObject professionalRow(const QString &id)
{
    // to_jsonb of the whole row turns every column into a key, so one query serves all the column
    // checks, and SQL nulls arrive as JSON nulls.
    return jsonOf(QStringLiteral("select to_jsonb(p) from public.professionals p where id = $1"),
                  {id});
}

class SignupTest : public ::testing::Test {
protected:
    // Reseeding before each test empties the tables, so the counts below, such as the four
    // professionals of salon A, start from the same seed every time.
    void SetUp() override { seedSalons(); }
};

TEST_F(SignupTest, ProMetadataMakesTheOwnerRowOfANewSalon)
{
    // A full professional signup, including an empty district, two categories and coordinates, to
    // check that each metadata field reaches its column with the right type.
    const QString id = signUp(QStringLiteral("new-owner@test.local"), R"({
        "account_type": "pro", "role": "owner", "first_name": "Awa", "last_name": "Koné",
        "full_name": "Awa Koné", "business_name": "Salon Awa", "phone": "07 07 07",
        "cedula": "CI-123", "province": "Abidjan", "canton": "Cocody", "district": "",
        "full_address": "Rue 1", "google_maps_link": "https://maps", "market": "ci",
        "categories": ["Coiffure", "Ongles"], "search_tokens": ["salon", "awa"],
        "accepts_pets": true, "latitude": 5.35, "longitude": -3.98})");
    const QJsonObject row = professionalRow(id);
    ASSERT_FALSE(row.isEmpty());
    EXPECT_EQ(row[QStringLiteral("role")], QStringLiteral("owner"));
    // An owner founds its own salon, so the salon id is the account's own id.
    EXPECT_EQ(row[QStringLiteral("salon_id")], id);
    EXPECT_EQ(row[QStringLiteral("business_name")], QStringLiteral("Salon Awa"));
    EXPECT_EQ(row[QStringLiteral("phone")], QStringLiteral("07 07 07"));
    EXPECT_EQ(row[QStringLiteral("district")], QString());
    // The jsonb array comes back as a QJsonArray; toVariant turns it into a QVariantList so it can
    // be compared with the expected two names in order.
    EXPECT_EQ(row[QStringLiteral("categories")].toVariant(),
              QVariantList({QStringLiteral("Coiffure"), QStringLiteral("Ongles")}));
    EXPECT_EQ(row[QStringLiteral("accepts_pets")], true);
    EXPECT_DOUBLE_EQ(row[QStringLiteral("latitude")].toDouble(), 5.35);
    // None of these flags is in the metadata; the new row gets them from the signup itself:
    // active, reservable and bookable, not archived, onboarding not done.
    for (const char *key : {"active", "reservable", "is_bookable"})
        EXPECT_EQ(row[QLatin1String(key)], true) << key;
    for (const char *key : {"archived", "onboarding_completed"})
        EXPECT_EQ(row[QLatin1String(key)], false) << key;
    // The private fields are kept apart and never in the row.
    EXPECT_TRUE(row[QStringLiteral("email")].isNull());
    // Email and cedula are null in the public row. The single concatenated value below proves that
    // both were stored together in the private table under the same id.
    EXPECT_TRUE(row[QStringLiteral("cedula")].isNull());
    EXPECT_EQ(scalar(QStringLiteral("select email || '|' || cedula"
                                    " from private.professional_private_fields where id = $1"),
                     {id}),
              QStringLiteral("new-owner@test.local|CI-123"));
}

TEST_F(SignupTest, ForgedRoleOrSalonInMetadataIsIgnored)
{
    // The real owner of salon A, whose salon each forged signup names through the :OA tag.
    const QString victim = accountId(Actor::OwnerA);
    // Each forgery claims a staff role in salon A, a salon or id that is not its own, or an admin
    // role with archived standing. withAccountIds turns :OA into the real id before the signup.
    const QByteArray forgeries[] = {
        R"({"account_type": "pro", "role": "employee", "salon_id": ":OA"})",
        R"({"account_type": "pro", "role": "collaborator", "salon_id": ":OA"})",
        R"({"account_type": "pro", "role": "owner", "salon_id": ":OA", "id": ":OA"})",
        R"({"account_type": "pro", "role": "admin", "active": false, "archived": true})",
    };
    // Numbers the emails so that each signup in the loop has its own address.
    int n = 0;
    for (const QByteArray &forged : forgeries) {
        SCOPED_TRACE(forged.toStdString());
        const QString id = signUp(QStringLiteral("forger%1@test.local").arg(++n),
                                  withAccountIds(QString::fromUtf8(forged)).toUtf8());
        // Whatever the metadata claims, the row carries the new account's own id, owns a salon of
        // its own and is active.
        const QJsonObject row = professionalRow(id);
        EXPECT_EQ(row[QStringLiteral("id")], id);
        EXPECT_EQ(row[QStringLiteral("role")], QStringLiteral("owner"));
        EXPECT_EQ(row[QStringLiteral("salon_id")], id);
        EXPECT_EQ(row[QStringLiteral("active")], true);
        // The forger sees nothing of salon A.
        EXPECT_EQ(runAsAccount(id, QStringLiteral("select (select count(*) from appointments)"
                                                  " + (select count(*) from professionals"
                                                  "    where id <> auth.uid()::text)"))
                      .scalar(),
                  QStringLiteral("0"));
    }
    // Salon A still has exactly its four seeded members, so no forged signup joined it.
    EXPECT_EQ(
        scalar(QStringLiteral("select count(*) from professionals where salon_id = $1"), {victim}),
        QStringLiteral("4"));
}

TEST_F(SignupTest, OtherAccountTypes)
{
    // One signup case: its metadata, and whether a professionals row and a clients row are
    // expected for the account.
    struct Case {
        const char *metadata;
        bool professional;
        bool client;
    };
    // An explicit client, metadata with no account_type (treated as a client), and a type that
    // makes neither row.
    const Case cases[] = {
        {R"({"account_type": "client", "full_name": "Léa", "birth_month": 4, "birth_day": 30})",
         false, true},
        {R"({"first_name": "Ana", "last_name": "Mora"})", false, true},
        {R"({"account_type": "staff"})", false, false},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.metadata);
        const QString id = signUp(QStringLiteral("other%1@test.local").arg(++n), c.metadata);
        // Each kind of row must exist exactly once or not at all; scalar returns count(*) as text,
        // hence the compare against "1" or "0".
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from professionals where id = $1"), {id}),
                  c.professional ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from clients where id = $1"), {id}),
                  c.client ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // A client's birth month and day are kept: full name Léa, month 4, day 30 read back as "Léa
    // 4/30".
    EXPECT_EQ(scalar(QStringLiteral("select full_name || ' ' || birth_month || '/' || birth_day"
                                    " from clients where full_name = 'Léa'")),
              QStringLiteral("Léa 4/30"));
    // With no full_name in the metadata, it is built from first and last name: "Ana" and "Mora"
    // give "Ana Mora".
    EXPECT_EQ(scalar(QStringLiteral("select full_name from clients where first_name = 'Ana'")),
              QStringLiteral("Ana Mora"));
}

TEST_F(SignupTest, ValuesOfTheWrongKindAreLeftOutWithoutFailingTheSignup)
{
    // Every value here has the wrong JSON kind: text for the latitude, null for the longitude, a
    // single string for categories and "yes" for a boolean. The signup must still make the row.
    const QString pro = signUp(QStringLiteral("odd-pro@test.local"), R"({
        "account_type": "pro", "latitude": "north", "longitude": null,
        "categories": "Coiffure", "accepts_pets": "yes"})");
    const QJsonObject row = professionalRow(pro);
    // Values of the wrong kind are dropped. Latitude and accepts_pets stay null, and a categories
    // value that is not an array becomes an empty list.
    EXPECT_TRUE(row[QStringLiteral("latitude")].isNull());
    EXPECT_TRUE(row[QStringLiteral("accepts_pets")].isNull());
    EXPECT_EQ(row[QStringLiteral("categories")].toVariant(), QVariantList());

    // Month 13 is outside 1 to 12 and 2.5 is not a whole day, so both are dropped; coalesce shows
    // each null as "none".
    const QString client = signUp(QStringLiteral("odd-client@test.local"),
                                  R"({"account_type": "client", "birth_month": 13,
                                      "birth_day": 2.5})");
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(birth_month::text, 'none') || ','"
                                    " || coalesce(birth_day::text, 'none')"
                                    " from clients where id = $1"),
                     {client}),
              QStringLiteral("none,none"));
}

} // namespace
} // namespace brisq::test::schema
