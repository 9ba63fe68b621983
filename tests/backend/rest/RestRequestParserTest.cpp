// The /rest/v1 request parser: filters, logic trees, select, order, paging, headers, bodies.
#include "backend/gateway/rest/RestLimits.h"
#include "backend/gateway/rest/RestRequestParser.h"
#include "tests/backend/rest/RestDescribe.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

using namespace brisq::server::rest;
using brisq::server::Expected;
using brisq::server::rest::test::describe;

namespace {

HttpInput request(const QByteArray &method, const QString &path, const QByteArray &rawQuery,
                  QList<QPair<QByteArray, QByteArray>> headers = {}, QByteArray body = {})
{
    return HttpInput{method, path, decodeQueryString(rawQuery), std::move(headers),
                     std::move(body)};
}

Expected<RestRequest, RestError> get(const QByteArray &rawQuery,
                                     QList<QPair<QByteArray, QByteArray>> headers = {})
{
    return parseRestRequest(request("GET", QStringLiteral("items"), rawQuery, std::move(headers)));
}

} // namespace

// The decoder follows form rules. A '+' becomes a space, escapes decode as UTF-8, and the empty
// pair between "&&" is dropped. A key without '=' gets an empty value. Each pair splits at its
// first literal '=' before decoding, so "k%3D=v=w" yields key "k=" and value "v=w".
TEST(QueryString, DecodesLikeAForm)
{
    const auto items = decodeQueryString("a=b+c%2B&x=%22q%22&&flag&e=caf%C3%A9&k%3D=v=w");
    const QList<QPair<QString, QString>> expected = {
        {"a", "b c+"}, {"x", "\"q\""}, {"flag", ""}, {"e", QStringLiteral("café")}, {"k=", "v=w"}};
    // QList equality compares element by element, so the order of the pairs is checked as well as
    // their content.
    EXPECT_EQ(items, expected);
}

// One grammar case. The expected text is what describe() prints: op(column,value), top-level
// filters joined by " & ", in-lists as [a|b], and negation as a "not." prefix.
struct FilterCase {
    const char *name;
    const char *query;
    const char *expected;
};

// Value-parameterised fixture. Each FilterCase becomes its own test, named through the
// brisq::test::byName generator passed to the instantiation.
class Filters : public ::testing::TestWithParam<FilterCase> {};

TEST_P(Filters, ParseToConditions)
{
    const auto parsed = get(GetParam().query);
    // The error's message and details are streamed out, so a refused case shows why. Details may
    // be absent, hence value_or.
    ASSERT_TRUE(parsed.ok()) << parsed.error().message.toStdString() << " / "
                             << parsed.error().details.value_or(QString()).toStdString();
    // Only the shape of the parsed condition tree is compared here; no SQL is built.
    EXPECT_EQ(describe(parsed->where).toStdString(), GetParam().expected);
}

