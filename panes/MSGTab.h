// The message page of the detail tabs: every message of the database; a
// double-clicked one is drawn on the layout grid, with its attributes and
// comment beside it. A signal double-clicked on the grid shows its comment
// and value descriptions in the same two boxes. Above the grid a frame line
// takes the bytes of a frame (typed, or a pasted frame line whose identifier
// may switch to another message); the grid shows each bit of them and a
// list under it each signal's value, where values are edited into the frame.
#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Afx.h"
#include "EngineText.h"

class CAttrListModel;
class CDBCFileParsa;
class CFrameDecoder;
class CFrameSigModel;
class CMSGSIGStatic;
class CMsgListModel;
class CValueDescModel;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QTableView;

class CMSGTab : public QWidget {
    Q_OBJECT
public:
    explicit CMSGTab(QWidget* pParent = nullptr);
    ~CMSGTab() override;

    // No messages, no grid, no attributes, empty boxes and lists, shown at once.
    void Clear();
    // Lists the database's messages in database order.
    void FillMessages(const CDBCFileParsa* pDB);
    // The comment (as the database keeps it) and the value-description list
    // (the text of its VAL_ statement) shown at the next UpdateData; the
    // list is the database's own, kept by reference while the page shows it.
    void SetCommentText(std::string_view strText);
    void SetValueDescText(std::string_view strText);
    // Pushes both into their controls (the page's values never flow back).
    void UpdateData(BOOL bSaveAndValidate);
    // Places the controls inside the page's rectangle rc.
    void LayoutControls(const CRect& rc);

    // The user double-clicked the message list: the selected message, if
    // any, goes onto the grid with its attributes and comment; the value
    // descriptions of a signal shown before go.
    void OnDblclkMsgList();
    // The user double-clicked a signal on the grid.
    void OnGridSignal(int nSig);
    // Message nMsg chosen elsewhere: its row is selected and shown as a
    // double-click on it would show it.
    void ShowMessage(int nMsg);

    QListView* GetMsgList() const { return m_pListMsg; }
    CMSGSIGStatic* GetGrid() const { return m_pGrid; }
    QTableView* GetAttrList() const { return m_pListAttr; }
    QPlainTextEdit* GetCommentBox() const { return m_pEditComment; }
    QTableView* GetValueDescList() const { return m_pListValueDesc; }
    QLabel* GetCaption(int nIndex) const { return m_pCaption[nIndex]; }  // list, grid, attributes, comment
    // The shown message's frame format, identifier on the bus, cycle time,
    // send type, transmitters and J1939 fields, above its comment.
    QLabel* GetMessageInfo() const { return m_pInfo; }
    // The captions and the frame line's texts in the language now shown.
    void RetranslateUi();

    // The frame line, the decoded signals and the line saying what could
    // not be read or written.
    QLineEdit* GetFrameLine() const { return m_pFrameLine; }
    QTableView* GetFrameSigList() const { return m_pFrameSigList; }
    QLabel* GetFrameStatus() const { return m_pFrameStatus; }
    // The frame's bytes; all zero for the shown message's length until the
    // user gives others.
    const std::vector<uint8_t>& GetFrameBytes() const { return m_vecBytes; }
    // The frame line as typed or pasted: bytes for the shown message, or a
    // frame line whose identifier selects its message.
    void OnFrameEdited(const QString& strText);
    // The bytes of a frame of message nMsg from elsewhere (a recorded log's
    // frame at the plots' cursor), shown as if typed; nothing unless the
    // page shows nMsg.
    void ShowFrame(int nMsg, std::vector<uint8_t> vecBytes);
    // A value entered for a signal in the list (text typed, or the raw value
    // of a picked value description) is written into the frame.
    void OnValueEntered(int nSig, const QVariant& value);

protected:
    void changeEvent(QEvent* e) override;

private:
    // The message information of the shown message, in the current language.
    void UpdateMessageInfo();
    // Decodes the frame's bytes and shows them on the grid and in the list.
    void DecodeFrame();
    // Writes the frame's bytes into the frame line.
    void ShowFrameText();
    // The line under the frame: why the frame line or a value was refused,
    // else whether the value written was rounded; shown again in another
    // language.
    void SetFrameStatus(CEngineText error, bool bRounded = false);
    void ShowFrameStatus();

    const CDBCFileParsa* m_pDB = nullptr;
    int m_nShownMsg = -1;
    CRect m_rcLayout;  // the last rectangle the controls were laid out in
    QLabel* m_pInfo;
    QListView* m_pListMsg;
    CMsgListModel* m_pMsgModel;
    CMSGSIGStatic* m_pGrid;
    QTableView* m_pListAttr;
    CAttrListModel* m_pAttrModel;
    QPlainTextEdit* m_pEditComment;
    QTableView* m_pListValueDesc;
    CValueDescModel* m_pValueDescModel;
    QLabel* m_pCaption[4];
    QString m_strComment;
    std::string_view m_strValueDesc;  // the database's, which outlives the page's showing it

    QLabel* m_pFrameLabel;
    QLineEdit* m_pFrameLine;
    QTableView* m_pFrameSigList;
    CFrameSigModel* m_pFrameSigModel;
    QLabel* m_pFrameStatus;
    CEngineText m_frameError;
    bool m_bFrameRounded = false;
    std::unique_ptr<CFrameDecoder> m_pDecoder;
    int m_nFrameMsg = -1;  // the message m_vecBytes belong to
    std::vector<uint8_t> m_vecBytes;
    // Bytes of a frame line whose message is being selected, kept for it.
    int m_nPendingMsg = -1;
    std::vector<uint8_t> m_vecPending;
};
