-- The `data` of a salon notice about an appointment.
create function private.appointment_notice_data(p_appointment_id text, p_client_id text,
                                                p_client_name text, p_service_name text,
                                                p_date timestamptz)
returns jsonb
language sql stable
set search_path = ''
as $$
  select jsonb_build_object('appointmentId', p_appointment_id, 'clientId', p_client_id,
                            'clientName', p_client_name, 'serviceName', p_service_name,
                            'date', private.iso_utc(p_date))
$$;

-- What the backend does on its own schedule. Called periodically (by the local gateway; by a
-- scheduled job on a hosted project); safe to run at any time and any number of times: each
-- step only touches rows that are still due, so a second run right after finds nothing.
--   1. Invitations left unanswered past their deadline are cancelled ("proposal_expired"),
--      which frees their slot, and the salon is told ("appointment_proposal_expired").
--   2. Upcoming appointments whose required deposit is still not sent ("pending" or none) or
--      was refused ("rejected") when its deadline passes are cancelled with the matching
--      reason, and the salon is told ("prepayment_auto_cancelled" with the reason).
--   3. Expired slot locks are removed.
-- Returns the number of rows handled by each step.
create function public.run_maintenance() returns jsonb
language plpgsql security definer
set search_path = ''
as $$
declare
    expired_invitations integer;
    overdue_deposits integer;
    expired_locks integer;
begin
    with expired as (
        update public.appointments a
           set status = 'cancelled', cancelled_at = now(), cancel_reason = 'proposal_expired'
         where a.status = 'pending' and a.response_deadline < now()
        returning a.*
    ), notified as (
        insert into public.pro_notifications (pro_id, employee_id, appointment_id, type, data)
        select e.pro_id, e.employee_id, e.id, 'appointment_proposal_expired',
               private.appointment_notice_data(e.id, e.client_id, e.client_name,
                                               e.service_name, e.appointment_date)
          from expired e
        returning 1
    )
    select count(*) into expired_invitations from notified;

    with overdue as (
        update public.appointments a
           set status = 'cancelled', cancelled_at = now(),
               cancel_reason = case when a.prepayment_status = 'rejected'
                                    then 'prepayment_rejected'
                                    else 'prepayment_not_submitted' end
         where a.prepayment_required
           and a.status in ('pending', 'confirmed')
           and a.prepayment_deadline < now()
           and a.appointment_date > now()
           and coalesce(a.prepayment_status, 'pending') in ('pending', 'rejected')
        returning a.*
    ), notified as (
        insert into public.pro_notifications (pro_id, employee_id, appointment_id, type, data)
        select o.pro_id, o.employee_id, o.id, 'prepayment_auto_cancelled',
               private.appointment_notice_data(o.id, o.client_id, o.client_name,
                                               o.service_name, o.appointment_date)
               || jsonb_build_object('reason', o.cancel_reason)
          from overdue o
        returning 1
    )
    select count(*) into overdue_deposits from notified;

    delete from public.slot_locks where expires_at < now();
    get diagnostics expired_locks = row_count;

    return jsonb_build_object('expired_invitations', expired_invitations,
                              'overdue_deposits', overdue_deposits,
                              'expired_locks', expired_locks);
end
$$;

revoke all on function public.run_maintenance() from public, anon, authenticated;
grant execute on function public.run_maintenance() to service_role;
