/*
 * Presents the records of a dataset as rows of a Qt table model and takes cell edits back into its
 * fields. Dataset events arrive through the link and refresh the remembered row count, inserted
 * row and current row, from which views are told what to repaint. The current row is read from the
 * active record; other rows come from a bounded cache of fetched buffers, which the fields are
 * pointed at for the length of one read. An edit first moves the dataset to its row, then enters
 * edit state, then writes the field. Rows count from 0 and record numbers from 1, and an inserted
 * row that is not stored yet shifts the rows after it.
 */
#include "platform/db/DataSetTableModel.h"

#include "platform/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"

#include <QtDebug>

namespace {

// Kinds a cell editor cannot take as text: only a field with its own text handler edits them.
bool EditsAsText(const TField* field) {
    if (field->OnSetText) return true;
    switch (field->DataType()) {
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
    case ftMemo:
    case ftGraphic:
    case ftFmtMemo:
    case ftParadoxOle:
    case ftDBaseOle:
    case ftTypedBinary:
    case ftCursor:
    case ftADT:
    case ftArray:
    case ftReference:
    case ftDataSet:
        return false;
    default:
        return true;
    }
}

} // namespace

void TDataSetTableModel::TLink::DataSetScrolled(int distance) {
    Q_UNUSED(distance);
    const int row = m_model.FindCurrentRow();
    if (row == m_model.m_currentRow) return;
    // Stored before the signal, so a slot that asks for this same row again finds it current and
    // SetCurrentRow returns at once.
    m_model.m_currentRow = row;
    emit m_model.currentRowChanged(row);
}

TDataSetTableModel::TDataSetTableModel(QObject* parent) : QAbstractTableModel(parent), m_link(*this) {}

// The link leaves its data source before the model's members go, and silently: the owner that
// connected to the model may be half destroyed by now.
TDataSetTableModel::~TDataSetTableModel() {
    blockSignals(true);
    m_link.SetDataSource(nullptr);
}

void TDataSetTableModel::SetDataSource(TDataSource* value) {
    m_link.SetDataSource(value);
    Reset();
}

void TDataSetTableModel::SetColumns(const QList<TColumn>& columns) {
    beginResetModel();
    m_columns = columns;
    // Resolved inside the reset, so no view sees new columns with the old fields. The cache can
    // stay, since it holds whole records and not cells.
    ResolveFields();
    endResetModel();
}

// Null for a column out of range and for one whose name matches no field of the open dataset, so
// callers have to test the result.
TField* TDataSetTableModel::ColumnField(int column) const {
    return column >= 0 && column < m_fields.size() ? m_fields[column].data() : nullptr;
}

int TDataSetTableModel::ColumnWidth(int column) const {
    int width = column >= 0 && column < m_columns.size() ? m_columns[column].Width : 0;
    if (width <= 0) {
        const TField* field = ColumnField(column);
        // Without a width of its own a column takes the field's display width up to 40: a field of
        // 100 gives 40, one of 1 gives 3, and a missing field also gives 3. A width set on the
        // column is not capped, only raised to 3.
        width = qMin(field ? field->DisplayWidth() : 0, 40);
    }
    return qMax(width, 3);
}

bool TDataSetTableModel::IsCheckBoxed(int column) const {
    if (column < 0 || column >= m_columns.size()) return false;
    if (m_columns[column].CheckBoxed) return true;
    const TField* field = ColumnField(column);
    return field && field->DataType() == ftBoolean;
}

