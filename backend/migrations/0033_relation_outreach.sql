-- Reaching groups of the salon's clients without showing them to the salon: the size of an
-- audience, targeted offers (campaigns) and reserved slots. The salon is always the caller's
-- (`private.owner_id()`); a caller who belongs to no salon is refused with 42501, so nobody
-- reaches or counts another salon's clients.
--
-- Audiences:
--   "favorites": the clients who keep the salon among their favourites;
--   "tier": the clients the salon knows whose lifetime visits (visits mode: "confirmed" and
--   "completed" appointments already begun) or lifetime points earned (points mode: the sum of
--   the positive entries of the points ledger) reach the threshold of the tier named by its key
--   in the owner's `loyalty_settings.tiers`, while the programme and its tiers are on. A tier
--   key the settings do not hold (or tiers off) is an empty audience.
-- Any other audience, or "tier" without a tier key, is refused with "invalid_audience" (22023).
--
-- Quota: a campaign that reaches someone, a freed-slot offer that reaches someone and a
-- reserved slot that notified someone are each one of the salon's outreach sends: 4 in any
-- 30 days (`private.outreach_quota`, `private.outreach_window`); one more is refused with
-- "campaign_quota_reached" and writes nothing. Sends of one salon are serialised, so two at once
-- cannot both pass the quota. A send that would reach nobody records nothing and spends nothing.
--
-- Refusals (the code in the message): "campaign_empty" for a blank title or body,
-- "invalid_validity" for a validity outside 7–90 days, "slot_invalid_range" for a reserved
-- slot that does not end after it starts, "slot_in_past" for one starting now or earlier,
-- "slot_already_offered" for one overlapping a reserved slot of the same person of the salon,
-- 42501 for a caller outside the salon or a person who is not of the salon.

-- The client ids of one of the salon's audiences (see above).
create function private.outreach_audience(p_salon_id text, p_audience text, p_min_tier text)
returns table (client_id text, push_offers boolean)
language plpgsql stable security definer
set search_path = ''
as $$
declare
    v_settings public.loyalty_settings%rowtype;
    v_threshold double precision;
begin
    if p_audience = 'favorites' then
        return query
            select c.id, c.push_offers
              from public.client_favorites f
              join public.clients c on c.id = f.client_id
             where f.pro_id = p_salon_id;
        return;
    end if;
    if p_audience is distinct from 'tier' or coalesce(p_min_tier, '') = '' then
        raise exception 'invalid_audience' using errcode = '22023';
    end if;

    select * into v_settings from public.loyalty_settings s where s.pro_id = p_salon_id;
    if not found or not coalesce(v_settings.active, false)
       or not coalesce(v_settings.tiers_active, false) then
        return;
    end if;
    select coalesce(private.json_number(t -> 'threshold'), 0) into v_threshold
      from jsonb_array_elements(coalesce(private.json_list(v_settings.tiers), '[]'::jsonb)) t
     where jsonb_typeof(t) = 'object' and t ->> 'key' = p_min_tier
     limit 1;
    if v_threshold is null then
        return;
    end if;

    if v_settings.program_type = 'points' then
        return query
            select c.id, c.push_offers
              from public.clients c
              join (select p.client_id, sum(p.points) filter (where p.points > 0) as earned
                      from public.loyalty_points p
                     where p.pro_id = p_salon_id
                     group by p.client_id) l on l.client_id = c.id
             where coalesce(l.earned, 0) >= v_threshold
               and private.salon_knows_client(p_salon_id, c.id);
    else
        return query
            select c.id, c.push_offers
              from public.clients c
              join (select a.client_id, count(*) filter (
                               where private.is_visit_status(a.status)
                                 and a.appointment_date < now()) as visits
                      from public.appointments a
                     where a.pro_id = p_salon_id and coalesce(a.client_id, '') <> ''
                     group by a.client_id) v on v.client_id = c.id
             where v.visits >= v_threshold;
    end if;
end
$$;
revoke all on function private.outreach_audience(text, text, text) from public;

-- The salon of the caller, or a refusal for anyone outside a salon.
create function private.require_outreach_salon() returns text
language plpgsql stable security definer
set search_path = ''
as $$
declare
    v_salon text := private.owner_id();
begin
    if v_salon is null then
        raise exception 'permission denied: not a member of a salon' using errcode = '42501';
    end if;
    return v_salon;
end
$$;
revoke all on function private.require_outreach_salon() from public;

-- Refuses a send once the salon has used its quota. Takes the salon's outreach lock first.
create function private.require_outreach_quota(p_salon_id text) returns void
language plpgsql volatile security definer
set search_path = ''
as $$
begin
    perform private.lock_salon_outreach(p_salon_id);
    if private.outreach_sends_since(p_salon_id, now() - private.outreach_window())
       >= private.outreach_quota() then
        raise exception 'campaign_quota_reached' using errcode = 'P0001';
    end if;
end
$$;
revoke all on function private.require_outreach_quota(text) from public;

-- The salon's outreach sends since the instant: campaigns, freed-slot offers and reserved slots
-- that notified someone.
create or replace function private.outreach_sends_since(p_salon_id text, p_since timestamptz)
returns integer
language sql stable security definer
set search_path = ''
as $$
  select (select count(*) from public.pro_campaigns c
           where c.pro_id = p_salon_id and c.sent_at >= p_since)::integer
       + (select count(*) from public.freed_slot_offers f
           where f.pro_id = p_salon_id and f.created_at >= p_since)::integer
       + (select count(*) from public.exclusive_slots e
           where e.pro_id = p_salon_id and e.notified > 0 and e.created_at >= p_since)::integer
