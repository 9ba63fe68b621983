-- Booking: appointments, the occupancy rows read by every free-time check (`booked_slots`),
-- the short claims on a start time (`slot_locks`) and the professionals' change requests.
-- Every appointment of a salon carries the owner's id in `pro_id`.

create table public.appointments (
    id text primary key default gen_random_uuid()::text,
    pro_id text not null,
    employee_id text,
    client_id text,
    client_name text,
    service_id text,
    service_name text,
    appointment_date timestamptz,
    duration integer,
    buffer_time integer,
    total_duration integer,
    status text,
    response_deadline timestamptz,
    market text,
    notes text,
    private_note text,
    updated_at timestamptz,
    price numeric,
    price_pending boolean default false,
    service_price_min numeric,
    service_price_max numeric,
    price_set_at timestamptz,
    original_price numeric,
    discount_percent numeric,
    manual_discount_type text,
    manual_discount_value numeric,
    manual_discount_applied_at timestamptz,
    manual_discount_by text,
    is_loyalty_reward boolean default false,
    prepayment_required boolean default false,
    prepayment_amount numeric,
    prepayment_deadline timestamptz,
    prepayment_status text,
    prepayment_justificatif_url text,
    prepayment_rejection_note text,
    prepayment_rejection_at timestamptz,
    prepayment_refundable boolean,
    sinpe_phone text,
    refund_status text,
    cancelled_at timestamptz,
    cancel_reason text,
    cancellation_note text,
    no_show_marked_at timestamptz,
    is_multi_session boolean,
    session_number integer,
    total_sessions integer,
    series_id text,
    service_has_quantity_limit boolean,
    next_session_invite_sent boolean,
    next_session_invite_sent_at timestamptz,
    next_session_price numeric,
    next_session_duration integer,
    next_session_note text,
    not_bookable_before timestamptz,
    recurring_group_id text,
    recurring_index integer,
    recurring_total integer,
    salon_name text,
    professional_name text,
    full_address text,
    gmaps_link text,
    instagram text,
    facebook text,
    website text,
    salon_photo_url text,
    questionnaire jsonb,
    questionnaire_answers jsonb,
    sub_profile_name text,
    sub_profile_type text,
    sub_profile_pet_type text,
    sub_profile_notes text,
    has_review boolean default false,
    chat_client_write_enabled boolean default true,
    chat_expires_at timestamptz,
    pending_change_request_id text,
    created_at timestamptz not null default now()
);
create index appointments_salon_date_idx on public.appointments (pro_id, appointment_date);
create index appointments_employee_date_idx on public.appointments (employee_id, appointment_date);
create index appointments_client_idx on public.appointments (client_id, pro_id);
create index appointments_series_idx on public.appointments (series_id);
create index appointments_recurring_idx on public.appointments (recurring_group_id);
create index appointments_pending_deadline_idx on public.appointments (response_deadline)
    where status = 'pending';
create index appointments_deposit_deadline_idx on public.appointments (prepayment_deadline)
    where prepayment_required and status in ('pending', 'confirmed');

-- "confirmed" rows are the taken times; kept equal to the appointments by a trigger below.
create table public.booked_slots (
    id text primary key,
    pro_id text not null,
    employee_id text,
    service_id text,
    appointment_date timestamptz,
    total_duration integer,
    status text default 'confirmed',
    created_at timestamptz not null default now()
);
create index booked_slots_salon_idx on public.booked_slots (pro_id, employee_id, appointment_date);
create index booked_slots_employee_idx on public.booked_slots (employee_id, appointment_date);

create table public.slot_locks (
    id text primary key default gen_random_uuid()::text,
    pro_id text not null,
    employee_id text not null default '',
    client_id text,
    slot_start timestamptz not null,
    expires_at timestamptz not null,
    created_at timestamptz not null default now(),
    constraint slot_locks_slot_key unique (pro_id, employee_id, slot_start)
);
create index slot_locks_expiry_idx on public.slot_locks (expires_at);

create table public.appointment_change_requests (
    id text primary key default gen_random_uuid()::text,
    appointment_id text not null,
    client_id text,
    client_name text,
    pro_id text,
    salon_name text,
    service_name text,
    original_date timestamptz,
    proposed_date timestamptz,
    proposed_service text,
    proposed_service_id text,
    proposed_duration integer,
    proposed_buffer_time integer,
    proposed_price numeric,
    proposed_price_pending boolean,
    proposed_price_min numeric,
    proposed_price_max numeric,
    status text default 'pending',
    cancelled_at timestamptz,
    created_at timestamptz not null default now()
);
create index appointment_change_requests_appointment_idx
    on public.appointment_change_requests (appointment_id);

