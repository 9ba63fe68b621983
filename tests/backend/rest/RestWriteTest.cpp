// Writes through the REST handler on the real database: bulk insert, unique keys, upsert,
// filtered update and delete, all-or-nothing on refusals.
#include "tests/backend/rest/RestFixture.h"

using namespace brisq::server::rest::test;

namespace {

// Prefer header asking for the written rows to come back in the reply.
const QList<QPair<QByteArray, QByteArray>> kRepresentation = {{"Prefer", "return=representation"}};

// Serialises an array or object as compact JSON for use as a request body.
QByteArray json(const QJsonValue &value)
{
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

// One occurrence of a three-part recurring series in kOwnerA's salon. index sets recurring_index,
// and index + 1 fills the day of the month in appointment_date, so distinct indexes never claim
// the same time.
QJsonObject occurrence(const QString &id, int index)
{
    return QJsonObject{
        {"id", id},
        {"pro_id", RestFixture::kOwnerA},
        {"employee_id", RestFixture::kOwnerA},
        {"client_name", "Série"},
        {"duration", 45},
        {"buffer_time", 15},
        {"price", 12.5},
        {"price_pending", false},
        {"appointment_date", QStringLiteral("2025-04-0%1T10:00:00.000Z").arg(index + 1)},
        {"status", "confirmed"},
        {"recurring_group_id", "grp-1"},
        {"recurring_index", index},
        {"recurring_total", 3}};
}

} // namespace

// Each write test starts and ends on empty write tables: the booking rules refuse a time
// already held, so rows left by one test would decide the next one's outcome.
class RestWrites : public RestFixture {
protected:
    // Clearing before as well as after leaves each test independent of rows left by a test that
    // failed midway.
    void SetUp() override { clearWrites(); }
    void TearDown() override { clearWrites(); }

