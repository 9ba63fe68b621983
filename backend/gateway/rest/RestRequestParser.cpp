/*
 * Turns one raw HTTP request for /rest/v1 into a RestRequest or a PostgREST-style RestError,
 * without touching the database. parseRestRequest checks the query length, splits the path into a
 * table or an rpc function, picks the verb from the method, and reads the Prefer, Accept and Range
 * headers. It then walks the decoded query items in order, handing each to the grammar functions
 * or keeping it for later. Paging from the Range header and from limit/offset is merged into one
 * offset and limit. The JSON body is read last, once the verb says whether it may be an array. The
 * first error met ends parsing and is returned as is.
 */
#include "backend/gateway/rest/RestRequestParser.h"

#include "backend/gateway/rest/QueryGrammar.h"
#include "backend/gateway/rest/RestLimits.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace brisq::server::rest {

namespace {

// Collects every header whose name matches case-insensitively and joins their values with commas,
// the way repeated HTTP headers combine. With none it yields an empty array, which every caller
// treats as the header being absent.
QByteArray headerValue(const HttpInput &input, QByteArrayView name)
{
    QByteArrayList values;
    for (const auto &[key, value] : input.headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            values.append(value);
    return values.join(',');
}

// HEAD is GET without a body; functions take GET too (for those that are not volatile,
// decided once the function is known).
Expected<Verb, RestError> verbOf(const HttpInput &input, bool isFunction)
{
    // Upper-casing makes `head` and `HEAD` the same. HEAD then takes GET's path here, while
    // parseRestRequest records headOnly from the original method.
    QByteArray method = input.method.toUpper();
    if (method == "HEAD")
        method = "GET";
    if (isFunction) {
        // Any method but POST or GET on rpc/ is refused before the function is looked up.
        if (method == "POST" || method == "GET")
            return Verb::Call;
        return RestError{405,
                         QStringLiteral("PGRST101"),
                         QStringLiteral("Functions are called with POST or GET"),
                         {},
                         {}};
    }
    if (method == "GET")
        return Verb::Read;
    if (method == "POST")
        return Verb::Insert;
    if (method == "PATCH")
        return Verb::Update;
    if (method == "DELETE")
        return Verb::Delete;
    // PUT, OPTIONS and any other method end here.
    return RestError{405,
                     QStringLiteral("PGRST117"),
                     QStringLiteral("Unsupported HTTP method: %1").arg(QString::fromLatin1(method)),
                     {},
                     {}};
}

void applyPreferences(const QByteArray &prefer, RestRequest &request)
{
    // Tokens are compared trimmed and lower-cased, one per comma. When two settle the same thing
    // the later wins, so `count=exact, count=planned` leaves Planned. Nothing resets a field, so
    // anything unmentioned keeps RestRequest's default.
    for (const QByteArray &raw : prefer.split(',')) {
        const QByteArray token = raw.trimmed().toLower();
        if (token == "return=representation")
            request.returning = ReturnPreference::Representation;
        else if (token == "return=minimal" || token == "return=headers-only")
            request.returning = ReturnPreference::Minimal;
        else if (token == "resolution=merge-duplicates")
            request.resolution = Resolution::MergeDuplicates;
        else if (token == "resolution=ignore-duplicates")
            request.resolution = Resolution::IgnoreDuplicates;
        else if (token == "count=exact")
            request.count = CountPreference::Exact;
        else if (token == "count=planned")
            request.count = CountPreference::Planned;
        else if (token == "count=estimated")
            request.count = CountPreference::Estimated;
        else if (token == "missing=default")
            request.missingDefault = true;
        // Other preferences are ignored, as PostgREST does by default.
    }
}

// Which representation the client accepts: false = JSON array, true = one JSON object.
Expected<bool, RestError> singularFromAccept(const QByteArray &accept)
{
    // A missing or blank Accept header means a JSON array.
    if (accept.trimmed().isEmpty())
        return false;
    for (const QByteArray &range : accept.split(',')) {
        const QByteArray type = range.split(';').first().trimmed().toLower();
        if (type == "application/json" || type == "*/*" || type == "application/*")
            return false;
        if (type == "application/vnd.pgrst.object+json" || type == "application/vnd.pgrst.object")
            return true;
    }
    // Reached only when no range is one of the six known types, e.g. `text/csv` alone.
    return RestError{406,
                     QStringLiteral("PGRST107"),
                     QStringLiteral("None of these media types are available: %1")
                         .arg(QString::fromUtf8(accept)),
                     {},
                     {}};
}

// A page of rows by position: lower is the first row's index counted from 0, upper the last one's,
// absent meaning no end.
struct Window {
    qint64 lower = 0;
    std::optional<qint64> upper; // inclusive
};

Window intersect(const Window &a, const Window &b)
{
    // Both bounds tighten: the larger lower and the smaller upper, where an absent upper loses to
    // any given one. Range 0-9 with offset=5&limit=10 (rows 5..14) gives 5..9. The result may have
    // upper below lower, which parseRestRequest turns into a limit of 0.
    Window out{qMax(a.lower, b.lower), a.upper};
    if (b.upper && (!out.upper || *b.upper < *out.upper))
        out.upper = b.upper;
    return out;
}

Expected<Window, RestError> windowFromRangeHeader(const QByteArray &header)
{
    if (header.trimmed().isEmpty())
        return Window{};
    // Only the bare `lower-upper` or `lower-` form matches. At most 18 digits keeps each bound
    // below qint64's maximum, so toLongLong cannot overflow.
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,18})-(\\d{0,18})\\s*$"));
    const auto match = form.match(QString::fromLatin1(header));
    const RestError unsatisfiable{
        416, QStringLiteral("PGRST103"), QStringLiteral("Requested range not satisfiable"), {}, {}};
    // Anything else, such as `-5` or `a-b`, is a 416 rather than being ignored.
    if (!match.hasMatch())
        return unsatisfiable;
    Window window{match.captured(1).toLongLong(), {}};
    if (!match.captured(2).isEmpty()) {
        window.upper = match.captured(2).toLongLong();
        // `5-3` is refused; `5-5` is one row.
        if (*window.upper < window.lower) {
            RestError error = unsatisfiable;
            error.details = QStringLiteral(
                "The lower boundary must be lower than or equal to the upper boundary");
            return error;
        }
    }
    return window;
}

