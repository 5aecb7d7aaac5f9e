#pragma once

#include "persistence/object/VaultComplex.h"

#include <QList>

#include <functional>
#include <memory>
#include <vector>

class TVaultObjectReference;

// Compares two items of a container; holder is the container's owner object.
using TVaultCompareObjects =
    std::function<int(TVaultObject* holder, TVaultObject* item1, TVaultObject* item2)>;

// An ordered list of objects. Every change of the content reaches the owner object in this order:
// before-change notification, the storage change, the container's Changed, after-change notification.
// Objects are checked before anything happens, so a refused object leaves container and owner untouched.
class TVaultContainer : public TVaultComplex {
    COURTLOG_CLASSINFO(TVaultContainer)
public:
    int Count() const { return GetCount(); }
    // The item at the index, loaded when it has to be.
    TVaultObject* Items(int index);
    void SetItems(int index, TVaultObject* object);
    // Number of items whose IsChanged is true.
    int ChangeCount();

    int Add(TVaultObject* object);
    int AddReference(const QString& objectClassName, const QString& objectId);
    // The index may also be Count (then the object is appended).
    void Insert(int index, TVaultObject* object);
    void Delete(int index);
    int Remove(TVaultObject* object);
    void Clear();
    void Exchange(int index1, int index2);
    void Move(int curIndex, int newIndex);
    int IndexOf(TVaultObject* object) { return InternalIndexOf(object); }
    int IndexOfInstance(TVaultObject* instance) { return InternalIndexOfInstance(instance); }
    bool HasItem(int index) { return GetInstances(index) != nullptr; }
    bool AttachObject(TVaultObject* object) override { return Add(object) != -1; }
    bool DetachObject(TVaultObject* object) override { return Remove(object) != -1; }
    void ValidateObject(TVaultObject* object) override;
    void Reset() override { Clear(); }
    // Quicksort of the items with Exchange for every swap (also of an item with itself).
    void Sort(const TVaultCompareObjects& compare);
    // External storage of the items in the connector's blob stream format: their records one after the
    // other (binary), or one XML document per item (XML, and also JSON, which has no form of its own
    // here). Loading replaces the items by the objects read up to the stream's end (JSON reads nothing);
    // every object is read and checked before the list changes, so a stream that cannot be read raises
    // its error and leaves the list as it was.
    virtual void LoadObjectsFromStream(QIODevice* stream);
    void SaveObjectsToStream(QIODevice* stream);

    bool IsEmbedded() const { return Metadata() && StorageKind() == skEmbedded; }
    bool IsExternal() const { return Metadata() && StorageKind() == skExternal; }
    bool IsVirtual() const { return Metadata() && StorageKind() == skVirtual; }

protected:
    virtual int GetCount() const = 0;
    // The item without loading it when possible.
    virtual TVaultObject* GetInstances(int index) = 0;
    virtual int InternalAdd(TVaultObject* object) = 0;
    virtual int InternalAddReference(const QString& objectClassName, const QString& objectId) = 0;
    virtual void InternalClear() = 0;
    virtual void InternalDelete(int index) = 0;
    virtual TVaultObject* InternalGetItems(int index) = 0;
    virtual int InternalIndexOf(TVaultObject* object) = 0;
    virtual int InternalIndexOfInstance(TVaultObject* instance) = 0;
    virtual void InternalExchange(int index1, int index2) = 0;
    virtual void InternalInsert(int index, TVaultObject* object) = 0;
    virtual void InternalMove(int curIndex, int newIndex) = 0;
    virtual void InternalSetItems(int index, TVaultObject* object) = 0;
    bool GetIsDefault() const override { return Count() == 0; }

    void CheckIndex(int index) const;

private:
    void BeforeChange(TVaultContentChangeType changeType, int index, TVaultObject* object);
    void AfterChange(TVaultContentChangeType changeType, int index, TVaultObject* object);
    void QuickSort(const TVaultCompareObjects& compare, int left, int right);
};

// A list of objects that the owner owns. Embedded storage keeps the objects themselves; every other
// storage kind keeps one owning object reference per item.
class TVaultParts : public TVaultContainer {
    COURTLOG_CLASSINFO(TVaultParts)
public:
    ~TVaultParts() override;
    TVaultAttributeType AttributeType() const override { return atParts; }
    void ForgetObject(TVaultObject* object) override;