// Top-level values are taken whole after the operator. Inside in-lists and or/and trees, commas
// split items unless inside double quotes, braces or brackets, and a backslash escapes within
// quotes. A quote that does not open an item, or never closes, stays as data: "(%22unclosed)"
// keeps the quote. In like patterns '*' becomes '%'. is values are lowercased, so FALSE reads as
// false. A quoted column loses its quotes. In "or=(not.eq.1)" the word not is the column.
INSTANTIATE_TEST_SUITE_P(
    Grammar, Filters,
    ::testing::Values(
        FilterCase{"Eq", "id=eq.a1", "eq(id,a1)"},
        FilterCase{"EqEmptyValue", "employee_id=eq.", "eq(employee_id,)"},
        FilterCase{"TwoFiltersAnd", "active=eq.true&read=eq.false",
                   "eq(active,true) & eq(read,false)"},
        FilterCase{"Neq", "sender_role=neq.pro", "neq(sender_role,pro)"},
        FilterCase{"Comparisons", "d=gt.1&d=gte.2&d=lt.3&d=lte.4",
                   "gt(d,1) & gte(d,2) & lt(d,3) & lte(d,4)"},
        FilterCase{"EncodedTimestamp", "at=gte.2024-05-01T10%3A00%3A00.000Z",
                   "gte(at,2024-05-01T10:00:00.000Z)"},
        // Top-level values are verbatim: quotes, commas, parentheses, SQL are data.
        FilterCase{"QuotesVerbatim", "name=eq.%22quoted%22", "eq(name,\"quoted\")"},
        FilterCase{"SqlIsData", "name=eq.O'Brien;%20DROP%20TABLE%20items;--",
                   "eq(name,O'Brien; DROP TABLE items;--)"},
        FilterCase{"CommasAndParenthesesVerbatim", "name=eq.a,b(c)", "eq(name,a,b(c))"},
        FilterCase{"LikeStarsBecomePercent", "name=like.*a_b*", "like(name,%a_b%)"},
        FilterCase{"IlikeEncodedPercent", "name=ilike.%25ana%25", "ilike(name,%ana%)"},
        FilterCase{"InList", "status=in.(confirmed,pending)", "in(status,[confirmed|pending])"},
        FilterCase{"InEmptyList", "id=in.()", "in(id,[])"},
        FilterCase{"InListEmptyItem", "id=in.(,x)", "in(id,[|x])"},
        FilterCase{"InQuotedItems",
                   "name=in.(%22a,b%22,%22c)d%22,%22e%5C%22f%22,%22g%5C%5Ch%22,i%22j)",
                   "in(name,[a,b|c)d|e\"f|g\\h|i\"j])"},
        FilterCase{"InUnclosedQuote", "name=in.(%22unclosed)", "in(name,[\"unclosed])"},
        FilterCase{"IsValues", "read_at=is.null&ok=is.true&no=is.FALSE&x=is.unknown",
                   "is(read_at,null) & is(ok,true) & is(no,false) & is(x,unknown)"},
        FilterCase{"JsonTextPath", "data->>requestId=eq.r-1", "eq(data->>requestId,r-1)"},
        FilterCase{"JsonNestedPath", "data->a->>b=eq.1", "eq(data->a->>b,1)"},
        FilterCase{"QuotedColumn", "%22odd.col%22=eq.1", "eq(odd.col,1)"},
        FilterCase{"OrOfIlike", "or=(client_name.ilike.%25q%25,service_name.ilike.%25q%25)",
                   "or(ilike(client_name,%q%),ilike(service_name,%q%))"},
        FilterCase{"OrWithNestedAnd", "or=(a.eq.1,and(b.gt.2,c.in.(%22x,y%22,z)),d.is.null)",
                   "or(eq(a,1),and(gt(b,2),in(c,[x,y|z])),is(d,null))"},
        FilterCase{"OrQuotedValues", "or=(name.eq.%22a,b)%22,name.eq.%22q%5C%22%22)",
                   "or(eq(name,a,b)),eq(name,q\"))"},
        FilterCase{"OrQuoteInsideValue", "or=(name.eq.a%22b,id.eq.2)",
                   "or(eq(name,a\"b),eq(id,2))"},
        FilterCase{"AndWithNestedOr", "and=(a.eq.1,or(b.eq.2,c.eq.3))",
                   "and(eq(a,1),or(eq(b,2),eq(c,3)))"},
        FilterCase{"Negations", "a=not.is.null&b=not.eq.1&c=not.in.(x,y)",
                   "not.is(a,null) & not.eq(b,1) & not.in(c,[x|y])"},
        FilterCase{"Containment", "tags=cs.%7Ba,b%7D&tags=cd.%7Ba%7D&data=cs.%7B%22k%22:1%7D",
                   "cs(tags,{a,b}) & cd(tags,{a}) & cs(data,{\"k\":1})"},
        FilterCase{"BracesKeepCommasInTrees", "or=(tags.cs.%7Ba,b%7D,data.cd.%5B1,2%5D)",
                   "or(cs(tags,{a,b}),cd(data,[1,2]))"},
        FilterCase{"NegatedGroups", "not.or=(a.eq.1,not.and(b.eq.2,c.not.eq.3))",
                   "not.or(eq(a,1),not.and(eq(b,2),not.eq(c,3)))"},
        FilterCase{"ColumnNamedNot", "or=(not.eq.1)", "or(eq(not,1))"}),
    brisq::test::byName);

