/*
 * Both calls compile only under glibc; elsewhere they do nothing and the allocator keeps its
 * defaults.
 */
#include "backend/gateway/server/FreedMemory.h"

#include <malloc.h>

namespace brisq::server {

void keepFreedMemoryForReuse()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kHeapBlockLimitBytes);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
#endif
}

void returnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace brisq::server