-- ---------------------------------------------------------------------------------------------
-- The time an appointment occupies. Writers that omit `total_duration` (series occurrences)
-- get duration + buffer; an edit that changes the duration or buffer without restating the
-- total (the direct edit of a walk-in) gets it recomputed, so the booked slot follows.
create function private.appointments_total_duration() returns trigger
language plpgsql
set search_path = ''
as $$
begin
    if new.duration is null then
        return new;
    end if;
    if tg_op = 'INSERT' then
        if new.total_duration is null then
            new.total_duration := new.duration + coalesce(new.buffer_time, 0);
        end if;
    elsif (new.duration is distinct from old.duration
           or new.buffer_time is distinct from old.buffer_time)
          and new.total_duration is not distinct from old.total_duration then
        new.total_duration := new.duration + coalesce(new.buffer_time, 0);
    end if;
    return new;
end
$$;
create trigger appointments_10_total_duration before insert or update on public.appointments
    for each row execute function private.appointments_total_duration();

-- Statuses whose appointment holds its time. An invitation ("pending") keeps its slot until it
-- is answered or expires; "completed" keeps it (the time was used).
create function private.status_blocks_time(p_status text) returns boolean
language sql immutable
set search_path = ''
as $$
  select p_status in ('pending', 'confirmed', 'completed')
$$;

-- Keeps `booked_slots` equal to the taken times: an appointment that holds its time has a
-- "confirmed" row with its id, person, start and length (created for series occurrences and
-- outside bookings, moved with the appointment); a cancelled or no-show one has none. A slot
-- written by the application before or after its appointment meets the same row (same id).
create function private.appointments_sync_booked_slot() returns trigger
language plpgsql security definer
set search_path = ''
as $$
begin
    if tg_op in ('DELETE', 'UPDATE') and (tg_op = 'DELETE' or old.id <> new.id) then
        delete from public.booked_slots where id = old.id;
    end if;
    if tg_op = 'DELETE' then
        return null;
    end if;

    if private.status_blocks_time(new.status) and new.appointment_date is not null then
        insert into public.booked_slots as s
            (id, pro_id, employee_id, service_id, appointment_date, total_duration, status)
        values (new.id, new.pro_id, new.employee_id, new.service_id, new.appointment_date,
                new.total_duration, 'confirmed')
        on conflict (id) do update set
            pro_id = excluded.pro_id,
            employee_id = excluded.employee_id,
            service_id = excluded.service_id,
            appointment_date = excluded.appointment_date,
            total_duration = excluded.total_duration,
            status = excluded.status
        where (s.pro_id, s.employee_id, s.service_id, s.appointment_date, s.total_duration,
               s.status)
              is distinct from
              (excluded.pro_id, excluded.employee_id, excluded.service_id,
               excluded.appointment_date, excluded.total_duration, excluded.status);
    else
        delete from public.booked_slots where id = new.id;
    end if;
    return null;
end
$$;
create trigger appointments_booked_slot_insert after insert on public.appointments
    for each row execute function private.appointments_sync_booked_slot();
create trigger appointments_booked_slot_update after update on public.appointments
    for each row
    when ((old.id, old.pro_id, old.employee_id, old.service_id, old.appointment_date,
           old.total_duration, old.status)
          is distinct from
          (new.id, new.pro_id, new.employee_id, new.service_id, new.appointment_date,
           new.total_duration, new.status))
    execute function private.appointments_sync_booked_slot();
create trigger appointments_booked_slot_delete after delete on public.appointments
    for each row execute function private.appointments_sync_booked_slot();

-- A lock for "no particular person" is stored with the empty text, whether it was written
-- with "" or with null, so the unique key and the equality filters treat both alike.
create function private.slot_locks_normalise() returns trigger
language plpgsql
set search_path = ''
as $$
begin
    new.employee_id := coalesce(new.employee_id, '');
    return new;
end
$$;
create trigger slot_locks_10_normalise before insert or update on public.slot_locks
    for each row execute function private.slot_locks_normalise();

-- ---------------------------------------------------------------------------------------------
-- Appointment facts for the policies of tables keyed by an appointment id.

-- The salon (owner id) of an appointment.
create function private.appointment_salon(p_appointment_id text) returns text
language sql stable security definer
set search_path = ''
as $$
  select a.pro_id from public.appointments a where a.id = p_appointment_id
$$;

-- The client account of an appointment ("" for a walk-in).
create function private.appointment_client(p_appointment_id text) returns text
language sql stable security definer
set search_path = ''
as $$
  select a.client_id from public.appointments a where a.id = p_appointment_id
$$;

-- The caller may act on the appointment: its salon's owner, or the staff member performing it.
create function private.may_act_on_appointment(p_appointment_id text) returns boolean
language sql stable security definer
set search_path = ''
as $$
  select coalesce((
    select a.pro_id = private.owner_id()
           and (private.is_owner() or a.employee_id = private.me())
      from public.appointments a where a.id = p_appointment_id), false)
$$;

revoke all on function private.appointment_salon(text), private.appointment_client(text),
    private.may_act_on_appointment(text), private.status_blocks_time(text) from public;
