// Reads through the REST handler on the real database: row security, columns, every filter the
// application uses, order defaults, paging, at-most-one-row, hostile values and names.
#include "tests/backend/rest/RestFixture.h"

using namespace brisq::server::rest::test;

namespace {

QStringList ids(const Reply &reply)
{
    QStringList out;
    for (const QJsonValue &row : reply.json().toArray())
        out.append(row[QLatin1String("id")].toString());
    return out;
}

const QStringList kHostile = {"O'Brien; DROP TABLE appointments; --",
                              "a,b",
                              "(x)",
                              "say \"hi\"",
                              "back\\slash",
                              "1) OR (1=1",
                              "\" or \"\"=\"",
                              "*%_"};

class RestReads : public RestFixture {
protected:
    static void SetUpTestSuite()
    {
        RestFixture::SetUpTestSuite();
        sql(QStringLiteral(
                "insert into public.appointments (id, pro_id, employee_id, client_name,"
                " service_name, appointment_date, status) values"
                " ('rd-1', $1, '', 'Awa Koné', 'Coupe', '2025-03-10T09:00:00Z', 'confirmed'),"
                " ('rd-2', $1, 'e1', 'Bruno', 'Tresses', '2025-03-11T10:00:00Z', 'pending'),"
                " ('rd-3', $1, '', 'Chloé', 'Coupe', '2025-03-12T11:00:00Z', 'cancelled'),"
                " ('rd-4', $1, '', 'Dan', 'Barbe', null, 'confirmed'),"
                " ('rd-5', $2, '', 'Eve', 'Coupe', '2025-03-10T09:00:00Z', 'confirmed')"),
            {kOwnerA, kOwnerB});
        for (qsizetype i = 0; i < kHostile.size(); ++i)
            sql(QStringLiteral("insert into public.appointments (id, pro_id, client_name)"
                               " values ($1, $2, $3)"),
                {QStringLiteral("rh-%1").arg(i), kOwnerB, kHostile[i]});
    }
};

} // namespace

TEST_F(RestReads, RowSecurityDecidesAndSelectShapesTheRows)
{
    const Reply mine = get("appointments", "select=id,who:client_name&order=id.asc", ownerA());
    ASSERT_EQ(mine.status, 200) << mine.body.constData();
    EXPECT_EQ(ids(mine), (QStringList{"rd-1", "rd-2", "rd-3", "rd-4"}));
    const QJsonObject first = mine.json().toArray().first().toObject();
    EXPECT_EQ(first.keys(), (QStringList{"id", "who"}));
    EXPECT_EQ(first["who"].toString(), QStringLiteral("Awa Koné"));

    const Reply anonymous = get("appointments", "select=id", anon());
    EXPECT_EQ(anonymous.status, 401);
    EXPECT_EQ(anonymous.code(), "42501");
}

TEST_F(RestReads, FiltersMatchTheIntendedRows)
{
    struct Case {
        QByteArray query;
        QStringList expected;
    };
    const QList<Case> cases = {
        {"status=eq.confirmed", {"rd-1", "rd-4"}},
        {"status=neq.confirmed", {"rd-2", "rd-3"}},
        {"status=in.(confirmed,pending)", {"rd-1", "rd-2", "rd-4"}},
        {"employee_id=eq.", {"rd-1", "rd-3", "rd-4"}},
        {"appointment_date=is.null", {"rd-4"}},
        {"appointment_date=gt.2025-03-10T09:00:00.000Z", {"rd-2", "rd-3"}},
        {"appointment_date=gte.2025-03-10T09:00:00.000000Z&appointment_date=lt.2025-03-12T11:"
         "00:00Z",
         {"rd-1", "rd-2"}},
        {"appointment_date=lte.2025-03-11T11:00:00%2B01:00", {"rd-1", "rd-2"}},
        {"client_name=ilike.*awa*", {"rd-1"}},
        {"service_name=ilike.%25COUPE%25", {"rd-1", "rd-3"}},
        {"client_name=like.Chlo*", {"rd-3"}},
        {"or=(client_name.ilike.%25bru%25,service_name.ilike.%25barbe%25)", {"rd-2", "rd-4"}},
        {"or=(status.eq.cancelled,and(status.eq.confirmed,appointment_date.is.null))",
         {"rd-3", "rd-4"}},
        {"id=in.()", {}},
    };
    for (const Case &c : cases) {
        const Reply reply = get("appointments", c.query + "&select=id&order=id.asc", ownerA());
        ASSERT_EQ(reply.status, 200) << c.query.constData() << " " << reply.body.constData();
        EXPECT_EQ(ids(reply), c.expected) << c.query.constData();
    }
}

