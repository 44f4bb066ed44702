// Decoding frames: raw and physical values of every layout, value
// descriptions and ranges, multiplexing, the message of an identifier, and
// the texts the values are shown in.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "FrameDecoder.h"
#include "TestUtil.h"

namespace {

std::vector<uint8_t> Hex(std::string_view strHex) {
    if (strHex.empty()) return {};
    FrameLine f;
    CEngineText error;
    EXPECT_TRUE(ParseFrameLine(strHex, FrameLineIds::optional, f, error))
        << strHex << ": " << error.English();
    return {f.aData, f.aData + f.nLength};
}

std::string Raw(const DECODEDFRAME_T& frame, const DECODEDSIG_T& d) {
    std::string s;
    AppendRawText(s, frame, d);
    return s;
}

std::string Physical(const DECODEDFRAME_T& frame, const DECODEDSIG_T& d) {
    std::string s;
    AppendPhysicalText(s, frame, d);
    return s;
}

TEST(FrameDecoder, ValuesOfEveryLayout) {
    struct Case {
        const char* pszSignal;  // what follows "SG_ S : "
        int nValType;           // SIG_VALTYPE_, 0 for none
        int nBytes;             // payload size: zeros, with pszBytes from byte nAt on
        int nAt;
        const char* pszBytes;
        const char* pszRaw;  // empty: not present
        const char* pszPhysical;
        bool bInRange;
    } cases[] = {
        // Lengths 1 and 7, both byte orders, unsigned and signed.
        {"0|1@1+ (1,0) [0|1] \"\"", 0, 8, 0, "01", "1", "1", true},
        {"7|1@0+ (1,0) [0|1] \"\"", 0, 8, 0, "80", "1", "1", true},
        {"1|7@1- (2,1) [0|0] \"\"", 0, 8, 0, "FE", "-1", "-1", true},
        {"6|7@0- (1,0) [0|0] \"\"", 0, 8, 0, "7E", "-2", "-2", true},
        // 8 bits; a physical value past the maximum is marked.
        {"0|8@1+ (0.1,0) [0|25] \"\"", 0, 8, 0, "FF", "255", "25.5", false},
        {"8|8@1+ (0.1,0) [0|25.5] \"\"", 0, 8, 1, "FF", "255", "25.5", true},
        {"0|8@1- (0.5,-10) [-70|-10] \"\"", 0, 8, 0, "80", "-128", "-74", false},
        // 13 bits across three bytes, both byte orders.
        {"4|13@1+ (1,0) [0|0] \"\"", 0, 8, 0, "50 34 01", "4933", "4933", true},
        {"3|13@0+ (1,0) [0|0] \"\"", 0, 8, 0, "0A BC 80", "5497", "5497", true},
        // 32 bits.
        {"0|32@1- (1,0) [0|0] \"\"", 0, 8, 0, "FE FF FF FF", "-2", "-2", true},
        {"7|32@0+ (1,0) [0|0] \"\"", 0, 8, 0, "12 34 56 78", "305419896", "305419896", true},
        // IEEE float and double, both byte orders, scaled.
        {"0|32@1- (1,0) [0|0] \"\"", 1, 8, 0, "00 00 C0 3F", "1.5", "1.5", true},
        {"7|32@0- (2,1) [0|3] \"\"", 1, 8, 0, "3F C0 00 00", "1.5", "4", false},
        {"0|64@1- (1,0) [0|0] \"\"", 2, 8, 0, "00 00 00 00 00 00 04 C0", "-2.5", "-2.5", true},
        {"7|64@0- (1,0) [0|0] \"\"", 2, 8, 0, "C0 04 00 00 00 00 00 00", "-2.5", "-2.5", true},
        {"0|32@1+ (1,0) [0|0] \"\"", 1, 8, 0, "00 00 C0 7F", "nan", "nan", true},
        // A float declared with a length other than 32 bits reads as an integer.
        {"0|16@1+ (1,0) [0|0] \"\"", 1, 8, 0, "01 02", "513", "513", true},
        // 63 and 64 bits, exact whatever a double keeps.
        {"1|63@1+ (1,0) [0|0] \"\"", 0, 8, 0, "FE FF FF FF FF FF FF FF", "9223372036854775807",
         "9223372036854775807", true},
        {"6|63@0- (1,0) [0|0] \"\"", 0, 8, 0, "40", "-4611686018427387904", "-4611686018427387904", true},
        {"0|64@1+ (2,1) [0|0] \"\"", 0, 8, 0, "FF FF FF FF FF FF FF FF", "18446744073709551615",
         "36893488147419103231", true},
        {"7|64@0- (1,0) [0|0] \"\"", 0, 8, 0, "80 00 00 00 00 00 00 01", "-9223372036854775807",
         "-9223372036854775807", true},
        // The last bytes of a CAN FD frame.
        {"500|12@1+ (1,0) [0|0] \"\"", 0, 64, 62, "30 AB", "2739", "2739", true},
        {"503|16@0+ (1,0) [0|0] \"\"", 0, 64, 62, "12 34", "4660", "4660", true},
        // Past the bytes given: not present, whatever the length.
        {"56|8@1+ (1,0) [0|0] \"\"", 0, 4, 0, "11 22 33 44", "", "", true},
        {"7|64@0+ (1,0) [0|0] \"\"", 0, 7, 0, "11", "", "", true},
        {"500|12@1+ (1,0) [0|0] \"\"", 0, 63, 0, "", "", "", true},
    };
    std::string strText = "BU_: ECU\n";
    std::string strValTypes;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string strId = std::to_string(256 + i);
        strText +=
            "BO_ " + strId + " M" + std::to_string(i) + ": " + std::to_string(cases[i].nBytes) + " ECU\n";
        strText += " SG_ S : " + std::string(cases[i].pszSignal) + " ECU\n";
        if (cases[i].nValType)
            strValTypes += "SIG_VALTYPE_ " + strId + " S : " + std::to_string(cases[i].nValType) + ";\n";
    }
    CDBCFileParsa db;
    ASSERT_EQ(LoadText(db, strText + strValTypes, true).nResult, 1);
    CFrameDecoder decoder(db);
    DECODEDFRAME_T frame;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        std::vector<uint8_t> vecData(static_cast<std::size_t>(c.nBytes));
        std::vector<uint8_t> vecBytes = Hex(c.pszBytes);
        std::copy(vecBytes.begin(), vecBytes.end(), vecData.begin() + c.nAt);
        const int nMsg = decoder.FindMessage(static_cast<uint32_t>(256 + i), false);
        ASSERT_GE(nMsg, 0) << c.pszSignal;
        decoder.Decode(nMsg, vecData.data(), vecData.size(), frame);
        ASSERT_EQ(frame.m_vecSig.size(), 1u) << c.pszSignal;
        const DECODEDSIG_T& d = frame.m_vecSig[0];
        if (!*c.pszRaw) {
            EXPECT_EQ(d.m_state, SigState::notPresent) << c.pszSignal;
            continue;
        }
        ASSERT_EQ(d.m_state, SigState::active) << c.pszSignal;
        EXPECT_EQ(Raw(frame, d), c.pszRaw) << c.pszSignal;
        EXPECT_EQ(Physical(frame, d), c.pszPhysical) << c.pszSignal;
        EXPECT_EQ(d.m_bInRange, c.bInRange) << c.pszSignal;
    }
}

