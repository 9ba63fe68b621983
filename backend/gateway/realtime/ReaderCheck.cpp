#include "backend/gateway/realtime/ReaderCheck.h"

#include <QCryptographicHash>

namespace brisq::server::realtime {

namespace {

// The body's quote, which no check may contain.
const QLatin1String kQuote("$brisq_reader_check$");

// Switching roles needs the session user (the gateway's owner connection); the role is
// reset after each reader, and every setting is local to the statement's transaction. %1 is
// the function's name, %2 the check; $1 in the check is p_args. Readers whose share key and
// database group (p_groups, by position) are both equal take the answer checked for the first
// of them. Stable, so every query in it sees the calling statement's snapshot: the groups and
// the checks are made on the same row.
const char *const kDefinition = R"sql(
create or replace function pg_temp.%1(p_args jsonb, p_readers jsonb, p_groups text[])
returns boolean[] language plpgsql stable as $brisq_reader_check$
declare
    answers boolean[] := '{}';
    decided jsonb := '{}';
    reader jsonb;
    position bigint;
    shared text;
    visible boolean;
begin
    for reader, position in
        select r.value, r.ordinality
          from pg_catalog.jsonb_array_elements(p_readers) with ordinality r
         order by r.ordinality
    loop
        shared := (reader ->> 'share') || E'\n' || p_groups[position];
        if shared is not null and decided ? shared then
            answers := answers || (decided ->> shared)::boolean;
            continue;
        end if;
        visible := false;
        if reader ->> 'role' in ('anon', 'authenticated', 'service_role') then
            begin
                perform pg_catalog.set_config('role', reader ->> 'role', true),
                        pg_catalog.set_config('request.jwt.claims', (reader -> 'claims')::text,
                                              true),
                        pg_catalog.set_config('request.jwt.claim.sub',
                                              coalesce(reader -> 'claims' ->> 'sub', ''), true),
                        pg_catalog.set_config('request.jwt.claim.role', reader ->> 'role', true);
                visible := (%2);
                perform pg_catalog.set_config('role', 'none', true);
            exception when others then
                visible := false;
            end;
        end if;
        visible := coalesce(visible, false);
        if shared is not null then
            decided := decided || pg_catalog.jsonb_build_object(shared, visible);
        end if;
        answers := answers || visible;
    end loop;
    return answers;
end
$brisq_reader_check$
)sql";

QString functionName(const QString &check)
{
    return QStringLiteral("brisq_may_see_") +
           QString::fromLatin1(QCryptographicHash::hash(check.toUtf8(), QCryptographicHash::Sha256)
                                   .toHex()
                                   .left(24));
}

bool isMissingFunction(const DbResult &result)
{
    if (result.ok())
        return false;
    const QString &code = result.error().sqlState;
    return code == QLatin1String("42883") || code == QLatin1String("3F000");
}

} // namespace

QString readersMaySee(const QString &check, int argsParam, int readersParam,
                      const QString &groups)
{
    return QStringLiteral("pg_temp.%1($%2::jsonb, $%3::jsonb, %4)")
        .arg(functionName(check))
        .arg(argsParam)
        .arg(readersParam)
        .arg(groups);
}

DbResult execReaderCheck(DbConnection &db, const QString &check, const QString &sql,
                         const QVariantList &params)
{
    DbResult result = db.exec(sql, params);
    if (!isMissingFunction(result))
        return result;
    if (check.contains(kQuote))
        return DbResult::failure(
            DbError{QStringLiteral("42602"),
                    QStringLiteral("a reader check cannot hold %1").arg(kQuote),
                    {},
                    {}});
    const DbResult defined =
        db.exec(QString::fromUtf8(kDefinition).arg(functionName(check), check));
    if (!defined.ok())
        return defined;
    return db.exec(sql, params);
}

} // namespace brisq::server::realtime
