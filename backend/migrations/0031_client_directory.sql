-- The salon's client directory: one line per client who booked with it, the same lines for the
-- CSV export, the birthdays of clients the salon knows, and the salon's new clients of a period.
--
-- Population: the distinct clients of the salon's appointments that were not cancelled (any
-- status but "cancelled..."). Visits: "confirmed" and "completed" appointments already begun,
-- as for the client record. A client's name: the profile's, else the latest one written on the
-- salon's appointments.
--
-- Refusals: 42501 when the salon asked about is not the caller's (staff ask with their owner's
-- id); birthdays come only for clients the caller's salon knows.

-- One line per client of the salon with the figures of their visits. Callers check the salon.
create function private.salon_client_figures(p_salon_id text)
returns table (client_id text, client_name text, visit_count integer, spent numeric,
               first_visit timestamptz, last_visit timestamptz)
language sql stable security definer
set search_path = ''
as $$
  with booked as (
      select a.client_id,
             count(*) filter (where v.visit)::integer as visit_count,
             coalesce(sum(a.price) filter (where v.visit), 0) as spent,
             min(a.appointment_date) filter (where v.visit) as first_visit,
             max(a.appointment_date) filter (where v.visit) as last_visit,
             (array_agg(nullif(btrim(a.client_name), '') order by a.appointment_date desc)
                  filter (where nullif(btrim(a.client_name), '') is not null))[1] as booked_name
        from public.appointments a
       cross join lateral (select private.is_visit_status(a.status)
                                  and a.appointment_date < pg_catalog.now() as visit) v
       where a.pro_id = p_salon_id
         and coalesce(a.client_id, '') <> ''
         and coalesce(a.status, '') not like 'cancelled%'
       group by a.client_id
  )
  select b.client_id, coalesce(nullif(btrim(c.full_name), ''), b.booked_name, ''),
         b.visit_count, b.spent, b.first_visit, b.last_visit
    from booked b
    left join public.clients c on c.id = b.client_id
$$;
revoke all on function private.salon_client_figures(text) from public;

-- The directory: {"clients": [{client_id, client_name, visit_count, spent, last_past}]},
-- last_past the ISO text of the latest visit (null without one), in no particular order.
create function public.get_client_directory(p_pro_id text)
returns jsonb
language plpgsql stable security definer
set search_path = ''
as $$
declare
    v_result jsonb;
begin
    perform private.require_salon_member(p_pro_id);
    select jsonb_build_object('clients', coalesce(jsonb_agg(jsonb_build_object(
               'client_id', f.client_id,
               'client_name', f.client_name,
               'visit_count', f.visit_count,
               'spent', f.spent,
               'last_past', private.iso_utc(f.last_visit))), '[]'::jsonb))
      into v_result
      from private.salon_client_figures(p_pro_id) f;
    return v_result;
end
$$;
revoke all on function public.get_client_directory(text) from public, anon;
grant execute on function public.get_client_directory(text) to authenticated;

-- The export: the directory's clients with their first and last visits (ISO texts or null),
-- by name (case ignored), then by id.
create function public.export_client_directory(p_pro_id text)
returns table (client_name text, visit_count integer, spent numeric, first_visit text,
               last_visit text)
language plpgsql stable security definer
set search_path = ''
as $$
begin
    perform private.require_salon_member(p_pro_id);
    return query
        select f.client_name, f.visit_count, f.spent, private.iso_utc(f.first_visit),
               private.iso_utc(f.last_visit)
          from private.salon_client_figures(p_pro_id) f
         order by lower(f.client_name), f.client_id;
end
$$;
revoke all on function public.export_client_directory(text) from public, anon;
grant execute on function public.export_client_directory(text) to authenticated;

-- Birthdays of the clients named that the caller's salon knows; the others are left out.
create function public.clients_birthdays(p_ids text[])
returns table (id text, birth_month integer, birth_day integer)
language sql stable security definer
set search_path = ''
as $$
  select c.id, c.birth_month, c.birth_day
    from (select private.owner_id() as salon) s
    join public.clients c on c.id = any (p_ids)
   where s.salon is not null
     and private.salon_knows_client(s.salon, c.id)
$$;
revoke all on function public.clients_birthdays(text[]) from public, anon;
grant execute on function public.clients_birthdays(text[]) to authenticated;

-- The salon's new clients of a period: those whose first "confirmed" or "completed"
-- appointment at the salon falls on one of the days from p_first to p_last (both included, in
-- the salon's market zone; appointments still ahead count, for a coming period). With a staff
-- member, only appointments with them are listed, but one before the period with anyone makes
-- the client known. Each client once, with their earliest appointment of the period (its time
-- as ISO text, the name written on it and its service), latest first.
create function public.new_clients(p_pro_id text, p_first date, p_last date,
                                   p_employee_id text default null)
returns table (client_id text, client_name text, first_appointment text, service_name text)
language plpgsql stable security definer
set search_path = ''
as $$
declare
    v_zone text;
    v_start timestamptz;
    v_end timestamptz;
begin
    perform private.require_salon_member(p_pro_id);
    select private.market_zone(p.market) into v_zone
      from public.professionals p where p.id = p_pro_id;
    v_zone := coalesce(v_zone, private.market_zone(null));
    v_start := p_first::timestamp at time zone v_zone;
    v_end := (p_last + 1)::timestamp at time zone v_zone;

    return query
        with firsts as (
            select distinct on (a.client_id)
                   a.client_id, btrim(coalesce(a.client_name, '')) as client_name,
                   a.appointment_date, a.service_name
              from public.appointments a
             where a.pro_id = p_pro_id
               and coalesce(a.client_id, '') <> ''
               and private.is_visit_status(a.status)
               and a.appointment_date >= v_start and a.appointment_date < v_end
               and (coalesce(p_employee_id, '') = '' or a.employee_id = p_employee_id)
             order by a.client_id, a.appointment_date, a.id
        )
        select f.client_id, f.client_name, private.iso_utc(f.appointment_date), f.service_name
          from firsts f
         where not exists (
                   select 1 from public.appointments e
                    where e.pro_id = p_pro_id and e.client_id = f.client_id
                      and private.is_visit_status(e.status)
                      and e.appointment_date < v_start)
         order by f.appointment_date desc, f.client_id;
end
$$;
revoke all on function public.new_clients(text, date, date, text) from public, anon;
grant execute on function public.new_clients(text, date, date, text) to authenticated;
