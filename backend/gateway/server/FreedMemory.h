#pragma once

#include <QtGlobal>

namespace brisq::server {

// A reply at least this large leaves enough freed memory behind to be worth returning. Below
// it the memory stays for the next reply: given back after every reply of a megabyte or two
// (a directory of 10,000 clients is 1.4 MB), it was faulted in anew by the next, page by page,
// and on a busy machine that cost more than the read itself (Release, load 25: 50 ms for each
// fresh 1.4 MB buffer filled, 0.04 ms for one reused).
inline constexpr qsizetype kLargeReplyBytes = 4 * 1024 * 1024;

// A reply at least this large also costs its worker's database connection: libpq keeps its
// input buffer at the size of the largest result for the connection's life, and only a new
// connection gives it back. Below it the connection stays, since a new one starts a new
// server process whose first big read is several times slower (a month of a busy agenda, a
// few MB, took 3 to 8 times as long when every such read reopened its connection).
inline constexpr qsizetype kConnectionReopenBytes = 8 * 1024 * 1024;

// Allocator settings of the gateway's process (glibc): blocks below kLargeReplyBytes come from
// the heap and freed memory stays there until its free top passes 8 MiB. glibc's defaults hand
// every block over 128 KiB back to the system when freed and trim the heap soon after, so each
// reply of a few dozen rows faulted its buffers in anew. Larger replies still go back through
// returnFreedMemory(). Call once, first thing in main().
inline constexpr int kHeapBlockLimitBytes = int(kLargeReplyBytes);
inline constexpr int kKeptFreeBytes = 8 * 1024 * 1024;
void keepFreedMemoryForReuse();

// Hands the memory the allocator holds free (in every thread's arena) back to the system.
// glibc keeps what a large reply freed for reuse, so without this the gateway's footprint
// stays at the peak of its largest reply.
void returnFreedMemory();

} // namespace brisq::server
