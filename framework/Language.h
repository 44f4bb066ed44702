// The language of the interface: the texts as written in the program
// (Chinese menus and messages, English pane captions) or the English
// translation embedded with it, switched while the program runs.
#pragma once

#include <QString>

// "zh": the texts as written; "en": the English translation. Installing a
// language sends every widget a LanguageChange, on which each retranslates
// its texts. False, and nothing changes, for a code that is neither.
bool AfxSetLanguage(const QString& strCode);
// The code of the language shown ("zh" until another is set).
QString AfxGetLanguage();
// The code a command line or a setting names ("en", "EN", "zh_CN",
// "zh-TW"…), or empty when it names no language of the program.
QString AfxLanguageCode(const QString& strName);
