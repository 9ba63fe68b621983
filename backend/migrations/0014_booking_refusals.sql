-- Refusals of a new appointment that would double-book, and the services' booking counter.
--
-- An inserted appointment that holds its time ("pending", "confirmed", "completed") is refused
-- with one of these markers in the error message (SQLSTATE P0001):
--   group service (`services.group_booking_enabled`): the group slot is the service and the
--   exact start; its places are `slot_capacity_overrides["HH:mm"]` (start in the salon's
--   market zone) or `slot_capacity`, else 1.
--     "group_already_booked"  the same client (non-empty id) already holds a place in it
--     "group_slot_full"       every place is taken
--   any other appointment with a performer:
--     "slot_taken"            it overlaps a time the performer already holds (a "confirmed"
--                             booked slot or a time-holding appointment; touching is fine)
-- Group appointments are not refused for overlapping the performer's other bookings (the
-- salon books a group class over them on purpose). A retried insert of an appointment that
-- already exists is not checked and so meets the unique key (23505) as before.
-- Only writes through the API roles are checked (see below).
-- Concurrent inserts aiming at one group slot, or at one performer, take a transaction lock
-- on it first, so two of them can never both take the last place or the same time.

create index appointments_service_date_idx on public.appointments (service_id, appointment_date);

-- The time zone of a market ("ci": Abidjan; anything else: Costa Rica, the default market).
create function private.market_zone(p_market text) returns text
language sql immutable
set search_path = ''
as $$
  select case when p_market = 'ci' then 'Africa/Abidjan' else 'America/Costa_Rica' end
$$;

-- The places of a group slot starting at p_start.
create function private.group_slot_capacity(p_service public.services, p_start timestamptz,
                                            p_market text)
returns integer
language sql stable
set search_path = ''
as $$
  select coalesce(
    case when jsonb_typeof(p_service.slot_capacity_overrides -> to_char(
                  p_start at time zone private.market_zone(p_market), 'HH24:MI')) = 'number'
         then floor((p_service.slot_capacity_overrides -> to_char(
                  p_start at time zone private.market_zone(p_market), 'HH24:MI'))::numeric)::integer
    end,
    p_service.slot_capacity,
    1)
$$;

create function private.refuse_double_booking(p_row public.appointments) returns void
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
                        + make_interval(mins => coalesce(p_row.total_duration, 30));
begin
    if not coalesce(private.status_blocks_time(p_row.status), false) or starts is null then
        return;
    end if;
    -- A retry of a stored row: the unique key answers it.
    if exists (select 1 from public.appointments a where a.id = p_row.id) then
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
    -- Bookings are assumed to last less than a day, which bounds the search.
    if exists (
            select 1 from public.booked_slots b
             where b.employee_id = p_row.employee_id and b.status = 'confirmed'
               and b.id <> p_row.id
               and b.appointment_date > starts - interval '1 day'
               and b.appointment_date < ends
               and b.appointment_date + make_interval(mins => coalesce(b.total_duration, 30))
                   > starts)
       or exists (
            -- rows of the same statement, whose slots are written only after it
            select 1 from public.appointments a
             where a.employee_id = p_row.employee_id and a.id <> p_row.id
               and private.status_blocks_time(a.status)
               and a.appointment_date > starts - interval '1 day'
               and a.appointment_date < ends
               and a.appointment_date + make_interval(mins => coalesce(a.total_duration, 30))
                   > starts) then
        raise exception 'slot_taken'
            using detail = 'The performer already holds part of this time.';
    end if;
end
$$;

-- Runs as the writer: the refusals guard what comes through the API roles (the application,
-- the clients' side as the service role); the database owner's own writes (migrations,
-- maintenance, repairs) are trusted as they are.
create function private.appointments_refuse_double_booking() returns trigger
language plpgsql
set search_path = ''
as $$
begin
    if current_user in ('anon', 'authenticated', 'service_role') then
        perform private.refuse_double_booking(new);
    end if;
    return new;
end
$$;
-- After the total duration is known (triggers of one event fire in name order).
create trigger appointments_20_refuse_double_booking before insert on public.appointments
    for each row execute function private.appointments_refuse_double_booking();

-- ---------------------------------------------------------------------------------------------
-- `services.booking_count`: the number of the service's appointments that hold their time
-- (invitations, confirmed and completed ones); cancellations and no-shows give their place back.
create function private.appointments_count_bookings() returns trigger
language plpgsql security definer
set search_path = ''
as $$
declare
    old_counts boolean := tg_op <> 'INSERT' and private.status_blocks_time(old.status);
    new_counts boolean := tg_op <> 'DELETE' and private.status_blocks_time(new.status);
    old_service text := case when tg_op <> 'INSERT' then old.service_id end;
    new_service text := case when tg_op <> 'DELETE' then new.service_id end;
begin
    if coalesce(old_counts, false)
       and (not coalesce(new_counts, false) or old_service is distinct from new_service) then
        update public.services set booking_count = booking_count - 1 where id = old_service;
    end if;
    if coalesce(new_counts, false)
       and (not coalesce(old_counts, false) or old_service is distinct from new_service) then
        update public.services set booking_count = booking_count + 1 where id = new_service;
    end if;
    return null;
end
$$;
create trigger appointments_booking_count_insert after insert on public.appointments
    for each row execute function private.appointments_count_bookings();
create trigger appointments_booking_count_update after update of status, service_id
    on public.appointments
    for each row execute function private.appointments_count_bookings();
create trigger appointments_booking_count_delete after delete on public.appointments
    for each row execute function private.appointments_count_bookings();

update public.services s
   set booking_count = (select count(*) from public.appointments a
                         where a.service_id = s.id and private.status_blocks_time(a.status));

revoke all on function private.market_zone(text),
    private.group_slot_capacity(public.services, timestamptz, text),
    private.refuse_double_booking(public.appointments),
    private.appointments_refuse_double_booking(), private.appointments_count_bookings()
    from public;
grant execute on function private.refuse_double_booking(public.appointments)
    to authenticated, service_role;