// A query the parser must refuse, with the HTTP status and error code it must report.
struct ErrorCase {
    const char *name;
    const char *query;
    int status;
    const char *code;
};

class MalformedQueries : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(MalformedQueries, AreRefusedBeforeAnySql)
{
    // get() stops at parseRestRequest, so each refusal here happens before any statement exists.
    const auto parsed = get(GetParam().query);
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error().status, GetParam().status);
    EXPECT_EQ(parsed.error().code.toStdString(), GetParam().code);
    EXPECT_FALSE(parsed.error().message.isEmpty());
}

// Nearly every grammar error is 400 PGRST100. A NUL byte in a value gets 22021 instead. Note that
// "eq." with an empty value is accepted, while "eq" with no dot is refused. "in" and "or" need a
// closed, parenthesised list with nothing after it, and "or" also needs at least one item. In
// order, the direction must come before the nulls option. limit and offset must be non-negative
// whole numbers.
INSTANTIATE_TEST_SUITE_P(
    Grammar, MalformedQueries,
    ::testing::Values(ErrorCase{"NoOperator", "name=5", 400, "PGRST100"},
                      ErrorCase{"UnknownOperator", "name=fts.a", 400, "PGRST100"},
                      ErrorCase{"DoubleNegation", "name=not.not.eq.1", 400, "PGRST100"},
                      ErrorCase{"OperatorWithoutValue", "name=eq", 400, "PGRST100"},
                      ErrorCase{"InUnclosedList", "name=in.(a,b", 400, "PGRST100"},
                      ErrorCase{"InTrailingText", "name=in.(a)x", 400, "PGRST100"},
                      ErrorCase{"InWithoutParentheses", "name=in.a,b", 400, "PGRST100"},
                      ErrorCase{"IsUnknownValue", "name=is.maybe", 400, "PGRST100"},
                      ErrorCase{"OrUnclosed", "or=(a.eq.1", 400, "PGRST100"},
                      ErrorCase{"OrWithoutParentheses", "or=a.eq.1", 400, "PGRST100"},
                      ErrorCase{"OrEmpty", "or=()", 400, "PGRST100"},
                      ErrorCase{"OrTrailingText", "or=(a.eq.1)x", 400, "PGRST100"},
                      ErrorCase{"OrItemWithoutOperator", "or=(a.eq.1,b)", 400, "PGRST100"},
                      ErrorCase{"UnclosedQuotedColumn", "%22open=eq.1", 400, "PGRST100"},
                      ErrorCase{"EmptyJsonKey", "data->=eq.1", 400, "PGRST100"},
                      ErrorCase{"SelectTrailingComma", "select=id,", 400, "PGRST100"},
                      ErrorCase{"SelectCast", "select=id::text", 400, "PGRST100"},
                      ErrorCase{"SelectEmbedding", "select=id,clients(name)", 400, "PGRST100"},
                      ErrorCase{"OrderUnknownDirection", "order=id.up", 400, "PGRST100"},
                      ErrorCase{"OrderNullsBeforeDirection", "order=id.nullslast.desc", 400,
                                "PGRST100"},
                      ErrorCase{"NegativeLimit", "limit=-1", 400, "PGRST100"},
                      ErrorCase{"NonNumericLimit", "limit=ten", 400, "PGRST100"},
                      ErrorCase{"FractionalOffset", "offset=1.5", 400, "PGRST100"},
                      ErrorCase{"NulInValue", "name=eq.a%00b", 400, "22021"}),
    brisq::test::byName);

