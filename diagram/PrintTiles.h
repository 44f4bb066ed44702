// Printing a drawing across pages: the whole of it on the first page, then
// the drawing cut into tiles at a scale where its labels can be read, in the
// orientation that needs fewer pages, neighbours overlapping a little, tiles
// with nothing on them left out.
#pragma once

#include <functional>
#include <vector>

#include "Afx.h"

// Which pages a print makes.
enum class PrintPages { Overview, Tiles, All };

struct PrintTile {
    int nRow = 0, nCol = 0;  // from 0, top to bottom and left to right
    CRect rcLogical;         // what the tile shows
};

struct PrintPlanInput {
    CRect rcArea;           // what is drawn, in logical units
    CSize sizePortrait;     // the printable area of an upright page, header taken off (device units)
    CSize sizeLandscape;    // the same, turned
    int nOverlap = 0;       // device units that neighbouring tiles share
    // Device units per logical unit at which the labels that must always be
    // read reach the legible size (fMinScale), and at which every label does
    // (fFullScale, not below fMinScale).
    double fMinScale = 1, fFullScale = 1;
    // Tiles beyond this many are not worth every label: the scale goes down,
    // not below fMinScale, until the tiles fit.
    int nPageBudget = 64;
    PrintPages pages = PrintPages::All;
    // -1: the orientation that needs fewer pages; 0 upright, 1 turned: the
    // one the printer has (chosen in a dialog).
    int nOrientation = -1;
    // Whether anything is drawn in a logical rectangle; null: everywhere.
    std::function<bool(const CRect&)> hasInk;
};

struct PrintPlan {
    bool bLandscape = false;
    bool bOverview = false;          // the first page shows the whole area
    double fOverviewScale = 0;       // device units per logical unit on that page
    double fTileScale = 0;           // the same on the tiles
    bool bOverviewReads = false;     // the overview reaches the tiles' scale
    int nRows = 0, nCols = 0;        // the grid the tiles are cut from
    std::vector<PrintTile> tiles;    // those with something on them, row by row

    int PageCount() const { return (bOverview ? 1 : 0) + static_cast<int>(tiles.size()); }
};

PrintPlan PlanPrint(const PrintPlanInput& in);
