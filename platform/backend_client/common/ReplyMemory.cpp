#include "platform/backend_client/common/ReplyMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace brisq::backend {

void keepReplyMemoryForReuse()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kReplyBlockLimitBytes);
    mallopt(M_TRIM_THRESHOLD, kReplyKeptFreeBytes);
#endif
}

} // namespace brisq::backend
