-- Points a tier multiplier granted are kept, and balances are counted without overflow.
--
-- Until now (0041, 0047) a balance applied today's multiplier to every point ever earned: a
-- client who redeemed multiplied points read below zero once the owner lowered the multiplier
-- or turned the tiers or the programme off (−400 points), and one large entry (500,000,000
-- points times 5, or two entries of 2,147,483,647) made every balance procedure of the salon
-- fail with 22003.
--
-- Each ledger entry now keeps `bonus_points`: the points a multiplier added when the entry was
-- written (0 for most). A client's lifetime earnings E (positive entries, as earned), kept bonus
-- B and redemptions R (negative entries) give:
--   valued  = the larger of E + B (what was granted) and floor(E × the multiplier of the tier E
--             reaches now), so a multiplier still counts for the points already earned from the
--             moment the client reaches its tier, or the owner raises it;
--   balance = valued + R, never below 0, at most 2,147,483,647 (the procedures answer integers).
-- Every entry written (by anyone) records in its `bonus_points` what today's tiers add: an
-- earning at least its own points times the multiplier of the tier reached with it, and any
-- entry the rest of `valued` not yet kept, so a redemption always leaves what it was checked
-- against in E + B. Lowering a multiplier or turning tiers off later takes back nothing that
-- was granted or redeemed. The entries already stored got the bonus that keeps today's balance
-- where it is 0 or more, and brings it to 0 where it was below.
-- Sums are `bigint`/`numeric`; entries are bounded by the value rules (0050).

alter table public.loyalty_points add column bonus_points bigint not null default 0;

-- The salon's thresholds, as 0041 reads them, for the entries already stored: the bonus that
-- keeps today's balance where it is 0 or more, 0 where it was below, on the latest earning.
with pairs as (
    select p.pro_id,
           sum(p.points) filter (where p.points > 0) as earned,
           coalesce(sum(p.points) filter (where p.points < 0), 0) as redeemed,
           (array_agg(p.id order by p.created_at desc, p.id desc)
                filter (where p.points > 0))[1] as latest
      from public.loyalty_points p
     where coalesce(p.client_id, '') <> ''
     group by p.pro_id, p.client_id
), kept as (
    select q.latest,
           greatest(pg_catalog.floor(q.earned * private.tier_points_multiplier(
                                                    private.points_tiers(q.pro_id), q.earned))
                    - q.earned,
                    -(q.earned + q.redeemed), 0) as bonus
      from pairs q
     where q.earned > 0
)
update public.loyalty_points p
   set bonus_points = k.bonus
  from kept k
 where p.id = k.latest and k.bonus > 0;

-- One client's balance from the sums of their entries and the salon's tiers (see above).
create function private.points_balance(p_tiers jsonb, p_earned bigint, p_bonus numeric,
                                       p_redeemed bigint)
returns integer
language sql immutable
set search_path = ''
as $$
  select least(greatest(
             greatest(coalesce(p_earned, 0) + coalesce(p_bonus, 0),
                      pg_catalog.floor(coalesce(p_earned, 0)
                                       * private.tier_points_multiplier(p_tiers, p_earned)))
             + coalesce(p_redeemed, 0), 0), 2147483647)::integer
$$;

-- Writes the bonus of a new entry (see above); an update keeps the entry's bonus. Security
-- definer: it reads the salon's settings and the client's other entries, whoever writes.
-- Entries of one salon are counted one transaction at a time while its tiers multiply, so two
-- entries written at once never both add the same part of `valued`.
create function private.loyalty_points_keep_bonus() returns trigger
language plpgsql security definer
set search_path = ''
as $$
declare
    v_tiers jsonb;
    v_earned bigint;
    v_bonus numeric;
    v_after bigint;
    v_multiplier numeric;
begin
    if tg_op = 'UPDATE' then
        new.bonus_points := old.bonus_points;
        return new;
    end if;
    new.bonus_points := 0;
    v_tiers := private.points_tiers(new.pro_id);
    if coalesce(new.client_id, '') = '' or not exists (
            select 1 from pg_catalog.jsonb_array_elements(v_tiers) e
             where pg_catalog.jsonb_typeof(e) = 'object'
               and private.json_number(e -> 'perks' -> 'pointsMultiplier') between 1.1 and 5) then
        return new;
    end if;
    perform pg_catalog.pg_advisory_xact_lock(
        pg_catalog.hashtextextended('brisq.points_bonus|' || new.pro_id, 0));
    select coalesce(sum(p.points) filter (where p.points > 0), 0),
           coalesce(sum(p.bonus_points), 0)
      into v_earned, v_bonus
      from public.loyalty_points p
     where p.pro_id = new.pro_id and p.client_id = new.client_id;
    v_after := v_earned + greatest(coalesce(new.points, 0), 0);
    v_multiplier := private.tier_points_multiplier(v_tiers, v_after);
    new.bonus_points := greatest(
        pg_catalog.floor(v_after * v_multiplier) - v_after - v_bonus,
        case when new.points > 0
             then pg_catalog.floor(new.points * v_multiplier) - new.points else 0 end,
        0);
    return new;
