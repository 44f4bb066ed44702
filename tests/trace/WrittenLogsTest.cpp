// Logs that python-can wrote (write_logs.py) read to the same frames in
// every format: times from the first frame, channels by order of appearance.
#include <filesystem>
#include <map>

#include "TraceTestUtil.h"

namespace {

struct Seen {
    int64_t nMicros;
    int nChannel;  // by order of first appearance; -1 where the format has none
    uint32_t nId;
    bool bExtended;
    uint8_t nFlags;
    std::string strData;
    friend bool operator==(const Seen&, const Seen&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Seen& s) {
        return os << s.nMicros << " ch" << s.nChannel << ' ' << std::hex << s.nId << std::dec
                  << (s.bExtended ? "x" : "") << " flags " << int(s.nFlags) << " [" << s.strData << "]";
    }
};

std::vector<Seen> Read(const std::string& strPath, bool bChannels) {
    CLogStore store;
    std::string strError;
    EXPECT_EQ(ReadLogFile(strPath, store, strError), LogReadStatus::ok) << strPath << ": " << strError;
    EXPECT_EQ(store.m_nProblems, 0u) << strPath;
    for (const LOGPROBLEM_T& p : store.m_vecProblem)
        ADD_FAILURE() << strPath << ":" << p.m_nWhere << ": " << p.m_reason.English();
    std::vector<Seen> vec;
    std::map<std::string, int> mapChannel;
    const int64_t nStart = store.StartTime();
    for (const TestFrame& f : Frames(store)) {
        const int nChannel =
            mapChannel.emplace(f.strChannel, static_cast<int>(mapChannel.size())).first->second;
        // Writers round to the microsecond, or to a float's digits.
        const int64_t nMicros = (f.nTime - nStart + 500) / 1000;
        vec.push_back({nMicros, bChannels ? nChannel : -1, f.nId, f.bExtended, f.nFlags, f.strData});
    }
    return vec;
}

TEST(WrittenLogs, EveryFormatReadsToTheSameFrames) {
    const std::string strDir = VELMORA_WRITTEN_LOGS;
    if (!std::filesystem::exists(strDir + "/common.log"))
        GTEST_SKIP() << "no logs written by python-can in " << strDir;
    for (const char* pszSet : {"common", "fd"}) {
        SCOPED_TRACE(pszSet);
        const std::string strBase = strDir + "/" + pszSet;
        const std::vector<Seen> reference = Read(strBase + ".log", true);
        ASSERT_EQ(reference.size(), 300u);
        for (const char* pszExt : {"asc", "blf", "trc", "csv"}) {
            const std::string strPath = strBase + "." + pszExt;
            if (!std::filesystem::exists(strPath)) continue;
            SCOPED_TRACE(pszExt);
            // python-can's CSV names no channel.
            const bool bChannels = std::string(pszExt) != "csv";
            std::vector<Seen> expect = reference;
            if (!bChannels)
                for (Seen& s : expect) s.nChannel = -1;
            EXPECT_EQ(Read(strPath, bChannels), expect);
        }
    }
}

}  // namespace
