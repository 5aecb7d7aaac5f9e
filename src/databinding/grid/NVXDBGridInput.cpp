// TNVXDbGrid: moving, keys, clicks, the incremental search, check boxes, deleting and selected rows.
#include "databinding/grid/NVXDBGrid.h"

#include "controls/dialogs/NVDialogs.h"
#include "controls/base/NVXModalResult.h"
#include "core/NVWin32.h"
#include "databinding/fields/NVFields.h"
#include "databinding/grid/NVXDBGridParts.h"
#include "platform/FormatSettings.h"
#include "platform/SysUtils.h"
#include "platform/db/DataSource.h"
#include "platform/db/FieldClasses.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// The characters a search text takes: digits, letters of any script, a blank, ",", "-", ".", "/" and
// "_", and every other printable character beyond ASCII.
bool JoinsSearch(QChar c) {
    if (c.isLetterOrNumber()) return true;
    if (QStringLiteral(" ,-./_").contains(c)) return true;
    return c.unicode() >= 128 && c.isPrint();
}

// Record numbers count only when neither bookmark carries an identity; as soon as one does, the
// identities alone decide, even if the record numbers agree.
bool SameBookmark(const TBookmark& a, const TBookmark& b) {
    if (a.Identity.isValid() || b.Identity.isValid()) return a.Identity == b.Identity;
    return a.RecNo == b.RecNo;
}

// A search text as the key value of a field: numbers as numbers (whole ones for whole-number fields,
// the regional format for the others), dates and times in the regional format; nothing when the text
// is none of that kind.
std::optional<QVariant> SearchKey(const TField* field, const QString& text) {
    // Whole-number fields are tested before the general numeric class, so "12" becomes the integer
    // 12 and "12x" gives no key at all.
    if (dynamic_cast<const TIntegerField*>(field)) {
        qint64 value = 0;
        if (!TryStrToInt64(text, value)) return std::nullopt;
        return QVariant(value);
    }
    if (dynamic_cast<const TNumericField*>(field)) {
        double value = 0;
        if (!TryStrToFloat(text, value)) return std::nullopt;
        return QVariant(value);
    }
    if (dynamic_cast<const TDateTimeField*>(field)) {
        TDateTime value = 0;
        if (!TryStrToDateTime(text, value)) return std::nullopt;
        return QVariant(double(value));
    }
    // Any other field gets the text itself. searchTimerFired recognises this string type and asks
    // for a partial match, so a key of another kind must not be returned as a string.
    return QVariant(text);
}

} // namespace

// --- moving

void TNVXDbGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // Carries a move of the view's cell over to the dataset; modelRowChanged does the reverse.
    // Both compare positions before they act, which keeps the two from calling each other
    // endlessly.
    QTableView::currentChanged(current, previous);
    if (previous.isValid() && current.column() != previous.column()) {
        // leaving a column ends its search
        if (previous.column() < ColumnCount() && !m_searchText.isEmpty()) {
            const int keep = m_selectedColumn;
            m_selectedColumn = previous.column();
            // The empty text takes the "[...]-" prefix off the title of the column being left. The
            // column entered starts with no search.
            setSearchTextOn(Columns(previous.column()), QString());
            m_selectedColumn = keep;
        }
        m_searchText.clear();
    }
    if (current.isValid()) {
        m_selectedColumn = current.column();
        if (current.row() != CurrentRow()) m_model->SetCurrentRow(current.row());
    }
    viewport()->update();
    verticalHeader()->viewport()->update();
}

// Moves the view's cell to the dataset's record and keeps the column, clamped to those that exist:
// selected index 5 with three columns gives 2. Without a row or a column the index is invalid,
// which leaves the view with no current cell.
void TNVXDbGrid::modelRowChanged(int row) {
    if (m_destroying) return;
    const int column = qBound(0, SelectedIndex(), qMax(ColumnCount() - 1, 0));
    const QModelIndex index = row >= 0 && ColumnCount() > 0 ? m_model->index(row, column) : QModelIndex();
    if (index != currentIndex()) {
        // NoUpdate moves the current cell without touching the view's selection. The call comes
        // back through currentChanged, where the row comparison ends the round trip once both
        // sides agree.
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        if (index.isValid()) scrollTo(index);
    }
    viewport()->update();
    verticalHeader()->viewport()->update();
}

// Calls with NoEditTriggers pass through even for check boxes, because Qt uses them to hand an
// event to the delegate, not to open an editor.
bool TNVXDbGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // a check box changes by Space and clicks, never in an editor
    if (trigger != NoEditTriggers && index.isValid() && index.column() < ColumnCount() &&
        IsCheckBoxedColumn(Columns(index.column())))
        return false;
    return QTableView::edit(index, trigger, event);
}

