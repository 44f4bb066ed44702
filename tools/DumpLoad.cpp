/*
 * Loads one database in a fixed order: open, sniff, parse, post-load steps, then the decoder and
 * the messages held back for it. A read error or exhausted memory returns before the decoder is
 * made, but a file that Load rejects does get one, since its messages still have to be decoded.
 */
#include "DumpLoad.h"

#include <iostream>
#include <new>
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
        // A read error can also end the sniffing, so it is asked for first; otherwise an
        // unreadable file would be reported as not being a DBC file.
        if (ar.IsError()) return Unreadable(ar.GetError());
        std::cerr << "velmora-dump: " << path << ": not a DBC file: " << RefusalReason(refusal) << '\n';
        return kExitRejected;
    }
    CDBCFileParsa& db = rFile.db;
    // Kept until the load ends: only then is the file's encoding known.
    std::vector<std::pair<int, std::string>> messages;
    db.SetMessageBox([&](const std::string& strText) { messages.emplace_back(ar.GetLineNumber(), strText); });
    int loaded = 0;
    try {
        loaded = db.Load(ar);
        // The callback refers to locals of this function and must not outlive them.
        db.SetMessageBox(nullptr);
        if (ar.IsError()) return Unreadable(ar.GetError());
        if (loaded) db.RunPostLoad();
    } catch (const std::bad_alloc&) {
        db = CDBCFileParsa();
        return OutOfMemory(path);
    }

    rFile.pDecoder = std::make_unique<CTextDecoder>(db.m_bUtf8, strEncoding);
    for (const auto& [nLine, text] : messages)
        std::cerr << "velmora-dump: " << path << ":" << nLine << ": " << rFile.pDecoder->Decode(text) << '\n';
    if (!loaded) {
        std::cerr << "velmora-dump: " << path << ": load rejected\n";
        return kExitRejected;
    }
    return 0;
}

int OutOfMemory(const std::string& strPath) {
    std::cerr << "velmora-dump: out of memory while reading " << strPath << '\n';
    return kExitUnreadable;
}
