#pragma once

#include "reports/office/OfficeSuite.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// Documents of the office suite as components: each holds one document of the suite (text,
// spreadsheet, drawing, presentation), loads or creates it, saves, exports and prints it, and reads
// and writes the parts reports fill. Every call goes through OfficeSuite::Current().

enum TooDocumentType { dtWriter, dtCalc, dtDraw, dtImpress };
enum TooTargetFrame { tfDefault, tfBlank, tfSelf, tfTop, tfParent };
enum TooPaperFormat { pfA3, pfA4, pfA5, pfB4, pfB5, pfLETTER, pfLEGAL, pfTABLOID, pfUSER };
enum TooPDFQuality { pqScreenQuality, pqPrintQuality, pqPressQuality };
enum TooPrinterOrientation { poPortrait, poLandscape };
enum TCellRangeType { crSingleCell, crTableRange };

struct TooAWTSize {
    qint32 Width = 0;
    qint32 Height = 0;
};

class TOfficeDocument;

// How a document is opened or stored: the suite's media descriptor.
class TOfficeMediaDescriptor {
public:
    bool ReadOnly = false;
    bool Preview = false;
    // True opens the file itself for editing; False makes a new untitled document from it (the suite
    // receives the negation).
    bool AsTemplate = false;
    bool Hidden = false;
    bool OverWrite = false;
    QString Author, FilterName, FilterOptions, Comment, JumpMark, Password;
    QString FileName;

    // The property array, in the suite's order, each entry only under its condition.
    TOfficeProperties Properties() const;
};

class TOfficePrinterDescriptor {
public:
    QString PrinterName;
    TooPaperFormat PaperFormat = pfA4;
    TooPrinterOrientation PaperOrientation = poPortrait;
    TooAWTSize PaperSize;
    QString DocumentTitle;
    bool IsBusy() const { return false; }
    bool CanSetPaperOrientation() const { return false; }
    bool CanSetPaperFormat() const { return false; }
    bool CanSetPaperSize() const { return false; }

    // Selects the first paper whose name equals the text without regard to case; another text leaves
    // the format as it is.
    void SetPaperFormat(const QString& paperFormat);
    TOfficeProperties Properties() const;
};

class TOfficePrintOptions {
public:
    QString Pages;
    QString FileName;
    bool Sort = false;
    bool Collate = false;
    int Copycount = 1;

    TOfficeProperties Properties() const;
};

// The base of the four document components.
class TOfficeDocument : public QObject {
    Q_OBJECT
public:
    explicit TOfficeDocument(QObject* owner = nullptr);
    // An open document is not closed.
    ~TOfficeDocument() override;

    TOfficeMediaDescriptor& MediaDescriptor() { return m_mediaDescriptor; }
    TOfficePrinterDescriptor& PrinterDescriptor() { return m_printerDescriptor; }
    TOfficePrintOptions& PrintOptions() { return m_printOptions; }

    TooDocumentType DocumentType() const { return m_documentType; }
    TooTargetFrame TargetFrame() const { return m_targetFrame; }
    void SetTargetFrame(TooTargetFrame value) { m_targetFrame = value; }
    QString DefaultTemplate() const { return m_defaultTemplate; }
    void SetDefaultTemplate(const QString& value) { m_defaultTemplate = value; }
    QString Title() const { return m_title; }
    void SetTitle(const QString& value);
    QString Description() const { return m_description; }
    void SetDescription(const QString& value);
    // The language the document says its text is in, as a tag ("it-IT"); empty without a document or
    // when it names none.
    QString Language() const;
    QString FileName() const { return m_mediaDescriptor.FileName; }
    virtual void SetFileName(const QString& value);
    // True loads FileName (or creates a new document when it is empty); False closes the document.
    bool Active() const { return static_cast<bool>(m_document); }
    void SetActive(bool value);
    // The suite's document object; null while none is held.
    const TOfficeRef& Document() const { return m_document; }

