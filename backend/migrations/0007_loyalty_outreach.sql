-- Reviews, loyalty, return-offer and loyalty settings, campaigns and client notes.
-- Salon-wide rows carry the owner's id in `pro_id`; settings rows the id of the account that
-- keeps them.

create table public.reviews (
    id text primary key default gen_random_uuid()::text,
    pro_id text not null,
    employee_id text,
    appointment_id text,
    client_id text,
    rating numeric,
    accueil numeric,
    proprete numeric,
    cadre numeric,
    qualite numeric,
    comment text,
    service_name text,
    professional_name text,
    created_at timestamptz not null default now()
);
create index reviews_salon_idx on public.reviews (pro_id, created_at);

create table public.loyalty (
    id text primary key default gen_random_uuid()::text,
    pro_id text not null,
    client_id text not null,
    visit_count integer not null default 0,
    rewards_claimed integer not null default 0,
    last_visit timestamptz,
    created_at timestamptz not null default now(),
    constraint loyalty_salon_client_key unique (pro_id, client_id)
);

create table public.loyalty_claims (
    id text primary key default gen_random_uuid()::text,
    pro_id text not null,
    client_id text,
    appointment_id text,
    reward_type text,
    service_price numeric,
    claimed_at timestamptz not null default now()
);
create index loyalty_claims_salon_idx on public.loyalty_claims (pro_id, claimed_at);

create table public.loyalty_settings (
    id text primary key default gen_random_uuid()::text,
    pro_id text not null,
    active boolean default false,
    program_type text,
    points_config jsonb,
    visits_required integer,
    multi_session_counting text,
    default_reward jsonb,
    rewards jsonb,
    tiers_active boolean,
    tiers jsonb,
    reward_title text,
    reward_description text,
    updated_at timestamptz,
    created_at timestamptz not null default now(),
    constraint loyalty_settings_pro_key unique (pro_id)
);

create table public.reactivation_settings (
    id text primary key default gen_random_uuid()::text,
    pro_id text not null,
    active boolean default false,
    inactivity_days integer default 90,
    reward_type text,
    reward_value numeric default 15,
    offer_validity_days integer default 30,
    message text,
    updated_at timestamptz,
    created_at timestamptz not null default now(),
    constraint reactivation_settings_pro_key unique (pro_id)
);

create table public.pro_campaigns (
    id text primary key default gen_random_uuid()::text,
    pro_id text not null,
    sent_at timestamptz not null default now(),
    title text,
    recipients integer not null default 0,
    pushed integer not null default 0
);
create index pro_campaigns_salon_idx on public.pro_campaigns (pro_id, sent_at);

create table public.client_notes (
    id text primary key default gen_random_uuid()::text,
    pro_id text not null,
    client_id text not null,
    text text not null,
    author_id text default '',
    author_name text,
    created_at timestamptz not null default now()
);
create index client_notes_salon_client_idx on public.client_notes (pro_id, client_id, created_at);

-- ---------------------------------------------------------------------------------------------
-- Access. Rows written by the backend (reviews, loyalty, claims, campaigns) are read by the
-- whole salon; a client reads their own loyalty card.
alter table public.reviews enable row level security;
revoke all on public.reviews from anon, authenticated;
grant select on public.reviews to authenticated;
grant all on public.reviews to service_role;
create policy reviews_select on public.reviews for select to authenticated
using (pro_id = (select private.owner_id()));

alter table public.loyalty enable row level security;
revoke all on public.loyalty from anon, authenticated;
grant select on public.loyalty to authenticated;
grant all on public.loyalty to service_role;
create policy loyalty_select on public.loyalty for select to authenticated
using (pro_id = (select private.owner_id()) or client_id = (select private.me()));

alter table public.loyalty_claims enable row level security;
revoke all on public.loyalty_claims from anon, authenticated;
grant select on public.loyalty_claims to authenticated;
grant all on public.loyalty_claims to service_role;
create policy loyalty_claims_select on public.loyalty_claims for select to authenticated
using (pro_id = (select private.owner_id()));

alter table public.pro_campaigns enable row level security;
revoke all on public.pro_campaigns from anon, authenticated;
grant select on public.pro_campaigns to authenticated;
grant all on public.pro_campaigns to service_role;
create policy pro_campaigns_select on public.pro_campaigns for select to authenticated
using (pro_id = (select private.owner_id()));

-- Loyalty settings: each professional keeps their own; staff also read their owner's.
alter table public.loyalty_settings enable row level security;
revoke all on public.loyalty_settings from anon, authenticated;
grant select, insert, update on public.loyalty_settings to authenticated;
grant all on public.loyalty_settings to service_role;
create policy loyalty_settings_select on public.loyalty_settings for select to authenticated
using (pro_id = (select private.me()) or pro_id = (select private.owner_id()));
create policy loyalty_settings_insert on public.loyalty_settings for insert to authenticated
with check (pro_id = (select private.me()) and (select private.owner_id()) is not null);
create policy loyalty_settings_update on public.loyalty_settings for update to authenticated
using (pro_id = (select private.me()))
with check (pro_id = (select private.me()));

-- Return-offer settings: each professional their own only.
alter table public.reactivation_settings enable row level security;
revoke all on public.reactivation_settings from anon, authenticated;
grant select, insert, update on public.reactivation_settings to authenticated;
grant all on public.reactivation_settings to service_role;
create policy reactivation_settings_own on public.reactivation_settings for all to authenticated
using (pro_id = (select private.me()))
with check (pro_id = (select private.me()) and (select private.owner_id()) is not null);

-- Client notes: the salon reads and writes its notes (author = the writer); the owner edits
-- and deletes any of them, staff their own.
alter table public.client_notes enable row level security;
revoke all on public.client_notes from anon, authenticated;
grant select, insert, update, delete on public.client_notes to authenticated;
grant all on public.client_notes to service_role;
create policy client_notes_select on public.client_notes for select to authenticated
using (pro_id = (select private.owner_id()));
create policy client_notes_insert on public.client_notes for insert to authenticated
with check (pro_id = (select private.owner_id()) and author_id = (select private.me()));
create policy client_notes_update on public.client_notes for update to authenticated
using (
    pro_id = (select private.owner_id())
    and ((select private.is_owner()) or author_id = (select private.me()))
)
with check (
    pro_id = (select private.owner_id())
    and ((select private.is_owner()) or author_id = (select private.me()))
);
create policy client_notes_delete on public.client_notes for delete to authenticated
using (
    pro_id = (select private.owner_id())
    and ((select private.is_owner()) or author_id = (select private.me()))
);
