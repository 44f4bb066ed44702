// Reading each text format and its variants, bad lines, detection, time
// order and reading in parts.
#include <unistd.h>

#include <cstdio>
#include <random>

#include "TestUtil.h"
#include "TraceTestUtil.h"

namespace {

// As kS is an int64_t, 1700000000 * kS is computed in 64 bits and gives 1.7e18, below the limit of
// about 9.2e18. Computed in a 32-bit int it would overflow.
constexpr int64_t kS = 1000000000;  // nanoseconds in a second
constexpr int64_t kMs = 1000000;

// One log text and what must come of it. vecFrame lists the frames in time order: nanoseconds,
// channel as text, identifier, whether that is extended, flags, and the data as hex digits without
// spaces.
struct Case {
    const char* pszName;
    const char* pszFormat;  // CLogStore::m_strFormat
    std::string strText;
    std::vector<TestFrame> vecFrame;
};

// How an identifier is written can decide its kind. In candump text 123 and 12 are standard, while
// 1234 and 00000055 are extended although 0x55 would fit in 11 bits. In TRC files 0123 is standard
// and 00000456 extended. The CSV identifier 0x18DAF110 has no column to say so, but is extended
// because it exceeds 0x7FF.
TEST(LogReader, ReadsEveryFormatAndVariant) {
    // Time units differ: candump and ASC give seconds, TRC milliseconds, and the CSV with byte
    // columns microseconds, so its 1000500 is expected as 1000500000 ns. Relative times add up
    // over lines that yield no frame too: in the first relative ASC log 0.5, then 0.25 on the
    // statistic line, then 0.25 put the second frame at 1 s. The date in an ASC or TRC header is
    // not added to the frame times.
    const std::vector<Case> cases = {
        {"candump log",
         "candump -l",
         "(1700000000.000100) can0 123#DEADBEEF\n"
         "(1700000000.000200) can1 18FEF100#0102 R\n"
         "(1700000000.000300) vcan0 7FF#R\n"
         "(1700000000.000400) can0 123##3001122334455667788990011\n"
         "(1700000000.000500) can0 00000055#R3 T\n"
         "(1700000000.000600) can0 123#\r\n"
         // Lines of other spacing than candump's, read the slow way.
         " (1700000000.000700)  can0\t124#01\n"
         "(1700000000.000800) can0 1234#0102030405060708 T\r\n"
         "(1700000000.000900) can0 12#AB\r\n",
         {{1700000000 * kS + 100000, "can0", 0x123, false, 0, "DEADBEEF"},
          {1700000000 * kS + 200000, "can1", 0x18FEF100, true, 0, "0102"},
          {1700000000 * kS + 300000, "vcan0", 0x7FF, false, lfRemote, ""},
          {1700000000 * kS + 400000, "can0", 0x123, false, lfFd | lfBrs | lfEsi, "001122334455667788990011"},
          {1700000000 * kS + 500000, "can0", 0x55, true, lfRemote | lfTx, ""},
          {1700000000 * kS + 600000, "can0", 0x123, false, 0, ""},
          {1700000000 * kS + 700000, "can0", 0x124, false, 0, "01"},
          {1700000000 * kS + 800000, "can0", 0x1234, true, lfTx, "0102030405060708"},
          {1700000000 * kS + 900000, "can0", 0x12, false, 0, "AB"}}},
        {"candump default output",
         "candump",
         "  can0  123   [4]  DE AD BE EF\n"
         "  can0  18FEF100   [2]  01 02  '..'\n"
         "  can1  321   [3]  remote request\n",
         {{0, "can0", 0x123, false, 0, "DEADBEEF"},
          {0, "can0", 0x18FEF100, true, 0, "0102"},
          {0, "can1", 0x321, false, lfRemote, ""}}},
        {"candump -t a",
         "candump",
         " (1700000000.250000)  can0  123   [2]  01 02\n"
         " (1700000000.500000)  can0  456  [12]  00 01 02 03 04 05 06 07 08 09 0A 0B\n",
         {{1700000000 * kS + 250 * kMs, "can0", 0x123, false, 0, "0102"},
          {1700000000 * kS + 500 * kMs, "can0", 0x456, false, lfFd, "000102030405060708090A0B"}}},
        {"candump -t A, -x",
         "candump",
         " (2023-11-14 22:13:20.500000)  can0  RX B E  123  [12]  00 01 02 03 04 05 06 07 08 09 0A 0B\n"
         " (2023-11-14 22:13:21.000000)  can0  TX - -  124   [1]  05\n",
         {{1700000000 * kS + 500 * kMs, "can0", 0x123, false, lfFd | lfBrs | lfEsi,
           "000102030405060708090A0B"},
          {1700000001 * kS, "can0", 0x124, false, lfTx, "05"}}},
        // Each time counts from the line before; read as times from the
        // start they would go back and forth.
        {"candump -t d",
         "candump -t d",
         " (000.000000)  can0  123   [1]  01\n"
         " (000.010000)  can0  124   [1]  02\n"
         " (000.005000)  can0  123   [1]  03\n"
         " (000.005000)  can0  124   [1]  04\n",
         {{0, "can0", 0x123, false, 0, "01"},
          {10 * kMs, "can0", 0x124, false, 0, "02"},
          {15 * kMs, "can0", 0x123, false, 0, "03"},
          {20 * kMs, "can0", 0x124, false, 0, "04"}}},
        {"candump -t z",
         "candump",
         " (000.000000)  can0  123   [1]  01\n"
         " (000.010000)  can0  124   [1]  02\n"
         " (000.015000)  can0  123   [1]  03\n",
         {{0, "can0", 0x123, false, 0, "01"},
          {10 * kMs, "can0", 0x124, false, 0, "02"},
          {15 * kMs, "can0", 0x123, false, 0, "03"}}},
        {"ASC hex absolute",
         "ASC",
         "date Wed Jun 16 11:37:48.123 am 2021\n"
         "base hex  timestamps absolute\n"
         "internal events logged\n"
         "// version 13.0.0\n"
         "Begin Triggerblock Wed Jun 16 11:37:48.123 am 2021\n"
         "   0.000000 Start of measurement\n"
         "   0.015991 CAN 1 Status:chip status error active\n"
         "   1.015991 1  123             Tx   d 8 00 11 22 33 44 55 66 77  Length = 123 BitCount = 64 ID = "
         "291\n"
         "   2.015991 2  18EBFF00x       Rx   d 2 AA BB\n"
         "   2.500000 1  1A              Rx   r\n"
         "   3.000000 1  ErrorFrame\n"
         "   4.000000 CANFD   1 Rx   18FEF100x   Motor   1 0 9 12 00 01 02 03 04 05 06 07 08 09 0A 0B   0 0 "
         "3000 0 0 0 0 0\n"
         "   5.000000 CANFD   2 Tx   100   0 0 8 8 01 02 03 04 05 06 07 08   0 0 0 0 0 0 0 0\n"
         "End TriggerBlock\n",
         {{1015991000, "1", 0x123, false, lfTx, "0011223344556677"},
          {2015991000, "2", 0x18EBFF00, true, 0, "AABB"},
          {2500000000, "1", 0x1A, false, lfRemote, ""},
          {4 * kS, "1", 0x18FEF100, true, lfFd | lfBrs, "000102030405060708090A0B"},
          {5 * kS, "2", 0x100, false, lfTx, "0102030405060708"}}},
        {"ASC decimal relative",
         "ASC",
         "date Wed Jun 16 11:37:48.123 am 2021\n"
         "base dec  timestamps relative\n"
         "Begin Triggerblock\n"
         "   0.500000 1  291             Rx   d 2 17 255\n"
         "   0.250000 1  Statistic: D 0 R 0\n"
         "   0.250000 1  291             Rx   d 1 0\n",
         {{500 * kMs, "1", 0x123, false, 0, "11FF"}, {1 * kS, "1", 0x123, false, 0, "00"}}},
        // The header's settings on lines of their own; a length code in decimal.
        {"ASC decimal relative, two lines",
         "ASC",
         "base dec\n"
         "timestamps relative\n"
         "no internal events logged\n"
         "   0.500000 1  291             Rx   d 2 17 255\n"
         "   0.250000 CANFD   1 Rx   256   1 0 10 16 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15   0 0 3000 0 0 0 "
         "0 0\n",
         {{500 * kMs, "1", 0x123, false, 0, "11FF"},
          {750 * kMs, "1", 0x100, false, lfFd | lfBrs, "000102030405060708090A0B0C0D0E0F"}}},
        {"TRC 1.0",
         "TRC 1.0",
         ";##########\n"
         "     1)      1841.0  0123  3  0A 0B 0C\n"
         "     2)      1842.5  00000456  1  7F\n"
         "     3)      1843.0  0321  2  RTR\n",
         {{1841 * kMs, "1", 0x123, false, 0, "0A0B0C"},
          {1842500000, "1", 0x456, true, 0, "7F"},
          {1843 * kMs, "1", 0x321, false, lfRemote, ""}}},
        {"TRC 1.1",
         "TRC 1.1",
         ";$FILEVERSION=1.1\n;$STARTTIME=41550.6525290046\n"
         "     1)      1059.9  Rx         0001  8  00 11 22 33 44 55 66 77\n"
         "     2)      1298.9  Tx     18FEF100  4  01 02 03 04\n"
         "     3)      1300.0  Rx         0003  4  RTR\n"
         "     4)      1301.0  Warng  FFFFFFFF  4  00 00 00 04  BUSLIGHT\n"
         "     5)      1302.0  Error      0008  4  00 19 08 08\n",
         {{1059900000, "1", 0x1, false, 0, "0011223344556677"},
          {1298900000, "1", 0x18FEF100, true, lfTx, "01020304"},
          {1300 * kMs, "1", 0x3, false, lfRemote, ""}}},
        {"TRC 1.3",
         "TRC 1.3",
         ";$FILEVERSION=1.3\n;$STARTTIME=44548.6028595139\n"
         ";   Message   Time    Bus  Type   ID    Reserved\n"
         "      1)      1841.000 1  Rx         0001 -  8     00 00 00 00 00 00 00 01\n"
         "      2)      1841.500 2  Tx     18EFC800 -  2     AA BB\n",
         {{1841 * kMs, "1", 0x1, false, 0, "0000000000000001"},
          {1841500000, "2", 0x18EFC800, true, lfTx, "AABB"}}},
        {"TRC 2.0",
         "TRC 2.0",
         ";$FILEVERSION=2.0\n;$STARTTIME=45000.25\n;$COLUMNS=N,O,T,I,d,l,D\n"
         "       1       100.000 DT     0123 Rx 3 0A 0B 0C\n"
         "       2       101.000 ER          Rx    02 01 0A 05 07\n"
         "       3       101.010 ST          Rx    00 04 00 00\n"
         "       4       101.100 RR     0321 Rx 2\n"
         "       5       101.200 FD     0500 Rx 12 00 01 02 03 04 05 06 07 08 09 0A 0B\n",
         {{100 * kMs, "1", 0x123, false, 0, "0A0B0C"},
          {101100000, "1", 0x321, false, lfRemote, ""},
          {101200000, "1", 0x500, false, lfFd, "000102030405060708090A0B"}}},
        {"TRC 2.1",
         "TRC 2.1",
         ";$FILEVERSION=2.1\n;$STARTTIME=45000.25\n;$COLUMNS=N,O,T,B,I,d,R,L,D\n"
         "       1       100.000 DT 1     0123 Rx - 3     0A 0B 0C\n"
         "       2       100.400 DT 2 18DA00F1 Tx - 8     01 02 03 04 05 06 07 08\n"
         "       3       100.500 FB 1     0124 Rx - 9     01 02 03 04 05 06 07 08 09 0A 0B 0C\n",
         {{100 * kMs, "1", 0x123, false, 0, "0A0B0C"},
          {100400000, "2", 0x18DA00F1, true, lfTx, "0102030405060708"},
          {100500000, "1", 0x124, false, lfFd | lfBrs, "0102030405060708090A0B0C"}}},
        // Columns of another order, the data's length given in bytes.
        {"TRC 2.1 other columns",
         "TRC 2.1",
         ";$FILEVERSION=2.1\n;$COLUMNS=N,O,B,T,d,I,l,D\n"
         "       1       100.000 3 DT Rx     0123 2  0A 0B\n"
         "       2       100.250 1 FD Tx 18DA00F1 12 00 01 02 03 04 05 06 07 08 09 0A 0B\n",
         {{100 * kMs, "3", 0x123, false, 0, "0A0B"},
          {100250000, "1", 0x18DA00F1, true, lfFd | lfTx, "000102030405060708090A0B"}}},
        {"CSV time,addr,bus,data",
         "CSV",
         "time,addr,bus,data\n15.460,0x440,1,0x4000800000000000\n15.5,0x18DAF110,0,AABB\n",
         {{15460 * kMs, "1", 0x440, false, 0, "4000800000000000"},
          {15500 * kMs, "0", 0x18DAF110, true, 0, "AABB"}}},
        {"CSV byte columns",
         "CSV",
         "Time Stamp,ID,Extended,Dir,Bus,LEN,D1,D2,D3,D4,D5,D6,D7,D8\n"
         "1000500,00000118,false,Rx,1,3,0A,0B,0C,00,00,00,00,00\n"
         "1000600,00000001,true,Tx,0,1,FF,,,,,,,\n",
         {{1000500000, "1", 0x118, false, 0, "0A0B0C"}, {1000600000, "0", 0x1, true, lfTx, "FF"}}},
        {"CSV base64",
         "CSV",
         "timestamp,arbitration_id,extended,remote,error,dlc,data\n"
         "1700000000.5,0x123,0,0,0,2,AAE=\n"
         "1700000000.6,0x124,1,1,0,3,\n"
         "1700000000.7,0x0,0,0,1,0,\n",
         {{1700000000 * kS + 500 * kMs, "0", 0x123, false, 0, "0001"},
          {1700000000 * kS + 600 * kMs, "0", 0x124, true, lfRemote, ""}}},
    };
    // With bFast off, the second read of each case goes through the general parser alone, so both
    // ways are held to the same expected frames.
    LogReadOptions general;
    general.bFast = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const CLogStore store = ReadText(c.strText);
        EXPECT_EQ(store.m_strFormat, c.pszFormat);
        // Status, statistic and error rows in these texts yield no frame, but they must not be
        // counted as problems either.
        EXPECT_EQ(store.m_nProblems, 0u);
        // The count alone would not tell which line was refused, so each recorded problem is added
        // as a failure with its place and reason.
        for (const LOGPROBLEM_T& p : store.m_vecProblem)
            ADD_FAILURE() << p.m_nWhere << ": " << p.m_reason.English();
        EXPECT_EQ(Frames(store), c.vecFrame);
        // The lines a format's fast way reads, the general way reads alike.
        EXPECT_EQ(Frames(ReadText(c.strText, LogReadStatus::ok, general)), c.vecFrame);
    }
}

