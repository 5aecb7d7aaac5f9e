/*
 * Implements the general action, which runs a handler between two trace marks, and the dataset
 * actions, which work on the dataset of a data source. Each dataset action has two halves:
 * UpdateTarget enables it from the dataset's present state, and ExecuteTarget or Operate does the
 * work. Both use the dataset without a null test, so the target must have one. The client dataset
 * actions narrow their work in steps, from the concerned datasets to those with pending changes.
 * The search action keeps its keys and options between runs, so its dialog can start from them.
 */
#include "databinding/actions/NVXActnList.h"

#include "controls/dialogs/NVDialogs.h"
#include "controls/base/NVXGuard.h"
#include "core/NVDB.h"
#include "core/NVDbLib.h"
#include "core/NVLibMessages.h"
#include "databinding/actions/FNVXRicerca.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSet.h"

// ---------------------------------------------------------------------------------------------
// TNVAction

TNVAction::TNVAction(QObject* parent) : TAction(parent) {
    // Clicks and Execute both arrive through this signal, so the handler is traced the same way
    // for either.
    connect(this, &QAction::triggered, this, NVXGuard::Slot([this] { run(); }));
    // Changing the caption emits changed, which brings the tips up to date. Setting a tip emits it
    // again; this ends because QAction ignores a tip equal to the one it has.
    connect(this, &QAction::changed, this, [this] { updateTips(); });
}

void TNVAction::SetDescription(const QString& value) {
    if (value == m_description) return;
    m_description = value;
    updateTips();
}

// With the caption "Save" and the description "the record" the result is "Save the record"; a hint
// that was set replaces both.
QString TNVAction::Hint() const {
    if (!TAction::Hint().isEmpty()) return TAction::Hint();
    return m_description.isEmpty() ? text() : text() + u' ' + m_description;
}

// The hint is stored first because updateTips reads it back. Clearing it makes the tips follow
// caption and description again.
void TNVAction::SetHint(const QString& value) {
    TAction::SetHint(value);
    updateTips();
}

void TNVAction::updateTips() {
    // A hint of its own is shown as TAction shows it; without one the tips follow caption and description.
    if (!TAction::Hint().isEmpty()) return;
    const QString hint = Hint();
    setToolTip(NVXActions::GetShortHint(hint));
    setStatusTip(NVXActions::GetLongHint(hint));
}

// The handler has finished when trigger returns. The answer tells whether a handler is set, not
// whether it succeeded; a disabled action answers false without running it.
bool TNVAction::Execute() {
    if (!isEnabled()) return false;
    trigger();
    return bool(OnExecute);
}

void TNVAction::run() {
    // The destructor marks the end while an exception leaves the function too. The object is made
    // after TraceBegin, so an end is never marked for a trace that failed to begin.
    struct TTraceEnd {
        ~TTraceEnd() { NVDB::TraceEnd(); }
    };
    NVDB::TraceBegin();
    const TTraceEnd end;
    if (OnExecute) OnExecute(this);
}

// ---------------------------------------------------------------------------------------------
// Navigation

void TNVDataSetFirst::UpdateTarget(TDataSource* target) {
    const TDataSet* dataSet = GetDataSet(target);
    // Active is tested first, so the position of a closed dataset is not asked for. The other
    // navigation actions follow the same order.
    setEnabled(dataSet->Active() && !dataSet->Bof());
}

void TNVDataSetFirst::ExecuteTarget(TDataSource* target) {
    GetDataSet(target)->First();
}

void TNVDataSetPrior::UpdateTarget(TDataSource* target) {
    const TDataSet* dataSet = GetDataSet(target);
    setEnabled(dataSet->Active() && !dataSet->Bof());
}

void TNVDataSetPrior::ExecuteTarget(TDataSource* target) {
    GetDataSet(target)->Prior();
}

void TNVDataSetNext::UpdateTarget(TDataSource* target) {
    const TDataSet* dataSet = GetDataSet(target);
    setEnabled(dataSet->Active() && !dataSet->Eof());
}

void TNVDataSetNext::ExecuteTarget(TDataSource* target) {
    GetDataSet(target)->Next();
}

void TNVDataSetLast::UpdateTarget(TDataSource* target) {
    const TDataSet* dataSet = GetDataSet(target);
    setEnabled(dataSet->Active() && !dataSet->Eof());
}

void TNVDataSetLast::ExecuteTarget(TDataSource* target) {
    GetDataSet(target)->Last();
}

