/*
 * Shows a dataset's records in a Qt table whose columns come from a field layout or from the
 * dataset's own fields. A data link reports that the dataset opened or changed its fields;
 * defineFieldMap then builds the TColumn objects where needed, UpdateColumns hands them to the
 * table model, and the model's reset puts their widths and visibility on the header. The TColumn
 * objects are the master copy, so code that changes one must also push the change to the model or
 * header. m_layoutLock and m_definingFieldMap keep these steps from setting each other off again.
 */
#include "databinding/grid/NVXDBGrid.h"

#include "controls/translation/NVMultiLanguageWidgets.h"
#include "controls/style/NVXTypes.h"
#include "core/NVDbLib.h"
#include "core/NVFormTranslator.h"
#include "core/NVErrorReporter.h"
#include "databinding/fields/NVDictionary.h"
#include "databinding/fields/NVLayout.h"
#include "databinding/grid/NVXDBGridParts.h"
#include "platform/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMetaProperty>

namespace {

// The pixels a title keeps free on each side within its column.
constexpr int kTitleMargin = 6;

// The standard layouts title their lines with the field's published "ColumnTitle".
const QString ColumnTitleProperty = QStringLiteral("ColumnTitle");

// Looks only at properties declared through the meta-object with type QString. A dynamic property,
// or one of the same name with another type, counts as absent.
bool HasStrProp(const QObject* object, const char* name) {
    if (!object) return false;
    const int index = object->metaObject()->indexOfProperty(name);
    return index >= 0 && object->metaObject()->property(index).metaType().id() == QMetaType::QString;
}

// ";NAME;" occurs in ";" + names + ";", ignoring case.
bool InNameList(const QString& names, const QString& name) {
    // The semicolons on both sides make the match whole: "ID" is not found in "VALID;NAME". Spaces
    // are not trimmed, so "B" is not found in "A; B", which is searched as ";A; B;".
    return (u';' + names.toUpper() + u';').contains(u';' + name.toUpper() + u';');
}

// The translator reads and writes the grid's column titles (the translation lists' kind 5).
[[maybe_unused]] const bool ColumnTitlesTranslated = [] {
    // The registration runs while the program's statics are initialized; the constant exists only
    // to trigger it, hence maybe_unused.
    NVTrxWidgets::RegisterAdapter(NVTrxWidgets::tkGridColumns, "TNVXDbGrid",
                                  NVTrxWidgets::CaptionListAdapter(
                                      [](QObject* object, QStringList& captions) {
                                          auto* grid = qobject_cast<TNVXDbGrid*>(object);
                                          if (!grid) return false;
                                          // A caption's place in the list is its column index, the
                                          // same index the writer below receives back, so no
                                          // column may be skipped here.
                                          for (int i = 0; i < grid->ColumnCount(); ++i)
                                              captions << grid->Columns(i)->TitleCaption;
                                          return true;
                                      },
                                      [](QObject* object, int index, const QString& caption) {
                                          static_cast<TNVXDbGrid*>(object)->SetColumnTitle(index, caption);
                                      }));
    return true;
}();

} // namespace

// Searches by pointer on each call, so the answer stays right after columns are added or rebuilt;
// -1 means the grid does not hold this column.
int TColumn::Index() const {
    for (int i = 0; i < m_grid->ColumnCount(); ++i)
        if (m_grid->Columns(i) == this) return i;
    return -1;
}

// The field is looked up by name on each call and never stored, so a dataset that recreates its
// fields leaves no stale pointer behind.
TField* TColumn::Field() const {
    const TDataSet* dataSet = m_grid->DataSet();
    return dataSet && dataSet->Active() ? dataSet->FindField(FieldName) : nullptr;
}

QString TNVXDbGrid::DeleteRecordQuestion() {
    return QStringLiteral("Delete record?");
}

QString TNVXDbGrid::DeleteMultipleRecordsQuestion() {
    return QStringLiteral("Delete all selected records?");
}

QColor TNVXDbGrid::AlternateColor() {
    return NVXTypes::StyledSystemColor(clWindow);
}

