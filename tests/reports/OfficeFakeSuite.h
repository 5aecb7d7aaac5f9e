#pragma once

#include "reports/office/OfficeSuite.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

// An office suite in memory, for tests: it keeps small documents of the four kinds, saves them as
// JSON files of its own, and records every call made to it with its arguments, so a test can assert
// the exact sequence and the property lists the suite received.
//
// Where callers rely on how the real suite behaves, the fake behaves the same way: a missing name in
// a named collection raises "com.sun.star.container.NoSuchElementException", a text table's missing
// cell is null, rows inserted into a text table copy the attributes of the row they are inserted
// before (of the last row when appended), rows inserted into a sheet shift the cells below and grow
// the named ranges they fall inside, a document opened as a template has no location of its own, so
// store() raises "com.sun.star.io.IOException".
//
// A new text cursor stands at the start of its text and moves past what it inserts; a text used as
// its own cursor inserts at its end. Where it is simpler: a cursor does not move when another one
// inserts before it, and formulas are kept as the texts written, never calculated.

namespace OfficeFake {

// The size of a sheet, as the suite's.
constexpr int kSheetColumns = 1024;
constexpr int kSheetRows = 1048576;
// "AB12" -> (row 11, column 27); false for anything else. Dollar signs are allowed.
bool ParseCellAddress(const QString& text, int& row, int& column);

// The office components keep their connection to the suite process-wide. A test program that drove the
// installed suite lets go of the suite's objects with this before its bridge shuts down, rather than at
// its exit, after the suite's runtime has gone: the components take this fake, then none is installed.
void ReleaseInstalledSuite();

struct Document;
struct FieldMaster;
struct TextTable;

// One piece of a paragraph.
struct Run {
    enum Kind { TextRun, BreakRun, FieldRun, TableRun };
    Kind RunKind = TextRun;
    QString String;                      // Text
    std::shared_ptr<FieldMaster> Master; // Field: the master whose content it shows
    std::shared_ptr<TextTable> Table;    // Table
};

// A text: the document's main text or a table cell's text.
struct TextBody {
    QList<QList<Run>> Paragraphs{QList<Run>{}};
    // What getString answers: paragraphs joined with "\n", a line break as "\n", a field as its
    // master's content, a table as nothing.
    QString String() const;
    // The text with the non-text parts marked: a line break as "<br>", a field as "<field Name>",
    // a table as "<table Name>"; paragraphs joined with "\n".
    QString Rendered() const;
    void Clear() { Paragraphs = {QList<Run>{}}; }
};

// Properties of an object, names compared without regard to case, kept in insertion order.
class PropertyBag {
public:
    bool Has(const QString& name) const;
    QVariant Value(const QString& name) const;
    void Set(const QString& name, const QVariant& value);
    QStringList Names() const;

private:
    QList<std::pair<QString, QVariant>> m_items;
};

struct TableCell {
    std::shared_ptr<TextBody> Body = std::make_shared<TextBody>();
    PropertyBag Properties; // BackColor, BackTransparent, VertOrient (CellName is answered from the position)
    TableCell();
};

struct TextTable {
    QString Name;
    // Its width in 1/100 mm, and where each of its columns but the last ends, out of 10000 (its
    // "TableColumnRelativeSum"); no separators: columns alike.
    int Width = 17000;
    QList<int> Separators;
    QList<QList<std::shared_ptr<TableCell>>> Rows;
    bool Placed = false;
    bool Disposed = false;
    // The cell named "B3" ("A".."Z", then "a".."z" for columns 27 to 52); null when missing.
    std::shared_ptr<TableCell> Cell(const QString& cellName) const;
    QString CellText(const QString& cellName) const;
    // Every row's cell texts, for assertions: {{"A1", "B1"}, {"A2", "B2"}}.
    QList<QStringList> Texts() const;
    static QString CellName(int column, int row); // 0-based
    // "B3" -> (row 2, column 1); false for anything else.
    static bool ParseCellName(const QString& cellName, int& row, int& column);
};

struct FieldMaster {
    QString Name;    // the user's name ("Team.Home")
    QString Content; // what the fields show; of an expression, its formula (never calculated here)
    // A field declared as a number or a date: it shows Value through its fields' own format, which this
    // suite does not apply.
    bool IsExpression = false;
    double Value = 0;
    bool Disposed = false;
    bool InDocument = false;
    QString ElementName() const { return QStringLiteral("com.sun.star.text.FieldMaster.User.") + Name; }
};

struct GraphicObject {
    QString Name, GraphicURL, HyperLinkName;
};

struct SheetCell {
    QString Formula;
    QString Annotation;
    qint32 BackColor = -1;
    // The type and margins set on the cell ("CharHeight", "ParaIndent"...); the sheet's defaults otherwise
    // (LookValue).
    PropertyBag Look;
};

// A cell's character or paragraph property: as set on it, else as the suite's default cell style has it.
QVariant LookValue(const SheetCell& cell, const QString& name);
// Whether the name is one of those cell properties.
bool IsLookProperty(const QString& name);

struct Sheet {
    QString Name;
    QMap<std::pair<int, int>, SheetCell> Cells; // (row, column), 0-based
    // Column widths in 1/100 mm, by column from 0; the suite's default width for the others.
    QMap<int, int> ColumnWidths;
    // Row heights in 1/100 mm, by row from 0; the suite's default height for the others.
    QMap<int, int> RowHeights;
    // The rows (from 0) that start a printed page by hand, in order.
    QList<int> PageBreaks;
    int ColumnWidth(int column) const { return ColumnWidths.value(column, 2258); }
    int RowHeight(int row) const { return RowHeights.value(row, 452); }
    SheetCell& At(const QString& cellName); // "B3"
    SheetCell Value(const QString& cellName) const;
    QString Formula(const QString& cellName) const { return Value(cellName).Formula; }
    // The formulas of a block of rows and columns, for assertions.
    QList<QStringList> Formulas(int firstRow, int firstColumn, int rows, int columns) const;
};

struct NamedRange {
    QString Name;
    QString Content; // "$Sheet1.$A$1:$C$4"
};

struct Document {
    QString Factory; // "swriter", "scalc", "sdraw", "simpress"
    QString URL;     // empty while untitled
    QString Filter;  // the filter of the file it was loaded from (empty for the native format)
    bool ReadOnly = false;
    bool Disposed = false;
    QString Title, Description;
    // the language tag of the document's properties ("it-IT"); empty when it names none
    QString Language;
    // text documents
    TextBody Text;
    QList<std::shared_ptr<TextTable>> Tables;
    QList<std::shared_ptr<FieldMaster>> Masters; // user fields; built-in masters are answered apart
    QList<std::shared_ptr<GraphicObject>> Graphics;
    // spreadsheets
    QList<std::shared_ptr<Sheet>> Sheets;
    QList<NamedRange> NamedRanges;
    // The properties of its page style "Default" set by a test; the suite's defaults (A4 upright, margins
    // of 2 cm, printed at its size) otherwise (PageStyleValue).
    PropertyBag PageStyle;
    QVariant PageStyleValue(const QString& name) const;

