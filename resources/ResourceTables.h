// The program's menus, accelerators, toolbar and string table, as data.
// Texts are the Chinese originals; the framework shows them through the
// translation context "Resources", so another language can replace them.
#pragma once

#include "resource.h"

struct RES_MENUITEM {
    int nDepth;           // 0: a pop-up of the menu bar, 1: an item of the last pop-up,
                          // 2: an item of the last submenu of that pop-up
    unsigned int nID;     // command id; 0 for pop-ups, submenus and separators
    const char* pszText;  // UTF-8; null for a separator
};

struct RES_ACCEL {
    const char* pszKey;  // key sequence in portable text ("Ctrl+O", "Shift+F6")
    unsigned int nID;
};

struct RES_TOOLBAR {
    int cxButton;
    int cyButton;
    const char* pszImage;      // resource path of the strip of button images
    const unsigned int* pIDs;  // ID_SEPARATOR (0) for a gap
    int nCount;
};

// The string of that id (UTF-8), or null.
const char* ResLoadString(unsigned int nID);
const RES_MENUITEM* ResGetMenu(unsigned int nID, int* pnCount);
const RES_ACCEL* ResGetAccelerators(unsigned int nID, int* pnCount);
const RES_TOOLBAR* ResGetToolBar(unsigned int nID);
