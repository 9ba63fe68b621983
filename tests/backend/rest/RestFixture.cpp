/*
 * Supports the REST tests that call the handler in-process rather than over HTTP. send() builds
 * the claims JSON from an As (role, plus sub when set), decodes the raw query as the server would,
 * and hands both to one process-wide RestHandler on the test database's connection. SetUpTestSuite
 * seeds the two owners, each its own salon, that the tests act as. sql, script and count run
 * superuser SQL for set-up and checks. Reply turns the handler's answer into JSON and headers.
 */
#include "tests/backend/rest/RestFixture.h"

#include "backend/gateway/rest/RestRequestParser.h"
#include "tests/support/TestDatabase.h"

#include <QUrl>

namespace brisq::server::rest::test {

using brisq::test::TestDatabase;

// Fixed ids, so every run refers to the same seeded owners; each is used both as the professional
// id and as the salon id.
const QString RestFixture::kOwnerA = QStringLiteral("0a0a0a0a-0000-4000-8000-00000000000a");
const QString RestFixture::kOwnerB = QStringLiteral("0b0b0b0b-0000-4000-8000-00000000000b");

// An object or array body is returned as parsed. Anything else is wrapped in brackets and its
// first element is taken, so a bare scalar body such as 42 or null is read as that value.
QJsonValue Reply::json() const
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (document.isObject())
        return document.object();
    if (document.isArray())
        return document.array();
    return QJsonDocument::fromJson("[" + body + "]").array().first();
}

// Returns the first header whose name matches case-insensitively, or an empty array when none
// does.
QByteArray Reply::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

// A function-local static builds one handler on first use and shares it across all tests in the
// process.
RestHandler &RestFixture::handler()
{
    static RestHandler instance;
    return instance;
}

void RestFixture::SetUpTestSuite()
{
    // `on conflict do nothing` lets the seed run again on a database that already has the owners.
    sql(QStringLiteral("insert into public.professionals (id, role, salon_id, business_name) "
                       "values ($1, 'owner', $1, 'Salon A'), ($2, 'owner', $2, 'Salon B') "
                       "on conflict (id) do nothing"),
        {kOwnerA, kOwnerB});
}

Reply RestFixture::send(const QByteArray &method, const QString &path, const QByteArray &rawQuery,
                        const QByteArray &body, const As &as,
                        QList<QPair<QByteArray, QByteArray>> headers)
{
    // A missing sub is left out of the claims rather than sent empty, which is how the anon and
    // service callers run without a user.
    QJsonObject claims{{QStringLiteral("role"), as.role}};
    if (!as.sub.isEmpty())
        claims.insert(QStringLiteral("sub"), as.sub);
    const HttpInput input{method, path, decodeQueryString(rawQuery), std::move(headers), body};
    const RestResponse response = handler().handle(
        TestDatabase::instance().connection(), input,
        RequestAuth{as.role, QJsonDocument(claims).toJson(QJsonDocument::Compact)});
    return Reply{response.status, response.body, response.headers};
}

DbResult RestFixture::sql(const QString &statement, const QVariantList &params)
{
    return TestDatabase::instance().exec(statement, params);
}

void RestFixture::script(const QString &statements)
{
    const DbResult result = TestDatabase::instance().connection().execScript(statements);
    ASSERT_TRUE(result.ok()) << result.error().message.toStdString();
}

qint64 RestFixture::count(const QString &table, const QString &condition,
                          const QVariantList &params)
{
    // The table and condition are pasted into the SQL text, and only `params` are bound. A result
    // without a scalar reads as -1.
    return sql(QStringLiteral("select count(*) from %1 where %2").arg(table, condition), params)
        .scalar()
        .value_or(QStringLiteral("-1"))
        .toLongLong();
}

QByteArray encode(const QString &value)
{
    return QUrl::toPercentEncoding(value);
}

} // namespace brisq::server::rest::test
