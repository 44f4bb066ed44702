// Small databases built in place for the detail page and grid tests, and
// helpers to read what a view shows.
#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "Afx.h"
#include "DBCFileParsa.h"
#include "WinApp.h"

inline void PrintTo(const CRect& r, std::ostream* os) {
    *os << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}
inline void PrintTo(const CPoint& p, std::ostream* os) {
    *os << "(" << p.x << "," << p.y << ")";
}

inline DBCAttribute MakeAttr(CDBCText name, CDBCText type, CDBCText range, CDBCText def,
                             CDBCText value = {}) {
    DBCAttribute a;
    a.m_szName = name;
    a.m_nType = CDBCFileParsa::GetAttrType(type);
    a.m_szType = type;
    a.m_szRange = range;
    a.m_szDefault = def;
    a.m_szValue = value;
    return a;
}

// Messages and their signals, added in database order: a signal belongs to
// the message added last.
class CTestDb {
public:
    // Reads DBC text into the database through the reader and its post-load
    // steps, for what only the reader derives (multiplexing, transmitters).
    bool Load(std::string strText) {
        CArchive ar(std::move(strText));
        if (!db.Load(ar)) return false;
        db.RunPostLoad();
        db.m_bLoaded = 1;
        return true;
    }
    DBCMSG_T& AddMsg(std::string_view name, int nDLC, std::string_view comment = {}) {
        DBCMSG_T m;
        m.m_szName = db.Keep(name);
        m.m_nDLC = nDLC;
        m.m_nFirstSig = static_cast<int>(db.m_vecSig.size());
        m.m_szComment = db.Keep(comment);
        db.m_vecMsg.push_back(std::move(m));
        return db.m_vecMsg.back();
    }
    // nOrder 1 little-endian, 0 big-endian.
    DBCSIG_T& AddSig(std::string_view name, int nStart, int nLen, int nOrder) {
        DBCSIG_T s;
        s.m_szName = db.Keep(name);
        s.m_nStartBit = nStart;
        s.m_nBitLen = nLen;
        s.m_nByteOrder = static_cast<uint8_t>(nOrder);
        s.m_dFactor = 1;
        s.m_nMsg = static_cast<int>(db.m_vecMsg.size()) - 1;
        db.m_vecMsg.back().m_nSigCount++;
        db.m_vecSig.push_back(std::move(s));
        return db.m_vecSig.back();
    }

    CDBCFileParsa db;
};

// Every model a test looks at runs under the model tester for the test's
// whole life; a broken model stops the test at once.
class CModelWatch {
public:
    void Watch(QAbstractItemModel* pModel) {
        m_testers.push_back(std::make_unique<QAbstractItemModelTester>(
            pModel, QAbstractItemModelTester::FailureReportingMode::Fatal));
    }

private:
    std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testers;
};

inline QStringList RowTexts(const QAbstractItemModel* pModel, int nRow) {
    QStringList texts;
    for (int c = 0; c < pModel->columnCount(); ++c) texts << pModel->index(nRow, c).data().toString();
    return texts;
}

inline QStringList ColumnTexts(const QAbstractItemModel* pModel, int nColumn) {
    QStringList texts;
    for (int r = 0; r < pModel->rowCount(); ++r) texts << pModel->index(r, nColumn).data().toString();
    return texts;
}

// Tests of panes that keep settings (the lists' widths) through the
// application, which lives as long as the test suite.
class CAppTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_app = new CWinApp("Velmora"); }
    static void TearDownTestSuite() {
        delete s_app;
        s_app = nullptr;
    }
    inline static CWinApp* s_app = nullptr;
};

// Runs fn with the offscreen platform's complaint that it cannot raise a
// tooltip's window (one line per tip) left out; other messages pass on.
template <typename Fn>
void WithoutRaiseWarnings(Fn fn) {
    static QtMessageHandler s_previous = nullptr;
    s_previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& msg) {
            if (!msg.contains(QLatin1String("does not support raise()"))) s_previous(type, context, msg);
        });
    fn();
    qInstallMessageHandler(s_previous);
}