    // Fixture helpers (no call recorded).
    std::shared_ptr<TextTable> AddTable(const QString& name, const QList<QStringList>& texts);
    std::shared_ptr<FieldMaster> AddUserField(const QString& name, const QString& content,
                                              bool placeInText = true);
    std::shared_ptr<GraphicObject> AddGraphic(const QString& name, const QString& graphicURL,
                                              const QString& hyperLinkName = {});
    std::shared_ptr<Sheet> AddSheet(const QString& name);
    void AddNamedRange(const QString& name, const QString& content);
    // Lookups for assertions; null when missing.
    std::shared_ptr<TextTable> Table(const QString& name) const;
    std::shared_ptr<FieldMaster> Master(const QString& name) const;
    std::shared_ptr<GraphicObject> Graphic(const QString& name) const;
    std::shared_ptr<Sheet> SheetNamed(const QString& name) const;
    QString NamedRangeContent(const QString& name) const;

    QByteArray ToJson() const;
    // Null when the bytes are not a document of this suite.
    static std::shared_ptr<Document> FromJson(const QByteArray& bytes);
};

// One recorded call.
struct Call {
    QString Operation;            // as the suite spells it: "storeAsURL"
    QStringList Arguments;        // each argument as text (objects as "table(Name)", "cell(T.B2)"...)
    TOfficeProperties Properties; // the property array, when the call has one
    // "storeAsURL(document(swriter), file:///tmp/a.odt, [URL=file:///tmp/a.odt, AsTemplate=false])"
    QString Text() const;
};

// A property array as "Name=Value" texts, in order (booleans as true/false).
QStringList PropertyTexts(const TOfficeProperties& properties);
QString ValueText(const QVariant& value);

} // namespace OfficeFake

class TOfficeFakeSuite : public IOfficeSuite {
public:
    TOfficeFakeSuite();
    ~TOfficeFakeSuite() override;

