#pragma once

#include "platform/db/DataPacket.h"
#include "platform/db/DataSet.h"
#include "platform/db/FilterExpression.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;

// The options of a filter text: texts compared ignoring case.
enum TFilterOption { foCaseInsensitive = 0x1 };
Q_DECLARE_FLAGS(TFilterOptions, TFilterOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFilterOptions)

// The options of a named index: the primary key, unique keys, texts compared ignoring case.
enum TIndexOption { ixPrimary = 0x1, ixUnique = 0x2, ixCaseInsensitive = 0x4 };
Q_DECLARE_FLAGS(TIndexOptions, TIndexOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TIndexOptions)

// The file forms a client dataset saves in. Both XML names write the UTF-8 XML data packet.
enum TDataPacketFormat { dfBinary, dfXML, dfXMLUTF8 };

// A dataset that holds its rows in memory, as the translation files and the chronology use it.
//
// Data comes from CreateDataSet (empty, from FieldDefs), LoadFromFile/LoadFromStream/SetData, or at
// Open from FileName. Closing lets the data go, after saving it to FileName when one is set and the
// data changed since it was loaded or saved (a failed save raises and keeps the data); a closed
// dataset without a file name opens again only through CreateDataSet or a load.
//
// Every posted insert, edit and delete is an entry of the change log (ChangeCount) while LogChanges is
// on: CancelUpdates takes them all back, MergeChangeLog makes them the
// data, ApplyUpdates merges and writes FileName. The files hold the change log too.
//
// Rows keep their order of insertion unless IndexFieldNames names the fields to sort by ("A;B",
// ascending, names in any case, Nulls first, equal keys in insertion order); a posted row moves to its
// place. A named index (AddIndex, IndexName) may also ignore case and keep its keys unique (a post
// that would repeat a key raises "Key violation."); one of IndexName and IndexFieldNames is in use,
// setting one clears the other. Filter is a filter text (see TFilterExpression), read when it is assigned,
// applied while Filtered is on together with OnFilterRecord.
//
// A bookmark is the record number and the row's id, which no sort, filter or other row's deletion
// changes; the bookmark of a deleted row is no longer valid.
class TClientDataSet : public TDataSet {
    Q_OBJECT
    Q_PROPERTY(QString FileName READ FileName WRITE SetFileName)
    Q_PROPERTY(QString IndexFieldNames READ IndexFieldNames WRITE SetIndexFieldNames)
    Q_PROPERTY(QString IndexName READ IndexName WRITE SetIndexName)
    Q_PROPERTY(QString Filter READ Filter WRITE SetFilter)
    Q_PROPERTY(bool LogChanges READ LogChanges WRITE SetLogChanges)
    Q_PROPERTY(QString ProviderName READ ProviderName WRITE SetProviderName)
    Q_PROPERTY(int ChangeCount READ ChangeCount)

public:
    explicit TClientDataSet(QObject* parent = nullptr);
    ~TClientDataSet() override;

    // --- data
    // Opens the dataset empty, with the columns of FieldDefs ("<name>: Missing data provider or data
    // packet" without any).
    void CreateDataSet();
    // Removes every row, change log included.
    void EmptyDataSet();
    // The whole content as a data packet: rows (deleted ones with their change-log state), index.
    TDataPacket Data() const;
    // Replaces the content and opens the dataset on it.
    void SetData(TDataPacket packet);

    // --- change log
    int ChangeCount() const { return int(m_log.size()); }
    bool LogChanges() const { return m_logChanges; }
    void SetLogChanges(bool value) { m_logChanges = value; }
    void CancelUpdates();
    void MergeChangeLog();
    // There is no provider: the changes are merged and the data written to FileName when it is set.
    // Answers the number of errors (always 0).
    int ApplyUpdates(int maxErrors);
    // The change-log state of the current record.
    TUpdateStatus UpdateStatus() const;

    // --- order and filter
    const QString& IndexFieldNames() const { return m_indexFieldNames; }
    void SetIndexFieldNames(const QString& value);
    // Defines (or redefines) a named index; the definitions outlive closing.
    void AddIndex(const QString& name, const QString& fields, TIndexOptions options = {});
    const QString& IndexName() const { return m_indexName; }
    // "<name>: Index '%s' not found" for a name AddIndex did not define.
    void SetIndexName(const QString& value);
    const QString& Filter() const { return m_filterText; }
    // Reads the text at once: a bad text raises EDatabaseError with its position and the old filter
    // stays.
    void SetFilter(const QString& value);
    TFilterOptions FilterOptions() const { return m_filterOptions; }
    void SetFilterOptions(TFilterOptions value);
    void SetFiltered(bool value) override;

    // --- files
    const QString& FileName() const { return m_fileName; }
    void SetFileName(const QString& value) { m_fileName = value; }
    const QString& ProviderName() const { return m_providerName; }
    void SetProviderName(const QString& value) { m_providerName = value; }
    // Loads a data packet in either form and opens the dataset on it; a damaged file raises
    // EDatabaseError with its place and leaves the dataset as it was. An empty name means FileName.
    void LoadFromFile(const QString& fileName = QString());
    void LoadFromStream(QIODevice* stream);
    // Posts a pending edit and writes the packet with its change log through a temporary file; dfBinary
    // writes XML all the same for a name ending in ".xml". An empty name means FileName ("Missing file
    // name" without one). The layout shapes an XML packet's text (a tag a line, a comment).
    void SaveToFile(const QString& fileName = QString(), TDataPacketFormat format = dfBinary,
                    const DataPacket::TXmlLayout& layout = {});
    void SaveToStream(QIODevice* stream, TDataPacketFormat format = dfBinary);