TEST_F(RestReads, OrderFollowsPostgrestDefaults)
{
    struct Case {
        QByteArray order;
        QStringList expected;
    };
    // Without a direction: ascending; PostgreSQL's nulls placement unless named.
    const QList<Case> cases = {
        {"appointment_date", {"rd-1", "rd-2", "rd-3", "rd-4"}},
        {"appointment_date.desc", {"rd-4", "rd-3", "rd-2", "rd-1"}},
        {"appointment_date.desc.nullslast", {"rd-3", "rd-2", "rd-1", "rd-4"}},
        {"appointment_date.asc.nullsfirst", {"rd-4", "rd-1", "rd-2", "rd-3"}},
        {"service_name.asc,appointment_date.desc", {"rd-4", "rd-3", "rd-1", "rd-2"}},
    };
    for (const Case &c : cases) {
        const Reply reply = get("appointments", "select=id&order=" + c.order, ownerA());
        ASSERT_EQ(reply.status, 200) << reply.body.constData();
        EXPECT_EQ(ids(reply), c.expected) << c.order.constData();
    }
}

TEST_F(RestReads, PagingAndContentRange)
{
    struct Case {
        QByteArray query;
        QByteArray range;
        int status;
        QStringList expected;
        QByteArray contentRange;
    };
    const QList<Case> cases = {
        {"limit=2&offset=1", "", 200, {"rd-2", "rd-3"}, "1-2/*"},
        {"", "1-2", 200, {"rd-2", "rd-3"}, "1-2/*"},
        {"limit=2", "", 200, {"rd-1", "rd-2"}, "0-1/*"},
        {"offset=3", "", 200, {"rd-4"}, "3-3/*"},
        {"status=eq.none", "", 200, {}, "*/*"},
        {"limit=0", "", 200, {}, "*/*"},
    };
    for (const Case &c : cases) {
        QList<QPair<QByteArray, QByteArray>> headers;
        if (!c.range.isEmpty())
            headers.append(qMakePair(QByteArray("Range"), c.range));
        const Reply reply =
            get("appointments", "select=id&order=id.asc&" + c.query, ownerA(), headers);
        EXPECT_EQ(reply.status, c.status) << c.query.constData();
        EXPECT_EQ(ids(reply), c.expected) << c.query.constData();
        EXPECT_EQ(reply.header("Content-Range"), c.contentRange) << c.query.constData();
    }
    const QList<QPair<QByteArray, QByteArray>> countExact = {{"Prefer", "count=exact"}};
    const Reply partial =
        get("appointments", "select=id&order=id.asc&limit=2", ownerA(), countExact);
    EXPECT_EQ(partial.status, 206);
    EXPECT_EQ(partial.header("Content-Range"), "0-1/4");
    const Reply whole = get("appointments", "select=id", ownerA(), countExact);
    EXPECT_EQ(whole.status, 200);
    EXPECT_EQ(whole.header("Content-Range"), "0-3/4");
    const Reply beyond = get("appointments", "select=id&offset=9", ownerA(), countExact);
    EXPECT_EQ(beyond.status, 416);
    EXPECT_EQ(beyond.code(), "PGRST103");
}