    // --- the call log
    QList<OfficeFake::Call> Log() const { return m_log; }
    // The operation names in order.
    QStringList Calls() const;
    // Every call as text (Call::Text).
    QStringList CallTexts() const;
    // Only the calls of these operations, as text.
    QStringList CallTexts(const QStringList& operations) const;
    int CountOf(const QString& operation) const;
    // The last call of that operation (an empty Call when there was none).
    OfficeFake::Call LastCall(const QString& operation) const;
    // The property array of the last call of that operation.
    TOfficeProperties LastArguments(const QString& operation) const;
    void ClearCalls() { m_log.clear(); }

    // --- test hooks
    // The next `times` calls of that operation raise EOfficeCallError(errorType) (after being recorded),
    // with `explanation` as the inner message when given.
    void FailNext(const QString& operation, const QString& errorType, int times = 1,
                  const QString& explanation = {});
    // The next call of loadComponentFromURL answers no document, as the suite does for a file its
    // filters refuse.
    void AnswerNoDocumentNext() { m_noDocumentNext = true; }
    // The suite dies: every object it handed out is dead (IsAlive false, calls raise
    // "com.sun.star.lang.DisposedException") until the next ServiceManager() starts it again, and the
    // documents it held are lost (files stay).
    void Die();
    // How many times ServiceManager() was reached successfully.
    int Starts() const { return m_starts; }
    // Start(waiting) takes that long while the suite does not run yet, as the real suite's first start
    // does; 0 (the default) answers at once.
    void SetStartDelay(int milliseconds) { m_startDelayMs = milliseconds; }
    // Start(waiting) goes on waiting until `ready` answers true, however long that takes on a busy
    // machine (a minute at most, so that a test gone wrong ends): a test waits for what it watches
    // rather than for a time.
    void SetStartWhen(std::function<bool()> ready) { m_startWhen = std::move(ready); }
    // Whether the suite runs: reached once and not dead since.
    bool Running() const { return m_starts > 0 && !m_dead; }

    // --- documents
    // The documents the suite holds, in the order they were made (disposed ones included).
    QList<std::shared_ptr<OfficeFake::Document>> Documents() const { return m_documents; }
    // The document behind a reference (a document, or any object inside one); null otherwise.
    std::shared_ptr<OfficeFake::Document> DocumentOf(const TOfficeRef& object) const;
    // A new document held by the suite (no call recorded), for fixtures: "swriter", "scalc"...
    std::shared_ptr<OfficeFake::Document> NewDocument(const QString& factory);
    // A document as a fixture file at `path` (the native format unless `filter` is given).
    static void WriteDocument(const OfficeFake::Document& document, const QString& path,
                              const QString& filter = {});
    // A stored file read back, for assertions; null when missing or not a file of this suite.
    static std::shared_ptr<OfficeFake::Document> ReadDocument(const QString& path);
    // The filter a stored file was written with (empty for the native format).
    static QString FilterOf(const QString& path);

