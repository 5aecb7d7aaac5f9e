/*
 * Copies a game's data out of the form data sets into plain tables and fills a template workbook
 * from them. The free function finds the template and output name, makes a module for the one
 * export and calls Export, which reads the template, has Tables bind the sets and copy them, and
 * writes the result. Everything up to the write happens in memory, so a template that fails to
 * read or fill never touches the output.
 */
#include "reports/spreadsheet/DExportSpreadsheet.h"

#include "app/config/QXConfig.h"
#include "app/shell/QXUtils.h"
#include "controls/dialogs/NVDialogs.h"
#include "core/NVLibMessages.h"
#include "databinding/exposers/NVVaultPresentation.h"
#include "model/MScoring.h"
#include "platform/SysUtils.h"
#include "reports/common/ReportTexts.h"
#include "platform/SysConsts.h"

#include <QFileInfo>
#include <QSaveFile>

#include <memory>

namespace {

// The played time as minutes and seconds, the minutes counted whole ("63:05" after 63 minutes), as
// the other reports print it.
void calcPlayedTime(TDataSet* players) {
    TField* played = players->FindField(QStringLiteral("Played_Time"));
    TField* text = players->FindField(QStringLiteral("Played_Time_str"));
    // A set lacking either field is left as it is; a null time below counts as zero.
    if (!played || !text) return;
    text->SetAsString(ReportTexts::PlayedTime(played->IsNull() ? 0.0 : played->AsFloat()));
}

// Dates (days since 1899-12-30, which workbooks count alike) and fixed-point amounts, whatever form
// the field holds them in, go to the workbook as plain numbers.
bool isCountedAsFloat(TFieldType type) {
    return type == ftDate || type == ftTime || type == ftDateTime || type == ftTimeStamp ||
           type == ftCurrency || type == ftBCD || type == ftFMTBcd;
}

// A field's value for the template; objects and nested datasets have no place in a cell.
XlsxTemplate::TValue valueOf(const TField& field) {
    // Null is answered before the conversion below, so an empty date gives an empty cell value and
    // not a number.
    if (field.IsNull()) return {QVariant(), QString()};
    QVariant value = field.Value();
    // Only the value becomes a number, the text stays the field's own: 2024-01-01 18:00 goes out
    // as 45292.75 beside its display text.
    if (isCountedAsFloat(field.DataType())) value = QVariant(field.AsFloat());
    return {value, field.DisplayText()};
}

bool hasCellValue(const TField& field) {
    switch (field.DataType()) {
    case ftDataSet:
    case ftObject:
    case ftBlob:
    case ftGraphic:
    case ftBytes:
    case ftReference:
    case ftInterface:
        return false;
    // A type not listed above counts as showable, so a new type without a cell form must be added
    // to the list.
    default:
        return true;
    }
}

// The records of the dataset from its first, all their fields that a cell can show.
XlsxTemplate::TTable tableOf(TDataSet& dataSet) {
    XlsxTemplate::TTable table;
    if (!dataSet.Active()) dataSet.Open();
    QList<TField*> fields;
    for (const auto& owned : dataSet.Fields())
        if (TField* field = owned.get(); hasCellValue(*field)) {
            // Both lists grow together, so the value at position i of a record belongs to the name
            // at position i of table.Fields.
            fields.append(field);
            table.Fields.append(field->FieldName());
        }
    // The set may already be open and standing on another record; the loop leaves it open and at
    // its end.
    dataSet.First();
    while (!dataSet.Eof()) {
        QList<XlsxTemplate::TValue> record;
        record.reserve(fields.size());
        for (const TField* field : fields)
            record.append(valueOf(*field));
        table.Records.append(record);
        dataSet.Next();
    }
    return table;
}

} // namespace

TdmExportSpreadsheet::TdmExportSpreadsheet(QObject* parent)
    : QObject(parent), m_sets(QXFormDataSets::CreateExportSpreadsheetDataSets(this)) {
    setObjectName(QStringLiteral("dmExportSpreadsheet"));
    // One handler serves both sides, since it works on the data set it is handed.
    m_sets.exPlayers->OnCalcFields = calcPlayedTime;
    m_sets.exOpponentsPlayers->OnCalcFields = calcPlayedTime;
}

