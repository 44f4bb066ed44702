#include "Archive.h"

#include "EngineText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The first "\n" or "\r" in [p, pEnd), or pEnd. Sixteen bytes at a time: a
// line is read in a few steps instead of two searches, one for each.
const char* FindLineEnd(const char* p, const char* pEnd) {
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; pEnd - p >= 16; p += 16) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        int nMask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr)));
        if (nMask != 0) return p + __builtin_ctz(static_cast<unsigned>(nMask));
    }
#endif
    while (p < pEnd && *p != '\n' && *p != '\r') ++p;
    return p;
}

}  // namespace

CArchive::CArchive(const char* pData, std::size_t nSize, Mode nMode)
    : m_pData(pData), m_nEnd(nSize), m_nSize(nSize), m_nMode(nMode) {}

CArchive::CArchive(std::string strText, Mode nMode)
    : m_strOwned(std::move(strText)),
      m_pData(m_strOwned.data()),
      m_nEnd(m_strOwned.size()),
      m_nSize(m_strOwned.size()),
      m_nMode(nMode) {}

CArchive::CArchive(Mode nMode) : m_nMode(nMode) {}

CArchive::~CArchive() { Close(); }

const std::string& CArchive::GetError() const {
    // The viewer translates it by its text, as it passes the system's on.
    static const std::string strChanged =
        QT_TRANSLATE_NOOP("CEngineText", "the file changed while it was read");
    return m_strError.empty() && m_map.Changed() ? strChanged : m_strError;
}

bool CArchive::Open(const std::string& strPath, std::string& strError, std::size_t nChunk) {
    int fd = ::open(strPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        strError = std::strerror(errno);
        return false;
    }
    // A folder opens, and only its first read would fail.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        strError = std::strerror(S_ISDIR(st.st_mode) ? EISDIR : errno);
        ::close(fd);
        return false;
    }
    Attach(fd, nChunk);
    if (S_ISREG(st.st_mode)) m_nSize = static_cast<std::size_t>(st.st_size);
    return true;
}

void CArchive::Attach(int fd, std::size_t nChunk) {
    Close();
    m_map.Unmap();
    m_strOwned.clear();
    m_nCapacity = nChunk > 0 ? nChunk : 1;
    m_pBuffer = std::make_unique_for_overwrite<char[]>(m_nCapacity);
    m_fd = fd;
    m_pData = m_pBuffer.get();
    m_nEnd = m_nPos = 0;
    m_bSkipLF = false;
    m_nSize = 0;
    m_nLine = 0;
    m_strError.clear();
}

void CArchive::Close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

bool CArchive::Refill() {
    std::size_t nRest = m_nEnd - m_nPos;
    if (nRest == m_nCapacity) {
        // A line longer than the buffer: it is read whole all the same.
        m_nCapacity *= 2;
        auto pLarger = std::make_unique_for_overwrite<char[]>(m_nCapacity);
        std::memcpy(pLarger.get(), m_pBuffer.get(), nRest);
        m_pBuffer = std::move(pLarger);
    } else if (nRest > 0 && m_nPos > 0) {
        std::memmove(m_pBuffer.get(), m_pBuffer.get() + m_nPos, nRest);
    }
    m_pData = m_pBuffer.get();
    m_nPos = 0;
    m_nEnd = nRest;
    for (;;) {
        ssize_t n = ::read(m_fd, m_pBuffer.get() + m_nEnd, m_nCapacity - m_nEnd);
        if (n > 0) {
            m_nEnd += static_cast<std::size_t>(n);
            return true;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // What is left unread is no line: the file goes on past it.
            m_strError = std::strerror(errno);
            m_nEnd = 0;
        }
        Close();
        return false;
    }
}

bool CArchive::ReadString(std::string_view& line) {
    std::size_t nScan = m_nPos;  // the bytes before it hold no line end
    for (;;) {
        if (m_bSkipLF && m_nPos < m_nEnd) {
            if (m_pData[m_nPos] == '\n') ++m_nPos;
            m_bSkipLF = false;
            nScan = m_nPos;
        }
        if (!m_bSkipLF) {
            const char* pEnd = FindLineEnd(m_pData + nScan, m_pData + m_nEnd);
            if (pEnd != m_pData + m_nEnd) {
                line = std::string_view(m_pData + m_nPos, static_cast<std::size_t>(pEnd - m_pData) - m_nPos);
                // The "\n" of a "\r\n" may not have been read yet: the next line skips it.
                m_bSkipLF = *pEnd == '\r';
                m_nPos = static_cast<std::size_t>(pEnd - m_pData) + 1;
                ++m_nLine;
                return true;
            }
            nScan = m_nEnd;
        }
        if (m_fd < 0) {
            // All the data is here: the last line has no line end.
            if (m_nPos >= m_nEnd) return false;
            line = std::string_view(m_pData + m_nPos, m_nEnd - m_nPos);
            m_nPos = m_nEnd;
            ++m_nLine;
            return true;
        }
        std::size_t nMoved = m_nPos;
        if (!Refill() && IsError()) return false;
        nScan -= nMoved;
    }
}

bool CArchive::ReadString(std::string& line) {
    std::string_view view;
    if (!ReadString(view)) return false;
    line.assign(view);
    return true;
}

std::string_view CArchive::Peek(std::size_t nBytes) {
    while (m_fd >= 0 && m_nEnd - m_nPos < nBytes)
        if (!Refill()) break;
    return std::string_view(m_pData + m_nPos, std::min(nBytes, m_nEnd - m_nPos));
}

bool CArchive::MapWhole(std::string_view& rData) {
    if (m_nLine != 0 || m_nPos != 0 || m_bSkipLF) return false;
    if (m_fd < 0) {
        rData = std::string_view(m_pData, m_nEnd);
        return true;
    }
    // Only a regular file of the size seen at Open, none of it consumed yet.
    struct stat st {};
    if (m_nSize == 0 || ::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::size_t>(st.st_size) != m_nSize)
        return false;
    if (!m_map.Map(m_fd, m_nSize)) return false;
    const char* p = m_map.View().data();
    ::madvise(const_cast<char*>(p), m_nSize, MADV_WILLNEED);
    Close();
    m_pBuffer.reset();
    m_nCapacity = 0;
    m_pData = p;
    m_nEnd = m_nSize;
    m_nPos = 0;
    rData = std::string_view(m_pData, m_nEnd);
    return true;
}

std::size_t CArchive::Tell() const {
    // A line that ended at "\r" leaves its "\n" to the next read.
    return m_nPos + (m_bSkipLF && m_nPos < m_nEnd && m_pData[m_nPos] == '\n' ? 1 : 0);
}

void CArchive::Seek(std::size_t nPos, int nLine) {
    m_nPos = std::min(nPos, m_nEnd);
    m_nLine = nLine;
    m_bSkipLF = false;
}
