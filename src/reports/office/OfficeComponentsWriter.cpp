// The text document component of OfficeComponents.
#include "reports/office/OfficeComponents.h"

#include "reports/office/OfficeComponentsInternal.h"

#include "platform/SysUtils.h"

#include <algorithm>

namespace {

// Fills in a text document through Suite(): text at a running cursor, user fields, graphics and
// tables. The passes over fields, graphics and table cells share one pattern: the current value is
// read, handed to the caller's action by reference, and written back when the action changed it.
// PerformTableTextAction works on a table as one block and turns to the cell-by-cell pass when the
// suite refuses the block. m_cursor is made on first use and serves the insertions into the body
// until ResetDocumentState drops it. Table rows and columns are counted from 1 towards callers and
// from 0 in the blocks held in memory.
const QString kUserMaster = QStringLiteral("com.sun.star.text.FieldMaster.User");
const QString kContent = QStringLiteral("Content");
const QString kIsExpression = QStringLiteral("IsExpression");
const QString kValue = QStringLiteral("Value");
// Text-table cells are named by one letter: "A".."Z", then "a".."z".
constexpr int kMaxTableColumns = 52;

// The rows a table of `existing` rows lacks for rowCount data rows from startingRow (counted from 1).
int missingRows(int existing, int startingRow, int rowCount) {
    // The bracket is the number of rows from startingRow to the table's end. With 5 rows and
    // startingRow 3 there are 3, so 7 data rows lack 4. For 2 data rows the difference is -1 and
    // becomes 0: a table with rows to spare is never cut down.
    return std::max(0, rowCount - (existing - startingRow + 1));
}

// The refusal is known only by its message, which holds the suite's exception type and must match
// in full. Any other message makes CopyCellAttributes raise the error again.
bool IsReadOnlyRefusal(const EOfficeCallError& error) {
    return error.Message() == QLatin1String("com.sun.star.beans.PropertyVetoException") ||
           error.Message() == QLatin1String("com.sun.star.beans.UnknownPropertyException");
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Text documents

TOfficeWriter::TOfficeWriter(QObject* owner) : TOfficeDocument(owner) {
    SetDocumentType(dtWriter);
}

// The base setter runs only for a name that differs, so giving the present name again has no
// effect.
void TOfficeWriter::SetFileName(const QString& value) {
    if (value != FileName()) TOfficeDocument::SetFileName(value);
}

// The cursor belongs to one document's text. Once it is dropped, the next GetTextCursor makes one
// in the text of the document held then; a cursor kept across documents would point into the wrong
// text.
void TOfficeWriter::ResetDocumentState() {
    m_cursor.reset();
}

// The document is checked on every call, also when the cursor already exists, so the insert
// methods that begin here need no check of their own.
TOfficeRef TOfficeWriter::GetTextCursor() {
    CheckDocument();
    if (!m_cursor) m_cursor = Suite().CreateTextCursor(Suite().GetText(Document()));
    return m_cursor;
}

void TOfficeWriter::InsertText(const QString& text) {
    const TOfficeRef cursor = GetTextCursor();
    // The last argument is the suite's absorb flag: false inserts at the cursor without replacing
    // what the cursor spans.
    Suite().InsertString(Suite().GetText(Document()), cursor, text, false);
}

// A break follows each line, the last one too, so whatever is inserted next starts on a line of
// its own.
void TOfficeWriter::InsertMultiLineText(const QStringList& lines) {
    for (const QString& line : lines) {
        InsertText(line);
        InsertLineBreak();
    }
}

void TOfficeWriter::InsertLineBreak() {
    const TOfficeRef cursor = GetTextCursor();
    // 1 is the suite's control character for a line break, which stays within the paragraph.
    Suite().InsertControlCharacter(Suite().GetText(Document()), cursor, 1, false);
}

void TOfficeWriter::InsertField(const TOfficeRef& userField) {
    const TOfficeRef cursor = GetTextCursor();
    Suite().InsertTextContent(Suite().GetText(Document()), cursor, userField, false);
}

TOfficeRef TOfficeWriter::InsertTextTable(const QString& tableName, int rows, int columns) {
    const TOfficeRef cursor = GetTextCursor();
    TOfficeRef table = Suite().CreateInstance(Document(), QStringLiteral("com.sun.star.text.TextTable"));
    if (!tableName.isEmpty()) Suite().SetName(table, tableName);
    // The size has to be set before the table goes into the text. Counts of 0 or less are raised
    // to 1, so the table has at least one cell.
    Suite().InitializeTable(table, std::max(rows, 1), std::max(columns, 1));
    Suite().InsertTextContent(Suite().GetText(Document()), cursor, table, false);
    return table;
}

// The names are added to what the list already holds; a caller who wants only this document's
// tables passes an empty list.
void TOfficeWriter::GetTextTables(QStringList& list) {
    CheckDocument();
    list.append(Suite().GetElementNames(Suite().GetTextTables(Document())));
}

int TOfficeWriter::GetTableCount() {
    QStringList names;
    GetTextTables(names);
    return static_cast<int>(names.size());
}

QString TOfficeWriter::GetTableNameByIndex(int index) {
    QStringList names;
    GetTextTables(names);
    // The index counts from 0, unlike table rows and columns, and must be checked before names.at,
    // which may not be given one out of range.
    if (index < 0 || index >= names.size()) RaiseListIndexError(index);
    return names.at(index);
}

// Row 3, column 2 is cell "B3". A column without a letter, a row below 1 and a cell the suite does
// not find all give an empty reference, which the column loops here take as the end of a row.
TOfficeRef TOfficeWriter::GetCellByRowCol(const TOfficeRef& table, int row, int col) {
    const QString letter = OfficeComponents::ColumnLetter(col);
    if (letter.isEmpty() || row < 1) return {};
    return GetCellByName(table, letter + QString::number(row));
}

TOfficeRef TOfficeWriter::GetCellByName(const TOfficeRef& table, const QString& cellName) {
    // A refused call becomes an empty reference, because asking for one cell too many is how the
    // loops find a row's end. Exceptions of other kinds still reach the caller.
    try {
        return Suite().GetCellByName(table, cellName);
    } catch (const EOfficeCallError&) {
        return {};
    }
}

QString TOfficeWriter::GetCellText(const TOfficeRef& cell) {
    return Suite().GetString(Suite().GetText(cell));
}

// Adds to the cell's text: nothing is cleared first, unlike in WriteTextToCell, and line breaks
// get no special handling.
void TOfficeWriter::SetCellText(const TOfficeRef& cell, const QString& text) {
    const TOfficeRef cellText = Suite().GetText(cell);
    Suite().InsertString(cellText, Suite().CreateTextCursor(cellText), text, false);
}

// Replaces the cell's text, turning each "\r\n" into a line break. "a\r\n\r\nb" splits into "a",
// an empty piece and "b", giving two breaks with nothing between them. An empty text just leaves
// the cell cleared. A lone "\n" or "\r" is not split on.
void TOfficeWriter::WriteTextToCell(const TOfficeRef& cell, const QString& text) {
    const TOfficeRef cellText = Suite().GetText(cell);
    Suite().SetString(cellText, QString());
    const TOfficeRef cursor = Suite().CreateTextCursor(cellText);
    // The breaks go into the cell's own text: the suite refuses a cursor of another text.
    const QStringList pieces = text.split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0) Suite().InsertControlCharacter(cellText, cursor, 1, false);
        if (!pieces[i].isEmpty()) Suite().InsertString(cellText, cursor, pieces[i], false);
    }
}

