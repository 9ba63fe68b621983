#include "backend/gateway/realtime/ReaderCheck.h"

namespace brisq::server::realtime {

namespace {

// Switching roles needs the session user (the gateway's owner connection); the role is
// reset after each reader, and every setting is local to the statement's transaction.
const char *const kDefinition = R"sql(
create or replace function pg_temp.brisq_readers_may_see(p_check text, p_args jsonb,
                                                         p_readers jsonb)
returns boolean[] language plpgsql volatile as $$
declare
    answers boolean[] := '{}';
    reader jsonb;
    visible boolean;
begin
    for reader in
        select r.value from pg_catalog.jsonb_array_elements(p_readers) with ordinality r
         order by r.ordinality
    loop
        visible := false;
        if reader ->> 'role' in ('anon', 'authenticated', 'service_role') then
            begin
                perform pg_catalog.set_config('role', reader ->> 'role', true),
                        pg_catalog.set_config('request.jwt.claims', (reader -> 'claims')::text,
                                              true),
                        pg_catalog.set_config('request.jwt.claim.sub',
                                              coalesce(reader -> 'claims' ->> 'sub', ''), true),
                        pg_catalog.set_config('request.jwt.claim.role', reader ->> 'role', true);
                execute p_check into visible using p_args;
                perform pg_catalog.set_config('role', 'none', true);
            exception when others then
                visible := false;
            end;
        end if;
        answers := answers || coalesce(visible, false);
    end loop;
    return answers;
end
$$
)sql";

bool isMissingFunction(const DbResult &result)
{
    if (result.ok())
        return false;
    const QString &code = result.error().sqlState;
    return code == QLatin1String("42883") || code == QLatin1String("3F000");
}

} // namespace

QString readersMaySee(int checkParam, int argsParam, int readersParam)
{
    return QStringLiteral("pg_temp.brisq_readers_may_see($%1, $%2::jsonb, $%3::jsonb)")
        .arg(checkParam)
        .arg(argsParam)
        .arg(readersParam);
}

DbResult execReaderCheck(DbConnection &db, const QString &sql, const QVariantList &params)
{
    DbResult result = db.exec(sql, params);
    if (!isMissingFunction(result))
        return result;
    const DbResult defined = db.exec(QString::fromUtf8(kDefinition));
    if (!defined.ok())
        return defined;
    return db.exec(sql, params);
}

} // namespace brisq::server::realtime
