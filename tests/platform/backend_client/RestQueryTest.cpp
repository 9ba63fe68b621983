/*
 * Integration tests that run the REST query builder against a live gateway and its shared
 * database. Each test gets a writing client and a fresh professional id in SetUp. It inserts rows
 * through from(table).insert(...).execute() and blocks on each call with await. It then checks
 * filters, ordering, paging, column picks, writes, upserts, procedure calls and the RestError
 * thrown on refusals. Every row and filter carries that random id, so tests sharing the database
 * only see their own rows.
 */
#include "tests/support/GatewayClient.h"

#include "platform/backend_client/common/BackendError.h"
#include "tests/support/Async.h"

#include <QTimeZone>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>

using namespace brisq;
using namespace brisq::backend;
using brisq::test::await;

namespace {

// Collects each row's "name" in the order the rows came back; a row without that key gives an
// empty string.
QStringList names(const QVariantList &rows)
{
    QStringList out;
    for (const QVariant &r : rows)
        out << r.toMap().value(QStringLiteral("name")).toString();
    return out;
}

// A random UUID in plain text form, so each run's rows and filters use a value no earlier run
// wrote.
QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Each test works on the rows of its own professional id, in the shared test database.
class RestQueryTest : public ::testing::Test {
protected:
    // The true flag gives a client whose inserts succeed; RefusalsAreTypedErrors shows that false
    // gives the anonymous client, whose writes are refused.
    void SetUp() override
    {
        client = test::makeGatewayClient(true);
        pro = newId();
    }

    // Builds one services row for this test's pro. An empty QVariant goes through as null, which
    // is how the Massage row later matches isNull("service_group").
    QVariantMap service(const QString &name, const QVariant &price, bool promo,
                        const QVariant &group = {}, const QVariant &until = {})
    {
        return {{"pro_id", pro},          {"name", name},
                {"price", price},         {"has_promotion", promo},
                {"service_group", group}, {"promotion_valid_until", until}};
    }

    std::unique_ptr<SupabaseClient> client;
    QString pro;
};

} // namespace

