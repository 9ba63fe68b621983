-- A deposit decision (validating or refusing the proof, recording the refund) and the client's
-- notice of it are one step, which a retry can finish.
--
-- `settle_deposit` takes the decision's id, made by the caller once per decision and sent
-- again by each retry. In one transaction it writes the decision on the appointment only while
-- the deposit still waits for it (the proof "submitted", the refund "pending"), sends the
-- client's notice, and records on the row which decision it was (`deposit_decision_id`) and
-- whether its notice went (`deposit_notice_sent`). A retry whose first reply was lost finds its
-- own decision there: it answers "done", sending the notice only if it had not gone. Someone
-- else's decision is "already_settled"; a row the caller may not change (or none) is
-- "not_changed". A notice the backend refuses never undoes the decision: the answer is then
-- "notice_failed" and the row says it did not go.
--
-- Security invoker: the caller's row policies decide what it may read, change and notify, as
-- for the writes this replaces.

alter table public.appointments add column deposit_decision_id text;
alter table public.appointments add column deposit_notice_sent boolean;

create function public.settle_deposit(p_appointment_id text, p_step text, p_decision_id text,
                                      p_note text, p_notice jsonb)
returns text
language plpgsql
security invoker
set search_path = ''
as $$
declare
    v_row public.appointments;
    v_sent boolean := true;
begin
    if p_step is null or p_step not in ('validate', 'reject', 'refund') then
        raise exception 'invalid_step' using errcode = '22023';
    end if;
    if coalesce(p_decision_id, '') = '' then
        raise exception 'invalid_decision_id' using errcode = '22023';
    end if;

    -- Locked as only a row the caller may change can be (the update policies apply).
    select * into v_row from public.appointments a where a.id = p_appointment_id for update;
    if not found then
        return 'not_changed';
    end if;

    if v_row.deposit_decision_id is distinct from p_decision_id then
        if p_step = 'refund' and v_row.refund_status is distinct from 'pending' then
            return case when v_row.refund_status = 'done' then 'already_settled'
                        else 'not_changed' end;
        end if;
        if p_step <> 'refund' and v_row.prepayment_status is distinct from 'submitted' then
            return case when v_row.prepayment_status in ('confirmed', 'rejected')
                        then 'already_settled' else 'not_changed' end;
        end if;
    elsif coalesce(v_row.deposit_notice_sent, false) then
        return 'done'; -- a retry of a decision made, and told, by an earlier try
    end if;

    -- The notice, in a savepoint of its own: its refusal leaves the decision standing.
    if coalesce(v_row.client_id, '') <> '' then
        begin
            insert into public.client_notifications (client_id, pro_id, type, appointment_id,
                                                     read, data)
            values (v_row.client_id, private.me(), p_notice ->> 'type', v_row.id, false,
                    p_notice);
        exception when others then
            raise warning 'settle_deposit: notice of % not sent: %', v_row.id, sqlerrm;
            v_sent := false;
        end;
    end if;

    if v_row.deposit_decision_id is distinct from p_decision_id then
        update public.appointments a
           set prepayment_status = case p_step when 'validate' then 'confirmed'
                                               when 'reject' then 'rejected'
                                               else a.prepayment_status end,
               prepayment_rejection_note = case when p_step = 'reject' then p_note
                                                else a.prepayment_rejection_note end,
               prepayment_rejection_at = case when p_step = 'reject' then now()
                                              else a.prepayment_rejection_at end,
               refund_status = case when p_step = 'refund' then 'done' else a.refund_status end,
               deposit_decision_id = p_decision_id,
               deposit_notice_sent = v_sent
         where a.id = v_row.id;
    else
        update public.appointments a set deposit_notice_sent = v_sent where a.id = v_row.id;
    end if;
    return case when v_sent then 'done' else 'notice_failed' end;
end
$$;
revoke all on function public.settle_deposit(text, text, text, text, jsonb) from public, anon;
grant execute on function public.settle_deposit(text, text, text, text, jsonb)
    to authenticated, service_role;