void TOfficeWriter::WriteFieldToCell(const TOfficeRef& cell, const TOfficeRef& userField) {
    const TOfficeRef cellText = Suite().GetText(cell);
    // The cell's text serves as its own position, so no cursor is needed, and with false its
    // present content is not replaced.
    Suite().InsertTextContent(cellText, cellText, userField, false);
}

void TOfficeWriter::CopyCellAttributes(const TOfficeRef& sourceCell, const TOfficeRef& destCell) {
    for (const QString& name : Suite().GetPropertyNames(sourceCell)) {
        const QVariant value = Suite().GetPropertyValue(sourceCell, name);
        // Only the write is guarded: an error while reading the source cell ends the copy, with
        // the properties before it already set.
        try {
            Suite().SetPropertyValue(destCell, name, value);
        } catch (const EOfficeCallError& error) {
            // A cell's read-only properties (its name) cannot be copied, only the rest.
            if (!IsReadOnlyRefusal(error)) throw;
        }
    }
}

// Only the plain string travels, not its type or any fields, and it is added to what the
// destination cell already holds, as SetCellText does.
void TOfficeWriter::CopyCellContent(const TOfficeRef& sourceCell, const TOfficeRef& destCell) {
    SetCellText(destCell, GetCellText(sourceCell));
}

