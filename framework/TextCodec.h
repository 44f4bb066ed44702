// Decodes the texts of the open DBC file for display: UTF-8 when the whole
// file is valid UTF-8, otherwise the legacy code page of the user's locale
// (GBK under a Chinese locale, Windows-1252 elsewhere).
#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

#include "TextForms.h"

class CEngineText;

class CTextCodec {
public:
    // The document tells how the file it loaded is encoded.
    static void SetFileIsUtf8(bool bUtf8);
    static bool FileIsUtf8();
    // The legacy code page to use; empty restores the locale's choice.
    static void SetLegacyCodec(const QByteArray& name);
    static QByteArray LegacyCodec();
    static QString Decode(std::string_view text);
};

// A database text as the panes show it.
inline QString AfxDbcText(std::string_view text) {
    return CTextCodec::Decode(text);
}

// A quoted text of the file (a comment, a unit, an attribute string) as the
// panes show it: without its quotes, its escapes decoded (ReaderText).
inline QString AfxDbcQuoted(std::string_view raw) {
    std::string strBuffer;
    return CTextCodec::Decode(ReaderText(raw, strBuffer));
}

// A text already without its quotes (a value description's, an enumeration
// label) as the panes show it: its escapes decoded (Unescape).
inline QString AfxDbcUnescaped(std::string_view text) {
    std::string strBuffer;
    return CTextCodec::Decode(Unescape(text, strBuffer));
}

// How the arguments of an engine's text are decoded: those of a problem with
// the file are the file's texts; the others were typed, or read as UTF-8.
enum class EngineArgs { utf8, fileText };

// An engine's text (a problem, an error) in the interface's language: its
// template translated, its arguments in place, the engine's own words
// among them translated too, names and numbers as they are.
QString AfxEngineText(const CEngineText& text, EngineArgs args = EngineArgs::utf8);

// A whole text an engine gives as a string, its own or the system's (the
// reason a file cannot be read): translated where it is one of the engine's
// texts, as it stands otherwise.
QString AfxEngineReason(const std::string& strText);