TEST(FrameDecoder, ValueDescriptionsUnitsAndLongSignals) {
    CDBCFileParsa db;
    ASSERT_EQ(LoadText(db, R"(BU_: ECU
BO_ 16 Gear: 8 ECU
 SG_ Gear : 0|3@1- (1,0) [-1|3] "" ECU
 SG_ Level : 8|16@1+ (0.01,-100) [-100|0] "%" ECU
BO_ 2566844926 Ident: 32 ECU
 SG_ Vin : 0|136@1+ (1,0) [0|0] "" ECU
 SG_ Tail : 143|72@0+ (1,0) [0|0] "" ECU
VAL_ 16 Gear -1 "Reverse" 0 "Neutral" 3 "Third" 0 "Idle" ;
)",
                       true)
                  .nResult,
              1);
    CFrameDecoder decoder(db);
    DECODEDFRAME_T frame;

    // The first description of a value counts; a value without one has no text.
    struct Case {
        const char* pszBytes;
        const char* pszGear;
        const char* pszLevel;
        bool bLevelInRange;
    } cases[] = {
        {"07 10 27", "Reverse", "0", true},  // 10000 × 0.01 − 100: exactly the maximum
        {"00 11 27", "Neutral", "0.01", false}, {"03 2C 01", "Third", "-97", true},
        {"02 00 00", "", "-100", true},         {"05 8A 02", "", "-93.5", true},  // −3: no text
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> vec = Hex(c.pszBytes);
        decoder.Decode(0, vec.data(), vec.size(), frame);
        ASSERT_EQ(frame.m_vecSig.size(), 2u);
        EXPECT_EQ(frame.m_vecSig[0].m_strValueText, c.pszGear) << c.pszBytes;
        EXPECT_EQ(Physical(frame, frame.m_vecSig[1]), c.pszLevel) << c.pszBytes;
        EXPECT_EQ(frame.m_vecSig[1].m_bInRange, c.bLevelInRange) << c.pszBytes;
    }

    // Longer than 64 bits: the bytes, as text when every one is printable.
    const int nIdent = decoder.FindMessage(0x18FEF1FE, true);
    ASSERT_EQ(nIdent, 1);
    std::vector<uint8_t> vec(32);
    std::memcpy(vec.data(), "1HGCM82633A004352", 17);
    const uint8_t aTail[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09};
    std::memcpy(vec.data() + 17, aTail, sizeof aTail);
    decoder.Decode(nIdent, vec.data(), vec.size(), frame);
    ASSERT_EQ(frame.m_vecSig.size(), 2u);
    EXPECT_EQ(frame.m_vecSig[0].m_kind, SigValueKind::bytes);
    EXPECT_EQ(Physical(frame, frame.m_vecSig[0]), "1HGCM82633A004352");
    EXPECT_EQ(Raw(frame, frame.m_vecSig[0]), "0x314847434D383236333341303034333532");
    // Big-endian from bit 143 (byte 17, bit 7) through byte 25: the bytes as they stand.
    EXPECT_EQ(Physical(frame, frame.m_vecSig[1]), "0x010203040506070809");
    // One byte short of the last.
    decoder.Decode(nIdent, vec.data(), 25, frame);
    EXPECT_EQ(frame.m_vecSig[1].m_state, SigState::notPresent);
}

