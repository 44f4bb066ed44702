#include "MappedFile.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The handler cannot take a lock, so the live mappings are a fixed table of
// atomics: a slot is claimed by setting its base, read by the handler, and
// cleared before the pages are unmapped.
struct Slot {
    std::atomic<std::uintptr_t> nBase{0};
    std::atomic<std::size_t> nSize{0};
    std::atomic<std::atomic<bool>*> pChanged{nullptr};
};
constexpr int kSlots = 64;
Slot g_slots[kSlots];
struct sigaction g_previous {};
std::once_flag g_installed;

void OnBusError(int nSignal, siginfo_t* pInfo, void* pContext) {
    const auto nAddr = reinterpret_cast<std::uintptr_t>(pInfo->si_addr);
    for (Slot& slot : g_slots) {
        const std::uintptr_t nBase = slot.nBase.load(std::memory_order_acquire);
        const std::size_t nSize = slot.nSize.load(std::memory_order_acquire);
        if (nBase == 0 || nAddr < nBase || nAddr - nBase >= nSize) continue;
        // Zero pages from the faulting page to the mapping's end: the
        // instruction is retried and reads zeros, and nothing faults again.
        const auto nPage = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        const std::uintptr_t nFrom = nAddr & ~(nPage - 1);
        const int nSaved = errno;
        void* p = ::mmap(reinterpret_cast<void*>(nFrom), nBase + nSize - nFrom, PROT_READ,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        errno = nSaved;
        if (p == MAP_FAILED) break;
        if (std::atomic<bool>* pChanged = slot.pChanged.load(std::memory_order_acquire))
            pChanged->store(true, std::memory_order_release);
        return;
    }
    // Not ours: what would have happened without this handler.
    if (g_previous.sa_flags & SA_SIGINFO) {
        if (g_previous.sa_sigaction) return g_previous.sa_sigaction(nSignal, pInfo, pContext);
    } else if (g_previous.sa_handler != SIG_DFL && g_previous.sa_handler != SIG_IGN) {
        return g_previous.sa_handler(nSignal);
    }
    ::signal(nSignal, SIG_DFL);  // the fault repeats on return, and ends the process
}

void InstallHandler() {
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &g_previous);
}

}  // namespace

CMappedFile::~CMappedFile() {
    Unmap();
}

bool CMappedFile::Map(int fd, std::size_t nSize) {
    Unmap();
    m_bChanged.store(false);
    if (nSize == 0) return false;
    void* p = ::mmap(nullptr, nSize, PROT_READ, MAP_PRIVATE, fd, 0);
    if (p == MAP_FAILED) return false;
    std::call_once(g_installed, InstallHandler);
    m_pData = static_cast<const char*>(p);
    m_nSize = nSize;
    for (int i = 0; i < kSlots; ++i) {
        std::uintptr_t nFree = 0;
        Slot& slot = g_slots[i];
        if (!slot.nBase.compare_exchange_strong(nFree, ~std::uintptr_t{0})) continue;
        slot.nSize.store(nSize, std::memory_order_release);
        slot.pChanged.store(&m_bChanged, std::memory_order_release);
        slot.nBase.store(reinterpret_cast<std::uintptr_t>(p), std::memory_order_release);
        m_nSlot = i;
        break;
    }
    // With every slot taken (64 files mapped at once) the mapping is still
    // made, only without the guard.
    return true;
}

void CMappedFile::Unmap() {
    if (!m_pData) return;
    if (m_nSlot >= 0) {
        Slot& slot = g_slots[m_nSlot];
        slot.pChanged.store(nullptr, std::memory_order_release);
        slot.nSize.store(0, std::memory_order_release);
        slot.nBase.store(0, std::memory_order_release);
        m_nSlot = -1;
    }
    ::munmap(const_cast<char*>(m_pData), m_nSize);
    m_pData = nullptr;
    m_nSize = 0;
}
