// velmora-dump: loads a DBC file the way the viewer does and prints its database.
#include <cstdlib>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "DBCObjectRef.h"
#include "DBCProblems.h"
#include "DumpDecode.h"
#include "DumpFind.h"
#include "DumpDiff.h"
#include "DumpExport.h"
#include "DumpCheck.h"
#include "DumpJson.h"
#include "DumpLog.h"
#include "DumpLoad.h"
#include "DumpText.h"
#include "TerminalText.h"

namespace {

// Printed on standard output by --help, with status 0, and on standard error by UsageError behind
// its message. Nothing derives it from the parsing in Run: an option, a rule on combining options
// or an exit status that changes there has to be changed here by hand too.
const char kUsage[] =
    "usage: velmora-dump [--json | --count | --select WHAT [--json] | --find QUERY [--json] |\n"
    "                    --check [--json]] [--encoding NAME] FILE.dbc\n"
    "       velmora-dump --decode LINE|- [--json] [--encoding NAME] FILE.dbc\n"
    "       velmora-dump --diff [--json] [--ignore KINDS] [--encoding NAME] OLD.dbc NEW.dbc\n"
    "       velmora-dump --log LOG [--json | --signals M.S[,M.S...] [--absolute]] [--bitrate N]\n"
    "                    [--encoding NAME] FILE.dbc\n"
    "       velmora-dump --export csv|xlsx|md|html [-o OUT] [--encoding NAME] FILE.dbc\n"
    "\n"
    "Loads FILE.dbc and prints its nodes, messages (with a byte-by-bit layout) and signals.\n"
    "  --json           print the whole database as one JSON document\n"
    "  --count          print one line: nodes, messages, signals, attribute values, the\n"
    "                   reader's own problems (reader_problems) and all that --check lists\n"
    "                   (problems)\n"
    "  --select WHAT    print one object: node:NAME, msg:NAME, msg:0x1A0 (the identifier as\n"
    "                   on the bus) or sig:MESSAGE.SIGNAL; 64 when there is none; with --json\n"
    "                   the object as --json gives it, a message with its signals\n"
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
    "  --log LOG        read a CAN log (candump, ASC, BLF, TRC or CSV, known by its content):\n"
    "                   a summary line, then per channel and identifier by tabs: channel,\n"
    "                   identifier, message (\"-\" for none), count, mean, minimum and maximum\n"
    "                   period and jitter in ms, lengths; with --json as one document\n"
    "  --signals LIST   with --log: CSV of these signals (MESSAGE.SIGNAL, separated by commas), a\n"
    "                   row per frame of their messages, time in seconds from the log's start\n"
    "  --absolute       with --signals: the log's own times\n"
    "  --bitrate N      with --log: bits per second of the bus, for the load (default: the\n"
    "                   database's Baudrate attribute or BS_)\n"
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
    "--json goes with the whole database, --select, --find, --check, --decode and --diff; an\n"
    "option that the mode does not take is a usage error.\n"
    "\n"
    "Exit status: 0 done (--diff: the same), 1 file unreadable, 2 load rejected or not a DBC\n"
    "file (--log: not a log of a known format), 3 nothing found (--find), some line not decoded\n"
    "(--decode), differences (--diff), problems found (--check) or some lines or objects of the\n"
    "log skipped (--log), 64 wrong usage, 74 output failed.\n";

// Why --select found nothing, by DBCObjectRefError.
const char* const kRefErrors[] = {"",
                                  "not one of node:NAME, msg:NAME, msg:0x1A0 or sig:MESSAGE.SIGNAL",
                                  "no node of that name",
                                  "no message of that name or identifier",
                                  "no signal of that name in the message",
                                  "no message of that name"};

// Escapes the controls of what goes to a stream while it lives.
class EscapeGuard {
public:
    // The order counts: m_pOld takes the stream's present buffer, m_buf is built to write through
    // to it, and only then does the stream get m_buf.
    explicit EscapeGuard(std::ostream& os) : m_os(os), m_pOld(os.rdbuf()), m_buf(m_pOld) { os.rdbuf(&m_buf); }
    // The flush comes while m_buf is still in place, so a C2 byte it holds back goes out ahead of
    // later output. The old buffer must be back before m_buf is destroyed, because the stream
    // outlives the guard. Setting a buffer with rdbuf also clears the stream's error state, so a
    // failed write has to be looked for before the guard ends.
    ~EscapeGuard() {
        m_os.flush();
        m_os.rdbuf(m_pOld);
    }
    // A copy would put the old buffer back a second time, possibly while the other guard is still
    // meant to be at work.
    EscapeGuard(const EscapeGuard&) = delete;
    EscapeGuard& operator=(const EscapeGuard&) = delete;

private:
    std::ostream& m_os;
    // Has to stay declared ahead of m_buf: members are initialised in order of declaration, and
    // m_buf is built from this pointer. Not owned.
    std::streambuf* m_pOld;
    CEscapingStreamBuf m_buf;
};

// Hands back the exit status, so that a caller in Run can report and leave in one return
// statement.
int UsageError(const std::string& strText) {
    std::cerr << "velmora-dump: " << strText << '\n' << kUsage;
    return kExitUsage;
}

// Everything but running out of memory; rPath is the file being read.
int Run(int argc, char** argv, std::string& rPath);

}  // namespace