TEST(FrameDecoder, AListThatRepeatsItsValuesKeepsTheFirstDescriptionOfEach) {
    // Far longer than the decoder reads before it cuts repeats out, in an
    // order that is neither rising nor falling; value 300 comes last only.
    std::string strList;
    for (int i = 0; i < 200000; ++i) {
        const int nValue = (i * 7) % 256;
        strList += " " + std::to_string(nValue) + (i < 256 ? " \"first" : " \"later") +
                   std::to_string(nValue) + "\"";
    }
    strList += " 300 \"last\" ;";
    CDBCFileParsa db;
    ASSERT_EQ(
        LoadText(db, "BU_: ECU\nBO_ 16 M: 8 ECU\n SG_ S : 0|16@1+ (1,0) [0|0] \"\" ECU\nVAL_ 16 S" + strList,
                 true)
            .nResult,
        1);
    CFrameDecoder decoder(db);
    DECODEDFRAME_T frame;
    const std::pair<const char*, const char*> cases[] = {
        {"00 00", "first0"}, {"07 00", "first7"}, {"FF 00", "first255"}, {"2C 01", "last"}, {"2D 01", ""}};
    for (const auto& [pszBytes, pszText] : cases) {
        std::vector<uint8_t> vec = Hex(pszBytes);
        decoder.Decode(0, vec.data(), vec.size(), frame);
        ASSERT_EQ(frame.m_vecSig.size(), 1u);
        EXPECT_EQ(frame.m_vecSig[0].m_strValueText, pszText) << pszBytes;
    }
}

