#include "LogReader.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

#include "BlfReader.h"
#include "LogChunk.h"
#include "LogMerge.h"
#include "MappedFile.h"
#include "TextParsers.h"

namespace {

// MADV_POPULATE_READ (Linux 5.14), which older kernels refuse, harmlessly.
constexpr int kPopulateRead = 22;

// How often a reading thread reports and looks for a cancel.
constexpr std::size_t kReportBytes = std::size_t{8} << 20;

struct Shared {
    const LogReadOptions& options;
    uint64_t nTotal = 0;
    std::atomic<uint64_t> nDone{0};
    bool bDropPages = false;  // the bytes are a mapping of ours: read pages may be given back

    bool Cancelled() const { return options.pCancel && options.pCancel->load(std::memory_order_relaxed); }
};

// The fewest frames worked on by a thread of their own after reading: a
// million for the default parts of 4 MB, few where tests ask for small parts.
std::size_t ThreadRange(const LogReadOptions& options) {
    return options.nMinPart / 4;
}

// Reads the lines of [p, pEnd) with the parser; bReport on the calling thread.
template <class Parser>
void ReadPart(Parser& parser, const char* p, const char* pEnd, CLogChunk& out, Shared& shared, bool bReport) {
    uint64_t nLine = 0;
    const char* pReported = p;
    const char* pDropped = p;
    // The pages of a block of a mapped file are mapped at once before it is
    // read, rather than a fault at a time.
    auto Populate = [&](const char* q) {
        if (shared.bDropPages) {
            const std::uintptr_t nFrom = reinterpret_cast<std::uintptr_t>(q) & ~std::uintptr_t{4095};
            const auto nTo = reinterpret_cast<std::uintptr_t>(std::min(pEnd, q + kReportBytes));
            ::madvise(reinterpret_cast<void*>(nFrom), nTo - nFrom, kPopulateRead);
        }
    };
    Populate(p);
    while (p < pEnd) {
        const char* pNext = nullptr;
        if constexpr (requires { parser.Fast(p, pEnd, out); })
            if (shared.options.bFast) pNext = parser.Fast(p, pEnd, out);
        if (pNext) {
            ++nLine;
            p = pNext;
        } else {
            const char* pNl =
                static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(pEnd - p)));
            const char* pLineEnd = pNl ? pNl : pEnd;
            parser.Line({p, static_cast<std::size_t>(pLineEnd - p)}, ++nLine, out);
            p = pNl ? pNl + 1 : pEnd;
        }
        if (static_cast<std::size_t>(p - pReported) >= kReportBytes) {
            const uint64_t nDone = shared.nDone.fetch_add(static_cast<uint64_t>(p - pReported)) +
                                   static_cast<uint64_t>(p - pReported);
            pReported = p;
            Populate(p);
            if (bReport && shared.options.fnProgress) shared.options.fnProgress(nDone, shared.nTotal);
            if (shared.Cancelled()) break;
            // The pages read are not needed again: giving them back keeps
            // the memory of a big log to its frames.
            if (shared.bDropPages) {
                DropPages(pDropped, p);
                pDropped = p;
            }
        }
    }
    shared.nDone.fetch_add(static_cast<uint64_t>(p - pReported));
    out.m_nLines = nLine;
}

// The start of the line after the one at p (pEnd when none).
const char* NextLine(const char* p, const char* pEnd) {
    const char* pNl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(pEnd - p)));
    return pNl ? pNl + 1 : pEnd;
}

template <class Parser>
LogReadStatus ReadText(Parser parser, std::string_view bytes, CLogStore& rStore, Shared& shared) {
    const char* p = bytes.data();
    const char* const pEnd = p + bytes.size();
    // The header, on this thread: what it says applies to every part.
    uint64_t nLine = 1;
    while (p < pEnd) {
        const char* pNext = NextLine(p, pEnd);
        std::string_view line(p, static_cast<std::size_t>(pNext - p));
        if (line.ends_with('\n')) line.remove_suffix(1);
        if (!parser.Header(line)) break;
        p = pNext;
        ++nLine;
    }
    unsigned nThreads = ReadingThreads(shared.options.nThreads);
    const auto nBody = static_cast<std::size_t>(pEnd - p);
    nThreads = static_cast<unsigned>(
        std::clamp<std::size_t>(nBody / std::max<std::size_t>(shared.options.nMinPart, 1), 1, nThreads));
    std::vector<const char*> vecCut{p};
    for (unsigned k = 1; k < nThreads; ++k) vecCut.push_back(NextLine(p + nBody * k / nThreads - 1, pEnd));
    vecCut.push_back(pEnd);
    std::vector<CLogChunk> vecPart(nThreads);
    std::vector<Parser> vecParser(nThreads, parser);
    // Room for a frame per line each part could have.
    std::vector<std::size_t> vecBound(nThreads);
    for (unsigned k = 0; k < nThreads; ++k)
        vecBound[k] = static_cast<std::size_t>(vecCut[k + 1] - vecCut[k]) / Parser::kMinFrameLine + 1;
    std::vector<CBigArray<LOGFRAME_T>> vecOwn = OpenWindows(vecPart, vecBound, rStore);
    std::vector<std::thread> vecThread;
    for (unsigned k = 1; k < nThreads; ++k)
        vecThread.emplace_back(
            [&, k] { ReadPart(vecParser[k], vecCut[k], vecCut[k + 1], vecPart[k], shared, false); });
    ReadPart(vecParser[0], vecCut[0], vecCut[1], vecPart[0], shared, true);
    for (std::thread& t : vecThread) t.join();
    if (shared.Cancelled()) return LogReadStatus::cancelled;
    MergeWindows(vecPart, vecOwn, nLine, rStore, ThreadRange(shared.options));
    BuildIndex(rStore, ReadingThreads(shared.options.nThreads), ThreadRange(shared.options));
    return LogReadStatus::ok;
}

}  // namespace