Expected<qint64, RestError> nonNegative(const QString &text, const QString &parameter)
{
    // One to 18 digits: no sign, no empty value, and no overflow in toLongLong. `limit=-1` or
    // `limit=` fails with the parameter's name in the message.
    static const QRegularExpression digits(QStringLiteral("^\\d{1,18}$"));
    if (!digits.match(text).hasMatch())
        return RestError::parse(
            QStringLiteral("failed to parse %1 parameter (%2)").arg(parameter, text),
            QStringLiteral("expecting a non-negative integer"));
    return text.toLongLong();
}

// Every key of any of the objects.
QStringList keysOf(const QJsonArray &rows)
{
    // Keys are gathered in first-seen order with duplicates dropped, so the column list covers
    // every object even when objects differ: [{a},{b,a}] gives a, b.
    QStringList keys;
    for (const QJsonValue &row : rows)
        for (const QString &key : row.toObject().keys())
            if (!keys.contains(key))
                keys.append(key);
    return keys;
}

std::optional<RestError> readBody(const HttpInput &input, RestRequest &request)
{
    const RestError invalid = RestError::body(QStringLiteral("Empty or invalid json"));
    QByteArray body = input.body;
    // A call with no body is a call without arguments, so it parses as an empty object; for other
    // verbs an empty body fails as invalid JSON.
    if (request.verb == Verb::Call && body.trimmed().isEmpty())
        body = QByteArrayLiteral("{}");
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        RestError error = invalid;
        // An empty body is reported without the parser's message.
        if (!body.trimmed().isEmpty())
            error.details = parseError.errorString();
        return error;
    }
    // The text as received is kept, not a re-serialisation; the SQL builder binds it as jsonb.
    request.body = body;
    // One object is one row whatever the verb; its keys are the payload columns, or for a call the
    // argument names.
    if (document.isObject()) {
        request.bodyRows = 1;
        request.payloadKeys = keysOf(QJsonArray{document.object()});
        return std::nullopt;
    }
    // Arrays are accepted only for inserts. An array for an update or a call, or a bare scalar for
    // any verb, is refused.
    if (request.verb != Verb::Insert || !document.isArray())
        return RestError::body(QStringLiteral("The body must be a JSON object"));
    const QJsonArray rows = document.array();
    // Each element is checked so later SQL can treat the array as rows. `[]` passes with zero rows
    // and no keys.
    for (const QJsonValue &row : rows)
        if (!row.isObject())
            return RestError::body(QStringLiteral("Every element of the array must be an object"));
    request.bodyIsArray = true;
    request.bodyRows = rows.size();
    request.payloadKeys = keysOf(rows);
    return std::nullopt;
}

