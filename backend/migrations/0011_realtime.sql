-- Realtime capture. Every committed change of a published table is announced on the
-- notification channel "brisq_realtime" with a small JSON payload; the gateway re-reads the row
-- under each subscriber's claims before sending it, so the policies decide who sees what.
-- Payloads carry keys and the columns subscribers filter on, never whole rows:
--   {"schema": "public", "table": "appointments", "type": "INSERT" | "UPDATE" | "DELETE",
--    "commit_timestamp": "2030-01-07T09:00:00.000000Z",
--    "record": {...},        -- INSERT, UPDATE: the new row's captured columns
--    "old_record": {...}}    -- UPDATE, DELETE: the old row's captured columns
-- A payload that would not fit comfortably under the notification size limit is replaced by
-- the same envelope with "truncated": true and no record (the gateway cannot deliver it).
-- Notifications of a rolled-back transaction are never sent.

-- The listed columns of a row (as jsonb), absent columns as null.
create function private.realtime_columns(p_row jsonb, p_columns text[]) returns jsonb
language sql immutable
set search_path = ''
as $$
  select coalesce(jsonb_object_agg(c, p_row -> c), '{}'::jsonb) from unnest(p_columns) c
$$;

-- Row trigger; its arguments name the captured columns (the key first). Definer, so that it
-- runs alike for every writer.
create function private.realtime_capture() returns trigger
language plpgsql security definer
set search_path = ''
as $$
declare
    captured text[] := tg_argv;
    envelope jsonb := jsonb_build_object(
        'schema', tg_table_schema,
        'table', tg_table_name,
        'type', tg_op,
        -- The commit instant is not known inside the transaction; the change's own instant is
        -- the closest value to it.
        'commit_timestamp', private.iso_utc(clock_timestamp()));
    payload jsonb := envelope;
    body text;
begin
    if tg_op <> 'DELETE' then
        payload := payload || jsonb_build_object(
            'record', private.realtime_columns(to_jsonb(new), captured));
    end if;
    if tg_op <> 'INSERT' then
        payload := payload || jsonb_build_object(
            'old_record', private.realtime_columns(to_jsonb(old), captured));
    end if;
    body := payload::text;
    -- The server refuses payloads of 8000 bytes or more, which would fail the write itself.
    if octet_length(body) > 7000 then
        body := (envelope || jsonb_build_object('truncated', true))::text;
    end if;
    perform pg_notify('brisq_realtime', body);
    return null;
end
$$;

create trigger appointments_90_realtime after insert or update or delete on public.appointments
    for each row execute function private.realtime_capture(
        'id', 'pro_id', 'employee_id', 'client_id', 'series_id', 'status');
create trigger messages_90_realtime after insert or update or delete on public.messages
    for each row execute function private.realtime_capture(
        'id', 'appointment_id', 'sender_id', 'sender_role');
create trigger pro_notifications_90_realtime
    after insert or update or delete on public.pro_notifications
    for each row execute function private.realtime_capture(
        'id', 'pro_id', 'employee_id', 'appointment_id', 'type');
create trigger professionals_90_realtime
    after insert or update or delete on public.professionals
    for each row execute function private.realtime_capture(
        'id', 'salon_id', 'role', 'active', 'archived');

-- ---------------------------------------------------------------------------------------------
-- The caller may read the appointment (and so its chat): a member of its salon or its client.
-- False for an appointment that does not exist.
create function private.appointment_readable(p_appointment_id text) returns boolean
language sql stable security definer
set search_path = ''
as $$
  select coalesce((
    select a.pro_id = private.owner_id() or a.client_id = private.me()
      from public.appointments a where a.id = p_appointment_id), false)
$$;

-- Whether the caller (the subscriber's role and claims, set as for a REST request) may see a
-- row of a published table, given the row's captured columns. The gateway asks it for DELETE
-- events, whose row can no longer be read; it states the select policy of each table with the
-- same helpers, and a test holds the two together. Unknown tables: false.
create function private.realtime_visible(p_table text, p_row jsonb) returns boolean
language sql stable
set search_path = ''
as $$
  select coalesce(case
    when current_user = 'service_role' then true
    when p_table = 'appointments' then
        p_row ->> 'pro_id' = private.owner_id() or p_row ->> 'client_id' = private.me()
    when p_table = 'messages' then
        private.appointment_readable(p_row ->> 'appointment_id')
    when p_table = 'pro_notifications' then
        p_row ->> 'pro_id' = private.owner_id()
        and (private.is_owner() or p_row ->> 'employee_id' = private.me())
    when p_table = 'professionals' then
        p_row ->> 'id' = private.me()
        or p_row ->> 'id' = private.owner_id()
        or p_row ->> 'salon_id' = private.owner_id()
        or (private.is_client() and not coalesce((p_row ->> 'archived')::boolean, false))
  end, false)
$$;

revoke all on function private.realtime_columns(jsonb, text[]), private.realtime_capture(),
    private.realtime_visible(text, jsonb), private.appointment_readable(text) from public;
grant execute on function private.realtime_visible(text, jsonb),
    private.appointment_readable(text) to authenticated, service_role;

-- ---------------------------------------------------------------------------------------------
-- The publication a hosted project's realtime service reads. It may already exist there (and
-- may publish all tables), so each step happens only when missing.
do $$
declare
    published text;
begin
    if not exists (select 1 from pg_publication where pubname = 'supabase_realtime') then
        create publication supabase_realtime;
    end if;
    if (select puballtables from pg_publication where pubname = 'supabase_realtime') then
        return;
    end if;
    foreach published in array array['appointments', 'messages', 'pro_notifications',
                                     'professionals'] loop
        if not exists (select 1 from pg_publication_tables
                        where pubname = 'supabase_realtime' and schemaname = 'public'
                          and tablename = published) then
            execute format('alter publication supabase_realtime add table public.%I', published);
        end if;
    end loop;
end
$$;