TNVXDbGrid::TNVXDbGrid(QWidget* parent)
    : QTableView(parent), TNVXBoundLabelOwner(this), m_link(*this), m_model(new TNVXDbGridModel(this)),
      m_customLayout(std::make_unique<TNVCustomLayout>()) {
    // The handler ignores its argument because the reporter works on the exception being handled
    // at that moment.
    m_model->SetErrorHandler([](const Exception&) { NVErrorReporter::ReportCurrent(); });
    setModel(m_model);
    // The headers are installed before the connections below, since horizontalHeader() returns the
    // header in place at the time of the call and signals of a replaced one would be lost.
    setHorizontalHeader(new TNVXDbGridHeader(this));
    setVerticalHeader(new TNVXDbGridIndicator(this));
    setItemDelegate(new TNVXDbGridDelegate(this));
    // the grid paints the current cell and the selected rows itself
    setSelectionMode(QAbstractItemView::NoSelection);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setWordWrap(false);
    m_titleFont = font();
    m_searchTimer.setInterval(700);
    connect(&m_searchTimer, &QTimer::timeout, this, [this] { guarded([this] { searchTimerFired(); }); });
    connect(m_model, &TDataSetTableModel::currentRowChanged, this, [this](int row) { modelRowChanged(row); });
    // A reset (new columns, the dataset opened again) forgets the view's current cell; left so, the
    // grid taking the focus would make its first row current and move the dataset there.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // The reset also gives the header fresh sections, so the widths and hidden columns kept in
        // the TColumn objects must be put back. This slot is connected after the view and header
        // got the model, and so runs after their own reset handling.
        applyColumnGeometry();
        modelRowChanged(CurrentRow());
    });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { guarded([&] { titleClicked(section); }); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int oldSize, int newSize) { sectionResized(section, oldSize, newSize); });
    // Comes last because it works on the model and on both headers. A new grid has neither
    // dgEditing nor dgMultiSelect: it starts without in-place editing and without row selection.
    SetOptions(TDBGridOptions(dgTitles) | dgIndicator | dgColumnResize | dgColLines | dgRowLines |
               dgConfirmDelete);
}

TNVXDbGrid::~TNVXDbGrid() {
    // the links leave now, while the view can still hear them
    m_destroying = true;
    m_searchTimer.stop();
    // If detaching notifies the link, linkActiveChanged and linkLayoutChanged see m_destroying and
    // return before they touch columns or the model.
    m_link.SetDataSource(nullptr);
    m_model->SetDataSource(nullptr);
}

void TNVXDbGrid::SetDataSource(TDataSource* value) {
    if (value == DataSource()) return;
    // The model gets the source before the link does: a notification from the link can lead
    // straight to defineFieldMap, which fills the model.
    m_model->SetDataSource(value);
    m_link.SetDataSource(value);
    if (!m_link.Active()) return;
    // Runs outside guarded, so a failure to make the columns reaches the caller here, whereas
    // linkActiveChanged reports it.
    defineFieldMap();
}

void TNVXDbGrid::SetReadOnly(bool value) {
    m_readOnly = value;
    m_model->SetReadOnly(value);
}

void TNVXDbGrid::SetOptions(TDBGridOptions value) {
    m_options = value;
    horizontalHeader()->setVisible(value.testFlag(dgTitles));
    verticalHeader()->setVisible(value.testFlag(dgIndicator));
    // Qt has one switch for both directions of grid lines, so either option turns it on.
    setShowGrid(value.testFlag(dgColLines) || value.testFlag(dgRowLines));
    horizontalHeader()->setSectionResizeMode(value.testFlag(dgColumnResize) ? QHeaderView::Interactive
                                                                            : QHeaderView::Fixed);
    setEditTriggers(value.testFlag(dgEditing)
                        ? EditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed | SelectedClicked)
                        : EditTriggers(NoEditTriggers));
    setTabKeyNavigation(value.testFlag(dgTabs));
    // Rows selected earlier must not remain as an invisible selection once the option is off.
    if (!value.testFlag(dgMultiSelect)) m_selectedRows.clear();
    // dgTitles and dgRowLines both enter the height calculation, so the heights are worked out
    // again on each change of options.
    LayoutChanged();
}

bool TNVXDbGrid::IsEmpty() const {
    return m_model->rowCount() == 0;
}