bool TNVXDbGrid::canModifyDataSet() const {
    const TDataSet* dataSet = DataSet();
    // The link's state is tested first, so the dataset is only dereferenced while the link is
    // active.
    return m_link.Active() && !m_readOnly && !m_link.ReadOnly() && dataSet->CanModify();
}

// While this holds, keyPressEvent leaves typed characters to the cell's editor and does not search
// with them.
bool TNVXDbGrid::canEditModify() const {
    return m_options.testFlag(dgEditing) && CanEditByClick(SelectedColumn(), CurrentRow());
}

// --- keys

void TNVXDbGrid::keyPressEvent(QKeyEvent* event) {
    // The keypad flag is masked out so that Ins, Del and Down on the numeric keypad meet the exact
    // modifier comparisons below.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    bool handled = true;
    // The first matching branch wins, so the order matters: Esc cancels an edited record before it
    // can count as a search key, and Space flips a check box before it can count as a search
    // character. Only the last branch hands the key on to the table view.
    guarded([&] {
        TDataSet* dataSet = DataSet();
        const bool active = m_link.Active();
        if (key == Qt::Key_Delete && modifiers == Qt::ControlModifier) {
            DeleteRecord();
        } else if (key == Qt::Key_Space && modifiers == Qt::ControlModifier) {
            if (m_options.testFlag(dgMultiSelect) && active) flipRowSelection();
        } else if (active && key == Qt::Key_Insert && modifiers == Qt::NoModifier &&
                   m_options.testFlag(dgEditing) && canModifyDataSet()) {
            dataSet->Insert();
        } else if (active && key == Qt::Key_Down && modifiers == Qt::NoModifier &&
                   m_options.testFlag(dgEditing) && canModifyDataSet() && dataSet->State() != dsInsert &&
                   CurrentRow() == m_model->rowCount() - 1) {
            // Down on the last row starts a new record. A record already being inserted is
            // excluded above, so pressing Down there does not add another one.
            dataSet->Append();
        } else if (active && key == Qt::Key_Escape && DB::IsEditMode(dataSet->State())) {
            dataSet->Cancel();
            clearSearch();
        } else if (active && key == Qt::Key_Space && modifiers == Qt::NoModifier &&
                   IsCheckBoxedColumn(SelectedColumn())) {
            ToggleCheckBox();
        } else if (m_incrementalSearch && active && event->text().size() == 1 && key != Qt::Key_Return &&
                   key != Qt::Key_Enter && !m_link.Editing() && !canEditModify() &&
                   (event->text().at(0).isPrint() || key == Qt::Key_Backspace || key == Qt::Key_Escape)) {
            // Backspace arrives as '\b' and Esc as an unprintable character; searchKey shortens
            // the text for the one and ends the search for the other.
            searchKey(event->text().at(0));
        } else {
            handled = false;
        }
    });
    if (handled)
        event->accept();
    else
        QTableView::keyPressEvent(event);
}

void TNVXDbGrid::keyReleaseEvent(QKeyEvent* event) {
    QTableView::keyReleaseEvent(event);
    if (m_searchText.isEmpty() || event->isAutoRepeat()) return;
    // a printable key the field would not take, or Esc, ends the search
    const QString text = event->text();
    const TField* field = SelectedField();
    // The press has already added the character to the search text; the release takes the whole
    // search back if the field does not accept it, such as a letter that a number field's
    // IsValidChar turns down.
    const bool refused = text.size() == 1 && text.at(0).isPrint() && field && !field->IsValidChar(text.at(0));
    if (event->key() == Qt::Key_Escape || refused) clearSearch();
}

// --- incremental search

void TNVXDbGrid::searchKey(QChar c) {
    if (IsCheckBoxedColumn(SelectedColumn())) return;
    // Works on a copy, since setSearchText stores the result and updates the title together. From
    // "Smi", a typed "t" gives "Smit" and Backspace gives "Sm".
    QString text = m_searchText;
    if (c == u'\b')
        text.chop(1);
    else if (JoinsSearch(c))
        text += c;
    else {
        clearSearch();
        return;
    }
    setSearchText(text);
    // Restarting the timer at each key puts the search off until typing pauses, so a quick run of
    // characters costs one Locate.
    m_searchTimer.stop();
    m_searchTimer.start();
}

void TNVXDbGrid::setSearchText(const QString& text) {
    if (TColumn* column = SelectedColumn())
        setSearchTextOn(column, text);
    else
        m_searchText.clear();
}

