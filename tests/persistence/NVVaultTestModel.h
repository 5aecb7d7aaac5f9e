#pragma once

// A small model of library objects for the tests: a team with a city, a foundation year, notes (a memo), a
// coach (part) and its players (parts, the default container); a club, a kind of team; a person with a name,
// a number and a mentor (part); and a class whose objects take a GUID key as their Id on creation.

#include "GameModelRows.h"
#include "ObjectAccess.h"

#include "core/NVMultiLanguage.h"
#include "persistence/library/NVVaultAttributes.h"
#include "persistence/library/NVVaultObject.h"
#include "persistence/object/VaultConnector.h"
#include "persistence/object/VaultContainer.h"
#include "persistence/metadata/VaultMetadata.h"
#include "persistence/metadata/VaultModelTable.h"
#include "platform/FormatSettings.h"

#include <QObject>

// The library's kind of attribute for a memo, a reference or a references list, made for owner; null for
// every other kind, which the framework makes as usual.
inline std::unique_ptr<TVaultAttribute> newLibraryAttribute(TVaultObject* owner,
                                                            TVaultAttributeMetadata* item) {
    std::unique_ptr<TVaultAttribute> attribute;
    if (item->AttributeType() == atMemo)
        attribute = std::make_unique<TNVVaultMemo>();
    else if (item->AttributeType() == atReference)
        attribute = std::make_unique<TNVVaultReference>();
    else if (item->AttributeType() == atReferences)
        attribute = std::make_unique<TNVVaultReferences>();
    if (attribute) attribute->Create(owner, item);
    return attribute;
}

// A connector without broker or database.
class TNVTstConnector : public TVaultConnector {
    COURTLOG_CLASSINFO(TNVTstConnector)
public:
    const ClassInfo* ConnectionDefClass() const override { return nullptr; }

protected:
    TVaultBroker* CreateBroker() override { return nullptr; }
    void InternalConnect() override {}
    void InternalDisconnect() override {}
    TVaultScheme* InternalCreateScheme(TVaultModel*) override { return nullptr; }
    void InternalStartTransaction() override {}
    void InternalCommitTransaction() override {}
    void InternalRollbackTransaction() override {}
};

class TNVTstPerson : public TNVVaultObject {
    COURTLOG_CLASSINFO(TNVTstPerson)
protected:
    TNVTstPerson() = default;
};

// Its notes, captain, rivals and staff are attributes of the library's memo and reference kinds; the staff
// list is declared as the team's detail list.
class TNVTstTeam : public TNVVaultObject {
    COURTLOG_CLASSINFO(TNVTstTeam)
public:
    int updates = 0;
    QStringList moves;

    int GetDetailContainerCount() const override { return 1; }
    void GetDetailContainer(int, TVaultContainer*& container, QString& masterAttribName) const override {
        container = FindContainer(QStringLiteral("Staff"));
        masterAttribName = QStringLiteral("Team");
    }
    // The store operation is what runs this hook; the tests run it directly.
    void RunBeforeStore() { BeforeStore(); }
    void AfterMoveDetail(TVaultContainer* container, int curIndex, int newIndex) override {
        moves << QStringLiteral("%1 %2>%3").arg(container->Name()).arg(curIndex).arg(newIndex);
    }

protected:
    TNVTstTeam() = default;
    void UpdateAttributes() override { ++updates; }
    std::unique_ptr<TVaultAttribute> NewAttribute(TVaultAttributeMetadata* item) override {
        if (auto attribute = newLibraryAttribute(this, item)) return attribute;
        return TNVVaultObject::NewAttribute(item);
    }
};

// Its class declares no attribute of its own, so the translation walks go over the team's; of those it
// answers for its notes.
class TNVTstClub : public TNVTstTeam {
    COURTLOG_CLASSINFO(TNVTstClub)
public:
    TVaultAttribute* FindOwnAttribute(const QString& name) const override {
        if (name.compare(QStringLiteral("Notes"), Qt::CaseInsensitive) == 0 ||
            name.compare(QStringLiteral("Captain"), Qt::CaseInsensitive) == 0)
            return FindAttribute(name);
        return TNVTstTeam::FindOwnAttribute(name);
    }

protected:
    TNVTstClub() = default;
};

class TNVTstKeyed : public TNVVaultObject {
    COURTLOG_CLASSINFO(TNVTstKeyed)
public:
    int IdLength() const override { return 0; }

protected:
    TNVTstKeyed() = default;
};

inline void setupNVTestModel() {
    static bool done = false;
    if (done) return;
    done = true;
    GameModelRows::Load();
    VaultMetadata::VaultRegisterClasses({&TNVTstPerson::StaticClassInfo(), &TNVTstTeam::StaticClassInfo(),
                                         &TNVTstClub::StaticClassInfo(), &TNVTstKeyed::StaticClassInfo()});
    using VaultModelTable::AddClass;
    TVaultClassMetadatas* model = VaultMetadata::GlobalModel()->ClassMetadatas();
    AddClass(model, {"TNVTstPerson",
                     "TNVVaultObject",
                     {{.name = "Name", .type = atString},
                      {.name = "Number", .type = atInteger},
                      {.name = "Mentor", .type = atPart, .objectClassName = "TNVTstPerson"}}});
    AddClass(model, {"TNVTstTeam",
                     "TNVVaultObject",
                     {{.name = "City", .type = atString},
                      {.name = "Nickname", .type = atString},
                      {.name = "Founded", .type = atInteger},
                      {.name = "Coach", .type = atPart, .objectClassName = "TNVTstPerson"},
                      {.name = "Players", .type = atParts, .objectClassName = "TNVTstPerson"},
                      {.name = "Captain", .type = atReference, .objectClassName = "TNVTstPerson"},
                      {.name = "Rivals", .type = atReferences, .objectClassName = "TNVTstTeam"},
                      {.name = "Staff", .type = atReferences, .objectClassName = "TNVTstPerson"},
                      {.name = "Notes", .type = atMemo}}})
        ->SetDefaultContainerName(QStringLiteral("Players"));
    AddClass(model, {"TNVTstClub", "TNVTstTeam", {}});
    AddClass(model, {"TNVTstKeyed", "TNVVaultObject", {}});
}

// A test program on this model: invariant regional settings and English texts, the classes registered before
// its first test, and a connector of its own.
class NVTstModelTest : public QObject {
protected:
    NVTstModelTest() {
        setupNVTestModel();
        NVMultiLanguage::SetCurrentLanguage(mlEnglish);
    }
    ScopedFormatSettings m_settings{FormatSettings::Invariant()};
    TNVTstConnector m_connector;
};

// Each test program is one translation unit, so the class information is defined here.
COURTLOG_DEFINE_CLASSINFO(TNVTstConnector, TVaultConnector, ([] { return new TNVTstConnector; }))
COURTLOG_DEFINE_CLASSINFO(TNVTstPerson, TNVVaultObject, ([] { return new TNVTstPerson; }))
COURTLOG_DEFINE_CLASSINFO(TNVTstTeam, TNVVaultObject, ([] { return new TNVTstTeam; }))
COURTLOG_DEFINE_CLASSINFO(TNVTstClub, TNVTstTeam, ([] { return new TNVTstClub; }))
COURTLOG_DEFINE_CLASSINFO(TNVTstKeyed, TNVVaultObject, ([] { return new TNVTstKeyed; }))
