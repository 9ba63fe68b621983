/*
 * Builds the shared test world for the schema tests and runs SQL as chosen people against it. Each
 * Actor maps to a fixed account id, and tags such as ":OA" in SQL text are swapped for those ids
 * before anything runs. seedSalons empties the public and private tables and then fills them
 * again. After that, runAs, runAsAccount and runAsStorageService send SQL through
 * server::runAsRequest under a role and claims built from the actor. scalar reads directly on the
 * test connection, with no request role, for checks that must see every row.
 */
#include "tests/backend/schema/SchemaFixture.h"

#include "backend/db/RequestScope.h"
#include "tests/support/TestDatabase.h"

#include <QHash>

#include <gtest/gtest.h>

namespace brisq::test::schema {

using server::DbResult;

namespace {

// Built once on first call and shared by every test; Anonymous and Service have no entry, so
// looking them up yields an empty QString.
const QHash<Actor, QString> &accountIds()
{
    static const QHash<Actor, QString> ids{
        {Actor::OwnerA, QStringLiteral("11111111-0000-4000-8000-000000000001")},
        {Actor::EmployeeA, QStringLiteral("11111111-0000-4000-8000-000000000002")},
        {Actor::CollaboratorA, QStringLiteral("11111111-0000-4000-8000-000000000003")},
        {Actor::ArchivedA, QStringLiteral("11111111-0000-4000-8000-000000000004")},
        {Actor::OwnerB, QStringLiteral("22222222-0000-4000-8000-000000000001")},
        {Actor::EmployeeB, QStringLiteral("22222222-0000-4000-8000-000000000002")},
        {Actor::Client, QStringLiteral("33333333-0000-4000-8000-000000000001")},
        {Actor::OtherClient, QStringLiteral("33333333-0000-4000-8000-000000000002")},
    };
    return ids;
}

// The seed names accounts by tag; tags are replaced by the ids above. It starts from empty
// tables, so every test of a program sees the same rows whatever ran before it.
const char *const kSeed = R"sql(
do $$
begin
  execute (select 'truncate auth.users, storage.objects, '
                  || string_agg(format('%I.%I', schemaname, tablename), ', ') || ' cascade'
             from pg_tables where schemaname in ('public', 'private'));
end
$$;
insert into auth.users (id, email, raw_user_meta_data) values
  (':OA', 'owner-a@test.local', '{"account_type": "pro", "role": "owner", "business_name": "Salon A", "market": "ci", "cedula": "CED-A"}'),
  (':OB', 'owner-b@test.local', '{"account_type": "pro", "role": "owner", "business_name": "Salon B", "market": "cr"}'),
  (':CL', 'client@test.local', '{"account_type": "client", "full_name": "Client One", "phone": "0101"}'),
  (':C2', 'client2@test.local', '{"account_type": "client", "full_name": "Client Two"}'),
  (':EA', 'employee-a@test.local', '{"account_type": "staff"}'),
  (':CA', 'collaborator-a@test.local', '{"account_type": "staff"}'),
  (':XA', 'former-a@test.local', '{"account_type": "staff"}'),
  (':EB', 'employee-b@test.local', '{"account_type": "staff"}');
insert into public.professionals (id, salon_id, role, full_name, email, active, archived) values
  (':EA', ':OA', 'employee', 'Employee A', 'employee-a@test.local', true, false),
  (':CA', ':OA', 'collaborator', 'Collaborator A', 'collaborator-a@test.local', true, false),
  (':XA', ':OA', 'employee', 'Former A', 'former-a@test.local', false, true),
  (':EB', ':OB', 'employee', 'Employee B', 'employee-b@test.local', true, false);
update public.professionals set personal_phone = '0700' where id = ':EA';
insert into public.appointments
  (id, pro_id, employee_id, client_id, client_name, appointment_date, duration, buffer_time, status)
values
  ('a1', ':OA', ':EA', ':CL', 'Client One', '2030-01-07T09:00:00Z', 30, 0, 'confirmed'),
  ('a2', ':OA', ':CA', '', 'Walk-in', '2030-01-07T10:00:00Z', 30, 0, 'confirmed'),
  ('a3', ':OA', ':OA', ':CL', 'Client One', '2030-01-07T11:00:00Z', 30, 0, 'confirmed'),
  ('b1', ':OB', ':EB', ':C2', 'Client Two', '2030-01-07T09:00:00Z', 30, 0, 'confirmed');
insert into public.slot_locks (pro_id, employee_id, client_id, slot_start, expires_at) values
  (':OA', ':EA', ':CL', '2030-01-08T09:00:00Z', now() - interval '1 minute'),
  (':OB', '', ':C2', '2030-01-08T09:00:00Z', now() + interval '3 minutes');
insert into public.appointment_change_requests (id, appointment_id, client_id, pro_id, status) values
  ('r1', 'a1', ':CL', ':EA', 'pending'),
  ('r2', 'b1', ':C2', ':EB', 'pending');
insert into public.services (id, pro_id, name) values
  ('sA', ':OA', 'Coupe'), ('sE', ':EA', 'Barbe'), ('sB', ':OB', 'Tresses');
insert into public.unavailabilities (id, pro_id, type, scope) values
  ('uA', ':OA', 'recurring', 'shop'), ('uE', ':EA', 'punctual', 'personal'),
  ('uB', ':OB', 'recurring', 'shop');
insert into public.messages (id, appointment_id, sender_id, sender_role, body) values
  ('mA', 'a1', ':CL', 'client', 'Bonjour'), ('mB', 'b1', ':C2', 'client', 'Hola');
insert into public.message_reports (message_id, reporter_id, reason) values
  ('mA', ':EA', 'spam'), ('mB', ':OB', null);
insert into public.client_notifications (id, client_id, pro_id, type, data, resolved) values
  ('cnA', ':CL', ':EA', 'reschedule_request', '{"requestId": "r1"}', false),
  ('cnB', ':C2', ':OB', 'price_set', '{}', null);
insert into public.pro_notifications (id, pro_id, employee_id, type) values
  ('pnE', ':OA', ':EA', 'new_appointment'), ('pnC', ':OA', ':CA', 'new_appointment'),
  ('pnB', ':OB', ':EB', 'new_appointment');
insert into public.reviews (pro_id, rating) values (':OA', 5), (':OB', 4);
insert into public.loyalty (pro_id, client_id, visit_count) values (':OA', ':CL', 2), (':OB', ':C2', 1);
insert into public.loyalty_claims (pro_id, reward_type) values (':OA', 'free_service'), (':OB', 'discount');
insert into public.loyalty_settings (pro_id, active) values (':OA', true), (':EA', false), (':OB', true);
insert into public.reactivation_settings (pro_id) values (':OA'), (':EA'), (':OB');
insert into public.pro_campaigns (pro_id, title) values (':OA', 'A'), (':OB', 'B');
insert into public.client_notes (id, pro_id, client_id, text, author_id) values
  ('nE', ':OA', ':CL', 'note E', ':EA'), ('nO', ':OA', ':CL', 'note O', ':OA'),
  ('nB', ':OB', ':C2', 'note B', ':OB');
insert into public.fcm_tokens (user_id, token, app) values
  (':OA', 'tok-oa', 'pro'), (':EA', 'tok-ea', 'pro'), (':CL', 'tok-cl', 'client');
delete from public.geo_regions;
insert into public.geo_regions (market, level1, level2, level3) values
  ('ci', 'Abidjan', 'Cocody', 'Riviera'), ('cr', 'San José', 'Escazú', 'San Rafael');
insert into public.client_favorites (client_id, pro_id) values (':CL', ':OA'), (':C2', ':OB');
insert into public.client_sub_profiles (client_id, name, type) values
  (':CL', 'Rex', 'pet'), (':C2', 'Ana', 'child');
insert into public.loyalty_points (pro_id, client_id, points, kind) values
  (':OA', ':CL', 10, 'earn'), (':OB', ':C2', 5, 'earn');
insert into public.reactivation_offers (pro_id, client_id) values (':OA', ':CL'), (':OB', ':C2');
insert into public.client_offers (pro_id, client_id, kind) values
  (':OA', ':CL', 'campaign'), (':OB', ':C2', 'campaign');
insert into public.exclusive_slots (pro_id, starts_at, ends_at) values
  (':OA', '2030-01-09T09:00:00Z', '2030-01-09T10:00:00Z'),
  (':OB', '2030-01-09T09:00:00Z', '2030-01-09T10:00:00Z');
insert into public.freed_slot_offers (appointment_id, pro_id) values ('a2', ':OA'), ('b1', ':OB');
)sql";

// Produces the JSON claims for the request. Only signed-in actors carry a "sub", which is their
// account id; Anonymous and Service send only a role.
QByteArray claimsOf(Actor actor)
{
    switch (actor) {
    case Actor::Anonymous:
        return QByteArrayLiteral(R"({"role":"anon"})");
    case Actor::Service:
        return QByteArrayLiteral(R"({"role":"service_role"})");
    default:
        return QStringLiteral(R"({"sub":"%1","role":"authenticated"})")
            .arg(accountId(actor))
            .toUtf8();
    }
}

// Must agree with claimsOf, because each request is given both the role and the claims, and each
// reports the same role for the same actor.
QString roleOf(Actor actor)
{
    switch (actor) {
    case Actor::Anonymous:
        return QStringLiteral("anon");
    case Actor::Service:
        return QStringLiteral("service_role");
    default:
        return QStringLiteral("authenticated");
    }
}

} // namespace

