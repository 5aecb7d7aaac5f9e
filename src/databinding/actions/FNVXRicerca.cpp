/*
 * Builds the search dialog in code and carries the user's choice between its controls and the
 * search action. The caller sets the dataset and the action first and then executes the dialog;
 * showing it runs Prepare, which fills the field list and restores the last search. Pressing the
 * search button copies the controls into the search members before the dialog closes, and the
 * caller reads them from there. Both pointers are guarded, so a dataset or action that is unset or
 * already destroyed is skipped when filling.
 */
#include "databinding/actions/FNVXRicerca.h"

#include "controls/edits/NVXBoundLabel.h"
#include "controls/edits/NVXCtrls.h"
#include "controls/edits/NVXExtCtrls.h"
#include "controls/base/NVXGuard.h"
#include "core/NVCommonMessages.h"
#include "core/NVLibMessages.h"
#include "databinding/actions/NVXActnList.h"
#include "platform/db/DataSet.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

// The two panels are children of the dialog from the start. The group box, check boxes and buttons
// are created without a parent and get one when they join a layout installed on a widget, so one
// left out of the layouts would have no owner.
TfmRicerca::TfmRicerca(QWidget* parent)
    : TNVXDialog(parent), m_paElencoTop(new TNVXPanel(this)), m_edRicercaMaster(new TNVXEdit),
      m_cbFieldsMaster(new TNVXComboBox), m_gbOpzioni(new TNVXGroupBox), m_cbCaseSensitive(new TNVXCheckBox),
      m_cbExactKey(new TNVXCheckBox), m_paButtons(new TNVXPanel(this)), m_bbRicerca(new TNVXButton),
      m_bbChiudi(new TNVXButton) {
    setObjectName(QStringLiteral("fmRicerca"));
    m_paElencoTop->setObjectName(QStringLiteral("paElencoTop"));
    m_edRicercaMaster->setObjectName(QStringLiteral("edRicercaMaster"));
    m_cbFieldsMaster->setObjectName(QStringLiteral("cbFieldsMaster"));
    m_gbOpzioni->setObjectName(QStringLiteral("gbOpzioni"));
    m_cbCaseSensitive->setObjectName(QStringLiteral("cbCaseSensitive"));
    m_cbExactKey->setObjectName(QStringLiteral("cbExactKey"));
    m_paButtons->setObjectName(QStringLiteral("paButtons"));
    m_bbRicerca->setObjectName(QStringLiteral("bbRicerca"));
    m_bbChiudi->setObjectName(QStringLiteral("bbChiudi"));

    setWindowTitle(NVLibMessages::MsgStrSearchValue());
    m_edRicercaMaster->setToolTip(NVLibMessages::MsgStrSearchValue());
    m_edRicercaMaster->SetBoundCaption(NVLibMessages::MsgStrSearchValue());
    m_cbFieldsMaster->setToolTip(NVLibMessages::MsgStrSearchKeys());
    m_cbFieldsMaster->SetBoundCaption(NVLibMessages::MsgStrSearchKeys());
    m_gbOpzioni->setTitle(NVLibMessages::MsgStrSearchOptions());
    m_cbCaseSensitive->SetCaption(NVLibMessages::MsgStrCaseSensitive());
    m_cbExactKey->SetCaption(NVLibMessages::MsgStrExactMatch());
    m_bbChiudi->setText(NVCommonMessages::MsgStrClose());
    m_bbRicerca->setText(NVLibMessages::MsgStrSearch());
    m_bbRicerca->SetDefault(true);

    m_paElencoTop->SetBorderStyle(bsSingle);
    m_paButtons->SetBevelOuter(bvLowered);

    auto* options = new QVBoxLayout(m_gbOpzioni);
    options->addWidget(m_cbCaseSensitive);
    options->addWidget(m_cbExactKey);
    auto* top = new QVBoxLayout(m_paElencoTop);
    top->setContentsMargins(28, 8, 28, 8);
    top->addWidget(new TNVXBoundBox(m_edRicercaMaster));
    top->addWidget(new TNVXBoundBox(m_cbFieldsMaster));
    top->addWidget(m_gbOpzioni);
    top->addStretch();

    auto* buttons = new QHBoxLayout(m_paButtons);
    buttons->setContentsMargins(8, 5, 8, 5);
    buttons->addStretch();
    buttons->addWidget(m_bbRicerca);
    buttons->addWidget(m_bbChiudi);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The stretch factor of 1 gives the extra height to the upper panel; the button row keeps its
    // own.
    layout->addWidget(m_paElencoTop, 1);
    layout->addWidget(m_paButtons);
    resize(347, 233);

    connect(m_bbRicerca, &QAbstractButton::clicked, this, NVXGuard::Slot([this] { bbRicercaClick(); }));
    connect(m_bbChiudi, &QAbstractButton::clicked, this, NVXGuard::Slot([this] { bbChiudiClick(); }));
}