TEST(SelectAndOrder, ParseColumnsAliasesAndDirections)
{
    // Select items are trimmed ("%20market" becomes market), and alias:column fills the alias.
    // Order terms are column.direction.nulls, with both parts optional.
    const auto parsed = get("select=id,%20market,shown:full_name,*&order=appointment_date.desc."
                            "nullslast,name,%22odd%20col%22.asc.nullsfirst,data->>k");
    ASSERT_TRUE(parsed.ok());
    // Each SelectItem lists the star flag, column and alias; "*" is the item with the flag set and
    // both names empty.
    const QList<SelectItem> select = {
        {false, "id", ""}, {false, "market", ""}, {false, "full_name", "shown"}, {true, "", ""}};
    EXPECT_EQ(parsed->select, select);
    using D = OrderTerm::Direction;
    using N = OrderTerm::Nulls;
    // "data->>k" becomes column data with a single path step {"k", true}. The quoted "odd col"
    // keeps its inner space once the quotes are removed.
    const QList<OrderTerm> order = {{{"appointment_date", {}}, D::Desc, N::Last},
                                    {{"name", {}}, D::Default, N::Default},
                                    {{"odd col", {}}, D::Asc, N::First},
                                    {{"data", {{"k", true}}}, D::Default, N::Default}};
    EXPECT_EQ(parsed->order, order);
    // With no select parameter at all, the request selects everything, as one star item.
    EXPECT_EQ(get("")->select, (QList<SelectItem>{{true, "", ""}}));
}

// An empty range means no Range header is sent, and a nullopt limit means the request has no row
// limit.
struct PageCase {
    const char *name;
    const char *query;
    const char *range;
    std::optional<qint64> limit;
    qint64 offset;
};

class Paging : public ::testing::TestWithParam<PageCase> {};

TEST_P(Paging, CombinesParametersAndRangeHeader)
{
    QList<QPair<QByteArray, QByteArray>> headers;
    // Testing the first character skips the header for the empty string.
    if (*GetParam().range)
        headers.append(qMakePair(QByteArray("Range"), QByteArray(GetParam().range)));
    const auto parsed = get(GetParam().query, headers);
    ASSERT_TRUE(parsed.ok()) << parsed.error().message.toStdString();
    EXPECT_EQ(parsed->limit, GetParam().limit);
    EXPECT_EQ(parsed->offset, GetParam().offset);
}

// Range "a-b" means offset a and limit b-a+1, so 20-39 gives 20 rows from row 20; "10-" sets only
// the offset. When parameters are also present, the window is their overlap with the range.
// limit=5 covers rows 0-4, which miss 20-39, so the limit is 0 at offset 20. offset=22&limit=5
// covers rows 22-26, inside the range. offset=30 cuts 20-39 down to 30-39, which is 10 rows.
INSTANTIATE_TEST_SUITE_P(
    Requests, Paging,
    ::testing::Values(PageCase{"NoPaging", "", "", std::nullopt, 0},
                      PageCase{"Limit", "limit=60", "", 60, 0},
                      PageCase{"ZeroLimit", "limit=0", "", 0, 0},
                      PageCase{"OffsetAndLimit", "offset=20&limit=20", "", 20, 20},
                      PageCase{"OffsetOnly", "offset=5", "", std::nullopt, 5},
                      PageCase{"Range", "", "20-39", 20, 20},
                      PageCase{"OpenRange", "", "10-", std::nullopt, 10},
                      PageCase{"LimitEndsBeforeRange", "limit=5", "20-39", 0, 20},
                      PageCase{"OffsetInsideRange", "offset=22&limit=5", "20-39", 5, 22},
                      PageCase{"OffsetCutsRange", "offset=30", "20-39", 10, 30}),
    brisq::test::byName);

