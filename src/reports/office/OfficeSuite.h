#pragma once

#include "platform/DateTime.h"
#include "platform/Exceptions.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

// One object living inside the office suite: a document, a text, a cursor, a text table, its rows,
// a cell, a field master, a text field, a graphic object, a sheet, a cell range, a named collection...
// What it is made of belongs to the implementation of IOfficeSuite that handed it out.
class TOfficeObject {
public:
    virtual ~TOfficeObject();
};
using TOfficeRef = std::shared_ptr<TOfficeObject>;
Q_DECLARE_METATYPE(TOfficeRef)

// A date-time handed to the office layer as such (a bare double would read as a number).
struct TOfficeDateTime {
    TDateTime Value = 0;
    bool operator==(const TOfficeDateTime& other) const { return Value == other.Value; }
};
Q_DECLARE_METATYPE(TOfficeDateTime)

// One entry of the suite's property arrays (Name, Value).
struct TOfficeProperty {
    QString Name;
    QVariant Value;
    bool operator==(const TOfficeProperty& other) const { return Name == other.Name && Value == other.Value; }
};
using TOfficeProperties = QList<TOfficeProperty>;

// The office layer's own errors, with the texts its callers show.
COURTLOG_DECLARE_EXCEPTION(EOfficeException, Exception)

// An error raised by the suite during a call. Its message is the suite's exception type name
// ("com.sun.star.io.IOException", "com.sun.star.lang.IllegalArgumentException"...), so callers can
// tell the kinds apart; the suite's own explanation, when it gave one, is the inner exception's
// message.
COURTLOG_DECLARE_EXCEPTION(EOfficeCallError, Exception)

// Every call the program makes into the office suite goes through this interface, one operation per
// call of the suite's object model, with the arguments the suite gets. Two implementations exist: the
// bridge to a running suite (OfficeUnoSuite) and an in-memory suite that records the calls and keeps
// small documents of its own, for tests (tests/reports/OfficeFakeSuite).
//
// Conventions of every operation:
// - A failing call raises EOfficeCallError (the bridge translates the suite's exceptions); a call on
//   an object that cannot do it (a cell asked for its rows) raises EOfficeCallError with
//   "com.sun.star.uno.RuntimeException".
// - Values are QVariants: invalid = empty, QVariant(nullptr) = Null, int/qint64/double/bool/QString,
//   TOfficeDateTime, or a TOfficeRef for an object; a text table's "TableColumnSeparators" are a list of
//   their positions. Property names are matched without regard to case.
// - Rows and columns counted by the suite are 0-based; cell names ("B3") are the suite's own.
class IOfficeSuite {
public:
    virtual ~IOfficeSuite();

    // --- connection
    // The suite's service manager; the bridge starts and reaches the suite here. Raises when the
    // suite cannot be reached (the message says why).
    virtual TOfficeRef ServiceManager() = 0;
    // Starts the suite when it does not answer yet, and waits for it as ServiceManager() does, but
    // calls `waiting` between its attempts to reach it (every few tens of milliseconds), so that the
    // caller can keep its windows painting and say why it waits. `waiting` answering false gives up:
    // the suite being started is stopped and Start answers false. True once the suite answers; a suite
    // that already answers is not waited for (`waiting` is not called). Raises what ServiceManager()
    // raises, the bounded wait's end included.
    virtual bool Start(const std::function<bool()>& waiting) = 0;
    // False once the object belongs to a suite that was closed or died (its bridge was disposed):
    // callers holding such objects connect again.
    virtual bool IsAlive(const TOfficeRef& object) = 0;
    // factory.createInstance(service): the service manager (desktop, reflection, path substitution) or
    // a text document ("com.sun.star.text.TextTable", "com.sun.star.text.TextField.User",
    // "com.sun.star.text.FieldMaster.User").
    virtual TOfficeRef CreateInstance(const TOfficeRef& factory, const QString& serviceName) = 0;

