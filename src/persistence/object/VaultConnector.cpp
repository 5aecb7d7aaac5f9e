/*
 * Carries what all connections have in common: the default connector, nested transactions, the
 * cache of objects per class, Id generation and the building of databases. The connector owns a
 * broker, made on first use, and hands it the work that depends on the database, such as queries
 * and schema building. Live objects hang on an intrusive list of their connector, and the
 * destructor relies on it to cut them loose. Changed objects are collected during a transaction
 * and are told the outcome only when the outermost level ends. A connection definition stores
 * settings and makes ready configured connectors from them.
 */
#include "persistence/object/VaultConnector.h"

#include "persistence/object/VaultObjectConsts.h"
#include "persistence/metadata/VaultMetadata.h"
#include "persistence/metadata/VaultScheme.h"
#include "persistence/object/VaultAttributes.h"
#include "persistence/object/VaultObjectStore.h"
#include "persistence/stream/VaultClasses.h"
#include "persistence/stream/VaultUtils.h"

#include <QScopeGuard>

using namespace VaultObjectConsts;

namespace {
// Not owned: it points at whichever connector was made the default last, and that connector's
// destructor clears it.
TVaultConnector* g_defaultConnector = nullptr;
// While no factory is registered, the broker's InternalCreateQuery answers null.
TVaultQueryFactory g_queryFactory = nullptr;

QList<const ClassInfo*>& connectorClasses() {
    // A static inside the function exists from its first use, so classes can register during
    // start-up whatever the order in which source files are initialised.
    static QList<const ClassInfo*> list;
    return list;
}
} // namespace

COURTLOG_DEFINE_CLASSINFO(TVaultBroker, TObject, {})
COURTLOG_DEFINE_CLASSINFO(TVaultConnector, TObject, {})
COURTLOG_DEFINE_CLASSINFO(TVaultConnectionDef, TVaultCollectionItem, {})
COURTLOG_DEFINE_CLASSINFO(TVaultConnectionDefs, TVaultCollection, ([] { return new TVaultConnectionDefs; }))

TVaultConnector* TVaultBroker::Connector() const {
    // Unlike VaultCheckConnector this never falls back to the default connector: a broker works
    // only for the connector it was given.
    if (!m_connector) throw EVaultError(QString::fromUtf8(SUnassignedConnector));
    return m_connector;
}

void TVaultBroker::SetObjectUpdateCount(TVaultObject* object, int value) {
    if (object) object->SetUpdateCount(value);
}

TVaultQuery* TVaultBroker::InternalCreateQuery() {
    return g_queryFactory ? g_queryFactory(Connector()) : nullptr;
}

std::unique_ptr<TVaultCatalog> TVaultBroker::CreateCatalog(TVaultScheme*) {
    return nullptr;
}

bool TVaultBroker::IsCatalogSupported() {
    // Support is found out by really making a catalog and dropping it, so an override of
    // CreateCatalog must accept a null scheme.
    return CreateCatalog(nullptr) != nullptr;
}

std::unique_ptr<TVaultDBBuildCommand>
TVaultBroker::CreateDBBuildCommand(TVaultDBBuildCommandType commandType) {
    return std::make_unique<TVaultUnsupportedDBBuildCommand>(commandType, Connector());
}

std::unique_ptr<TVaultScheme> TVaultBroker::ReadDatabaseScheme(const TVaultWarningEvent& warningHandler) {
    auto scheme = std::make_unique<TVaultScheme>();
    // The handler is in place before the catalog is set, because setting it does the reading and
    // warnings may come up then.
    scheme->OnWarning = warningHandler;
    std::unique_ptr<TVaultCatalog> catalog = CreateCatalog(scheme.get());
    if (!catalog) throw Exception(Fmt(SCatalogNotDefined, {ClassName()}));
    // The catalog fills the tables as it is set; a failure frees the scheme with it.
    scheme->SetCatalog(std::move(catalog));
    return scheme;
}

void VaultRegisterQueryFactory(TVaultQueryFactory factory) {
    g_queryFactory = factory;
}

TVaultConnector::TVaultConnector() : m_objectStores(std::make_unique<TVaultObjectStores>()) {}

