// Relation attributes: attributes of a node together with one of its signals,
// messages or environment variables (BA_DEF_REL_, BA_DEF_DEF_REL_, BA_REL_).
#include "DBCFileParsa.h"
#include "DBCLexer.h"

namespace {

// Compares the token with the keyword of each kind in turn. The match is exact, so a different
// spelling or case gives -1, which the callers report as an unknown or missing kind.
int RelKindOf(std::string_view strToken) {
    for (int nKind : {rkNodeSig, rkNodeMsg, rkNodeEnv})
        if (strToken == RelKindKeyword(nKind)) return nKind;
    return -1;
}

}  // namespace

// The first definition of that name, of that kind unless nKind is -1.
int CDBCFileParsa::FindRelAttrDef(std::string_view strName, int nKind) const {
    // The index holds one entry per name, the first definition made. The name is compared as well
    // because different names can share a hash.
    int nDef = m_idxRelAttrDef.Find(dbclex::HashText(strName), [&](int32_t i) {
        return m_vecRelAttrDef[static_cast<std::size_t>(i)].m_attr.m_szName == strName;
    });
    // One test covers three ends: the name is unknown (-1 goes back), the caller accepts any kind,
    // or the first definition already has the right kind.
    if (nDef < 0 || nKind < 0 || m_vecRelAttrDef[static_cast<std::size_t>(nDef)].m_nKind == nKind)
        return nDef;
    // The same name defined for another kind too: rare, and a file has few
    // relation definitions.
    for (std::size_t i = static_cast<std::size_t>(nDef) + 1; i < m_vecRelAttrDef.size(); ++i)
        if (m_vecRelAttrDef[i].m_nKind == nKind && m_vecRelAttrDef[i].m_attr.m_szName == strName)
            return static_cast<int>(i);
    return -1;
}

// BA_DEF_REL_ KIND "NAME" TYPE RANGE ;
void CDBCFileParsa::ParseRelAttrDef(std::string_view strText) {
    dbclex::CTokenWalk walk(strText);
    std::string_view strKind;
    if (!walk.Next(strKind)) {
        AddDiag(QT_TRANSLATE_NOOP("CEngineText", "BA_DEF_REL_ without a name"));
        return;
    }
    int nKind = RelKindOf(strKind);
    if (nKind < 0) {
        AddDiag({QT_TRANSLATE_NOOP("CEngineText", "BA_DEF_REL_ with unknown object kind '%1'"), strKind});
        return;
    }
    DBCRELATTR_T def;
    def.m_nKind = nKind;
    ReadAttrDef(def.m_attr, walk.After(), "BA_DEF_REL_");
    // A definition left without a name is dropped before any list grows, so the lists below stay
    // in step.
    if (def.m_attr.m_szName.empty()) return;
    m_vecRelAttrDef.push_back(def);
    // These two line lists run parallel to m_vecRelAttrDef: the same index means the same
    // definition in all three. A default line of 0 means that no default has been read yet.
    m_vecRelDefLine.push_back(m_nLine);
    m_vecRelDefaultLine.push_back(0);
    const CDBCText strName = def.m_attr.m_szName;
    // A name defined again, say for a second kind, gets its own list entry but not the index slot.
    // FindRelAttrDef reaches it by scanning on from the first one.
    m_idxRelAttrDef.FindOrInsert(
        dbclex::HashText(strName), static_cast<int32_t>(m_vecRelAttrDef.size() - 1),
        [&](int32_t i) { return m_vecRelAttrDef[static_cast<std::size_t>(i)].m_attr.m_szName == strName; });
}

// BA_DEF_DEF_REL_ "NAME" DEFAULT ;
void CDBCFileParsa::ParseRelAttrDefault(std::string_view strText) {
    dbclex::CTokenWalk walk(strText);
    std::string_view strName, strValue;
    bool bComplete = true;
    if (!walk.Next(strName, &bComplete) || !bComplete) {
        AddDiag(QT_TRANSLATE_NOOP("CEngineText", "BA_DEF_DEF_REL_ without a name"));
        return;
    }
    // The statement names no kind, so -1 takes the first definition of that name.
    int nDef = FindRelAttrDef(strName, -1);
    if (nDef < 0) {
        AddDiag({QT_TRANSLATE_NOOP("CEngineText", "BA_DEF_DEF_REL_ for undefined attribute %1"), strName});
        return;
    }
    if (!walk.Next(strValue)) {
        AddDiag({QT_TRANSLATE_NOOP("CEngineText", "BA_DEF_DEF_REL_ %1 without a value"), strName});
        return;
    }
    // The value ends before its semicolon.
    m_vecRelAttrDef[static_cast<std::size_t>(nDef)].m_attr.m_szDefault =
        Keep(strValue.substr(0, dbclex::FindSemicolon(strValue)));
    // A repeated default replaces the text and the line together, so the line is that of the
    // default now in force.
    m_vecRelDefaultLine[static_cast<std::size_t>(nDef)] = m_nLine;
}

