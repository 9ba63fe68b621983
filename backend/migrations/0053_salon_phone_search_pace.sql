-- The full-number client search paced for the salon as a whole, not only per member.
--
-- The pace of 0039 was each caller's own: at most 10 numbers in any hour. Every staff account
-- a salon's owner invites brings such a pace, so a salon could search as many numbers as it
-- made accounts (1,000 numbers in 15 s through 100 invited accounts, each answered). Now the
-- members of a salon together (its owner and its staff, also those archived or deleted since)
-- search at most 30 numbers in any hour (`private.salon_phone_search_limit()`), each of them
-- still at most 10. Past either, the call fails with the P0001 "rate_limited_phone_search" of
-- 0039, raised before any search, so the refusal is the same whether the number has an account
-- or not. A search records the salon it was made for. A number searched by several members
-- counts once for the salon, and a number that begins a longer one searched by any member in
-- the same hour counts with it. One salon's searches are counted one transaction at a time.

alter table private.phone_searches add column salon_id text;
update private.phone_searches s set salon_id = private.salon_of(s.caller_id);
-- Searches of accounts gone since no longer belong to any salon.
delete from private.phone_searches s where s.salon_id is null;
alter table private.phone_searches alter column salon_id set not null;
create index phone_searches_salon_idx on private.phone_searches (salon_id, searched_at);

create function private.salon_phone_search_limit() returns integer
language sql immutable
set search_path = ''
as $$ select 30 $$;

-- The numbers among `p_keys` (the phone keys searched in the window, repeats included): the
-- distinct keys that do not begin another of them.
create function private.searched_numbers(p_keys text[]) returns integer
language sql immutable
set search_path = ''
as $$
  with keys as (select distinct k.key from unnest(p_keys) as k (key))
  select count(*)::integer
    from keys s
   where not exists (select 1 from keys t where t.key <> s.key and starts_with(t.key, s.key))
$$;

-- Records `p_caller_id`'s full-number search of `p_phone_key` for the salon `p_salon_id`, or
-- refuses it when it is one number too many for the caller or for the salon.
create function private.record_phone_search(p_caller_id text, p_salon_id text,
                                            p_phone_key text) returns void
language plpgsql security definer
set search_path = ''
as $$
declare
    v_since timestamptz := now() - interval '1 hour';
    v_refusal text;
begin
    -- Always the caller's lock first, then the salon's: no two searches wait on each other
    -- in the opposite order.
    perform pg_advisory_xact_lock(hashtextextended('brisq.phone_search|' || p_caller_id, 0));
    perform pg_advisory_xact_lock(hashtextextended('brisq.salon_phone_search|' || p_salon_id, 0));
    delete from private.phone_searches s
     where (s.caller_id = p_caller_id or s.salon_id = p_salon_id) and s.searched_at <= v_since;
    insert into private.phone_searches (caller_id, salon_id, phone_key)
    values (p_caller_id, p_salon_id, p_phone_key);
    v_refusal := case
        when private.searched_numbers(array(select s.phone_key from private.phone_searches s
                                             where s.caller_id = p_caller_id))
             > private.phone_search_limit()
        then format('At most %s phone numbers an hour.', private.phone_search_limit())
        when private.searched_numbers(array(select s.phone_key from private.phone_searches s
                                             where s.salon_id = p_salon_id))
             > private.salon_phone_search_limit()
        then format('At most %s phone numbers an hour for a salon.',
                    private.salon_phone_search_limit())
    end;
    if v_refusal is not null then
        raise exception 'rate_limited_phone_search' using detail = v_refusal;
    end if;
end
$$;

-- As in 0048, the search recorded for the caller's salon.
create or replace function private.pace_phone_search(p_query text) returns void
language plpgsql volatile security definer
set search_path = ''
as $$
declare
    v_salon text := private.owner_id();
    v_text text := btrim(coalesce(p_query, ''));
begin
    if v_salon is not null and v_text ~ '^[0-9+(). -]+$'
       and length(private.phone_key(v_text)) >= 8 then
        perform private.record_phone_search(private.me(), v_salon, private.phone_key(v_text));
    end if;
end
$$;

drop function private.record_phone_search(text, text);

revoke all on function private.salon_phone_search_limit(), private.searched_numbers(text[]),
    private.record_phone_search(text, text, text), private.pace_phone_search(text) from public;
grant execute on function private.salon_phone_search_limit() to authenticated, service_role;