LogFormat DetectLogFormat(std::string_view head) {
    if (head.starts_with("LOGG")) return LogFormat::blf;
    head = head.substr(0, 65536);
    if (head.find('\0') != std::string_view::npos) return LogFormat::unknown;
    CAscParser asc;
    CTrcParser trc;
    // Lines are tried as frames of each format until one gives a frame (or
    // an error frame): the probe stays empty until then.
    CLogChunk probe;
    // The first lines that say something decide.
    std::size_t nAt = 0;
    int nStrange = 0;
    for (int nLines = 0; nAt < head.size() && nLines < 200; ++nLines) {
        std::size_t nEnd = head.find('\n', nAt);
        if (nEnd == std::string_view::npos) nEnd = head.size();
        std::string_view line = head.substr(nAt, nEnd - nAt);
        nAt = nEnd + 1;
        if (line.ends_with('\r')) line.remove_suffix(1);
        const std::size_t nFirst = line.find_first_not_of(" \t");
        if (nFirst == std::string_view::npos) continue;
        line.remove_prefix(nFirst);
        if (line.starts_with(";$FILEVERSION") || line.starts_with(";$STARTTIME")) return LogFormat::trc;
        if (line.starts_with("date ") || line.starts_with("base ") ||
            line.starts_with("Begin Triggerblock") || line.starts_with("Begin TriggerBlock"))
            return LogFormat::asc;
        if (line[0] == ';' || line.starts_with("//")) continue;
        if (CCsvParser::IsHeader(line)) return LogFormat::csv;
        CCandumpParser log(true, false);
        log.Line(line, 1, probe);
        if (probe.FrameCount() || probe.m_nErrorFrames) return LogFormat::candumpLog;
        CCandumpParser text(false, false);
        text.Line(line, 1, probe);
        if (probe.FrameCount() || probe.m_nErrorFrames) return LogFormat::candumpText;
        trc.Line(line, 1, probe);
        if (probe.FrameCount()) return LogFormat::trc;
        asc.Line(line, 1, probe);
        if (probe.FrameCount()) return LogFormat::asc;
        // A line that is no frame of any format; a log may begin with a
        // few, but not with many.
        if (++nStrange == 20) return LogFormat::unknown;
    }
    return LogFormat::unknown;
}

std::string_view LogFormatKey(LogFormat f) {
    switch (f) {
        case LogFormat::candumpLog:
        case LogFormat::candumpText:
            return "candump";
        case LogFormat::asc:
            return "asc";
        case LogFormat::trc:
            return "trc";
        case LogFormat::csv:
            return "csv";
        case LogFormat::blf:
            return "blf";
        case LogFormat::unknown:
            break;
    }
    return "unknown";
}

int CLogStore::FindPair(std::string_view strChannel, uint32_t nId, bool bExtended) const {
    for (std::size_t i = 0; i < m_vecPair.size(); ++i) {
        const LOGPAIR_T& p = m_vecPair[i];
        if (p.m_nId == nId && p.m_bExtended == bExtended && m_vecChannel[p.m_nChannel] == strChannel)
            return static_cast<int>(i);
    }
    return -1;
}

