#pragma once

#include "databinding/forms/QXFormDataSets.h"
#include "reports/spreadsheet/XlsxTemplate.h"

#include <QObject>
#include <QString>

class TQXGame;
class TQXTemplateList;

// The spreadsheet export of the open game: the game, both sides, their players, the scoring rules
// and the quarters as seven tables ("Partita", "Team", "TeamDetail", "Opponents", "OpponentsDetail",
// "Scoring", "Quarters") filled into a template workbook of the template list.
class TdmExportSpreadsheet : public QObject {
    Q_OBJECT

public:
    explicit TdmExportSpreadsheet(QObject* parent = nullptr);

    // The seven tables over the game, its sides' totals computed first.
    XlsxTemplate::TTemplate Tables(TQXGame& game);
    // The template filled over the game into the output file. The workbook is written whole beside the
    // output and takes its place only when complete: a failed export leaves the previous file as it
    // was. An output that cannot be replaced raises "CANNOT_DELETE_FILE" with its name.
    void Export(TQXGame& game, const QString& templateFileName, const QString& outputFileName);

    const QXFormDataSets::TExportSpreadsheetDataSets& DataSets() const { return m_sets; }

private:
    QXFormDataSets::TExportSpreadsheetDataSets m_sets;
};

namespace DExportSpreadsheet {

// The export of template index (from 0) of the list's "Spreadsheet" section: the workbook beside the
// game document, named after the template and the game ("Stats.xlsx" and "Final.qxgame" give
// "Stats_Final.xlsx"). Answers the file written.
QString ExportPartitaSpreadsheet(TQXGame& game, const QString& gameFileName, int templateIndex,
                                 const TQXTemplateList& templates);
// The main window's command: the export with the application's template list, then the workbook
// opened with the program of its type.
void ExportPartitaSpreadsheet(TQXGame& game, const QString& gameFileName, int templateIndex);

} // namespace DExportSpreadsheet
