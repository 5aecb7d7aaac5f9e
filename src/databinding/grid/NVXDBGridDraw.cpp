// TNVXDbGrid: painting (cells, check boxes, the sort arrow, the indicator) and the parts it is made of.
#include "databinding/grid/NVXDBGrid.h"

#include "controls/edits/NVXMask.h"
#include "controls/style/NVXTypes.h"
#include "controls/style/StyleServices.h"
#include "core/NVDbLib.h"
#include "databinding/fields/NVFields.h"
#include "databinding/grid/NVXDBGridParts.h"
#include "platform/db/DataSource.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QToolTip>

namespace {

// Gives the horizontal part only; callers that also want vertical centring add Qt::AlignVCenter
// themselves. Values other than right and centre fall to the left.
Qt::Alignment QtAlignment(TAlignment alignment) {
    switch (alignment) {
    case taRightJustify:
        return Qt::AlignRight;
    case taCenter:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

// The alpha channel is dropped, as RGB takes the three colour parts alone.
TColor ToTColor(const QColor& color) {
    return RGB(color.red(), color.green(), color.blue());
}

bool IsMemoType(const TField* field) {
    const TFieldType type = field->DataType();
    return type == ftMemo || type == ftFmtMemo || type == ftWideMemo;
}

// A right-to-left painter shows left-aligned texts at the right, as the platform's grid does.
TAlignment Mirrored(const QPainter& canvas, TAlignment alignment) {
    // Only left and right swap under a right-to-left painter; a centred text stays centred.
    if (canvas.layoutDirection() != Qt::RightToLeft) return alignment;
    if (alignment == taLeftJustify) return taRightJustify;
    if (alignment == taRightJustify) return taLeftJustify;
    return alignment;
}

} // namespace

// Qt keeps override cursors on a stack, so nested objects work as long as each one that pushes a
// cursor also pops it. Tying the two to construction and destruction keeps them paired on early
// returns and exceptions too.
TBusyCursor::TBusyCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

TBusyCursor::~TBusyCursor() {
    QApplication::restoreOverrideCursor();
}

// --- the model

TNVXDbGridModel::TNVXDbGridModel(TNVXDbGrid* grid) : TDataSetTableModel(grid), m_grid(grid) {}

QVariant TNVXDbGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // the indicator column shows no numbers
    if (orientation == Qt::Vertical) return {};
    // A section without a grid column is left to the base model, so Columns() is not asked for an
    // index out of range.
    if (section < 0 || section >= m_grid->ColumnCount())
        return TDataSetTableModel::headerData(section, orientation, role);
    const ::TColumn* column = m_grid->Columns(section);
    if (role == Qt::DisplayRole) return column->TitleCaption;
    // The flags go out as an int because the role's value travels in a QVariant.
    if (role == Qt::TextAlignmentRole) return int(QtAlignment(column->TitleAlignment) | Qt::AlignVCenter);
    return TDataSetTableModel::headerData(section, orientation, role);
}

// --- the title row

TNVXDbGridHeader::TNVXDbGridHeader(TNVXDbGrid* grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid) {
    // A header view built by hand is not clickable by default, unlike the one QTableView makes for
    // itself, so this has to be switched on.
    setSectionsClickable(true);
    setHighlightSections(false);
    setMouseTracking(true);
    // Without tracking, Qt sends move events only while a button is held, and mouseMoveEvent below
    // reacts only when none is, so titleHover would not be reached.
    viewport()->setMouseTracking(true);
    // Replaces the style's own minimum, which is wider, so that columns can be made as narrow as 3
    // pixels.
    setMinimumSectionSize(3);
}

// The base class draws the title first and the arrow goes on top. Each step has its own save and
// restore, so pens, brushes or clipping set by one do not reach the other or the next section.
void TNVXDbGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    painter->save();
    m_grid->paintSortArrow(*painter, rect, logicalIndex);
    painter->restore();
}

void TNVXDbGridHeader::mouseMoveEvent(QMouseEvent* event) {
    QHeaderView::mouseMoveEvent(event);
    // Plain movement counts as hovering; a drag, such as a column being resized or moved, does
    // not. Beside the last section logicalIndexAt gives -1, so titleHover has to accept that
    // value.
    if (event->buttons() == Qt::NoButton && event->modifiers() == Qt::NoModifier)
        m_grid->titleHover(logicalIndexAt(event->position().toPoint()));
}

