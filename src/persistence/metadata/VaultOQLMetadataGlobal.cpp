// The query language's view of the framework's own model: what VaultOQLMetadata::Model()
// answers when no other model is installed. The views look their metadata up by name on every
// call, so that they never outlive a model that is read again.

#include "persistence/metadata/VaultOQLMetadata.h"

#include "persistence/metadata/VaultMetadata.h"

#include <map>
#include <memory>

namespace {
// Declared ahead because both views refer to it; the members that call into it are defined after
// its body.
class GlobalModelView;

// Keeps only names and resolves them again for each answer. When the class or attribute can no
// longer be found, flags are false, texts are empty and FieldName falls back to the attribute's
// name.
class GlobalAttributeView : public VaultOQLAttributeMetadata {
public:
    GlobalAttributeView(const GlobalModelView& model, const QString& className, const QString& name)
        : m_model(model), m_className(className), m_name(name) {}

    QString Name() const override { return m_name; }
    QString FieldName() const override { return Get() ? Get()->FieldName() : m_name; }
    QString MetadataClassName() const override { return TVaultAttributeMetadata::StaticClassInfo().Name(); }
    QString ClassMetadataName() const override { return m_className; }
    // The types whose attribute classes hold one object: a part and a reference.
    bool IsElement() const override { return Get() && (Get()->AttributeType() == atPart || IsReference()); }
    bool IsReference() const override { return Get() && Get()->AttributeType() == atReference; }
    QString ObjectClassName() const override { return Get() ? Get()->ObjectClassName() : QString(); }
    const VaultOQLClassMetadata* ObjectClassMetadata() const override;
    bool IsRequired() const override { return Get() && Get()->IsRequired(); }
    bool IsPrimaryKey() const override { return Get() && Get()->IsPrimaryKey(); }
    bool HasForeignKeyStorage() const override { return Get() && Get()->StorageKind() == skForeignKeys; }
    QString ForeignKeyFields() const override { return Get() ? Get()->ForeignKeyFields() : QString(); }

private:
    // Looks in the AttributeMetadatas of the named class, not in a MemberMap, so m_className has
    // to be the class that the attribute itself reports. Null when either step finds nothing,
    // which callers check before use.
    TVaultAttributeMetadata* Get() const {
        TVaultClassMetadata* owner = VaultMetadata::VaultFindClassMetadata(m_className);
        return owner ? owner->AttributeMetadatas()->Find(m_name) : nullptr;
    }

    const GlobalModelView& m_model;
    QString m_className;
    QString m_name;
};

class GlobalClassView : public VaultOQLClassMetadata {
public:
    GlobalClassView(const GlobalModelView& model, const QString& name) : m_model(model), m_name(name) {}

    QString Name() const override { return m_name; }
    // A class that is not found still gets a table name, derived from its own name.
    QString TableName() const override {
        return Get() ? Get()->TableName() : VaultMetadata::VaultClassNameToTableName(m_name);
    }
    bool IsStored() const override { return Get() && Get()->IsStored(); }
    const VaultOQLClassMetadata* Parent() const override;
    int MemberCount() const override { return Get() ? Get()->MemberMap()->Count() : 0; }
    const VaultOQLAttributeMetadata* Member(int index) const override;
    const VaultOQLAttributeMetadata* FindMember(const QString& name) const override;
    // Each step may yield null: no class, no maps, or no map for the attribute. All of them end in
    // an empty name.
    QString StorageMapName(const QString& attributeName) const override {
        TVaultAttributeMaps* maps = Get() ? Get()->StorageMaps() : nullptr;
        TVaultAttributeMap* map = maps ? maps->FindMap(attributeName) : nullptr;
        return map ? map->Name() : QString();
    }

private:
    TVaultClassMetadata* Get() const { return VaultMetadata::VaultFindClassMetadata(m_name); }

    const GlobalModelView& m_model;
    QString m_name;
};

class GlobalModelView : public VaultOQLModel {
public:
    const VaultOQLClassMetadata* FindClassMetadata(const QString& name) const override {
        const TVaultClassMetadata* metadata = VaultMetadata::VaultFindClassMetadata(name);
        // The view takes the spelling held by the metadata, not the one in the query, so Name()
        // does not depend on who asked first.
        return metadata ? ClassView(metadata->Name()) : nullptr;
    }

    // Creates the view on first request and answers the same object afterwards, whatever the case
    // of the name. The unique_ptr keeps its address fixed while the map grows, and entries are not
    // removed, so the pointers stay valid as long as the model view.
    const GlobalClassView* ClassView(const QString& name) const {
        std::unique_ptr<GlobalClassView>& view = m_classes[name.toLower()];
        if (!view) view = std::make_unique<GlobalClassView>(*this, name);
        return view.get();
    }

    const GlobalAttributeView* AttributeView(const TVaultAttributeMetadata* attribute) const {
        if (!attribute) return nullptr;
        const QString className = attribute->ClassMetadataName();
        std::unique_ptr<GlobalAttributeView>& view =
            m_attributes[className.toLower() + u'.' + attribute->Name().toLower()];
        if (!view) view = std::make_unique<GlobalAttributeView>(*this, className, attribute->Name());
        return view.get();
    }

private:
    // Mutable because const lookups fill the maps on demand; as even a lookup can insert,
    // concurrent callers have to take turns.
    mutable std::map<QString, std::unique_ptr<GlobalClassView>> m_classes;
    mutable std::map<QString, std::unique_ptr<GlobalAttributeView>> m_attributes;
};

const VaultOQLClassMetadata* GlobalAttributeView::ObjectClassMetadata() const {
    const QString name = ObjectClassName();
    // Null both for an attribute without an object class and for a class name the model does not
    // know.
    return name.isEmpty() ? nullptr : m_model.FindClassMetadata(name);
}

const VaultOQLClassMetadata* GlobalClassView::Parent() const {
    const TVaultClassMetadata* parent = Get() ? Get()->Parent() : nullptr;
    return parent ? m_model.ClassView(parent->Name()) : nullptr;
}

// The index has to be below MemberCount(). That count is 0 when the class is not found, so a loop
// bounded by it does not reach the dereference of Get().
const VaultOQLAttributeMetadata* GlobalClassView::Member(int index) const {
    return m_model.AttributeView(Get()->MemberMap()->Items(index));
}

const VaultOQLAttributeMetadata* GlobalClassView::FindMember(const QString& name) const {
    // A name missing from the MemberMap gives a null attribute, which AttributeView passes on as
    // null.
    return Get() ? m_model.AttributeView(Get()->MemberMap()->Find(name)) : nullptr;
}
} // namespace

namespace VaultOQLMetadata {
const VaultOQLModel& FrameworkModel() {
    // Built on the first call and kept until the program ends, so the views it hands out can be
    // held between queries.
    static const GlobalModelView view;
    return view;
}
} // namespace VaultOQLMetadata
