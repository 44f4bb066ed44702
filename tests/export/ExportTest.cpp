// The export engine: the tables a database exports as, CSV read back, the
// communication matrix, and the reports' grids.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <map>
#include <set>
#include <sstream>

#include "CommMatrix.h"
#include "CsvWriter.h"
#include "DBCFileParsa.h"
#include "ExportFormats.h"
#include "ExportTables.h"
#include "ReportWriter.h"
#include "TextDecoder.h"

namespace {

// The fixture of tests/fixtures/export.dbc, loaded as the tools load it.
struct Loaded {
    // The members work in one order: the constructor fills db from the file, and the tests then
    // read db and pass dec along wherever database texts are turned into exported ones.
    CDBCFileParsa db;
    CTextDecoder dec{true, "WINDOWS-1252"};
    explicit Loaded(const std::string& strPath) {
        // Binary mode keeps the line ends of the fixture as they stand in the file; the comment of
        // Speed is checked down to its CR and LF.
        std::ifstream in(strPath, std::ios::binary);
        // The extra parentheses around the first iterator are needed: without them the line would
        // declare a function instead of building a string.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The checks here are EXPECT because ASSERT returns from its function and cannot be used
        // in a constructor. A missing fixture is therefore reported with its path, and the test
        // then goes on with whatever was loaded.
        EXPECT_FALSE(text.empty()) << strPath;
        CArchive ar(std::move(text));
        EXPECT_EQ(db.Load(ar), 1);
        // This runs after Load and before any test looks at db, so that the tables and the matrix
        // are built from a database whose loading is complete.
        db.RunPostLoad();
    }
};

const std::string kFixture = std::string(VELMORA_FIXTURES) + "/export.dbc";

// RFC 4180 read back: fields separated by commas, lines by CRLF, quoted
// fields with doubled quotes and line breaks inside.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
    // Starts with one empty row so that rows.back() is valid from the first character. Each CRLF
    // closes a row and opens the next: "a,b\r\n" gives {a, b} and an empty row, which is dropped
    // at the end, leaving one. Empty text gives no rows at all.
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool bQuoted = false, bWasQuoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (bQuoted) {
            // Inside quotes a pair of quotes stands for one, and the second is skipped; a single
            // quote ends the quoted part. The length test makes a quote at the very end of the
            // text a closing one.
            if (ch == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += '"', ++i;
            else if (ch == '"')
                bQuoted = false;
            else
                field += ch;
        } else if (ch == '"') {
            // An opening quote may only stand at the start of a field. The check is not fatal, so
            // parsing goes on and later faults are reported as well.
            EXPECT_TRUE(field.empty()) << "a quote inside an unquoted field at " << i;
            bQuoted = bWasQuoted = true;
        } else if (ch == ',') {
            rows.back().push_back(field), field.clear(), bWasQuoted = false;
        } else if (ch == '\r') {
            // For a CR at the very end, text[i + 1] is the terminating zero, which a std::string
            // lets us read, so a cut-off line end is reported as a failure like any other.
            EXPECT_EQ(text[i + 1], '\n') << "a CR without LF at " << i;
            rows.back().push_back(field), field.clear(), bWasQuoted = false;
            rows.emplace_back();
            // Steps over the LF of the pair, which would otherwise be taken for a bare line feed
            // at the start of the next row.
            ++i;
        } else {
            EXPECT_NE(ch, '\n') << "a bare line feed outside quotes at " << i;
            field += ch;
        }
    }
    EXPECT_FALSE(bQuoted);
    // After a final CRLF the last row is the empty one just opened and nothing is pending in
    // field. Text that stops without a line end leaves one of them filled.
    EXPECT_TRUE(rows.back().empty() && field.empty()) << "the last line ends with CRLF";
    rows.pop_back();
    return rows;
}