TEST(FrameDecoder, MultiplexorsSelectTheirSignals) {
    CDBCFileParsa db;
    ASSERT_EQ(LoadText(db, R"(BU_: ECU
BO_ 512 Plain: 8 ECU
 SG_ A m1 : 8|8@1+ (1,0) [0|0] "" ECU
 SG_ Mode M : 0|8@1+ (1,0) [0|0] "" ECU
 SG_ B m2 : 8|16@1+ (1,0) [0|0] "" ECU
 SG_ Always : 56|8@1+ (1,0) [0|0] "" ECU
BO_ 513 Nested: 8 ECU
 SG_ Sel M : 0|4@1+ (1,0) [0|0] "" ECU
 SG_ Sub m1M : 4|4@1+ (1,0) [0|0] "" ECU
 SG_ Leaf m3M : 8|8@1+ (1,0) [0|0] "" ECU
 SG_ Wide m0 : 16|8@1+ (1,0) [0|0] "" ECU
 SG_ Orphan m0 : 24|8@1+ (1,0) [0|0] "" ECU
BO_ 514 NoMux: 8 ECU
 SG_ Lost m1 : 0|8@1+ (1,0) [0|0] "" ECU
SG_MUL_VAL_ 513 Sub Sel 1-2, 5-5;
SG_MUL_VAL_ 513 Leaf Sub 3-3;
SG_MUL_VAL_ 513 Wide Sel 0-0, 8-15;
SG_MUL_VAL_ 513 Orphan Leaf 0-255;
)",
                       true)
                  .nResult,
              1);
    CFrameDecoder decoder(db);
    DECODEDFRAME_T frame;
    auto States = [&](int nMsg, std::string_view strBytes) {
        std::vector<uint8_t> vec = Hex(strBytes);
        decoder.Decode(nMsg, vec.data(), vec.size(), frame);
        std::string s;
        for (const DECODEDSIG_T& d : frame.m_vecSig)
            s += d.m_state == SigState::active ? 'A' : d.m_state == SigState::inactive ? '-' : 'x';
        return s;
    };
    // Signals in file order: A Mode B Always / Sel Sub Leaf Wide Orphan.
    EXPECT_EQ(States(0, "01 05 00 00 00 00 00 09"), "AA-A");
    EXPECT_EQ(States(0, "02 05 00 00 00 00 00 09"), "-AAA");
    EXPECT_EQ(States(0, "03 05 00 00 00 00 00 09"), "-A-A");
    EXPECT_EQ(States(0, "02"), "-Axx");            // B reaches past the one byte given
    EXPECT_EQ(States(0, ""), "-x-x");              // without its multiplexor nothing multiplexed is there
    EXPECT_EQ(States(1, "32 00 00 00"), "AAA-A");  // Sel 2, Sub 3: Leaf, and Orphan under it
    EXPECT_EQ(States(1, "33 00 00 00"), "A----");  // Sel 3 selects no Sub, so no Leaf either
    EXPECT_EQ(States(1, "45 00 00 00"), "AA---");  // Sub 4
    EXPECT_EQ(States(1, "09 00 00 00"), "A--A-");
    EXPECT_EQ(States(1, "32"), "AAx--");  // Leaf past the byte given hides Orphan
    EXPECT_EQ(States(2, "01"), "-");      // multiplexed without a multiplexor: never there

    // The same rule as the database's own, for every value of both multiplexors.
    for (int nByte = 0; nByte < 256; ++nByte) {
        const uint8_t aData[8] = {static_cast<uint8_t>(nByte), 3};
        decoder.Decode(1, aData, sizeof aData, frame);
        for (const DECODEDSIG_T& d : frame.m_vecSig) {
            const bool bActive = db.IsSignalActive(d.m_nSig, [&](int nMux) -> int64_t {
                const int nAt = nMux - db.m_vecMsg[1].m_nFirstSig;
                return static_cast<int64_t>(frame.m_vecSig[static_cast<std::size_t>(nAt)].m_nRaw);
            });
            EXPECT_EQ(d.IsActive(), bActive) << db.m_vecSig[d.m_nSig].m_szName << " at " << nByte;
        }
    }
}

