#include "DBCSniff.h"

#include "Archive.h"
#include "DBCFileParsa.h"

DBCRefusal SniffDbc(std::string_view strHead) {
    const bool bWhole = strHead.size() < kSniffBytes;
    strHead = strHead.substr(0, kSniffBytes);
    if (strHead.find('\0') != std::string_view::npos) return drBinary;
    if (strHead.substr(0, 3) == "\xEF\xBB\xBF") strHead.remove_prefix(3);
    if (bWhole && strHead.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos) return drEmpty;
    // The last line may be cut where the head ends; its first token is
    // whole unless the line is longer than the head, and then it is no
    // statement of a file that holds nothing else.
    while (!strHead.empty()) {
        std::size_t nEnd = strHead.find_first_of("\r\n");
        std::string_view strLine = strHead.substr(0, nEnd);
        std::size_t nFirst = strLine.find_first_not_of(" \t");
        if (nFirst != std::string_view::npos) {
            std::string_view strToken = strLine.substr(nFirst);
            strToken = strToken.substr(0, strToken.find_first_of(" \t"));
            if (CDBCFileParsa::GetKeywordCode(strToken) != CDBCFileParsa::kwNone) return drNone;
        }
        if (nEnd == std::string_view::npos) break;
        strHead.remove_prefix(nEnd + 1);
    }
    return drNoStatement;
}

DBCRefusal SniffDbc(CArchive& ar) {
    // Blank lines before the first statement are nothing to the reader: the
    // look goes past as many as the file starts with, so that a file of
    // nothing else is empty and one with a statement after them is a DBC file.
    constexpr std::string_view kBlanks = " \t\r\n\f\v";
    for (std::size_t nLook = kSniffBytes;; nLook *= 2) {
        const std::string_view strHead = ar.Peek(nLook);
        const std::size_t nBom = strHead.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
        const std::size_t nFirst = strHead.find_first_not_of(kBlanks, nBom);
        if (nFirst == std::string_view::npos && strHead.size() < nLook) return drEmpty;
        if (nFirst == std::string_view::npos) continue;
        if (nFirst < kSniffBytes) return SniffDbc(ar.Peek(kSniffBytes));
        // The head from the first character that is not blank, which starts
        // the first token of its line.
        return SniffDbc(ar.Peek(nFirst + kSniffBytes).substr(nFirst));
    }
}

std::string_view RefusalReason(DBCRefusal nRefusal) {
    switch (nRefusal) {
        case drBinary:
            return "binary file";
        case drNoStatement:
            return "no DBC statement found";
        case drEmpty:
            return "empty file";
        default:
            return {};
    }
}
