-- The schema that holds what the access policies and triggers need but the REST interface
-- must not expose: helper functions and the private columns of professionals. Only the
-- `public` schema is served over REST, so nothing here can be called or read by name from
-- outside; the signed-in role only needs USAGE to evaluate the policies that call into it.
create schema if not exists private;
revoke all on schema private from public;
grant usage on schema private to authenticated, service_role;
-- Functions made here are callable only by the roles they are granted to.
alter default privileges in schema private revoke execute on functions from public;

-- Reading values out of sign-up metadata (jsonb) without ever failing the sign-up on a value
-- of the wrong kind: each returns null when the value is absent or not of the expected kind.
create function private.json_list(value jsonb) returns jsonb
language sql immutable
set search_path = ''
as $$
  select case when jsonb_typeof(value) = 'array' then value end
$$;

create function private.json_bool(value jsonb) returns boolean
language sql immutable
set search_path = ''
as $$
  select case when jsonb_typeof(value) = 'boolean' then (value #>> '{}')::boolean end
$$;

create function private.json_number(value jsonb) returns double precision
language sql immutable
set search_path = ''
as $$
  select case when jsonb_typeof(value) = 'number' then (value #>> '{}')::double precision end
$$;

-- An integer within [low, high], else null (birth month and day of client profiles).
create function private.json_int_between(value jsonb, low integer, high integer) returns integer
language sql immutable
set search_path = ''
as $$
  select case
    when jsonb_typeof(value) = 'number'
         and (value #>> '{}')::numeric between low and high
         and (value #>> '{}')::numeric = trunc((value #>> '{}')::numeric)
    then (value #>> '{}')::integer
  end
$$;

-- An instant as UTC ISO-8601 text with microseconds ("2025-03-14T10:00:00.000000Z").
create function private.iso_utc(value timestamptz) returns text
language sql stable
set search_path = ''
as $$
  select to_char(value at time zone 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.US"Z"')
$$;