XlsxTemplate::TTemplate TdmExportSpreadsheet::Tables(TQXGame& game) {
    game.ComputeScoresAndTotals();
    // The subjects must be in place before the first tableOf below, which copies the values out at
    // once.
    m_sets.exPartita->SetSubject(&game);
    m_sets.exSquadra->SetSubject(game.Team());
    m_sets.exOpponents->SetSubject(game.Opponents());
    m_sets.exScoring->SetSubject(game.Scoring_Rules());

    XlsxTemplate::TTemplate tables;
    // AddTable lowers the names, so lookups ignore case, and a name added twice would replace the
    // earlier table.
    tables.AddTable(QStringLiteral("Partita"), tableOf(*m_sets.exPartita));
    tables.AddTable(QStringLiteral("Team"), tableOf(*m_sets.exSquadra));
    tables.AddTable(QStringLiteral("TeamDetail"), tableOf(*m_sets.exPlayers));
    tables.AddTable(QStringLiteral("Opponents"), tableOf(*m_sets.exOpponents));
    tables.AddTable(QStringLiteral("OpponentsDetail"), tableOf(*m_sets.exOpponentsPlayers));
    tables.AddTable(QStringLiteral("Scoring"), tableOf(*m_sets.exScoring));
    tables.AddTable(QStringLiteral("Quarters"), tableOf(*m_sets.exQuarters));
    return tables;
}

void TdmExportSpreadsheet::Export(TQXGame& game, const QString& templateFileName,
                                  const QString& outputFileName) {
    const QFileInfo output(outputFileName);
    // Tested before any work is done; a file that does not exist yet passes.
    if (output.exists() && !output.isWritable())
        NVDialogs::RaiseErrorFmt(NVLibMessages::MsgCannotDeleteFile(), {outputFileName}, 0);
    QList<XlsxTemplatePackage::TPart> parts = XlsxTemplatePackage::ReadFile(templateFileName);
    Tables(game).Fill(parts);
    const QByteArray workbook = XlsxTemplatePackage::Write(parts);

    QSaveFile file(outputFileName);
    // The order matters: a short write stops before commit, and without commit QSaveFile discards
    // what it wrote and leaves the old file.
    if (!file.open(QIODevice::WriteOnly) || file.write(workbook) != workbook.size() || !file.commit()) {
        // QFileInfo keeps its first answer, so this tells whether the file existed when the export
        // began: if so it could not be replaced, otherwise it could not be created.
        if (output.exists())
            NVDialogs::RaiseErrorFmt(NVLibMessages::MsgCannotDeleteFile(), {outputFileName}, 0);
        throw EFCreateError(
            SysConsts::FileError(SysConsts::SCannotCreateFile, outputFileName, file.errorString()));
    }
}

namespace DExportSpreadsheet {

QString ExportPartitaSpreadsheet(TQXGame& game, const QString& gameFileName, int templateIndex,
                                 const TQXTemplateList& templates) {
    TTemplateOptions options;
    QString styleFileName;
    QString templateFileName;
    // The list counts templates from 1, so index 0 asks for template 1.
    templates.GetTemplateFileOptions(ttSpreadsheet, templateIndex + 1, options, styleFileName,
                                     templateFileName, game.DoubleTeam());
    QString outputFileName =
        QXUtils::GetOutputFileName(gameFileName, templateFileName, QStringLiteral("xlsx"));
    // The module has no parent and is freed on return, so its data sets last only for this export.
    const auto module = std::make_unique<TdmExportSpreadsheet>();
    module->Export(game, templateFileName, outputFileName);
    return outputFileName;
}

void ExportPartitaSpreadsheet(TQXGame& game, const QString& gameFileName, int templateIndex) {
    // The inner call picks the overload with the template list; if it throws, nothing is shown.
    QXUtils::ShowWrittenFile(
        ExportPartitaSpreadsheet(game, gameFileName, templateIndex, QXConfig::GetTemplateList()));
}

} // namespace DExportSpreadsheet
