// What the Markdown and the HTML report say alike: the summary, the frame of
// each message, and the layout grids they draw for it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CDBCFileParsa;
class CTextDecoder;
struct DBCSIG_T;
struct DBCVALUEDESC_T;

// A report draws one grid with every signal of a message, or for a
// multiplexed message one per branch of each multiplexor, with the signals
// that branch shows (its own, the multiplexors leading to it, and the
// signals that are always there).
struct REPORTGRID_T {
    std::string strTitle;         // "Mode = 3", "Mode in 1, 4..5"; empty for the whole message
    std::vector<int32_t> vecSig;  // positions within the message (0 = its first signal)
};

std::vector<REPORTGRID_T> PlanReportGrids(const CDBCFileParsa& db, int nMsg, const CTextDecoder& dec);

// Rows past this are left out of a report's grid: a damaged file can
// declare millions of bytes.
constexpr int64_t kReportMaxGridBytes = 64;

// Characters a report must escape in its own markup.
std::string EscapeHtml(std::string_view s);

// The summary's lines, label and text: file encoding, version, bit timing,
// counts and the database's comment.
std::vector<std::pair<std::string, std::string>> ReportSummary(const CDBCFileParsa& db,
                                                               const CTextDecoder& dec);

// "standard frame, 8 bytes, cycle time 100 ms, send type Cyclic, sent by ECU1"
std::string ReportFrameText(const CDBCFileParsa& db, int nMsg, const CTextDecoder& dec);

// The columns of the signals table a report shows for each message, by their
// position in the exported signals table.
constexpr int kReportSignalColumns[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};

// Each signal of the message that has value descriptions, in the message's
// order, with its entries: both reports list them under the signals table.
void ForEachValueDescList(const CDBCFileParsa& db, int nMsg,
                          const std::function<void(const DBCSIG_T&, const std::vector<DBCVALUEDESC_T>&)>& fn);
