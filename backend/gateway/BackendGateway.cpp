// The gateway lands with the backend issue; this file keeps the target buildable.
