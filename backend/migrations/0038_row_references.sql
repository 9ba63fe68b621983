-- Rows that point at other rows name only rows their writer may name.
--
-- Reviews (written by the clients' side as the service role): each names an appointment of its
-- salon (`pro_id`) and of its client (`client_id`, never a walk-in), and an appointment has at
-- most one review (unique key on `appointment_id`, 23505). Otherwise 42501 with the message
-- "appointment_not_in_salon" / "client_not_of_appointment". Checked for every API role, on
-- insert and when one of the three columns changes. Second reviews of an appointment stored
-- before the key are kept aside in `private.reviews_set_aside` (the earliest stays).
--
-- As for the appointments' columns (`0018`, `0020`):
--   `services.employee_id` is empty or a member of the salon of the service's keeper (every API
--   role; on insert and when it or `pro_id` changes): else "employee_not_in_salon";
--   `client_notes.client_id` is a client the salon knows (signed-in writers, as for
--   appointments): else "client_not_linked";
--   `message_reports.message_id` is a message the signed-in reporter may read (the chat of one
--   of the salon's appointments, or of their own): else "message_not_readable".
-- All with SQLSTATE 42501.

-- ---------------------------------------------------------------------------------------------
-- Reviews.
create table private.reviews_set_aside (like public.reviews);
revoke all on private.reviews_set_aside from public;

with extra as (
    delete from public.reviews r
     where r.appointment_id is not null
       and exists (select 1 from public.reviews e
                    where e.appointment_id = r.appointment_id
                      and (e.created_at, e.id) < (r.created_at, r.id))
    returning r.*
)
insert into private.reviews_set_aside select * from extra;

create unique index reviews_appointment_key on public.reviews (appointment_id);

create function private.reviews_check_appointment() returns trigger
language plpgsql
set search_path = ''
as $$
begin
    if current_user not in ('anon', 'authenticated', 'service_role')
       or (tg_op = 'UPDATE' and (new.appointment_id, new.pro_id, new.client_id)
                                is not distinct from (old.appointment_id, old.pro_id, old.client_id))
    then
        return new;
    end if;
    if private.appointment_salon(new.appointment_id) is distinct from new.pro_id then
        raise exception 'appointment_not_in_salon' using errcode = '42501',
            detail = 'A review names one of its salon''s appointments.';
    end if;
    if coalesce(private.appointment_client(new.appointment_id), '') = ''
       or private.appointment_client(new.appointment_id) is distinct from new.client_id then
        raise exception 'client_not_of_appointment' using errcode = '42501',
            detail = 'A review is written by the client of its appointment.';
    end if;
    return new;
end
$$;
create trigger reviews_12_appointment before insert or update on public.reviews
    for each row execute function private.reviews_check_appointment();

-- ---------------------------------------------------------------------------------------------
-- A service's performer belongs to the salon of the service's keeper.
create function private.services_check_references() returns trigger
language plpgsql
set search_path = ''
as $$
begin
    if current_user in ('anon', 'authenticated', 'service_role')
       and (tg_op = 'INSERT' or new.employee_id is distinct from old.employee_id
            or new.pro_id is distinct from old.pro_id) then
        perform private.check_salon_references(private.salon_of(new.pro_id), new.employee_id,
                                               null);
    end if;
    return new;
end
$$;
create trigger services_12_salon_references before insert or update on public.services
    for each row execute function private.services_check_references();

-- A note is about a client the salon knows (its client id never changes afterwards).
create function private.client_notes_check_client() returns trigger
language plpgsql
set search_path = ''
as $$
begin
    if current_user = 'authenticated'
       and not private.salon_knows_client(new.pro_id, new.client_id) then
        raise exception 'client_not_linked' using errcode = '42501',
            detail = 'The salon may write notes only about clients it knows.';
    end if;
    return new;
end
$$;
create trigger client_notes_12_client before insert on public.client_notes
    for each row execute function private.client_notes_check_client();

-- A report is about a message its reporter may read. Runs as the writer, so the messages'
-- read rule decides.
create function private.message_reports_check_message() returns trigger
language plpgsql
set search_path = ''
as $$
begin
    if current_user = 'authenticated'
       and (tg_op = 'INSERT' or new.message_id is distinct from old.message_id)
       and not exists (select 1 from public.messages m where m.id = new.message_id) then
        raise exception 'message_not_readable' using errcode = '42501',
            detail = 'A report names a message of a chat its reporter may read.';
    end if;
    return new;
end
$$;
create trigger message_reports_12_message before insert or update on public.message_reports
    for each row execute function private.message_reports_check_message();

revoke all on function private.reviews_check_appointment(),
    private.services_check_references(), private.client_notes_check_client(),
    private.message_reports_check_message() from public;
