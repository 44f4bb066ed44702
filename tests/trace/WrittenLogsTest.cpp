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

// bCsv: python-can's CSV names no channel nor direction.
std::vector<Seen> Read(const std::string& strPath, bool bCsv, uint64_t& rErrorFrames) {
    CLogStore store;
    std::string strError;
    EXPECT_EQ(ReadLogFile(strPath, store, strError), LogReadStatus::ok) << strPath << ": " << strError;
    EXPECT_EQ(store.m_nProblems, 0u) << strPath;
    // Error frames are counted apart from the frames returned, so they reach the caller this way.
    rErrorFrames = store.m_nErrorFrames;
    // Lists the problems one by one, since the count above does not tell where they are.
    for (const LOGPROBLEM_T& p : store.m_vecProblem)
        ADD_FAILURE() << strPath << ":" << p.m_nWhere << ": " << p.m_reason.English();
    std::vector<Seen> vec;
    std::map<std::string, int> mapChannel;
    // Times are taken from here and rounded to the nearest microsecond: 1499 ns later gives 1,
    // 1500 ns later gives 2.
    const int64_t nStart = store.StartTime();
    // emplace leaves a known name as it is and gives a new one the map's size before insertion, so
    // the channels become 0, 1 and so on.
    for (const TestFrame& f : Frames(store)) {
        const int nChannel =
            mapChannel.emplace(f.strChannel, static_cast<int>(mapChannel.size())).first->second;
        // Writers round to the microsecond, or to a float's digits.
        const int64_t nMicros = (f.nTime - nStart + 500) / 1000;
        // What is dropped for CSV here has to match what the test drops from its reference, or no
        // CSV file would compare equal.
        vec.push_back({nMicros, bCsv ? -1 : nChannel, f.nId, f.bExtended,
                       static_cast<uint8_t>(bCsv ? f.nFlags & ~lfTx : f.nFlags), f.strData});
    }
    return vec;
}

TEST(WrittenLogs, EveryFormatReadsToTheSameFrames) {
    const std::string strDir = VELMORA_WRITTEN_LOGS;
    // The logs are made outside this test, so without them it is skipped and does not fail.
    if (!std::filesystem::exists(strDir + "/common.log"))
        GTEST_SKIP() << "no logs written by python-can in " << strDir;
    // Frames of each set (write_logs.py), and error frames among them.
    const std::map<std::string, std::pair<std::size_t, uint64_t>> sets = {
        {"common", {300, 0}}, {"fd", {300, 0}}, {"events", {300 - 34, 34}}};
    for (const auto& [strSet, count] : sets) {
        SCOPED_TRACE(strSet);
        const std::string strBase = strDir + "/" + strSet;
        uint64_t nErrors = 0;
        const std::vector<Seen> reference = Read(strBase + ".log", false, nErrors);
        // The count leaves out error frames: events has 300 records, of which 34 are errors and
        // 266 are frames.
        ASSERT_EQ(reference.size(), count.first);
        EXPECT_EQ(nErrors, count.second);
        std::size_t nRemote = 0, nSent = 0, nFd = 0;
        for (const Seen& s : reference) {
            nRemote += (s.nFlags & lfRemote) != 0;
            nSent += (s.nFlags & lfTx) != 0;
            nFd += (s.nFlags & lfFd) != 0;
        }
        // These three checks make sure the reference holds sent, CAN FD and remote frames where it
        // should; without them, formats that all lost a flag would still agree.
        EXPECT_GT(nSent, 50u);
        EXPECT_EQ(nFd > 0, strSet == "fd");
        EXPECT_EQ(nRemote > 0, strSet == "events");
        for (const char* pszExt : {"asc", "blf", "trc", "csv"}) {
            const std::string strPath = strBase + "." + pszExt;
            // A set need not exist in all formats, so a file that is absent is passed over.
            if (!std::filesystem::exists(strPath)) continue;
            SCOPED_TRACE(pszExt);
            const bool bCsv = std::string(pszExt) == "csv";
            // A copy, so that what is cleared for CSV does not alter the reference for other
            // formats.
            std::vector<Seen> expect = reference;
            if (bCsv)
                for (Seen& s : expect) s.nChannel = -1, s.nFlags &= static_cast<uint8_t>(~lfTx);
            EXPECT_EQ(Read(strPath, bCsv, nErrors), expect);
            // Read has overwritten nErrors, so this is the count of the format just read, not of
            // the reference.
            EXPECT_EQ(nErrors, count.second);
        }
    }
}

}  // namespace