    // --- desktop and documents
    // desktop.loadComponentFromURL; null when the suite returns no document.
    virtual TOfficeRef LoadComponentFromURL(const TOfficeRef& desktop, const QString& url,
                                            const QString& targetFrame, int searchFlags,
                                            const TOfficeProperties& arguments) = 0;
    virtual void Store(const TOfficeRef& document) = 0;
    virtual void StoreAsURL(const TOfficeRef& document, const QString& url,
                            const TOfficeProperties& arguments) = 0;
    virtual void StoreToURL(const TOfficeRef& document, const QString& url,
                            const TOfficeProperties& arguments) = 0;
    virtual void Dispose(const TOfficeRef& object) = 0;
    virtual void SetPrinter(const TOfficeRef& document, const TOfficeProperties& printer) = 0;
    virtual void Print(const TOfficeRef& document, const TOfficeProperties& options) = 0;
    // document.StyleFamilies: a named collection of the style families ("PageStyles", "CellStyles"...),
    // each a named collection of styles, whose properties are read and written as any object's.
    virtual TOfficeRef GetStyleFamilies(const TOfficeRef& document) = 0;
    // The document's properties object (getDocumentProperties, else getDocumentInfo); its "Title" and
    // "Description" are read and written with GetPropertyValue/SetPropertyValue.
    virtual TOfficeRef GetDocumentProperties(const TOfficeRef& document) = 0;

    // --- texts (of a text document or of a table cell)
    // object.Text: the text of a document, or a cell as a text.
    virtual TOfficeRef GetText(const TOfficeRef& object) = 0;
    virtual TOfficeRef CreateTextCursor(const TOfficeRef& text) = 0;
    virtual void InsertString(const TOfficeRef& text, const TOfficeRef& cursor, const QString& string,
                              bool absorb) = 0;
    // Control character 1 is a line break.
    virtual void InsertControlCharacter(const TOfficeRef& text, const TOfficeRef& cursor, int character,
                                        bool absorb) = 0;
    // Places a text table or a text field; the cursor may be the text itself (at its end).
    virtual void InsertTextContent(const TOfficeRef& text, const TOfficeRef& cursor,
                                   const TOfficeRef& content, bool absorb) = 0;
    virtual QString GetString(const TOfficeRef& text) = 0;
    virtual void SetString(const TOfficeRef& text, const QString& string) = 0;

    // --- named collections of a text document
    virtual TOfficeRef GetTextTables(const TOfficeRef& document) = 0;
    virtual TOfficeRef GetTextFieldMasters(const TOfficeRef& document) = 0;
    virtual TOfficeRef GetGraphicObjects(const TOfficeRef& document) = 0;
    virtual TOfficeRef GetTextFields(const TOfficeRef& document) = 0;
    // Of any named or indexed collection (sheets, named ranges, the collections above).
    virtual QStringList GetElementNames(const TOfficeRef& collection) = 0;
    virtual TOfficeRef GetByName(const TOfficeRef& collection, const QString& name) = 0;
    virtual TOfficeRef GetByIndex(const TOfficeRef& collection, int index) = 0;
    // Rows, columns or any indexed collection.
    virtual int GetCount(const TOfficeRef& collection) = 0;
    // textFields.refresh().
    virtual void Refresh(const TOfficeRef& object) = 0;

    // --- text tables
    virtual void SetName(const TOfficeRef& object, const QString& name) = 0;
    virtual void InitializeTable(const TOfficeRef& table, int rows, int columns) = 0;
    virtual TOfficeRef GetCellByName(const TOfficeRef& table, const QString& cellName) = 0;
    // Rows of a text table, a sheet or a cell range; columns of a sheet or a cell range.
    virtual TOfficeRef GetRows(const TOfficeRef& tableOrRange) = 0;
    virtual TOfficeRef GetColumns(const TOfficeRef& range) = 0;
    virtual void InsertByIndex(const TOfficeRef& rowsOrColumns, int index, int count) = 0;
    virtual void RemoveByIndex(const TOfficeRef& rowsOrColumns, int index, int count) = 0;

    // --- fields
    virtual void AttachTextFieldMaster(const TOfficeRef& field, const TOfficeRef& master) = 0;

