#pragma once

// A small persistent model for the tests: a root with attributes of every value kind, a part, a parts
// list (the default container), a reference and a references list; an item class with a descendant;
// an unrelated class; and a media class with a blob, a memo and a graphic. The classes record their hooks so
// the tests can check what ran.

#include "GameModelRows.h"
#include "ObjectAccess.h"

#include "persistence/object/VaultAttributes.h"
#include "persistence/object/VaultComplex.h"
#include "persistence/object/VaultConnector.h"
#include "persistence/object/VaultContainer.h"
#include "persistence/metadata/VaultMetadata.h"
#include "persistence/metadata/VaultModelTable.h"
#include "persistence/object/VaultObject.h"

#include <QObject>
#include <QStringList>

// A connector without broker that counts its transaction steps.
class TTstConnector : public TVaultConnector {
    COURTLOG_CLASSINFO(TTstConnector)
public:
    const ClassInfo* ConnectionDefClass() const override { return nullptr; }
    int starts = 0, commits = 0, rollbacks = 0;

protected:
    TVaultBroker* CreateBroker() override { return nullptr; }
    void InternalConnect() override {}
    void InternalDisconnect() override {}
    TVaultScheme* InternalCreateScheme(TVaultModel*) override { return nullptr; }
    void InternalStartTransaction() override { ++starts; }
    void InternalCommitTransaction() override { ++commits; }
    void InternalRollbackTransaction() override { ++rollbacks; }
};

// What the hooks of the test classes report, in order, with the class and Id of the reporter.
inline QStringList& hookLog() {
    static QStringList log;
    return log;
}

// Makes the next Initialize or Finalize of a test object raise.
enum class TstFailure { None, Plain, Vault, Abort };
inline TstFailure& failInitialize() {
    static TstFailure f = TstFailure::None;
    return f;
}
inline TstFailure& failFinalize() {
    static TstFailure f = TstFailure::None;
    return f;
}
inline void raiseFailure(TstFailure& failure, const char* what) {
    const TstFailure f = failure;
    failure = TstFailure::None;
    switch (f) {
    case TstFailure::None:
        return;
    case TstFailure::Plain:
        throw EConvertError(QStringLiteral("%1 broke").arg(QLatin1String(what)));
    case TstFailure::Vault:
        throw EVaultError(QStringLiteral("vault %1 broke").arg(QLatin1String(what)));
    case TstFailure::Abort:
        throw EAbort(QStringLiteral("Operation aborted"));
    }
}

class TTstItem : public TVaultObject {
    COURTLOG_CLASSINFO(TTstItem)
public:
    int ownerChanges = 0;
    int ownedChanges = 0;

protected:
    TTstItem() = default;
    void Initialize() override { raiseFailure(failInitialize(), "Initialize"); }
    void Finalize() override {
        hookLog() << QStringLiteral("Finalize %1 %2").arg(ClassName(), Id());
        raiseFailure(failFinalize(), "Finalize");
    }
    void OwnerChanged(TVaultObject*, TVaultComplex*) override { ++ownerChanges; }
    void OwnedObjectChanged(TVaultObject*) override { ++ownedChanges; }
};

class TTstLeaf : public TTstItem {
    COURTLOG_CLASSINFO(TTstLeaf)
protected:
    TTstLeaf() = default;
};

class TTstOther : public TVaultObject {
    COURTLOG_CLASSINFO(TTstOther)
protected:
    TTstOther() = default;
};

class TTstMedia : public TVaultObject {
    COURTLOG_CLASSINFO(TTstMedia)
protected:
    TTstMedia() = default;
};

