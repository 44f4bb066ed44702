// Encoding a signal's value into a frame: round trips through the decoder for
// every layout, rounding, exact 64-bit integers, value description texts, and
// the values that are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "BitField.h"
#include "FrameDecoder.h"
#include "SignalEncoder.h"
#include "TestUtil.h"

namespace {

// One message per signal, numbered from 0, each of nBytes bytes.
struct OneSignal {
    // Ends after the range, because MessagesOf adds the empty unit and the receiver.
    const char* pszSignal;  // what follows "SG_ S : "
    // 0 writes no SIG_VALTYPE_ line and leaves an integer; 1 makes the signal a 32-bit float and 2
    // a 64-bit double.
    int nValType;
};

// Message i holds only the signal at vec[i], so the tests use the same index for the message and
// for its signal in the database. The value types are collected apart and follow all messages, and
// strTail comes last, so both can refer to any message by its number.
std::string MessagesOf(const std::vector<OneSignal>& vec, int nBytes, const std::string& strTail = "") {
    std::string s = "BU_: ECU\n", strTypes;
    for (std::size_t i = 0; i < vec.size(); ++i) {
        s += "BO_ " + std::to_string(i) + " M" + std::to_string(i) + ": " + std::to_string(nBytes) + " ECU\n";
        s += " SG_ S : " + std::string(vec[i].pszSignal) + " \"\" ECU\n";
        if (vec[i].nValType)
            strTypes +=
                "SIG_VALTYPE_ " + std::to_string(i) + " S : " + std::to_string(vec[i].nValType) + ";\n";
    }
    return s + strTypes + strTail;
}

TEST(SignalEncoder, RoundTripsThroughTheDecoder) {
    const std::vector<OneSignal> vecSig = {
        {"0|1@1+ (1,0) [0|0]", 0},      {"7|1@0+ (1,0) [0|0]", 0},         {"3|7@1- (0.5,0) [0|0]", 0},
        {"5|7@0- (1,3) [0|0]", 0},      {"0|8@1+ (0.1,-40) [0|0]", 0},     {"12|8@0+ (1,0) [0|0]", 0},
        {"5|13@1- (0.25,0) [0|0]", 0},  {"20|13@0+ (0.01,-100) [0|0]", 0}, {"3|32@1+ (1,0) [0|0]", 0},
        {"30|32@0- (1,0) [0|0]", 0},    {"0|32@1- (1,0) [0|0]", 1},        {"7|32@0- (1,0) [0|0]", 1},
        {"0|64@1- (1,0) [0|0]", 2},     {"7|64@0- (1,0) [0|0]", 2},        {"1|63@1+ (1,0) [0|0]", 0},
        {"62|63@0- (1,0) [0|0]", 0},    {"0|64@1+ (1,0) [0|0]", 0},        {"7|64@0- (3,-7) [0|0]", 0},
        {"500|12@1+ (0.5,0) [0|0]", 0}, {"455|64@0- (1,0) [0|0]", 0},
    };
    CDBCFileParsa db;
    // 64 bytes are needed by the last two signals: 12 bits from bit 500 end at bit 511, the last
    // one of the frame.
    ASSERT_EQ(LoadText(db, MessagesOf(vecSig, 64), true).nResult, 1);
    CFrameDecoder decoder(db);
    DECODEDFRAME_T frame;
    // The fixed seed gives the same frames and values on every run, so a failure can be repeated.
    std::mt19937_64 random(15);
    for (std::size_t i = 0; i < vecSig.size(); ++i) {
        const DBCSIG_T& sig = db.m_vecSig[i];
        const BitField field{sig.m_nStartBit, sig.m_nBitLen, sig.m_nByteOrder != 0};
        const std::string strSig = vecSig[i].pszSignal;
        for (int n = 0; n < 200; ++n) {
            // Random bytes around the signal make a stray write visible, which a frame of zeros
            // could hide. The copy is what the frame must return to at the end of the round.
            uint8_t aData[64], aBefore[64];
            for (uint8_t& b : aData) b = static_cast<uint8_t>(random());
            std::copy(std::begin(aData), std::end(aData), aBefore);
            uint64_t nOld = 0;
            // Keeps the signal's own bits from before the first write; they are put back at the
            // end of the round.
            ASSERT_TRUE(ReadBits(aData, sizeof aData, field, nOld));
            // A raw value within the signal's bits, extremes included.
            uint64_t nRaw = random();
            // The first four rounds alternate between no bits and all bits set. The fifth sets the
            // top bit alone, the minimum of a signed 64-bit signal; for shorter signals the mask
            // below turns it into 0.
            if (n < 4) nRaw = n % 2 ? ~uint64_t{0} : 0;
            if (n == 4) nRaw = uint64_t{1} << 63;
            // The test for 64 is needed because shifting a 64-bit value by 64 is undefined.
            if (sig.m_nBitLen < 64) nRaw &= (uint64_t{1} << sig.m_nBitLen) - 1;
            // A signed integer travels as a sign-extended 64-bit value, so 0x40 in 7 bits becomes
            // -64. Floats are also declared with '-', but their raw value is a bit pattern and
            // must stay as it is.
            if (sig.m_nValueType && sig.m_nSigValType == 0)
                nRaw = static_cast<uint64_t>(SignExtend(nRaw, sig.m_nBitLen));
            CEngineText error;
            ASSERT_TRUE(EncodeRaw(db, static_cast<int>(i), nRaw, aData, sizeof aData, error))
                << strSig << ": " << error.English();
            decoder.Decode(static_cast<int>(i), aData, sizeof aData, frame);
            const DECODEDSIG_T d = frame.m_vecSig[0];
            ASSERT_TRUE(d.IsActive()) << strSig;
            // Raw values are compared as bits, which also works for a NaN, where comparing the
            // numbers would fail.
            EXPECT_EQ(d.m_nRaw, sig.m_nSigValType == 1 ? nRaw & 0xFFFFFFFF : nRaw) << strSig;

            // The physical value as shown, typed back, gives the same raw
            // value (a double's to 15 digits: nearly).
            std::string strPhysical;
            AppendPhysicalText(strPhysical, frame, d);
            // The text is encoded into a second copy, so aData still holds the first result when
            // the old bits are put back.
            uint8_t aAgain[64];
            std::copy(std::begin(aData), std::end(aData), aAgain);
            ENCODEDVALUE_T enc;
            // All bits set is a NaN in both float layouts. Its text must still be accepted, but it
            // need not give back the same bits.
            const bool bNumber = std::isfinite(d.m_dPhysical);
            ASSERT_TRUE(EncodeText(db, static_cast<int>(i), strPhysical, aAgain, sizeof aAgain, enc, error))
                << strSig << " " << strPhysical << ": " << error.English();
            // A double can need 17 digits, so 15 only bring it back nearly. A 32-bit float needs 9
            // at most and an integer's text is exact, so those must return the same raw value
            // without rounding.
            if (d.m_kind == SigValueKind::float64 && bNumber) {
                const double dAgain = std::bit_cast<double>(enc.m_nRaw);
                EXPECT_NEAR(dAgain, d.RawNumber(), std::fabs(d.RawNumber()) * 1e-14)
                    << strSig << " " << strPhysical;
            } else if (bNumber) {
                EXPECT_EQ(enc.m_nRaw, d.m_nRaw) << strSig << " " << strPhysical;
                EXPECT_FALSE(enc.m_bRounded) << strSig << " " << strPhysical;
            }

            // The old raw value back restores every byte: no other bit moved.
            ASSERT_TRUE(EncodeRaw(db, static_cast<int>(i),
                                  sig.m_nValueType && sig.m_nSigValType == 0
                                      ? static_cast<uint64_t>(SignExtend(nOld, sig.m_nBitLen))
                                      : nOld,
                                  aData, sizeof aData, error));
            // Had either write to aData changed a neighbouring bit, putting the signal's old value
            // back would not have repaired it.
            EXPECT_TRUE(std::equal(std::begin(aData), std::end(aData), aBefore)) << strSig;
        }
    }
}

TEST(SignalEncoder, RoundsRefusesAndReadsValueTexts) {
    const std::vector<OneSignal> vecSig = {
        {"0|8@1- (0.1,0) [0|0]", 0},     // 0
        {"0|64@1+ (1,0) [0|0]", 0},      // 1
        {"0|16@1+ (2,1) [0|0]", 0},      // 2
        {"0|16@1+ (0,5) [0|0]", 0},      // 3
        {"0|32@1- (1,0) [0|0]", 1},      // 4
        {"0|64@1- (1,0) [0|0]", 2},      // 5
        {"0|3@1- (1,0) [0|0]", 0},       // 6
        {"8|13@1+ (1,0) [0|0]", 0},      // 7
        {"0|72@1+ (1,0) [0|0]", 0},      // 8
        {"0|16@1+ (-0.5,10) [0|0]", 0},  // 9
    };
    // Raw 9 lies outside the -4 to 3 that three signed bits hold, so "Ninth" is found as a text
    // and then refused for its value.
    const std::string strTail = "VAL_ 6 S -1 \"Reverse\" 0 \"Neutral\" 3 \"Third\" 9 \"Ninth\" ;\n";
    CDBCFileParsa db;
    ASSERT_EQ(LoadText(db, MessagesOf(vecSig, 9, strTail), true).nResult, 1);
    struct Case {
        int nSig;
        const char* pszText;
        const char* pszRawOrError;  // the raw value written (hex bits for floats), or the error
        // True when the raw value written does not stand for exactly the number typed: 8 with
        // factor 2 and offset 1 is raw 3.5, stored as 4, which reads back as 9. Refused values
        // don't use it.
        bool bRounded;
    } cases[] = {
        {0, "12.34", "123", true},
        {0, " 0.3 ", "3", false},  // 2.9999999999999996 in binary, but 3
        {0, "-0.05", "-1", true},  // halves away from zero
        {0, "12.7", "127", false},
        {0, "-12.8", "-128", false},
        {0, "12.8", "12.8 does not fit: the signal holds -12.8 to 12.7 (raw -128 to 127)", false},
        {0, "nan", "nan is not a value an integer signal holds", false},
        {0, "abc", "'abc' is neither a number nor one of the signal's value descriptions", false},
        {1, "18446744073709551615", "18446744073709551615", false},
        {1, "+9007199254740993", "9007199254740993", false},  // 2^53 + 1: no double holds it
        {1, "18446744073709551616",
         "18446744073709551616 does not fit: the signal holds 0 to 1.84467440737096e+19 (raw 0 to "
         "18446744073709551615)",
         false},
        {1, "-1",
         "-1 does not fit: the signal holds 0 to 1.84467440737096e+19 (raw 0 to 18446744073709551615)",
         false},
        {2, "7", "3", false},
        {2, "8", "4", true},  // raw 3.5
        {2, "7.5", "3", true},
        {3, "5", "0", false},
        {3, "6", "6 does not fit: the signal's factor is 0, so its value is always 5", false},
        {4, "1.5", "0x3FC00000", false},
        {4, "0.1", "0x3DCCCCCD", true},  // the float nearest 0.1
        {4, "-inf", "0xFF800000", false},
        {4, "1e39", "1e+39 does not fit: the signal holds -3.40282346638529e+38 to 3.40282346638529e+38",
         false},
        {5, "0.1", "0x3FB999999999999A", false},
        {6, "Reverse", "-1", false},
        {6, "THIRD", "3", false},  // case aside when nothing matches exactly
        {6, "Ninth", "'Ninth' (raw 9) does not fit: the signal holds -4 to 3 (raw -4 to 3)", false},
        {6, "Park", "'Park' is neither a number nor one of the signal's value descriptions", false},
        {7, "1", "the signal needs 3 bytes; the frame has 2", false},
        {8, "1", "a signal longer than 64 bits is not set from a number", false},
        {9, "0", "20", false},  // a negative factor
        {9, "-32757.5", "65535", false},
        {9, "11", "11 does not fit: the signal holds -32757.5 to 10 (raw 0 to 65535)", false},
    };
    for (const Case& c : cases) {
        uint8_t aData[9] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
        // Signal 7 covers bits 8 to 20 and so needs three bytes; it is given two to provoke the
        // refusal.
        const std::size_t nBytes = c.nSig == 7 ? 2 : sizeof aData;
        ENCODEDVALUE_T enc;
        CEngineText error;
        const std::string strWhere = std::to_string(c.nSig) + " " + c.pszText;
        if (!EncodeText(db, c.nSig, c.pszText, aData, nBytes, enc, error)) {
            EXPECT_EQ(error.English(), c.pszRawOrError) << strWhere;
            // A refused value must leave the first byte of the frame with its fill pattern.
            EXPECT_EQ(aData[0], 0xAA) << strWhere;
            continue;
        }
        const DBCSIG_T& sig = db.m_vecSig[static_cast<std::size_t>(c.nSig)];
        uint64_t nBits = 0;
        ASSERT_TRUE(ReadBits(aData, nBytes, {sig.m_nStartBit, sig.m_nBitLen, sig.m_nByteOrder != 0}, nBits));
        // ReadBits gives the field without sign extension, while a negative raw value has its
        // upper bits set. For -1 in 8 bits both sides become 0xFF after the mask; a 64-bit value
        // needs none.
        EXPECT_EQ(nBits, sig.m_nBitLen < 64 ? enc.m_nRaw & ((uint64_t{1} << sig.m_nBitLen) - 1) : enc.m_nRaw)
            << strWhere;
        char szHex[24];
        std::snprintf(szHex, sizeof szHex, "0x%llX", static_cast<unsigned long long>(enc.m_nRaw));
        // Floats are compared as hex bits, so 1.5 is 0x3FC00000. A signed raw value is read as
        // int64_t first, or -1 would print as 18446744073709551615.
        const std::string strRaw = sig.m_nSigValType  ? szHex
                                   : sig.m_nValueType ? std::to_string(static_cast<int64_t>(enc.m_nRaw))
                                                      : std::to_string(enc.m_nRaw);
        EXPECT_EQ(strRaw, c.pszRawOrError) << strWhere;
        EXPECT_EQ(enc.m_bRounded, c.bRounded) << strWhere;
    }
}

}  // namespace