    // --- properties of any object ("Name", "Content", "BackColor", "CellBackColor", "GraphicURL",
    // "HyperLinkName", "CellName", "Title", "Description"...)
    virtual QStringList GetPropertyNames(const TOfficeRef& object) = 0;
    virtual QVariant GetPropertyValue(const TOfficeRef& object, const QString& name) = 0;
    virtual void SetPropertyValue(const TOfficeRef& object, const QString& name, const QVariant& value) = 0;

    // --- many objects of a collection, each step over all of them in one call (a document's user
    // field masters: found, their contents read, the changed ones written)
    // collection.getByName for every name, in order; a name the collection lacks raises as GetByName
    // does.
    virtual QList<TOfficeRef> GetByNames(const TOfficeRef& collection, const QStringList& names) = 0;
    // The named property of every object, in order.
    virtual QVariantList GetPropertyValues(const QList<TOfficeRef>& objects, const QString& name) = 0;
    // The named property of every object set to the value at its place (as many values as objects), in
    // order; the first refusal raises, the objects before it keep their new values.
    virtual void SetPropertyValues(const QList<TOfficeRef>& objects, const QString& name,
                                   const QVariantList& values) = 0;

    // --- spreadsheets
    virtual TOfficeRef GetSheets(const TOfficeRef& document) = 0;
    virtual TOfficeRef GetNamedRanges(const TOfficeRef& document) = 0;
    // namedRange.Content ("$Sheet1.$A$1:$C$4").
    virtual QString GetNamedRangeContent(const TOfficeRef& namedRange) = 0;
    virtual TOfficeRef GetCellRangeByName(const TOfficeRef& sheetOrRange, const QString& name) = 0;
    // Null when the position lies outside the range.
    virtual TOfficeRef GetCellByPosition(const TOfficeRef& sheetOrRange, int column, int row) = 0;
    virtual QString GetFormula(const TOfficeRef& cell) = 0;
    virtual void SetFormula(const TOfficeRef& cell, const QString& formula) = 0;
    // The text of the cell's comment; empty without one.
    virtual QString GetAnnotation(const TOfficeRef& cell) = 0;

    // --- blocks of cells, each read or written in one call: a text table as a whole, a block of one
    // (GetCellRangeByName on the table, "A2:D13"), a sheet's cell range
    // getDataArray: the cells row by row; a cell holding a number answers it as a double, any other
    // cell its text (a text table's cell as getString reads it).
    virtual QList<QVariantList> GetDataArray(const TOfficeRef& tableOrRange) = 0;
    // setDataArray: one value per cell of the block, row by row, the block's size exactly: a number
    // becomes the cell's number, a text replaces the cell's text. A text table with merged or split
    // cells refuses both ("com.sun.star.uno.RuntimeException").
    virtual void SetDataArray(const TOfficeRef& tableOrRange, const QList<QVariantList>& rows) = 0;

    // The block of a sheet or of a sheet's range by its place in it, columns and rows from 0; a block
    // that does not lie inside raises "com.sun.star.lang.IndexOutOfBoundsException".
    virtual TOfficeRef GetCellRangeByPosition(const TOfficeRef& sheetOrRange, int left, int top, int right,
                                              int bottom) = 0;
    // getFormulaArray / setFormulaArray of a sheet's range: every cell's formula row by row, as
    // GetFormula reads it and SetFormula writes it; the range's size exactly.
    virtual QList<QStringList> GetFormulaArray(const TOfficeRef& range) = 0;
    virtual void SetFormulaArray(const TOfficeRef& range, const QList<QStringList>& formulas) = 0;

    // --- paths
    virtual QString GetSubstituteVariableValue(const TOfficeRef& pathSubstitution,
                                               const QString& variable) = 0;
};

namespace OfficeSuite {

// The suite every office component talks to, process-wide. Until one is installed, the bridge to the
// installed suite (OfficeUnoSuite) is made on first use; it starts the suite only when first called.
// Tests install the recording suite; installing null goes back to the bridge.
IOfficeSuite& Current();
void Install(std::shared_ptr<IOfficeSuite> suite);

} // namespace OfficeSuite