TEST_F(RestQueryTest, EveryReadFeature)
{
    // Promotion end dates are t0, t0+1 day and t0+2 days for Coupe, Couleur and Manucure; Massage
    // has none.
    const QDateTime t0(QDate(2025, 5, 1), QTime(8, 0), Qt::UTC);
    await(client->from("services")
              .insert(QVariantList{
                  service("Coupe", 10, true, "Cheveux", t0),
                  service("Couleur", 30, false, "Cheveux", t0.addDays(1)),
                  service("Manucure", 20, true, "Ongles", t0.addDays(2)),
                  service("Massage", QVariant(), false, QVariant(), QVariant()),
              })
              .execute());
    // Base query for every case below; each case derives a new query from it, which only works
    // because deriving leaves the base unchanged (checked at the end).
    const SelectQuery all = client->from("services").select().eq("pro_id", pro);

    using Build = std::function<TransformQuery(const SelectQuery &)>;
    const struct {
        const char *name;
        Build build;
        // For unordered cases both lists are sorted before comparing, so the database's return
        // order does not matter.
        QStringList expected; // in order when the query orders, else sorted
        bool ordered;
    } cases[] = {
        {"eq text", [](auto q) { return q.eq("name", "Coupe"); }, {"Coupe"}, false},
        {"eq boolean",
         [](auto q) { return q.eq("has_promotion", true); },
         {"Coupe", "Manucure"},
         false},
        {"neq",
         [](auto q) { return q.neq("name", "Coupe"); },
         {"Couleur", "Manucure", "Massage"},
         false},
        {"gt", [](auto q) { return q.gt("price", 10); }, {"Couleur", "Manucure"}, false},
        {"gte", [](auto q) { return q.gte("price", 20); }, {"Couleur", "Manucure"}, false},
        {"lt", [](auto q) { return q.lt("price", 20); }, {"Coupe"}, false},
        {"lte", [](auto q) { return q.lte("price", 20); }, {"Coupe", "Manucure"}, false},
        {"gte date-time",
         [t0](auto q) { return q.gte("promotion_valid_until", t0.addDays(1)); },
         {"Couleur", "Manucure"},
         false},
        {"lt date-time in another zone",
         [t0](auto q) {
             // The same instant written with another offset; only Coupe (t0) is before it, so the
             // comparison is by instant, not by the local clock text.
             return q.lt("promotion_valid_until",
                         t0.addDays(1).toTimeZone(QTimeZone("America/Costa_Rica")));
         },
         {"Coupe"},
         false},
        {"in",
         [](auto q) {
             // "Absent" matches no row; an unknown value in the list just adds nothing.
             return q.in("name", {"Coupe", "Massage", "Absent"});
         },
         {"Coupe", "Massage"},
         false},
        {"is null", [](auto q) { return q.isNull("service_group"); }, {"Massage"}, false},
        {"ilike", [](auto q) { return q.ilike("name", "%OU%"); }, {"Coupe", "Couleur"}, false},
        {"or of ilike and eq",
         [](auto q) {
             // any() joins its filters with OR: %cure% matches Manucure, and group Cheveux matches
             // Coupe and Couleur.
             return q.any(
                 {Filter::ilike("name", "%cure%"), Filter::eq("service_group", "Cheveux")});
         },
         {"Coupe", "Couleur", "Manucure"},
         false},
        {"order ascending",
         [](auto q) { return q.order("price", true); },
         {"Coupe", "Manucure", "Couleur", "Massage"},
         true},
        {"order default: descending, nulls last",
         [](auto q) { return q.order("price"); },
         {"Couleur", "Manucure", "Coupe", "Massage"},
         true},
        {"order then limit",
         [](auto q) { return q.order("price", true).limit(2); },
         {"Coupe", "Manucure"},
         true},
        {"range",
         [](auto q) { return q.order("price", true).range(1, 2); },
         {"Manucure", "Couleur"},
         true},
        {"two orders",
         [](auto q) { return q.order("service_group", true).order("price"); },
         {"Couleur", "Coupe", "Manucure", "Massage"},
         true},
    };
    // Prices are Coupe 10, Couleur 30, Manucure 20 and Massage null. A null price fails every
    // comparison, so Massage never passes gt, lt and the like. Ascending order puts the null last.
    // range(1, 2) is inclusive and zero-based, giving Manucure and Couleur. Ordering by group
    // (Cheveux, Ongles, null), then by price descending, gives Couleur before Coupe.
    for (const auto &c : cases) {
        QStringList got = names(await(c.build(all).execute()));
        QStringList want = c.expected;
        if (!c.ordered) {
            got.sort();
            want.sort();
        }
        // The case name goes into the failure message, so a failing case can be told apart in the
        // loop.
        EXPECT_EQ(got, want) << c.name;
    }

    // Named columns: only those come back.
    const QVariantList picked =
        await(client->from("services").select("name, price").eq("pro_id", pro).execute());
    // All four rows come back, the null-priced one included.
    ASSERT_EQ(picked.size(), 4);
    // QVariantMap keys come sorted, and name sorts before price, so this checks exactly those two
    // columns and no others.
    EXPECT_EQ(picked.first().toMap().keys(), (QStringList{"name", "price"}));

    // The builder is immutable: a stage can be reused.
    const SelectQuery cheap = all.lt("price", 25);
    EXPECT_EQ(await(cheap.eq("name", "Coupe").execute()).size(), 1);
    // Still 2 after deriving the eq query from cheap, so adding a filter did not change cheap
    // itself.
    EXPECT_EQ(await(cheap.execute()).size(), 2);
}

// maybeSingle gives an empty optional for zero rows and the row for one. For two rows it throws a
// RestError with code PGRST116.
TEST_F(RestQueryTest, MaybeSingleReadsZeroOrOneRowAndRefusesTwo)
{
    await(client->from("services")
              .insert(QVariantList{service("A", 1, false), service("B", 1, false)})
              .execute());
    const SelectQuery q = client->from("services").select("id, name").eq("pro_id", pro);
    EXPECT_FALSE(await(q.eq("name", "none").maybeSingle().execute()).has_value());
    const auto one = await(q.eq("name", "A").maybeSingle().execute());
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(one->value("name").toString(), QStringLiteral("A"));
    // Both A and B match q, so execute must throw; reaching FAIL means two rows were accepted.
    try {
        await(q.maybeSingle().execute());
        FAIL() << "two rows accepted";
    } catch (const RestError &e) {
        EXPECT_EQ(e.code(), QStringLiteral("PGRST116"));
    }
}

