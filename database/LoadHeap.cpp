#include "LoadHeap.h"

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {
constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
// The heap grows by this much beyond each request while a file loads, so
// that a step is marked before the allocations reach far into it.
constexpr int kLoadTopPad = 64 << 20;
// glibc's own default, restored after the load so that freeing the records
// gives their memory back as before.
constexpr int kDefaultTopPad = 128 << 10;

std::uintptr_t HeapEnd() {
    return reinterpret_cast<std::uintptr_t>(sbrk(0));
}
}  // namespace

CLoadHeap::CLoadHeap() {
    mallopt(M_TOP_PAD, kLoadTopPad);
    // What lies below the current end was handed out before; only the part
    // grown from here on is marked. Round up: a huge page must not take in
    // memory that is in use already.
    m_nAdvisedEnd = (HeapEnd() + kHuge - 1) & ~(kHuge - 1);
}

CLoadHeap::~CLoadHeap() {
    mallopt(M_TOP_PAD, kDefaultTopPad);
}

void CLoadHeap::Advise() {
    std::uintptr_t nEnd = HeapEnd() & ~(kHuge - 1);
    if (m_nAdvisedEnd == 0 || nEnd <= m_nAdvisedEnd) return;
    ::madvise(reinterpret_cast<void*>(m_nAdvisedEnd), nEnd - m_nAdvisedEnd, MADV_HUGEPAGE);
    m_nAdvisedEnd = nEnd;
}

void CLoadHeap::GiveBack() {
    malloc_trim(0);
}

#else

CLoadHeap::CLoadHeap() = default;
CLoadHeap::~CLoadHeap() = default;
void CLoadHeap::Advise() {}
void CLoadHeap::GiveBack() {}

#endif
