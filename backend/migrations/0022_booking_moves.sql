-- Moving an appointment is refused as a new one is: an update through the API roles that
-- makes a time-holding appointment take time it did not hold (a new start, length, performer or
-- service, or a status that now holds its time) fails with "slot_taken", "group_slot_full" or
-- "group_already_booked" exactly when an insert of the moved row would, the row's own slot not
-- counting. It takes the same transaction lock first (the performer's, or the group slot's),
-- so of concurrent moves and inserts aiming at one time only one gets it.

-- The checks of a time-holding row against every other one (the body of the insert refusals,
-- without the retry case); the row's own id never counts.
create function private.check_booking_time(p_row public.appointments) returns void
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

-- Inserts: a retried insert of a stored row is not checked (its unique key answers it).
create or replace function private.refuse_double_booking(p_row public.appointments) returns void
language plpgsql security definer
set search_path = ''
as $$
begin
    if exists (select 1 from public.appointments a where a.id = p_row.id) then
        return;
    end if;
    perform private.check_booking_time(p_row);
end
$$;

-- Updates: checked when the row takes time it did not hold. Runs as the writer, like the
-- insert refusals; the database owner's own writes (maintenance, account deletion) are trusted.
create function private.appointments_refuse_double_booking_move() returns trigger
language plpgsql
set search_path = ''
as $$
begin
    if current_user in ('anon', 'authenticated', 'service_role')
       and coalesce(private.status_blocks_time(new.status), false)
       and (not coalesce(private.status_blocks_time(old.status), false)
            or new.appointment_date is distinct from old.appointment_date
            or new.total_duration is distinct from old.total_duration
            or new.employee_id is distinct from old.employee_id
            or new.service_id is distinct from old.service_id) then
        perform private.check_booking_time(new);
    end if;
    return new;
end
$$;
-- After the total duration is known (triggers of one event fire in name order).
create trigger appointments_20_refuse_double_booking_move before update on public.appointments
    for each row execute function private.appointments_refuse_double_booking_move();

revoke all on function private.check_booking_time(public.appointments),
    private.appointments_refuse_double_booking_move() from public;
grant execute on function private.check_booking_time(public.appointments)
    to authenticated, service_role;
