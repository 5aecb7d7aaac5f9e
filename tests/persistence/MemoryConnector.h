#pragma once

// A connector whose broker keeps each object's record (its object-stream record) in memory by Id, so that
// objects of stored classes can be stored, retrieved, refreshed and disposed. The broker logs what it is
// asked and can be told to fail; it builds its "database" from a scheme of one table per class and reads
// it back through a catalog when asked to have one. The connector counts its transaction steps, logs
// connecting and creating, and can be told to fail a commit or a rollback.

#include "persistence/metadata/VaultMetadata.h"
#include "persistence/metadata/VaultScheme.h"
#include "persistence/object/VaultConnector.h"
#include "persistence/stream/VaultObjectStream.h"
#include "platform/Exceptions.h"

#include <QBuffer>
#include <QList>
#include <QMap>
#include <QStringList>

// Reads the tables the broker was built with.
class TMemoryCatalog : public TVaultCatalog {
public:
    TMemoryCatalog(TVaultScheme* scheme, const QStringList& tables)
        : TVaultCatalog(scheme), m_tables(tables) {}
    void InitTableMetadatas(TVaultTableMetadatas* tableMetadatas) override {
        for (const QString& table : m_tables)
            tableMetadatas->Add()->SetName(table);
        Warning(QStringLiteral("%1 tables read").arg(m_tables.size()));
    }

private:
    QStringList m_tables;
};

class TMemoryBroker : public TVaultBroker {
    COURTLOG_CLASSINFO(TMemoryBroker)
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
    // The tables of the last build; a catalog is made only when asked to.
    QStringList tables;
    bool hasCatalog = false;

    std::unique_ptr<TVaultCatalog> CreateCatalog(TVaultScheme* scheme) override {
        return hasCatalog ? std::make_unique<TMemoryCatalog>(scheme, tables) : nullptr;
    }

protected:
    void InternalBuildDatabase(TVaultScheme* scheme) override {
        log << QStringLiteral("build Id %1 %2").arg(int(scheme->IdDataType())).arg(scheme->IdSize());
        tables.clear();
        for (int i = 0; i < scheme->TableMetadataCount(); ++i)
            tables << scheme->TableMetadatas(i)->Name();
    }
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
    // The next commit or rollback fails after counting.
    bool failEnd = false;
    bool databaseExists = true;
    QStringList steps;
    const ClassInfo* ConnectionDefClass() const override { return nullptr; }
    TMemoryBroker* Store() { return static_cast<TMemoryBroker*>(Broker()); }

protected:
    TVaultBroker* CreateBroker() override { return new TMemoryBroker(this); }
    bool GetDatabaseExists() const override { return databaseExists; }
    void InternalCreateDatabase() override { steps << QStringLiteral("create"); }
    void InternalConnect() override { steps << QStringLiteral("connect"); }
    void InternalDisconnect() override { steps << QStringLiteral("disconnect"); }
    // One table per class of the model.
    TVaultScheme* InternalCreateScheme(TVaultModel* model) override {
        steps << QStringLiteral("scheme");
        auto scheme = std::make_unique<TVaultScheme>();
        for (int i = 0; i < model->ClassMetadatas()->Count(); ++i)
            scheme->TableMetadatas()->Add()->SetName(model->ClassMetadatas()->Items(i)->Name());
        return scheme.release();
    }
    void InternalStartTransaction() override { ++starts; }
    void InternalCommitTransaction() override {
        ++commits;
        failIfAsked();
    }
    void InternalRollbackTransaction() override {
        ++rollbacks;
        failIfAsked();
    }

private:
    void failIfAsked() {
        if (!failEnd) return;
        failEnd = false;
        throw EVaultError(QStringLiteral("connection lost"));
    }
};

// Each test program is one translation unit, so the class information is defined here.
COURTLOG_DEFINE_CLASSINFO(TMemoryBroker, TVaultBroker, {})
COURTLOG_DEFINE_CLASSINFO(TMemoryConnector, TVaultConnector, ([] { return new TMemoryConnector; }))
