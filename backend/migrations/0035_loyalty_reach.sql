-- Where the salon's clients stand on their loyalty cards: the clients about to earn a reward,
-- and how the clients of a period spread over the rewards they earned (visits mode) or the
-- points they hold (points mode).
--
-- The programme is the owner's `loyalty_settings` row read as the settings screen reads it: on
-- when the row exists and `active` is not false; points mode only for "points";
-- `visits_required` 8 when missing, kept within 3..20. A card is the `loyalty` row of the pair
-- (salon, client): `visit_count` the visits not yet turned into a used reward (a reward waits
-- once it reaches the card's length), `rewards_claimed` the rewards used. A points balance is
-- the sum of the client's `loyalty_points` entries at the salon.
--
-- A client's name: the profile's, else the latest one written on the salon's appointments.
--
-- Refusals: 42501 when the salon asked about is not the caller's (staff ask with their owner's
-- id).

-- The salon's programme; no row when the salon has none.
create function private.loyalty_programme(p_salon_id text)
returns table (active boolean, points boolean, visits_required integer, cheapest_reward integer)
language sql stable security definer
set search_path = ''
as $$
  select coalesce(s.active, true),
         coalesce(s.program_type = 'points', false),
         least(greatest(coalesce(s.visits_required, 8), 3), 20),
         (select min(floor((r ->> 'pointsCost')::numeric))::integer
            from pg_catalog.jsonb_array_elements(
                     case when pg_catalog.jsonb_typeof(s.points_config -> 'rewards') = 'array'
                          then s.points_config -> 'rewards' else '[]'::jsonb end) r
           where pg_catalog.jsonb_typeof(r -> 'pointsCost') = 'number'
             and (r ->> 'pointsCost')::numeric >= 1)
    from public.loyalty_settings s
   where s.pro_id = p_salon_id
$$;
revoke all on function private.loyalty_programme(text) from public;

create function private.salon_client_name(p_salon_id text, p_client_id text)
returns text
language sql stable security definer
set search_path = ''
as $$
  select coalesce(
      (select nullif(btrim(c.full_name), '') from public.clients c where c.id = p_client_id),
      (select nullif(btrim(a.client_name), '') from public.appointments a
        where a.pro_id = p_salon_id and a.client_id = p_client_id
          and nullif(btrim(a.client_name), '') is not null
        order by a.appointment_date desc nulls last limit 1),
      '')
$$;
revoke all on function private.salon_client_name(text, text) from public;

-- The clients about to earn a reward:
--   {"active": bool, "unit": "visits" | "points",
--    "clients": [{"client_id", "client_name", "remaining", "ready"}]}
-- Visits mode: clients whose card waits for its reward (ready, remaining 0) or lacks three
-- visits or fewer (and holds at least one). Points mode: clients whose balance covers the
-- cheapest reward of the catalogue (ready) or lacks a quarter of its price or less (and holds
-- points); no catalogue, nobody. Ready clients first, then the fewest remaining, the latest
-- visit, the client id. An inactive programme answers {"active": false}.
create function public.clients_near_reward(p_pro_id text)
returns jsonb
language plpgsql stable security definer
set search_path = ''
as $$
declare
    v_programme record;
    v_clients jsonb;
