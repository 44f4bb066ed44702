// libFuzzer entry point: the DBC reader and its post-load steps over arbitrary
// bytes, read from memory, a few bytes at a time the way files are read, and
// cut into parts read on several threads the way large files are read.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Archive.h"
#include "DBCFileParsa.h"

namespace {

// The texts of the message boxes shown, in order.
int LoadAll(CDBCFileParsa& db, CArchive& ar, std::string* pShown = nullptr) {
    // The viewer would show a message box; reading the text lets ASan check
    // that the reader hands over valid memory.
    std::string strShown;
    // Each text gets a line feed, so comparing two loads also compares how many messages were
    // shown and where one ends.
    db.SetMessageBox([&](const std::string& strText) { strShown += strText + '\n'; });
    int nResult = db.Load(ar);
    // The post-load steps run only when the load returned nonzero. That is why the callers pass
    // the same result to CheckTables as bPostLoad.
    if (nResult) db.RunPostLoad();
    if (pShown) *pShown = std::move(strShown);
    return nResult;
}

// The texts the reader kept, which would differ if a record held on to a view
// of a line after the archive had read on.
std::string Texts(const CDBCFileParsa& db) {
    std::string s;
    // The line feed keeps neighbouring texts apart: "ab" then "c" would otherwise equal "a" then
    // "bc". An empty text still leaves its own line.
    auto Add = [&s](std::string_view text) {
        s += text;
        s += '\n';
    };
    for (const DBCNODE_T& node : db.m_vecNode) Add(node.m_szName), Add(node.m_szComment);
    for (const DBCMSG_T& msg : db.m_vecMsg) Add(msg.m_szName), Add(msg.m_szComment);
    for (const DBCSIG_T& sig : db.m_vecSig)
        Add(sig.m_szName), Add(sig.m_szReceiver), Add(sig.m_szComment), Add(sig.m_szValueDesc);
    for (const DBCDIAG_T& diag : db.m_vecDiag) Add(std::to_string(diag.m_nLine) + diag.Text());
    Add(db.m_szDbComment);
    Add(db.m_szVersion), Add(db.m_bitTiming.m_szText);
    for (const DBCVALTABLE_T& table : db.m_vecValTable) Add(table.m_szName), Add(table.m_szValueDesc);
    for (const DBCSIGGROUP_T& group : db.m_vecSigGroup) Add(group.m_szName);
    for (const DBCENVVAR_T& var : db.m_vecEnvVar)
        Add(var.m_szName), Add(var.m_szUnit), Add(var.m_szAccessNodes), Add(var.m_szComment),
            Add(var.m_szValueDesc);
    for (const DBCRELATTR_T& rel : db.m_vecRelAttr) Add(rel.m_attr.m_szName), Add(rel.m_attr.m_szValue);
    for (const DBCMSG_T& msg : db.m_vecMsg) {
        Add(msg.m_szSendType);
        // The first transmitter goes in ahead of the whole list, so node 2 with the list 2, 5
        // gives "2,2,5", and a difference in either field shows.
        std::string strTx = std::to_string(msg.m_nTxNode);
        for (int32_t nNode : msg.m_vecTxNode) strTx += "," + std::to_string(nNode);
        Add(strTx);
        for (const DBCAttribute& attr : msg.m_vecAttr)
            Add(attr.m_szName), Add(attr.m_szDefault), Add(attr.m_szValue);
    }
    for (const DBCSIG_T& sig : db.m_vecSig) {
        // The signal's index is its distance from the start of the vector, so the loop must bind a
        // reference; a copy would have an unrelated address.
        Add(std::to_string(sig.m_nSigValType) + " " +
            std::to_string(db.GetMultiplexor(static_cast<int>(&sig - db.m_vecSig.data()))));
        for (const DBCAttribute& attr : sig.m_vecAttr)
            Add(attr.m_szName), Add(attr.m_szDefault), Add(attr.m_szValue);
    }
    for (const DBCNODE_T& node : db.m_vecNode) {
        // Only the number of received messages is compared, not which ones they are.
        Add(std::to_string(node.m_vecReceMsg.size()));
        for (const DBCAttribute& attr : node.m_vecAttr) Add(attr.m_szValue);
    }
    for (const DBCAttribute& attr : db.m_vecDbAttrDef) Add(attr.m_szDefault), Add(attr.m_szValue);
    for (const DBCDIAG_T& diag : db.m_vecDiag)
        Add(std::to_string(diag.m_nSeverity) + " " + std::to_string(diag.m_nObjKind) + " " +
            std::to_string(diag.m_nObject));
    return s;
}

// Aborting is what makes libFuzzer keep the input as a crash. Since this never returns, code after
// a failed check may index with the value just checked.
[[noreturn]] void Broken(const char* pszWhat) {
    std::fprintf(stderr, "inconsistent tables after the load: %s\n", pszWhat);
    std::abort();
}

// The side tables refer only to records that exist, in the ways their
// header promises, whatever the input.
void CheckTables(const CDBCFileParsa& db, bool bPostLoad) {
    const auto nSigs = static_cast<int32_t>(db.m_vecSig.size());
    const auto nMsgs = static_cast<int32_t>(db.m_vecMsg.size());
    const auto nNodes = static_cast<int32_t>(db.m_vecNode.size());
    auto InRange = [](int32_t n, int32_t nSize) { return n >= 0 && n < nSize; };
    for (std::size_t i = 0; i < db.m_vecMux.size(); ++i) {
        const DBCMUX_T& mux = db.m_vecMux[i];
        // The range test has to come before the indexing below. FindMux must return this very
        // element, so if two records named signal 4, the one it doesn't return would fail here.
        if (!InRange(mux.m_nSig, nSigs) || db.FindMux(mux.m_nSig) != &mux) Broken("multiplexed signal");
        const DBCSIG_T& sig = db.m_vecSig[static_cast<std::size_t>(mux.m_nSig)];
        if (sig.m_nMuxType != 2) Broken("multiplexed signal not written m");
        // A negative multiplexor index is accepted as none. Any other must be in range before it
        // is used as an index, and must name a multiplexor of the same message.
        if (mux.m_nMuxSig >= 0 && (!InRange(mux.m_nMuxSig, nSigs) || !db.IsMultiplexor(mux.m_nMuxSig) ||
                                   db.m_vecSig[static_cast<std::size_t>(mux.m_nMuxSig)].m_nMsg != sig.m_nMsg))
            Broken("multiplexor");
        // A record needs at least one range, and its slice must end within the shared vector:
        // first 3 with count 2 needs five ranges there. This is checked before MuxRanges is
        // walked.
        if (mux.m_nRangeCount == 0 || mux.m_nFirstRange + mux.m_nRangeCount > db.m_vecMuxRange.size())
            Broken("multiplexor ranges");
        for (const DBCMUXRANGE_T& range : db.MuxRanges(mux))
            if (range.m_nLo > range.m_nHi) Broken("range");
        int32_t nSteps = 0;
        // The walk counts the signal itself, and a chain without repeats has at most nSigs steps.
        // With 3 signals, a loop between 0 and 1 is caught at step 4.
        for (int n = mux.m_nSig; n >= 0; n = db.GetMultiplexor(n))
            if (++nSteps > nSigs) Broken("multiplexors in a loop");
        // The order is required only once the post-load steps have run. It is strict, so equal
        // neighbours fail too.
        if (bPostLoad && i > 0 && db.m_vecMux[i - 1].m_nSig >= mux.m_nSig)
            Broken("multiplexed signals in order");
    }
    for (int32_t nSig = 0; nSig < nSigs; ++nSig) {
        const DBCSIG_T& sig = db.m_vecSig[static_cast<std::size_t>(nSig)];
        // A signal of type 2 may lack a record only if it is also marked as a multiplexor.
        if (sig.m_nMuxType == 2 && !db.FindMux(nSig) && !sig.m_bMultiplexor)
            Broken("mN signal without its record");
        // The result is dropped; the call is there to run the activity test on each signal, with
        // every value it asks for read as 0.
        db.IsSignalActive(nSig, [](int) { return int64_t{0}; });
    }
    for (int32_t nMsg = 0; nMsg < nMsgs; ++nMsg) {
        const DBCMSG_T& msg = db.m_vecMsg[static_cast<std::size_t>(nMsg)];
        for (std::size_t k = 0; k < msg.m_vecTxNode.size(); ++k)
            if (!InRange(msg.m_vecTxNode[k], nNodes) ||
                std::count(msg.m_vecTxNode.begin(), msg.m_vecTxNode.end(), msg.m_vecTxNode[k]) != 1)
                Broken("transmitters");
        // A negative m_nTxNode asks nothing of the list; otherwise it must repeat the list's first
        // entry.
        if (msg.m_nTxNode >= 0 && (msg.m_vecTxNode.empty() || msg.m_vecTxNode[0] != msg.m_nTxNode))
            Broken("first transmitter");
        // ffJ1939 serves as the upper bound, so a format numbered above it would be reported here
        // until the bound is raised.
        if (msg.m_nFrameFormat > ffJ1939) Broken("frame format");
        for (const DBCMUXUSE_T& use : db.GetMuxUses(nMsg))
            if (!db.IsMultiplexor(use.m_nMuxSig)) Broken("multiplexor of a message");
    }
    for (std::size_t i = 0; i < db.m_vecSigGroup.size(); ++i) {
        const DBCSIGGROUP_T& group = db.m_vecSigGroup[i];
        // Groups are ordered by message, and equal neighbours are allowed: 0, 0, 2 passes, 2, 0
        // does not.
        if (!InRange(group.m_nMsg, nMsgs) || (i > 0 && db.m_vecSigGroup[i - 1].m_nMsg > group.m_nMsg))
            Broken("signal group's message");
        for (int32_t nSig : group.m_vecSig)
            if (!InRange(nSig, nSigs) || db.m_vecSig[static_cast<std::size_t>(nSig)].m_nMsg != group.m_nMsg)
                Broken("signal group's signal");
    }
    for (std::size_t i = 0; i < db.m_vecEnvVar.size(); ++i) {
        const DBCENVVAR_T& var = db.m_vecEnvVar[i];
        for (int32_t nNode : var.m_vecAccessNode)
            if (!InRange(nNode, nNodes)) Broken("access node");
        // The result is compared by name, not by index, so with repeated names finding any of them
        // passes.
        int nFound = db.FindEnvVar(var.m_szName);
        if (nFound < 0 || db.m_vecEnvVar[static_cast<std::size_t>(nFound)].m_szName != var.m_szName)
            Broken("environment variable lookup");
    }
    for (const DBCRELATTR_T& rel : db.m_vecRelAttr) {
        // An rkNodeEnv relation is checked for its variable, the other kinds for their message.
        // For rkNodeSig the signal must also belong to that message.
        const bool bOk =
            InRange(rel.m_nNode, nNodes) &&
            (rel.m_nKind == rkNodeEnv ? InRange(rel.m_nEnvVar, static_cast<int32_t>(db.m_vecEnvVar.size()))
                                      : InRange(rel.m_nMsg, nMsgs)) &&
            (rel.m_nKind != rkNodeSig ||
             (InRange(rel.m_nSig, nSigs) &&
              db.m_vecSig[static_cast<std::size_t>(rel.m_nSig)].m_nMsg == rel.m_nMsg));
        if (!bOk) Broken("relation attribute's objects");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    CArchive ar(reinterpret_cast<const char*>(data), size);
    CDBCFileParsa db;
    // One part makes this load the reference for the two below.
    db.SetLoadParts(1);
    std::string strShown;
    int nResult = LoadAll(db, ar, &strShown);
    CheckTables(db, nResult != 0);

    // Cut into 2 to 9 parts, as the last byte picks: the same database, the
    // same messages shown.
    {
        CArchive arParts(reinterpret_cast<const char*>(data), size);
        CDBCFileParsa dbParts;
        // A last byte of 10 gives 2 + 10 % 8 = 4 parts; empty input has no last byte and gets 2.
        dbParts.SetLoadParts(2 + (size > 0 ? data[size - 1] % 8 : 0));
        std::string strPartsShown;
        // LoadAll must stay first in the condition, because it fills the database and the text
        // compared after it.
        if (LoadAll(dbParts, arParts, &strPartsShown) != nResult || strPartsShown != strShown ||
            Texts(dbParts) != Texts(db) || arParts.GetLineNumber() != ar.GetLineNumber()) {
            std::fprintf(stderr, "read in parts, the input loads otherwise than in order\n");
            std::abort();
        }
        CheckTables(dbParts, nResult != 0);
    }

    // The same bytes through a pipe, in chunks of 1 to 251 bytes that the
    // first byte picks. Inputs stay below a pipe's capacity, so one write
    // before the reading does.
    int fds[2];
    // The size is tested first, so no pipe is opened for an input that is skipped. A pipe that
    // can't be made isn't treated as a finding.
    if (size > 65536 || ::pipe(fds) != 0) return 0;
    bool bWritten = size == 0 || ::write(fds[1], data, size) == static_cast<ssize_t>(size);
    ::close(fds[1]);
    if (!bWritten) {
        ::close(fds[0]);
        return 0;
    }
    CArchive arChunks;
    // Adding 1 keeps the chunk size above zero: a first byte of 255 gives 1 + 255 % 251 = 5.
    arChunks.Attach(fds[0], 1 + (size > 0 ? data[0] % 251 : 0));
    CDBCFileParsa dbChunks;
    if (LoadAll(dbChunks, arChunks) != nResult || Texts(dbChunks) != Texts(db)) {
        std::fprintf(stderr, "read in chunks, the input loads otherwise than from memory\n");
        std::abort();
    }
    return 0;
}