    // --- the cursor
    bool Locate(const QString& keyFields, const QVariant& keyValues, TLocateOptions options = {}) override;
    QVariant Lookup(const QString& keyFields, const QVariant& keyValues,
                    const QString& resultFields) override;
    // Goes straight to the shown row (as a bookmark does) instead of stepping through the rows between:
    // a grid's click on row 40,000 reads one row. Out of range it behaves as the base does.
    void SetRecNo(int value) override;
    bool BookmarkValid(const TBookmark& bookmark) const override;
    int CompareBookmarks(const TBookmark& a, const TBookmark& b) const override;

protected:
    void InternalOpen() override;
    void InternalClose() override;
    void FieldsMoved(const std::vector<int>& oldIndexes) override;
    TGetResult GetRecord(TRecordBuffer& buffer, TGetMode mode, bool doCheck) override;
    void InternalFirst() override;
    void InternalLast() override;
    void InternalGotoBookmark(const TBookmark& bookmark) override;
    void InternalInsert() override;
    void InternalPost() override;
    void InternalDelete() override;
    int GetRecordCount() const override;
    bool GetRecordAt(int recNo, TRecordBuffer& buffer) override;
    bool Filtering() const override;
    TDataSet* CreateNestedDataSet(TDataSetField* field) override;
    void DoParentScroll() override;

private:
    // One row as the dataset keeps it: values by field definition and its change-log state.
    struct Row {
        qint64 Id = 0;
        std::vector<QVariant> Values;
        TUpdateStatus Status = usUnmodified;
        // The values before the first logged change of a modified row.
        std::vector<QVariant> Original;
        // The rows of the nested dataset fields, by field definition (empty without such fields).
        std::vector<std::vector<TPacketRow>> Nested;
        // Inserted since the last merge: once deleted again, nothing of it goes into a file.
        bool WasInserted = false;
    };
    struct LogEntry {
        qint64 RowId = 0;
        // Without a row before, the change was an insert: undoing removes the row.
        bool HadRow = false;
        Row Before;
    };

    void loadPacket(TDataPacket packet);
    void loadFromParent();
    void clearData();
    void closeWithoutSaving();
    Row* rowById(qint64 id) const;
    int viewIndexOf(const TBookmark& bookmark) const;
    void fillBuffer(const Row& row, int viewIndex, TRecordBuffer& buffer) const;
    // Which definition each data field reads, by field position.
    void mapDataFields();
    void bindFilter(TFilterExpression& filter) const;
    std::vector<int> resolveIndex(const QString& names) const;
    struct IndexDef {
        QString Name;
        QString Fields;
        TIndexOptions Options;
    };
    const IndexDef* findIndex(const QString& name) const;
    // The fields and case of the index in use, from IndexName or IndexFieldNames.
    void currentIndex(QString& fields, Qt::CaseSensitivity& cs) const;
    void useIndex(const QString& indexName, const QString& fieldNames);
    // Raises "Key violation." when values would repeat the key of a unique index in another row.
    void checkUnique(const std::vector<QVariant>& values, const Row* self) const;
    bool rowLess(const Row* a, const Row* b) const;
    bool rowVisible(const Row& row);
    // The view is rebuilt when it is next read after a change of the filter, the index or the data.
    void ensureView() const;
    void rebuildView();
    // Puts a changed row at its place in the view (or out of it when it no longer passes the filter)
    // and the cursor on it.
    void placeInView(Row* row, int unsortedPosition);
    int findByIndex(const QString& keyFields, const QVariant& keyValues, TLocateOptions options,
                    bool& usable);
    void logChange(const Row* before, qint64 rowId);
    void undoEntry(const LogEntry& entry);
    // A nested dataset writes its rows back into the parent's current row.
    void storeNestedRows(int defIndex, std::vector<TPacketRow> rows);
    std::vector<TPacketRow> packetRows() const;
    void storeToParent();
    // After the rows changed under the cursor: the current row again when it is still shown.
    void afterDataChange();
    // Raises the error again with the dataset's name in front, as its own errors have it.
    [[noreturn]] void raiseWithName(const EDatabaseError& e) const;
    // Reads a packet; a damaged one's error carries the dataset's name.
    TDataPacket readPacket(const std::function<void(TDataPacket&)>& read) const;

    QString m_fileName;
    QString m_providerName;
    bool m_logChanges = true;
    bool m_hasData = false;
    bool m_dirty = false; // changed since loaded or saved
    bool m_saveOnClose = true;
    std::vector<std::unique_ptr<Row>> m_rows; // in order of insertion
    mutable std::vector<Row*> m_view;         // the visible rows in the order shown
    mutable bool m_viewDirty = true;
    std::vector<std::pair<int, int>> m_dataFields; // (field index, definition) of the data fields
    QList<QPair<QString, QString>> m_params;
    QHash<qint64, Row*> m_byId;
    std::vector<LogEntry> m_log;
    qint64 m_nextId = 1;
    int m_cursor = -1;
    int m_insertBefore = -1; // the view position an insert goes to

    QString m_indexFieldNames;
    QString m_indexName;
    std::vector<IndexDef> m_indexes;
    std::vector<int> m_indexDefs; // field definitions the rows are sorted by
    Qt::CaseSensitivity m_indexCase = Qt::CaseSensitive;

    QString m_filterText;
    TFilterExpression m_filter;
    TFilterOptions m_filterOptions;
    bool m_buildingView = false;

    // For a nested dataset: the field definition of the parent it shows.
    int m_nestedDef = -1;
};
