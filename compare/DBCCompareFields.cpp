// Comparing the fields of two matched objects: numbers as numbers, texts
// decoded, value descriptions entry by entry, attribute values in effect.
#include <algorithm>
#include <iterator>
#include <map>

#include "DBCCompareImpl.h"
#include "DBCLexer.h"
#include "TextDecoder.h"
#include "TextForms.h"

namespace dbcdiff {

namespace {

// A comment as its reader sees it: without quotes, its escapes decoded, with
// one kind of line end and without the blanks at the ends of its lines and of
// the whole.
std::string NormalComment(std::string_view s) {
    // Has to outlive s, which may view into this buffer once the next line has run.
    std::string strUnescaped;
    s = dbclex::Trim(Unescape(Unquote(dbclex::Trim(s)), strUnescaped));
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        // Dropping the carriage return before the line feed is seen leaves the blanks of "Speed
        // \t\r\nlimit" at the end of out, where the loop below removes them, giving
        // "Speed\nlimit".
        if (c == '\r') continue;
        if (c == '\n')
            while (!out.empty() && (out.back() == ' ' || out.back() == '\t')) out.pop_back();
        out += c;
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == '\t' || out.back() == '\n')) out.pop_back();
    return out;
}

// Tests the characters and asks for at least one digit; it does not parse. "-3.5" and "1e5" pass,
// while "", "-" and "0x10" do not and so stay text.
bool IsNumber(std::string_view s) {
    if (s.empty()) return false;
    std::size_t i = s[0] == '-' || s[0] == '+' ? 1 : 0;
    bool bDigit = false;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c >= '0' && c <= '9')
            bDigit = true;
        else if (c != '.' && c != 'e' && c != 'E' && c != '-' && c != '+')
            return false;
    }
    return bDigit;
}

// The result views into attr, so it is valid only as long as attr is.
std::string_view UnquotedName(const DBCAttribute& attr) {
    return Unquote(dbclex::Trim(attr.m_szName.view()));
}

// The values of a list that count: the last one given for each name.
std::vector<const DBCAttribute*> LastValues(const std::vector<DBCAttribute>& vec) {
    std::vector<const DBCAttribute*> out;
    // Walking backwards makes the first hit for a name its last value: A=1, B=2, A=3 gives A=3,
    // B=2. The pointers lead into vec, which must stay unchanged while they are in use.
    for (auto it = vec.rbegin(); it != vec.rend(); ++it) {
        bool bSeen = std::any_of(out.begin(), out.end(),
                                 [&](const DBCAttribute* p) { return p->m_szName == it->m_szName; });
        if (!bSeen) out.push_back(&*it);
    }
    return out;
}

}  // namespace

// A byte outside ASCII can stand for different characters in two encodings, so equal bytes prove
// equal texts only for one shared encoding or pure ASCII. The shortcuts that skip decoding rely on
// this.
bool CComparer::SameBytesMeanSame(std::string_view s) const {
    return m_bSameEncoding || IsAscii(s);
}

// Must run before the Add, Field or Number calls of an object. It clears what the previous object
// left, the message positions and identifier included, and reports nothing itself, so an object
// without differences leaves no entry.
void CComparer::Begin(uint8_t nKind, int32_t nOld, int32_t nNew, std::string strObject) {
    m_cur = DBCDIFF_T();
    m_cur.m_nKind = nKind;
    m_cur.m_nOld = nOld;
    m_cur.m_nNew = nNew;
    m_cur.m_strObject = std::move(strObject);
    // Leaving out a kind of object leaves out every difference of it.
    static constexpr uint32_t kKindTopic[] = {
        0, dtNodes, 0, 0, dtSigGroups, dtValueTables, dtEnvVars, dtDefinitions, dtAttributes};
    // The table is indexed by DBCDiffKind and has to follow its order. Database, message and
    // signal get 0, which no ignore mask can hit.
    m_cur.m_nTopic = nKind < std::size(kKindTopic) ? kKindTopic[nKind] : 0;
}

void CComparer::Add(uint8_t nChange, uint32_t nTopic, std::string strField, std::string strOld,
                    std::string strNew) {
    // One ignored bit from either side is enough to drop the difference: a changed comment of a
    // node carries dtComments and dtNodes and goes when either is ignored.
    if (!Wants(nTopic | m_cur.m_nTopic)) return;
    // Works on a copy, so m_cur stays as Begin set it for the object's next difference.
    DBCDIFF_T& diff = m_vecOut.emplace_back(m_cur);
    diff.m_nChange = nChange;
    diff.m_nTopic |= nTopic;
    diff.m_strField = std::move(strField);
    diff.m_strOld = std::move(strOld);
    diff.m_strNew = std::move(strNew);
}