    // Connects to the suite when not connected yet (or when the suite went away since).
    static void Connect();
    virtual void CreateNewDocument();
    virtual void LoadDocument();
    virtual void SaveDocument();
    void SaveAsDocument(const QString& asFileName, bool overWrite, bool asTemplate);
    virtual void CloseDocument();
    virtual void DisposeDocument();
    void PrintDocument();
    // The extension of the file name (or of the document's own when empty) becomes ".pdf".
    void ExportToPDF(const QString& fileName, TooPDFQuality quality);
    // A copy through the office-format filter of the document type, under the file name (or the
    // document's own when empty) with that format's extension: ".docx" for text documents, ".xlsx"
    // for spreadsheets, ".wmf" for drawings, ".pptx" for presentations.
    void ExportToOfficeFormat(const QString& fileName);
    QString QueryPredefinedPaths();

    // Called with true before and false after every connection attempt, when assigned.
    static std::function<void(bool)> OnConnecting;

protected:
    virtual void CheckDocument();
    virtual void ResetDocumentState() {}
    virtual void WriteDocumentInfo();
    virtual void ReadDocumentInfo();
    void SetDocumentType(TooDocumentType value) { m_documentType = value; }
    IOfficeSuite& Suite() const;
    static TOfficeRef Desktop();

private:
    // Opens the URL in the target frame with the media descriptor and holds the document; "not found"
    // with the shown name when the suite gives none.
    void OpenURL(const QString& url, const QString& shownName);

    TOfficeMediaDescriptor m_mediaDescriptor;
    TOfficePrinterDescriptor m_printerDescriptor;
    TOfficePrintOptions m_printOptions;
    TooDocumentType m_documentType = dtWriter;
    TooTargetFrame m_targetFrame = tfDefault;
    QString m_defaultTemplate, m_title, m_description;
    TOfficeRef m_document;
};

// The events of the text and spreadsheet passes; a value passed by reference is read back.
using TUserFieldEvent =
    std::function<void(const TOfficeRef& textField, const QString& name, QVariant& value)>;
using TGraphicObjectEvent =
    std::function<void(const TOfficeRef& graphicObject, const QString& hyperLinkName, QString& fileName)>;
using TTableCellTextEvent = std::function<void(const TOfficeRef& cell, const QString& tableName, int rowIndex,
                                               int colIndex, QString& text)>;
// A table cell's text by its place alone, for passes that read and write the table as one block.
using TTableTextEvent =
    std::function<void(const QString& tableName, int rowIndex, int colIndex, QString& text)>;
using TSheetCellValueEvent = std::function<void(const TOfficeRef& cell, const QString& columnTitle,
                                                int rowIndex, int colIndex, QVariant& value)>;
// A sheet cell's value by its place alone, for passes that read and write the range as one block.
using TSheetValueEvent =
    std::function<void(const QString& columnTitle, int rowIndex, int colIndex, QVariant& value)>;

class TOfficeWriter : public TOfficeDocument {
    Q_OBJECT
public:
    explicit TOfficeWriter(QObject* owner = nullptr);

    void SetFileName(const QString& value) override;

