/*
 * Keeps a dataset's rows in memory and shows them through a sorted, filtered list of pointers.
 * m_rows owns the rows in insertion order, m_byId finds them by id, and m_view points at the
 * visible ones in display order. A load fills the rows first and then opens the dataset, and the
 * record hooks step m_cursor through m_view and copy rows into record buffers. Posts and deletes
 * change m_rows, note the earlier state in m_log and keep the view in step. Changes too broad for
 * that set m_viewDirty, and ensureView rebuilds the view before its next use.
 */
#include "platform/db/ClientDataSet.h"

#include "platform/Exceptions.h"
#include "platform/db/DataPacketForms.h"
#include "platform/db/FieldClasses.h"

#include <QFileInfo>
#include <QIODevice>

#include <algorithm>

namespace {

// A stored row as the filter reads it: values by field definition, as the filter is bound.
struct RowFilterView : IFilterRow {
    // Borrowed from the row under test, so it must be set before FieldValue is called and the row
    // must outlive the view.
    const std::vector<QVariant>* values = nullptr;
    const QVariant& FieldValue(int field) const override { return (*values)[size_t(field)]; }
};

} // namespace

TClientDataSet::TClientDataSet(QObject* parent) : TDataSet(parent) {}

TClientDataSet::~TClientDataSet() {
    // a destructor cannot raise: a failed save on the way out is told, not thrown
    try {
        // Close has to run here: once the base destructor is reached, virtual calls no longer
        // arrive at this class's InternalClose, which does the saving.
        Close();
    } catch (const Exception& e) {
        qWarning("%s", qPrintable(e.Message()));
    }
}

// Puts the object name in front of the message, so for a dataset named Orders the text "X" becomes
// "Orders: X".
void TClientDataSet::raiseWithName(const EDatabaseError& e) const {
    if (objectName().isEmpty()) e.Raise();
    // The more specific type is tested first, because copying such an error into a plain
    // EDatabaseError would cut off what the derived class adds and handlers for it would no longer
    // match.
    if (const auto* filterError = dynamic_cast<const EFilterExpressionError*>(&e)) {
        EFilterExpressionError named(*filterError);
        named.SetMessage(objectName() + QStringLiteral(": ") + e.Message());
        throw named;
    }
    EDatabaseError named(e);
    named.SetMessage(objectName() + QStringLiteral(": ") + e.Message());
    throw named;
}

// The reader fills a local packet, so a failure leaves before SetData or loadPacket has touched
// the rows the dataset holds.
TDataPacket TClientDataSet::readPacket(const std::function<void(TDataPacket&)>& read) const {
    TDataPacket packet;
    try {
        read(packet);
    } catch (const EDatabaseError& e) {
        raiseWithName(e);
    }
    return packet;
}

// ---------------------------------------------------------------------------------------------
// Data

void TClientDataSet::clearData() {
    // m_nextId is not reset here. Ids keep counting up across loads, so a bookmark taken on
    // earlier content cannot match a row of the new one.
    m_rows.clear();
    m_view.clear();
    m_byId.clear();
    m_log.clear();
    m_params.clear();
    m_cursor = -1;
    m_viewDirty = true;
    m_hasData = false;
    m_dirty = false;
}

// Replaces the whole content and rebuilds the change log from the row states, but does not open
// the dataset; callers that need it open do so afterwards.
void TClientDataSet::loadPacket(TDataPacket packet) {
    clearData();
    FieldDefs() = packet.FieldDefs;
    // Only one of the two index settings is in use at a time, so a packet that brings sort fields
    // displaces the named index. A packet without them leaves the name in place.
    if (!packet.IndexFieldNames.isEmpty()) m_indexName.clear();
    m_indexFieldNames = packet.IndexFieldNames;
    m_params = packet.Params;
    const size_t defCount = size_t(packet.FieldDefs.Count());
    m_rows.reserve(packet.Rows.size());
    m_byId.reserve(qsizetype(packet.Rows.size()));
    for (TPacketRow& source : packet.Rows) {
        auto row = std::make_unique<Row>();
        row->Id = m_nextId++;
        row->Values = std::move(source.Values);
        // A row with fewer values than there are definitions is padded with empty ones, since the
        // rest of the code indexes Values by definition without checking its length.
        row->Values.resize(defCount);
        row->Status = source.Status;
        row->Original = std::move(source.Original);
        row->Nested = std::move(source.Nested);
        // A row edited three times has three log entries while in memory, but its state tells only
        // that it changed, so it comes back as one entry and ChangeCount is 1 for it.
        if (row->Status != usUnmodified) {
            // the file keeps the change log as row states: each changed row is one change again
            LogEntry entry;
            entry.RowId = row->Id;
            entry.HadRow = row->Status != usInserted;
            entry.Before = *row;
            entry.Before.Status = usUnmodified;
            // Original holds the values before the first change, so undoing the rebuilt entry goes
            // straight back to them. A row deleted without an earlier edit has no Original, and
            // its own values serve.
            if (!row->Original.empty()) entry.Before.Values = row->Original;
            entry.Before.Original.clear();
            m_log.push_back(std::move(entry));
        }
        m_byId.insert(row->Id, row.get());
        m_rows.push_back(std::move(row));
    }
    m_hasData = true;
}

