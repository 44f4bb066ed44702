/*
 * Parses the query, runs it over the database and prints each hit as a tab-separated line or a
 * JSON object. The hits hold only kinds and positions for the object, so its identifier, name and
 * matched text are asked of the engine hit by hit.
 */
#include "DumpFind.h"

#include <limits>

#include "DumpLoad.h"
#include "JsonWriter.h"
#include "SearchEngine.h"

int WriteFindResults(std::ostream& os, std::ostream& err, const CDBCFileParsa& db,
                     const std::string& strLegacyEncoding, const std::string& strQuery, bool bJson) {
    const CSearchQuery query = CSearchQuery::Parse(strQuery);
    // A bad query returns before anything is written to os, so with JSON not even an empty array
    // appears.
    if (query.GetError() != seNone) {
        err << "velmora-dump: --find: " << query.ErrorText().English() << '\n';
        return kExitUsage;
    }
    CSearchEngine engine(db, strLegacyEncoding);
    // The largest size_t as the limit means that no result is cut off for their number.
    const DBCSEARCHOUTCOME_T outcome = engine.Run(query, std::numeric_limits<std::size_t>::max(), false);
    std::string strLine;
    CJsonWriter json(os);
    if (bJson) json.BeginArray();
    for (const DBCSEARCHHIT_T& hit : outcome.m_vecHit) {
        const int64_t nID = engine.MessageId(hit.m_nKind, hit.m_nObject);
        const std::string strId = nID < 0 ? "-" : CSearchEngine::BusIdText(nID);
        const std::string strName = engine.Name(hit.m_nKind, hit.m_nObject);
        const DBCSEARCHCONTEXT_T context = engine.Describe(hit);
        if (bJson) {
            json.BeginObject();
            json.Field("kind", SearchKindKey(hit.m_nKind));
            json.Field("id", strId);
            json.Field("name", strName);
            json.Field("field", SearchFieldKey(hit.m_nField));
            json.Field("text", context.m_strText);
            json.EndObject();
            continue;
        }
        // One string serves all the lines, so it must be emptied before each hit.
        strLine.clear();
        strLine.append(SearchKindKey(hit.m_nKind)).append(1, '\t').append(strId).append(1, '\t');
        strLine.append(strName).append(1, '\t').append(SearchFieldKey(hit.m_nField)).append(1, '\t');
        strLine.append(context.m_strText).append(1, '\n');
        os << strLine;
    }
    if (bJson) {
        json.EndArray();
        json.Flush();
        os << '\n';
    }
    // Both forms share this status: without hits JSON still prints an empty array, yet
    // kExitNothingFound is returned.
    return outcome.m_vecHit.empty() ? kExitNothingFound : 0;
}
