// A report list's "Export…": the rows it shows, in their order and with its
// columns as they stand, written as CSV or XLSX by the export engine.
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "ExportProgress.h"
#include "ExportTable.h"

class CReportModel;
class QAbstractItemView;

// The rows of pView (whose model is pModel) that are not hidden, in the order
// shown, and its shown columns in their order; a cell of a numeric column
// that holds a number is a number. The view and model must outlive the table.
// The rows are read on the model's own thread: fnBetween, when given, is
// called every few thousand rows (a progress dialog takes its events there),
// and once pProgress is cancelled the model is not read again.
CExportTable ShownTable(const QAbstractItemView* pView, const CReportModel* pModel,
                        const std::string& strName, const ExportProgress* pProgress = nullptr,
                        std::function<void()> fnBetween = {});

// Writes that table to strPath: XLSX for a name ending in .xlsx, CSV
// otherwise. False with the reason, path included, in rError. strName names
// the sheet; pProgress and fnBetween as for ShownTable.
bool ExportShownTable(const QAbstractItemView* pView, const CReportModel* pModel, const std::string& strName,
                      const QString& strPath, QString& rError, ExportProgress* pProgress = nullptr,
                      std::function<void()> fnBetween = {});