bool TDataSetTableModel::SetCurrentRow(int row) {
    if (row == m_currentRow) return true;
    TDataSet* dataSet = DataSet();
    if (!m_link.Active() || row < 0 || row >= m_rows) return false;
    const bool moved = Report([&] {
        int recNo = RecNoOfRow(row);
        if (m_insertRow >= 0) {
            // leaving the inserted row posts it (or drops it when nothing was typed): the rows after
            // it keep their places only when it stays
            const int insertRow = m_insertRow;
            // Counted while the new record is still unstored, so a higher count after
            // CheckBrowseMode means that it was posted.
            const int count = dataSet->RecordCount();
            dataSet->CheckBrowseMode();
            // With 5 records and the inserted row at 2, row 4 shows record 4. If the insert is
            // posted, that record becomes number 5, which is row + 1; if it is dropped, it is
            // still number 4.
            if (dataSet->RecordCount() > count || row < insertRow) recNo = row + 1;
        }
        // m_currentRow is not set here: the events this move sends through the link update it, and
        // the lines below compare it with the row asked for.
        dataSet->SetRecNo(recNo);
    });
    // a refused move leaves the view on the row the dataset still has
    if (m_currentRow != row) emit currentRowChanged(m_currentRow);
    return moved && m_currentRow == row;
}

void TDataSetTableModel::Reset() {
    beginResetModel();
    DropCache();
    ResolveFields();
    m_rows = CountRows();
    // The order matters. FindInsertRow reads the previous inserted and current rows, and
    // FindCurrentRow needs the new inserted row.
    m_insertRow = FindInsertRow();
    m_currentRow = FindCurrentRow();
    endResetModel();
    // Sent after the reset has ended, when listeners can query the model again.
    emit currentRowChanged(m_currentRow);
}

void TDataSetTableModel::DataSetChanged() {
    DropCache();
    const int insertRow = FindInsertRow();
    // Comparing the count alone would miss a posted insert: 5 records and a new one make 6 rows,
    // and after posting there are 6 records. The inserted row going back to -1 shows the
    // difference.
    if (CountRows() != m_rows || insertRow != m_insertRow) {
        Reset();
        return;
    }
    if (m_rows > 0 && !m_columns.isEmpty())
        emit dataChanged(index(0, 0), index(m_rows - 1, int(m_columns.size()) - 1));
    const int row = FindCurrentRow();
    if (row == m_currentRow) return;
    m_currentRow = row;
    emit currentRowChanged(row);
}

void TDataSetTableModel::RecordChanged(TField* field) {
    // a change of the current record may be seen in others through lookup and calculated fields
    DropCache();
    if (m_currentRow < 0 || m_columns.isEmpty()) return;
    if (!field) {
        emit dataChanged(index(m_currentRow, 0), index(m_currentRow, int(m_columns.size()) - 1));
        return;
    }
    // The loop goes on after a match because several columns may show the same field.
    for (int column = 0; column < m_fields.size(); ++column)
        if (m_fields[column] == field)
            emit dataChanged(index(m_currentRow, column), index(m_currentRow, column));
}

void TDataSetTableModel::RecordRefreshed(const TBookmark& bookmark) {
    // Without an identity the bookmark cannot be matched to a cached record.
    if (!bookmark.Identity.isValid()) return;
    for (auto entry = m_cache.begin(); entry != m_cache.end(); ++entry) {
        if (entry->Buffer.Bookmark.Identity != bookmark.Identity) continue;
        // Copied first, because the entry is gone after the erase. The loop has to end there too,
        // as its iterator is no longer valid.
        const int recNo = entry->RecNo;
        m_index.remove(recNo);
        m_cache.erase(entry);
        // The reverse of RecNoOfRow: with the inserted row at 2, record 3 is shown in row 3 and
        // record 2 in row 1.
        const int row = m_insertRow >= 0 && recNo > m_insertRow ? recNo : recNo - 1;
        if (row >= 0 && row < m_rows && !m_columns.isEmpty())
            emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
        return;
    }
}

// Both go together, since m_index holds iterators into m_cache.
void TDataSetTableModel::DropCache() {
    m_cache.clear();
    m_index.clear();
}

