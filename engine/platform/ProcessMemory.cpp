/*
 * Picks the two memory figures out of the status text line by line, turning kB into bytes (2048 kB
 * gives 2097152); a figure whose line is not found stays zero.
 */
#include "engine/platform/ProcessMemory.h"

#include <cstdio>
#include <cstring>

namespace eng {

ProcessMemory ProcessMemory::Read() {
    ProcessMemory m;
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return m;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        unsigned long long kb = 0;
        if (std::sscanf(line, "VmRSS: %llu kB", &kb) == 1) m.residentBytes = static_cast<size_t>(kb) * 1024;
        if (std::sscanf(line, "VmHWM: %llu kB", &kb) == 1)
            m.peakResidentBytes = static_cast<size_t>(kb) * 1024;
    }
    std::fclose(f);
    return m;
}

}  // namespace eng
