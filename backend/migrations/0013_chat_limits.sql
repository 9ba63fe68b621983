-- Chat limits and the salon's notice of a client's message.
--
-- Every new message written through the API roles (a salon member, the clients' side as the
-- service role) is refused with one of these markers in the error message, checked in
-- this order:
--   "rate_limited_burst"       the sender already sent 10 messages in the last 60 seconds
--   "rate_limited_daily"       the sender already sent 100 messages in this chat in 24 hours
--   "rate_limited_photos"      the sender already sent 20 photos in 24 hours (all chats)
--   "photo_limit_appointment"  the chat already holds 30 photos (all senders)
-- A sender is the pair (sender_role, sender_id); a message without sender id is counted with
-- the other such messages of its chat only. A client may not write while the salon has turned
-- the client's writing off (`chat_client_write_enabled` false): "client_write_disabled" (42501).

create index messages_sender_idx on public.messages (sender_id, created_at);

-- Counted over the sender's messages of the last 24 hours; one sender's messages are checked
-- one transaction at a time, so concurrent sends cannot overshoot a limit together.
create function private.messages_check_limits(p_appointment_id text, p_sender_id text,
                                              p_sender_role text, p_is_photo boolean)
returns void
language plpgsql security definer
set search_path = ''
as $$
declare
    sender text := coalesce(p_sender_id, '');
    recent integer;
    today_here integer;
    photos_today integer;
    photos_here integer;
begin
    if p_sender_role = 'client' and exists (
            select 1 from public.appointments a
             where a.id = p_appointment_id and a.chat_client_write_enabled is false) then
        raise exception 'client_write_disabled' using errcode = '42501',
            detail = 'The salon has turned off the client''s writing in this chat.';
    end if;

    perform pg_advisory_xact_lock(hashtextextended(
        'brisq.chat|' || coalesce(p_sender_role, '') || '|' || sender || '|'
        || case when sender = '' then coalesce(p_appointment_id, '') else '' end, 0));

    select count(*) filter (where m.created_at > now() - interval '60 seconds'),
           count(*) filter (where m.appointment_id = p_appointment_id),
           count(*) filter (where coalesce(m.image_path, '') <> '')
      into recent, today_here, photos_today
      from public.messages m
     where coalesce(m.sender_id, '') = sender
       and m.sender_role is not distinct from p_sender_role
       and (sender <> '' or m.appointment_id = p_appointment_id)
       and m.created_at > now() - interval '24 hours';

    if recent >= 10 then
        raise exception 'rate_limited_burst'
            using detail = 'At most 10 messages per sender in 60 seconds.';
    end if;
    if today_here >= 100 then
        raise exception 'rate_limited_daily'
            using detail = 'At most 100 messages per sender and chat in 24 hours.';
    end if;
    if not p_is_photo then
        return;
    end if;
    if photos_today >= 20 then
        raise exception 'rate_limited_photos'
            using detail = 'At most 20 photos per sender in 24 hours.';
    end if;
    select count(*) into photos_here
      from public.messages m
     where m.appointment_id = p_appointment_id and coalesce(m.image_path, '') <> '';
    if photos_here >= 30 then
        raise exception 'photo_limit_appointment'
            using detail = 'At most 30 photos per chat.';
    end if;
end
$$;

-- Runs as the writer, so that it knows who wrote the row. The limits guard what comes through
-- the API roles (salon members, the clients' side as the service role); the database owner's
-- own writes are trusted as they are. A signed-in writer's message is stamped with the
-- server's time (the limits and the thread order rely on it).
create function private.messages_before_insert() returns trigger
language plpgsql
set search_path = ''
as $$
begin
    if current_user not in ('anon', 'authenticated', 'service_role') then
        return new;
    end if;
    if current_user <> 'service_role' then
        new.created_at := now();
    end if;
    perform private.messages_check_limits(new.appointment_id, new.sender_id, new.sender_role,
                                          coalesce(new.image_path, '') <> '');
    return new;
end
$$;
create trigger messages_10_limits before insert on public.messages
    for each row execute function private.messages_before_insert();

-- A client's message (written through the API roles) tells the salon: a "message_from_client" notice for the appointment's
-- performer, with the appointment in its column and "preview" (the text's first 120
-- characters, or a photo mark) and "clientName" in its data.
create function private.messages_notify_salon() returns trigger
language plpgsql security definer
set search_path = ''
as $$
declare
    appointment public.appointments;
    client_name text;
    preview text;
begin
    select * into appointment from public.appointments a where a.id = new.appointment_id;
    if not found then
        return null;
    end if;
    client_name := coalesce(nullif(btrim(appointment.client_name), ''),
                            (select c.full_name from public.clients c
                              where c.id = appointment.client_id));
    preview := case
        when nullif(btrim(coalesce(new.body, '')), '') is not null then left(btrim(new.body), 120)
        when coalesce(nullif(appointment.market, ''),
                      (select p.market from public.professionals p
                        where p.id = appointment.pro_id)) = 'ci' then '📷 Photo'
        else '📷 Foto'
    end;
    insert into public.pro_notifications (pro_id, employee_id, appointment_id, type, data)
    values (appointment.pro_id, appointment.employee_id, appointment.id, 'message_from_client',
            private.appointment_notice_data(appointment.id, appointment.client_id, client_name,
                                            appointment.service_name,
                                            appointment.appointment_date)
            || jsonb_build_object('preview', preview));
    return null;
end
$$;
create trigger messages_20_notify_salon after insert on public.messages
    for each row
    when (new.sender_role = 'client'
          and current_user in ('anon', 'authenticated', 'service_role'))
    execute function private.messages_notify_salon();

revoke all on function private.messages_check_limits(text, text, text, boolean),
    private.messages_before_insert(), private.messages_notify_salon() from public;
grant execute on function private.messages_check_limits(text, text, text, boolean)
    to authenticated, service_role;
