-- As on a hosted project, rows of the storage schema are removed only by the storage service:
-- a statement trigger refuses every DELETE (even one that matches no row) with 42501 unless the
-- transaction set `storage.allow_delete_query` to 'true', as the service does before removing
-- objects. SQL elsewhere (migrations, procedures) must name objects for the service to remove.
create function storage.refuse_direct_delete() returns trigger
language plpgsql
set search_path = ''
as $$
begin
  if coalesce(current_setting('storage.allow_delete_query', true), '') <> 'true' then
    raise exception 'Direct deletion from storage tables is not allowed. Use the Storage API instead.'
      using errcode = '42501',
            hint = 'Remove objects through the storage service, which deletes their bytes too.';
  end if;
  return null;
end
$$;

create trigger protect_objects_delete before delete on storage.objects
  for each statement execute function storage.refuse_direct_delete();
create trigger protect_buckets_delete before delete on storage.buckets
  for each statement execute function storage.refuse_direct_delete();
