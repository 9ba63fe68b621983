-- Which clients a salon may name on its rows, and the salon name clients are shown.
--
-- A salon knows a client once the client has an appointment with it (booked on the clients'
-- side, or linked before) or once a member found the client by the full phone number the client
-- dictated (`search_clients`; the link is kept). Only then may the salon's members put that
-- client's id on an appointment (insert, or a changed `client_id`) or address a client notice to
-- them; otherwise the write fails with 42501 "client_not_linked". A notice that names an
-- appointment must name one of the salon's appointments. So an id alone never
-- opens a client's profile (name, phone) to a salon, nor lets it write to them.
--
-- What clients are shown as the salon's name comes from the salon's own row (its business
-- name, else the owner's full name, else "Mon Salon" as the application writes it), never from
-- the writer's text: `appointments.salon_name` (insert, or a changed value, by a salon member),
-- `data.salonName` of client notices, `appointment_change_requests.salon_name`. A change
-- request's `client_id` is always its appointment's client.
--
-- The client side writes as the service role (the backend acting for the client) and the
-- database owner is trusted: the client rules apply to signed-in writers only; the salon name
-- is set for every API role.

create table private.salon_client_links (
    salon_id text not null,
    client_id text not null,
    linked_at timestamptz not null default now(),
    primary key (salon_id, client_id)
);
alter table private.salon_client_links enable row level security;
revoke all on private.salon_client_links from public;
grant all on private.salon_client_links to service_role;

-- A phone number reduced to its national digits: separators and a leading "00" or "+" dropped,
-- and the country code of the markets (506 Costa Rica, 225 Côte d'Ivoire) when the rest has
-- their national length (8, 10 digits).
create function private.phone_key(p_phone text) returns text
language sql immutable
set search_path = ''
as $$
  select case
    when length(d) = 11 and d like '506%' then substr(d, 4)
    when length(d) = 13 and d like '225%' then substr(d, 4)
    else d
  end
  from (select regexp_replace(regexp_replace(coalesce(p_phone, ''), '\D', '', 'g'),
                              '^00', '') as d) digits
$$;

-- Lower case without the accents of French and Spanish, for name searches.
create function private.search_fold(p_text text) returns text
language sql immutable
set search_path = ''
as $$
  select translate(lower(coalesce(p_text, '')), 'áàâäãéèêëíìîïóòôöõúùûüñçýÿ',
                   'aaaaaeeeeiiiiooooouuuuncyy')
$$;

-- The salon knows the client (see above); never an empty id.
create function private.salon_knows_client(p_salon_id text, p_client_id text) returns boolean
language sql stable security definer
set search_path = ''
as $$
  select coalesce(p_client_id, '') <> ''
     and (exists (select 1 from public.appointments a
                   where a.pro_id = p_salon_id and a.client_id = p_client_id)
          or exists (select 1 from private.salon_client_links l
                      where l.salon_id = p_salon_id and l.client_id = p_client_id))
$$;

-- The name clients are shown for a salon; null for an unknown salon.
create function private.salon_display_name(p_salon_id text) returns text
language sql stable security definer
set search_path = ''
as $$
  select coalesce(nullif(btrim(p.business_name), ''), nullif(btrim(p.full_name), ''),
                  'Mon Salon')
    from public.professionals p
   where p.id = p_salon_id
$$;

-- Clients for the add sheet of a salon member (empty for anyone else, and for fewer than 3
-- characters once trimmed). A text made of digits and phone separators with at least 8 digits
-- is a full phone number: every client account with that number (the salon is then linked to
-- them); a shorter number finds nothing. Any other text: the clients the salon knows whose name
-- contains it, ignoring case and accents. At most 20, by name. Only the id and the name.
create function public.search_clients(p_query text)
returns table (id text, full_name text)
language plpgsql volatile security definer
set search_path = ''
as $$
declare
    v_salon text := private.owner_id();
    v_text text := btrim(coalesce(p_query, ''));
    v_phone text;
begin
    if v_salon is null or char_length(v_text) < 3 then
        return;
    end if;
    if v_text ~ '^[0-9+(). -]+$' then
        v_phone := private.phone_key(v_text);
        if length(v_phone) < 8 then
            return;
        end if;
        insert into private.salon_client_links (salon_id, client_id)
        select v_salon, c.id from public.clients c where private.phone_key(c.phone) = v_phone
        on conflict do nothing;
        return query
            select c.id, c.full_name from public.clients c
             where private.phone_key(c.phone) = v_phone
             order by c.full_name, c.id limit 20;
        return;
    end if;
    return query
        select c.id, c.full_name from public.clients c
         where c.id in (select a.client_id from public.appointments a where a.pro_id = v_salon
                        union
                        select l.client_id from private.salon_client_links l
                         where l.salon_id = v_salon)
           and strpos(private.search_fold(c.full_name), private.search_fold(v_text)) > 0
         order by c.full_name, c.id limit 20;
end
$$;
revoke all on function public.search_clients(text) from public, anon;
grant execute on function public.search_clients(text) to authenticated, service_role;

-- ---------------------------------------------------------------------------------------------
-- Appointments: a linked client only; the salon's own name.
create function private.appointments_check_client() returns trigger
language plpgsql
set search_path = ''
as $$
begin
    if current_user = 'authenticated'
       and coalesce(new.client_id, '') <> ''
       and (tg_op = 'INSERT' or new.client_id is distinct from old.client_id)
       and not private.salon_knows_client(new.pro_id, new.client_id) then
        raise exception 'client_not_linked' using errcode = '42501',
            detail = 'The salon may name only clients it knows (booked with it, or found by'
                     ' their full phone number).';
    end if;
    if current_user in ('anon', 'authenticated', 'service_role')
       and (tg_op = 'INSERT' or new.salon_name is distinct from old.salon_name
            or new.pro_id is distinct from old.pro_id) then
        new.salon_name := coalesce(private.salon_display_name(new.pro_id), new.salon_name);
    end if;
    return new;
end
$$;
create trigger appointments_14_client before insert or update on public.appointments
    for each row execute function private.appointments_check_client();

-- Client notices: to a client the salon knows, naming (if any) one of the salon's appointments;
-- "salonName" from the salon's row.
create function private.client_notifications_check_client() returns trigger
language plpgsql
set search_path = ''
as $$
declare
    salon text := private.salon_of(new.pro_id);
begin
    if current_user = 'authenticated'
       and (not coalesce(private.salon_knows_client(salon, new.client_id), false)
            or (new.appointment_id is not null
                and not exists (select 1 from public.appointments a
                                 where a.id = new.appointment_id and a.pro_id = salon))) then
        raise exception 'client_not_linked' using errcode = '42501',
            detail = 'A notice goes only to a client of the salon, about one of its appointments.';
    end if;
    if current_user in ('anon', 'authenticated', 'service_role')
       and jsonb_typeof(new.data) = 'object' and private.salon_display_name(salon) is not null then
        new.data := new.data
            || jsonb_build_object('salonName', private.salon_display_name(salon));
    end if;
    return new;
end
$$;
create trigger client_notifications_12_client before insert on public.client_notifications
    for each row execute function private.client_notifications_check_client();

-- Change requests: the appointment's client and the salon's name, whatever was written.
create function private.change_requests_set_client() returns trigger
language plpgsql
set search_path = ''
as $$
begin
    if current_user in ('anon', 'authenticated', 'service_role') then
        new.client_id := private.appointment_client(new.appointment_id);
        new.salon_name := coalesce(
            private.salon_display_name(private.appointment_salon(new.appointment_id)),
            new.salon_name);
    end if;
    return new;
end
$$;
create trigger appointment_change_requests_14_client
    before insert or update on public.appointment_change_requests
    for each row execute function private.change_requests_set_client();

revoke all on function private.phone_key(text), private.search_fold(text),
    private.salon_knows_client(text, text), private.salon_display_name(text),
    private.appointments_check_client(), private.client_notifications_check_client(),
    private.change_requests_set_client() from public;
grant execute on function private.salon_knows_client(text, text),
    private.salon_display_name(text) to authenticated, service_role;
