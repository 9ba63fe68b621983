-- What the clients' side keeps: profiles (table `clients`, made in the accounts migration),
-- favourite salons, sub-profiles, the loyalty points ledger, return offers, offers delivered to
-- clients' inboxes, reserved slots and freed-slot offers. The salon procedures read them as
-- definer; signed-in users see only what concerns them.

-- A salon sees the profile of a client only once the client has booked with it.
create policy clients_select on public.clients for select to authenticated
using (
    id = (select private.me())
    or id in (select a.client_id from public.appointments a
               where a.pro_id = (select private.owner_id()))
);

create policy clients_update on public.clients for update to authenticated
using (id = (select private.me()))
with check (id = (select private.me()));

-- A client's favourite salons (`pro_id` = owner id).
create table public.client_favorites (
    client_id text not null,
    pro_id text not null,
    created_at timestamptz not null default now(),
    primary key (client_id, pro_id)
);
create index client_favorites_salon_idx on public.client_favorites (pro_id);

-- The people a client books for (a child, an animal); copied into appointments.sub_profile_*.
create table public.client_sub_profiles (
    id text primary key default gen_random_uuid()::text,
    client_id text not null,
    name text,
    type text,
    pet_type text,
    notes text,
    created_at timestamptz not null default now()
);
create index client_sub_profiles_client_idx on public.client_sub_profiles (client_id);

-- Loyalty points per salon and client: one signed entry per earning or redemption; the balance
-- is the sum, lifetime points the sum of the positive entries.
create table public.loyalty_points (
    id text primary key default gen_random_uuid()::text,
    pro_id text not null,
    client_id text not null,
    points integer not null,
    kind text not null,
    appointment_id text,
    note text,
    created_by text,
    created_at timestamptz not null default now()
);
create index loyalty_points_salon_client_idx on public.loyalty_points (pro_id, client_id);

-- Return offers sent to a client who stopped coming: running while now < expires_at and not
-- redeemed; one per client until the client books again.
create table public.reactivation_offers (
    id text primary key default gen_random_uuid()::text,
    pro_id text not null,
    client_id text not null,
    sent_by text,
    reward_type text,
    reward_value numeric,
    message text,
    sent_at timestamptz not null default now(),
    expires_at timestamptz,
    redeemed_at timestamptz,
    redeemed_appointment_id text,
    created_at timestamptz not null default now()
);
create index reactivation_offers_salon_client_idx
    on public.reactivation_offers (pro_id, client_id, sent_at);

-- Offers delivered to a client's inbox (campaigns, freed slots, reserved slots, return offers);
-- `pushed` tells whether a push message went out too.
create table public.client_offers (
    id text primary key default gen_random_uuid()::text,
    pro_id text not null,
    client_id text not null,
    kind text not null,
    campaign_id text,
    title text,
    body text,
    reward_type text,
    reward_value numeric,
    appointment_id text,
    exclusive_slot_id text,
    valid_until timestamptz,
    pushed boolean not null default false,
    read_at timestamptz,
    created_at timestamptz not null default now()
);
create index client_offers_client_idx on public.client_offers (client_id, created_at);
create index client_offers_salon_idx on public.client_offers (pro_id, created_at);

-- Times a salon reserves for its favourite or best clients, opening to all at a given time.
create table public.exclusive_slots (
    id text primary key default gen_random_uuid()::text,
    pro_id text not null,
    employee_id text,
    starts_at timestamptz not null,
    ends_at timestamptz not null,
    min_tier text,
    opens_to_all_at timestamptz,
    notified integer not null default 0,
    created_by text,
    booked_appointment_id text,
    created_at timestamptz not null default now()
);
create index exclusive_slots_salon_idx on public.exclusive_slots (pro_id, starts_at);

-- One offer per freed (cancelled) appointment: the key refuses a second one.
create table public.freed_slot_offers (
    appointment_id text primary key,
    pro_id text not null,
    offered_by text,
    notified integer not null default 0,
    created_at timestamptz not null default now()
);
create index freed_slot_offers_salon_idx on public.freed_slot_offers (pro_id, created_at);

-- ---------------------------------------------------------------------------------------------
-- Access.
alter table public.client_favorites enable row level security;
revoke all on public.client_favorites from anon, authenticated;
grant select, insert, delete on public.client_favorites to authenticated;
grant all on public.client_favorites to service_role;
create policy client_favorites_own on public.client_favorites for all to authenticated
using (client_id = (select private.me()))
with check (client_id = (select private.me()) and (select private.is_client()));

alter table public.client_sub_profiles enable row level security;
revoke all on public.client_sub_profiles from anon, authenticated;
grant select, insert, update, delete on public.client_sub_profiles to authenticated;
grant all on public.client_sub_profiles to service_role;
create policy client_sub_profiles_own on public.client_sub_profiles for all to authenticated
using (client_id = (select private.me()))
with check (client_id = (select private.me()) and (select private.is_client()));

alter table public.loyalty_points enable row level security;
revoke all on public.loyalty_points from anon, authenticated;
grant select on public.loyalty_points to authenticated;
grant all on public.loyalty_points to service_role;
create policy loyalty_points_select on public.loyalty_points for select to authenticated
using (pro_id = (select private.owner_id()) or client_id = (select private.me()));

alter table public.reactivation_offers enable row level security;
revoke all on public.reactivation_offers from anon, authenticated;
grant select on public.reactivation_offers to authenticated;
grant all on public.reactivation_offers to service_role;
create policy reactivation_offers_select on public.reactivation_offers for select to authenticated
using (pro_id = (select private.owner_id()) or client_id = (select private.me()));

alter table public.client_offers enable row level security;
revoke all on public.client_offers from anon, authenticated;
grant select on public.client_offers to authenticated;
grant update (read_at) on public.client_offers to authenticated;
grant all on public.client_offers to service_role;
create policy client_offers_select on public.client_offers for select to authenticated
using (pro_id = (select private.owner_id()) or client_id = (select private.me()));
create policy client_offers_update on public.client_offers for update to authenticated
using (client_id = (select private.me()))
with check (client_id = (select private.me()));

alter table public.exclusive_slots enable row level security;
revoke all on public.exclusive_slots from anon, authenticated;
grant select on public.exclusive_slots to authenticated;
grant all on public.exclusive_slots to service_role;
create policy exclusive_slots_select on public.exclusive_slots for select to authenticated
using (pro_id = (select private.owner_id()));

alter table public.freed_slot_offers enable row level security;
revoke all on public.freed_slot_offers from anon, authenticated;
grant select on public.freed_slot_offers to authenticated;
grant all on public.freed_slot_offers to service_role;
create policy freed_slot_offers_select on public.freed_slot_offers for select to authenticated
using (pro_id = (select private.owner_id()));
