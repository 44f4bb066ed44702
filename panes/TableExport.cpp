/*
 * Turns a report list as it stands on screen into a table for the export engine and writes it to a
 * file. ShownTable settles the columns and rows at once but leaves the cells to a callback that
 * reads the model when the engine asks for a row. ExportShownTable builds such a table, picks the
 * format, runs the export and folds a failure into one message.
 */
#include "TableExport.h"

#include <QHeaderView>
#include <QTableView>
#include <memory>
#include <vector>

#include "ExportFormats.h"
#include "ReportModel.h"

CExportTable ShownTable(const QAbstractItemView* pView, const CReportModel* pModel,
                        const std::string& strName, const ExportProgress* pProgress,
                        std::function<void()> fnBetween) {
    const auto* pTable = qobject_cast<const QTableView*>(pView);
    const QHeaderView* pHeader = pTable ? pTable->horizontalHeader() : nullptr;
    // Shared, because the row callback goes on using both lists after this function has returned.
    auto vecColumns = std::make_shared<std::vector<int>>();
    std::vector<std::string> vecNames;
    for (int v = 0; v < pModel->ColumnCount(); ++v) {
        // v is the place on screen and c the model's column: if column 2 was dragged to the front,
        // v = 0 gives c = 2.
        const int c = pHeader ? pHeader->logicalIndex(v) : v;
        if (c < 0 || (pHeader && pHeader->isSectionHidden(c))) continue;
        vecColumns->push_back(c);
        vecNames.push_back(pModel->Heading(c).toStdString());
    }
    auto vecRows = std::make_shared<std::vector<int>>();
    for (int r = 0; r < pModel->rowCount(); ++r)
        if (!pTable || !pTable->isRowHidden(r)) vecRows->push_back(r);
    return {strName, std::move(vecNames), vecRows->size(),
            [pModel, vecColumns, vecRows, pProgress, fnBetween](std::size_t nRow,
                                                                std::vector<ExportCell>& vecCells) {
                // True for rows 4095, 8191 and so on. It comes before the cancel test, so a cancel
                // made during fnBetween is seen before the model is read again.
                if (fnBetween && (nRow & 4095) == 4095) fnBetween();
                // Cancelled, perhaps because the list changed: its rows
                // may be gone.
                if (ExportCancelled(pProgress)) return;
                // The list holds view rows; sorting makes these differ from the items that
                // ItemText expects.
                const int nItem = pModel->ItemAt((*vecRows)[nRow]);
                for (std::size_t i = 0; i < vecColumns->size(); ++i) {
                    const int c = (*vecColumns)[i];
                    const QString text = pModel->ItemText(nItem, c);
                    bool bNumber = false;
                    // The number is read back from the shown text, so the file gets the precision
                    // on screen; a blank cell fails to convert and stays text.
                    const double d = pModel->Columns()[c].nSort == SORT_NUMBER ? text.toDouble(&bNumber) : 0;
                    if (bNumber)
                        vecCells[i].SetNumber(d);
                    else
                        vecCells[i].SetText(text.toStdString());
                }
            }};
}

bool ExportShownTable(const QAbstractItemView* pView, const CReportModel* pModel, const std::string& strName,
                      const QString& strPath, QString& rError, ExportProgress* pProgress,
                      std::function<void()> fnBetween) {
    const CExportTable table = ShownTable(pView, pModel, strName, pProgress, std::move(fnBetween));
    const CExportTable* tables[] = {&table};
    ExportError error;
    // The ending decides, whatever its case: "a.XLSX" gives XLSX, "a.xlsx.txt" gives CSV.
    const ExportFormat format = strPath.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)
                                    ? ExportFormat::xlsx
                                    : ExportFormat::csv;
    if (ExportTablesTo(tables, format, strPath.toStdString(), error, pProgress)) return true;
    rError = QStringLiteral("%1: %2").arg(QString::fromStdString(error.strPath),
                                          QString::fromStdString(error.strReason));
    return false;
}