void TOfficeWriter::CopyRowContent(const TOfficeRef& table, int sourceIndex, int destIndex) {
    // The loop has no column count and stops at the first column missing from either row. It ends
    // in any case, since columns past the last letter give an empty reference.
    for (int col = 1;; ++col) {
        const TOfficeRef source = GetCellByRowCol(table, sourceIndex, col);
        if (!source) break;
        const TOfficeRef dest = GetCellByRowCol(table, destIndex, col);
        if (!dest) break;
        CopyCellContent(source, dest);
    }
}

// Adds one line per property to the list. All three parts go into a single arg call, so a percent
// sign inside a name or value is not taken for a place marker.
void TOfficeWriter::GetCellAttributes(const TOfficeRef& sourceCell, QStringList& list) {
    const QString cellName = Suite().GetPropertyValue(sourceCell, QStringLiteral("CellName")).toString();
    for (const QString& name : Suite().GetPropertyNames(sourceCell))
        list << QStringLiteral("%1: %2 = %3")
                    .arg(cellName, name,
                         OfficeComponentsInternal::PropertyValueText(
                             Suite().GetPropertyValue(sourceCell, name)));
}

void TOfficeWriter::GetCellTextAttributes(const TOfficeRef& sourceCell, QStringList& list) {
    const QString prefix =
        Suite().GetPropertyValue(sourceCell, QStringLiteral("CellName")).toString() + QStringLiteral(":Text");
    // The properties come from a cursor in the cell's text, so they describe its characters and
    // paragraphs rather than the cell; ":Text" after the cell's name tells these lines from those
    // of GetCellAttributes.
    const TOfficeRef cursor = Suite().CreateTextCursor(Suite().GetText(sourceCell));
    for (const QString& name : Suite().GetPropertyNames(cursor))
        list << QStringLiteral("%1: %2 = %3")
                    .arg(prefix, name,
                         OfficeComponentsInternal::PropertyValueText(Suite().GetPropertyValue(cursor, name)));
}

void TOfficeWriter::SetCellBkColor(const TOfficeRef& cell, quint32 color) {
    Suite().SetPropertyValue(cell, QStringLiteral("BackColor"), OfficeComponents::ColorToOfficeColor(color));
}

void TOfficeWriter::SetTableRows(const QString& tableName, int startingRow, int rowCount) {
    CheckDocument();
    const TOfficeRef table = FindTextTable(tableName);
    if (!table) return;
    // A count of 0 removes the whole table from the document, its heading rows included. Callers
    // must not use a reference to it afterwards.
    if (rowCount == 0) {
        Suite().Dispose(table);
        return;
    }
    const TOfficeRef rows = Suite().GetRows(table);
    // startingRow counts from 1 and is the first data row: new rows are inserted after it.
    if (const int missing = missingRows(Suite().GetCount(rows), startingRow, rowCount))
        Suite().InsertByIndex(rows, startingRow, missing);
}

