/*
 * Loads two DBC files, compares them and writes the differences as text lines or as one JSON
 * object. RunDiff drives it: both loads have to succeed before the databases and their decoders go
 * to CompareDatabases, and the resulting list goes to one of the two writers. The exit status then
 * tells a failed load, a failed output, a difference and equality apart.
 */
#include "DumpDiff.h"

#include "DBCCompareText.h"
#include "DumpLoad.h"
#include "JsonWriter.h"

void WriteDiffText(std::ostream& os, const std::vector<DBCDIFF_T>& vecDiff) {
    for (const DBCDIFF_T& diff : vecDiff) os << FormatDiffLine(diff) << '\n';
}

void WriteDiffJson(std::ostream& os, const std::string& strOld, const std::string& strNew,
                   const std::vector<DBCDIFF_T>& vecDiff) {
    CJsonWriter json(os);
    json.BeginObject();
    json.Field("old", strOld);
    json.Field("new", strNew);
    json.Key("differences");
    json.BeginArray();
    for (const DBCDIFF_T& diff : vecDiff) {
        json.BeginObject();
        json.Field("change", DiffChangeKey(diff.m_nChange));
        json.Field("kind", DiffKindKey(diff.m_nKind));
        json.Key("message_id");
        // Bit 31 marks an extended identifier, and then only the lower 29 bits are printed: a
        // stored 0x80000123 comes out as 291. Without that bit the number is printed unchanged.
        if (diff.m_nMsgID >= 0)
            json.Int((diff.m_nMsgID & 0x80000000) != 0 ? diff.m_nMsgID & 0x1FFFFFFF : diff.m_nMsgID);
        else
            json.Null();
        json.Field("object", diff.m_strObject);
        json.Key("field");
        diff.m_strField.empty() ? json.Null() : json.String(diff.m_strField);
        // A whole object added has no old value, one removed no new value.
        const bool bOld = !(diff.m_nChange == dcAdded), bNew = !(diff.m_nChange == dcRemoved);
        json.Key("old");
        // An empty field with a change other than dcChanged stands for a whole object, so both
        // values are null. With a field named, dcAdded gives null and the new text, dcRemoved the
        // old text and null.
        bOld && !(diff.m_strField.empty() && diff.m_nChange != dcChanged) ? json.String(diff.m_strOld)
                                                                          : json.Null();
        json.Key("new");
        bNew && !(diff.m_strField.empty() && diff.m_nChange != dcChanged) ? json.String(diff.m_strNew)
                                                                          : json.Null();
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    json.Flush();
    os << '\n';
}

int RunDiff(std::ostream& os, const std::string& strOld, const std::string& strNew,
            const std::string& strEncoding, bool bJson, uint32_t nIgnore) {
    DumpFile oldFile, newFile;
    oldFile.strPath = strOld;
    newFile.strPath = strNew;
    // The old file goes first, so its status is the one returned when neither file loads. A
    // decoder may be dereferenced only after a status of 0.
    if (int status = LoadDumpFile(oldFile, strEncoding)) return status;
    if (int status = LoadDumpFile(newFile, strEncoding)) return status;
    const std::vector<DBCDIFF_T> vecDiff =
        CompareDatabases({oldFile.db, *oldFile.pDecoder}, {newFile.db, *newFile.pDecoder}, nIgnore);
    if (bJson)
        WriteDiffJson(os, strOld, strNew, vecDiff);
    else
        WriteDiffText(os, vecDiff);
    // Flushing first brings out errors of buffered writes, so a failed output takes precedence
    // over kExitDiffer.
    os.flush();
    if (!os) return kExitOutputFailed;
    return vecDiff.empty() ? 0 : kExitDiffer;
}
