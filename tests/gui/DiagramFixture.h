// The diagram tests' fixture: a diagram view over a document opened from DBC
// text, with helpers to find entities by name and to see what is painted.
#pragma once

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

#include "DisplayElement.h"
#include "VelmoraDoc.h"
#include "VelmoraView.h"

// Readable failures for texts.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

// Three nodes (A, B and the placeholder Vector__XXX the reader adds): A sends
// three messages, B and Vector__XXX one each.
inline const QByteArray kThreeNodes = R"(BU_: A B
BO_ 421 Status: 8 A
 SG_ Speed : 3|12@1+ (1,0) [0|0] "" B,Vector__XXX
 SG_ Byte1 : 8|8@1+ (1,0) [0|0] "" B
 SG_ Wide : 16|16@1+ (1,0) [0|0] "" Vector__XXX,B
 SG_ Nib : 40|4@1+ (1,0) [0|0] "" Vector__XXX
BO_ 2 Two: 8 A
 SG_ Full : 0|64@1+ (1,0) [0|0] "" B
BO_ 3 Three: 8 A
BO_ 4 FromB: 8 B
 SG_ Back : 0|8@1+ (1,0) [0|0] "" A
BO_ 5 FromX: 8 Vector__XXX
)";

class DiagramTest : public ::testing::Test {
protected:
    void SetUp() override {
        view = std::make_unique<CVelmoraView>();
        view->AttachDocument(&doc);
    }
    // Opens the text as a file, as File Open does, with the view's window at
    // that size.
    void Open(const QByteArray& text, QSize size = {1000, 600}) {
        view->resize(size);
        view->show();
        QString path = dir.filePath(QStringLiteral("test.dbc"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        ASSERT_TRUE(doc.OnOpenDocument(path));
        doc.SetPathName(path, 0);
        view->OnInitialUpdate();
    }
    QImage Grab() { return view->viewport()->grab().toImage(); }
    CPoint ToDevice(CPoint p) {
        view->LogicalToDevice(&p);
        return p;
    }
    const CDisplaySIG& Sig(const char* name) {
        for (const CDisplaySIG& s : view->GetSigs())
            if (s.m_sig.m_szName == name) return s;
        throw std::runtime_error(name);
    }
    const CDisplayMSG& Msg(const char* name) {
        for (const CDisplayMSG& m : view->GetMsgs())
            if (m.m_msg.m_szName == name) return m;
        throw std::runtime_error(name);
    }
    const CDisplayNODE& Node(const char* name) {
        for (const CDisplayNODE& n : view->GetNodes())
            if (n.m_node.m_szName == name) return n;
        throw std::runtime_error(name);
    }

    QTemporaryDir dir{QDir::currentPath() + QStringLiteral("/diagram_test_XXXXXX")};
    CVelmoraDoc doc;
    std::unique_ptr<CVelmoraView> view;
};
