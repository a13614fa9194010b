// Milliseconds on a POSIX clock: CLOCK_MONOTONIC for wall time, CLOCK_PROCESS_CPUTIME_ID for
// the CPU time of every thread of the process, CLOCK_THREAD_CPUTIME_ID for the calling one.
#pragma once

#include <time.h>

inline double NowMs(clockid_t id)
{
    timespec ts{};
    clock_gettime(id, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}
