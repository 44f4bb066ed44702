// Signal series against the decoder's values, multiplexed signals, and the
// min/max pyramid against a plain scan.
#include <random>

#include "FrameDecoder.h"
#include "SignalSeries.h"
#include "TestUtil.h"
#include "TraceTestUtil.h"

namespace {

// Compares signal series with slower, simpler ways to the same answer. BuildSignalSeries is held
// against CFrameDecoder run over the same random frames, for the signals of this database, which
// mix byte orders, signs, a 64-bit value and multiplexing. The pyramid behind Range and Query is
// held against a copy of the series that has none and has to scan. Values are compared exactly,
// without a tolerance, and the random seeds are fixed.
const char kDbc[] =
    "BU_: ECU\n"
    "BO_ 256 Mixed: 12 ECU\n"
    " SG_ Speed : 0|16@1+ (0.01,-40) [0|0] \"km/h\" ECU\n"
    " SG_ Torque : 23|12@0- (0.5,0) [0|0] \"Nm\" ECU\n"
    " SG_ Wide : 24|64@1+ (1,0) [0|0] \"\" ECU\n"
    " SG_ Level : 88|8@1- (1,0) [0|0] \"\" ECU\n"
    "BO_ 512 Muxed: 8 ECU\n"
    " SG_ Mode M : 0|8@1+ (1,0) [0|0] \"\" ECU\n"
    " SG_ Temp m1 : 8|16@1- (0.1,0) [0|0] \"\" ECU\n"
    " SG_ Volt m2 : 8|16@1+ (0.001,0) [0|0] \"\" ECU\n";

TEST(SignalSeries, MatchesTheDecoderFrameByFrame) {
    CDBCFileParsa db;
    LoadText(db, kDbc, true);
    std::mt19937 rng(11);
    std::string strLog;
    char buf[200];
    for (int i = 0; i < 2000; ++i) {
        std::string strData;
        // Muxed frames get 0 to 8 bytes, so even the mode byte may be missing. Mixed frames get
        // 12, or 6 one time in five, which still holds Speed and Torque but cuts off Wide (bytes 3
        // to 10) and Level (byte 11).
        const bool bMuxed = rng() % 2;
        // Some frames too short for the later signals.
        const int nLen = bMuxed ? static_cast<int>(rng() % 9) : (rng() % 5 == 0 ? 6 : 12);
        for (int b = 0; b < nLen; ++b) {
            // The mode byte is kept to 0, 1 or 2: 1 selects Temp, 2 selects Volt and 0 neither of
            // them.
            std::snprintf(buf, sizeof buf, "%02X",
                          static_cast<unsigned>(b == 0 && bMuxed ? rng() % 3 : rng() % 256));
            strData += buf;
        }
        // Twelve bytes exceed a classic frame, so these are written in the CAN FD form with ##.
        // Channels alternate, which gives both messages frames on two channels and therefore two
        // pairs.
        std::snprintf(buf, sizeof buf, "(%d.%03d) can%d %03X%s%s\n", i / 1000, i % 1000, i % 2,
                      bMuxed ? 0x200 : 0x100, nLen > 8 ? "##0" : "#", strData.c_str());
        strLog += buf;
    }
    const CLogStore store = ReadText(strLog);
    CFrameDecoder decoder(db);
    DECODEDFRAME_T frame;
    for (std::size_t nSig = 0; nSig < db.m_vecSig.size(); ++nSig) {
        const DBCSIG_T& sig = db.m_vecSig[nSig];
        SCOPED_TRACE(sig.m_szName.str());
        // One series serves all three builds of a signal, so a build has to replace what the one
        // before it left, or the comparison would find extra samples.
        CSignalSeries series;
        std::string strError;
        // Every channel, then one; built on one thread, and in ranges on several.
        for (const auto& [nPair, nMinRange] :
             {std::pair{-1, std::size_t{1} << 20}, std::pair{-1, std::size_t{7}},
              std::pair{static_cast<int>(PairsOfMessage(store, db, sig.m_nMsg)[0]), std::size_t{1} << 20}}) {
            const bool bOk =
                BuildSignalSeries(store, db, static_cast<int>(nSig), nPair, series, strError, nMinRange);
            ASSERT_TRUE(bOk) << strError;
            std::vector<std::pair<int64_t, double>> expect;
            const std::vector<uint32_t> vecPair = PairsOfMessage(store, db, sig.m_nMsg);
            for (const LOGFRAME_T& f : store.m_vecFrame) {
                // A negative nPair takes the frames of all pairs that carry the message, otherwise
                // those of the given pair alone.
                const bool bMine = nPair < 0 ? std::count(vecPair.begin(), vecPair.end(), f.m_nPair) > 0
                                             : f.m_nPair == static_cast<uint32_t>(nPair);
                if (!bMine) continue;
                decoder.Decode(sig.m_nMsg, store.Payload(f), f.m_nLength, frame);
                // The decoded frame holds just its own message's signals, so the index is taken
                // relative to the first of them: Temp, second in Muxed, is at 1.
                const DECODEDSIG_T& d =
                    frame.m_vecSig[nSig - static_cast<std::size_t>(
                                              db.m_vecMsg[static_cast<std::size_t>(sig.m_nMsg)].m_nFirstSig)];
                // A signal that is not active in a frame, be it for the mode or a short payload,
                // yields no sample at all, not a zero.
                if (d.IsActive()) expect.emplace_back(f.m_nTime, d.m_dPhysical);
            }
            std::vector<std::pair<int64_t, double>> got;
            for (std::size_t i = 0; i < series.size(); ++i)
                got.emplace_back(series.m_vecTime[i], series.m_vecValue[i]);
            EXPECT_EQ(got, expect);
            // Keeps two empty lists from passing as equal. The rarest case, Temp or Volt on one
            // channel, expects about 2000 / 2 / 2 / 3 * 6 / 9 = 111 samples.
            EXPECT_GT(got.size(), 40u);
        }
    }
}

TEST(SignalSeries, PyramidAnswersAsAPlainScan) {
    std::mt19937 rng(5);
    CSignalSeries series;
    int64_t t = 0;
    for (int i = 0; i < 100000; ++i) {
        t += 1 + static_cast<int64_t>(rng() % 1000);
        series.m_vecTime.push_back(t);
        // The inner cast makes the remainder signed before 10000 is taken off; unsigned, a small
        // remainder would wrap to a huge value.
        series.m_vecValue.push_back(static_cast<double>(static_cast<int>(rng() % 20001) - 10000));
    }
    // The copy has to be taken before BuildPyramid, or both sides would answer from the same
    // pyramid.
    CSignalSeries plain = series;  // without a pyramid: a scan
    series.BuildPyramid();
    for (int nCase = 0; nCase < 200; ++nCase) {
        std::size_t a = rng() % series.size(), b = rng() % series.size();
        if (a > b) std::swap(a, b);
        // Range takes a half-open range, so the step makes it hold at least one sample (a = b = 5
        // becomes 5 to 6) and lets it reach the last one.
        ++b;
        double dMin, dMax, dMin2, dMax2;
        series.Range(a, b, dMin, dMax);
        plain.Range(a, b, dMin2, dMax2);
        ASSERT_EQ(dMin, dMin2) << a << " " << b;
        ASSERT_EQ(dMax, dMax2) << a << " " << b;
    }
    // From one column over all samples to 5000 columns of about 20 samples each.
    for (int nColumns : {1, 7, 640, 5000}) {
        const int64_t nFrom = series.m_vecTime[1234], nTo = series.m_vecTime[98765];
        std::vector<SERIESCOLUMN_T> cols, cols2;
        series.Query(nFrom, nTo, nColumns, cols);
        plain.Query(nFrom, nTo, nColumns, cols2);
        ASSERT_EQ(cols.size(), static_cast<std::size_t>(nColumns));
        uint64_t nCount = 0;
        for (std::size_t c = 0; c < cols.size(); ++c) {
            nCount += cols[c].m_nCount;
            EXPECT_EQ(cols[c].m_nCount, cols2[c].m_nCount);
            EXPECT_EQ(cols[c].m_dMin, cols2[c].m_dMin);
            EXPECT_EQ(cols[c].m_dMax, cols2[c].m_dMax);
            EXPECT_EQ(cols[c].m_dFirst, cols2[c].m_dFirst);
        }
        // The end time is excluded, so samples 1234 to 98764 remain. Their sum over the columns
        // shows that none is lost or counted twice at a column's edge.
        EXPECT_EQ(nCount, 98765u - 1234u);
    }
}

}  // namespace
