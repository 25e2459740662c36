#include "platform/MemoryStatus.h"

#include <sys/resource.h>
#include <sys/sysinfo.h>

MemoryStatus GlobalMemoryStatus()
{
    MemoryStatus status;
    struct sysinfo info {};
    if (sysinfo(&info) == 0) {
        const std::uint64_t unit = info.mem_unit == 0 ? 1 : info.mem_unit;
        status.totalPhysical = info.totalram * unit;
        status.freePhysical = info.freeram * unit;
        status.totalSwap = info.totalswap * unit;
        status.freeSwap = info.freeswap * unit;
        if (status.totalPhysical > 0)
            status.loadPercent =
                static_cast<int>(100 * (status.totalPhysical - status.freePhysical) / status.totalPhysical);
    }
    struct rlimit limit {};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        status.totalVirtual = limit.rlim_cur;
    else
        status.totalVirtual = std::uint64_t{1} << 47; // the user half of the address space
    status.freeVirtual = status.totalVirtual;
    return status;
}