bool hasNul(const QString &text)
{
    // PostgreSQL text cannot hold NUL, so one in a query item is refused up front with the
    // database's own error code.
    return text.contains(QChar(u'\0'));
}

} // namespace

QList<QPair<QString, QString>> decodeQueryString(const QByteArray &raw)
{
    QList<QPair<QString, QString>> items;
    // Empty pieces from `a=1&&b=2` or a trailing `&` are skipped.
    for (const QByteArray &part : raw.split('&')) {
        if (part.isEmpty())
            continue;
        const qsizetype equals = part.indexOf('=');
        auto decode = [](QByteArray text) {
            // '+' becomes a space before percent-decoding, so `%2B` survives as a literal '+'.
            text.replace('+', ' ');
            return QString::fromUtf8(QByteArray::fromPercentEncoding(text));
        };
        // An item with no '=' gets a null value. Otherwise it splits at the first '=' only, so
        // `x=eq.a=b` keeps `eq.a=b` as the value.
        if (equals < 0)
            items.append({decode(part), QString()});
        else
            items.append({decode(part.left(equals)), decode(part.mid(equals + 1))});
    }
    return items;
}

Expected<RestRequest, RestError> parseRestRequest(const HttpInput &input)
{
    // Checked on the encoded length before any item is parsed, so an oversized query costs no
    // parsing.
    if (input.queryBytes > kMaxQueryBytes) {
        RestError error = RestError::parse(
            QStringLiteral("The query string is longer than %1 bytes").arg(kMaxQueryBytes),
            QStringLiteral("It has %1 bytes").arg(input.queryBytes));
        error.hint = QStringLiteral("Send fewer or shorter filters, or pass long lists to a "
                                    "function in the body of POST /rest/v1/rpc/...");
        return error;
    }
    RestRequest request;
    const QStringList segments = input.path.split(u'/');
    const bool isFunction = segments.size() == 2 && segments[0] == u"rpc";
    if (!(segments.size() == 1 || isFunction) || segments.last().isEmpty())
        return RestError{404,
                         QStringLiteral("PGRST125"),
                         QStringLiteral("Invalid path specified in request URL"),
                         {},
                         {}};
    request.target = segments.last();

    auto verb = verbOf(input, isFunction);
    if (!verb.ok())
        return verb.error();
    request.verb = verb.value();
    request.headOnly = input.method.toUpper() == "HEAD";
    // HEAD on a function counts as a GET call too.
    request.callByGet = isFunction && input.method.toUpper() != "POST";
    // Calls count as reads here: they may be filtered and paged, and they skip the whole-table
    // write checks below.
    const bool reads = request.verb == Verb::Read || request.verb == Verb::Call;
    applyPreferences(headerValue(input, "prefer"), request);
    auto singular = singularFromAccept(headerValue(input, "accept"));
    if (!singular.ok())
        return singular.error();
    request.singular = singular.value();

    // The default select is `*`; a `select` item replaces it.
    request.select = {SelectItem{true, {}, {}}};
    Window window;
    // Range applies only to table reads and GET calls; a POST call or a write ignores the header.
    if (request.verb == Verb::Read || request.callByGet) {
        auto range = windowFromRangeHeader(headerValue(input, "range"));
        if (!range.ok())
            return range.error();
        window = range.value();
    }
    Window params;
    bool paged = false;
    std::optional<QStringList> columns;
    // Items are handled in order. A repeated select, order, limit, offset, on_conflict or columns
    // keeps the last one, while filters accumulate.
    for (const auto &[key, value] : input.query) {
        if (hasNul(key) || hasNul(value))
            return RestError{400,
                             QStringLiteral("22021"),
                             QStringLiteral("invalid byte sequence for encoding \"UTF8\": 0x00"),
                             {},
                             {}};
        if (key == u"apikey") {
            continue; // the caller's key, read by the gateway; never a filter
        } else if (key == u"select") {
            auto select = parseSelect(value);
            if (!select.ok())
                return select.error();
            request.select = select.value();
        } else if (key == u"order") {
            auto order = parseOrder(value);
            if (!order.ok())
                return order.error();
            request.order = order.value();
        } else if (key == u"limit" || key == u"offset") {
            auto number = nonNegative(value, key);
            if (!number.ok())
                return number.error();
            // paged records that limit or offset was given at all, so a write sending `limit=0` is
            // still refused below.
            paged = true;
            if (key == u"limit")
                request.limit = number.value();
            else
                params.lower = number.value();
        } else if (key == u"on_conflict") {
            auto names = parseColumnList(value, QStringLiteral("on_conflict parameter"));
            if (!names.ok())
                return names.error();
            request.onConflict = names.value();
        } else if (key == u"columns") {
            auto names = parseColumnList(value, QStringLiteral("columns parameter"));
            if (!names.ok())
                return names.error();
            columns = names.value();
        } else if (request.callByGet) {
            // An argument or a filter: the function's argument names decide.
            request.callItems.append({key, value});
        } else if (isLogicKey(key)) {
            auto tree = parseLogicParameter(key, value);
            if (!tree.ok())
                return tree.error();
            request.where.push_back(std::move(tree).value());
        } else {
            auto field = parseFilterKey(key);
            if (!field.ok())
                return field.error();
            auto filter = parseFilter(field.value(), value);
            if (!filter.ok())
                return filter.error();
            request.where.push_back(Condition{Condition::Kind::Leaf, filter.value(), {}});
        }
    }

    // An insert takes no filters; an update or delete takes filters but no order, limit or offset.
    if (!reads) {
        const bool filtered = !request.where.empty();
        if (paged || !request.order.isEmpty() || (filtered && request.verb == Verb::Insert))
            return RestError::parse(
                QStringLiteral("Filters, order, limit and offset are not supported on this "
                               "request"));
        // As the hosted service does (safeupdate): a whole-table write is refused.
        if (!filtered && (request.verb == Verb::Update || request.verb == Verb::Delete))
            return RestError{400,
                             QStringLiteral("21000"),
                             request.verb == Verb::Update
                                 ? QStringLiteral("UPDATE requires a WHERE clause")
                                 : QStringLiteral("DELETE requires a WHERE clause"),
                             {},
                             {}};
    }
    if (reads) {
        // limit becomes an inclusive upper bound: offset=20&limit=10 is rows 20..29. limit=0 gives
        // upper = lower - 1, an empty page.
        if (request.limit)
            params.upper = params.lower + *request.limit - 1;
        const Window page = intersect(window, params);
        request.offset = page.lower;
        request.limit.reset();
        // A page with no upper bound leaves the limit unset. One whose upper fell below lower is
        // clamped to 0 rows, e.g. Range 0-4 with offset=10.
        if (page.upper)
            request.limit = qMax<qint64>(0, *page.upper - page.lower + 1);
    }
    // A GET call's arguments are still among callItems. It gets an empty object now, replaced once
    // the builder knows which items are arguments.
    if (request.callByGet) {
        request.body = QByteArrayLiteral("{}");
        request.bodyRows = 1;
    } else if (request.verb != Verb::Read && request.verb != Verb::Delete) {
        if (auto error = readBody(input, request))
            return *error;
        // columns= fixes an insert's column list in place of the keys found in the body; for other
        // verbs it is parsed but not applied.
        if (columns && request.verb == Verb::Insert)
            request.payloadKeys = *columns;
    }
    return request;
}

} // namespace brisq::server::rest