void TOfficeWriter::RemoveTableRows(const QString& tableName, int startingRow, int rowCount) {
    CheckDocument();
    if (rowCount <= 0) return;
    const TOfficeRef table = FindTextTable(tableName);
    if (!table) return;
    // The suite counts rows from 0: startingRow 3 with rowCount 2 removes indexes 2 and 3, the
    // table's third and fourth rows.
    Suite().RemoveByIndex(Suite().GetRows(table), startingRow - 1, rowCount);
}

// A table the document does not have gives an empty reference, which the table methods here take
// as nothing to do. A template may therefore leave a table out.
TOfficeRef TOfficeWriter::FindTextTable(const QString& tableName) {
    try {
        return Suite().GetByName(Suite().GetTextTables(Document()), tableName);
    } catch (const EOfficeCallError&) {
        return {};
    }
}

void TOfficeWriter::PerformTableCellAction(const TTableCellTextEvent& action, const QString& tableName,
                                           int startingRow, int rowCount) {
    // The rows must be in place before the pass, which reads the table's row count once and does
    // not grow it. The table is looked up again afterwards, since SetTableRows returns no
    // reference.
    SetTableRows(tableName, startingRow, rowCount);
    if (rowCount == 0) return;
    if (const TOfficeRef table = FindTextTable(tableName))
        PassTableCells(action, table, tableName, startingRow);
}

void TOfficeWriter::PassTableCells(const TTableCellTextEvent& action, const TOfficeRef& table,
                                   const QString& tableName, int startingRow) {
    // The pass runs to the table's last row, not for rowCount rows, so rows below the data reach
    // the action too. Its row number counts from the first data row: with startingRow 3, table row
    // 5 is passed as 3.
    const int tableRows = Suite().GetCount(Suite().GetRows(table));
    for (int k = 0; startingRow + k <= tableRows; ++k) {
        for (int col = 1;; ++col) {
            const TOfficeRef cell = GetCellByRowCol(table, startingRow + k, col);
            // The end is sought in each row anew, as rows with merged or split cells can differ in
            // length.
            if (!cell) break;
            const QString before = GetCellText(cell);
            QString text = before;
            if (action) action(cell, tableName, k + 1, col, text);
            // Only changed cells are rewritten, because WriteTextToCell clears the cell and would
            // reduce an untouched one to plain text.
            if (text != before) WriteTextToCell(cell, text);
        }
    }
}

// Gives the table twice in the same shape: values as the suite holds them, for writing back, and
// texts as the cells show them, for the action. On false neither list has been filled, and the
// caller has to go cell by cell.
bool TOfficeWriter::ReadTableBlock(const TOfficeRef& table, QList<QVariantList>& values,
                                   QList<QStringList>& texts) {
    try {
        values = Suite().GetDataArray(table);
    } catch (const EOfficeCallError& error) {
        // the suite's refusal of a table with merged or split cells; a suite gone raises its own kind
        if (error.Message() != QLatin1String("com.sun.star.uno.RuntimeException")) throw;
        return false;
    }
    texts.clear();
    for (int r = 0; r < values.size(); ++r) {
        // cells are named up to column 52, as the cell-by-cell pass reaches them
        values[r] = values[r].mid(0, kMaxTableColumns);
        QStringList row;
        for (int c = 0; c < values[r].size(); ++c) {
            const QVariant& value = values[r][c];
            // A value that is not a string, such as a number, is asked for as its cell shows it,
            // at the cost of further calls for that cell.
            row << (value.typeId() == QMetaType::QString ? value.toString()
                                                         : GetCellText(GetCellByRowCol(table, r + 1, c + 1)));
        }
        texts << row;
    }
    return true;
}