// Needs m_nestedDef, which InternalOpen sets beforehand. Shows the rows stored in the parent's
// current row, or none when the parent is closed or is inserting a record that has no stored row
// yet.
void TClientDataSet::loadFromParent() {
    clearData();
    auto* parent = qobject_cast<TClientDataSet*>(DataSetField()->DataSet());
    const TFieldDef& def = parent->FieldDefs().Items(m_nestedDef);
    TDataPacket packet;
    if (def.ChildDefsIfAny()) packet.FieldDefs = *def.ChildDefsIfAny();
    const Row* owner = parent->Active() && parent->State() != dsInsert
                           ? parent->rowById(parent->ActiveBuffer().Bookmark.Identity.toLongLong())
                           : nullptr;
    if (owner && size_t(m_nestedDef) < owner->Nested.size()) packet.Rows = owner->Nested[size_t(m_nestedDef)];
    // loadPacket overwrites the sort fields with those of the packet, so the dataset's own are
    // passed through to survive the reload.
    packet.IndexFieldNames = m_indexFieldNames;
    loadPacket(std::move(packet));
    // the parent's change log records what changes in its nested rows
    m_log.clear();
}

void TClientDataSet::CreateDataSet() {
    if (FieldDefs().Count() == 0 && Fields().Count() == 0)
        DatabaseError(QStringLiteral("Missing data provider or data packet"));
    // The old content is dropped without being written to the file, as it is being replaced on
    // purpose.
    closeWithoutSaving();
    TDataPacket packet;
    packet.FieldDefs = FieldDefs();
    if (packet.FieldDefs.Count() == 0) {
        // persistent fields alone describe the columns
        for (const auto& field : Fields())
            if (field->FieldKind() == fkData)
                packet.FieldDefs.Add(field->FieldName(), field->DataType(), field->Size(), field->Required());
    }
    packet.IndexFieldNames = m_indexFieldNames;
    // Loading before Open sets m_hasData, which keeps InternalOpen from reading the file instead.
    loadPacket(std::move(packet));
    Open();
}

// Posts a pending change, then drops the rows together with the log, so CancelUpdates cannot bring
// them back.
void TClientDataSet::EmptyDataSet() {
    CheckActive();
    CheckBrowseMode();
    for (auto& row : m_rows)
        m_byId.remove(row->Id);
    m_rows.clear();
    m_log.clear();
    // m_view still points at the freed rows. The flag makes afterDataChange rebuild it before
    // anything reads it.
    m_viewDirty = true;
    m_dirty = true;
    afterDataChange();
}

TDataPacket TClientDataSet::Data() const {
    TDataPacket packet;
    packet.FieldDefs = FieldDefs();
    packet.IndexFieldNames = m_indexFieldNames;
    packet.Params = m_params;
    packet.Rows = packetRows();
    return packet;
}

std::vector<TPacketRow> TClientDataSet::packetRows() const {
    std::vector<TPacketRow> rows;
    rows.reserve(m_rows.size());
    for (const auto& row : m_rows) {
        // A row both inserted and deleted since the last merge leaves no net change, so it is left
        // out. Other deleted rows go along with their state, which lets a later load undo the
        // deletion.
        if (row->Status == usDeleted && row->WasInserted) continue;
        TPacketRow out;
        out.Values = row->Values;
        out.Status = row->Status;
        out.Original = row->Original;
        out.Nested = row->Nested;
        rows.push_back(std::move(out));
    }
    return rows;
}

void TClientDataSet::SetData(TDataPacket packet) {
    closeWithoutSaving();
    loadPacket(std::move(packet));
    Open();
}