    static void clearWrites()
    {
        // cascade also empties tables whose foreign keys point at these ones, so the truncate is
        // not refused over dependent rows.
        script(QStringLiteral("truncate public.appointments, public.booked_slots, public.slot_locks,"
                              " public.client_notifications, public.fcm_tokens,"
                              " public.reactivation_settings cascade"));
    }
};

TEST_F(RestWrites, BulkInsertWritesEveryRowWithDefaults)
{
    const QJsonArray series{occurrence("wr-s1", 0), occurrence("wr-s2", 1), occurrence("wr-s3", 2)};
    // Without a return preference, a successful insert answers 201 with an empty body.
    const Reply created = send("POST", "appointments", {}, json(series), ownerA());
    ASSERT_EQ(created.status, 201) << created.body.constData();
    EXPECT_TRUE(created.body.isEmpty());
    EXPECT_EQ(count("public.appointments", "recurring_group_id = 'grp-1'"), 3);
    // Keys the rows leave out get the column's default or trigger value.
    EXPECT_EQ(sql("select total_duration, is_loyalty_reward::text from public.appointments"
                  " where id = 'wr-s2'")
                  .value(0, 0),
              QStringLiteral("60"));

    // With return=representation and a select list, the reply holds only the selected columns of
    // the inserted row.
    const Reply returned =
        send("POST", "appointments", "select=id,recurring_index",
             json(QJsonArray{occurrence("wr-r1", 3)}), ownerA(), kRepresentation);
    ASSERT_EQ(returned.status, 201) << returned.body.constData();
    EXPECT_EQ(returned.json().toArray(),
              (QJsonArray{QJsonObject{{"id", "wr-r1"}, {"recurring_index", 3}}}));
}

TEST_F(RestWrites, UniqueViolationsAre23505AndWriteNothing)
{
    const Reply first = send("POST", "appointments", {}, json(occurrence("wr-d1", 0)), ownerA());
    ASSERT_EQ(first.status, 201) << first.body.constData();
    // The batch is a new row followed by a duplicate id. The whole insert fails with 409, and
    // wr-d2 is not kept either.
    const Reply duplicate =
        send("POST", "appointments", {},
             json(QJsonArray{occurrence("wr-d2", 1), occurrence("wr-d1", 0)}), ownerA());
    EXPECT_EQ(duplicate.status, 409);
    EXPECT_EQ(duplicate.code(), "23505");
    EXPECT_EQ(count("public.appointments", "id = 'wr-d2'"), 0);

    // The lock uses an empty employee_id; posting the same lock twice must conflict on the unique
    // key.
    const QJsonObject lock{{"pro_id", kOwnerA},
                           {"employee_id", ""},
                           {"slot_start", "2025-04-01T10:00:00.000Z"},
                           {"expires_at", "2025-04-01T10:05:00.000Z"}};
    ASSERT_EQ(send("POST", "slot_locks", {}, json(lock), ownerA()).status, 201);
    const Reply taken = send("POST", "slot_locks", {}, json(lock), ownerA());
    EXPECT_EQ(taken.status, 409);
    EXPECT_EQ(taken.code(), "23505");
    EXPECT_FALSE(taken.json()["message"].toString().isEmpty());

    // employee_id=eq. with nothing after the dot matches the empty employee id, and the owner id
    // passes through encode before going into the query.
    const Reply deleted = send("DELETE", "slot_locks",
                               "pro_id=eq." + encode(kOwnerA) +
                                   "&employee_id=eq.&slot_start=eq.2025-04-01T10:00:00.000Z",
                               {}, ownerA());
    EXPECT_EQ(deleted.status, 204);
    EXPECT_EQ(count("public.slot_locks", "pro_id = $1", {kOwnerA}), 0);
}

TEST_F(RestWrites, UpsertMergesOrIgnoresOnTheConflictColumns)
{
    const QByteArray target = "on_conflict=user_id,token";
    auto token = [](const char *platform) {
        return json(QJsonObject{{"user_id", RestFixture::kOwnerA},
                                {"token", "tok-1"},
                                {"platform", platform},
                                {"app", "pro"}});
    };
    const QList<QPair<QByteArray, QByteArray>> merge = {{"Prefer", "resolution=merge-duplicates"}};
    const QList<QPair<QByteArray, QByteArray>> ignore = {
        {"Prefer", "resolution=ignore-duplicates"}};
    // The first merge inserts the token. The second, on the same user_id and token, updates
    // platform to macos. The ignore request then leaves that row untouched, so web never appears
    // and one row remains.
    ASSERT_EQ(send("POST", "fcm_tokens", target, token("linux"), ownerA(), merge).status, 201);
    ASSERT_EQ(send("POST", "fcm_tokens", target, token("macos"), ownerA(), merge).status, 201);
    EXPECT_EQ(count("public.fcm_tokens", "user_id = $1 and platform = 'macos'", {kOwnerA}), 1);
    ASSERT_EQ(send("POST", "fcm_tokens", target, token("web"), ownerA(), ignore).status, 201);
    EXPECT_EQ(count("public.fcm_tokens", "user_id = $1", {kOwnerA}), 1);
    EXPECT_EQ(count("public.fcm_tokens", "platform = 'web'"), 0);

    // Settings keyed by the owner: conflict on pro_id.
    const QList<QPair<QByteArray, QByteArray>> both = {
        {"Prefer", "resolution=merge-duplicates,return=representation"}};
    // Saving 30 and then 60 updates the same row; each representation reply shows the value just
    // written.
    for (int days : {30, 60}) {
        const Reply saved =
            send("POST", "reactivation_settings", "on_conflict=pro_id",
                 json(QJsonObject{{"pro_id", kOwnerA}, {"inactivity_days", days}}), ownerA(), both);
        ASSERT_EQ(saved.status, 201) << saved.body.constData();
        EXPECT_EQ(saved.json()[0]["inactivity_days"].toInt(), days);
    }
    EXPECT_EQ(count("public.reactivation_settings", "pro_id = $1", {kOwnerA}), 1);
}

TEST_F(RestWrites, UpdatesAndDeletesTouchOnlyFilteredRows)
{
    sql(QStringLiteral("insert into public.client_notifications (id, client_id, pro_id, type,"
                       " resolved, data) values"
                       " ('wn-1', 'client-1', $1, 'reschedule_request', false,"
                       "  '{\"requestId\": \"req-1\"}'),"
                       " ('wn-2', 'client-1', $1, 'reschedule_request', false,"
                       "  '{\"requestId\": \"req-2\"}')"),
        {kOwnerA});
    // The JSON text path on data picks wn-1 only, although both rows share client_id.
    const Reply resolved =
        send("PATCH", "client_notifications", "client_id=eq.client-1&data->>requestId=eq.req-1",
             R"({"resolved":true})", ownerA());
    EXPECT_EQ(resolved.status, 204) << resolved.body.constData();
    EXPECT_EQ(count("public.client_notifications", "resolved"), 1);
    EXPECT_EQ(count("public.client_notifications", "id = 'wn-1' and resolved"), 1);

    // Matching nothing succeeds silently.
    EXPECT_EQ(send("PATCH", "client_notifications", "id=eq.none", R"({"resolved":true})", ownerA())
                  .status,
              204);

    const Reply marked = send("PATCH", "client_notifications", "id=in.(wn-1,wn-2)",
                              R"({"read":true})", ownerA(), kRepresentation);
    // With representation, PATCH answers 200 with the changed rows, two here, instead of 204.
    ASSERT_EQ(marked.status, 200);
    EXPECT_EQ(marked.json().toArray().size(), 2);

    // An unfiltered write is refused; a singular write matching two rows is undone.
    EXPECT_EQ(send("DELETE", "client_notifications", {}, {}, service()).code(), "21000");
    EXPECT_EQ(send("PATCH", "client_notifications", {}, R"({"read":false})", service()).code(),
              "21000");
    // The object Accept type demands exactly one row, but the filter matches two. The reply is 406
    // PGRST116, and wn-1 stays resolved, so the update was rolled back.
    const Reply two =
        send("PATCH", "client_notifications", "client_id=eq.client-1", R"({"resolved":false})",
             ownerA(), {{"Accept", "application/vnd.pgrst.object+json"}});
    EXPECT_EQ(two.status, 406);
    EXPECT_EQ(two.code(), "PGRST116");
    EXPECT_EQ(count("public.client_notifications", "id = 'wn-1' and resolved"), 1);
}

TEST_F(RestWrites, RefusedAndMalformedWritesChangeNothing)
{
    QJsonObject foreign = occurrence("wr-x1", 0);
    foreign["pro_id"] = kOwnerB;
    QJsonObject badType = occurrence("wr-x2", 0);
    badType["duration"] = "forty";
    struct Case {
        QString path;
        QByteArray body;
        As as;
        int status;
        const char *code;
    };
    // Cases in order: a row for another owner (403), no signed-in user (401), a text duration
    // (22P02), an unknown column (PGRST204), truncated JSON (PGRST102), and required columns left
    // out (23502).
    const QList<Case> cases = {
        {"appointments", json(foreign), ownerA(), 403, "42501"},
        {"appointments", json(occurrence("wr-x3", 0)), anon(), 401, "42501"},
        {"appointments", json(badType), ownerA(), 400, "22P02"},
        {"appointments", R"({"id":"wr-x4","pro_id":"p","no_such_column":1})", service(), 400,
         "PGRST204"},
        {"appointments", R"({"id":"wr-x5","pro_id":)", service(), 400, "PGRST102"},
        {"appointments", R"({"id":"wr-x6"})", service(), 400, "23502"},
    };
    for (const Case &c : cases) {
        const Reply reply = send("POST", c.path, {}, c.body, c.as);
        EXPECT_EQ(reply.status, c.status) << c.body.constData() << reply.body.constData();
        EXPECT_EQ(reply.code(), c.code) << c.body.constData();
    }
    // All ids start with wr-x, so this one count proves that none of the refused inserts stored a
    // row.
    EXPECT_EQ(count("public.appointments", "id like 'wr-x%'"), 0);

    // Another salon's rows are invisible to an update: nothing matches, nothing changes.
    sql(QStringLiteral("insert into public.appointments (id, pro_id, status)"
                       " values ('wr-b1', $1, 'confirmed')"),
        {kOwnerB});
    // The PATCH reports success with 204, yet the count below shows that kOwnerB's row kept its
    // status.
    EXPECT_EQ(
        send("PATCH", "appointments", "id=eq.wr-b1", R"({"status":"cancelled"})", ownerA()).status,
        204);
    EXPECT_EQ(count("public.appointments", "id = 'wr-b1' and status = 'confirmed'"), 1);
}
