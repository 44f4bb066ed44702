// velmora-dump: loads a DBC file the way the viewer does and prints its database.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "DBCObjectRef.h"
#include "DumpDecode.h"
#include "DumpFind.h"
#include "DumpDiff.h"
#include "DumpExport.h"
#include "DumpCheck.h"
#include "DumpJson.h"
#include "DumpLoad.h"
#include "DumpText.h"

namespace {

const char kUsage[] =
    "usage: velmora-dump [--json | --count | --select WHAT | --find QUERY [--json] | --check [--json]]\n"
    "                    [--encoding NAME] FILE.dbc\n"
    "       velmora-dump --decode LINE|- [--json] [--encoding NAME] FILE.dbc\n"
    "       velmora-dump --diff [--json] [--ignore KINDS] [--encoding NAME] OLD.dbc NEW.dbc\n"
    "       velmora-dump --export csv|xlsx|md|html [-o OUT] [--encoding NAME] FILE.dbc\n"
    "\n"
    "Loads FILE.dbc and prints its nodes, messages (with a byte-by-bit layout) and signals.\n"
    "  --json           print the whole database as one JSON document\n"
    "  --count          print one line: nodes, messages, signals, attribute values, diagnostics\n"
    "  --select WHAT    print one object: node:NAME, msg:NAME, msg:0x1A0 (the identifier as\n"
    "                   on the bus) or sig:MESSAGE.SIGNAL; 64 when there is none\n"
    "  --find QUERY     print what the viewer's search finds, one result a line: kind, message\n"
    "                   id (\"-\" where none), name, matched field, matched text, by tabs;\n"
    "                   with --json as an array; 3 when nothing matches, 64 for a bad query\n"
    "  --decode LINE    decode a frame line (123#DEADBEEF, candump output, ID: BYTES) into its\n"
    "                   message's signal values; - decodes every line of standard input;\n"
    "                   with --json one JSON object per line; 3 when some line is not decoded\n"
    "  --diff           compare OLD.dbc with NEW.dbc: one line per difference, such as\n"
    "                   ~ message 0x1A0 Engine_Data: cycle time 100 -> 50 (+ added, - removed,\n"
    "                   ~ changed, > renamed); with --json one document of differences\n"
    "  --ignore KINDS   leave kinds of change out of --diff, separated by commas: comments,\n"
    "                   attributes, definitions, values (value descriptions), nodes (and\n"
    "                   transmitters and receivers), value-tables, signal-groups, env-vars\n"
    "  --export FORMAT  csv: the signals table as CSV, or with -o DIR every table (messages,\n"
    "                   signals, nodes, value descriptions, attributes, communication matrix)\n"
    "                   as a CSV file in DIR; xlsx: every table as a sheet of the workbook\n"
    "                   -o OUT.xlsx; md, html: a report of the database (with -o into OUT)\n"
    "  -o OUT           where --export writes; 74 when it cannot\n"
    "  --check          print the file's problems, one a line: FILE:LINE: severity: text [object];\n"
    "                   with --json as a JSON array; exit status 3 when one is a warning or error\n"
    "  --encoding NAME  code page of a file that is not UTF-8 (an iconv name); default\n"
    "                   CP936 under a Chinese locale, WINDOWS-1252 otherwise\n"
    "\n"
    "Exit status: 0 done (--diff: the same), 1 file unreadable, 2 load rejected or not a DBC\n"
    "file, 3 nothing found (--find), some line not decoded (--decode), differences (--diff) or\n"
    "problems found (--check), 64 wrong usage, 74 output failed.\n";

// Why --select found nothing, by DBCObjectRefError.
const char* const kRefErrors[] = {"",
                                  "not one of node:NAME, msg:NAME, msg:0x1A0 or sig:MESSAGE.SIGNAL",
                                  "no node of that name",
                                  "no message of that name or identifier",
                                  "no signal of that name in the message",
                                  "no message of that name"};

int UsageError(const std::string& strText) {
    std::cerr << "velmora-dump: " << strText << '\n' << kUsage;
    return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    enum class Mode { summary, json, count, select, find, check } mode = Mode::summary;
    std::string encoding;
    std::string select;
    bool bDecode = false;
    std::string decodeLine;
    std::string find;
    bool bJson = false;
    std::string path;
    bool diff = false;
    uint32_t ignore = 0;
    std::string diffPath;
    bool bExport = false;
    ExportFormat exportFormat = ExportFormat::csv;
    std::string exportOut;
    std::vector<std::string> paths;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--json") {
            bJson = true;
            if (mode != Mode::find && mode != Mode::check) mode = Mode::json;
        } else if (arg == "--check") {
            mode = Mode::check;
        } else if (arg == "--count") {
            mode = Mode::count;
        } else if (arg == "--select") {
            if (i + 1 == args.size()) return UsageError("--select needs what to print");
            mode = Mode::select;
            select = args[++i];
        } else if (arg == "--decode") {
            if (i + 1 == args.size()) return UsageError("--decode needs a frame line or -");
            bDecode = true;
            decodeLine = args[++i];
        } else if (arg == "--find") {
            if (i + 1 == args.size()) return UsageError("--find needs a query");
            mode = Mode::find;
            find = args[++i];
        } else if (arg == "--export") {
            if (i + 1 == args.size()) return UsageError("--export needs a format");
            if (!ParseExportFormat(args[++i], exportFormat))
                return UsageError("unknown export format " + args[i]);
            bExport = true;
        } else if (arg == "-o") {
            if (i + 1 == args.size()) return UsageError(arg + " needs a file or folder");
            exportOut = args[++i];
        } else if (arg == "--diff") {
            diff = true;
        } else if (arg == "--ignore") {
            std::string bad;
            if (i + 1 == args.size()) return UsageError("--ignore needs kinds of change");
            if (!ParseDiffTopics(args[++i], ignore, bad)) return UsageError("unknown kind of change " + bad);
        } else if (arg == "--encoding") {
            if (i + 1 == args.size()) return UsageError("--encoding needs a name");
            encoding = args[++i];
        } else if (arg.starts_with("--encoding=")) {
            encoding = arg.substr(11);
        } else if (arg.starts_with("-") && arg != "-") {
            return UsageError("unknown option " + arg);
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.empty()) return UsageError("no file given");
    if (paths.size() > (diff ? 2u : 1u)) return UsageError(diff ? "two files only" : "one file only");
    path = paths[0];
    if (paths.size() > 1) diffPath = paths[1];
    if (diff && (diffPath.empty() || (mode != Mode::summary && mode != Mode::json)))
        return UsageError(diffPath.empty() ? "--diff needs two files" : "--diff takes --json only");
    if (ignore && !diff) return UsageError("--ignore goes with --diff");
    if (!exportOut.empty() && !bExport) return UsageError("-o goes with --export");
    if (bExport && (diff || bDecode || mode != Mode::summary))
        return UsageError("--export goes with -o only");
    if (bExport && exportFormat == ExportFormat::xlsx && exportOut.empty())
        return UsageError("--export xlsx needs -o OUT.xlsx");
    if (bDecode && mode != Mode::summary && mode != Mode::json)
        return UsageError("--decode goes with --json only");
    if (diff && (bDecode || mode == Mode::find || mode == Mode::check))
        return UsageError("--diff takes --json only");
    if (encoding.empty())
        encoding = CTextDecoder::DefaultLegacyEncoding(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"),
                                                       std::getenv("LANG"));
    else if (!CTextDecoder::IsKnownEncoding(encoding))
        return UsageError("unknown encoding " + encoding);