// Turns saving off just for this one Close, and puts the flag back on the failing path too, so
// that later closes save as before.
void TClientDataSet::closeWithoutSaving() {
    const bool saved = m_saveOnClose;
    m_saveOnClose = false;
    try {
        Close();
    } catch (...) {
        m_saveOnClose = saved;
        throw;
    }
    m_saveOnClose = saved;
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

void TClientDataSet::InternalOpen() {
    if (DataSetField()) {
        if (!qobject_cast<TClientDataSet*>(DataSetField()->DataSet()))
            DatabaseError(QStringLiteral("Missing data provider or data packet"));
        // Field numbers start at 1 and definitions at 0, so field number 3 shows definition 2.
        m_nestedDef = DataSetField()->FieldNo() - 1;
        // A nested dataset keeps no log of its own; storeNestedRows logs its changes as changes of
        // the parent row.
        m_logChanges = false;
        loadFromParent();
    } else if (!m_hasData) {
        if (m_fileName.isEmpty()) DatabaseError(QStringLiteral("Missing data provider or data packet"));
        loadPacket(readPacket([this](TDataPacket& packet) { DataPacket::LoadFromFile(packet, m_fileName); }));
    }
    // The fields must exist before mapDataFields can read their positions and numbers.
    OpenFields();
    mapDataFields();
    QString indexFields;
    currentIndex(indexFields, m_indexCase);
    // A sort field that is not among the definitions raises here and stops the opening.
    m_indexDefs = resolveIndex(indexFields);
    try {
        // Binding works on a copy, so a filter that does not fit these fields raises without
        // altering m_filter.
        TFilterExpression filter = m_filter;
        bindFilter(filter);
        m_filter = std::move(filter);
    } catch (const EDatabaseError& e) {
        raiseWithName(e);
    }
    m_viewDirty = true;
    m_cursor = -1;
}

// Pairs each stored field's place in the record buffer with its place in Row::Values. A field at
// index 2 with field number 5 gives (2, 4); fields numbered 0 or below have no stored value and
// are left out.
void TClientDataSet::mapDataFields() {
    m_dataFields.clear();
    for (const auto& field : Fields())
        if (field->FieldNo() > 0) m_dataFields.emplace_back(field->Index(), field->FieldNo() - 1);
}

// Moving a field changes its index, and with a stale map fillBuffer and InternalPost would copy
// values into the wrong columns.
void TClientDataSet::FieldsMoved(const std::vector<int>& /*oldIndexes*/) {
    mapDataFields();
}

// A nested dataset is not written to a file here: its rows have already gone into the parent row
// through storeToParent.
void TClientDataSet::InternalClose() {
    // the data is written before anything is let go, so that a failed save loses nothing
    if (m_saveOnClose && m_dirty && m_hasData && !m_fileName.isEmpty() && !DataSetField())
        SaveToFile(m_fileName);
    CloseFields();
    m_dataFields.clear();
    // With the data gone, m_hasData is false and the next open reads the file again.
    clearData();
}

// ---------------------------------------------------------------------------------------------
// The view: the shown rows in order

TClientDataSet::Row* TClientDataSet::rowById(qint64 id) const {
    // Ids start at 1, so an empty bookmark identity, which converts to 0, finds no row.
    return m_byId.value(id, nullptr);
}

void TClientDataSet::ensureView() const {
    // Building the view runs non-const code such as the filter event, while const readers like
    // GetRecordCount also need a fresh view; hence the cast.
    if (m_viewDirty) const_cast<TClientDataSet*>(this)->rebuildView();
}

// Turns a field list into definition positions in the order of the names, which is the sort
// priority. The first unknown name raises, so callers can use this as a check before they change
// anything.
std::vector<int> TClientDataSet::resolveIndex(const QString& names) const {
    std::vector<int> defs;
    for (const QString& name : DB::SplitFieldNames(names)) {
        const int def = FieldDefs().IndexOf(name);
        if (def < 0) DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
        defs.push_back(def);
    }
    return defs;
}

// Compares field by field and lets the first difference decide. For the fields A;B, the row (1, 9)
// comes before (2, 1), and B counts only when A is equal.
bool TClientDataSet::rowLess(const Row* a, const Row* b) const {
    for (const int def : m_indexDefs) {
        const int c = DataValue::Compare(FieldDefs().Items(def).DataType, a->Values[size_t(def)],
                                         b->Values[size_t(def)], m_indexCase);
        if (c != 0) return c < 0;
    }
    // Ids are unique and grow, so no two rows tie. This keeps equal keys in a fixed order even
    // though std::sort is not stable, and lets lower_bound find one exact place.
    return a->Id < b->Id;
}

// Tests from cheap to costly: the deleted state, then the filter text on the stored values, and
// last the event, which needs a filled record buffer.
bool TClientDataSet::rowVisible(const Row& row) {
    if (row.Status == usDeleted) return false;
    if (!Filtered()) return true;
    if (!m_filter.IsEmpty()) {
        RowFilterView view;
        view.values = &row.Values;
        if (!m_filter.Matches(view)) return false;
    }
    if (!OnFilterRecord) return true;
    TRecordBuffer buffer;
    fillBuffer(row, -1, buffer);
    // The handler may read calculated fields, so they are worked out before it is asked.
    GetCalcFields(buffer);
    // Filtering answers true only while this flag is set, so the base applies the event to this
    // buffer and not again to rows that come out of the finished view.
    m_buildingView = true;
    // Clears the flag on every way out, also when the event handler throws.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_buildingView};
    return Accepted(buffer);
}

void TClientDataSet::rebuildView() {
    // Cleared before the rows are tested: an event handler that asks for the record count calls
    // ensureView, which would otherwise start another rebuild from within this one.
    m_viewDirty = false;
    m_view.clear();
    m_view.reserve(m_rows.size());
    for (const auto& row : m_rows)
        if (rowVisible(*row)) m_view.push_back(row.get());
    // Without sort fields the view simply keeps the order of m_rows.
    if (!m_indexDefs.empty())
        std::sort(m_view.begin(), m_view.end(), [this](const Row* a, const Row* b) { return rowLess(a, b); });
}

// Expects the row to be in m_rows already, since a stale view is rebuilt from there.
// unsortedPosition is the place to use when there is no index; a negative value means the row's
// present place.
void TClientDataSet::placeInView(Row* row, int unsortedPosition) {
    if (m_viewDirty) {
        rebuildView();
    } else {
        const auto at = std::find(m_view.begin(), m_view.end(), row);
        if (at != m_view.end()) {
            if (unsortedPosition < 0) unsortedPosition = int(at - m_view.begin());
            // The row is taken out before the search for its new place: its values may have
            // changed, and lower_bound needs the remaining rows to be in order.
            m_view.erase(at);
        }
        if (rowVisible(*row)) {
            if (!m_indexDefs.empty()) {
                const auto place =
                    std::lower_bound(m_view.begin(), m_view.end(), row,
                                     [this](const Row* a, const Row* b) { return rowLess(a, b); });
                m_view.insert(place, row);
            } else {
                m_view.insert(m_view.begin() + qBound(0, unsortedPosition, int(m_view.size())), row);
            }
        }
    }
    // The row is looked up again because either branch may have placed it. If the filter hides it,
    // the cursor stays near its former place, limited to the size of the view.
    const auto at = std::find(m_view.begin(), m_view.end(), row);
    if (at != m_view.end())
        m_cursor = int(at - m_view.begin());
    else
        m_cursor = qBound(0, unsortedPosition, int(m_view.size()));
}

// Returns the zero-based place in the view, or -1 when the identity is not a number or the row is
// deleted or filtered out.
int TClientDataSet::viewIndexOf(const TBookmark& bookmark) const {
    ensureView();
    bool ok = false;
    const qint64 id = bookmark.Identity.toLongLong(&ok);
    if (!ok) return -1;
    // the record number is right unless rows moved since: try it first
    const int hint = bookmark.RecNo - 1;
    if (hint >= 0 && size_t(hint) < m_view.size() && m_view[size_t(hint)]->Id == id) return hint;
    for (size_t i = 0; i < m_view.size(); ++i)
        if (m_view[i]->Id == id) return int(i);
    return -1;
}

// Writes the stored fields only. Calculated ones need a GetCalcFields call afterwards, as in
// rowVisible and Lookup. A viewIndex of -1 gives record number 0, for a row that has no place in
// the view yet.
void TClientDataSet::fillBuffer(const Row& row, int viewIndex, TRecordBuffer& buffer) const {
    if (buffer.Values.size() != size_t(FieldCount())) buffer.Values.assign(size_t(FieldCount()), QVariant());
    for (const auto& [index, def] : m_dataFields)
        buffer.Values[size_t(index)] = row.Values[size_t(def)];
    buffer.RecNo = viewIndex + 1;
    buffer.UpdateStatus = row.Status;
    buffer.BookmarkFlag = bfCurrent;
    buffer.Bookmark = TBookmark{viewIndex + 1, QVariant(row.Id)};
}

void TClientDataSet::afterDataChange() {
    if (!Active()) return;
    // The bookmark is taken before the view is rebuilt, because m_cursor is a position and may
    // mean another row afterwards.
    const TBookmark current = GetBookmark();
    ensureView();
    const int index = current.IsNull() ? -1 : viewIndexOf(current);
    // When the current row is no longer shown, the cursor goes to the first row, or to -1 in an
    // empty view.
    m_cursor = index >= 0 ? index : (m_view.empty() ? -1 : 0);
    ResyncBuffers();
}

// ---------------------------------------------------------------------------------------------
// The hooks

TGetResult TClientDataSet::GetRecord(TRecordBuffer& buffer, TGetMode mode, bool) {
    ensureView();
    const int count = int(m_view.size());
    int index = m_cursor;
    if (mode == gmNext) index = m_cursor + 1;
    if (mode == gmPrior) index = m_cursor - 1;
    if (index < 0) {
        m_cursor = -1;
        return grBOF;
    }
    if (index >= count) {
        m_cursor = count;
        return grEOF;
    }
    m_cursor = index;
    fillBuffer(*m_view[size_t(index)], index, buffer);
    return grOK;
}

void TClientDataSet::InternalFirst() {
    ensureView();
    // One place before the first row, so that the next gmNext reads row 0.
    m_cursor = -1;
}

void TClientDataSet::InternalLast() {
    ensureView();
    // One place after the last row, so that the next gmPrior reads the last one.
    m_cursor = int(m_view.size());
}

void TClientDataSet::InternalGotoBookmark(const TBookmark& bookmark) {
    const int index = viewIndexOf(bookmark);
    if (index < 0) DatabaseError(QStringLiteral("Record not found"));
    m_cursor = index;
}

void TClientDataSet::SetRecNo(int value) {
    if (!Active()) return;
    // a pending change is posted first: it may move its row, and the rows shown with it
    CheckBrowseMode();
    if (IsEmpty() || value == RecNo()) return;
    ensureView();
    if (value < 1 || size_t(value) > m_view.size()) {
        // Out of range is left to the base, which also keeps the index below within the view.
        TDataSet::SetRecNo(value);
        return;
    }
    GotoBookmark(TBookmark{value, QVariant(m_view[size_t(value - 1)]->Id)});
}

// Reads a row directly by its number, counted from 1, and leaves the cursor on it. A number out of
// range changes neither the cursor nor the buffer.
bool TClientDataSet::GetRecordAt(int recNo, TRecordBuffer& buffer) {
    ensureView();
    if (recNo < 1 || size_t(recNo) > m_view.size()) return false;
    m_cursor = recNo - 1;
    fillBuffer(*m_view[size_t(m_cursor)], m_cursor, buffer);
    return true;
}

int TClientDataSet::GetRecordCount() const {
    ensureView();
    return int(m_view.size());
}

bool TClientDataSet::Filtering() const {
    // the view applies the filter text and OnFilterRecord itself; the base filters only the rows the
    // view hands it while it is being built
    return m_buildingView && TDataSet::Filtering();
}

void TClientDataSet::InternalInsert() {
    ensureView();
    // A cursor before the first row (-1) gives 0, and one after the last gives the row count,
    // which InternalPost treats as an append.
    m_insertBefore = qBound(0, m_cursor, int(m_view.size()));
}

// Stores the active buffer as a new row or into the row at the cursor. Both paths check the unique
// keys first, then log, then change the row and place it in the view.
void TClientDataSet::InternalPost() {
    const TRecordBuffer& buffer = ActiveBuffer();
    if (State() == dsInsert) {
        auto row = std::make_unique<Row>();
        row->Id = m_nextId++;
        row->Values.resize(size_t(FieldDefs().Count()));
        if (DataPacketForms::HasNested(FieldDefs())) row->Nested.resize(size_t(FieldDefs().Count()));
        for (const auto& [index, def] : m_dataFields)
            row->Values[size_t(def)] = buffer.Values[size_t(index)];
        // Nothing has been added yet, so a repeated key leaves the rows, the log and the view as
        // they were.
        checkUnique(row->Values, nullptr);
        const bool append = buffer.BookmarkFlag == bfEOF || size_t(m_insertBefore) >= m_view.size();
        // in insertion order the new row goes before the row it was inserted at
        auto physical = m_rows.end();
        // The neighbour is found by its pointer because places in the view and in m_rows differ
        // once a sort or a filter is active.
        if (!append) {
            const Row* before = m_view[size_t(m_insertBefore)];
            physical = std::find_if(m_rows.begin(), m_rows.end(),
                                    [before](const std::unique_ptr<Row>& r) { return r.get() == before; });
        }
        if (m_logChanges) {
            row->Status = usInserted;
            row->WasInserted = true;
            logChange(nullptr, row->Id);
        }
        // The plain pointer stays valid after the move below, since the row itself stays where it
        // is on the heap. For the same reason m_view and m_byId survive a growing m_rows.
        Row* added = row.get();
        m_byId.insert(added->Id, added);
        m_rows.insert(physical, std::move(row));
        placeInView(added, append ? int(m_view.size()) : m_insertBefore);
    } else {
        Row* row = m_view.at(size_t(m_cursor));
        // The edit is made on a copy, so that the key check can compare new and old values and the
        // log can still copy the old row.
        std::vector<QVariant> values = row->Values;
        for (const auto& [index, def] : m_dataFields)
            values[size_t(def)] = buffer.Values[size_t(index)];
        checkUnique(values, row);
        if (m_logChanges) {
            logChange(row, row->Id);
            // Original is kept from the first change only. For a value going 10, 20, 30 it stays
            // 10, while the log holds 10 and then 20. An inserted row keeps its inserted state and
            // has no Original.
            if (row->Status == usUnmodified) {
                row->Status = usModified;
                row->Original = row->Values;
            }
        }
        row->Values = std::move(values);
        // Without an index, -1 leaves the edited row at its present place.
        placeInView(row, -1);
    }
    m_dirty = true;
    storeToParent();
}

void TClientDataSet::InternalDelete() {
    Row* row = m_view.at(size_t(m_cursor));
    // The pointer leaves the view before the row may be freed below.
    m_view.erase(m_view.begin() + m_cursor);
    if (m_logChanges) {
        // Logged before the state changes, so that undoing restores the state the row had. The row
        // stays in m_rows, marked as deleted, until a merge or an undo.
        logChange(row, row->Id);
        row->Status = usDeleted;
    } else {
        m_byId.remove(row->Id);
        m_rows.erase(std::find_if(m_rows.begin(), m_rows.end(),
                                  [row](const std::unique_ptr<Row>& r) { return r.get() == row; }));
    }
    // Normally the cursor now stands on the row that followed. Deleting the last of 5 rows moves
    // it from 4 to 3, and deleting the only row gives -1.
    if (m_cursor >= int(m_view.size())) m_cursor = int(m_view.size()) - 1;
    m_dirty = true;
    storeToParent();
}

// ---------------------------------------------------------------------------------------------
// Change log

void TClientDataSet::logChange(const Row* before, qint64 rowId) {
    // Takes a full copy of the row, nested rows included, so it has to be called before the row is
    // changed. A null row marks an insert.
    LogEntry entry;
    entry.RowId = rowId;
    entry.HadRow = before != nullptr;
    if (before) entry.Before = *before;
    m_log.push_back(std::move(entry));
}

void TClientDataSet::undoEntry(const LogEntry& entry) {
    Row* row = rowById(entry.RowId);
    // A row deleted while LogChanges was off is really gone, though older entries may still name
    // it; those are passed over.
    if (!row) return;
    if (entry.HadRow) {
        *row = entry.Before;
        return;
    }
    // The entry was an insert, so undoing it removes the row for good.
    m_byId.remove(entry.RowId);
    m_rows.erase(std::find_if(m_rows.begin(), m_rows.end(),
                              [row](const std::unique_ptr<Row>& r) { return r.get() == row; }));
}

void TClientDataSet::CancelUpdates() {
    if (!Active()) return;
    // A pending edit is not in the log yet, so it is dropped separately.
    if (DB::IsEditMode(State())) Cancel();
    // Newest first, because each entry restores the state just before its own change. For a row
    // inserted and then deleted, the first step brings it back and the second removes it.
    for (auto it = m_log.rbegin(); it != m_log.rend(); ++it)
        undoEntry(*it);
    m_log.clear();
    // Undoing replaces and frees rows without touching m_view, so the view must be rebuilt before
    // it is read.
    m_viewDirty = true;
    afterDataChange();
}

void TClientDataSet::MergeChangeLog() {
    if (Active()) CheckBrowseMode();
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        Row& row = **it;
        // Deleted rows have already left the view, through InternalDelete or rowVisible, so
        // freeing them leaves no stale pointer in m_view.
        if (row.Status == usDeleted) {
            m_byId.remove(row.Id);
            it = m_rows.erase(it);
            continue;
        }
        row.Status = usUnmodified;
        row.WasInserted = false;
        row.Original.clear();
        ++it;
    }
    m_log.clear();
    // the current record's change state is read from the buffer
    if (Active()) afterDataChange();
}

