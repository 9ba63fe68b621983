// What the backend decides on its own, whatever the writer sends: how long a slot lock lives,
// the salon name clients are shown, which clients a salon may link, and who reads the salon's
// private note of an appointment.
#include "tests/backend/schema/Outcome.h"
#include "tests/backend/schema/SchemaFixture.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace brisq::test::schema {
namespace {

using server::DbResult;

class SalonBoundariesTest : public ::testing::Test {
protected:
    void SetUp() override { seedSalons(); }
};

// Runs and commits `sql` as `actor`; fails the test on error.
void commitAs(Actor actor, const QString &sql)
{
    const DbResult result = runAs(actor, sql, {}, Commit::Yes);
    ASSERT_TRUE(result.ok()) << result.error().message.toStdString();
}

// The single value `sql` reads as `actor` ("<null>" for a null, "<none>" without a row).
QString readAs(Actor actor, const QString &sql, const QVariantList &params = {})
{
    const DbResult result = runAs(actor, sql, params);
    if (!result.ok())
        return result.error().sqlState;
    if (result.rowCount() == 0)
        return QStringLiteral("<none>");
    return result.value(0, 0).value_or(QStringLiteral("<null>"));
}

TEST_F(SalonBoundariesTest, ALockLivesAtMostThreeMinutesWhateverItsWriterAsks)
{
    const struct {
        Actor actor;
        const char *start;
        const char *expiresAt;
        const char *lifetime; // "short": as written, "bounded": three minutes
    } cases[] = {
        {Actor::Client, "2030-03-01T09:00:00Z", "'2099-01-01T00:00:00Z'", "bounded"},
        {Actor::OwnerA, "2030-03-01T10:00:00Z", "'2099-01-01T00:00:00Z'", "bounded"},
        {Actor::EmployeeA, "2030-03-01T11:00:00Z", "null", "bounded"},
        {Actor::Service, "2030-03-01T12:00:00Z", "now() + interval '1 day'", "bounded"},
        {Actor::OwnerA, "2030-03-01T13:00:00Z", "now() + interval '1 minute'", "short"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(actorName(c.actor)) + " " + c.expiresAt);
        commitAs(c.actor,
                 QStringLiteral("insert into slot_locks (pro_id, employee_id, client_id,"
                                " slot_start, expires_at) values (':OA', ':EA', %1, '%2', %3)")
                     .arg(c.actor == Actor::Client ? QStringLiteral("':CL'")
                                                   : QStringLiteral("null"),
                          QLatin1String(c.start), QLatin1String(c.expiresAt)));
        EXPECT_EQ(scalar(QStringLiteral(
                             "select case when expires_at > now() + interval '170 seconds'"
                             " and expires_at <= now() + interval '3 minutes' then 'bounded'"
                             " when expires_at < now() + interval '90 seconds' then 'short'"
                             " else expires_at::text end from slot_locks"
                             " where pro_id = $1 and slot_start = $2"),
                         {accountId(Actor::OwnerA), QString::fromLatin1(c.start)}),
                  QLatin1String(c.lifetime));
    }
    // A salon that takes no bookings takes no client claims either.
    TestDatabase::instance().exec(withAccountIds(
        QStringLiteral("update professionals set is_bookable = false where id = ':OA'")));
    EXPECT_EQ(readAs(Actor::Client,
                     QStringLiteral("insert into slot_locks (pro_id, employee_id, client_id,"
                                    " slot_start, expires_at) values (':OA', '', ':CL',"
                                    " '2030-03-02T09:00:00Z', now()) returning 'ok'")),
              QStringLiteral("42501"));
}

// A claim of `start` at `salon` for nobody in particular, in `client`'s name (null: none).
QString claim(const QString &salon, const char *client, const char *start)
{
    return QStringLiteral("insert into slot_locks (pro_id, employee_id, client_id,"
                          " slot_start, expires_at) values ('%1', '', %2, '%3', null)")
        .arg(salon,
             client ? QStringLiteral("'%1'").arg(QLatin1String(client)) : QStringLiteral("null"),
             QLatin1String(start));
}

QString claim(const char *salon, const char *client, const char *start)
{
    return claim(QLatin1String(salon), client, start);
}

// A client claims a few starts at a time, only while the salon is open and within its booking
// horizon, and one at a time at a salon they never booked with; the salon claims any time.
TEST_F(SalonBoundariesTest, AClientClaimsFewSlotsAndOnlyWhenTheSalonTakesBookings)
{
    TestDatabase::instance().exec(withAccountIds(QStringLiteral(
        "update professionals set max_advance_booking_date = '2030-12-31', opening_hours ="
        " '{\"monday\": {\"open\": \"09:00\", \"close\": \"18:00\", \"closed\": true},"
        "   \"friday\": {\"open\": \"09:00\", \"close\": \"12:00\", \"closed\": false,"
        "                \"breaks\": [{\"start\": \"10:00\", \"end\": \"10:30\"}]}}'"
        " where id = ':OA'")));
    const struct {
        Actor actor;
        QString sql;
        const char *outcome;
    } cases[] = {
        // Salon A (Abidjan, UTC): 2030-03-01 is a Friday, 2030-03-04 a Monday.
        {Actor::Client, claim(":OA", ":CL", "2030-03-04T10:00:00Z"), "slot_outside_opening_hours"},
        {Actor::Client, claim(":OA", ":CL", "2030-03-01T08:45:00Z"), "slot_outside_opening_hours"},
        {Actor::Client, claim(":OA", ":CL", "2030-03-01T10:15:00Z"), "slot_outside_opening_hours"},
        {Actor::Client, claim(":OA", ":CL", "2030-03-01T12:00:00Z"), "slot_outside_opening_hours"},
        {Actor::Client, claim(":OA", ":CL", "2031-01-03T09:00:00Z"), "slot_outside_booking_horizon"},
        {Actor::Client, claim(":OA", ":CL", "2020-03-06T09:00:00Z"), "slot_outside_booking_horizon"},
        {Actor::Client, claim(":OA", ":CL", "2030-12-27T11:45:00Z"), "ok"},
        // Salon B (Costa Rica, UTC-6) keeps the default hours: 09:00 there is 15:00 UTC.
        {Actor::Client, claim(":OB", ":CL", "2030-03-01T14:45:00Z"), "slot_outside_opening_hours"},
        {Actor::Client, claim(":OB", ":CL", "2030-03-01T15:00:00Z"), "ok"},
        {Actor::Client,
         claim(":OA", ":CL", "2030-03-01T09:00:00Z") + QStringLiteral(", (':OA', '', ':CL',"
                                                                      " '2030-03-01T09:15:00Z', null)"),
         "slot_lock_limit_reached"},
        {Actor::Client, claim(":OA", ":CL", "2030-03-01T09:00:00Z"), "ok"},
        {Actor::Client, claim(":OA", ":CL", "2030-03-01T09:15:00Z"), "slot_lock_limit_reached"},
        {Actor::OtherClient, claim(":OA", ":C2", "2030-03-01T09:15:00Z"), "ok"},
        // The other client never booked with salon A: one of its times at a time.
        {Actor::OtherClient, claim(":OA", ":C2", "2030-03-01T09:30:00Z"), "slot_lock_limit_reached"},
        {Actor::OwnerA, claim(":OA", nullptr, "2030-03-04T07:00:00Z"), "ok"},
        {Actor::EmployeeA, claim(":OA", ":CL", "2031-06-01T22:00:00Z"), "ok"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(actorName(c.actor)) + ": " + c.sql.toStdString());
        EXPECT_EQ(outcomeOf(runAs(c.actor, c.sql, {}, Commit::Yes)), QLatin1String(c.outcome));
    }
}

// Clients who never booked with a salon hold few of its times together, however many accounts
// they make; the salon's own claims and its known clients' are not held back by them, and a
// client who books with the salon no longer counts as new to it.
TEST_F(SalonBoundariesTest, ClientsNewToASalonHoldFewOfItsTimesTogether)
{
    QStringList fresh;
    for (int i = 0; i < 6; ++i) {
        fresh.append(QStringLiteral("44444444-0000-4000-8000-00000000000%1").arg(i));
        TestDatabase::instance().exec(
            QStringLiteral("insert into auth.users (id, email, raw_user_meta_data) values"
                           " ($1, $2, '{\"account_type\": \"client\"}')"),
            {fresh.last(), QStringLiteral("fresh-%1@test.local").arg(i)});
    }
    const QString salonA = accountId(Actor::OwnerA);
    const auto claimAs = [&](const QString &account, const char *start) {
        return outcomeOf(runAsAccount(
            account, claim(salonA, account.toLatin1().constData(), start), {}, Commit::Yes));
    };
    // Salon A keeps the default hours (09:00–18:00, Abidjan is UTC); 2030-03-01 is a Friday.
    const char *const starts[] = {"2030-03-01T09:00:00Z", "2030-03-01T09:15:00Z",
                                  "2030-03-01T09:30:00Z", "2030-03-01T09:45:00Z",
                                  "2030-03-01T10:00:00Z"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(claimAs(fresh[i], starts[i]), QStringLiteral("ok")) << i;
    EXPECT_EQ(claimAs(fresh[5], "2030-03-01T10:15:00Z"), QStringLiteral("salon_lock_limit_reached"));
    const struct {
        Actor actor;
        QString sql;
        const char *outcome;
    } others[] = {
        {Actor::Client, claim(":OA", ":CL", "2030-03-01T10:15:00Z"), "ok"}, // booked with A
        {Actor::OwnerA, claim(":OA", nullptr, "2030-03-01T10:30:00Z"), "ok"},
        {Actor::EmployeeA, claim(":OA", nullptr, "2030-03-01T10:45:00Z"), "ok"},
        // A live claim on the same person and start is the booking rule's, for everyone.
        {Actor::OwnerA, claim(":OA", nullptr, "2030-03-01T09:00:00Z"), "23505"},
    };
    for (const auto &c : others) {
        SCOPED_TRACE(std::string(actorName(c.actor)) + ": " + c.sql.toStdString());
        EXPECT_EQ(outcomeOf(runAs(c.actor, c.sql, {}, Commit::Yes)), QLatin1String(c.outcome));
    }
    commitAs(Actor::Service,
             QStringLiteral("insert into appointments (id, pro_id, employee_id, client_id, status)"
                            " values ('fresh-booked', ':OA', ':OA', '%1', 'cancelled')")
                 .arg(fresh[0]));
    EXPECT_EQ(claimAs(fresh[5], "2030-03-01T11:00:00Z"), QStringLiteral("ok"));
    EXPECT_EQ(claimAs(fresh[0], "2030-03-01T11:15:00Z"), QStringLiteral("ok"));
}

// The expiry of a claim is told only to those who may read the claim.
TEST_F(SalonBoundariesTest, ALocksExpiryIsToldOnlyToThoseWhoMayReadIt)
{
    // The seed's locks: salon A's (employee A, the client's, expired), salon B's (other client).
    const QString askA = QStringLiteral(
        "select slot_lock_expiry(':OA', ':EA', '2030-01-08T09:00:00Z') is not null");
    const QString askB =
        QStringLiteral("select slot_lock_expiry(':OB', null, '2030-01-08T09:00:00Z') is not null");
    const struct {
        Actor actor;
        const char *seesA;
        const char *seesB;
    } cases[] = {
        {Actor::OwnerA, "t", "f"},    {Actor::EmployeeA, "t", "f"},  {Actor::ArchivedA, "f", "f"},
        {Actor::OwnerB, "f", "t"},    {Actor::Client, "t", "f"},     {Actor::OtherClient, "f", "t"},
        {Actor::Service, "t", "t"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(actorName(c.actor));
        EXPECT_EQ(readAs(c.actor, askA), QLatin1String(c.seesA));
        EXPECT_EQ(readAs(c.actor, askB), QLatin1String(c.seesB));
    }
}

TEST_F(SalonBoundariesTest, ClientsAreShownTheSalonsOwnName)
{
    commitAs(Actor::EmployeeA,
             QStringLiteral("insert into client_notifications (id, client_id, pro_id, type,"
                            " appointment_id, data) values ('n1', ':CL', ':EA', 'price_set', 'a1',"
                            " '{\"salonName\": \"Salon B (fake)\", \"price\": 5}')"));
    EXPECT_EQ(scalar(QStringLiteral("select data::text from client_notifications where id = 'n1'")),
              QStringLiteral(R"({"price": 5, "salonName": "Salon A"})"));

    commitAs(Actor::EmployeeA,
             QStringLiteral("insert into appointment_change_requests (id, appointment_id,"
                            " client_id, pro_id, salon_name) values ('q1', 'a1', ':C2', ':EA',"
                            " 'Salon B (fake)')"));
    EXPECT_EQ(scalar(withAccountIds(
                  QStringLiteral("select (client_id = ':CL') || '/' || salon_name"
                                 " from appointment_change_requests where id = 'q1'"))),
              QStringLiteral("true/Salon A"));

    commitAs(Actor::OwnerA,
             QStringLiteral("insert into appointments (id, pro_id, employee_id, client_id,"
                            " salon_name, status) values ('n2', ':OA', ':OA', ':CL',"
                            " 'Salon B (fake)', 'cancelled')"));
    commitAs(Actor::OwnerA,
             QStringLiteral("update appointments set salon_name = 'Salon B' where id = 'a1'"));
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(salon_name, ',' order by id)"
                                    " from appointments where id in ('a1', 'n2')")),
              QStringLiteral("Salon A,Salon A"));
}