std::vector<std::vector<std::string>> CsvOf(const CExportTable& table) {
    std::ostringstream os;
    // The table goes through the real writer and comes back through ParseCsv, so every test that
    // uses this also checks the quoting and the line ends of its table.
    EXPECT_TRUE(WriteCsv(os, table));
    return ParseCsv(os.str());
}

// The rows of a table by the value of their first named columns.
std::map<std::string, std::map<std::string, std::string>> ByKey(
    const std::vector<std::vector<std::string>>& rows, std::size_t nKey) {
    // Maps key, then column name, to the cell. Rows with the same key overwrite each other cell by
    // cell, the last one winning, so the key column has to be unique for the rows a test looks up.
    std::map<std::string, std::map<std::string, std::string>> out;
    // Row 0 holds the column names and becomes the inner keys, so data starts at row 1.
    for (std::size_t r = 1; r < rows.size(); ++r) {
        // A row that is too short or too long is reported here, while the two bounds of the inner
        // loop keep the copying inside both rows.
        EXPECT_EQ(rows[r].size(), rows[0].size()) << "row " << r;
        for (std::size_t c = 0; c < rows[r].size() && c < rows[0].size(); ++c)
            out[rows[r][nKey]][rows[0][c]] = rows[r][c];
    }
    return out;
}

TEST(CsvWriter, QuotesOnlyWhatNeedsIt) {
    // Commas, quotes, LF and CR call for quotes, and a quote inside is doubled. Blanks at the ends
    // and UTF-8 bytes do not, and an empty field stays empty instead of becoming a pair of quotes.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\r", "\"cr\r\""},
        {" padded ", " padded "},
        {"\xE4\xB8\xAD\xE6\x96\x87", "\xE4\xB8\xAD\xE6\x96\x87"},
    };
    for (const auto& [field, csv] : cases) {
        // AppendCsvField adds to the string it is given, so each case starts with a new one.
        std::string out;
        AppendCsvField(out, field);
        EXPECT_EQ(out, csv) << field;
    }
}

TEST(ExportCell, NumbersInTheirShortestRoundTripForm) {
    // The shorter spelling wins: 500000 takes six characters and 5e+05 only five, while 123456
    // would grow as 1.23456e+05 and stays as it is. Negative zero loses its sign, and
    // 0.3333333333333333 keeps all the digits needed to read back the same double.
    const std::pair<double, const char*> cases[] = {
        {15, "15"},         {-40, "-40"},     {-0.0, "0"},
        {0.1, "0.1"},       {99999, "99999"}, {500000, "5e+05"},
        {123456, "123456"}, {1e21, "1e+21"},  {0.3333333333333333, "0.3333333333333333"},
        {-1e-07, "-1e-07"},
    };
    for (const auto& [value, text] : cases) {
        ExportCell cell;
        cell.SetNumber(value);
        std::string buffer;
        EXPECT_EQ(cell.Text(buffer), text) << value;
    }
}

