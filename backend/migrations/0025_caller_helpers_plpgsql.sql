-- The caller helpers every access policy is written with, as PL/pgSQL. Written in SQL with a
-- `set search_path` clause, PostgreSQL can never inline them and plans their body again at
-- every call, which is most of the cost of a one-row check (each realtime receiver's check
-- is one). PL/pgSQL keeps each statement's plan for the session. The answers, security
-- definer where they had it, the empty search path and the grants are as before.

create or replace function private.me() returns text
language plpgsql stable
set search_path = ''
as $$
begin
    return auth.uid()::text;
end
$$;

create or replace function private.owner_id() returns text
language plpgsql stable security definer
set search_path = ''
as $$
declare
    salon text;
begin
    select case
        when p.role = 'owner' then p.id
        when coalesce(p.archived, false) or not coalesce(p.active, true) then null
        else coalesce(nullif(p.salon_id, ''), p.id)
    end
      into salon
      from public.professionals p
     where p.id = auth.uid()::text;
    return salon;
end
$$;

create or replace function private.is_owner() returns boolean
language plpgsql stable security definer
set search_path = ''
as $$
begin
    return coalesce((select p.role = 'owner' from public.professionals p
                      where p.id = auth.uid()::text), false);
end
$$;

create or replace function private.is_client() returns boolean
language plpgsql stable security definer
set search_path = ''
as $$
begin
    return exists (select 1 from public.clients c where c.id = auth.uid()::text)
       and not exists (select 1 from public.professionals p where p.id = auth.uid()::text);
end
$$;

create or replace function private.salon_of(p_professional_id text) returns text
language plpgsql stable security definer
set search_path = ''
as $$
declare
    salon text;
begin
    select case when p.role = 'owner' then p.id else coalesce(nullif(p.salon_id, ''), p.id) end
      into salon
      from public.professionals p
     where p.id = p_professional_id;
    return salon;
end
$$;

-- Replacing a function keeps its privileges; stated again so this file alone says who may call.
revoke all on function private.me(), private.owner_id(), private.is_owner(),
    private.is_client(), private.salon_of(text) from public;
grant execute on function private.me(), private.owner_id(), private.is_owner(),
    private.is_client(), private.salon_of(text) to authenticated, service_role;
