-- The pace of a call kept whatever becomes of the call.
--
-- `search_clients` records a full-number search in its caller's pace (0039) inside the call's
-- own transaction. A call that the REST layer then rolls back (a filter on its rows that fails,
-- a one-object `Accept` that does not get exactly one row, a reply too large) recorded nothing,
-- while which way it failed still told whether the number has an account: thousands of numbers
-- could be tried. So a public function `f` whose pace must hold has a companion
-- `private.pace_f(p_args jsonb)`: the gateway runs it as the caller, with the call's named
-- arguments as one JSON object, in a transaction of its own that commits before the call runs
-- (PostgreSQL has no autonomous transactions without an extension, so this is the only way a
-- count survives the call's rollback). A refusal there is the call's answer and the call does
-- not run. The function itself still records in its own transaction, for callers that do not
-- run the companion (a hosted project's REST service).

-- Records the caller's full-number search of `p_query`, or refuses it past the pace; a search
-- by name, a number too short, or a caller outside a salon records nothing.
create function private.pace_phone_search(p_query text) returns void
language plpgsql volatile security definer
set search_path = ''
as $$
declare
    v_text text := btrim(coalesce(p_query, ''));
begin
    if private.owner_id() is not null and v_text ~ '^[0-9+(). -]+$'
       and length(private.phone_key(v_text)) >= 8 then
        perform private.record_phone_search(private.me(), private.phone_key(v_text));
    end if;
end
$$;

-- As in 0039, through the helper above.
create or replace function public.search_clients(p_query text)
returns table (id text, full_name text)
language plpgsql volatile security definer
set search_path = ''
as $$
begin
    perform private.pace_phone_search(p_query);
    return query select s.id, s.full_name from private.search_clients_unpaced(p_query) s;
end
$$;

-- The companion of `search_clients`: its `p_query` argument, as the call would read it.
create function private.pace_search_clients(p_args jsonb) returns void
language sql volatile security definer
set search_path = ''
as $$
  select private.pace_phone_search(case when jsonb_typeof(p_args) = 'object'
                                        then p_args ->> 'p_query' end)
$$;

revoke all on function private.pace_phone_search(text), private.pace_search_clients(jsonb)
    from public;
grant execute on function private.pace_search_clients(jsonb) to authenticated, service_role;
