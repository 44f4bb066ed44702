// Environment variables: EV_ and ENVVAR_DATA_. Their comments, value
// descriptions and attributes are read with those of the other objects.
#include <algorithm>
#include <string>

#include "DBCFileParsa.h"
#include "DBCLexer.h"

using dbclex::npos;

// The hash only narrows the search, and the name comparison settles it, since different names may
// share a hash. Unlike FindNode this does not call EnsureIndexes: RebuildIndexes leaves
// m_idxEnvVar alone, so ParseEnvVar has to keep it current.
int CDBCFileParsa::FindEnvVar(std::string_view strName) const {
    return m_idxEnvVar.Find(dbclex::HashText(strName), [&](int32_t i) {
        return m_vecEnvVar[static_cast<std::size_t>(i)].m_szName == strName;
    });
}

namespace {

// The name of an EV_ or ENVVAR_DATA_ statement, written "Name:" or "Name :";
// rAfter gets what follows the colon in the same token, if anything.
bool ReadVarName(dbclex::CTokenWalk& walk, std::string_view& rName, std::string_view& rAfter) {
    if (!walk.Next(rName)) return false;
    // Without a ';' find gives npos, and substr then keeps the whole token.
    rName = rName.substr(0, rName.find(';'));
    std::size_t nColon = rName.find(':');
    if (nColon != npos) {
        // Taken before rName is cut, because both are views of the same token: "Speed:0" gives "0"
        // here and "Speed" below.
        rAfter = rName.substr(nColon + 1);
        rName = rName.substr(0, nColon);
    } else {
        std::string_view strNext = walk.Rest();
        std::string_view strColon;
        // "Speed :0" gives "0". A lone ":" leaves rAfter empty, which tells the caller to read the
        // next token itself.
        if (!strNext.empty() && strNext[0] == ':' && walk.Next(strColon)) rAfter = strColon.substr(1);
    }
    return !rName.empty();
}

}  // namespace

