-- The full-number search of `search_clients` compares every client's phone reduced to its
-- national digits (`private.phone_key`); an index on that reduction answers it without
-- reading every client profile, however many clients the backend holds.
create index clients_phone_key_idx on public.clients (private.phone_key(phone));
