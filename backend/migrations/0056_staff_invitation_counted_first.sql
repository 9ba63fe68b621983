-- An owner's staff invitation counted whatever becomes of the call.
--
-- `private.create_employee` (0054) counts an owner's call inside the call's own transaction.
-- The gateway rolls that transaction back when the invitation cannot go (the mails of the
-- client or of the address spent, the mail not written), which took the count back with it,
-- while a refusal such as "email_taken" was committed and counted: once the mails were spent,
-- asking whether an address has an account was free, call after call. So the call has a
-- companion, `private.pace_create_employee(p_caller_id, p_call_key)`, which the gateway runs in
-- a transaction of its own that commits before the call runs (PostgreSQL has no autonomous
-- transactions, as in 0048): it counts the call, marked with the key the call will pass as
-- `p_invite_token_hash` (a hash of a random token, new for every call). `create_employee` then
-- takes that count as the call's own (it claims it: the mark goes, so a count serves one call)
-- instead of counting again; without one it counts the call itself, so the bound still holds
-- wherever the procedure is called from. Counting and claiming both hold the owner's lock to
-- the end of their transaction: an owner's calls are counted one transaction at a time.

alter table private.staff_invitation_calls add column call_key text;

-- Holds the owner's lock on their count to the end of the transaction.
create function private.lock_staff_invitations(p_owner_id text) returns void
language sql volatile
set search_path = ''
as $$
  select pg_catalog.pg_advisory_xact_lock(
      pg_catalog.hashtextextended('brisq.staff_invitation|' || p_owner_id, 0))
$$;

create function private.staff_invitation_refusal() returns jsonb
language sql stable
set search_path = ''
as $$
  select jsonb_build_object('error', 'rate_limited_staff_invitation',
                            'message', format('At most %s staff invitations an hour.',
                                              private.staff_invitation_limit()))
$$;

-- Counts a call of the owner `p_owner_id`, marked with `p_call_key` (null: unmarked); false
-- (and not counted) when the owner has made as many in the last hour as the limit.
create function private.count_staff_invitation(p_owner_id text, p_call_key text)
returns boolean
language plpgsql security definer
set search_path = ''
as $$
begin
    perform private.lock_staff_invitations(p_owner_id);
    delete from private.staff_invitation_calls c
     where c.owner_id = p_owner_id and c.called_at <= now() - interval '1 hour';
    if (select count(*) from private.staff_invitation_calls c where c.owner_id = p_owner_id)
       >= private.staff_invitation_limit() then
        return false;
    end if;
    insert into private.staff_invitation_calls (owner_id, call_key)
    values (p_owner_id, p_call_key);
    return true;
end
$$;

-- Admits a call of the owner: the count made for it ahead under `p_call_key`, claimed, or else
-- a new count; false (and not counted) past the bound. A caller that rolls the call back gives
-- the claim back with it: as before, the caller commits what the call counts.
drop function private.admit_staff_invitation(text);
create function private.admit_staff_invitation(p_owner_id text, p_call_key text)
returns boolean
language plpgsql security definer
set search_path = ''
as $$
begin
    perform private.lock_staff_invitations(p_owner_id);
    update private.staff_invitation_calls c set call_key = null
     where c.owner_id = p_owner_id and c.call_key = p_call_key
       and c.called_at > now() - interval '1 hour';
    if found then
        return true;
    end if;
    return private.count_staff_invitation(p_owner_id, null);
end
$$;

-- The companion of `create_employee`: counts the call of `p_caller_id` ahead, marked with
-- `p_call_key`, the `p_invite_token_hash` the call will pass. Answers {"error": "not_owner"} to
-- a caller who is not an owner (counted nowhere), the bound's refusal past it (not counted),
-- else {}.
create function private.pace_create_employee(p_caller_id text, p_call_key text)
returns jsonb
language plpgsql security definer
set search_path = ''
as $$
begin
    if not exists (select 1 from public.professionals p
                    where p.id = p_caller_id and p.role = 'owner') then
        return jsonb_build_object('error', 'not_owner');
    end if;
    if not private.count_staff_invitation(p_caller_id, p_call_key) then
        return private.staff_invitation_refusal();
    end if;
    return '{}'::jsonb;
end
$$;

-- As in 0054, taking the count its companion made.
create or replace function private.create_employee(p_caller_id text, p_email text,
                                                   p_first_name text, p_last_name text,
                                                   p_full_name text, p_role text,
                                                   p_invite_token_hash text)
returns jsonb
language plpgsql security definer
set search_path = ''
as $$
begin
    if exists (select 1 from public.professionals p
                where p.id = p_caller_id and p.role = 'owner')
       and not private.admit_staff_invitation(p_caller_id, p_invite_token_hash) then
        return private.staff_invitation_refusal();
    end if;
    return private.create_employee_unbounded(p_caller_id, p_email, p_first_name, p_last_name,
                                             p_full_name, p_role, p_invite_token_hash);
end
$$;

revoke all on function private.lock_staff_invitations(text), private.staff_invitation_refusal(),
    private.count_staff_invitation(text, text), private.admit_staff_invitation(text, text),
    private.pace_create_employee(text, text)
    from public, anon, authenticated, service_role;
grant execute on function private.pace_create_employee(text, text) to service_role;