TEST(ExportTables, SignalsReadBackWithTheirBitsAndTexts) {
    Loaded f(kFixture);
    const auto rows = CsvOf(BuildExportTable(f.db, f.dec, "signals"));
    // One row per signal after the header. This is an ASSERT because rows[0] is read next.
    ASSERT_EQ(rows.size(), 1 + f.db.m_vecSig.size());
    const std::vector<std::string> kHeader = {
        "message_id", "message",    "signal", "start_bit",  "lsb",          "msb",
        "length",     "byte_order", "signed", "value_type", "factor",       "offset",
        "minimum",    "maximum",    "unit",   "receivers",  "multiplexing", "comment"};
    // Compares names and order together, so a column that is added, renamed or moved shows here.
    EXPECT_EQ(rows[0], kHeader);
    // The key is the signal name alone, without its message, so the signals looked up below need
    // names that occur once in the fixture.
    const auto sig = ByKey(rows, 2);
    struct Case {
        const char* pszSignal;
        std::vector<std::pair<const char*, const char*>> fields;
    };
    // Temp shows how big-endian bits are counted: from start bit 23 it takes 23 down to 16, eight
    // bits, then goes on at the top of the next byte with 31 down to 28, four more. That makes
    // length 12, msb 23 and lsb 28. Speed is little endian, so its lsb is the start bit, and its
    // maximum is 65535 * 0.1 = 6553.5. In the multiplexing column M is a switch, m1 a signal of
    // branch 1, and m2M a signal of branch 2 that is a switch itself.
    const Case cases[] = {
        {"Speed",
         {{"message_id", "0x1A0"},
          {"message", "Engine"},
          {"start_bit", "0"},
          {"lsb", "0"},
          {"msb", "15"},
          {"byte_order", "little_endian"},
          {"signed", "unsigned"},
          {"value_type", "integer"},
          {"factor", "0.1"},
          {"maximum", "6553.5"},
          {"unit", "km/h"},
          {"receivers", "ECU2 Gateway"},
          {"multiplexing", ""},
          {"comment", "Speed, filtered\r\nsecond line with \"quotes\""}}},  // lines as the reader joins them,
                                                                            // escapes decoded
        {"Temp",
         {{"start_bit", "23"},
          {"lsb", "28"},
          {"msb", "23"},
          {"length", "12"},
          {"byte_order", "big_endian"},
          {"signed", "signed"},
          {"offset", "-40"},
          {"minimum", "-40"},
          {"unit",
           "\xC2\xB0"
           "C"}}},
        {"Flag", {{"start_bit", "63"}, {"lsb", "63"}, {"msb", "63"}, {"length", "1"}}},
        {"Mode", {{"message_id", "0x18FEF1FE"}, {"multiplexing", "M"}}},
        {"A", {{"multiplexing", "m1"}}},
        {"Sub", {{"multiplexing", "m2M"}}},
        {"Ratio",
         {{"value_type", "float"},
          {"factor", "0.3333333333333333"},
          {"minimum", "-1e+21"},
          {"lsb", "32"},
          {"msb", "63"},
          {"receivers", "Vector__XXX"}}},
    };
    for (const Case& c : cases) {
        // Stops at a missing signal by name, before the at() calls below would throw.
        ASSERT_TRUE(sig.count(c.pszSignal)) << c.pszSignal;
        for (const auto& [column, value] : c.fields)
            EXPECT_EQ(sig.at(c.pszSignal).at(column), value) << c.pszSignal << "." << column;
    }
}

TEST(ExportTables, OtherTablesReadBack) {
    Loaded f(kFixture);
    const auto tables = BuildExportTables(f.db, f.dec);
    std::vector<std::string> names;
    for (const CExportTable& t : tables) names.push_back(t.Name());
    // The order matters as well as the names, since the tables are picked by index from here on.
    EXPECT_EQ(names, (std::vector<std::string>{"messages", "signals", "nodes", "value_descriptions",
                                               "attributes", "communication_matrix"}));

    const auto msgs = ByKey(CsvOf(tables[0]), 1);
    EXPECT_EQ(msgs.at("Engine").at("cycle_time"), "100");
    EXPECT_EQ(msgs.at("Engine").at("send_type"), "Event");
    EXPECT_EQ(msgs.at("Engine").at("transmitters"), "ECU1 Gateway");
    EXPECT_EQ(msgs.at("Engine").at("comment"), "Engine <data> & more");
    EXPECT_EQ(msgs.at("Mux").at("frame_format"), "extended");
    // The column exists, or at() would throw, but a message without a cycle time has an empty cell
    // and not a 0.
    EXPECT_EQ(msgs.at("Quiet").at("cycle_time"), "");

    // A node sends what BO_TX_BU_ gives it as well, as in the matrix.
    const auto nodes = ByKey(CsvOf(tables[2]), 0);
    EXPECT_EQ(nodes.at("Gateway").at("sends"), "1");
    // Counts messages, not signals: the matrix test finds Rx (2) for Gateway in Engine, yet that
    // is one message here.
    EXPECT_EQ(nodes.at("Gateway").at("receives"), "1");
    EXPECT_EQ(nodes.at("ECU1").at("sends"), "1");
    EXPECT_EQ(nodes.at("ECU1").at("comment"), "Engine controller");

    const auto values = CsvOf(tables[3]);
    // The header and four descriptions. It guards the fixed indices 2 and 4 used below.
    ASSERT_EQ(values.size(), 5u);
    // The comma in "On, really" comes back inside one field, which shows that the writer quoted
    // it.
    EXPECT_EQ(values[2], (std::vector<std::string>{"0x1A0", "Engine", "Flag", "1", "On, really"}));
    EXPECT_EQ(values[4], (std::vector<std::string>{"0x18FEF1FE", "Mux", "Mode", "2", "Page two"}));

    const auto attrs = CsvOf(tables[4]);
    // Each row is joined into one line with a bar after every cell, so the whole table is compared
    // at once, order included. Empty cells stay visible: a database attribute has no id, message
    // or object, hence the four bars in a row after "database".
    std::vector<std::string> lines;
    for (std::size_t r = 1; r < attrs.size(); ++r) {
        std::string line;
        for (const std::string& cell : attrs[r]) line += cell + "|";
        lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"database||||BusType|CAN|",
                                               "message|0x1A0|Engine|Engine|GenMsgCycleTime|100|",
                                               "message|0x1A0|Engine|Engine|GenMsgSendType|Event|",
                                               "signal|0x1A0|Engine|Speed|GenSigStartValue|2.5|"}));
}