// Compares exact strings, so callers must bring both sides to the same form first. The change is
// dcChanged even when one side is empty: a comment that is new shows as changed from "".
void CComparer::Field(std::string_view strField, uint32_t nTopic, const std::string& strOld,
                      const std::string& strNew) {
    if (strOld != strNew) Add(dcChanged, nTopic, std::string(strField), strOld, strNew);
}

// Comparing the doubles keeps a different spelling, such as 1.0 for 1, from counting as a change.
// Topic 0 leaves only the object's kind to decide whether it is ignored.
void CComparer::Number(std::string_view strField, double dOld, double dNew) {
    if (dOld != dNew) Add(dcChanged, 0, std::string(strField), ShortestNumber(dOld), ShortestNumber(dNew));
}

void CComparer::Comment(std::string_view strOld, std::string_view strNew) {
    // Equal bytes end the comparison only if they also mean the same text; otherwise both sides
    // are decoded, each with its own decoder.
    if (!Wants(dtComments) || (strOld == strNew && SameBytesMeanSame(strOld))) return;
    Field("comment", dtComments, DecodeOld(NormalComment(strOld)), DecodeNew(NormalComment(strNew)));
}

void CComparer::ValueDescs(std::string_view strOld, std::string_view strNew, uint32_t nTopic) {
    if (!Wants(nTopic) || (strOld == strNew && SameBytesMeanSame(strOld))) return;
    // Entry by entry, in the order of the values: the order written is no
    // difference. Each side's flags say whether it has the value at all.
    struct Entry {
        std::string strOld, strNew;
        bool bOld = false, bNew = false;
    };
    // Ordered by value, so the differences come out in ascending order however the lists were
    // written.
    std::map<int64_t, Entry> mapEntry;
    for (const DBCVALUEDESC_T& desc : ParseValueDescs(strOld)) {
        // A value listed twice on one side keeps its last text.
        Entry& entry = mapEntry[desc.m_nValue];
        entry.strOld = m_old.dec.DecodeUnescaped(desc.m_strText);
        entry.bOld = true;
    }
    for (const DBCVALUEDESC_T& desc : ParseValueDescs(strNew)) {
        Entry& entry = mapEntry[desc.m_nValue];
        entry.strNew = m_new.dec.DecodeUnescaped(desc.m_strText);
        entry.bNew = true;
    }
    for (auto& [nValue, entry] : mapEntry) {
        const bool bOld = entry.bOld, bNew = entry.bNew;
        // The flags matter for empty texts: a value described as "" on one side and missing on the
        // other is still reported. From 0 "Off", 1 "On" to 1 "On", 2 "Error", value 0 is removed,
        // 1 is skipped and 2 is added.
        if (bOld && bNew && entry.strOld == entry.strNew) continue;
        std::string strField = "value " + std::to_string(nValue);
        // Here dcAdded and dcRemoved concern one entry of the object, not the object itself; the
        // filled field name tells the two apart.
        Add(!bOld   ? dcAdded
            : !bNew ? dcRemoved
                    : dcChanged,
            nTopic, std::move(strField), std::move(entry.strOld), std::move(entry.strNew));
    }
}

std::string CComparer::AttrText(const DBCDiffSide& side, const DBCAttribute& def, std::string_view strValue) {
    strValue = dbclex::Trim(strValue);
    // Quoted values come first, whatever the type, so an enumeration value written as a label is
    // not taken for an index.
    if (!strValue.empty() && strValue[0] == '"') return side.dec.DecodeQuoted(strValue);
    // Only plain digits count as an index. Turning it into its label lets an index on one side be
    // compared with a written label on the other.
    if (def.m_nType == 2 && !strValue.empty() && strValue.find_first_not_of("0123456789") == dbclex::npos)
        return side.dec.DecodeUnescaped(EnumLabel(def.m_szRange, dbclex::ToInt(strValue)));
    // Type 1 is left out on purpose of the rule: its digits stay as written, so 007 does not
    // become 7.
    if ((def.m_nType >= 3 || def.m_nType == 0) && IsNumber(strValue))
        return ShortestNumber(dbclex::ToDouble(strValue));
    return side.dec.Decode(strValue);
}

// Builds one comparable line from the type and its range, such as "ENUM Cyclic,Event" or "INT 0
// 100". Blanks between the words and the spelling of numbers are evened out on the way.
std::string CComparer::AttrDefText(const DBCAttribute& def) {
    std::string out(dbclex::Trim(def.m_szType.view()));
    if (def.m_nType == 2) {
        std::string_view strSep = " ";
        std::string strUnescaped;
        for (std::string_view label : EnumLabels(def.m_szRange)) {
            out += strSep;
            // The buffer is reused for each label, so the result is appended before the next round
            // overwrites it.
            out += Unescape(label, strUnescaped);
            strSep = ",";
        }
        return out;
    }
    dbclex::ForEachWord(def.m_szRange.view(), [&](std::string_view word) {
        out += ' ';
        out += IsNumber(word) ? ShortestNumber(dbclex::ToDouble(word)) : std::string(word);
    });
    return out;
}

