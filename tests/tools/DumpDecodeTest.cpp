// Tests of velmora-dump --decode: the text and JSON Lines it prints for a
// stream of frame lines, lines it cannot decode, and its exit status.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <unistd.h>

#include "DumpDecode.h"

namespace {

// A Windows-1252 file: its unit and value text come out as UTF-8.
const char kBody[] =
    "BU_: ECU\n"
    "BO_ 256 Body: 4 ECU\n"
    " SG_ Page M : 0|2@1+ (1,0) [0|3] \"\" ECU\n"
    " SG_ Temp m0 : 8|8@1+ (0.5,-40) [-40|50] \"\xB0"
    "C\" ECU\n"
    " SG_ Lamp m1 : 8|2@1+ (1,0) [0|0] \"\" ECU\n"
    " SG_ Tail : 24|16@1- (1,0) [0|0] \"\" ECU\n"
    "VAL_ 256 Lamp 0 \"Off\" 2 \"Gr\xFCn\" ;\n";

// Writes the database to disk and loads it anew for each test, so the decoder runs on a file
// loaded the way LoadDumpFile does it, not on hand-made structures.
class DumpDecode : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test processes running side by side from overwriting each
        // other's file.
        m_file.strPath = ::testing::TempDir() + std::to_string(::getpid()) + "_body.dbc";
        std::FILE* pFile = std::fopen(m_file.strPath.c_str(), "wb");
        ASSERT_NE(pFile, nullptr);
        // The size leaves out the literal's terminating zero, which is no part of the file.
        std::fwrite(kBody, 1, sizeof kBody - 1, pFile);
        std::fclose(pFile);
        // A fatal failure here skips the test body, but TearDown still removes the file.
        ASSERT_EQ(LoadDumpFile(m_file, "WINDOWS-1252"), 0);
    }
    void TearDown() override { std::remove(m_file.strPath.c_str()); }

    // With "-" as strLine the frames come from strInput; otherwise strLine is the one frame and
    // strInput is not read. rOut is replaced, not appended to.
    int Run(const std::string& strLine, bool bJson, const std::string& strInput, std::string& rOut) {
        std::istringstream in(strInput);
        std::ostringstream out;
        const int nStatus = RunDecode(m_file, strLine, bJson, in, out);
        rOut = out.str();
        return nStatus;
    }

    DumpFile m_file;
};

TEST_F(DumpDecode, PrintsEveryLineOfAStreamAsText) {
    const std::string strInput = "100#00FF\n\n(1.0) can0 100#0102000080\r\n7FF#00\n" +
                                 std::string(5000, 'A') +
                                 "\n100#0G\n100#01";  // the last line without its line end
    std::string strOut;
    EXPECT_EQ(Run("-", false, strInput, strOut), kExitSomeUndecoded);
    // Temp is 255 * 0.5 - 40 = 87.5, above its maximum of 50. Tail ends at bit 24 + 16 = 40 and so
    // needs 5 bytes; its bytes 00 80 are 0x8000 low byte first, -32768 when signed. Page selects
    // Temp at 0 and Lamp at 1, and the one not selected is left out. Lamp's range [0|0] sets no
    // limit, so 2 is not flagged.
    EXPECT_EQ(strOut,
              "Body (0x100):\n"
              "  Page = 0 raw=0\n"
              "  Temp = 87.5 \xC2\xB0"
              "C raw=255 out of range [-40|50]\n"
              "  Tail not present: needs 5 bytes, the frame has 2\n"
              "Body (0x100):\n"
              "  Page = 1 raw=1\n"
              "  Lamp = 2 (Gr\xC3\xBCn) raw=2\n"
              "  Tail = -32768 raw=-32768\n"
              "line 4: cannot decode '7FF#00': no message has the standard identifier 0x7FF\n"
              "line 5: line longer than 4096 bytes\n"
              "line 6: cannot decode '100#0G': 'G' is not a hex byte\n"
              "Body (0x100):\n"
              "  Page = 1 raw=1\n"
              "  Lamp not present: needs 2 bytes, the frame has 1\n"
              "  Tail not present: needs 5 bytes, the frame has 1\n");

    // One line on the command line; all of it decoded.
    EXPECT_EQ(Run("100#00500000", false, "", strOut), 0);
    // 0x50 is 80, and 80 * 0.5 - 40 = 0. Tail is missing, yet the status is 0: a short frame still
    // counts as decoded.
    EXPECT_EQ(strOut,
              "Body (0x100):\n  Page = 0 raw=0\n  Temp = 0 \xC2\xB0"
              "C raw=80\n"
              "  Tail not present: needs 5 bytes, the frame has 4\n");
}

TEST_F(DumpDecode, PrintsOneJsonObjectPerLine) {
    std::string strOut;
    EXPECT_EQ(Run("-", true, "100#00FF\n100#0203000004\n100#R\n", strOut), kExitSomeUndecoded);
    // Page 2 selects neither Temp nor Lamp, so both are absent, while a signal beyond the frame's
    // end stays listed with nulls. The identifier is decimal here, 256 for 0x100. A line that
    // fails still gets its own object, with an error in place of the message.
    EXPECT_EQ(strOut, R"({"line":"100#00FF","message":"Body","id":256,"signals":[)"
                      R"({"name":"Page","raw":0,"physical":0,"unit":"","text":null,"in_range":true},)"
                      R"({"name":"Temp","raw":255,"physical":87.5,"unit":")"
                      "\xC2\xB0"
                      R"(C","text":null,"in_range":false},)"
                      R"({"name":"Tail","raw":null,"physical":null,"unit":"","text":null,"in_range":null}]})"
                      "\n"
                      R"({"line":"100#0203000004","message":"Body","id":256,"signals":[)"
                      R"({"name":"Page","raw":2,"physical":2,"unit":"","text":null,"in_range":true},)"
                      R"({"name":"Tail","raw":1024,"physical":1024,"unit":"","text":null,"in_range":true}]})"
                      "\n"
                      R"({"line":"100#R","error":"a remote request (0x100#R) carries no data"})"
                      "\n");
    EXPECT_EQ(Run("100#0200", true, "", strOut), 0);
}

}  // namespace