TEST_F(SalonBoundariesTest, SalonsLinkClientsFoundByNameAmongTheirOwnOrByTheFullPhone)
{
    TestDatabase::instance().exec(withAccountIds(QStringLiteral(
        "update clients set phone = '+225 07 08 09 10 11' where id = ':C2'")));
    const QString search =
        QStringLiteral("select coalesce(string_agg(id || '=' || full_name, ','"
                       " order by full_name), '') from search_clients($1)");
    const QString linkC2 =
        QStringLiteral("insert into appointments (id, pro_id, employee_id, client_id, status)"
                       " values ('l1', ':OA', ':OA', ':C2', 'confirmed')");
    const QString clientOne = withAccountIds(QStringLiteral(":CL=Client One"));
    const QString clientTwo = withAccountIds(QStringLiteral(":C2=Client Two"));

    // Before: the id alone opens nothing.
    EXPECT_EQ(readAs(Actor::OwnerA, linkC2), QStringLiteral("42501"));
    EXPECT_EQ(readAs(Actor::OwnerA, QStringLiteral("select count(*) from clients where id = ':C2'")),
              QStringLiteral("0"));

    const struct {
        Actor actor;
        const char *query;
        QString found;
    } searches[] = {
        {Actor::OwnerA, "Client", clientOne}, // by name: only the salon's own clients
        {Actor::EmployeeA, "  clïent ONE ", clientOne},
        {Actor::OwnerB, "client", clientTwo},
        {Actor::OwnerA, "Cl", {}},             // too short
        {Actor::OwnerA, "0708", {}},           // part of a number
        {Actor::Client, "Client", {}},         // clients search nobody
        {Actor::ArchivedA, "Client", {}},      // nor do former members
        {Actor::OwnerA, "07 08 09 10 11", clientTwo}, // the full number, dictated
    };
    for (const auto &s : searches) {
        SCOPED_TRACE(std::string(actorName(s.actor)) + " " + s.query);
        const DbResult found = runAs(s.actor, search, {QString::fromUtf8(s.query)}, Commit::Yes);
        ASSERT_TRUE(found.ok()) << found.error().message.toStdString();
        EXPECT_EQ(found.scalar(), s.found);
    }
    // Only the id and the name: never the phone or anything else of the profile.
    EXPECT_EQ(readAs(Actor::OwnerA,
                     QStringLiteral("select string_agg(k, ',' order by k) from"
                                    " search_clients('0708091011') s, jsonb_object_keys(to_jsonb(s)) k")),
              QStringLiteral("full_name,id"));

    // After the full number: the salon may book and write to them, and reads their profile.
    commitAs(Actor::OwnerA, linkC2);
    EXPECT_EQ(readAs(Actor::OwnerA, QStringLiteral("select full_name from clients where id = ':C2'")),
              QStringLiteral("Client Two"));
    EXPECT_EQ(readAs(Actor::OwnerA, search, {QStringLiteral("two")}), clientTwo);
}

