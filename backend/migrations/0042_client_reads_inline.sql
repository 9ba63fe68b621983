-- The client search by name and the client directory without a helper call per row.
--
-- The helpers of `private` are SQL functions with a `set search_path` clause, which PostgreSQL
-- never inlines: called per row, each call costs more than the work it does. So:
--   - a client's name is stored folded (`clients.full_name_folded`: lower case without the
--     French and Spanish accents, '' without a name), kept by PostgreSQL with the name, and
--     found through a trigram index: the search by name folds only the text searched;
--   - the client directory and its export write the visit rule and the instant as text in
--     their own statements, and look up the name written on the appointments only for the
--     clients whose profile has none;
--   - the directory builds its answer as `json`: the same object, built several times faster
--     than `jsonb` at ten thousand clients.
-- The answers are those of `0020`, `0031` and `0039`: the same rows, in the same order, with
-- the same texts.

create extension if not exists pg_trgm with schema extensions;

-- Writers of client profiles fold the name for the stored column, so they may run the fold
-- (it reads nothing). A change of the fold must rewrite the column.
grant execute on function private.search_fold(text) to authenticated, service_role;
alter table public.clients
    add column full_name_folded text generated always as (private.search_fold(full_name)) stored;
create index clients_full_name_folded_trgm_idx on public.clients
    using gin (full_name_folded extensions.gin_trgm_ops);

-- As in 0020. The name branch matches the stored fold with the folded text as a literal part
-- (`like` with its wildcards escaped), which the trigram index answers; the salon's clients
-- are two hashed sets tested on the few names that match.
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
    return query
        select c.id, c.full_name from public.clients c
         where c.full_name_folded like v_contains
           and (c.id in (select a.client_id from public.appointments a where a.pro_id = v_salon)
                or c.id in (select l.client_id from private.salon_client_links l
                             where l.salon_id = v_salon))
         order by c.full_name, c.id limit 20;
end
$$;

-- As in 0031, the helpers written out. The planner prices the look-up of a name written on
-- the appointments for every client, though it runs only for those without a profile name:
-- at a few thousand clients that estimate would have every call compiled (JIT), which costs
-- more than the query.
create or replace function private.salon_client_figures(p_salon_id text)
returns table (client_id text, client_name text, visit_count integer, spent numeric,
               first_visit timestamptz, last_visit timestamptz)
language sql stable security definer
set search_path = ''
set jit = off
as $$
  with booked as (
      select a.client_id,
             count(*) filter (where v.visit)::integer as visit_count,
             coalesce(sum(a.price) filter (where v.visit), 0) as spent,
             min(a.appointment_date) filter (where v.visit) as first_visit,
             max(a.appointment_date) filter (where v.visit) as last_visit
        from public.appointments a
       cross join lateral (select coalesce(a.status in ('confirmed', 'completed'), false)
                                  and a.appointment_date < pg_catalog.now() as visit) v
       where a.pro_id = p_salon_id
         and coalesce(a.client_id, '') <> ''
         and coalesce(a.status, '') not like 'cancelled%'
       group by a.client_id
  )
  select b.client_id,
         coalesce(nullif(btrim(c.full_name), ''),
                  (select nullif(btrim(n.client_name), '')
                     from public.appointments n
                    where n.pro_id = p_salon_id and n.client_id = b.client_id
                      and coalesce(n.status, '') not like 'cancelled%'
                      and nullif(btrim(n.client_name), '') is not null
                    order by n.appointment_date desc
                    limit 1),
                  ''),
         b.visit_count, b.spent, b.first_visit, b.last_visit
    from booked b
    left join public.clients c on c.id = b.client_id
$$;

-- As in 0031, built as `json`. Its reply is the same object: {"clients": [{client_id,
-- client_name, visit_count, spent, last_past}]}, last_past the ISO text of the latest visit or
-- null, in no particular order.
drop function public.get_client_directory(text);
create function public.get_client_directory(p_pro_id text)
returns json
language plpgsql stable security definer
set search_path = ''
as $$
declare
    v_result json;
begin
    perform private.require_salon_member(p_pro_id);
    select json_build_object('clients', coalesce(json_agg(e), '[]'::json))
      into v_result
      from (select f.client_id, f.client_name, f.visit_count, f.spent,
                   to_char(f.last_visit at time zone 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.US"Z"')
                       as last_past
              from private.salon_client_figures(p_pro_id) f) e;
    return v_result;
end
$$;
revoke all on function public.get_client_directory(text) from public, anon;
grant execute on function public.get_client_directory(text) to authenticated;

-- As in 0031, the instants as text written out.
create or replace function public.export_client_directory(p_pro_id text)
returns table (client_name text, visit_count integer, spent numeric, first_visit text,
               last_visit text)
language plpgsql stable security definer
set search_path = ''
as $$
begin
    perform private.require_salon_member(p_pro_id);
    return query
        select f.client_name, f.visit_count, f.spent,
               to_char(f.first_visit at time zone 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.US"Z"'),
               to_char(f.last_visit at time zone 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.US"Z"')
          from private.salon_client_figures(p_pro_id) f
         order by lower(f.client_name), f.client_id;
end
$$;
