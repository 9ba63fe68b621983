-- The tier points multiplier. A tier of a points programme may multiply the points its
-- members earned, those already earned included: a client's balance is the points earned
-- times the multiplier of the tier those lifetime earnings reach, less the points redeemed.
-- The ledger keeps the points as earned, so a client moving to another tier (or the owner
-- changing the tiers) changes the balance at once and nothing has to be rewritten. Every
-- procedure that reads a balance reads it here: the balances list, the deduction's check,
-- the clients near a reward and the distribution of the period's clients.

-- The salon's tiers while they apply: the programme on, in points mode, its tiers on; else
-- an empty list.
create function private.points_tiers(p_salon_id text)
returns jsonb
language sql stable security definer
set search_path = ''
as $$
  select coalesce((select private.json_list(s.tiers)
                     from public.loyalty_settings s
                    where s.pro_id = p_salon_id
                      and coalesce(s.active, true)
                      and s.program_type = 'points'
                      and coalesce(s.tiers_active, false)), '[]'::jsonb)
$$;
revoke all on function private.points_tiers(text) from public;

-- The multiplier of the tier the lifetime earnings reach (the highest threshold at or below
-- them; a tier without a threshold starts at 0): its `perks.pointsMultiplier` when it is a
-- number from 1.1 to 5, else 1 (no tier reached, no multiplier).
create function private.tier_points_multiplier(p_tiers jsonb, p_earned bigint)
returns numeric
language sql immutable
set search_path = ''
as $$
  select coalesce((
      select case when t.multiplier between 1.1 and 5 then t.multiplier::numeric else 1 end
        from (select coalesce(private.json_number(e -> 'threshold'), 0) as threshold,
                     private.json_number(e -> 'perks' -> 'pointsMultiplier') as multiplier
                from pg_catalog.jsonb_array_elements(coalesce(private.json_list(p_tiers),
                                                              '[]'::jsonb)) e
               where pg_catalog.jsonb_typeof(e) = 'object') t
       where t.threshold <= coalesce(p_earned, 0)
       order by t.threshold desc
       limit 1), 1)
$$;
revoke all on function private.tier_points_multiplier(jsonb, bigint) from public;

-- A balance: the earnings (positive entries) times their tier's multiplier, rounded down to a
-- whole point, plus the redemptions (negative entries). Missing sums count as 0.
create function private.points_held(p_tiers jsonb, p_earned bigint, p_redeemed bigint)
returns integer
language sql immutable
set search_path = ''
as $$
  select (pg_catalog.floor(coalesce(p_earned, 0)
                           * private.tier_points_multiplier(p_tiers, p_earned))
          + coalesce(p_redeemed, 0))::integer
$$;
revoke all on function private.points_held(jsonb, bigint, bigint) from public;

create or replace function public.get_client_points_balances(p_pro_id text)
returns table (client_id text, client_name text, balance integer)
language plpgsql stable security definer
set search_path = ''
as $$
declare
    v_tiers jsonb;
begin
    perform private.require_salon_member(p_pro_id);
    v_tiers := private.points_tiers(p_pro_id);
    return query
        with ledger as (
            select p.client_id,
                   private.points_held(v_tiers, sum(p.points) filter (where p.points > 0),
                                       sum(p.points) filter (where p.points < 0)) as balance
              from public.loyalty_points p
             where p.pro_id = p_pro_id
               and coalesce(p.client_id, '') <> ''
             group by p.client_id
        ),
        named as (
            select l.client_id, l.balance,
                   coalesce(nullif(btrim(c.full_name), ''),
                            (select nullif(btrim(a.client_name), '')
                               from public.appointments a
                              where a.pro_id = p_pro_id and a.client_id = l.client_id
                                and nullif(btrim(a.client_name), '') is not null
                              order by a.appointment_date desc
                              limit 1),
                            '') as client_name
              from ledger l
              left join public.clients c on c.id = l.client_id
        )
        select n.client_id, n.client_name, n.balance
          from named n
         order by lower(n.client_name), n.client_id;
end
$$;

create or replace function public.redeem_loyalty_points(p_client text, p_points integer, p_note text)
returns integer
language plpgsql volatile security definer
set search_path = ''
as $$
declare
    v_salon text := private.owner_id();
    v_balance integer;
begin
    if v_salon is null then
        raise exception 'permission denied: not a member of a salon' using errcode = '42501';
    end if;
    if coalesce(p_points, 0) <= 0 or coalesce(p_client, '') = '' then
        raise exception 'points_invalid: nothing to deduct' using errcode = '22023';
    end if;
    perform pg_catalog.pg_advisory_xact_lock(
        pg_catalog.hashtextextended('loyalty_points:' || v_salon || ':' || p_client, 0));
    select private.points_held(private.points_tiers(v_salon),
                               sum(p.points) filter (where p.points > 0),
                               sum(p.points) filter (where p.points < 0))
      into v_balance
      from public.loyalty_points p
     where p.pro_id = v_salon and p.client_id = p_client;
    if v_balance < p_points then
        raise exception 'points_insufficient: balance % below %', v_balance, p_points
            using errcode = 'P0001';
    end if;
    insert into public.loyalty_points (pro_id, client_id, points, kind, note, created_by)
    values (v_salon, p_client, -p_points, 'redeem', nullif(btrim(coalesce(p_note, '')), ''),
            private.me());
    return v_balance - p_points;
end
$$;

create or replace function public.clients_near_reward(p_pro_id text)
returns jsonb
language plpgsql stable security definer
set search_path = ''
as $$
declare
    v_programme record;
    v_clients jsonb;
    v_tiers jsonb;
begin
    perform private.require_salon_member(p_pro_id);
    select * into v_programme from private.loyalty_programme(p_pro_id);
    if not found or not v_programme.active then
        return jsonb_build_object('active', false);
    end if;
    v_tiers := private.points_tiers(p_pro_id);

    with standing as (
        -- Points mode: the balance against the cheapest reward.
        select p.client_id,
               private.points_held(v_tiers, sum(p.points) filter (where p.points > 0),
                                   sum(p.points) filter (where p.points < 0)) as held,
               max(p.created_at) as last_move,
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

create or replace function public.get_loyalty_reward_distribution(p_pro_id text,
                                                       p_period_start timestamptz,
                                                       p_period_end timestamptz)
returns jsonb
language plpgsql stable security definer
set search_path = ''
as $$
declare
    v_programme record;
    v_buckets jsonb;
    v_tiers jsonb;
begin
    perform private.require_salon_member(p_pro_id);
    select * into v_programme from private.loyalty_programme(p_pro_id);
    if not found or not v_programme.active then
        return jsonb_build_object('active', false);
    end if;
    v_tiers := private.points_tiers(p_pro_id);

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
                    then (select private.points_held(
                                     v_tiers, sum(p.points) filter (where p.points > 0),
                                     sum(p.points) filter (where p.points < 0))
                            from public.loyalty_points p
                           where p.pro_id = p_pro_id and p.client_id = v.client_id)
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
