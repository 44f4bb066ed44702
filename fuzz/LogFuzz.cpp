// libFuzzer entry point: one log reader (the format chosen when building,
// LOG_FUZZ_FORMAT), fed a header of that format and the input. The log read
// on one thread and cut into parts on several must give the same frames and
// problems, as must the log read with the fast ways and without; frames are
// in time order and indexed by pair; the statistics and
// a signal series with its pyramid are built from them.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "FuzzUtil.h"
#include "LogReader.h"
#include "LogStats.h"
#include "SignalSeries.h"

#ifndef LOG_FUZZ_FORMAT
#error "LOG_FUZZ_FORMAT names the format: candump, asc, trc, csv or blf"
#endif

namespace {

#define LOG_FUZZ_STR2(x) #x
#define LOG_FUZZ_STR(x) LOG_FUZZ_STR2(x)
constexpr std::string_view kFormat = LOG_FUZZ_STR(LOG_FUZZ_FORMAT);

const char kDatabase[] = R"(BU_: ECU
BO_ 256 Mixed: 8 ECU
 SG_ Mode M : 0|4@1+ (1,0) [0|15] "" ECU
 SG_ Temp m2 : 8|16@1- (0.01,0) [-40|125] "degC" ECU
 SG_ Total : 63|24@0+ (1,0) [0|0] "" ECU
BO_ 2566844926 Ext: 64 ECU
 SG_ Wide : 3|64@1- (0.5,1) [0|0] "" ECU
)";

// The header the input follows, chosen by its first byte, so that the
// reader of this format is the one fuzzed whatever the input.
std::string Header(uint8_t nChoice) {
    if (kFormat == "asc") {
        const char* const k[] = {"base hex  timestamps absolute\n", "base dec  timestamps relative\n",
                                 "date Wed Jun 16 11:37:48.123 am 2021\nbase hex timestamps absolute\n"
                                 "Begin Triggerblock\n"};
        return k[nChoice % 3];
    }
    if (kFormat == "trc") {
        const char* const k[] = {";$FILEVERSION=1.1\n", ";$FILEVERSION=1.3\n",
                                 ";$FILEVERSION=2.0\n;$COLUMNS=N,O,T,I,d,l,D\n",
                                 ";$FILEVERSION=2.1\n;$COLUMNS=N,O,T,B,I,d,R,L,D\n", ";$FILEVERSION=2.1\n"};
        return k[nChoice % 5];
    }
    if (kFormat == "csv") {
        const char* const k[] = {"time,addr,bus,data\n",
                                 "Time Stamp,ID,Extended,Dir,Bus,LEN,D1,D2,D3,D4,D5,D6,D7,D8\n",
                                 "timestamp,arbitration_id,extended,remote,error,dlc,data\n"};
        return k[nChoice % 3];
    }
    if (kFormat == "blf") {
        // A file header, or the input's own.
        if (nChoice % 2) return {};
        std::string s = "LOGG";
        s += std::string("\x90\0\0\0", 4);
        s.append(136, '\0');
        return s;
    }
    // candump: a first line that tells the form.
    return nChoice % 2 ? "(0.0) can0 000#\n" : "  can0  000   [0]\n";
}

