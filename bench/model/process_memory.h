#pragma once

// Resident memory of this process, read from /proc (Linux), for benchmarks that report what an
// action takes and what it leaves behind.

#include <unistd.h>

#include <fstream>
#include <string>

namespace kvarelo::bench {

// The resident size now, in MB.
inline double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1e6;
}

// The peak resident size since the last resetPeak(), in MB.
inline double peakMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1e3;
    return 0;
}

inline void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

}  // namespace kvarelo::bench
