/*
 * Holds the main window's menu, keys, toolbar and strings as constant arrays and hands them out by
 * resource id. The tables refer to commands by id alone, so one command may have a row in several
 * of them and a new command may need more than one. Texts are kept as source texts, marked for
 * translation but not translated, so whoever shows them has to look the translation up at that
 * time. The arrays live as long as the program: the pointers returned stay valid and are not the
 * caller's to free.
 */
#include "ResourceTables.h"

#include <QtGlobal>
#include <iterator>

namespace {

// The tree is flattened, and a row belongs to the nearest row above it with a smaller depth, so
// moving a row can move it to another menu. A row with id 0 and a text opens a menu or submenu:
// the language row at depth 1 owns the two rows at depth 2 below it. With id 0 and no text it is a
// separator. A key named after the tab repeats an entry of kMainAccel, so a changed key has to be
// changed in both places. The source text is also what a translation is looked up by, so rewording
// it loses the translation.
const RES_MENUITEM kMainMenu[] = {
    {0, 0, QT_TRANSLATE_NOOP("Resources", "文件(&F)")},
    {1, ID_FILE_OPEN, QT_TRANSLATE_NOOP("Resources", "打开DBC(&O)...\tCtrl+O")},
    {1, ID_FILE_OPENXML, QT_TRANSLATE_NOOP("Resources", "打开XML")},
    {1, ID_FILE_OPENARXML, QT_TRANSLATE_NOOP("Resources", "打开ARXML")},
    {1, ID_FILE_CLOSE, QT_TRANSLATE_NOOP("Resources", "关闭")},
    {1, ID_FILE_COMPARE, QT_TRANSLATE_NOOP("Resources", "Compare with...")},
    {1, ID_FILE_EXPORT, QT_TRANSLATE_NOOP("Resources", "Export…")},
    {1, ID_FILE_OPENLOG, QT_TRANSLATE_NOOP("Resources", "Open &Log...\tCtrl+L")},
    {1, 0, nullptr},
    {1, ID_FILE_PRINT, QT_TRANSLATE_NOOP("Resources", "打印(&P)...\tCtrl+P")},
    {1, ID_FILE_PRINT_PREVIEW, QT_TRANSLATE_NOOP("Resources", "打印预览(&V)")},
    {1, ID_FILE_PRINT_SETUP, QT_TRANSLATE_NOOP("Resources", "打印设置(&R)...")},
    {1, 0, nullptr},
    {1, ID_FILE_MRU_FILE1, QT_TRANSLATE_NOOP("Resources", "最近文件")},
    {1, 0, nullptr},
    {1, ID_APP_EXIT, QT_TRANSLATE_NOOP("Resources", "退出(&X)")},
    {0, 0, QT_TRANSLATE_NOOP("Resources", "编辑(&E)")},
    {1, ID_EDIT_UNDO, QT_TRANSLATE_NOOP("Resources", "撤消(&U)\tCtrl+Z")},
    {1, 0, nullptr},
    {1, ID_EDIT_CUT, QT_TRANSLATE_NOOP("Resources", "剪切(&T)\tCtrl+X")},
    {1, ID_EDIT_COPY, QT_TRANSLATE_NOOP("Resources", "复制(&C)\tCtrl+C")},
    {1, ID_EDIT_PASTE, QT_TRANSLATE_NOOP("Resources", "粘贴(&P)\tCtrl+V")},
    {1, 0, nullptr},
    {1, ID_EDIT_FIND, QT_TRANSLATE_NOOP("Resources", "&Find...\tCtrl+F")},
    {1, ID_EDIT_FIND_NEXT, QT_TRANSLATE_NOOP("Resources", "Find &Next\tF3")},
    {1, ID_EDIT_FIND_PREV, QT_TRANSLATE_NOOP("Resources", "Find Pre&vious\tShift+F3")},
    {0, 0, QT_TRANSLATE_NOOP("Resources", "查看(&V)")},
    {1, ID_VIEW_TOOLBAR, QT_TRANSLATE_NOOP("Resources", "工具栏(&T)")},
    {1, ID_VIEW_STATUS_BAR, QT_TRANSLATE_NOOP("Resources", "状态栏(&S)")},
    {1, ID_VIEW_DETAILS_ONLY, QT_TRANSLATE_NOOP("Resources", "&Details only\tCtrl+D")},
    {1, 0, nullptr},
    {1, ID_NAV_BACK, QT_TRANSLATE_NOOP("Resources", "&Back\tAlt+Left")},
    {1, ID_NAV_FORWARD, QT_TRANSLATE_NOOP("Resources", "F&orward\tAlt+Right")},
    {1, 0, nullptr},
    {1, ID_VIEW_RELOAD, QT_TRANSLATE_NOOP("Resources", "重新加载(&R)\tF5")},
    {1, 0, QT_TRANSLATE_NOOP("Resources", "语言(&L)")},
    // Each language is named in its own words, whichever is shown.
    {2, ID_VIEW_LANGUAGE_ZH, QT_TRANSLATE_NOOP("Resources", "中文")},
    {2, ID_VIEW_LANGUAGE_EN, QT_TRANSLATE_NOOP("Resources", "English")},
    {0, 0, QT_TRANSLATE_NOOP("Resources", "帮助(&H)")},
    {1, ID_APP_ABOUT, QT_TRANSLATE_NOOP("Resources", "关于 Velmora(&A)...")},
};

// A command may have several keys: undo, cut, copy and paste each have two. A key, though, stands
// here once, as it can start only one command. Some commands, such as ID_FILE_NEW, ID_FILE_SAVE
// and the two pane switches, have a key here but no row in kMainMenu.
const RES_ACCEL kMainAccel[] = {
    {"Ctrl+N", ID_FILE_NEW},       {"Ctrl+O", ID_FILE_OPEN},        {"Ctrl+S", ID_FILE_SAVE},
    {"Ctrl+P", ID_FILE_PRINT},     {"Ctrl+Z", ID_EDIT_UNDO},        {"Ctrl+X", ID_EDIT_CUT},
    {"Ctrl+C", ID_EDIT_COPY},      {"Ctrl+V", ID_EDIT_PASTE},       {"Alt+Backspace", ID_EDIT_UNDO},
    {"Shift+Del", ID_EDIT_CUT},    {"Ctrl+Ins", ID_EDIT_COPY},      {"Shift+Ins", ID_EDIT_PASTE},
    {"F6", ID_NEXT_PANE},          {"Shift+F6", ID_PREV_PANE},      {"Ctrl+F", ID_EDIT_FIND},
    {"F3", ID_EDIT_FIND_NEXT},     {"Shift+F3", ID_EDIT_FIND_PREV}, {"Alt+Left", ID_NAV_BACK},
    {"Alt+Right", ID_NAV_FORWARD}, {"F5", ID_VIEW_RELOAD},          {"Ctrl+D", ID_VIEW_DETAILS_ONLY},
    {"Ctrl+L", ID_FILE_OPENLOG},
};

// Buttons from left to right. Separators take a place in the list but are not commands: the 12
// entries here are 9 buttons and 3 gaps.
const unsigned int kMainToolBarIds[] = {
    ID_FILE_OPEN, ID_SEPARATOR,    ID_VIEW_ZOOMIN,    ID_VIEW_ZOOMOUT, ID_VIEW_ZOOMFIT, ID_SEPARATOR,
    ID_APP_ABOUT, ID_FILE_OPENXML, ID_FILE_OPENARXML, ID_SEPARATOR,    ID_NAV_BACK,     ID_NAV_FORWARD,
};
// The count is taken from the array, so it follows when a button is added. It includes the
// separators. The image strip is a separate resource and does not follow by itself.
const RES_TOOLBAR kMainToolBar = {16, 15, ":/res/toolbar.xpm", kMainToolBarIds,
                                  static_cast<int>(std::size(kMainToolBarIds))};

// One row of the string table, source text in UTF-8. The text is a literal, so the row owns
// nothing.
struct StringEntry {
    unsigned int nID;
    const char* pszText;
};

// Many command strings hold two texts split by a line break: a sentence that describes the
// command, then a short name for it. A translation has to keep the break, or the two can't be told
// apart. The IDR_MAINFRAME string is a list of seven fields known by their position: its second
// field is empty, and dropping that empty field would shift the five after it. The order of the
// rows has no meaning as long as an id appears once.
const StringEntry kStrings[] = {
    {IDR_MAINFRAME,
     QT_TRANSLATE_NOOP("Resources",
                       "Velmora\n\nVelmora\nVelmora 文件 (*.dbc)\n.dbc\nVelmora.Document\nVelmora Document")},
    {ID_VIEW_ZOOMIN, QT_TRANSLATE_NOOP("Resources", "放大")},
    {ID_VIEW_ZOOMOUT, QT_TRANSLATE_NOOP("Resources", "缩小")},
    {ID_VIEW_ZOOMFIT, QT_TRANSLATE_NOOP("Resources", "还原")},
    {AFX_IDS_APP_TITLE, QT_TRANSLATE_NOOP("Resources", "Velmora")},
    {AFX_IDS_IDLEMESSAGE, QT_TRANSLATE_NOOP("Resources", "就绪")},
    {ID_FILE_NEW, QT_TRANSLATE_NOOP("Resources", "建立新文档\n新建")},
    {ID_FILE_OPEN, QT_TRANSLATE_NOOP("Resources", "打开DBC文档\n打开")},
    {ID_FILE_COMPARE,
     QT_TRANSLATE_NOOP("Resources", "Compare the open database with another DBC file\nCompare")},
    {ID_FILE_EXPORT, QT_TRANSLATE_NOOP("Resources",
                                       "Write the open database as CSV files, an Excel workbook or a "
                                       "Markdown or HTML report\nExport")},
    {ID_FILE_OPENLOG,
     QT_TRANSLATE_NOOP("Resources", "Read a recorded CAN log against the open database in a Trace sheet\nOpen Log")},
    {ID_FILE_CLOSE, QT_TRANSLATE_NOOP("Resources", "关闭活动文档\n关闭")},
    {ID_FILE_SAVE, QT_TRANSLATE_NOOP("Resources", "保存活动文档\n保存")},
    {ID_FILE_SAVE_AS, QT_TRANSLATE_NOOP("Resources", "将活动文档以一个新文件名保存\n另存为")},
    {ID_FILE_PAGE_SETUP, QT_TRANSLATE_NOOP("Resources", "改变打印选项\n页面设置")},
    {ID_FILE_PRINT_SETUP, QT_TRANSLATE_NOOP("Resources", "改变打印机及打印选项\n打印设置")},
    {ID_FILE_PRINT, QT_TRANSLATE_NOOP("Resources", "打印活动文档\n打印")},
    {ID_FILE_PRINT_PREVIEW, QT_TRANSLATE_NOOP("Resources", "显示整页\n打印预览")},
    {ID_EDIT_CLEAR, QT_TRANSLATE_NOOP("Resources", "删除被选对象\n删除")},
    {ID_EDIT_CLEAR_ALL, QT_TRANSLATE_NOOP("Resources", "全部删除\n全部删除")},
    {ID_EDIT_COPY, QT_TRANSLATE_NOOP("Resources", "复制被选对象并将其置于剪贴板上\n复制")},
    {ID_EDIT_CUT, QT_TRANSLATE_NOOP("Resources", "剪切被选对象并将其置于剪贴板上\n剪切")},
    {ID_EDIT_FIND, QT_TRANSLATE_NOOP("Resources", "查找指定的正文\n查找")},
    {ID_EDIT_PASTE, QT_TRANSLATE_NOOP("Resources", "插入剪贴板内容\n粘贴")},
    {ID_EDIT_REPEAT, QT_TRANSLATE_NOOP("Resources", "重复上一步操作\n重复")},
    {ID_EDIT_REPLACE, QT_TRANSLATE_NOOP("Resources", "用不同的正文替换指定的正文\n替换")},
    {ID_EDIT_SELECT_ALL, QT_TRANSLATE_NOOP("Resources", "选择整个文档\n选择全部")},
    {ID_EDIT_UNDO, QT_TRANSLATE_NOOP("Resources", "撤消最后一步操作\n撤消")},
    {ID_EDIT_REDO, QT_TRANSLATE_NOOP("Resources", "重新执行先前已撤消的操作\n重新执行")},
    {ID_WINDOW_SPLIT, QT_TRANSLATE_NOOP("Resources", "将活动的窗口分隔成窗格\n分隔")},
    {ID_APP_ABOUT, QT_TRANSLATE_NOOP("Resources", "显示程序信息，版本号和版权\n关于")},
    {ID_APP_EXIT, QT_TRANSLATE_NOOP("Resources", "退出应用程序；提示保存文档\n退出")},
    {ID_NEXT_PANE, QT_TRANSLATE_NOOP("Resources", "切换到下一个窗格\n下一窗格")},
    {ID_PREV_PANE, QT_TRANSLATE_NOOP("Resources", "切换回前一个窗格\n前一窗格")},
    {ID_INDICATOR_EXT, QT_TRANSLATE_NOOP("Resources", "扩展名")},
    {ID_INDICATOR_CAPS, QT_TRANSLATE_NOOP("Resources", "大写")},
    {ID_INDICATOR_NUM, QT_TRANSLATE_NOOP("Resources", "数字")},
    {ID_INDICATOR_SCRL, QT_TRANSLATE_NOOP("Resources", "滚动")},
    {ID_INDICATOR_OVR, QT_TRANSLATE_NOOP("Resources", "改写")},
    {ID_INDICATOR_REC, QT_TRANSLATE_NOOP("Resources", "记录")},
    {ID_VIEW_TOOLBAR, QT_TRANSLATE_NOOP("Resources", "显示或隐藏工具栏\n显隐工具栏")},
    {ID_VIEW_STATUS_BAR, QT_TRANSLATE_NOOP("Resources", "显示或隐藏状态栏\n显隐状态栏")},
    {ID_VIEW_RELOAD, QT_TRANSLATE_NOOP("Resources", "从磁盘重新读取打开的文件\n重新加载")},
    {ID_VIEW_LANGUAGE_ZH, QT_TRANSLATE_NOOP("Resources", "以中文显示菜单、提示和窗格\n中文")},
    {ID_VIEW_LANGUAGE_EN, QT_TRANSLATE_NOOP("Resources", "以英文显示菜单、提示和窗格\nEnglish")},
    {ID_EDIT_FIND_NEXT, QT_TRANSLATE_NOOP("Resources", "Select the next search result\nFind Next")},
    {ID_EDIT_FIND_PREV, QT_TRANSLATE_NOOP("Resources", "Select the previous search result\nFind Previous")},
    {ID_VIEW_DETAILS_ONLY,
     QT_TRANSLATE_NOOP("Resources",
                       "Give the right column to the detail pages alone, or share it again\nDetails only")},
    {ID_NAV_BACK, QT_TRANSLATE_NOOP("Resources", "Go back to the previous selection\nBack")},
    {ID_NAV_FORWARD, QT_TRANSLATE_NOOP("Resources", "Go forward to the next selection\nForward")},
};

}  // namespace