TEST(FrameDecoder, FindsTheMessageOfAnIdentifier) {
    CDBCFileParsa db;
    ASSERT_EQ(LoadText(db, R"(BU_: ECU
BO_ 291 Std123: 8 ECU
BO_ 2147484064 Ext1A0: 8 ECU
BO_ 2147483939 Ext123: 8 ECU
BO_ 2364539904 EEC1: 8 ECU
BO_ 2565804596 Request: 8 ECU
BO_ 2566844926 Plain: 8 ECU
BO_ 3221225472 VECTOR__INDEPENDENT_SIG_MSG: 0 Vector__XXX
BA_DEF_ "ProtocolType" STRING ;
BA_DEF_ BO_ "VFrameFormat" ENUM "StandardCAN","ExtendedCAN","reserved","J1939PG";
BA_DEF_DEF_ "ProtocolType" "J1939";
BA_ "VFrameFormat" BO_ 2566844926 1;
)",
                       true)
                  .nResult,
              1);
    CFrameDecoder decoder(db);
    struct Case {
        uint32_t nId;
        bool bExtended;
        const char* pszName;  // empty for none
    } cases[] = {
        {0x123, false, "Std123"},      {0x123, true, "Ext123"},  // written with eight digits: extended only
        {0x1A0, false, "Ext1A0"},  // typed short, and no standard message has it
        {0x1A0, true, "Ext1A0"},       {0x124, false, ""},
        {0x0CF00400, true, "EEC1"},  // exactly
        {0x18F00417, true, "EEC1"},  // another priority and source: the same PGN
        {0x0CF00500, true, ""},        {0x18EF1234, true, "Request"},
        {0x1CEF55AA, true, "Request"},                               // PDU1: any destination
        {0x18EF12FD, true, "Request"},                               // and any source
        {0x18EE12FE, true, ""},        {0x18FEF1FE, true, "Plain"},  // not J1939: its identifier only
        {0x18FEF1FD, true, ""},        {0x1CFEF1FE, true, ""},
        {0x00000000, true, "Ext1A0"},  // PGN 0 of the J1939 database: the first message of it
    };
    for (const Case& c : cases) {
        const int nMsg = decoder.FindMessage(c.nId, c.bExtended);
        EXPECT_EQ(nMsg < 0 ? std::string() : db.m_vecMsg[nMsg].m_szName.str(), c.pszName)
            << std::hex << c.nId << (c.bExtended ? " extended" : " standard");
    }
}

TEST(FrameDecoder, DecodesLinesAndNamesWhatIsWrong) {
    CDBCFileParsa db;
    ASSERT_EQ(
        LoadText(db, "BU_: ECU\nBO_ 291 A: 2 ECU\n SG_ S : 0|16@1+ (1,0) [0|0] \"\" ECU\n", true).nResult, 1);
    CFrameDecoder decoder(db);
    struct Case {
        const char* pszLine;
        FrameLineIds ids;
        int nDefault;
        const char* pszRawOrError;  // the raw value, or the error
    } cases[] = {
        {"(1.5) can0 123#3412", FrameLineIds::required, -1, "4660"},
        {"123: 34 12", FrameLineIds::required, -1, "4660"},
        {"34 12", FrameLineIds::optional, 0, "4660"},
        {"34 12", FrameLineIds::optional, -1,
         "bytes without an identifier, and no message to decode them as"},
        {"124#3412", FrameLineIds::required, -1, "no message has the standard identifier 0x124"},
        {"00000124#3412", FrameLineIds::required, -1, "no message has the extended identifier 0x124"},
        {"123#R", FrameLineIds::required, -1, "a remote request (0x123#R) carries no data"},
        {"123#XY", FrameLineIds::required, -1, "'XY' is not a hex byte"},
        {"123#34", FrameLineIds::required, -1, ""},  // one byte: S is not present
    };
    for (const Case& c : cases) {
        FrameLine line;
        DECODEDFRAME_T frame;
        CEngineText error;
        const bool bOk = decoder.DecodeLine(c.pszLine, c.ids, c.nDefault, line, frame, error);
        if (!bOk) {
            EXPECT_EQ(error.English(), c.pszRawOrError) << c.pszLine;
            EXPECT_EQ(frame.m_nMsg, -1) << c.pszLine;
            continue;
        }
        ASSERT_EQ(frame.m_nMsg, 0) << c.pszLine;
        ASSERT_EQ(frame.m_vecSig.size(), 1u) << c.pszLine;
        EXPECT_EQ(frame.m_vecSig[0].IsActive() ? Raw(frame, frame.m_vecSig[0]) : "", c.pszRawOrError)
            << c.pszLine;
    }
}