begin
    perform private.require_salon_member(p_pro_id);
    select * into v_programme from private.loyalty_programme(p_pro_id);
    if not found or not v_programme.active then
        return jsonb_build_object('active', false);
    end if;

    with standing as (
        -- Points mode: the balance against the cheapest reward.
        select p.client_id, sum(p.points)::integer as held, max(p.created_at) as last_move,
               v_programme.cheapest_reward as goal,
               ceil(v_programme.cheapest_reward / 4.0)::integer as reach
          from public.loyalty_points p
         where v_programme.points and p.pro_id = p_pro_id and coalesce(p.client_id, '') <> ''
         group by p.client_id
        union all
        -- Visits mode: the card against its length.
        select l.client_id, l.visit_count, l.last_visit, v_programme.visits_required, 3
          from public.loyalty l
         where not v_programme.points and l.pro_id = p_pro_id
    ), near as (
        select s.client_id, s.last_move, s.held >= s.goal as ready,
               greatest(s.goal - s.held, 0) as remaining
          from standing s
         where s.goal is not null and s.held > 0 and s.goal - s.held <= s.reach
    )
    select coalesce(jsonb_agg(jsonb_build_object(
               'client_id', n.client_id,
               'client_name', private.salon_client_name(p_pro_id, n.client_id),
               'remaining', n.remaining,
               'ready', n.ready)
               order by n.ready desc, n.remaining, n.last_move desc nulls last, n.client_id),
           '[]'::jsonb)
      into v_clients
      from near n;
    return jsonb_build_object('active', true,
                              'unit', case when v_programme.points then 'points' else 'visits' end,
                              'clients', v_clients);
end
$$;
revoke all on function public.clients_near_reward(text) from public, anon;
grant execute on function public.clients_near_reward(text) to authenticated;

-- How the clients of a period stand on their cards:
--   {"active": bool, "programType": "visits" | "points", "buckets": {name: count}}
-- The clients of the period are those with a visit ("confirmed" or "completed", already begun)
-- from p_period_start up to (not including) p_period_end. Visits mode counts the rewards each
-- earned so far (used plus waiting; no card, none): "zero", "one", "two", "threePlus". Points
-- mode their balance now: "zero" (0 or less), "low" (1-99), "mid" (100-499), "high" (500+).
-- Every bucket of the mode is present. An inactive programme answers {"active": false}.
create function public.get_loyalty_reward_distribution(p_pro_id text,
                                                       p_period_start timestamptz,
                                                       p_period_end timestamptz)
returns jsonb
language plpgsql stable security definer
set search_path = ''
as $$
declare
    v_programme record;
    v_buckets jsonb;
begin
    perform private.require_salon_member(p_pro_id);
    select * into v_programme from private.loyalty_programme(p_pro_id);
    if not found or not v_programme.active then
        return jsonb_build_object('active', false);
    end if;

    with visitors as (
        select distinct a.client_id
          from public.appointments a
         where a.pro_id = p_pro_id
           and coalesce(a.client_id, '') <> ''
           and private.is_visit_status(a.status)
           and a.appointment_date >= p_period_start
           and a.appointment_date < p_period_end
           and a.appointment_date < pg_catalog.now()
    ), standing as (
        select case when v_programme.points
                    then coalesce((select sum(p.points) from public.loyalty_points p
                                    where p.pro_id = p_pro_id and p.client_id = v.client_id), 0)
                    else coalesce(greatest(l.rewards_claimed, 0)
                                  + greatest(l.visit_count, 0) / v_programme.visits_required, 0)
               end as n
          from visitors v
          left join public.loyalty l on l.pro_id = p_pro_id and l.client_id = v.client_id
    )
    select case when v_programme.points then jsonb_build_object(
                    'zero', count(*) filter (where s.n <= 0),
                    'low', count(*) filter (where s.n between 1 and 99),
                    'mid', count(*) filter (where s.n between 100 and 499),
                    'high', count(*) filter (where s.n >= 500))
                else jsonb_build_object(
                    'zero', count(*) filter (where s.n <= 0),
                    'one', count(*) filter (where s.n = 1),
                    'two', count(*) filter (where s.n = 2),
                    'threePlus', count(*) filter (where s.n >= 3))
           end
      into v_buckets
      from standing s;
    return jsonb_build_object('active', true,
                              'programType', case when v_programme.points then 'points'
                                                  else 'visits' end,
                              'buckets', v_buckets);
end
$$;
revoke all on function public.get_loyalty_reward_distribution(text, timestamptz, timestamptz)
    from public, anon;
grant execute on function public.get_loyalty_reward_distribution(text, timestamptz, timestamptz)
    to authenticated;
