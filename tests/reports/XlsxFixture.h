/*
 * Builds tiny xlsx packages in memory and turns finished ones back into plain strings and lists
 * that a test can compare. On the way in, cell helpers make XML snippets, row wraps them, a
 * TSheetSpec carries them, and workbookParts adds the surrounding package parts before workbook
 * packs these into bytes. On the way out, part unpacks one entry, readSheet and cellFormats walk
 * its XML, and a cell's number in Styles indexes the list cellFormats answers. Computed results
 * take a separate path: convertToCsv runs the office suite on a workbook file and csvLines splits
 * what it wrote. The functions share no state.
 */
#pragma once

// Small workbooks made in the tests, and what a filled workbook's sheets hold, read back from their XML
// or as the office suite computes them.

#include "reports/spreadsheet/XlsxTemplate.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>

namespace XlsxFixture {

using XlsxTemplatePackage::TPart;

// Fit for element text only, since quotes stay as they are.
inline QString escaped(QString text) {
    // The ampersand has to go first: replaced after the others, it would turn the "&lt;" made from
    // "<" into "&amp;lt;".
    return text.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"));
}

// A cell holding a text of its own.
inline QString str(const char* ref, const QString& text) {
    // Both values go in with one arg call, so a text that itself holds "%1" is not taken for a
    // placeholder.
    return QStringLiteral(R"(<c r="%1" t="inlineStr"><is><t>%2</t></is></c>)")
        .arg(QLatin1String(ref), escaped(text));
}
// Without a t attribute the cell counts as a number, and readSheet shows it as "n:3". The value
// keeps six significant digits: 1234567 is written 1.23457e+06.
inline QString num(const char* ref, double value) {
    return QStringLiteral(R"(<c r="%1"><v>%2</v></c>)").arg(QLatin1String(ref)).arg(value);
}
// A formula cell with the value its author last saw.
inline QString formula(const char* ref, const QString& text) {
    // The formula goes in without a leading "=". The fixed 0 comes back from readSheet too, so
    // SUM(A1:A3) reads as "f:SUM(A1:A3)=0" until something changes the cell.
    return QStringLiteral(R"(<c r="%1"><f>%2</f><v>0</v></c>)").arg(QLatin1String(ref), escaped(text));
}
// Takes ready cell markup, which is not escaped again. The cells are filled in last, so a percent
// sign in them cannot catch the row number.
inline QString row(int r, const QString& cells) {
    return QStringLiteral(R"(<row r="%1">%2</row>)").arg(r).arg(cells);
}

// The fields' order matters to tests that fill them by position; only the rows have to be given.
struct TSheetSpec {
    QString Rows;
    // what follows sheetData: mergeCells, hyperlinks...
    QString After = {};
    // Pasted into an XML attribute as it stands, so a name with "&" or a quote must come already
    // escaped. Workbooks of several sheets need distinct names, which the default does not give.
    QString Name = QStringLiteral("Sheet1");
    // Written as given, not worked out from Rows.
    QString Dimension = QStringLiteral("A1:C9");
};

// A record of a table from plain values.
inline QList<XlsxTemplate::TValue> record(const QVariantList& values) {
    QList<XlsxTemplate::TValue> record;
    // An invalid variant is appended like the others, so a value's position in the list stays its
    // position in the record.
    for (const QVariant& value : values)
        record.append(value);
    return record;
}

// A workbook of the sheets; the shared texts when any, a calculation chain and defined names on request.
inline QList<TPart> workbookParts(const QList<TSheetSpec>& sheets, const QStringList& shared = {},
                                  bool calcChain = false, const QString& definedNames = {}) {
    QString overrides;
    QString sheetList;
    QString rels;
    QList<TPart> parts;
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        // One number ties the sheet's pieces together: the second sheet is sheet2.xml, sheetId 2
        // and rId2 in the content types, the sheet list and the relationships alike. The sheet
        // function finds it by the same number.
        const QString n = QString::number(i + 1);
        overrides +=
            QStringLiteral(
                R"(<Override PartName="/xl/worksheets/sheet%1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)")
                .arg(n);
        sheetList += QStringLiteral(R"(<sheet name="%1" sheetId="%2" r:id="rId%2"/>)").arg(sheets[i].Name, n);
        rels +=
            QStringLiteral(
                R"(<Relationship Id="rId%1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet%1.xml"/>)")
                .arg(n);
        parts.append(
            {QStringLiteral("xl/worksheets/sheet%1.xml").arg(n),
             QStringLiteral(
                 R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                 R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
                 R"(<dimension ref="%1"/><sheetData>%2</sheetData>%3</worksheet>)")
                 .arg(sheets[i].Dimension, sheets[i].Rows, sheets[i].After)
                 .toUtf8()});
    }
    // Cells of type "s" refer to these texts by position from 0, so order and duplicates are kept.
    // Both counts are the list's length, not how often cells use the texts. For an empty list the
    // part, its content type and its relationship are all left out together.
    if (!shared.isEmpty()) {
        QString items;
        for (const QString& text : shared)
            items += QStringLiteral("<si><t>%1</t></si>").arg(escaped(text));
        parts.append(
            {QStringLiteral("xl/sharedStrings.xml"),
             QStringLiteral(
                 R"(<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="%1" uniqueCount="%1">%2</sst>)")
                 .arg(shared.size())
                 .arg(items)
                 .toUtf8()});
        overrides += QStringLiteral(
            R"(<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>)");
        rels += QStringLiteral(
            R"(<Relationship Id="rIdS" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)");
    }
    // The chain names just A1 of the sheet with id 1, whatever the sheets really hold.
    if (calcChain) {
        parts.append(
            {QStringLiteral("xl/calcChain.xml"),
             QByteArray(
                 R"(<?xml version="1.0" encoding="UTF-8"?><calcChain xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><c r="A1" i="1"/></calcChain>)")});
        overrides += QStringLiteral(
            R"(<Override PartName="/xl/calcChain.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml"/>)");
        rels += QStringLiteral(
            R"(<Relationship Id="rIdC" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain" Target="calcChain.xml"/>)");
    }
    // The fixed parts are prepended in reverse, once the loops have completed the strings they
    // embed. The list ends up as content types, package relationships, workbook, workbook
    // relationships, then sheets, shared texts and calculation chain.
    parts.prepend(
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         QStringLiteral(
             R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">%1</Relationships>)")
             .arg(rels)
             .toUtf8()});
    // definedNames is ready markup, one or more definedName elements; the wrapping element is
    // written only when there are some.
    parts.prepend(
        {QStringLiteral("xl/workbook.xml"),
         QStringLiteral(
             R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>%1</sheets>%2</workbook>)")
             .arg(sheetList, definedNames.isEmpty()
                                 ? QString()
                                 : QStringLiteral("<definedNames>%1</definedNames>").arg(definedNames))
             .toUtf8()});
    parts.prepend(
        {QStringLiteral("_rels/.rels"),
         QByteArray(
             R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)")});
    parts.prepend(
        {QStringLiteral("[Content_Types].xml"),
         QStringLiteral(
             R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>%1</Types>)")
             .arg(overrides)
             .toUtf8()});
    return parts;
}

inline QByteArray workbook(const QList<TSheetSpec>& sheets, const QStringList& shared = {},
                           bool calcChain = false, const QString& definedNames = {}) {
    return XlsxTemplatePackage::Write(workbookParts(sheets, shared, calcChain, definedNames));
}

// What a sheet holds, read from its XML: each cell as "type:value" ("n:3", "s:Lions", "b:1", "f:SUM(A1:A3)",
// "" for a cell without value), the rows in their order and their heights, the merged ranges.
struct TSheetContent {
    // Keyed by reference and sorted as text, so "A10" comes before "A2"; take the order of rows
    // from Rows.
    QMap<QString, QString> Cells;
    // A cell without a format attribute gets 0, the same as one that names format 0.
    QMap<QString, int> Styles; // each cell's format, an index into the workbook's cellXfs
    QList<int> Rows;
    QMap<int, double> Heights; // the rows given a height of their own
    QStringList Merges;
    QString Dimension;
};

// Without the shared texts, a cell that refers to one reads as a bare "s:".
inline TSheetContent readSheet(const QByteArray& xml, const QStringList& shared = {}) {
    TSheetContent content;
    QXmlStreamReader reader(xml);
    QString cell;
    QString type;
    QString value;
    QString formulaText;
    QString inlineText;
    while (!reader.atEnd()) {
        reader.readNext();
        // A view into the reader, good only until it reads on: no branch may use it after
        // readElementText.
        const auto name = reader.name();
        if (reader.isStartElement()) {
            const auto attributes = reader.attributes();
            if (name == u"row") {
                content.Rows.append(attributes.value(QLatin1String("r")).toInt());
                if (attributes.hasAttribute(QLatin1String("ht")))
                    content.Heights.insert(content.Rows.last(),
                                           attributes.value(QLatin1String("ht")).toDouble());
            } else if (name == u"c") {
                cell = attributes.value(QLatin1String("r")).toString();
                type = attributes.value(QLatin1String("t")).toString();
                content.Styles.insert(cell, attributes.value(QLatin1String("s")).toInt());
                // A cell may lack any of these children, so what the previous cell left must go.
                // Inline text is gathered over several t elements: runs "Li" and "ons" give
                // "s:Lions".
                value.clear();
                formulaText.clear();
                inlineText.clear();
            } else if (name == u"v")
                value = reader.readElementText();
            else if (name == u"f")
                formulaText = reader.readElementText();
            else if (name == u"t")
                inlineText += reader.readElementText();
            else if (name == u"mergeCell")
                content.Merges.append(attributes.value(QLatin1String("ref")).toString());
            else if (name == u"dimension")
                content.Dimension = attributes.value(QLatin1String("ref")).toString();
        } else if (reader.isEndElement() && name == u"c") {
            QString shown;
            // A formula wins over the cell's type, with its stored value after "=":
            // "f:SUM(A1:A3)=6". An f element without text, as followers of a shared formula have,
            // falls through to the value. Types not named here, such as errors, come out as "n:".
            if (!formulaText.isEmpty())
                shown = QStringLiteral("f:") + formulaText +
                        (value.isEmpty() ? QString() : QStringLiteral("=") + value);
            else if (type == u"inlineStr")
                shown = QStringLiteral("s:") + inlineText;
            else if (type == u"s")
                shown = QStringLiteral("s:") + shared.value(value.toInt());
            else if (type == u"b")
                shown = QStringLiteral("b:") + value;
            else if (!value.isEmpty())
                shown = QStringLiteral("n:") + value;
            // Done at the cell's end, when its children have been read. An empty cell is entered
            // too, so contains() tells it from one that is absent.
            content.Cells.insert(cell, shown);
        }
    }
    // Broken or empty XML also ends the loop; the caller gets what was read up to there, with no
    // sign of the error.
    return content;
}

inline QByteArray part(const QByteArray& zip, const QString& name) {
    QList<TPart> parts = XlsxTemplatePackage::Read(zip, QStringLiteral("result"));
    const TPart* found = XlsxTemplatePackage::Find(parts, name);
    // A missing part and an empty one both answer an empty array.
    return found ? found->Data : QByteArray();
}

// Passes no shared texts on; to see those, call readSheet with the part and the list.
inline TSheetContent sheet(const QByteArray& zip, int number = 1) {
    return readSheet(part(zip, QStringLiteral("xl/worksheets/sheet%1.xml").arg(number)));
}

// The cell formats of the workbook (its cellXfs) in their order, each as its number format's code
// ("0.0%"; empty for a built-in one), its alignment's attributes ("shrinkToFit=1 wrapText=1") and its
// font: its size in points, its weight and its name.
struct TCellFormat {
    QString NumberFormat;
    // One "name=value" entry per attribute, in the file's order.
    QStringList Alignment;
    double FontSize = 0;
    bool Bold = false;
    QString FontName;
};
// Resolves fonts and number codes in a single pass, which works because the format puts numFmts
// and fonts before cellXfs in styles.xml.
inline QList<TCellFormat> cellFormats(const QByteArray& zip) {
    struct TFont {
        double Size = 0;
        bool Bold = false;
        QString Name;
    };
    QList<TCellFormat> formats;
    QList<TFont> fonts;
    QMap<int, QString> codes;
    QXmlStreamReader reader(part(zip, QStringLiteral("xl/styles.xml")));
    // The flags keep out namesakes: cellStyleXfs holds xf elements as well, and dxfs holds font
    // elements. Counting those would shift the indexes that cells and formats refer to.
    bool inCellXfs = false, inFonts = false;
    while (!reader.atEnd()) {
        reader.readNext();
        const auto name = reader.name();
        if (reader.isEndElement() && name == u"cellXfs") inCellXfs = false;
        if (reader.isEndElement() && name == u"fonts") inFonts = false;
        if (!reader.isStartElement()) continue;
        const auto attributes = reader.attributes();
        if (name == u"numFmt") {
            codes.insert(attributes.value(QLatin1String("numFmtId")).toInt(),
                         attributes.value(QLatin1String("formatCode")).toString());
        } else if (name == u"fonts") {
            inFonts = true;
        } else if (inFonts && name == u"font") {
            fonts.append(TFont());
        } else if (inFonts && name == u"sz") {
            fonts.last().Size = attributes.value(QLatin1String("val")).toDouble();
        } else if (inFonts && name == u"b") {
            // A bare b element has no val and means bold; val="0" switches it off.
            fonts.last().Bold = attributes.value(QLatin1String("val")) != u"0";
        } else if (inFonts && name == u"name") {
            fonts.last().Name = attributes.value(QLatin1String("val")).toString();
        } else if (name == u"cellXfs") {
            inCellXfs = true;
        } else if (inCellXfs && name == u"xf") {
            // An index outside the list gives the default font, size 0 and no name.
            const TFont font = fonts.value(attributes.value(QLatin1String("fontId")).toInt());
            formats.append({codes.value(attributes.value(QLatin1String("numFmtId")).toInt()),
                            {},
                            font.Size,
                            font.Bold,
                            font.Name});
        } else if (inCellXfs && name == u"alignment") {
            // The alignment is a child of its xf, so the format it belongs to is the last one
            // appended.
            for (const QXmlStreamAttribute& attribute : attributes)
                formats.last().Alignment << attribute.name().toString() + u'=' + attribute.value().toString();
        }
    }
    return formats;
}

// A profile of the office suite's own in the folder, so that suites started by other tests never share one.
inline QString profileOption(const QTemporaryDir& folder) {
    // The suite wants a URL here, not a path; full encoding turns a space in the folder's path
    // into %20.
    return QStringLiteral("-env:UserInstallation=") +
           QUrl::fromLocalFile(folder.filePath(QStringLiteral("profile"))).toString(QUrl::FullyEncoded);
}

// Every sheet of a workbook as the office suite computes and shows it (each cell's text as its format
// shows it), one CSV file per sheet ("<workbook>-<sheet>.csv") in the folder; false when the suite
// failed.
inline bool convertToCsv(const QString& soffice, const QString& workbook, const QTemporaryDir& folder) {
    QProcess office;
    // The filter options must match csvLines: 44 is the comma between fields, 76 is UTF-8, and the
    // closing -1 asks for a file per sheet.
    office.start(
        soffice,
        {profileOption(folder), QStringLiteral("--headless"), QStringLiteral("--convert-to"),
         QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false,-1"),
         QStringLiteral("--outdir"), folder.path(), workbook});
    // Waits up to three minutes; a suite that cannot start or is still running then counts as
    // failed.
    return office.waitForFinished(180000) && office.exitCode() == 0;
}

// The lines of a CSV file as their fields (none of the fields read here holds a comma).
inline QList<QStringList> csvLines(const QString& path) {
    QFile file(path);
    QList<QStringList> lines;
    // A file that cannot be opened gives no lines, just as an empty one does.
    if (!file.open(QIODevice::ReadOnly)) return lines;
    // Wholly empty lines are dropped, so an index here need not be the sheet's row. Empty fields
    // stay: "Lions,,3" gives three. Trimming takes a carriage return off the end, along with outer
    // spaces.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts))
        lines << line.trimmed().split(u',');
    return lines;
}

} // namespace XlsxFixture