TEST(Headers, PreferAcceptAndRange)
{
    // Header names match in any case, and two Prefer headers are combined, one of them holding two
    // comma-separated preferences. The object Accept type makes the request singular. on_conflict
    // columns lose their quotes.
    const auto write =
        parseRestRequest(request("POST", "tokens", "on_conflict=user_id,%22token%22",
                                 {{"prefer", "return=representation"},
                                  {"Prefer", "resolution=merge-duplicates, count=exact"},
                                  {"ACCEPT", "application/vnd.pgrst.object+json;nulls=stripped"}},
                                 R"({"user_id":"u","token":"t"})"));
    ASSERT_TRUE(write.ok()) << write.error().message.toStdString();
    // POST on a table path is read as an insert.
    EXPECT_EQ(write->verb, Verb::Insert);
    EXPECT_EQ(write->returning, ReturnPreference::Representation);
    EXPECT_EQ(write->resolution, Resolution::MergeDuplicates);
    EXPECT_EQ(write->count, CountPreference::Exact);
    EXPECT_TRUE(write->singular);
    EXPECT_EQ(write->onConflict, (QStringList{"user_id", "token"}));

    // A list of ordinary JSON or any-type Accept values leaves the request plural, and without
    // Prefer the reply defaults to Minimal.
    const auto plain = get("", {{"Accept", "application/json, */*"}});
    ASSERT_TRUE(plain.ok());
    EXPECT_FALSE(plain->singular);
    EXPECT_EQ(plain->returning, ReturnPreference::Minimal);

    struct Refusal {
        QByteArray name, value;
        int status;
        const char *code;
    };
    // An Accept type outside JSON is 406 PGRST107. A reversed range such as 9-3, or one that is
    // not numeric, is 416 PGRST103.
    for (const Refusal &r :
         {Refusal{"Accept", "text/html", 406, "PGRST107"}, Refusal{"Range", "9-3", 416, "PGRST103"},
          Refusal{"Range", "items=abc", 416, "PGRST103"}}) {
        const auto refused = get("", {{r.name, r.value}});
        ASSERT_FALSE(refused.ok()) << r.value.constData();
        EXPECT_EQ(refused.error().status, r.status);
        EXPECT_EQ(refused.error().code.toStdString(), r.code);
    }
}

TEST(Bodies, InsertUpdateAndCallPayloads)
{
    const auto bulk = parseRestRequest(
        request("POST", "appointments", "", {}, R"([{"id":"a","n":1},{"id":"b","notes":"x"}])"));
    ASSERT_TRUE(bulk.ok());
    // Two rows give bodyRows 2. payloadKeys is the union of every row's keys in first-seen order:
    // id and n from the first row, then notes from the second.
    EXPECT_TRUE(bulk->bodyIsArray);
    EXPECT_EQ(bulk->bodyRows, 2);
    EXPECT_EQ(bulk->payloadKeys, (QStringList{"id", "n", "notes"}));

    // The columns parameter replaces the body's keys. payloadKeys follows it (quoted id unquoted,
    // then n), even though the row has x and lacks n.
    const auto chosen = parseRestRequest(
        request("POST", "appointments", "columns=%22id%22,n", {}, R"([{"id":"a","x":1}])"));
    ASSERT_TRUE(chosen.ok());
    EXPECT_EQ(chosen->payloadKeys, (QStringList{"id", "n"}));

    // An "rpc/" path makes a call whose target is the name after the slash, and an empty body is
    // replaced by "{}".
    const auto call = parseRestRequest(request("POST", "rpc/search_clients", "", {}, {}));
    ASSERT_TRUE(call.ok());
    EXPECT_EQ(call->verb, Verb::Call);
    EXPECT_EQ(call->target, "search_clients");
    EXPECT_EQ(call->body, "{}");

    struct Refusal {
        QByteArray method;
        QString path;
        QByteArray query, body;
        int status;
        const char *code;
    };
    // A POST body that is empty, truncated, an array of non-objects or a bare string is PGRST102,
    // and so is an array sent to PATCH or to a function. PATCH or DELETE with no filter is 21000,
    // while adding limit to a filtered DELETE is PGRST100, as is any filter on a POST. PUT is 405,
    // with PGRST101 on a function and PGRST117 on a table. An empty path, or one with a slash
    // outside rpc/, is 404 PGRST125.
    for (const Refusal &r : {
             Refusal{"POST", "items", "", "", 400, "PGRST102"},
             Refusal{"POST", "items", "", "{\"a\":", 400, "PGRST102"},
             Refusal{"POST", "items", "", "[1,2]", 400, "PGRST102"},
             Refusal{"POST", "items", "", "\"text\"", 400, "PGRST102"},
             Refusal{"PATCH", "items", "id=eq.1", "[{\"a\":1}]", 400, "PGRST102"},
             Refusal{"POST", "rpc/f", "", "[]", 400, "PGRST102"},
             Refusal{"PATCH", "items", "", "{\"a\":1}", 400, "21000"},
             Refusal{"DELETE", "items", "", "", 400, "21000"},
             Refusal{"DELETE", "items", "id=eq.1&limit=1", "", 400, "PGRST100"},
             Refusal{"POST", "items", "id=eq.1", "{}", 400, "PGRST100"},
             Refusal{"PUT", "rpc/f", "", "{}", 405, "PGRST101"},
             Refusal{"PUT", "items", "", "{}", 405, "PGRST117"},
             Refusal{"GET", "", "", "", 404, "PGRST125"},
             Refusal{"GET", "a/b", "", "", 404, "PGRST125"},
         }) {
        const auto refused = parseRestRequest(request(r.method, r.path, r.query, {}, r.body));
        ASSERT_FALSE(refused.ok()) << r.method.constData() << " " << r.body.constData();
        EXPECT_EQ(refused.error().status, r.status) << r.body.constData();
        EXPECT_EQ(refused.error().code.toStdString(), r.code) << r.body.constData();
    }
}

