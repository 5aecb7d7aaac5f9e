/*
 * Implements the metadata interfaces of the query language over plain in-memory data, so that
 * tests can resolve names without the program's own model. A TestModel builds its classes when
 * constructed and is the global model until it is destroyed. It owns the classes, they own their
 * attributes, and both point back to the model without owning it. Classes refer to each other by
 * name and are looked up when asked, so one may name another that is added later.
 */
#pragma once

// A small model for the query-language tests: games between two teams, players who are
// persons, sponsors keyed by two columns, and an embedded venue.

#include "persistence/metadata/VaultOQLMetadata.h"

#include <memory>
#include <vector>

class TestAttribute : public VaultOQLAttributeMetadata {
public:
    QString name, fieldName, className, objectClassName, foreignKeys;
    bool element = false, reference = false, required = false, primaryKey = false, unmapped = false;
    // Not owned. It is set by TestClass::Simple and must be there before ObjectClassMetadata is
    // asked on a reference.
    const VaultOQLModel* model = nullptr;

    QString Name() const override { return name; }
    // The column name falls back to the attribute name: Coach is stored as Coach, while Season is
    // given SEASON_NAME.
    QString FieldName() const override { return fieldName.isEmpty() ? name : fieldName; }
    QString MetadataClassName() const override { return QStringLiteral("TVaultAttributeMetadata"); }
    QString ClassMetadataName() const override { return className; }
    bool IsElement() const override { return element; }
    bool IsReference() const override { return reference; }
    QString ObjectClassName() const override { return objectClassName; }
    const VaultOQLClassMetadata* ObjectClassMetadata() const override {
        // Gives null both for a simple attribute and for a class name the model does not know.
        return objectClassName.isEmpty() ? nullptr : model->FindClassMetadata(objectClassName);
    }
    bool IsRequired() const override { return required; }
    bool IsPrimaryKey() const override { return primaryKey; }
    bool HasForeignKeyStorage() const override { return !foreignKeys.isEmpty(); }
    QString ForeignKeyFields() const override { return foreignKeys; }
};

class TestClass : public VaultOQLClassMetadata {
public:
    QString name, parentName;
    bool stored = true;
    // Held by pointer so that the references returned by Simple and Reference stay valid while the
    // vector grows.
    std::vector<std::unique_ptr<TestAttribute>> own;
    const VaultOQLModel* model = nullptr;

    // Returns the new attribute so that the caller can set further fields on it. The class must
    // already have its name and model, as both are copied here.
    TestAttribute& Simple(const char* attributeName) {
        auto a = std::make_unique<TestAttribute>();
        a->name = QString::fromLatin1(attributeName);
        a->className = name;
        a->model = model;
        own.push_back(std::move(a));
        return *own.back();
    }
    TestAttribute& Reference(const char* attributeName, const char* objectClass, bool required) {
        TestAttribute& a = Simple(attributeName);
        a.element = a.reference = true;
        a.objectClassName = QString::fromLatin1(objectClass);
        a.required = required;
        return a;
    }

