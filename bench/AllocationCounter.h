#pragma once

#include <cstdint>

// Counts the calls of operator new in the benchmark program, so that a benchmark can show
// how many allocations one step of its loop makes.
class AllocationCounter
{
public:
    static std::uint64_t Count();
};