TEST(CommMatrix, SendersAndReceiversOfASmallDatabase) {
    Loaded f(kFixture);
    const CCommMatrix matrix(f.db);
    // The search in the lambda below stops at the same 3, so the fixture's message count is made
    // sure of first.
    ASSERT_EQ(matrix.MessageCount(), 3);
    std::vector<std::string> nodes;
    for (const DBCNODE_T& n : f.db.m_vecNode) nodes.push_back(n.m_szName.str());
    // Finds the row and the column by name with a linear search. Both names must exist in the
    // fixture: an unknown one leaves its index one past the end, and Cell is then asked for that.
    auto cell = [&](const char* pszMsg, const char* pszNode) {
        int m = 0, n = 0;
        while (m < 3 && f.db.m_vecMsg[static_cast<std::size_t>(m)].m_szName != pszMsg) ++m;
        while (n < static_cast<int>(nodes.size()) && nodes[static_cast<std::size_t>(n)] != pszNode) ++n;
        return CCommMatrix::CellText(matrix.Cell(m, n));
    };
    EXPECT_EQ(cell("Engine", "ECU1"), "Tx");
    EXPECT_EQ(cell("Engine", "ECU2"), "Rx (2)");
    // A node can be on both sides of one message, and then the cell names both, Tx first.
    EXPECT_EQ(cell("Engine", "Gateway"), "Tx, Rx (2)");
    EXPECT_EQ(cell("Mux", "ECU2"), "Tx");
    EXPECT_EQ(cell("Mux", "ECU1"), "Rx (3)");
    EXPECT_EQ(cell("Mux", "Gateway"), "");
    EXPECT_EQ(cell("Quiet", "ECU1"), "");

    // The exported matrix says the same, a column per node.
    const auto rows = CsvOf(BuildExportTable(f.db, f.dec, "communication_matrix"));
    // Four fixed columns come first, then the nodes in the order the database holds them.
    std::vector<std::string> header = {"message_id", "message", "length", "cycle_time"};
    header.insert(header.end(), nodes.begin(), nodes.end());
    EXPECT_EQ(rows[0], header);
    const auto byMsg = ByKey(rows, 1);
    EXPECT_EQ(byMsg.at("Engine").at("Gateway"), "Tx, Rx (2)");
    EXPECT_EQ(byMsg.at("Mux").at("ECU1"), "Rx (3)");
}