// EV_ NAME : TYPE [MIN|MAX] "UNIT" INITIAL ID ACCESS_TYPE NODE,NODE ;
void CDBCFileParsa::ParseEnvVar(std::string_view strText) {
    dbclex::CTokenWalk walk(strText);
    std::string_view strName, strToken;
    if (!ReadVarName(walk, strName, strToken)) {
        AddDiag(QT_TRANSLATE_NOOP("CEngineText", "EV_ without a name"));
        return;
    }
    DBCENVVAR_T var;
    var.m_szName = Keep(strName);
    // Positions: 0 type, 1 range, 2 unit, 3 initial value, 4 identifier,
    // 5 access type; the access nodes are the rest of the line.
    int nPos = 0;
    // Collects format faults without stopping: a malformed variable is reported once, after the
    // loop, and still stored.
    bool bBad = false;
    // The first pass may find the type already in strToken, left there by ReadVarName. Clearing it
    // after each pass makes the next one read from the walk. If the tokens run out, nPos stays
    // below 6, which marks the statement as incomplete.
    for (; nPos < 6 && (!strToken.empty() || walk.Next(strToken)); ++nPos, strToken = {}) {
        switch (nPos) {
            case 0:
                var.m_nType = dbclex::ToInt(strToken);
                bBad |= strToken.find_first_not_of("0123456789") != npos;
                break;
            case 1:
                bBad |= strToken[0] != '[' || strToken.back() != ']';
                dbclex::ReadPair(strToken, '|', ']', var.m_dMin, var.m_dMax);
                break;
            case 2:
                bBad |= strToken[0] != '"';
                var.m_szUnit = Keep(strToken);
                break;
            case 3:
                var.m_dInitial = dbclex::ToDouble(strToken);
                break;
            case 4:
                var.m_nID = ParseID(strToken);
                break;
            case 5: {
                // DUMMY_NODE_VECTOR then the access in hexadecimal, 8000 added for strings.
                constexpr std::string_view kPrefix = "DUMMY_NODE_VECTOR";
                std::string_view strCode = strToken.substr(0, strToken.find(';'));
                var.m_szAccessType = Keep(strCode);
                bBad |= strCode.substr(0, kPrefix.size()) != kPrefix;
                // remove_prefix must not go past the end, so a token shorter than the prefix is
                // emptied instead and ends up as malformed.
                strCode.remove_prefix(std::min(strCode.size(), kPrefix.size()));
                // std::stoul throws on text without digits and on overflow; this check and the cut
                // to eight digits rule out both. The mask keeps the low two bits: 8001 gives 1,
                // and the string mark survives only in m_szAccessType.
                if (!strCode.empty() && strCode.find_first_not_of("0123456789abcdefABCDEF") == npos)
                    var.m_nAccess =
                        static_cast<int32_t>(std::stoul(std::string(strCode.substr(0, 8)), nullptr, 16) & 3);
                else
                    bBad = true;
                break;
            }
        }
    }
    std::string_view strNodes = walk.Rest();
    strNodes = dbclex::Trim(strNodes.substr(0, strNodes.find(';')));
    var.m_szAccessNodes = Keep(strNodes);
    // The names are looked up at once and do not go through UseName, so an unknown one adds no
    // node; it stays only in the m_szAccessNodes text.
    dbclex::ForEachWord(strNodes, [&](std::string_view strNode) {
        int nNode = FindNode(strNode);
        if (nNode >= 0)
            var.m_vecAccessNode.push_back(nNode);
        else
            AddDiag({QT_TRANSLATE_NOOP("CEngineText", "EV_ '%1' names unknown node '%2'"), strName, strNode});
    });
    if (nPos < 6)
        AddDiag({QT_TRANSLATE_NOOP("CEngineText", "EV_ '%1' is incomplete"), strName});
    else if (bBad)
        AddDiag({QT_TRANSLATE_NOOP("CEngineText", "EV_ '%1' is malformed"), strName});

    const int32_t nNew = static_cast<int32_t>(m_vecEnvVar.size());
    m_vecEnvVar.push_back(std::move(var));
    // Runs parallel to m_vecEnvVar: both must grow together.
    m_vecEnvVarLine.push_back(m_nLine);
    const CDBCText strKept = m_vecEnvVar.back().m_szName;
    // A repeated name keeps its own record, but the index still points to the first, which is the
    // one FindEnvVar returns.
    if (m_idxEnvVar.FindOrInsert(dbclex::HashText(strKept), nNew, [&](int32_t i) {
            return m_vecEnvVar[static_cast<std::size_t>(i)].m_szName == strKept;
        }) >= 0)
        AddDiag({QT_TRANSLATE_NOOP("CEngineText", "second EV_ named '%1'"), strName});
}

// ENVVAR_DATA_ NAME : SIZE ;
void CDBCFileParsa::ParseEnvVarData(std::string_view strText) {
    dbclex::CTokenWalk walk(strText);
    std::string_view strName, strSize;
    if (!ReadVarName(walk, strName, strSize)) {
        AddDiag(QT_TRANSLATE_NOOP("CEngineText", "ENVVAR_DATA_ without a name"));
        return;
    }
    if (strSize.empty()) walk.Next(strSize);
    // "8;" becomes "8", while a lone ";" becomes empty and is reported below.
    strSize = strSize.substr(0, strSize.find(';'));
    if (strSize.empty() || strSize.find_first_not_of("0123456789") != npos) {
        AddDiag({QT_TRANSLATE_NOOP("CEngineText", "ENVVAR_DATA_ '%1' without its size"), strName});
        return;
    }
    // The EV_ statement must have been read before this one, as nothing is held back for later. If
    // the size is given twice, the last one stays.
    int nVar = FindEnvVar(strName);
    if (nVar < 0) {
        AddDiag({QT_TRANSLATE_NOOP("CEngineText", "ENVVAR_DATA_ for unknown environment variable '%1'"),
                 strName});
        return;
    }
    m_vecEnvVar[static_cast<std::size_t>(nVar)].m_nDataSize = dbclex::ToInt(strSize);
}
