-- Accounts: one `professionals` row per professional (salon owner or staff member) and one
-- `clients` row per client account, plus the helpers every access policy is written with.

create table public.professionals (
    id text primary key,
    salon_id text,
    role text,
    active boolean default true,
    archived boolean default false,
    archived_at timestamptz,
    archived_by text,
    reservable boolean default true,
    is_bookable boolean default true,
    onboarding_completed boolean default false,
    first_name text,
    last_name text,
    full_name text,
    business_name text,
    -- Private: always null in this table. Values written here are moved to
    -- private.professional_private_fields by a trigger and read back only through
    -- pro_private_fields(), so `select *` works for everyone who may read the row.
    email text,
    cedula text,
    personal_phone text,
    phone text,
    province text,
    canton text,
    district text,
    full_address text,
    google_maps_link text,
    latitude double precision,
    longitude double precision,
    categories jsonb default '[]'::jsonb,
    subcategories jsonb default '[]'::jsonb,
    search_tokens jsonb default '[]'::jsonb,
    accepts_pets boolean,
    market text,
    opening_hours jsonb,
    max_advance_booking_date date,
    service_group_order jsonb,
    featured_service_id text,
    tagline text,
    description text,
    instagram text,
    facebook text,
    tiktok text,
    website text,
    whatsapp text,
    personal_bio text,
    personal_instagram text,
    personal_facebook text,
    personal_website text,
    personal_whatsapp text,
    photo_url text,
    profile_photo_url text,
    personal_photo_url text,
    gallery_images jsonb default '[]'::jsonb,
    brand_accent_color text,
    brand_dark_accent_color text,
    brand_ambiance text,
    default_share_options jsonb,
    share_style_presets jsonb,
    rating numeric,
    review_count integer default 0,
    created_at timestamptz not null default now()
);
create index professionals_salon_idx on public.professionals (salon_id);

create table private.professional_private_fields (
    id text primary key
        references public.professionals (id) on update cascade on delete cascade
        deferrable initially deferred,
    email text,
    cedula text,
    personal_phone text
);
alter table private.professional_private_fields enable row level security;
revoke all on private.professional_private_fields from public;
grant all on private.professional_private_fields to service_role;

create table public.clients (
    id text primary key,
    first_name text,
    last_name text,
    full_name text,
    phone text,
    birth_month integer,
    birth_day integer,
    market text,
    -- The client accepts push messages for salon offers (in-app offers arrive regardless).
    push_offers boolean not null default true,
    created_at timestamptz not null default now()
);
create index clients_phone_idx on public.clients (phone);

-- ---------------------------------------------------------------------------------------------
-- Who is calling. Security definer so that policies on `professionals` can read it without
-- recursing into their own checks; each answers only about the caller.

-- The caller's account id as text (ids are text everywhere), null without a session.
create function private.me() returns text
language sql stable
set search_path = ''
as $$
  select (select auth.uid())::text
$$;

-- The id that keys the caller's salon: the own id for an owner, else the salon_id, else the
-- own id. Null for anyone who is not an active professional (clients, archived or inactive
-- staff), so salon-wide policies never match for them.
create function private.owner_id() returns text
language sql stable security definer
set search_path = ''
as $$
  select case
    when p.role = 'owner' then p.id
    when coalesce(p.archived, false) or not coalesce(p.active, true) then null
    else coalesce(nullif(p.salon_id, ''), p.id)
  end
  from public.professionals p
  where p.id = (select auth.uid())::text
$$;

create function private.is_owner() returns boolean
language sql stable security definer
set search_path = ''
as $$
  select coalesce((select p.role = 'owner' from public.professionals p
                   where p.id = (select auth.uid())::text), false)
$$;

-- The caller has a client profile and no professional account.
create function private.is_client() returns boolean
language sql stable security definer
set search_path = ''
as $$
  select exists (select 1 from public.clients c where c.id = (select auth.uid())::text)
     and not exists (select 1 from public.professionals p
                     where p.id = (select auth.uid())::text)
$$;

-- The salon (owner id) a professional belongs to, whatever their state; null for an unknown id.
create function private.salon_of(p_professional_id text) returns text
language sql stable security definer
set search_path = ''
as $$
  select case when p.role = 'owner' then p.id else coalesce(nullif(p.salon_id, ''), p.id) end
  from public.professionals p
  where p.id = p_professional_id
$$;

revoke all on function private.me(), private.owner_id(), private.is_owner(),
    private.is_client(), private.salon_of(text) from public;
grant execute on function private.me(), private.owner_id(), private.is_owner(),
    private.is_client(), private.salon_of(text) to authenticated, service_role;

