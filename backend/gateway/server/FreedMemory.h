#pragma once

#include <QtGlobal>

namespace brisq::server {

// A reply at least this large leaves enough freed memory behind to be worth returning.
inline constexpr qsizetype kLargeReplyBytes = 1024 * 1024;

// Hands the memory the allocator holds free (in every thread's arena) back to the system.
// glibc keeps what a large reply freed for reuse, so without this the gateway's footprint
// stays at the peak of its largest reply.
void returnFreedMemory();

} // namespace brisq::server
