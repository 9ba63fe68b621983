// The UI foundation lands with its own issue; this file keeps the target buildable.