-- ---------------------------------------------------------------------------------------------
-- Writes to `professionals` by signed-in users. Row security picks the rows (own row; an
-- owner's staff rows); this trigger limits the columns:
--   own row: everything but the identity and standing columns below;
--   a staff row, by its owner: the member's presentation, role (employee/collaborator only),
--   bookability and archiving.
-- Writes by the backend itself (service role, definer procedures) are not limited.
create function private.professionals_guard_update() returns trigger
language plpgsql
set search_path = ''
as $$
declare
    me text;
    changed text[];
    refused text[];
begin
    if current_user not in ('authenticated', 'anon') then
        return new;
    end if;
    me := private.me();

    select coalesce(array_agg(n.key order by n.key), '{}')
      into changed
      from jsonb_each(to_jsonb(new)) n
      join jsonb_each(to_jsonb(old)) o using (key)
     where n.value is distinct from o.value;

    if old.id = me then
        refused := array(select unnest(changed) intersect select unnest(array[
            'id', 'salon_id', 'role', 'active', 'archived', 'archived_at', 'archived_by',
            'rating', 'review_count', 'email', 'cedula']));
    elsif old.salon_id = me and private.is_owner() then
        refused := array(select unnest(changed) except select unnest(array[
            'personal_bio', 'personal_phone', 'personal_instagram', 'personal_facebook',
            'personal_website', 'role', 'reservable', 'active', 'archived', 'archived_at',
            'archived_by']));
        if new.role is distinct from old.role
           and new.role is distinct from 'employee' and new.role is distinct from 'collaborator' then
            refused := array_append(refused, 'role');
        end if;
    else
        refused := changed;
    end if;

    if cardinality(refused) > 0 then
        raise exception 'permission denied to change % of professionals row %',
            array_to_string(refused, ', '), old.id
            using errcode = '42501';
    end if;
    return new;
end
$$;

-- Moves the private columns out of the readable row. A null written to one of them leaves the
-- stored value unchanged (the stored row always holds null there); the empty text clears it.
create function private.professionals_keep_private_fields() returns trigger
language plpgsql security definer
set search_path = ''
as $$
begin
    if new.email is not null or new.cedula is not null or new.personal_phone is not null then
        insert into private.professional_private_fields as f (id, email, cedula, personal_phone)
        values (new.id, new.email, new.cedula, new.personal_phone)
        on conflict (id) do update set
            email = coalesce(excluded.email, f.email),
            cedula = coalesce(excluded.cedula, f.cedula),
            personal_phone = coalesce(excluded.personal_phone, f.personal_phone);
    end if;
    new.email := null;
    new.cedula := null;
    new.personal_phone := null;
    return new;
end
$$;

-- Same-event triggers fire in name order: the guard must see the private columns as written.
create trigger professionals_10_guard before update on public.professionals
    for each row execute function private.professionals_guard_update();
create trigger professionals_20_private_fields before insert or update on public.professionals
    for each row execute function private.professionals_keep_private_fields();

-- ---------------------------------------------------------------------------------------------
-- Access. The application never inserts or deletes professionals: owner rows come from sign-up,
-- staff rows from the staff invitation (service role).
alter table public.professionals enable row level security;
revoke all on public.professionals from anon, authenticated;
grant select, update on public.professionals to authenticated;
grant all on public.professionals to service_role;

-- Own row, the salon owner's row and every staff row of the salon; clients read the rows of
-- professionals who are not archived (salon pages; no private column is ever in this table).
create policy professionals_select on public.professionals for select to authenticated
using (
    id = (select private.me())
    or id = (select private.owner_id())
    or salon_id = (select private.owner_id())
    or ((select private.is_client()) and not coalesce(archived, false))
);

create policy professionals_update on public.professionals for update to authenticated
using (
    id = (select private.me())
    or (salon_id = (select private.me()) and (select private.is_owner()))
)
with check (
    id = (select private.me())
    or (salon_id = (select private.me()) and (select private.is_owner()))
);

alter table public.clients enable row level security;
revoke all on public.clients from anon, authenticated;
grant select, update on public.clients to authenticated;
grant all on public.clients to service_role;

-- ---------------------------------------------------------------------------------------------
-- The private columns of the professionals the caller may see: their own row, and for an
-- owner the rows of their staff. Ids the caller may not see are left out.
create function public.pro_private_fields(p_ids text[])
returns table (id text, email text, cedula text, personal_phone text)
language sql stable security definer
set search_path = ''
as $$
  select p.id, f.email, f.cedula, f.personal_phone
    from public.professionals p
    left join private.professional_private_fields f on f.id = p.id
   where p.id = any (p_ids)
     and (p.id = private.me() or (p.salon_id = private.me() and private.is_owner()))
$$;
revoke all on function public.pro_private_fields(text[]) from public, anon;
grant execute on function public.pro_private_fields(text[]) to authenticated, service_role;
