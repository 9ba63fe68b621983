-- The salon's points balances with its tiers read once.
--
-- The list, its order and its figures are those of `0041`. There each client's balance called
-- `private.points_held`, which read the salon's tiers out of their JSON again for every client
-- (about 70 microseconds a client: 0.7 s for a salon of 10,000). Now the tiers are read once
-- into their thresholds and multipliers, and each client's multiplier is the one of the highest
-- threshold its lifetime earnings reach, as in `private.tier_points_multiplier`.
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
        with tier as materialized (
            select coalesce(private.json_number(e -> 'threshold'), 0) as threshold,
                   case when private.json_number(e -> 'perks' -> 'pointsMultiplier')
                             between 1.1 and 5
                        then private.json_number(e -> 'perks' -> 'pointsMultiplier')::numeric
                        else 1 end as multiplier
              from pg_catalog.jsonb_array_elements(coalesce(private.json_list(v_tiers),
                                                            '[]'::jsonb)) e
             where pg_catalog.jsonb_typeof(e) = 'object'
        ),
        sums as (
            select p.client_id,
                   sum(p.points) filter (where p.points > 0) as earned,
                   sum(p.points) filter (where p.points < 0) as redeemed
              from public.loyalty_points p
             where p.pro_id = p_pro_id
               and coalesce(p.client_id, '') <> ''
             group by p.client_id
        ),
        ledger as (
            select s.client_id,
                   (pg_catalog.floor(coalesce(s.earned, 0)
                                     * coalesce((select t.multiplier
                                                   from tier t
                                                  where t.threshold <= coalesce(s.earned, 0)
                                                  order by t.threshold desc
                                                  limit 1), 1))
                    + coalesce(s.redeemed, 0))::integer as balance
              from sums s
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
