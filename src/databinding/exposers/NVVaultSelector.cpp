// TNVVaultSelector: the library selector's overrides, the command built from a class, a condition and
// an order, parameters from a master dataset and forward-only reading.
#include "databinding/exposers/NVVaultPresentation.h"

#include "persistence/library/NVVaultMessages.h"
#include "persistence/library/NVVaultObject.h"
#include "persistence/object/VaultConnector.h"
#include "persistence/stream/VaultPropPaths.h"
#include "platform/Exceptions.h"
#include "platform/db/FieldClasses.h"

#include <QScopeGuard>

namespace {

// The leading space is part of the match, so a clause that begins with a property such as
// "Description" is not taken as descending.
const QString kDescending = QStringLiteral(" DESC");

} // namespace

TNVVaultSelector::TNVVaultSelector(QObject* parent) : TNVExposerOverrides(parent) {}

// Closing here, while the object is still a TNVVaultSelector, lets virtual calls made by Close
// reach this class's overrides. An Exception is logged and stopped, because one leaving a
// destructor would end the program. The master link goes only after the close.
TNVVaultSelector::~TNVVaultSelector() {
    try {
        Close();
    } catch (const Exception& e) {
        qWarning("%s", qPrintable(e.Message()));
    }
    m_masterLink.reset();
}

// ---------------------------------------------------------------------------------------------
// The master and its parameter values

TVaultExposerLink* TNVVaultSelector::MasterLink() {
    // Made on first use. The callbacks capture this, which holds because the selector owns the
    // link.
    if (!m_masterLink) {
        m_masterLink = std::make_unique<TVaultExposerLink>(this);
        m_masterLink->OnMasterChange = [this] { MasterRecordChanged(); };
        m_masterLink->OnMasterDisable = [this] { Close(); };
    }
    return m_masterLink.get();
}

TDataSource* TNVVaultSelector::DataSource() const {
    return m_masterLink ? m_masterLink->DataSource() : nullptr;
}

void TNVVaultSelector::SetDataSource(TDataSource* value) {
    // Setting null while there is no link returns here, so no link is made just to hold nothing.
    if (value == DataSource()) return;
    MasterLink()->SetDataSource(value);
    Reset();
}

// Parameters are matched to master fields by name; one without a matching field keeps its value.
// The selector is closed before the values change and opened again afterwards, so that it reads
// with the new ones.
void TNVVaultSelector::MasterRecordChanged() {
    TDataSet* master = MasterLink()->DataSet();
    if (!master) return;
    const bool wasOpen = Active();
    Close();
    for (int i = 0; i < Params()->Count(); ++i) {
        TParam* param = Params()->Items(i);
        if (const TField* field = master->FindField(param->Name())) {
            param->SetDataType(field->DataType());
            // A closed master gives a null value, and the selector then stays closed.
            param->SetValue(master->Active() ? field->Value() : QVariant());
        }
    }
    if (wasOpen && master->Active()) Open();
}

// ---------------------------------------------------------------------------------------------
// The command

void TNVVaultSelector::SetWhereCondition(const QString& value) {
    if (value == m_whereCondition) return;
    m_whereCondition = value;
    BuildAutoCommand();
}

void TNVVaultSelector::SetOrderByClause(const QString& value) {
    if (value == m_orderByClause) return;
    m_orderByClause = value;
    BuildAutoCommand();
}

// Writes the members directly instead of calling the two setters, so the command is built once,
// from both new values. An empty description leaves the former one in place.
void TNVVaultSelector::SetAutoCommand(const QString& whereCondition, const QString& orderBy,
                                      const QString& contentDescription) {
    m_whereCondition = whereCondition;
    m_orderByClause = orderBy;
    if (!contentDescription.isEmpty()) SetContentDescription(contentDescription);
    BuildAutoCommand();
}

// For class TOrder, condition "Total > :Min" and order "Total DESC" the text is "SELECT * FROM
// TOrder", " WHERE Total > :Min" and " ORDER BY Total DESC", each ending in a line break. Without
// a class name the command stays as it is and only the stored parts have changed.
void TNVVaultSelector::BuildAutoCommand() {
    const QString className = ObjectClassName();
    if (className.isEmpty()) return;
    QString text = RequestedLoadMode() == TVaultLoadMode::lmKeysFirst ? QStringLiteral("SELECT * FROM ANY ")
                                                                      : QStringLiteral("SELECT * FROM ");
    text += className + u'\n';
    if (!m_whereCondition.isEmpty()) text += QStringLiteral(" WHERE ") + m_whereCondition + u'\n';
    if (!m_orderByClause.isEmpty()) text += QStringLiteral(" ORDER BY ") + m_orderByClause + u'\n';
    const bool wasOpen = Active();
    Close();
    // an open selector is open again afterwards, also when the new command fails
    const auto reopen = qScopeGuard([this, wasOpen] {
        if (wasOpen && !Active()) Open();
    });
    SetCommandText(text);
    // Runs before the guard reopens the selector, so the parameters have been through the class by
    // then.
    UpdateParamsFromClass();
}