    // --- IOfficeSuite
    TOfficeRef ServiceManager() override;
    bool Start(const std::function<bool()>& waiting) override;
    bool IsAlive(const TOfficeRef& object) override;
    TOfficeRef CreateInstance(const TOfficeRef& factory, const QString& serviceName) override;
    TOfficeRef LoadComponentFromURL(const TOfficeRef& desktop, const QString& url, const QString& targetFrame,
                                    int searchFlags, const TOfficeProperties& arguments) override;
    void Store(const TOfficeRef& document) override;
    void StoreAsURL(const TOfficeRef& document, const QString& url,
                    const TOfficeProperties& arguments) override;
    void StoreToURL(const TOfficeRef& document, const QString& url,
                    const TOfficeProperties& arguments) override;
    void Dispose(const TOfficeRef& object) override;
    void SetPrinter(const TOfficeRef& document, const TOfficeProperties& printer) override;
    void Print(const TOfficeRef& document, const TOfficeProperties& options) override;
    TOfficeRef GetDocumentProperties(const TOfficeRef& document) override;
    TOfficeRef GetStyleFamilies(const TOfficeRef& document) override;
    TOfficeRef GetText(const TOfficeRef& object) override;
    TOfficeRef CreateTextCursor(const TOfficeRef& text) override;
    void InsertString(const TOfficeRef& text, const TOfficeRef& cursor, const QString& string,
                      bool absorb) override;
    void InsertControlCharacter(const TOfficeRef& text, const TOfficeRef& cursor, int character,
                                bool absorb) override;
    void InsertTextContent(const TOfficeRef& text, const TOfficeRef& cursor, const TOfficeRef& content,
                           bool absorb) override;
    QString GetString(const TOfficeRef& text) override;
    void SetString(const TOfficeRef& text, const QString& string) override;
    TOfficeRef GetTextTables(const TOfficeRef& document) override;
    TOfficeRef GetTextFieldMasters(const TOfficeRef& document) override;
    TOfficeRef GetGraphicObjects(const TOfficeRef& document) override;
    TOfficeRef GetTextFields(const TOfficeRef& document) override;
    QStringList GetElementNames(const TOfficeRef& collection) override;
    TOfficeRef GetByName(const TOfficeRef& collection, const QString& name) override;
    TOfficeRef GetByIndex(const TOfficeRef& collection, int index) override;
    int GetCount(const TOfficeRef& collection) override;
    void Refresh(const TOfficeRef& object) override;
    void SetName(const TOfficeRef& object, const QString& name) override;
    void InitializeTable(const TOfficeRef& table, int rows, int columns) override;
    TOfficeRef GetCellByName(const TOfficeRef& table, const QString& cellName) override;
    TOfficeRef GetRows(const TOfficeRef& tableOrRange) override;
    TOfficeRef GetColumns(const TOfficeRef& range) override;
    void InsertByIndex(const TOfficeRef& rowsOrColumns, int index, int count) override;
    void RemoveByIndex(const TOfficeRef& rowsOrColumns, int index, int count) override;
    void AttachTextFieldMaster(const TOfficeRef& field, const TOfficeRef& master) override;
    QStringList GetPropertyNames(const TOfficeRef& object) override;
    QVariant GetPropertyValue(const TOfficeRef& object, const QString& name) override;
    void SetPropertyValue(const TOfficeRef& object, const QString& name, const QVariant& value) override;
    QList<TOfficeRef> GetByNames(const TOfficeRef& collection, const QStringList& names) override;
    QVariantList GetPropertyValues(const QList<TOfficeRef>& objects, const QString& name) override;
    void SetPropertyValues(const QList<TOfficeRef>& objects, const QString& name,
                           const QVariantList& values) override;
    TOfficeRef GetSheets(const TOfficeRef& document) override;
    TOfficeRef GetNamedRanges(const TOfficeRef& document) override;
    QString GetNamedRangeContent(const TOfficeRef& namedRange) override;
    TOfficeRef GetCellRangeByName(const TOfficeRef& sheetOrRange, const QString& name) override;
    TOfficeRef GetCellByPosition(const TOfficeRef& sheetOrRange, int column, int row) override;
    QString GetFormula(const TOfficeRef& cell) override;
    void SetFormula(const TOfficeRef& cell, const QString& formula) override;
    QString GetAnnotation(const TOfficeRef& cell) override;
    QList<QVariantList> GetDataArray(const TOfficeRef& tableOrRange) override;
    void SetDataArray(const TOfficeRef& tableOrRange, const QList<QVariantList>& rows) override;
    TOfficeRef GetCellRangeByPosition(const TOfficeRef& sheetOrRange, int left, int top, int right,
                                      int bottom) override;
    QList<QStringList> GetFormulaArray(const TOfficeRef& range) override;
    void SetFormulaArray(const TOfficeRef& range, const QList<QStringList>& formulas) override;
    QString GetSubstituteVariableValue(const TOfficeRef& pathSubstitution, const QString& variable) override;

    struct Impl; // the objects handed out, defined with the suite

    // An object as the log names it: "table(Name)", "master(Team.Points)", "cell(T.B2)"...
    static QString Describe(const TOfficeRef& object);

private:
    void Record(const QString& operation, const QStringList& arguments,
                const TOfficeProperties& properties = {});
    // A call that stands for many steps (GetByNames...) is recorded, and fails when told, as one; its
    // steps, the suite's single operations, are neither recorded nor made to fail.
    template <class Steps>
    auto AsOneCall(const QString& operation, const QStringList& arguments, Steps&& steps);
    void Check(const QList<const TOfficeRef*>& objects);
    std::shared_ptr<OfficeFake::Document> Load(const QString& url, const TOfficeProperties& arguments);
    TOfficeRef Element(const TOfficeRef& collection, const QString& name);
    void WriteTo(const TOfficeRef& document, const QString& url, const TOfficeProperties& arguments,
                 bool adopt);

    struct Failure {
        QString ErrorType, Explanation;
        int Times = 0;
    };
    QList<OfficeFake::Call> m_log;
    QHash<QString, Failure> m_failures;
    QList<std::shared_ptr<OfficeFake::Document>> m_documents;
    // The cell ranges handed out: the real suite moves and grows them when rows are inserted.
    QList<std::weak_ptr<TOfficeObject>> m_ranges;
    quint64 m_serial = 0;
    int m_generation = 0;
    bool m_dead = false;
    bool m_noDocumentNext = false;
    int m_starts = 0;
    int m_startDelayMs = 0;
    std::function<bool()> m_startWhen;
    bool m_inOneCall = false;
};