TVaultConnector::~TVaultConnector() {
    // Those who keep the connector let it go first; each may take itself off the list meanwhile.
    while (!m_freeNotifications.empty()) {
        // The callback is moved out and its entry removed before the call. Otherwise a callback
        // that takes itself off the list would destroy the function being run. The last one added
        // is called first.
        const std::function<void()> notify = std::move(m_freeNotifications.back().second);
        m_freeNotifications.pop_back();
        if (notify) notify();
    }
    // The cached objects go first, so that no object is left pointing at a store that is freed below.
    // The stores are reached through the connector's own list: a client is any object, and one
    // registered by someone else may be gone already.
    for (int i = 0; i < m_objectStores->Count(); ++i)
        if (m_objectStores->Items(i)->Count() > 0) m_objectStores->Items(i)->AbandonObjects();
    // From here on the connector has no stores, which is why ObjectStoreCount and FindObjectStore
    // test the pointer: they answer 0 and null to calls made while the objects are released below.
    m_objectStores.reset();
    // Objects outlive their connector as abandoned objects: they can still be read and changed but
    // are neither stored nor disposed, and make their Ids themselves.
    while (m_firstObject)
        m_firstObject->SetConnector(nullptr);
    // The default must not point at a destroyed connector. VaultCheckConnector throws for a null
    // connector until another one is made the default.
    if (g_defaultConnector == this) g_defaultConnector = nullptr;
}

TVaultBroker* TVaultConnector::Broker() {
    // CreateBroker may answer null; then nothing is kept and the next call tries again, so callers
    // have to check the result.
    if (!m_broker) m_broker.reset(CreateBroker());
    return m_broker.get();
}

void TVaultConnector::SetConnected(bool value) {
    if (value)
        Connect();
    else
        Disconnect();
}

void TVaultConnector::CreateDatabase() {
    // An existing database is left alone, and so is an open connection. That lets BuildDatabase
    // call this without asking first.
    if (!Connected() && !DatabaseExists()) InternalCreateDatabase();
}

TVaultQuery* TVaultConnector::CreateQuery() {
    TVaultQuery* query = InternalCreateQuery();
    // Null from below, for instance when there is no broker, becomes an exception here, so callers
    // of CreateQuery need no null check.
    if (!query) throw EVaultError(QString::fromUtf8(SCapabilityNotSupported));
    return query;
}

TVaultQuery* TVaultConnector::InternalCreateQuery() {
    TVaultBroker* broker = Broker();
    return broker ? broker->CreateQuery() : nullptr;
}

QString TVaultConnector::GetDatabaseName() {
    // Without a broker there is no database to name.
    TVaultBroker* broker = Broker();
    return broker ? broker->DatabaseName() : QString();
}

bool TVaultConnector::IsDefault() const {
    return g_defaultConnector == this;
}

void TVaultConnector::SetIsDefault(bool value) {
    // This return also protects another connector: clearing the flag on one that is not the
    // default must not wipe out the one that is.
    if (value == IsDefault()) return;
    g_defaultConnector = value ? this : nullptr;
}

void TVaultConnector::StartTransaction() {
    // With transactions turned off the level is not raised, so starting one has no effect.
    if (!m_useTransactions) return;
    ++m_transactionLevel;
    // Only the outermost start reaches the database; inner ones are merely counted.
    if (m_transactionLevel == 1) InternalStartTransaction();
}

void TVaultConnector::CommitTransaction() {
    EndTransaction(true);
}

void TVaultConnector::RollbackTransaction() {
    EndTransaction(false);
}

void TVaultConnector::EndTransaction(bool commit) {
    if (!InTransaction()) return;
    --m_transactionLevel;
    // Two starts need two ends: the first brings the level from 2 to 1 and returns here, the
    // second reaches 0 and does the work. The call that reaches 0 decides the outcome, so an inner
    // rollback followed by an outer commit commits.
    if (m_transactionLevel != 0) return;
    // The list is emptied whatever happens, so a failed commit never leaves objects behind in it.
    QList<TVaultObject*> objects;
    if (m_transactedObjects) objects.swap(*m_transactedObjects);
    if (commit)
        InternalCommitTransaction();
    else
        InternalRollbackTransaction();
    // The objects settle their state only after the database has ended the transaction. The loop
    // walks the local list, so an object added meanwhile goes into the member list and waits for
    // the next transaction.
    for (TVaultObject* object : objects) {
        if (commit)
            object->ApplyState();
        else
            object->RestoreState();
    }
}

void TVaultConnector::AddTransactedObject(TVaultObject* object) {
    if (!object) return;
    if (!m_transactedObjects) m_transactedObjects = std::make_unique<QList<TVaultObject*>>();
    // Duplicates are not filtered: an object added twice is settled twice, and
    // RemoveTransactedObject therefore takes out every entry of it.
    m_transactedObjects->append(object);
}

