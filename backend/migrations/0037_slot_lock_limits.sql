-- What a client may claim, and who learns when a claim ends.
--
-- A client's own claim (a signed-in client writing a lock in their own name) is refused with
-- SQLSTATE P0001 and one of these messages:
--   "slot_lock_limit_reached"  the client already holds 3 live locks (`expires_at` ahead), at
--                              any salon: one booking needs one;
--   "slot_outside_opening_hours"  the start, in the salon's market zone, is not within the
--                              opening hours of its weekday as the application reads them
--                              (`opening_hours`; a missing day opens 09:00–18:00), or falls in
--                              one of the day's breaks;
--   "slot_outside_booking_horizon"  the start has passed, or its local date lies after the
--                              salon's `max_advance_booking_date` (none: no limit).
-- Claims of one client are checked one transaction at a time, so parallel requests cannot
-- overshoot together. The salon's own claims (for any time) and the backend's are not limited.
--
-- `slot_lock_expiry` answers only about locks the caller may read (its salon's, or its own):
-- it runs as the caller.

create index slot_locks_client_idx on public.slot_locks (client_id, expires_at);

create function private.client_lock_limit() returns integer
language sql immutable
set search_path = ''
as $$ select 3 $$;

-- "HH:mm" as minutes since midnight, as the application reads it (hours 0–23, minutes 0–59);
-- null for anything else.
create function private.hhmm_minutes(p_value jsonb) returns integer
language sql immutable
set search_path = ''
as $$
  select case
    when jsonb_typeof(p_value) = 'string' and p_value #>> '{}' ~ '^[0-9]{1,9}:[0-9]{1,9}$'
         and split_part(p_value #>> '{}', ':', 1)::integer < 24
         and split_part(p_value #>> '{}', ':', 2)::integer < 60
    then split_part(p_value #>> '{}', ':', 1)::integer * 60
         + split_part(p_value #>> '{}', ':', 2)::integer
  end
$$;

-- The salon (owner id) is open at the instant: its weekday's opening hours hold the local time
-- and no break of that day does.
create function private.salon_open_at(p_salon_id text, p_at timestamptz) returns boolean
language plpgsql stable security definer
set search_path = ''
as $$
declare
    v_local timestamp;
    v_day jsonb;
    v_minute integer;
    v_open integer;
    v_close integer;
begin
    select p_at at time zone private.market_zone(p.market),
           p.opening_hours -> to_char(p_at at time zone private.market_zone(p.market), 'FMday')
      into v_local, v_day
      from public.professionals p where p.id = p_salon_id;
    if v_local is null then
        return false;
    end if;
    if jsonb_typeof(v_day) is distinct from 'object' then
        v_day := '{}';
    end if;
    if v_day -> 'closed' = 'true'::jsonb then
        return false;
    end if;
    v_minute := extract(hour from v_local)::integer * 60 + extract(minute from v_local)::integer;
    v_open := coalesce(private.hhmm_minutes(v_day -> 'open'), 540);
    v_close := coalesce(private.hhmm_minutes(v_day -> 'close'), 1080);
    if v_minute < v_open or v_minute >= v_close then
        return false;
    end if;
    return not exists (
        select 1 from jsonb_array_elements(case when jsonb_typeof(v_day -> 'breaks') = 'array'
                                                then v_day -> 'breaks' else '[]' end) b
         where jsonb_typeof(b) = 'object'
           and private.hhmm_minutes(b -> 'start') <= v_minute
           and private.hhmm_minutes(b -> 'end') > v_minute);
end
$$;

-- The start lies between now and the end of the salon's last bookable day.
create function private.within_booking_horizon(p_salon_id text, p_at timestamptz)
returns boolean
language sql stable security definer
set search_path = ''
as $$
  select p_at >= now()
     and coalesce((select (p_at at time zone private.market_zone(p.market))::date
                          <= p.max_advance_booking_date
                     from public.professionals p where p.id = p_salon_id), true)
$$;

-- Runs as the writer, after the lifetime is set (name order).
create function private.slot_locks_limit_clients() returns trigger
language plpgsql
set search_path = ''
as $$
begin
    -- A claim the access rule refuses is left to it (42501).
    if current_user <> 'authenticated' or new.client_id is distinct from private.me()
       or not private.is_client()
       or not private.may_claim_slot(new.pro_id, new.employee_id, new.client_id) then
        return new;
    end if;
    perform pg_advisory_xact_lock(hashtextextended('brisq.client_locks|' || new.client_id, 0));
    if (select count(*) from public.slot_locks l
         where l.client_id = new.client_id and l.expires_at > now())
       >= private.client_lock_limit() then
        raise exception 'slot_lock_limit_reached'
            using detail = format('A client holds at most %s live slot locks.',
                                  private.client_lock_limit());
    end if;
    if not private.within_booking_horizon(new.pro_id, new.slot_start) then
        raise exception 'slot_outside_booking_horizon'
            using detail = 'The start has passed or lies beyond the salon''s booking horizon.';
    end if;
    if not private.salon_open_at(new.pro_id, new.slot_start) then
        raise exception 'slot_outside_opening_hours'
            using detail = 'The salon is not open at this start.';
    end if;
    return new;
end
$$;
create trigger slot_locks_30_client_limits before insert on public.slot_locks
    for each row execute function private.slot_locks_limit_clients();

-- Only locks the caller may read.
alter function public.slot_lock_expiry(text, text, timestamptz) security invoker;

revoke all on function private.client_lock_limit(), private.hhmm_minutes(jsonb),
    private.salon_open_at(text, timestamptz), private.within_booking_horizon(text, timestamptz),
    private.slot_locks_limit_clients() from public;
grant execute on function private.client_lock_limit(), private.hhmm_minutes(jsonb),
    private.salon_open_at(text, timestamptz), private.within_booking_horizon(text, timestamptz)
    to authenticated, service_role;
