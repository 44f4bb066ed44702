// Keeps the first problems of each kind and counts the rest, so that a file
// of millions of faulty statements costs a few thousand problems in memory.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "DBCDiag.h"

class CDBCDiagCap {
public:
    // Problems of one kind kept before the others are only counted.
    static constexpr std::size_t kPerKind = 1000;

    // Adds the problem to rvecOut unless kPerKind of its kind are there.
    void Add(std::vector<DBCDIAG_T>& rvecOut, DBCDIAG_T&& diag) {
        Kind& kind = m_mapKind.try_emplace(KindOf(diag), m_mapKind.size()).first->second;
        if (kind.nKept < kPerKind) {
            ++kind.nKept;
            rvecOut.push_back(std::move(diag));
            return;
        }
        m_bOverflow = true;
        if (kind.nMore++ == 0) {
            kind.nLine = diag.m_nLine;
            kind.nSeverity = diag.m_nSeverity;
        }
    }
    // One problem "and 1,234 more like it" for each kind that had more,
    // at the line of the first that was not kept; then starts again.
    void Finish(std::vector<DBCDIAG_T>& rvecOut) {
        std::vector<const Kind*> vecMore;
        for (const auto& [nKey, kind] : m_mapKind)
            if (kind.nMore) vecMore.push_back(&kind);
        std::sort(vecMore.begin(), vecMore.end(),
                  [](const Kind* a, const Kind* b) { return a->nOrder < b->nOrder; });
        for (const Kind* pKind : vecMore)
            rvecOut.push_back(
                {pKind->nLine,
                 {QT_TRANSLATE_NOOP("CEngineText", "and %1 more like it"), Grouped(pKind->nMore)},
                 pKind->nSeverity,
                 DBCOBJ_NONE,
                 -1,
                 pKind->nMore - 1});
        m_mapKind.clear();
        m_bOverflow = false;
    }
    // True when a problem was only counted since the last Finish.
    bool Overflowed() const { return m_bOverflow; }

    // 19998000 as "19,998,000".
    static std::string Grouped(uint64_t n) {
        std::string s = std::to_string(n);
        for (std::size_t i = s.size(); i > 3; i -= 3) s.insert(i - 3, 1, ',');
        return s;
    }

private:
    struct Kind {
        explicit Kind(std::size_t n) : nOrder(n) {}
        std::size_t nOrder;  // kinds in the order they first came
        std::size_t nKept = 0;
        uint64_t nMore = 0;
        int32_t nLine = 0;
        uint8_t nSeverity = dsError;
    };

    // Problems of a kind share their English text but for the names in
    // quotes and the numbers (0x7FF as well as 12) in it.
    uint64_t KindOf(const DBCDIAG_T& diag) {
        uint64_t h = 14695981039346656037ull ^ diag.m_nSeverity;
        bool bQuoted = false, bNumber = false;
        m_strScratch.clear();
        diag.m_text.AppendEnglish(m_strScratch);
        for (char c : std::string_view(m_strScratch)) {
            const bool bAlnum = (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
            bNumber = (bNumber && bAlnum) || (c >= '0' && c <= '9');
            if (c == '\'') bQuoted = !bQuoted;
            if (bQuoted || bNumber) continue;
            h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        }
        return h;
    }

    std::unordered_map<uint64_t, Kind> m_mapKind;
    bool m_bOverflow = false;
    std::string m_strScratch;  // the English of the problem KindOf looks at
};
