/*
 * Turns the bytes of file texts and engine messages into strings for display. Decode chooses by
 * two process-wide settings, whether the file is UTF-8 and which legacy code page applies, so both
 * must be in place before texts are decoded. Engine messages are translated first and their
 * numbered places filled afterwards, recursing into arguments that are engine messages themselves.
 */
#include "TextCodec.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringDecoder>

#include "EngineText.h"

namespace {

bool g_bUtf8 = true;
QByteArray g_legacy;

bool IsAscii(std::string_view text) {
    for (unsigned char c : text)
        if (c >= 0x80) return false;
    return true;
}

// pszTemplate ends with a NUL: a literal, or one kept among the arguments
// of an engine text that holds it.
QString EngineText(const char* pszTemplate, std::string_view strArgs, EngineArgs args) {
    const QString strTemplate = QCoreApplication::translate("CEngineText", pszTemplate);
    QString strOut;
    qsizetype nFrom = 0;
    // Fills the places %1 to %9 in one pass, so a percent sign inside an argument is never taken
    // for a place. In "Line %1: x" the match is at i = 5: "Line " is copied, the argument follows
    // and nFrom becomes 7. A place without an argument stays as written.
    for (qsizetype i = 0; i + 1 < strTemplate.size(); ++i) {
        const char16_t c = strTemplate[i + 1].unicode();
        CEngineText::Arg arg;
        if (strTemplate[i] != u'%' || c < u'1' || c > u'9' || !CEngineText::ArgAt(strArgs, c - u'1', arg))
            continue;
        strOut += QStringView(strTemplate).mid(nFrom, i - nFrom);
        if (arg.bEngine)
            strOut += EngineText(arg.strText.data(), arg.strArgs, args);
        else if (args == EngineArgs::fileText)
            strOut += CTextCodec::Decode(arg.strText);
        else
            strOut += QString::fromUtf8(arg.strText.data(), static_cast<qsizetype>(arg.strText.size()));
        nFrom = ++i + 1;
    }
    strOut += QStringView(strTemplate).mid(nFrom);
    return strOut;
}

}  // namespace

void CTextCodec::SetFileIsUtf8(bool bUtf8) { g_bUtf8 = bUtf8; }

bool CTextCodec::FileIsUtf8() { return g_bUtf8; }

void CTextCodec::SetLegacyCodec(const QByteArray& name) { g_legacy = name; }

QByteArray CTextCodec::LegacyCodec() {
    if (!g_legacy.isEmpty()) return g_legacy;
    return QLocale::system().language() == QLocale::Chinese ? QByteArrayLiteral("GBK")
                                                            : QByteArrayLiteral("Windows-1252");
}

QString CTextCodec::Decode(std::string_view text) {
    if (IsAscii(text)) return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    if (g_bUtf8) return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    static QByteArray decoderName;
    static QStringDecoder decoder;
    QByteArray name = LegacyCodec();
    if (name != decoderName) {
        decoder = QStringDecoder(name.constData());
        decoderName = name;
    }
    // A code page name Qt does not know falls back to Latin-1.
    if (!decoder.isValid()) return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    // The decoder is kept between calls, so a text that ended inside a multi-byte character must
    // not affect the next one.
    decoder.resetState();
    return decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

QString AfxEngineText(const CEngineText& text, EngineArgs args) {
    return text.Empty() ? QString() : EngineText(text.Template(), text.Args(), args);
}

QString AfxEngineReason(const std::string& strText) {
    return QCoreApplication::translate("CEngineText", strText.c_str());
}
