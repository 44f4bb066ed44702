/*
 * Gathers the database's problems once, prints them as text or JSON, and takes the exit status
 * from that same list, so the status always agrees with what was printed.
 */
#include "DumpCheck.h"

#include "DBCProblems.h"
#include "JsonWriter.h"

void WriteProblemJson(CJsonWriter& w, const CDBCFileParsa& db, const DBCDIAG_T& problem,
                      const CTextDecoder& dec) {
    w.BeginObject();
    w.Field("line", int64_t{problem.m_nLine});
    w.Field("severity", SeverityName(problem.m_nSeverity));
    w.Field("object", dec.Decode(ProblemObjectRef(db, problem)));
    w.Field("text", dec.Decode(problem.Text()));
    w.EndObject();
}

int WriteCheck(std::ostream& os, const std::string& strPath, const CDBCFileParsa& db, const CTextDecoder& dec,
               bool bJson) {
    const std::vector<DBCDIAG_T> vecProblems = CollectProblems(db);
    if (bJson) {
        CJsonWriter w(os);
        w.BeginArray();
        for (const DBCDIAG_T& problem : vecProblems) WriteProblemJson(w, db, problem, dec);
        w.EndArray();
        // The newline goes to the stream directly, past the writer, so the writer is flushed first
        // to keep the newline after the array.
        w.Flush();
        os << '\n';
    } else {
        for (const DBCDIAG_T& problem : vecProblems) {
            os << strPath << ':';
            if (problem.m_nLine > 0) os << problem.m_nLine << ':';
            os << ' ' << SeverityName(problem.m_nSeverity) << ": " << dec.Decode(problem.Text());
            const std::string strObject = ProblemObjectRef(db, problem);
            if (!strObject.empty()) os << " [" << dec.Decode(strObject) << ']';
            os << '\n';
        }
    }
    const std::array<int64_t, 3> counts = CountBySeverity(vecProblems);
    // Problems of the remaining severity are printed but do not count: a list of only those
    // returns 0.
    return counts[dsError] + counts[dsWarning] > 0 ? kExitProblems : 0;
}