// Each value holds commas, quotes, parentheses, dots, percent signs, SQL text, spaces or non-ASCII
// text. Each must match only the row with that exact text, through eq, in and an OR alike. The
// value "null" must match the text, not a null column.
TEST_F(RestQueryTest, HostileValuesAreDataNeverSyntax)
{
    const QStringList hostile{
        "a,b",         "x\"y",     "p(q)r",
        "back\\slash", "null",     "dot.ted",
        "amp&eq=+#?",  "per%cent", "O'Brien'); drop table services; --",
        "  spaced  ",  "in.(x,y)", "or=(a.eq.b)",
        "é ñ 🎂",
    };
    QVariantList rows;
    for (const QString &h : hostile)
        rows << service(h, 1, false);
    // No filter names the decoy, so any filter that matched more than its own value would also
    // bring it back.
    rows << service("decoy", 1, false);
    await(client->from("services").insert(rows).execute());
    const SelectQuery mine = client->from("services").select("name").eq("pro_id", pro);

    for (const QString &h : hostile) {
        EXPECT_EQ(names(await(mine.eq("name", h).execute())), QStringList{h})
            << "eq " << qPrintable(h);
        EXPECT_EQ(names(await(mine.in("name", {h, "absent"}).execute())), QStringList{h})
            << "in " << qPrintable(h);
        EXPECT_EQ(
            names(await(mine.any({Filter::eq("name", h), Filter::eq("name", "absent")}).execute())),
            QStringList{h})
            << "or " << qPrintable(h);
    }
    // The decoy is not in this list, so the result must equal the hostile values exactly.
    QStringList all =
        names(await(mine.in("name", QVariantList(hostile.cbegin(), hostile.cend())).execute()));
    all.sort();
    QStringList expected = hostile;
    expected.sort();
    EXPECT_EQ(all, expected);
    // The table is still there and whole.
    EXPECT_EQ(await(mine.execute()).size(), hostile.size() + 1);
}

// Covers writes: update through chained filters, update on a JSON field, upsert on a conflict key,
// a unique violation, a procedure call and delete by several columns.
TEST_F(RestQueryTest, WritesUpsertAndProcedures)
{
    // Update by several filters, and one that matches nothing (a success).
    await(client->from("services").insert(service("Coupe", 10, false)).execute());
    await(client->from("services")
              .update({{"price", 12}})
              .eq("pro_id", pro)
              .eq("name", "Coupe")
              .execute());
    // This filter matches no row; execute still returns normally rather than throwing.
    await(client->from("services")
              .update({{"price", 99}})
              .eq("pro_id", pro)
              .eq("name", "none")
              .execute());
    const auto coupe =
        await(client->from("services").select().eq("pro_id", pro).maybeSingle().execute());
    // Only one row exists for pro; a price of 12 shows the first update applied and the second
    // touched nothing.
    ASSERT_TRUE(coupe);
    EXPECT_EQ(coupe->value("price").toInt(), 12);

    // Update filtered on a JSON field.
    const QString client1 = newId();
    await(client->from("client_notifications")
              .insert(QVariantList{QVariantMap{{"client_id", client1},
                                               {"type", "reschedule_request"},
                                               {"resolved", false},
                                               {"data", QVariantMap{{"requestId", "r1"}}}},
                                   QVariantMap{{"client_id", client1},
                                               {"type", "reschedule_request"},
                                               {"resolved", false},
                                               {"data", QVariantMap{{"requestId", "r2"}}}}})
              .execute());
    // data->>requestId compares the JSON field as text; only the r1 notification should be marked
    // resolved.
    await(client->from("client_notifications")
              .update({{"resolved", true}})
              .eq("client_id", client1)
              .eq("data->>requestId", "r1")
              .execute());
    const QVariantList notes = await(client->from("client_notifications")
                                         .select("resolved, data")
                                         .eq("client_id", client1)
                                         .eq("resolved", true)
                                         .execute());
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes.first().toMap().value("data").toMap().value("requestId").toString(), "r1");

    // Upsert on the unique key: the second write updates the first row.
    const QString user = newId();
    const QVariantMap token{{"user_id", user}, {"token", "t1"}, {"platform", "linux"}};
    // The second argument names the conflict columns. A second write with the same user_id and
    // token updates the existing row instead of adding one.
    await(client->from("fcm_tokens").upsert(token, "user_id,token").execute());
    QVariantMap changed = token;
    changed.insert("platform", "macos");
    await(client->from("fcm_tokens").upsert(changed, "user_id,token").execute());
    const QVariantList tokens =
        await(client->from("fcm_tokens").select("platform").eq("user_id", user).execute());
    ASSERT_EQ(tokens.size(), 1);
    EXPECT_EQ(tokens.first().toMap().value("platform").toString(), "macos");

    // A unique conflict carries 23505; delete by several columns; the procedure by name.
    const QDateTime slot(QDate(2025, 6, 2), QTime(14, 0), Qt::UTC);
    const QVariantMap lock{{"pro_id", pro},
                           {"employee_id", ""},
                           {"slot_start", slot},
                           {"expires_at", slot.addSecs(180)}};
    await(client->from("slot_locks").insert(lock).execute());
    try {
        // Same pro, employee and slot as the first insert, so the database's unique check refuses
        // it.
        await(client->from("slot_locks").insert(lock).execute());
        FAIL() << "duplicate lock accepted";
    } catch (const RestError &e) {
        EXPECT_EQ(e.code(), QStringLiteral("23505"));
        EXPECT_EQ(e.status(), 409);
    }
    // Asked with a null employee id, the procedure still finds the lock stored with "". It returns
    // the expiry as ISO text, which must be 180 seconds after the slot.
    const QVariant expiry = await(
        client->rpc("slot_lock_expiry",
                    {{"p_pro_id", pro}, {"p_employee_id", QVariant()}, {"p_slot_start", slot}},
                    std::chrono::seconds(10)));
    EXPECT_EQ(QDateTime::fromString(expiry.toString(), Qt::ISODateWithMs), slot.addSecs(180));
    // The filters match the lock's three key columns, including the empty employee id.
    await(client->from("slot_locks")
              .remove()
              .eq("pro_id", pro)
              .eq("employee_id", "")
              .eq("slot_start", slot)
              .execute());
    EXPECT_TRUE(await(client->from("slot_locks").select().eq("pro_id", pro).execute()).isEmpty());
    // No lock left: the procedure answers null ("" and null employee ids are the same).
    EXPECT_TRUE(
        await(client->rpc("slot_lock_expiry",
                          {{"p_pro_id", pro}, {"p_employee_id", ""}, {"p_slot_start", slot}}))
            .isNull());
}

