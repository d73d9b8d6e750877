#pragma once

// A large area becomes millions of small records, allocated one by one, released as they are
// written, and read by two threads at once. Two settings of the C library's allocator suit
// that pattern, and can be made while a program runs:
//  - no "fast bins": released records are merged with their free neighbours at once, instead
//    of being parked and then swept up again and again (a sixth of a large area's run time);
//  - the heap grown 64 MB at a time: the heap of a second thread otherwise grows by a system
//    call every few kilobytes. Memory reserved that way is only resident once used.
// Call early in main. Nothing is changed when the user has set allocator tunables of their own
// (GLIBC_TUNABLES), or on another C library.
void TuneAllocatorForLargeAreas();

// The same two settings as tunables, for a program that starts itself again with them.
inline constexpr const char* kAllocatorTunables =
    "glibc.malloc.mxfast=0:glibc.malloc.top_pad=67108864";
