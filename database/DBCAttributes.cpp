// Attribute definitions (BA_DEF_), their defaults (BA_DEF_DEF_) and values (BA_).
#include "DBCFileParsa.h"

#include <utility>

#include "DBCLexer.h"

using dbclex::npos;

namespace {

struct AttrType {
    std::string_view strKeyword;
    int nType;
};

// Up to this size an object's value list grows one entry at a time: a full list of 7 reserves room
// for 8, and a full list of 8 is left to the vector's own growth. See ApplyWrite.
constexpr std::size_t kExactAttrs = 8;

constexpr AttrType kAttrTypes[] = {{"STRING", 1}, {"ENUM", 2}, {"FLOAT", 3}, {"INT", 4}, {"HEX", 5}};

// A text up to its first ';' outside quotes, or all of it when it has none.
std::string_view CutAtSemicolon(std::string_view s) {
    return s.substr(0, dbclex::FindSemicolon(s));
}

}  // namespace

// The match is exact, case included. An unknown word gives 0, which ReadAttrDef stores without a
// diagnostic.
int CDBCFileParsa::GetAttrType(std::string_view strKeyword) {
    for (const AttrType& type : kAttrTypes)
        if (type.strKeyword == strKeyword) return type.nType;
    return 0;
}

std::vector<DBCAttribute>& CDBCFileParsa::AttrDefs(int nKind) {
    // Casting const away is allowed here because this overload runs only on a non-const parser, so
    // its lists are not const either.
    return const_cast<std::vector<DBCAttribute>&>(std::as_const(*this).AttrDefs(nKind));
}

const std::vector<DBCAttribute>& CDBCFileParsa::AttrDefs(int nKind) const {
    switch (nKind) {
        case akNode:
            return m_vecNodeAttrDef;
        case akMsg:
            return m_vecMsgAttrDef;
        case akSig:
            return m_vecSigAttrDef;
        case akEnv:
            return m_vecEvAttrDef;
        default:
            return m_vecDbAttrDef;
    }
}

int CDBCFileParsa::FindAttrDef(int nKind, std::string_view strName) const {
    const std::vector<DBCAttribute>& vecDefs = AttrDefs(nKind);
    // Different names can share a hash, so the callback compares the names themselves. The result
    // is a position in AttrDefs(nKind), negative when the name is not defined.
    return m_idxAttrDef[nKind].Find(dbclex::HashText(strName), [&](int32_t i) {
        return vecDefs[static_cast<std::size_t>(i)].m_szName == strName;
    });
}

int CDBCFileParsa::KindOfCode(int nCode) {
    switch (nCode) {
        case kwBU:
            return akNode;
        case kwBO:
            return akMsg;
        case kwSG:
            return akSig;
        case kwEV:
            return akEnv;
        default:
            // Whatever is not one of the four object keywords belongs to the database itself. The
            // callers count on this for statements that go straight from the name to the value, or
            // start with the name.
            return akDatabase;
    }
}

// The first token is either an object keyword or already the name. With BO_ "Cycle" INT 0 1000;
// the kind is akMsg and ReadAttrDef starts after BO_; with "Version" STRING; the kind is
// akDatabase and ReadAttrDef starts at the name again, which is why strFirst is taken before the
// first token is read.
void CDBCFileParsa::ParseAttrDef(std::string_view strText) {
    dbclex::CTokenWalk walk(strText);
    std::string_view strFirst = walk.Rest();
    std::string_view strToken;
    bool bComplete = true;
    if (!walk.Next(strToken, &bComplete) || !bComplete) {
        AddDiag(QT_TRANSLATE_NOOP("CEngineText", "BA_DEF_ without a name"));
        return;
    }
    int nKind = KindOfCode(GetKeywordCode(strToken));
    DBCAttribute attr;
    ReadAttrDef(attr, nKind == akDatabase ? strFirst : walk.After());
    std::vector<DBCAttribute>& vecDefs = AttrDefs(nKind);
    // The definition, its line and the line of its default sit at the same position in three
    // lists, so all three must grow together. A default line of 0 means that no BA_DEF_DEF_ has
    // been seen yet. A definition that ReadAttrDef left half filled is stored too.
    vecDefs.push_back(std::move(attr));
    m_vecAttrDefLine[nKind].push_back(m_nLine);
    m_vecAttrDefaultLine[nKind].push_back(0);
    const CDBCText strName = vecDefs.back().m_szName;
    // The index holds positions, so the definition has to be in the list by now: its position is
    // size() - 1.
    m_idxAttrDef[nKind].FindOrInsert(
        dbclex::HashText(strName), static_cast<int32_t>(vecDefs.size() - 1),
        [&](int32_t i) { return vecDefs[static_cast<std::size_t>(i)].m_szName == strName; });
}