// Most physical values are shown from whole numbers of the factor's and
// offset's last decimal; the text must be the one the double gives.
TEST(FrameDecoder, ScaledValuesShowAsTheDoubleDoes) {
    const char* apszFactor[] = {"0.1", "0.05",    "0.0625", "0.001",       "2.5",  "10",
                                "1",   "0.03125", "1E-006", "0.000015259", "-0.5", "0.3"};
    const char* apszOffset[] = {"0", "-40", "-100.5", "0.25", "1000000", "-273.15", "-0.001", "32768"};
    std::string strText = "BU_: ECU\nBO_ 1 M: 64 ECU\n";
    int nSig = 0;
    for (const char* pszFactor : apszFactor)
        for (const char* pszOffset : apszOffset) {
            const int nLen = 1 + nSig * 7 % 40;  // 1 to 40 bits
            strText += " SG_ S" + std::to_string(nSig) + " : " + std::to_string(nSig * 5) + "|" +
                       std::to_string(nLen) + (nSig % 2 ? "@1- (" : "@0+ (") + pszFactor + "," + pszOffset +
                       ") [0|0] \"\" ECU\n";
            ++nSig;
        }
    CDBCFileParsa db;
    ASSERT_EQ(LoadText(db, strText, true).nResult, 1);
    CFrameDecoder decoder(db);
    std::mt19937 rng(7);
    DECODEDFRAME_T frame;
    int nScaled = 0;
    for (int nFrame = 0; nFrame < 2000; ++nFrame) {
        uint8_t aData[64];
        for (uint8_t& b : aData) b = static_cast<uint8_t>(rng());
        decoder.Decode(0, aData, sizeof aData, frame);
        for (const DECODEDSIG_T& d : frame.m_vecSig) {
            if (!d.m_bScaled) continue;
            ++nScaled;
            DECODEDSIG_T general = d;
            general.m_bScaled = false;
            EXPECT_EQ(Physical(frame, d), Physical(frame, general))
                << db.m_vecSig[static_cast<std::size_t>(d.m_nSig)].m_szName.view() << " raw "
                << d.RawSigned();
        }
    }
    EXPECT_GT(nScaled, 100000);
}

TEST(FrameDecoder, NumbersShowAsWritten) {
    struct Case {
        double d;
        const char* pszText;
    } cases[] = {
        {0.1 * 3, "0.3"},
        {0.01 * 15, "0.15"},
        {-0.0, "0"},
        {-99.37, "-99.37"},
        {1e-5, "1e-05"},
        {123456.75, "123456.75"},
        {1e15, "1e+15"},
        {999999999999999, "999999999999999"},
        {-2.5, "-2.5"},
        {1.0 / 3, "0.333333333333333"},
        {std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const Case& c : cases) {
        std::string s;
        AppendNumber(s, c.d);
        EXPECT_EQ(s, c.pszText) << c.d;
    }
}

}  // namespace