void Check(bool bOk, const char* pszWhat, std::string_view input) {
    if (!bOk) FuzzFail(pszWhat, input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const CDBCFileParsa* pDb = LoadFuzzDatabase(kDatabase);
    if (size == 0) return 0;
    const std::string strLog =
        Header(data[0]) + std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
    CLogStore whole, parts;
    std::string strError;
    LogReadOptions one;
    one.nThreads = 1;
    const LogReadStatus status = ReadLogBytes(strLog, whole, strError, one);
    LogReadOptions many;
    many.nThreads = 3;
    many.nMinPart = 1;
    Check(ReadLogBytes(strLog, parts, strError, many) == status, "status differs in parts", strLog);
    if (status != LogReadStatus::ok) return 0;
    Check(whole.FrameCount() == parts.FrameCount() && whole.m_nProblems == parts.m_nProblems &&
              whole.m_vecPair.size() == parts.m_vecPair.size(),
          "parts read differently", strLog);
    // Frame i of two reads alike (of pairs numbered alike where bPairs).
    auto Same = [&](const CLogStore& other, std::size_t i, bool bPairs) {
        const LOGFRAME_T& a = whole.m_vecFrame[i];
        const LOGFRAME_T& b = other.m_vecFrame[i];
        return a.m_nTime == b.m_nTime && a.m_nLength == b.m_nLength && a.m_nFlags == b.m_nFlags &&
               (!bPairs || a.m_nPair == b.m_nPair) &&
               std::memcmp(whole.Payload(a), other.Payload(b), a.m_nLength) == 0;
    };
    for (std::size_t i = 0; i < whole.FrameCount(); ++i) {
        const LOGFRAME_T& a = whole.m_vecFrame[i];
        Check(Same(parts, i, false), "a frame differs in parts", strLog);
        Check(a.m_nLength <= 64 && a.m_nPair < whole.m_vecPair.size(), "frame out of range", strLog);
        Check(i == 0 || whole.m_vecFrame[i - 1].m_nTime <= a.m_nTime, "frames out of time order", strLog);
    }
    for (std::size_t i = 0; i < whole.m_vecProblem.size(); ++i)
        Check(whole.m_vecProblem[i].m_nWhere == parts.m_vecProblem[i].m_nWhere, "a problem differs in parts",
              strLog);
    uint64_t nIndexed = 0;
    for (std::size_t p = 0; p < whole.m_vecPair.size(); ++p)
        for (const uint32_t nFrame : whole.FramesOf(p)) {
            Check(whole.m_vecFrame[nFrame].m_nPair == p, "index lists another pair's frame", strLog);
            ++nIndexed;
        }
    Check(nIndexed == whole.FrameCount(), "index misses frames", strLog);
    // Read without the fast ways, the same frames and problems.
    CLogStore slow;
    LogReadOptions general = one;
    general.bFast = false;
    Check(ReadLogBytes(strLog, slow, strError, general) == status &&
              slow.FrameCount() == whole.FrameCount() && slow.m_nProblems == whole.m_nProblems &&
              slow.m_vecPair.size() == whole.m_vecPair.size(),
          "the fast way reads otherwise", strLog);
    for (std::size_t i = 0; i < whole.FrameCount(); ++i)
        Check(Same(slow, i, true), "a frame differs read the fast way", strLog);
    for (std::size_t i = 0; i < whole.m_vecProblem.size(); ++i)
        Check(whole.m_vecProblem[i].m_nWhere == slow.m_vecProblem[i].m_nWhere &&
                  whole.m_vecProblem[i].m_reason == slow.m_vecProblem[i].m_reason,
              "a problem differs read the fast way", strLog);
    const LOGSTATS_T stats = ComputeLogStats(whole, pDb);
    uint64_t nCounted = 0;
    for (const LOGPAIRSTATS_T& s : stats.m_vecPair) nCounted += s.m_nCount;
    Check(nCounted == whole.FrameCount(), "statistics miss frames", strLog);
    for (std::size_t p = 0; p < whole.m_vecPair.size(); ++p) CountBitChanges(whole, p);
    for (int nSig = 0; nSig < static_cast<int>(pDb->m_vecSig.size()); ++nSig) {
        CSignalSeries series;
        if (!BuildSignalSeries(whole, *pDb, nSig, -1, series, strError)) continue;
        series.BuildPyramid();
        std::vector<SERIESCOLUMN_T> columns;
        series.Query(whole.StartTime(), AddTimes(whole.EndTime(), 1), 7, columns);
        uint64_t nSamples = 0;
        for (const SERIESCOLUMN_T& c : columns) nSamples += c.m_nCount;
        Check(whole.EndTime() >= INT64_MAX - 1 || nSamples == series.size(), "columns miss samples", strLog);
    }
    return 0;
}
