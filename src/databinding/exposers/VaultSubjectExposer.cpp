/*
 * Shows the contents of one object as a dataset, whether the object is handed over, follows a
 * master exposer's current record or belongs to a parent's dataset field. These routes meet in
 * SetSubject, which cancels the pending record changes, drops the accessor and then resets or
 * opens the exposer. The link reports master changes through callbacks that lead to MasterChanged,
 * while a nested exposer takes its subject and settings again from the parent each time the parent
 * scrolls.
 */
#include "databinding/exposers/VaultSubjectExposer.h"

#include "databinding/exposers/VaultExposerMetadata.h"
#include "persistence/metadata/VaultMetadata.h"
#include "persistence/stream/VaultPropPaths.h"
#include "platform/Exceptions.h"
#include "platform/db/DataSource.h"
#include "platform/db/FieldClasses.h"

#include <QScopeGuard>

namespace {

QString SInvalidMasterClass() {
    return QStringLiteral("Invalid master dataset class %1. Class %2 required.");
}
QString SNotObjectProperty() {
    return QStringLiteral("%1 is not a published object property");
}

// The object a property path of the object holds; null when the path ends on a null object.
TObject* ObjectAt(TObject* object, const QString& path) {
    // The path is looked up in the object's own class first, so a wrong name raises an error
    // instead of passing for a null object. The object itself must not be null.
    const PropertyInfo* property = VaultPropPaths::VaultGetPropInfo(&object->ClassType(), path);
    if (!property || property->kind != PropertyKind::Object)
        throw EVaultError(SNotObjectProperty().arg(path));
    return VaultPropPaths::VaultGetProperty(object, path).value<TObject*>();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TVaultExposerLink

TVaultExposerLink::TVaultExposerLink(TVaultCustomExposer* detailExposer)
    : TDetailDataLink(detailExposer), m_detailExposer(detailExposer) {}

TVaultCustomExposer* TVaultExposerLink::MasterExposer() const {
    TDataSet* master = DataSet();
    if (!master) return nullptr;
    auto* exposer = qobject_cast<TVaultCustomExposer*>(master);
    if (!exposer)
        throw EVaultError(SInvalidMasterClass().arg(QString::fromLatin1(master->metaObject()->className()),
                                                    QStringLiteral("TVaultCustomExposer")));
    return exposer;
}

TObject* TVaultExposerLink::Subject() const {
    TVaultCustomExposer* master = MasterExposer();
    if (!master) return nullptr;
    TObject* object = master->CurrentObject();
    // Without a current object the path is not followed, so a master with no record gives a null
    // subject and no error.
    if (object && !m_masterProperty.isEmpty()) return ObjectAt(object, m_masterProperty);
    return object;
}

void TVaultExposerLink::ActiveChanged() {
    if (OnMasterChange) OnMasterChange();
}

void TVaultExposerLink::DataEvent(TDataEvent event, TField* field, int distance) {
    TDetailDataLink::DataEvent(event, field, distance);
    // a closed detail opens as soon as the master's record gives it something to show
    if (event == deRecordChange && field && Active() && m_detailExposer && !m_detailExposer->Active())
        RecordChanged(nullptr);
}

// ---------------------------------------------------------------------------------------------
// TVaultExposer

TVaultExposer::TVaultExposer(QObject* parent) : TVaultCustomExposer(parent) {}

TVaultExposer::~TVaultExposer() {
    // Set before anything else: SetSubject below then releases the subject but stops short of
    // resetting or opening an exposer that is being torn down.
    m_destroying = true;
    try {
        Close();
    } catch (const Exception& e) {
        qWarning("%s", qPrintable(e.Message()));
    }
    SetSubject(nullptr);
    if (m_registeredMaster) m_registeredMaster->RemoveDetailExposer(this);
    // The link's callbacks use this object's members, so it goes before they are destroyed.
    m_masterLink.reset();
}

void TVaultExposer::SetSubject(TObject* value) {
    if (value == m_subject.get()) return;
    // The pending changes belong to a record of the old subject, so they are cancelled while that
    // subject is still held.
    CancelRecordBuffer();
    m_subject.reset(value);
    DropAccessor();
    if (m_destroying) return;
    DisableControls();
    // The guard turns the controls on again even when the reset or the opening throws.
    const auto enable = qScopeGuard([this] { EnableControls(); });
    SubjectChanged();
}

// Runs for a null subject as well, so a closed exposer is opened even then.
void TVaultExposer::SubjectChanged() {
    if (Active())
        Reset();
    else
        Open();
}

TVaultExposerLink* TVaultExposer::MasterLink() {
    if (!m_masterLink) {
        m_masterLink = std::make_unique<TVaultExposerLink>(this);
        m_masterLink->OnMasterChange = [this] { MasterChanged(); };
        // A disabled master takes the subject away, which resets the detail to show no object.
        m_masterLink->OnMasterDisable = [this] { SetSubject(nullptr); };
    }
    return m_masterLink.get();
}

TDataSource* TVaultExposer::MasterSource() const {
    return m_masterLink ? m_masterLink->DataSource() : nullptr;
}

void TVaultExposer::SetMasterSource(TDataSource* value) {
    if (value == MasterSource()) return;
    // MasterChanged throws when the new source's dataset is not an exposer or the master property
    // holds no object; the error reaches the caller after the source is let go.
    try {
        MasterLink()->SetDataSource(value);
        Reset();
        // the subject comes from the new master at once, not only once it moves
        MasterChanged();
    } catch (...) {
        // a master that cannot be one is not kept: its later moves would fail again
        m_masterLink->SetDataSource(nullptr);
        throw;
    }
}

QString TVaultExposer::MasterProperty() const {
    return m_masterLink ? m_masterLink->MasterProperty() : QString();
}

void TVaultExposer::SetMasterProperty(const QString& value) {
    if (value == MasterProperty()) return;
    MasterLink()->SetMasterProperty(value);
    Reset();
    // With an inactive link the property is only stored, and the next change of the master uses
    // it.
    if (m_masterLink->Active()) MasterChanged();
}

void TVaultExposer::MasterChanged() {
    TVaultExposerLink* link = MasterLink();
    // the master remembers, posts and reverts with its details
    TVaultCustomExposer* master = link->MasterExposer();
    // The master last registered with is remembered, so repeated moves of one master do not add
    // this detail twice, and a new master replaces the old one.
    if (master != m_registeredMaster) {
        if (m_registeredMaster) m_registeredMaster->RemoveDetailExposer(this);
        m_registeredMaster = master;
        if (master) master->AddDetailExposer(this);
    }
    if (!link->Active()) {
        // Only closes: the subject is kept for when the master becomes active again.
        Close();
        return;
    }
    SetSubject(link->Subject());
    // SetSubject does nothing for the same object. When a master closes and reopens on that
    // object, this call is what opens the detail again.
    Open();
}

void TVaultExposer::SetDataSetField(TDataSetField* field) {
    // Compared before the base call, which takes over the new field.
    const bool other = field != DataSetField();
    TVaultCustomExposer::SetDataSetField(field);
    if (other && field) BindToDataSetField();
}

void TVaultExposer::BindToDataSetField() {
    TDataSetField* field = DataSetField();
    auto* parent = field ? qobject_cast<TVaultCustomExposer*>(field->DataSet()) : nullptr;
    if (!parent) return;
    SetMode(TVaultAccessMode::amContent);
    SetOptions(parent->Options());
    SetFieldOptions(parent->FieldOptions());
    TObject* object = parent->CurrentObject();
    const QString name = field->FieldName();
    // For a field named "A.B.C" the object is the one at "A.B" and the container is "C"; a name
    // without a point is a container of the parent's current object itself.
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0 && object) object = ObjectAt(object, name.left(dot));
    SetContainerName(dot >= 0 ? name.mid(dot + 1) : name);
    // True both when the parent has no current object and when the path before the last point ends
    // on a null one.
    if (!object) {
        // without an object the fields still come from the class the container holds
        const ClassInfo* parentClass = parent->ObjectClass();
        const TVaultAttributeMetadata* metadata =
            parentClass ? VaultExposerMetadata::PathMetadata(*parentClass, name) : nullptr;
        if (metadata && !metadata->ObjectClassName().isEmpty())
            SetObjectClass(ClassRegistry::Find(metadata->ObjectClassName()));
    }
    // Comes last, because it may open or reset the exposer, which needs the mode, options and
    // container name already in place.
    SetSubject(object);
}

void TVaultExposer::ParentScrolled() {
    BindToDataSetField();
}

void TVaultExposer::DoParentScroll() {
    if (!Active()) {
        ParentScrolled();
        return;
    }
    // An edit under way is settled first, since a change of subject would cancel the record
    // buffer.
    if (DB::IsEditMode(State())) CheckBrowseMode();
    // Kept for the comparison below: another subject has already reset the exposer, so the base
    // step is left for an unchanged one.
    TObject* before = Subject();
    ParentScrolled();
    // the same object again: only the cursor goes back to the first record
    if (Active() && Subject() == before) TVaultCustomExposer::DoParentScroll();
}

TDataSet* TVaultExposer::CreateNestedDataSet(TDataSetField* field) {
    return VaultSubjectExposer::CreateNested<TVaultExposer>(this, field);
}
