-- Realtime readers who must get the same answer. A change of a salon's row reaches every member
-- subscribed to it; checking the row under each member's claims in turn cost one role switch
-- and one run of the read policy per member. The read policies of the published tables see the
-- caller only through private.owner_id(), private.is_owner(), private.is_client() and
-- private.me(), and compare private.me() only with account ids the row names. So two accounts
-- whose first three answers are equal, and that the row does not name, get the same answer from
-- the read policy (and from private.realtime_visible, which states it): the gateway checks the
-- row for one of them and gives every other the same answer. A test holds this function
-- together with the read policies for every kind of account.
--
-- For each account id of `p_users` (the `sub` claim of an authenticated reader), a key: readers
-- of the same role and other claims whose keys are equal get the same answer for `p_row` (the
-- row as it is now, or the deleted row's captured columns) of `p_table`. Null (check that reader
-- alone) for an id the row names, an id that is not a UUID as auth.uid() prints it, and every
-- id for a table not stated here.
create function private.realtime_reader_groups(p_table text, p_row jsonb, p_users text[])
returns text[]
language sql stable security definer
set search_path = ''
as $$
  with named as (
    -- The account ids the table's read policy compares with private.me().
    select case p_table
      when 'appointments' then array[p_row ->> 'client_id']
      when 'messages' then array[private.appointment_client(p_row ->> 'appointment_id')]
      when 'pro_notifications' then array[p_row ->> 'employee_id']
      when 'professionals' then array[p_row ->> 'id']
    end as ids
  ),
  users as (
    select u.n,
           case when u.id ~ '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$'
                then u.id end as id
      from pg_catalog.unnest(p_users) with ordinality u(id, n)
  )
  select coalesce(pg_catalog.array_agg(
           case when u.id is null or named.ids is null or u.id = any(named.ids) then null
                -- private.owner_id(), private.is_owner(), private.is_client() of the account
                else pg_catalog.jsonb_build_array(
                    case when p.role = 'owner' then p.id
                         when coalesce(p.archived, false) or not coalesce(p.active, true) then null
                         else coalesce(nullif(p.salon_id, ''), p.id) end,
                    coalesce(p.role = 'owner', false),
                    p.id is null and exists (select 1 from public.clients c where c.id = u.id)
                )::text
           end order by u.n), '{}')
    from users u
    cross join named
    left join public.professionals p on p.id = u.id
$$;

revoke all on function private.realtime_reader_groups(text, jsonb, text[]) from public;