void TDataSetTableModel::ResolveFields() {
    m_fields.clear();
    const TDataSet* dataSet = m_link.Active() ? DataSet() : nullptr;
    // Adds an entry for every column, null when the field is missing, so that m_fields and
    // m_columns share the same indexes.
    for (const TColumn& column : std::as_const(m_columns))
        m_fields.append(dataSet ? dataSet->FindField(column.FieldName) : nullptr);
}

int TDataSetTableModel::CountRows() const {
    if (!m_link.Active()) return 0;
    const TDataSet* dataSet = DataSet();
    // A count of -1, from a dataset that cannot tell, becomes 0. The record being inserted is not
    // in the dataset's count and gets one more row.
    return qMax(dataSet->RecordCount(), 0) + (dataSet->State() == dsInsert ? 1 : 0);
}

int TDataSetTableModel::FindInsertRow() const {
    if (!m_link.Active()) return -1;
    const TDataSet* dataSet = DataSet();
    if (dataSet->State() != dsInsert) return -1;
    // Once chosen, the row stays for the whole insert: the current row becomes the inserted one,
    // so it no longer tells where the insert began.
    if (m_insertRow >= 0) return m_insertRow;
    const int count = qMax(dataSet->RecordCount(), 0);
    // a new record goes in before the record that was current, an appended one after the last
    if (dataSet->ActiveBuffer().BookmarkFlag == bfEOF) return count;
    // m_currentRow still holds the row from before the insert. In an empty dataset it is -1, which
    // the bound turns into 0.
    return qBound(0, m_currentRow, count);
}

int TDataSetTableModel::FindCurrentRow() const {
    if (!m_link.Active()) return -1;
    // The record being inserted is the current one, and its row is known without asking the
    // dataset for a number.
    if (m_insertRow >= 0) return m_insertRow;
    const TDataSet* dataSet = DataSet();
    if (dataSet->IsEmpty()) return -1;
    const int recNo = dataSet->RecNo();
    return recNo > 0 ? recNo - 1 : -1;
}

// With the inserted row at 2, row 1 shows record 2 and row 3 shows record 3. The inserted row
// itself has no record number; data() reads it from the active record.
int TDataSetTableModel::RecNoOfRow(int row) const {
    return m_insertRow >= 0 && row > m_insertRow ? row : row + 1;
}

// Keeps the most recently used records at the front of the list and drops from the back when full.
// The pointer stays good only until its entry is evicted or the cache is dropped, so it is for
// immediate use. A failed read is not cached and is tried again at the next call.
const TRecordBuffer* TDataSetTableModel::CachedRow(int row) const {
    const int recNo = RecNoOfRow(row);
    const auto found = m_index.constFind(recNo);
    if (found != m_index.constEnd()) {
        // Moving a list node by splice keeps its iterator valid, so m_index needs no update.
        m_cache.splice(m_cache.begin(), m_cache, found.value());
        return &m_cache.front().Buffer;
    }
    TRecordBuffer buffer;
    try {
        if (!DataSet()->FetchRecord(recNo, buffer)) return nullptr;
    } catch (const Exception& e) {
        // painting asks again and again: an unreadable record shows empty and is logged, not reported
        qWarning().noquote() << e.Message();
        return nullptr;
    }
    if (int(m_cache.size()) >= CacheCapacity) {
        // The index entry goes first, while the record number can still be read from the node.
        m_index.remove(m_cache.back().RecNo);
        m_cache.pop_back();
    }
    m_cache.push_front({recNo, std::move(buffer)});
    m_index.insert(recNo, m_cache.begin());
    return &m_cache.front().Buffer;
}

int TDataSetTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int TDataSetTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TDataSetTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows || index.column() >= m_columns.size()) return {};
    TField* field = ColumnField(index.column());
    if (!field) return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::CheckStateRole:
        break;
    case Qt::TextAlignmentRole: {
        const Qt::Alignment own = m_columns[index.column()].Alignment;
        return int((own ? own : field->Alignment()) | Qt::AlignVCenter);
    }
    default:
        return {};
    }
    // The active record holds changes that are not posted yet, which a buffer read from the store
    // would not show.
    if (index.row() == m_currentRow) return CellData(field, index.column(), role);
    const TRecordBuffer* buffer = CachedRow(index.row());
    if (!buffer) return {};
    // Has to live until CellData returns: while it does, the fields read this row's buffer, and
    // its destructor gives them back their former source.
    const TDataSet::TFieldsOnBuffer onBuffer(*DataSet(), *buffer);
    return CellData(field, index.column(), role);
}

QVariant TDataSetTableModel::CellData(TField* field, int column, int role) const {
    try {
        if (role == Qt::CheckStateRole) {
            if (!IsCheckBoxed(column)) return {};
            // Null is neither true nor false, so the box shows the middle state.
            if (field->IsNull()) return Qt::PartiallyChecked;
            return field->AsBoolean() ? Qt::Checked : Qt::Unchecked;
        }
        // a check box shows the value: a text beside it would say it twice
        if (role == Qt::DisplayRole) return IsCheckBoxed(column) ? QString() : field->DisplayText();
        // The editor starts from the field's Text, while the painted cell shows its DisplayText.
        return field->Text();
    } catch (const Exception& e) {
        qWarning().noquote() << e.Message();
        return {};
    }
}

QVariant TDataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const TColumn& column = m_columns[section];
    const TField* field = ColumnField(section);
    switch (role) {
    case Qt::DisplayRole:
        if (!column.Title.isEmpty()) return column.Title;
        return field ? field->DisplayLabel() : column.FieldName;
    case Qt::TextAlignmentRole: {
        // The title's own alignment wins, then the column's, then the field's.
        Qt::Alignment alignment = column.TitleAlignment ? column.TitleAlignment : column.Alignment;
        if (!alignment && field) alignment = field->Alignment();
        return int(alignment | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

Qt::ItemFlags TDataSetTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (CanEdit(index.row(), index.column()))
        result |= IsCheckBoxed(index.column()) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return result;
}

bool TDataSetTableModel::CanEdit(int row, int column) const {
    if (!m_link.Active() || m_link.ReadOnly() || row < 0 || row >= m_rows) return false;
    const TField* field = ColumnField(column);
    if (!field || !field->CanModify() || !EditsAsText(field)) return false;
    // without AutoEdit only the record the dataset already edits takes changes
    return DataSource()->AutoEdit() || (row == m_currentRow && DB::IsEditMode(DataSet()->State()));
}

bool TDataSetTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || (role != Qt::EditRole && role != Qt::CheckStateRole)) return false;
    if (role == Qt::CheckStateRole && !IsCheckBoxed(index.column())) return false;
    if (!CanEdit(index.row(), index.column())) return false;
    // Fields write to the active record only, so the dataset has to reach this row first. That may
    // post the record being left, and a refusal there stops the edit.
    if (!SetCurrentRow(index.row())) return false;
    // Looked up after the move, because the move can reset the model and resolve the fields anew.
    TField* field = ColumnField(index.column());
    bool stored = false;
    Report([&] {
        // Leaving here is no exception, so Report still answers true. That is why stored, and not
        // Report's result, tells whether the value went in.
        if (!m_link.Edit() || !field) return;
        if (role == Qt::CheckStateRole)
            field->SetAsBoolean(value.toInt() == Qt::Checked);
        else
            field->SetText(value.toString());
        stored = true;
    });
    return stored;
}

// Runs an action of the user and answers whether it finished. An EAbort ends it silently, and its
// handler stands first so that it is not shown as an error. Other errors go to m_onError, or to
// the log when none is set, and do not reach the calling view.
bool TDataSetTableModel::Report(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const EAbort&) {
        return false;
    } catch (const Exception& e) {
        if (m_onError)
            m_onError(e);
        else
            qWarning().noquote() << e.Message();
        return false;
    }
}