// `or=(or(or(...(id.eq.1)...)))` with `depth` groups.
QByteArray nestedOr(int depth)
{
    // For depth 3: "(or" twice, then "(id.eq.1", then three ')' gives "or=(or(or(id.eq.1)))".
    // depth counts the group after "or=" too, so it must be at least 1.
    return "or=" + QByteArray("(or").repeated(depth - 1) + "(id.eq.1" + QByteArray(depth, ')');
}

TEST(LogicTrees, NestAtMostToTheLimit)
{
    // Exactly kMaxLogicDepth levels must still parse, so the limit is inclusive.
    const auto deepest = get(nestedOr(kMaxLogicDepth));
    ASSERT_TRUE(deepest.ok()) << deepest.error().message.toStdString();
    // One more level, or thousands (which once overflowed the reader's stack), are refused
    // as a malformed query, without reading further.
    for (const int depth : {kMaxLogicDepth + 1, 20000, 200000}) {
        const auto parsed = get(nestedOr(depth));
        ASSERT_FALSE(parsed.ok()) << depth;
        EXPECT_EQ(parsed.error().status, 400);
        EXPECT_EQ(parsed.error().code, "PGRST100");
        EXPECT_TRUE(parsed.error().message.contains("nested deeper than")) << depth;
        // Each refusal also carries a hint, besides the 400 PGRST100 code and a message naming the
        // depth rule.
        EXPECT_TRUE(parsed.error().hint.has_value());
    }
    // Depth counts nesting, not groups side by side.
    const QByteArray wide = "and=(" + QByteArray("or(a.eq.1,b.eq.2),").repeated(200) + "c.eq.3)";
    EXPECT_TRUE(get(wide).ok());
}

TEST(QueryString, LongerThanTheLimitIsRefused)
{
    // queryBytes is set directly rather than by building a huge query. The size rule is checked
    // against this count, not against the decoded pairs: exactly kMaxQueryBytes passes, one byte
    // more is refused with details.
    HttpInput input = request("GET", QStringLiteral("items"), "id=eq.1");
    input.queryBytes = kMaxQueryBytes;
    EXPECT_TRUE(parseRestRequest(input).ok());
    input.queryBytes = kMaxQueryBytes + 1;
    const auto refused = parseRestRequest(input);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().status, 400);
    EXPECT_EQ(refused.error().code, "PGRST100");
    EXPECT_TRUE(refused.error().details.has_value());
}

TEST(Errors, RenderInPostgrestShape)
{
    // toJson emits compact JSON with its keys in sorted order, the PGRST100 code, and null for a
    // hint that was never given.
    RestError error = RestError::parse("failed", "why");
    EXPECT_EQ(error.toJson(),
              R"({"code":"PGRST100","details":"why","hint":null,"message":"failed"})");
}
