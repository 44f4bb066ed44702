// The one selection of the window: whoever selects a node, message or signal
// (a pane, the command line, and whatever comes to select objects later) asks
// the hub, which shows it in the tree, the diagram, the node message lists
// and the detail pages, then tells its listeners that it happened.
#pragma once

#include <QObject>
#include <string>
#include <vector>

#include "PaneRegistry.h"

class CVelmoraDoc;

class CSelectionHub : public QObject {
    Q_OBJECT
public:
    // The panes that show a selection. A pane that has shown the selection
    // itself (the user chose it there) names itself, and any pane it drove.
    enum Pane : unsigned { Tree = 1, Diagram = 2, Lists = 4, Details = 8 };
    // What a selection does besides showing the object.
    enum Flag : unsigned { BringForward = 1 };  // the object's detail page comes to the front

    explicit CSelectionHub(CVelmoraDoc* pDoc);

    // Selects obj in the panes not named in nShownBy. An object that is not
    // in the loaded database is ignored; nothing (CDbObject{}) clears the
    // tree's and the diagram's selection and leaves the lists and pages as
    // they are. A pane that reports a change while the hub updates it is
    // not heard: the hub is the one changing it.
    void Select(const CDbObject& obj, unsigned nShownBy = 0, unsigned nFlags = 0);
    // Brings the detail page of the current selection to the front.
    void BringPageForward();
    const CDbObject& GetCurrent() const { return m_current; }
    // Forgets the selection without showing anything: the panes were emptied.
    void Reset();

    // The selection and what the detail pages show, by name, to be found
    // again in another reading of the file (node:NAME, msg:NAME,
    // sig:MESSAGE.SIGNAL, bus).
    struct Memo {
        std::string strSelected;
        std::vector<std::string> vecShown;  // the pages' objects
        int nPage = -1;                     // the page in front
    };
    Memo Remember() const;
    // Selects and shows again what the memo names, where the database still
    // has it; what it no longer has is left unselected.
    void Restore(const Memo& memo);
    // An object's name as Remember keeps it, and the object it names now.
    std::string NameOf(const CDbObject& obj) const;
    CDbObject FindByName(const std::string& strName) const;

    // The node whose received messages show with obj: the node itself, the
    // sender of a message or of a signal's message; -1 for none.
    int NodeOf(const CDbObject& obj) const;
    // Whether obj is an object of the loaded database (or nothing).
    bool IsValid(const CDbObject& obj) const;

signals:
    // After every selection, once all panes show it.
    void selected(const CDbObject& obj);

private:
    CVelmoraDoc* m_pDoc;
    CDbObject m_current;
    bool m_bBusy = false;
};
