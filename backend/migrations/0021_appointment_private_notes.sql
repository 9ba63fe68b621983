-- The salon's private note on an appointment stays with the salon: clients read their own
-- appointments, never this note.
--
-- As for the professionals' private columns: `appointments.private_note` exists and is always
-- null there; a trigger moves every non-null value written to it into
-- `private.appointment_private_notes`, and `appointment_private_notes(p_ids)` returns the
-- notes of the appointments of the caller's salon. So `select *` keeps working for everyone
-- who may read the row and never shows the note (nor do realtime events), and the members'
-- writes of the note succeed as before. Writing the empty text clears it; writing null leaves
-- it unchanged.

create table private.appointment_private_notes (
    id text primary key
        references public.appointments (id) on update cascade on delete cascade
        deferrable initially deferred,
    private_note text not null
);
alter table private.appointment_private_notes enable row level security;
revoke all on private.appointment_private_notes from public;
grant all on private.appointment_private_notes to service_role;

create function private.appointments_keep_private_note() returns trigger
language plpgsql security definer
set search_path = ''
as $$
begin
    if new.private_note is not null then
        insert into private.appointment_private_notes as n (id, private_note)
        values (new.id, new.private_note)
        on conflict (id) do update set private_note = excluded.private_note;
        new.private_note := null;
    end if;
    return new;
end
$$;
revoke all on function private.appointments_keep_private_note() from public;
create trigger appointments_16_private_note before insert or update on public.appointments
    for each row execute function private.appointments_keep_private_note();

-- Notes written before this rule move out of the readable rows.
update public.appointments set private_note = private_note where private_note is not null;

-- The notes of the given appointments that belong to the caller's salon (any active member);
-- ids of other appointments are left out, appointments without a note give null.
create function public.appointment_private_notes(p_ids text[])
returns table (id text, private_note text)
language sql stable security definer
set search_path = ''
as $$
  select a.id, n.private_note
    from public.appointments a
    left join private.appointment_private_notes n on n.id = a.id
   where a.id = any (p_ids)
     and a.pro_id = private.owner_id()
$$;
revoke all on function public.appointment_private_notes(text[]) from public, anon;
grant execute on function public.appointment_private_notes(text[]) to authenticated, service_role;
