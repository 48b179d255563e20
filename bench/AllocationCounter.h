#pragma once

#include <cstdint>

// Counts the calls of operator new in the benchmark program, so that a benchmark can show
// how many allocations one step of its loop makes, and the bytes they hold.
class AllocationCounter
{
public:
    static std::uint64_t Count();
    // What the blocks still allocated through operator new hold, as the allocator sized them.
    static std::int64_t LiveBytes();
};