// Fills name, type and range in that order. On a diagnostic it returns with the fields read so far
// left in attr. strKeyword only serves to word the diagnostics.
void CDBCFileParsa::ReadAttrDef(DBCAttribute& attr, std::string_view strText, std::string_view strKeyword) {
    dbclex::CTokenWalk walk(strText);
    std::string_view strName, strType;
    bool bComplete = true;
    if (!walk.Next(strName, &bComplete) || !bComplete) {
        AddDiag({QT_TRANSLATE_NOOP("CEngineText", "%1 without a name"), strKeyword});
        return;
    }
    attr.m_szName = Keep(strName);
    if (!walk.Next(strType)) {
        AddDiag({QT_TRANSLATE_NOOP("CEngineText", "%1 %2 without a type"), strKeyword, strName});
        return;
    }
    // "STRING;" is the type and the end of the definition.
    bool bEnded = strType.back() == ';';
    if (bEnded) strType.remove_suffix(1);
    // For an unknown type the number is 0, but the word itself is still kept in m_szType.
    attr.m_nType = GetAttrType(strType);
    attr.m_szType = Keep(strType);
    if (bEnded) return;

    std::string_view strRange = walk.Rest();
    // A ';' inside quotes does not end the range, so an ENUM with the labels "a;b","c" keeps both.
    std::size_t nSemicolon = dbclex::FindSemicolon(strRange);
    if (nSemicolon == npos) {
        ShowMessage("DBC File Attribution def error");
        AddDiag({QT_TRANSLATE_NOOP("CEngineText", "%1 %2 without ';'"), strKeyword, strName});
        return;
    }
    // Type 1 is STRING, which takes no range. For the others the limits or labels are kept as one
    // text, not split here, without the ';'.
    if (attr.m_nType != 1) attr.m_szRange = Keep(strRange.substr(0, nSemicolon));
}

// The statement names no kind of object, so the kinds are tried in order from akDatabase on. The
// first one that defines the name takes the default and ends the search.
void CDBCFileParsa::ParseAttrDefault(std::string_view strText) {
    dbclex::CTokenWalk walk(strText);
    std::string_view strName, strValue;
    bool bComplete = true;
    if (!walk.Next(strName, &bComplete) || !bComplete) {
        AddDiag(QT_TRANSLATE_NOOP("CEngineText", "BA_DEF_DEF_ without a name"));
        return;
    }
    for (int nKind = akDatabase; nKind < akCount; ++nKind) {
        int nDef = FindAttrDef(nKind, strName);
        if (nDef < 0) continue;
        if (!walk.Next(strValue)) {
            AddDiag({QT_TRANSLATE_NOOP("CEngineText", "BA_DEF_DEF_ %1 without a value"), strName});
            return;
        }
        // The token may have the ';' attached: "100;" is stored as "100". A later default for the
        // same attribute replaces both this text and its line.
        AttrDefs(nKind)[static_cast<std::size_t>(nDef)].m_szDefault = Keep(CutAtSemicolon(strValue));
        m_vecAttrDefaultLine[nKind][static_cast<std::size_t>(nDef)] = m_nLine;
        return;
    }
    AddDiag({QT_TRANSLATE_NOOP("CEngineText", "BA_DEF_DEF_ for undefined attribute %1"), strName});
}

