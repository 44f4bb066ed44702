/*
 * Reserves a uniquely named hidden file beside the target, lets a writer fill it by name, then
 * renames it over the target. The order is Create, write to WritePath(), Commit; m_bPending marks
 * the span in which this object owns the hidden file and has to remove it. Special files take the
 * direct route, where Commit and Discard leave the path alone.
 */
#include "OutputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "ExportFormats.h"

namespace {

std::atomic<unsigned> g_nNext{0};  // tells apart the hidden files of one process

}  // namespace

COutputFile::COutputFile(std::string strPath) : m_strPath(std::move(strPath)) {}

COutputFile::COutputFile(COutputFile&& other) noexcept
    : m_strPath(std::move(other.m_strPath)),
      m_strWrite(std::move(other.m_strWrite)),
      m_bDirect(other.m_bDirect),
      m_bPending(other.m_bPending) {
    // Ownership moves along; otherwise the source's destructor would delete the file.
    other.m_bPending = false;
}

COutputFile::~COutputFile() {
    Discard();
}

bool COutputFile::Create(ExportError& rError) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status st = fs::status(m_strPath, ec);
    if (fs::is_directory(st)) {
        rError = {m_strPath, std::strerror(EISDIR)};
        return false;
    }
    // Renaming onto a device or pipe would replace it with a regular file.
    if (fs::exists(st) && !fs::is_regular_file(st)) {
        m_bDirect = true;
        m_strWrite = m_strPath;
        return true;
    }
    const fs::path path(m_strPath);
    const std::string strName = path.filename().string();
    for (int nTry = 0; nTry < 100; ++nTry) {
        const std::string strHidden = "." + strName + ".velmora-" + std::to_string(::getpid()) + "-" +
                                      std::to_string(g_nNext.fetch_add(1)) + ".part";
        const fs::path hidden = path.has_parent_path() ? path.parent_path() / strHidden : fs::path(strHidden);
        // 0666 as any new file gets, less the umask: the file keeps what
        // it would have had written in place.
        const int fd = ::open(hidden.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only the name is reserved here; the writer opens the file again by its path.
        if (fd >= 0) {
            ::close(fd);
            m_strWrite = hidden.string();
            m_bPending = true;
            return true;
        }
        // A taken name is worth another number; other errors would most likely recur.
        if (errno != EEXIST) break;
    }
    rError = {m_strPath, std::strerror(errno)};
    return false;
}

bool COutputFile::Commit(ExportError& rError) {
    if (m_bDirect) return true;
    if (!m_bPending) {
        rError = {m_strPath, "nothing was written"};
        return false;
    }
    if (std::rename(m_strWrite.c_str(), m_strPath.c_str()) != 0) {
        // errno is read before Discard, whose own calls may change it.
        rError = {m_strPath, std::strerror(errno)};
        Discard();
        return false;
    }
    m_bPending = false;
    return true;
}

void COutputFile::Discard() {
    if (!m_bPending) return;
    std::error_code ec;
    std::filesystem::remove(m_strWrite, ec);
    m_bPending = false;
}
