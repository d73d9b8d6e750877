/*
 * Applies two mallopt settings on glibc unless GLIBC_TUNABLES exists, even empty; elsewhere does
 * nothing.
 */
#include "core/allocator_tuning.h"

#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif

void TuneAllocatorForLargeAreas() {
#ifdef __GLIBC__
    if (std::getenv("GLIBC_TUNABLES") != nullptr) return;
    ::mallopt(M_MXFAST, 0);
    ::mallopt(M_TOP_PAD, 64 << 20);
#endif
}