// The name search reads each name as it is now, whoever changed it, and takes the text searched
// as plain characters, never as a pattern.
TEST_F(SalonBoundariesTest, TheNameSearchReadsTheNameAsItIsNowAndTheTextAsWritten)
{
    const QString search = QStringLiteral(
        "select coalesce(string_agg(full_name, ','), '') from search_clients($1)");
    const QString renamed = QStringLiteral("Zoé 100%_Coiffure");
    commitAs(Actor::Client,
             QStringLiteral("update clients set full_name = 'Zoé 100%_Coiffure' where id = ':CL'"));
    const struct {
        const char *query;
        QString found;
    } searches[] = {
        {"ZOÉ 100", renamed}, // the new name, case and accents ignored
        {"client one", {}},   // the old name is gone
        {"100%_c", renamed},  // "%", "_" and the backslash are plain characters
        {"1_0", {}},          // not any character
        {"o%1", {}},          // not any characters
        {"0\\%", {}},         // not an escape
    };
    for (const auto &s : searches) {
        SCOPED_TRACE(s.query);
        EXPECT_EQ(readAs(Actor::OwnerA, search, {QString::fromUtf8(s.query)}), s.found);
    }
    commitAs(Actor::Service,
             QStringLiteral("update clients set full_name = null where id = ':CL'"));
    EXPECT_EQ(readAs(Actor::OwnerA, search, {QStringLiteral("zoe")}), QString());
}