// The column title itself shows the search text, so the old prefix must come off before the new
// one goes on: "[Sm]-Name" with the text "Smi" becomes "Name" and then "[Smi]-Name". JoinsSearch
// takes no "]", so typed characters cannot form the "]-" that marks the end of the prefix.
void TNVXDbGrid::setSearchTextOn(TColumn* column, const QString& text) {
    m_searchText = text;
    QString caption = column->TitleCaption.trimmed();
    const qsizetype prefix = caption.indexOf(QStringLiteral("]-"));
    if (prefix >= 0) caption = caption.mid(prefix + 2);
    if (!text.isEmpty()) caption = u'[' + text + QStringLiteral("]-") + caption;
    if (caption == column->TitleCaption) return;
    column->TitleCaption = caption;
    m_model->TitleChanged(column->Index());
}

void TNVXDbGrid::searchTimerFired() {
    // Stopping here makes each start good for one search; the next needs another key.
    m_searchTimer.stop();
    if (m_searchText.isEmpty()) return;
    TField* field = SelectedField();
    if (!field) return;
    const std::optional<QVariant> key = SearchKey(field, m_searchText);
    // A text that is no value of the field's kind yet, such as a lone "-" in a number column, is
    // not looked up but stays in the title for further typing.
    if (!key) return;
    const TBusyCursor busy;
    // Only texts match by their beginning and without regard to case. Numbers and dates must match
    // whole: "12" in a whole-number column finds 12, not 120.
    const bool partial = key->typeId() == QMetaType::QString;
    DataSet()->Locate(field->FieldName(), *key,
                      partial ? TLocateOptions(loCaseInsensitive) | loPartialKey : TLocateOptions());
}

// --- check boxes

void TNVXDbGrid::ToggleCheckBox() {
    TColumn* column = SelectedColumn();
    TField* field = SelectedField();
    if (!field || m_readOnly || !m_link.Active() || m_link.ReadOnly() || column->ReadOnly) return;
    // like typing into the cell: the record goes into edit state first
    if (!m_link.Edit() || !field->CanModify()) return;
    // The new value stays in the record being edited; nothing here posts it.
    field->SetAsBoolean(!field->AsBoolean());
}

// The hit area for presses and hovering. An invalid index or a column beyond the grid's list gives
// an empty rectangle, which contains no point.
QRect TNVXDbGrid::checkBoxRect(const QModelIndex& index) const {
    if (!index.isValid() || index.column() >= ColumnCount()) return {};
    return NVXDBGridPaint::CheckBoxRect(visualRect(index), Columns(index.column())->Alignment, m_rowMargin,
                                        m_linesPerRow);
}

// --- mouse

void TNVXDbGrid::mousePressEvent(QMouseEvent* event) {
    // The base class goes first because it moves the current cell to the one clicked.
    // ToggleCheckBox and OpenFileNameOfField work on the selected column and record, not on the
    // mouse position.
    QTableView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || event->modifiers() != Qt::NoModifier) return;
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    // If the dataset did not move to the clicked row, the row comparison fails and the click does
    // not act on some other record.
    if (!index.isValid() || index.column() >= ColumnCount() || index.row() != CurrentRow()) return;
    TColumn* column = Columns(index.column());
    guarded([&] {
        if (IsCheckBoxedColumn(column) && m_drawCheckBoxImages && CanEditByClick(column, index.row()) &&
            checkBoxRect(index).contains(pos))
            ToggleCheckBox();
        else if (opensFile(index))
            OpenFileNameOfField();
    });
}

// Needs a valid index within the grid's columns, which both callers check first. A file name that
// can be edited by click is left to the editor and not opened.
bool TNVXDbGrid::opensFile(const QModelIndex& index) const {
    TColumn* column = Columns(index.column());
    return NVFields::GetExtFieldType(column->Field()) == xftFileName && !CanEditByClick(column, index.row());
}

void TNVXDbGrid::OpenFileNameOfField() {
    const TField* field = SelectedField();
    if (!field) return;
    NVWin32::OpenFileWithOpeners(this, winId(), field->DisplayText(), DataSet());
}

void TNVXDbGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt delivers the second press of a quick pair as a double click, not as a press, so without
    // this branch fast clicking would lose a toggle. It works anywhere in the selected cell, not
    // just on the box, and returning early keeps the base class from starting its own double-click
    // action.
    if (m_options.testFlag(dgEditing) && IsCheckBoxedColumn(SelectedColumn())) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid() && index.row() == CurrentRow() && index.column() == SelectedIndex()) {
            guarded([this] { ToggleCheckBox(); });
            event->accept();
            return;
        }
    }
    QTableView::mouseDoubleClickEvent(event);
}