// Draws over a title that is already painted. Nothing is drawn unless the link is active, titles
// and sort order are both shown, and the section belongs to a column with a field.
void TNVXDbGrid::paintSortArrow(QPainter& painter, const QRect& rect, int section) {
    if (!m_link.Active() || !m_options.testFlag(dgTitles) || !m_showSortOrder || section < 0 ||
        section >= ColumnCount())
        return;
    TColumn* column = Columns(section);
    TField* field = column->Field();
    if (!field) return;
    TNVSortOrder order = soNone;
    // A failure while the order is being looked up ends the same way as an unsorted field: the
    // title stays without an arrow.
    if (!guarded([&] { order = SortedField(field); }) || order == soNone) return;
    const QRect square = NVXDBGridPaint::SortArrowSquare(rect, column->TitleAlignment);
    if (square.isEmpty()) return;
    // Clears the ground under the arrow, so that caption text reaching this far does not show
    // through. The top and bottom pixel rows of the square are left as the header drew them.
    painter.fillRect(square.adjusted(0, 1, 0, -1), NVXTypes::StyledSystemColor(clBtnFace));
    const QPolygon triangle = NVXDBGridPaint::SortArrowTriangle(square, order);
    const QPoint apex = triangle.point(0);
    const QPoint baseLeft = triangle.point(1);
    const QPoint baseRight = triangle.point(2);
    const QColor shadow = NVXTypes::StyledSystemColor(clBtnShadow);
    const QColor light = NVXTypes::StyledSystemColor(clBtnHighlight);
    // each edge twice, the second line one pixel inside, for the raised look
    const auto edge = [&](const QPoint& from, const QPoint& to, const QColor& color, const QPoint& inside) {
        // The offset in inside must point into the triangle, so it depends on the edge: (1, 0) for
        // a left edge, (-1, 0) for a right one.
        painter.setPen(QPen(color, 1));
        painter.drawLine(from, to);
        painter.drawLine(from + inside, to + inside);
    };
    // The base lies at the bottom for ascending order, so its second line goes one pixel up, and
    // at the top for the other order, where it goes one pixel down. In both cases the left edge is
    // in shadow and the right edge in light.
    if (order == soAscending) {
        edge(apex, baseLeft, shadow, QPoint(1, 0));
        edge(baseLeft, baseRight, light, QPoint(0, -1));
        edge(baseRight, apex, light, QPoint(-1, 0));
    } else {
        edge(baseLeft, baseRight, shadow, QPoint(0, 1));
        edge(baseLeft, apex, shadow, QPoint(1, 0));
        edge(baseRight, apex, light, QPoint(-1, 0));
    }
}

// --- the indicator column

TNVXDbGridIndicator::TNVXDbGridIndicator(TNVXDbGrid* grid) : QHeaderView(Qt::Vertical, grid), m_grid(grid) {
    setSectionsClickable(false);
    setHighlightSections(false);
}

// The width is fixed at 12 pixels whatever the row headers would ask for; the height stays with
// the base class.
QSize TNVXDbGridIndicator::sizeHint() const {
    return {12, QHeaderView::sizeHint().height()};
}

// The current row shows the state of the dataset: an I-beam in dsEdit, a star in dsInsert,
// otherwise a filled triangle pointing right. Other rows get a dot when selected, so a current row
// that is also selected shows its state and no dot.
void TNVXDbGridIndicator::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    const TDataSet* dataSet = m_grid->DataSet();
    if (!dataSet || !dataSet->Active()) return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QColor color = NVXTypes::StyledSystemColor(clBtnText);
    painter->setPen(color);
    painter->setBrush(color);
    // QRectF keeps the true middle, where QRect::center() rounds down: for a section 12 wide
    // starting at 0 this gives 6, not 5. The marks are drawn symmetrically around it.
    const QPointF centre = QRectF(rect).center();
    if (logicalIndex == m_grid->CurrentRow()) {
        if (dataSet->State() == dsEdit) {
            painter->drawLine(QPointF(centre.x(), centre.y() - 4), QPointF(centre.x(), centre.y() + 4));
            painter->drawLine(QPointF(centre.x() - 2, centre.y() - 4),
                              QPointF(centre.x() + 2, centre.y() - 4));
            painter->drawLine(QPointF(centre.x() - 2, centre.y() + 4),
                              QPointF(centre.x() + 2, centre.y() + 4));
        } else if (dataSet->State() == dsInsert) {
            painter->drawText(rect, Qt::AlignCenter, QStringLiteral("*"));
        } else {
            const QPolygonF arrow({QPointF(centre.x() - 2, centre.y() - 4),
                                   QPointF(centre.x() + 2, centre.y()),
                                   QPointF(centre.x() - 2, centre.y() + 4)});
            painter->drawPolygon(arrow);
        }
    } else if (m_grid->IsRowSelected(logicalIndex)) {
        painter->drawEllipse(centre, 2, 2);
    }
    painter->restore();
}