// Gives the source text, not a translation. The ids of the recent files form a range and share one
// text, so they are answered before the table is searched and need no rows in it.
const char* ResLoadString(unsigned int nID) {
    if (nID >= ID_FILE_MRU_FILE1 && nID <= ID_FILE_MRU_FILE16)
        return QT_TRANSLATE_NOOP("Resources", "打开该文档");
    // A plain search from the top: if an id were entered twice, the first row would win.
    for (const StringEntry& e : kStrings)
        if (e.nID == nID) return e.pszText;
    // Not every command has a string: ID_FILE_OPENXML, for one, has a menu row and a button but
    // ends here, so callers have to expect null.
    return nullptr;
}

// Only IDR_MAINFRAME has a menu. For another id the result is null and *pnCount is left as it was,
// so the caller has to test the pointer before using the count. For the known id pnCount must not
// be null.
const RES_MENUITEM* ResGetMenu(unsigned int nID, int* pnCount) {
    if (nID != IDR_MAINFRAME) return nullptr;
    *pnCount = static_cast<int>(std::size(kMainMenu));
    return kMainMenu;
}

// Follows the same contract as ResGetMenu: the count is written only when a table is returned.
const RES_ACCEL* ResGetAccelerators(unsigned int nID, int* pnCount) {
    if (nID != IDR_MAINFRAME) return nullptr;
    *pnCount = static_cast<int>(std::size(kMainAccel));
    return kMainAccel;
}

// Needs no count parameter, as the structure carries its own.
const RES_TOOLBAR* ResGetToolBar(unsigned int nID) {
    return nID == IDR_MAINFRAME ? &kMainToolBar : nullptr;
}
