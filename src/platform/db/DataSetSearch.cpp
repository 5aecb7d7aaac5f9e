// TDataSet: bookmarks, searching and reading records without moving the cursor.
#include "platform/db/DataSet.h"

#include "platform/SysUtils.h"
#include "platform/db/DataValue.h"

namespace {

// Whether a record's value answers a key: Null only answers Null, numbers compare as numbers, texts
// (and anything else, as text) with the case and partial-key options.
bool valueMatches(const QVariant& value, const QVariant& key, TLocateOptions options) {
    const bool valueNull = DB::IsNullValue(value);
    const bool keyNull = DB::IsNullValue(key);
    if (valueNull || keyNull) return valueNull == keyNull;
    // Two numbers are compared whole, so loPartialKey does not apply to them: key 12 does not find
    // 123.
    if (DataValue::IsNumber(value) && DataValue::IsNumber(key)) return value.toDouble() == key.toDouble();
    if (value.typeId() == QMetaType::Bool && key.typeId() == QMetaType::Bool)
        return value.toBool() == key.toBool();
    const QString text = VarToStr(value);
    const QString wanted = VarToStr(key);
    const Qt::CaseSensitivity cs =
        options.testFlag(loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // With both options set, the key "smi" finds "Smith"; without loPartialKey the whole text has
    // to be equal.
    if (options.testFlag(loPartialKey)) return text.startsWith(wanted, cs);
    return text.compare(wanted, cs) == 0;
}

} // namespace

TBookmark TDataSet::GetBookmark() const {
    if (!Active() || !m_hasRecord) return TBookmark();
    return m_buffer.Bookmark;
}

void TDataSet::GotoBookmark(const TBookmark& bookmark) {
    if (bookmark.IsNull()) return;
    // A pending change is posted or cancelled while the cursor is still on its record.
    // InternalGotoBookmark then moves only the cursor, and ResyncBuffers loads the record found
    // there.
    CheckBrowseMode();
    DoBeforeScroll();
    InternalGotoBookmark(bookmark);
    ResyncBuffers();
    DoAfterScroll();
}

// The base has no records to look a bookmark up in, so it accepts none; a subclass that can check
// them overrides this.
bool TDataSet::BookmarkValid(const TBookmark&) const {
    return false;
}

int TDataSet::CompareBookmarks(const TBookmark& a, const TBookmark& b) const {
    if (a.IsNull() || b.IsNull()) return 0;
    return a.RecNo < b.RecNo ? -1 : (a.RecNo > b.RecNo ? 1 : 0);
}

bool TDataSet::Matches(const TRecordBuffer& buffer, const QList<TField*>& fields, const QVariantList& values,
                       TLocateOptions options) const {
    // Every key field has to match. value(i) gives an invalid QVariant when the list is shorter
    // than the fields, instead of reading past its end.
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (!valueMatches(BufferValue(buffer, fields[i]), values.value(i), options)) return false;
    return true;
}

// Scans from the first record and leaves the cursor wherever the scan stopped, so Locate and
// Lookup have to set it right afterwards, also after an exception. Fetch applies the filter and
// the calculated fields, so hidden records are not found and calculated fields can serve as keys.
bool TDataSet::FindRecord(const QString& keyFields, const QVariant& keyValues, TLocateOptions options,
                          TRecordBuffer& found) {
    QList<TField*> fields;
    for (const QString& name : DB::SplitFieldNames(keyFields))
        fields.append(FieldByName(name));
    if (fields.isEmpty()) return false;
    // For one field the value is the key as it stands. For "A;B" it has to be a list such as (1,
    // "x"), matched to the names by position.
    const QVariantList values = fields.size() == 1 ? QVariantList{keyValues} : keyValues.toList();
    InternalFirst();
    TRecordBuffer buffer;
    while (Fetch(buffer, gmNext, true) == grOK) {
        if (Matches(buffer, fields, values, options)) {
            found = std::move(buffer);
            return true;
        }
    }
    return false;
}

bool TDataSet::Locate(const QString& keyFields, const QVariant& keyValues, TLocateOptions options) {
    CheckBrowseMode();
    DoBeforeScroll();
    TRecordBuffer found;
    bool ok = false;
    try {
        ok = FindRecord(keyFields, keyValues, options, found);
    } catch (...) {
        UpdateCursorPos();
        throw;
    }
    if (!ok) {
        // The active buffer was not touched by the scan, so only the cursor has to go back.
        // BeforeScroll has fired by now, but AfterScroll does not.
        UpdateCursorPos();
        return false;
    }
    // The cursor already stands on the found record, which Fetch read complete with its calculated
    // fields, so no resync is needed.
    m_buffer = std::move(found);
    m_hasRecord = true;
    m_bof = m_eof = false;
    DataEvent(deDataSetChange);
    DoAfterScroll();
    return true;
}

QVariant TDataSet::Lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultFields) {
    // Unlike Locate, this does not call CheckBrowseMode, so a record being edited stays in edit
    // with its changes pending.
    CheckActive();
    TRecordBuffer found;
    bool ok = false;
    try {
        ok = FindRecord(keyFields, keyValues, {}, found);
    } catch (...) {
        UpdateCursorPos();
        throw;
    }
    UpdateCursorPos();
    if (!ok) return DB::NullValue();
    return ResultValues(found, resultFields);
}

QVariant TDataSet::ResultValues(const TRecordBuffer& buffer, const QString& resultFields) const {
    const QStringList names = DB::SplitFieldNames(resultFields);
    // "A" answers the bare value, "A;B" a list in the order of the names.
    if (names.size() == 1) return BufferValue(buffer, FieldByName(names.first()));
    QVariantList values;
    for (const QString& name : names)
        values.append(BufferValue(buffer, FieldByName(name)));
    return QVariant(values);
}

bool TDataSet::GetRecordAt(int recNo, TRecordBuffer& buffer) {
    InternalFirst();
    for (int i = 0; i < recNo; ++i) {
        PrepareBuffer(buffer);
        if (GetRecord(buffer, gmNext, false) != grOK) return false;
        if (Filtering()) {
            GetCalcFields(buffer);
            // A rejected record takes its count back. With recNo 2 and a filter that rejects only
            // the first record, i returns to 0 after that one, and the third record ends up in the
            // buffer. The calculated fields are computed first because the filter may read them.
            if (!Accepted(buffer)) --i;
        }
    }
    return true;
}

bool TDataSet::FetchRecord(int recNo, TRecordBuffer& buffer) {
    if (!Active() || recNo < 1) return false;
    PrepareBuffer(buffer);
    bool ok = false;
    try {
        ok = GetRecordAt(recNo, buffer);
        // Computed here because GetRecordAt does so only while filtering, and an override may not
        // do it at all.
        if (ok) GetCalcFields(buffer);
    } catch (...) {
        UpdateCursorPos();
        throw;
    }
    // GetRecordAt may leave the cursor anywhere, and the next relative move has to start from the
    // active record.
    UpdateCursorPos();
    return ok;
}
