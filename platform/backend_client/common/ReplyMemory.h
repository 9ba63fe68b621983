#pragma once

namespace brisq::backend {

// Allocator settings (glibc) of a process that reads the backend's large replies: blocks up
// to 8 MiB come from the heap, and up to 16 MiB of freed memory stays there for the next
// reply. With glibc's defaults every block over 128 KiB (a reply's body, its parsed document)
// is mapped anew and handed back when freed, so each large read faulted all of its memory in
// again: a period change of the activity dashboard over 3,000 appointments took about twice as
// long, for about 12 MB less at the peak. Call once, first thing in main().
inline constexpr int kReplyBlockLimitBytes = 8 * 1024 * 1024;
inline constexpr int kReplyKeptFreeBytes = 16 * 1024 * 1024;
void keepReplyMemoryForReuse();

} // namespace brisq::backend
