#pragma once

#include "persistence/metadata/VaultDataType.h"
#include "persistence/object/VaultDBBuildCommands.h"
#include "persistence/object/VaultObject.h"
#include "persistence/stream/VaultStreamFormat.h"
#include "platform/ClassRegistry.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TVaultObject;
class TVaultConnector;
class TVaultQuery;
class TVaultObjectStore;
class TVaultObjectStores;
class TVaultModel;
class TVaultScheme;
class TVaultCatalog;

using TVaultGenerateIdEvent =
    std::function<void(TVaultConnector* sender, const TVaultObject* object, QString& id)>;
using TVaultSchemeEvent = std::function<void(TVaultConnector* sender, TVaultScheme* scheme)>;

// How a plain query is made. The query classes sit above the connector, so the query side registers
// this at start-up (VaultRegisterQueryClasses); until then a broker without a query class of its own
// answers none.
using TVaultQueryFactory = TVaultQuery* (*)(TVaultConnector* connector);
void VaultRegisterQueryFactory(TVaultQueryFactory factory);

// The worker a concrete connector creates for the database work. No concrete broker is part of this
// program; the base fixes the calls the object stores make.
class TVaultBroker : public TObject {
    COURTLOG_CLASSINFO(TVaultBroker)
public:
    explicit TVaultBroker(TVaultConnector* connector) : m_connector(connector) {}
    // Raises "Unassigned connector" when the broker has none.
    TVaultConnector* Connector() const;
    QString DatabaseName() const { return GetDatabaseName(); }
    bool StoreObject(TVaultObject* object, TVaultConflictAction conflictAction) {
        return InternalStoreObject(object, conflictAction);
    }
    bool RetrieveObject(TVaultObject* object, const QString& objectId, TVaultConflictAction conflictAction,
                        TObject* objectData) {
        return InternalRetrieveObject(object, objectId, conflictAction, objectData);
    }
    bool DisposeObject(TVaultObject* object, TVaultConflictAction conflictAction) {
        return InternalDisposeObject(object, conflictAction);
    }
    TVaultQuery* CreateQuery() { return InternalCreateQuery(); }
    static void SetObjectUpdateCount(TVaultObject* object, int value);

    // Builds or alters the database after the scheme.
    void BuildDatabase(TVaultScheme* scheme) { InternalBuildDatabase(scheme); }
    // The catalog that reads the database's scheme into the scheme (which may be null); none here.
    virtual std::unique_ptr<TVaultCatalog> CreateCatalog(TVaultScheme* scheme);
    // Whether the broker has a catalog at all.
    bool IsCatalogSupported();
    // A step of changing the database; here one that cannot be carried out.
    virtual std::unique_ptr<TVaultDBBuildCommand> CreateDBBuildCommand(TVaultDBBuildCommandType commandType);
    // The database's scheme as the catalog reads it, its warnings going to warningHandler. Without a
    // catalog the plain Exception "Catalog not defined for %s" (the broker's class name).
    // The handler is a TVaultWarningEvent, spelled out so that the scheme's header, whose database field
    // options would meet the exposers' own, stays out of every user of the connector.
    virtual std::unique_ptr<TVaultScheme>
    ReadDatabaseScheme(const std::function<void(TObject* sender, const QString& warning)>& warningHandler);

protected:
    virtual QString GetDatabaseName() const { return {}; }
    virtual void InternalBuildDatabase(TVaultScheme*) {}
    // A plain query on the broker's connector.
    virtual TVaultQuery* InternalCreateQuery();
    virtual bool InternalDisposeObject(TVaultObject* object, TVaultConflictAction conflictAction) = 0;
    virtual bool InternalRetrieveObject(TVaultObject* object, const QString& objectId,
                                        TVaultConflictAction conflictAction, TObject* objectData) = 0;
    virtual bool InternalStoreObject(TVaultObject* object, TVaultConflictAction conflictAction) = 0;

private:
    TVaultConnector* m_connector;
};

// The component through which persistent objects reach a database: it owns the broker, counts
// transactions with the objects whose state is applied or restored when the outermost one ends, and
// makes new Ids. Concrete connectors override the abstract operations.
class TVaultConnector : public TObject {
    COURTLOG_CLASSINFO(TVaultConnector)
    friend class TVaultObject;

public:
    TVaultConnector();
    ~TVaultConnector() override;
    TVaultConnector(const TVaultConnector&) = delete;
    TVaultConnector& operator=(const TVaultConnector&) = delete;

    // The broker, made on first use; a connector whose CreateBroker gives null never has one.
    TVaultBroker* Broker();