void TVaultConnector::RemoveTransactedObject(TVaultObject* object) {
    if (m_transactedObjects) m_transactedObjects->removeAll(object);
}

std::unique_ptr<TVaultScheme> TVaultConnector::CreateScheme(TVaultModel* model) {
    return std::unique_ptr<TVaultScheme>(InternalCreateScheme(model));
}

void TVaultConnector::BuildDatabase(TVaultModel* model) {
    CreateDatabase();
    Connect();
    // The guard disconnects on every way out, also when a later step throws. A connection that was
    // already open before the call is closed as well.
    const auto disconnect = qScopeGuard([this] { Disconnect(); });
    if (!model) model = VaultMetadata::GlobalModel();
    const std::unique_ptr<TVaultScheme> scheme = CreateScheme(model);
    // The handler sees the finished scheme before anything is built and can still alter it. Blob
    // stream format, Id type and Id size are the exception: InternalBuildDatabase sets them
    // afterwards from the connector.
    if (BeforeBuildDatabase) BeforeBuildDatabase(this, scheme.get());
    InternalBuildDatabase(scheme.get());
}

void TVaultConnector::BuildDatabase(const QList<const ClassInfo*>& classes) {
    // The model is a temporary holding copies of the listed classes' metadata. It outlives the
    // scheme, which the other overload frees before it returns. An empty list still passes a
    // model, so it does not turn into the global one.
    TVaultModel model;
    for (const ClassInfo* cls : classes)
        if (cls) model.ClassMetadatas()->Add()->Assign(VaultMetadata::VaultGetClassMetadata(cls->Name()));
    BuildDatabase(&model);
}

void TVaultConnector::InternalBuildDatabase(TVaultScheme* scheme) {
    if (scheme) {
        scheme->SetBlobStreamFormat(m_blobStreamFormat);
        scheme->SetIdDataType(m_idDataType);
        scheme->SetIdSize(m_idSize);
    }
    TVaultBroker* broker = Broker();
    // The scheme may be null, in which case its settings are skipped, but a broker is required.
    if (!broker) throw EVaultError(QString::fromUtf8(SUnassignedBroker));
    broker->BuildDatabase(scheme);
}

QString TVaultConnector::GenerateId(const TVaultObject* object) {
    // Ids are made here only when they are strings; for any other type the answer is empty.
    if (m_idDataType != TVaultDataType::dtString) return {};
    if (m_idByPrimaryKey) return InternalGenerateIdFromKey(object);
    return InternalGenerateId(object);
}

QString TVaultConnector::InternalGenerateId(const TVaultObject* object) {
    // A handler has the last word: what it leaves in id is returned even when that is empty, and
    // no Id is generated in its place.
    if (OnGenerateId) {
        QString id;
        OnGenerateId(this, object, id);
        return id;
    }
    return VaultUtils::VaultGenerateId();
}

QString TVaultConnector::InternalGenerateIdFromKey(const TVaultObject* object) {
    QString id;
    // The handler comes before the null check, so it is called even without an object and must be
    // ready for that.
    if (OnGenerateId) {
        OnGenerateId(this, object, id);
        return id;
    }
    if (!object) return id;
    QStringList parts;
    for (int i = 0; i < object->AttributeCount(); ++i) {
        const TVaultAttribute* attribute = object->Attributes(i);
        // The attribute list can hold attributes that belong to another object; only the object's
        // own primary key attributes count.
        if (attribute->Owner() != object || !attribute->IsPrimaryKey()) continue;
        // Dates and times go through the VaultUtils conversions, each kind with its own, instead
        // of the general AsString().
        switch (attribute->AttributeType()) {
        case atDateTime:
            parts << VaultUtils::VaultDateTimeToStr(attribute->AsDateTime());
            break;
        case atDate:
            parts << VaultUtils::VaultDateToStr(attribute->AsDateTime());
            break;
        case atTime:
            parts << VaultUtils::VaultTimeToStr(attribute->AsDateTime());
            break;
        default:
            parts << attribute->AsString();
        }
    }
    // Key values "A" and "7" give the Id "A|7", in the order of the attributes. One key attribute
    // gives its text alone, and none gives an empty Id.
    return parts.join(u'|');
}

void TVaultConnector::RegisterClient(TObject* client) {
    if (!client) return;
    if (!m_clients) m_clients = std::make_unique<QList<TObject*>>();
    m_clients->append(client);
}

