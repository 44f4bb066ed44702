// Asking for memory to be brought into the cache before a loop reaches it.
#pragma once

#include <cstddef>

// Fetches the nBytes at p all at once, rather than each cache line as it is
// first read: for data that is likely not in the nearest caches.
inline void PrefetchRange(const void* p, std::size_t nBytes) {
    const auto* pByte = static_cast<const char*>(p);
    for (std::size_t i = 0; i < nBytes; i += 64) __builtin_prefetch(pByte + i);
}