static LogReadStatus ReadBytes(std::string_view bytes, CLogStore& rStore, std::string& strError,
                               const LogReadOptions& options, bool bDropPages) {
    rStore = CLogStore();
    Shared shared{options};
    shared.nTotal = bytes.size();
    shared.bDropPages = bDropPages;
    const LogFormat format = DetectLogFormat(bytes);
    rStore.m_format = format;
    LogReadStatus status = LogReadStatus::ok;
    switch (format) {
        case LogFormat::unknown:
            strError = QT_TRANSLATE_NOOP("CEngineText",
                                         "not a CAN log of a known format (candump, ASC, BLF, TRC, CSV)");
            return LogReadStatus::unknownFormat;
        case LogFormat::candumpLog:
            rStore.m_strFormat = "candump -l";
            status = ReadText(CCandumpParser(true), bytes, rStore, shared);
            break;
        case LogFormat::candumpText: {
            const bool bDelta = CCandumpParser::DeltaTimes(bytes.substr(0, 1 << 16));
            rStore.m_strFormat = bDelta ? "candump -t d" : "candump";
            rStore.m_bRelative = bDelta;
            CCandumpParser parser(false);
            parser.SetDeltaTimes(bDelta);
            status = ReadText(parser, bytes, rStore, shared);
            break;
        }
        case LogFormat::asc: {
            rStore.m_strFormat = "ASC";
            rStore.m_bRelative = true;
            status = ReadText(CAscParser(), bytes, rStore, shared);
            break;
        }
        case LogFormat::trc: {
            // The version is known once the header is read: read it first.
            CTrcParser trc;
            for (std::size_t nAt = 0; nAt < bytes.size();) {
                std::size_t nEnd = bytes.find('\n', nAt);
                if (nEnd == std::string_view::npos) nEnd = bytes.size();
                std::string_view line = bytes.substr(nAt, nEnd - nAt);
                if (line.ends_with('\r')) line.remove_suffix(1);
                if (!trc.Header(line)) break;
                nAt = nEnd + 1;
            }
            rStore.m_strFormat = "TRC " + trc.Version();
            // Days since 1899-12-30 in the recorder's local time; taken as UTC.
            if (trc.StartDays() > 0 && trc.StartDays() < 2958465) {
                rStore.m_nStartEpoch = static_cast<int64_t>((trc.StartDays() - 25569.0) * 86400.0 * 1e9);
                rStore.m_bHasStartEpoch = true;
            }
            rStore.m_bRelative = true;
            status = ReadText(CTrcParser(), bytes, rStore, shared);
            break;
        }
        case LogFormat::csv:
            rStore.m_strFormat = "CSV";
            status = ReadText(CCsvParser(), bytes, rStore, shared);
            break;
        case LogFormat::blf: {
            rStore.m_strFormat = "BLF";
            rStore.m_bRelative = true;
            rStore.m_bOffsets = true;
            CLogChunk chunk;
            status = ReadBlf(bytes, chunk, rStore, options, bDropPages) ? LogReadStatus::ok
                                                                        : LogReadStatus::cancelled;
            if (status == LogReadStatus::ok) {
                std::vector<CLogChunk> vec;
                vec.push_back(std::move(chunk));
                MergeParts(vec, 1, rStore);
                BuildIndex(rStore, ReadingThreads(options.nThreads), ThreadRange(options));
            }
            break;
        }
    }
    if (status != LogReadStatus::ok) {
        const LogFormat f = rStore.m_format;
        rStore = CLogStore();
        rStore.m_format = f;
    }
    rStore.m_format = format;
    return status;
}

LogReadStatus ReadLogBytes(std::string_view bytes, CLogStore& rStore, std::string& strError,
                           const LogReadOptions& options) {
    return ReadBytes(bytes, rStore, strError, options, false);
}

LogReadStatus ReadLogFile(const std::string& strPath, CLogStore& rStore, std::string& strError,
                          const LogReadOptions& options) {
    rStore = CLogStore();
    const int fd = ::open(strPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        strError = std::strerror(errno);
        return LogReadStatus::unreadable;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        strError = S_ISDIR(st.st_mode) ? std::strerror(EISDIR)
                                       : QT_TRANSLATE_NOOP("CEngineText", "not a regular file");
        ::close(fd);
        return LogReadStatus::unreadable;
    }
    const auto nSize = static_cast<std::size_t>(st.st_size);
    if (nSize == 0) {
        ::close(fd);
        return ReadBytes({}, rStore, strError, options, false);
    }
    // A log that shrinks while it is read (rotated, truncated by its
    // recorder) reads as zeros past its new end rather than ending the
    // process; it is then refused as unreadable.
    CMappedFile map;
    const bool bMapped = map.Map(fd, nSize);
    const int nErr = errno;
    ::close(fd);
    if (!bMapped) {
        strError = std::strerror(nErr);
        return LogReadStatus::unreadable;
    }
    ::madvise(const_cast<char*>(map.View().data()), nSize, MADV_SEQUENTIAL);
    LogReadStatus status = ReadBytes(map.View(), rStore, strError, options, true);
    if (map.Changed()) {
        rStore = CLogStore();
        strError = QT_TRANSLATE_NOOP("CEngineText", "the file changed while it was read");
        status = LogReadStatus::unreadable;
    }
    return status;
}