// The name search goes through a salon's own rows while it has few of them, through the index
// of folded names otherwise; both ways find the same clients in the same order.
TEST_F(SalonBoundariesTest, TheNameSearchFindsTheSameClientsWhicheverWayTheSalonIsSearched)
{
    // 60 clients with like names: salon A knows the first 40 (by appointment one in four, the
    // others linked), salon B the rest, so the index meets names of both.
    for (const char *seed :
         {"insert into clients (id, full_name) select 'n' || i,"
          " case when i % 13 = 5 then null when i % 13 = 6 then ''"
          "  else (array['Marie','MARÍA','Mariana','Ana','Amaris','Omar_100%'])[i % 6 + 1]"
          "       || ' ' || (array['Koné','Solís','Dupré'])[i % 3 + 1] || ' ' || (i % 7) end"
          " from generate_series(0, 59) i",
          "insert into appointments (id, pro_id, employee_id, client_id, appointment_date,"
          " duration, buffer_time, status)"
          " select 'na' || i, ':OA', ':OA', 'n' || i,"
          " '2030-02-01T09:00:00Z'::timestamptz + i * interval '1 hour', 30, 0, 'confirmed'"
          " from generate_series(0, 39, 4) i",
          "insert into private.salon_client_links (salon_id, client_id)"
          " select case when i < 40 then ':OA' else ':OB' end, 'n' || i"
          " from generate_series(0, 59) i where i % 4 <> 0 or i >= 40"})
        TestDatabase::instance().exec(withAccountIds(QString::fromUtf8(seed)));
    const auto found = [](const char *way, const QString &salon, const char *pattern) {
        return scalar(QStringLiteral("select coalesce(string_agg(k.id || '=' || k.full_name, ','"
                                     " order by k.n), '') from private.%1($1, $2)"
                                     " with ordinality k(id, full_name, n)")
                          .arg(QLatin1String(way)),
                      {salon, QString::fromUtf8(pattern)});
    };
    const QString salonA = accountId(Actor::OwnerA);
    const QString salonB = accountId(Actor::OwnerB);
    const struct {
        QString salon;
        const char *pattern;
        int count;
    } cases[] = {
        {salonA, "%mari%", 20},      // more than a page: the first 20 by name
        {salonA, "%kone 3%", 2},
        {salonA, "%client one%", 1}, // known by appointment only
        {salonB, "%mar%", 15},
        {salonA, "%omar\\_100\\%%", 5},
        {salonA, "%zzz%", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pattern);
        const QString byIndex = found("client_names_by_index", c.salon, c.pattern);
        EXPECT_EQ(byIndex, found("client_names_among_known", c.salon, c.pattern));
        EXPECT_EQ(byIndex.isEmpty() ? 0 : byIndex.count(u',') + 1, c.count) << byIndex.toStdString();
    }

    // The search itself takes the salon's own rows while they are few, the index once the salon
    // has as many as the limit: the same answer either way.
    const QString search = QStringLiteral(
        "select coalesce(string_agg(id, ','), '') from search_clients($1)");
    const QString fewRows = QStringLiteral("select private.salon_has_few_client_rows($1)::text");
    EXPECT_EQ(scalar(fewRows, {salonA}), QStringLiteral("true"));
    const QString throughOwnRows = readAs(Actor::OwnerA, search, {QStringLiteral("MARI")});
    EXPECT_EQ(throughOwnRows.count(u','), 19);
    TestDatabase::instance().exec(withAccountIds(QStringLiteral(
        "insert into private.salon_client_links (salon_id, client_id)"
        " select ':OA', 'unknown-' || i"
        " from generate_series(1, private.client_search_by_salon_below()) i")));
    EXPECT_EQ(scalar(fewRows, {salonA}), QStringLiteral("false"));
    EXPECT_EQ(readAs(Actor::OwnerA, search, {QStringLiteral("MARI")}), throughOwnRows);
}

