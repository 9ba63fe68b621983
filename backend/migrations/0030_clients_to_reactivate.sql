-- How many of a salon's clients are due for a return offer: clients who came regularly (two
-- visits or more that took place: "confirmed" or "completed" appointments already begun) and
-- whose last visit lies further back than the salon's inactivity threshold (the owner's
-- `reactivation_settings.inactivity_days`, 90 without one), less those who have booked again
-- (a "pending" or "confirmed" appointment still ahead) and those who were sent a return offer
-- since their last visit (one offer per client until they come back).
--
-- Only a member of the salon may ask (its owner or active staff): anyone else is refused with
-- 42501, so the figure never tells an outsider about another salon's clients.

create function public.count_clients_to_reactivate(p_pro_id text)
returns integer
language plpgsql stable security definer
set search_path = ''
as $$
declare
    v_salon text := private.owner_id();
    v_threshold interval;
    v_count integer;
begin
    if v_salon is null or p_pro_id is distinct from v_salon then
        raise exception 'permission denied: not a member of salon %', coalesce(p_pro_id, '')
            using errcode = '42501';
    end if;
    select pg_catalog.make_interval(days => greatest(coalesce(
               (select s.inactivity_days from public.reactivation_settings s
                 where s.pro_id = v_salon), 90), 1))
      into v_threshold;

    with visits as (
        select a.client_id, count(*) as visit_count, max(a.appointment_date) as last_visit
          from public.appointments a
         where a.pro_id = v_salon
           and coalesce(a.client_id, '') <> ''
           and a.status in ('confirmed', 'completed')
           and a.appointment_date < pg_catalog.now()
         group by a.client_id
    )
    select count(*)::integer into v_count
      from visits v
     where v.visit_count >= 2
       and v.last_visit < pg_catalog.now() - v_threshold
       and not exists (
           select 1 from public.appointments b
            where b.pro_id = v_salon and b.client_id = v.client_id
              and b.status in ('pending', 'confirmed')
              and b.appointment_date >= pg_catalog.now())
       and not exists (
           select 1 from public.reactivation_offers o
            where o.pro_id = v_salon and o.client_id = v.client_id
              and o.sent_at >= v.last_visit);
    return v_count;
end
$$;

revoke all on function public.count_clients_to_reactivate(text) from public;
grant execute on function public.count_clients_to_reactivate(text) to authenticated, service_role;
