-- The database side of the two account functions ("create-employee", "delete-account"). The
-- gateway calls them as the database owner (a hosted project: the service role) with the
-- caller's id taken from the verified token. They live in `private`, out of REST's reach.
-- Each answers a jsonb object: {"error": "<code>"} for a refusal (nothing written), otherwise
-- what the gateway needs to finish. Unexpected failures raise and roll everything back.

-- create-employee: a staff account for the caller's salon.
--   not_owner      the caller is not a salon owner
--   invalid_role   the role is not "employee" or "collaborator"
--   invalid_email  the address is not of the form a@b.c
--   invalid_name   first or last name empty
--   email_taken    the address (any letter case) already has an account
-- Makes the authentication account without a usable password (it is set through the
-- invitation link), marked invited, with p_invite_token_hash (SHA-256 hex of the link's token,
-- made by the gateway) as its confirmation token; and the staff `professionals` row. Answers
-- {"user_id", "email", "first_name", "last_name", "full_name", "role", "salon_id",
--  "salon_name", "market"}.
create function private.create_employee(p_caller_id text, p_email text, p_first_name text,
                                        p_last_name text, p_full_name text, p_role text,
                                        p_invite_token_hash text)
returns jsonb
language plpgsql security definer
set search_path = ''
as $$
declare
    v_owner public.professionals;
    v_email text := lower(btrim(coalesce(p_email, '')));
    v_first_name text := btrim(coalesce(p_first_name, ''));
    v_last_name text := btrim(coalesce(p_last_name, ''));
    v_full_name text := coalesce(nullif(btrim(coalesce(p_full_name, '')), ''),
                                 btrim(v_first_name || ' ' || v_last_name));
    new_id uuid := gen_random_uuid();
begin
    select * into v_owner from public.professionals p where p.id = p_caller_id;
    if not found or v_owner.role is distinct from 'owner' then
        return jsonb_build_object('error', 'not_owner');
    end if;
    if p_role is null or p_role not in ('employee', 'collaborator') then
        return jsonb_build_object('error', 'invalid_role');
    end if;
    if v_email !~ '^[^@[:space:]]+@[^@[:space:]]+\.[^@[:space:]]+$' then
        return jsonb_build_object('error', 'invalid_email');
    end if;
    if v_first_name = '' or v_last_name = '' then
        return jsonb_build_object('error', 'invalid_name');
    end if;
    if exists (select 1 from auth.users u where lower(u.email) = v_email) then
        return jsonb_build_object('error', 'email_taken');
    end if;

    begin
        insert into auth.users (id, aud, role, email, encrypted_password, invited_at,
                                confirmation_token, confirmation_sent_at, raw_user_meta_data)
        values (new_id, 'authenticated', 'authenticated', v_email, null, now(),
                p_invite_token_hash, case when p_invite_token_hash is not null then now() end,
                jsonb_build_object('account_type', 'staff', 'first_name', v_first_name,
                                   'last_name', v_last_name, 'full_name', v_full_name,
                                   'market', v_owner.market));
    exception when unique_violation then
        -- the same address invited at the same moment by another request
        return jsonb_build_object('error', 'email_taken');
    end;

    insert into public.professionals (id, salon_id, role, first_name, last_name, full_name,
                                      email, active, archived, reservable, is_bookable, market)
    values (new_id::text, v_owner.id, p_role, v_first_name, v_last_name, v_full_name, v_email,
            true, false, true, true, v_owner.market);

    return jsonb_build_object(
        'user_id', new_id::text, 'email', v_email, 'first_name', v_first_name,
        'last_name', v_last_name, 'full_name', v_full_name, 'role', p_role,
        'salon_id', v_owner.id,
        'salon_name', coalesce(nullif(v_owner.business_name, ''), nullif(v_owner.full_name, ''), ''),
        'market', v_owner.market);
end
$$;

-- ---------------------------------------------------------------------------------------------
-- delete-account: removes the caller's account for good.
--   user_not_found   no such account (already deleted)
--   salon_has_staff  the caller owns a salon that still has active staff members: they must be
--                    archived first, so nobody loses their workplace by someone else's deletion
-- What goes and what stays:
--   every account: the authentication account (sessions and refresh tokens with it), push
--     tokens, message reports, slot locks it claimed.
--   a professional: the `professionals` row and its private fields, own services,
--     unavailabilities, loyalty and return-offer settings, own pictures (professional_photos,
--     gallery).
--   a staff member: the salon's history stays: past appointments keep their performer, chats
--     and notes keep their author. Upcoming appointments they perform pass to the owner (with
--     their slots), and the notices they wrote to clients are kept in the owner's name.
--   an owner (no active staff left): the whole salon goes: its appointments (with slots,
--     chats, change requests, chat photos and deposit proofs), notices, reviews, loyalty,
--     offers, reserved and freed slots, campaigns, client notes, clients' favourites of it.
--     Former (archived) staff keep their own accounts.
--   a client: the profile, favourites and sub-profiles; the salons' records of their visits stay.
-- Answers {"user_id", "storage_objects": [{"bucket_id", "name"}]}: the objects whose rows were
-- removed, whose bytes the storage service must delete.
create function private.delete_account(p_caller_id text)
returns jsonb
language plpgsql security definer
set search_path = ''
as $$
declare
    me text := p_caller_id;
    pro public.professionals;
    salon_owner text;
    removed jsonb;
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
        with gone as (
            delete from storage.objects o
             where (o.bucket_id in ('appointment_media', 'prepayment_justificatifs')
                    and (storage.foldername(o.name))[1] in (
                        select a.id from public.appointments a where a.pro_id = me))
                or (o.bucket_id in ('professional_photos', 'gallery')
                    and (storage.foldername(o.name))[1] = me)
            returning o.bucket_id, o.name
        )
        select coalesce(jsonb_agg(jsonb_build_object('bucket_id', g.bucket_id, 'name', g.name)),
                        '[]'::jsonb)
          into removed from gone g;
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
        with gone as (
            delete from storage.objects o
             where o.bucket_id in ('professional_photos', 'gallery')
               and (storage.foldername(o.name))[1] = me
            returning o.bucket_id, o.name
        )
        select coalesce(jsonb_agg(jsonb_build_object('bucket_id', g.bucket_id, 'name', g.name)),
                        '[]'::jsonb)
          into removed from gone g;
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

revoke all on function private.create_employee(text, text, text, text, text, text, text),
    private.delete_account(text) from public, anon, authenticated;
grant execute on function private.create_employee(text, text, text, text, text, text, text),
    private.delete_account(text) to service_role;
