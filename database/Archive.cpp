#include "Archive.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CArchive::CArchive(const char* pData, std::size_t nSize, Mode nMode)
    : m_pData(pData), m_nSize(nSize), m_nMode(nMode) {}

CArchive::CArchive(std::string strText, Mode nMode)
    : m_strOwned(std::move(strText)), m_pData(m_strOwned.data()), m_nSize(m_strOwned.size()), m_nMode(nMode) {}

bool CArchive::ReadFile(const std::string& strPath, std::string& strContents, std::string& strError) {
    strContents.clear();
    int fd = ::open(strPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        strError = std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        strError = S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : std::strerror(errno);
        ::close(fd);
        return false;
    }
    // Regular files are read in one go; anything else (pipes, devices) in chunks.
    if (S_ISREG(st.st_mode) && st.st_size > 0) strContents.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            strError = std::strerror(errno);
            ::close(fd);
            strContents.clear();
            return false;
        }
        strContents.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

bool CArchive::ReadString(std::string_view& line) {
    if (m_nPos >= m_nSize) return false;
    const char* begin = m_pData + m_nPos;
    std::size_t rest = m_nSize - m_nPos;
    // memchr for '\n' is the fast path; a '\r' before it ends the line earlier.
    const void* lf = std::memchr(begin, '\n', rest);
    std::size_t len = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - begin) : rest;
    const void* cr = std::memchr(begin, '\r', len);
    if (cr) {
        std::size_t crLen = static_cast<std::size_t>(static_cast<const char*>(cr) - begin);
        line = std::string_view(begin, crLen);
        m_nPos += crLen + 1;
        if (m_nPos < m_nSize && m_pData[m_nPos] == '\n') ++m_nPos;
    } else {
        line = std::string_view(begin, len);
        m_nPos += len + (lf ? 1 : 0);
    }
    ++m_nLine;
    return true;
}

bool CArchive::ReadString(std::string& line) {
    std::string_view view;
    if (!ReadString(view)) return false;
    line.assign(view);
    return true;
}