void TNVXDbGrid::SetTitleFont(const QFont& value) {
    m_titleFont = value;
    // The header needs the font itself because fitColumnToTitle measures with the header's
    // metrics, while LayoutChanged takes the title height from m_titleFont.
    horizontalHeader()->setFont(value);
    LayoutChanged();
}

// --- columns

TColumn* TNVXDbGrid::AddColumn() {
    // Each column is allocated on its own, so pointers handed out earlier stay valid when the
    // vector grows. They end when the columns are cleared or rebuilt.
    m_columns.push_back(std::make_unique<TColumn>(this));
    return m_columns.back().get();
}

void TNVXDbGrid::ClearColumns() {
    m_columns.clear();
    UpdateColumns();
}

// Model column i is m_columns[i]; the header sections and cell indexes used elsewhere rely on
// that. Only name, title and the check-box flag go to the model. Widths and visibility follow
// through applyColumnGeometry when the model resets.
void TNVXDbGrid::UpdateColumns() {
    QList<TDataSetTableModel::TColumn> columns;
    for (const auto& column : m_columns) {
        TDataSetTableModel::TColumn shown(column->FieldName, column->TitleCaption);
        shown.CheckBoxed = IsCheckBoxedColumn(column.get());
        columns.append(shown);
    }
    m_model->SetColumns(columns);
}

void TNVXDbGrid::applyColumnGeometry() {
    // Resizing and hiding sections emits sectionResized. The lock keeps that handler from writing
    // the sizes back into the columns and from firing OnColWidthsChanged for a change the user did
    // not make. It is a counter, so a caller may already hold it.
    ++m_layoutLock;
    for (int i = 0; i < ColumnCount(); ++i) {
        horizontalHeader()->resizeSection(i, Columns(i)->Width);
        setColumnHidden(i, !Columns(i)->Visible);
    }
    --m_layoutLock;
}

TColumn* TNVXDbGrid::SelectedColumn() const {
    const int index = SelectedIndex();
    // The remembered index can outlive the columns it was chosen from, so it is checked against
    // the present count.
    return index >= 0 && index < ColumnCount() ? Columns(index) : nullptr;
}

// The view's current cell decides; m_selectedColumn stands in while there is none, for example
// with no rows or just after a model reset.
int TNVXDbGrid::SelectedIndex() const {
    return currentIndex().isValid() ? currentIndex().column() : m_selectedColumn;
}

void TNVXDbGrid::SetSelectedIndex(int value) {
    if (value < 0 || value >= ColumnCount()) return;
    // Kept even when there is no current row to place the cell on, so the choice is not lost on an
    // empty dataset. An index out of range changes nothing.
    m_selectedColumn = value;
    const int row = CurrentRow();
    if (row >= 0) setCurrentIndex(m_model->index(row, value));
}

TField* TNVXDbGrid::SelectedField() const {
    const TColumn* column = SelectedColumn();
    return column ? column->Field() : nullptr;
}

int TNVXDbGrid::CurrentRow() const {
    return m_model->CurrentRow();
}

// --- layouts

void TNVXDbGrid::SetCustomLayout(const TNVCustomLayout& value) {
    m_customLayout->Assign(value);
    if (m_layout == clCustomLayout) rebuildColumns();
}

void TNVXDbGrid::SetLayout(TNVXColumnsLayout value) {
    if (value == m_layout) return;
    m_layout = value;
    rebuildColumns();
}

void TNVXDbGrid::rebuildColumns() {
    ClearColumns();
    // CreateStandardLayout, called from within defineFieldMap, arrives here too. The running call
    // builds the columns itself after it returns, so a nested one would only recurse.
    if (!m_definingFieldMap) defineFieldMap();
}

// Builds from the layout even when columns exist, unlike defineFieldMap, which keeps usable ones.
// Changes made to the old columns are lost, unless the dataset has no fields: then the old columns
// stay.
void TNVXDbGrid::RefreshLayout() {
    buildColumnsFromLayout();
    UpdateColumns();
    UpdateColumnTitles();
}

void TNVXDbGrid::CreateStandardLayout() {
    if (!DataSource()) return;
    // The dictionary's layout has precedence; one is derived from the dataset's fields only when
    // the dictionary has none to give.
    if (!LoadDictionaryLayout())
        m_customLayout->CreateLayoutFromDataSet(DataSet(), lpTopLeft, ColumnTitleProperty, taLeftJustify, 25);
    rebuildColumns();
}

