#pragma once
// Counts heap allocations in the benchmark binary: AllocationCounter.cpp replaces the global
// operator new and delete (for this binary only) with ones that count, then use malloc and free.
#include <cstdint>

class AllocationCounter {
public:
    // Allocations made by the process so far, on any thread.
    static uint64_t Count();
};
