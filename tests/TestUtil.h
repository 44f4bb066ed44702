// Loads DBC text given inline for the reader's tests and checks the database's index relations.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "DBCFileParsa.h"

struct LoadResult {
    int nResult = 0;
    std::vector<std::string> vecBoxes;  // texts of the message boxes shown
};

// Loads the archive into db, recording the message boxes; runs the post-load
// steps after a successful load when bPostLoad is set.
inline LoadResult LoadArchive(CDBCFileParsa& db, CArchive& ar, bool bPostLoad = false) {
    LoadResult result;
    db.SetMessageBox([&result](const std::string& strBox) { result.vecBoxes.push_back(strBox); });
    result.nResult = db.Load(ar);
    if (result.nResult && bPostLoad) db.RunPostLoad();
    db.SetMessageBox(nullptr);
    return result;
}

inline LoadResult LoadText(CDBCFileParsa& db, std::string strText, bool bPostLoad = false) {
    CArchive ar(std::move(strText));
    return LoadArchive(db, ar, bPostLoad);
}

// Writes text to a file of that name in the test's temporary folder; returns its path.
// The name gets the process id in front: ctest runs each test in a process of
// its own, several at once, and tests of one file share their names.
inline std::string WriteTempFile(const std::string& strName, const std::string& strText) {
    std::string strPath = ::testing::TempDir() + std::to_string(::getpid()) + "_" + strName;
    std::FILE* pFile = std::fopen(strPath.c_str(), "wb");
    EXPECT_NE(pFile, nullptr) << strPath;
    if (pFile) {
        std::fwrite(strText.data(), 1, strText.size(), pFile);
        std::fclose(pFile);
    }
    return strPath;
}

// The diagnostics as "line: text", for readable comparisons.
inline std::vector<std::string> Diags(const CDBCFileParsa& db) {
    std::vector<std::string> vec;
    for (const DBCDIAG_T& diag : db.m_vecDiag)
        vec.push_back(std::to_string(diag.m_nLine) + ": " + diag.Text());
    return vec;
}

inline std::vector<std::string> MessageNames(const CDBCFileParsa& db) {
    std::vector<std::string> vec;
    for (const DBCMSG_T& msg : db.m_vecMsg) vec.push_back(msg.m_szName.str());
    return vec;
}

inline std::vector<std::string> NodeNames(const CDBCFileParsa& db) {
    std::vector<std::string> vec;
    for (const DBCNODE_T& node : db.m_vecNode) vec.push_back(node.m_szName.str());
    return vec;
}

// The relations between the lists that the panes rely on after the post-load
// steps: signals in message order, transmitted runs, receive lists that agree
// with the signals' receiving nodes, attribute counts.
inline void ExpectIndexRelations(const CDBCFileParsa& db) {
    int32_t nNextSig = 0;
    for (std::size_t m = 0; m < db.m_vecMsg.size(); ++m) {
        const DBCMSG_T& msg = db.m_vecMsg[m];
        EXPECT_EQ(msg.m_nFirstSig, nNextSig) << "message " << m;
        for (int32_t k = 0; k < msg.m_nSigCount; ++k)
            EXPECT_EQ(db.m_vecSig[static_cast<std::size_t>(msg.m_nFirstSig + k)].m_nMsg,
                      static_cast<int32_t>(m));
        nNextSig += msg.m_nSigCount;
        EXPECT_EQ(msg.m_nAttrCount, static_cast<int32_t>(msg.m_vecAttr.size()));
    }
    EXPECT_EQ(static_cast<std::size_t>(nNextSig), db.m_vecSig.size());
    std::size_t nRxPairs = 0;
    for (const DBCSIG_T& sig : db.m_vecSig) {
        nRxPairs += sig.m_vecRxNode.size();
        EXPECT_TRUE(std::is_sorted(sig.m_vecRxNode.begin(), sig.m_vecRxNode.end()));
        EXPECT_EQ(sig.m_nAttrCount, static_cast<int32_t>(sig.m_vecAttr.size()));
    }
    std::size_t nReceived = 0;
    for (std::size_t n = 0; n < db.m_vecNode.size(); ++n) {
        const DBCNODE_T& node = db.m_vecNode[n];
        for (int32_t k = 0; k < node.m_nTxMsgCount; ++k)
            EXPECT_EQ(db.m_vecMsg[static_cast<std::size_t>(node.m_nFirstTxMsg + k)].m_nTxNode,
                      static_cast<int32_t>(n));
        int32_t nLastMsg = -1;
        for (const NODE_ReceMSG_T& entry : node.m_vecReceMsg) {
            EXPECT_GT(entry.m_nMsg, nLastMsg);
            nLastMsg = entry.m_nMsg;
            EXPECT_FALSE(entry.m_vecSig.empty());
            for (int32_t nSig : entry.m_vecSig) {
                const DBCSIG_T& sig = db.m_vecSig[static_cast<std::size_t>(nSig)];
                EXPECT_EQ(sig.m_nMsg, entry.m_nMsg);
                EXPECT_TRUE(std::binary_search(sig.m_vecRxNode.begin(), sig.m_vecRxNode.end(),
                                               static_cast<int32_t>(n)));
            }
            nReceived += entry.m_vecSig.size();
        }
        EXPECT_EQ(node.m_nAttrCount, static_cast<int32_t>(node.m_vecAttr.size()));
    }
    EXPECT_EQ(nReceived, nRxPairs);
    EXPECT_EQ(db.m_nDbAttrCount, static_cast<int32_t>(db.m_vecDbAttr.size()));
}
