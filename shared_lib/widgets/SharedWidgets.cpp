// The shared widgets land with their issues; this file keeps the target buildable.