    QString Name() const override { return name; }
    // Drops the first character whatever it is, so TGame is stored in Game.
    QString TableName() const override { return name.mid(1); }
    bool IsStored() const override { return stored; }
    const TestClass* Parent() const override {
        // The cast holds because TestModel creates nothing but TestClass objects. An unknown
        // parent name gives null, just like an empty one.
        return parentName.isEmpty() ? nullptr
                                    : static_cast<const TestClass*>(model->FindClassMetadata(parentName));
    }
    int MemberCount() const override { return int(Members().size()); }
    // An index out of range throws, since at checks it; a negative one becomes a huge size_t and
    // throws too.
    const VaultOQLAttributeMetadata* Member(int index) const override { return Members().at(size_t(index)); }
    const VaultOQLAttributeMetadata* FindMember(const QString& n) const override {
        // A class's own attributes come before those of its parents, so a name declared again
        // hides the inherited one.
        for (const TestAttribute* a : Members())
            if (a->name.compare(n, Qt::CaseInsensitive) == 0) return a;
        return nullptr;
    }
    // An attribute lives in the table of the nearest stored class at or below its declaring class.
    QString StorageMapName(const QString& attributeName) const override {
        if (!stored) return QString();
        QString table;
        // Going up, the table changes only at stored classes. From TPlayer, Surname is found in
        // TPerson and answers Person; Tag is found in TThing, which is not stored, so the answer
        // is still Person.
        for (const TestClass* c = this; c; c = c->Parent()) {
            if (c->stored) table = c->TableName();
            for (const auto& a : c->own)
                if (a->name.compare(attributeName, Qt::CaseInsensitive) == 0)
                    return a->unmapped ? QString() : table;
        }
        return QString();
    }

private:
    // Lists own attributes first, then those of each parent: Number, Team, Surname, Tag for
    // TPlayer. The chain of parents must end, or the loop would not.
    std::vector<const TestAttribute*> Members() const {
        std::vector<const TestAttribute*> result;
        for (const TestClass* c = this; c; c = c->Parent())
            for (const auto& a : c->own)
                result.push_back(a.get());
        return result;
    }
};

class TestModel : public VaultOQLModel {
public:
    TestModel() {
        AddClass("TThing", "", false).Simple("Tag");
        AddClass("TPerson", "TThing", true).Simple("Surname");
        {
            TestClass& c = AddClass("TPlayer", "TPerson", true);
            c.Simple("Number");
            // TTeam does not exist yet at this point and refers back to TPlayer later. This works
            // because only the name is kept.
            c.Reference("Team", "TTeam", false);
        }
        {
            TestClass& c = AddClass("TTeam", "", true);
            c.Simple("Coach");
            c.Simple("Name");
            c.Reference("Captain", "TPlayer", true);
        }
        {
            TestClass& c = AddClass("TGame", "", true);
            c.Reference("Team", "TTeam", false);
            c.Reference("Opponents", "TTeam", true);
            c.Simple("Competition");
            c.Simple("Season").fieldName = QStringLiteral("SEASON_NAME");
            // An unmapped attribute can be found by name but has no table, so StorageMapName
            // answers an empty string.
            c.Simple("Notes").unmapped = true;
            // Two columns separated by a semicolon, matching the two primary key attributes of
            // TSponsor.
            c.Reference("Sponsor", "TSponsor", false).foreignKeys = QStringLiteral("SponsorCode;SponsorYear");
            c.Reference("Venue", "TVenue", false);
        }
        {
            TestClass& c = AddClass("TSponsor", "", true);
            c.Simple("Name");
            c.Simple("Code").primaryKey = true;
            c.Simple("Year").primaryKey = true;
        }
        AddClass("TVenue", "", false).Simple("Town");
        // Comes last, so that the model is complete before others can see it.
        VaultOQLMetadata::SetModel(this);
    }
    // Sets the global model to null and not to an earlier one, so only one TestModel should be
    // alive at a time.
    ~TestModel() override { VaultOQLMetadata::SetModel(nullptr); }

    const VaultOQLClassMetadata* FindClassMetadata(const QString& name) const override {
        for (const auto& c : m_classes)
            if (c->name.compare(name, Qt::CaseInsensitive) == 0) return c.get();
        return nullptr;
    }

private:
    // The reference stays valid when more classes are added, because the vector holds pointers.
    TestClass& AddClass(const char* name, const char* parent, bool stored) {
        auto c = std::make_unique<TestClass>();
        c->name = QString::fromLatin1(name);
        c->parentName = QString::fromLatin1(parent);
        c->stored = stored;
        c->model = this;
        m_classes.push_back(std::move(c));
        return *m_classes.back();
    }
    std::vector<std::unique_ptr<TestClass>> m_classes;
};
