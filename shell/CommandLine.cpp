/*
 * Reads the argument list into the fields of CVelmoraCommandLineInfo and turns a wrong combination
 * into a usage message. The options are declared first, the whole list is parsed in one go, help
 * and version are answered, and then the values are checked group by group: files and printing,
 * comparing and logs, PDF output, and last the window's size, language, selection and tab. Later
 * checks use the file name and log path stored by earlier ones, so their order matters. Nothing is
 * opened, printed or shown here.
 */
#include "CommandLine.h"

#include <QCommandLineParser>
#include <iterator>

#include "Language.h"

namespace {

// The detail pages --tab names, in tab order; then the project page with its
// communication matrix.
const char* const kTabNames[] = {"prj", "msg", "sig", "problems", "matrix"};

// The options QApplication reads itself; '=' marks those taking a value.
const char* const kQtOptions[] = {
    "=platform",        "=platformpluginpath", "=platformtheme", "=plugin",  "=style",   "=stylesheet",
    "=qwindowgeometry", "=qwindowicon",        "=qwindowtitle",  "=session", "=display", "=geometry",
    "reverse",          "widgetcount",         "nograb",         "dograb"};

}  // namespace

// Fields are filled while the checks run, so after a usage error some are already set; use them
// only when the result is -1.
int CVelmoraCommandLineInfo::Parse(const QStringList& args, QString& strOut, QString& strErr) {
    QCommandLineParser parser;
    parser.setApplicationDescription(tr("A read-only viewer for CAN network databases in the DBC format."));
    // One dash or two alike: -pt and -screenshot are whole words.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption select(
        QStringLiteral("select"),
        tr("Open with WHAT selected: node:NAME, msg:NAME, msg:0x1A0 (the identifier "
           "as on the bus) or sig:MESSAGE.SIGNAL."),
        QStringLiteral("WHAT"));
    const QCommandLineOption tab(QStringLiteral("tab"),
                                 tr("Show the detail page prj, msg, sig or problems, or matrix: the project "
                                    "page's communication matrix."),
                                 QStringLiteral("PAGE"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        tr("Write a picture of the window to OUT.png and exit."),
                                        QStringLiteral("OUT.png"));
    const QCommandLineOption size(
        QStringLiteral("size"), tr("The window's size for --screenshot (1600x1000)."), QStringLiteral("WxH"));
    const QCommandLineOption printPdf(
        QStringLiteral("print-pdf"),
        tr("Print the diagram of FILE to OUT.pdf and exit (status 1: FILE cannot "
           "be read, 2: it is rejected)."),
        QStringLiteral("OUT.pdf"));
    const QCommandLineOption pages(
        QStringLiteral("pages"),
        tr("What --print-pdf, -p and -pt print: overview (the whole diagram on one page), tiles (the diagram "
           "over as many pages as its labels need to be read) or all (both, the default; the tiles only where "
           "the overview is too small to read)."),
        QStringLiteral("overview|tiles|all"));
    const QCommandLineOption print(QStringLiteral("p"), tr("Print the diagram of FILE and exit."));
    const QCommandLineOption printTo(QStringLiteral("pt"),
                                     tr("Print the diagram of FILE on PRINTER and exit."));
    const QCommandLineOption compare(QStringLiteral("compare"),
                                     tr("Compare FILE (the old side) with OTHER.dbc in a Compare sheet."),
                                     QStringLiteral("OTHER.dbc"));
    const QCommandLineOption log(QStringLiteral("log"),
                                 tr("Read LOG, a recorded CAN log, against FILE in a Trace sheet."),
                                 QStringLiteral("LOG"));
    const QCommandLineOption plot(QStringLiteral("plot"),
                                  tr("Plot these signals of the log over its whole length: "
                                     "sig:MESSAGE.SIGNAL[,sig:MESSAGE.SIGNAL...]."),
                                  QStringLiteral("SIGNALS"));
    const QCommandLineOption lang(QStringLiteral("lang"),
                                  tr("Show the menus and panes in English (en) or Chinese (zh) this time; "
                                     "View > Language chooses for good."),
                                  QStringLiteral("en|zh"));
    for (const QCommandLineOption& option :
         {select, tab, lang, screenshot, size, printPdf, pages, print, printTo, compare, log, plot})
        parser.addOption(option);
    // Qt's own options, which QApplication takes away before the program
    // sees its arguments, and which are read here too before there is one.
    for (const char* name : kQtOptions) {
        // Without a value name, the word after -style would count as a positional argument:
        // "-style fusion car.dbc" would then seem to name two files.
        bool bValue = name[0] == '=';
        QCommandLineOption qt(QString::fromLatin1(bValue ? name + 1 : name));
        if (bValue) qt.setValueName(QStringLiteral("value"));
        qt.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt);
    }
    // Positional arguments are declared for the help text only; the parser sets no limit on them,
    // so their number is checked below.
    parser.addPositionalArgument(QStringLiteral("file"), tr("The DBC file to open."),
                                 QStringLiteral("[FILE]"));
    parser.addPositionalArgument(QStringLiteral("printer"), tr("The printer, with -pt."),
                                 QStringLiteral("[PRINTER]"));

    // The help names the program as it was started, path and all; "velmora"
    // reads better.
    auto helpText = [&parser] {
        QString text = parser.helpText();
        // Replaces what lies between the two markers: in "Usage: ./v [options]" they are found at
        // 5 and 10, so 3 characters from 7 on go. If a translation lacks either marker, the text
        // stays as it is.
        int from = text.indexOf(QLatin1String(": ")), to = text.indexOf(QLatin1String(" [options]"));
        if (from >= 0 && to > from) text.replace(from + 2, to - from - 2, QStringLiteral("velmora"));
        return text;
    };
    auto usageError = [&](const QString& strWhat) {
        QString usage = helpText().section(QLatin1Char('\n'), 0, 0);
        // Both values go into one arg() call, so a %2 inside the user's own text is not taken for
        // a placeholder.
        strErr = QStringLiteral("velmora: %1\n%2\n").arg(strWhat, usage);
        return static_cast<int>(ExitUsage);
    };
    // parse() returns false on an error, where process() would print and end the program itself.
    if (!parser.parse(args)) return usageError(parser.errorText());
    // Comes before the checks of files and values, so --help works beside a wrong combination; an
    // unknown option has already failed above. addHelpOption() also registers help-all, which gets
    // the same text.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        strOut = helpText();
        return 0;
    }
    if (parser.isSet(version)) {
        strOut = QStringLiteral("velmora %1\n").arg(QStringLiteral(VELMORA_VERSION));
        return 0;
    }

    const QStringList positional = parser.positionalArguments();
    const bool bPrintTo = parser.isSet(printTo);
    // Two words are allowed only with -pt, where the second is the printer.
    if (positional.size() > (bPrintTo ? 2 : 1))
        return usageError(tr("too many files: %1").arg(positional.join(' ')));
    if (!positional.isEmpty()) {
        m_strFileName = positional[0];
        m_nShellCommand = FileOpen;
    }
    // Overrides the FileOpen set just above; with both -p and -pt given, -pt wins.
    if (parser.isSet(print) || bPrintTo) {
        if (m_strFileName.isEmpty()) return usageError(tr("printing needs a file"));
        m_nShellCommand = bPrintTo ? FilePrintTo : FilePrint;
        if (bPrintTo) {
            if (positional.size() < 2) return usageError(tr("-pt needs a printer after the file"));
            m_strPrinterName = positional[1];
        }
    }
    // value() gives an empty string for an option not given, so an empty field means not asked
    // for.
    m_strScreenshot = parser.value(screenshot);
    m_strCompare = parser.value(compare);
    if (!m_strCompare.isEmpty() && m_strFileName.isEmpty()) return usageError(tr("--compare needs FILE"));
    m_strLog = parser.value(log);
    if (!m_strLog.isEmpty() && m_strFileName.isEmpty()) return usageError(tr("--log needs FILE"));
    // Lists from repeated options are joined: "sig:A.x,,B.y" and then "C.z" give A.x, B.y and C.z.
    // The prefix is optional and empty parts are dropped.
    for (const QString& strValue : parser.values(plot)) {
        for (QString strSig : strValue.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (strSig.startsWith(QLatin1String("sig:"))) strSig.remove(0, 4);
            m_plots << strSig;
        }
    }
    // A log needs FILE, as checked above, so --plot needs it too.
    if (!m_plots.isEmpty() && m_strLog.isEmpty()) return usageError(tr("--plot needs --log"));
    m_strPrintPdf = parser.value(printPdf);
    // isSet() tells an empty name from an absent option, which value() alone cannot.
    if (parser.isSet(printPdf) && m_strPrintPdf.isEmpty())
        return usageError(tr("--print-pdf needs a file name"));
    if (!m_strPrintPdf.isEmpty() && m_strFileName.isEmpty())
        return usageError(tr("--print-pdf needs a DBC file"));
    if (parser.isSet(pages)) {
        const QString value = parser.value(pages);
        if (value == QLatin1String("overview"))
            m_printPages = PrintPages::Overview;
        else if (value == QLatin1String("tiles"))
            m_printPages = PrintPages::Tiles;
        else if (value == QLatin1String("all"))
            m_printPages = PrintPages::All;
        else
            return usageError(tr("--pages takes overview, tiles or all, not %1").arg(value));
    }
    if (parser.isSet(size)) {
        // Both flags stay false unless there are exactly two parts, so "1600" and "1x2x3" fail;
        // "1600x" fails because an empty part is no number, and "0x10" because w is 0.
        QStringList wh = parser.value(size).split(QLatin1Char('x'));
        bool okW = false, okH = false;
        int w = wh.size() == 2 ? wh[0].toInt(&okW) : 0, h = wh.size() == 2 ? wh[1].toInt(&okH) : 0;
        if (!okW || !okH || w <= 0 || h <= 0) return usageError(tr("--size takes WxH, such as 1600x1000"));
        m_sizeScreenshot = QSize(w, h);
    }
    if (parser.isSet(lang)) {
        m_strLanguage = AfxLanguageCode(parser.value(lang));
        if (m_strLanguage.isEmpty())
            return usageError(tr("--lang takes en or zh, not %1").arg(parser.value(lang)));
    }
    // Stored as typed: whether the object exists is not checked here.
    m_strSelect = parser.value(select);
    if (parser.isSet(tab)) {
        QString name = parser.value(tab);
        // The position in kTabNames is the tab number, so "sig" gives 2 and "matrix" gives 4.
        // m_nTab starts at -1 and keeps that value when no name fits.
        for (int i = 0; i < static_cast<int>(std::size(kTabNames)); ++i)
            if (name == QLatin1String(kTabNames[i])) m_nTab = i;
        if (m_nTab < 0)
            return usageError(tr("--tab takes prj, msg, sig, problems or matrix, not %1").arg(name));
    }
    return -1;
}
