// Remote procedures through the REST handler: named JSON parameters, every result shape,
// refusals carried in the message, and functions created after the first request.
#include "tests/backend/rest/RestFixture.h"

using namespace brisq::server::rest::test;

namespace {

class RestCalls : public RestFixture {
protected:
    // Seeds the owners through the base set-up first. `create or replace` keeps reruns on the same
    // database working. rest_probe_echo returns each argument in one jsonb object, and every
    // parameter but p_text has a default. The other probes return a set of integers, nothing, a
    // raised error, and a one-column table.
    static void SetUpTestSuite()
    {
        RestFixture::SetUpTestSuite();
        script(QStringLiteral(R"SQL(
create or replace function public.rest_probe_echo(p_text text, p_list text[] default null,
    p_flag boolean default false, p_obj jsonb default null, p_n integer default 0)
returns jsonb language sql as $$
  select jsonb_build_object('text', p_text, 'list', to_jsonb(p_list), 'flag', p_flag,
                            'obj', p_obj, 'n', p_n)
$$;
create or replace function public.rest_probe_numbers(p_n integer) returns setof integer
language sql as $$ select generate_series(1, p_n) $$;
create or replace function public.rest_probe_noop() returns void language sql as $$ select $$;
create or replace function public.rest_probe_refuse() returns text language plpgsql as $$
begin raise exception 'slot_already_offered'; end $$;
create or replace function public.rest_probe_rows(p_ids text[])
returns table (id text) language sql as $$ select unnest(p_ids) $$;
)SQL"));
    }
};

} // namespace

TEST_F(RestCalls, NamedParametersOfEveryJsonKind)
{
    // Quotes, a comment marker, a double quote and a backslash must come back unchanged, which
    // holds only if the value reaches the function as a bound argument.
    const QString hostile = QStringLiteral("'); drop table appointments; --\"\\");
    // List items hold a comma and parentheses, which matter in an array literal's text form. The
    // object's number does not fit a signed 32-bit int, so it is read back with toInteger().
    const QJsonObject args{{"p_text", hostile},
                           {"p_list", QJsonArray{"a,b", "(c)"}},
                           {"p_flag", true},
                           {"p_obj", QJsonObject{{"argb", 4294967295LL}}},
                           {"p_n", 7}};
    const Reply reply =
        send("POST", "rpc/rest_probe_echo", {}, QJsonDocument(args).toJson(QJsonDocument::Compact));
    ASSERT_EQ(reply.status, 200) << reply.body.constData();
    const QJsonObject echoed = reply.json().toObject();
    EXPECT_EQ(echoed["text"].toString(), hostile);
    EXPECT_EQ(echoed["list"].toArray(), (QJsonArray{"a,b", "(c)"}));
    EXPECT_TRUE(echoed["flag"].toBool());
    EXPECT_EQ(echoed["obj"]["argb"].toInteger(), 4294967295LL);
    EXPECT_EQ(echoed["n"].toInt(), 7);

    // Only p_text is given, as null; the other parameters take their declared defaults, so flag
    // reads false.
    const Reply defaults = send("POST", "rpc/rest_probe_echo", {}, R"({"p_text":null})");
    ASSERT_EQ(defaults.status, 200);
    EXPECT_TRUE(defaults.json()["text"].isNull());
    EXPECT_FALSE(defaults.json()["flag"].toBool());
}

// Covers each result shape: a set of integers becomes a JSON array (empty for p_n 0), a table
// function becomes an array of objects, void becomes 204 with no body, and a scalar null becomes
// the body null.
TEST_F(RestCalls, ResultShapes)
{
    struct Case {
        const char *path;
        QByteArray body;
        int status;
        QByteArray expected;
    };
    const QList<Case> cases = {
        {"rpc/rest_probe_numbers", R"({"p_n":3})", 200, "[1, 2, 3]"},
        {"rpc/rest_probe_numbers", R"({"p_n":0})", 200, "[]"},
        {"rpc/rest_probe_rows", R"({"p_ids":["x","y"]})", 200, R"([{"id":"x"}, {"id":"y"}])"},
        {"rpc/rest_probe_noop", "", 204, ""},
        {"rpc/slot_lock_expiry",
         R"({"p_pro_id":"nobody","p_employee_id":null,"p_slot_start":"2025-01-01T10:00:00Z"})", 200,
         "null"},
    };
    for (const Case &c : cases) {
        const Reply reply = send("POST", c.path, {}, c.body, ownerA());
        EXPECT_EQ(reply.status, c.status) << c.path << reply.body.constData();
        if (c.expected.isEmpty())
            EXPECT_TRUE(reply.body.isEmpty()) << c.path;
        else
            EXPECT_EQ(reply.json(), (Reply{200, c.expected, {}}.json())) << c.path;
    }
}

TEST_F(RestCalls, ApplicationProceduresAnswerUnderTheCallersRights)
{
    // Inserts the lock as superuser, then reads it back through the application function as owner
    // A.
    sql(QStringLiteral("insert into public.slot_locks (pro_id, employee_id, client_id,"
                       " slot_start, expires_at) values ($1, '', 'client-9',"
                       " '2025-05-01T09:00:00Z', '2025-05-01T09:05:00Z')"),
        {kOwnerA});
    const Reply expiry =
        send("POST", "rpc/slot_lock_expiry", {},
             QJsonDocument(QJsonObject{{"p_pro_id", kOwnerA},
                                       {"p_employee_id", QJsonValue::Null},
                                       {"p_slot_start", "2025-05-01T09:00:00.000Z"}})
                 .toJson(),
             ownerA());
    ASSERT_EQ(expiry.status, 200) << expiry.body.constData();
    // Only the prefix is compared, so whatever fraction or zone suffix the server writes does not
    // matter.
    EXPECT_TRUE(expiry.json().toString().startsWith("2025-05-01T09:05:00"))
        << expiry.body.constData();

    // Asks for both owners' ids. Owner A must get only its own row, with the private column, and
    // the anonymous caller gets 401 with code 42501.
    const QByteArray ids =
        QJsonDocument(QJsonObject{{"p_ids", QJsonArray{kOwnerA, kOwnerB}}}).toJson();
    const Reply own = send("POST", "rpc/pro_private_fields", {}, ids, ownerA());
    ASSERT_EQ(own.status, 200) << own.body.constData();
    ASSERT_EQ(own.json().toArray().size(), 1);
    EXPECT_EQ(own.json()[0]["id"].toString(), kOwnerA);
    EXPECT_TRUE(own.json()[0].toObject().contains("personal_phone"));

    const Reply anonymous = send("POST", "rpc/pro_private_fields", {}, ids, anon());
    EXPECT_EQ(anonymous.status, 401);
    EXPECT_EQ(anonymous.code(), "42501");
}

// A full-number client search counts against the caller's pace whatever becomes of the call:
// one refused for a filter failing on the rows found, or for a one-object answer without one
// row, counts as an answered one. Past the pace, a number with an account answers exactly as
// one without.
TEST_F(RestCalls, APhoneSearchCountsWhateverBecomesOfTheCall)
{
    // Clears owner A's earlier searches so the pace starts from zero on every run.
    sql(QStringLiteral("delete from private.phone_searches where caller_id = $1"), {kOwnerA});
    sql(QStringLiteral("insert into public.clients (id, full_name, phone) values"
                       " ('paced-1', 'Paced One', '+506 8800 0013'),"
                       " ('paced-2', 'Paced Two', '+506 8800 0099') on conflict (id) do nothing"));
    const auto search = [](const QString &number) {
        return QJsonDocument(QJsonObject{{"p_query", number}}).toJson(QJsonDocument::Compact);
    };
    const QList<QPair<QByteArray, QByteArray>> oneObject{
        {"Accept", "application/vnd.pgrst.object+json"}};
    // Ten searches for numbers ending 0010 through 0019; only 0013 matches a client. The filter
    // `like.%5C` decodes to a single backslash as the pattern. With the one-object Accept, each
    // call is refused either by the filter on the found row or by not having exactly one row, yet
    // each still counts toward the pace.
    for (int n = 10; n < 20; ++n) {
        const Reply refused =
            send("POST", "rpc/search_clients", "full_name=like.%5C",
                 search(QStringLiteral("+506 8800 00%1").arg(n)), ownerA(), oneObject);
        EXPECT_NE(refused.status, 200) << n << refused.body.constData();
    }
    // Past the pace, a number belonging to a client (0099) and one belonging to none (0098) must
    // get the same 400 and message, so the answer reveals nothing about the number.
    for (const char *number : {"+506 8800 0099", "+506 8800 0098"}) {
        const Reply paced = send("POST", "rpc/search_clients", {},
                                 search(QString::fromLatin1(number)), ownerA());
        EXPECT_EQ(paced.status, 400) << number << paced.body.constData();
        EXPECT_EQ(paced.json()["message"].toString(), "rate_limited_phone_search") << number;
    }
    // The paced searches must not have linked any client to owner A's salon.
    EXPECT_EQ(count(QStringLiteral("private.salon_client_links"), QStringLiteral("salon_id = $1"),
                    {kOwnerA}),
              0);
}

TEST_F(RestCalls, RefusalsAndUnknownFunctions)
{
    // A raised exception surfaces as 400 with its SQL state and the raised text in the message.
    const Reply refused = send("POST", "rpc/rest_probe_refuse", {}, "{}");
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.code(), "P0001");
    EXPECT_TRUE(refused.json()["message"].toString().contains("slot_already_offered"));

