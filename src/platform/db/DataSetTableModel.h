#pragma once

#include "platform/db/DataLink.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QPointer>

#include <functional>
#include <list>

class Exception;
class TDataSet;
class TDataSource;
class TField;

// A dataset seen by Qt's item views: one row per record, one column per column the owner gives.
// Texts come from the fields (OnGetText, display and edit formats), so a grid shows what the edits
// show. The dataset keeps only its active record: the current row is read from it, every other row
// from a copy FetchRecord makes, kept in a bounded cache of the rows read last, so that a view
// scrolling over many thousands of records holds a few hundred copies at the most.
//
// The model hears the dataset through a data link: opening, closing and layout changes reset it,
// changes of the current record refresh that row, moves of the cursor give currentRowChanged. The
// view moves the cursor back with SetCurrentRow. While the dataset inserts, the new record is shown
// as an extra row where it goes in.
//
// An error never leaves the model: setData and SetCurrentRow hand it to the error handler and answer
// false (a silent abort answers false without a report).
class TDataSetTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // One column: the field it shows and how the grid presents it. Empty values take the field's own.
    struct TColumn {
        TColumn() = default;
        TColumn(const QString& fieldName, const QString& title = {}, int width = 0,
                Qt::Alignment alignment = {})
            : FieldName(fieldName), Title(title), Width(width), Alignment(alignment) {}

        QString FieldName;
        // The header text; empty: the field's DisplayLabel.
        QString Title;
        // The width in characters; 0 or less: the field's DisplayWidth (see ColumnWidth).
        int Width = 0;
        // The cells' alignment; empty: the field's Alignment.
        Qt::Alignment Alignment;
        // The header's alignment; empty: the cells' alignment.
        Qt::Alignment TitleAlignment;
        // Shown as a check box although the field is not a Boolean (a flag held as text or number).
        bool CheckBoxed = false;
    };
    using TErrorHandler = std::function<void(const Exception& e)>;

    // The rows copied at the most; enough for several screens of a tall grid.
    static constexpr int CacheCapacity = 256;

    explicit TDataSetTableModel(QObject* parent = nullptr);
    ~TDataSetTableModel() override;

    TDataSource* DataSource() const { return m_link.DataSource(); }
    void SetDataSource(TDataSource* value);
    TDataSet* DataSet() const { return m_link.DataSet(); }
    // A read-only model never edits, whatever the fields allow.
    bool ReadOnly() const { return m_link.ReadOnly(); }
    void SetReadOnly(bool value) { m_link.SetReadOnly(value); }

    const QList<TColumn>& Columns() const { return m_columns; }
    void SetColumns(const QList<TColumn>& columns);
    // The field a column shows; null when the dataset is closed or has no field of that name.
    TField* ColumnField(int column) const;
    // The column's width in characters: its own when above 0, else the field's DisplayWidth capped at
    // 40; never below 3.
    int ColumnWidth(int column) const;
    // A Boolean field, or a column the owner made check-boxed.
    bool IsCheckBoxed(int column) const;

    // Where the errors of setData and SetCurrentRow go (the application's error reporter); without
    // one they are written to the log.
    void SetErrorHandler(TErrorHandler handler) { m_onError = std::move(handler); }

    // The row of the dataset's current record; -1 when there is none.
    int CurrentRow() const { return m_currentRow; }
    // Moves the dataset to the row (posting a pending edit first); false when it could not.
    bool SetCurrentRow(int row);
    // The rows copied now (at most CacheCapacity).
    int CachedRowCount() const { return int(m_cache.size()); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Edits the row's record: moves to it, puts the dataset in edit (AutoEdit) and gives the field the
    // text (EditRole) or the Boolean (CheckStateRole). The dataset stays in edit until it posts.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // The dataset's current record is now at row (-1: none), after a move or a reset.
    void currentRowChanged(int row);

private:
    class TLink : public TDataLink {
    public:
        explicit TLink(TDataSetTableModel& model) : m_model(model) {}

    protected:
        void ActiveChanged() override { m_model.Reset(); }
        void DataSetChanged() override { m_model.DataSetChanged(); }
        void DataSetScrolled(int distance) override;
        void LayoutChanged() override { m_model.Reset(); }
        void RecordChanged(TField* field) override { m_model.RecordChanged(field); }

    public:
        void RecordRefreshed(const TBookmark& bookmark) override { m_model.RecordRefreshed(bookmark); }

    private:
        TDataSetTableModel& m_model;
    };
    struct TCachedRow {
        int RecNo;
        TRecordBuffer Buffer;
    };

    void Reset();
    void DataSetChanged();
    void RecordChanged(TField* field);
    // Drops the copy of the record the bookmark names (found by its identity) and repaints its row.
    void RecordRefreshed(const TBookmark& bookmark);
    void DropCache();
    void ResolveFields();
    // The rows, the insert row and the current row as the dataset has them now.
    int CountRows() const;
    int FindInsertRow() const;
    int FindCurrentRow() const;
    // The dataset's record number of a row that is not the current one.
    int RecNoOfRow(int row) const;
    // The copy of a row's record; null when the dataset has no such record.
    const TRecordBuffer* CachedRow(int row) const;
    QVariant CellData(TField* field, int column, int role) const;
    bool CanEdit(int row, int column) const;
    bool Report(const std::function<void()>& action);

    TLink m_link;
    QList<TColumn> m_columns;
    QList<QPointer<TField>> m_fields;
    TErrorHandler m_onError;
    int m_rows = 0;
    int m_currentRow = -1;
    int m_insertRow = -1;
    // Most recently read first; m_index finds a record number's entry.
    mutable std::list<TCachedRow> m_cache;
    mutable QHash<int, std::list<TCachedRow>::iterator> m_index;
};
