#pragma once
// Counts heap allocations by replacing the global operator new. Include it in
// exactly one file of a benchmark program; read heapAllocations() around
// what is measured. With LUMORRA_ALLOC_TRACE set in the environment, every
// allocation made while traceAllocations(true) is in force writes its call
// stack to stderr (symbolise with addr2line or eu-addr2line), to find where
// a frame's allocations come from.
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<std::size_t> allocationCount{0};
inline std::atomic<bool> tracingAllocations{false};
inline thread_local bool insideTrace = false;
inline std::size_t heapAllocations() { return allocationCount.load(std::memory_order_relaxed); }
inline void traceAllocations(bool on) {
    static const bool wanted = [] {
        if (!std::getenv("LUMORRA_ALLOC_TRACE")) return false;
        void* frames[1];
        backtrace(frames, 1);  // loads the unwinder now, not inside operator new
        return true;
    }();
    tracingAllocations.store(on && wanted, std::memory_order_relaxed);
}
inline void writeAllocationTrace(std::size_t size) {
    if (insideTrace) return;
    insideTrace = true;
    char line[64];
    const int n = std::snprintf(line, sizeof line, "allocation of %zu bytes:\n", size);
    if (n > 0) (void)::write(2, line, static_cast<std::size_t>(n));
    void* frames[32];
    backtrace_symbols_fd(frames, backtrace(frames, 32), 2);
    insideTrace = false;
}
}  // namespace bench

void* operator new(std::size_t size) {
    bench::allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (bench::tracingAllocations.load(std::memory_order_relaxed)) bench::writeAllocationTrace(size);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