// Returns an empty string for an actor without an id, such as Anonymous or Service, because
// QHash::value gives a default QString for a missing key.
QString accountId(Actor actor)
{
    return accountIds().value(actor);
}

// Gives a readable name for SCOPED_TRACE messages; "?" is only reached by a value outside the
// enum.
const char *actorName(Actor actor)
{
    switch (actor) {
    case Actor::OwnerA:
        return "owner A";
    case Actor::EmployeeA:
        return "employee A";
    case Actor::CollaboratorA:
        return "collaborator A";
    case Actor::ArchivedA:
        return "archived member A";
    case Actor::OwnerB:
        return "owner B";
    case Actor::EmployeeB:
        return "employee B";
    case Actor::Client:
        return "client";
    case Actor::OtherClient:
        return "other client";
    case Actor::Anonymous:
        return "anonymous";
    case Actor::Service:
        return "service";
    }
    return "?";
}

// Replaces the text wherever it appears, including inside quoted literals. For example, "where id
// = ':OA'" becomes "where id = '11111111-0000-4000-8000-000000000001'". Bound parameters are never
// touched, so tests pass accountId() in params themselves.
QString withAccountIds(QString sql)
{
    const QList<std::pair<const char *, Actor>> tags{
        {":OA", Actor::OwnerA},    {":EA", Actor::EmployeeA},  {":CA", Actor::CollaboratorA},
        {":XA", Actor::ArchivedA}, {":OB", Actor::OwnerB},     {":EB", Actor::EmployeeB},
        {":CL", Actor::Client},    {":C2", Actor::OtherClient}};
    // The order of tags does not matter: each tag is distinct, and no id contains a colon, so one
    // replacement cannot create another tag.
    for (const auto &[tag, actor] : tags)
        sql.replace(QLatin1String(tag), accountId(actor));
    return sql;
}

