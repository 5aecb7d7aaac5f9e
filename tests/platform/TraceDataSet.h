/*
 * The rows live in memory, and m_cursor, an index into them, is the state the hooks share: moves
 * and reads set it, while post and delete act on the row it names. Many hooks append their name to
 * Trace as they run; events join in once TraceEvents or TraceFieldEvents has hung handlers on
 * them. A TTraceLink built on the same list adds its notifications between those entries, so one
 * list shows how the steps interleave. The Failing switches make a read or a post raise, to show
 * the steps around an error.
 */
#pragma once

// A dataset over a vector of rows that writes its hook calls, its events and what a link hears into
// one trace, so that tests compare the order of an operation's steps.

#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/FieldClasses.h"

#include <QStringList>
#include <QVariant>

#include <vector>

// Id identifies the row for bookmarks and is separate from the values, so editing an "Id" column
// does not invalidate a bookmark.
struct TraceRow {
    int Id = 0;
    std::vector<QVariant> Values; // by field definition
};

class TTraceDataSet : public TDataSet {
public:
    explicit TTraceDataSet(const QString& name = QStringLiteral("exPlayers")) { setObjectName(name); }
    ~TTraceDataSet() override { Close(); }

    QStringList Trace;
    std::vector<TraceRow> Rows;
    bool ReadOnlyData = false;
    // GetRecord raises (a record that cannot be read).
    bool FailingGetRecord = false;
    // InternalPost fails this many times before it stores.
    int FailingPosts = 0;
    // GetRecord calls are many; a test about other steps leaves them out.
    bool TraceGetRecord = true;

    // The caller gives one value for each field definition, in their order, because GetRecord
    // indexes Values by FieldNo() - 1.
    void AddRow(std::vector<QVariant> values) { Rows.push_back({m_nextId++, std::move(values)}); }
    // Writes every event of the dataset and of its fields into the trace.
    void TraceEvents() {
        // Builds a handler that appends the given name. It keeps only the pointer, which is enough
        // for string literals; an assignment below replaces any handler set before.
        auto event = [this](const char* name) {
            return [this, name](TDataSet*) { Trace << QString::fromLatin1(name); };
        };
        BeforeOpen = event("BeforeOpen");
        AfterOpen = event("AfterOpen");
        BeforeClose = event("BeforeClose");
        AfterClose = event("AfterClose");
        BeforeInsert = event("BeforeInsert");
        AfterInsert = event("AfterInsert");
        BeforeEdit = event("BeforeEdit");
        AfterEdit = event("AfterEdit");
        BeforePost = event("BeforePost");
        AfterPost = event("AfterPost");
        BeforeCancel = event("BeforeCancel");
        AfterCancel = event("AfterCancel");
        BeforeDelete = event("BeforeDelete");
        AfterDelete = event("AfterDelete");
        BeforeScroll = event("BeforeScroll");
        AfterScroll = event("AfterScroll");
        BeforeRefresh = event("BeforeRefresh");
        AfterRefresh = event("AfterRefresh");
        OnNewRecord = event("OnNewRecord");
    }
    // Handlers go onto the fields that exist at the time of the call, so fields created later stay
    // silent.
    void TraceFieldEvents() {
        for (const auto& field : Fields()) {
            field->OnValidate = [this](TField* f) {
                Trace << QStringLiteral("OnValidate(%1)").arg(f->FieldName());
            };
            field->OnChange = [this](TField* f) {
                Trace << QStringLiteral("OnChange(%1)").arg(f->FieldName());
            };
        }
    }
    int Cursor() const { return m_cursor; }
    bool CanModify() const override { return !ReadOnlyData; }
    // Goes by identity and not by record number, so a bookmark stays valid when rows before it
    // come or go.
    bool BookmarkValid(const TBookmark& bookmark) const override { return indexOfId(bookmark.Identity) >= 0; }

protected:
    void InternalOpen() override {
        Trace << QStringLiteral("InternalOpen");
        OpenFields();
        // -1 stands before the first row, so the first gmNext reads index 0.
        m_cursor = -1;
    }
    void InternalClose() override {
        Trace << QStringLiteral("InternalClose");
        CloseFields();
    }
    void InternalInitFieldDefs() override { Trace << QStringLiteral("InternalInitFieldDefs"); }
    TGetResult GetRecord(TRecordBuffer& buffer, TGetMode mode, bool) override {
        if (TraceGetRecord) Trace << QStringLiteral("GetRecord");
        // Raises before m_cursor moves, so a failed read leaves the position as it was.
        if (FailingGetRecord) DatabaseError(QStringLiteral("Record unreadable"));
        const int count = int(Rows.size());
        int index = m_cursor;
        if (mode == gmNext) index = m_cursor + 1;
        if (mode == gmPrior) index = m_cursor - 1;
        // Outside the rows the cursor is parked one step beyond the end it passed, so repeated
        // moves go no further. With three rows and the cursor at 2, gmNext gives 3, parks there
        // and returns grEOF; a following gmPrior reads index 2 again.
        if (index < 0) {
            m_cursor = -1;
            return grBOF;
        }
        if (index >= count) {
            m_cursor = count;
            return grEOF;
        }
        m_cursor = index;
        const TraceRow& row = Rows[size_t(index)];
        // FieldNo counts the definitions from 1, while Index is the field's place in the buffer.
        // Fields without a positive FieldNo have no column here and are passed over.
        for (const auto& field : Fields())
            if (field->FieldNo() > 0)
                buffer.Values[size_t(field->Index())] = row.Values[size_t(field->FieldNo() - 1)];
        buffer.RecNo = index + 1;
        // The position is for the reader; the row's Id is what finds the row again.
        buffer.Bookmark = TBookmark{index + 1, row.Id};
        return grOK;
    }
    void InternalFirst() override {
        Trace << QStringLiteral("InternalFirst");
        m_cursor = -1;
    }
    void InternalLast() override {
        Trace << QStringLiteral("InternalLast");
        // One past the last row, so that gmPrior then reads the last one.
        m_cursor = int(Rows.size());
    }
    // Leaves no entry in the trace. An unknown identity raises before the cursor changes.
    void InternalGotoBookmark(const TBookmark& bookmark) override {
        const int index = indexOfId(bookmark.Identity);
        if (index < 0) DatabaseError(QStringLiteral("Record not found"));
        m_cursor = index;
    }
    void InternalInitRecord(TRecordBuffer& buffer) override {
        Trace << QStringLiteral("InternalInitRecord");
        TDataSet::InternalInitRecord(buffer);
    }
    void InternalInsert() override {
        Trace << QStringLiteral("InternalInsert");
        // The place is fixed now, so later cursor moves do not shift it. The bounds turn -1 into 0
        // and keep a cursor parked past the end at the row count.
        m_insertAt = qBound(0, m_cursor, int(Rows.size()));
    }
    void InternalEdit() override { Trace << QStringLiteral("InternalEdit"); }
    void InternalPost() override {
        Trace << QStringLiteral("InternalPost");
        // The name is already in the trace, so a failed attempt shows too, and Rows is untouched.
        // With FailingPosts at 1 the first post raises and the second stores.
        if (FailingPosts > 0) {
            --FailingPosts;
            DatabaseError(QStringLiteral("Key violation"));
        }
        TraceRow row;
        // A new row gets a fresh Id and room for every column. An edited one starts as a copy,
        // which keeps its Id, and with it its bookmarks.
        if (State() == dsInsert) {
            row.Id = m_nextId++;
            row.Values.resize(size_t(FieldDefs().Count()));
        } else {
            row = Rows[size_t(m_cursor)];
        }
        for (const auto& field : Fields())
            if (field->FieldNo() > 0)
                row.Values[size_t(field->FieldNo() - 1)] = ActiveBuffer().Values[size_t(field->Index())];
        if (State() == dsEdit) {
            Rows[size_t(m_cursor)] = row;
            return;
        }
        // A record flagged bfEOF goes to the end whatever place InternalInsert noted. The cursor
        // then moves to the new row.
        const int at = ActiveBuffer().BookmarkFlag == bfEOF ? int(Rows.size()) : m_insertAt;
        Rows.insert(Rows.begin() + at, row);
        m_cursor = at;
    }
    void InternalCancel() override { Trace << QStringLiteral("InternalCancel"); }
    void InternalRefresh() override { Trace << QStringLiteral("InternalRefresh"); }
    void InternalDelete() override {
        Trace << QStringLiteral("InternalDelete");
        Rows.erase(Rows.begin() + m_cursor);
        // The row after the deleted one slides into its index. Deleting the last of three leaves
        // the cursor at 1, and deleting the only row leaves it at -1.
        if (m_cursor >= int(Rows.size())) m_cursor = int(Rows.size()) - 1;
    }
    void SetFieldData(TField* field, const QVariant& value) override {
        // Values set in other states are passed on without an entry.
        if (State() == dsEdit || State() == dsInsert)
            Trace << QStringLiteral("SetFieldData(%1)").arg(field->FieldName());
        TDataSet::SetFieldData(field, value);
    }
    int GetRecordCount() const override { return int(Rows.size()); }

private:
    int indexOfId(const QVariant& id) const {
        for (size_t i = 0; i < Rows.size(); ++i)
            if (QVariant(Rows[i].Id) == id) return int(i);
        return -1;
    }

