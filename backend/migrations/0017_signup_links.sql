-- The salon's links typed at sign-up reach its `professionals` row: "instagram", "tiktok",
-- "facebook" and "website" of the sign-up metadata fill the columns of the same name (blank
-- values are left null). Everything else is as before: only an owner of a new salon is made,
-- "role" and "salon_id" in the metadata are ignored, values of the wrong kind are left out.

-- A text value trimmed; null when absent, blank or not a text.
create function private.json_trimmed_text(value jsonb) returns text
language sql immutable
set search_path = ''
as $$
  select case when jsonb_typeof(value) = 'string' then nullif(btrim(value #>> '{}'), '') end
$$;

create or replace function private.handle_new_auth_user() returns trigger
language plpgsql security definer
set search_path = ''
as $$
declare
    meta jsonb := coalesce(new.raw_user_meta_data, '{}'::jsonb);
    kind text := meta ->> 'account_type';
begin
    if kind = 'pro' then
        insert into public.professionals (
            id, salon_id, role, active, archived, reservable, is_bookable, onboarding_completed,
            first_name, last_name, full_name, business_name, email, cedula, phone,
            province, canton, district, full_address, google_maps_link,
            categories, search_tokens, market, accepts_pets, latitude, longitude,
            instagram, tiktok, facebook, website,
            opening_hours, gallery_images)
        values (
            new.id::text, new.id::text, 'owner', true, false, true, true, false,
            meta ->> 'first_name', meta ->> 'last_name', meta ->> 'full_name',
            meta ->> 'business_name', new.email, meta ->> 'cedula', meta ->> 'phone',
            meta ->> 'province', meta ->> 'canton', meta ->> 'district',
            meta ->> 'full_address', meta ->> 'google_maps_link',
            coalesce(private.json_list(meta -> 'categories'), '[]'::jsonb),
            coalesce(private.json_list(meta -> 'search_tokens'), '[]'::jsonb),
            meta ->> 'market', private.json_bool(meta -> 'accepts_pets'),
            private.json_number(meta -> 'latitude'), private.json_number(meta -> 'longitude'),
            private.json_trimmed_text(meta -> 'instagram'),
            private.json_trimmed_text(meta -> 'tiktok'),
            private.json_trimmed_text(meta -> 'facebook'),
            private.json_trimmed_text(meta -> 'website'),
            null, '[]'::jsonb)
        on conflict (id) do nothing;
    elsif kind is null or kind = 'client' then
        insert into public.clients (
            id, first_name, last_name, full_name, phone, birth_month, birth_day, market)
        values (
            new.id::text, meta ->> 'first_name', meta ->> 'last_name',
            coalesce(meta ->> 'full_name',
                     nullif(btrim(coalesce(meta ->> 'first_name', '') || ' '
                                  || coalesce(meta ->> 'last_name', '')), '')),
            meta ->> 'phone',
            private.json_int_between(meta -> 'birth_month', 1, 12),
            private.json_int_between(meta -> 'birth_day', 1, 31),
            meta ->> 'market')
        on conflict (id) do nothing;
    end if;
    return null;
end
$$;
revoke all on function private.handle_new_auth_user() from public;
