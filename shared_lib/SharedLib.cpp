// The shared core lands with its own issues; this file keeps the target buildable.