TfmRicerca::~TfmRicerca() = default;

// Rebuilds the field list from scratch, so showing the dialog again does not double the entries.
// Without a dataset the list stays empty.
void TfmRicerca::Prepare() {
    m_cbFieldsMaster->clear();
    if (m_dataSet) {
        const TFields& fields = m_dataSet->Fields();
        for (int i = 0; i < fields.Count(); ++i) {
            const TField* field = fields.Fields(i);
            // Calculated and lookup fields are left out by this test, and blobs by the next one.
            // Each entry shows the label but carries the field name as its data, which the lookup
            // below and the search button rely on.
            const bool searchable = field->FieldKind() == fkData || field->FieldKind() == fkInternalCalc;
            if (searchable && !field->IsBlob())
                m_cbFieldsMaster->addItem(field->DisplayName(), field->FieldName());
        }
    }
    // The first field is the default, kept when the action names no key field.
    if (m_cbFieldsMaster->count() > 0) m_cbFieldsMaster->setCurrentIndex(0);
    if (m_action) {
        const QVariant& value = m_action->KeyValues();
        if (!DB::IsNullValue(value) && !value.toString().isEmpty())
            m_edRicercaMaster->setText(value.toString());
        // The field is found again by its name: its label may differ from it.
        if (!m_action->KeyFields().isEmpty()) {
            // The match covers the whole name but ignores case, so "CODE" finds "Code". A name
            // that is not in the list gives -1, which becomes 0, the first field.
            const int index =
                m_cbFieldsMaster->findData(m_action->KeyFields(), Qt::UserRole, Qt::MatchFixedString);
            m_cbFieldsMaster->setCurrentIndex(qMax(index, 0));
        }
        // The boxes state the opposite of the flags: with both loCaseInsensitive and loPartialKey
        // set, both boxes are unchecked.
        m_cbCaseSensitive->setChecked(!m_action->Options().testFlag(loCaseInsensitive));
        m_cbExactKey->setChecked(!m_action->Options().testFlag(loPartialKey));
    }
    // With the old value selected, typing replaces it at once.
    m_edRicercaMaster->setFocus();
    m_edRicercaMaster->selectAll();
}

void TfmRicerca::showEvent(QShowEvent* event) {
    TNVXDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimized window is
    // restored. Filling the dialog again then would discard what the user has entered.
    if (!event->spontaneous()) Prepare();
}

void TfmRicerca::bbRicercaClick() {
    m_searchField = m_cbFieldsMaster->currentData().toString();
    m_searchValue = m_edRicercaMaster->text();
    // Starting from no options drops the flags of an earlier press. With only the case box
    // checked, the result is loPartialKey alone.
    m_searchOptions = {};
    if (!m_cbCaseSensitive->isChecked()) m_searchOptions |= loCaseInsensitive;
    if (!m_cbExactKey->isChecked()) m_searchOptions |= loPartialKey;
    done(mrOk);
}

// Leaves the search members as they were, so they hold a choice only after mrOk.
void TfmRicerca::bbChiudiClick() {
    done(mrCancel);
}