    struct Case {
        const char *path;
        QByteArray body;
    };
    // An unknown name, a missing required argument and an extra unknown argument all fail to match
    // a signature, so each answers 404 with the same code.
    for (const Case &c : {Case{"rpc/no_such_function", "{}"}, Case{"rpc/rest_probe_numbers", "{}"},
                          Case{"rpc/rest_probe_numbers", R"({"p_n":1,"p_other":2})"}}) {
        const Reply reply = send("POST", c.path, {}, c.body);
        EXPECT_EQ(reply.status, 404) << c.path;
        EXPECT_EQ(reply.code(), "PGRST202") << c.path;
    }
    // A value that cannot be converted to the parameter's type is the database's conversion error,
    // answered as 400.
    const Reply wrongType = send("POST", "rpc/rest_probe_numbers", {}, R"({"p_n":"many"})");
    EXPECT_EQ(wrongType.status, 400);
    EXPECT_EQ(wrongType.code(), "22P02");
}

TEST_F(RestCalls, NamesCreatedAfterTheFirstRequestAreFound)
{
    // The first request runs before the new objects exist; the calls after the script must still
    // find them. The table is granted to service_role because get() sends as the service role by
    // default.
    ASSERT_EQ(send("POST", "rpc/rest_probe_numbers", {}, R"({"p_n":1})").status, 200);
    script(QStringLiteral("create function public.rest_probe_late() returns integer"
                          " language sql as $$ select 42 $$;"
                          "create table public.rest_probe_late_table (id int);"
                          "grant all on public.rest_probe_late_table to service_role"));
    const Reply late = send("POST", "rpc/rest_probe_late", {}, {});
    EXPECT_EQ(late.status, 200);
    EXPECT_EQ(late.body, "42");
    EXPECT_EQ(get("rest_probe_late_table", "select=id").status, 200);
}
