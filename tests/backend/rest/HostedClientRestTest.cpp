// /rest/v1 answered as a hosted project answers the requests its client library sends:
// HEAD for counting, planned and estimated counts, negated and containment filters, filters
// and GET on functions, and defaults for the keys a bulk insert leaves out. Row security
// decides on every route.
#include "tests/backend/rest/RestGatewayFixture.h"
#include "tests/support/TestDatabase.h"

#include <QRegularExpression>

using namespace brisq::test;

namespace {

// Tests for the REST routes against one table and two functions, created once for the whole suite.
class HostedClientRest : public RestGatewayFixture {
protected:
    static void SetUpTestSuite()
    {
        // The base suite setup runs first, since the owner's s_userId, used below, comes from it.
        RestGatewayFixture::SetUpTestSuite();
        // A second owner with rows of their own: the row-security checks compare the two owners.
        s_other = signUpOwner();
        TestDatabase &database = TestDatabase::instance();
        // The table's policy lets each account see and write only rows whose owner_id is its
        // auth.uid(). hosted_probe_rows is stable and takes p_min; hosted_probe_touch is volatile,
        // so the GET case can refuse it.
        const brisq::server::DbResult made = database.connection().execScript(QStringLiteral(R"SQL(
create table public.hosted_probe (
    id text primary key,
    owner_id uuid not null default auth.uid(),
    tags text[] not null default '{}',
    data jsonb,
    note text default 'none',
    rank integer not null default 7
);
alter table public.hosted_probe enable row level security;
create policy hosted_probe_own on public.hosted_probe
    using (owner_id = auth.uid()) with check (owner_id = auth.uid());
grant all on public.hosted_probe to authenticated;
create function public.hosted_probe_rows(p_min integer default 0)
returns setof public.hosted_probe language sql stable
as $$ select * from public.hosted_probe where rank >= p_min $$;
create function public.hosted_probe_touch() returns integer language sql volatile
as $$ select 1 $$;
grant execute on function public.hosted_probe_rows(integer), public.hosted_probe_touch()
    to authenticated;
)SQL"));
        // The same script may not run twice in one database: create table fails when the table
        // already exists.
        ASSERT_TRUE(made.ok()) << made.error().message.toStdString();
        // $1 is the suite owner, who gets p1 to p3; $2 is the second owner, who gets q1. q1 shares
        // p1's tags, data and note, so any leak across owners would show in the results.
        database.exec(
            QStringLiteral(
                "insert into public.hosted_probe (id, owner_id, tags, data, note, rank) values"
                " ('p1', $1, '{a,b}', '{\"k\": 1, \"x\": \"y\"}', 'x', 1),"
                " ('p2', $1, '{a}', '{\"k\": 2}', null, 5),"
                " ('p3', $1, '{b,c}', null, 'z', 9),"
                " ('q1', $2, '{a,b}', '{\"k\": 1}', 'x', 9)"),
            {s_userId, s_other.userId});
    }

    // Collects the id of each row in body order; a body that is not a JSON array gives an empty
    // list.
    static QStringList ids(const HttpAnswer &answer)
    {
        QStringList out;
        for (const QJsonValue &row : QJsonDocument::fromJson(answer.body).array())
            out.append(row[QLatin1String("id")].toString());
        return out;
    }

    // A static inline member, filled once in SetUpTestSuite and shared by every test in the suite.
    static inline Owner s_other;
};

} // namespace

TEST_F(HostedClientRest, HeadCountsRowsWithoutABody)
{
    const Headers exact = {{"Prefer", "count=exact"}};
    const HttpAnswer all = asOwner("HEAD", "/rest/v1/hosted_probe?select=*", exact);
    EXPECT_EQ(all.status, 200);
    EXPECT_TRUE(all.body.isEmpty()) << all.body.constData();
    EXPECT_EQ(all.header("Content-Range"), "0-2/3"); // the other salon's row is not counted
    const HttpAnswer filtered = asOwner("HEAD", "/rest/v1/hosted_probe?rank=gt.1", exact);
    // rank > 1 matches p2 (rank 5) and p3 (rank 9), so the range runs 0-1 out of a total of 2.
    EXPECT_EQ(filtered.header("Content-Range"), "0-1/2");
    // Refusals keep to the head too, and the connection serves the next request.
    const HttpAnswer keyless = httpCall(
        "HEAD", QUrl(GatewayProcess::shared().url().toString() + "/rest/v1/hosted_probe"));
    // Without an apikey the route answers 401, still with an empty body.
    EXPECT_EQ(keyless.status, 401);
    EXPECT_TRUE(keyless.body.isEmpty());
    EXPECT_EQ(ids(asOwner("GET", "/rest/v1/hosted_probe?select=id&order=id")),
              (QStringList{"p1", "p2", "p3"}));
}

TEST_F(HostedClientRest, PlannedAndEstimatedCountsAreNumbers)
{
    const HttpAnswer planned =
        asOwner("GET", "/rest/v1/hosted_probe?select=id", {{"Prefer", "count=planned"}});
    ASSERT_EQ(planned.status, 200) << planned.body.constData();
    // Only the range is fixed: the planner's total may be any number.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^0-2/\\d+$"))
                    .match(QString::fromLatin1(planned.header("Content-Range")))
                    .hasMatch())
        << planned.header("Content-Range").constData();
    // A small estimate is replaced by the exact count.
    const HttpAnswer estimated = asOwner("GET", "/rest/v1/hosted_probe?select=id&limit=1",
                                         {{"Prefer", "count=estimated"}});
    // limit=1 out of three rows is a partial answer, 206, with range 0-0/3.
    EXPECT_EQ(estimated.status, 206) << estimated.body.constData();
    EXPECT_EQ(estimated.header("Content-Range"), "0-0/3");
    const HttpAnswer counted = asOwner("HEAD", "/rest/v1/hosted_probe?note=eq.x",
                                       {{"Prefer", "count=estimated"}});
    // Among the owner's rows only p1 has note x; q1 also has note x but is hidden, so the total is
    // 1.
    EXPECT_EQ(counted.header("Content-Range"), "0-0/1");
}