void TNVXDbGrid::CreateStandardLayoutForFields(const QString& fieldList, QChar delimiter) {
    if (!DataSource()) return;
    // With a layout found in the dictionary, fieldList and delimiter have no effect.
    if (!LoadDictionaryLayout())
        m_customLayout->CreateLayoutFromFieldList(DataSet(), fieldList, delimiter, lpTopLeft,
                                                  ColumnTitleProperty, taLeftJustify, 25);
    rebuildColumns();
}

bool TNVXDbGrid::InitDictionaryLayout(const QString& codiceLayoutNonStandard, TNVDictionary*& dictionary,
                                      QString& className, QString& codiceLayout) {
    dictionary = TNVDictionary::ForDataSetClass(DataSet(), className);
    if (!dictionary) return false;
    codiceLayout = codiceLayoutNonStandard.isEmpty() ? TNVDictionary::GetCodiceLayoutElencoStd(className)
                                                     : codiceLayoutNonStandard;
    return true;
}

bool TNVXDbGrid::LoadDictionaryLayout() {
    TNVDictionary* dictionary = nullptr;
    QString className;
    QString codiceLayout;
    if (!InitDictionaryLayout(m_layoutName, dictionary, className, codiceLayout)) return false;
    // Read into a local layout first, so a failed lookup leaves m_customLayout as it was. The
    // columns are not rebuilt here; that is left to the caller.
    TNVCustomLayout layout;
    if (!dictionary->GetStandardLayout(className, codiceLayout, layout)) return false;
    m_customLayout->SetText(layout.Text());
    return true;
}

void TNVXDbGrid::SaveDictionaryLayout() {
    TNVDictionary* dictionary = nullptr;
    QString className;
    QString codiceLayout;
    if (InitDictionaryLayout(m_layoutName, dictionary, className, codiceLayout))
        dictionary->SaveStandardLayout(className, codiceLayout, *m_customLayout, QStringLiteral("E"));
}

// The dataset's notifications come from whoever opened or changed it: a failure to make the columns
// (a dictionary without its storage) is reported, not thrown back at them.
void TNVXDbGrid::linkActiveChanged() {
    if (m_destroying) return;
    // The selection is held as bookmarks into the record set that has just been opened or closed,
    // so it is dropped in both cases.
    m_selectedRows.clear();
    if (m_link.Active())
        guarded([this] { defineFieldMap(); });
    else
        clearSearch();
    viewport()->update();
}

void TNVXDbGrid::linkLayoutChanged() {
    if (m_destroying || !m_link.Active()) return;
    // The default layout mirrors the dataset's fields, and emptying the list makes defineFieldMap
    // rebuild it. The vector is cleared directly, not with ClearColumns, which would first push an
    // empty set of columns to the model. Under the custom layout existing columns stay and find
    // their fields again by name.
    if (m_layout == clDefaultLayout) m_columns.clear();
    guarded([this] { defineFieldMap(); });
}

void TNVXDbGrid::linkEditingChanged() {
    viewport()->update();
    verticalHeader()->viewport()->update();
}

void TNVXDbGrid::defineFieldMap() {
    const TDataSet* dataSet = DataSet();
    if (!dataSet || !dataSet->Active()) return;
    // Columns already present are kept, so hand-made ones survive reopening. They are built anew
    // only when there are none, or when the single one names no field of this dataset.
    const bool rebuild = m_columns.empty() || (m_columns.size() == 1 && !m_columns.front()->Field());
    m_definingFieldMap = true;
    try {
        if (rebuild) {
            if (m_layout == clCustomLayout && m_customLayout->isEmpty()) CreateStandardLayout();
            buildColumnsFromLayout();
        }
        // The model must have the columns before the titles are updated, because TitleChanged
        // refers to them by index.
        UpdateColumns();
        UpdateColumnTitles();
    } catch (...) {
        // Left set, the flag would make each later rebuildColumns clear the columns without
        // building new ones.
        m_definingFieldMap = false;
        throw;
    }
    m_definingFieldMap = false;
}