TEST_F(RestReads, AtMostOneRowAnswersAnObjectOrPGRST116)
{
    const QList<QPair<QByteArray, QByteArray>> object = {
        {"Accept", "application/vnd.pgrst.object+json"}};
    const Reply one = get("appointments", "id=eq.rd-1&select=id,status", ownerA(), object);
    ASSERT_EQ(one.status, 200);
    EXPECT_EQ(one.json().toObject(), (QJsonObject{{"id", "rd-1"}, {"status", "confirmed"}}));
    EXPECT_TRUE(one.header("Content-Type").startsWith("application/vnd.pgrst.object+json"));

    struct Case {
        QByteArray query;
        const char *details;
    };
    for (const Case &c : {Case{"id=eq.none", "The result contains 0 rows"},
                          Case{"status=eq.confirmed", "The result contains 2 rows"},
                          Case{"id=eq.rd-5", "The result contains 0 rows"}}) {
        const Reply reply = get("appointments", c.query, ownerA(), object);
        EXPECT_EQ(reply.status, 406) << c.query.constData();
        EXPECT_EQ(reply.code(), "PGRST116");
        EXPECT_EQ(reply.json()["details"].toString(), c.details);
    }
}

TEST_F(RestReads, HostileValuesAreMatchedAsData)
{
    for (qsizetype i = 0; i < kHostile.size(); ++i) {
        const QString &value = kHostile[i];
        QString quoted = value;
        quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
        quoted = u'"' + quoted + u'"';
        const QList<QByteArray> queries = {
            "client_name=eq." + encode(value),
            "client_name=in.(" + encode(quoted) + ",nobody)",
            "or=(client_name.eq." + encode(quoted) + ",id.eq.none)",
        };
        for (const QByteArray &query : queries) {
            const Reply reply = get("appointments", query + "&select=id,client_name", service());
            ASSERT_EQ(reply.status, 200) << query.constData() << reply.body.constData();
            EXPECT_EQ(ids(reply), QStringList{QStringLiteral("rh-%1").arg(i)}) << query.constData();
        }
    }
    EXPECT_EQ(count("public.appointments", "id like 'rh-%'"), kHostile.size());
}

TEST_F(RestReads, HostileNamesAreRefusedAndOddNamesQuoted)
{
    script(QStringLiteral("create table if not exists public.rest_probe"
                          " (\"we\"\"ird col\" text, \"select\" int, code char(4), tags text[]);"
                          "grant all on public.rest_probe to service_role;"
                          "insert into public.rest_probe values ('x', 2, 'ab', '{a,b}'),"
                          " ('y', 1, 'abcd', '{c}')"));
    struct Case {
        QString path;
        QByteArray query;
        int status;
        const char *code;
    };
    const QList<Case> refused = {
        {"appointments;drop table appointments", "", 404, "PGRST205"},
        {"appointments", "select=id,(select 1)", 400, "PGRST100"},
        {"appointments", "select=id;drop table appointments", 400, "42703"},
        {"appointments", encode("id\"; drop table appointments; --") + "=eq.1", 400, "PGRST100"},
        {"appointments", encode("id; drop table appointments; --") + "=eq.1", 400, "42703"},
        {"appointments", "order=id;delete from appointments", 400, "42703"},
        {"appointments", "or=(id.eq.1,pg_sleep(1).eq.1)", 400, "PGRST100"},
        {"pg_catalog.pg_authid", "", 404, "PGRST205"},
    };
    for (const Case &c : refused) {
        const Reply reply = get(c.path, c.query);
        EXPECT_EQ(reply.status, c.status) << c.query.constData() << reply.body.constData();
        EXPECT_EQ(reply.code(), c.code) << c.query.constData();
    }
    EXPECT_GT(count("public.appointments"), 0);

    const Reply odd = get("rest_probe", "select=" + encode("\"we\\\"ird col\"") + ",select" +
                                            "&order=select.desc&code=eq.ab");
    ASSERT_EQ(odd.status, 200) << odd.body.constData();
    EXPECT_EQ(odd.json().toArray(), (QJsonArray{QJsonObject{{"we\"ird col", "x"}, {"select", 2}}}));
    // A fixed-width value is compared whole, never cut to the column's width.
    EXPECT_EQ(get("rest_probe", "code=eq.abcdzz").json().toArray().size(), 0);
    EXPECT_EQ(get("rest_probe", "tags=eq.{c}&select=code").json().toArray().size(), 1);
}
