#pragma once

#include "controls/style/GraphicTypes.h"
#include "controls/edits/NVXBoundLabel.h"
#include "databinding/grid/NVXDBGridPaint.h"
#include "platform/Color.h"
#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"

#include <QFlags>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QTableView>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class TDataSource;
class TField;
class TNVCustomLayout;
class TNVDictionary;
class TNVXDbGrid;
class TNVXDbGridModel;

// What the grid does besides showing rows.
enum TDBGridOption {
    dgEditing = 0x1,
    dgAlwaysShowEditor = 0x2,
    dgTitles = 0x4,
    dgIndicator = 0x8,
    dgColumnResize = 0x10,
    dgColLines = 0x20,
    dgRowLines = 0x40,
    dgTabs = 0x80,
    dgRowSelect = 0x100,
    dgAlwaysShowSelection = 0x200,
    dgConfirmDelete = 0x400,
    dgCancelOnExit = 0x800,
    dgMultiSelect = 0x1000,
    dgTitleClick = 0x2000,
    dgTitleHotTrack = 0x4000,
};
Q_DECLARE_FLAGS(TDBGridOptions, TDBGridOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TDBGridOptions)

// How a cell is being painted: the current cell, with the focus, a fixed (title or indicator) cell.
enum TGridDrawStateFlag { gdSelected = 0x1, gdFocused = 0x2, gdFixed = 0x4 };
Q_DECLARE_FLAGS(TGridDrawState, TGridDrawStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TGridDrawState)

// Where the columns come from: the grid's field layout, or one column per visible field.
enum TNVXColumnsLayout { clCustomLayout, clDefaultLayout };

// One column of the grid: the field it shows by name and how it shows it. The grid owns its columns.
class TColumn {
public:
    explicit TColumn(TNVXDbGrid* grid) : m_grid(grid) {}

    TNVXDbGrid* Grid() const { return m_grid; }
    // The position among the grid's columns.
    int Index() const;
    // The dataset's field of that name; null while the dataset is closed or lacks it.
    TField* Field() const;

    QString FieldName;
    QString TitleCaption;
    TAlignment TitleAlignment = taLeftJustify;
    TAlignment Alignment = taLeftJustify;
    // In pixels.
    int Width = 64;
    bool Visible = true;
    bool ReadOnly = false;
    TColor Color = clWindow;

private:
    TNVXDbGrid* m_grid;
};

// The library's data grid: the rows of a dataset through the dataset layer's table model, with columns
// of its own built from a field layout and titled from the field classes; sorting by a click on a
// title (with an arrow in it), incremental search by typing, check boxes for Boolean columns, rows of
// several lines with a margin, the current row highlighted, alternate row colours and colour fields.
//
// The grid moves the dataset: the current row is the dataset's current record, and leaving a row
// posts its edit. With dgEditing a cell edits in place (with its field's edit mask), Insert inserts a
// record and Down on the last row appends one; Ctrl+Delete deletes the current record (or the selected
// ones), asking first under dgConfirmDelete; with dgMultiSelect Ctrl+Space selects rows, kept as
// bookmarks. Errors go to the error reporter: none leaves an event handler.
class TNVXDbGrid : public QTableView, public TNVXBoundLabelOwner {
    Q_OBJECT
    Q_PROPERTY(QString BoundCaption READ BoundCaption WRITE SetBoundCaption)
    Q_PROPERTY(bool IsEmpty READ IsEmpty)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool ShowSortOrder READ ShowSortOrder WRITE SetShowSortOrder)
    Q_PROPERTY(bool IncrementalSearch READ IncrementalSearch WRITE SetIncrementalSearch)
    Q_PROPERTY(int LinesPerRow READ LinesPerRow WRITE SetLinesPerRow)
    Q_PROPERTY(int RowMargin READ RowMargin WRITE SetRowMargin)