int TClientDataSet::ApplyUpdates(int maxErrors) {
    Q_UNUSED(maxErrors);
    CheckActive();
    CheckBrowseMode();
    // Merged before saving, so the file holds the rows as plain data with no changes left to
    // cancel.
    MergeChangeLog();
    if (!m_fileName.isEmpty()) SaveToFile(m_fileName);
    return 0;
}

TUpdateStatus TClientDataSet::UpdateStatus() const {
    if (!Active() || IsEmpty()) return usUnmodified;
    // Taken from the buffer, not from the row, so code that changes a row's state must refresh the
    // buffer too, as storeNestedRows does.
    return ActiveBuffer().UpdateStatus;
}

// ---------------------------------------------------------------------------------------------
// Order, filter, searching

void TClientDataSet::SetIndexFieldNames(const QString& value) {
    if (value == m_indexFieldNames && m_indexName.isEmpty()) return;
    useIndex(QString(), value);
}

void TClientDataSet::SetIndexName(const QString& value) {
    if (value == m_indexName && m_indexFieldNames.isEmpty()) return;
    if (!value.isEmpty() && !findIndex(value))
        DatabaseError(QStringLiteral("Index '%1' not found").arg(value));
    useIndex(value, QString());
}

void TClientDataSet::AddIndex(const QString& name, const QString& fields, TIndexOptions options) {
    if (name.trimmed().isEmpty()) DatabaseError(QStringLiteral("Index name missing"));
    // On an open dataset an unknown field raises before the definition is stored. On a closed one
    // the names are resolved later, when the index is put to use or a unique key is checked.
    if (Active()) resolveIndex(fields);
    const auto same = std::find_if(m_indexes.begin(), m_indexes.end(), [&name](const IndexDef& index) {
        return index.Name.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (same != m_indexes.end())
        *same = IndexDef{name, fields, options};
    else
        m_indexes.push_back(IndexDef{name, fields, options});
    // Redefining the index in use sorts the rows again by the new fields and options.
    if (Active() && m_indexName.compare(name, Qt::CaseInsensitive) == 0) useIndex(m_indexName, QString());
}

const TClientDataSet::IndexDef* TClientDataSet::findIndex(const QString& name) const {
    for (const IndexDef& index : m_indexes)
        if (index.Name.compare(name, Qt::CaseInsensitive) == 0) return &index;
    return nullptr;
}

// Gives the named index precedence and falls back to the plain sort fields, which compare with
// case.
void TClientDataSet::currentIndex(QString& fields, Qt::CaseSensitivity& cs) const {
    const IndexDef* index = m_indexName.isEmpty() ? nullptr : findIndex(m_indexName);
    fields = index ? index->Fields : m_indexFieldNames;
    cs = index && index->Options.testFlag(ixCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

void TClientDataSet::useIndex(const QString& indexName, const QString& fieldNames) {
    // While closed the choice is only noted; InternalOpen resolves it against the fields.
    if (!Active()) {
        m_indexName = indexName;
        m_indexFieldNames = fieldNames;
        return;
    }
    const IndexDef* index = indexName.isEmpty() ? nullptr : findIndex(indexName);
    // Resolved before anything else happens, so an unknown field leaves the order in force and a
    // pending edit unposted.
    std::vector<int> defs = resolveIndex(index ? index->Fields : fieldNames);
    // The pending change is posted while the old index still matches the order of the view, as
    // placeInView searches by it.
    CheckBrowseMode();
    m_indexName = indexName;
    m_indexFieldNames = fieldNames;
    m_indexDefs = std::move(defs);
    m_indexCase =
        index && index->Options.testFlag(ixCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    m_viewDirty = true;
    afterDataChange();
}

// Scans m_rows and not the view, so a row hidden by the filter still counts as holding its key,
// while a deleted row does not. Pass null as self for a new row.
void TClientDataSet::checkUnique(const std::vector<QVariant>& values, const Row* self) const {
    for (const IndexDef& index : m_indexes) {
        if (!(index.Options & (ixPrimary | ixUnique))) continue;
        const std::vector<int> defs = resolveIndex(index.Fields);
        const Qt::CaseSensitivity cs =
            index.Options.testFlag(ixCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        // The key repeats only if all its fields are equal. For a key on A;B, (1, 2) and (1, 3)
        // may stand side by side.
        auto sameKey = [&](const std::vector<QVariant>& other) {
            for (const int def : defs)
                if (DataValue::Compare(FieldDefs().Items(def).DataType, values[size_t(def)],
                                       other[size_t(def)], cs) != 0)
                    return false;
            return true;
        };
        // an edit that keeps its key cannot repeat another's
        if (self && sameKey(self->Values)) continue;
        for (const auto& row : m_rows)
            if (row.get() != self && row->Status != usDeleted && sameKey(row->Values))
                DatabaseError(QStringLiteral("Key violation."));
    }
}

void TClientDataSet::bindFilter(TFilterExpression& filter) const {
    filter.Bind(FieldDefs(), m_filterOptions.testFlag(foCaseInsensitive));
}

// The text is parsed, and bound if the dataset is open, in a local object. The members change only
// after that and the posting of a pending edit have succeeded.
void TClientDataSet::SetFilter(const QString& value) {
    if (value == m_filterText) return;
    TFilterExpression filter;
    try {
        filter = TFilterExpression(value);
        if (Active()) bindFilter(filter);
    } catch (const EDatabaseError& e) {
        raiseWithName(e);
    }
    if (Active()) CheckBrowseMode();
    m_filterText = value;
    m_filter = std::move(filter);
    if (Active() && Filtered()) {
        m_viewDirty = true;
        // The former row may be hidden under the new filter, so reading starts over at the first
        // row.
        First();
    }
}

void TClientDataSet::SetFilterOptions(TFilterOptions value) {
    if (value == m_filterOptions) return;
    m_filterOptions = value;
    if (!Active()) return;
    CheckBrowseMode();
    // The case option takes effect when the filter is bound, so the existing expression has to be
    // bound again.
    bindFilter(m_filter);
    if (Filtered()) {
        m_viewDirty = true;
        First();
    }
}

void TClientDataSet::SetFiltered(bool value) {
    if (value == Filtered()) return;
    if (Active()) {
        CheckBrowseMode();
        // The view was built for the other setting and has to be made anew before rows are read
        // from it.
        m_viewDirty = true;
    }
    TDataSet::SetFiltered(value);
}

// Tries a binary search in the sorted view. With usable false the caller must search another way;
// with usable true, -1 means that no shown row has the key.
int TClientDataSet::findByIndex(const QString& keyFields, const QVariant& keyValues, TLocateOptions options,
                                bool& usable) {
    usable = false;
    // the index answers a search that compares texts as it does
    const TLocateOptions same =
        m_indexCase == Qt::CaseInsensitive ? TLocateOptions(loCaseInsensitive) : TLocateOptions();
    // The options must match exactly, so a search that asks for anything beyond the case rule of
    // the index is turned down.
    if (options != same || m_indexDefs.empty()) return -1;
    const QStringList names = DB::SplitFieldNames(keyFields);
    // The search fields must be the leading fields of the index, in its order. An index on A;B;C
    // serves A and A;B, but not B or B;A.
    if (names.isEmpty() || size_t(names.size()) > m_indexDefs.size()) return -1;
    for (qsizetype i = 0; i < names.size(); ++i)
        if (FieldDefs().IndexOf(names[i]) != m_indexDefs[size_t(i)]) return -1;
    usable = true;
    // A single field takes its value as it is; several fields expect a list with a value for each.
    const QVariantList keys = names.size() == 1 ? QVariantList{keyValues} : keyValues.toList();
    ensureView();
    auto compareKeys = [&](const Row* row) {
        for (qsizetype i = 0; i < names.size(); ++i) {
            const int def = m_indexDefs[size_t(i)];
            const int c = DataValue::Compare(FieldDefs().Items(def).DataType, row->Values[size_t(def)],
                                             keys.value(i), m_indexCase);
            if (c != 0) return c;
        }
        return 0;
    };
    // Rows below the key come first in the sorted view, so this finds the first row not below it.
    // Among several matches that is the topmost one.
    const auto at = std::partition_point(m_view.begin(), m_view.end(),
                                         [&](const Row* row) { return compareKeys(row) < 0; });
    if (at == m_view.end() || compareKeys(*at) != 0) return -1;
    return int(at - m_view.begin());
}

bool TClientDataSet::Locate(const QString& keyFields, const QVariant& keyValues, TLocateOptions options) {
    CheckActive();
    bool usable = false;
    const int found = findByIndex(keyFields, keyValues, options, usable);
    // No usable index means the base does the whole search.
    if (!usable) return TDataSet::Locate(keyFields, keyValues, options);
    CheckBrowseMode();
    if (found < 0) return false;
    DoBeforeScroll();
    m_cursor = found;
    ResyncBuffers();
    DoAfterScroll();
    return true;
}

QVariant TClientDataSet::Lookup(const QString& keyFields, const QVariant& keyValues,
                                const QString& resultFields) {
    CheckActive();
    bool usable = false;
    // No options are passed, so an index that ignores case is not used here and the base does the
    // lookup.
    const int found = findByIndex(keyFields, keyValues, {}, usable);
    if (!usable) return TDataSet::Lookup(keyFields, keyValues, resultFields);
    if (found < 0) return DB::NullValue();
    // A separate buffer holds the found row, so the cursor and the current record stay where they
    // are.
    TRecordBuffer buffer;
    fillBuffer(*m_view[size_t(found)], found, buffer);
    GetCalcFields(buffer);
    return ResultValues(buffer, resultFields);
}

bool TClientDataSet::BookmarkValid(const TBookmark& bookmark) const {
    return Active() && !bookmark.IsNull() && viewIndexOf(bookmark) >= 0;
}

// Orders bookmarks by their present place in the view, so the answer can change with the sort. A
// null bookmark on either side gives 0.
int TClientDataSet::CompareBookmarks(const TBookmark& a, const TBookmark& b) const {
    if (a.IsNull() || b.IsNull()) return 0;
    const int x = viewIndexOf(a);
    const int y = viewIndexOf(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

// ---------------------------------------------------------------------------------------------
// Files

void TClientDataSet::LoadFromFile(const QString& fileName) {
    const QString name = fileName.isEmpty() ? m_fileName : fileName;
    // The packet is read completely before SetData closes the present content, which it does
    // without saving.
    SetData(readPacket([&name](TDataPacket& packet) { DataPacket::LoadFromFile(packet, name); }));
}

void TClientDataSet::LoadFromStream(QIODevice* stream) {
    SetData(readPacket([stream](TDataPacket& packet) { DataPacket::LoadFromStream(packet, stream); }));
}

void TClientDataSet::SaveToFile(const QString& fileName, TDataPacketFormat format,
                                const DataPacket::TXmlLayout& layout) {
    const QString name = fileName.isEmpty() ? m_fileName : fileName;
    if (name.isEmpty()) DatabaseError(QStringLiteral("Missing file name"));
    // With no data loaded, CheckActive raises the error for a closed dataset.
    if (!m_hasData) CheckActive();
    // Posts a pending edit, so that Data() below includes it.
    if (Active()) CheckBrowseMode();
    // a file named *.xml is an XML packet whatever form was asked for, as the platform does
    if (format == dfBinary &&
        QFileInfo(name).suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0)
        format = dfXMLUTF8;
    DataPacket::SaveToFile(
        Data(), name, format == dfBinary ? DataPacket::TFormat::Binary : DataPacket::TFormat::Xml, layout);
    // Reached only when the write succeeded; after a failure the data still counts as changed.
    m_dirty = false;
}

// m_dirty is left alone, so closing still writes the changes to the file name.
void TClientDataSet::SaveToStream(QIODevice* stream, TDataPacketFormat format) {
    if (!m_hasData) CheckActive();
    if (Active()) CheckBrowseMode();
    DataPacket::SaveToStream(Data(), stream,
                             format == dfBinary ? DataPacket::TFormat::Binary : DataPacket::TFormat::Xml);
}

// ---------------------------------------------------------------------------------------------
// Nested datasets

TDataSet* TClientDataSet::CreateNestedDataSet(TDataSetField* field) {
    // The new dataset is a QObject child of this one and is destroyed with it. Its name joins both
    // names: Orders and Items give OrdersItems.
    auto* nested = new TClientDataSet(this);
    nested->setObjectName(objectName() + field->FieldName());
    nested->SetDataSetField(field);
    return nested;
}

void TClientDataSet::DoParentScroll() {
    if (!Active()) return;
    if (State() == dsEdit || State() == dsInsert) CheckBrowseMode();
    // Swaps in the rows of the parent's current record. They get new ids, so bookmarks taken under
    // another parent record no longer match.
    loadFromParent();
    m_viewDirty = true;
    TDataSet::DoParentScroll();
}

// Hands over the complete row list after each post or delete, not just the row that changed. For a
// dataset that is not nested it does nothing.
void TClientDataSet::storeToParent() {
    if (!DataSetField() || m_nestedDef < 0) return;
    auto* parent = qobject_cast<TClientDataSet*>(DataSetField()->DataSet());
    if (parent) parent->storeNestedRows(m_nestedDef, packetRows());
}

void TClientDataSet::storeNestedRows(int defIndex, std::vector<TPacketRow> rows) {
    // A parent record still being inserted has no stored row that could take the nested ones.
    if (State() == dsInsert || IsEmpty())
        DatabaseError(QStringLiteral("Cannot change nested rows of a record that is not posted"));
    Row* row = rowById(ActiveBuffer().Bookmark.Identity.toLongLong());
    if (!row) return;
    // To the parent this is a change of its own row. The logged copy includes the earlier nested
    // rows, so CancelUpdates on the parent brings them back.
    if (m_logChanges) {
        logChange(row, row->Id);
        if (row->Status == usUnmodified) {
            row->Status = usModified;
            row->Original = row->Values;
        }
    }
    // A row may have come without nested lists, so room is made for one per definition before
    // indexing.
    row->Nested.resize(size_t(FieldDefs().Count()));
    row->Nested[size_t(defIndex)] = std::move(rows);
    // no resync: it would send the nested dataset back to its first row
    MutableActiveBuffer().UpdateStatus = row->Status;
    // The parent now counts as changed, so its nested rows are written when it saves on closing.
    m_dirty = true;
}
