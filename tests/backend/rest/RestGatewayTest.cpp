// /rest/v1 through the gateway program over HTTP, as the client library speaks it: keys and
// tokens, query encoding, Prefer/Accept/Range headers, statuses and Content-Range.
#include "tests/backend/rest/RestGatewayFixture.h"

using brisq::test::GatewayProcess;
using brisq::test::Headers;
using brisq::test::HttpAnswer;
using brisq::test::httpCall;

namespace {

using RestGateway = brisq::test::RestGatewayFixture;

// Collects client_name from each row of a JSON array body; a body that is not an array yields an
// empty list.
QStringList names(const HttpAnswer &answer)
{
    QStringList out;
    for (const QJsonValue &row : QJsonDocument::fromJson(answer.body).array())
        out.append(row[QLatin1String("client_name")].toString());
    return out;
}

} // namespace

TEST_F(RestGateway, WritesAndReadsAsTheSignedInOwner)
{
    QJsonArray rows;
    const QStringList clients = {"A+B", "A B", "Zoé (VIP), \"x\"", "Null date"};
    // Row ids embed the freshly signed-up owner's id, so each run inserts rows no other run has.
    for (qsizetype i = 0; i < clients.size(); ++i)
        rows.append(QJsonObject{
            {"id", QStringLiteral("gw-%1-%2").arg(s_userId).arg(i)},
            {"pro_id", s_userId},
            {"employee_id", s_userId},
            {"client_name", clients[i]},
            {"status", "confirmed"},
            {"appointment_date",
             i == 3 ? QJsonValue()
                    : QJsonValue(QStringLiteral("2025-06-0%1T10:00:00.000Z").arg(i + 1))}});
    const QByteArray bulk = QJsonDocument(rows).toJson(QJsonDocument::Compact);
    // With return=minimal, a successful insert answers 201 and no row data.
    const HttpAnswer created =
        asOwner("POST", "/rest/v1/appointments", {{"Prefer", "return=minimal"}}, bulk);
    ASSERT_EQ(created.status, 201) << created.body.constData();

    // Re-sending the same ids hits the unique key and answers 409 with the unique-violation code.
    const HttpAnswer again =
        asOwner("POST", "/rest/v1/appointments", {{"Prefer", "return=minimal"}}, bulk);
    EXPECT_EQ(again.status, 409);
    EXPECT_EQ(again.json()["code"].toString(), "23505");

    // '+' on the wire is a space; %2B is a plus.
    EXPECT_EQ(
        names(asOwner("GET", "/rest/v1/appointments?select=client_name&client_name=eq.A%2BB")),
        QStringList{"A+B"});
    EXPECT_EQ(names(asOwner("GET", "/rest/v1/appointments?select=client_name&client_name=eq.A+B")),
              QStringList{"A B"});
    // A quoted in-list item in which the percent-escapes hold é, spaces, a comma, parentheses and
    // backslash-escaped quotes. It must decode to exactly Zoé (VIP), "x".
    EXPECT_EQ(names(asOwner("GET", "/rest/v1/appointments?select=client_name&client_name=in.(%22"
                                   "Zo%C3%A9%20(VIP)%2C%20%5C%22x%5C%22%22)")),
              QStringList{"Zoé (VIP), \"x\""});

    // Ordered by date descending with nulls last, the rows run Zoé, then "A B", then "A+B", then
    // the undated one. The range 1-2 picks items at positions 1 and 2, so the answer is "A B" and
    // "A+B". count=exact adds the total, giving 206 with Content-Range 1-2/4.
    const HttpAnswer paged =
        asOwner("GET",
                "/rest/v1/appointments?select=client_name&order=appointment_date.desc."
                "nullslast",
                {{"Range", "1-2"}, {"Prefer", "count=exact"}});
    EXPECT_EQ(paged.status, 206);
    EXPECT_EQ(paged.header("Content-Range"), "1-2/4");
    EXPECT_EQ(names(paged), (QStringList{"A B", "A+B"}));

    const Headers object = {{"Accept", "application/vnd.pgrst.object+json"}};
    const HttpAnswer one =
        asOwner("GET", "/rest/v1/appointments?select=client_name&client_name=eq.A%2BB", object);
    EXPECT_EQ(one.status, 200);
    EXPECT_EQ(one.json()["client_name"].toString(), "A+B");
    // The one-object Accept refuses zero rows (nobody) and several rows (all four are still
    // confirmed at this point) alike, with 406 and the same code.
    for (const QByteArray &filter :
         {QByteArray("client_name=eq.nobody"), QByteArray("status=eq.confirmed")}) {
        const HttpAnswer refused = asOwner("GET", "/rest/v1/appointments?" + filter, object);
        EXPECT_EQ(refused.status, 406) << filter.constData();
        EXPECT_EQ(refused.json()["code"].toString(), "PGRST116");
    }

    // PATCH without a return preference answers 204.
    const HttpAnswer updated = asOwner("PATCH", "/rest/v1/appointments?client_name=eq.A%2BB", {},
                                       R"({"status":"cancelled"})");
    EXPECT_EQ(updated.status, 204) << updated.body.constData();
    const HttpAnswer fields =
        asOwner("POST", "/rest/v1/rpc/pro_private_fields", {},
                QJsonDocument(QJsonObject{{"p_ids", QJsonArray{s_userId}}}).toJson());
    ASSERT_EQ(fields.status, 200) << fields.body.constData();
    EXPECT_EQ(QJsonDocument::fromJson(fields.body).array().first()["id"].toString(), s_userId);
}

