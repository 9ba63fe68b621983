-- Slot locks: a short claim on a start time, whose lifetime the backend sets, taken only by
-- those who may book that time.
--
-- Lifetime: a lock written through the API roles expires at most 3 minutes after it is written
-- (`expires_at` = the earlier of the written value and now + 3 minutes; none written: now +
-- 3 minutes). So no writer blocks a time for longer than a booking takes; `run_maintenance()`
-- and the salon clear expired locks.
--
-- Who may take one (insert), following the booking rules:
--   a salon's active member, for their own salon (`pro_id`): the owner for nobody in
--   particular ("") or any member of the salon; staff for nobody in particular or themselves;
--   a client, in their own name (`client_id`), at a salon that takes bookings (its owner's row
--   active, not archived, `is_bookable` not false) for nobody in particular or a member who
--   may be booked (active, not archived, `reservable` not false).
-- Anything else fails with 42501. Reading and clearing stay as they were.

create function private.slot_lock_lifetime() returns interval
language sql immutable
set search_path = ''
as $$
  select interval '3 minutes'
$$;

-- Runs as the writer, after the person's "" / null normalisation (trigger name order).
create function private.slot_locks_bound_lifetime() returns trigger
language plpgsql
set search_path = ''
as $$
begin
    if current_user in ('anon', 'authenticated', 'service_role') then
        new.expires_at := least(coalesce(new.expires_at, now() + private.slot_lock_lifetime()),
                                now() + private.slot_lock_lifetime());
        perform private.check_salon_references(
            new.pro_id,
            case when tg_op = 'INSERT' or new.pro_id is distinct from old.pro_id
                      or new.employee_id is distinct from old.employee_id
                 then new.employee_id end,
            null);
    end if;
    return new;
end
$$;
create trigger slot_locks_20_lifetime before insert or update on public.slot_locks
    for each row execute function private.slot_locks_bound_lifetime();

-- The caller may claim this start (see above). Security definer: reads professionals rows the
-- caller may not see.
create function private.may_claim_slot(p_pro_id text, p_employee_id text, p_client_id text)
returns boolean
language sql stable security definer
set search_path = ''
as $$
  select coalesce(case
    when p_pro_id = private.owner_id() then
        coalesce(p_employee_id, '') = ''
        or p_employee_id = private.me()
        or (private.is_owner() and private.is_salon_member(p_pro_id, p_employee_id))
    when p_client_id = private.me() and private.is_client() then
        exists (select 1 from public.professionals o
                 where o.id = p_pro_id and o.role = 'owner'
                   and coalesce(o.active, true) and not coalesce(o.archived, false)
                   and coalesce(o.is_bookable, true))
        and (coalesce(p_employee_id, '') = ''
             or exists (select 1 from public.professionals p
                         where p.id = p_employee_id
                           and private.salon_of(p.id) = p_pro_id
                           and coalesce(p.active, true) and not coalesce(p.archived, false)
                           and coalesce(p.reservable, true)))
  end, false)
$$;

revoke all on function private.slot_lock_lifetime(), private.slot_locks_bound_lifetime(),
    private.may_claim_slot(text, text, text) from public;
grant execute on function private.slot_lock_lifetime(), private.may_claim_slot(text, text, text)
    to authenticated, service_role;

drop policy slot_locks_insert on public.slot_locks;
create policy slot_locks_insert on public.slot_locks for insert to authenticated
with check (private.may_claim_slot(pro_id, employee_id, client_id));