// --- the delegate

TNVXDbGridDelegate::TNVXDbGridDelegate(TNVXDbGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

// The base class is not called, so Qt's own background, selection and focus drawing do not appear;
// PaintCell has to cover the whole cell.
void TNVXDbGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    painter->save();
    m_grid->PaintCell(*painter, option.rect, index.row(), index.column());
    painter->restore();
}

// The parent widget owns the editor. An index past the last column, or a column without a field,
// still gets a plain editor with no mask, length limit or alignment of its own.
QWidget* TNVXDbGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                          const QModelIndex& index) const {
    auto* editor = new TNVXMaskEdit(parent);
    editor->setFrame(false);
    const TField* field =
        index.column() < m_grid->ColumnCount() ? m_grid->Columns(index.column())->Field() : nullptr;
    if (field) {
        editor->SetEditMask(field->EditMask());
        // The length limit applies to ftString fields without a mask. A size of 20 stops typing
        // after 20 characters; a size of 0 sets no limit.
        if (field->EditMask().isEmpty() && field->DataType() == ftString && field->Size() > 0)
            editor->setMaxLength(field->Size());
        editor->setAlignment(QtAlignment(m_grid->Columns(index.column())->Alignment) | Qt::AlignVCenter);
    }
    return editor;
}

void TNVXDbGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // The cast is unchecked here and in setModelData, so createEditor must go on returning a
    // TNVXMaskEdit. If it makes another class, all three have to change together.
    auto* edit = static_cast<TNVXMaskEdit*>(editor);
    edit->setText(index.data(Qt::EditRole).toString());
}

void TNVXDbGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const {
    model->setData(index, static_cast<TNVXMaskEdit*>(editor)->Text(), Qt::EditRole);
}

void TNVXDbGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                              const QModelIndex&) const {
    editor->setGeometry(option.rect);
}

