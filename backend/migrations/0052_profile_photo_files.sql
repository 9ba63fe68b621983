-- A stored picture that a row still links to keeps its file. Replacing the salon photo removed
-- its file while the profile photo still named it (the profile photo falls back to the salon
-- photo, and framing it writes that link into profile_photo_url), as did the appointments'
-- copy of the salon's photo: both then showed nothing.
--
-- A picture's removal by its owner (the storage service deletes the row as the caller) now
-- spares any object that is named
--   - by a professionals row of the picture's salon (the account whose folder holds it, and
--     that account's staff): photo_url, profile_photo_url, personal_photo_url, or an entry of
--     gallery_images;
--   - by an appointment of that salon: salon_photo_url.
-- A link names an object when, without its "#focus=..." fragment, it ends with
-- "/object/public/<bucket>/<name>": the address in front of it is the backend's, which may
-- change. Such a removal removes nothing (answered as for a missing object); the service role
-- (the account's deletion) is not held back.

create function private.link_names_object(p_link text, p_tail text) returns boolean
language sql immutable
set search_path = ''
as $$
  select coalesce(right(split_part(p_link, '#', 1), length(p_tail)) = p_tail, false)
$$;

create function private.picture_still_named(p_bucket text, p_name text) returns boolean
language sql stable security definer
set search_path = ''
as $$
  with target as (
    select '/object/public/' || p_bucket || '/' || p_name as tail,
           (storage.foldername(p_name))[1] as salon
  )
  select exists (
           select 1 from target t, public.professionals p
            where (p.id = t.salon or p.salon_id = t.salon)
              and (private.link_names_object(p.photo_url, t.tail)
                   or private.link_names_object(p.profile_photo_url, t.tail)
                   or private.link_names_object(p.personal_photo_url, t.tail)
                   or exists (select 1
                                from jsonb_array_elements_text(
                                       case when jsonb_typeof(p.gallery_images) = 'array'
                                            then p.gallery_images else '[]'::jsonb end) g(link)
                               where private.link_names_object(g.link, t.tail))))
      or exists (
           select 1 from target t, public.appointments a
            where a.pro_id = t.salon and private.link_names_object(a.salon_photo_url, t.tail))
$$;

revoke all on function private.link_names_object(text, text),
    private.picture_still_named(text, text) from public;
grant execute on function private.picture_still_named(text, text) to authenticated, service_role;

drop policy brisq_own_pictures_delete on storage.objects;
create policy brisq_own_pictures_delete on storage.objects for delete to authenticated
using (
    bucket_id in ('professional_photos', 'gallery')
    and private.storage_own_prefix(name)
    and not private.picture_still_named(bucket_id, name)
);