// In "Cycle" BO_ 416 100; the name comes first, BO_ gives the kind, 416 the message, and the rest
// is the value. Each diagnostic returns before Write, so a statement that fails a check records no
// value.
void CDBCFileParsa::ParseAttrValue(std::string_view strText) {
    dbclex::CTokenWalk walk(strText);
    std::string_view strName, strToken;
    bool bComplete = true;
    if (!walk.Next(strName, &bComplete) || !bComplete) {
        AddDiag(QT_TRANSLATE_NOOP("CEngineText", "BA_ without a name"));
        return;
    }
    // Kept from before the next token, because for a database attribute that token is the value
    // itself and not a keyword.
    std::string_view strFrom = walk.Rest();
    if (!walk.Next(strToken, &bComplete)) {
        AddDiag({QT_TRANSLATE_NOOP("CEngineText", "BA_ %1 without a value"), strName});
        return;
    }
    // An unterminated token cannot be a keyword. It is taken as a database value and, if the
    // attribute is defined, reported as unterminated below.
    int nKind = KindOfCode(bComplete ? GetKeywordCode(strToken) : kwNone);
    int nDef = SeenAttrDef(nKind, strName);
    if (nDef < 0) {
        AddDiag({QT_TRANSLATE_NOOP("CEngineText", "BA_ for undefined attribute %1"), strName});
        return;
    }

    // Stays 0 for the database, which has no list of objects to point into.
    int nObject = 0;
    std::string_view strObject, strSigName;
    if (nKind == akDatabase) {
        if (!bComplete) {
            AddDiag({QT_TRANSLATE_NOOP("CEngineText", "BA_ %1 with an unterminated value"), strName});
            return;
        }
    } else if (!walk.Next(strObject) || (nKind == akSig && !walk.Next(strSigName))) {
        AddDiag({QT_TRANSLATE_NOOP("CEngineText", "BA_ %1 without its object"), strName});
        return;
    } else if (nKind == akNode) {
        nObject = SeenNode(strObject);
        if (nObject < 0) {
            AddDiag({QT_TRANSLATE_NOOP("CEngineText", "BA_ %1 for unknown node '%2'"), strName, strObject});
            return;
        }
    } else if (nKind == akMsg) {
        nObject = SeenMsg(ParseID(strObject));
        if (nObject < 0) {
            AddDiag({QT_TRANSLATE_NOOP("CEngineText", "BA_ %1 for unknown message %2"), strName,
                     ParseID(strObject)});
            return;
        }
    } else if (nKind == akEnv) {
        nObject = SeenEnvVar(strObject);
        if (nObject < 0) {
            AddDiag({QT_TRANSLATE_NOOP("CEngineText", "BA_ %1 for unknown environment variable '%2'"),
                     strName, strObject});
            return;
        }
    } else {
        // A signal is looked up by its message's ID together with its name, which is why this kind
        // reads two tokens for its object.
        nObject = SeenSig(ParseID(strObject), strSigName);
        if (nObject < 0) {
            AddDiag({QT_TRANSLATE_NOOP("CEngineText", "BA_ %1 for unknown signal '%2' in message %3"),
                     strName, strSigName, ParseID(strObject)});
            return;
        }
    }
    // The value copies its definition as it stands now: one that a later
    // BA_DEF_DEF_ changes cannot be copied once the whole file is read.
    if (m_bByLine && Db().m_vecAttrDefaultLine[nKind][static_cast<std::size_t>(nDef)] > m_nLine)
        m_bGiveUp = true;
    // The value runs to the first ';' outside quotes; blanks before it stay.
    std::string_view strValue = CutAtSemicolon(nKind == akDatabase ? strFrom : walk.Rest());
    // The definition is passed as its position nDef, which ApplyWrite uses to find it again in
    // AttrDefs.
    Write({woAttr, static_cast<uint8_t>(nKind), nObject, nDef, Keep(strValue)});
}

// Stores one write in the object it belongs to. The positions in it are used unchecked, so a
// caller must have found the object, and for an attribute its definition, before making the write.
void CDBCFileParsa::ApplyWrite(const PendingWrite& write) {
    const std::size_t nObject = static_cast<std::size_t>(write.nObject);
    if (write.nOp == woComment || write.nOp == woValueDesc) {
        const bool bComment = write.nOp == woComment;
        switch (write.nKind) {
            case akDatabase:
                m_szDbComment = write.text;
                break;
            case akNode:
                m_vecNode[nObject].m_szComment = write.text;
                break;
            case akMsg:
                m_vecMsg[nObject].m_szComment = write.text;
                break;
            case akSig:
                (bComment ? m_vecSig[nObject].m_szComment : m_vecSig[nObject].m_szValueDesc) = write.text;
                break;
            default:
                (bComment ? m_vecEnvVar[nObject].m_szComment : m_vecEnvVar[nObject].m_szValueDesc) =
                    write.text;
                break;
        }
        return;
    }
    if (write.nOp == woValueType) {
        // Fits in a byte: ParseSigValType refuses types above 255.
        m_vecSig[nObject].m_nSigValType = static_cast<uint8_t>(write.nValue);
        return;
    }
    // Starts out with the database's list and count, which the default case below leaves in place.
    std::vector<DBCAttribute>* pList = &m_vecDbAttr;
    int32_t* pCount = &m_nDbAttrCount;
    switch (write.nKind) {
        case akNode:
            pList = &m_vecNode[nObject].m_vecAttr, pCount = &m_vecNode[nObject].m_nAttrCount;
            break;
        case akMsg:
            pList = &m_vecMsg[nObject].m_vecAttr, pCount = &m_vecMsg[nObject].m_nAttrCount;
            break;
        case akSig:
            pList = &m_vecSig[nObject].m_vecAttr, pCount = &m_vecSig[nObject].m_nAttrCount;
            break;
        case akEnv:
            // Environment variables have no separate count to keep up, hence the null test at the
            // end.
            pList = &m_vecEnvVar[nObject].m_vecAttr, pCount = nullptr;
            break;
        default:
            break;
    }
    // The definitions are in other lists than the values, so this reference stays valid when the
    // value list grows.
    DBCAttribute& def = AttrDefs(write.nKind)[static_cast<std::size_t>(write.nValue)];
    // A database attribute has a single object, so its value is also kept in the definition; when
    // it is given twice, the last one stays there.
    if (write.nKind == akDatabase) def.m_szValue = write.text;
    // Most objects carry a few values: their lists grow by one, with no room
    // left over, and by doubling only past that.
    if (pList->size() == pList->capacity() && pList->size() < kExactAttrs) pList->reserve(pList->size() + 1);
    // The copy of the definition shares its texts.
    DBCAttribute& value = pList->emplace_back(def);
    // Replaces whatever value came along with the copy; the default from the definition stays
    // beside it.
    value.m_szValue = write.text;
    if (pCount) ++*pCount;
}
