#include "Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

QString g_strLanguage = QStringLiteral("zh");
// One translator of the program's texts at a time, and one of Qt's own
// (dialog buttons, file and print dialogs, line edits' context menus); Qt
// keeps the pointers.
QTranslator* g_pTranslator = nullptr;
QTranslator* g_pQtTranslator = nullptr;

void RemoveTranslator(QTranslator*& pTranslator) {
    if (!pTranslator) return;
    QCoreApplication::removeTranslator(pTranslator);
    delete pTranslator;
    pTranslator = nullptr;
}

// Qt's catalogue of the language (Debian's qt6-translations-l10n), where it
// is installed; without it Qt's dialogs stay in English and nothing fails.
void InstallQtTranslator(const QString& strCode) {
    RemoveTranslator(g_pQtTranslator);
    const QString locale = strCode == QLatin1String("zh") ? QStringLiteral("zh_CN") : strCode;
    auto* translator = new QTranslator;
    if (translator->load(QStringLiteral("qtbase_") + locale,
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        !translator->isEmpty()) {
        g_pQtTranslator = translator;
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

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
    InstallQtTranslator(code);
    RemoveTranslator(g_pTranslator);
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