bool TOfficeWriter::GetTableTexts(const TOfficeRef& table, QList<QStringList>& texts) {
    QList<QVariantList> values;
    return ReadTableBlock(table, values, texts);
}

// Does the work of PerformTableCellAction with far fewer calls, its action getting texts without
// cells. Texts are fitted to their cells only when fitFromRow, counted from 1, is above 0, and
// only when the table could be read as a block.
void TOfficeWriter::PerformTableTextAction(const TTableTextEvent& action, const QString& tableName,
                                           int startingRow, int rowCount, int fitFromRow) {
    CheckDocument();
    // Every call crosses to the suite's process: the table is looked up once and read once, and the
    // rows it grows by are known to be empty.
    const TOfficeRef table = FindTextTable(tableName);
    if (!table) return;
    if (rowCount == 0) {
        Suite().Dispose(table);
        return;
    }
    QList<QVariantList> values;
    QList<QStringList> texts;
    if (!ReadTableBlock(table, values, texts)) {
        SetTableRows(tableName, startingRow, rowCount);
        // Wraps the action to suit the cell-by-cell pass, which also hands over the cell; that
        // argument is dropped here.
        PassTableCells(
            [&action](const TOfficeRef&, const QString& name, int rowIndex, int colIndex, QString& text) {
                if (action) action(name, rowIndex, colIndex, text);
            },
            table, tableName, startingRow);
        return;
    }
    // As SetTableRows grows it: the missing rows go in after the first data row.
    if (const int missing = missingRows(static_cast<int>(texts.size()), startingRow, rowCount)) {
        Suite().InsertByIndex(Suite().GetRows(table), startingRow, missing);
        const qsizetype columns = texts.first().size();
        // The lists in memory must grow at the same place as the table, or later rows would be
        // written to the wrong cells. A table of 2 rows with startingRow 2 and rowCount 4 lacks 3:
        // they go in at index 2 and become table rows 3 to 5.
        const qsizetype at = std::clamp<qsizetype>(startingRow, 0, texts.size());
        texts.insert(at, missing, QStringList(columns, QString()));
        values.insert(at, missing, QVariantList(columns, QString()));
    }
    // Only the rectangle around the changed cells is written; the unchanged cells inside it get their
    // own values back.
    OfficeComponentsInternal::TChangedBlock bounds;
    // The action edits this copy, while texts keeps what was read, so the two can be compared cell
    // by cell.
    QList<QStringList> changed = texts;
    for (int r = std::max(startingRow - 1, 0); r < changed.size(); ++r) {
        for (int c = 0; c < changed[r].size(); ++c) {
            // r counts from 0 and the action's rows from 1 at the first data row: with startingRow
            // 2, r = 1 is passed as row 1.
            if (action) action(tableName, r - startingRow + 2, c + 1, changed[r][c]);
            if (changed[r][c] == texts[r][c]) continue;
            bounds.Include(r, c);
        }
    }
    // the texts fitted to their cells as they stand, whether or not the pass changed them
    if (bounds.Empty()) {
        if (fitFromRow > 0) FitTableTexts(table, changed, fitFromRow);
        return;
    }
    QList<QVariantList> block;
    // Texts with "\r\n" go in with the block too, and are then written again by WriteTextToCell,
    // which makes real line breaks of them. That has to follow the block, which would overwrite
    // them.
    QList<std::pair<int, int>> withBreaks;
    for (int r = bounds.Top; r <= bounds.Bottom; ++r) {
        QVariantList row;
        for (int c = bounds.Left; c <= bounds.Right; ++c) {
            const bool isChanged = changed[r][c] != texts[r][c];
            // An unchanged cell gets back its value, not its shown text, so a number stays a
            // number.
            row << (isChanged ? QVariant(changed[r][c]) : values[r][c]);
            if (isChanged && changed[r][c].contains(QLatin1String("\r\n"))) withBreaks.append({r, c});
        }
        block << row;
    }
    // The named range must have exactly the block's rows and columns. Top 1, Left 0, Bottom 3 and
    // Right 2 give "A2:C4".
    const QString blockName =
        OfficeComponents::ColumnLetter(bounds.Left + 1) + QString::number(bounds.Top + 1) + u':' +
        OfficeComponents::ColumnLetter(bounds.Right + 1) + QString::number(bounds.Bottom + 1);
    Suite().SetDataArray(Suite().GetCellRangeByName(table, blockName), block);
    for (const auto& [r, c] : withBreaks)
        WriteTextToCell(GetCellByRowCol(table, r + 1, c + 1), changed[r][c]);
    // Fitting comes last because it rewrites some texts in a smaller type; the block written after
    // it would replace them.
    if (fitFromRow > 0) FitTableTexts(table, changed, fitFromRow);
}

