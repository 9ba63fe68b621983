-- Storage: the four buckets and who may do what with their objects. The storage service runs
-- each operation as the caller (role and claims) against storage.objects, as a hosted project
-- does: upload = insert (upsert also select + update), download of a private object and
-- signing a link = select, removal = delete. Public links of public buckets need no policy.
--
-- Object names:
--   professional_photos  <uid>/profile/<file>, <uid>/salon/<file>   public, overwrite allowed
--   gallery              <uid>/<file>                                public, overwrite allowed
--   appointment_media    <appointmentId>/<uid>/<file>                private, no overwrite
--   prepayment_justificatifs  <appointmentId>/<uid>/<file>           private (clients' proofs)

insert into storage.buckets (id, name, public, file_size_limit, allowed_mime_types) values
    ('professional_photos', 'professional_photos', true, 5242880,
     array['image/jpeg', 'image/png', 'image/webp']),
    ('gallery', 'gallery', true, 5242880, array['image/jpeg', 'image/png', 'image/webp']),
    ('appointment_media', 'appointment_media', false, 5242880, array['image/jpeg']),
    ('prepayment_justificatifs', 'prepayment_justificatifs', false, 10485760,
     array['image/jpeg', 'image/png', 'image/webp'])
on conflict (id) do update set
    public = excluded.public,
    file_size_limit = excluded.file_size_limit,
    allowed_mime_types = excluded.allowed_mime_types;

-- A name made of plain segments: none empty, "." or "..", no leading or trailing "/".
create function private.storage_name_clean(p_name text) returns boolean
language sql immutable
set search_path = ''
as $$
  select p_name is not null and p_name !~ '(^|/)\.{0,2}(/|$)'
$$;

-- The object lies under the caller's own id (first folder).
create function private.storage_own_prefix(p_name text) returns boolean
language sql stable
set search_path = ''
as $$
  select coalesce((storage.foldername(p_name))[1] = private.me(), false)
$$;

-- An `<appointmentId>/<uid>/<file>` name whose <uid> is the caller.
create function private.storage_own_appointment_file(p_name text) returns boolean
language sql stable
set search_path = ''
as $$
  select coalesce(cardinality(storage.foldername(p_name)) = 2
                  and (storage.foldername(p_name))[2] = private.me(), false)
$$;

revoke all on function private.storage_name_clean(text), private.storage_own_prefix(text),
    private.storage_own_appointment_file(text) from public;
grant execute on function private.storage_name_clean(text), private.storage_own_prefix(text),
    private.storage_own_appointment_file(text) to authenticated, service_role;

-- Salon pictures and gallery: each account writes, replaces, lists and removes under its own id.
create policy brisq_own_pictures_select on storage.objects for select to authenticated
using (bucket_id in ('professional_photos', 'gallery') and private.storage_own_prefix(name));

create policy brisq_own_pictures_insert on storage.objects for insert to authenticated
with check (
    bucket_id in ('professional_photos', 'gallery')
    and private.storage_name_clean(name)
    and private.storage_own_prefix(name)
);

create policy brisq_own_pictures_update on storage.objects for update to authenticated
using (bucket_id in ('professional_photos', 'gallery') and private.storage_own_prefix(name))
with check (
    bucket_id in ('professional_photos', 'gallery')
    and private.storage_name_clean(name)
    and private.storage_own_prefix(name)
);

create policy brisq_own_pictures_delete on storage.objects for delete to authenticated
using (bucket_id in ('professional_photos', 'gallery') and private.storage_own_prefix(name));

-- Chat photos: whoever may read the appointment (its salon's members, its client) reads and
-- signs them, and adds their own under their id. No update or delete: a photo once sent is
-- never replaced.
create policy brisq_chat_photos_select on storage.objects for select to authenticated
using (
    bucket_id = 'appointment_media'
    and private.appointment_readable((storage.foldername(name))[1])
);

create policy brisq_chat_photos_insert on storage.objects for insert to authenticated
with check (
    bucket_id = 'appointment_media'
    and private.storage_name_clean(name)
    and private.storage_own_appointment_file(name)
    and private.appointment_readable((storage.foldername(name))[1])
);

-- Deposit proofs: the appointment's client uploads them; the salon's members and that client
-- read and sign them.
create policy brisq_proofs_select on storage.objects for select to authenticated
using (
    bucket_id = 'prepayment_justificatifs'
    and private.appointment_readable((storage.foldername(name))[1])
);

create policy brisq_proofs_insert on storage.objects for insert to authenticated
with check (
    bucket_id = 'prepayment_justificatifs'
    and private.storage_name_clean(name)
    and private.storage_own_appointment_file(name)
    and private.appointment_client((storage.foldername(name))[1]) = private.me()
);
