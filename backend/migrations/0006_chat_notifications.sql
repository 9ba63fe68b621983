-- Appointment chat, message reports, notices to clients and to salons, push tokens.

create table public.messages (
    id text primary key default gen_random_uuid()::text,
    appointment_id text not null,
    sender_id text default '',
    sender_role text,
    body text,
    image_path text,
    created_at timestamptz not null default now(),
    read_at timestamptz
);
create index messages_appointment_idx on public.messages (appointment_id, created_at);

create table public.message_reports (
    id text primary key default gen_random_uuid()::text,
    message_id text not null,
    reporter_id text not null,
    reason text,
    created_at timestamptz not null default now(),
    constraint message_reports_message_reporter_key unique (message_id, reporter_id)
);

-- Only `data` (here and in pro_notifications) is merged into row maps by the application.
create table public.client_notifications (
    id text primary key default gen_random_uuid()::text,
    client_id text not null,
    pro_id text,
    type text,
    appointment_id text,
    read boolean default false,
    resolved boolean,
    data jsonb,
    created_at timestamptz not null default now()
);
create index client_notifications_client_idx on public.client_notifications (client_id, created_at);
create index client_notifications_request_idx
    on public.client_notifications (client_id, (data ->> 'requestId'));

create table public.pro_notifications (
    id text primary key default gen_random_uuid()::text,
    pro_id text not null,
    employee_id text,
    appointment_id text,
    type text,
    data jsonb,
    read boolean default false,
    created_at timestamptz not null default now()
);
create index pro_notifications_salon_idx on public.pro_notifications (pro_id, created_at);
create index pro_notifications_appointment_idx on public.pro_notifications (appointment_id);

create table public.fcm_tokens (
    id text primary key default gen_random_uuid()::text,
    user_id text not null,
    token text not null,
    platform text,
    locale text,
    app text,
    updated_at timestamptz default now(),
    created_at timestamptz not null default now(),
    constraint fcm_tokens_user_token_key unique (user_id, token)
);

-- ---------------------------------------------------------------------------------------------
-- Access.

-- Messages: every member of the salon reads and writes (as "pro", under their own id) the
-- chats of the salon's appointments and marks the client's messages read; a client reads the
-- chats of their own appointments. Clients' messages are written by the backend on their behalf.
alter table public.messages enable row level security;
revoke all on public.messages from anon, authenticated;
grant select, insert on public.messages to authenticated;
grant update (read_at) on public.messages to authenticated;
grant all on public.messages to service_role;

create policy messages_select on public.messages for select to authenticated
using (
    private.appointment_salon(appointment_id) = (select private.owner_id())
    or private.appointment_client(appointment_id) = (select private.me())
);

create policy messages_insert on public.messages for insert to authenticated
with check (
    sender_role = 'pro'
    and sender_id = (select private.me())
    and private.appointment_salon(appointment_id) = (select private.owner_id())
);

create policy messages_update on public.messages for update to authenticated
using (private.appointment_salon(appointment_id) = (select private.owner_id()))
with check (private.appointment_salon(appointment_id) = (select private.owner_id()));

-- Reports: each account reads and writes only its own (the upsert needs all three).
alter table public.message_reports enable row level security;
revoke all on public.message_reports from anon, authenticated;
grant select, insert, update on public.message_reports to authenticated;
grant all on public.message_reports to service_role;

create policy message_reports_own on public.message_reports for all to authenticated
using (reporter_id = (select private.me()))
with check (reporter_id = (select private.me()));

-- Client notices: written by the salon's members in the name of the salon (`pro_id` = the
-- writer or the owner). Members read the salon's; the owner resolves any of them, staff their
-- own. The client reads theirs and marks them read.
alter table public.client_notifications enable row level security;
revoke all on public.client_notifications from anon, authenticated;
grant select, insert on public.client_notifications to authenticated;
grant update (read, resolved) on public.client_notifications to authenticated;
grant all on public.client_notifications to service_role;

create policy client_notifications_select on public.client_notifications for select
to authenticated
using (
    private.salon_of(pro_id) = (select private.owner_id())
    or client_id = (select private.me())
);

create policy client_notifications_insert on public.client_notifications for insert
to authenticated
with check (
    pro_id = (select private.me()) and (select private.owner_id()) is not null
    or pro_id = (select private.owner_id())
);

create policy client_notifications_update_salon on public.client_notifications for update
to authenticated
using (
    private.salon_of(pro_id) = (select private.owner_id())
    and ((select private.is_owner()) or pro_id = (select private.me()))
)
with check (private.salon_of(pro_id) = (select private.owner_id()));

create policy client_notifications_update_client on public.client_notifications for update
to authenticated
using (client_id = (select private.me()))
with check (client_id = (select private.me()));

-- Salon notices: written by the backend. The owner reads, marks read and deletes all of the
-- salon's; a staff member those concerning them.
alter table public.pro_notifications enable row level security;
revoke all on public.pro_notifications from anon, authenticated;
grant select, delete on public.pro_notifications to authenticated;
grant update (read) on public.pro_notifications to authenticated;
grant all on public.pro_notifications to service_role;

create policy pro_notifications_own on public.pro_notifications for all to authenticated
using (
    pro_id = (select private.owner_id())
    and ((select private.is_owner()) or employee_id = (select private.me()))
)
with check (
    pro_id = (select private.owner_id())
    and ((select private.is_owner()) or employee_id = (select private.me()))
);

-- Push tokens: each account its own.
alter table public.fcm_tokens enable row level security;
revoke all on public.fcm_tokens from anon, authenticated;
grant select, insert, update on public.fcm_tokens to authenticated;
grant all on public.fcm_tokens to service_role;

create policy fcm_tokens_own on public.fcm_tokens for all to authenticated
using (user_id = (select private.me()))
with check (user_id = (select private.me()));