// A caller looks up a handful of dictated numbers an hour, each typed digit by digit (searched
// at every keystroke from the eighth digit); the number past the limit finds nobody.
TEST_F(SalonBoundariesTest, PhoneSearchesKeepThePaceOfDictatedNumbers)
{
    TestDatabase::instance().exec(withAccountIds(
        QStringLiteral("update clients set phone = '0799000011' where id = ':C2'")));
    const QString search = QStringLiteral("select count(*) from search_clients($1)");
    const auto typeNumber = [&](Actor actor, const QString &number) {
        QString outcome;
        for (qsizetype digits = 8; digits <= number.size(); ++digits)
            outcome = outcomeOf(runAs(actor, search, {number.left(digits)}, Commit::Yes));
        return outcome;
    };
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        ASSERT_EQ(typeNumber(Actor::OwnerA, QStringLiteral("07990000%1").arg(n, 2, 10, QChar('0'))),
                  QStringLiteral("ok"));
    }
    EXPECT_EQ(typeNumber(Actor::OwnerA, QStringLiteral("0799000011")),
              QStringLiteral("rate_limited_phone_search"));
    EXPECT_EQ(readAs(Actor::OwnerA, QStringLiteral("select count(*) from clients where id = ':C2'")),
              QStringLiteral("0")); // not linked
    EXPECT_EQ(readAs(Actor::OwnerA, search, {QStringLiteral("Client")}), QStringLiteral("1"));
    EXPECT_EQ(typeNumber(Actor::EmployeeA, QStringLiteral("0799000011")), QStringLiteral("ok"));
}

