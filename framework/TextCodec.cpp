/*
 * Turns file bytes into QString using two settings shared by the whole program: the UTF-8 flag and
 * an optional legacy codec name. Pure ASCII skips both, since its bytes mean the same in either
 * case.
 */
#include "TextCodec.h"

#include <QLocale>
#include <QStringDecoder>

namespace {

bool g_bUtf8 = true;
QByteArray g_legacy;

bool IsAscii(std::string_view text) {
    // The unsigned type matters: as a signed char, a byte from 0x80 up would be negative and pass.
    for (unsigned char c : text)
        if (c >= 0x80) return false;
    return true;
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
    // The decoder is kept between calls and rebuilt only when the codec name changes.
    if (name != decoderName) {
        decoder = QStringDecoder(name.constData());
        decoderName = name;
    }
    if (!decoder.isValid()) return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    // Drops an incomplete multi-byte character left by the previous text, which would otherwise
    // spill into this one.
    decoder.resetState();
    return decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}