// Run from each test's SetUp so that every test starts from the same rows.
void seedSalons()
{
    // The seed holds many statements in one text, so it goes through execScript on the raw
    // connection as a whole script.
    const DbResult seeded =
        TestDatabase::instance().connection().execScript(withAccountIds(QString::fromUtf8(kSeed)));
    // ASSERT_TRUE in a void function only returns from seedSalons, but the failure still marks the
    // current test as failed.
    ASSERT_TRUE(seeded.ok()) << seeded.error().message.toStdString();
}

namespace {

// Every role-based call passes through here. The prelude, if any, and then the SQL run in one
// runAsRequest call under the given role and claims. The result returned is that of the last
// statement run.
DbResult runRequest(const QString &role, const QByteArray &claims, const QString &sql,
                    const QVariantList &params, Commit commit, const QString &prelude = {})
{
    DbResult result;
    const server::Expected<void, server::DbError> ran = server::runAsRequest(
        TestDatabase::instance().connection(), role, claims, [&](server::DbConnection &connection) {
            // When the prelude fails, its error becomes the result and the SQL is not run at all.
            if (!prelude.isEmpty()) {
                result = connection.exec(prelude);
                if (!result.ok())
                    return false;
            }
            // Tags are replaced here, so callers may write ":OA" in the SQL they pass.
            result = connection.exec(withAccountIds(sql), params);
            // Returns true only when the caller asked for Commit::Yes and the statement succeeded;
            // every other case returns false.
            return commit == Commit::Yes && result.ok();
        });
    // When the request itself fails, its error replaces whatever the statement returned.
    if (!ran.ok())
        return DbResult::failure(ran.error());
    return result;
}

} // namespace

DbResult runAs(Actor actor, const QString &sql, const QVariantList &params, Commit commit)
{
    return runRequest(roleOf(actor), claimsOf(actor), sql, params, commit);
}

// The prelude is passed to set_config with is_local set to true, so the setting holds only for
// this request's transaction. This path never asks for a commit.
DbResult runAsStorageService(Actor actor, const QString &sql)
{
    return runRequest(roleOf(actor), claimsOf(actor), sql, {}, Commit::No,
                      QStringLiteral("select set_config('storage.allow_delete_query', 'true', true)"));
}

// Used for accounts that have no Actor, such as clients a test creates itself. It always uses the
// authenticated role, with the given id as "sub".
DbResult runAsAccount(const QString &accountId, const QString &sql, const QVariantList &params,
                      Commit commit)
{
    return runRequest(
        QStringLiteral("authenticated"),
        QStringLiteral(R"({"sub":"%1","role":"authenticated"})").arg(accountId).toUtf8(), sql,
        params, commit);
}

// Runs on the test connection with no request role, so it reads rows that the actors could not
// see. Tags are not replaced here, so callers wrap the SQL in withAccountIds or pass ids as
// params.
QString scalar(const QString &sql, const QVariantList &params)
{
    const DbResult result = TestDatabase::instance().exec(sql, params);
    // When scalar() yields no value, the result is an empty string rather than an error.
    return result.scalar().value_or(QString());
}

} // namespace brisq::test::schema