// An allocation that fails anywhere ends the run with a message and status 1,
// never an abort: the file is what was too large.
int main(int argc, char** argv) {
    // Lives outside the try block because the locals of Run are gone when the handler runs. It is
    // still empty if memory runs out while the arguments are being parsed.
    std::string path;
    try {
        return Run(argc, argv, path);
    } catch (const std::bad_alloc&) {
        return OutOfMemory(path);
    }
}

namespace {

int Run(int argc, char** argv, std::string& path) {
    // Only what the switch at the end of Run handles. --diff, --export, --decode and --log have
    // flags of their own and return before it. No option sets json in the loop; it is chosen
    // afterwards, when --json comes with summary.
    enum class Mode { summary, json, count, select, find, check } mode = Mode::summary;
    std::string encoding;
    std::string select;
    bool bDecode = false;
    std::string decodeLine;
    std::string find;
    bool bJson = false;
    bool diff = false;
    uint32_t ignore = 0;
    std::string diffPath;
    bool bExport = false;
    ExportFormat exportFormat = ExportFormat::csv;
    std::string exportOut;
    std::vector<std::string> paths;
    DumpLogOptions log;
    bool bLog = false;
    bool bLogOnly = false;              // an option that goes with --log only
    std::vector<std::string> vecModes;  // the options that choose what to do, as given
    path.clear();
    std::vector<std::string> args(argv + 1, argv + argc);
    // Goes by index because an option with a value takes the next argument by ++i. That argument
    // is taken whatever it looks like: "--select --json" selects "--json" and does not turn JSON
    // on.
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Still names the option after ++i, while args[i] is then its value. The vector must not
        // change during the loop, or this reference would dangle.
        const std::string& arg = args[i];
        // Takes effect when it is reached: what follows is not looked at, but a bad argument ahead
        // of it has already ended the run as a usage error.
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--json") {
            bJson = true;
        } else if (arg == "--check") {
            // A later mode option overwrites this, which does no harm, since more than one entry
            // in vecModes is refused after the loop. The same option given twice counts as two.
            mode = Mode::check;
            vecModes.push_back(arg);
        } else if (arg == "--count") {
            mode = Mode::count;
            vecModes.push_back(arg);
        } else if (arg == "--select") {
            if (i + 1 == args.size()) return UsageError("--select needs what to print");
            mode = Mode::select;
            vecModes.push_back(arg);
            select = args[++i];
        } else if (arg == "--decode") {
            if (i + 1 == args.size()) return UsageError("--decode needs a frame line or -");
            bDecode = true;
            vecModes.push_back(arg);
            decodeLine = args[++i];
        } else if (arg == "--log") {
            if (i + 1 == args.size()) return UsageError("--log needs a log file");
            bLog = true;
            vecModes.push_back(arg);
            log.strLog = args[++i];
        } else if (arg == "--signals") {
            if (i + 1 == args.size()) return UsageError("--signals needs MESSAGE.SIGNAL names");
            log.bSignals = bLogOnly = true;
            // Assigned, not appended: of several --signals the last one counts.
            log.vecSignal = SplitSignalNames(args[++i]);
        } else if (arg == "--absolute") {
            log.bAbsolute = bLogOnly = true;
        } else if (arg == "--bitrate") {
            if (i + 1 == args.size()) return UsageError("--bitrate needs bits per second");
            const std::string& strRate = args[++i];
            char* pEnd = nullptr;
            // Both the number and where it stops are checked: "500000" gives 500000 with pEnd at
            // the closing null and passes, "500k" gives 500 with pEnd at the k and is refused, and
            // "fast" gives 0 and is refused.
            const long long nRate = std::strtoll(strRate.c_str(), &pEnd, 10);
            if (nRate <= 0 || *pEnd) return UsageError("--bitrate needs bits per second, not " + strRate);
            log.nBitrate = nRate;
            bLogOnly = true;
        } else if (arg == "--find") {
            if (i + 1 == args.size()) return UsageError("--find needs a query");
            mode = Mode::find;
            vecModes.push_back(arg);
            find = args[++i];
        } else if (arg == "--export") {
            if (i + 1 == args.size()) return UsageError("--export needs a format");
            if (!ParseExportFormat(args[++i], exportFormat))
                return UsageError("unknown export format " + args[i]);
            bExport = true;
            vecModes.push_back(arg);
        } else if (arg == "-o") {
            if (i + 1 == args.size()) return UsageError(arg + " needs a file or folder");
            exportOut = args[++i];
        } else if (arg == "--diff") {
            diff = true;
            vecModes.push_back(arg);
        } else if (arg == "--ignore") {
            std::string bad;
            if (i + 1 == args.size()) return UsageError("--ignore needs kinds of change");
            if (!ParseDiffTopics(args[++i], ignore, bad)) return UsageError("unknown kind of change " + bad);
        } else if (arg == "--encoding") {
            if (i + 1 == args.size()) return UsageError("--encoding needs a name");
            encoding = args[++i];
        } else if (arg.starts_with("--encoding=")) {
            // 11 is the length of "--encoding=", so "--encoding=CP936" leaves "CP936". This is the
            // one option with such a form; "--select=x" ends up as an unknown option.
            encoding = arg.substr(11);
        } else if (arg.starts_with("-") && arg != "-") {
            // A lone "-" passes on as a path. A file whose name begins with a dash has to be given
            // as ./-name.
            return UsageError("unknown option " + arg);
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.empty()) return UsageError("no file given");
    // Checked after the loop because --diff may stand behind the file names. With --diff a single
    // path gets through here and is refused below, where diffPath is still empty.
    if (paths.size() > (diff ? 2u : 1u)) return UsageError(diff ? "two files only" : "one file only");
    path = paths[0];
    if (paths.size() > 1) diffPath = paths[1];
    // No option is silently left out: one mode, and only what it takes.
    if (vecModes.size() > 1) return UsageError(vecModes[0] + " does not take " + vecModes[1]);
    if (bJson && mode == Mode::count) return UsageError("--count does not take --json");
    // Also happens for --json with --decode, --log or --diff, whose mode is still summary. It has
    // no effect there, as they return before the switch.
    if (bJson && mode == Mode::summary) mode = Mode::json;
    if (diff && diffPath.empty()) return UsageError("--diff needs two files");
    if (ignore && !diff) return UsageError("--ignore goes with --diff");
    // Comes ahead of the next check, so --absolute on its own is reported as lacking --log, not
    // --signals.
    if (bLogOnly && !bLog) return UsageError("--signals, --absolute and --bitrate go with --log");
    if (log.bAbsolute && !log.bSignals) return UsageError("--absolute goes with --signals");
    if (log.bSignals && bJson) return UsageError("--signals writes CSV; it takes no --json");
    if (!exportOut.empty() && !bExport) return UsageError("-o goes with --export");
    if (bExport && bJson) return UsageError("--export does not take --json");
    if (bExport && exportFormat == ExportFormat::xlsx && exportOut.empty())
        return UsageError("--export xlsx needs -o OUT.xlsx");
    // The default comes from the locale variables in their usual order of precedence, and getenv
    // gives null for one that is not set. Only a name from the command line is checked against the
    // known encodings.
    if (encoding.empty())
        encoding = CTextDecoder::DefaultLegacyEncoding(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"),
                                                       std::getenv("LANG"));
    else if (!CTextDecoder::IsKnownEncoding(encoding))
        return UsageError("unknown encoding " + encoding);

