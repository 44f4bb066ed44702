// A read-only archive that hands a text file to its reader one line at a time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The whole file is held in memory and lines are handed out as views into it,
// so reading a line costs no allocation and no copy. A line ends at "\n", at
// "\r\n" or at a lone "\r"; the end-of-line characters are not part of the line.
class CArchive {
public:
    enum Mode { load = 1, store = 2 };

    // An archive over a buffer the caller keeps alive for the archive's life.
    CArchive(const char* pData, std::size_t nSize, Mode nMode = load);
    // An archive over a copy of the given text.
    explicit CArchive(std::string strText, Mode nMode = load);

    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    // Reads the whole file into memory. Returns false with strError set to the
    // system's reason when the file cannot be opened or read.
    static bool ReadFile(const std::string& strPath, std::string& strContents, std::string& strError);

    bool IsLoading() const { return m_nMode == load; }
    bool IsStoring() const { return m_nMode == store; }

    // Hands out the next line; false at the end of the data.
    bool ReadString(std::string_view& line);
    bool ReadString(std::string& line);

    // 1-based number of the line that ReadString returned last; 0 before the first.
    int GetLineNumber() const { return m_nLine; }
    std::size_t GetSize() const { return m_nSize; }
    std::string_view GetData() const { return {m_pData, m_nSize}; }

private:
    std::string m_strOwned;
    const char* m_pData;
    std::size_t m_nSize;
    std::size_t m_nPos = 0;
    int m_nLine = 0;
    Mode m_nMode;
};
