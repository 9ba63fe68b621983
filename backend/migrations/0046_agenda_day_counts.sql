-- How many appointments each day of a run of days holds, for the agenda's month calendar (its
-- markers under each day), without sending the rows: a month of thousands answers a row per
-- day. `p_day_starts` are the instants the days start at, in order, then the instant the last
-- day ends (the days as the caller tells them, in the salon's zone); each appointment counts for
-- the day its start falls in, as `day_index` (0 for the first day). Days without appointments
-- are left out. The salon's (`pro_id`) appointments, of one person and of one service when
-- those are given, counted with the caller's rights: row security leaves out what the caller
-- could not read, so the counts are those of the rows the caller's agenda would read.

create function public.agenda_day_counts(p_pro_id text, p_day_starts timestamptz[],
                                         p_employee_id text, p_service_id text)
returns table (day_index integer, appointments integer)
language sql stable security invoker
set search_path = ''
as $$
    select pg_catalog.width_bucket(a.appointment_date, p_day_starts) - 1, count(*)::integer
      from public.appointments a
     where a.pro_id = p_pro_id
       and a.appointment_date >= p_day_starts[1]
       and a.appointment_date < p_day_starts[pg_catalog.array_length(p_day_starts, 1)]
       and (p_employee_id is null or a.employee_id = p_employee_id)
       and (p_service_id is null or a.service_id = p_service_id)
     group by 1
$$;

revoke all on function public.agenda_day_counts(text, timestamptz[], text, text) from public;
grant execute on function public.agenda_day_counts(text, timestamptz[], text, text)
    to authenticated, service_role;