    bool Connected() const { return GetConnected(); }
    void SetConnected(bool value);
    void Connect() { InternalConnect(); }
    void Disconnect() { InternalDisconnect(); }
    void CreateDatabase();
    bool DatabaseExists() const { return GetDatabaseExists(); }
    QString DatabaseName() { return GetDatabaseName(); }
    bool DDLTransactionSupported() const { return GetDDLTransactionSupported(); }
    // Raises "Capability not supported" when no query can be made.
    TVaultQuery* CreateQuery();

    bool IsDefault() const;
    void SetIsDefault(bool value);

    bool UseTransactions() const { return m_useTransactions; }
    void SetUseTransactions(bool value) { m_useTransactions = value; }
    bool UseUnicode() const { return m_useUnicode; }
    void SetUseUnicode(bool value) { m_useUnicode = value; }
    TVaultStreamFormat BlobStreamFormat() const { return m_blobStreamFormat; }
    virtual void SetBlobStreamFormat(TVaultStreamFormat value) { m_blobStreamFormat = value; }
    TVaultDataType IdDataType() const { return m_idDataType; }
    void SetIdDataType(TVaultDataType value) { m_idDataType = value; }
    int IdSize() const { return m_idSize; }
    void SetIdSize(int value) { m_idSize = value; }
    bool IdByPrimaryKey() const { return m_idByPrimaryKey; }
    void SetIdByPrimaryKey(bool value) { m_idByPrimaryKey = value; }
    int DefaultStatementCacheCapacity() const { return m_defaultStatementCacheCapacity; }
    void SetDefaultStatementCacheCapacity(int value) { m_defaultStatementCacheCapacity = value; }
    TVaultGenerateIdEvent OnGenerateId;

    // Transactions nest by counter; the outermost commit or rollback applies or restores the state of
    // every object that saved its state inside the transaction.
    void StartTransaction();
    void CommitTransaction();
    void RollbackTransaction();
    bool InTransaction() const { return m_transactionLevel > 0; }
    int TransactionLevel() const { return m_transactionLevel; }
    void AddTransactedObject(TVaultObject* object);
    void RemoveTransactedObject(TVaultObject* object);
    int TransactedObjectCount() const { return m_transactedObjects ? int(m_transactedObjects->size()) : 0; }

    QString GenerateId(const TVaultObject* object);

    // The scheme of the model for this connector's database.
    std::unique_ptr<TVaultScheme> CreateScheme(TVaultModel* model);
    // Connects (creating the database first when there is none), builds the database after the scheme
    // of the model (the global model when null), and disconnects whatever happens. BeforeBuildDatabase
    // may adjust the scheme first. A connector without broker raises "Unassigned broker".
    void BuildDatabase(TVaultModel* model);
    // The same for a model of copies of the classes' metadata (null entries left out).
    void BuildDatabase(const QList<const ClassInfo*>& classes);
    TVaultSchemeEvent BeforeBuildDatabase;

    // Registered clients: the object stores whose cache is not empty.
    void RegisterClient(TObject* client);
    void UnregisterClient(TObject* client);
    int ClientCount() const { return m_clients ? int(m_clients->size()) : 0; }
    TObject* Clients(int index) const { return m_clients->at(index); }
    bool InUse() const { return ClientCount() > 0; }

    // The object stores of the classes served so far; the store of a class is made on first need.
    int ObjectStoreCount() const;
    TVaultObjectStore* ObjectStores(int index) const;
    TVaultObjectStore* FindObjectStore(const ClassInfo& cls) const;
    TVaultObjectStore* EnsureObjectStore(const ClassInfo& cls);
    // The objects cached by every store, store after store; EVaultError "Index out of bounds (%d)"
    // outside 0 to ObjectCount - 1.
    int ObjectCount() const;
    TVaultObject* Objects(int index) const;

    // Whoever keeps this connector without owning it (a selector) hears, under its key, that the
    // connector is being destroyed, before anything of it goes. Adding under a key in use replaces.
    void AddFreeNotification(const void* key, std::function<void()> notify);
    void RemoveFreeNotification(const void* key);

