// Comparing what lies beside the messages: value tables, environment
// variables, attribute definitions and relation attributes, each matched by
// name.
#include <unordered_map>

#include "DBCCompareImpl.h"
#include "DBCLexer.h"
#include "TextForms.h"

namespace dbcdiff {

namespace {

// Calls fnPair(i, j) for each record of vecOld with its match in vecNew
// (j -1 when there is none), then fnAdded(j) for each record of vecNew left.
template <class Rec, class KeyFn, class PairFn, class AddedFn>
void MatchByKey(const std::vector<Rec>& vecOld, const std::vector<Rec>& vecNew, KeyFn fnKey, PairFn fnPair,
                AddedFn fnAdded) {
    using Key = decltype(fnKey(vecNew.front()));
    // The key type follows fnKey. Where that returns a view, the keys point into the records, so
    // neither list may change during the matching.
    std::unordered_map<Key, int32_t> mapNew;
    // Filled from the back so that the first record of a name wins: for A, B, A the entry of A is
    // set to 2 and then overwritten with 0.
    for (std::size_t j = vecNew.size(); j-- > 0;) mapNew[fnKey(vecNew[j])] = static_cast<int32_t>(j);
    std::vector<char> vecMatched(vecNew.size(), 0);
    for (std::size_t i = 0; i < vecOld.size(); ++i) {
        auto it = mapNew.find(fnKey(vecOld[i]));
        // Each new record is paired at most once; a later old record with the same key gets -1.
        int32_t j = it == mapNew.end() || vecMatched[static_cast<std::size_t>(it->second)] ? -1 : it->second;
        if (j >= 0) vecMatched[static_cast<std::size_t>(j)] = 1;
        fnPair(static_cast<int32_t>(i), j);
    }
    // Runs after the pairing is complete, so additions follow the matched and removed records, in
    // the order of the new list.
    for (std::size_t j = 0; j < vecNew.size(); ++j)
        if (!vecMatched[j]) fnAdded(static_cast<int32_t>(j));
}

std::string Unquoted(const DBCDiffSide& side, const CDBCText& text) {
    return side.dec.DecodeQuoted(dbclex::Trim(text.view()));
}

constexpr std::string_view kEnvType[] = {"integer", "float", "string"};
constexpr std::string_view kAccess[] = {"unrestricted", "read", "write", "read/write"};

// A number outside the table is shown as itself, so two unknown values such as 7 and 8 still
// differ. nCount must not exceed the length of pNames.
std::string Pick(const std::string_view* pNames, std::size_t nCount, int n) {
    return n >= 0 && static_cast<std::size_t>(n) < nCount ? std::string(pNames[n]) : std::to_string(n);
}

}  // namespace

// Names are matched as written and decoded only for display. A table present on one side gives a
// single entry, without its value descriptions.
void CComparer::CompareValueTables() {
    const auto& vecOld = m_old.db.m_vecValTable;
    const auto& vecNew = m_new.db.m_vecValTable;
    MatchByKey(
        vecOld, vecNew, [](const DBCVALTABLE_T& t) { return t.m_szName.view(); },
        [&](int32_t i, int32_t j) {
            const DBCVALTABLE_T& a = vecOld[static_cast<std::size_t>(i)];
            Begin(dkValueTable, i, j, DecodeOld(a.m_szName));
            if (j < 0) return Add(dcRemoved, dtValueTables);
            // Passing dtValueTables keeps the entries of a table in the result when only
            // dtValueDescs is ignored.
            ValueDescs(a.m_szValueDesc, vecNew[static_cast<std::size_t>(j)].m_szValueDesc, dtValueTables);
        },
        [&](int32_t j) {
            Begin(dkValueTable, -1, j, DecodeNew(vecNew[static_cast<std::size_t>(j)].m_szName));
            Add(dcAdded, dtValueTables);
        });
}

void CComparer::CompareEnvVars() {
    const auto& vecOld = m_old.db.m_vecEnvVar;
    const auto& vecNew = m_new.db.m_vecEnvVar;
    // The access nodes are positions in the node list of their own database, so side must be the
    // one var belongs to. Equal positions may mean different nodes in the two databases, hence the
    // comparison by name.
    auto Nodes = [](const DBCDiffSide& side, const DBCENVVAR_T& var) {
        std::vector<std::string> out;
        for (int32_t n : var.m_vecAccessNode)
            out.push_back(side.dec.Decode(side.db.m_vecNode[static_cast<std::size_t>(n)].m_szName));
        return out;
    };
    // A negative size means none and becomes empty, so gaining a size of 8 reads as a change from
    // "" to "8".
    auto Size = [](int32_t n) { return n < 0 ? std::string() : std::to_string(n); };
    MatchByKey(
        vecOld, vecNew, [](const DBCENVVAR_T& v) { return v.m_szName.view(); },
        [&](int32_t i, int32_t j) {
            const DBCENVVAR_T& a = vecOld[static_cast<std::size_t>(i)];
            Begin(dkEnvVar, i, j, DecodeOld(a.m_szName));
            if (j < 0) return Add(dcRemoved, dtEnvVars);
            const DBCENVVAR_T& b = vecNew[static_cast<std::size_t>(j)];
            // Topic 0 is enough for the fields here, because Begin has already put dtEnvVars on
            // the object.
            Field("type", 0, Pick(kEnvType, 3, a.m_nType), Pick(kEnvType, 3, b.m_nType));
            Number("minimum", a.m_dMin, b.m_dMin);
            Number("maximum", a.m_dMax, b.m_dMax);
            Field("unit", 0, Unquoted(m_old, a.m_szUnit), Unquoted(m_new, b.m_szUnit));
            Number("initial value", a.m_dInitial, b.m_dInitial);
            Number("id", static_cast<double>(a.m_nID), static_cast<double>(b.m_nID));
            Field("access", 0, Pick(kAccess, 4, a.m_nAccess), Pick(kAccess, 4, b.m_nAccess));
            // Also topic 0, not dtNodes: leaving out nodes does not hide a change of the access
            // nodes.
            NameSet("access nodes", 0, Nodes(m_old, a), Nodes(m_new, b));
            Field("data size", 0, Size(a.m_nDataSize), Size(b.m_nDataSize));
            Comment(a.m_szComment, b.m_szComment);
            ValueDescs(a.m_szValueDesc, b.m_szValueDesc, dtValueDescs);
            Attributes(a.m_vecAttr, b.m_vecAttr, asEnv);
        },
        [&](int32_t j) {
            Begin(dkEnvVar, -1, j, DecodeNew(vecNew[static_cast<std::size_t>(j)].m_szName));
            Add(dcAdded, dtEnvVars);
        });
}

void CComparer::CompareAttrDefs() {
    // Indexed by AttrScope, so the order must match that enumeration.
    static constexpr std::string_view kScope[] = {"database", "nodes", "messages", "signals", "env vars"};
    auto Compare = [&](const DBCAttribute& a, const DBCAttribute& b) {
        Field("type", dtDefinitions, AttrDefText(a), AttrDefText(b));
        // Each default is read through the definition of its own side, so an enumeration default
        // is compared by label. A changed default is reported here, once, and not for the objects
        // that follow it.
        Field("default", dtDefinitions, AttrText(m_old, a, a.m_szDefault), AttrText(m_new, b, b.m_szDefault));
    };
    auto Each = [&](const std::vector<DBCAttribute>& vecOld, const std::vector<DBCAttribute>& vecNew,
                    std::string_view strScope) {
        // The scope is part of the shown name because one name may be defined for several kinds of
        // object, as in "GenMsgCycleTime (messages)". The positions stay -1, so this text is what
        // identifies the definition.
        auto Object = [&](const DBCDiffSide& side, const DBCAttribute& def) {
            return Unquoted(side, def.m_szName) + " (" + std::string(strScope) + ")";
        };
        MatchByKey(
            vecOld, vecNew, [](const DBCAttribute& d) { return d.m_szName.view(); },
            [&](int32_t i, int32_t j) {
                const DBCAttribute& a = vecOld[static_cast<std::size_t>(i)];
                Begin(dkAttrDef, -1, -1, Object(m_old, a));
                if (j < 0) return Add(dcRemoved, dtDefinitions);
                Compare(a, vecNew[static_cast<std::size_t>(j)]);
            },
            [&](int32_t j) {
                Begin(dkAttrDef, -1, -1, Object(m_new, vecNew[static_cast<std::size_t>(j)]));
                Add(dcAdded, dtDefinitions);
            });
    };
    const CDBCFileParsa& a = m_old.db;
    const CDBCFileParsa& b = m_new.db;
    Each(a.m_vecDbAttrDef, b.m_vecDbAttrDef, kScope[asDatabase]);
    Each(a.m_vecNodeAttrDef, b.m_vecNodeAttrDef, kScope[asNode]);
    Each(a.m_vecMsgAttrDef, b.m_vecMsgAttrDef, kScope[asMsg]);
    Each(a.m_vecSigAttrDef, b.m_vecSigAttrDef, kScope[asSig]);
    Each(a.m_vecEvAttrDef, b.m_vecEvAttrDef, kScope[asEnv]);
    // Relation definitions: one name may be defined for each kind of relation.
    auto RelKey = [](const DBCRELATTR_T& r) {
        return std::string(RelKindKeyword(r.m_nKind)) + ' ' + std::string(r.m_attr.m_szName.view());
    };
    auto RelObject = [&](const DBCDiffSide& side, const DBCRELATTR_T& r) {
        return Unquoted(side, r.m_attr.m_szName) + " (" + std::string(RelKindKeyword(r.m_nKind)) + ")";
    };
    const auto& vecOld = a.m_vecRelAttrDef;
    const auto& vecNew = b.m_vecRelAttrDef;
    MatchByKey(
        vecOld, vecNew, RelKey,
        [&](int32_t i, int32_t j) {
            const DBCRELATTR_T& r = vecOld[static_cast<std::size_t>(i)];
            Begin(dkAttrDef, -1, -1, RelObject(m_old, r));
            if (j < 0) return Add(dcRemoved, dtDefinitions);
            Compare(r.m_attr, vecNew[static_cast<std::size_t>(j)].m_attr);
        },
        [&](int32_t j) {
            Begin(dkAttrDef, -1, -1, RelObject(m_new, vecNew[static_cast<std::size_t>(j)]));
            Add(dcAdded, dtDefinitions);
        });
}

void CComparer::CompareRelAttrs() {
    // A relation value is keyed by its attribute and the names of its
    // objects, the message by its identifier.
    auto Key = [](const CDBCFileParsa& db, const DBCRELATTR_T& r) {
        std::string key(RelKindKeyword(r.m_nKind));
        auto Part = [&](std::string_view s) {
            // The separator is written before a part even when the part is empty, so the parts
            // keep their places: a node "X" without a variable and a variable "X" without a node
            // give different keys.
            key += '\x1f';
            key += s;
        };
        Part(r.m_attr.m_szName.view());
        Part(r.m_nNode >= 0 ? db.m_vecNode[static_cast<std::size_t>(r.m_nNode)].m_szName.view() : "");
        // Positions differ between databases, so the key uses the identifier instead. A message
        // that only changes its name keeps its relation values matched.
        Part(r.m_nMsg >= 0 ? std::to_string(db.m_vecMsg[static_cast<std::size_t>(r.m_nMsg)].m_nID) : "");
        Part(r.m_nSig >= 0 ? db.m_vecSig[static_cast<std::size_t>(r.m_nSig)].m_szName.view() : "");
        Part(r.m_nEnvVar >= 0 ? db.m_vecEnvVar[static_cast<std::size_t>(r.m_nEnvVar)].m_szName.view() : "");
        return key;
    };
    // Gives "ECM Engine_Data.RPM" for a node and a signal, or "ECM" and the variable's name for a
    // node and an environment variable.
    auto Object = [](const DBCDiffSide& side, const DBCRELATTR_T& r) {
        const CDBCFileParsa& db = side.db;
        std::string out = r.m_nNode >= 0
                              ? side.dec.Decode(db.m_vecNode[static_cast<std::size_t>(r.m_nNode)].m_szName)
                              : std::string();
        out += ' ';
        if (r.m_nMsg >= 0) out += side.dec.Decode(db.m_vecMsg[static_cast<std::size_t>(r.m_nMsg)].m_szName);
        if (r.m_nSig >= 0)
            out += '.' + side.dec.Decode(db.m_vecSig[static_cast<std::size_t>(r.m_nSig)].m_szName);
        if (r.m_nEnvVar >= 0)
            out += side.dec.Decode(db.m_vecEnvVar[static_cast<std::size_t>(r.m_nEnvVar)].m_szName);
        return out;
    };
    // The default of a relation attribute's definition on one side, or none.
    auto Default = [](const DBCDiffSide& side, const DBCRELATTR_T& r) {
        // The kind has to match as well as the name, since the same name may be defined for
        // another kind of relation with another default.
        for (const DBCRELATTR_T& def : side.db.m_vecRelAttrDef)
            if (def.m_nKind == r.m_nKind && def.m_attr.m_szName == r.m_attr.m_szName)
                return AttrText(side, def.m_attr, def.m_attr.m_szDefault);
        return std::string();
    };
    const auto& vecOld = m_old.db.m_vecRelAttr;
    const auto& vecNew = m_new.db.m_vecRelAttr;
    if (vecOld.empty() && vecNew.empty()) return;
    std::unordered_map<std::string, int32_t> mapNew;
    mapNew.reserve(vecNew.size());
    // The last value given counts.
    for (std::size_t j = 0; j < vecNew.size(); ++j)
        mapNew[Key(m_new.db, vecNew[j])] = static_cast<int32_t>(j);
    // Filled in the same way as mapNew, so a later value replaces an earlier one with the same
    // key.
    std::unordered_map<std::string, int32_t> mapOld;
    mapOld.reserve(vecOld.size());
    for (std::size_t i = 0; i < vecOld.size(); ++i)
        mapOld[Key(m_old.db, vecOld[i])] = static_cast<int32_t>(i);
    // Begin runs for each value, but Field adds an entry only if the two texts differ. side
    // chooses whose names are shown and must be the database r comes from.
    auto Field1 = [&](const DBCRELATTR_T& r, const DBCDiffSide& side, std::string strOld,
                      std::string strNew) {
        Begin(dkRelAttr, -1, -1, Object(side, r));
        Field("attribute " + Unquoted(side, r.m_attr.m_szName), dtAttributes, strOld, strNew);
    };
    for (std::size_t i = 0; i < vecOld.size(); ++i) {
        const DBCRELATTR_T& a = vecOld[i];
        const std::string key = Key(m_old.db, a);
        // Skips values overridden later: with one key at positions 0 and 2, mapOld holds 2, so
        // position 0 is passed over and the value is compared once.
        if (mapOld[key] != static_cast<int32_t>(i)) continue;
        auto it = mapNew.find(key);
        // The value's own record stands in for the definition, so its type and range must already
        // be filled in.
        std::string strOld = AttrText(m_old, a.m_attr, a.m_attr.m_szValue);
        if (it == mapNew.end()) {
            // A value that is gone is compared with the default now in effect: dropping a 5 is no
            // change if the new default is 5. Without a definition the new side is empty.
            Field1(a, m_old, std::move(strOld), Default(m_new, a));
            continue;
        }
        const DBCRELATTR_T& b = vecNew[static_cast<std::size_t>(it->second)];
        // A matched pair is shown under its new names, which matters when the message was renamed.
        Field1(b, m_new, std::move(strOld), AttrText(m_new, b.m_attr, b.m_attr.m_szValue));
    }
    for (std::size_t j = 0; j < vecNew.size(); ++j) {
        const DBCRELATTR_T& b = vecNew[j];
        const std::string key = Key(m_new.db, b);
        // Takes the last value of a key, and only if the old database has none, as the loop above
        // covered the others. contains looks the key up without inserting it into mapOld.
        if (mapNew[key] != static_cast<int32_t>(j) || mapOld.contains(key)) continue;
        // The mirror of a dropped value: an added one is compared with the old default, so writing
        // that default out explicitly is no change.
        Field1(b, m_new, Default(m_old, b), AttrText(m_new, b.m_attr, b.m_attr.m_szValue));
    }
}

}  // namespace dbcdiff
