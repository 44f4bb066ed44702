// The comparer behind CompareDatabases, shared by the files that match the
// objects (DBCCompare.cpp) and compare their fields (DBCCompareFields.cpp).
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "DBCCompare.h"

namespace dbcdiff {

// Attribute definitions of one object kind, by name as written (quoted).
using AttrDefMap = std::unordered_map<std::string_view, const DBCAttribute*>;

// The object kinds of attribute definitions, in the order the comparison lists them.
enum AttrScope { asDatabase, asNode, asMsg, asSig, asEnv, asCount };

class CComparer {
public:
    CComparer(const DBCDiffSide& oldSide, const DBCDiffSide& newSide, uint32_t nIgnore);
    std::vector<DBCDIFF_T> Run();

private:
    // ---- Matching objects (DBCCompare.cpp) ----
    void CompareDatabase();
    void CompareNodes();
    void CompareMessages();
    void CompareMessage(int nOld, int nNew, bool bRenamed);
    // Begin for an object of the message being compared.
    void BeginInMessage(uint8_t nKind, int32_t nOld, int32_t nNew, std::string strObject);
    void CompareSignals(int nOldMsg, int nNewMsg);
    void CompareSignal(int nOld, int nNew, bool bRenamed);
    void CompareSigGroups(int nOldMsg, int nNewMsg);
    void CompareValueTables();
    void CompareEnvVars();
    void CompareAttrDefs();
    void CompareRelAttrs();

    // ---- Comparing fields (DBCCompareFields.cpp) ----
    // Starts the differences of one object: they take its kind, positions and name.
    void Begin(uint8_t nKind, int32_t nOld, int32_t nNew, std::string strObject);
    void Add(uint8_t nChange, uint32_t nTopic, std::string strField = {}, std::string strOld = {},
             std::string strNew = {});
    bool Wants(uint32_t nTopic) const { return (m_nIgnore & nTopic) == 0; }
    // Adds a change when the two differ.
    void Field(std::string_view strField, uint32_t nTopic, const std::string& strOld,
               const std::string& strNew);
    void Number(std::string_view strField, double dOld, double dNew);
    // Texts as written with their quotes, compared unquoted and decoded, line
    // ends and trailing blanks aside.
    void Comment(std::string_view strOld, std::string_view strNew);
    void ValueDescs(std::string_view strOld, std::string_view strNew, uint32_t nTopic);
    // Attribute values of one object in effect, by name; names in vecSkip
    // are shown as fields of their own.
    void Attributes(const std::vector<DBCAttribute>& vecOld, const std::vector<DBCAttribute>& vecNew,
                    int nScope, std::initializer_list<std::string_view> vecSkip = {});
    // Two lists of names compared as sets.
    void NameSet(std::string_view strField, uint32_t nTopic, std::vector<std::string> vecOld,
                 std::vector<std::string> vecNew);

public:
    // Text helpers, also used by the matching.
    bool SameBytesMeanSame(std::string_view s) const;
    std::string DecodeOld(std::string_view s) const { return m_old.dec.Decode(s); }
    std::string DecodeNew(std::string_view s) const { return m_new.dec.Decode(s); }
    static std::string Decode(const DBCDiffSide& side, std::string_view s) { return side.dec.Decode(s); }
    // The value of an attribute in effect, as a user reads it: enumeration
    // labels for their indices, numbers in their shortest form, texts unquoted.
    static std::string AttrText(const DBCDiffSide& side, const DBCAttribute& def, std::string_view strValue);
    static std::string AttrDefText(const DBCAttribute& def);

private:
    const DBCDiffSide& m_old;
    const DBCDiffSide& m_new;
    const uint32_t m_nIgnore;
    // Both files' texts are in one encoding: equal bytes are equal texts.
    const bool m_bSameEncoding;
    std::array<AttrDefMap, asCount> m_oldDefs, m_newDefs;

    std::vector<DBCDIFF_T> m_vecOut;
    DBCDIFF_T m_cur;  // the object being compared; each difference copies it
    // The message whose signals and groups are being compared.
    std::string m_strMsgName;
    int32_t m_nOldMsg = -1, m_nNewMsg = -1;
    int64_t m_nMsgID = -1;
};

}  // namespace dbcdiff