    std::ios::sync_with_stdio(false);
    if (diff) return RunDiff(std::cout, path, diffPath, encoding, bJson, ignore);

    DumpFile file;
    file.strPath = path;
    if (int status = LoadDumpFile(file, encoding)) return status;
    const CDBCFileParsa& db = file.db;
    const CTextDecoder& dec = *file.pDecoder;

    if (bExport) return RunExport(file, exportFormat, exportOut, std::cout, std::cerr);
    if (bDecode) return RunDecode(file, decodeLine, bJson, std::cin, std::cout);
    int status = 0;
    switch (mode) {
        case Mode::check:
            status = WriteCheck(std::cout, path, db, dec, bJson);
            break;
        case Mode::summary:
            WriteSummary(std::cout, db, dec);
            break;
        case Mode::json:
            WriteJson(std::cout, db, dec);
            break;
        case Mode::count:
            std::cout << FormatCounts(db) << '\n';
            break;
        case Mode::select: {
            DBCOBJREF_T ref = FindObjectRef(db, select);
            if (ref.m_nKind == DBCOBJ_NONE) {
                std::cerr << "velmora-dump: " << path << ": " << select << ": " << kRefErrors[ref.m_nError]
                          << '\n';
                return kExitUsage;
            }
            WriteObject(std::cout, db, ref, dec);
            break;
        }
        case Mode::find: {
            const int status = WriteFindResults(std::cout, std::cerr, db, encoding, find, bJson);
            std::cout.flush();
            if (!std::cout) return kExitOutputFailed;
            return status;
        }
    }
    std::cout.flush();
    return std::cout ? status : kExitOutputFailed;
}
