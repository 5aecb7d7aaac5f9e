// The services a library object offers as the master of details held in its references lists, and as a
// detail pointing back to its masters: queues of details waiting for the master's next store, the release
// of details that would otherwise keep their master alive, the upkeep of the masters' lists when a
// detail's masters change, and cloning with details.

#include "persistence/library/NVVaultObject.h"

#include "persistence/library/NVVaultAttributes.h"
#include "persistence/library/NVVaultPersistence.h"
#include "persistence/object/VaultComplex.h"
#include "persistence/object/VaultContainer.h"
#include "persistence/metadata/VaultMetadata.h"
#include "persistence/stream/VaultUtils.h"

#include <algorithm>
#include <array>
#include <exception>

namespace {

constexpr TVaultConflictAction kFail = TVaultConflictAction::caFail;

// Calls the step with every reference to a master the object declares and the name of that master's list.
template <class Step> void forEachMasterReference(const TNVVaultObject* object, Step step) {
    for (int i = 0; i < object->GetMasterReferenceCount(); ++i) {
        TNVVaultReference* reference = nullptr;
        QString masterContainerName;
        object->GetReferenceToMaster(i, reference, masterContainerName);
        if (reference) step(reference, masterContainerName);
    }
}

// Calls the step on every item, also after one of them failed; the first failure is passed on afterwards.
template <class Items, class Step> void forEachPassingOnFirstFailure(Items&& items, Step step) {
    std::exception_ptr failure;
    for (auto&& item : items) {
        try {
            step(item);
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
}

} // namespace

// ---- queues

QList<TNVVaultObject*>* TNVVaultObject::DetailsToDispose() {
    if (!m_detailsToDispose) m_detailsToDispose = std::make_unique<QList<TNVVaultObject*>>();
    return m_detailsToDispose.get();
}

QList<TNVVaultObject*>* TNVVaultObject::DetailsToStore() {
    if (!m_detailsToStore) m_detailsToStore = std::make_unique<QList<TNVVaultObject*>>();
    return m_detailsToStore.get();
}

void TNVVaultObject::AddDetailToDispose(TNVVaultObject* item) {
    if (!item) return;
    item->AddRef();
    DetailsToDispose()->append(item);
}

void TNVVaultObject::AddDetailToStore(TNVVaultObject* item) {
    if (!item) return;
    item->AddRef();
    DetailsToStore()->append(item);
}

void TNVVaultObject::RememberDetailsToDispose(TVaultContainer* container) {
    if (!container) return;
    for (int i = 0; i < container->Count(); ++i)
        if (auto item = dynamic_cast<TNVVaultObject*>(container->Items(i))) AddDetailToDispose(item);
}

void TNVVaultObject::EmptyQueue(QList<TNVVaultObject*>* queue) {
    if (!queue) return;
    QList<TNVVaultObject*> items;
    items.swap(*queue);
    // Every object gets its reference back, the latest first, even when letting go of one of them fails.
    std::reverse(items.begin(), items.end());
    forEachPassingOnFirstFailure(items, [](TNVVaultObject* item) { item->Free(); });
}

void TNVVaultObject::EmptyQueues() {
    const std::array<QList<TNVVaultObject*>*, 2> queues{m_detailsToDispose.get(), m_detailsToStore.get()};
    forEachPassingOnFirstFailure(queues, &TNVVaultObject::EmptyQueue);
}

void TNVVaultObject::RunQueue(QList<TNVVaultObject*>* queue, void (*step)(TNVVaultObject*)) {
    if (!queue || queue->isEmpty()) return;
    // The queue is taken over first: a step may store or refresh this object again, which reaches the
    // queue while it is being walked.
    QList<TNVVaultObject*> items;
    items.swap(*queue);
    try {
        for (TNVVaultObject* item : items)
            step(item);
    } catch (...) {
        // Still due at the next store, ahead of whatever was queued meanwhile.
        items.append(*queue);
        queue->swap(items);
        throw;
    }
    EmptyQueue(&items);
}

void TNVVaultObject::DisposeRememberedDetails() {
    RunQueue(m_detailsToDispose.get(), [](TNVVaultObject* item) { item->Dispose(kFail); });
}

void TNVVaultObject::StoreRememberedDetails() {
    RunQueue(m_detailsToStore.get(), [](TNVVaultObject* item) { item->Store(kFail); });
}

void TNVVaultObject::AfterStore() {
    TVaultObject::AfterStore();
    if (m_detailsToDispose && !m_detailsToDispose->isEmpty()) DisposeRememberedDetails();
    if (m_detailsToStore && !m_detailsToStore->isEmpty()) StoreRememberedDetails();
}

void TNVVaultObject::AfterRefresh() {
    TVaultObject::AfterRefresh();
    // What the database holds again is what counts: the pending work goes.
    EmptyQueues();
}

// ---- details held in memory

int TNVVaultObject::GetCountDetails(TVaultContainer* references, const QString& masterAttribName) const {
    auto list = dynamic_cast<TNVVaultReferences*>(references);
    return list ? int(list->DetailReferencesInMemory(masterAttribName, this).size()) : 0;
}

QList<TVaultReference*> TNVVaultObject::DetailReferencesInMemory() {
    QList<TVaultReference*> result;
    QStringList masterAttribNames;
    for (int i = 0; i < GetDetailContainerCount(); ++i) {
        TVaultContainer* container = nullptr;
        QString masterAttribName;
        GetDetailContainer(i, container, masterAttribName);
        if (!masterAttribNames.contains(masterAttribName, Qt::CaseInsensitive))
            masterAttribNames << masterAttribName;
        if (auto list = dynamic_cast<TNVVaultReferences*>(container))
            for (TVaultReference* reference : list->DetailReferencesInMemory(masterAttribName, this))
                if (!result.contains(reference)) result << reference;
    }
    // Details taken out of a list but still queued point back here just the same.
    for (QList<TNVVaultObject*>* queue : {m_detailsToDispose.get(), m_detailsToStore.get()}) {
        if (!queue) continue;
        for (TNVVaultObject* item : *queue)
            for (const QString& name : masterAttribNames)
                if (TVaultReference* reference = NVVaultAttributes::LoadedReferenceTo(item, name, this))
                    if (!result.contains(reference)) result << reference;
    }
    return result;
}

void TNVVaultObject::BeforeRelease() {
    TVaultObject::BeforeRelease();
    if (m_releasingDetails || RefCount() < 2 || GetDetailContainerCount() == 0) return;
    // Called from every release, also from destructors: nothing may escape from here.
    try {
        QList<TVaultReference*> references;
        {
            ChangesGuard changesOff(this);
            references = DetailReferencesInMemory();
        }
        // Only when the reference being given back is the last one from outside do the details let go.
        if (references.isEmpty() || RefCount() != references.size() + 1) return;
        m_releasingDetails = true;
        AddRef();
        // Each detail goes on naming its master: only the count it held is given back.
        for (TVaultReference* reference : references)
            reference->UnloadObject();
        Release();
        m_releasingDetails = false;
    } catch (...) {
        if (m_releasingDetails) {
            Release();
            m_releasingDetails = false;
        }
    }
}

// ---- master references

void TNVVaultObject::RememberMasterReferences() {
    forEachMasterReference(this, [](TNVVaultReference* reference, const QString&) {
        reference->SetOldReferencedObject(reference->HasReference() ? reference->Value() : nullptr);
    });
}

void TNVVaultObject::ForgetMasterReferences() {
    forEachMasterReference(this, [](TNVVaultReference* reference, const QString&) {
        reference->SetOldReferencedObject(nullptr);
    });
}

namespace {

// The references list of that name of a master that is a library object and has such a list of its own.
TVaultContainer* masterList(TVaultObject* master, const QString& containerName) {
    auto library = dynamic_cast<TNVVaultObject*>(master);
    return library ? dynamic_cast<TVaultReferences*>(library->FindOwnAttribute(containerName)) : nullptr;
}

// Takes the detail out of the master's list, or puts it in (once), then stores and refreshes the master.
void updateMasterList(TVaultObject* master, const QString& containerName, TVaultObject* detail, bool add) {
    TVaultContainer* list = masterList(master, containerName);
    if (!list) return;
    if (!add)
        list->Remove(detail);
    else if (list->IndexOf(detail) < 0)
        list->Add(detail);
    master->Store(kFail);
    master->Refresh();
}

// The former master as an object of the reference's class; null when that is not a library class or the
// database has no such object. No identity cache hands back a master that is still loaded, so the remembered
// object itself is used when it is persistent on the same connector: a copy read from the database would
// leave the loaded master listing the detail, and storing that master later would list it again.
TVaultPtr<TVaultObject> retrieveFormerMaster(const TNVVaultReference* reference, TVaultObject* former,
                                             TVaultConnector* connector) {
    const ClassInfo* cls =
        ClassRegistry::Find(NVVaultPersistence::MapClassName(reference->RequiredClassName()));
    if (!cls || !cls->InheritsFrom(&TNVVaultObject::StaticClassInfo())) return {};
    if (former->IsPersistent() && !former->IsIdChanged() && former->Connector() == connector &&
        former->ClassType().InheritsFrom(cls)) {
        former->AddRef();
        return TVaultPtr<TVaultObject>(former);
    }
    return TVaultPtr<TVaultObject>(TVaultObject::Retrieve(*cls, former->Id(), false, false, connector));
}

} // namespace

void TNVVaultObject::UpdateMasterReferences(bool disposing) {
    // Leaving a master's list may give back the last reference to this object.
    AddRef();
    TVaultPtr<TNVVaultObject> hold(this);
    forEachMasterReference(this, [&](TNVVaultReference* reference, const QString& masterContainerName) {
        TVaultObject* former = reference->OldReferencedObject();
        if (!reference->HasReference()) {
            // No master any more: the former one no longer lists this object either.
            if (!disposing && former)
                if (TVaultPtr<TVaultObject> master = retrieveFormerMaster(reference, former, Connector()))
                    updateMasterList(master.get(), masterContainerName, this, false);
            return;
        }
        if (disposing) {
            updateMasterList(reference->Value(), masterContainerName, this, false);
            return;
        }
        if (former && former->Id() == reference->ObjectId()) return;
        if (former)
            if (TVaultPtr<TVaultObject> master = retrieveFormerMaster(reference, former, Connector()))
                updateMasterList(master.get(), masterContainerName, this, false);
        updateMasterList(reference->Value(), masterContainerName, this, true);
    });
}

// ---- cloning

void TNVVaultObject::CanCloneAttribute(TVaultAttribute* attribute, bool& canClone) const {
    const bool simple = attribute && attribute->Metadata() && attribute->Metadata()->Category() == acSimple;
    if (!simple && !dynamic_cast<TVaultReference*>(attribute)) canClone = false;
}

TNVVaultObject* TNVVaultObject::CloneAttributes(TNVVaultObject* masterObject,
                                                const QString& masterAttribName) {
    try {
        TVaultPtr<TNVVaultObject> copy(
            static_cast<TNVVaultObject*>(TVaultObject::Create(ClassType(), Connector())));
        copy->SetDescription(Description());
        for (TVaultAttributeMetadata* item : ParentDeclaredAttributes()) {
            TVaultAttribute* attribute = FindAttribute(item->Name());
            TVaultAttribute* target = copy->FindAttribute(item->Name());
            bool canClone = true;
            if (attribute) CanCloneAttribute(attribute, canClone);
            // A list of references is cloned with its details once the copy has been stored.
            if (!attribute || !target || !canClone || dynamic_cast<TVaultReferences*>(attribute)) continue;
            auto reference = dynamic_cast<TVaultReference*>(target);
            if (reference && masterObject && VaultUtils::VaultSameText(item->Name(), masterAttribName, true))
                reference->SetValue(masterObject);
            else
                target->Assign(attribute);
        }
        return copy.release();
    } catch (...) {
        return nullptr;
    }
}

TNVVaultObject* TNVVaultObject::CloneReferences(TNVVaultObject* copy) {
    TVaultPtr<TNVVaultObject> held(copy);
    if (!copy) return nullptr;
    try {
        for (TVaultAttributeMetadata* item : ParentDeclaredAttributes()) {
            auto references = dynamic_cast<TVaultReferences*>(FindAttribute(item->Name()));
            if (!references) continue;
            bool canClone = true;
            CanCloneAttribute(references, canClone);
            if (canClone)
                CloneDetails(references, dynamic_cast<TVaultContainer*>(copy->FindAttribute(item->Name())),
                             copy);
        }
    } catch (...) {
        return nullptr;
    }
    return held.release();
}

void TNVVaultObject::CloneDetails(TVaultContainer* container, TVaultContainer* targetContainer,
                                  TNVVaultObject* copy) {
    QString masterAttribName;
    for (int i = 0; copy && targetContainer && i < copy->GetDetailContainerCount(); ++i) {
        TVaultContainer* detailContainer = nullptr;
        QString name;
        copy->GetDetailContainer(i, detailContainer, name);
        if (detailContainer == targetContainer) {
            masterAttribName = name;
            break;
        }
    }
    if (masterAttribName.isEmpty())
        throw EVaultError(
            QStringLiteral("Errore durante la clonazione: Impossibile determinare il MasterAttribName per il "
                           "contenitore ") +
            (targetContainer ? targetContainer->Name() : QString()));
    for (int i = 0; i < container->Count(); ++i) {
        auto item = dynamic_cast<TNVVaultObject*>(container->Items(i));
        // A detail that cannot be cloned leaves nothing to add, and the list refuses that.
        TVaultPtr<TNVVaultObject> detail(item ? item->CloneWithDetails(copy, masterAttribName) : nullptr);
        targetContainer->Add(detail.get());
        detail->Store(kFail);
    }
}

TNVVaultObject* TNVVaultObject::CloneWithDetails(TNVVaultObject* masterObject,
                                                 const QString& masterAttribName) {
    TVaultPtr<TNVVaultObject> copy(CloneAttributes(masterObject, masterAttribName));
    if (!copy) return nullptr;
    try {
        copy->Store(kFail);
        copy.reset(CloneReferences(copy.release()));
        if (!copy) return nullptr;
        copy->Store(kFail);
    } catch (...) {
        return nullptr;
    }
    return copy.release();
}