void TNVXDbGrid::buildColumnsFromLayout() {
    TDataSet* dataSet = DataSet();
    // Returns before the clear below: without fields to build from, the existing columns are kept.
    if (!dataSet || dataSet->FieldCount() == 0) return;
    m_columns.clear();
    int charWidth = 0;
    int height = 0;
    NVXTypes::GetEditControlMetrics(font(), true, charWidth, height);
    // Makes one column from a field; line is the layout line that asked for it, or null when the
    // column comes straight from the dataset's field list.
    const auto add = [&](TField* field, const TNVLayoutInfo* line) {
        TColumn* column = AddColumn();
        column->FieldName = field->FieldName();
        column->Alignment = TAlignment(NVDbLib::FieldTypeAlignment(field->DataType()));
        column->Visible = field->Visible();
        int chars = 0;
        if (line) {
            // A line's Caption is first tried as the name of a published string property of the
            // field, such as "ColumnTitle". If that yields no text, the Caption itself becomes the
            // title.
            const QString caption = NVDbLib::GetPublishedStrProp(field, line->Caption);
            column->TitleCaption = caption.isEmpty() ? line->Caption : caption;
            column->TitleAlignment = line->CaptionAlignment;
            chars = line->Width;
        } else {
            column->TitleCaption = field->DisplayLabel();
            column->TitleAlignment = column->Alignment;
        }
        column->Width =
            NVDbLib::CalcGridColumnWidth(1.0, charWidth, chars, field->DataType(), field->DisplayWidth());
        // The column is in m_columns but not yet in the model, so what the handler changes reaches
        // the view with the UpdateColumns that follows. A title set here can still be replaced by
        // the field's ColumnTitle in UpdateColumnTitles.
        if (AfterCreateColumnByLayout) AfterCreateColumnByLayout(column);
    };
    // A custom layout without lines falls back to the field list, with a different filter from the
    // default layout's: it leaves out large fields but keeps invisible ones as hidden columns,
    // while the default layout leaves out invisible fields and keeps large ones.
    if (m_layout == clDefaultLayout || m_customLayout->isEmpty()) {
        for (const auto& owned : dataSet->Fields()) {
            TField* field = owned.get();
            if (m_layout == clCustomLayout && NVLayout::IsLargeField(field)) continue;
            if (m_layout == clDefaultLayout && !field->Visible()) continue;
            add(field, nullptr);
        }
    } else {
        // Columns follow the order of the lines. A line whose field the dataset lacks is passed
        // over, so there can be fewer columns than lines.
        for (const auto& line : m_customLayout->LayoutInfo())
            if (TField* field = dataSet->FindField(line->FieldName)) add(field, line.get());
    }
}

void TNVXDbGrid::UpdateColumnTitles() {
    if (m_layoutLock > 0) return;
    bool widened = false;
    // While this is held, a nested call returns at once and sectionResized stores nothing.
    ++m_layoutLock;
    for (int i = 0; i < ColumnCount(); ++i) {
        TColumn* column = Columns(i);
        const TField* field = column->Field();
        if (!field) continue;
        const QString title = NVDbLib::GetPublishedStrProp(field, ColumnTitleProperty);
        // A field without a ColumnTitle keeps the title the layout gave it.
        if (title.isEmpty() || title == column->TitleCaption) continue;
        column->TitleCaption = title;
        m_model->TitleChanged(i);
        if (fitColumnToTitle(i)) widened = true;
    }
    --m_layoutLock;
    // The widths changed in the loop exist only in the TColumn objects until now; one pass puts
    // them all on the header.
    if (widened) applyColumnGeometry();
    // the titles came from the layout and the fields again: the form's translation of them is applied
    // again, last
    if (TFormTranslator* translator = TFormTranslator::Of(this)) translator->TranslatePart(this);
}

void TNVXDbGrid::SetColumnTitle(int index, const QString& title) {
    if (index < 0 || index >= ColumnCount() || Columns(index)->TitleCaption == title) return;
    Columns(index)->TitleCaption = title;
    // Measured after the caption is stored, since the fit reads it from the column, and before the
    // model check, so that a column still being built keeps the wider width for the next geometry
    // pass.
    const bool wider = fitColumnToTitle(index);
    // a column being built is not in the view's model yet
    if (index >= m_model->columnCount()) return;
    m_model->TitleChanged(index);
    if (wider) applyColumnGeometry();
}

