-- delete-account names the stored files instead of deleting their rows. A hosted project's
-- storage schema refuses deletes of its rows in SQL (a statement trigger, 42501, even when no
-- row matches): files go through the storage service, which removes the row and the bytes
-- together. Everything else is as before (see the account functions migration).
--
-- Answers {"user_id", "storage_objects": [{"bucket_id", "name"}]}: the objects of the deleted
-- account (own pictures; for an owner also the chat photos and deposit proofs of the salon's
-- appointments), which the caller removes through the storage service, as the service role,
-- once this has committed. No row of the storage schema is touched here.
create or replace function private.delete_account(p_caller_id text)
returns jsonb
language plpgsql security definer
set search_path = ''
as $$
declare
    me text := p_caller_id;
    pro public.professionals;
    salon_owner text;
    removed jsonb; -- the objects to remove
begin
    if not exists (select 1 from auth.users u where u.id::text = me) then
        return jsonb_build_object('error', 'user_not_found');
    end if;
    select * into pro from public.professionals p where p.id = me;

    if found and pro.role = 'owner' then
        if exists (select 1 from public.professionals p
                    where p.salon_id = me and p.id <> me
                      and coalesce(p.active, true) and not coalesce(p.archived, false)) then
            return jsonb_build_object('error', 'salon_has_staff');
        end if;
        select coalesce(jsonb_agg(jsonb_build_object('bucket_id', o.bucket_id, 'name', o.name)
                                  order by o.bucket_id, o.name), '[]'::jsonb)
          into removed
          from storage.objects o
         where (o.bucket_id in ('appointment_media', 'prepayment_justificatifs')
                and (storage.foldername(o.name))[1] in (
                    select a.id from public.appointments a where a.pro_id = me))
            or (o.bucket_id in ('professional_photos', 'gallery')
                and (storage.foldername(o.name))[1] = me);
        delete from public.message_reports r
         where r.message_id in (select m.id from public.messages m
                                 where m.appointment_id in (select a.id from public.appointments a
                                                             where a.pro_id = me));
        delete from public.messages m
         where m.appointment_id in (select a.id from public.appointments a where a.pro_id = me);
        delete from public.appointment_change_requests r
         where r.appointment_id in (select a.id from public.appointments a where a.pro_id = me);
        delete from public.appointments a where a.pro_id = me;
        delete from public.booked_slots b where b.pro_id = me;
        delete from public.slot_locks l where l.pro_id = me;
        delete from public.pro_notifications n where n.pro_id = me;
        delete from public.client_notifications n
         where n.pro_id = me or n.pro_id in (select p.id from public.professionals p
                                              where p.salon_id = me);
        delete from public.reviews t where t.pro_id = me;
        delete from public.loyalty t where t.pro_id = me;
        delete from public.loyalty_claims t where t.pro_id = me;
        delete from public.loyalty_points t where t.pro_id = me;
        delete from public.reactivation_offers t where t.pro_id = me;
        delete from public.client_offers t where t.pro_id = me;
        delete from public.exclusive_slots t where t.pro_id = me;
        delete from public.freed_slot_offers t where t.pro_id = me;
        delete from public.pro_campaigns t where t.pro_id = me;
        delete from public.client_notes t where t.pro_id = me;
        delete from public.client_favorites t where t.pro_id = me;
    elsif found then
        salon_owner := private.salon_of(me);
        if salon_owner is not null and salon_owner <> me then
            update public.appointments a set employee_id = salon_owner
             where a.employee_id = me and a.appointment_date > now()
               and private.status_blocks_time(a.status);
            update public.client_notifications n set pro_id = salon_owner where n.pro_id = me;
        end if;
        select coalesce(jsonb_agg(jsonb_build_object('bucket_id', o.bucket_id, 'name', o.name)
                                  order by o.bucket_id, o.name), '[]'::jsonb)
          into removed
          from storage.objects o
         where o.bucket_id in ('professional_photos', 'gallery')
           and (storage.foldername(o.name))[1] = me;
    else
        removed := '[]'::jsonb;
        delete from public.client_favorites t where t.client_id = me;
        delete from public.client_sub_profiles t where t.client_id = me;
        delete from public.clients t where t.id = me;
    end if;

    if pro.id is not null then
        delete from public.slot_locks l where l.employee_id = me;
        delete from public.services t where t.pro_id = me;
        delete from public.unavailabilities t where t.pro_id = me;
        delete from public.loyalty_settings t where t.pro_id = me;
        delete from public.reactivation_settings t where t.pro_id = me;
        delete from public.professionals p where p.id = me;
    end if;
    delete from public.slot_locks l where l.client_id = me;
    delete from public.fcm_tokens t where t.user_id = me;
    delete from public.message_reports r where r.reporter_id = me;
    delete from auth.users u where u.id::text = me;

    return jsonb_build_object('user_id', me, 'storage_objects', removed);
end
$$;
