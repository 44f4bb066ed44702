// A signal's value descriptions as a two-column list: each raw value and
// its text, in the order the file gives them. A list longer than anyone reads
// (a hostile file may hold a gigabyte of them) shows its first kMaxShown
// entries and a last row that counts the others.
#pragma once

#include <string>
#include <vector>

#include "ReportModel.h"
#include "TextForms.h"

class CValueDescModel : public CReportModel {
    Q_OBJECT
public:
    enum { COL_VALUE, COL_TEXT, COL_COUNT };

    static constexpr int kMaxShown = 100000;

    explicit CValueDescModel(QObject* pParent = nullptr);

    // The list as the database keeps it (the text of the VAL_ statement after
    // the signal's name); the model keeps its own copy of what it shows.
    void SetList(std::string_view strList);
    // Entries of the list beyond those shown.
    uint64_t GetNotShown() const { return m_nNotShown; }
    void Clear() { SetList({}); }

public:  // CReportModel
    QString ItemText(int nItem, int nColumn) const override;

protected:
    bool SortNumber(int nItem, int nColumn, double& rValue) const override;

private:
    std::string m_strList;
    std::vector<DBCVALUEDESC_T> m_vecEntry;  // views into m_strList
    uint64_t m_nNotShown = 0;
};
