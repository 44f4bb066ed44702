// Work shared out over a few threads, for the reader's steps over a large file.
#pragma once

#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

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