bool TNVXDbGrid::fitColumnToTitle(int index) {
    // a title longer than the column's data widens the column: it is read whole, in the font the
    // title row has now
    TColumn* column = Columns(index);
    // The margin counts on both sides: a title 70 pixels wide needs 70 + 2 * 6 = 82, so a column
    // of 64 grows to 82 and one of 90 stays. Columns are never narrowed, and the caller must apply
    // the new width to the header.
    const int titleWidth =
        horizontalHeader()->fontMetrics().horizontalAdvance(column->TitleCaption) + 2 * kTitleMargin;
    if (column->Width >= titleWidth) return false;
    column->Width = titleWidth;
    return true;
}

void TNVXDbGrid::UpdateColumnVisibility() {
    if (m_layoutLock > 0) return;
    // Hiding a section resizes it, and without the lock sectionResized would take that size as the
    // column's width. Columns whose field is not found keep their present state.
    ++m_layoutLock;
    for (int i = 0; i < ColumnCount(); ++i) {
        TColumn* column = Columns(i);
        if (const TField* field = column->Field()) {
            column->Visible = field->Visible();
            setColumnHidden(i, !column->Visible);
        }
    }
    --m_layoutLock;
}

// A null field must match nothing: columns whose name the dataset lacks also return a null Field()
// and would otherwise be taken for it. On failure column is set to null.
bool TNVXDbGrid::FindColumnByField(const TField* field, TColumn*& column) const {
    for (const auto& candidate : m_columns)
        if (field && candidate->Field() == field) {
            column = candidate.get();
            return true;
        }
    column = nullptr;
    return false;
}

bool TNVXDbGrid::FindColumnByFieldName(const QString& fieldName, TColumn*& column) const {
    column = ColumnByFieldName(fieldName);
    return column != nullptr;
}

TColumn* TNVXDbGrid::ColumnByFieldName(const QString& fieldName) const {
    const int index = ColumnIndexByFieldName(fieldName);
    return index >= 0 ? Columns(index) : nullptr;
}

