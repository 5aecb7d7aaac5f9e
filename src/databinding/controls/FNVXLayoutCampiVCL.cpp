/*
 * Lets the user reorder the fields of a dataset and tick the visible ones in a list, and writes
 * the result back when OK is chosen. SetDataSet fills the list; from then on the new order and the
 * ticks live in the rows alone, each row carrying its field name. The move actions and the drops
 * end in exchange, which swaps two rows and refreshes the actions. Confirm looks each field up
 * again by its stored name, so cancelling leaves the dataset as it was.
 */
#include "databinding/controls/FNVXLayoutCampiVCL.h"

#include "controls/base/NVXActions.h"
#include "controls/buttons/NVXButtons.h"
#include "controls/edits/NVXCheckLst.h"
#include "controls/edits/NVXExtCtrls.h"
#include "controls/base/NVXGuard.h"
#include "controls/icons/NVXLibraryIcons.h"
#include "core/NVCommonMessages.h"
#include "platform/db/DataSet.h"

#include <QApplication>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

TAction* makeAction(QObject* owner, const char* name, const QString& caption, const char* image) {
    auto* action = new TAction(caption, owner);
    action->setObjectName(QLatin1String(name));
    action->setIcon(NVXLibraryIcons::Icon(QLatin1String(image)));
    return action;
}

} // namespace

// The bottom panel is declared ahead of its two buttons and members are built in declaration
// order, so the buttons get a parent that already exists. The two tool buttons start without a
// parent; the toolbar takes them over when they are added.
TfmNVXLayoutCampi::TfmNVXLayoutCampi(QWidget* parent)
    : TNVXDialog(parent), m_clb(new TNVXCheckListBox(this)), m_toolbar(new QToolBar(this)),
      m_btDowm(new QToolButton), m_btUp(new QToolButton), m_paBottom(new TNVXPanel(this)),
      m_btPost(new TNVXBitBtn(m_paBottom)), m_btCancel(new TNVXBitBtn(m_paBottom)),
      m_acOK(makeAction(this, "acOK", NVCommonMessages::MsgStrOk(), "check")),
      m_acCancel(makeAction(this, "acCancel", NVCommonMessages::MsgStrCancel(), "close")),
      m_acUp(makeAction(this, "acUp", QStringLiteral("Move up"), "arrow-up-bold")),
      m_acDown(makeAction(this, "acDown", QStringLiteral("Move down"), "arrow-down-bold")) {
    setObjectName(QStringLiteral("fmNVXLayoutCampi"));
    setWindowTitle(QStringLiteral("Change Fields layout"));
    m_clb->setObjectName(QStringLiteral("clb"));
    m_toolbar->setObjectName(QStringLiteral("toolbar"));
    m_btDowm->setObjectName(QStringLiteral("btDowm"));
    m_btUp->setObjectName(QStringLiteral("btUp"));
    m_paBottom->setObjectName(QStringLiteral("paBottom"));
    m_btPost->setObjectName(QStringLiteral("btPost"));
    m_btCancel->setObjectName(QStringLiteral("btCancel"));
    m_acOK->SetHint(QStringLiteral("Confirm fields layout"));

    m_btDowm->setDefaultAction(m_acDown);
    m_btUp->setDefaultAction(m_acUp);
    for (QToolButton* button : {m_btDowm, m_btUp}) {
        // Style and icon size are set before the width is worked out, because the size hint
        // depends on both.
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(24, 24));
        // 63 pixels, or what the caption needs in the application's font
        button->setMinimumWidth(qMax(63, button->sizeHint().width()));
        m_toolbar->addWidget(button);
    }
    // 44 pixels, or what an icon with its caption below needs in the application's font
    m_toolbar->setMinimumHeight(44);
    m_toolbar->setMovable(false);
    m_btPost->SetAction(m_acOK);
    m_btCancel->SetAction(m_acCancel);
    m_paBottom->setFixedHeight(33);

    m_clb->setDragEnabled(true);
    m_clb->setDragDropMode(QAbstractItemView::DragDrop);
    m_clb->setDefaultDropAction(Qt::CopyAction);
    // An item view receives its drag and drop events at the viewport, so a filter on the list
    // itself would miss them.
    m_clb->viewport()->installEventFilter(this);

    auto* buttons = new QHBoxLayout(m_paBottom);
    buttons->setContentsMargins(4, 3, 4, 3);
    buttons->addStretch();
    buttons->addWidget(m_btPost);
    buttons->addWidget(m_btCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_clb, 1);
    layout->addWidget(m_paBottom);
    resize(250, 210);

    connect(m_acOK, &QAction::triggered, this, NVXGuard::Slot([this] { Confirm(); }));
    connect(m_acCancel, &QAction::triggered, this, [this] { done(mrCancel); });
    connect(m_acUp, &QAction::triggered, this, NVXGuard::Slot([this] { MoveUp(); }));
    connect(m_acDown, &QAction::triggered, this, NVXGuard::Slot([this] { MoveDown(); }));
    connect(m_clb, &QListWidget::currentRowChanged, this, [this] { updateActions(); });
    updateActions();
}

