// Comments (CM_), value descriptions (VAL_) and signal value types (SIG_VALTYPE_), for every kind of object.
#include "DBCFileParsa.h"

#include "DBCLexer.h"

using dbclex::npos;

// The comment whose token starts strText: a quoted string, which may go on
// over the following lines of the archive, or else one plain token. A comment
// over several lines is stored like a one-line one, from its opening to its
// closing quote, its lines joined with "\r\n"; what follows the closing quote
// (the ';') is dropped. At the end of the file the text read so far is kept.
namespace {

// Reads the quoted text that opens strText on, over the following lines of
// the archive, to its closing quote. Returns the text from the opening quote
// to the closing one, lines joined with "\r\n", when pOut is given; only the
// lines are read otherwise. At the end of the file the text read so far counts.
template <class ReadLine>
void ReadQuotedLines(std::string_view strText, std::string* pOut, ReadLine fnReadLine) {
    // Scan on from where the last line's scan stopped, so that a long comment
    // is read in linear time; a backslash escapes the next character across
    // the line join as well.
    std::string strKeep;
    std::string& strComment = pOut ? *pOut : strKeep;
    strComment.assign(strText);
    std::size_t i = 1;
    for (;;) {
        for (; i < strComment.size(); ++i) {
            if (strComment[i] == '\\') {
                ++i;
            } else if (strComment[i] == '"') {
                strComment.resize(i + 1);
                return;
            }
        }
        std::string_view strLine;
        if (!fnReadLine(strLine)) return;
        if (!pOut) {
            // Only reading: the scan goes on at the new line's first
            // character whether or not a backslash took the join's "\r".
            strComment.assign(strLine);
            i = 0;
            continue;
        }
        strComment += "\r\n";
        strComment += strLine;
    }
}

}  // namespace

// The comment whose token starts strText: a quoted string, which may go on
// over the following lines of the archive, or else one plain token. A comment
// over several lines is stored like a one-line one, from its opening to its
// closing quote, its lines joined with "\r\n"; what follows the closing quote
// (the ';') is dropped. At the end of the file the text read so far is kept.
CDBCText CDBCFileParsa::ReadCommentText(std::string_view strText, CArchive& ar) {
    std::string_view strToken;
    if (dbclex::TokenAt(strText, 0, ' ', strToken)) return Keep(strToken);
    std::string strComment;
    ReadQuotedLines(strText, &strComment, [&](std::string_view& rLine) { return ReadLine(ar, rLine); });
    return Keep(strComment);
}

void CDBCFileParsa::SkipComment(std::string_view strText, CArchive& ar) {
    // The same choice of the text as ParseComment's.
    dbclex::CTokenWalk walk(strText);
    std::string_view strFirst = walk.Rest();
    std::string_view strKind, strObject, strName;
    bool bComplete = true;
    if (!walk.Next(strKind, &bComplete)) return;
    int nCode = bComplete ? GetKeywordCode(strKind) : kwNone;
    if (nCode == kwBU || nCode == kwBO || nCode == kwSG || nCode == kwEV) {
        if (!walk.Next(strObject) || (nCode == kwSG && !walk.Next(strName))) return;
        strFirst = walk.Rest();
        if (strFirst.empty()) return;
    }
    std::string_view strToken;
    if (dbclex::TokenAt(strFirst, 0, ' ', strToken)) return;
    ReadQuotedLines(strFirst, nullptr, [&](std::string_view& rLine) { return ReadLine(ar, rLine); });
}

