#include "Language.h"

#include <QCoreApplication>
#include <QTranslator>

namespace {

QString g_strLanguage = QStringLiteral("zh");
// One translator of the program's texts at a time; Qt keeps the pointer.
QTranslator* g_pTranslator = nullptr;

}  // namespace

QString AfxLanguageCode(const QString& strName) {
    QString name = strName.trimmed().toLower();
    for (const char* code : {"zh", "en"}) {
        const QLatin1String c(code);
        if (name == c || name.startsWith(c + QLatin1Char('_')) || name.startsWith(c + QLatin1Char('-')))
            return c;
    }
    return {};
}

bool AfxSetLanguage(const QString& strCode) {
    const QString code = AfxLanguageCode(strCode);
    if (code.isEmpty()) return false;
    if (g_pTranslator) {
        QCoreApplication::removeTranslator(g_pTranslator);
        delete g_pTranslator;
        g_pTranslator = nullptr;
    }
    // Chinese needs a translation too: texts first written in English (pane
    // captions, newer messages) may have a Chinese one.
    auto* translator = new QTranslator;
    if (translator->load(QStringLiteral(":/i18n/velmora_%1.qm").arg(code)) && !translator->isEmpty()) {
        g_pTranslator = translator;
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
        // Without a translator to install, Qt tells nobody: the texts were
        // those of another language until now.
        if (g_strLanguage != code && QCoreApplication::instance()) {
            QEvent change(QEvent::LanguageChange);
            QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
        }
    }
    g_strLanguage = code;
    return true;
}

QString AfxGetLanguage() {
    return g_strLanguage;
}