class TTstRoot : public TVaultObject {
    COURTLOG_CLASSINFO(TTstRoot)
public:
    QStringList hooks;
    int ownedChanges = 0;

protected:
    TTstRoot() = default;
    void BeforeCreateAttributes() override { hooks << QStringLiteral("BeforeCreateAttributes"); }
    void AfterCreateAttributes() override { hooks << QStringLiteral("AfterCreateAttributes"); }
    void Initialize() override {
        hooks << QStringLiteral("Initialize:%1").arg(ChangesDisabled());
        // Changes made while initializing do not count.
        AttributeByName(QStringLiteral("Title"))->SetAsString(QStringLiteral("init"));
        raiseFailure(failInitialize(), "Initialize");
    }
    void AfterCreate() override { hooks << QStringLiteral("AfterCreate"); }
    void Finalize() override {
        hookLog() << QStringLiteral("Finalize %1 %2").arg(ClassName(), Id());
        raiseFailure(failFinalize(), "Finalize");
    }
    void FinalizeTransient() override {
        hookLog() << QStringLiteral("FinalizeTransient %1 %2").arg(ClassName(), Id());
    }
    void BeforeAssign() override { hooks << QStringLiteral("BeforeAssign"); }
    void AfterAssign() override { hooks << QStringLiteral("AfterAssign"); }
    void AfterAddRef() override { hooks << QStringLiteral("AfterAddRef"); }
    void BeforeRelease() override { hooks << QStringLiteral("BeforeRelease"); }
    void OwnedObjectChanged(TVaultObject*) override { ++ownedChanges; }
    void BeforeContentChange(TVaultContainer* c, TVaultContentChangeType t, int i, TVaultObject*) override {
        hooks << QStringLiteral("Before %1 %2 %3").arg(c->Name()).arg(int(t)).arg(i);
    }
    void AfterContentChange(TVaultContainer* c, TVaultContentChangeType t, int i, TVaultObject*) override {
        hooks << QStringLiteral("After %1 %2 %3").arg(c->Name()).arg(int(t)).arg(i);
    }
};

// Registers the test classes and puts their metadata into the global model (once).
inline void setupTestModel() {
    static bool done = false;
    if (done) return;
    done = true;
    GameModelRows::Load();
    VaultRegisterObjectClasses();
    VaultMetadata::VaultRegisterClasses({&TTstItem::StaticClassInfo(), &TTstLeaf::StaticClassInfo(),
                                         &TTstOther::StaticClassInfo(), &TTstRoot::StaticClassInfo(),
                                         &TTstMedia::StaticClassInfo()});
    using VaultModelTable::AddClass;
    TVaultClassMetadatas* model = VaultMetadata::GlobalModel()->ClassMetadatas();
    AddClass(model, {"TTstItem",
                     "",
                     {{.name = "Name", .type = atString},
                      {.name = "Qty", .type = atInteger},
                      {.name = "Sub", .type = atParts, .objectClassName = "TTstItem"}}});
    AddClass(model, {"TTstLeaf", "TTstItem", {}});
    AddClass(model, {"TTstOther", "", {{.name = "Note", .type = atString}}});
    AddClass(model, {"TTstMedia",
                     "",
                     {{.name = "Data", .type = atBlob},
                      {.name = "Notes", .type = atMemo},
                      {.name = "Picture", .type = atGraphic}}});
    AddClass(model, {"TTstRoot",
                     "",
                     {{.name = "Title", .type = atString},
                      {.name = "Count", .type = atInteger, .defaultValue = "7"},
                      {.name = "Price", .type = atFloat},
                      {.name = "Amount", .type = atCurrency},
                      {.name = "Flag", .type = atBoolean, .defaultValue = "True"},
                      {.name = "When", .type = atDateTime},
                      {.name = "Day", .type = atDate},
                      {.name = "Clock", .type = atTime},
                      {.name = "Detail", .type = atPart, .objectClassName = "TTstItem"},
                      {.name = "Items", .type = atParts, .objectClassName = "TTstItem"},
                      {.name = "Link", .type = atReference, .objectClassName = "TTstItem"},
                      {.name = "Links", .type = atReferences, .objectClassName = "TTstItem"}}})
        ->SetDefaultContainerName(QStringLiteral("Items"));
}

// A test program on this model: the classes are registered before its first test, and it has a connector
// of its own.
class TstModelTest : public QObject {
protected:
    TstModelTest() { setupTestModel(); }
    TTstConnector connector;
};

// Each test program is one translation unit, so the class information is defined here.
COURTLOG_DEFINE_CLASSINFO(TTstConnector, TVaultConnector, ([] { return new TTstConnector; }))
COURTLOG_DEFINE_CLASSINFO(TTstItem, TVaultObject, ([] { return new TTstItem; }))
COURTLOG_DEFINE_CLASSINFO(TTstLeaf, TTstItem, ([] { return new TTstLeaf; }))
COURTLOG_DEFINE_CLASSINFO(TTstOther, TVaultObject, ([] { return new TTstOther; }))
COURTLOG_DEFINE_CLASSINFO(TTstRoot, TVaultObject, ([] { return new TTstRoot; }))
COURTLOG_DEFINE_CLASSINFO(TTstMedia, TVaultObject, ([] { return new TTstMedia; }))
