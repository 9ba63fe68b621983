/*
 * Works out which token claims the database's policies, functions and views read, so that readers
 * can be grouped by those claims alone. readPolicyClaims gathers every expression text, and
 * claimsReadIn scans each one with the readers() patterns. It collects the claims they name and
 * blanks each match, then tests what is left against unfollowed(); one hit there switches the
 * result to everything and stops the scan. groupKey and shareKey then build byte keys from a role
 * and the chosen claims.
 */
#include "backend/gateway/realtime/PolicyClaims.h"

#include <QJsonDocument>
#include <QRegularExpression>

#include <atomic>

namespace brisq::server::realtime {

namespace {

// Shared by every reading, failed ones included, so versions rise across threads without a lock;
// the first reading gets 1.
std::atomic<quint64> lastVersion{0};

constexpr auto kOptions = QRegularExpression::CaseInsensitiveOption;

// How the claims are read, each naming one claim. A quoted name must not be followed by a
// doubled quote, so "'a''b'" is never read as "a".
struct Reader {
    QRegularExpression pattern;
    QString claim; // empty: the pattern's first capture names it
};

const QList<Reader> &readers()
{
    // A function-local static is built once, on first use, even under concurrent calls.
    static const QList<Reader> list{
        {QRegularExpression(QStringLiteral(R"(auth\s*\.\s*uid\s*\(\s*\))"), kOptions),
         QStringLiteral("sub")},
        {QRegularExpression(QStringLiteral(R"(auth\s*\.\s*role\s*\(\s*\))"), kOptions),
         QStringLiteral("role")},
        {QRegularExpression(QStringLiteral(R"(auth\s*\.\s*email\s*\(\s*\))"), kOptions),
         QStringLiteral("email")},
        {QRegularExpression(QStringLiteral(R"(auth\s*\.\s*jwt\s*\(\s*\)\s*->>?\s*'([^']*)'(?!'))"),
                            kOptions),
         {}},
        {QRegularExpression(
             QStringLiteral(R"(current_setting\s*\(\s*'request\.jwt\.claim\.([^']*)'(?!'))"),
             kOptions),
         {}},
    };
    return list;
}

// Any remaining way to reach the claims: the bare helpers and settings, or a setting read by
// a name that is not written out.
const QRegularExpression &unfollowed()
{
    // Run only on text whose followed reads were already blanked, so any "jwt" left is a read
    // these patterns cannot name, such as a bare auth.jwt().
    static const QRegularExpression pattern(
        QStringLiteral(R"(jwt|current_setting\s*\(\s*[^'\s]|pg_settings)"), kOptions);
    return pattern;
}

} // namespace

QByteArray PolicyClaims::groupKey(const QString &role, const QJsonObject &claims,
                                  const QByteArray &claimsJson) const
{
    // Example: role "authenticated", names [org], claims {"org":"a","sub":"u"} gives
    // "authenticated\n{"org":"a"}".
    QByteArray key = role.toUtf8() + '\n';
    if (everything)
        return key + claimsJson;
    QJsonObject read;
    // A claim missing from the token is left out rather than written as null, so a token without
    // it keys apart from one that has it.
    for (const QString &name : names) {
        if (claims.contains(name))
            read.insert(name, claims.value(name));
    }
    return key + QJsonDocument(read).toJson(QJsonDocument::Compact);
}

QByteArray PolicyClaims::shareKey(const QString &role, const QJsonObject &claims) const
{
    // An empty key means the reader shares its check with no other user.
    if (everything || role != QLatin1String("authenticated") ||
        !claims.value(QLatin1String("sub")).isString())
        return {};
    QJsonObject read;
    for (const QString &name : names) {
        // The user id is dropped so that users differing only in `sub` get equal keys; the
        // database's groups then decide whether they may share.
        if (name != QLatin1String("sub") && claims.contains(name))
            read.insert(name, claims.value(name));
    }
    return role.toUtf8() + '\n' + QJsonDocument(read).toJson(QJsonDocument::Compact);
}

PolicyClaims claimsReadIn(const QStringList &texts)
{
    PolicyClaims found;
    found.everything = false;
    found.version = ++lastVersion;
    // Taken by value because the matches are blanked out of it below.
    for (QString text : texts) {
        for (const Reader &reader : readers()) {
            QRegularExpressionMatchIterator it = reader.pattern.globalMatch(text);
            while (it.hasNext()) {
                const QRegularExpressionMatch match = it.next();
                found.names.append(reader.claim.isEmpty() ? match.captured(1) : reader.claim);
            }
            // Replaced by a space, not removed, so the text on either side cannot join into a new
            // match; without this, unfollowed() would find "jwt" in every followed auth.jwt()
            // read.
            text.replace(reader.pattern, QStringLiteral(" "));
        }
        // Example: "auth.jwt() ->> 'org'" yields org and leaves " ", which passes; "auth.jwt()"
        // alone matches no reader and fails here.
        if (unfollowed().match(text).hasMatch()) {
            found.everything = true;
            found.names.clear();
            return found;
        }
    }
    // Sorted and made distinct, as the header promises for `names`.
    found.names.sort();
    found.names.removeDuplicates();
    return found;
}

PolicyClaims readPolicyClaims(DbConnection &db)
{
    // The auth helpers are left out because their own bodies read the claims whole and would
    // always force everything.
    const DbResult result = db.exec(QStringLiteral(
        "select coalesce(pg_catalog.pg_get_expr(p.polqual, p.polrelid), '') || ' ' ||"
        " coalesce(pg_catalog.pg_get_expr(p.polwithcheck, p.polrelid), '')"
        " from pg_catalog.pg_policy p"
        " union all"
        " select coalesce(f.prosrc, '') || ' ' ||"
        " coalesce(pg_catalog.pg_get_function_sqlbody(f.oid), '')"
        " from pg_catalog.pg_proc f join pg_catalog.pg_namespace n on n.oid = f.pronamespace"
        " where n.nspname not in ('pg_catalog', 'information_schema')"
        " and n.nspname not like 'pg\\_temp\\_%' and n.nspname not like 'pg\\_toast%'"
        " and not (n.nspname = 'auth' and f.proname in ('jwt', 'uid', 'role', 'email'))"
        " union all"
        " select coalesce(pg_catalog.pg_get_viewdef(c.oid), '')"
        " from pg_catalog.pg_class c join pg_catalog.pg_namespace n on n.oid = c.relnamespace"
        " where c.relkind in ('v', 'm') and n.nspname not in ('pg_catalog', 'information_schema')"));
    // A failed query still takes a new version, so readings stay distinct.
    if (!result.ok())
        return PolicyClaims{true, {}, ++lastVersion};
    QStringList texts;
    for (qsizetype row = 0; row < result.rowCount(); ++row)
        texts.append(result.value(row, 0).value_or(QString()));
    return claimsReadIn(texts);
}

} // namespace brisq::server::realtime
