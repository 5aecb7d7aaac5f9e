#pragma once

#include "platform/ClassRegistry.h"
#include "platform/Exceptions.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

// The value-stream filers that read and write object records.
class TReader;
class TWriter;

class TVaultConnector;
class TVaultAttribute;
class TVaultAttributeMetadata;
class TVaultCollection;
class TVaultObject;
class TVaultStream;
class QIODevice;

// Called after each object record has been read or written through a wrapper stream (the object
// stream's TVaultStream), nested records included.
using TVaultProcessObjectEvent = std::function<void(TVaultStream* sender, TObject* object)>;

// The framework's exception. When it is made while another exception is being handled and that very
// exception is passed in, it keeps it (as OriginalException and as inner exception); any other
// exception passed in is ignored.
class EVaultError : public Exception {
public:
    explicit EVaultError(const QString& message, std::exception_ptr original = {});
    const char* ClassName() const override { return "EVaultError"; }
    [[noreturn]] void Raise() const override { throw *this; }

    const std::exception_ptr& OriginalException() const { return InnerPtr(); }

private:
    static std::exception_ptr keptIfHandled(std::exception_ptr original);
};

COURTLOG_DECLARE_EXCEPTION(EVaultStreamError, EVaultError)
COURTLOG_DECLARE_EXCEPTION(EVaultValidationError, EVaultError)
COURTLOG_DECLARE_EXCEPTION(EVaultRangeError, EVaultError)
COURTLOG_DECLARE_EXCEPTION(EVaultConversionError, EVaultError)
COURTLOG_DECLARE_EXCEPTION(EVaultAccessError, EVaultError)

// The platform's "Cannot assign" error for an assignment between unrelated classes.
[[noreturn]] void VaultAssignError(const TObject* source, const TObject* destination);

// Raises EVaultError "Invalid class %s. Expected %s" when cls is neither expected nor a descendant;
// nothing when either is null.
void VaultCheckClass(const ClassInfo* cls, const ClassInfo* expected);

// The base of every persistent object, attribute, object reference and broker: the object stream
// reaches each class through these virtuals.
class TVaultStreamable : public TObject {
    COURTLOG_CLASSINFO(TVaultStreamable)
public:
    ~TVaultStreamable() override;
    // From another streamable: nothing at this level (descendants copy their values after calling it);
    // from anything else: the "Cannot assign" error.
    virtual void Assign(const TObject* source);
    virtual void ReadObject(TReader& reader);
    virtual void WriteObject(TWriter& writer);

    // This object as one record of the object stream (nothing for a null stream); loading fills
    // this very object.
    void SaveToStream(QIODevice* stream, const TVaultProcessObjectEvent& handler = {});
    void LoadFromStream(QIODevice* stream, const TVaultProcessObjectEvent& handler = {});
};

// The base of the persistent object: holds the connector and answers what an attribute asks of its
// owner. The persistent object overrides the answers.
class TVaultAbstractObject : public TVaultStreamable {
    COURTLOG_CLASSINFO(TVaultAbstractObject)
public:
    TVaultConnector* Connector() const { return m_connector; }
    virtual void SetConnector(TVaultConnector* connector) { m_connector = connector; }

    // While changes are disabled, attribute changes are not recorded at all.
    virtual bool ChangesDisabled() const { return false; }
    // An attribute of this object changed its value.
    virtual void AttributeChanged(TVaultAttribute* attribute);
    virtual TVaultAttribute* FindAttribute(const QString& name) const;
    // As FindAttribute, raising "Attribute '%s' not found for class %s " when there is none.
    virtual TVaultAttribute* AttributeByName(const QString& name) const;
    // This object when it is a persistent object, else null: attributes ask it at every change of their
    // value, where a type check would cost more than the change.
    virtual TVaultObject* AsVaultObject() { return nullptr; }

private:
    TVaultConnector* m_connector = nullptr;
};

// The base of every attribute: its owner object and its metadata item.
class TVaultAbstractAttribute : public TVaultStreamable {
    COURTLOG_CLASSINFO(TVaultAbstractAttribute)
public:
    // The second step of making an attribute (after the class factory): stores the owner, then the
    // metadata, which runs Initialize.
    virtual void Create(TVaultAbstractObject* owner, TVaultAttributeMetadata* metadata);