TEST_F(HostedClientRest, NegatedAndContainmentFiltersMatchTheIntendedRows)
{
    struct Case {
        QByteArray query;
        QStringList expected;
    };
    // Traced on p1 (note x, rank 1), p2 (note null, rank 5) and p3 (note z, rank 9). not.eq.x
    // drops p2 because NULL matches neither eq nor not.eq. not.cs on data keeps p2 but not p3,
    // whose data is NULL. In the last or-case p2's rank 5 lies inside (1,9), so only p1 and p3
    // pass. not.or drops p1 (rank < 2) and p3 (rank > 8).
    const QList<Case> cases = {
        {"note=not.is.null", {"p1", "p3"}},
        {"note=not.eq.x", {"p3"}},
        {"id=not.in.(p1,p2)", {"p3"}},
        {"tags=cs.%7Ba%2Cb%7D", {"p1"}},
        {"tags=cs.%7Ba%7D", {"p1", "p2"}},
        {"tags=cd.%7Ba%2Cb%7D", {"p1", "p2"}},
        {"data=cs.%7B%22k%22%3A1%7D", {"p1"}},
        {"data=not.cs.%7B%22k%22%3A1%7D", {"p2"}},
        {"or=(tags.cs.%7Bc%7D,note.not.eq.x)", {"p3"}},
        {"or=(id.eq.p1,not.and(rank.gt.1,rank.lt.9))", {"p1", "p3"}},
        {"not.or=(rank.lt.2,rank.gt.8)", {"p2"}},
    };
    for (const Case &c : cases) {
        const HttpAnswer answer =
            asOwner("GET", "/rest/v1/hosted_probe?select=id&order=id&" + c.query);
        EXPECT_EQ(answer.status, 200) << c.query.constData() << ": " << answer.body.constData();
        EXPECT_EQ(ids(answer), c.expected) << c.query.constData();
    }
}

