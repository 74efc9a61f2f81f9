#pragma once
// What the process holds in memory, as the system counts it (Linux /proc/self/status: VmRSS and
// VmHWM). Zeros where it cannot be read. For reports and the budget check, not for logic.
#include <cstddef>

namespace eng {

struct ProcessMemory {
    size_t residentBytes = 0;      // now
    size_t peakResidentBytes = 0;  // the most since the process started

    static ProcessMemory Read();
};

}  // namespace eng