    // The connector classes of the program; none is registered in this application.
    static void RegisterClass(const ClassInfo& cls);
    static void UnregisterClass(const ClassInfo& cls);
    virtual const ClassInfo* ConnectionDefClass() const = 0;

protected:
    virtual TVaultBroker* CreateBroker() = 0;
    virtual bool GetConnected() const { return false; }
    virtual bool GetDatabaseExists() const { return true; }
    virtual QString GetDatabaseName();
    virtual bool GetDDLTransactionSupported() const { return true; }
    // Copies the connector's Id and blob settings into the scheme, then the broker builds the database.
    virtual void InternalBuildDatabase(TVaultScheme* scheme);
    // A new scheme the caller owns, as CreateBroker makes the broker; null when there is no database.
    virtual TVaultScheme* InternalCreateScheme(TVaultModel* model) = 0;
    virtual void InternalConnect() = 0;
    virtual void InternalCommitTransaction() {}
    virtual void InternalCreateDatabase() {}
    virtual TVaultQuery* InternalCreateQuery();
    virtual void InternalDisconnect() = 0;
    virtual QString InternalGenerateId(const TVaultObject* object);
    virtual QString InternalGenerateIdFromKey(const TVaultObject* object);
    virtual void InternalRollbackTransaction() {}
    virtual void InternalStartTransaction() {}

private:
    void EndTransaction(bool commit);
    void LinkObject(TVaultObject* object);
    void UnlinkObject(TVaultObject* object);

    std::unique_ptr<TVaultBroker> m_broker;
    std::unique_ptr<QList<TObject*>> m_clients;
    std::unique_ptr<TVaultObjectStores> m_objectStores;
    int m_transactionLevel = 0;
    std::unique_ptr<QList<TVaultObject*>> m_transactedObjects;
    bool m_useTransactions = true;
    TVaultStreamFormat m_blobStreamFormat = TVaultStreamFormat::sfBinary;
    int m_idSize = 32;
    bool m_idByPrimaryKey = false;
    TVaultDataType m_idDataType = TVaultDataType::dtString;
    bool m_useUnicode = false;
    int m_defaultStatementCacheCapacity = 0;
    std::vector<std::pair<const void*, std::function<void()>>> m_freeNotifications;
    // Every object living on this connector (see TVaultObject).
    TVaultObject* m_firstObject = nullptr;
};

// The connector used when an object is made without one; none unless a connector makes itself the default.
TVaultConnector* VaultDefaultConnector();
// A null connector becomes the default connector; with none, EVaultError "Unassigned connector".
TVaultConnector* VaultCheckConnector(TVaultConnector*& connector);
// The registered connector classes.
const QList<const ClassInfo*>& VaultConnectorClassList();

// A named, streamable description of a connection that can make and set up a connector.
class TVaultConnectionDef : public TVaultCollectionItem {
    COURTLOG_CLASSINFO(TVaultConnectionDef)
public:
    bool IsBuilt() const { return m_isBuilt; }
    void SetIsBuilt(bool value) { m_isBuilt = value; }
    TVaultStreamFormat BlobStreamFormat() const { return m_blobStreamFormat; }
    void SetBlobStreamFormat(TVaultStreamFormat value) { m_blobStreamFormat = value; }
    int IdSize() const { return m_idSize; }
    void SetIdSize(int value) { m_idSize = value; }
    TVaultDataType IdDataType() const { return m_idDataType; }
    void SetIdDataType(TVaultDataType value) { m_idDataType = value; }
    bool UseUnicode() const { return m_useUnicode; }
    void SetUseUnicode(bool value) { m_useUnicode = value; }
    int DefaultStatementCacheCapacity() const { return m_defaultStatementCacheCapacity; }
    void SetDefaultStatementCacheCapacity(int value) { m_defaultStatementCacheCapacity = value; }

    // The database name of a connector made from this definition; empty when none can be made.
    QString Caption() const { return GetCaption(); }
    // A connector of the definition's class, set up by InitConnector (freed again when that fails).
    std::unique_ptr<TVaultConnector> CreateConnector() const;
    // Connects and disconnects a connector made for the purpose.
    void TestConnection() const;
    virtual void InitConnector(TVaultConnector* connector) const;
    virtual QString ConnectionTypeName() const = 0;
    virtual const ClassInfo* ConnectorClass() const = 0;
    virtual bool Edit() = 0;

protected:
    virtual QString GetCaption() const;

private:
    bool m_isBuilt = false;
    TVaultStreamFormat m_blobStreamFormat = TVaultStreamFormat::sfBinary;
    int m_idSize = 32;
    TVaultDataType m_idDataType = TVaultDataType::dtString;
    bool m_useUnicode = false;
    int m_defaultStatementCacheCapacity = 0;
};

class TVaultConnectionDefs : public TVaultCollection {
    COURTLOG_CLASSINFO(TVaultConnectionDefs)
public:
    TVaultConnectionDefs() : TVaultCollection(TVaultConnectionDef::StaticClassInfo()) {}
    TVaultConnectionDef* Items(int index) const {
        return static_cast<TVaultConnectionDef*>(TVaultCollection::Items(index));
    }
};

// Registers the connector and connection-definition classes with their published properties, so that
// definitions can be kept in a stream and properties are written by name through their setters.
void VaultRegisterConnectorClasses();
