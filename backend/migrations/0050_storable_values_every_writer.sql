-- The value rules of 0036 for every write, whoever makes it, and for a few more columns.
--
-- 0036 checked only writes made under an API role. The procedures run as their owner, so what
-- they wrote from their arguments or from the salon's settings was stored unchecked: a reserved
-- slot ending at "infinity" (every later slot of that person then refused as already offered),
-- a return offer valid until the year 10240 (settings asking for 3,000,000 days). Now every
-- write is checked, the procedures' and the database owner's included. A repair that must store
-- such a value on purpose runs with `session_replication_role` = replica (superuser only),
-- which skips the row triggers.
--
-- Columns added to the rules:
--   "days"    the return-offer settings' `inactivity_days` and `offer_validity_days`: 1 to
--             3,650 (the screen offers 30–360 and 7–90; a bound keeps the dates made from them
--             within the years that read back);
--   "points"  a loyalty ledger entry (`loyalty_points.points`, an integer column): within
--             ±1,000,000,000 like every number, so the balances made from entries stay
--             countable.

-- The rules of 0036 stay as they were, under another name; these add to them.
alter function private.value_rule(text, text) rename to value_rule_of_bookings_and_amounts;
alter function private.unstorable_reason(jsonb, text, text) rename to unstorable_number_or_instant;

create function private.value_rule(p_table text, p_column text) returns text
language sql immutable
set search_path = ''
as $$
  select coalesce(private.value_rule_of_bookings_and_amounts(p_table, p_column),
                  (select r.kind from (values
                       ('reactivation_settings', 'inactivity_days', 'days'),
                       ('reactivation_settings', 'offer_validity_days', 'days'),
                       ('loyalty_points', 'points', 'points')
                   ) as r (table_name, column_name, kind)
                   where r.table_name = p_table and r.column_name = p_column))
$$;

-- The longest a setting counted in days may be.
create function private.longest_setting_days() returns integer
language sql immutable
set search_path = ''
as $$ select 3650 $$;

-- The reasons of 0036, then the "days" rule ("points" has only the bound of every number).
create function private.unstorable_reason(p_value jsonb, p_type text, p_kind text)
returns text
language sql immutable
set search_path = ''
as $$
  select coalesce(
      private.unstorable_number_or_instant(p_value, p_type, p_kind),
      -- Nested, so only a number of that rule is read as one.
      case when p_kind = 'days' then
          case when p_value::numeric < 1 or p_value::numeric > private.longest_setting_days()
               then format('days outside 1 to %s', private.longest_setting_days()) end end)
$$;

-- As in 0036, for every writer.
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
         where c.type in ('timestamptz', 'timestamp', 'date', 'numeric', 'float4', 'float8')
            or c.kind is not null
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

revoke all on function private.value_rule(text, text), private.longest_setting_days(),
    private.unstorable_reason(jsonb, text, text) from public;
grant execute on function private.value_rule(text, text), private.longest_setting_days(),
    private.unstorable_reason(jsonb, text, text) to authenticated, service_role;