    void InsertText(const QString& text);
    void InsertMultiLineText(const QStringList& lines);
    void InsertLineBreak();
    void InsertField(const TOfficeRef& userField);
    TOfficeRef InsertTextTable(const QString& tableName, int rows, int columns);
    void GetTextTables(QStringList& list);
    int GetTableCount();
    QString GetTableNameByIndex(int index);
    // Row and column from 1; null when the table has no such cell.
    TOfficeRef GetCellByRowCol(const TOfficeRef& table, int row, int col);
    TOfficeRef GetCellByName(const TOfficeRef& table, const QString& cellName);
    QString GetCellText(const TOfficeRef& cell);
    void SetCellText(const TOfficeRef& cell, const QString& text);
    // Replaces the cell's text; each CR LF becomes a line break.
    void WriteTextToCell(const TOfficeRef& cell, const QString& text);
    void WriteFieldToCell(const TOfficeRef& cell, const TOfficeRef& userField);
    void CopyCellAttributes(const TOfficeRef& sourceCell, const TOfficeRef& destCell);
    void CopyCellContent(const TOfficeRef& sourceCell, const TOfficeRef& destCell);
    void CopyRowContent(const TOfficeRef& table, int sourceIndex, int destIndex);
    void GetCellAttributes(const TOfficeRef& sourceCell, QStringList& list);
    void GetCellTextAttributes(const TOfficeRef& sourceCell, QStringList& list);
    // Colour as the platform holds it (red in the low byte).
    void SetCellBkColor(const TOfficeRef& cell, quint32 color);
    // Grows the table so that rowCount data rows follow from startingRow (1-based); 0 removes the
    // table; an unknown table changes nothing.
    void SetTableRows(const QString& tableName, int startingRow, int rowCount);
    void RemoveTableRows(const QString& tableName, int startingRow, int rowCount);
    void PerformTableCellAction(const TTableCellTextEvent& action, const QString& tableName, int startingRow,
                                int rowCount);
    // The same pass for a handler that needs no cell object: the table's texts are read in one call and
    // the cells the handler changed written in one more (a text with CR LF then gets its line breaks
    // cell by cell). A table the suite cannot hand over as one block (merged or split cells) is passed
    // cell by cell. fitFromRow (1-based, 0 for none): then each text from that row on is set smaller
    // where a word of it is wider than its cell, so that the word stays whole (ReportTextFit): as small as
    // that word needs, not under the smallest type a person reads. Texts that fit keep their size and wrap at
    // their blanks and hyphens; numbers and texts over more lines are left as they are, and so is a table
    // passed cell by cell.
    void PerformTableTextAction(const TTableTextEvent& action, const QString& tableName, int startingRow,
                                int rowCount, int fitFromRow = 0);
    // Every cell's text by row and column from 0 (at most 52 columns), read in one call; a cell holding
    // a number is read as it shows it. False when the table is not one block (merged or split cells).
    bool GetTableTexts(const TOfficeRef& table, QList<QStringList>& texts);
    bool FindUserFieldMaster(const QString& fieldName, TOfficeRef& fieldMaster);
    // A new text field (not placed yet), or null when the master existed and only its content changed.
    TOfficeRef InsertUserField(const QString& fieldName, const QVariant& defaultValue);
    void ClearUserFields();
    void RefreshTextFields();
    bool GetUserFieldValue(const QString& userFieldName, QVariant& userFieldValue);
    bool SetUserFieldValue(const QString& userFieldName, const QVariant& value);
    // Hands every user field master whose name starts with the filter to the action, then writes back
    // the values it changed: as text, or, for a date bound for a field the document declares as a number
    // or a date, as the date's value, which the field's own format shows.
    void PerformTextFieldsAction(const TUserFieldEvent& action, const QString& fieldTypeFilter);
    void PerformGraphicObjectsAction(const TGraphicObjectEvent& action);

    virtual void GetUserFieldsValues();
    virtual void SetUserFieldsValues();
    virtual void GetGraphicObjectsValues();
    virtual void SetGraphicObjectsValues();
    virtual void GetTableContent(const QString& tableName, int startingRow, int rowCount);
    virtual void SetTableContent(const QString& tableName, int startingRow, int rowCount);

    TUserFieldEvent OnGetUserFields, OnSetUserFields;
    TTableCellTextEvent OnSetCellText, OnGetCellText;
    TGraphicObjectEvent OnSetGraphicObjects, OnGetGraphicObjects;

protected:
    void ResetDocumentState() override;
    TOfficeRef GetTextCursor();

private:
    // The named table, null when the document has none of that name.
    TOfficeRef FindTextTable(const QString& tableName);
    // The cell-by-cell pass of PerformTableCellAction over a table grown already.
    void PassTableCells(const TTableCellTextEvent& action, const TOfficeRef& table, const QString& tableName,
                        int startingRow);
    // The table as one block: the values the suite answered and the texts the cells show. False when
    // the suite refused (merged or split cells).
    bool ReadTableBlock(const TOfficeRef& table, QList<QVariantList>& values, QList<QStringList>& texts);
    // The table's width in 1/100 mm as laid out on its page; the cursor stands in it.
    double TableWidth(const TOfficeRef& table, const TOfficeRef& cursor);
    // The fit of PerformTableTextAction over the table's texts as they stand.
    void FitTableTexts(const TOfficeRef& table, const QList<QStringList>& texts, int fromRow);
    // Writes the changed values of user field masters, each at its place, in as few calls as it can.
    void WriteUserFieldValues(const QList<TOfficeRef>& fieldMasters, const QVariantList& values);

    TOfficeRef m_cursor;
};

class TOfficeCalc : public TOfficeDocument {
    Q_OBJECT
public:
    explicit TOfficeCalc(QObject* owner = nullptr);

    void SetFileName(const QString& value) override;