end
$$;
create trigger loyalty_points_20_keep_bonus before insert or update on public.loyalty_points
    for each row execute function private.loyalty_points_keep_bonus();

-- Every client of the salon with entries: their balance (as `private.points_balance`, with the
-- tiers read once for all) and their latest entry.
create function private.salon_points_held(p_salon_id text)
returns table (client_id text, held integer, last_move timestamptz)
language plpgsql stable security definer
set search_path = ''
as $$
declare
    v_tiers jsonb := private.points_tiers(p_salon_id);
begin
    return query
        with tier as materialized (
            select coalesce(private.json_number(e -> 'threshold'), 0) as threshold,
                   case when private.json_number(e -> 'perks' -> 'pointsMultiplier')
                             between 1.1 and 5
                        then private.json_number(e -> 'perks' -> 'pointsMultiplier')::numeric
                        else 1 end as multiplier
              from pg_catalog.jsonb_array_elements(v_tiers) e
             where pg_catalog.jsonb_typeof(e) = 'object'
        ),
        sums as (
            select p.client_id,
                   coalesce(sum(p.points) filter (where p.points > 0), 0) as earned,
                   coalesce(sum(p.bonus_points), 0) as bonus,
                   coalesce(sum(p.points) filter (where p.points < 0), 0) as redeemed,
                   max(p.created_at) as last_move
              from public.loyalty_points p
             where p.pro_id = p_salon_id
               and coalesce(p.client_id, '') <> ''
             group by p.client_id
        )
        select s.client_id,
               least(greatest(
                   greatest(s.earned + s.bonus,
                            pg_catalog.floor(s.earned
                                             * coalesce((select t.multiplier
                                                           from tier t
                                                          where t.threshold <= s.earned
                                                          order by t.threshold desc
                                                          limit 1), 1)))
                   + s.redeemed, 0), 2147483647)::integer,
               s.last_move
          from sums s;
end
$$;

create or replace function public.get_client_points_balances(p_pro_id text)
returns table (client_id text, client_name text, balance integer)
language plpgsql stable security definer
set search_path = ''
as $$
begin
    perform private.require_salon_member(p_pro_id);
    return query
        with named as (
            select h.client_id, h.held,
                   coalesce(nullif(btrim(c.full_name), ''),
                            (select nullif(btrim(a.client_name), '')
                               from public.appointments a
                              where a.pro_id = p_pro_id and a.client_id = h.client_id
                                and nullif(btrim(a.client_name), '') is not null
                              order by a.appointment_date desc
                              limit 1),
                            '') as client_name
              from private.salon_points_held(p_pro_id) h
              left join public.clients c on c.id = h.client_id
        )
        select n.client_id, n.client_name, n.held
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
    select private.points_balance(private.points_tiers(v_salon),
                                  sum(p.points) filter (where p.points > 0),
                                  sum(p.bonus_points),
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

-- As in 0035, with the cheapest reward kept within an integer.
create or replace function private.loyalty_programme(p_salon_id text)
returns table (active boolean, points boolean, visits_required integer, cheapest_reward integer)
language sql stable security definer
set search_path = ''
as $$
  select coalesce(s.active, true),
         coalesce(s.program_type = 'points', false),
         least(greatest(coalesce(s.visits_required, 8), 3), 20),
         (select least(min(floor((r ->> 'pointsCost')::numeric)), 2147483647)::integer
            from pg_catalog.jsonb_array_elements(
                     case when pg_catalog.jsonb_typeof(s.points_config -> 'rewards') = 'array'
                          then s.points_config -> 'rewards' else '[]'::jsonb end) r
           where pg_catalog.jsonb_typeof(r -> 'pointsCost') = 'number'
             and (r ->> 'pointsCost')::numeric >= 1)
    from public.loyalty_settings s
   where s.pro_id = p_salon_id
$$;

create or replace function public.clients_near_reward(p_pro_id text)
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
        select h.client_id, h.held, h.last_move,
               v_programme.cheapest_reward as goal,
               ceil(v_programme.cheapest_reward / 4.0)::integer as reach
          from private.salon_points_held(p_pro_id) h
         where v_programme.points
        union all
        -- Visits mode: the card against its length.
        select l.client_id, l.visit_count, l.last_visit, v_programme.visits_required, 3
          from public.loyalty l
         where not v_programme.points and l.pro_id = p_pro_id
    ), near as (
        select s.client_id, s.last_move, s.held >= s.goal as ready,
               greatest(s.goal::bigint - s.held, 0) as remaining
          from standing s
         where s.goal is not null and s.held > 0 and s.goal::bigint - s.held <= s.reach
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
    ), held as (
        select h.client_id, h.held
          from private.salon_points_held(p_pro_id) h
         where v_programme.points
    ), standing as (
        select case when v_programme.points
                    then coalesce(h.held, 0)::bigint
                    else coalesce(greatest(l.rewards_claimed, 0)::bigint
                                  + greatest(l.visit_count, 0) / v_programme.visits_required, 0)
               end as n
          from visitors v
          left join held h on h.client_id = v.client_id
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

revoke all on function private.points_balance(jsonb, bigint, numeric, bigint),
    private.loyalty_points_keep_bonus(), private.salon_points_held(text) from public;