bool TOfficeWriter::FindUserFieldMaster(const QString& fieldName, TOfficeRef& fieldMaster) {
    CheckDocument();
    // Emptied first, so that a caller who gets false never holds a master from an earlier search.
    fieldMaster.reset();
    const TOfficeRef masters = Suite().GetTextFieldMasters(Document());
    for (const QString& name : Suite().GetElementNames(masters)) {
        // The field's own name may hold points: everything after the prefix and its point is the name.
        if (name.size() > kUserMaster.size() && name.startsWith(kUserMaster, Qt::CaseInsensitive) &&
            name.at(kUserMaster.size()) == u'.' &&
            name.mid(kUserMaster.size() + 1).compare(fieldName, Qt::CaseInsensitive) == 0) {
            // Fetched by the name as the suite lists it, since fieldName may differ from it in
            // case.
            fieldMaster = Suite().GetByName(masters, name);
            return true;
        }
    }
    return false;
}

// Returns a field only when its master had to be made; the field is not yet in the text, and the
// caller places it with InsertField or WriteFieldToCell. If the master exists, only its content is
// set and the result is empty.
TOfficeRef TOfficeWriter::InsertUserField(const QString& fieldName, const QVariant& defaultValue) {
    TOfficeRef result;
    TOfficeRef master;
    if (FindUserFieldMaster(fieldName, master)) {
        Suite().SetPropertyValue(master, kContent, OfficeComponents::VariantToText(defaultValue));
    } else {
        TOfficeRef field =
            Suite().CreateInstance(Document(), QStringLiteral("com.sun.star.text.TextField.User"));
        master = Suite().CreateInstance(Document(), kUserMaster);
        Suite().SetPropertyValue(master, QStringLiteral("Name"), fieldName);
        Suite().SetPropertyValue(master, kContent, OfficeComponents::VariantToText(defaultValue));
        // A user field shows its master's content, so the two must be joined before the field is
        // inserted anywhere.
        Suite().AttachTextFieldMaster(field, master);
        result = std::move(field);
    }
    RefreshTextFields();
    return result;
}

void TOfficeWriter::ClearUserFields() {
    CheckDocument();
    const TOfficeRef masters = Suite().GetTextFieldMasters(Document());
    QStringList removedNames;
    // Each removal changes the collection: scan it again from the start. A master still listed after
    // its removal is passed over, so a suite that keeps it cannot hold the scan forever.
    for (bool removed = true; removed;) {
        removed = false;
        for (const QString& name : Suite().GetElementNames(masters)) {
            if (name.startsWith(kUserMaster, Qt::CaseInsensitive) && !removedNames.contains(name)) {
                Suite().Dispose(Suite().GetByName(masters, name));
                removedNames << name;
                removed = true;
                break;
            }
        }
    }
    if (!removedNames.isEmpty()) RefreshTextFields();
}

// Fields already in the text may go on showing their old content until the suite is told to
// refresh them. Methods that change several fields do this once, at the end.
void TOfficeWriter::RefreshTextFields() {
    CheckDocument();
    Suite().Refresh(Suite().GetTextFields(Document()));
}