// A client found by phone shows their name; their birthday only once they booked with the salon.
TEST_F(SalonBoundariesTest, ABirthdayIsToldOnlyToSalonsTheClientBookedWith)
{
    TestDatabase::instance().exec(withAccountIds(QStringLiteral(
        "update clients set phone = '0799000011', birth_month = 5, birth_day = 6"
        " where id = ':C2'")));
    const QString identity = QStringLiteral(
        "select full_name || ' ' || coalesce(birth_month || '/' || birth_day, '-')"
        " from client_identity(':C2')");
    const QString birthdays =
        QStringLiteral("select count(*) from clients_birthdays(array[':C2'])");
    EXPECT_EQ(readAs(Actor::OwnerA, identity), QStringLiteral("<none>"));
    commitAs(Actor::OwnerA, QStringLiteral("select * from search_clients('0799000011')"));
    EXPECT_EQ(readAs(Actor::OwnerA, identity), QStringLiteral("Client Two -"));
    EXPECT_EQ(readAs(Actor::OwnerA, birthdays), QStringLiteral("0"));
    commitAs(Actor::Service,
             QStringLiteral("insert into appointments (id, pro_id, employee_id, client_id, status)"
                            " values ('w1', ':OA', ':OA', ':C2', 'confirmed')"));
    EXPECT_EQ(readAs(Actor::EmployeeA, identity), QStringLiteral("Client Two 5/6"));
    EXPECT_EQ(readAs(Actor::OwnerA, birthdays), QStringLiteral("1"));
    EXPECT_EQ(readAs(Actor::OwnerB, identity), QStringLiteral("Client Two 5/6"));
}