$$;
revoke all on function private.outreach_sends_since(text, timestamptz) from public;

create function public.pro_audience_size(p_audience text, p_min_tier text default null)
returns integer
language plpgsql stable security definer
set search_path = ''
as $$
declare
    v_salon text := private.require_outreach_salon();
begin
    return (select count(*)::integer
              from private.outreach_audience(v_salon, p_audience, p_min_tier));
end
$$;
revoke all on function public.pro_audience_size(text, text) from public, anon;
grant execute on function public.pro_audience_size(text, text) to authenticated, service_role;

create function public.send_campaign(p_audience text, p_title text, p_body text,
                                     p_min_tier text default null,
                                     p_reward_type text default null,
                                     p_reward_value numeric default null,
                                     p_valid_days integer default 30)
returns jsonb
language plpgsql volatile security definer
set search_path = ''
as $$
declare
    v_salon text := private.require_outreach_salon();
    -- Trimmed of every blank, as the screen trims: a message of line breaks is empty.
    v_title text := btrim(coalesce(p_title, ''), E' \t\n\r\f' || chr(11));
    v_body text := btrim(coalesce(p_body, ''), E' \t\n\r\f' || chr(11));
    v_campaign text := gen_random_uuid()::text;
    v_recipients integer;
    v_pushed integer;
begin
    if v_title = '' or v_body = '' then
        raise exception 'campaign_empty' using errcode = 'P0001';
    end if;
    if p_valid_days is null or p_valid_days not between 7 and 90 then
        raise exception 'invalid_validity' using errcode = '22023';
    end if;
    perform private.require_outreach_quota(v_salon);

    insert into public.client_offers (pro_id, client_id, kind, campaign_id, title, body,
                                      reward_type, reward_value, valid_until, pushed)
    select v_salon, a.client_id, 'campaign', v_campaign, v_title, v_body, p_reward_type,
           p_reward_value, now() + pg_catalog.make_interval(days => p_valid_days), a.push_offers
      from private.outreach_audience(v_salon, p_audience, p_min_tier) a;
    get diagnostics v_recipients = row_count;
    if v_recipients = 0 then
        return jsonb_build_object('recipients', 0, 'pushed', 0);
    end if;

    select count(*)::integer into v_pushed from public.client_offers o
     where o.campaign_id = v_campaign and o.pushed;
    insert into public.pro_campaigns (id, pro_id, title, recipients, pushed)
    values (v_campaign, v_salon, v_title, v_recipients, v_pushed);
    return jsonb_build_object('recipients', v_recipients, 'pushed', v_pushed);
end
$$;
revoke all on function public.send_campaign(text, text, text, text, text, numeric, integer)
    from public, anon;
grant execute on function public.send_campaign(text, text, text, text, text, numeric, integer)
    to authenticated, service_role;

create function public.create_exclusive_slot(p_starts_at timestamptz, p_ends_at timestamptz,
                                             p_min_tier text default null,
                                             p_opens_to_all_at timestamptz default null,
                                             p_employee_id text default null,
                                             p_notify boolean default true)
returns jsonb
language plpgsql volatile security definer
set search_path = ''
as $$
declare
    v_salon text := private.require_outreach_salon();
    v_employee text := nullif(p_employee_id, '');
    v_audience text := case when coalesce(p_min_tier, '') = '' then 'favorites' else 'tier' end;
    v_slot text := gen_random_uuid()::text;
    v_notified integer := 0;
begin
    if p_starts_at is null or p_ends_at is null or p_ends_at <= p_starts_at then
        raise exception 'slot_invalid_range' using errcode = '22023';
    end if;
    if p_starts_at <= now() then
        raise exception 'slot_in_past' using errcode = 'P0001';
    end if;
    if v_employee is not null and not private.is_salon_member(v_salon, v_employee) then
        raise exception 'permission denied: % is not of the salon', v_employee
            using errcode = '42501';
    end if;

    perform private.lock_salon_outreach(v_salon);
    if exists (select 1 from public.exclusive_slots e
                where e.pro_id = v_salon
                  and e.employee_id is not distinct from v_employee
                  and e.starts_at < p_ends_at and p_starts_at < e.ends_at) then
        raise exception 'slot_already_offered' using errcode = 'P0001';
    end if;
    if coalesce(p_notify, false)
       and exists (select 1 from private.outreach_audience(v_salon, v_audience, p_min_tier)) then
        perform private.require_outreach_quota(v_salon);
    end if;

    insert into public.exclusive_slots (id, pro_id, employee_id, starts_at, ends_at, min_tier,
                                        opens_to_all_at, created_by)
    values (v_slot, v_salon, v_employee, p_starts_at, p_ends_at, nullif(p_min_tier, ''),
            p_opens_to_all_at, private.me());
    if coalesce(p_notify, false) then
        insert into public.client_offers (pro_id, client_id, kind, title, exclusive_slot_id,
                                          valid_until, pushed)
        select v_salon, a.client_id, 'exclusive_slot', private.salon_display_name(v_salon),
               v_slot, p_starts_at, a.push_offers
          from private.outreach_audience(v_salon, v_audience, p_min_tier) a;
        get diagnostics v_notified = row_count;
        update public.exclusive_slots set notified = v_notified where id = v_slot;
    end if;
    return jsonb_build_object('notified', v_notified);
end
$$;
revoke all on function public.create_exclusive_slot(timestamptz, timestamptz, text, timestamptz,
                                                    text, boolean) from public, anon;
grant execute on function public.create_exclusive_slot(timestamptz, timestamptz, text,
                                                       timestamptz, text, boolean)
    to authenticated, service_role;
