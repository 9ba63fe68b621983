-- What a hosted project provides before any application migration: the API roles, the
-- extensions schema, and the default grants. Roles are cluster-wide, so every statement here
-- tolerates a cluster where another database already made them.
do $$
begin
  if not exists (select from pg_roles where rolname = 'anon') then
    create role anon nologin noinherit;
  end if;
  if not exists (select from pg_roles where rolname = 'authenticated') then
    create role authenticated nologin noinherit;
  end if;
  if not exists (select from pg_roles where rolname = 'service_role') then
    create role service_role nologin noinherit bypassrls;
  end if;
end
$$;

create schema if not exists extensions;
create extension if not exists pgcrypto with schema extensions;
create extension if not exists unaccent with schema extensions;
grant usage on schema extensions to anon, authenticated, service_role;

-- As on a hosted project, unqualified names find the extensions (the gateway and migrations
-- connect as postgres).
alter role postgres set search_path = "$user", public, extensions;
set search_path = "$user", public, extensions;

-- The API roles reach public; row-level security policies decide what they see.
grant usage on schema public to anon, authenticated, service_role;
alter default privileges for role postgres in schema public
  grant all on tables to anon, authenticated, service_role;
alter default privileges for role postgres in schema public
  grant all on sequences to anon, authenticated, service_role;
alter default privileges for role postgres in schema public
  grant execute on functions to anon, authenticated, service_role;
