// A read-only mapping of a whole file that survives the file shrinking under it.
#pragma once

#include <atomic>
#include <cstddef>
#include <string_view>

// Reading a mapped file past its end raises SIGBUS, and a file can shrink
// while it is read: an editor truncates before it writes, logrotate's
// copytruncate empties a log that is being recorded. While a CMappedFile
// lives, a fault in its pages is taken by a handler that puts zero pages in
// place of the rest of the mapping and marks it changed; the reader goes on
// over zeros and the caller, who asks Changed() when done, refuses the
// result instead of the process dying. Faults elsewhere go to the handler
// that was there before.
class CMappedFile {
public:
    CMappedFile() = default;
    ~CMappedFile();
    CMappedFile(const CMappedFile&) = delete;
    CMappedFile& operator=(const CMappedFile&) = delete;

    // Maps nSize bytes of the open descriptor fd (the caller keeps or closes
    // it). False, with errno set, when the mapping fails.
    bool Map(int fd, std::size_t nSize);
    void Unmap();

    std::string_view View() const { return {m_pData, m_nSize}; }
    bool IsMapped() const { return m_pData != nullptr; }
    // True once a page beyond the file's end was touched: what was read
    // from there on is zeros, not the file.
    bool Changed() const { return m_bChanged.load(std::memory_order_acquire); }

private:
    const char* m_pData = nullptr;
    std::size_t m_nSize = 0;
    int m_nSlot = -1;  // the handler's entry for this mapping
    std::atomic<bool> m_bChanged{false};
};