// BA_REL_ "NAME" BU_SG_REL_ NODE SG_ ID SIGNAL VALUE ;
// BA_REL_ "NAME" BU_BO_REL_ NODE ID VALUE ;
// BA_REL_ "NAME" BU_EV_REL_ NODE VARIABLE VALUE ;
void CDBCFileParsa::ParseRelAttrValue(std::string_view strText) {
    dbclex::CTokenWalk walk(strText);
    std::string_view strName, strKind, strNode, strObject, strSigName;
    bool bComplete = true;
    if (!walk.Next(strName, &bComplete) || !bComplete) {
        AddDiag(QT_TRANSLATE_NOOP("CEngineText", "BA_REL_ without a name"));
        return;
    }
    // A missing kind and an unknown one both become -1. Past the check below, nKind can index
    // kObjectKeyword.
    int nKind = walk.Next(strKind) ? RelKindOf(strKind) : -1;
    if (nKind < 0) {
        AddDiag({QT_TRANSLATE_NOOP("CEngineText", "BA_REL_ %1 without its object kind"), strName});
        return;
    }
    int nDef = SeenRelAttrDef(strName, nKind);
    if (nDef < 0) {
        AddDiag({QT_TRANSLATE_NOOP("CEngineText", "BA_REL_ for undefined attribute %1"), strName});
        return;
    }
    // The keyword of the second object (SG_, BO_, EV_) is written for
    // signals and may be for the others.
    constexpr std::string_view kObjectKeyword[] = {"SG_", "BO_", "EV_"};
    bool bObject = walk.Next(strNode) && walk.Next(strObject);
    // The table is indexed by kind, so its order has to follow the rkNode values. In "ECU SG_ 100
    // Speed 5;" strObject is first SG_, then 100, and Speed becomes the signal name. Without the
    // keyword, 100 is taken at once.
    if (bObject && strObject == kObjectKeyword[nKind]) bObject = walk.Next(strObject);
    if (bObject && nKind == rkNodeSig) bObject = walk.Next(strSigName);
    if (!bObject) {
        AddDiag({QT_TRANSLATE_NOOP("CEngineText", "BA_REL_ %1 without its objects"), strName});
        return;
    }
    DBCRELATTR_T value;
    value.m_nKind = nKind;
    value.m_nNode = SeenNode(strNode);
    if (value.m_nNode < 0) {
        AddDiag({QT_TRANSLATE_NOOP("CEngineText", "BA_REL_ %1 for unknown node '%2'"), strName, strNode});
        return;
    }
    if (nKind == rkNodeEnv) {
        value.m_nEnvVar = SeenEnvVar(strObject);
        if (value.m_nEnvVar < 0) {
            AddDiag({QT_TRANSLATE_NOOP("CEngineText", "BA_REL_ %1 for unknown environment variable '%2'"),
                     strName, strObject});
            return;
        }
    } else {
        const int64_t nID = ParseID(strObject);
        value.m_nMsg = SeenMsg(nID);
        if (value.m_nMsg < 0) {
            AddDiag({QT_TRANSLATE_NOOP("CEngineText", "BA_REL_ %1 for unknown message %2"), strName, nID});
            return;
        }
        if (nKind == rkNodeSig) {
            // The signal is looked up within its message, so the message has to be resolved first.
            value.m_nSig = SeenSigIn(value.m_nMsg, strSigName);
            if (value.m_nSig < 0) {
                AddDiag({QT_TRANSLATE_NOOP("CEngineText", "BA_REL_ %1 for unknown signal '%2' in message %3"),
                         strName, strSigName, nID});
                return;
            }
        }
    }
    std::string_view strValue = walk.Rest();
    // A lone semicolon counts as no value, while a quoted empty text passes, since it starts with
    // a quote.
    if (strValue.empty() || strValue[0] == ';') {
        AddDiag({QT_TRANSLATE_NOOP("CEngineText", "BA_REL_ %1 without a value"), strName});
        return;
    }
    // The copy of the definition shares its texts, and copies it as it
    // stands now: see ParseAttrValue.
    if (m_bByLine && Db().m_vecRelDefaultLine[static_cast<std::size_t>(nDef)] > m_nLine) m_bGiveUp = true;
    value.m_attr = Db().m_vecRelAttrDef[static_cast<std::size_t>(nDef)].m_attr;
    value.m_attr.m_szValue = Keep(strValue.substr(0, dbclex::FindSemicolon(strValue)));
    // Reached only when every name resolved, so a rejected line adds no record. Repeated values
    // for the same objects are all appended.
    m_vecRelAttr.push_back(value);
}
