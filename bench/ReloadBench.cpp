// The viewer reading the open file again and again, as it does when another
// program rewrites it: the time of each reload, and the memory (resident set)
// after the open, after the first reload and after the last, so that what a
// reload leaves behind shows. A signal is selected, so that the detail pages
// and the diagram show it again after each reload. Run offscreen:
//   QT_QPA_PLATFORM=offscreen velmora_reload_bench FILE.dbc [RELOADS]
// (scripts/bench makes a file of 100 MB in build-bench/data/).
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "MainFrm.h"
#include "PaneRegistry.h"
#include "Velmora.h"
#include "VelmoraDoc.h"
#include "ViewerBench.h"

namespace {

double RssMb() {
    return static_cast<double>(StatusKb("VmRSS")) / 1024;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: velmora_reload_bench FILE.dbc [RELOADS]\n");
        return 64;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int nReloads = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    CBenchViewer viewer(argv, "velmora_reload_bench");
    if (!viewer.Start(1600, 1000)) return 1;
    QApplication::processEvents();
    if (!theApp.OpenDocumentFile(path) || !g_pDoc || !g_pDoc->m_DBCFile.m_bLoaded) return 2;
    const CDBCFileParsa& db = g_pDoc->m_DBCFile;
    if (!db.m_vecSig.empty()) {
        const DBCSIG_T& sig = db.m_vecSig[db.m_vecSig.size() / 2];
        g_pDoc->m_selection.Select(g_pDoc->m_selection.FindByName(
            "sig:" + db.m_vecMsg[static_cast<std::size_t>(sig.m_nMsg)].m_szName.str() + "." +
            sig.m_szName.str()));
    }
    QApplication::processEvents();
    const double dOpenMb = RssMb();

    std::vector<double> vecMs, vecMb;
    for (int i = 0; i < nReloads; ++i) {
        QElapsedTimer clock;
        clock.start();
        if (!g_pDoc->Reload()) return 2;
        QApplication::processEvents();
        vecMs.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        vecMb.push_back(RssMb());
    }
    std::vector<double> vecSorted = vecMs;
    std::sort(vecSorted.begin(), vecSorted.end());
    std::printf("%s: %d reloads, median %.0f ms (%.0f to %.0f)\n", argv[1], nReloads,
                vecSorted[vecSorted.size() / 2], vecSorted.front(), vecSorted.back());
    std::printf("resident: %.0f MB open, %.0f MB after reload 1, %.0f MB after reload %d, most %.0f MB\n",
                dOpenMb, vecMb.front(), vecMb.back(), nReloads,
                *std::max_element(vecMb.begin(), vecMb.end()));
    delete theApp.m_pMainWnd;
    theApp.m_pMainWnd = nullptr;
    return 0;
}