void TVaultConnector::UnregisterClient(TObject* client) {
    if (!client || !m_clients) return;
    // One entry goes per call, and RegisterClient does not look for duplicates, so a client
    // registered twice has to be unregistered twice.
    m_clients->removeOne(client);
}

int TVaultConnector::ObjectStoreCount() const {
    return m_objectStores ? m_objectStores->Count() : 0;
}

TVaultObjectStore* TVaultConnector::ObjectStores(int index) const {
    // No check for missing stores here: an index is valid only below ObjectStoreCount().
    return m_objectStores->Items(index);
}

TVaultObjectStore* TVaultConnector::FindObjectStore(const ClassInfo& cls) const {
    return m_objectStores ? m_objectStores->FindObjectStore(cls) : nullptr;
}

int TVaultConnector::ObjectCount() const {
    int count = 0;
    for (int i = 0; i < ObjectStoreCount(); ++i)
        count += ObjectStores(i)->Count();
    return count;
}

TVaultObject* TVaultConnector::Objects(int index) const {
    // The stores are counted through as one sequence. With stores of 3 and 2 objects, index 4
    // skips the first, leaving position 1 in the second. A negative index never enters the loop,
    // one past the end runs out of stores, and both raise the error with the index as it was
    // given.
    int position = index;
    for (int i = 0; position >= 0 && i < ObjectStoreCount(); ++i) {
        const TVaultObjectStore* store = ObjectStores(i);
        if (position < store->Count()) return store->Items(position);
        position -= store->Count();
    }
    throw EVaultError(Fmt(SIndexOutOfBounds, {index}));
}

TVaultObjectStore* TVaultConnector::EnsureObjectStore(const ClassInfo& cls) {
    if (TVaultObjectStore* store = FindObjectStore(cls)) return store;
    // The new store belongs to the connector's list; the caller gets a plain pointer that ends
    // with the connector at the latest.
    TVaultObjectStore* store = m_objectStores->AddObjectStore();
    store->SetObjectClass(&cls);
    store->SetConnector(this);
    return store;
}

void TVaultConnector::AddFreeNotification(const void* key, std::function<void()> notify) {
    // A key has one callback at most. Adding it again replaces the old one and moves the key to
    // the end, so it is then called first on destruction.
    RemoveFreeNotification(key);
    m_freeNotifications.emplace_back(key, std::move(notify));
}

void TVaultConnector::RemoveFreeNotification(const void* key) {
    std::erase_if(m_freeNotifications, [key](const auto& entry) { return entry.first == key; });
}

void TVaultConnector::RegisterClass(const ClassInfo& cls) {
    connectorClasses().append(&cls);
}

void TVaultConnector::UnregisterClass(const ClassInfo& cls) {
    connectorClasses().removeOne(&cls);
}

void TVaultConnector::LinkObject(TVaultObject* object) {
    // Objects are put in at the head, in constant time, using links stored in the objects
    // themselves. The object must not be on a connector's list already, because its old links are
    // overwritten.
    object->m_prevOnConnector = nullptr;
    object->m_nextOnConnector = m_firstObject;
    if (m_firstObject) m_firstObject->m_prevOnConnector = object;
    m_firstObject = object;
}

void TVaultConnector::UnlinkObject(TVaultObject* object) {
    // An object without a predecessor is taken to be the head, so it must really be on this
    // connector's list. For one that is not linked, the head would be replaced by its null
    // successor and the whole list lost.
    if (object->m_prevOnConnector)
        object->m_prevOnConnector->m_nextOnConnector = object->m_nextOnConnector;
    else
        m_firstObject = object->m_nextOnConnector;
    if (object->m_nextOnConnector) object->m_nextOnConnector->m_prevOnConnector = object->m_prevOnConnector;
    object->m_prevOnConnector = object->m_nextOnConnector = nullptr;
}

TVaultConnector* VaultDefaultConnector() {
    return g_defaultConnector;
}

TVaultConnector* VaultCheckConnector(TVaultConnector*& connector) {
    // The caller's own variable is filled in. Whoever passes a lasting variable stays with the
    // connector found now, even if the default changes later.
    if (!connector) connector = g_defaultConnector;
    if (!connector) throw EVaultError(QString::fromUtf8(SUnassignedConnector));
    return connector;
}

const QList<const ClassInfo*>& VaultConnectorClassList() {
    return connectorClasses();
}

// --- connection definitions --------------------------------------------------------------------------

