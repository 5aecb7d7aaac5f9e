#pragma once

// The library test model with a store that knows a few persons by Id, so that a team's captain (its
// reference attribute, published as an object property) can be looked up; and a "Sister" team property
// that only takes teams.

#include "NVVaultTestModel.h"

#include <QMap>
#include <QTest>

// A store that knows a few persons by Id.
class TLookupBroker : public TVaultBroker {
public:
    explicit TLookupBroker(TVaultConnector* connector) : TVaultBroker(connector) {}
    QMap<QString, QString> persons;

protected:
    bool InternalDisposeObject(TVaultObject*, TVaultConflictAction) override { return false; }
    bool InternalStoreObject(TVaultObject*, TVaultConflictAction) override { return false; }
    bool InternalRetrieveObject(TVaultObject* object, const QString& objectId, TVaultConflictAction,
                                TObject*) override {
        if (!persons.contains(objectId)) return false;
        object->SetId(objectId);
        static_cast<TNVVaultObject*>(object)->SetDescription(persons.value(objectId));
        return true;
    }
};

class TLookupConnector : public TNVTstConnector {
public:
    TLookupBroker* Store() { return static_cast<TLookupBroker*>(Broker()); }

protected:
    TVaultBroker* CreateBroker() override { return new TLookupBroker(this); }
};

inline void publishLookupProperties() {
    ClassInfo& team = ClassRegistry::Editable(TNVTstTeam::StaticClassInfo());
    if (team.FindProperty(QStringLiteral("Captain"))) return;
    PropertyInfo captain;
    captain.name = QStringLiteral("Captain");
    captain.kind = PropertyKind::Object;
    captain.objectClass = [] { return &TNVTstPerson::StaticClassInfo(); };
    captain.get = [](const TObject* o) {
        auto* reference = static_cast<TVaultReference*>(
            static_cast<const TVaultObject*>(o)->FindAttribute(QStringLiteral("Captain")));
        return QVariant::fromValue<TObject*>(reference->HasValue() ? reference->Value() : nullptr);
    };
    captain.set = [](TObject* o, const QVariant& v) {
        static_cast<TVaultReference*>(static_cast<TVaultObject*>(o)->FindAttribute(QStringLiteral("Captain")))
            ->SetValue(dynamic_cast<TVaultObject*>(v.value<TObject*>()));
    };
    team.AddProperty(captain);
    PropertyInfo sister;
    sister.name = QStringLiteral("Sister");
    sister.kind = PropertyKind::Object;
    sister.objectClass = [] { return &TNVTstTeam::StaticClassInfo(); };
    sister.get = [](const TObject*) { return QVariant::fromValue<TObject*>(nullptr); };
    sister.set = [](TObject*, const QVariant&) { QFAIL("a person must never reach a team property"); };
    team.AddProperty(sister);
}

// The model with persons stored (so that they are retrieved through the broker) and the properties above.
inline void setupLookupModel() {
    setupNVTestModel();
    VaultMetadata::VaultGetClassMetadata(QStringLiteral("TNVTstPerson"))->SetPersistence(peStored);
    publishLookupProperties();
}