bool TNVXDbGridDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event && event->type() == QEvent::ToolTip && index.isValid()) {
        // CutCellText answers from what the last painting of the cell noted in m_cutTexts. An
        // empty answer means the text was not cut, and the event goes on to the base class.
        // Passing option.rect makes Qt hide the tip once the mouse leaves the cell.
        const QString whole = m_grid->CutCellText(index.row(), index.column());
        if (!whole.isEmpty()) {
            QToolTip::showText(event->globalPos(), whole, view->viewport(), option.rect);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

bool TNVXDbGridDelegate::editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&,
                                     const QModelIndex&) {
    // The base class would toggle checkable items on a click or key press. Returning false without
    // calling it leaves such events to the view.
    return false;
}

// --- painting cells

void TNVXDbGrid::paintEvent(QPaintEvent* event) {
    // rows are read again in every paint: the records may have changed since the last one
    m_paintRow = -1;
    QTableView::paintEvent(event);
}

// Makes the fields readable for a row and tells whether there is a record. For the current row
// onBuffer stays empty, because the fields already stand on that record. For another row the
// record is fetched into m_paintBuffer and onBuffer puts the fields on it, so the caller must keep
// onBuffer alive while it reads them.
bool TNVXDbGrid::fieldsOnRow(int row, std::optional<TDataSet::TFieldsOnBuffer>& onBuffer) {
    TDataSet* dataSet = DataSet();
    if (!dataSet || !dataSet->Active()) return false;
    const int current = CurrentRow();
    if (row == current) return true;
    // Cells of one row painted in succession share a single fetch, and a failed fetch is
    // remembered as well, so it is not repeated for each column. Rows count from 0 and records
    // from 1: row 3 is normally record 4. If a record is being inserted at row 2, row 1 still
    // reads record 2, but row 3 reads record 3, since the new row has no record number yet.
    if (row != m_paintRow) {
        m_paintRow = row;
        // the rows after an inserted record are the records from its place on
        const int recNo = dataSet->State() == dsInsert && row > current ? row : row + 1;
        m_paintRowFound =
            guarded([&] { m_paintRowFound = dataSet->FetchRecord(recNo, m_paintBuffer); }) && m_paintRowFound;
    }
    if (m_paintRowFound) onBuffer.emplace(*dataSet, m_paintBuffer);
    return m_paintRowFound;
}

TBookmark TNVXDbGrid::rowBookmark(int row) {
    TDataSet* dataSet = DataSet();
    if (!dataSet || !dataSet->Active()) return {};
    // The current record is not held in m_paintBuffer, so its bookmark has to come from the
    // dataset. Other rows take theirs from the buffer, and an empty bookmark stands for a closed
    // dataset or a row without a record.
    if (row == CurrentRow()) return dataSet->GetBookmark();
    std::optional<TDataSet::TFieldsOnBuffer> onBuffer;
    return fieldsOnRow(row, onBuffer) ? m_paintBuffer.Bookmark : TBookmark();
}

// The first match wins: a colour stored in the field itself, then the stripe of alternating rows,
// then the column's colour. Call it only after fieldsOnRow has succeeded for the same row, since
// both the field value and m_paintBuffer.RecNo depend on that.
QColor TNVXDbGrid::rowColor(TColumn* column, int row) {
    const TField* field = column->Field();
    const auto* colorField = dynamic_cast<const TNVIntegerField*>(field);
    if (colorField && colorField->ForColor() && !colorField->IsNull())
        return NVXTypes::StyledSystemColor(TColor(colorField->AsInteger()));
    if (m_alternateRowColor) {
        const TDataSet* dataSet = DataSet();
        const int recNo = row == CurrentRow() ? dataSet->RecNo() : m_paintBuffer.RecNo;
        // Stripes follow the record number: records 1, 3 and 5 are tinted, 2 and 4 are not. A
        // number of 0 or less gets no stripe.
        if (recNo > 0 && recNo % 2 == 1)
            return NVXTypes::IsCustomStyleActive() ? AlternateColor()
                                                   : NVXTypes::StyledSystemColor(clBtnFace);
    }
    return NVXTypes::StyledSystemColor(column->Color);
}

void TNVXDbGrid::PaintCell(QPainter& canvas, const QRect& rect, int row, int col) {
    // Tells writeText which cell its text belongs to, as the drawing methods in between, which
    // handlers may call too, do not pass the row along.
    m_paintingCell = {row, col};
    // a cell painted without a text (a check box, an empty field) is not cut
    m_cutTexts.remove(m_paintingCell);
    guarded([&] { paintCell(canvas, rect, row, col); });
    // With the row back at -1, a text written outside a cell's painting is not noted as cut for
    // the cell painted last.
    m_paintingCell = {-1, -1};
    m_drawingCurrentRecord = false;
}

// Works in three steps: put the fields on the row, settle brush, pen and font, then draw. onBuffer
// lives to the end of the method, so the event handlers also read the field values of the row
// being painted.
void TNVXDbGrid::paintCell(QPainter& canvas, const QRect& rect, int row, int col) {
    if (col < 0 || col >= ColumnCount()) return;
    TColumn* column = Columns(col);
    std::optional<TDataSet::TFieldsOnBuffer> onBuffer;
    // A row without a record is filled with the column's colour, and no handler is called for it.
    if (!fieldsOnRow(row, onBuffer)) {
        canvas.fillRect(rect, NVXTypes::StyledSystemColor(column->Color));
        return;
    }
    const bool current = row == CurrentRow();
    m_drawingCurrentRecord = current;
    TGridDrawState state;
    // With dgRowSelect each cell of the current row counts as selected, otherwise only the one in
    // the selected column. gdFocused is added to selected cells alone.
    if (current && (col == SelectedIndex() || m_options.testFlag(dgRowSelect))) state |= gdSelected;
    if (state.testFlag(gdSelected) && hasFocus()) state |= gdFocused;

    const QColor highlight = NVXTypes::StyledSystemColor(clHighlight);
    bool highlighted = false;
    // handOut tells whether the colour is still open for OnBkCellColorAssign. Cells whose brush is
    // settled by selection rules clear it and set brush directly; the others fill in cellColor.
    bool handOut = true;
    QColor brush;
    TColor cellColor = clWindow;
    if (current) {
        // Without dgRowSelect, dgMultiSelect and dgAlwaysShowSelection, the selected cell is
        // highlighted only while the grid has the focus; once that is lost it takes the colour of
        // an ordinary current cell. With dgRowSelect or dgMultiSelect the whole current row is
        // highlighted, focused or not.
        const bool showsSelection =
            (state.testFlag(gdSelected) &&
             (state.testFlag(gdFocused) || m_options.testFlag(dgAlwaysShowSelection))) ||
            m_options.testFlag(dgRowSelect) || m_options.testFlag(dgMultiSelect);
        if (showsSelection) {
            handOut = false;
            highlighted = true;
            brush = highlight;
        } else if (!m_highlightCurrRow) {
            cellColor = ToTColor(rowColor(column, row));
        } else {
            // This colour holds unless a custom style is active and has attributes on record, in
            // which case their required colour replaces it.
            cellColor = NVXTypes::GetHighlightColor();
            if (NVXTypes::IsCustomStyleActive())
                if (const TNVThemeAttribute* attributes =
                        NVXTypes::FindStyleAttributes(TStyleServices::Instance().ActiveStyleName()))
                    cellColor = ToTColor(attributes->RequiredColor());
        }
    } else if (m_options.testFlag(dgMultiSelect)) {
        // Under dgMultiSelect the other rows skip rowColor, so colour fields and stripes have no
        // effect on them: a row is either highlighted or in its column's colour.
        handOut = false;
        highlighted = IsRowSelected(row);
        brush = highlighted ? highlight : NVXTypes::StyledSystemColor(column->Color);
    } else {
        cellColor = ToTColor(rowColor(column, row));
    }
    if (handOut) {
        // cellColor is read again after the call, so the handler's choice becomes the background.
        // It is turned into a real colour only then, which lets a handler assign system colours.
        if (OnBkCellColorAssign) OnBkCellColorAssign(column, m_drawingCurrentRecord, cellColor);
        brush = NVXTypes::StyledSystemColor(cellColor);
    }
    QColor text = NVXTypes::StyledSystemColor(highlighted ? clHighlightText : clWindowText);
    // Comes last on purpose: a disabled grid shows grey text even on highlighted cells.
    if (!isEnabled()) text = NVXTypes::StyledSystemColor(clGrayText);
    // Must be set before any drawing below: writeText and DrawCheckImage take their background
    // from the canvas brush, and a handler starts from these settings.
    canvas.setBrush(brush);
    canvas.setPen(text);
    canvas.setFont(font());
    // The order differs between the two branches. For a check box the handler runs first, and
    // DrawCheckImage then fills the whole cell, so what carries over from the handler is a changed
    // brush. For a text the handler runs last and can draw over the finished cell.
    if (IsCheckBoxedColumn(column) && m_drawCheckBoxImages) {
        if (OnDrawColumnCell) OnDrawColumnCell(this, canvas, rect, col, column, state);
        DrawCheckImage(canvas, rect, column, state);
    } else {
        DefaultDrawColumnCell(canvas, rect, col, column, state);
        if (OnDrawColumnCell) OnDrawColumnCell(this, canvas, rect, col, column, state);
    }
}

void TNVXDbGrid::DrawCheckImage(QPainter& canvas, const QRect& rect, TColumn* column, TGridDrawState state) {
    const QColor fill =
        state & (gdSelected | gdFocused) ? NVXTypes::StyledSystemColor(clHighlight) : canvas.brush().color();
    canvas.fillRect(rect, fill);
    const TField* field = column ? column->Field() : nullptr;
    if (field) {
        const QRect place = NVXDBGridPaint::CheckBoxRect(rect, column->Alignment, m_rowMargin, m_linesPerRow);
        // the style draws a square box: the largest one the place holds, in its middle
        const int side = qMin(place.width(), place.height());
        QStyleOptionButton option;
        option.initFrom(this);
        // A place of 20 by 13 pixels gives a side of 13, moved 3 pixels to the right and 0 down.
        option.rect = QRect(place.left() + (place.width() - side) / 2,
                            place.top() + (place.height() - side) / 2, side, side);
        // Assigned, not added, so the states initFrom copied from the grid, such as focus or
        // mouse-over, do not show on each box.
        option.state = isEnabled() ? QStyle::State_Enabled : QStyle::State_None;
        bool ticked = false;
        const bool null = field->IsNull();
        // The value is read only when there is one. If reading fails, ticked stays false and the
        // box appears empty; a null field shows the third, undecided state instead.
        if (!null) guarded([&] { ticked = field->AsBoolean(); });
        option.state |= null ? QStyle::State_NoChange : (ticked ? QStyle::State_On : QStyle::State_Off);
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &canvas, this);
    }
    canvas.setBrush(Qt::NoBrush);
}

