-- A service that asks for a deposit names a way to pay it.
--
-- With `prepayment_enabled` true, the row needs a payment number (`sinpe_phone`, not blank) or
-- a card payment link switched on (`card_payment_enabled` true and `card_payment_link` not
-- blank); otherwise every booking of the service would wait for a deposit nobody can send.
-- The write fails with SQLSTATE 23514 and "deposit_without_payment_means" as its message,
-- whoever writes it (the form checks the same before writing).
--
-- Checked for writes through the API roles, on insert and on an update that changes one of the
-- deposit's columns, so rows kept from the past stay editable in their other columns (a new
-- position in the list, a name).

create function private.services_check_payment_means() returns trigger
language plpgsql
set search_path = ''
as $$
begin
    if current_user not in ('anon', 'authenticated', 'service_role') then
        return new;
    end if;
    if new.prepayment_enabled is not true then
        return new;
    end if;
    if tg_op = 'UPDATE'
       and new.prepayment_enabled is not distinct from old.prepayment_enabled
       and new.sinpe_phone is not distinct from old.sinpe_phone
       and new.card_payment_enabled is not distinct from old.card_payment_enabled
       and new.card_payment_link is not distinct from old.card_payment_link then
        return new;
    end if;
    if coalesce(btrim(new.sinpe_phone), '') = ''
       and not (new.card_payment_enabled is true
                and coalesce(btrim(new.card_payment_link), '') <> '') then
        raise exception 'deposit_without_payment_means' using errcode = '23514',
            detail = 'A deposit needs a payment number or a card payment link.';
    end if;
    return new;
end
$$;
create trigger services_12_payment_means before insert or update on public.services
    for each row execute function private.services_check_payment_means();

revoke all on function private.services_check_payment_means() from public;