public:
    using TNotifyEvent = std::function<void(TNVXDbGrid* sender)>;
    using TNVSortedFieldEvent = std::function<void(TNVXDbGrid* sender, TField* field, TNVSortOrder& sorted)>;
    using TNVBkCellColorAssign =
        std::function<void(TColumn* column, bool drawingCurrentRecord, TColor& cellColor)>;
    using TNVCanEditColumn = std::function<void(TColumn* column, bool& canEdit)>;
    using TNVCheckBoxedColumnEvent = std::function<void(TColumn* column, bool& isCheckBoxedColumn)>;
    using TColumnNotifyEvent = std::function<void(TColumn* column)>;
    using TDrawColumnCellEvent = std::function<void(TNVXDbGrid* sender, QPainter& canvas, const QRect& rect,
                                                    int dataCol, TColumn* column, TGridDrawState state)>;

    // The extra pixels above and below a row's text a new grid has.
    static constexpr int DefaultRowMargin = 2;
    // "Delete record?", "Delete all selected records?": the questions of Ctrl+Delete.
    static QString DeleteRecordQuestion();
    static QString DeleteMultipleRecordsQuestion();
    // The colour of alternate rows: the window colour of the active visual style, read when painting
    // so that it follows a style change.
    static QColor AlternateColor();

    explicit TNVXDbGrid(QWidget* parent = nullptr);
    ~TNVXDbGrid() override;

    TDataSource* DataSource() const { return m_link.DataSource(); }
    void SetDataSource(TDataSource* value);
    TDataSet* DataSet() const { return m_link.DataSet(); }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value);
    TDBGridOptions Options() const { return m_options; }
    void SetOptions(TDBGridOptions value);
    // True when the grid shows no row.
    bool IsEmpty() const;
    QFont TitleFont() const { return m_titleFont; }
    void SetTitleFont(const QFont& value);

    // --- columns
    int ColumnCount() const { return int(m_columns.size()); }
    TColumn* Columns(int index) const { return m_columns.at(size_t(index)).get(); }
    // Adds a column at the end; the model follows at the next UpdateColumns.
    TColumn* AddColumn();
    void ClearColumns();
    // Hands the columns' fields, titles, widths and visibility to the view (after changing columns).
    void UpdateColumns();
    // The column shown at the current cell; null without one.
    TColumn* SelectedColumn() const;
    int SelectedIndex() const;
    void SetSelectedIndex(int value);
    TField* SelectedField() const;

    const TNVCustomLayout& CustomLayout() const { return *m_customLayout; }
    // Takes the layout's lines; under clCustomLayout the columns are made again from them.
    void SetCustomLayout(const TNVCustomLayout& value);
    TNVXColumnsLayout Layout() const { return m_layout; }
    void SetLayout(TNVXColumnsLayout value);
    const QString& LayoutName() const { return m_layoutName; }
    void SetLayoutName(const QString& value) { m_layoutName = value; }

    void RefreshLayout();
    void CreateStandardLayout();
    void CreateStandardLayoutForFields(const QString& fieldList, QChar delimiter);
    // The default dictionary (connected now), the dataset's class as the dictionary names it and the
    // layout code: the given one, else the class's standard list layout. False without a dictionary or
    // when it does not know the class.
    bool InitDictionaryLayout(const QString& codiceLayoutNonStandard, TNVDictionary*& dictionary,
                              QString& className, QString& codiceLayout);
    // The dictionary's layout of LayoutName (or the standard one) becomes CustomLayout; false when
    // there is none.
    bool LoadDictionaryLayout();
    // Stores CustomLayout in the dictionary as the layout of LayoutName (or the standard one).
    void SaveDictionaryLayout();
    void UpdateColumnTitles();
    // Retitles one column and its header (the translator's way in).
    void SetColumnTitle(int index, const QString& title);
    void UpdateColumnVisibility();
    bool FindColumnByField(const TField* field, TColumn*& column) const;
    // The first column showing the field name, ignoring case.
    bool FindColumnByFieldName(const QString& fieldName, TColumn*& column) const;
    TColumn* ColumnByFieldName(const QString& fieldName) const;
    int ColumnIndexByFieldName(const QString& fieldName) const;
    void ShowColumnByField(const TField* field, bool visible);
    bool ChangeColumnFieldName(const QString& oldFieldName, const QString& newFieldName);
    int GetVisibleColumnsWidth() const;
    // The field of the column under a point of the viewport; null over the title or outside the cells.
    TField* GetMouseOverField(const QPoint& viewportPos) const;
    // The selected field's text is a file name: the program's file openers open it.
    void OpenFileNameOfField();

    // --- properties with rules
    bool ShowSortOrder() const { return m_showSortOrder; }
    void SetShowSortOrder(bool value);
    bool HighlightCurrRow() const { return m_highlightCurrRow; }
    void SetHighlightCurrRow(bool value);
    bool AlternateRowColor() const { return m_alternateRowColor; }
    void SetAlternateRowColor(bool value);
    bool IncrementalSearch() const { return m_incrementalSearch; }
    void SetIncrementalSearch(bool value) { m_incrementalSearch = value; }
    int IncrementalSearchDelay() const { return m_searchTimer.interval(); }
    void SetIncrementalSearchDelay(int value) { m_searchTimer.setInterval(value); }
    // The search text typed so far.
    const QString& IncrementalSearchText() const { return m_searchText; }
    const QString& CheckBoxedFields() const { return m_checkBoxedFields; }
    void SetCheckBoxedFields(const QString& value);
    bool DrawCheckBoxImages() const { return m_drawCheckBoxImages; }
    void SetDrawCheckBoxImages(bool value);
    const QString& UnsortableFields() const { return m_unsortableFields; }
    void SetUnsortableFields(const QString& value) { m_unsortableFields = value; }
    int LinesPerRow() const { return m_linesPerRow; }
    // Below 1 raises Exception and keeps the value.
    void SetLinesPerRow(int value);
    int RowMargin() const { return m_rowMargin; }
    // Below 0 raises Exception and keeps the value.
    void SetRowMargin(int value);

    // --- rules
    bool IsCheckBoxedField(const TField* field) const;
    bool IsCheckBoxedColumn(TColumn* column) const;
    bool IsSortableField(const TField* field) const;
    TNVSortOrder SortedField(TField* field);
    // Whether the column's cell on a row may be changed by a click (a check box toggled).
    bool CanEditByClick(TColumn* column, int row) const;
    // The built-in sort of a title click.
    void StandardTitleClick(TColumn* column);
    // The current row's selected field, a check box, turned over.
    void ToggleCheckBox();

    // --- selected rows (dgMultiSelect)
    const QList<TBookmark>& SelectedRows() const { return m_selectedRows; }
    bool IsRowSelected(int row);
    // Deletes the current record, or the selected ones, asking first under dgConfirmDelete.
    void DeleteRecord();

    // --- painting
    int GetDefaultRowHeight() const { return m_defaultRowHeight; }
    int TitleRowHeight() const { return m_titleRowHeight; }
    void DrawCheckImage(QPainter& canvas, const QRect& rect, TColumn* column, TGridDrawState state);
    void DefaultDrawColumnCell(QPainter& canvas, const QRect& rect, int dataCol, TColumn* column,
                               TGridDrawState state);
    void DefaultDrawDataCell(QPainter& canvas, const QRect& rect, TField* field, TGridDrawState state);
    // Paints the cell of a row as the grid does: background colour, events, check box or text. An
    // error of a handler goes to the error reporter. A one-line text wider than its cell ends in the
    // view's elision ("…"), and the cell tells it whole in its tooltip.
    void PaintCell(QPainter& canvas, const QRect& rect, int row, int column);
    // The whole text of a cell whose text its last painting cut short; empty for a cell shown whole.
    QString CutCellText(int row, int column) const { return m_cutTexts.value({row, column}); }
    // The row whose record is painted now is the dataset's current one.
    bool DrawingCurrentRecord() const { return m_drawingCurrentRecord; }
    void LayoutChanged();

    // --- events
    TNotifyEvent OnColWidthsChanged;
    TNVSortedFieldEvent OnSortedField;
    TNVBkCellColorAssign OnBkCellColorAssign;
    TNVCanEditColumn CanEditColumn;
    TNVCheckBoxedColumnEvent OnIsCheckBoxedColumn;
    TColumnNotifyEvent AfterCreateColumnByLayout;
    TColumnNotifyEvent OnTitleClick;
    TDrawColumnCellEvent OnDrawColumnCell;

    TNVXDbGridModel* GridModel() const { return m_model; }
    // The record the rows' cells read: the dataset's current row, else a copy of the row's record.
    int CurrentRow() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    // Typing searches only through the incremental search, never through the view's own.
    void keyboardSearch(const QString& search) override { Q_UNUSED(search); }

