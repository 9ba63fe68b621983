-- The full-number search of `search_clients` compares every client's phone reduced to its
-- national digits (`private.phone_key`); an index on that reduction answers it without
-- reading every client profile, however many clients the backend holds. Writers of client
-- profiles compute the reduction for the index, so they may run it (it reads nothing).
grant execute on function private.phone_key(text) to authenticated, service_role;
create index clients_phone_key_idx on public.clients (private.phone_key(phone));
