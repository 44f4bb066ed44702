// Heap settings for the length of one load.
//
// A large file becomes millions of small allocations (names, receiver lists,
// comments, attribute copies) that the heap hands out from fresh memory. On
// Linux each 4 KB of it costs a page fault, which on a virtual machine costs
// more than the parsing that fills it: for a load the heap grows in large
// steps, and each step is marked for huge pages before most of it is touched.
// Elsewhere this does nothing.
#pragma once

#include <cstdint>

class CLoadHeap {
public:
    CLoadHeap();
    ~CLoadHeap();
    CLoadHeap(const CLoadHeap&) = delete;
    CLoadHeap& operator=(const CLoadHeap&) = delete;

    // Marks the part of the heap grown since the last call. Cheap: the caller
    // calls it every few hundred records.
    void Advise();

    // Gives the system back the free memory inside the heap. The records of a
    // large file leave their pages behind when freed, wherever one allocation
    // still in use keeps the heap from shrinking; a closed file should not.
    static void GiveBack();

private:
    std::uintptr_t m_nAdvisedEnd = 0;  // 0 when not in use
};
