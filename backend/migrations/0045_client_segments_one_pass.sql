-- Client segments read in one pass over the salon's visits.
--
-- The lists, their order and their fields are those of `0032`. What changed is how they are
-- found: `0032` looked through every visit of the salon once per client for the client's most
-- booked service, and read each client's name and coming bookings one client at a time, so its
-- cost grew with the clients times the visits although it lists at most 30 clients. Now:
-- - each client's most booked service comes from one grouping of the visits by client and
--   service (most visits, then the latest; equal ones fall in the services' own order);
-- - the clients with a booking ahead come from one read of the salon's coming appointments;
-- - the names are read for the listed clients only (at most 30).
create or replace function public.get_client_segments(p_pro_id text, p_employee_id text,
                                                      p_period_start text, p_period_end text)
returns jsonb
language plpgsql stable security definer
set search_path = ''
as $$
declare
    v_start timestamptz;
    v_end timestamptz;
    v_threshold interval;
    v_result jsonb;
begin
    perform private.require_salon_member(p_pro_id);
    begin
        v_start := p_period_start::timestamptz;
        v_end := p_period_end::timestamptz;
    exception when others then
        raise exception 'invalid_period' using errcode = '22007';
    end;
    select pg_catalog.make_interval(days => greatest(coalesce(
               (select s.inactivity_days from public.reactivation_settings s
                 where s.pro_id = p_pro_id), 90), 1))
      into v_threshold;

    with visits as (
        select a.client_id, a.appointment_date as at, coalesce(a.price, 0) as price,
               nullif(btrim(a.service_name), '') as service
          from public.appointments a
         where a.pro_id = p_pro_id
           and coalesce(a.client_id, '') <> ''
           and private.is_visit_status(a.status)
           and a.appointment_date < now()
           and (p_employee_id is null or a.employee_id = p_employee_id)
    ), per_client as (
        select v.client_id,
               count(*)::integer as n,
               sum(v.price) as spent,
               min(v.at) as first_at,
               max(v.at) as last_at,
               count(*) filter (where v.at >= v_start and v.at < v_end)::integer as period_n,
               coalesce(sum(v.price) filter (where v.at >= v_start and v.at < v_end), 0)
                   as period_spent
          from visits v
         group by v.client_id
    ), top_services as (
        select distinct on (s.client_id) s.client_id, s.service
          from (select v.client_id, v.service, count(*) as n, max(v.at) as last_at
                  from visits v
                 where v.service is not null
                 group by v.client_id, v.service) s
         order by s.client_id, s.n desc, s.last_at desc, s.service
    ), booked_ahead as (
        select distinct b.client_id
          from public.appointments b
         where b.pro_id = p_pro_id
           and b.status in ('pending', 'confirmed')
           and b.appointment_date >= now()
    ), described as (
        select p.*, t.service as top_service,
               case when p.n >= 2
                    then extract(epoch from p.last_at - p.first_at) / 86400.0 / (p.n - 1)
               end as cadence,
               extract(epoch from now() - p.last_at) / 86400.0 as since
          from per_client p
          left join top_services t on t.client_id = p.client_id
    ), best as (
        select d.* from described d
         where d.period_n > 0
         order by d.period_spent desc, d.period_n desc, d.client_id
         limit 10
    ), regulars as (
        select d.* from described d
         where d.n >= 3 and d.cadence > 0
           and d.since <= 2 * d.cadence
           and d.last_at >= now() - v_threshold
         order by d.n desc, d.spent desc, d.client_id
         limit 10
    ), at_risk as (
        select d.* from described d
         where d.n >= 2
           and d.last_at < now() - v_threshold
           and not exists (select 1 from booked_ahead k where k.client_id = d.client_id)
         order by d.spent desc, d.last_at desc, d.client_id
         limit 10
    ), listed as (
        select b.client_id from best b
        union
        select r.client_id from regulars r
        union
        select k.client_id from at_risk k
    ), names as (
        -- The profile's name, else the one written on the client's latest appointment here.
        select l.client_id,
               coalesce(nullif(btrim(c.full_name), ''),
                        (select nullif(btrim(a.client_name), '') from public.appointments a
                          where a.pro_id = p_pro_id and a.client_id = l.client_id
                          order by a.appointment_date desc nulls last limit 1),
                        '') as name
          from listed l
          left join public.clients c on c.id = l.client_id
    )
    select jsonb_build_object(
        'best', coalesce((select jsonb_agg(jsonb_build_object(
                    'client_id', b.client_id, 'client_name', m.name,
                    'visit_count', b.period_n, 'ltv', b.period_spent,
                    'last_booking', private.iso_utc(b.last_at),
                    'cadence_days', round(b.cadence::numeric, 1),
                    'days_since', round(b.since::numeric, 1),
                    'top_service', b.top_service)
                  order by b.period_spent desc, b.period_n desc, b.client_id)
                  from best b join names m on m.client_id = b.client_id), '[]'::jsonb),
        'regulars', coalesce((select jsonb_agg(jsonb_build_object(
                    'client_id', r.client_id, 'client_name', m.name,
                    'visit_count', r.n, 'ltv', r.spent,
                    'last_booking', private.iso_utc(r.last_at),
                    'cadence_days', round(r.cadence::numeric, 1),
                    'days_since', round(r.since::numeric, 1),
                    'next_expected', private.iso_utc(r.last_at + r.cadence * interval '1 day'),
                    'top_service', r.top_service)
                  order by r.n desc, r.spent desc, r.client_id)
                  from regulars r join names m on m.client_id = r.client_id), '[]'::jsonb),
        'atRisk', coalesce((select jsonb_agg(jsonb_build_object(
                    'client_id', k.client_id, 'client_name', m.name,
                    'visit_count', k.n, 'ltv', k.spent,
                    'last_booking', private.iso_utc(k.last_at),
                    'cadence_days', round(k.cadence::numeric, 1),
                    'days_since', round(k.since::numeric, 1),
                    'top_service', k.top_service,
                    'relance_state', s.state,
                    'relance_sent_at', private.iso_utc(s.sent_at),
                    'relance_expires_at', private.iso_utc(s.expires_at))
                  order by k.spent desc, k.last_at desc, k.client_id)
                  from at_risk k
                  join names m on m.client_id = k.client_id
                  cross join lateral private.reactivation_state(p_pro_id, k.client_id) s),
                  '[]'::jsonb))
      into v_result;
    return v_result;
end
$$;
