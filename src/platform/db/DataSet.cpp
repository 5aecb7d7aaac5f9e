/*
 * Keeps one current record over a cursor that the subclass supplies through GetRecord and the
 * Internal hooks, and tells data sources and nested datasets when that record or the state
 * changes. Navigation positions the cursor and lets Fetch read, calculate and filter rows until
 * one is accepted; that row becomes m_buffer and an event follows. m_state also decides which
 * buffer field reads and writes reach, so calculation and filter handlers see the row being
 * fetched instead of the current one. Opening runs OpenCursor before the first fetch, and closing
 * shuts nested datasets before its own cursor.
 */
#include "platform/db/DataSet.h"

#include "platform/Exceptions.h"
#include "platform/db/DataSource.h"
#include "platform/db/FieldClasses.h"

// Switches m_state for one scope and puts it back even when a handler throws. It bypasses SetState
// on purpose: that would send deUpdateState and reset m_modified for a state that lasts only for
// one row.
class TDataSet::TempState {
public:
    TempState(TDataSet* dataSet, TDataSetState state) : m_dataSet(dataSet), m_saved(dataSet->m_state) {
        dataSet->m_state = state;
    }
    ~TempState() { m_dataSet->m_state = m_saved; }
    TempState(const TempState&) = delete;
    TempState& operator=(const TempState&) = delete;

private:
    TDataSet* m_dataSet;
    TDataSetState m_saved;
};

TDataSet::TDataSet(QObject* parent) : QObject(parent), m_fields(this) {}