TEST(ExportFormats, WritesEveryTableIntoAFolderAndSaysWhatFailed) {
    Loaded f(kFixture);
    // The process id keeps test runs that go on at the same time out of each other's folders.
    const std::string dir = ::testing::TempDir() + "velmora_export_" + std::to_string(::getpid());
    ExportError error;
    // For CSV the path is a folder, and missing levels of it are made: neither "made" nor "here"
    // exists before this call.
    ASSERT_TRUE(ExportDatabase(f.db, f.dec, ExportFormat::csv, dir + "/made/here", "export.dbc", error))
        << error.strPath << ": " << error.strReason;
    for (const char* name :
         {"messages", "signals", "nodes", "value_descriptions", "attributes", "communication_matrix"}) {
        std::ifstream in(dir + "/made/here/" + name + ".csv", std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that was not written reads as empty text and gives no rows, so this also proves
        // that each file is there.
        EXPECT_FALSE(ParseCsv(text).empty()) << name;
    }
    // Three ways to fail: the CSV folder's name is taken by a file the export above wrote, the
    // parent folder of a single-file export is missing and is not made, and /proc takes no new
    // files.
    const std::pair<ExportFormat, std::string> failing[] = {
        {ExportFormat::csv, dir + "/made/here/signals.csv"},  // a file where the folder should be
        {ExportFormat::xlsx, dir + "/no/such/folder/out.xlsx"},
        {ExportFormat::html, "/proc/velmora.html"},
    };
    for (const auto& [format, path] : failing) {
        EXPECT_FALSE(ExportDatabase(f.db, f.dec, format, path, "export.dbc", error)) << path;
        // The error names the path that was asked for, so the user can see which one failed.
        EXPECT_EQ(error.strPath, path);
        EXPECT_FALSE(error.strReason.empty()) << path;
    }
}

std::string ReadAll(const std::string& strPath) {
    // A file that cannot be opened gives an empty string, so comparing with "old" also fails when
    // the file has gone.
    std::ifstream in(strPath, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The names in a folder, hidden ones included.
std::set<std::string> Listing(const std::string& strDir) {
    std::set<std::string> names;
    // Looks at one level only: a subfolder counts as a name, and its contents need a Listing of
    // their own.
    for (const auto& entry : std::filesystem::directory_iterator(strDir))
        names.insert(entry.path().filename().string());
    return names;
}

// An export that is cancelled or fails half-way leaves neither a file begun
// nor its hidden copy, and what stood at its place before stays as it was.
TEST(ExportFormats, ACancelledOrFailedExportLeavesWhatWasThere) {
    Loaded f(kFixture);
    const std::string dir = ::testing::TempDir() + "velmora_cancel_" + std::to_string(::getpid());
    // A process id can come round again, so leftovers of an earlier run are cleared before the
    // listings are taken.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/csv");
    // Each stream is a temporary that closes at the end of its statement, so "old" is on disk
    // before the first export starts.
    for (const char* name : {"/out.xlsx", "/out.html", "/out.md", "/csv/messages.csv"})
        std::ofstream(dir + name) << "old";
    const std::pair<ExportFormat, std::string> cases[] = {
        {ExportFormat::csv, dir + "/csv"},       {ExportFormat::xlsx, dir + "/out.xlsx"},
        {ExportFormat::html, dir + "/out.html"}, {ExportFormat::markdown, dir + "/out.md"},
        {ExportFormat::csv, dir + "/new"},
    };
    const std::set<std::string> before = Listing(dir), beforeCsv = Listing(dir + "/csv");
    for (const auto& [format, path] : cases) {
        ExportProgress progress;
        // Set before the export starts, so the outcome does not depend on timing.
        progress.bCancel = true;
        ExportError error;
        EXPECT_FALSE(ExportDatabase(f.db, f.dec, format, path, "export.dbc", error, &progress)) << path;
        EXPECT_EQ(error.strReason, kCancelled) << path;
    }
    // The CSV folder that was made is left, empty.
    std::set<std::string> after = Listing(dir);
    // Takes "new" out of the listing and proves it was there; what remains must then equal the
    // listing from before.
    EXPECT_EQ(after.erase("new"), 1u);
    EXPECT_TRUE(std::filesystem::is_empty(dir + "/new"));
    EXPECT_EQ(after, before);
    EXPECT_EQ(Listing(dir + "/csv"), beforeCsv);
    for (const char* name : {"/out.xlsx", "/out.html", "/out.md", "/csv/messages.csv"})
        EXPECT_EQ(ReadAll(dir + name), "old") << name;

    // A folder where signals.csv should go fails the export, naming it,
    // and none of the other tables is written either.
    std::filesystem::create_directories(dir + "/csv/signals.csv");
    ExportError error;
    EXPECT_FALSE(ExportDatabase(f.db, f.dec, ExportFormat::csv, dir + "/csv", "export.dbc", error));
    EXPECT_EQ(error.strPath, dir + "/csv/signals.csv");
    // Hidden names are listed too, so a temporary copy left behind would show up here.
    EXPECT_EQ(Listing(dir + "/csv"), std::set<std::string>({"messages.csv", "signals.csv"}));
    EXPECT_EQ(ReadAll(dir + "/csv/messages.csv"), "old");

    // A device is written in place, and a failed write is reported.
    if (std::filesystem::exists("/dev/full")) {
        EXPECT_FALSE(ExportDatabase(f.db, f.dec, ExportFormat::html, "/dev/full", "export.dbc", error));
        EXPECT_EQ(error.strPath, "/dev/full");
        EXPECT_EQ(error.strReason, std::strerror(ENOSPC));
    }
    // A finished export replaces the old file.
    ASSERT_TRUE(ExportDatabase(f.db, f.dec, ExportFormat::markdown, dir + "/out.md", "export.dbc", error));
    // rfind with position 0 can only match at the start, so a result of 0 means the text begins
    // with this heading.
    EXPECT_EQ(ReadAll(dir + "/out.md").rfind("# export.dbc\n", 0), 0u);
    std::filesystem::remove_all(dir);
}

TEST(MarkdownReport, DrawsEachBranchAsATextGrid) {
    Loaded f(kFixture);
    std::ostringstream os;
    WriteMarkdownReport(os, f.db, f.dec, "export.dbc");
    const std::string md = os.str();
    EXPECT_NE(md.find("# export.dbc\n"), std::string::npos);
    EXPECT_NE(md.find("### 0x1A0 Engine\n"), std::string::npos);
    // Only the opening angle bracket is escaped, which is enough to keep the text from being read
    // as a tag; the closing one and the ampersand stay as they are.
    EXPECT_NE(md.find("Engine &lt;data> & more"), std::string::npos);
    // Each value of the switch Mode has a grid of its own, as signals of different branches may
    // use the same bits.
    EXPECT_NE(md.find("When Mode = 1:"), std::string::npos);
    EXPECT_NE(md.find("When Mode = 2:"), std::string::npos);
    // Temp's most significant bit is byte 2's bit 7, its least byte 3's bit 4.
    EXPECT_NE(md.find("byte 2 B+ B  B  B  B  B  B  B"), std::string::npos) << md;
    // Bit 28 is 3 * 8 + 4, so it is bit 4 of byte 3. The row runs from bit 7 down: four cells of
    // Temp, the last marked B-, then a dot for a free bit. With the eight cells of byte 2 that
    // makes the 12 bits.
    EXPECT_NE(md.find("byte 3 B  B  B  B- ."), std::string::npos) << md;
    // The letter in the first column is the one that stands for the signal in the grid.
    EXPECT_NE(md.find("| B | Temp | 23 | 28 | 23 | 12 | big_endian |"), std::string::npos) << md;
    EXPECT_NE(md.find("- **Flag**: 0 = Off, 1 = On, really"), std::string::npos);
}

}  // namespace