void TNVDataSetRefresh::UpdateTarget(TDataSource* target) {
    setEnabled(GetDataSet(target)->Active());
}

void TNVDataSetRefresh::ExecuteTarget(TDataSource* target) {
    GetDataSet(target)->Refresh();
}

// ---------------------------------------------------------------------------------------------
// Editing

namespace {

// Shared by insert and edit. Emptiness is not tested, since a first record must be insertable; a
// dataset already in an edit mode is refused.
bool CanStartEditing(const TDataSet& dataSet) {
    return dataSet.Active() && dataSet.CanModify() && !DB::IsEditMode(dataSet.State());
}

} // namespace

// The fixed frame of the editing actions: derived classes supply only Operate. The dataset is
// looked up after the hook, so a change the hook makes to the target is respected, and an
// exception from the hook prevents the operation.
void TNVDataSetEditingAction::ExecuteTarget(TDataSource* target) {
    if (BeforeExecute) BeforeExecute(this, target);
    Operate(*GetDataSet(target));
}

void TNVDataSetInsert::UpdateTarget(TDataSource* target) {
    setEnabled(CanStartEditing(*GetDataSet(target)));
}

void TNVDataSetInsert::Operate(TDataSet& dataSet) {
    if (m_appendRecord)
        dataSet.Append();
    else
        dataSet.Insert();
}

void TNVDataSetDelete::UpdateTarget(TDataSource* target) {
    const TDataSet* dataSet = GetDataSet(target);
    setEnabled(dataSet->Active() && !dataSet->IsEmpty() && dataSet->CanModify());
}

void TNVDataSetDelete::Operate(TDataSet& dataSet) {
    dataSet.Delete();
}

void TNVDataSetEdit::UpdateTarget(TDataSource* target) {
    setEnabled(CanStartEditing(*GetDataSet(target)));
}

void TNVDataSetEdit::Operate(TDataSet& dataSet) {
    dataSet.Edit();
}

void TNVDataSetPost::UpdateTarget(TDataSource* target) {
    // The state alone decides here; post and cancel use the same test, so they are enabled
    // together.
    setEnabled(DB::IsEditMode(GetDataSet(target)->State()));
}

void TNVDataSetPost::Operate(TDataSet& dataSet) {
    dataSet.Post();
}

void TNVDataSetCancel::UpdateTarget(TDataSource* target) {
    setEnabled(DB::IsEditMode(GetDataSet(target)->State()));
}

void TNVDataSetCancel::Operate(TDataSet& dataSet) {
    dataSet.Cancel();
}

// ---------------------------------------------------------------------------------------------
// Searching

TNVDataSetSearch::TNVDataSetSearch(QObject* parent) : TDataSetAction(parent) {}

void TNVDataSetSearch::UpdateTarget(TDataSource* target) {
    const TDataSet* dataSet = GetDataSet(target);
    // Locating moves the current record, so a record being edited has to be posted or cancelled
    // before a search.
    setEnabled(dataSet->Active() && dataSet->State() == dsBrowse);
}

void TNVDataSetSearch::ExecuteTarget(TDataSource* target) {
    TDataSet* dataSet = GetDataSet(target);
    if (!m_showParamDialog) {
        // Without the dialog a miss raises nothing; the caller has to look at Found.
        m_found = dataSet->Locate(m_keyFields, m_keyValues, m_options);
        return;
    }
    {
        // The inner block destroys the dialog before the search starts, so it is gone when an
        // error is raised. Leaving it by any result but mrOk keeps the keys, the options and Found
        // of the previous search.
        TfmRicerca form;
        form.SetDataSet(dataSet);
        form.SetNVDataSetSearch(this);
        if (form.exec() != mrOk) return;
        // The choice is stored before locating, so even a search that fails is offered again next
        // time. The value is now text, whatever type KeyValues held before.
        m_keyFields = form.SearchField();
        m_keyValues = form.SearchValue();
        m_options = form.SearchOptions();
    }
    m_found = dataSet->Locate(m_keyFields, m_keyValues, m_options);
    if (!m_found) NVDialogs::RaiseDatabaseError(NVDbLib::MsgErrRicercaFallita(), 0);
}

// ---------------------------------------------------------------------------------------------
// Client datasets

void TNVClientDataSetAction::SetAllDataSets(bool value) {
    if (value == m_allDataSets) return;
    m_allDataSets = value;
    // The switch changes which datasets count, so the enabled state is worked out again at once.
    Update();
}

