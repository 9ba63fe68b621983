-- Client segments and return offers.
--
-- The salon's return-offer settings are salon-wide: one row under the owner's id, read by every
-- member (the segments block shows the salon's switch, the sends use the salon's reward) and
-- written by the owner only. Rows a staff member may have kept under their own id are left in
-- place and read by nobody.
--
-- Visits are the client's "confirmed" and "completed" appointments at the salon that have
-- begun, as in the client record. A client is "at risk" by the rule of
-- `count_clients_to_reactivate` (0030): two visits or more, the last further back than the
-- owner's inactivity threshold (90 days without settings), nothing "pending" or "confirmed"
-- ahead. The at-risk list also keeps those already sent a return offer, with its state, so the
-- count of 0030 is the number of at-risk clients whose state is "available".
--
-- One return offer per client until they come back: an offer sent after the client's last
-- visit is "active" while it runs (not redeemed, not expired) and "spent" afterwards; a new
-- one may be sent only once a visit has taken place after it.
--
-- Refusals: 42501 for a caller outside the salon (staff ask with their owner's id); in
-- `send_reactivation`, "reactivation_inactive" when the salon's settings are off,
-- "reactivation_pending" while an offer runs, "reactivation_spent" once it has run out without
-- a visit since, "client_not_found" (P0002) for a client the salon does not know.

-- ---------------------------------------------------------------------------------------------
-- Settings: every member reads the salon's row, only the owner writes it.
drop policy reactivation_settings_own on public.reactivation_settings;
create policy reactivation_settings_select on public.reactivation_settings for select
to authenticated
using (pro_id = (select private.me()) or pro_id = (select private.owner_id()));
create policy reactivation_settings_insert on public.reactivation_settings for insert
to authenticated
with check (pro_id = (select private.me()) and (select private.is_owner()));
create policy reactivation_settings_update on public.reactivation_settings for update
to authenticated
using (pro_id = (select private.me()) and (select private.is_owner()))
with check (pro_id = (select private.me()) and (select private.is_owner()));

-- A percentage above 100 or a reward of 0 or less is never a valid offer. Rows written before
-- this rule are not checked (not valid), so the migration never fails on old data.
alter table public.reactivation_settings
    add constraint reactivation_settings_reward_check
    check (reward_value is null
           or (reward_value > 0
               and (reward_type is not distinct from 'amount' or reward_value <= 100)))
    not valid;

-- ---------------------------------------------------------------------------------------------
-- The return-offer state of a client at a salon: "available", "active" or "spent", with the
-- running (or last) offer since the client's last visit.
create function private.reactivation_state(p_salon_id text, p_client_id text)
returns table (state text, sent_at timestamptz, expires_at timestamptz)
language sql stable security definer
set search_path = ''
as $$
  with last_visit as (
      select max(a.appointment_date) as at
        from public.appointments a
       where a.pro_id = p_salon_id and a.client_id = p_client_id
         and private.is_visit_status(a.status) and a.appointment_date < now()
  ), latest as (
      select o.sent_at, o.expires_at, o.redeemed_at
        from public.reactivation_offers o, last_visit v
       where o.pro_id = p_salon_id and o.client_id = p_client_id
         and (v.at is null or o.sent_at >= v.at)
       order by o.sent_at desc
       limit 1
  )
  select coalesce((select case
                     when l.redeemed_at is null and (l.expires_at is null or l.expires_at > now())
                         then 'active'
                     else 'spent' end
                     from latest l), 'available'),
         (select l.sent_at from latest l),
         (select l.expires_at from latest l)
$$;
revoke all on function private.reactivation_state(text, text) from public;

-- ---------------------------------------------------------------------------------------------
-- The salon's clients in three lists of at most 10 rows:
-- - "best": the largest spenders of the period (visits that began in [start, end)), with the
--   period's visit count and spend, largest first;
-- - "regulars": clients of three visits or more who keep their rhythm (the last visit no
--   further back than twice their mean days between visits, and within the threshold), most
--   visits first;
-- - "atRisk": the clients due for a return offer (see above), largest lifetime spend first.
-- Regulars and at-risk clients describe the whole history as of now (the period cannot
-- narrow them: an at-risk client has by definition not come in it); their `ltv` is the
-- lifetime spend. With a staff member, only the visits they performed count; what lies ahead
-- and the offers are the salon's.
create function public.get_client_segments(p_pro_id text, p_employee_id text,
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
               nullif(btrim(a.service_name), '') as service, a.client_name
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
                   as period_spent,
               (select w.service from visits w
                 where w.client_id = v.client_id and w.service is not null
                 group by w.service order by count(*) desc, max(w.at) desc limit 1) as top_service
          from visits v
         group by v.client_id
    ), described as (
        select p.*,
               coalesce(nullif(btrim(c.full_name), ''),
                        (select nullif(btrim(a.client_name), '') from public.appointments a
                          where a.pro_id = p_pro_id and a.client_id = p.client_id
                          order by a.appointment_date desc nulls last limit 1),
                        '') as name,
               case when p.n >= 2
                    then extract(epoch from p.last_at - p.first_at) / 86400.0 / (p.n - 1)
               end as cadence,
               extract(epoch from now() - p.last_at) / 86400.0 as since,
               exists (select 1 from public.appointments b
                        where b.pro_id = p_pro_id and b.client_id = p.client_id
                          and b.status in ('pending', 'confirmed')
                          and b.appointment_date >= now()) as booked_ahead
          from per_client p
          left join public.clients c on c.id = p.client_id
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
           and not d.booked_ahead
         order by d.spent desc, d.last_at desc, d.client_id
         limit 10
    )
    select jsonb_build_object(
        'best', coalesce((select jsonb_agg(jsonb_build_object(
                    'client_id', b.client_id, 'client_name', b.name,
                    'visit_count', b.period_n, 'ltv', b.period_spent,
                    'last_booking', private.iso_utc(b.last_at),
                    'cadence_days', round(b.cadence::numeric, 1),
                    'days_since', round(b.since::numeric, 1),
                    'top_service', b.top_service)
                  order by b.period_spent desc, b.period_n desc, b.client_id)
                  from best b), '[]'::jsonb),
        'regulars', coalesce((select jsonb_agg(jsonb_build_object(
                    'client_id', r.client_id, 'client_name', r.name,
                    'visit_count', r.n, 'ltv', r.spent,
                    'last_booking', private.iso_utc(r.last_at),
                    'cadence_days', round(r.cadence::numeric, 1),
                    'days_since', round(r.since::numeric, 1),
                    'next_expected', private.iso_utc(r.last_at + r.cadence * interval '1 day'),
                    'top_service', r.top_service)
                  order by r.n desc, r.spent desc, r.client_id)
                  from regulars r), '[]'::jsonb),
        'atRisk', coalesce((select jsonb_agg(jsonb_build_object(
                    'client_id', k.client_id, 'client_name', k.name,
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
                  cross join lateral private.reactivation_state(p_pro_id, k.client_id) s),
                  '[]'::jsonb))
      into v_result;
    return v_result;
end
$$;
revoke all on function public.get_client_segments(text, text, text, text) from public, anon;
grant execute on function public.get_client_segments(text, text, text, text)
    to authenticated, service_role;

-- ---------------------------------------------------------------------------------------------
-- Sends a client the salon's return offer: the owner's reward (a percentage, or an amount in
-- the market's currency), valid for the settings' days, with the custom message when there is
-- one; it lands in the client's inbox (`client_offers`, kind "reactivation"), pushed when their
-- settings allow it. Any member of the salon may send. Answers {"offer_id", "expires_at"}.
create function public.send_reactivation(p_client_id text)
returns jsonb
language plpgsql volatile security definer
set search_path = ''
as $$
declare
    v_me text := private.me();
    v_salon text := private.owner_id();
    v_settings public.reactivation_settings%rowtype;
    v_type text;
    v_value numeric;
    v_state text;
    v_offer text;
    v_expires timestamptz;
begin
    if v_salon is null then
        raise exception 'permission denied: not a member of a salon' using errcode = '42501';
    end if;
    if not private.salon_knows_client(v_salon, p_client_id) then
        raise exception 'client_not_found' using errcode = 'P0002';
    end if;
    select * into v_settings from public.reactivation_settings s where s.pro_id = v_salon;
    if not found or not coalesce(v_settings.active, false) then
        raise exception 'reactivation_inactive' using errcode = 'P0001';
    end if;
    v_type := case when v_settings.reward_type = 'amount' then 'amount' else 'percent' end;
    v_value := coalesce(v_settings.reward_value, 15);
    if v_value <= 0 or (v_type = 'percent' and v_value > 100) then
        raise exception 'reactivation_invalid_reward' using errcode = 'P0001';
    end if;

    -- One send at a time per client, so two members cannot both pass the check below.
    perform pg_catalog.pg_advisory_xact_lock(
        pg_catalog.hashtext('reactivation:' || v_salon || ':' || p_client_id));
    select s.state into v_state from private.reactivation_state(v_salon, p_client_id) s;
    if v_state = 'active' then
        raise exception 'reactivation_pending' using errcode = 'P0001';
    elsif v_state = 'spent' then
        raise exception 'reactivation_spent' using errcode = 'P0001';
    end if;

    v_expires := now() + pg_catalog.make_interval(
        days => greatest(coalesce(v_settings.offer_validity_days, 30), 1));
    insert into public.reactivation_offers (pro_id, client_id, sent_by, reward_type,
                                            reward_value, message, expires_at)
    values (v_salon, p_client_id, v_me, v_type, v_value,
            nullif(btrim(v_settings.message), ''), v_expires)
    returning id into v_offer;

    insert into public.client_offers (pro_id, client_id, kind, title, body, reward_type,
                                      reward_value, valid_until, pushed)
    values (v_salon, p_client_id, 'reactivation', private.salon_display_name(v_salon),
            nullif(btrim(v_settings.message), ''), v_type, v_value, v_expires,
            coalesce((select c.push_offers from public.clients c where c.id = p_client_id),
                     false));

    return jsonb_build_object('offer_id', v_offer, 'expires_at', private.iso_utc(v_expires));
end
$$;
revoke all on function public.send_reactivation(text) from public, anon;
grant execute on function public.send_reactivation(text) to authenticated, service_role;
