// The SQL builder: values only ever travel as parameters, names only when the catalogue knows
// them, and every unknown name fails with PostgREST's code.
#include "backend/gateway/rest/SqlBuilder.h"
#include "backend/gateway/rest/RestRequestParser.h"

#include <QJsonDocument>
#include <QJsonObject>


#include <gtest/gtest.h>

using namespace brisq::server::rest;
using brisq::server::Expected;

namespace {

// The items catalogue includes a column whose name contains a double quote, with primary key id.
// In add, p_b may be omitted but p_a may not. twice has two overloads, so a call with only p_x
// fits both.
Catalog catalog()
{
    Catalog c;
    c.tables.insert("items", TableInfo{"items",
                                       {{"id", "text"},
                                        {"name", "text"},
                                        {"qty", "integer"},
                                        {"at", "timestamp with time zone"},
                                        {"data", "jsonb"},
                                        {"we\"ird", "text"}},
                                       {"id"}});
    c.functions.insert("add", {FunctionInfo{"add",
                                            {{"p_a", "integer", false}, {"p_b", "integer", true}},
                                            ReturnShape::Scalar}});
    c.functions.insert("twice",
                       {FunctionInfo{"twice", {{"p_x", "text", false}}, ReturnShape::Scalar},
                        FunctionInfo{"twice",
                                     {{"p_x", "text", false}, {"p_y", "text", true}},
                                     ReturnShape::Scalar}});
    return c;
}

// Parse errors come back unchanged, so a case can fail before buildStatement ever sees the
// catalogue.
Expected<SqlStatement, RestError> build(const QByteArray &method, const QString &path,
                                        QList<QPair<QString, QString>> query,
                                        const QByteArray &body = {},
                                        QList<QPair<QByteArray, QByteArray>> headers = {})
{
    const auto parsed =
        parseRestRequest(HttpInput{method, path, std::move(query), std::move(headers), body});
    if (!parsed.ok())
        return parsed.error();
    return buildStatement(parsed.value(), catalog());
}

QString listItem(QString value)
{
    // Backslashes are escaped before quotes; the other order would double the backslashes just
    // added for the quotes, and the parser would read back a different value.
    value.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + value + u'"';
}

} // namespace

// Each hostile value goes into an eq filter, a quoted in-list item, both items of an or tree, and
// a JSON key path. It also goes into a PATCH body and filter. The SQL text must never contain it,
// and the bound parameters must.
TEST(SqlBuilder, HostileValuesAreBoundNeverSpliced)
{
    const QStringList hostile = {"'; DROP TABLE items; --",
                                 "a\",\"b",
                                 "x) OR (1=1",
                                 "back\\slash'quote",
                                 "1; select 1",
                                 "select pg_sleep(10)",
                                 "\"; delete from items where \"\"=\""};
    for (const QString &value : hostile) {
        const QList<QList<QPair<QString, QString>>> queries = {
            {{"name", "eq." + value}},
            {{"name", "in.(" + listItem(value) + ",plain)"}},
            {{"or", "(name.ilike." + listItem(value) + ",id.eq." + listItem(value) + ")"}},
            {{"data->>" + listItem(value), "eq." + value}},
        };
        for (const auto &query : queries) {
            const auto statement = build("GET", "items", query);
            ASSERT_TRUE(statement.ok())
                << value.toStdString() << ": " << statement.error().message.toStdString();
            EXPECT_FALSE(statement->sql.contains(value)) << statement->sql.toStdString();
            EXPECT_TRUE(statement->params.contains(value)) << value.toStdString();
        }
        const QByteArray body = QJsonDocument(QJsonObject{{"name", value}}).toJson();
        const auto update = build("PATCH", "items", {{"id", "eq." + value}}, body);
        ASSERT_TRUE(update.ok());
        EXPECT_FALSE(update->sql.contains(value));
        EXPECT_TRUE(update->params.contains(value));
    }
}