    // Only goes up, so the Id of a deleted row is not given out again.
    int m_nextId = 1;
    int m_cursor = -1;
    int m_insertAt = 0;
};

// A link that writes what it hears into a trace.
class TTraceLink : public TDataLink {
public:
    explicit TTraceLink(QStringList& trace) : m_trace(trace) {}

protected:
    // The flag is written as a number: ActiveChanged(1) or ActiveChanged(0).
    void ActiveChanged() override { m_trace << QStringLiteral("ActiveChanged(%1)").arg(Active()); }
    void CheckBrowseMode() override { m_trace << QStringLiteral("CheckBrowseMode"); }
    void DataSetChanged() override { m_trace << QStringLiteral("DataSetChanged"); }
    void DataSetScrolled(int distance) override {
        m_trace << QStringLiteral("DataSetScrolled(%1)").arg(distance);
    }
    void EditingChanged() override { m_trace << QStringLiteral("EditingChanged(%1)").arg(Editing()); }
    void LayoutChanged() override { m_trace << QStringLiteral("LayoutChanged"); }
    // A null field gives "RecordChanged()" with nothing between the parentheses.
    void RecordChanged(TField* field) override {
        m_trace << QStringLiteral("RecordChanged(%1)").arg(field ? field->FieldName() : QString());
    }
    void UpdateData() override { m_trace << QStringLiteral("UpdateData"); }

private:
    // Not owned: the list must outlive the link.
    QStringList& m_trace;
};

// Players: Id (integer, required), Name (string 20), Points (integer).
inline void DefinePlayers(TTraceDataSet& ds) {
    // The order of the definitions sets each FieldNo, so the values in the rows below must follow
    // it.
    ds.FieldDefs().Add(QStringLiteral("Id"), ftInteger, 0, true);
    ds.FieldDefs().Add(QStringLiteral("Name"), ftString, 20);
    ds.FieldDefs().Add(QStringLiteral("Points"), ftInteger);
    ds.AddRow({1, QStringLiteral("Ann"), 10});
    ds.AddRow({2, QStringLiteral("Bob"), 20});
    ds.AddRow({3, QStringLiteral("Cid"), 30});
}
