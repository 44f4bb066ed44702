// Work shared out over a few threads: the reader's steps over a large file,
// and the engines' that split their work the same way.
#pragma once

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

// The processors this process may run on (as taskset or a container limits
// it), not all the machine's; at least 1.
inline int UsableProcessors() {
#if defined(__linux__)
    cpu_set_t set;
    if (::sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
#endif
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// Calls fn(i) for i in [0, nUnits) on up to nThreads threads, each taking the
// next unit when it is done with one. The first exception ends the work and
// is thrown again here.
template <class Fn>
void RunOnThreads(int nUnits, int nThreads, Fn fn) {
    std::atomic<int> nNext{0};
    std::exception_ptr error;
    std::mutex mutexError;
    auto Work = [&] {
        try {
            for (int i; (i = nNext.fetch_add(1)) < nUnits;) fn(i);
        } catch (...) {
            std::lock_guard lock(mutexError);
            if (!error) error = std::current_exception();
            nNext = nUnits;
        }
    };
    std::vector<std::thread> vecThread;
    for (int i = 1; i < nThreads; ++i) {
        try {
            vecThread.emplace_back(Work);
        } catch (const std::system_error&) {
            break;  // fewer threads do the same work
        }
    }
    Work();
    for (std::thread& thread : vecThread) thread.join();
    if (error) std::rethrow_exception(error);
}
