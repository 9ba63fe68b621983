-- Finding clients by phone number, at the pace of a salon taking calls.
--
-- `search_clients` by full phone number (the branch that links the salon to the clients found)
-- is limited per caller: at most 10 numbers in any hour (`private.phone_search_limit()`); the
-- call past it fails with SQLSTATE P0001 "rate_limited_phone_search" and finds and links
-- nobody. A number typed digit by digit is searched at every keystroke from its eighth digit:
-- a searched number that is the beginning of a longer one searched in the same hour is part of
-- it and not counted apart. Searches by name are not limited. Calls of one caller are counted
-- one transaction at a time.
--
-- `client_identity` gives a client's birthday only to a salon the client has booked with (an
-- appointment with it, the rule by which the salon reads the client's profile); a client known
-- only by a phone search shows their name alone. `clients_birthdays` leaves such clients out.

create table private.phone_searches (
    caller_id text not null,
    phone_key text not null,
    searched_at timestamptz not null default now()
);
create index phone_searches_caller_idx on private.phone_searches (caller_id, searched_at);
revoke all on private.phone_searches from public;

create function private.phone_search_limit() returns integer
language sql immutable
set search_path = ''
as $$ select 10 $$;

-- Records a full-number search of the caller, or refuses it when it is one number too many.
-- Security definer: called from `search_clients` (itself definer), writes the private record.
create function private.record_phone_search(p_caller_id text, p_phone_key text) returns void
language plpgsql security definer
set search_path = ''
as $$
declare
    v_since timestamptz := now() - interval '1 hour';
    v_numbers integer;
begin
    perform pg_advisory_xact_lock(hashtextextended('brisq.phone_search|' || p_caller_id, 0));
    delete from private.phone_searches s
     where s.caller_id = p_caller_id and s.searched_at <= v_since;
    insert into private.phone_searches (caller_id, phone_key) values (p_caller_id, p_phone_key);
    select count(distinct s.phone_key) into v_numbers
      from private.phone_searches s
     where s.caller_id = p_caller_id
       and not exists (select 1 from private.phone_searches t
                        where t.caller_id = p_caller_id and t.phone_key <> s.phone_key
                          and starts_with(t.phone_key, s.phone_key));
    if v_numbers > private.phone_search_limit() then
        raise exception 'rate_limited_phone_search'
            using detail = format('At most %s phone numbers an hour.',
                                  private.phone_search_limit());
    end if;
end
$$;

-- The search of 0020 becomes private; the public one records a full-number search first.
alter function public.search_clients(text) set schema private;
alter function private.search_clients(text) rename to search_clients_unpaced;
revoke all on function private.search_clients_unpaced(text) from authenticated, service_role;

create function public.search_clients(p_query text)
returns table (id text, full_name text)
language plpgsql volatile security definer
set search_path = ''
as $$
declare
    v_text text := btrim(coalesce(p_query, ''));
begin
    if private.owner_id() is not null and v_text ~ '^[0-9+(). -]+$'
       and length(private.phone_key(v_text)) >= 8 then
        perform private.record_phone_search(private.me(), private.phone_key(v_text));
    end if;
    return query select s.id, s.full_name from private.search_clients_unpaced(p_query) s;
end
$$;
revoke all on function public.search_clients(text) from public, anon;
grant execute on function public.search_clients(text) to authenticated, service_role;

-- The client has an appointment with the salon.
create function private.client_booked_with(p_salon_id text, p_client_id text) returns boolean
language sql stable security definer
set search_path = ''
as $$
  select coalesce(p_client_id, '') <> ''
     and exists (select 1 from public.appointments a
                  where a.pro_id = p_salon_id and a.client_id = p_client_id)
$$;

-- As in 0029, the birthday only once the client has booked with the salon.
create or replace function public.client_identity(p_client_id text)
returns table (full_name text, birth_month integer, birth_day integer)
language sql stable security definer
set search_path = ''
as $$
  select coalesce(nullif(btrim(c.full_name), ''),
                  (select nullif(btrim(a.client_name), '') from public.appointments a
                    where a.pro_id = s.salon and a.client_id = p_client_id
                    order by a.appointment_date desc nulls last limit 1)),
         case when b.booked then c.birth_month end,
         case when b.booked then c.birth_day end
    from (select private.owner_id() as salon) s
   cross join lateral (select private.client_booked_with(s.salon, p_client_id) as booked) b
    left join public.clients c on c.id = p_client_id
   where private.salon_knows_client(s.salon, p_client_id)
$$;

-- As in 0031, only the clients who booked with the caller's salon.
create or replace function public.clients_birthdays(p_ids text[])
returns table (id text, birth_month integer, birth_day integer)
language sql stable security definer
set search_path = ''
as $$
  select c.id, c.birth_month, c.birth_day
    from (select private.owner_id() as salon) s
    join public.clients c on c.id = any (p_ids)
   where s.salon is not null
     and private.client_booked_with(s.salon, c.id)
$$;

revoke all on function private.phone_search_limit(),
    private.record_phone_search(text, text), private.client_booked_with(text, text) from public;
grant execute on function private.phone_search_limit(), private.client_booked_with(text, text)
    to authenticated, service_role;