TEST(LogReader, CountsErrorFramesAndOtherEventsAside) {
    // The four lines split evenly: the ErrorFrame lines, one classic and one CANFD, go to
    // m_nErrorFrames, while the chip status and the start of measurement go to m_nIgnored.
    const CLogStore asc = ReadText(
        "base hex  timestamps absolute\n 1.0 1  ErrorFrame\n 1.1 CANFD 1 Rx ErrorFrame 0 0\n"
        " 1.2 CAN 1 Status:chip status error active\n 1.3 Start of measurement\n");
    EXPECT_EQ(asc.m_nErrorFrames, 2u);
    EXPECT_EQ(asc.m_nIgnored, 2u);
    // In SocketCAN identifiers bit 29, 0x20000000, marks an error frame. The first line has it set
    // and is counted aside, which leaves the second as the log's only frame.
    const CLogStore candump = ReadText("(1.0) can0 20000080#0000000000000000\n(2.0) can0 123#00\n");
    EXPECT_EQ(candump.m_nErrorFrames, 1u);
    EXPECT_EQ(candump.FrameCount(), 1u);
}

// Each bad line is a problem at its line with its reason; the lines after it are read.
TEST(LogReader, ReportsEachBadLineAndReadsOn) {
    // The parts are joined as head, bad line, good line. pszReason is only a piece of the expected
    // English message, so the rest of its wording may change without breaking the case.
    struct Bad {
        const char* pszName;
        std::string strHead;  // lines before the bad one, the first of them a good frame
        std::string strBad;
        std::string strGood;  // a frame line after it
        const char* pszReason;
    };
    // Each of these heads holds exactly one frame, with data 01 at 1.0, after the header lines its
    // format needs. The frame count and the data checked below rely on that.
    const std::string strLog = "(1.000000) can0 100#01\n";
    const std::string strAsc = "base hex  timestamps absolute\n 1.0 1 100 Rx d 1 01\n";
    const std::string strTrc =
        ";$FILEVERSION=2.1\n;$COLUMNS=N,O,T,B,I,d,R,L,D\n 1 1.000 DT 1 0100 Rx - 1 01\n";
    const std::string strCsv = "time,addr,bus,data\n1.0,0x100,0,01\n";
    // Several cases sit just past a limit. 9999999999 seconds is about 1e19 ns, more than a signed
    // 64-bit time can hold. 800 has three digits and so is a standard identifier, whose largest
    // value is 7FF. In ABC the first two digits make a byte and the C is left over. Nine data
    // bytes are one more than a classic frame carries. The TRC and ASC lines with short data
    // announce 3 and 4 bytes but give 1 and 2.
    const std::vector<Bad> cases = {
        {"candump no time", strLog, "can0 123#00", "(2.0) can0 100#02", "no '(time)'"},
        {"candump bad time", strLog, "(1.2.3) can0 123#00", "(2.0) can0 100#02", "no time"},
        {"candump time too far", strLog, "(9999999999.000000) can0 123#00", "(2.0) can0 100#02", "no time"},
        {"candump no hash", strLog, "(1.5) can0 123", "(2.0) can0 100#02", "identifier"},
        {"candump long id", strLog, "(1.5) can0 123456789#00", "(2.0) can0 100#02", "identifier"},
        {"candump std id too big", strLog, "(1.5) can0 800#00", "(2.0) can0 100#02", "out of range"},
        {"candump 9 bytes", strLog, "(1.5) can0 123#000102030405060708", "(2.0) can0 100#02", "more than 8"},
        {"candump odd digit", strLog, "(1.5) can0 123#ABC", "(2.0) can0 100#02", "unexpected 'C'"},
        {"candump fd without flags", strLog, "(1.5) can0 123##", "(2.0) can0 100#02", "flags"},
        {"candump length short of the bytes", "  can0  100   [1]  01\n", "  can0  123   [2]  00 01 02",
         "  can0  100   [1]  02", "more data bytes than the length says"},
        {"asc bad id", strAsc, " 1.5 1 XYZ Rx d 1 00", " 2.0 1 100 Rx d 1 02", "not a frame identifier"},
        {"asc short data", strAsc, " 1.5 1 123 Rx d 4 00 01", " 2.0 1 100 Rx d 1 02", "fewer data bytes"},
        {"asc no time", strAsc, "garbage here", " 2.0 1 100 Rx d 1 02", "no time"},
        {"asc fd bad flags", strAsc, " 1.5 CANFD 1 Rx 123 7 0 8 8 00", " 2.0 1 100 Rx d 1 02",
         "bit rate switch"},
        {"trc bad type", strTrc, " 2 1.500 XX 1 0123 Rx - 1 00", " 3 2.000 DT 1 0100 Rx - 1 02",
         "unknown message type"},
        {"trc short data", strTrc, " 2 1.500 DT 1 0123 Rx - 3 00", " 3 2.000 DT 1 0100 Rx - 1 02",
         "fewer data bytes"},
        {"trc bad time", strTrc, " 2 x DT 1 0123 Rx - 1 00", " 3 2.000 DT 1 0100 Rx - 1 02", "no time"},
        {"csv bad id", strCsv, "1.5,0xZZ,0,00", "2.0,0x100,0,02", "not a hex identifier"},
        {"csv bad data", strCsv, "1.5,0x123,0,0G", "2.0,0x100,0,02", "not data bytes"},
        {"csv bad time", strCsv, "later,0x123,0,00", "2.0,0x100,0,02", "not a time"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.pszName);
        const std::string strText = c.strHead + c.strBad + "\n" + c.strGood + "\n";
        const CLogStore store = ReadText(strText);
        // Line numbers start at 1, so the bad line's number is one more than the line ends before
        // it: 2 after strLog, which has one line, and 4 after strTrc, which has three.
        const auto nBadLine = static_cast<uint64_t>(std::count(c.strHead.begin(), c.strHead.end(), '\n') + 1);
        ASSERT_EQ(store.m_nProblems, 1u);
        // The count and the list of problems are separate members, so both are checked. ASSERT
        // rather than EXPECT, because element 0 is read next and would not exist in an empty list.
        ASSERT_EQ(store.m_vecProblem.size(), 1u);
        EXPECT_EQ(store.m_vecProblem[0].m_nWhere, nBadLine);
        EXPECT_NE(store.m_vecProblem[0].m_reason.English().find(c.pszReason), std::string::npos)
            << store.m_vecProblem[0].m_reason.English();
        // One frame from the head and one from the line after the bad one; the bad line itself
        // must leave no partly filled frame behind.
        ASSERT_EQ(store.FrameCount(), 2u);
        // The head's frame carries 01 and the later one 02, so this shows that reading went on
        // past the bad line.
        EXPECT_EQ(Frames(store)[1].strData, "02");
        LogReadOptions general;
        general.bFast = false;
        // The general way must refuse the same line for the same reason, so that a user's message
        // does not depend on which way read the line.
        const CLogStore slow = ReadText(strText, LogReadStatus::ok, general);
        EXPECT_EQ(Frames(slow), Frames(store));
        ASSERT_EQ(slow.m_vecProblem.size(), 1u);
        EXPECT_EQ(slow.m_vecProblem[0].m_reason.English(), store.m_vecProblem[0].m_reason.English());
    }
}

