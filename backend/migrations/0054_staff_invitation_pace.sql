-- A salon owner's staff invitations, bounded.
--
-- `private.create_employee` (0015) made every staff account it was asked for: one owner made
-- 100 in 4.8 s, each able to open a session through its invitation link. Now an owner's calls
-- are counted: at most 20 in any hour (`private.staff_invitation_limit()`). Past it the call
-- answers {"error": "rate_limited_staff_invitation", "message": "At most 20 staff invitations
-- an hour."}, makes nothing and is not counted. Every other call of an owner counts, its
-- refusals included: "email_taken" tells whether an address has an account, so it must not be
-- free to ask. A refusal writes nothing but that count, so the caller commits it (the
-- gateway's functions do) rather than rolling it back. A caller who is not an owner gets
-- "not_owner" as before, counted nowhere. An owner's calls are counted one transaction at a
-- time.

create table private.staff_invitation_calls (
    owner_id text not null,
    called_at timestamptz not null default now()
);
create index staff_invitation_calls_owner_idx
    on private.staff_invitation_calls (owner_id, called_at);
revoke all on private.staff_invitation_calls from public;

create function private.staff_invitation_limit() returns integer
language sql immutable
set search_path = ''
as $$ select 20 $$;

-- Counts a call of the owner `p_owner_id`; false (and not counted) when the owner has made as
-- many in the last hour as the limit.
create function private.admit_staff_invitation(p_owner_id text) returns boolean
language plpgsql security definer
set search_path = ''
as $$
declare
    v_since timestamptz := now() - interval '1 hour';
begin
    perform pg_advisory_xact_lock(hashtextextended('brisq.staff_invitation|' || p_owner_id, 0));
    delete from private.staff_invitation_calls c
     where c.owner_id = p_owner_id and c.called_at <= v_since;
    if (select count(*) from private.staff_invitation_calls c where c.owner_id = p_owner_id)
       >= private.staff_invitation_limit() then
        return false;
    end if;
    insert into private.staff_invitation_calls (owner_id) values (p_owner_id);
    return true;
end
$$;

-- The procedure of 0015 keeps its work under another name; the one the functions call counts
-- the owner's call first.
alter function private.create_employee(text, text, text, text, text, text, text)
    rename to create_employee_unbounded;
revoke all on function private.create_employee_unbounded(text, text, text, text, text, text, text)
    from public, anon, authenticated, service_role;

-- As in 0015, within the owner's bound.
create function private.create_employee(p_caller_id text, p_email text, p_first_name text,
                                        p_last_name text, p_full_name text, p_role text,
                                        p_invite_token_hash text)
returns jsonb
language plpgsql security definer
set search_path = ''
as $$
begin
    if exists (select 1 from public.professionals p
                where p.id = p_caller_id and p.role = 'owner')
       and not private.admit_staff_invitation(p_caller_id) then
        return jsonb_build_object(
            'error', 'rate_limited_staff_invitation',
            'message', format('At most %s staff invitations an hour.',
                              private.staff_invitation_limit()));
    end if;
    return private.create_employee_unbounded(p_caller_id, p_email, p_first_name, p_last_name,
                                             p_full_name, p_role, p_invite_token_hash);
end
$$;

revoke all on function private.staff_invitation_limit(), private.admit_staff_invitation(text),
    private.create_employee(text, text, text, text, text, text, text)
    from public, anon, authenticated;
grant execute on function private.create_employee(text, text, text, text, text, text, text)
    to service_role;
