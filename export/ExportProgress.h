// What a running export tells the thread that waits for it (how far it is)
// and what that thread tells it (to stop). Writers look at it every few
// thousand rows, so that neither costs anything worth measuring.
#pragma once

#include <atomic>
#include <cstdint>

struct ExportProgress {
    std::atomic<bool> bCancel{false};
    // Rows (of a table) or messages (of a report) written, of nTotal; a
    // total of 0 says that the export is in a step that cannot tell how far
    // it is (a workbook being packed).
    std::atomic<uint64_t> nDone{0};
    std::atomic<uint64_t> nTotal{0};

    bool Cancelled() const { return bCancel.load(std::memory_order_relaxed); }
    void Add(uint64_t n) { nDone.fetch_add(n, std::memory_order_relaxed); }
};

inline bool ExportCancelled(const ExportProgress* p) {
    return p && p->Cancelled();
}

inline void ExportAdvance(ExportProgress* p, uint64_t n) {
    if (p) p->Add(n);
}
