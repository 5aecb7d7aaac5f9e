#pragma once

#include "reports/spreadsheet/XlsxTemplate.h"
#include "reports/spreadsheet/XlsxTemplateHeights.h"
#include "reports/spreadsheet/XlsxTemplateRefs.h"
#include "reports/spreadsheet/XlsxTemplateXml.h"

#include <QStringList>

// One worksheet of a template being filled: first read (its bands found, so that every sheet knows
// where the rows of the others go), then filled.
namespace XlsxTemplateSheet {

class TSheet {
public:
    // Reads the part: gives every row and cell its reference, writes each shared formula out in full
    // and finds the bands, counted by the tables' records. sharedStrings are the workbook's texts.
    TSheet(const QString& name, XlsxTemplatePackage::TPart& part, const QStringList& sharedStrings,
           const XlsxTemplate::TTemplate& tables);

    const QString& Name() const { return m_name; }
    const XlsxTemplateRefs::TRowMap& RowMap() const { return m_map; }

    // Repeats the bands, fills the tags, moves what refers to rows, grows the rows to what they show and
    // sets a name wider than its cell smaller (styles: the workbook's, given the formats of the smaller
    // type) and writes the part back.
    void Fill(const XlsxTemplateRefs::TSheetMaps& others, XlsxTemplateHeights::TStyles& styles);

private:
    QString CellText(xmlNode* cell) const;
    QString Where(xmlNode* cell) const;
    void Normalize();
    void UnshareFormulas();
    void FindBands();
    void FillCell(xmlNode* cell, int band, int copy, const XlsxTemplateRefs::TSheetMaps& others);
    void FillRow(xmlNode* row, int newRow, int band, int copy, const XlsxTemplateRefs::TSheetMaps& others);
    void MoveMergedCells();
    void MoveRanges(const XlsxTemplateRefs::TSheetMaps& others);

    QString m_name;
    XlsxTemplatePackage::TPart& m_part;
    const QStringList& m_sharedStrings;
    const XlsxTemplate::TTemplate& m_tables;
    XlsxTemplateXml::TDoc m_doc;
    xmlNode* m_sheetData = nullptr;
    XlsxTemplateRefs::TRowMap m_map;
    // the tables of the bands, in the map's order
    QStringList m_bandTables;
};

} // namespace XlsxTemplateSheet