    // The sheet of that name, or the first one for an empty name.
    TOfficeRef GetSheet(const QString& sheetName);
    // Writes the value and answers the cell's old formula; Null (and nothing written) for a name the
    // sheet does not have.
    QVariant GetSetCellContent(const QString& cellName, const QVariant& value, const QString& sheetName = {});
    void SetCellValue(const TOfficeRef& cell, const QVariant& value);
    void SetCellBkColor(const QString& cellName, quint32 color, const QString& sheetName = {});
    void SetCellRangeBkColor(const TOfficeRef& cellRange, quint32 color);
    // Grows the named range so that it has rowCount data rows from startingRow (0-based in the range),
    // on the same sheet.
    void SetTableRows(const QString& cellRangeName, int startingRow, int rowCount,
                      const QString& sheetName = {});
    void PerformTableCellAction(const TSheetCellValueEvent& action, const QString& tableName, int startingRow,
                                int rowCount, const QString& sheetName = {});
    // The same pass for a handler that needs no cell object: the range's formulas are read in one call
    // and the block around the cells the handler changed written in one more. fitTexts: then the texts
    // of the rows passed are fitted to their cells as a text table's are (PerformTableTextAction),
    // never under the smallest type as printed: a sheet whose page is fitted to the paper's width, taken
    // as wide as the range, prints its type smaller.
    void PerformTableValueAction(const TSheetValueEvent& action, const QString& tableName, int startingRow,
                                 int rowCount, const QString& sheetName = {}, bool fitTexts = false);
    void GetCellAttributes(const TOfficeRef& sourceCell, QStringList& list);
    // Keeps the named range on one printed page: where a page would start inside it (its rows laid out
    // at their heights from the last manual break above it, on the page style's height at its scale), a
    // manual break starts the page at the range instead. A range taller than a page goes on over the
    // next, but its last lastRowsTogether rows (a box score's totals and what is under them) never begin
    // a page without the row above them.
    void KeepRangeOnPage(const QString& rangeName, int lastRowsTogether, const QString& sheetName = {});
    int GetNamedCellsCount();
    QString GetNamedCellByIndex(int index);
    TCellRangeType GetCellTypeByIndex(int index);

protected:
    void ResetDocumentState() override;

private:
    // The titles of a range: the comments of its first row's cells.
    QStringList RangeTitles(const TOfficeRef& range, int columns);
    // How much the sheet's page prints its cells larger or smaller (1 at their size), the print area
    // taken as the range's columns.
    double PrintScale(const TOfficeRef& range, const QString& sheetName);
    // The fit of PerformTableValueAction over the range's formulas as they stand.
    void FitRangeTexts(const TOfficeRef& range, const QList<QStringList>& formulas, const QString& sheetName);

    // The first sheet, looked up once per document: every named cell is on it.
    TOfficeRef m_firstSheet;
};

class TOfficeDraw : public TOfficeDocument {
    Q_OBJECT
public:
    explicit TOfficeDraw(QObject* owner = nullptr);
};

class TOfficeImpress : public TOfficeDocument {
    Q_OBJECT
public:
    explicit TOfficeImpress(QObject* owner = nullptr);
};

namespace OfficeComponents {

// The suite's names by document type and by enumeration value.
QString NewDocumentURL(TooDocumentType type);
QString PDFExportFilter(TooDocumentType type);
QString OfficeFormatExportFilter(TooDocumentType type);
QString OfficeFormatExtension(TooDocumentType type);
QString TargetFrameName(TooTargetFrame frame);
QString PaperFormatName(TooPaperFormat format);
// "A".."Z" for columns 1..26, "a".."z" for 27..52; empty outside.
QString ColumnLetter(int column);

// The text a value takes in a user field: empty for empty/Null, "Yes"/"No", numbers with the
// decimal separator of the report's language, dates and times in its short formats (a time of the
// fixed "hh:nn:ss" form loses a trailing ":00").
QString VariantToText(const QVariant& value);
// The platform colour (red in the low byte) as the suite's 0xRRGGBB.
qint32 ColorToOfficeColor(quint32 color);
// Local paths and file URLs, both ways; any other URL gives the empty text.
QString FileNameToURL(const QString& path);
QString URLToFileName(const QString& url);

} // namespace OfficeComponents