// Relies on the brush, pen and font already set on the canvas, so a handler can change those and
// call this to repaint the cell. A null column gives an empty, filled cell.
void TNVXDbGrid::DefaultDrawColumnCell(QPainter& canvas, const QRect& rect, int dataCol, TColumn* column,
                                       TGridDrawState state) {
    Q_UNUSED(dataCol);
    Q_UNUSED(state);
    writeText(canvas, rect, column ? column->Field() : nullptr, column ? column->Alignment : taLeftJustify);
}

void TNVXDbGrid::DefaultDrawDataCell(QPainter& canvas, const QRect& rect, TField* field,
                                     TGridDrawState state) {
    Q_UNUSED(state);
    // Returns before anything is drawn, so the cell keeps what is already on the canvas.
    if (m_drawCheckBoxImages && IsCheckBoxedField(field)) return;
    // The alignment follows the field's type, as no column is passed in; a column's own alignment
    // has no effect here.
    const TAlignment alignment =
        field ? TAlignment(NVDbLib::FieldTypeAlignment(field->DataType())) : taLeftJustify;
    writeText(canvas, rect.adjusted(0, m_rowMargin + 1, 0, 0), field, alignment);
}

// Fills the cell and writes the field's text, or leaves it blank if there is no field, the field
// is shown as a check box, or the text cannot be read. Also notes in m_cutTexts each single line
// that did not fit, for the tooltip.
void TNVXDbGrid::writeText(QPainter& canvas, const QRect& rect, TField* field, TAlignment alignment) {
    QString text;
    const bool memo = field && IsMemoType(field);
    guarded([&] {
        if (!field || (m_drawCheckBoxImages && IsCheckBoxedField(field)))
            text.clear();
        else if (memo)
            text = field->AsString();
        else
            text = field->DisplayText();
    });
    // Done before the test for an empty text, so that empty cells get their background too.
    canvas.fillRect(rect, canvas.brush().color());
    // a handler may write the cell again: what it writes last is what the cell shows
    m_cutTexts.remove(m_paintingCell);
    if (text.isEmpty()) return;
    canvas.save();
    // Keeps text that is wider or higher than the cell from running into its neighbours, which
    // matters for wrapped memos and for Qt::ElideNone.
    canvas.setClipRect(rect);
    alignment = Mirrored(canvas, alignment);
    const QFontMetrics metrics(canvas.font());
    // A memo with several lines per row is wrapped and clipped, never elided, and makes no entry
    // in m_cutTexts.
    if (memo && m_linesPerRow > 1) {
        canvas.drawText(NVXDBGridPaint::MemoTextRect(rect, m_rowMargin),
                        int(QtAlignment(alignment) | Qt::AlignTop | Qt::TextWordWrap), text);
    } else {
        // a memo shows its first line only
        const QString line = memo ? text.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0) : text;
        QString shown = line;
        const int room = NVXDBGridPaint::TextRoom(rect);
        // A line exactly as wide as the room counts as fitting. With room for 50 pixels, a line of
        // 80 is shortened for display while the unshortened line is stored; with Qt::ElideNone it
        // is stored as well, though only the clipping cuts it.
        if (metrics.horizontalAdvance(line) > room) {
            if (textElideMode() != Qt::ElideNone) shown = metrics.elidedText(line, textElideMode(), room);
            if (m_paintingCell.first >= 0) m_cutTexts.insert(m_paintingCell, line);
        }
        // Measured from the shown text, not the full line, so a shortened text is still placed
        // correctly at the right or in the centre. The rectangle already contains the alignment,
        // which is why the drawing flags below stay at left and top.
        const QRect place = NVXDBGridPaint::TextRect(rect, alignment, metrics.horizontalAdvance(shown),
                                                     metrics.height(), m_rowMargin, m_linesPerRow);
        canvas.drawText(place, int(Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine), shown);
    }
    canvas.restore();
}
