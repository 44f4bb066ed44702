#include "PrintTiles.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// A grid of more tiles than this is no print anyone wants: the scale is
// lowered until the grid is smaller.
constexpr long long kMaxCells = 1 << 16;

struct Grid {
    int nRows = 0, nCols = 0;
    double x0 = 0, y0 = 0;        // top-left of the first tile
    double stepX = 0, stepY = 0;  // from one tile to the next
    double tileW = 0, tileH = 0;

    CRect TileRect(int r, int c) const {
        int left = static_cast<int>(std::floor(x0 + c * stepX));
        int top = static_cast<int>(std::floor(y0 + r * stepY));
        return CRect(left, top, static_cast<int>(std::ceil(left + tileW)),
                     static_cast<int>(std::ceil(top + tileH)));
    }
};

// The grid that covers the area with pages of that size at scale s; false
// when it would have too many cells.
bool MakeGrid(const CRect& area, CSize page, int nOverlap, double s, Grid& g) {
    if (s <= 0 || page.cx <= 0 || page.cy <= 0) return false;
    g.tileW = page.cx / s;
    g.tileH = page.cy / s;
    // The overlap never takes more than half a tile.
    g.stepX = g.tileW - std::min(nOverlap / s, g.tileW / 2);
    g.stepY = g.tileH - std::min(nOverlap / s, g.tileH / 2);
    auto count = [](double extent, double tile, double step) {
        return extent <= tile ? 1.0 : std::ceil((extent - tile) / step - 1e-9) + 1;
    };
    double cols = count(area.Width(), g.tileW, g.stepX), rows = count(area.Height(), g.tileH, g.stepY);
    if (cols * rows > static_cast<double>(kMaxCells)) return false;
    g.nCols = static_cast<int>(cols);
    g.nRows = static_cast<int>(rows);
    // From the area's top-left corner: what the last tiles have to spare
    // lies beyond the drawing's right and bottom edges.
    g.x0 = area.left;
    g.y0 = area.top;
    return true;
}

// The tiles with something on them, up to nLimit of them (INT_MAX when the
// grid cannot be made).
int CountTiles(const PrintPlanInput& in, CSize page, double s, int nLimit, Grid* pGrid = nullptr,
               std::vector<PrintTile>* pTiles = nullptr) {
    Grid g;
    if (!MakeGrid(in.rcArea, page, in.nOverlap, s, g)) return INT_MAX;
    int n = 0;
    const int overlapX = static_cast<int>(g.tileW - g.stepX), overlapY = static_cast<int>(g.tileH - g.stepY);
    for (int r = 0; r < g.nRows && n < nLimit; ++r) {
        for (int c = 0; c < g.nCols && n < nLimit; ++c) {
            CRect rc = g.TileRect(r, c);
            // What a tile shares with a neighbour is printed there too: a
            // tile with nothing else is left out.
            CRect own(rc.left + (c > 0 ? overlapX : 0), rc.top + (r > 0 ? overlapY : 0),
                      rc.right - (c + 1 < g.nCols ? overlapX : 0), rc.bottom - (r + 1 < g.nRows ? overlapY : 0));
            if (in.hasInk && !in.hasInk(own)) continue;
            ++n;
            if (pTiles) pTiles->push_back({r, c, rc});
        }
    }
    if (pGrid) *pGrid = g;
    return n;
}

int FewestTiles(const PrintPlanInput& in, double s, int nLimit) {
    if (in.nOrientation >= 0) return CountTiles(in, in.nOrientation ? in.sizeLandscape : in.sizePortrait, s, nLimit);
    int portrait = CountTiles(in, in.sizePortrait, s, nLimit);
    return std::min(portrait, CountTiles(in, in.sizeLandscape, s, std::min(nLimit, portrait)));
}

// The largest scale from fMinScale to fFullScale whose tiles stay within the
// budget; fMinScale when none does (lower still when even its grid is too
// large to make).
double ChooseScale(const PrintPlanInput& in) {
    const double lo0 = in.fMinScale, hi0 = std::max(in.fFullScale, in.fMinScale);
    const int limit = in.nPageBudget + 1;
    if (FewestTiles(in, hi0, limit) <= in.nPageBudget) return hi0;
    double s = lo0;
    if (FewestTiles(in, s, limit) > in.nPageBudget) {
        while (FewestTiles(in, s, 1) == INT_MAX && s > 1e-6) s /= 2;
        return s;
    }
    // Page counts grow with the scale: halve the interval on a log scale.
    double lo = std::log(lo0), hi = std::log(hi0);
    for (int i = 0; i < 30 && hi - lo > 1e-3; ++i) {
        double mid = (lo + hi) / 2;
        if (FewestTiles(in, std::exp(mid), limit) <= in.nPageBudget)
            lo = mid;
        else
            hi = mid;
    }
    return std::exp(lo);
}

}  // namespace

PrintPlan PlanPrint(const PrintPlanInput& in) {
    PrintPlan plan;
    const CRect& area = in.rcArea;
    const bool aspectLandscape = in.nOrientation >= 0 ? in.nOrientation == 1 : area.Width() > area.Height();
    auto overviewScale = [&](bool bLandscape) {
        CSize page = bLandscape ? in.sizeLandscape : in.sizePortrait;
        if (area.Width() <= 0 || area.Height() <= 0) return 0.0;
        return std::min(static_cast<double>(page.cx) / area.Width(), static_cast<double>(page.cy) / area.Height());
    };
    auto overviewOnly = [&](bool bReads) {
        plan.bLandscape = aspectLandscape;
        plan.bOverview = true;
        plan.fOverviewScale = overviewScale(aspectLandscape);
        plan.bOverviewReads = bReads;
        return plan;
    };
    if (area.Width() <= 0 || area.Height() <= 0 || in.fMinScale <= 0) return overviewOnly(false);

    plan.fTileScale = ChooseScale(in);
    const double s = plan.fTileScale;
    // A drawing that reads whole on one page is printed on one page.
    const bool bReads = overviewScale(aspectLandscape) >= s * (1 - 1e-9);
    if (in.pages == PrintPages::Overview || (in.pages == PrintPages::All && bReads)) return overviewOnly(bReads);

    // The orientation that needs fewer tiles; the drawing's own on a tie.
    if (in.nOrientation >= 0) {
        plan.bLandscape = in.nOrientation == 1;
    } else {
        const int portrait = CountTiles(in, in.sizePortrait, s, INT_MAX);
        const int landscape = CountTiles(in, in.sizeLandscape, s, INT_MAX);
        plan.bLandscape = landscape != portrait ? landscape < portrait : aspectLandscape;
    }
    Grid g;
    CountTiles(in, plan.bLandscape ? in.sizeLandscape : in.sizePortrait, s, INT_MAX, &g, &plan.tiles);
    plan.nRows = g.nRows;
    plan.nCols = g.nCols;
    plan.bOverview = in.pages == PrintPages::All;
    plan.fOverviewScale = overviewScale(plan.bLandscape);
    plan.bOverviewReads = plan.fOverviewScale >= s * (1 - 1e-9);
    return plan;
}