TEST_F(HostedClientRest, FunctionResultsAreFilteredShapedAndReadableWithGet)
{
    struct Case {
        QByteArray method, pathAndQuery;
        QByteArray expected; // the body as JSON
    };
    // p_min reaches the function only as a GET parameter. Every other key is a filter, ordering or
    // shape applied to the function's rows: p_min=2 gives p2 and p3, and id=eq.p2 keeps p2.
    const QList<Case> cases = {
        {"POST", "/rest/v1/rpc/hosted_probe_rows?select=id&rank=gte.5&order=id.desc",
         R"([{"id":"p3"},{"id":"p2"}])"},
        {"POST", "/rest/v1/rpc/hosted_probe_rows?select=id&order=id.asc&limit=1",
         R"([{"id":"p1"}])"},
        {"GET", "/rest/v1/rpc/hosted_probe_rows?p_min=5&select=id,rank&order=rank.desc",
         R"([{"id":"p3","rank":9},{"id":"p2","rank":5}])"},
        {"GET", "/rest/v1/rpc/hosted_probe_rows?p_min=2&id=eq.p2&select=id", R"([{"id":"p2"}])"},
        {"GET", "/rest/v1/rpc/hosted_probe_rows?select=id&tags=cs.%7Bb%7D&order=id",
         R"([{"id":"p1"},{"id":"p3"}])"},
    };
    for (const Case &c : cases) {
        const HttpAnswer answer =
            asOwner(c.method, c.pathAndQuery, {}, c.method == "POST" ? "{}" : QByteArray());
        EXPECT_EQ(answer.status, 200) << c.pathAndQuery.constData() << answer.body.constData();
        EXPECT_EQ(QJsonDocument::fromJson(answer.body), QJsonDocument::fromJson(c.expected))
            << c.pathAndQuery.constData() << ": " << answer.body.constData();
    }
    // Row security holds on the function's rows: the other owner sees only theirs.
    const HttpAnswer theirs =
        call("GET", "/rest/v1/rpc/hosted_probe_rows?select=id", {}, {}, s_other.token);
    EXPECT_EQ(ids(theirs), QStringList{"q1"});

    const HttpAnswer volatileByGet = asOwner("GET", "/rest/v1/rpc/hosted_probe_touch");
    // A volatile function reached by GET is refused with 405 and code PGRST101, while the POST
    // below runs it.
    EXPECT_EQ(volatileByGet.status, 405);
    EXPECT_EQ(volatileByGet.json()["code"].toString(), "PGRST101");
    EXPECT_EQ(asOwner("POST", "/rest/v1/rpc/hosted_probe_touch", {}, "{}").body, "1");
    const HttpAnswer unknownColumn =
        asOwner("POST", "/rest/v1/rpc/hosted_probe_rows?nope=eq.1", {}, "{}");
    // A filter on a column that the function's rows lack is reported with the database's
    // undefined-column code.
    EXPECT_EQ(unknownColumn.status, 400);
    EXPECT_EQ(unknownColumn.json()["code"].toString(), "42703");
}

TEST_F(HostedClientRest, MissingKeysOfABulkInsertTakeTheColumnDefaultWhenAsked)
{
    // missing=default gives d2 the table defaults: note 'none', rank 7, tags {}. owner_id is never
    // sent, so it comes from auth.uid().
    const Headers withDefaults = {{"Prefer", "return=representation,missing=default"}};
    const HttpAnswer created =
        asOwner("POST", "/rest/v1/hosted_probe?select=id,note,rank,tags", withDefaults,
                R"([{"id":"d1","note":"given","rank":2,"tags":["q"]},{"id":"d2"}])");
    ASSERT_EQ(created.status, 201) << created.body.constData();
    EXPECT_EQ(QJsonDocument::fromJson(created.body),
              QJsonDocument::fromJson(R"([{"id":"d1","note":"given","rank":2,"tags":["q"]},
                                         {"id":"d2","note":"none","rank":7,"tags":[]}])"));

    // Without the preference a key missing from one object is NULL there, as the hosted
    // service does: a NOT NULL column refuses it.
    const HttpAnswer nulls =
        asOwner("POST", "/rest/v1/hosted_probe", {{"Prefer", "return=representation"}},
                R"([{"id":"d3","note":"given"},{"id":"d4"}])");
    ASSERT_EQ(nulls.status, 201) << nulls.body.constData();
    EXPECT_TRUE(QJsonDocument::fromJson(nulls.body).array().at(1)["note"].isNull());
    // tags is named by d5, so d6's missing tags becomes NULL and the NOT NULL column refuses the
    // whole insert with 23502.
    const HttpAnswer refused = asOwner("POST", "/rest/v1/hosted_probe", {},
                                       R"([{"id":"d5","tags":["q"]},{"id":"d6"}])");
    EXPECT_EQ(refused.status, 400) << refused.body.constData();
    EXPECT_EQ(refused.json()["code"].toString(), "23502");
}
