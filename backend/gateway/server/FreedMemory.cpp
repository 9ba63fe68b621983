#include "backend/gateway/server/FreedMemory.h"

#include <malloc.h>

namespace brisq::server {

void returnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace brisq::server
