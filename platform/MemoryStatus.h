#pragma once
// The machine's memory as the picture information lists it: the share in
// use and the sizes of physical memory, swap and the address space, in bytes.
#include <cstdint>

struct MemoryStatus {
    int loadPercent = 0;
    std::uint64_t totalPhysical = 0;
    std::uint64_t freePhysical = 0;
    std::uint64_t totalSwap = 0;
    std::uint64_t freeSwap = 0;
    std::uint64_t totalVirtual = 0;
    std::uint64_t freeVirtual = 0;
};

// Zeros where the system does not say.
MemoryStatus GlobalMemoryStatus();
