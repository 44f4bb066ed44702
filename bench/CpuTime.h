// The CPU time of this process, which the benchmarks report beside the wall
// clock: the machine may be shared, and the wall clock then says more about
// the others.
#pragma once

#include <ctime>

inline double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}