TEST_F(RestGateway, AnonymousAndMalformedRequestsGetPostgrestErrors)
{
    struct Case {
        QByteArray method, pathAndQuery, body;
        int status;
        const char *code;
        bool byOwner = false;
    };
    // Each case must also carry a hint key in its error body. The id-list select has 1701 items.
    // The last two cases use the owner's token, and their not-found code must come back as 404.
    const QList<Case> cases = {
        {"GET", "/rest/v1/appointments?select=id", {}, 401, "42501"},
        {"GET", "/rest/v1/no_such_table", {}, 404, "PGRST205"},
        {"GET", "/rest/v1/geo_regions?level1=zz.1", {}, 400, "PGRST100"},
        {"GET", "/rest/v1/geo_regions?nope=eq.1", {}, 400, "42703"},
        {"POST", "/rest/v1/rpc/no_such_function", "{}", 404, "PGRST202"},
        {"POST", "/rest/v1/geo_regions", "{\"level1\":", 400, "PGRST102"},
        // A column named again, under any alias, or too many items: refused before any SQL.
        {"GET",
         "/rest/v1/geo_regions?select=" + QByteArray("id,").repeated(1700) + "id",
         {},
         400,
         "PGRST100"},
        {"GET", "/rest/v1/geo_regions?select=level1,level1", {}, 400, "PGRST100"},
        {"GET", "/rest/v1/geo_regions?select=a:level1,b:level1", {}, 400, "PGRST100"},
        {"GET", "/rest/v1/geo_regions?select=*,level1,*", {}, 400, "PGRST100"},
        // Our functions' "not found" (P0002) is the caller's, not the server's.
        {"POST", "/rest/v1/rpc/offer_freed_slot", R"({"p_appointment_id":"none"})", 404, "P0002",
         true},
        {"POST", "/rest/v1/rpc/send_reactivation", R"({"p_client_id":"none"})", 404, "P0002", true},
    };
    for (const Case &c : cases) {
        const HttpAnswer answer = c.byOwner ? asOwner(c.method, c.pathAndQuery, {}, c.body)
                                            : call(c.method, c.pathAndQuery, {}, c.body);
        EXPECT_EQ(answer.status, c.status) << c.pathAndQuery.constData() << answer.body.constData();
        EXPECT_EQ(answer.json()["code"].toString(), c.code) << c.pathAndQuery.constData();
        EXPECT_TRUE(answer.json().contains("hint")) << c.pathAndQuery.constData();
    }
}

// The documented alternative to the header: the key in the query string is the key, never a
// filter on a column "apikey".
TEST_F(RestGateway, AnApiKeyInTheQueryStringIsTheCallersKey)
{
    GatewayProcess &gateway = GatewayProcess::shared();
    // Sends no apikey header and no bearer token; the key travels only in the query. The anon key
    // answers 200, and an unrecognised key answers 401 instead of being read as a column filter.
    const auto read = [&gateway](const QByteArray &key) {
        return httpCall("GET", QUrl::fromEncoded(gateway.url().toEncoded() +
                                                 "/rest/v1/geo_regions?limit=1&apikey=" + key));
    };
    const HttpAnswer keyed = read(gateway.anonKey().toUtf8());
    EXPECT_EQ(keyed.status, 200) << keyed.body.constData();
    const HttpAnswer wrong = read("not-a-key");
    EXPECT_EQ(wrong.status, 401) << wrong.body.constData();
}

TEST_F(RestGateway, DeepOrLongQueriesAreRefusedAndTheGatewayStaysUp)
{
    // `or=(or(or(...(id.eq.1)...)))` with `depth` groups.
    const auto nestedOr = [](int depth) {
        // For depth d, writes "or=", then d-1 copies of "(or", then "(id.eq.1", then d closing
        // parentheses. For example, depth 2 gives or=(or(id.eq.1)).
        return "or=" + QByteArray("(or").repeated(depth - 1) + "(id.eq.1" + QByteArray(depth, ')');
    };
    struct Case {
        QByteArray query;
        int status;
        const char *code;
    };
    // Depth 33 is refused and depth 32 (checked at the end) is accepted, so the nesting limit lies
    // between them. An in-list of 9001 items is refused the same way.
    const QList<Case> cases = {
        {nestedOr(33), 400, "PGRST100"},
        {nestedOr(4000), 400, "PGRST100"},
        {"id=in.(" + QByteArray("1,").repeated(9000) + "1)", 400, "PGRST100"},
        // Past the size of a request head the connection's guard refuses it unread.
        {nestedOr(20000), 431, "request_header_too_large"},
    };
    for (const Case &c : cases) {
        const HttpAnswer answer = call("GET", "/rest/v1/geo_regions?" + c.query);
        EXPECT_EQ(answer.status, c.status)
            << c.query.left(40).constData() << answer.body.constData();
        EXPECT_EQ(answer.json()["code"].toString(), c.code) << answer.body.constData();
        EXPECT_FALSE(answer.json()["message"].toString().isEmpty());
        // After each refusal, a plain read must still succeed, showing the gateway process
        // survived the input.
        EXPECT_EQ(call("GET", "/rest/v1/geo_regions?limit=1").status, 200) << "the gateway is down";
    }
    EXPECT_EQ(call("GET", "/rest/v1/geo_regions?" + nestedOr(32)).status, 200);
}
