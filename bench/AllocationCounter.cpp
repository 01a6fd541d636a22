/*
 * Counts each request for heap memory on its way to the C library, from C functions and C++
 * operators alike. The replaced C functions call Counted() and then the matching __libc_ function;
 * operator new gets there through malloc or memalign, so one new adds one to the count. The only
 * state shared between threads is the atomic counter and the tracing flag, while inTrace belongs
 * to each thread. Memory from any of these paths can go back through free, because it all comes
 * from the same underlying heap.
 */
#include "AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>

// The C library's own allocator under its internal names, which stay callable when malloc itself
// is replaced.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t n, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void __libc_free(void* p);
void* __libc_memalign(std::size_t align, std::size_t size);
}

namespace {
std::atomic<uint64_t> counter{0};
std::atomic<bool> tracing{false};
thread_local bool inTrace = false;

// The call stack of an allocation, to standard error, when tracing (and not from the trace itself).
void Trace() {
    // backtrace may itself allocate, which leads back here through malloc and Counted; without
    // this flag that would recurse. Such inner allocations are still counted, just not printed.
    if (inTrace) return;
    inTrace = true;
    void* frames[24];
    const int n = backtrace(frames, 24);
    // The write sends sizeof mark - 1 bytes, 14 here, which leaves out the terminating zero.
    const char mark[] = "-- allocation\n";
    (void)!write(2, mark, sizeof mark - 1);
    // Skips the two innermost entries, meant for Trace and Counted: a full 24 frames print 22, and
    // two or fewer print none. The _fd variant writes straight to the descriptor instead of
    // returning a malloc'ed array.
    backtrace_symbols_fd(frames + 2, n > 2 ? n - 2 : 0, 2);
    inTrace = false;
}

// Relaxed order is enough: the atomic add loses no increments between threads, and no other data
// is published through the counter.
void Counted() {
    counter.fetch_add(1, std::memory_order_relaxed);
    if (tracing.load(std::memory_order_relaxed)) Trace();
}
} // namespace

uint64_t AllocationCounter::Count() { return counter.load(std::memory_order_relaxed); }

void AllocationCounter::SetTracing(bool on) {
    // Read once, at the first call; changing the variable later in the process has no effect.
    static const bool wanted = std::getenv("VORNASK_ALLOC_TRACE") != nullptr;
    if (wanted) {
        if (on) {
            void* warm[1];
            backtrace(warm, 1);  // loads the unwinder before the first traced allocation
        }
        tracing.store(on, std::memory_order_relaxed);
    }
}

extern "C" {
// The count goes up before the outcome is known, so a request that fails is counted too.
void* malloc(std::size_t size) {
    Counted();
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
    Counted();
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) {
    // Any nonzero size counts, even one that shrinks the block; size 0 adds nothing.
    if (size) Counted();
    return __libc_realloc(p, size);
}
void free(void* p) { __libc_free(p); }
void* memalign(std::size_t align, std::size_t size) {
    Counted();
    return __libc_memalign(align, size);
}
void* aligned_alloc(std::size_t align, std::size_t size) {
    Counted();
    return __libc_memalign(align, size);
}
int posix_memalign(void** out, std::size_t align, std::size_t size) {
    // A power of two shares no bit with itself minus one: 16 & 15 is 0, but 24 & 23 is 16, so 24
    // is refused. A refused call is not counted, and *out is written only on success.
    if (align < sizeof(void*) || (align & (align - 1)) != 0) return EINVAL;
    Counted();
    void* p = __libc_memalign(align, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}

namespace {
// operator new must return a non-null pointer even for zero bytes, so 0 becomes 1.
void* Allocate(std::size_t size) { return std::malloc(size ? size : 1); }
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    return memalign(static_cast<std::size_t>(align), size ? size : 1);
}
} // namespace

void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) {
    if (void* p = AllocateAligned(size, align)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    if (void* p = AllocateAligned(size, align)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, align);
}
// Every form of delete ends in free, which needs neither size nor alignment, so plain and aligned
// blocks are released alike.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