TEST(LogReader, RefusesWhatIsNoLog) {
    // An empty file, plain prose, a line of a DBC database and a CSV whose header names no known
    // columns. The last shows that commas alone do not make a text a log.
    for (const char* psz : {"", "hello world\n", "BO_ 100 Msg: 8 ECU\n", "just,some,csv\n1,2,3\n"}) {
        SCOPED_TRACE(psz);
        ReadText(psz, LogReadStatus::unknownFormat);
    }
    // The length is given because the text contains zero bytes. The literal is split after \x7f
    // because the E of ELF is a hex digit and would otherwise be taken into the escape.
    ReadText(std::string("\x7f"
                         "ELF\0\0\0",
                         7),
             LogReadStatus::unknownFormat);
    // A missing file can only be tried by path, so this calls ReadLogFile itself. The status tells
    // a file that cannot be opened from one of unknown format, and the error text carries the
    // system's reason.
    CLogStore store;
    std::string strError;
    EXPECT_EQ(ReadLogFile("/no/such/log.txt", store, strError), LogReadStatus::unreadable);
    EXPECT_NE(strError.find("No such file"), std::string::npos);
}

TEST(LogReader, ALogThatShrinksWhileReadIsRefusedNotACrash) {
    // As a recorder's log rotated by truncation: the pages past the new end
    // fault when read, and reading goes on over zeros.
    std::string strLog;
    // A line is 46 bytes, so this makes a little over 9 MiB, some 205000 lines. The log must be
    // long enough for progress to be reported while much of it is still unread; otherwise the
    // truncation would come too late to matter.
    while (strLog.size() < (std::size_t{9} << 20))
        strLog += "(1700000000.000000) can0 123#0011223344556677\n";
    const std::string strPath = WriteTempFile("velmora_log_shrinks.log", strLog);
    LogReadOptions options;
    options.nThreads = 1;
    // The callback cuts the file to 100 bytes in the middle of the read: two whole lines and 8
    // bytes of a third. Later calls cut to the same size and change nothing. A failing ASSERT_EQ
    // here leaves only the lambda, not the test.
    options.fnProgress = [&](uint64_t, uint64_t) { ASSERT_EQ(::truncate(strPath.c_str(), 100), 0); };
    CLogStore store;
    std::string strError;
    // The cut must end in a status and a message, not a signal. Frames read before it are dropped
    // as well, so a caller never gets part of a log that changed underneath.
    EXPECT_EQ(ReadLogFile(strPath, store, strError, options), LogReadStatus::unreadable);
    EXPECT_EQ(strError, "the file changed while it was read");
    EXPECT_EQ(store.FrameCount(), 0u);
    std::remove(strPath.c_str());
}