// Null when the dataset is missing or is not a client dataset.
TClientDataSet* TNVClientDataSetAction::ClientDataSet(const TDataSource* target) {
    return qobject_cast<TClientDataSet*>(GetDataSet(target));
}

// Accepting only client datasets here is what lets the save action use the cast result without
// testing it.
bool TNVClientDataSetAction::HandlesTarget(const TDataSource* target) const {
    return TDataSetAction::HandlesTarget(target) && ClientDataSet(target);
}

// Three logged changes with a file name but no provider count as pending; the same three with
// neither do not, nor do they while a record is being edited.
bool TNVClientDataSetAction::HasPendingChanges(const TClientDataSet& dataSet) {
    return dataSet.State() == dsBrowse && dataSet.ChangeCount() > 0 &&
           !(dataSet.ProviderName().isEmpty() && dataSet.FileName().isEmpty());
}

QList<TClientDataSet*> TNVClientDataSetAction::Concerned(const TDataSource* target) const {
    TClientDataSet* own = ClientDataSet(target);
    if (!own) return {};
    // Without an owner there are no siblings to find, so the target's dataset stands alone even
    // with AllDataSets. Otherwise the search takes direct children only, which include the
    // target's own dataset but not those nested deeper.
    if (!m_allDataSets || !own->parent()) return {own};
    return own->parent()->findChildren<TClientDataSet*>(Qt::FindDirectChildrenOnly);
}

// Returns a separate list, so callers can change the datasets while walking it. Of three concerned
// datasets, one being edited and one without changes, only the third is returned.
QList<TClientDataSet*> TNVClientDataSetAction::Pending(const TDataSource* target) const {
    QList<TClientDataSet*> pending;
    for (TClientDataSet* dataSet : Concerned(target))
        if (HasPendingChanges(*dataSet)) pending << dataSet;
    return pending;
}

// Lists every concerned dataset, not just the pending ones: one without changes now may get some
// later, and the action must then be enabled.
QList<TDataSet*> TNVClientDataSetAction::WatchedDataSets(const TDataSource* target) const {
    QList<TDataSet*> watched;
    for (TClientDataSet* dataSet : Concerned(target))
        watched << dataSet;
    return watched;
}

void TNVClientDataSetAction::ExecuteTarget(TDataSource* target) {
    if (BeforeExecute) BeforeExecute(this, target);
}

void TNVClientDataSetApplyUpdates::UpdateTarget(TDataSource* target) {
    setEnabled(!Pending(target).isEmpty());
}

void TNVClientDataSetApplyUpdates::ExecuteTarget(TDataSource* target) {
    for (TClientDataSet* dataSet : Pending(target))
        dataSet->ApplyUpdates(-1);
}

void TNVClientDataSetCancelUpdates::UpdateTarget(TDataSource* target) {
    setEnabled(!Pending(target).isEmpty());
}

void TNVClientDataSetCancelUpdates::ExecuteTarget(TDataSource* target) {
    // The pending list is built after the answer, so refusing touches nothing and confirming works
    // on the state at that moment.
    if (!NVDialogs::MessageConfirm(NVLibMessages::MsgWarningCancelUpdates(), 0)) return;
    for (TClientDataSet* dataSet : Pending(target))
        dataSet->CancelUpdates();
}

void TNVClientDataSetSaveToFile::UpdateTarget(TDataSource* target) {
    // Considers the target's dataset alone, whatever AllDataSets says. Unlike HasPendingChanges it
    // insists on a file name; a provider is not enough.
    const TClientDataSet* dataSet = ClientDataSet(target);
    setEnabled(dataSet->State() == dsBrowse && dataSet->ChangeCount() > 0 && !dataSet->FileName().isEmpty());
}

void TNVClientDataSetSaveToFile::ExecuteTarget(TDataSource* target) {
    // The hook runs before the name is read, so a name it sets or clears is the one tested and
    // used below.
    TNVClientDataSetAction::ExecuteTarget(target);
    TClientDataSet* dataSet = ClientDataSet(target);
    if (dataSet->FileName().isEmpty()) NVDialogs::RaiseDatabaseError(NVLibMessages::MsgErrSavetofileCds(), 0);
    // Reading tells the two forms apart by their first bytes, so a ".cds" file holding XML loads all the
    // same.
    const bool xml = dataSet->FileName().contains(QLatin1String("xml"), Qt::CaseInsensitive);
    // A file "orders.cds" is written in binary form, but the same name inside a folder "XMLData"
    // is written as XML.
    dataSet->SaveToFile(dataSet->FileName(), xml ? dfXMLUTF8 : dfBinary);
}