private:
    class TGridLink : public TDataLink {
    public:
        explicit TGridLink(TNVXDbGrid& grid) : m_grid(grid) {}

    protected:
        void ActiveChanged() override { m_grid.linkActiveChanged(); }
        void EditingChanged() override { m_grid.linkEditingChanged(); }
        void LayoutChanged() override { m_grid.linkLayoutChanged(); }
        void DataSetChanged() override { m_grid.viewport()->update(); }

    private:
        TNVXDbGrid& m_grid;
    };
    friend class TGridLink;
    friend class TNVXDbGridHeader;
    friend class TNVXDbGridIndicator;

    void linkActiveChanged();
    void applyColumnGeometry();
    // Widens a column narrower than its title; true when it did.
    bool fitColumnToTitle(int index);
    void paintCell(QPainter& canvas, const QRect& rect, int row, int col);
    // Points the fields at a row's record for painting it; false when the row has none. The current
    // row reads the dataset's active record.
    bool fieldsOnRow(int row, std::optional<TDataSet::TFieldsOnBuffer>& onBuffer);
    TBookmark rowBookmark(int row);
    void linkLayoutChanged();
    // The indicator shows the record's state.
    void linkEditingChanged();
    void defineFieldMap();
    // Drops the columns and makes them again from the layout when the dataset is open.
    void rebuildColumns();
    void buildColumnsFromLayout();
    void modelRowChanged(int row);
    void titleClicked(int section);
    void sectionResized(int section, int oldSize, int newSize);
    void searchTimerFired();
    // Stores the search text and shows it before the selected column's title.
    void setSearchText(const QString& text);
    void setSearchTextOn(TColumn* column, const QString& text);
    void clearSearch() { setSearchText(QString()); }
    void searchKey(QChar c);
    bool canEditModify() const;
    bool canModifyDataSet() const;
    void flipRowSelection();
    void paintSortArrow(QPainter& painter, const QRect& rect, int section);
    // The colour of a cell that is not the current one: a colour field's value, the alternate colour
    // of odd records, or the column's.
    QColor rowColor(TColumn* column, int row);
    // The text writer: the field's text in the cell, filled with the painter's brush first.
    void writeText(QPainter& canvas, const QRect& rect, TField* field, TAlignment alignment);
    // The pointer is over a title (-1: none): a title that sorts shows the hand.
    void titleHover(int section);
    void setHandCursor(QWidget* widget, bool hand);
    QRect checkBoxRect(const QModelIndex& index) const;
    // A cell that opens its file on a click: a file-name field that the click cannot edit.
    bool opensFile(const QModelIndex& index) const;
    // Runs an action of an event handler; an error goes to the error reporter.
    bool guarded(const std::function<void()>& action);

    TGridLink m_link;
    TNVXDbGridModel* m_model;
    std::vector<std::unique_ptr<TColumn>> m_columns;
    std::unique_ptr<TNVCustomLayout> m_customLayout;
    TNVXColumnsLayout m_layout = clCustomLayout;
    QString m_layoutName;
    TDBGridOptions m_options;
    QFont m_titleFont;
    bool m_readOnly = false;
    bool m_showSortOrder = false;
    bool m_highlightCurrRow = true;
    bool m_alternateRowColor = true;
    bool m_incrementalSearch = false;
    bool m_drawCheckBoxImages = true;
    bool m_drawingCurrentRecord = false;
    bool m_cursorIsDefault = true;
    bool m_destroying = false;
    bool m_definingFieldMap = false;
    int m_selectedColumn = 0;
    // The record of the row painted last, read once per row and paint.
    int m_paintRow = -1;
    bool m_paintRowFound = false;
    TRecordBuffer m_paintBuffer;
    // The cell painted now, and the whole texts of the cells painted cut short. A cell in sight was
    // painted after its last change, so its entry is current.
    QPair<int, int> m_paintingCell{-1, -1};
    QHash<QPair<int, int>, QString> m_cutTexts;
    bool m_handCursor = false;
    int m_layoutLock = 0;
    int m_linesPerRow = 1;
    int m_rowMargin = DefaultRowMargin;
    int m_defaultRowHeight = 0;
    int m_titleRowHeight = 0;
    int m_searchColumn = -1;
    QString m_searchText;
    QString m_checkBoxedFields;
    QString m_unsortableFields;
    QTimer m_searchTimer;
    QList<TBookmark> m_selectedRows;
};
