-- The salon's loyalty points: each client's balance, and the points the salon deducts for a
-- client at the counter. The balance is the sum of the client's entries in `loyalty_points`
-- (earnings are written by the backend as positive entries; a redemption is a negative one).
--
-- Only a member of the salon may ask (its owner or active staff): anyone else is refused with
-- 42501. A redemption is refused with a snake_case code in the message when it asks for no
-- points ("points_invalid") or for more than the balance ("points_insufficient"); redemptions
-- of one client are taken one at a time, so two at once never take the balance below zero.

-- The salon's clients who hold (or held) points, with their balance: the client's profile
-- name, else the latest name written on the salon's appointments, else empty text. By name
-- (case ignored), then by id.
create function public.get_client_points_balances(p_pro_id text)
returns table (client_id text, client_name text, balance integer)
language plpgsql stable security definer
set search_path = ''
as $$
begin
    perform private.require_salon_member(p_pro_id);
    return query
        with ledger as (
            select p.client_id, sum(p.points)::integer as balance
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
revoke all on function public.get_client_points_balances(text) from public, anon;
grant execute on function public.get_client_points_balances(text) to authenticated;

-- Deducts points from a client of the caller's salon, noting what the client received; the
-- client's new balance. The client's redemptions are serialised by a transaction lock, so the
-- balance read is the one the deduction applies to.
create function public.redeem_loyalty_points(p_client text, p_points integer, p_note text)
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
    select coalesce(sum(p.points), 0)::integer into v_balance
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
revoke all on function public.redeem_loyalty_points(text, integer, text) from public, anon;
grant execute on function public.redeem_loyalty_points(text, integer, text) to authenticated;