TEST(LogReader, PutsFramesInTimeOrderKeepingFileOrderForEqualTimes) {
    // The times run 3, 1, 2, 1, 2. Sorted, the two lines at 1.0 stay in file order, 0x100 before
    // 0x101, and likewise 0x200 before 0x201 at 2.0; a sort that is not stable could swap them.
    const CLogStore store = ReadText(
        "(3.0) can0 300#03\n(1.0) can0 100#01\n(2.0) can0 200#02\n(1.0) can0 101#01\n(2.0) can0 201#02\n");
    std::vector<uint32_t> vecId;
    for (const TestFrame& f : Frames(store)) vecId.push_back(f.nId);
    EXPECT_EQ(vecId, (std::vector<uint32_t>{0x100, 0x101, 0x200, 0x201, 0x300}));
    // Each pair's index lists its frames in time order.
    const int nPair = store.FindPair("can0", 0x200, false);
    // The result is cast to an unsigned index below, where a negative number would become a huge
    // one, so the test stops here if the pair is not found.
    ASSERT_GE(nPair, 0);
    ASSERT_EQ(store.FramesOf(static_cast<std::size_t>(nPair)).size(), 1u);
    // FramesOf gives positions in m_vecFrame, not frames, so each entry has to be looked up there.
    EXPECT_EQ(store.m_vecFrame[store.FramesOf(static_cast<std::size_t>(nPair))[0]].m_nTime, 2 * kS);
}

