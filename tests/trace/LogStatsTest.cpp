// Statistics against counts computed here, message lookup, bus load and bit changes.
#include <cmath>
#include <map>
#include <random>

#include <set>

#include "LogStats.h"
#include "TestUtil.h"
#include "TraceTestUtil.h"

namespace {

// Writes logs as text, reads them into a CLogStore through ReadText, and compares what
// ComputeLogStats and CountBitChanges return with figures worked out by hand or by a plain loop
// here. Statistics per channel and identifier sit at the same index as the store's pairs, so the
// tests walk both vectors together. Without a database the counts and periods are checked; with
// one, message lookup, bit rate and bus load are checked too. The random log comes from a fixed
// seed, so a failure repeats.
TEST(LogStats, MatchCountsComputedFromTheFrames) {
    std::mt19937 rng(3);
    std::string strLog;
    struct Expect {
        std::vector<int64_t> vecTime;
        std::set<int> setLength;
    };
    std::map<std::pair<int, unsigned>, Expect> expect;
    int64_t nMicros = 1000000;
    char buf[200];
    for (int i = 0; i < 5000; ++i) {
        // The step is 1 to 2000 microseconds, never 0, so times strictly increase and no expected
        // period or mean is zero.
        nMicros += 1 + static_cast<int64_t>(rng() % 2000);
        const int nCh = static_cast<int>(rng() % 2);
        // Seven identifiers on two channels make 14 pairs, some 357 frames apiece, so the
        // divisions by size() - 1 below have periods to divide by.
        const unsigned nId = 0x100 + rng() % 7;
        const int nLen = static_cast<int>(rng() % 9);
        std::string strData;
        for (int b = 0; b < nLen; ++b) strData += "5A";
        // The fraction is padded to six digits, without which 1000042 microseconds would read as
        // 1.42 seconds instead of 1.000042.
        std::snprintf(buf, sizeof buf, "(%lld.%06lld) can%d %03X#%s\n",
                      static_cast<long long>(nMicros / 1000000), static_cast<long long>(nMicros % 1000000),
                      nCh, nId, strData.c_str());
        strLog += buf;
        Expect& e = expect[{nCh, nId}];
        // The text holds microseconds and the store nanoseconds.
        e.vecTime.push_back(nMicros * 1000);
        e.setLength.insert(nLen);
    }
    const CLogStore store = ReadText(strLog);
    // On one thread, and cut into ranges of frames read on several.
    for (const std::size_t nMinRange : {std::size_t{1} << 20, std::size_t{7}, std::size_t{1000}}) {
        // The expected figures are the same for the three range sizes, so a period whose two
        // frames lie on either side of a cut has to be counted as well.
        SCOPED_TRACE(nMinRange);
        const LOGSTATS_T stats = ComputeLogStats(store, nullptr, -1, nMinRange);
        EXPECT_EQ(stats.m_nFrames, 5000u);
        EXPECT_EQ(stats.m_vecChannel.size(), 2u);
        ASSERT_EQ(store.m_vecPair.size(), expect.size());
        for (std::size_t i = 0; i < store.m_vecPair.size(); ++i) {
            const LOGPAIR_T& p = store.m_vecPair[i];
            // The store numbers channels itself, so the name leads back to the number used as key
            // here.
            const int nCh = store.m_vecChannel[p.m_nChannel] == "can0" ? 0 : 1;
            const Expect& e = expect.at({nCh, p.m_nId});
            const LOGPAIRSTATS_T& s = stats.m_vecPair[i];
            SCOPED_TRACE(p.m_nId);
            EXPECT_EQ(s.m_nCount, e.vecTime.size());
            EXPECT_EQ(s.m_nFirst, e.vecTime.front());
            EXPECT_EQ(s.m_nLast, e.vecTime.back());
            // Both start values give way to the first period, as a period is at least 1000 ns and
            // far below 1e300.
            double dSum = 0, dMin = 1e300, dMax = 0;
            for (std::size_t k = 1; k < e.vecTime.size(); ++k) {
                const auto d = static_cast<double>(e.vecTime[k] - e.vecTime[k - 1]);
                dSum += d, dMin = std::min(dMin, d), dMax = std::max(dMax, d);
            }
            // n frames have n - 1 periods. The variance divides by that same count, not by one
            // less: periods of 1 and 3 have mean 2, variance 1 and jitter 1.
            const double dMean = dSum / static_cast<double>(e.vecTime.size() - 1);
            double dVar = 0;
            for (std::size_t k = 1; k < e.vecTime.size(); ++k)
                dVar += std::pow(static_cast<double>(e.vecTime[k] - e.vecTime[k - 1]) - dMean, 2);
            dVar /= static_cast<double>(e.vecTime.size() - 1);
            EXPECT_NEAR(s.m_dMeanPeriod, dMean, 1e-6 * dMean);
            // The extremes are whole nanoseconds that a double holds exactly, so they compare
            // without the tolerance that mean and jitter need for rounding.
            EXPECT_EQ(s.m_dMinPeriod, dMin);
            EXPECT_EQ(s.m_dMaxPeriod, dMax);
            EXPECT_NEAR(s.m_dJitter, std::sqrt(dVar), 1e-6 * std::sqrt(dVar));
            // Runs past the 8 bytes written here up to 64, so that lengths which never occurred
            // are checked to be absent.
            for (int n = 0; n <= 64; ++n) EXPECT_EQ(s.HasLength(n), e.setLength.count(n) == 1) << n;
        }
    }
}

TEST(LogStats, FindMessagesByIdentifierAndParameterGroupAndEstimateTheLoad) {
    CDBCFileParsa db;
    // The top bit of a DBC identifier marks an extended frame: 2364539904 is 0x8CF00400, that is
    // 0x0CF00400 extended. Value 3 of VFrameFormat counts from zero and picks J1939PG.
    LoadText(db,
             "BA_DEF_ \"Baudrate\" INT 0 1000000;\nBA_DEF_ \"ProtocolType\" STRING ;\n"
             "BA_DEF_DEF_ \"ProtocolType\" \"J1939\";\nBA_DEF_ BO_ \"VFrameFormat\" ENUM "
             "\"StandardCAN\",\"ExtendedCAN\","
             "\"reserved\",\"J1939PG\";\nBA_ \"Baudrate\" 250000;\n"
             "BO_ 256 Plain: 8 ECU\n SG_ A : 0|8@1+ (1,0) [0|0] \"\" ECU\n"
             "BO_ 2364539904 Engine: 8 ECU\n SG_ B : 0|8@1+ (1,0) [0|0] \"\" ECU\n"
             "BA_ \"VFrameFormat\" BO_ 2364539904 3;\n",
             true);
    // 0x0CF00417: the parameter group of Engine (0x0CF00400) from another source address.
    const CLogStore store = ReadText(
        "(0.0) can0 100#0000000000000000\n(0.5) can0 0CF00417#0000000000000000\n(1.0) can0 7FF#00\n");
    const LOGSTATS_T stats = ComputeLogStats(store, &db);
    EXPECT_EQ(db.m_vecMsg[static_cast<std::size_t>(stats.m_vecPair[0].m_nMsg)].m_szName, "Plain");
    // Stops the test on -1, which the cast in the next line would turn into a huge index.
    ASSERT_GE(stats.m_vecPair[1].m_nMsg, 0);
    EXPECT_EQ(db.m_vecMsg[static_cast<std::size_t>(stats.m_vecPair[1].m_nMsg)].m_szName, "Engine");
    EXPECT_EQ(stats.m_vecPair[2].m_nMsg, -1);
    EXPECT_EQ(stats.m_nBitrate, 250000);
    // (47 + 64) + (67 + 64) + (47 + 8) bits in one second.
    EXPECT_NEAR(stats.m_vecChannel[0].m_dLoad, 297.0 / 250000, 1e-12);
    // A bit rate passed by the caller takes precedence over the database's 250000.
    EXPECT_EQ(ComputeLogStats(store, &db, 500000).m_nBitrate, 500000);
    // With neither a database nor a bit rate the load cannot be computed, and a negative value
    // says so.
    EXPECT_LT(ComputeLogStats(store, nullptr).m_vecChannel[0].m_dLoad, 0);
}

// The data phase of a CAN FD frame that switches its bit rate takes the
// time of the database's BaudrateCANFD, where its BusType is CAN FD.
TEST(LogStats, TimesTheDataPhaseOfRateSwitchingFramesAtItsOwnRate) {
    const std::string strDefs =
        "BA_DEF_ \"BusType\" STRING ;\nBA_DEF_ \"Baudrate\" INT 0 1000000;\n"
        "BA_DEF_ \"BaudrateCANFD\" INT 0 8000000;\nBA_DEF_DEF_ \"BusType\" \"CAN\";\n"
        "BA_DEF_DEF_ \"Baudrate\" 500000;\nBA_DEF_DEF_ \"BaudrateCANFD\" 2000000;\n";
    // 32 bytes with the rate switched, then a classic byte, a second apart.
    const CLogStore store = ReadText("(0.0) can0 100##1" + std::string(64, 'A') + "\n(1.0) can0 100#00\n");
    // Both databases have the same two rates and differ in BusType alone, which one sets to CAN FD
    // and the other leaves at its default CAN.
    CDBCFileParsa fd, classic;
    LoadText(fd, strDefs + "BA_ \"BusType\" \"CAN FD\";\n", true);
    LoadText(classic, strDefs, true);
    // (47 + 256 + 6) bits, of which 5 + 256 + 21 in the data phase, and 47 + 8.
    const LOGSTATS_T fdStats = ComputeLogStats(store, &fd);
    EXPECT_EQ(fdStats.m_nDataBitrate, 2000000);
    // 82 bits at 500000 take 164 microseconds and 282 bits at 2000000 take 141, so the bus is busy
    // for 305 microseconds of the one second.
    EXPECT_NEAR(fdStats.m_vecChannel[0].m_dLoad, (309.0 - 282 + 55) / 500000 + 282.0 / 2000000, 1e-12);
    const LOGSTATS_T classicStats = ComputeLogStats(store, &classic);
    // The default for BaudrateCANFD is still defined here, yet it must not count on a classic bus;
    // all 364 bits then run at 500000.
    EXPECT_EQ(classicStats.m_nDataBitrate, -1);
    EXPECT_NEAR(classicStats.m_vecChannel[0].m_dLoad, (309.0 + 55) / 500000, 1e-12);
}

TEST(LogStats, CountsEachBitsChanges) {
    const CLogStore store = ReadText(
        "(0.0) can0 100#0100\n(1.0) can0 100#0380\n(2.0) can0 100#0280\n"
        "(3.0) can0 200#FF\n");
    // Pair 0 is can0 with 0x100, the first to appear. The frame of 0x200 belongs to another pair
    // and must add nothing.
    const std::vector<uint32_t> vec = CountBitChanges(store, 0);
    // There is a counter for each bit of 64 bytes, however short the payload, at index byte * 8 +
    // bit with bit 0 the lowest. The first frame has no predecessor and counts no change.
    std::vector<uint32_t> expect(512);
    expect[1] = 1;      // byte 0, bit 1: 01 -> 03
    expect[0] = 1;      // byte 0, bit 0: 03 -> 02
    expect[8 + 7] = 1;  // byte 1, bit 7: 00 -> 80
    EXPECT_EQ(vec, expect);
}

}  // namespace
