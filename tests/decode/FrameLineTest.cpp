// Frame lines as people paste them, and what is wrong with those that cannot be read.
#include <gtest/gtest.h>

#include <string>

#include "FrameLine.h"

namespace {

std::string Bytes(const FrameLine& f) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string s;
    for (int i = 0; i < f.nLength; ++i) {
        if (i) s += ' ';
        s += kHex[f.aData[i] >> 4];
        s += kHex[f.aData[i] & 15];
    }
    return s;
}

TEST(FrameLine, TheFormsPeoplePaste) {
    struct Case {
        const char* pszLine;
        FrameLineIds ids;
        bool bHasId;
        uint32_t nId;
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
        std::string strError;
        ASSERT_TRUE(ParseFrameLine(c.pszLine, c.ids, f, strError)) << c.pszLine << ": " << strError;
        EXPECT_EQ(f.bHasId, c.bHasId) << c.pszLine;
        EXPECT_EQ(f.nId, c.nId) << c.pszLine;
        EXPECT_EQ(f.bExtended, c.bExtended) << c.pszLine;
        EXPECT_EQ(f.bFd, c.bFd) << c.pszLine;
        EXPECT_EQ(Bytes(f), c.pszBytes) << c.pszLine;
    }
    FrameLine f;
    std::string strError;
    ASSERT_TRUE(ParseFrameLine("123#R", FrameLineIds::required, f, strError));
    EXPECT_TRUE(f.bRemote);
    ASSERT_TRUE(ParseFrameLine("123##5" + std::string(128, 'A'), FrameLineIds::required, f, strError));
    EXPECT_EQ(f.nFdFlags, 5);
    EXPECT_EQ(f.nLength, 64);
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
    };
    for (const Case& c : cases) {
        FrameLine f;
        std::string strError;
        bool bOk = ParseFrameLine(c.pszLine, c.ids, f, strError);
        EXPECT_EQ(bOk, *c.pszError == 0) << c.pszLine;
        EXPECT_EQ(strError, c.pszError) << c.pszLine;
    }
    FrameLine f;
    std::string strError;
    EXPECT_FALSE(ParseFrameLine("123#" + std::string(130, '0'), FrameLineIds::optional, f, strError));
    EXPECT_EQ(strError, "more than 64 data bytes");
}

}  // namespace