    // Must come before the guards: the standard library may give the streams new buffers here,
    // which would drop an escaping buffer already put in place. It also has to precede the first
    // output of the run; the paths above that print something return at once.
    std::ios::sync_with_stdio(false);
    // Texts of the file go to a terminal with their controls escaped; JSON
    // escapes its own, and --decode escapes what it takes from the file.
    // A log's frames stream past unfiltered, for speed; an export keeps the
    // rules of its format (CSV's CRLF line ends among them).
    EscapeGuard errGuard(std::cerr);
    // Optional so that it can be set up under a condition and still last until Run returns.
    std::optional<EscapeGuard> outGuard;
    if (!bJson && !bDecode && !bLog && !bExport) outGuard.emplace(std::cout);
    // Leaves before the load below, which is for one file; RunDiff gets both paths and the
    // encoding.
    if (diff) return RunDiff(std::cout, path, diffPath, encoding, bJson, ignore);

    // A log is read on a thread of its own meanwhile.
    std::unique_ptr<CLogReadAhead> pLogAhead;
    // Created before LoadDumpFile, or log and database would be read one after the other. It stays
    // owned here; RunLog only borrows the pointer, which is null without --log.
    if (bLog) pLogAhead = std::make_unique<CLogReadAhead>(log.strLog);
    DumpFile file;
    file.strPath = path;
    // A status other than 0 ends the run as it is. Below this line db and dec refer into file,
    // which therefore has to live until Run returns.
    if (int status = LoadDumpFile(file, encoding)) return status;
    const CDBCFileParsa& db = file.db;
    const CTextDecoder& dec = *file.pDecoder;

