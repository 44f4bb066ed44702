/*
 * Opens a file, checks that it looks like DBC, loads it and builds the decoder for its texts,
 * turning a failure into a message and an exit status.
 */
#include "DumpLoad.h"

#include <iostream>
#include <vector>

#include "Archive.h"
#include "DBCSniff.h"

int LoadDumpFile(DumpFile& rFile, const std::string& strEncoding) {
    const std::string& path = rFile.strPath;
    auto Unreadable = [&](const std::string& strError) {
        std::cerr << "velmora-dump: cannot read " << path << ": " << strError << '\n';
        return kExitUnreadable;
    };
    CArchive ar;
    std::string error;
    if (!ar.Open(path, error)) return Unreadable(error);
    if (DBCRefusal refusal = SniffDbc(ar)) {
        // A read error can also end in a refusal, so it is tested first and reported as
        // unreadable, not as a wrong format.
        if (ar.IsError()) return Unreadable(ar.GetError());
        std::cerr << "velmora-dump: " << path << ": not a DBC file: " << RefusalReason(refusal) << '\n';
        return kExitRejected;
    }
    CDBCFileParsa& db = rFile.db;
    // Kept until the load ends: only then is the file's encoding known.
    std::vector<std::string> messages;
    db.SetMessageBox([&](const std::string& strText) { messages.push_back(strText); });
    int loaded = db.Load(ar);
    // db outlives this function while the callback refers to the local messages, so it must be
    // detached before returning.
    db.SetMessageBox(nullptr);
    if (ar.IsError()) return Unreadable(ar.GetError());
    if (loaded) db.RunPostLoad();

    // Built for a rejected load too, because the kept messages are decoded with it.
    rFile.pDecoder = std::make_unique<CTextDecoder>(db.m_bUtf8, strEncoding);
    for (const std::string& text : messages)
        std::cerr << "velmora-dump: " << path << ": " << rFile.pDecoder->Decode(text) << '\n';
    if (!loaded) {
        std::cerr << "velmora-dump: " << path << ": load rejected\n";
        return kExitRejected;
    }
    return 0;
}