int TNVXDbGrid::ColumnIndexByFieldName(const QString& fieldName) const {
    for (int i = 0; i < ColumnCount(); ++i)
        if (Columns(i)->FieldName.compare(fieldName, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void TNVXDbGrid::ShowColumnByField(const TField* field, bool visible) {
    TColumn* column = nullptr;
    if (!FindColumnByField(field, column)) return;
    // Changes the column and not the field's own Visible, so a later UpdateColumnVisibility sets
    // the column back to what the field says.
    column->Visible = visible;
    setColumnHidden(column->Index(), !visible);
}

bool TNVXDbGrid::ChangeColumnFieldName(const QString& oldFieldName, const QString& newFieldName) {
    TColumn* column = nullptr;
    if (!FindColumnByFieldName(oldFieldName, column)) return false;
    // The new name is not checked against the dataset; if it is unknown there, the column's
    // Field() is null. Title and width stay as they were, and the model needs UpdateColumns
    // because it was given the old name.
    column->FieldName = newFieldName;
    UpdateColumns();
    return true;
}

// Adds up the stored widths of the columns only; the indicator at the left is not included.
int TNVXDbGrid::GetVisibleColumnsWidth() const {
    int width = 0;
    for (const auto& column : m_columns)
        if (column->Visible) width += column->Width;
    return width;
}

TField* TNVXDbGrid::GetMouseOverField(const QPoint& viewportPos) const {
    if (!m_link.Active()) return nullptr;
    const QModelIndex index = indexAt(viewportPos);
    // The model can briefly show more columns than the grid holds, as when linkLayoutChanged has
    // emptied the list, and Columns() throws for an index out of range.
    if (!index.isValid() || index.column() >= ColumnCount()) return nullptr;
    return Columns(index.column())->Field();
}

// --- properties with rules

void TNVXDbGrid::SetShowSortOrder(bool value) {
    m_showSortOrder = value;
    horizontalHeader()->viewport()->update();
}

void TNVXDbGrid::SetHighlightCurrRow(bool value) {
    m_highlightCurrRow = value;
    viewport()->update();
}

void TNVXDbGrid::SetAlternateRowColor(bool value) {
    m_alternateRowColor = value;
    viewport()->update();
}

void TNVXDbGrid::SetCheckBoxedFields(const QString& value) {
    if (value == m_checkBoxedFields) return;
    m_checkBoxedFields = value;
    // The check-box flag is part of what the model was given, so a repaint alone would not do.
    // Without columns the next build picks up the new list.
    if (!m_columns.empty()) UpdateColumns();
}

void TNVXDbGrid::SetDrawCheckBoxImages(bool value) {
    if (value == m_drawCheckBoxImages) return;
    m_drawCheckBoxImages = value;
    viewport()->update();
}

void TNVXDbGrid::SetLinesPerRow(int value) {
    if (value < 1) throw Exception(QStringLiteral("TNVXDbGrid.LinesPerRow must be greater than zero!"));
    if (value == m_linesPerRow) return;
    m_linesPerRow = value;
    LayoutChanged();
}

void TNVXDbGrid::SetRowMargin(int value) {
    if (value < 0) throw Exception(QStringLiteral("TNVXDbGrid.RowMargin cannot be lower than zero!"));
    if (value == m_rowMargin) return;
    m_rowMargin = value;
    LayoutChanged();
}

void TNVXDbGrid::LayoutChanged() {
    const bool rowLines = m_options.testFlag(dgRowLines);
    // "Wg" has both a tall letter and one reaching below the baseline, so it measures a full line
    // of text.
    const int textHeight = QFontMetrics(font()).size(Qt::TextSingleLine, QStringLiteral("Wg")).height();
    const int titleHeight = QFontMetrics(m_titleFont).size(Qt::TextSingleLine, QStringLiteral("Wg")).height();
    m_defaultRowHeight = NVXDBGridPaint::DefaultRowHeight(textHeight, m_linesPerRow, m_rowMargin, rowLines);
    m_titleRowHeight = NVXDBGridPaint::TitleHeight(titleHeight, rowLines);
    // Lowers the header's own minimum, which could otherwise lie above the computed row height.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(m_defaultRowHeight);
    // Height 0 closes the title row entirely when dgTitles is off.
    horizontalHeader()->setFixedHeight(m_options.testFlag(dgTitles) ? m_titleRowHeight : 0);
    viewport()->update();
}

void TNVXDbGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() != QEvent::FontChange) return;
    LayoutChanged();
    // a larger font needs wider titles
    bool widened = false;
    for (int i = 0; i < ColumnCount(); ++i)
        if (fitColumnToTitle(i)) widened = true;
    // The counts differ while columns are being built. Geometry is applied by index, so it then
    // waits for the model's reset, which uses the widths stored just above.
    if (widened && m_model->columnCount() == ColumnCount()) applyColumnGeometry();
}

// --- rules

bool TNVXDbGrid::IsCheckBoxedField(const TField* field) const {
    if (!field) return false;
    // Boolean fields get a check box without being listed; fields of other types only when
    // CheckBoxedFields names them.
    return field->DataType() == ftBoolean || InNameList(m_checkBoxedFields, field->FieldName());
}

bool TNVXDbGrid::IsCheckBoxedColumn(TColumn* column) const {
    bool result = column && IsCheckBoxedField(column->Field());
    // The handler receives the rule's answer and may turn it either way, also for a column whose
    // field is not found.
    if (column && OnIsCheckBoxedColumn) OnIsCheckBoxedColumn(column, result);
    return result;
}

// Blob and memo kinds are refused whatever UnsortableFields says; the list can only exclude
// further fields. A field outside a dataset has nothing to sort.
bool TNVXDbGrid::IsSortableField(const TField* field) const {
    if (!field || !field->DataSet()) return false;
    switch (field->DataType()) {
    case ftBlob:
    case ftMemo:
    case ftFmtMemo:
    case ftWideMemo:
        return false;
    default:
        return !InNameList(m_unsortableFields, field->FieldName());
    }
}

TNVSortOrder TNVXDbGrid::SortedField(TField* field) {
    TNVSortOrder result = soNone;
    // With a handler the dataset's own order is not consulted: result stays soNone unless the
    // handler sets it.
    if (OnSortedField) {
        OnSortedField(this, field, result);
        return result;
    }
    const TDataSet* dataSet = field ? field->DataSet() : nullptr;
    QString order;
    // The properties are tried in the same order as in StandardTitleClick, so the arrow reads the
    // one a click writes.
    if (HasStrProp(dataSet, "OrderByClause"))
        order = dataSet->property("OrderByClause").toString();
    else if (HasStrProp(dataSet, "IndexFieldNames"))
        order = dataSet->property("IndexFieldNames").toString();
    // Also covers a null field: it gives no dataset, hence an empty order, and the function leaves
    // before the field is used below.
    if (order.isEmpty()) return soNone;
    // Only an order by this single field counts. For a field "Name", "Name" is ascending, "Name
    // DESC" is descending and "Name, Age" is neither.
    if (order.compare(field->FieldName(), Qt::CaseInsensitive) == 0) return soAscending;
    if (order == field->FieldName() + QStringLiteral(" DESC")) return soDescending;
    return soNone;
}

bool TNVXDbGrid::CanEditByClick(TColumn* column, int row) const {
    // A column of another grid is refused because its index would point at an unrelated column of
    // this model.
    if (!m_options.testFlag(dgEditing) || !column || column->ReadOnly || column->Grid() != this) return false;
    // the model answers for the link, the record's state, the field and the kinds no editor takes
    const Qt::ItemFlags flags = m_model->flags(m_model->index(row, column->Index()));
    // A check-box cell may be checkable without taking an editor, so either flag is enough.
    bool result = flags & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
    // Asked last: the handler can allow what the model refused, but not what the first check
    // turned away.
    if (CanEditColumn) CanEditColumn(column, result);
    return result;
}

void TNVXDbGrid::StandardTitleClick(TColumn* column) {
    if (!m_showSortOrder) return;
    const TBusyCursor busy;
    TField* field = column ? column->Field() : nullptr;
    // This also refuses a null field, which makes the dereference below possible.
    if (!IsSortableField(field)) return;
    TDataSet* dataSet = field->DataSet();
    const QString name = field->FieldName();
    if (HasStrProp(dataSet, "OrderByClause")) {
        const QString order = dataSet->property("OrderByClause").toString();
        // Clicks alternate: "Name" becomes "Name DESC", and the next click gives "Name" again. An
        // order by another field is replaced by this one, ascending.
        const QString next =
            order.compare(name, Qt::CaseInsensitive) == 0 ? name + QStringLiteral(" DESC") : name;
        dataSet->setProperty("OrderByClause", next);
    } else if (HasStrProp(dataSet, "IndexFieldNames")) {
        // the same record stays current in the new order
        const QVariant value = field->Value();
        // The field's value is read before this line because changing the order can move the
        // current record. This branch has no descending form, so a second click sets the same
        // order again.
        dataSet->setProperty("IndexFieldNames", name);
        dataSet->Locate(name, value);
    }
    horizontalHeader()->viewport()->update();
}

void TNVXDbGrid::titleClicked(int section) {
    if (section < 0 || section >= ColumnCount()) return;
    TColumn* column = Columns(section);
    // A handler replaces the built-in sort; one that wants both calls StandardTitleClick itself.
    if (OnTitleClick)
        OnTitleClick(column);
    else
        StandardTitleClick(column);
}

void TNVXDbGrid::sectionResized(int section, int oldSize, int newSize) {
    Q_UNUSED(oldSize);
    // Under the lock the grid itself is setting sizes from the columns, so there is nothing to
    // store or announce.
    if (m_layoutLock > 0 || section < 0 || section >= ColumnCount()) return;
    Columns(section)->Width = newSize;
    if (OnColWidthsChanged) guarded([this] { OnColWidthsChanged(this); });
}

// Used where Qt calls into the grid, as an exception must not pass through Qt's event handling.
// EAbort is a silent cancel; anything else is reported from inside the catch block, while it is
// still the current exception. True means the action ran to its end.
bool TNVXDbGrid::guarded(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const EAbort&) {
        return false;
    } catch (...) {
        NVErrorReporter::ReportCurrent();
        return false;
    }
}