    if (bExport) return RunExport(file, exportFormat, exportOut, std::cout, std::cerr);
    if (bDecode) return RunDecode(file, decodeLine, bJson, std::cin, std::cout);
    if (bLog) {
        log.bJson = bJson;
        return RunLog(file, log, std::cout, std::cerr, pLogAhead.get());
    }
    // Stays 0 except for --check, whose result becomes the exit status.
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
            // Two tallies: the problems stored in the database as it was read, then all that
            // CollectProblems gathers.
            std::cout << FormatCounts(db, CountProblems(db.m_vecDiag), CountProblems(CollectProblems(db)))
                      << '\n';
            break;
        case Mode::select: {
            DBCOBJREF_T ref = FindObjectRef(db, select);
            if (ref.m_nKind == DBCOBJ_NONE) {
                // m_nError is the index into kRefErrors, so 2 prints "no node of that name". The
                // table has to keep the order of the error values, and a new value needs an entry,
                // or the read goes past its end.
                std::cerr << "velmora-dump: " << path << ": " << select << ": " << kRefErrors[ref.m_nError]
                          << '\n';
                return kExitUsage;
            }
            if (bJson)
                WriteObjectJson(std::cout, db, ref, dec);
            else
                WriteObject(std::cout, db, ref, dec);
            break;
        }
        case Mode::find: {
            // A status of its own, hiding the outer one. This case returns by itself and so
            // repeats the flush and the test made after the switch; failed output outranks the
            // result, even that of no match.
            const int status = WriteFindResults(std::cout, std::cerr, db, encoding, find, bJson);
            std::cout.flush();
            if (!std::cout) return kExitOutputFailed;
            return status;
        }
    }
    // Output may still sit in buffers, and a full disk may show only when it is written, so the
    // stream is flushed before it is tested.
    std::cout.flush();
    // Failed output outranks the status, even one from --check. The value is worked out before
    // outGuard is destroyed, which would clear the stream's error state.
    return std::cout ? status : kExitOutputFailed;
}

}  // namespace
