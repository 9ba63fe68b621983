-- The client record: the salon's figures, identity and habits of one client, and the rules of
-- the two tables the record reads besides the appointments.
--
-- Visits: the client's "confirmed" and "completed" appointments at the salon that have begun.
-- Weekdays and hours are those of the salon's market zone.
--
-- Refusals: 42501 when the salon asked about is not the caller's (staff ask with their owner's
-- id); a client the salon does not know has no identity (an empty list).

-- The caller belongs to the salon, or refuses with 42501.
create function private.require_salon_member(p_salon_id text) returns void
language plpgsql stable security definer
set search_path = ''
as $$
begin
    if coalesce(p_salon_id, '') = '' or p_salon_id is distinct from private.owner_id() then
        raise exception 'permission denied: not a member of salon %', coalesce(p_salon_id, '')
            using errcode = '42501';
    end if;
end
$$;
revoke all on function private.require_salon_member(text) from public;

-- Statuses of an appointment that took place once begun.
create function private.is_visit_status(p_status text) returns boolean
language sql immutable
set search_path = ''
as $$ select coalesce(p_status in ('confirmed', 'completed'), false) $$;

-- Figures of one client at the salon. "total" counts every appointment of the pair, whatever
-- its status (the record pages through exactly those); "spent", "avgBasket", "firstVisit" and
-- "lastVisit" are over the visits; "forecast" sums the prices of pending and confirmed
-- appointments still ahead; "confirmed" counts confirmed and completed appointments.
create function public.client_history_summary(p_client_id text, p_pro_id text)
returns jsonb
language plpgsql stable security definer
set search_path = ''
as $$
declare
    v_result jsonb;
begin
    perform private.require_salon_member(p_pro_id);
    select jsonb_build_object(
               'total', count(*),
               'spent', coalesce(sum(a.price) filter (where v.visit), 0),
               'forecast', coalesce(sum(a.price) filter (
                   where a.status in ('pending', 'confirmed') and a.appointment_date >= now()), 0),
               'confirmed', count(*) filter (where private.is_visit_status(a.status)),
               'noShows', count(*) filter (where a.status = 'no_show'),
               'avgBasket', case when count(*) filter (where v.visit) = 0 then 0
                                 else round(coalesce(sum(a.price) filter (where v.visit), 0)
                                            / count(*) filter (where v.visit), 2) end,
               'firstVisit', private.iso_utc(min(a.appointment_date) filter (where v.visit)),
               'lastVisit', private.iso_utc(max(a.appointment_date) filter (where v.visit)))
      into v_result
      from public.appointments a
     cross join lateral (select private.is_visit_status(a.status)
                                and a.appointment_date < now() as visit) v
     where a.pro_id = p_pro_id and a.client_id = p_client_id;
    return v_result;
end
$$;
revoke all on function public.client_history_summary(text, text) from public, anon;
grant execute on function public.client_history_summary(text, text) to authenticated;

-- The client's name and birthday, for a member of a salon that knows the client: the
-- profile's name, else the name on the salon's latest appointment of the client. No row for a
-- client the caller's salon does not know.
create function public.client_identity(p_client_id text)
returns table (full_name text, birth_month integer, birth_day integer)
language sql stable security definer
set search_path = ''
as $$
  select coalesce(nullif(btrim(c.full_name), ''),
                  (select nullif(btrim(a.client_name), '') from public.appointments a
                    where a.pro_id = s.salon and a.client_id = p_client_id
                    order by a.appointment_date desc nulls last limit 1)),
         c.birth_month, c.birth_day
    from (select private.owner_id() as salon) s
    left join public.clients c on c.id = p_client_id
   where private.salon_knows_client(s.salon, p_client_id)
$$;
revoke all on function public.client_identity(text) from public, anon;
grant execute on function public.client_identity(text) to authenticated;

-- Habits of one client at the salon, from the visits: their number, the mean days between two
-- (0 below two visits), the most frequent weekday (0 = Sunday) and hour and how often, the
-- most frequent service and how often, the mean price; and the no-shows and cancellations
-- (any status beginning with "cancelled") over all the client's appointments.
create function public.client_habits(p_pro_id text, p_client_id text)
returns jsonb
language plpgsql stable security definer
set search_path = ''
as $$
declare
    v_zone text;
    v_result jsonb;
begin
    perform private.require_salon_member(p_pro_id);
    select private.market_zone(p.market) into v_zone
      from public.professionals p where p.id = p_pro_id;
    v_zone := coalesce(v_zone, private.market_zone(null));

    with mine as (
        select a.status, a.appointment_date, a.price, nullif(btrim(a.service_name), '') as service
          from public.appointments a
         where a.pro_id = p_pro_id and a.client_id = p_client_id
    ), visits as (
        select m.appointment_date at time zone v_zone as local_start, m.service, m.price
          from mine m
         where private.is_visit_status(m.status) and m.appointment_date < now()
    ), totals as (
        select count(*)::integer as n, min(local_start) as first_start,
               max(local_start) as last_start, avg(coalesce(price, 0)) as mean_price
          from visits
    ), dow as (
        select extract(dow from local_start)::integer as value, count(*)::integer as n
          from visits group by 1 order by 2 desc, 1 limit 1
    ), hour as (
        select extract(hour from local_start)::integer as value
          from visits group by 1 order by count(*) desc, 1 limit 1
    ), service as (
        select service as value, count(*)::integer as n
          from visits where service is not null group by 1 order by 2 desc, 1 limit 1
    )
    select jsonb_build_object(
               'visits', t.n,
               'cadenceDays', case when t.n < 2 then 0
                                   else round((extract(epoch from t.last_start - t.first_start)
                                               / 86400.0 / (t.n - 1))::numeric, 1) end,
               'favoriteDow', (select value from dow),
               'favoriteDowCount', coalesce((select n from dow), 0),
               'typicalHour', (select value from hour),
               'topService', (select value from service),
               'topServiceCount', coalesce((select n from service), 0),
               'avgSpent', round(coalesce(t.mean_price, 0), 2),
               'noShows', (select count(*) from mine where status = 'no_show'),
               'cancellations', (select count(*) from mine where status like 'cancelled%'))
      into v_result
      from totals t;
    return v_result;
end
$$;
revoke all on function public.client_habits(text, text) from public, anon;
grant execute on function public.client_habits(text, text) to authenticated;

-- Loyalty settings are the salon's: one row under the owner's id, written by the owner only.
-- Staff read their owner's row; a staff write is refused (42501), never kept under their own id.
drop policy loyalty_settings_insert on public.loyalty_settings;
drop policy loyalty_settings_update on public.loyalty_settings;
create policy loyalty_settings_insert on public.loyalty_settings for insert to authenticated
with check (pro_id = (select private.me()) and (select private.is_owner()));
create policy loyalty_settings_update on public.loyalty_settings for update to authenticated
using (pro_id = (select private.me()) and (select private.is_owner()))
with check (pro_id = (select private.me()) and (select private.is_owner()));

-- Client notes: after the insert only the text changes, and it is never blank.
revoke update on public.client_notes from authenticated;
grant update (text) on public.client_notes to authenticated;
alter table public.client_notes
    add constraint client_notes_text_not_blank check (btrim(text) <> '') not valid;
