#include "LogReader.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>
#include <unordered_map>

#include "BlfReader.h"
#include "LogChunk.h"
#include "TextParsers.h"

namespace {

// How often a reading thread reports and looks for a cancel.
constexpr std::size_t kReportBytes = std::size_t{8} << 20;

struct Shared {
    const LogReadOptions& options;
    uint64_t nTotal = 0;
    std::atomic<uint64_t> nDone{0};
    bool bDropPages = false;  // the bytes are a mapping of ours: read pages may be given back

    bool Cancelled() const { return options.pCancel && options.pCancel->load(std::memory_order_relaxed); }
};

// Gives back the whole pages of a mapping of ours inside [p, pEnd).
void DropPages(const char* p, const char* pEnd) {
    const auto nPage = static_cast<uintptr_t>(4096);
    const uintptr_t nFrom = (reinterpret_cast<uintptr_t>(p) + nPage - 1) & ~(nPage - 1);
    const uintptr_t nTo = reinterpret_cast<uintptr_t>(pEnd) & ~(nPage - 1);
    if (nTo > nFrom) ::madvise(reinterpret_cast<void*>(nFrom), nTo - nFrom, MADV_DONTNEED);
}

// Lines in [p, pEnd), the last one counted without its line end too.
std::size_t CountLines(const char* p, const char* pEnd, const Shared& shared) {
    if (p == pEnd) return 0;
    std::size_t n = 0;
    for (const char* q = p; q < pEnd;) {
        const char* pBlockEnd =
            pEnd - q > static_cast<std::ptrdiff_t>(kReportBytes) ? q + kReportBytes : pEnd;
        n += static_cast<std::size_t>(std::count(q, pBlockEnd, '\n'));
        // Read again soon, but the memory of a big log stays its frames'.
        if (shared.bDropPages) DropPages(q, pBlockEnd);
        q = pBlockEnd;
    }
    return n + (pEnd[-1] != '\n');
}

// Reads the lines of [p, pEnd) with the parser; bReport on the calling thread.
template <class Parser>
void ReadPart(Parser& parser, const char* p, const char* pEnd, CLogChunk& out, Shared& shared, bool bReport) {
    uint64_t nLine = 0;
    const char* pReported = p;
    const char* pDropped = p;
    while (p < pEnd) {
        const char* pNl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(pEnd - p)));
        const char* pLineEnd = pNl ? pNl : pEnd;
        parser.Line({p, static_cast<std::size_t>(pLineEnd - p)}, ++nLine, out);
        p = pNl ? pNl + 1 : pEnd;
        if (static_cast<std::size_t>(p - pReported) >= kReportBytes) {
            const uint64_t nDone = shared.nDone.fetch_add(static_cast<uint64_t>(p - pReported)) +
                                   static_cast<uint64_t>(p - pReported);
            pReported = p;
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

uint64_t PairKey(uint16_t nChannel, uint32_t nId, bool bExtended) {
    return uint64_t{nChannel} << 32 | uint64_t{bExtended} << 31 | nId;
}

// Appends the parts after the first to it, in file order, into rStore.
void Merge(std::vector<CLogChunk>& vecPart, uint64_t nFirstLine, CLogStore& rStore) {
    CLogChunk& first = vecPart[0];
    rStore.m_vecFrame = std::move(first.m_vecFrame);
    rStore.m_vecPayload = std::move(first.m_vecPayload);
    rStore.m_vecPair = std::move(first.m_vecPair);
    rStore.m_vecChannel = std::move(first.m_vecChannel);
    std::unordered_map<uint64_t, uint32_t> mapPair;
    for (std::size_t i = 0; i < rStore.m_vecPair.size(); ++i) {
        const LOGPAIR_T& p = rStore.m_vecPair[i];
        mapPair.emplace(PairKey(p.m_nChannel, p.m_nId, p.m_bExtended), static_cast<uint32_t>(i));
    }
    bool bSorted = first.m_bSorted;
    int64_t nLast = first.m_nLastTime;
    int64_t nCarry = first.m_nTimeCarry;
    uint64_t nLine = nFirstLine;
    auto AddProblems = [&](CLogChunk& part) {
        for (LOGPROBLEM_T& problem : part.m_vecProblem) {
            if (rStore.m_vecProblem.size() >= CLogStore::kMaxProblems) break;
            problem.m_nWhere += nLine - 1;
            rStore.m_vecProblem.push_back(std::move(problem));
        }
        rStore.m_nProblems += part.m_nProblems;
        rStore.m_nErrorFrames += part.m_nErrorFrames;
        rStore.m_nIgnored += part.m_nIgnored;
        nLine += part.m_nLines;
    };
    AddProblems(first);
    for (std::size_t k = 1; k < vecPart.size(); ++k) {
        CLogChunk& part = vecPart[k];
        std::vector<uint16_t> vecChannel(part.m_vecChannel.size());
        for (std::size_t c = 0; c < part.m_vecChannel.size(); ++c) {
            auto it = std::find(rStore.m_vecChannel.begin(), rStore.m_vecChannel.end(), part.m_vecChannel[c]);
            if (it == rStore.m_vecChannel.end() && rStore.m_vecChannel.size() < 0xFFFF) {
                rStore.m_vecChannel.push_back(part.m_vecChannel[c]);
                it = rStore.m_vecChannel.end() - 1;
            }
            vecChannel[c] =
                static_cast<uint16_t>(std::min<std::size_t>(it - rStore.m_vecChannel.begin(), 0xFFFE));
        }
        std::vector<uint32_t> vecPair(part.m_vecPair.size());
        for (std::size_t i = 0; i < part.m_vecPair.size(); ++i) {
            LOGPAIR_T p = part.m_vecPair[i];
            p.m_nChannel = vecChannel[p.m_nChannel];
            auto [it, bNew] = mapPair.emplace(PairKey(p.m_nChannel, p.m_nId, p.m_bExtended),
                                              static_cast<uint32_t>(rStore.m_vecPair.size()));
            if (bNew) rStore.m_vecPair.push_back(p);
            vecPair[i] = it->second;
        }
        const uint64_t nPayloadBase = rStore.m_vecPayload.size();
        rStore.m_vecPayload.Append(part.m_vecPayload.data(), part.m_vecPayload.size());
        part.m_vecPayload.Clear();
        // Copied a block at a time, each block's pages given back once
        // copied, so that the merge needs little more memory than the frames.
        constexpr std::size_t kBlock = std::size_t{1} << 16;
        const std::size_t nCount = part.m_vecFrame.size();
        if (nCount && AddTimes(part.m_vecFrame[0].m_nTime, nCarry) < nLast) bSorted = false;
        bSorted = bSorted && part.m_bSorted;
        rStore.m_vecFrame.Reserve(rStore.m_vecFrame.size() + nCount);
        for (std::size_t nAt = 0; nAt < nCount; nAt += kBlock) {
            const std::size_t nEnd = std::min(nCount, nAt + kBlock);
            LOGFRAME_T* pOut = rStore.m_vecFrame.Grow(nEnd - nAt);
            for (std::size_t i = nAt; i < nEnd; ++i) {
                LOGFRAME_T f = part.m_vecFrame[i];
                f.m_nPair = vecPair[f.m_nPair];
                f.m_nTime = AddTimes(f.m_nTime, nCarry);
                if (f.m_nLength > 8) f.m_nData += nPayloadBase;
                *pOut++ = f;
            }
            part.m_vecFrame.Discard(nEnd);
        }
        if (nCount) nLast = AddTimes(part.m_nLastTime, nCarry);
        part.m_vecFrame.Clear();
        nCarry = AddTimes(nCarry, part.m_nTimeCarry);
        AddProblems(part);
    }
    if (!bSorted) {
        std::stable_sort(rStore.m_vecFrame.begin(), rStore.m_vecFrame.end(),
                         [](const LOGFRAME_T& a, const LOGFRAME_T& b) { return a.m_nTime < b.m_nTime; });
    }
}

// Merges parts whose frames lie in rStore.m_vecFrame already, part k's from
// vecStart[k] on: the pairs and channels of each part are renumbered into
// the first's (on the parts' own threads), then gaps that lines without a
// frame left are closed up.
void MergeShared(std::vector<CLogChunk>& vecPart, const std::vector<std::size_t>& vecStart,
                 uint64_t nFirstLine, CLogStore& rStore) {
    CLogChunk& first = vecPart[0];
    rStore.m_vecPayload = std::move(first.m_vecPayload);
    rStore.m_vecPair = std::move(first.m_vecPair);
    rStore.m_vecChannel = std::move(first.m_vecChannel);
    std::unordered_map<uint64_t, uint32_t> mapPair;
    for (std::size_t i = 0; i < rStore.m_vecPair.size(); ++i) {
        const LOGPAIR_T& p = rStore.m_vecPair[i];
        mapPair.emplace(PairKey(p.m_nChannel, p.m_nId, p.m_bExtended), static_cast<uint32_t>(i));
    }
    const std::size_t nParts = vecPart.size();
    std::vector<std::vector<uint32_t>> vecPairOf(nParts);
    std::vector<uint64_t> vecPayloadBase(nParts, 0);
    std::vector<int64_t> vecCarry(nParts, 0);
    int64_t nCarry = first.m_nTimeCarry;
    for (std::size_t k = 1; k < nParts; ++k) {
        CLogChunk& part = vecPart[k];
        std::vector<uint16_t> vecChannel(part.m_vecChannel.size());
        for (std::size_t c = 0; c < part.m_vecChannel.size(); ++c) {
            auto it = std::find(rStore.m_vecChannel.begin(), rStore.m_vecChannel.end(), part.m_vecChannel[c]);
            if (it == rStore.m_vecChannel.end() && rStore.m_vecChannel.size() < 0xFFFF) {
                rStore.m_vecChannel.push_back(part.m_vecChannel[c]);
                it = rStore.m_vecChannel.end() - 1;
            }
            vecChannel[c] =
                static_cast<uint16_t>(std::min<std::size_t>(it - rStore.m_vecChannel.begin(), 0xFFFE));
        }
        std::vector<uint32_t>& vecPair = vecPairOf[k];
        vecPair.resize(part.m_vecPair.size());
        for (std::size_t i = 0; i < part.m_vecPair.size(); ++i) {
            LOGPAIR_T p = part.m_vecPair[i];
            p.m_nChannel = vecChannel[p.m_nChannel];
            auto [it, bNew] = mapPair.emplace(PairKey(p.m_nChannel, p.m_nId, p.m_bExtended),
                                              static_cast<uint32_t>(rStore.m_vecPair.size()));
            if (bNew) rStore.m_vecPair.push_back(p);
            vecPair[i] = it->second;
        }
        vecPayloadBase[k] = rStore.m_vecPayload.size();
        rStore.m_vecPayload.Append(part.m_vecPayload.data(), part.m_vecPayload.size());
        part.m_vecPayload.Clear();
        vecCarry[k] = nCarry;
        nCarry = AddTimes(nCarry, part.m_nTimeCarry);
    }
    // Renumbering, each part on a thread of its own.
    auto Renumber = [&](std::size_t k) {
        LOGFRAME_T* pFrame = vecPart[k].Frames();
        const std::size_t nCount = vecPart[k].FrameCount();
        const uint32_t* pPair = vecPairOf[k].data();
        const uint64_t nBase = vecPayloadBase[k];
        const int64_t nAdd = vecCarry[k];
        for (std::size_t i = 0; i < nCount; ++i) {
            LOGFRAME_T& f = pFrame[i];
            f.m_nPair = pPair[f.m_nPair];
            f.m_nTime = AddTimes(f.m_nTime, nAdd);
            if (f.m_nLength > 8) f.m_nData += nBase;
        }
    };
    std::vector<std::thread> vecThread;
    for (std::size_t k = 2; k < nParts; ++k) vecThread.emplace_back(Renumber, k);
    if (nParts > 1) Renumber(1);
    for (std::thread& t : vecThread) t.join();

    // Closing the gaps, and whether the frames are in time order.
    bool bSorted = true;
    std::size_t nAt = 0;
    LOGFRAME_T* pAll = rStore.m_vecFrame.data();
    uint64_t nLine = nFirstLine;
    for (std::size_t k = 0; k < nParts; ++k) {
        CLogChunk& part = vecPart[k];
        const std::size_t nCount = part.FrameCount();
        if (nCount && nAt && pAll[vecStart[k]].m_nTime < pAll[nAt - 1].m_nTime) bSorted = false;
        bSorted = bSorted && part.m_bSorted;
        if (nAt != vecStart[k] && nCount)
            std::memmove(pAll + nAt, pAll + vecStart[k], nCount * sizeof(LOGFRAME_T));
        nAt += nCount;
        for (LOGPROBLEM_T& problem : part.m_vecProblem) {
            if (rStore.m_vecProblem.size() >= CLogStore::kMaxProblems) break;
            problem.m_nWhere += nLine - 1;
            rStore.m_vecProblem.push_back(std::move(problem));
        }
        rStore.m_nProblems += part.m_nProblems;
        rStore.m_nErrorFrames += part.m_nErrorFrames;
        rStore.m_nIgnored += part.m_nIgnored;
        nLine += part.m_nLines;
    }
    rStore.m_vecFrame.Resize(nAt);
    if (!bSorted) {
        std::stable_sort(rStore.m_vecFrame.begin(), rStore.m_vecFrame.end(),
                         [](const LOGFRAME_T& a, const LOGFRAME_T& b) { return a.m_nTime < b.m_nTime; });
    }
}

// Each pair's frames, in time order.
void BuildIndex(CLogStore& rStore) {
    for (LOGPAIR_T& p : rStore.m_vecPair) p.m_nCount = 0;
    for (const LOGFRAME_T& f : rStore.m_vecFrame) ++rStore.m_vecPair[f.m_nPair].m_nCount;
    uint64_t nAt = 0;
    std::vector<uint64_t> vecNext(rStore.m_vecPair.size());
    for (std::size_t i = 0; i < rStore.m_vecPair.size(); ++i) {
        rStore.m_vecPair[i].m_nFirst = vecNext[i] = nAt;
        nAt += rStore.m_vecPair[i].m_nCount;
    }
    rStore.m_vecIndex.Resize(rStore.m_vecFrame.size());
    uint32_t* pIndex = rStore.m_vecIndex.data();
    const LOGFRAME_T* pFrame = rStore.m_vecFrame.data();
    const std::size_t nFrames = rStore.m_vecFrame.size();
    for (std::size_t i = 0; i < nFrames; ++i) pIndex[vecNext[pFrame[i].m_nPair]++] = static_cast<uint32_t>(i);
    rStore.m_vecFrame.ReleaseUnused();
    rStore.m_vecPayload.ReleaseUnused();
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
    unsigned nThreads = shared.options.nThreads > 0 ? static_cast<unsigned>(shared.options.nThreads)
                                                    : std::max(1u, std::thread::hardware_concurrency());
    const auto nBody = static_cast<std::size_t>(pEnd - p);
    nThreads = static_cast<unsigned>(
        std::clamp<std::size_t>(nBody / std::max<std::size_t>(shared.options.nMinPart, 1), 1, nThreads));
    std::vector<const char*> vecCut{p};
    for (unsigned k = 1; k < nThreads; ++k) vecCut.push_back(NextLine(p + nBody * k / nThreads - 1, pEnd));
    vecCut.push_back(pEnd);
    std::vector<CLogChunk> vecPart(nThreads);
    std::vector<Parser> vecParser(nThreads, parser);
    std::vector<std::thread> vecThread;
    auto OnEachPart = [&](auto fn) {
        vecThread.clear();
        for (unsigned k = 1; k < nThreads; ++k) vecThread.emplace_back(fn, k);
        fn(0u);
        for (std::thread& t : vecThread) t.join();
    };
    // A line gives at most one frame: counting the lines of each part gives
    // each its place in one array of frames.
    std::vector<std::size_t> vecLines(nThreads), vecStart(nThreads + 1, 0);
    OnEachPart([&](unsigned k) { vecLines[k] = CountLines(vecCut[k], vecCut[k + 1], shared); });
    for (unsigned k = 0; k < nThreads; ++k) vecStart[k + 1] = vecStart[k] + vecLines[k];
    rStore.m_vecFrame.Resize(vecStart[nThreads]);
    for (unsigned k = 0; k < nThreads; ++k)
        vecPart[k].SetWindow(rStore.m_vecFrame.data() + vecStart[k], vecLines[k]);
    OnEachPart(
        [&](unsigned k) { ReadPart(vecParser[k], vecCut[k], vecCut[k + 1], vecPart[k], shared, k == 0); });
    if (shared.Cancelled()) return LogReadStatus::cancelled;
    MergeShared(vecPart, vecStart, nLine, rStore);
    BuildIndex(rStore);
    return LogReadStatus::ok;
}

}  // namespace

LogFormat DetectLogFormat(std::string_view head) {
    if (head.starts_with("LOGG")) return LogFormat::blf;
    head = head.substr(0, 65536);
    if (head.find('\0') != std::string_view::npos) return LogFormat::unknown;
    CAscParser asc;
    CTrcParser trc;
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
        CLogChunk probe;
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
            strError = "not a CAN log of a known format (candump, ASC, BLF, TRC, CSV)";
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
                Merge(vec, 1, rStore);
                BuildIndex(rStore);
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
        strError = S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "not a regular file";
        ::close(fd);
        return LogReadStatus::unreadable;
    }
    const auto nSize = static_cast<std::size_t>(st.st_size);
    if (nSize == 0) {
        ::close(fd);
        return ReadBytes({}, rStore, strError, options, false);
    }
    void* pMap = ::mmap(nullptr, nSize, PROT_READ, MAP_PRIVATE, fd, 0);
    const int nErr = errno;
    ::close(fd);
    if (pMap == MAP_FAILED) {
        strError = std::strerror(nErr);
        return LogReadStatus::unreadable;
    }
    ::madvise(pMap, nSize, MADV_SEQUENTIAL);
    const LogReadStatus status =
        ReadBytes({static_cast<const char*>(pMap), nSize}, rStore, strError, options, true);
    ::munmap(pMap, nSize);
    return status;
}
