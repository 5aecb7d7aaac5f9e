#pragma once

// A connector whose broker keeps each object's record (its object-stream record) in memory by Id, so that
// objects of stored classes can be stored, retrieved, refreshed and disposed. The broker logs what it is
// asked and can be told to fail; the connector counts its transaction steps.

#include "persistence/object/VaultConnector.h"
#include "persistence/stream/VaultObjectStream.h"
#include "platform/Exceptions.h"

#include <QBuffer>
#include <QList>
#include <QMap>
#include <QStringList>

class TMemoryBroker : public TVaultBroker {
public:
    using TVaultBroker::TVaultBroker;
    QMap<QString, QByteArray> records;
    QStringList log;
    // The conflict action of every store asked for, in order.
    QList<TVaultConflictAction> storeActions;
    // Stores of objects of this class, or with this Id, fail with an EVaultError.
    QString refusedClass;
    QString refusedId;
    // The next stores, retrievals or disposals fail with an error from outside the framework.
    int failingStores = 0;
    int failingRetrieves = 0;
    int failingDisposes = 0;
    // The loading data the last retrieval was handed.
    TObject* lastObjectData = nullptr;

protected:
    TVaultQuery* InternalCreateQuery() override { return nullptr; }
    bool InternalStoreObject(TVaultObject* object, TVaultConflictAction conflictAction) override {
        storeActions << conflictAction;
        if (object->ClassName() == refusedClass || object->Id() == refusedId)
            throw EVaultError(QStringLiteral("store refused"));
        if (failingStores > 0) {
            --failingStores;
            throw EConvertError(QStringLiteral("disk full"));
        }
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        VaultObjectStream::WriteObjectToStream(&buffer, object);
        records[object->Id()] = buffer.data();
        log << QStringLiteral("store ") + object->Id();
        return true;
    }
    bool InternalRetrieveObject(TVaultObject* object, const QString& objectId, TVaultConflictAction,
                                TObject* objectData) override {
        log << QStringLiteral("retrieve ") + objectId;
        lastObjectData = objectData;
        if (failingRetrieves > 0) {
            --failingRetrieves;
            throw EConvertError(QStringLiteral("disk full"));
        }
        if (!records.contains(objectId)) return false;
        QByteArray bytes = records.value(objectId);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        VaultObjectStream::ReadObjectFromStream(&buffer, object);
        return true;
    }
    bool InternalDisposeObject(TVaultObject* object, TVaultConflictAction) override {
        log << QStringLiteral("dispose ") + object->PersistentId();
        if (failingDisposes > 0) {
            --failingDisposes;
            throw EConvertError(QStringLiteral("disk full"));
        }
        return records.remove(object->PersistentId()) > 0;
    }
};

class TMemoryConnector : public TVaultConnector {
    COURTLOG_CLASSINFO(TMemoryConnector)
public:
    int starts = 0, commits = 0, rollbacks = 0;
    const ClassInfo* ConnectionDefClass() const override { return nullptr; }
    TMemoryBroker* Store() { return static_cast<TMemoryBroker*>(Broker()); }

protected:
    TVaultBroker* CreateBroker() override { return new TMemoryBroker(this); }
    void InternalConnect() override {}
    void InternalDisconnect() override {}
    void InternalStartTransaction() override { ++starts; }
    void InternalCommitTransaction() override { ++commits; }
    void InternalRollbackTransaction() override { ++rollbacks; }
};

// Each test program is one translation unit, so the class information is defined here.
COURTLOG_DEFINE_CLASSINFO(TMemoryConnector, TVaultConnector, ([] { return new TMemoryConnector; }))
