/*
 * Turns difference records into readable text, either one line for a record or one Markdown
 * document for a whole list. Both forms read a record the same way: a negative message ID or an
 * empty object name leaves that part out, and an empty field name means that the difference is
 * about the object as a whole. The line form quotes and escapes its values, while the Markdown
 * form has its own escaping for table cells. Nothing is kept between calls.
 */
#include "DBCCompareText.h"

#include <algorithm>

std::string QuoteDiffValue(std::string_view strValue) {
    // An empty value does not count as plain: it comes out as "", so that the line still shows
    // that there is a value.
    const bool bPlain = !strValue.empty() && std::none_of(strValue.begin(), strValue.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '"' || c == '\\';
    });
    if (bPlain) return std::string(strValue);
    std::string out = "\"";
    for (char c : strValue) {
        // The backslash is escaped as well, so that a backslash followed by an n in the value
        // gives \\n and cannot be mistaken for a line end, which gives \n.
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out + '"';
}

std::string FormatDiffLine(const DBCDIFF_T& diff) {
    std::string out(1, DiffChangeSign(diff.m_nChange));
    out += ' ';
    out += DiffKindKey(diff.m_nKind);
    // Zero is an ID like any other and is printed.
    if (diff.m_nMsgID >= 0) out += ' ' + FormatBusId(diff.m_nMsgID);
    if (!diff.m_strObject.empty()) out += ' ' + diff.m_strObject;
    if (diff.m_strField.empty()) return out;
    out += ": " + diff.m_strField;
    // An entry added to a list or taken from it has one value only.
    if (diff.m_nChange == dcAdded) return out + ' ' + QuoteDiffValue(diff.m_strNew);
    if (diff.m_nChange == dcRemoved) return out + ' ' + QuoteDiffValue(diff.m_strOld);
    return out + ' ' + QuoteDiffValue(diff.m_strOld) + " -> " + QuoteDiffValue(diff.m_strNew);
}

namespace {

// A table cell: one line, pipes escaped.
std::string Cell(std::string_view s) {
    std::string out;
    // A "\r\n" becomes one <br>, since the "\r" is dropped.
    for (char c : s) {
        if (c == '|')
            out += "\\|";
        else if (c == '\n')
            out += "<br>";
        else if (c != '\r')
            out += c;
    }
    return out;
}

std::string Subject(const DBCDIFF_T& diff) {
    std::string out(DiffKindKey(diff.m_nKind));
    // Done before the names are appended, so that underscores in an object's name stay.
    std::replace(out.begin(), out.end(), '_', ' ');
    if (diff.m_nMsgID >= 0) out += " " + FormatBusId(diff.m_nMsgID);
    if (!diff.m_strObject.empty()) out += " `" + diff.m_strObject + "`";
    return out;
}

}  // namespace

std::string FormatDiffMarkdown(const std::vector<DBCDIFF_T>& vecDiff, std::string_view strOldName,
                               std::string_view strNewName) {
    std::string out = "# Changes from " + std::string(strOldName) + " to " + std::string(strNewName) + "\n\n";
    if (vecDiff.empty()) return out + "No differences.\n";
    static constexpr struct {
        uint8_t nChange;
        const char* pszTitle;
    } kSections[] = {
        {dcAdded, "Added"}, {dcRemoved, "Removed"}, {dcRenamed, "Renamed"}, {dcChanged, "Changed"}};
    for (const auto& section : kSections) {
        // Entries of a list (a value description, say) added or removed are
        // changes of their object: they go in its table.
        auto IsWhole = [](const DBCDIFF_T& d) { return d.m_strField.empty(); };
        std::vector<const DBCDIFF_T*> vecIn;
        for (const DBCDIFF_T& diff : vecDiff) {
            // Puts each added, removed, renamed or changed record in exactly one section. An added
            // signal has no field and is listed under Added; a value description added to a signal
            // has a field and goes in the Changed table. A changed record never counts as whole,
            // so it reaches the table even without a field.
            const bool bWhole = IsWhole(diff) && diff.m_nChange != dcChanged && diff.m_nChange != dcRenamed;
            if (section.nChange == dcAdded || section.nChange == dcRemoved) {
                if (bWhole && diff.m_nChange == section.nChange) vecIn.push_back(&diff);
            } else if (section.nChange == dcRenamed) {
                if (diff.m_nChange == dcRenamed) vecIn.push_back(&diff);
            } else if (!bWhole && diff.m_nChange != dcRenamed) {
                vecIn.push_back(&diff);
            }
        }
        if (vecIn.empty()) continue;
        out += "## " + std::string(section.pszTitle) + "\n\n";
        if (section.nChange != dcChanged) {
            for (const DBCDIFF_T* p : vecIn) {
                out += "- " + Subject(*p);
                if (p->m_nChange == dcRenamed)
                    out += ": " + p->m_strField + " `" + p->m_strOld + "` → `" + p->m_strNew + "`";
                out += '\n';
            }
            // The blank line ends the list before the next heading.
            out += '\n';
            continue;
        }
        out += "| Object | Field | Old | New |\n|---|---|---|---|\n";
        for (const DBCDIFF_T* p : vecIn)
            out += "| " + Cell(Subject(*p)) + " | " + Cell(p->m_strField) + " | " + Cell(p->m_strOld) +
                   " | " + Cell(p->m_strNew) + " |\n";
        out += '\n';
    }
    return out;
}
