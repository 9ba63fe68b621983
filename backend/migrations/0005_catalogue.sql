-- What each professional keeps for themselves: their catalogue of services and their
-- unavailability rules (`pro_id` = that professional's own id, not the salon owner's).

create table public.services (
    id text primary key default gen_random_uuid()::text,
    pro_id text not null,
    employee_id text,
    created_by text,
    updated_at timestamptz,
    name text not null,
    description text,
    confirmation_message text,
    service_group text,
    price_type text,
    price numeric,
    price_min numeric,
    price_max numeric,
    duration integer,
    buffer_time integer,
    total_duration integer,
    requires_questionnaire boolean,
    questionnaire jsonb,
    availability_restricted boolean,
    expanded_days jsonb,
    custom_hours jsonb,
    slots_per_day jsonb,
    custom_dates jsonb,
    has_promotion boolean,
    promotion_title text,
    promotion_description text,
    promotion_discount_percent numeric,
    promotion_valid_until timestamptz,
    prepayment_enabled boolean,
    prepayment_type text,
    prepayment_amount numeric,
    prepayment_percent numeric,
    prepayment_deadline_value integer,
    prepayment_deadline_unit text,
    prepayment_refundable boolean,
    sinpe_phone text,
    card_payment_enabled boolean,
    card_payment_link text,
    is_multi_session boolean,
    session_count integer,
    has_quantity_limit boolean,
    max_bookings integer,
    low_stock_threshold integer,
    group_booking_enabled boolean,
    slot_capacity integer,
    slot_capacity_overrides jsonb,
    sort_order integer,
    booking_count integer not null default 0,
    created_at timestamptz not null default now()
);
create index services_pro_idx on public.services (pro_id);

-- Times stay text ("HH:mm" as written): the agenda shows them as stored.
create table public.unavailabilities (
    id text primary key default gen_random_uuid()::text,
    pro_id text not null,
    type text,
    scope text,
    days jsonb,
    full_day boolean,
    start_time text,
    end_time text,
    start_date date,
    end_date date,
    created_at timestamptz not null default now()
);
create index unavailabilities_pro_idx on public.unavailabilities (pro_id, type);

-- ---------------------------------------------------------------------------------------------
-- Access. Services: everyone in the salon reads the salon's catalogues; clients read all
-- (booking); each professional writes only their own.
alter table public.services enable row level security;
revoke all on public.services from anon, authenticated;
grant select, insert, update, delete on public.services to authenticated;
grant all on public.services to service_role;

create policy services_select on public.services for select to authenticated
using (
    pro_id = (select private.me())
    or private.salon_of(pro_id) = (select private.owner_id())
    or (select private.is_client())
);

create policy services_write on public.services for all to authenticated
using (pro_id = (select private.me()) and (select private.owner_id()) is not null)
with check (pro_id = (select private.me()) and (select private.owner_id()) is not null);

-- Unavailabilities: the salon reads the salon's rules, clients read all (free times); each
-- professional writes their own, and the owner also those of the salon's staff.
alter table public.unavailabilities enable row level security;
revoke all on public.unavailabilities from anon, authenticated;
grant select, insert, update, delete on public.unavailabilities to authenticated;
grant all on public.unavailabilities to service_role;

create policy unavailabilities_select on public.unavailabilities for select to authenticated
using (
    pro_id = (select private.me())
    or private.salon_of(pro_id) = (select private.owner_id())
    or (select private.is_client())
);

create policy unavailabilities_write on public.unavailabilities for all to authenticated
using (
    (pro_id = (select private.me()) and (select private.owner_id()) is not null)
    or ((select private.is_owner()) and private.salon_of(pro_id) = (select private.me()))
)
with check (
    (pro_id = (select private.me()) and (select private.owner_id()) is not null)
    or ((select private.is_owner()) and private.salon_of(pro_id) = (select private.me()))
);
