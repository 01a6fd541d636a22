#pragma once
// Counts heap allocations in the benchmark binary, C and C++ alike: AllocationCounter.cpp replaces
// malloc, calloc, realloc and the aligned allocations (for this binary and every library it loads,
// SDL, cairo and fontconfig included) with ones that count and hand on to the C library's own, and
// the global operator new with one that allocates through that malloc.
#include <cstdint>

class AllocationCounter {
public:
    // Allocations made by the process so far, on any thread (a realloc that moves or grows counts).
    static uint64_t Count();
    // With VORNASK_ALLOC_TRACE set in the environment, between SetTracing(true) and
    // SetTracing(false) every allocation prints its call stack to standard error (to find the
    // allocations a measured frame makes); otherwise does nothing.
    static void SetTracing(bool on);
};