TDataSet::~TDataSet() {
    // The subclass has closed the dataset (its hooks are gone by now); what is left is to let go
    // of everything that points here.
    m_state = dsInactive;
    // The loop runs over a copy, so a source that takes itself out of m_dataSources while
    // detaching does not upset the iteration.
    const QList<TDataSource*> sources = m_dataSources;
    for (TDataSource* source : sources)
        source->SetDataSet(nullptr);
    if (m_dataSetField && m_dataSetField->DataSet())
        m_dataSetField->DataSet()->m_nestedDataSets.removeAll(QPointer<TDataSet>(this));
    for (const QPointer<TDataSet>& nested : std::as_const(m_nestedDataSets))
        if (nested) nested->m_dataSetField = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

void TDataSet::SetActive(bool value) {
    if (value == Active()) return;
    if (value) {
        DoBeforeOpen();
        OpenCursor();
        SetState(dsBrowse);
        try {
            InternalFirst();
            // The state is already dsBrowse here, so listeners to deUpdateState run while
            // m_hasRecord is still false and read null fields.
            m_hasRecord = Fetch(m_buffer, gmNext, true) == grOK;
        } catch (...) {
            // a dataset whose first record cannot be read does not stay half open
            SetState(dsInactive);
            CloseCursor();
            throw;
        }
        // A failed fetch may leave the buffer partly filled; this resets it to one null per field.
        // An empty dataset then ends up with both m_bof and m_eof true.
        if (!m_hasRecord) PrepareBuffer(m_buffer);
        m_bof = true;
        m_eof = !m_hasRecord;
        DataEvent(deDataSetChange);
        DoAfterOpen();
        DoAfterScroll();
    } else {
        DoBeforeClose();
        // Nested datasets close while this one is still active and its record is still held.
        for (const QPointer<TDataSet>& nested : std::as_const(m_nestedDataSets))
            if (nested && nested->Active()) nested->Close();
        SetState(dsInactive);
        CloseCursor();
        DoAfterClose();
    }
}

void TDataSet::OpenCursor() {
    // The state is written directly, so dsOpening sends no event. It goes back to dsInactive at
    // the end, which lets SetState(dsBrowse) in SetActive see a change and send a single
    // deUpdateState.
    m_state = dsOpening;
    try {
        InternalOpen();
    } catch (...) {
        m_state = dsInactive;
        try {
            InternalClose();
        } catch (...) {
            // the first failure is the one to report
        }
        throw;
    }
    // Worked out once per opening, so that GetCalcFields can return at once for datasets without
    // calculated fields.
    m_hasCalcFields = false;
    for (const auto& field : m_fields)
        if (field->Calculated()) m_hasCalcFields = true;
    m_state = dsInactive;
}

void TDataSet::CloseCursor() {
    InternalClose();
    m_hasRecord = false;
    m_savedHasRecord = false;
    m_buffer = TRecordBuffer();
    m_savedBuffer = TRecordBuffer();
    m_bof = m_eof = true;
    m_modified = false;
}

std::unique_ptr<TField> TDataSet::CreateFieldOfType(TFieldType type) {
    return FieldClasses::CreateField(type);
}

void TDataSet::CreateFields() {
    for (int i = 0; i < m_fieldDefs.Count(); ++i) {
        const TFieldDef& def = m_fieldDefs.Items(i);
        std::unique_ptr<TField> field = CreateFieldOfType(def.DataType);
        field->SetFieldName(def.Name);
        // A definition without a positive size leaves the field with the size it was created with.
        if (def.Size > 0) field->SetSize(def.Size);
        field->SetRequired(def.Required);
        if (def.Attributes.testFlag(faReadonly)) field->SetReadOnly(true);
        m_fields.Add(std::move(field));
    }
}

// Binds fields to the columns the subclass reports. With no fields present it creates one per
// definition and marks them as default, so CloseFields removes them again; fields that existed
// beforehand are matched by name and survive closing.
void TDataSet::OpenFields() {
    InternalInitFieldDefs();
    if (m_fields.Count() == 0) {
        m_defaultFields = true;
        CreateFields();
    }
    for (const auto& field : m_fields) {
        if (field->FieldKind() != fkData) {
            field->SetFieldNo(0);
            continue;
        }
        const int def = m_fieldDefs.IndexOf(field->FieldName());
        if (def < 0) DatabaseError(QStringLiteral("Field '%1' not found").arg(field->DisplayName()));
        // Field numbers start at 1, since 0 marks a field that is not read from the data: the
        // definition at index 2 gives field number 3.
        field->SetFieldNo(def + 1);
    }
}

void TDataSet::CloseFields() {
    if (!m_defaultFields) return;
    m_fields.Clear();
    m_defaultFields = false;
}

void TDataSet::SetState(TDataSetState value) {
    if (m_state == value) return;
    m_state = value;
    // Each real state change starts unmodified, so an edit counts as modified only after a field
    // changes within it.
    m_modified = false;
    DataEvent(deUpdateState);
}

void TDataSet::CheckActive() const {
    if (!Active()) DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void TDataSet::CheckInactive() const {
    if (Active()) DatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
}

// ---------------------------------------------------------------------------------------------
// Records

void TDataSet::PrepareBuffer(TRecordBuffer& buffer) const {
    // Values is indexed by field position, so its length has to match the field count before
    // GetRecord fills it.
    buffer.Values.assign(size_t(m_fields.Count()), QVariant());
    buffer.RecNo = -1;
    buffer.UpdateStatus = usUnmodified;
    buffer.BookmarkFlag = bfCurrent;
    buffer.Bookmark = TBookmark();
}

void TDataSet::InternalInitRecord(TRecordBuffer& buffer) {
    PrepareBuffer(buffer);
    buffer.UpdateStatus = usInserted;
    buffer.BookmarkFlag = bfInserted;
}

// Reads rows until one passes the filter or GetRecord returns something other than grOK.
// Calculated fields are filled before the filter runs, so a filter can test them. The buffer is
// reset on each pass, so nothing from a rejected row leaks into the next.
TGetResult TDataSet::Fetch(TRecordBuffer& buffer, TGetMode mode, bool doCheck) {
    for (;;) {
        PrepareBuffer(buffer);
        const TGetResult result = GetRecord(buffer, mode, doCheck);
        if (result != grOK) return result;
        GetCalcFields(buffer);
        if (Accepted(buffer)) return grOK;
        // Reading the current row again would reject it forever, so the search moves forward. If
        // row 4 is current and filtered out, the next pass reads row 5.
        if (mode == gmCurrent) mode = gmNext;
    }
}

bool TDataSet::Accepted(TRecordBuffer& buffer) {
    if (!Filtering()) return true;
    // In dsFilter field reads go to m_filterBuffer, so the handler tests the candidate row while
    // m_buffer still holds the old one. The pointer is not reset afterwards; CurrentBuffer looks
    // at it only in this state.
    TempState temp(this, dsFilter);
    m_filterBuffer = &buffer;
    return FilterRecord();
}

bool TDataSet::Filtering() const {
    return m_filtered && OnFilterRecord;
}

bool TDataSet::FilterRecord() {
    bool accept = true;
    if (OnFilterRecord) OnFilterRecord(this, accept);
    return accept;
}

// Makes field reads come from the given buffer for the lifetime of this object. The previous view
// is restored afterwards, so these objects can nest; the buffer must outlive the object.
TDataSet::TFieldsOnBuffer::TFieldsOnBuffer(TDataSet& dataSet, const TRecordBuffer& buffer)
    : m_dataSet(dataSet), m_saved(dataSet.m_viewBuffer) {
    dataSet.m_viewBuffer = &buffer;
}

TDataSet::TFieldsOnBuffer::~TFieldsOnBuffer() {
    m_dataSet.m_viewBuffer = m_saved;
}

// Fills calculated and lookup fields of the given buffer, which need not be the current record.
// Old values are cleared first, then lookups are resolved, and DoCalcFields comes last so its
// handler can use the lookup results.
void TDataSet::GetCalcFields(TRecordBuffer& buffer) {
    if (!m_hasCalcFields) return;
    TempState temp(this, dsCalcFields);
    TRecordBuffer* saved = m_calcBuffer;
    m_calcBuffer = &buffer;
    // Saving the previous pointer allows one calculation to run inside another, and the destructor
    // restores it if a lookup or handler throws.
    struct Restore {
        TRecordBuffer*& target;
        TRecordBuffer* value;
        ~Restore() { target = value; }
    } restore{m_calcBuffer, saved};
    ClearCalcFields(buffer);
    for (const auto& field : m_fields) {
        if (!field->Lookup()) continue;
        TDataSet* source = field->LookupDataSet();
        // Without an open lookup dataset the field keeps what ClearCalcFields left in it.
        if (!source || !source->Active()) continue;
        const QStringList keyNames = DB::SplitFieldNames(field->KeyFields());
        QVariantList keys;
        for (const QString& name : keyNames)
            keys.append(FieldByName(name)->Value());
        // One key field passes its bare value, while two key fields pass a list of two values in
        // the order of their names.
        const QVariant key = keys.size() == 1 ? keys.first() : QVariant(keys);
        const size_t index = size_t(field->Index());
        if (index < buffer.Values.size())
            buffer.Values[index] = source->Lookup(field->LookupKeyFields(), key, field->LookupResultField());
    }
    DoCalcFields();
}

void TDataSet::ClearCalcFields(TRecordBuffer& buffer) {
    for (const auto& field : m_fields) {
        if (!field->Calculated()) continue;
        const size_t index = size_t(field->Index());
        // A field index of -1 becomes a huge size_t and fails this test, so fields without a
        // position are skipped.
        if (index < buffer.Values.size()) buffer.Values[index] = QVariant();
    }
}

const TRecordBuffer& TDataSet::CurrentBuffer() const {
    if (m_state == dsCalcFields && m_calcBuffer) return *m_calcBuffer;
    if (m_state == dsFilter && m_filterBuffer) return *m_filterBuffer;
    return m_buffer;
}

TRecordBuffer& TDataSet::CurrentBuffer() {
    return const_cast<TRecordBuffer&>(std::as_const(*this).CurrentBuffer());
}

// A null field, a field without a position or a buffer that is too short all yield an invalid
// QVariant rather than an error.
QVariant TDataSet::BufferValue(const TRecordBuffer& buffer, const TField* field) {
    const int index = field ? field->Index() : -1;
    return index >= 0 && size_t(index) < buffer.Values.size() ? buffer.Values[size_t(index)] : QVariant();
}

QVariant TDataSet::GetFieldData(const TField* field) const {
    // A view set by TFieldsOnBuffer takes precedence over the current record, but not during
    // calculation or filtering, where handlers must see the row they were called for.
    if (m_viewBuffer && m_state != dsCalcFields && m_state != dsFilter)
        return BufferValue(*m_viewBuffer, field);
    // The row being calculated or filtered is not held yet, so m_hasRecord says nothing about it
    // and is tested only in the other states.
    if (m_state != dsCalcFields && m_state != dsFilter && !m_hasRecord) return QVariant();
    return BufferValue(CurrentBuffer(), field);
}

// Writes to the buffer the state selects and sends no event itself. In dsCalcFields the value
// therefore lands in the row being calculated. A view buffer is not written to.
void TDataSet::SetFieldData(TField* field, const QVariant& value) {
    TRecordBuffer& buffer = CurrentBuffer();
    const int index = field->Index();
    if (index < 0) return;
    if (size_t(index) >= buffer.Values.size()) buffer.Values.resize(size_t(m_fields.Count()));
    buffer.Values[size_t(index)] = value;
}

TField* TDataSet::FieldByName(const QString& name) const {
    TField* field = m_fields.FindField(name);
    if (!field) DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return field;
}

void TDataSet::MoveField(TField* field, int newIndex) {
    const int from = m_fields.IndexOf(field);
    if (from < 0)
        DatabaseError(QStringLiteral("Field '%1' not found").arg(field ? field->FieldName() : QString()));
    const int to = qBound(0, newIndex, m_fields.Count() - 1);
    if (from == to) return;
    if (Active() && m_state != dsBrowse) DatabaseError(QStringLiteral("Dataset not in browse mode"));
    // oldIndexes maps each new position to the old one. Moving field 0 of A, B, C, D to position 2
    // gives 1, 2, 0, 3, that is B, C, A, D.
    std::vector<int> oldIndexes(size_t(m_fields.Count()));
    for (int i = 0; i < int(oldIndexes.size()); ++i)
        oldIndexes[size_t(i)] = i;
    const int moved = oldIndexes[size_t(from)];
    oldIndexes.erase(oldIndexes.begin() + from);
    oldIndexes.insert(oldIndexes.begin() + to, moved);
    m_fields.Move(from, to);
    if (!Active()) return;
    // the record held is kept by field position: it follows the fields
    for (TRecordBuffer* buffer : {&m_buffer, &m_savedBuffer}) {
        // A buffer whose length differs from the field count, such as a saved buffer still empty
        // after opening, has no values to reorder.
        if (buffer->Values.size() != oldIndexes.size()) continue;
        std::vector<QVariant> values(oldIndexes.size());
        for (size_t i = 0; i < oldIndexes.size(); ++i)
            values[i] = buffer->Values[size_t(oldIndexes[i])];
        buffer->Values = std::move(values);
    }
    // Passes the same map on before the controls hear of the new layout, so rows stored elsewhere
    // by field position can follow first.
    FieldsMoved(oldIndexes);
    DataEvent(deLayoutChange);
}

// ---------------------------------------------------------------------------------------------
// Navigation

void TDataSet::ClearBuffers() {
    m_hasRecord = false;
    PrepareBuffer(m_buffer);
    m_bof = m_eof = true;
}

// Puts the cursor back on the record held here. Relative fetches need this, because an earlier
// fetch may have left the cursor past that record.
void TDataSet::UpdateCursorPos() {
    if (m_state == dsInsert && m_buffer.Bookmark.IsNull()) {
        // the new record is nowhere yet: the cursor stays where it goes in
        if (m_savedHasRecord) InternalSetToRecord(m_savedBuffer);
        return;
    }
    if (m_hasRecord) InternalSetToRecord(m_buffer);
}

void TDataSet::First() {
    CheckBrowseMode();
    DoBeforeScroll();
    InternalFirst();
    // Fetching into a local buffer keeps the current record and m_hasRecord intact if the fetch
    // throws.
    TRecordBuffer buffer;
    m_hasRecord = Fetch(buffer, gmNext, true) == grOK;
    if (m_hasRecord)
        m_buffer = std::move(buffer);
    else
        PrepareBuffer(m_buffer);
    m_bof = true;
    m_eof = !m_hasRecord;
    DataEvent(deDataSetChange);
    DoAfterScroll();
}

void TDataSet::Last() {
    CheckBrowseMode();
    DoBeforeScroll();
    InternalLast();
    TRecordBuffer buffer;
    m_hasRecord = Fetch(buffer, gmPrior, true) == grOK;
    if (m_hasRecord)
        m_buffer = std::move(buffer);
    else
        PrepareBuffer(m_buffer);
    m_eof = true;
    m_bof = !m_hasRecord;
    DataEvent(deDataSetChange);
    DoAfterScroll();
}

// Moves by accepted rows, as Fetch skips filtered ones, and returns the signed number of rows
// actually moved. With three rows left, MoveBy(5) moves 3, fails on the fourth fetch, sets m_eof
// and returns 3.
int TDataSet::MoveBy(int distance) {
    CheckBrowseMode();
    DoBeforeScroll();
    int moved = 0;
    if ((distance > 0 && !m_eof) || (distance < 0 && !m_bof)) {
        m_bof = m_eof = false;
        UpdateCursorPos();
        TRecordBuffer buffer;
        while (distance != 0) {
            const TGetMode mode = distance > 0 ? gmNext : gmPrior;
            if (Fetch(buffer, mode, true) != grOK) {
                (distance > 0 ? m_eof : m_bof) = true;
                break;
            }
            // m_buffer takes a row only after a successful fetch, so when the end is reached it
            // still holds the last accepted row. Swapping also reuses the storage.
            std::swap(m_buffer, buffer);
            const int step = distance > 0 ? 1 : -1;
            moved += step;
            distance -= step;
        }
        // Trying to move beyond the last row moves nothing and sends no scroll event, yet
        // DoAfterScroll still runs.
        if (moved != 0) DataEvent(deDataSetScroll, nullptr, moved);
        DoAfterScroll();
    }
    return moved;
}

int TDataSet::GetRecNo() const {
    if (m_state == dsCalcFields || m_state == dsFilter) return CurrentBuffer().RecNo;
    if (m_viewBuffer) return m_viewBuffer->RecNo;
    return m_hasRecord ? m_buffer.RecNo : -1;
}

int TDataSet::RecNo() const {
    return Active() ? GetRecNo() : -1;
}

void TDataSet::SetRecNo(int value) {
    const int current = RecNo();
    // The target is reached by a relative move: from 3 to 10 becomes MoveBy(7). With no positive
    // current number there is no starting point and nothing happens.
    if (current > 0 && value != current) MoveBy(value - current);
}

int TDataSet::RecordCount() const {
    return Active() ? GetRecordCount() : 0;
}

// Reloads the record at the cursor, or else the nearest one after it, or else before it. If the
// last row has gone, the first two fetches fail and the previous row becomes current. The caller
// must have positioned the cursor.
void TDataSet::ResyncBuffers() {
    TRecordBuffer buffer;
    if (Fetch(buffer, gmCurrent, false) == grOK || Fetch(buffer, gmNext, false) == grOK ||
        Fetch(buffer, gmPrior, false) == grOK) {
        m_buffer = std::move(buffer);
        m_hasRecord = true;
        m_bof = m_eof = false;
    } else {
        ClearBuffers();
    }
    DataEvent(deDataSetChange);
}

void TDataSet::Resync() {
    CheckActive();
    UpdateCursorPos();
    ResyncBuffers();
}

void TDataSet::Refresh() {
    CheckBrowseMode();
    DoBeforeRefresh();
    // The cursor has to be on the held record before InternalRefresh, since ResyncBuffers then
    // starts from wherever the cursor is.
    UpdateCursorPos();
    InternalRefresh();
    ResyncBuffers();
    DoAfterRefresh();
}

void TDataSet::SetFiltered(bool value) {
    if (value == m_filtered) return;
    if (!Active()) {
        m_filtered = value;
        return;
    }
    CheckBrowseMode();
    m_filtered = value;
    if (value) {
        // The current record may not pass the filter, so the dataset goes to the first one that
        // does.
        First();
    } else {
        // every record is visible again: the current one stays
        UpdateCursorPos();
        ResyncBuffers();
    }
}

// ---------------------------------------------------------------------------------------------
// Controls and data sources

void TDataSet::DisableControls() {
    // Calls nest, and only the outermost one notes the state that EnableControls later compares
    // with.
    if (m_disableCount++ == 0) {
        m_disableState = m_state;
        m_enableEvent = deDataSetChange;
    }
}

void TDataSet::EnableControls() {
    // A call without a matching DisableControls is ignored. When the last level ends, one
    // m_enableEvent stands for all the data events held back, and it is sent only if the dataset
    // was open before and still is.
    if (m_disableCount == 0 || --m_disableCount > 0) return;
    if (m_disableState != m_state) NotifyDataSources(deUpdateState, nullptr, 0);
    if (m_disableState != dsInactive && m_state != dsInactive) NotifyDataSources(m_enableEvent, nullptr, 0);
}

void TDataSet::NotifyDataSources(TDataEvent event, TField* field, int distance) {
    if (ControlsDisabled()) {
        // A layout change outlasts the later events held back, so controls rebuild their columns
        // instead of merely rereading data.
        if (event == deLayoutChange) m_enableEvent = deLayoutChange;
        // a dataset that closes while its controls are off still tells them, so that none goes on
        // showing the data of a closed dataset
        if (event != deUpdateState || m_state != dsInactive || m_disableState == dsInactive) return;
        // Recording the closed state keeps the notice from being sent twice, here and again in
        // EnableControls.
        m_disableState = dsInactive;
    }
    const QList<TDataSource*> sources = m_dataSources;
    for (TDataSource* source : sources)
        source->DataEvent(event, field, distance);
}

// Notifies the data sources directly instead of through DataEvent, so recalculated fields neither
// mark the record as modified nor start another recalculation.
void TDataSet::RecalculateAfterChange() {
    GetCalcFields(m_buffer);
    for (const auto& calculated : m_fields)
        if (calculated->Calculated()) NotifyDataSources(deFieldChange, calculated.get(), 0);
}

void TDataSet::DataEvent(TDataEvent event, TField* field, int distance) {
    switch (event) {
    case deFieldChange:
        // Changes to calculated or lookup values alone do not make the record modified.
        if (field && (field->FieldKind() == fkData || field->FieldKind() == fkInternalCalc))
            m_modified = true;
        NotifyDataSources(event, field, distance);
        if (field) field->Change();
        // Calculated fields are excluded because a handler that assigns one would otherwise
        // trigger the calculation again.
        if (m_state != dsSetKey && m_autoCalcFields && m_hasCalcFields && field && !field->Calculated())
            RecalculateAfterChange();
        return;
    case deDataSetChange:
    case deDataSetScroll: {
        NotifyDataSources(event, field, distance);
        // Nested datasets follow after this dataset's own sources, even while its controls are
        // disabled. Each open one reloads and raises deDataSetChange itself, so deeper levels
        // follow in turn. The list is copied in case a handler changes it.
        const QList<QPointer<TDataSet>> nested = m_nestedDataSets;
        for (const QPointer<TDataSet>& child : nested)
            if (child) child->DataEvent(deParentScroll);
        return;
    }
    case deParentScroll:
        DoParentScroll();
        return;
    default:
        NotifyDataSources(event, field, distance);
    }
}

void TDataSet::DoParentScroll() {
    if (!Active()) return;
    // the parent posts its nested datasets before it moves; anything still pending is posted here
    // rather than lost
    if (m_state == dsEdit || m_state == dsInsert) CheckBrowseMode();
    // The nested rows now belong to another parent record, so the old position means nothing and
    // reading starts at the first row.
    InternalFirst();
    TRecordBuffer buffer;
    m_hasRecord = Fetch(buffer, gmNext, true) == grOK;
    if (m_hasRecord)
        m_buffer = std::move(buffer);
    else
        PrepareBuffer(m_buffer);
    m_bof = true;
    m_eof = !m_hasRecord;
    DataEvent(deDataSetChange);
    DoAfterScroll();
}

// ---------------------------------------------------------------------------------------------
// Nested datasets

TDataSetField* TDataSet::DataSetField() const {
    return m_dataSetField;
}

// Links both sides: the field points to this dataset and the field's owner lists it for scroll and
// close handling. The old link is undone first, and a change is allowed only while this dataset is
// closed.
void TDataSet::SetDataSetField(TDataSetField* field) {
    if (field == m_dataSetField) return;
    CheckInactive();
    if (field && field->DataSet() == this)
        DatabaseError(QStringLiteral("Circular datalinks are not allowed"));
    if (m_dataSetField) {
        if (TDataSet* parent = m_dataSetField->DataSet())
            parent->m_nestedDataSets.removeAll(QPointer<TDataSet>(this));
        m_dataSetField->m_nested = nullptr;
    }
    m_dataSetField = field;
    if (field) {
        field->m_nested = this;
        if (TDataSet* parent = field->DataSet()) parent->m_nestedDataSets.append(QPointer<TDataSet>(this));
    }
}
