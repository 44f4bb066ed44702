// velmora-dump: loads a DBC file the way the viewer does and prints its database.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "DBCObjectRef.h"
#include "DumpCheck.h"
#include "DumpJson.h"
#include "DumpLoad.h"
#include "DumpText.h"

namespace {

const char kUsage[] =
    "usage: velmora-dump [--json | --count | --select WHAT | --check [--json]] [--encoding NAME] FILE.dbc\n"
    "\n"
    "Loads FILE.dbc and prints its nodes, messages (with a byte-by-bit layout) and signals.\n"
    "  --json           print the whole database as one JSON document\n"
    "  --count          print one line: nodes, messages, signals, attribute values, diagnostics\n"
    "  --select WHAT    print one object: node:NAME, msg:NAME, msg:0x1A0 (the identifier as\n"
    "                   on the bus) or sig:MESSAGE.SIGNAL; 64 when there is none\n"
    "  --check          print the file's problems, one a line: FILE:LINE: severity: text [object];\n"
    "                   with --json as a JSON array; exit status 3 when one is a warning or error\n"
    "  --encoding NAME  code page of a file that is not UTF-8 (an iconv name); default\n"
    "                   CP936 under a Chinese locale, WINDOWS-1252 otherwise\n"
    "\n"
    "Exit status: 0 done, 1 file unreadable, 2 load rejected or not a DBC file, 3 problems found\n"
    "(--check), 64 wrong usage, 74 output failed.\n";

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
    enum class Mode { summary, json, count, select, check } mode = Mode::summary;
    bool bJson = false;
    std::string encoding;
    std::string select;
    std::string path;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--json") {
            bJson = true;
            if (mode != Mode::check) mode = Mode::json;
        } else if (arg == "--check") {
            mode = Mode::check;
        } else if (arg == "--count") {
            mode = Mode::count;
        } else if (arg == "--select") {
            if (i + 1 == args.size()) return UsageError("--select needs what to print");
            mode = Mode::select;
            select = args[++i];
        } else if (arg == "--encoding") {
            if (i + 1 == args.size()) return UsageError("--encoding needs a name");
            encoding = args[++i];
        } else if (arg.starts_with("--encoding=")) {
            encoding = arg.substr(11);
        } else if (arg.starts_with("-") && arg != "-") {
            return UsageError("unknown option " + arg);
        } else if (path.empty()) {
            path = arg;
        } else {
            return UsageError("one file only");
        }
    }
    if (path.empty()) return UsageError("no file given");
    if (encoding.empty())
        encoding = CTextDecoder::DefaultLegacyEncoding(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"),
                                                       std::getenv("LANG"));
    else if (!CTextDecoder::IsKnownEncoding(encoding))
        return UsageError("unknown encoding " + encoding);

    DumpFile file;
    file.strPath = path;
    if (int status = LoadDumpFile(file, encoding)) return status;
    const CDBCFileParsa& db = file.db;
    const CTextDecoder& dec = *file.pDecoder;

    std::ios::sync_with_stdio(false);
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
    }
    std::cout.flush();
    return std::cout ? status : kExitOutputFailed;
}
