// The cluster lands with the backend issue; this file keeps the target buildable.
