// libFuzzer entry point: the DBC reader and its post-load steps over arbitrary
// bytes, read from memory and, a few bytes at a time, the way files are read.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Archive.h"
#include "DBCFileParsa.h"

namespace {

int LoadAll(CDBCFileParsa& db, CArchive& ar) {
    // The viewer would show a message box; reading the text lets ASan check
    // that the reader hands over valid memory.
    std::size_t shown = 0;
    db.SetMessageBox([&](const std::string& strText) { shown += strText.size(); });
    int nResult = db.Load(ar);
    if (nResult) db.RunPostLoad();
    return nResult;
}

// The texts the reader kept, which would differ if a record held on to a view
// of a line after the archive had read on.
std::string Texts(const CDBCFileParsa& db) {
    std::string s;
    auto Add = [&s](std::string_view text) {
        s += text;
        s += '\n';
    };
    for (const DBCNODE_T& node : db.m_vecNode) Add(node.m_szName), Add(node.m_szComment);
    for (const DBCMSG_T& msg : db.m_vecMsg) Add(msg.m_szName), Add(msg.m_szComment);
    for (const DBCSIG_T& sig : db.m_vecSig)
        Add(sig.m_szName), Add(sig.m_szReceiver), Add(sig.m_szComment), Add(sig.m_szValueDesc);
    for (const DBCDIAG_T& diag : db.m_vecDiag) Add(std::to_string(diag.m_nLine) + diag.m_strText);
    Add(db.m_szDbComment);
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    CArchive ar(reinterpret_cast<const char*>(data), size);
    CDBCFileParsa db;
    int nResult = LoadAll(db, ar);

    // The same bytes through a pipe, in chunks of 1 to 251 bytes that the
    // first byte picks. Inputs stay below a pipe's capacity, so one write
    // before the reading does.
    int fds[2];
    if (size > 65536 || ::pipe(fds) != 0) return 0;
    bool bWritten = size == 0 || ::write(fds[1], data, size) == static_cast<ssize_t>(size);
    ::close(fds[1]);
    if (!bWritten) {
        ::close(fds[0]);
        return 0;
    }
    CArchive arChunks;
    arChunks.Attach(fds[0], 1 + (size > 0 ? data[0] % 251 : 0));
    CDBCFileParsa dbChunks;
    if (LoadAll(dbChunks, arChunks) != nResult || Texts(dbChunks) != Texts(db)) {
        std::fprintf(stderr, "read in chunks, the input loads otherwise than from memory\n");
        std::abort();
    }
    return 0;
}