// False stands for an empty name as well as for any failure on the way, and userFieldValue then
// keeps what the caller had in it.
bool TOfficeWriter::GetUserFieldValue(const QString& userFieldName, QVariant& userFieldValue) {
    if (userFieldName.isEmpty()) return false;
    try {
        CheckDocument();
        const TOfficeRef master =
            Suite().GetByName(Suite().GetTextFieldMasters(Document()), kUserMaster + u'.' + userFieldName);
        userFieldValue = Suite().GetPropertyValue(master, kContent);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

bool TOfficeWriter::SetUserFieldValue(const QString& userFieldName, const QVariant& value) {
    bool written = false;
    try {
        CheckDocument();
        const TOfficeRef master =
            Suite().GetByName(Suite().GetTextFieldMasters(Document()), kUserMaster + u'.' + userFieldName);
        // A field's content is text to the suite: a number or a date is written as the report shows it.
        Suite().SetPropertyValue(master, kContent, OfficeComponents::VariantToText(value));
        written = true;
    } catch (const Exception&) {
        written = false;
    }
    // Runs whether or not the write succeeded, and outside the try, so an error raised here does
    // reach the caller.
    RefreshTextFields();
    return written;
}

void TOfficeWriter::PerformTextFieldsAction(const TUserFieldEvent& action, const QString& fieldTypeFilter) {
    CheckDocument();
    const TOfficeRef masters = Suite().GetTextFieldMasters(Document());
    QStringList names;
    // The filter is a prefix without its closing point, compared without regard to case. The
    // action gets what follows that point: "com.sun.star.text.FieldMaster.User.City" becomes
    // "City".
    for (const QString& name : Suite().GetElementNames(masters))
        if (name.left(fieldTypeFilter.size()).compare(fieldTypeFilter, Qt::CaseInsensitive) == 0)
            names << name;
    if (names.isEmpty()) return;
    // A template holds a hundred fields and every call crosses to the suite's process: the masters are
    // found, read and written back in one call each.
    const QList<TOfficeRef> found = Suite().GetByNames(masters, names);
    const QVariantList contents = Suite().GetPropertyValues(found, kContent);
    QList<TOfficeRef> changed;
    QVariantList changedValues;
    // names, found and contents run in step, one index for one field. A content missing from the
    // answer is read as an invalid value.
    for (qsizetype i = 0; i < found.size(); ++i) {
        QVariant value = contents.value(i);
        if (action) action(found[i], names[i].mid(fieldTypeFilter.size() + 1), value);
        if (!OfficeComponentsInternal::Changed(contents.value(i), value)) continue;
        changed << found[i];
        changedValues << value;
    }
    if (changed.isEmpty()) return;
    WriteUserFieldValues(changed, changedValues);
    RefreshTextFields();
}

void TOfficeWriter::WriteUserFieldValues(const QList<TOfficeRef>& fieldMasters, const QVariantList& values) {
    // A field the document declares as a number or a date (an expression) shows a date through its own
    // format, in the document's language and to the minute the template chose: it takes the date's
    // value. Written as text, the date would read as a formula there. Such a field given no date turns
    // into a text field and shows nothing, rather than a date of the year 1899.
    QList<qsizetype> dated;
    QList<TOfficeRef> datedMasters;
    for (qsizetype i = 0; i < values.size(); ++i)
        if (values[i].metaType() == QMetaType::fromType<TOfficeDateTime>()) {
            dated << i;
            datedMasters << fieldMasters[i];
        }
    // Marks the fields that take a date's value; every other one is written as text in the last
    // loop.
    QList<bool> asValue(values.size(), false);
    QList<TOfficeRef> valued, undated;
    QVariantList dates;
    if (!dated.isEmpty()) {
        const QVariantList expressions = Suite().GetPropertyValues(datedMasters, kIsExpression);
        for (qsizetype d = 0; d < dated.size(); ++d) {
            if (!expressions.value(d).toBool()) continue;
            const TDateTime date = values[dated[d]].value<TOfficeDateTime>().Value;
            if (date == 0) {
                // Its mark stays false on purpose, so the field also gets its text below.
                undated << datedMasters[d];
                continue;
            }
            asValue[dated[d]] = true;
            valued << datedMasters[d];
            dates << date;
        }
    }
    // The order matters: these fields must stop being expressions before their content is written,
    // or the text would be read as a formula. For a plain text, a date and an empty date, the last
    // two in expression fields, the date goes to valued, the empty one to undated, and the first
    // and third to texts.
    if (!undated.isEmpty())
        Suite().SetPropertyValues(undated, kIsExpression, QVariantList(undated.size(), false));
    if (!valued.isEmpty()) Suite().SetPropertyValues(valued, kValue, dates);
    QList<TOfficeRef> texts;
    QVariantList contents;
    for (qsizetype i = 0; i < values.size(); ++i)
        if (!asValue[i]) {
            texts << fieldMasters[i];
            contents << OfficeComponents::VariantToText(values[i]);
        }
    if (!texts.isEmpty()) Suite().SetPropertyValues(texts, kContent, contents);
}

void TOfficeWriter::PerformGraphicObjectsAction(const TGraphicObjectEvent& action) {
    CheckDocument();
    const TOfficeRef graphics = Suite().GetGraphicObjects(Document());
    bool changed = false;
    for (const QString& name : Suite().GetElementNames(graphics)) {
        const TOfficeRef graphic = Suite().GetByName(graphics, name);
        // The action sees a file name, not the suite's URL, and the comparison is made on file
        // names. A graphic whose name comes back unchanged keeps its URL exactly as it was.
        const QString before = OfficeComponents::URLToFileName(
            Suite().GetPropertyValue(graphic, QStringLiteral("GraphicURL")).toString());
        const QString hyperLinkName =
            Suite().GetPropertyValue(graphic, QStringLiteral("HyperLinkName")).toString();
        QString fileName = before;
        if (action) action(graphic, hyperLinkName, fileName);
        if (fileName != before) {
            Suite().SetPropertyValue(graphic, QStringLiteral("GraphicURL"),
                                     OfficeComponents::FileNameToURL(fileName));
            changed = true;
        }
    }
    if (changed) RefreshTextFields();
}

// Runs the same pass as SetUserFieldsValues, with another handler: a value the handler alters is
// written to the document here as well.
void TOfficeWriter::GetUserFieldsValues() {
    if (OnGetUserFields) PerformTextFieldsAction(OnGetUserFields, kUserMaster);
}

void TOfficeWriter::SetUserFieldsValues() {
    if (OnSetUserFields) PerformTextFieldsAction(OnSetUserFields, kUserMaster);
}

// As with the fields, a file name changed by this handler replaces the graphic.
void TOfficeWriter::GetGraphicObjectsValues() {
    if (OnGetGraphicObjects) PerformGraphicObjectsAction(OnGetGraphicObjects);
}

void TOfficeWriter::SetGraphicObjectsValues() {
    if (OnSetGraphicObjects) PerformGraphicObjectsAction(OnSetGraphicObjects);
}

// Shares its pass with SetTableContent, so reading also grows the table to rowCount rows, removes
// it when rowCount is 0, and writes back texts the handler changes.
void TOfficeWriter::GetTableContent(const QString& tableName, int startingRow, int rowCount) {
    if (OnGetCellText) PerformTableCellAction(OnGetCellText, tableName, startingRow, rowCount);
}

// Without a handler nothing happens at all: the table is neither grown nor removed.
void TOfficeWriter::SetTableContent(const QString& tableName, int startingRow, int rowCount) {
    if (OnSetCellText) PerformTableCellAction(OnSetCellText, tableName, startingRow, rowCount);
}
