// A read-only archive that hands a text file to its reader one line at a time.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "MappedFile.h"

// Lines are handed out as views into the archive's buffer, so reading a line
// costs no allocation and no copy; a view stays valid until the next
// ReadString. A file is read in chunks as its lines are asked for, so memory
// holds one chunk (or the longest line, when that is longer) whatever the size
// of the file. A line ends at "\n", at "\r\n" or at a lone "\r"; the
// end-of-line characters are not part of the line.
class CArchive {
public:
    enum Mode { load = 1, store = 2 };

    static constexpr std::size_t kChunkSize = std::size_t{1} << 20;

    // An archive over a buffer the caller keeps alive for the archive's life.
    CArchive(const char* pData, std::size_t nSize, Mode nMode = load);
    // An archive over a copy of the given text.
    explicit CArchive(std::string strText, Mode nMode = load);
    // An archive with nothing to read until Open or Attach gives it a file.
    explicit CArchive(Mode nMode = load);
    ~CArchive();

    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    // Opens a file to be read nChunk bytes at a time. Returns false with
    // strError set to the system's reason when it cannot be opened or is a
    // folder.
    bool Open(const std::string& strPath, std::string& strError, std::size_t nChunk = kChunkSize);
    // Reads from a descriptor opened elsewhere (a pipe, a socket), which the
    // archive closes when it is done.
    void Attach(int fd, std::size_t nChunk = kChunkSize);

    bool IsLoading() const { return m_nMode == load; }
    bool IsStoring() const { return m_nMode == store; }

    // Hands out the next line; false at the end of the data, and when reading
    // the file failed (IsError then tells).
    bool ReadString(std::string_view& line);
    bool ReadString(std::string& line);
    // Up to nBytes of what is still to be read, without reading it: fewer
    // only at the end of the data. Valid until the next ReadString or Peek.
    std::string_view Peek(std::size_t nBytes);

    // The whole data in one view, for a reader that splits it: a regular
    // file is mapped into memory rather than read in chunks, an archive
    // over a buffer gives that buffer. False, and nothing changed, for a
    // pipe, after a line has been read, or when the mapping fails. The view
    // stays valid for the archive's life.
    bool MapWhole(std::string_view& rData);
    // True when MapWhole mapped a file: its pages may be given back to the
    // system once read (they come back from the file when read again).
    bool IsMapped() const { return m_map.IsMapped(); }
    // Offset in the data of the next line to be read.
    std::size_t Tell() const;
    // Goes on reading at nPos, the start of line nLine + 1 (nLine lines
    // precede it). Only for an archive whose whole data is in memory.
    void Seek(std::size_t nPos, int nLine);

    // True once reading the file has failed, or a mapped file shrank while
    // it was read; GetError gives the reason.
    bool IsError() const { return !m_strError.empty() || m_map.Changed(); }
    const std::string& GetError() const;

    // 1-based number of the line that ReadString returned last; 0 before the first.
    int GetLineNumber() const { return m_nLine; }
    // Bytes to read in all: a regular file's size, 0 when the size is not known.
    std::size_t GetSize() const { return m_nSize; }

private:
    // Keeps the unread bytes and reads more after them, growing the buffer
    // when they fill it. False at the end of the file or on an error.
    bool Refill();
    void Close();

    std::string m_strOwned;
    CMappedFile m_map;  // the file, when MapWhole mapped it
    std::unique_ptr<char[]> m_pBuffer;
    std::size_t m_nCapacity = 0;
    int m_fd = -1;  // -1 once the whole data is in [m_pData, m_pData + m_nEnd)
    const char* m_pData = nullptr;
    std::size_t m_nEnd = 0;  // bytes of data at m_pData
    std::size_t m_nPos = 0;  // next unread byte
    bool m_bSkipLF = false;  // the last line ended at "\r": a "\n" right after it belongs to it
    std::size_t m_nSize = 0;
    int m_nLine = 0;
    std::string m_strError;
    Mode m_nMode;
};