// Read in parts on several threads, cut anywhere: the same frames, problems
// with the same lines, the same pairs in the same order.
TEST(LogReader, ReadsInPartsAsInOne) {
    // The fixed seed gives the same logs on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    // The ASC log uses relative times on purpose: a part that starts in the middle knows its times
    // only once the sum of the parts before it is known. strDelta below puts the same demand on
    // candump lines.
    std::string strLog, strAsc = "base hex  timestamps relative\n", strCsv = "time,addr,bus,data\n";
    // candump -t d, its times from the line before; some lines without one.
    std::string strDelta;
    char buf[160];
    for (int i = 0; i < 3000; ++i) {
        const unsigned nId = rng() % 40, nCh = rng() % 3;
        const unsigned nByte = rng() % 256;
        // This holds for i = 5, 102 and so on up to 2915, which makes 31 bad lines in each log and
        // leaves 2969 frames. The checks on the whole read below use these numbers, so a change
        // here must be made there too.
        if (i % 97 == 5) {
            strLog += "broken line\n";
            strAsc += "broken line\n";
            strCsv += "broken,line\n";
            strDelta += "broken line\n";
            continue;
        }
        // Some times go back: the merge must sort across the parts.
        const unsigned nMs = static_cast<unsigned>(i) * 10 - (i % 50 == 25 ? 15 : 0);
        // The time goes back wherever i % 50 is 25: for i = 25 it is 250 - 15 = 235 ms, earlier
        // than the 240 ms of the line before. The first such i is 25, so the unsigned subtraction
        // cannot wrap below zero.
        std::snprintf(buf, sizeof buf, "(%u.%03u) can%u %03X#%02X\n", nMs / 1000, nMs % 1000, nCh, nId,
                      nByte);
        strLog += buf;
        // The channel number is one higher than in the other logs, so that it starts at 1 and not
        // 0. Each line adds 10 ms to the running time.
        std::snprintf(buf, sizeof buf, " 0.010000 %u %X Rx d 1 %02X\n", nCh + 1, nId, nByte);
        strAsc += buf;
        std::snprintf(buf, sizeof buf, "%u.%03u,0x%X,%u,%02X\n", nMs / 1000, nMs % 1000, nId, nCh, nByte);
        strCsv += buf;
        // Every 13th line, the very first among them, has no time. A cut may therefore fall just
        // before a line that gives no time of its own.
        if (i % 13 == 0)
            std::snprintf(buf, sizeof buf, " can%u %03X [1] %02X\n", nCh, nId, nByte);
        else
            std::snprintf(buf, sizeof buf, " (000.%06u) can%u %03X [1] %02X\n",
                          static_cast<unsigned>(rng() % 20000), nCh, nId, nByte);
        strDelta += buf;
    }
    for (const std::string* pText : {&strLog, &strAsc, &strCsv, &strDelta}) {
        LogReadOptions one;
        // The read on one thread is the reference. It is first checked against the known numbers
        // of frames and problems, since two reads that were wrong in the same way would agree.
        one.nThreads = 1;
        const CLogStore whole = ReadText(*pText, LogReadStatus::ok, one);
        ASSERT_GT(whole.FrameCount(), 2900u);
        ASSERT_EQ(whole.m_nProblems, 31u);
        // Different numbers of parts move the cuts to different places in the text, between and
        // inside lines, next to bad lines and next to times that go back.
        for (int nThreads : {2, 3, 7}) {
            SCOPED_TRACE(nThreads);
            LogReadOptions parts;
            parts.nThreads = nThreads;
            // These logs are short, so the smallest size of a part is set to 1 to let them be
            // split into as many parts as there are threads.
            parts.nMinPart = 1;
            const CLogStore split = ReadText(*pText, LogReadStatus::ok, parts);
            EXPECT_EQ(Frames(split), Frames(whole));
            // The sizes are asserted first because the loop indexes both lists with the same i.
            ASSERT_EQ(split.m_vecProblem.size(), whole.m_vecProblem.size());
            // m_nWhere must be the line number in the whole log. A part that counted from its own
            // first line would give smaller numbers for all parts after the first.
            for (std::size_t i = 0; i < split.m_vecProblem.size(); ++i)
                EXPECT_EQ(split.m_vecProblem[i].m_nWhere, whole.m_vecProblem[i].m_nWhere);
            ASSERT_EQ(split.m_vecPair.size(), whole.m_vecPair.size());
            for (std::size_t i = 0; i < split.m_vecPair.size(); ++i) {
                EXPECT_EQ(split.m_vecPair[i].m_nId, whole.m_vecPair[i].m_nId);
                // A pair holds an index into its own store's m_vecChannel, so the channels are
                // compared by name, not by number.
                EXPECT_EQ(split.m_vecChannel[split.m_vecPair[i].m_nChannel],
                          whole.m_vecChannel[whole.m_vecPair[i].m_nChannel]);
                // Both ranges are copied into vectors to compare them element by element. The
                // positions must agree too, as the frames stand in the same order in both stores.
                EXPECT_EQ(std::vector<uint32_t>(split.FramesOf(i).begin(), split.FramesOf(i).end()),
                          std::vector<uint32_t>(whole.FramesOf(i).begin(), whole.FramesOf(i).end()));
            }
        }
    }
}

