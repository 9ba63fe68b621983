-- The number rule of 0036 and 0050 for whole-number columns too.
--
-- The bound of ±1,000,000,000 on every number reached only `numeric` and floating-point
-- columns (and, through 0050, `loyalty_points.points`): an integer column took anything its
-- type holds, so the service role stored a loyalty card's `visit_count` of 2,147,483,647, one
-- visit short of failing every later increment. Now `smallint`, `integer` and `bigint` columns
-- of the public tables are numbers like the others, whoever writes them. One is left to its
-- type: `loyalty_points.bonus_points` (0051), the points a tier multiplier granted, which is
-- worked out from the salon's entries and may pass the bound as their sum does (kind "sum").

-- As in 0050, with the kind "sum".
create or replace function private.value_rule(p_table text, p_column text) returns text
language sql immutable
set search_path = ''
as $$
  select coalesce(private.value_rule_of_bookings_and_amounts(p_table, p_column),
                  (select r.kind from (values
                       ('reactivation_settings', 'inactivity_days', 'days'),
                       ('reactivation_settings', 'offer_validity_days', 'days'),
                       ('loyalty_points', 'points', 'points'),
                       ('loyalty_points', 'bonus_points', 'sum')
                   ) as r (table_name, column_name, kind)
                   where r.table_name = p_table and r.column_name = p_column))
$$;

-- The column types whose values the rules read as instants, dates or numbers.
create function private.ruled_value_types() returns text[]
language sql immutable
set search_path = ''
as $$
  select array['timestamptz', 'timestamp', 'date', 'numeric', 'float4', 'float8', 'int2',
               'int4', 'int8']
$$;

-- As in 0050, over the types above; a "sum" is left to its type.
create or replace function private.refuse_unstorable_values() returns trigger
language plpgsql
set search_path = ''
as $$
declare
    v_new jsonb := to_jsonb(new);
    v_old jsonb := case when tg_op = 'UPDATE' then to_jsonb(old) end;
    v_column record;
    v_reason text;
begin
    for v_column in
        select c.name, c.type, c.kind
          from (select a.attname::text as name, t.typname::text as type,
                       private.value_rule(tg_table_name, a.attname::text) as kind
                  from pg_catalog.pg_attribute a
                  join pg_catalog.pg_type t on t.oid = a.atttypid
                 where a.attrelid = tg_relid and a.attnum > 0 and not a.attisdropped) c
         where (c.type = any (private.ruled_value_types()) or c.kind is not null)
           and c.kind is distinct from 'sum'
    loop
        continue when coalesce(jsonb_typeof(v_new -> v_column.name), 'null') = 'null';
        continue when v_old is not null and v_old -> v_column.name = v_new -> v_column.name;
        v_reason := private.unstorable_reason(v_new -> v_column.name, v_column.type,
                                              v_column.kind);
        if v_reason is not null then
            raise exception 'value_out_of_range' using errcode = '23514',
                detail = format('%s.%s: %s (%s).', tg_table_name, v_column.name, v_reason,
                                left(v_new ->> v_column.name, 40));
        end if;
    end loop;
    return new;
end
$$;

-- Public tables whose only ruled columns are whole numbers check their writes too.
do $$
declare
    v_table text;
begin
    for v_table in
        select distinct c.relname::text
          from pg_catalog.pg_class c
          join pg_catalog.pg_attribute a on a.attrelid = c.oid
          join pg_catalog.pg_type t on t.oid = a.atttypid
         where c.relnamespace = 'public'::regnamespace and c.relkind = 'r'
           and a.attnum > 0 and not a.attisdropped
           and t.typname::text = any (private.ruled_value_types())
           and not exists (select 1 from pg_catalog.pg_trigger g
                            where g.tgrelid = c.oid
                              and g.tgname = c.relname || '_15_storable_values')
    loop
        execute format('create trigger %I before insert or update on public.%I'
                       ' for each row execute function private.refuse_unstorable_values()',
                       v_table || '_15_storable_values', v_table);
    end loop;
end
$$;

revoke all on function private.ruled_value_types() from public;
grant execute on function private.ruled_value_types() to authenticated, service_role;
