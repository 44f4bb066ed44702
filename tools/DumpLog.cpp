/*
 * Reads a recorded log, matches it with the loaded database and prints text statistics, JSON
 * statistics or a CSV of signal values. RunLog drives it: it resolves the signal names, obtains
 * the log from the reader thread or reads it itself, reports skipped entries, computes the
 * statistics and hands everything to one writer. The log store and the statistics run in parallel,
 * so pair n or channel n of one belongs to the same number in the other. The results of a
 * CLogReadAhead may be read only after its Wait has returned.
 */
#include "DumpLog.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "DBCObjectRef.h"
#include "FrameDecoder.h"
#include "JsonWriter.h"
#include "LogReader.h"
#include "LogStats.h"
#include "StreamBuffers.h"

namespace {

// As candump writes identifiers: a 29-bit one with 8 digits, so that it
// reads apart from an 11-bit one of the same value.
std::string IdText(const LOGPAIR_T& p) {
    char buf[16];
    // The number 0x123 gives 0x123 as an 11-bit identifier and 0x00000123 as a 29-bit one.
    std::snprintf(buf, sizeof buf, p.m_bExtended ? "0x%08X" : "0x%X", p.m_nId);
    return buf;
}

std::string LengthsText(const LOGPAIRSTATS_T& s) {
    std::string out;
    // The range includes 64, the longest CAN FD payload. A pair seen with 4 and 8 bytes gives
    // "4,8".
    for (int n = 0; n <= 64; ++n) {
        if (!s.HasLength(n)) continue;
        if (!out.empty()) out += ',';
        out += std::to_string(n);
    }
    return out;
}

// Milliseconds with three decimals from nanoseconds.
std::string Ms(double dNanos) {
    // The last decimal is rounded: 1234567 ns give 1.235.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.3f", dNanos / 1e6);
    return buf;
}

// Seconds with six decimals from a count of nanoseconds.
char* WriteSpan(char* p, uint64_t nNanos) {
    // The time is cut to whole microseconds, not rounded: 1999999 ns become 1999 microseconds and
    // print as 0.001999.
    const uint64_t nMicros = nNanos / 1000;
    p = std::to_chars(p, p + 24, nMicros / 1000000).ptr;
    *p++ = '.';
    const auto nFrac = static_cast<int>(nMicros % 1000000);
    // Digits are taken from the highest place down, which keeps the leading zeros: a fraction of
    // 42 prints as 000042.
    for (int d = 100000; d > 0; d /= 10) *p++ = static_cast<char>('0' + nFrac / d % 10);
    return p;
}

// The same from a time that may be negative.
char* WriteSeconds(char* p, int64_t nNanos) {
    if (nNanos >= 0) return WriteSpan(p, static_cast<uint64_t>(nNanos));
    *p++ = '-';
    // The subtraction is done on the unsigned value, because the smallest int64_t has no positive
    // counterpart and negating it as a signed number would overflow.
    return WriteSpan(p, 0 - static_cast<uint64_t>(nNanos));
}

std::string MessageName(const DumpFile& file, int nMsg) {
    // A negative position means that no message of the database matches the identifier.
    if (nMsg < 0) return "-";
    return file.pDecoder->Decode(file.db.m_vecMsg[static_cast<std::size_t>(nMsg)].m_szName);
}

void WriteSummary(const DumpFile& file, const std::string& strLog, const CLogStore& store,
                  const LOGSTATS_T& stats, std::ostream& out) {
    char buf[64];
    out << strLog << ": " << store.m_strFormat << ", " << stats.m_nFrames << " frames, "
        << store.m_vecChannel.size() << (store.m_vecChannel.size() == 1 ? " channel, " : " channels, ");
    std::snprintf(buf, sizeof buf, "%.6f s, %.1f frames/s", stats.m_dDuration, stats.m_dFramesPerSecond);
    out << buf << ", " << store.m_nProblems << " skipped";
    if (store.m_nErrorFrames) out << ", " << store.m_nErrorFrames << " error frames";
    if (store.m_nIgnored) out << ", " << store.m_nIgnored << " other lines";
    // The load is known with a bit rate and a log that lasts.
    if (stats.m_nBitrate > 0 && !stats.m_vecChannel.empty() && stats.m_vecChannel[0].m_dLoad >= 0) {
        out << ", bus load at " << stats.m_nBitrate << " bit/s";
        if (stats.m_nDataBitrate > 0) out << " (data phase " << stats.m_nDataBitrate << ")";
        out << ':';
        for (std::size_t c = 0; c < stats.m_vecChannel.size(); ++c) {
            // The load is a fraction of 1, so 0.253 prints as 25.3%.
            std::snprintf(buf, sizeof buf, " %.1f%%", stats.m_vecChannel[c].m_dLoad * 100);
            out << ' ' << store.m_vecChannel[c] << buf;
        }
    }
    out << '\n';
    // ListedPairs returns positions that are valid in both pair vectors, and the lines follow its
    // order. The tab-separated columns are channel, identifier, name, count, mean, shortest and
    // longest period, jitter and lengths.
    for (const uint32_t nPair : ListedPairs(store)) {
        const LOGPAIR_T& p = store.m_vecPair[nPair];
        const LOGPAIRSTATS_T& s = stats.m_vecPair[nPair];
        out << store.m_vecChannel[p.m_nChannel] << '\t' << IdText(p) << '\t' << MessageName(file, s.m_nMsg)
            << '\t' << s.m_nCount << '\t';
        // A period needs two frames. With fewer, four dashes fill the columns, so the lengths stay
        // in the last one.
        if (s.m_nCount < 2)
            out << "-\t-\t-\t-";
        else
            out << Ms(s.m_dMeanPeriod) << '\t' << Ms(s.m_dMinPeriod) << '\t' << Ms(s.m_dMaxPeriod) << '\t'
                << Ms(s.m_dJitter);
        out << '\t' << LengthsText(s) << '\n';
    }
}

void WriteJsonSummary(const DumpFile& file, const CLogStore& store, const LOGSTATS_T& stats,
                      std::ostream& out) {
    CJsonWriter json(out);
    json.BeginObject();
    json.Field("format", LogFormatKey(store.m_format));
    json.Field("variant", store.m_strFormat);
    json.Field("frames", static_cast<int64_t>(stats.m_nFrames));
    json.Field("skipped", static_cast<int64_t>(store.m_nProblems));
    json.Field("error_frames", static_cast<int64_t>(store.m_nErrorFrames));
    json.Field("ignored", static_cast<int64_t>(store.m_nIgnored));
    // Times are held in nanoseconds. Start and end are written in seconds, the periods further
    // down in milliseconds, as their keys say.
    json.Field("start", static_cast<double>(stats.m_nStart) / 1e9);
    json.Field("end", static_cast<double>(stats.m_nEnd) / 1e9);
    json.Field("duration", stats.m_dDuration);
    json.Field("frames_per_second", stats.m_dFramesPerSecond);
    json.Key("bitrate");
    if (stats.m_nBitrate > 0)
        json.Int(stats.m_nBitrate);
    else
        json.Null();
    json.Key("data_bitrate");
    if (stats.m_nDataBitrate > 0)
        json.Int(stats.m_nDataBitrate);
    else
        json.Null();
    json.Key("channels");
    json.BeginArray();
    for (std::size_t c = 0; c < stats.m_vecChannel.size(); ++c) {
        json.BeginObject();
        json.Field("name", store.m_vecChannel[c]);
        json.Field("frames", static_cast<int64_t>(stats.m_vecChannel[c].m_nFrames));
        json.Key("load");
        if (stats.m_vecChannel[c].m_dLoad >= 0)
            json.Double(stats.m_vecChannel[c].m_dLoad);
        else
            json.Null();
        json.EndObject();
    }
    json.EndArray();
    json.Key("messages");
    json.BeginArray();
    for (const uint32_t nPair : ListedPairs(store)) {
        const LOGPAIR_T& p = store.m_vecPair[nPair];
        const LOGPAIRSTATS_T& s = stats.m_vecPair[nPair];
        json.BeginObject();
        json.Field("channel", store.m_vecChannel[p.m_nChannel]);
        // The identifier is a plain number, so it has to be read together with extended: 291 may
        // stand for either form of 0x123.
        json.Field("id", static_cast<int64_t>(p.m_nId));
        json.Key("extended");
        json.Bool(p.m_bExtended);
        json.Key("name");
        if (s.m_nMsg >= 0)
            json.String(MessageName(file, s.m_nMsg));
        else
            json.Null();
        json.Field("count", static_cast<int64_t>(s.m_nCount));
        // Writes key and value together, with null in place of a period when the pair has fewer
        // than two frames.
        auto Period = [&](const char* pszKey, double dNanos) {
            json.Key(pszKey);
            if (s.m_nCount < 2)
                json.Null();
            else
                json.Double(dNanos / 1e6);
        };
        Period("period_ms", s.m_dMeanPeriod);
        Period("min_period_ms", s.m_dMinPeriod);
        Period("max_period_ms", s.m_dMaxPeriod);
        Period("jitter_ms", s.m_dJitter);
        json.Key("lengths");
        json.BeginArray();
        for (int n = 0; n <= 64; ++n)
            if (s.HasLength(n)) json.Int(n);
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    json.Flush();
    out << '\n';
}

// The CSV of the chosen signals: a row for each frame of their messages.
void WriteSignals(const DumpFile& file, const std::vector<int>& vecSig, const CLogStore& store,
                  const LOGSTATS_T& stats, bool bAbsolute, std::ostream& os) {
    const CDBCFileParsa& db = file.db;
    COutBuffer out(os);
    out.Append("time");
    for (std::size_t i = 0; i < vecSig.size(); ++i) {
        const DBCSIG_T& sig = db.m_vecSig[static_cast<std::size_t>(vecSig[i])];
        out.Append(",");
        out.Append(file.pDecoder->Decode(db.m_vecMsg[static_cast<std::size_t>(sig.m_nMsg)].m_szName));
        out.Append(".");
        out.Append(file.pDecoder->Decode(sig.m_szName));
    }
    out.Append("\n");
    // For each message, its columns: (position among its signals, column).
    std::vector<std::vector<std::pair<int, int>>> vecColsOf(db.m_vecMsg.size());
    for (std::size_t i = 0; i < vecSig.size(); ++i) {
        const DBCSIG_T& sig = db.m_vecSig[static_cast<std::size_t>(vecSig[i])];
        const int nMsg = sig.m_nMsg;
        // Subtracting the start of the message's run turns a database position into one within the
        // decoded frame: signal 12 of a message whose run starts at 10 is at 2. A signal chosen
        // twice gets two entries and so two columns.
        vecColsOf[static_cast<std::size_t>(nMsg)].emplace_back(
            vecSig[i] - db.m_vecMsg[static_cast<std::size_t>(nMsg)].m_nFirstSig, static_cast<int>(i));
    }
    // Working this out once per pair leaves a single lookup per frame. -1 marks a pair without a
    // message or without a chosen signal, and its frames give no row.
    std::vector<int> vecMsgOfPair(store.m_vecPair.size(), -1);
    for (std::size_t i = 0; i < store.m_vecPair.size(); ++i) {
        const int nMsg = stats.m_vecPair[i].m_nMsg;
        if (nMsg >= 0 && !vecColsOf[static_cast<std::size_t>(nMsg)].empty()) vecMsgOfPair[i] = nMsg;
    }
    // Holds the latest text of each column across rows, empty until the signal first appears. With
    // columns A and B from different messages, the frames A=1, B=7, A=2 give the cells "1,", "1,7"
    // and "2,7".
    std::vector<std::string> vecLast(vecSig.size());
    CFrameDecoder decoder(db);
    DECODEDFRAME_T frame;
    const int64_t nStart = store.StartTime();
    for (const LOGFRAME_T& f : store.m_vecFrame) {
        const int nMsg = vecMsgOfPair[f.m_nPair];
        // A remote frame carries no data, so there is nothing to decode and no row.
        if (nMsg < 0 || (f.m_nFlags & lfRemote)) continue;
        decoder.Decode(nMsg, store.Payload(f), f.m_nLength, frame);
        for (const auto& [nAt, nCol] : vecColsOf[static_cast<std::size_t>(nMsg)]) {
            if (nAt < 0 || static_cast<std::size_t>(nAt) >= frame.m_vecSig.size()) continue;
            const DECODEDSIG_T& d = frame.m_vecSig[static_cast<std::size_t>(nAt)];
            // A signal that is not active in this frame keeps its earlier text, because the cell
            // is cleared only after this test.
            if (!d.IsActive()) continue;
            std::string& s = vecLast[static_cast<std::size_t>(nCol)];
            s.clear();
            AppendPhysicalText(s, frame, d);
        }
        // The room has to cover the longest time: a sign, 11 digits of seconds, the point and six
        // decimals make 19 characters.
        char* p = out.Room(48);
        out.Done(bAbsolute ? WriteSeconds(p, f.m_nTime) : WriteSpan(p, TimeSpan(nStart, f.m_nTime)));
        for (const std::string& s : vecLast) {
            char* q = out.Room(s.size() + 1);
            *q++ = ',';
            out.Done(std::copy(s.begin(), s.end(), q));
        }
        out.Append("\n");
    }
    // RunLog tests the stream afterwards, so text still held in the buffer has to reach it first
    // for a failed write to show.
    out.Flush();
}

}  // namespace

// The path is captured by value, as the thread may still run when the caller's string is gone.
CLogReadAhead::CLogReadAhead(const std::string& strPath)
    : m_thread([this, strPath] {
          LogReadOptions options;
          options.pCancel = &m_bCancel;
          // An exception that left the thread's function would end the program. Running out of
          // memory is therefore turned into a status and a text, after the partly filled store has
          // been given up.
          try {
              m_status = ReadLogFile(strPath, m_store, m_strError, options);
          } catch (const std::bad_alloc&) {
              m_store = CLogStore();
              m_strError = "out of memory";
              m_status = LogReadStatus::unreadable;
          }
      }) {}

// Cancels first so that the join need not last until the whole log is read. The join itself can't
// be left out: the thread writes into members of this object, and destroying a joinable
// std::thread ends the program.
CLogReadAhead::~CLogReadAhead() {
    m_bCancel = true;
    Wait();
}

// May be called again: once joined, the thread is no longer joinable, so the destructor's call
// after RunLog's does nothing. The join also makes the thread's results visible to the caller.
void CLogReadAhead::Wait() {
    if (m_thread.joinable()) m_thread.join();
}

// Empty parts are kept: "a,,b" gives three names and an empty string gives one. RunLog then
// refuses the empty name, since it contains no dot.
std::vector<std::string> SplitSignalNames(const std::string& strList) {
    std::vector<std::string> vec;
    std::size_t nAt = 0;
    for (;;) {
        const std::size_t nComma = strList.find(',', nAt);
        vec.push_back(strList.substr(nAt, nComma == std::string::npos ? std::string::npos : nComma - nAt));
        if (nComma == std::string::npos) break;
        nAt = nComma + 1;
    }
    return vec;
}

int RunLog(const DumpFile& file, const DumpLogOptions& options, std::ostream& out, std::ostream& err,
           CLogReadAhead* pAhead) {
    std::vector<int> vecSig;
    // Names are resolved before the log is waited for or read, so a mistyped one is reported
    // without that delay.
    for (const std::string& strName : options.vecSignal) {
        const DBCOBJREF_T ref = FindObjectRef(file.db, "sig:" + strName);
        // The dot is tested separately, so a bare signal name is refused even if the lookup finds
        // a signal for it.
        if (ref.m_nKind != DBCOBJ_SIG || strName.find('.') == std::string::npos) {
            err << "velmora-dump: " << file.strPath << ": no signal " << strName
                << " (--signals names MESSAGE.SIGNAL)\n";
            return kExitUsage;
        }
        vecSig.push_back(ref.m_nIndex);
    }
    CLogStore ownStore;
    std::string strError;
    LogReadStatus status;
    if (pAhead) {
        pAhead->Wait();
        status = pAhead->m_status;
        strError = pAhead->m_strError;
    } else {
        status = ReadLogFile(options.strLog, ownStore, strError);
    }
    // A reference to whichever store was filled, so the frames are not copied; *pAhead has to live
    // until RunLog returns.
    const CLogStore& store = pAhead ? pAhead->m_store : ownStore;
    if (status == LogReadStatus::unreadable) {
        err << "velmora-dump: cannot read " << options.strLog << ": " << strError << '\n';
        return kExitUnreadable;
    }
    if (status != LogReadStatus::ok) {
        err << "velmora-dump: " << options.strLog << ": " << strError << '\n';
        return kExitRejected;
    }
    for (const LOGPROBLEM_T& problem : store.m_vecProblem)
        err << "velmora-dump: " << options.strLog << (store.m_bOffsets ? ": offset " : ":")
            << problem.m_nWhere << ": " << problem.m_reason.English() << '\n';
    // The store can count more problems than it keeps: with 250 counted and 100 kept, the last
    // line says 150 more.
    if (store.m_nProblems > store.m_vecProblem.size())
        err << "velmora-dump: " << options.strLog << ": " << store.m_nProblems - store.m_vecProblem.size()
            << " more lines skipped\n";
    const LOGSTATS_T stats = ComputeLogStats(store, &file.db, options.nBitrate);
    // The CSV takes precedence when both bSignals and bJson are set.
    if (options.bSignals)
        WriteSignals(file, vecSig, store, stats, options.bAbsolute, out);
    else if (options.bJson)
        WriteJsonSummary(file, store, stats, out);
    else
        WriteSummary(file, options.strLog, store, stats, out);
    out.flush();
    // Tested after the flush, when a failed write has shown itself. It comes before the skipped
    // lines, so a failed output is never reported as kExitLogSkipped.
    if (!out) return kExitOutputFailed;
    return store.m_nProblems ? kExitLogSkipped : 0;
}