TfmNVXLayoutCampi::~TfmNVXLayoutCampi() = default;

void TfmNVXLayoutCampi::SetDataSet(TDataSet* dataSet, const QString& excludedFields) {
    m_dataSet = dataSet;
    m_clb->clear();
    if (!dataSet) return;
    const QStringList excluded = excludedFields.split(u';', Qt::SkipEmptyParts);
    for (const auto& field : dataSet->Fields()) {
        if (excluded.contains(field->FieldName(), Qt::CaseInsensitive)) continue;
        auto* item = new QListWidgetItem(field->FieldName(), m_clb);
        // The name stored here is the key by which ListedFields and Confirm find the field,
        // whatever text the row displays.
        item->setData(Qt::UserRole, field->FieldName());
        item->setCheckState(field->Visible() ? Qt::Checked : Qt::Unchecked);
    }
    updateActions();
}

QStringList TfmNVXLayoutCampi::ListedFields() const {
    QStringList names;
    for (int i = 0; i < m_clb->count(); ++i)
        names.append(m_clb->item(i)->data(Qt::UserRole).toString());
    return names;
}

void TfmNVXLayoutCampi::exchange(int from, int to) {
    // These checks let the callers pass rows blindly: MoveDown on the last row asks for row + 1,
    // and DropOn may pass -1 when nothing is selected or the list is empty.
    if (from < 0 || to < 0 || from >= m_clb->count() || to >= m_clb->count() || from == to) return;
    const int low = qMin(from, to);
    const int high = qMax(from, to);
    // The higher row is taken first so that the lower index stays valid, and the lower one is put
    // back first so that the higher index is right again. Swapping 1 and 3 in A B C D gives A B C,
    // A C, A D C and finally A D C B.
    QListWidgetItem* highItem = m_clb->takeItem(high);
    QListWidgetItem* lowItem = m_clb->takeItem(low);
    m_clb->insertItem(low, highItem);
    m_clb->insertItem(high, lowItem);
    // The selection follows the moved item, so repeated moves carry the same field along.
    m_clb->setCurrentRow(to);
    updateActions();
}

void TfmNVXLayoutCampi::MoveUp() {
    const int row = m_clb->currentRow();
    if (row > 0) exchange(row, row - 1);
}

void TfmNVXLayoutCampi::MoveDown() {
    const int row = m_clb->currentRow();
    if (row >= 0) exchange(row, row + 1);
}

void TfmNVXLayoutCampi::DropOn(int row) {
    // A drop on the empty area arrives as row -1 and counts as the last row. An empty list yields
    // -1 here, which exchange rejects.
    const int target = row < 0 || row >= m_clb->count() ? m_clb->count() - 1 : row;
    exchange(m_clb->currentRow(), target);
}

void TfmNVXLayoutCampi::Confirm() {
    if (m_dataSet) {
        for (int i = 0; i < m_clb->count(); ++i) {
            TField* field = m_dataSet->FindField(m_clb->item(i)->data(Qt::UserRole).toString());
            // A field that has left the dataset since the list was filled is skipped; the rows
            // after it still use their own list index.
            if (!field) continue;
            m_dataSet->MoveField(field, i);
            field->SetVisible(m_clb->item(i)->checkState() == Qt::Checked);
        }
    }
    done(mrOk);
}

void TfmNVXLayoutCampi::updateActions() {
    // Without a selection the row is -1 and both actions are off; so they are in a list of one
    // row.
    const int row = m_clb->currentRow();
    m_acUp->setEnabled(row > 0);
    m_acDown->setEnabled(row >= 0 && row < m_clb->count() - 1);
}

bool TfmNVXLayoutCampi::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_clb->viewport()) return TNVXDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // a copy, so the list never removes the dragged item itself
        auto* drag = static_cast<QDropEvent*>(event);
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        NVXGuard::Run([&] { DropOn(m_clb->indexAt(drop->position().toPoint()).row()); });
        // Returning true keeps the drop from the list's own handling, which would insert a copy of
        // the dragged row besides the swap.
        return true;
    }
    default:
        return TNVXDialog::eventFilter(watched, event);
    }
}

bool ExecuteLayoutCampi(TDataSet* dataSet, int x, int y, const QString& excludedFields) {
    TfmNVXLayoutCampi dialog(QApplication::activeWindow());
    dialog.SetDataSet(dataSet, excludedFields);
    dialog.move(x, y);
    return dialog.exec() == mrOk;
}