void CDBCFileParsa::ParseComment(std::string_view strText, CArchive& ar) {
    dbclex::CTokenWalk walk(strText);
    std::string_view strFirst = walk.Rest();
    std::string_view strKind;
    bool bComplete = true;
    if (!walk.Next(strKind, &bComplete)) {
        AddDiag(QT_TRANSLATE_NOOP("CEngineText", "CM_ without text"));
        return;
    }
    int nCode = bComplete ? GetKeywordCode(strKind) : kwNone;
    if (nCode != kwBU && nCode != kwBO && nCode != kwSG && nCode != kwEV) {
        Write({woComment, akDatabase, 0, 0, ReadCommentText(strFirst, ar)});
        return;
    }

    int nKind = KindOfCode(nCode);
    int nObject = -1;
    std::string_view strObject, strName;
    if (!walk.Next(strObject) || (nCode == kwSG && !walk.Next(strName))) {
        AddDiag({QT_TRANSLATE_NOOP("CEngineText", "CM_ %1 without its object"), strKind});
        return;
    }
    if (nCode == kwBU)
        nObject = SeenNode(strObject);
    else if (nCode == kwBO)
        nObject = SeenMsg(ParseID(strObject));
    else if (nCode == kwEV)
        nObject = SeenEnvVar(strObject);
    else
        nObject = SeenSig(ParseID(strObject), strName);
    // The object, for a diagnostic.
    auto What = [&]() -> CEngineText {
        if (nCode == kwBU) return {QT_TRANSLATE_NOOP("CEngineText", "node '%1'"), strObject};
        if (nCode == kwBO) return {QT_TRANSLATE_NOOP("CEngineText", "message %1"), ParseID(strObject)};
        if (nCode == kwEV) return {QT_TRANSLATE_NOOP("CEngineText", "environment variable '%1'"), strObject};
        return {QT_TRANSLATE_NOOP("CEngineText", "signal '%1' in message %2"), strName, ParseID(strObject)};
    };

    std::string_view strRest = walk.Rest();
    if (strRest.empty()) {
        // Nothing is consumed: the lines after it are statements of their own.
        AddDiag({QT_TRANSLATE_NOOP("CEngineText", "CM_ for %1 without text"), What()});
        return;
    }
    // Worded before the text is read: a comment over several lines reads on
    // in the archive, which ends the views into this line.
    CEngineText unknown;
    if (nObject < 0) unknown = {QT_TRANSLATE_NOOP("CEngineText", "CM_ %1 for unknown %2"), strKind, What()};
    // The text is read whole even when its object is unknown, so that its
    // continuation lines are not taken for statements.
    CDBCText strComment = ReadCommentText(strRest, ar);
    if (nObject >= 0)
        Write({woComment, static_cast<uint8_t>(nKind), nObject, 0, strComment});
    else
        AddDiag(std::move(unknown));
}

void CDBCFileParsa::ParseValueDesc(std::string_view strText) {
    dbclex::CTokenWalk walk(strText);
    std::string_view strID, strName;
    if (!walk.Next(strID)) {
        AddDiag(QT_TRANSLATE_NOOP("CEngineText", "VAL_ without signal"));
        return;
    }
    // VAL_ NAME 0 "x" ... describes an environment variable.
    if (!(strID[0] >= '0' && strID[0] <= '9') && strID[0] != '-') {
        int nVar = SeenEnvVar(strID);
        if (nVar < 0)
            AddDiag({QT_TRANSLATE_NOOP("CEngineText", "VAL_ for unknown environment variable '%1'"), strID});
        else
            Write({woValueDesc, akEnv, nVar, 0, Keep(walk.After())});
        return;
    }
    if (!walk.Next(strName)) {
        AddDiag(QT_TRANSLATE_NOOP("CEngineText", "VAL_ without signal"));
        return;
    }
    int nSig = SeenSig(ParseID(strID), strName);
    if (nSig < 0) {
        AddDiag({QT_TRANSLATE_NOOP("CEngineText", "VAL_ for unknown signal '%1' in message %2"), strName,
                 ParseID(strID)});
        return;
    }
    Write({woValueDesc, akSig, nSig, 0, Keep(walk.After())});
}

void CDBCFileParsa::ParseSigValType(std::string_view strText) {
    // SIG_VALTYPE_ ID NAME : N;
    dbclex::CTokenWalk walk(strText);
    std::string_view strID, strName;
    if (!walk.Next(strID) || !walk.Next(strName)) {
        AddDiag(QT_TRANSLATE_NOOP("CEngineText", "SIG_VALTYPE_ without signal"));
        return;
    }
    std::string_view strValue = walk.Rest();
    if (strName.size() > 1 && strName.back() == ':') {
        strName.remove_suffix(1);
    } else if (!strValue.empty() && strValue[0] == ':') {
        strValue.remove_prefix(1);
    }
    strValue = dbclex::Trim(strValue);
    if (strValue.empty() || strValue[0] < '0' || strValue[0] > '9') {
        AddDiag({QT_TRANSLATE_NOOP("CEngineText", "SIG_VALTYPE_ for '%1' without a value type"), strName});
        return;
    }
    int nSig = SeenSig(ParseID(strID), strName);
    if (nSig < 0) {
        AddDiag({QT_TRANSLATE_NOOP("CEngineText", "SIG_VALTYPE_ for unknown signal '%1' in message %2"),
                 strName, ParseID(strID)});
        return;
    }
    int32_t nType = dbclex::ToInt(strValue);
    if (nType > 255) {
        AddDiag(
            {QT_TRANSLATE_NOOP("CEngineText", "SIG_VALTYPE_ for '%1' with an unknown value type"), strName});
        return;
    }
    Write({woValueType, akSig, nSig, nType, {}});
}
