/*
 * Replaces the global operator new and delete so that they pass through one pair of functions,
 * which keep a count of successful and failed requests alike and a balance of the bytes held.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <malloc.h>
#include <new>

namespace
{
// The benchmarks run on one thread.
std::uint64_t allocations = 0;
std::int64_t liveBytes = 0;

void* Allocate(std::size_t size)
{
    ++allocations;
    // malloc may answer a request for zero bytes with null, which would be taken for exhausted
    // memory here, so one byte is asked for.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        liveBytes += static_cast<std::int64_t>(malloc_usable_size(memory));
        return memory;
    }
    throw std::bad_alloc();
}

void Free(void* memory)
{
    if (memory)
        liveBytes -= static_cast<std::int64_t>(malloc_usable_size(memory));
    std::free(memory);
}
}

std::uint64_t AllocationCounter::Count() { return allocations; }

std::int64_t AllocationCounter::LiveBytes() { return liveBytes; }

void* operator new(std::size_t size) { return Allocate(size); }

void* operator new[](std::size_t size) { return Allocate(size); }

void operator delete(void* memory) noexcept { Free(memory); }

void operator delete[](void* memory) noexcept { Free(memory); }

void operator delete(void* memory, std::size_t) noexcept { Free(memory); }

void operator delete[](void* memory, std::size_t) noexcept { Free(memory); }
