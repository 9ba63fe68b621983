-- Offering a freed slot: when an upcoming appointment is cancelled, whoever may act on it tells
-- the salon's favourite and loyal clients that the time is free again, once per slot.
--
-- Audience: the clients who keep the salon among their favourites, and its loyal clients (five
-- visits or more that took place: "confirmed" or "completed" appointments already begun), less
-- the appointment's own client. Each is a client account; each gets an offer in their inbox
-- (`client_offers`, kind "freed_slot", naming the appointment, valid until its start), pushed
-- when their settings allow it.
--
-- Once per slot: an offer that reached someone is recorded in `freed_slot_offers` (keyed by the
-- appointment) and a second one is refused with "slot_already_offered". An offer that reached
-- nobody records nothing, so the slot can be offered again once someone would hear of it.
--
-- Quota: an offer that reaches someone is one of the salon's outreach sends, counted with its
-- campaigns: 4 in any 30 days; a fifth is refused with "campaign_quota_reached".
--
-- Refusals: 42501 for a caller outside the salon or who may not act on the appointment (its
-- owner, or the person it belongs to, may); "appointment_not_found" (P0002) for an id that is
-- not one of the caller's salon's; "slot_not_free" (P0001) unless the appointment is cancelled
-- and still ahead.

-- The salon's outreach sends since the instant: campaigns and freed-slot offers.
create function private.outreach_sends_since(p_salon_id text, p_since timestamptz)
returns integer
language sql stable security definer
set search_path = ''
as $$
  select (select count(*) from public.pro_campaigns c
           where c.pro_id = p_salon_id and c.sent_at >= p_since)::integer
       + (select count(*) from public.freed_slot_offers f
           where f.pro_id = p_salon_id and f.created_at >= p_since)::integer
$$;
revoke all on function private.outreach_sends_since(text, timestamptz) from public;

-- How many outreach sends a salon may make in the window below.
create function private.outreach_quota() returns integer
language sql immutable
set search_path = ''
as $$ select 4 $$;

create function private.outreach_window() returns interval
language sql immutable
set search_path = ''
as $$ select interval '30 days' $$;

-- Serialises a salon's outreach sends, so two sends cannot both pass the quota.
create function private.lock_salon_outreach(p_salon_id text) returns void
language sql volatile
set search_path = ''
as $$ select pg_catalog.pg_advisory_xact_lock(pg_catalog.hashtext('outreach:' || p_salon_id)) $$;
revoke all on function private.lock_salon_outreach(text) from public;

create function public.offer_freed_slot(p_appointment_id text)
returns jsonb
language plpgsql volatile security definer
set search_path = ''
as $$
declare
    v_me text := private.me();
    v_salon text := private.owner_id();
    v_appointment public.appointments%rowtype;
    v_notified integer;
begin
    if v_salon is null then
        raise exception 'permission denied: not a member of a salon' using errcode = '42501';
    end if;
    select * into v_appointment from public.appointments a
     where a.id = p_appointment_id and a.pro_id = v_salon
       for update;
    if not found then
        raise exception 'appointment_not_found' using errcode = 'P0002';
    end if;
    if not (private.is_owner() or v_appointment.employee_id = v_me) then
        raise exception 'permission denied to offer the slot of appointment %', p_appointment_id
            using errcode = '42501';
    end if;
    if v_appointment.status is distinct from 'cancelled'
       or v_appointment.appointment_date is null
       or v_appointment.appointment_date <= now() then
        raise exception 'slot_not_free' using errcode = 'P0001';
    end if;

    perform private.lock_salon_outreach(v_salon);
    if exists (select 1 from public.freed_slot_offers f
                where f.appointment_id = v_appointment.id) then
        raise exception 'slot_already_offered' using errcode = 'P0001';
    end if;
    if private.outreach_sends_since(v_salon, now() - private.outreach_window())
       >= private.outreach_quota() then
        raise exception 'campaign_quota_reached' using errcode = 'P0001';
    end if;

    insert into public.client_offers (pro_id, client_id, kind, title, appointment_id,
                                      valid_until, pushed)
    select v_salon, c.id, 'freed_slot', private.salon_display_name(v_salon), v_appointment.id,
           v_appointment.appointment_date, c.push_offers
      from public.clients c
     where c.id <> coalesce(v_appointment.client_id, '')
       and (c.id in (select f.client_id from public.client_favorites f
                      where f.pro_id = v_salon)
            or c.id in (select a.client_id from public.appointments a
                         where a.pro_id = v_salon
                           and a.status in ('confirmed', 'completed')
                           and a.appointment_date < now()
                         group by a.client_id
                        having count(*) >= 5));
    get diagnostics v_notified = row_count;

    if v_notified > 0 then
        insert into public.freed_slot_offers (appointment_id, pro_id, offered_by, notified)
        values (v_appointment.id, v_salon, v_me, v_notified);
    end if;
    return jsonb_build_object('notified', v_notified);
end
$$;
revoke all on function public.offer_freed_slot(text) from public, anon;
grant execute on function public.offer_freed_slot(text) to authenticated, service_role;
