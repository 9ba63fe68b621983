-- A booking row may name only its own salon's people and services.
--
-- `employee_id` of `appointments` and `booked_slots` (and of `slot_locks`, see the next
-- migration) is empty or a member of the row's salon (`pro_id`): its owner or one of its staff,
-- whatever their state (past rows keep archived performers). `service_id` of `appointments` and
-- `booked_slots`, and `proposed_service_id` of `appointment_change_requests`, is empty or a
-- service kept by a member of that salon. Otherwise the write fails with SQLSTATE 42501 and
-- "employee_not_in_salon" / "service_not_in_salon" as its message. So no salon takes another
-- salon's people's time or group places.
--
-- Checked for writes through the API roles (the database owner's own writes are trusted, as
-- for the booking refusals); an update is checked only for the references it changes (or all of
-- them when it changes the salon), so rows kept from the past stay editable.

-- The person belongs to the salon (is its owner or one of its staff).
create function private.is_salon_member(p_salon_id text, p_person_id text) returns boolean
language sql stable security definer
set search_path = ''
as $$
  select coalesce(private.salon_of(p_person_id) = p_salon_id, false)
$$;

-- The service is kept by a member of the salon.
create function private.is_salon_service(p_salon_id text, p_service_id text) returns boolean
language sql stable security definer
set search_path = ''
as $$
  select exists (select 1 from public.services s
                  where s.id = p_service_id and private.salon_of(s.pro_id) = p_salon_id)
$$;

-- Raises when a non-empty person or service is not the salon's. Null `p_*_id` = not checked.
create function private.check_salon_references(p_salon_id text, p_employee_id text,
                                               p_service_id text)
returns void
language plpgsql stable
set search_path = ''
as $$
begin
    if coalesce(p_employee_id, '') <> ''
       and not private.is_salon_member(p_salon_id, p_employee_id) then
        raise exception 'employee_not_in_salon' using errcode = '42501',
            detail = format('%s is not a member of salon %s.', p_employee_id, p_salon_id);
    end if;
    if coalesce(p_service_id, '') <> ''
       and not private.is_salon_service(p_salon_id, p_service_id) then
        raise exception 'service_not_in_salon' using errcode = '42501',
            detail = format('%s is not a service of salon %s.', p_service_id, p_salon_id);
    end if;
end
$$;

-- For `appointments` and `booked_slots` (same column names): runs as the writer.
create function private.booking_rows_check_references() returns trigger
language plpgsql
set search_path = ''
as $$
declare
    whole boolean := tg_op = 'INSERT' or new.pro_id is distinct from old.pro_id;
begin
    if current_user not in ('anon', 'authenticated', 'service_role') then
        return new;
    end if;
    perform private.check_salon_references(
        new.pro_id,
        case when whole or new.employee_id is distinct from old.employee_id
             then new.employee_id end,
        case when whole or new.service_id is distinct from old.service_id
             then new.service_id end);
    return new;
end
$$;
create trigger appointments_12_salon_references before insert or update on public.appointments
    for each row execute function private.booking_rows_check_references();
create trigger booked_slots_12_salon_references before insert or update on public.booked_slots
    for each row execute function private.booking_rows_check_references();

-- A proposed service is one of the appointment's salon.
create function private.change_requests_check_references() returns trigger
language plpgsql
set search_path = ''
as $$
begin
    if current_user not in ('anon', 'authenticated', 'service_role') then
        return new;
    end if;
    if tg_op = 'INSERT' or new.proposed_service_id is distinct from old.proposed_service_id
       or new.appointment_id is distinct from old.appointment_id then
        perform private.check_salon_references(
            private.appointment_salon(new.appointment_id), null, new.proposed_service_id);
    end if;
    return new;
end
$$;
create trigger appointment_change_requests_12_salon_references
    before insert or update on public.appointment_change_requests
    for each row execute function private.change_requests_check_references();

revoke all on function private.is_salon_member(text, text), private.is_salon_service(text, text),
    private.check_salon_references(text, text, text), private.booking_rows_check_references(),
    private.change_requests_check_references() from public;
grant execute on function private.is_salon_member(text, text),
    private.is_salon_service(text, text), private.check_salon_references(text, text, text)
    to authenticated, service_role;
