// The line readers of the text log formats. Each reads one line into a
// CLogChunk: a frame, a problem with the line's number and why, or a count of
// lines left aside on purpose. A reader is copied for each part of a log that
// is read on its own thread, after it has read the log's header.
//
// kMinFrameLine: the fewest bytes a line that gives a frame takes with its
// line end, which bounds the frames a part of the log can give.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "LogChunk.h"

// candump -l log lines "(1700000000.000000) can0 123#DEADBEEF [R|T]", and
// candump's default output "can0  123   [4]  DE AD BE EF", with or without
// a "(time)" in front.
class CCandumpParser {
public:
    // bBoth: a line of the other form is read too (not while the format is
    // being told from the content).
    explicit CCandumpParser(bool bLogLines, bool bBoth = true) : m_bLog(bLogLines), m_bBoth(bBoth) {}
    static constexpr std::size_t kMinFrameLine = 8;  // "(0)a 1#", "a 1 [0]"
    bool Header(std::string_view) { return false; }
    void Line(std::string_view strLine, uint64_t nLine, CLogChunk& out);
    // The line at p read the fast way, when it has the shape of nearly every
    // line of a candump -l log: where the next line begins, or null (and
    // nothing read) for Line to read it.
    const char* Fast(const char* p, const char* pEnd, CLogChunk& out) const;
    // Whether the default output's times in the first lines of a log are
    // candump -t d's, each counted from the frame before.
    static bool DeltaTimes(std::string_view head);
    void SetDeltaTimes(bool bDelta) { m_bDelta = bDelta; }

private:
    bool LogLine(const char* p, const char* pEnd, CLogChunk& out, CEngineText& rWhy);
    bool TextLine(const char* p, const char* pEnd, CLogChunk& out, CEngineText& rWhy);
    bool m_bLog;
    bool m_bBoth;
    bool m_bDelta = false;
};

// Vector ASC: "date", "base hex|dec", "timestamps absolute|relative" and
// "Begin Triggerblock" in the header; classic and CANFD frame lines; error,
// status and other events counted and left aside.
class CAscParser {
public:
    static constexpr std::size_t kMinFrameLine = 11;  // "0 1 1 Rx r"
    bool Header(std::string_view strLine);
    void Line(std::string_view strLine, uint64_t nLine, CLogChunk& out);
    // A classic data frame's line read the fast way (as CCandumpParser::Fast).
    const char* Fast(const char* p, const char* pEnd, CLogChunk& out) const;
    bool Relative() const { return m_bRelative; }

private:
    bool Frame(const char* p, const char* pEnd, int64_t nTime, uint32_t nChannel, CLogChunk& out,
               CEngineText& rWhy);
    bool FdFrame(const char* p, const char* pEnd, int64_t nTime, CLogChunk& out, CEngineText& rWhy);
    bool Number(std::string_view s, uint32_t& n) const;
    bool Identifier(std::string_view strId, uint32_t& rId, bool& rExtended, CEngineText& rWhy) const;
    bool Byte(const char*& p, const char* pEnd, uint8_t& rByte) const;
    bool m_bHex = true;
    bool m_bRelative = false;
};

// PEAK TRC 1.0 to 1.3 (fixed columns) and 2.0, 2.1 (the columns of ";$COLUMNS").
class CTrcParser {
public:
    static constexpr std::size_t kMinFrameLine = 2;  // "0" under ";$COLUMNS=L,D"
    bool Header(std::string_view strLine);
    void Line(std::string_view strLine, uint64_t nLine, CLogChunk& out);
    // A 2.1 data or CAN FD frame's line read the fast way (as CCandumpParser::Fast).
    const char* Fast(const char* p, const char* pEnd, CLogChunk& out) const;
    std::string Version() const { return m_strVersion; }
    // Days since 1899-12-30 from ";$STARTTIME", -1 without one.
    double StartDays() const { return m_dStartDays; }

private:
    bool Line1(const char* p, const char* pEnd, CLogChunk& out, CEngineText& rWhy);
    bool Line2(const char* p, const char* pEnd, CLogChunk& out, CEngineText& rWhy);
    std::string m_strVersion = "1.0";
    int m_nMajor = 1, m_nMinor = 0;
    std::string m_strColumns = "NOTIdlD";  // 2.0's default
    bool m_bFastColumns = false;           // the columns Fast reads
    double m_dStartDays = -1;
};

// CSV with a header line naming its columns: "time,addr,bus,data" (hex
// data), one column per byte ("Time Stamp,ID,Extended,Dir,Bus,LEN,D1,...")
// and "timestamp,arbitration_id,extended,remote,error,dlc,data" (base64 data).
class CCsvParser {
public:
    static constexpr std::size_t kMinFrameLine = 4;  // "0,0"
    bool Header(std::string_view strLine);
    void Line(std::string_view strLine, uint64_t nLine, CLogChunk& out);
    // Whether a header line names columns this reader knows.
    static bool IsHeader(std::string_view strLine);

private:
    bool Row(std::string_view strLine, CLogChunk& out, CEngineText& rWhy);
    enum Col : uint8_t { cOther, cTime, cId, cExtended, cBus, cLength, cData, cByte, cDir, cRemote, cError };
    std::vector<Col> m_vecCol;
    std::vector<uint8_t> m_vecByte;  // for cByte columns, the byte's position
    int64_t m_nNanosPerUnit = 1000000000;
    bool m_bBase64 = false;
    bool m_bHeader = false;
};
