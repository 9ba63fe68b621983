-- The client search by name, its way chosen per salon.
--
-- Through the trigram index (`0042`) the search costs in proportion to the names that hold
-- the text across every salon of the backend, whatever the salon's own size: in a backend of
-- 122,000 clients a salon knowing 1,000 of them paid for the 24,000 names holding "mari".
-- Going through the salon's own rows first (its appointments and its links, each client's
-- row then read by its key) costs in proportion to the salon instead. So a salon with fewer
-- rows than `private.client_search_by_salon_below()` is searched the second way, any other
-- through the index. Both ways give the answer of `0042`: the same clients, in the same order.

-- Below this many rows of its own (appointments and links together) a salon's clients are
-- looked through one by one rather than found through the index.
create function private.client_search_by_salon_below() returns integer
language sql immutable
as $$ select 4000 $$;

-- Whether the salon has fewer rows than that; counts no further than the limit.
create function private.salon_has_few_client_rows(p_salon text) returns boolean
language plpgsql stable security definer
set search_path = ''
as $$
declare
    v_limit integer := private.client_search_by_salon_below();
    v_rows integer;
begin
    select count(*) into v_rows
      from (select 1 from public.appointments a where a.pro_id = p_salon
            union all
            select 1 from private.salon_client_links l where l.salon_id = p_salon
            limit v_limit) r;
    return v_rows < v_limit;
end
$$;

-- The clients the salon knows whose folded name is like `p_pattern`, found through the
-- trigram index on the folded names; the salon's clients are two hashed sets tested on the
-- names that match. Planned for each pattern: a plan made for any pattern cannot weigh how
-- many names the pattern's trigrams match.
create function private.client_names_by_index(p_salon text, p_pattern text)
returns table (id text, full_name text)
language plpgsql stable security definer
set search_path = ''
set plan_cache_mode = force_custom_plan
as $$
begin
    return query
        select c.id, c.full_name from public.clients c
         where c.full_name_folded like p_pattern
           and (c.id in (select a.client_id from public.appointments a where a.pro_id = p_salon)
                or c.id in (select l.client_id from private.salon_client_links l
                             where l.salon_id = p_salon))
         order by c.full_name, c.id limit 20;
end
$$;

-- The same clients, found by going through the salon's own rows: each known client's row is
-- read by its key (`offset 0` keeps the planner from turning the look-up into a scan of the
-- folded names) and its folded name tested.
create function private.client_names_among_known(p_salon text, p_pattern text)
returns table (id text, full_name text)
language plpgsql stable security definer
set search_path = ''
as $$
begin
    return query
        select c.id, c.full_name
          from (select a.client_id from public.appointments a where a.pro_id = p_salon
                union
                select l.client_id from private.salon_client_links l
                 where l.salon_id = p_salon) k
         cross join lateral (select r.id, r.full_name, r.full_name_folded
                               from public.clients r where r.id = k.client_id offset 0) c
         where c.full_name_folded like p_pattern
         order by c.full_name, c.id limit 20;
end
$$;

revoke all on function private.salon_has_few_client_rows(text) from public;
revoke all on function private.client_names_by_index(text, text) from public;
revoke all on function private.client_names_among_known(text, text) from public;

-- As in 0042, the name branch taking the way that suits the salon.
create or replace function private.search_clients_unpaced(p_query text)
returns table (id text, full_name text)
language plpgsql volatile security definer
set search_path = ''
as $$
declare
    v_salon text := private.owner_id();
    v_text text := btrim(coalesce(p_query, ''));
    v_phone text;
    v_contains text;
begin
    if v_salon is null or char_length(v_text) < 3 then
        return;
    end if;
    if v_text ~ '^[0-9+(). -]+$' then
        v_phone := private.phone_key(v_text);
        if length(v_phone) < 8 then
            return;
        end if;
        insert into private.salon_client_links (salon_id, client_id)
        select v_salon, c.id from public.clients c where private.phone_key(c.phone) = v_phone
        on conflict do nothing;
        return query
            select c.id, c.full_name from public.clients c
             where private.phone_key(c.phone) = v_phone
             order by c.full_name, c.id limit 20;
        return;
    end if;
    v_contains := '%' || replace(replace(replace(private.search_fold(v_text), '\', '\\'),
                                         '%', '\%'), '_', '\_') || '%';
    if private.salon_has_few_client_rows(v_salon) then
        return query select k.id, k.full_name
                       from private.client_names_among_known(v_salon, v_contains) k;
    else
        return query select k.id, k.full_name
                       from private.client_names_by_index(v_salon, v_contains) k;
    end if;
end
$$;
