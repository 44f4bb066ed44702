// libFuzzer entry point: search queries as a person types them (one per line
// of the input, and the whole input as one), parsed and run over a small database that holds every kind
// of object a query can find. Checks that a query either parses or says why,
// that results come ranked, and that each result's context holds its match.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzUtil.h"
#include "SearchEngine.h"

namespace {

const char kDatabase[] = R"(BU_: Engine Gateway Dash
VAL_TABLE_ GearTable 0 "Park" 1 "Reverse" ;
BO_ 416 EngineData: 8 Engine
 SG_ EngineSpeed : 0|16@1+ (0.25,0) [0|16000] "rpm" Dash,Gateway
 SG_ Gear M : 16|3@1+ (1,0) [0|7] "" Dash
 SG_ Mode m1 : 24|8@1+ (1,0) [0|7] "°C" Dash
BO_ 2566844672 EEC1: 8 Engine
 SG_ WheelSpeed : 0|16@1+ (1,0) [0|0] "km/h" Dash
BO_ 2565799959 PropA: 8 Gateway
 SG_ Short_Sig : 0|8@1+ (1,0) [0|255] "" Engine
EV_ EngineTemp: 0 [-40|215] "degC" 0 0 DUMMY_NODE_VECTOR0 Engine;
CM_ "Test network";
CM_ BU_ Gateway "Forwards speed to the dash – über alles";
BA_DEF_ BO_ "VFrameFormat" ENUM "StandardCAN","ExtendedCAN","reserved","J1939PG";
BA_DEF_ BU_ "Supplier" STRING;
BA_DEF_ SG_ "SystemSignalLongSymbol" STRING;
BA_DEF_DEF_ "VFrameFormat" "StandardCAN";
BA_DEF_DEF_ "Supplier" "";
BA_ "VFrameFormat" BO_ 2566844672 3;
BA_ "Supplier" BU_ Dash "Acme";
BA_ "VFrameFormat" BO_ 2565799959 3;
BA_ "SystemSignalLongSymbol" SG_ 2565799959 Short_Sig "The_Long_Signal_Name";
VAL_ 416 Gear 0 "Park" 1 "Reverse" ;
SIG_GROUP_ 416 SpeedGroup 1 : EngineSpeed Gear;
)";

const CDBCFileParsa& Database() {
    static const CDBCFileParsa* db = LoadFuzzDatabase(kDatabase);
    return *db;
}

void Check(CSearchEngine& engine, std::string_view strQuery) {
    const CSearchQuery query = CSearchQuery::Parse(strQuery);
    if ((query.GetError() != seNone) != !query.ErrorText().English().empty())
        FuzzFail("error without text", strQuery);
    if (query.GetError() != seNone && !query.IsEmpty()) FuzzFail("an error with words", strQuery);
    if (query.GetErrorPos() > strQuery.size()) FuzzFail("error beyond the query", strQuery);
    if (query.Terms().size() > kMaxQueryWords) FuzzFail("more words than a query holds", strQuery);
    if (query.ErrorText().English().size() > 2 * kMaxQueryChars)
        FuzzFail("an error that repeats the query", strQuery);
    const DBCSEARCHOUTCOME_T all = engine.Run(query, 1000);
    if (!all.m_bCounted || all.m_nTotal != all.m_vecHit.size()) FuzzFail("count differs", strQuery);
    int nRank = 0;
    for (const DBCSEARCHHIT_T& hit : all.m_vecHit) {
        if (hit.m_nRank < nRank || hit.m_nRank > 3) FuzzFail("results out of rank", strQuery);
        nRank = hit.m_nRank;
        const DBCSEARCHCONTEXT_T context = engine.Describe(hit);
        if (context.m_nPos + context.m_nLen > context.m_strText.size())
            FuzzFail("match beyond its context", strQuery);
        engine.Name(hit.m_nKind, hit.m_nObject);
    }
    // The first results alone are the first of all results.
    const DBCSEARCHOUTCOME_T first = engine.Run(query, 2, false);
    for (std::size_t i = 0; i < first.m_vecHit.size(); ++i)
        if (i >= all.m_vecHit.size() || first.m_vecHit[i].m_nObject != all.m_vecHit[i].m_nObject ||
            first.m_vecHit[i].m_nKind != all.m_vecHit[i].m_nKind)
            FuzzFail("first results differ", strQuery);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static CSearchEngine engine(Database(), "WINDOWS-1252");
    ForEachFuzzLine(data, size, [&](std::string_view strQuery) { Check(engine, strQuery); });
    // The whole input too, as one query: every byte, line ends and NULs
    // included, as a paste may bring them.
    Check(engine, std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