void TNVXDbGrid::mouseMoveEvent(QMouseEvent* event) {
    QTableView::mouseMoveEvent(event);
    if (event->buttons() != Qt::NoButton || event->modifiers() != Qt::NoModifier) return;
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    bool hand = false;
    if (index.isValid() && index.column() < ColumnCount()) {
        TColumn* column = Columns(index.column());
        // These are the conditions mousePressEvent acts on, so the hand shows where a click does
        // something; the two must change together.
        hand = (IsCheckBoxedColumn(column) && m_drawCheckBoxImages && CanEditByClick(column, index.row()) &&
                checkBoxRect(index).contains(pos)) ||
               opensFile(index);
    }
    setHandCursor(viewport(), hand);
}

void TNVXDbGrid::titleHover(int section) {
    bool hand = false;
    // The range check also covers a negative section, for a mouse position over no title.
    if (m_showSortOrder && section >= 0 && section < ColumnCount())
        hand = IsSortableField(Columns(section)->Field());
    setHandCursor(horizontalHeader()->viewport(), hand);
}

void TNVXDbGrid::setHandCursor(QWidget* widget, bool hand) {
    // a cursor set from outside stays
    const Qt::CursorShape shape = widget->cursor().shape();
    if (shape != Qt::ArrowCursor && shape != Qt::PointingHandCursor) return;
    // Only a change touches the widget, so repeated mouse moves cost nothing. unsetCursor lets the
    // widget take its parent's cursor again, where setting an arrow would pin one.
    if (hand && shape != Qt::PointingHandCursor)
        widget->setCursor(Qt::PointingHandCursor);
    else if (!hand && shape == Qt::PointingHandCursor)
        widget->unsetCursor();
}

// --- selected rows and deleting

void TNVXDbGrid::flipRowSelection() {
    const TBookmark bookmark = DataSet()->GetBookmark();
    if (bookmark.IsNull()) return;
    // A row is in the list at most once: a bookmark found is removed, one not found is appended.
    // Returning right after the removal means the shifted indexes are not used.
    for (qsizetype i = 0; i < m_selectedRows.size(); ++i)
        if (SameBookmark(m_selectedRows[i], bookmark)) {
            m_selectedRows.removeAt(i);
            viewport()->update();
            verticalHeader()->viewport()->update();
            return;
        }
    m_selectedRows.append(bookmark);
    viewport()->update();
    verticalHeader()->viewport()->update();
}

bool TNVXDbGrid::IsRowSelected(int row) {
    // With nothing selected the answer comes before a bookmark is fetched for the row.
    if (m_selectedRows.isEmpty()) return false;
    const TBookmark bookmark = rowBookmark(row);
    if (bookmark.IsNull()) return false;
    return std::any_of(m_selectedRows.cbegin(), m_selectedRows.cend(),
                       [&](const TBookmark& selected) { return SameBookmark(selected, bookmark); });
}

void TNVXDbGrid::DeleteRecord() {
    TDataSet* dataSet = DataSet();
    if (!canModifyDataSet() || dataSet->IsEmpty()) return;
    // Selected rows take precedence: if there are any, they are deleted and the current record
    // only if it is among them.
    const bool selection = m_options.testFlag(dgMultiSelect) && !m_selectedRows.isEmpty();
    if (m_options.testFlag(dgConfirmDelete)) {
        const QString question =
            selection && m_selectedRows.size() > 1 ? DeleteMultipleRecordsQuestion() : DeleteRecordQuestion();
        if (NVDialogs::MessageDlg(question, mtConfirmation, {mbOK, mbCancel}, 0) != mrOk) return;
    }
    if (!selection) {
        dataSet->Delete();
        return;
    }
    // The loop runs over a copy, and the member is emptied first, so that no selected row refers
    // to a deleted record while the dataset moves. Should a deletion throw, the selection is
    // already gone.
    const QList<TBookmark> rows = m_selectedRows;
    m_selectedRows.clear();
    // Keeps attached controls from following every jump of the loop. Each way out, including the
    // rethrow, must call EnableControls once.
    dataSet->DisableControls();
    try {
        for (const TBookmark& bookmark : rows) {
            if (!dataSet->BookmarkValid(bookmark)) continue;
            dataSet->GotoBookmark(bookmark);
            // Deletes only if the dataset really stands on the wanted record; otherwise a failed
            // jump would delete whichever record is current.
            if (SameBookmark(dataSet->GetBookmark(), bookmark)) dataSet->Delete();
        }
    } catch (...) {
        dataSet->EnableControls();
        throw;
    }
    dataSet->EnableControls();
}
