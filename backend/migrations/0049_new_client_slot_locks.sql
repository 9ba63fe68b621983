-- How many of a salon's times clients new to it may hold at once.
--
-- A client's claims (0037) were limited to 3 live locks in all, so a handful of fresh accounts
-- could hold every quarter-hour of a salon's day, claimed again as each lock ran out, and the
-- owner's own booking met a taken time. Now a client who never booked with the salon (no
-- appointment with it, whatever its status) also meets, refused with SQLSTATE P0001:
--   "slot_lock_limit_reached"   they already hold a live lock at this salon: one at a time;
--   "salon_lock_limit_reached"  the salon already holds `private.new_client_salon_lock_limit()`
--                               (5) live locks of such clients (checked one claim at a time
--                               per salon).
-- A client who booked with the salon keeps the limits of 0037 alone. The salon's own claims and
-- the backend's are never limited: a client's lock still takes its time exactly as the booking
-- rule says (a live claim on the same start), no more.

create function private.new_client_salon_lock_limit() returns integer
language sql immutable
set search_path = ''
as $$ select 5 $$;

-- The client's live locks at the salon, and the salon's live locks held by clients who never
-- booked with it. Security definer: a client reads neither.
create function private.new_client_lock_counts(p_salon_id text, p_client_id text,
                                               out at_salon integer, out salon_new integer)
language sql stable security definer
set search_path = ''
as $$
  select count(*) filter (where l.client_id = p_client_id)::integer,
         count(*) filter (where coalesce(l.client_id, '') <> ''
                            and not private.client_booked_with(p_salon_id, l.client_id))::integer
    from public.slot_locks l
   where l.pro_id = p_salon_id and l.expires_at > now()
$$;

-- Runs as the writer, after the claim limits of 0037 (name order), which took the client's own
-- transaction lock; the salon's is taken after it, as by every claim (no lock order reversed).
create function private.slot_locks_limit_new_clients() returns trigger
language plpgsql
set search_path = ''
as $$
declare
    v_counts record;
begin
    if current_user <> 'authenticated' or new.client_id is distinct from private.me()
       or not private.is_client()
       or not private.may_claim_slot(new.pro_id, new.employee_id, new.client_id)
       or private.client_booked_with(new.pro_id, new.client_id) then
        return new;
    end if;
    perform pg_advisory_xact_lock(hashtextextended('brisq.new_client_locks|' || new.pro_id, 0));
    select * into v_counts from private.new_client_lock_counts(new.pro_id, new.client_id);
    if v_counts.at_salon > 0 then
        raise exception 'slot_lock_limit_reached'
            using detail = 'A client who never booked with the salon holds one of its slot'
                           ' locks at a time.';
    end if;
    if v_counts.salon_new >= private.new_client_salon_lock_limit() then
        raise exception 'salon_lock_limit_reached'
            using detail = format('A salon holds at most %s live slot locks of clients who'
                                  ' never booked with it.', private.new_client_salon_lock_limit());
    end if;
    return new;
end
$$;
create trigger slot_locks_40_new_client_limits before insert on public.slot_locks
    for each row execute function private.slot_locks_limit_new_clients();

revoke all on function private.new_client_salon_lock_limit(),
    private.new_client_lock_counts(text, text), private.slot_locks_limit_new_clients()
    from public;
grant execute on function private.new_client_salon_lock_limit(),
    private.new_client_lock_counts(text, text) to authenticated;