// An update or delete asked for the rows it touched answers them, and nothing when its filter
// matched no row, so a caller can tell the two apart.
TEST_F(RestQueryTest, AWriteCanAnswerTheRowsItTouched)
{
    await(client->from("services").insert(service("Coupe", 10, false)).execute());
    // returning() asks the update to answer the changed rows, limited to the named columns.
    const QVariantList changed = await(client->from("services")
                                           .update({{"price", 15}})
                                           .eq("pro_id", pro)
                                           .returning("name, price")
                                           .execute());
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.first().toMap().value("name").toString(), "Coupe");
    EXPECT_EQ(changed.first().toMap().value("price").toInt(), 15);
    // pro_id was not named in returning, so it must not come back.
    EXPECT_FALSE(changed.first().toMap().contains("pro_id"));
    // A fresh id matches no row, so the answer is an empty list, not an error.
    EXPECT_TRUE(await(client->from("services")
                          .update({{"price", 20}})
                          .eq("pro_id", newId())
                          .returning("id")
                          .execute())
                    .isEmpty());
    EXPECT_EQ(await(client->from("services").remove().eq("pro_id", pro).returning("id").execute())
                  .size(),
              1);
}

TEST_F(RestQueryTest, RefusalsAreTypedErrors)
{
    try {
        // An unknown table must be refused with an HTTP error status of 400 or more and a
        // non-empty message.
        await(client->from("no_such_table").select().execute());
        FAIL() << "unknown table accepted";
    } catch (const RestError &e) {
        EXPECT_GE(e.status(), 400);
        EXPECT_FALSE(e.message().isEmpty());
    }
    // The anonymous role may not write; the refusal is a typed error, nothing is written.
    auto anon = test::makeGatewayClient(false);
    EXPECT_THROW(await(anon->from("services").insert(service("Anon", 1, false)).execute()),
                 RestError);
    // Reading with the writing client shows the refused insert left no row under pro.
    EXPECT_TRUE(await(client->from("services").select().eq("pro_id", pro).execute()).isEmpty());
}