    TVaultAttributeMetadata* Metadata() const { return m_metadata; }
    virtual void SetMetadata(TVaultAttributeMetadata* metadata);
    virtual TVaultAbstractObject* GetAbstractOwner() const { return m_owner; }
    virtual void SetOwner(TVaultAbstractObject* owner) { m_owner = owner; }
    // Sets the default value; every kind of attribute has its own.
    virtual void Initialize();

protected:
    TVaultAttributeMetadata* m_metadata = nullptr;
    TVaultAbstractObject* m_owner = nullptr;
};

// A named item of a framework collection (the model metadata is built from them).
class TVaultCollectionItem : public TObject {
    COURTLOG_CLASSINFO(TVaultCollectionItem)
public:
    ~TVaultCollectionItem() override;

    QString Name() const { return GetName(); }
    void SetName(const QString& name) { SetNameValue(name); }
    QString DisplayName() const { return GetName(); }
    void SetDisplayName(const QString& name) { SetNameValue(name); }

    TVaultCollection* Collection() const { return m_collection; }
    // Moves the item to another collection (nullptr: takes it out; the caller then owns it).
    virtual void SetCollection(TVaultCollection* collection);
    int Index() const;

    virtual void Assign(const TObject* source);
    virtual void ReadObject(TReader& reader);
    virtual void WriteObject(TWriter& writer);

protected:
    virtual QString GetName() const { return m_name; }
    virtual void SetNameValue(const QString& name) { m_name = name; }

private:
    friend class TVaultCollection;
    QString m_name;
    TVaultCollection* m_collection = nullptr;
};

// A collection that owns its items, all of one item class (or descendants).
class TVaultCollection : public TObject {
    COURTLOG_CLASSINFO(TVaultCollection)
public:
    explicit TVaultCollection(const ClassInfo& itemClass = TVaultCollectionItem::StaticClassInfo());
    ~TVaultCollection() override;
    TVaultCollection(const TVaultCollection&) = delete;
    TVaultCollection& operator=(const TVaultCollection&) = delete;

    const ClassInfo& ItemClass() const { return *m_itemClass; }
    int Count() const { return int(m_items.size()); }
    TVaultCollectionItem* Items(int index) const;
    // A new item of the item class at the end.
    TVaultCollectionItem* Add();
    void Delete(int index);
    void Clear();

    int IndexOf(const QString& name) const; // ignoring case
    int IndexOf(const TVaultCollectionItem* item) const;
    TVaultCollectionItem* Find(const QString& name) const;
    // Deletes the item when it belongs here; answers its former index, -1 otherwise.
    int Remove(TVaultCollectionItem* item);
    // The names that are not empty, in index order (List is cleared first).
    void GetItemNames(QStringList& list) const;

    // From another collection: the items are replaced by copies of the source's.
    virtual void Assign(const TObject* source);
    virtual void ReadObject(TReader& reader);
    virtual void WriteObject(TWriter& writer);

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

protected:
    // Runs after items were removed or cleared.
    virtual void ItemsChanged() {}
    // Runs after Item was added at the end; by default as any other change.
    virtual void ItemAdded(TVaultCollectionItem* item) {
        static_cast<void>(item);
        ItemsChanged();
    }

private:
    friend class TVaultCollectionItem;
    void attach(std::unique_ptr<TVaultCollectionItem> item);
    std::unique_ptr<TVaultCollectionItem> detach(TVaultCollectionItem* item);

    const ClassInfo* m_itemClass;
    std::vector<std::unique_ptr<TVaultCollectionItem>> m_items;
};

// A collection with an owner (the owner is also what name paths go through).
class TVaultOwnedCollection : public TVaultCollection {
    COURTLOG_CLASSINFO(TVaultOwnedCollection)
public:
    explicit TVaultOwnedCollection(TObject* owner,
                                   const ClassInfo& itemClass = TVaultCollectionItem::StaticClassInfo())
        : TVaultCollection(itemClass), m_owner(owner) {}
    TObject* Owner() const { return m_owner; }
    void Assign(const TObject* source) override;

private:
    TObject* m_owner;
};

// A list with a name; the base has none and ignores a new one.
class TVaultNamedList {
public:
    virtual ~TVaultNamedList();
    virtual QString Name() const { return QString(); }
    virtual void SetName(const QString&) {}
};
