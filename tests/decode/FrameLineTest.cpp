// Frame lines as people paste them, and what is wrong with those that cannot be read.
#include <gtest/gtest.h>

#include <string>

#include "FrameLine.h"

namespace {

// Spells the parsed bytes as uppercase hex pairs with one blank between them, so one expected text
// serves however the line itself separated its bytes. No bytes give an empty string.
std::string Bytes(const FrameLine& f) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string s;
    for (int i = 0; i < f.nLength; ++i) {
        if (i) s += ' ';
        // The high four bits come first: 0xDE gives index 13, 'D', then 14, 'E'.
        s += kHex[f.aData[i] >> 4];
        s += kHex[f.aData[i] & 15];
    }
    return s;
}

// Every column is compared for each line, so a line without an identifier must also leave the
// number at 0 and both flags false.
TEST(FrameLine, TheFormsPeoplePaste) {
    struct Case {
        const char* pszLine;
        // Decides lines that have neither '#' nor ':'. Under required the first word after an
        // interface name is the identifier, as in "C00 01"; under optional "1.2.3" is three data
        // bytes.
        FrameLineIds ids;
        bool bHasId;
        uint32_t nId;
        // Extended follows from eight digits or from a value above 0x7FF: 00000123 is extended
        // though its value is small, and C00 is though it has three digits. FD is expected for the
        // '##' form alone.
        bool bExtended, bFd;
        const char* pszBytes;
    } cases[] = {
        {"123#DEADBEEF", FrameLineIds::optional, true, 0x123, false, false, "DE AD BE EF"},
        {"18FEF100#01.02.03", FrameLineIds::optional, true, 0x18FEF100, true, false, "01 02 03"},
        {"00000123#11", FrameLineIds::optional, true, 0x123, true, false, "11"},  // 8 digits: extended
        {"123##1AABB", FrameLineIds::optional, true, 0x123, false, true, "AA BB"},
        {"123#", FrameLineIds::optional, true, 0x123, false, false, ""},
        {"(1436509052.249713) can0 123#DEADBEEF", FrameLineIds::optional, true, 0x123, false, false,
         "DE AD BE EF"},
        {"  can0  1A0   [4]  DE AD BE EF", FrameLineIds::required, true, 0x1A0, false, false, "DE AD BE EF"},
        {"vcan1 18FEF100 [2] 01 02", FrameLineIds::required, true, 0x18FEF100, true, false, "01 02"},
        {"1A0: 01 02 03", FrameLineIds::optional, true, 0x1A0, false, false, "01 02 03"},
        {"0x1A0 : 0x01 0x2 3", FrameLineIds::optional, true, 0x1A0, false, false, "01 02 03"},
        {"0x1A0 01 02 03", FrameLineIds::required, true, 0x1A0, false, false, "01 02 03"},
        {"C00 01", FrameLineIds::required, true, 0xC00, true, false, "01"},  // above 0x7FF
        {"DE AD BE EF", FrameLineIds::optional, false, 0, false, false, "DE AD BE EF"},
        {"deadbeef\r\n", FrameLineIds::optional, false, 0, false, false, "DE AD BE EF"},
        {"de.ad,be ef", FrameLineIds::optional, false, 0, false, false, "DE AD BE EF"},
        {"1.2.3", FrameLineIds::optional, false, 0, false, false, "01 02 03"},
    };
    for (const Case& c : cases) {
        FrameLine f;
        CEngineText error;
        // A refused line ends the whole test here, since the fields compared below would mean
        // nothing.
        ASSERT_TRUE(ParseFrameLine(c.pszLine, c.ids, f, error)) << c.pszLine << ": " << error.English();
        EXPECT_EQ(f.bHasId, c.bHasId) << c.pszLine;
        EXPECT_EQ(f.nId, c.nId) << c.pszLine;
        EXPECT_EQ(f.bExtended, c.bExtended) << c.pszLine;
        EXPECT_EQ(f.bFd, c.bFd) << c.pszLine;
        EXPECT_EQ(Bytes(f), c.pszBytes) << c.pszLine;
    }
    FrameLine f;
    CEngineText error;
    ASSERT_TRUE(ParseFrameLine("123#R", FrameLineIds::required, f, error));
    EXPECT_TRUE(f.bRemote);
    // The 5 is the flags digit and not data; the 128 digits after it make 64 bytes, the most a
    // line may carry.
    ASSERT_TRUE(ParseFrameLine("123##5" + std::string(128, 'A'), FrameLineIds::required, f, error));
    EXPECT_EQ(f.nFdFlags, 5);
    EXPECT_EQ(f.nLength, 64);
}