grant execute on function private.appointment_salon(text), private.appointment_client(text),
    private.may_act_on_appointment(text), private.status_blocks_time(text)
    to authenticated, service_role;

-- ---------------------------------------------------------------------------------------------
-- Access. Salon members read every appointment of their salon; the owner writes any of them,
-- staff only those they perform. Clients read their own bookings. Nobody deletes appointments
-- through the API.
alter table public.appointments enable row level security;
revoke all on public.appointments from anon, authenticated;
grant select, insert, update on public.appointments to authenticated;
grant all on public.appointments to service_role;

create policy appointments_select on public.appointments for select to authenticated
using (pro_id = (select private.owner_id()) or client_id = (select private.me()));

create policy appointments_insert on public.appointments for insert to authenticated
with check (
    pro_id = (select private.owner_id())
    and ((select private.is_owner()) or employee_id = (select private.me()))
);

create policy appointments_update on public.appointments for update to authenticated
using (
    pro_id = (select private.owner_id())
    and ((select private.is_owner()) or employee_id = (select private.me()))
)
with check (
    pro_id = (select private.owner_id())
    and ((select private.is_owner()) or employee_id = (select private.me()))
);

-- Booked slots: salon members read their salon's; clients read all (free times of any salon;
-- the rows name no client). The owner may move a slot to another person (staff archiving).
alter table public.booked_slots enable row level security;
revoke all on public.booked_slots from anon, authenticated;
grant select, insert on public.booked_slots to authenticated;
grant update (employee_id) on public.booked_slots to authenticated;
grant all on public.booked_slots to service_role;

create policy booked_slots_select on public.booked_slots for select to authenticated
using (pro_id = (select private.owner_id()) or (select private.is_client()));

create policy booked_slots_insert on public.booked_slots for insert to authenticated
with check (
    pro_id = (select private.owner_id())
    and ((select private.is_owner()) or employee_id = (select private.me()))
);

create policy booked_slots_update on public.booked_slots for update to authenticated
using (pro_id = (select private.owner_id()) and (select private.is_owner()))
with check (pro_id = (select private.owner_id()));

-- Slot locks: salon members claim and clear any lock of their salon (expired claims of
-- clients included); a client claims and clears their own.
alter table public.slot_locks enable row level security;
revoke all on public.slot_locks from anon, authenticated;
grant select, insert, delete on public.slot_locks to authenticated;
grant all on public.slot_locks to service_role;

create policy slot_locks_select on public.slot_locks for select to authenticated
using (pro_id = (select private.owner_id()) or client_id = (select private.me()));

create policy slot_locks_insert on public.slot_locks for insert to authenticated
with check (pro_id = (select private.owner_id()) or client_id = (select private.me()));

create policy slot_locks_delete on public.slot_locks for delete to authenticated
using (pro_id = (select private.owner_id()) or client_id = (select private.me()));

-- Change requests: `pro_id` is the asking professional; the salon is the appointment's.
-- Members read their salon's requests, ask on appointments they may act on, and withdraw
-- their own (the owner any of the salon's). Clients read those addressed to them.
alter table public.appointment_change_requests enable row level security;
revoke all on public.appointment_change_requests from anon, authenticated;
grant select, insert, update on public.appointment_change_requests to authenticated;
grant all on public.appointment_change_requests to service_role;

create policy appointment_change_requests_select on public.appointment_change_requests
for select to authenticated
using (
    private.appointment_salon(appointment_id) = (select private.owner_id())
    or client_id = (select private.me())
);

create policy appointment_change_requests_insert on public.appointment_change_requests
for insert to authenticated
with check (
    pro_id = (select private.me())
    and private.may_act_on_appointment(appointment_id)
);

create policy appointment_change_requests_update on public.appointment_change_requests
for update to authenticated
using (
    private.appointment_salon(appointment_id) = (select private.owner_id())
    and ((select private.is_owner()) or pro_id = (select private.me()))
)
with check (
    private.appointment_salon(appointment_id) = (select private.owner_id())
    and ((select private.is_owner()) or pro_id = (select private.me()))
);

-- ---------------------------------------------------------------------------------------------
-- The expiry of the lock held on a start, for the writer that met the unique key: the
-- `expires_at` as UTC ISO-8601 text, or null when there is no lock. Null and "" name the same
-- person. Runs as definer so that locks written by clients are seen too.
create function public.slot_lock_expiry(p_pro_id text, p_employee_id text,
                                        p_slot_start timestamptz)
returns text
language sql stable security definer
set search_path = ''
as $$
  select private.iso_utc(l.expires_at)
    from public.slot_locks l
   where l.pro_id = p_pro_id
     and l.employee_id = coalesce(p_employee_id, '')
     and l.slot_start = p_slot_start
$$;
revoke all on function public.slot_lock_expiry(text, text, timestamptz) from public, anon;
grant execute on function public.slot_lock_expiry(text, text, timestamptz)
    to authenticated, service_role;