// "Total DESC" is looked up as "Total". The direction is cut from a copy, so the stored clause
// keeps it.
QString TNVVaultSelector::OrderPropName() {
    QString name = m_orderByClause;
    name.remove(kDescending, Qt::CaseInsensitive);
    name = name.trimmed();
    const ClassInfo* cls = ObjectClass();
    return cls && VaultPropPaths::VaultGetPropInfo(cls, name) ? name : QString();
}

bool TNVVaultSelector::IsOrderDescending() const {
    return m_orderByClause.contains(kDescending, Qt::CaseInsensitive);
}

void TNVVaultSelector::UpdateParamsFromClass() {
    if (Params()->Count() == 0) return;
    m_hiddenParams.clear();
    const ClassInfo* cls = ObjectClass();
    if (!cls || !cls->InheritsFrom(&TNVVaultObject::StaticClassInfo()) || !Connector()) return;
    // A temporary object, made only to have its class assign the filter parameters. The cast
    // relies on the InheritsFrom check above.
    TVaultPtr<TNVVaultObject> object(static_cast<TNVVaultObject*>(TVaultObject::Create(*cls, Connector())));
    object->AssignFilterParams(Params(), m_hiddenParams);
}

// All or nothing: the first failing Store rolls back the whole transaction and the exception goes
// on to the caller. Objects that are not persistent are passed over.
void TNVVaultSelector::StoreAllObjects() {
    TVaultConnector* connector = Connector();
    if (!connector) return;
    connector->StartTransaction();
    try {
        for (int i = 0; i < ObjectCount(); ++i)
            if (auto* object = dynamic_cast<TVaultObject*>(Objects(i)); object && object->IsPersistent())
                object->Store(TVaultConflictAction::caFail);
        connector->CommitTransaction();
    } catch (...) {
        connector->RollbackTransaction();
        throw;
    }
}

// ---------------------------------------------------------------------------------------------
// Opening and reading

void TNVVaultSelector::SetUniDirectional(bool value) {
    // Closes even when the value stays the same, and does not open again.
    if (Active()) Close();
    m_uniDirectional = value;
}

void TNVVaultSelector::SetActive(bool value) {
    // Asked before the base class opens, so the handler's values are in place for the query.
    if (value && !Active() && Params()->Count() > 0 && OnGetParamValues) OnGetParamValues(this);
    TNVExposerOverrides::SetActive(value);
}

void TNVVaultSelector::InternalOpen() {
    // a default connector becomes the selector's own, through a query made on it
    if (Query()->Connector() != Connector()) DropQuery();
    AdoptConnector(Query()->Connector());
    TNVExposerOverrides::InternalOpen();
}

TGetResult TNVVaultSelector::InternalGetRecord(TRecordBuffer& buffer, TGetMode mode, bool doCheck) {
    if (!m_uniDirectional) return TVaultSelector::InternalGetRecord(buffer, mode, doCheck);
    if (mode == gmPrior && ObjectCount() > 0) throw EDatabaseError(NVVaultMessages::MsgErrUnidirDataset());
    // Taken before the base call, which moves on from the current object.
    auto* left = mode == gmNext ? dynamic_cast<TVaultObject*>(CurrentObject()) : nullptr;
    const TGetResult result = TVaultSelector::InternalGetRecord(buffer, mode, doCheck);
    if (result != grOK || !left || !left->IsPersistent()) return result;
    // read objects do not pile up: the one left behind leaves the result
    {
        ChangesOff off(this);
        GetAccessor()->RemoveObject(left);
    }
    // Moving from A to B, A has just been removed, so the selector is placed on B again by its
    // bookmark and the buffer is read anew as the current record.
    InternalGotoBookmark(buffer.Bookmark);
    return TVaultSelector::InternalGetRecord(buffer, gmCurrent, doCheck);
}

// ---------------------------------------------------------------------------------------------
// The class the dictionary and NVClassName name

QString TNVVaultSelector::DictionaryClassName() {
    return ObjectClassName();
}

QString TNVVaultSelector::SubjectClassName() {
    TObject* current = CurrentObject();
    // Empty when there is no current object.
    return current ? current->ClassName() : QString();
}