TEST_F(SalonBoundariesTest, ThePrivateNoteStaysWithTheSalon)
{
    commitAs(Actor::EmployeeA,
             QStringLiteral("update appointments set private_note = 'Note interne' where id = 'a1'"));
    const QString notes = QStringLiteral("select coalesce(string_agg(id || '=' || private_note,"
                                         " ',' order by id), '') from"
                                         " appointment_private_notes(array['a1', 'a2', 'b1'])");
    const struct {
        Actor actor;
        const char *rowNote; // private_note as `select *` reads it
        const char *notes;
    } cases[] = {
        {Actor::Client, "<null>", ""},
        {Actor::OwnerB, "<none>", ""},
        {Actor::OwnerA, "<null>", "a1=Note interne"},
        {Actor::CollaboratorA, "<null>", "a1=Note interne"},
        {Actor::ArchivedA, "<none>", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(actorName(c.actor));
        EXPECT_EQ(readAs(c.actor, QStringLiteral("select (to_jsonb(a) ->> 'private_note')"
                                                 " from (select * from appointments"
                                                 " where id = 'a1') a")),
                  QLatin1String(c.rowNote));
        EXPECT_EQ(readAs(c.actor, notes), QLatin1String(c.notes));
    }
    EXPECT_EQ(readAs(Actor::Anonymous, notes), QStringLiteral("42501"));

    // null leaves the note, the empty text clears it.
    commitAs(Actor::EmployeeA, QStringLiteral("update appointments set notes = 'x' where id = 'a1'"));
    EXPECT_EQ(readAs(Actor::OwnerA, notes), QStringLiteral("a1=Note interne"));
    commitAs(Actor::EmployeeA,
             QStringLiteral("update appointments set private_note = '' where id = 'a1'"));
    EXPECT_EQ(readAs(Actor::OwnerA, notes), QStringLiteral("a1="));
}

} // namespace
} // namespace brisq::test::schema
