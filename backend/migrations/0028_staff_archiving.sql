-- Archiving a staff member: the salon owner retires an employee or collaborator for good. The
-- member's row stays (history keeps its performer) but is deactivated and marked archived, and
-- the member's upcoming appointments ("confirmed" or "pending", still ahead) are either handed
-- to one other active person of the salon (or the owner) or all cancelled by the salon. Each
-- client concerned gets one notice, in the salon's language.
--
-- One transaction: the moves, the cancellations, the notices and the archiving are written
-- together or not at all. A member already archived answers success and changes nothing, so a
-- retry after a lost answer neither moves nor notifies again.
--
-- Clashes: an appointment is not handed to a person who already holds part of its time (a
-- booked slot of theirs overlapping it, the rule of `check_booking_time`); the answer then
-- lists every clashing appointment and nothing is written.
--
-- Refusals: 42501 unless the caller is the owner of the member's salon and the member an
-- employee or collaborator of it (another salon's member, an unknown id and the owner's own
-- row alike); "invalid_assignee" (P0001) for a new assignee who is neither the owner nor an
-- active member of the salon, or is the member.
--
-- Answers {"archived": true, "already_archived", "moved", "cancelled", "notified"} or
-- {"archived": false, "clashes": [{"appointmentId", "date", "serviceName", "clientName"}]}.
create function public.archive_staff_member(p_member_id text, p_new_assignee_id text)
returns jsonb
language plpgsql volatile security definer
set search_path = ''
as $$
declare
    v_me text := private.me();
    v_member public.professionals%rowtype;
    v_salon public.professionals%rowtype;
    v_assignee text := nullif(btrim(coalesce(p_new_assignee_id, '')), '');
    v_assignee_name text := '';
    v_spanish boolean;
    v_future text[];
    v_clashes jsonb;
    v_moved integer := 0;
    v_cancelled integer := 0;
    v_notified integer := 0;
begin
    if v_me is null or not coalesce(private.is_owner(), false) then
        raise exception 'permission denied: only a salon owner archives staff'
            using errcode = '42501';
    end if;
    -- Locked, so two confirmations of one archiving run one after the other.
    select * into v_member from public.professionals p where p.id = p_member_id for update;
    if not found or v_member.id = v_me or v_member.salon_id is distinct from v_me
       or v_member.role is null or v_member.role not in ('employee', 'collaborator') then
        raise exception 'permission denied to archive professional %', p_member_id
            using errcode = '42501';
    end if;
    if coalesce(v_member.archived, false) then
        return jsonb_build_object('archived', true, 'already_archived', true, 'moved', 0,
                                  'cancelled', 0, 'notified', 0);
    end if;

    select * into v_salon from public.professionals p where p.id = v_me;
    v_spanish := coalesce(v_salon.market, '') <> 'ci';

    if v_assignee is not null then
        select coalesce(nullif(btrim(p.full_name), ''),
                        case when v_spanish then 'otro profesional' else 'un autre prestataire' end)
          into v_assignee_name
          from public.professionals p
         where p.id = v_assignee and p.id <> v_member.id
           and (p.id = v_me
                or (p.salon_id = v_me and p.role in ('employee', 'collaborator')
                    and coalesce(p.active, true) and not coalesce(p.archived, false)));
        if not found then
            raise exception 'invalid_assignee' using errcode = 'P0001',
                detail = 'The appointments go only to the owner or an active member of the salon.';
        end if;
        -- The locks bookings take for a performer, so no booking slips in while we look.
        perform pg_advisory_xact_lock(hashtextextended('brisq.person|' || v_assignee, 0));
    end if;
    perform pg_advisory_xact_lock(hashtextextended('brisq.person|' || v_member.id, 0));

    select coalesce(array_agg(a.id order by a.appointment_date, a.id), '{}')
      into v_future
      from public.appointments a
     where a.pro_id = v_me and a.employee_id = v_member.id
       and a.status in ('confirmed', 'pending') and a.appointment_date > now();

    if v_assignee is not null then
        select coalesce(jsonb_agg(jsonb_build_object(
                   'appointmentId', a.id, 'date', private.iso_utc(a.appointment_date),
                   'serviceName', coalesce(a.service_name, ''),
                   'clientName', coalesce(a.client_name, ''))
                   order by a.appointment_date, a.id), '[]'::jsonb)
          into v_clashes
          from public.appointments a
          left join public.services s on s.id = a.service_id
         where a.id = any (v_future)
           and not coalesce(s.group_booking_enabled, false)
           and exists (
               select 1 from public.booked_slots b
                where b.employee_id = v_assignee and b.status = 'confirmed' and b.id <> a.id
                  and b.appointment_date > a.appointment_date - interval '1 day'
                  and b.appointment_date < a.appointment_date
                                           + make_interval(mins => coalesce(a.total_duration, 30))
                  and b.appointment_date + make_interval(mins => coalesce(b.total_duration, 30))
                      > a.appointment_date);
        if jsonb_array_length(v_clashes) > 0 then
            return jsonb_build_object('archived', false, 'clashes', v_clashes);
        end if;

        update public.appointments a set employee_id = v_assignee where a.id = any (v_future);
        get diagnostics v_moved = row_count;
        insert into public.client_notifications (client_id, pro_id, type, appointment_id, read,
                                                 resolved, data)
        select a.client_id, v_me, 'appointment_reassigned', a.id, false, false,
               jsonb_build_object(
                   'type', 'appointment_reassigned', 'appointmentId', a.id,
                   'salonName', coalesce(private.salon_display_name(v_me), ''),
                   'serviceName', private.staff_notice_service_name(a.service_name, v_spanish),
                   'date', private.iso_utc(a.appointment_date),
                   'newEmployeeName', v_assignee_name, 'newEmployeeId', v_assignee,
                   'proId', v_me, 'resolved', false)
          from public.appointments a
         where a.id = any (v_future) and coalesce(a.client_id, '') <> '';
        get diagnostics v_notified = row_count;
    else
        update public.appointments a
           set status = 'cancelled', cancel_reason = 'pro', cancelled_at = now()
         where a.id = any (v_future);
        get diagnostics v_cancelled = row_count;
        insert into public.client_notifications (client_id, pro_id, type, appointment_id, read,
                                                 data)
        select a.client_id, v_me, 'appointment_cancelled_by_pro', a.id, false,
               jsonb_build_object(
                   'type', 'appointment_cancelled_by_pro', 'appointmentId', a.id,
                   'salonName', coalesce(private.salon_display_name(v_me), ''),
                   'serviceName', private.staff_notice_service_name(a.service_name, v_spanish),
                   'date', private.iso_utc(a.appointment_date))
          from public.appointments a
         where a.id = any (v_future) and coalesce(a.client_id, '') <> '';
        get diagnostics v_notified = row_count;
    end if;

    update public.professionals p
       set active = false, archived = true, archived_at = now(), archived_by = v_me
     where p.id = v_member.id;

    return jsonb_build_object('archived', true, 'already_archived', false, 'moved', v_moved,
                              'cancelled', v_cancelled, 'notified', v_notified);
end
$$;

-- The service a notice names: the appointment's, or a neutral word in the salon's language.
create function private.staff_notice_service_name(p_service_name text, p_spanish boolean)
returns text
language sql immutable
set search_path = ''
as $$
  select coalesce(nullif(btrim(p_service_name), ''),
                  case when p_spanish then 'tu servicio' else 'votre prestation' end)
$$;

revoke all on function private.staff_notice_service_name(text, boolean) from public;
revoke all on function public.archive_staff_member(text, text) from public, anon;
grant execute on function public.archive_staff_member(text, text) to authenticated;