    void SetAllowOwned(bool value) { m_allowOwned = value; }
    void ValidateObject(TVaultObject* object) override;
    void Assign(const TObject* source) override;
    // External storage only: unloads the item's object, which the item goes on naming so that it is
    // loaded again when next read; false when there is none.
    bool DestroyObject(int index);
    bool DestroyObject(TVaultObject* object);
    // The name, vaCollection, the record of each item in order, vaNull; reading replaces the items.
    void ReadObject(TReader& reader) override;
    void WriteObject(TWriter& writer) override;

protected:
    TVaultParts() = default;
    bool GetAllowOwned() const override { return m_allowOwned; }
    bool GetIsChanged() const override;
    // Marking the list unchanged also marks every item unchanged.
    void SetIsChangedValue(bool value) override;
    int GetCount() const override;
    TVaultObject* GetInstances(int index) override;
    int InternalAdd(TVaultObject* object) override;
    int InternalAddReference(const QString& objectClassName, const QString& objectId) override;
    void InternalClear() override;
    void InternalDelete(int index) override;
    TVaultObject* InternalGetItems(int index) override;
    int InternalIndexOf(TVaultObject* object) override;
    int InternalIndexOfInstance(TVaultObject* instance) override;
    void InternalExchange(int index1, int index2) override;
    void InternalInsert(int index, TVaultObject* object) override;
    void InternalMove(int curIndex, int newIndex) override;
    void InternalSetItems(int index, TVaultObject* object) override;

private:
    bool UsesObjects() const { return StorageKind() == skEmbedded; }
    // Lets go of an object the list held: detached first, then one reference given back.
    void ReleaseObject(TVaultObject* object);
    void ReleaseReference(std::unique_ptr<TVaultObjectReference> reference);

    QList<TVaultObject*> m_objects;
    std::vector<std::unique_ptr<TVaultObjectReference>> m_references;
    bool m_allowOwned = false;
};

// A list of references: each item is an owning object reference that holds one count on its object.
class TVaultReferences : public TVaultContainer {
    COURTLOG_CLASSINFO(TVaultReferences)
public:
    ~TVaultReferences() override;
    TVaultAttributeType AttributeType() const override { return atReferences; }
    void ForgetObject(TVaultObject* object) override;

    void SetAllowOwned(bool value) { m_allowOwned = value; }
    void SetConnector(TVaultConnector* connector);
    TVaultObjectReference* RefItems(int index) const;
    void ValidateObject(TVaultObject* object) override;
    bool AdoptsCount() const override { return false; }
    void Assign(const TObject* source) override;
    // External storage of the references alone, loading no object: a TVaultObjectReference record per
    // reference (binary), or one element named after this attribute's class holding an element per
    // reference, named after the referenced class and holding its Id (XML, and also JSON; nothing at all
    // for an empty list). Loading replaces the references (JSON reads nothing); an XML text of another
    // element is left unread and changes nothing; a stream that cannot be read raises its error and leaves
    // the list as it was.
    void LoadReferencesFromStream(QIODevice* stream);
    void SaveReferencesToStream(QIODevice* stream);
    // Unloads the item's object, which the item goes on naming; false when none was loaded.
    bool DestroyObject(int index);
    bool DestroyObject(TVaultObject* object);
    // The name, vaCollection, the class name and Id of each object named, vaNull; reading replaces the
    // references and loads nothing.
    void ReadObject(TReader& reader) override;
    void WriteObject(TWriter& writer) override;

protected:
    TVaultReferences() = default;
    bool GetAllowOwned() const override { return m_allowOwned; }
    TVaultConnector* GetConnector() const override;
    int GetCount() const override { return int(m_references.size()); }
    TVaultObject* GetInstances(int index) override;
    int InternalAdd(TVaultObject* object) override;
    int InternalAddReference(const QString& objectClassName, const QString& objectId) override;
    void InternalClear() override;
    void InternalDelete(int index) override;
    TVaultObject* InternalGetItems(int index) override;
    int InternalIndexOf(TVaultObject* object) override;
    int InternalIndexOfInstance(TVaultObject* instance) override;
    void InternalExchange(int index1, int index2) override;
    void InternalInsert(int index, TVaultObject* object) override;
    void InternalMove(int curIndex, int newIndex) override;
    void InternalSetItems(int index, TVaultObject* object) override;

private:
    // Replaces the references by ones naming these classes and Ids.
    void ReplaceReferences(const QList<std::pair<QString, QString>>& names);

    std::vector<std::unique_ptr<TVaultObjectReference>> m_references;
    bool m_allowOwned = false;
    TVaultConnector* m_ownConnector = nullptr;
};

// Registers the persistent object, the object reference and the object-valued attribute kinds with
// the class registry, so that metadata and streams find them by name. Idempotent.
void VaultRegisterObjectClasses();
