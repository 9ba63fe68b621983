-- Values a row may hold, and the double-booking check made right for every stored length.
--
-- Written through the API roles (the application, the clients' side as the service role), a
-- column of a public table is refused with SQLSTATE 23514 and the message "value_out_of_range"
-- (detail: table, column and rule) when it holds:
--   an instant or a date that is not finite, or lies outside the years 1 to 9999: such a value
--   does not read back as ISO-8601 text and breaks date arithmetic (a salon's statistics);
--   a number (numeric, real, double precision) that is NaN or infinite, or beyond
--   ±1,000,000,000 (`private.largest_number()`);
--   in the columns `private.value_rule` names: a booking length ("length": duration, total)
--   outside 1 to 2,880 minutes, a rest after it ("rest": buffer) outside 0 to 2,880 minutes, a
--   money amount ("amount") below 0. Two days is well above the longest the application writes
--   (a 24 h 60 min service with a 30 min buffer) and keeps the overlap search short.
-- An update is checked only for the columns it changes, so a row kept from before stays
-- editable in its other columns (an appointment with a bad date can still be cancelled). The
-- database owner's own writes are trusted, as for the other refusals.
--
-- The overlap check of a performer's time (`private.check_booking_time`, inserts and moves)
-- now holds for every stored length: a length that is missing, zero or negative counts 30
-- minutes (the default length); lengths above two days, stored before this rule, are found
-- through their own small index.

-- The rule of a column beyond its type: "length", "rest", "amount", or null.
create function private.value_rule(p_table text, p_column text) returns text
language sql immutable
set search_path = ''
as $$
  select r.kind from (values
    ('appointments', 'duration', 'length'),
    ('appointments', 'total_duration', 'length'),
    ('appointments', 'next_session_duration', 'length'),
    ('appointments', 'buffer_time', 'rest'),
    ('appointments', 'price', 'amount'),
    ('appointments', 'original_price', 'amount'),
    ('appointments', 'service_price_min', 'amount'),
    ('appointments', 'service_price_max', 'amount'),
    ('appointments', 'next_session_price', 'amount'),
    ('appointments', 'prepayment_amount', 'amount'),
    ('booked_slots', 'total_duration', 'length'),
    ('services', 'duration', 'length'),
    ('services', 'total_duration', 'length'),
    ('services', 'buffer_time', 'rest'),
    ('services', 'price', 'amount'),
    ('services', 'price_min', 'amount'),
    ('services', 'price_max', 'amount'),
    ('services', 'prepayment_amount', 'amount'),
    ('appointment_change_requests', 'proposed_duration', 'length'),
    ('appointment_change_requests', 'proposed_buffer_time', 'rest'),
    ('appointment_change_requests', 'proposed_price', 'amount'),
    ('appointment_change_requests', 'proposed_price_min', 'amount'),
    ('appointment_change_requests', 'proposed_price_max', 'amount'),
    ('loyalty_claims', 'service_price', 'amount'),
    ('client_offers', 'reward_value', 'amount'),
    ('reactivation_offers', 'reward_value', 'amount'),
    ('reactivation_settings', 'reward_value', 'amount')
  ) as r (table_name, column_name, kind)
  where r.table_name = p_table and r.column_name = p_column
$$;

-- The longest booking length, in minutes. The partial indexes below and
-- `private.performer_time_taken` repeat it as a literal (an index predicate must).
create function private.longest_booking_minutes() returns integer
language sql immutable
set search_path = ''
as $$ select 2880 $$;

create function private.largest_number() returns numeric
language sql immutable
set search_path = ''
as $$ select 1000000000::numeric $$;

-- Why a column value may not be stored (null when it may). `p_value` is the value as
-- `to_jsonb` renders it, `p_type` the column's type name, `p_kind` its rule or null.
create function private.unstorable_reason(p_value jsonb, p_type text, p_kind text)
returns text
language plpgsql immutable
set search_path = ''
as $$
declare
    v_number numeric;
begin
    if p_type in ('timestamptz', 'timestamp', 'date') then
        -- Infinities, years before 1 ("... BC") and after 9999 render otherwise.
        if p_value #>> '{}' !~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}(T[^ ]*)?$' then
            return 'an instant or date outside the years 1 to 9999';
        end if;
        return null;
    end if;
    if jsonb_typeof(p_value) <> 'number' then
        return 'a number that is not finite';
    end if;
    v_number := p_value::numeric;
    if abs(v_number) > private.largest_number() then
        return format('a number beyond %s', private.largest_number());
    end if;
    if p_kind = 'length'
       and (v_number < 1 or v_number > private.longest_booking_minutes()) then
        return format('a length outside 1 to %s minutes', private.longest_booking_minutes());
    elsif p_kind = 'rest'
          and (v_number < 0 or v_number > private.longest_booking_minutes()) then
        return format('a rest outside 0 to %s minutes', private.longest_booking_minutes());
    elsif p_kind = 'amount' and v_number < 0 then
        return 'a negative amount';
    end if;
    return null;
end
$$;

-- Runs as the writer, before the refusals that read the values (name order).
create function private.refuse_unstorable_values() returns trigger
language plpgsql
set search_path = ''
as $$
declare
    v_new jsonb;
    v_old jsonb;
    v_column record;
    v_reason text;
begin
    if current_user not in ('anon', 'authenticated', 'service_role') then
        return new;
    end if;
    v_new := to_jsonb(new);
    v_old := case when tg_op = 'UPDATE' then to_jsonb(old) end;
    for v_column in
        select c.name, c.type, c.kind
          from (select a.attname::text as name, t.typname::text as type,
                       private.value_rule(tg_table_name, a.attname::text) as kind
                  from pg_catalog.pg_attribute a
                  join pg_catalog.pg_type t on t.oid = a.atttypid
                 where a.attrelid = tg_relid and a.attnum > 0 and not a.attisdropped) c
         where c.type in ('timestamptz', 'timestamp', 'date', 'numeric', 'float4', 'float8')
            or c.kind is not null
    loop
        continue when coalesce(jsonb_typeof(v_new -> v_column.name), 'null') = 'null';
        continue when v_old is not null and v_old -> v_column.name = v_new -> v_column.name;
        v_reason := private.unstorable_reason(v_new -> v_column.name, v_column.type,
                                              v_column.kind);
        if v_reason is not null then
            raise exception 'value_out_of_range' using errcode = '23514',
                detail = format('%s.%s: %s (%s).', tg_table_name, v_column.name, v_reason,
                                left(v_new ->> v_column.name, 40));
        end if;
    end loop;
    return new;
end
$$;

-- Every public table with such a column checks its writes. A table added later attaches the
-- same trigger (`<table>_15_storable_values`).
do $$
declare
    v_table text;
begin
    for v_table in
        select distinct c.relname::text
          from pg_catalog.pg_class c
          join pg_catalog.pg_attribute a on a.attrelid = c.oid
          join pg_catalog.pg_type t on t.oid = a.atttypid
         where c.relnamespace = 'public'::regnamespace and c.relkind = 'r'
           and a.attnum > 0 and not a.attisdropped
           and t.typname in ('timestamptz', 'timestamp', 'date', 'numeric', 'float4', 'float8')
    loop
        execute format('create trigger %I before insert or update on public.%I'
                       ' for each row execute function private.refuse_unstorable_values()',
                       v_table || '_15_storable_values', v_table);
    end loop;
end
$$;

-- ---------------------------------------------------------------------------------------------
-- The overlap check.

-- The minutes a stored slot occupies: its length, or 30 when that is missing or not positive.
create function private.occupied_minutes(p_total_duration integer) returns integer
language sql immutable
set search_path = ''
as $$
  select case when p_total_duration > 0 then p_total_duration else 30 end
$$;

-- Lengths above the bound can only come from before it: each table finds them by person here.
create index booked_slots_overlong_idx on public.booked_slots (employee_id)
    where total_duration > 2880;
create index appointments_overlong_idx on public.appointments (employee_id)
    where total_duration > 2880;

-- The person already holds part of [p_starts, p_ends): a "confirmed" booked slot, or a
-- time-holding appointment (rows of the same statement, whose slots are written only after
-- it), other than p_except_id. Touching is fine.
create function private.performer_time_taken(p_employee_id text, p_starts timestamptz,
                                             p_ends timestamptz, p_except_id text)
returns boolean
language sql stable security definer
set search_path = ''
as $$
  select exists (
           select 1 from public.booked_slots b
            where b.employee_id = p_employee_id and b.status = 'confirmed'
              and b.id <> p_except_id
              and b.appointment_date > p_starts - interval '2880 minutes'
              and b.appointment_date < p_ends
              and b.appointment_date
                  + make_interval(mins => private.occupied_minutes(b.total_duration)) > p_starts)
      or exists (
           select 1 from public.booked_slots b
            where b.employee_id = p_employee_id and b.total_duration > 2880
              and b.status = 'confirmed' and b.id <> p_except_id
              and b.appointment_date < p_ends
              and b.appointment_date + make_interval(mins => b.total_duration) > p_starts)
      or exists (
           select 1 from public.appointments a
            where a.employee_id = p_employee_id and a.id <> p_except_id
              and private.status_blocks_time(a.status)
              and a.appointment_date > p_starts - interval '2880 minutes'
              and a.appointment_date < p_ends
              and a.appointment_date
                  + make_interval(mins => private.occupied_minutes(a.total_duration)) > p_starts)
      or exists (
           select 1 from public.appointments a
            where a.employee_id = p_employee_id and a.total_duration > 2880
              and a.id <> p_except_id and private.status_blocks_time(a.status)
              and a.appointment_date < p_ends
              and a.appointment_date + make_interval(mins => a.total_duration) > p_starts)
$$;

-- As in 0022, with the performer's overlap through `private.performer_time_taken`.
create or replace function private.check_booking_time(p_row public.appointments) returns void
language plpgsql security definer
set search_path = ''
as $$
declare
    service public.services;
    market text;
    capacity integer;
    taken integer;
    starts timestamptz := p_row.appointment_date;
    ends timestamptz := p_row.appointment_date
                        + make_interval(mins => private.occupied_minutes(p_row.total_duration));
begin
    if not coalesce(private.status_blocks_time(p_row.status), false) or starts is null then
        return;
    end if;
    select * into service from public.services s where s.id = p_row.service_id;

    if coalesce(service.group_booking_enabled, false) then
        perform pg_advisory_xact_lock(hashtextextended(
            'brisq.group|' || p_row.service_id || '|' || private.iso_utc(starts), 0));
        if coalesce(p_row.client_id, '') <> '' and exists (
                select 1 from public.appointments a
                 where a.service_id = p_row.service_id and a.appointment_date = starts
                   and a.client_id = p_row.client_id and a.id <> p_row.id
                   and private.status_blocks_time(a.status)) then
            raise exception 'group_already_booked'
                using detail = 'This client already holds a place in this group slot.';
        end if;
        market := coalesce(nullif((select p.market from public.professionals p
                                    where p.id = p_row.pro_id), ''), p_row.market);
        capacity := private.group_slot_capacity(service, starts, market);
        select count(*) into taken
          from public.appointments a
         where a.service_id = p_row.service_id and a.appointment_date = starts
           and a.id <> p_row.id and private.status_blocks_time(a.status);
        if taken >= capacity then
            raise exception 'group_slot_full'
                using detail = format('All %s places of this group slot are taken.', capacity);
        end if;
        return;
    end if;

    if coalesce(p_row.employee_id, '') = '' then
        return;
    end if;
    perform pg_advisory_xact_lock(hashtextextended('brisq.person|' || p_row.employee_id, 0));
    if private.performer_time_taken(p_row.employee_id, starts, ends, p_row.id) then
        raise exception 'slot_taken'
            using detail = 'The performer already holds part of this time.';
    end if;
end
$$;

revoke all on function private.value_rule(text, text), private.longest_booking_minutes(), private.largest_number(),
    private.unstorable_reason(jsonb, text, text), private.refuse_unstorable_values(),
    private.occupied_minutes(integer),
    private.performer_time_taken(text, timestamptz, timestamptz, text) from public;
grant execute on function private.value_rule(text, text), private.longest_booking_minutes(), private.largest_number(),
    private.unstorable_reason(jsonb, text, text), private.occupied_minutes(integer),
    private.performer_time_taken(text, timestamptz, timestamptz, text)
    to authenticated, service_role;