TEST(SqlBuilder, IdentifiersAreQuotedCatalogueNames)
{
    const auto statement =
        build("GET", "items", {{"select", "\"we\"\"ird\",n:name"}, {"\"we\\\"ird\"", "eq.1"}});
    // The select item names the column by its own quoting; the filter key by PostgREST's.
    ASSERT_FALSE(statement.ok());
    // The quoted column is written with SQL quoting, its inner quote doubled, and the table is
    // qualified with the public schema.
    const auto quoted = build("GET", "items", {{"select", "\"we\\\"ird\""}, {"order", "qty.desc"}});
    ASSERT_TRUE(quoted.ok()) << quoted.error().message.toStdString();
    EXPECT_TRUE(quoted->sql.contains("\"we\"\"ird\"")) << quoted->sql.toStdString();
    EXPECT_TRUE(quoted->sql.contains("public.\"items\""));
}

TEST(SqlBuilder, UnknownNamesFailWithPostgrestCodes)
{
    struct Case {
        QByteArray method;
        QString path;
        QList<QPair<QString, QString>> query;
        QByteArray body;
        int status;
        const char *code;
    };
    const QList<Case> cases = {
        {"GET", "nope", {}, {}, 404, "PGRST205"},
        {"GET", "items; drop table items", {}, {}, 404, "PGRST205"},
        {"GET", "items", {{"select", "id,secret"}}, {}, 400, "42703"},
        {"GET", "items", {{"id;select 1", "eq.1"}}, {}, 400, "42703"},
        {"GET", "items", {{"or", "(id.eq.1,nope.eq.2)"}}, {}, 400, "42703"},
        {"GET", "items", {{"order", "nope.desc"}}, {}, 400, "42703"},
        {"POST", "items", {}, R"({"id":"1","nope":2})", 400, "PGRST204"},
        {"PATCH", "items", {{"id", "eq.1"}}, R"({"nope":2})", 400, "PGRST204"},
        {"POST", "items", {{"on_conflict", "nope"}}, R"({"id":"1"})", 400, "42703"},
        {"POST", "rpc/nope", {}, "{}", 404, "PGRST202"},
        {"POST", "rpc/add", {}, R"({"p_c":1})", 404, "PGRST202"},
        {"POST", "rpc/add", {}, R"({"p_b":1})", 404, "PGRST202"},
    };
    for (const Case &c : cases) {
        QList<QPair<QByteArray, QByteArray>> headers;
        // Only the on_conflict case sends a merge-duplicates Prefer header, so that it is an
        // upsert request.
        if (c.query.contains({"on_conflict", "nope"}))
            headers.append(
                qMakePair(QByteArray("Prefer"), QByteArray("resolution=merge-duplicates")));
        const auto statement = build(c.method, c.path, c.query, c.body, headers);
        ASSERT_FALSE(statement.ok()) << c.path.toStdString() << " " << c.body.constData();
        EXPECT_EQ(statement.error().status, c.status) << c.body.constData();
        EXPECT_EQ(statement.error().code.toStdString(), c.code) << c.body.constData();
        // None of these statuses is 300, so each case here must count as an unknown-name error.
        EXPECT_EQ(isUnknownNameError(statement.error()), c.status != 300);
    }
}

TEST(SqlBuilder, FunctionsResolveByArgumentNames)
{
    // A call fits when its keys are all known argument names and every argument without the
    // optional flag is present. Only p_b, or an unknown p_c, fails with PGRST202.
    EXPECT_TRUE(build("POST", "rpc/add", {}, R"({"p_a":1})").ok());
    EXPECT_TRUE(build("POST", "rpc/add", {}, R"({"p_a":1,"p_b":2})").ok());
    EXPECT_TRUE(build("POST", "rpc/twice", {}, R"({"p_x":"a","p_y":"b"})").ok());
    // p_x alone fits both overloads of twice, so the call is refused as ambiguous with 300
    // PGRST203.
    const auto ambiguous = build("POST", "rpc/twice", {}, R"({"p_x":"a"})");
    ASSERT_FALSE(ambiguous.ok());
    EXPECT_EQ(ambiguous.error().status, 300);
    EXPECT_EQ(ambiguous.error().code, "PGRST203");
}

TEST(SqlBuilder, RefusesMoreValuesThanOneStatementCanBind)
{
    // Seventy thousand in-list items, each bound as its own value, exceed what a single statement
    // can carry, so the build is refused with 400.
    QStringList many;
    for (int i = 0; i < 70000; ++i)
        many.append(QString::number(i));
    const auto statement = build("GET", "items", {{"id", "in.(" + many.join(u',') + ")"}});
    ASSERT_FALSE(statement.ok());
    EXPECT_EQ(statement.error().status, 400);
}