std::unique_ptr<TVaultConnector> TVaultConnectionDef::CreateConnector() const {
    const ClassInfo* cls = ConnectorClass();
    // A definition without a connector class gives no connector; GetCaption and TestConnection
    // both test for that.
    if (!cls) return nullptr;
    // Held by a smart pointer at once, so an object that proves not to be a connector is freed
    // when the cast error is thrown.
    std::unique_ptr<TObject> made(cls->Create());
    auto* connector = dynamic_cast<TVaultConnector*>(made.get());
    if (!connector) throw EInvalidCast(QStringLiteral("Invalid class typecast"));
    std::unique_ptr<TVaultConnector> result(connector);
    static_cast<void>(made.release()); // result owns it now
    InitConnector(result.get());
    return result;
}

void TVaultConnectionDef::InitConnector(TVaultConnector* connector) const {
    // Settings are copied once, when the connector is made. Changing the definition later does not
    // reach connectors that already exist.
    connector->SetBlobStreamFormat(m_blobStreamFormat);
    connector->SetIdDataType(m_idDataType);
    connector->SetIdSize(m_idSize);
    connector->SetUseUnicode(m_useUnicode);
    connector->SetDefaultStatementCacheCapacity(m_defaultStatementCacheCapacity);
}

QString TVaultConnectionDef::GetCaption() const {
    // A temporary connector is made for each call just to ask for the name, and it is freed on
    // return.
    std::unique_ptr<TVaultConnector> connector = CreateConnector();
    return connector ? connector->DatabaseName() : QString();
}

void TVaultConnectionDef::TestConnection() const {
    std::unique_ptr<TVaultConnector> connector = CreateConnector();
    if (!connector) return;
    // Success means that no exception came out; a failure to connect passes to the caller and the
    // temporary connector is freed on the way. Without a connector class nothing is tested and the
    // call returns quietly.
    connector->Connect();
    connector->Disconnect();
}

void VaultRegisterConnectorClasses() {
    static bool done = false;
    // Later calls end here, since repeating the work would add the same properties to the class
    // information again.
    if (done) return;
    done = true;
    using C = TVaultConnector;
    ClassInfo& connector = ClassRegistry::Editable(C::StaticClassInfo());
    // Writing this property acts at once: true connects and false disconnects. IsDefault below
    // likewise changes the default connector for the whole process.
    connector.AddProperty(MakeProperty("Connected", &C::Connected, &C::SetConnected));
    connector.AddProperty(MakeProperty("IsDefault", &C::IsDefault, &C::SetIsDefault));
    connector.AddProperty(MakeProperty("UseTransactions", &C::UseTransactions, &C::SetUseTransactions));
    connector.AddProperty(MakeProperty("UseUnicode", &C::UseUnicode, &C::SetUseUnicode));
    connector.AddProperty(MakeProperty("BlobStreamFormat", &C::BlobStreamFormat, &C::SetBlobStreamFormat));
    connector.AddProperty(MakeProperty("IdDataType", &C::IdDataType, &C::SetIdDataType));
    connector.AddProperty(MakeProperty("IdSize", &C::IdSize, &C::SetIdSize));
    connector.AddProperty(MakeProperty("IdByPrimaryKey", &C::IdByPrimaryKey, &C::SetIdByPrimaryKey));
    connector.AddProperty(MakeProperty("DefaultStatementCacheCapacity", &C::DefaultStatementCacheCapacity,
                                       &C::SetDefaultStatementCacheCapacity));
    using D = TVaultConnectionDef;
    ClassInfo& def = ClassRegistry::Editable(D::StaticClassInfo());
    def.AddProperty(MakeProperty("IsBuilt", &D::IsBuilt, &D::SetIsBuilt));
    def.AddProperty(MakeProperty("BlobStreamFormat", &D::BlobStreamFormat, &D::SetBlobStreamFormat));
    def.AddProperty(MakeProperty("IdSize", &D::IdSize, &D::SetIdSize));
    def.AddProperty(MakeProperty("IdDataType", &D::IdDataType, &D::SetIdDataType));
    def.AddProperty(MakeProperty("UseUnicode", &D::UseUnicode, &D::SetUseUnicode));
    def.AddProperty(MakeProperty("DefaultStatementCacheCapacity", &D::DefaultStatementCacheCapacity,
                                 &D::SetDefaultStatementCacheCapacity));
    (void)TVaultConnectionDefs::StaticClassInfo();
}