// The flag is a separate R or T after the data, and comparing the bytes shows that it is not read
// as one of them. In "123#R" the letter belongs to the frame itself, so a direction takes a second
// one, as in "123#R R".
TEST(FrameLine, ADirectionFlagEndsALine) {
    const struct {
        const char* pszLine;
        // 0 where the line ends without a flag.
        char cDirection;
        const char* pszBytes;
    } cases[] = {
        {"(1700000000.001029) can0 65A#3DF245ADA9080238 R", 'R', "3D F2 45 AD A9 08 02 38"},
        {"(1700000000.001029) can0 65A#3DF2 T\r\n", 'T', "3D F2"},
        {"can0  65A   [2]  3D F2  R", 'R', "3D F2"},
        {"65A: 01 02 T", 'T', "01 02"},
        {"123#R", 0, ""},  // a remote request
        {"123#R R", 'R', ""},
        {"(1700000000.001029) can0 65A#3DF2", 0, "3D F2"},
    };
    for (const auto& c : cases) {
        FrameLine f;
        CEngineText error;
        ASSERT_TRUE(ParseFrameLine(c.pszLine, FrameLineIds::required, f, error))
            << c.pszLine << ": " << error.English();
        EXPECT_EQ(f.cDirection, c.cDirection) << c.pszLine;
        EXPECT_EQ(Bytes(f), c.pszBytes) << c.pszLine;
    }
}

TEST(FrameLine, WhatIsWrongIsNamed) {
    struct Case {
        const char* pszLine;
        FrameLineIds ids;
        const char* pszError;
    } cases[] = {
        {"", FrameLineIds::optional, "empty line"},
        {"   ", FrameLineIds::required, "empty line"},
        {"#11", FrameLineIds::optional, "no identifier before '#'"},
        {"G23#11", FrameLineIds::optional, "identifier 'G23' is not hexadecimal"},
        {"123456789#11", FrameLineIds::optional, "identifier '123456789' is not 1 to 8 hex digits"},
        {"3FFFFFFF#11", FrameLineIds::optional, "identifier '3FFFFFFF' is above 0x1FFFFFFF"},
        {"123#DEADBEE", FrameLineIds::optional, "'DEADBEE' has an odd number of hex digits"},
        {"123#DE AD", FrameLineIds::optional, "blank inside the data 'DE AD'"},
        {"123##", FrameLineIds::optional, "CAN FD frame without its flags digit after '##'"},
        {"1A0: 01 XY", FrameLineIds::optional, "'XY' is not a hex byte"},
        {": 01", FrameLineIds::optional, "no identifier before ':'"},
        {"DE AD 0x123", FrameLineIds::optional, "'0x123' is not a hex byte"},
        {"(12.5 can0 123#11", FrameLineIds::optional, "timestamp without its ')'"},
        {"hello", FrameLineIds::optional, "'hello' is not a hex byte"},
        // candump's length must be what the line gives.
        {"can0  1A0   [4]  DE AD BE", FrameLineIds::required, "length [4] but 3 bytes given"},
        {"can0  1A0   [0]  DE", FrameLineIds::required, "length [0] but 1 byte given"},
        {"can0  1A0   [2]", FrameLineIds::required, "length [2] but 0 bytes given"},
        {"can0  1A0   [x]  DE", FrameLineIds::required, "length '[x]' is not [0] to [64]"},
        {"can0  1A0   [65]  DE", FrameLineIds::required, "length '[65]' is not [0] to [64]"},
    };
    for (const Case& c : cases) {
        FrameLine f;
        CEngineText error;
        bool bOk = ParseFrameLine(c.pszLine, c.ids, f, error);
        // An empty text would mean that the line parses; every case here has one, so each must be
        // refused.
        EXPECT_EQ(bOk, *c.pszError == 0) << c.pszLine;
        // The whole message is compared, so the word it quotes and the counts it gives must be
        // right too.
        EXPECT_EQ(error.English(), c.pszError) << c.pszLine;
    }
    FrameLine f;
    CEngineText error;
    // 130 digits are 65 bytes, one past the limit. The count is even, so the complaint about an
    // odd number of digits cannot come first.
    EXPECT_FALSE(ParseFrameLine("123#" + std::string(130, '0'), FrameLineIds::optional, f, error));
    EXPECT_EQ(error.English(), "more than 64 data bytes");
}

}  // namespace
