// The language of the interface, switched while the program runs: Chinese
// (the menus and messages as written, every English text through its
// Chinese translation) or English, Qt's own dialogs and buttons with it.
#pragma once

#include <QString>

// "zh": Chinese; "en": English. Installing a language sends every widget a
// LanguageChange, on which each retranslates its texts. False, and nothing
// changes, for a code that is neither.
bool AfxSetLanguage(const QString& strCode);
// The code of the language shown ("zh" until another is set).
QString AfxGetLanguage();
// The code a command line or a setting names ("en", "EN", "zh_CN",
// "zh-TW"…), or empty when it names no language of the program.
QString AfxLanguageCode(const QString& strName);