void CComparer::Attributes(const std::vector<DBCAttribute>& vecOld, const std::vector<DBCAttribute>& vecNew,
                           int nScope, std::initializer_list<std::string_view> vecSkip) {
    if (!Wants(dtAttributes)) return;
    // Most objects carry the very same values in both files.
    if (vecOld.size() == vecNew.size() && std::equal(vecOld.begin(), vecOld.end(), vecNew.begin(),
                                                     [&](const DBCAttribute& a, const DBCAttribute& b) {
                                                         // Compares position by position; a list in another
                                                         // order just falls through to the full comparison by
                                                         // name.
                                                         return a.m_szName == b.m_szName &&
                                                                a.m_szValue == b.m_szValue &&
                                                                SameBytesMeanSame(a.m_szValue);
                                                     }))
        return;
    auto Skipped = [&](const DBCAttribute& attr) {
        std::string_view strName = UnquotedName(attr);
        if (strName.starts_with("System") && strName.ends_with("LongSymbol")) return true;
        return std::find(vecSkip.begin(), vecSkip.end(), strName) != vecSkip.end();
    };
    // nScope indexes the arrays unchecked and must be an AttrScope below asCount.
    const AttrDefMap& oldDefs = m_oldDefs[static_cast<std::size_t>(nScope)];
    const AttrDefMap& newDefs = m_newDefs[static_cast<std::size_t>(nScope)];
    // The value in effect: the one given, else the definition's default, else none.
    auto Effective = [](const DBCDiffSide& side, const AttrDefMap& defs, const DBCAttribute& name,
                        const DBCAttribute* pValue) {
        auto it = defs.find(name.m_szName.view());
        const DBCAttribute* pDef = it != defs.end() ? it->second : nullptr;
        // Without a definition the value's own record supplies the type and range for the text.
        if (pValue) return AttrText(side, pDef ? *pDef : *pValue, pValue->m_szValue);
        // A missing value becomes the default: 100 given in the old database and none in the new
        // one is no change if the new default is 100, and a change from 100 to 0 if it is 0.
        return pDef ? AttrText(side, *pDef, pDef->m_szDefault) : std::string();
    };
    const std::vector<const DBCAttribute*> lastOld = LastValues(vecOld), lastNew = LastValues(vecNew);
    auto Find = [](const std::vector<const DBCAttribute*>& vec,
                   const DBCAttribute& name) -> const DBCAttribute* {
        for (const DBCAttribute* p : vec)
            if (p->m_szName == name.m_szName) return p;
        return nullptr;
    };
    for (const DBCAttribute* pOld : lastOld) {
        if (Skipped(*pOld)) continue;
        Field("attribute " + std::string(UnquotedName(*pOld)), dtAttributes,
              Effective(m_old, oldDefs, *pOld, pOld), Effective(m_new, newDefs, *pOld, Find(lastNew, *pOld)));
    }
    for (const DBCAttribute* pNew : lastNew) {
        // Names given in the old database were handled by the first loop, so this one takes only
        // the rest and no name is reported twice.
        if (Skipped(*pNew) || Find(lastOld, *pNew)) continue;
        Field("attribute " + std::string(UnquotedName(*pNew)), dtAttributes,
              Effective(m_old, oldDefs, *pNew, nullptr), Effective(m_new, newDefs, *pNew, pNew));
    }
}

void CComparer::NameSet(std::string_view strField, uint32_t nTopic, std::vector<std::string> vecOld,
                        std::vector<std::string> vecNew) {
    if (!Wants(nTopic)) return;
    // The lists are taken by value because they are sorted here, and std::unique needs equal names
    // side by side. "ECM,TCU" and "TCU,ECM,ECM" end up equal.
    std::sort(vecOld.begin(), vecOld.end());
    std::sort(vecNew.begin(), vecNew.end());
    vecOld.erase(std::unique(vecOld.begin(), vecOld.end()), vecOld.end());
    vecNew.erase(std::unique(vecNew.begin(), vecNew.end()), vecNew.end());
    if (vecOld == vecNew) return;
    auto Join = [](const std::vector<std::string>& vec) {
        std::string out;
        for (const std::string& s : vec) out += (out.empty() ? "" : ",") + s;
        return out;
    };
    Add(dcChanged, nTopic, std::string(strField), Join(vecOld), Join(vecNew));
}

}  // namespace dbcdiff
