// A file that appears whole or not at all. Its bytes go to a hidden file
// beside it, which takes the file's name only once everything is written, so
// that a failed or cancelled export leaves no half-written file and whatever
// stood there before stays as it was. A path that is no regular file (a
// terminal, /dev/null, a pipe) is written directly.
#pragma once

#include <string>

struct ExportError;

class COutputFile {
public:
    explicit COutputFile(std::string strPath);
    // A file not committed is removed.
    ~COutputFile();
    COutputFile(const COutputFile&) = delete;
    COutputFile& operator=(const COutputFile&) = delete;
    COutputFile(COutputFile&& other) noexcept;

    // Makes the file the bytes go to; false, with rError naming the path
    // asked for, when it cannot be made there (or names a folder).
    bool Create(ExportError& rError);
    // Where the writer writes: the hidden file, or the path itself.
    const std::string& WritePath() const { return m_strWrite; }
    const std::string& Path() const { return m_strPath; }
    // The written file takes its name; false with rError.
    bool Commit(ExportError& rError);
    // Removes what was written (done by the destructor as well).
    void Discard();

private:
    std::string m_strPath;
    std::string m_strWrite;
    bool m_bDirect = false;
    bool m_bPending = false;  // a hidden file exists that is neither committed nor removed
};