TEST(LogReader, ReportsProgressAndStopsWhenCancelled) {
    std::string strLog;
    // 400000 lines of 46 bytes are 18.4 million bytes, enough for progress to be reported more
    // than once.
    for (int i = 0; i < 400000; ++i) strLog += "(1700000000.000000) can0 123#0011223344556677\n";
    std::atomic<bool> bCancel{false};
    uint64_t nLast = 0, nCalls = 0;
    LogReadOptions options;
    options.nThreads = 1;
    // The lambda holds references to strLog and the counters, so these must outlive every read
    // that uses options. One thread also means the counters need no lock.
    options.fnProgress = [&](uint64_t nDone, uint64_t nTotal) {
        // Progress is measured in bytes of the text, and the amount done must not go back from one
        // call to the next.
        EXPECT_EQ(nTotal, strLog.size());
        EXPECT_GE(nDone, nLast);
        nLast = nDone;
        ++nCalls;
    };
    // The reader is given a pointer to the flag, not its value, so another thread could set it
    // during a read. It is still false here, so this read has to run to its end.
    options.pCancel = &bCancel;
    const CLogStore store = ReadText(strLog, LogReadStatus::ok, options);
    EXPECT_EQ(store.FrameCount(), 400000u);
    EXPECT_GE(nCalls, 2u);
    // The flag is set before the second read begins, so that read must stop however fast it is;
    // nothing depends on timing.
    bCancel = true;
    // The same callback serves the second read, which counts from the start again. Without this
    // reset its first report would be compared with the full size reached before and fail.
    nLast = 0;
    const CLogStore cancelled = ReadText(strLog, LogReadStatus::cancelled, options);
    // A cancelled read leaves an empty store, not the frames it had gathered so far.
    EXPECT_EQ(cancelled.FrameCount(), 0u);
}

}  // namespace
