// The client lands with its own issue; this file keeps the target buildable.
