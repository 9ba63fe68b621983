-- The account rows made when an authentication account is created.
--   account_type "pro": the salon owner's `professionals` row, filled from the sign-up
--     metadata. Sign-up only ever makes an owner of a new salon of their own: "role" and any
--     "salon_id" in the metadata are ignored, so nobody can join or take over another salon
--     by writing their own metadata. Staff rows are made by the staff invitation instead.
--   account_type "client" or none: the client's profile.
--   any other account type (e.g. a staff invitation): nothing.
-- Values of the wrong kind (a text where a number or list is expected) are left out rather
-- than failing the sign-up.
create function private.handle_new_auth_user() returns trigger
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

create trigger brisq_account_rows_on_signup after insert on auth.users
    for each row execute function private.handle_new_auth_user();
