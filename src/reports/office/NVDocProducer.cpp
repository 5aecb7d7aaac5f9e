/*
 * Carries the shared steps of producing templates and documents from a master dataset and its
 * details, and keeps a registry that makes producers by class name. The AutoCreate methods check
 * the needed properties, open the master, fire the events around the work and leave the work
 * itself to InternalCreateTemplate or InternalCreateDocument. Datasets are addressed by alias,
 * which defaults to the entity name NVDB gives and is renewed when another dataset is set;
 * GetDataSetByAlias turns an alias back into a dataset. The collection owns its detail items, but
 * an item only watches its dataset, and a new master empties the collection. A class has to be
 * registered before CreateDocProducer can find it.
 */
#include "reports/office/NVDocProducer.h"

#include "core/NVCommonMessages.h"
#include "core/NVDB.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldClasses.h"

#include <QMetaObject>

#include <array>

namespace {

QString UnassignedPropertyMessage(const QString& property, const QObject* component) {
    return Format(NVCommonMessages::MsgErroreUnassignedProp(), {property, component->objectName()});
}

// The class name an assignment error shows for an object (its meta-object's, "nil" for none).
QString AssignClassName(const QObject* object) {
    return object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("nil");
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// TNVDocProducerDetailDataSet

TNVDocProducerDetailDataSet::TNVDocProducerDetailDataSet(TNVDocProducerDetailDataSets* collection)
    : m_collection(collection) {}

// Cut here, while the members still exist; Qt's own disconnecting would come only later, in the
// QObject destructor.
TNVDocProducerDetailDataSet::~TNVDocProducerDetailDataSet() {
    disconnect(m_destroyedConnection);
}

TDataSet* TNVDocProducerDetailDataSet::DetailDataSet() const {
    return m_dataSet.data();
}

// Setting the dataset already held changes nothing, so an alias set by hand survives. Any other
// value, null included, overwrites the alias, so a caller that wants its own alias must set it
// after the dataset.
void TNVDocProducerDetailDataSet::SetDetailDataSet(TDataSet* value) {
    if (m_dataSet == value) return;
    // The old dataset must lose its connection first, or its later destruction would make Forget
    // clear the new one.
    disconnect(m_destroyedConnection);
    m_dataSet = value;
    if (value)
        m_destroyedConnection =
            connect(value, &QObject::destroyed, this, [this](QObject* dataSet) { Forget(dataSet); });
    m_aliasName = NVDB::GetDataSetEntityName(value);
}

// An empty value does not blank the alias but brings back the default taken from the current
// dataset.
void TNVDocProducerDetailDataSet::SetDetailAliasName(const QString& value) {
    m_aliasName = value.isEmpty() ? NVDB::GetDataSetEntityName(m_dataSet.data()) : value;
}

// With alias "Orders", a dataset named "dsOrders" and 3 rows the text is "Orders = (dsOrders)
// Rows: 3"; without a dataset the bracketed part drops out and two spaces remain before "Rows".
QString TNVDocProducerDetailDataSet::DisplayName() const {
    const QString dataSetName = m_dataSet ? QStringLiteral("(%1)").arg(m_dataSet->objectName()) : QString();
    return m_aliasName + QStringLiteral(" = ") + dataSetName + QStringLiteral(" Rows: ") +
           QString::number(m_rows);
}

int TNVDocProducerDetailDataSet::Index() const {
    return m_collection ? m_collection->IndexOf(this) : -1;
}

// Copies the row count, dataset and alias but not the collection, so the item stays where it is. A
// null source fails the cast as well and is reported as "nil".
void TNVDocProducerDetailDataSet::Assign(const QObject* source) {
    const auto* other = qobject_cast<const TNVDocProducerDetailDataSet*>(source);
    if (!other)
        throw EConvertError(
            QStringLiteral("Cannot assign a %1 to a %2").arg(AssignClassName(source), AssignClassName(this)));
    if (other == this) return;
    m_rows = other->m_rows;
    // The dataset comes last and renames the alias after itself; the copy keeps the source's alias.
    const QString alias = other->m_aliasName;
    SetDetailAliasName(alias);
    SetDetailDataSet(other->m_dataSet.data());
    m_aliasName = alias;
}

// Resets the fields directly because SetDetailDataSet(nullptr) would find the pointer already
// null, return early and leave the old alias standing.
void TNVDocProducerDetailDataSet::Forget(QObject* dataSet) {
    // The guarded pointer is already cleared by the time the dataset announces its end; the alias
    // goes with it, as when the dataset is taken away by hand.
    Q_UNUSED(dataSet);
    m_destroyedConnection = {};
    m_dataSet = nullptr;
    m_aliasName = NVDB::GetDataSetEntityName(nullptr);
}

// ---------------------------------------------------------------------------------------------------
// TNVDocProducerDetailDataSets

TNVDocProducerDetailDataSets::TNVDocProducerDetailDataSets(TNVCustomDocProducer* owner) : m_owner(owner) {}

TNVDocProducerDetailDataSets::~TNVDocProducerDetailDataSets() = default;

// The collection keeps ownership; the returned pointer is good until the item is deleted or the
// collection cleared.
TNVDocProducerDetailDataSet* TNVDocProducerDetailDataSets::Add() {
    m_items.push_back(std::make_unique<TNVDocProducerDetailDataSet>(this));
    return m_items.back().get();
}

TNVDocProducerDetailDataSet* TNVDocProducerDetailDataSets::Items(int index) const {
    // The indexing below has no check of its own, so it relies on RaiseListIndexError not
    // returning.
    if (index < 0 || index >= Count()) RaiseListIndexError(index);
    return m_items[size_t(index)].get();
}

int TNVDocProducerDetailDataSets::IndexOf(const TNVDocProducerDetailDataSet* item) const {
    for (int i = 0; i < Count(); ++i)
        if (m_items[size_t(i)].get() == item) return i;
    return -1;
}

// Destroys the item and moves those behind it down by one, so after Delete(1) the former item 2
// answers to index 1.
void TNVDocProducerDetailDataSets::Delete(int index) {
    if (index < 0 || index >= Count()) RaiseListIndexError(index);
    m_items.erase(m_items.begin() + index);
}

void TNVDocProducerDetailDataSets::Clear() {
    m_items.clear();
}

// Drops the component from each detail that uses it; the items themselves stay in the list, with
// their aliases reset by SetDetailDataSet.
void TNVDocProducerDetailDataSets::OwnerNotification(QObject* component) {
    if (!component) return;
    for (const auto& item : m_items)
        if (item->DetailDataSet() == component) item->SetDetailDataSet(nullptr);
}

// ---------------------------------------------------------------------------------------------------
// TNVCustomDocProducer

TNVCustomDocProducer::TNVCustomDocProducer(QObject* owner) : QObject(owner), m_detailDataSets(this) {}

TNVCustomDocProducer::~TNVCustomDocProducer() = default;

TDataSet* TNVCustomDocProducer::MasterDataSet() const {
    return m_masterDataSet.data();
}

// Another master invalidates the details, so they are destroyed and pointers to them dangle.
// Setting the same master again keeps alias and details, yet the event fires in both cases.
void TNVCustomDocProducer::SetMasterDataSet(TDataSet* value) {
    if (m_masterDataSet != value) {
        m_masterDataSet = value;
        m_masterAliasName = NVDB::GetDataSetEntityName(value);
        m_detailDataSets.Clear();
    }
    Fire(OnSetMasterDataSet);
}

void TNVCustomDocProducer::SetMasterAliasName(const QString& value) {
    m_masterAliasName = value.isEmpty() ? NVDB::GetDataSetEntityName(m_masterDataSet.data()) : value;
}

void TNVCustomDocProducer::SetReadOnlyDocument(bool value) {
    m_readOnlyDocument = value;
    UpdateDocumentOptions();
}

// The before event comes ahead of the checks, so its handler can still supply the master or the
// output file name. An exception from a check or from the creation skips the after event.
void TNVCustomDocProducer::AutoCreateTemplate(bool overwrite) {
    DoBeforeCreateTemplate();
    CheckMasterDataSet();
    CheckOutputFileName();
    OpenMasterDataSet();
    InternalCreateTemplate(overwrite);
    DoAfterCreateTemplate();
}

// Unlike in AutoCreateTemplate, the checks run before the before event, so master and template
// name must be set by the time of the call.
void TNVCustomDocProducer::AutoCreateDocument(bool readOnly, TNVDocProducerMode mode, bool showCancelDialog) {
    SetReadOnlyDocument(readOnly);
    SetShowCancelDialog(showCancelDialog);
    // Cleared on each run, so an abort left from an earlier one does not stop this one; a handler
    // called further down may set it again.
    AbortProcess = false;
    ActualMode = mode;
    CheckMasterDataSet();
    CheckTemplateFileName();
    OpenMasterDataSet();
    if (PreparePrint(mode) && OnPrinterSettings) OnPrinterSettings(this);
    DoBeforeCreateDocument();
    // An abort also skips the after event, while the master stays open.
    if (AbortProcess) return;
    InternalCreateDocument(readOnly, mode);
    DoAfterCreateDocument();
}

// Answers the dataset itself for its bare alias, or one of its nested datasets for alias, point
// and field name, ignoring case in the alias. With alias "Orders", "orders" gives the dataset, and
// "Orders.Lines" splits at position 6 and gives the nested dataset of field "Lines". Null means no
// match, an unknown field or one that is no dataset field.
TDataSet* TNVCustomDocProducer::LookupAlias(TDataSet* dataSet, const QString& alias, const QString& name) {
    if (!dataSet) return nullptr;
    if (name.compare(alias, Qt::CaseInsensitive) == 0) return dataSet;
    // Only the first point splits the name: "Orders.Lines.Items" looks for a field called
    // "Lines.Items".
    const qsizetype point = name.indexOf(QLatin1Char('.'));
    if (point < 0 || name.left(point).compare(alias, Qt::CaseInsensitive) != 0) return nullptr;
    auto* field = qobject_cast<TDataSetField*>(dataSet->FindField(name.mid(point + 1).trimmed()));
    return field ? field->NestedDataSet() : nullptr;
}

// The master is tried before the details, and these in list order, so with equal aliases the first
// one that resolves wins.
TDataSet* TNVCustomDocProducer::GetDataSetByAlias(const QString& alias) {
    if (TDataSet* found = LookupAlias(m_masterDataSet.data(), m_masterAliasName, alias)) return found;
    for (const auto& item : m_detailDataSets)
        if (TDataSet* found = LookupAlias(item->DetailDataSet(), item->DetailAliasName(), alias))
            return found;
    return nullptr;
}

void TNVCustomDocProducer::CheckMasterDataSet() {
    if (!m_masterDataSet)
        throw EDatabaseError(UnassignedPropertyMessage(QStringLiteral("MasterDataSet"), this));
}

void TNVCustomDocProducer::CheckOutputFileName() {
    if (m_outputFileName.isEmpty())
        throw EComponentError(UnassignedPropertyMessage(QStringLiteral("OutputFileName"), this));
}

void TNVCustomDocProducer::CheckTemplateFileName() {
    if (m_templateFileName.isEmpty())
        throw EComponentError(UnassignedPropertyMessage(QStringLiteral("TemplateFileName"), this));
}

void TNVCustomDocProducer::DoBeforeCreateTemplate() {
    Fire(BeforeCreateTemplate);
}

void TNVCustomDocProducer::DoAfterCreateTemplate() {
    Fire(AfterCreateTemplate);
}

void TNVCustomDocProducer::DoBeforeCreateDocument() {
    Fire(BeforeCreateDocument);
}

void TNVCustomDocProducer::DoAfterCreateDocument() {
    Fire(AfterCreateDocument);
}

// Opens the master alone; the details are not touched here.
void TNVCustomDocProducer::OpenMasterDataSet() {
    if (m_masterDataSet) m_masterDataSet->Open();
}

// Answering false keeps AutoCreateDocument from calling OnPrinterSettings; it takes an override
// that answers true to get there.
bool TNVCustomDocProducer::PreparePrint(TNVDocProducerMode mode) {
    Q_UNUSED(mode);
    return false;
}

// An event without a handler is skipped, since calling an empty std::function would throw.
void TNVCustomDocProducer::Fire(const TNVDocProducerEvent& event) {
    if (event) event(this);
}

// ---------------------------------------------------------------------------------------------------
// the class registry

namespace NVDocProducer {

namespace {

struct RegisteredClass {
    QString Name;
    TDocProducerFactory Factory;
};

// A static inside the function is built on first use, so classes can register during static
// initialisation whatever the order of the source files.
std::array<std::vector<RegisteredClass>, DocProducerKindCount>& Lists() {
    static std::array<std::vector<RegisteredClass>, DocProducerKindCount> lists;
    return lists;
}

} // namespace

// The first registration of a name within a kind stays and later ones are silently ignored,
// whatever their case. The same name may still stand under several kinds.
void RegisterDocProducerClass(int kind, const QString& className, TDocProducerFactory factory) {
    if (kind < 0 || kind >= DocProducerKindCount)
        throw EArgumentOutOfRangeException(
            QStringLiteral("Document producer kind %1 of class \"%2\" is outside 0..%3")
                .arg(kind)
                .arg(className)
                .arg(DocProducerKindCount - 1));
    auto& list = Lists()[size_t(kind)];
    for (const auto& entry : list)
        if (entry.Name.compare(className, Qt::CaseInsensitive) == 0) return;
    list.push_back({className, std::move(factory)});
}

// Names come in order of registration; a kind out of range gives an empty list here, where
// registering with it throws.
QStringList DocProducerClassNames(int kind) {
    QStringList names;
    if (kind < 0 || kind >= DocProducerKindCount) return names;
    for (const auto& entry : Lists()[size_t(kind)])
        names << entry.Name;
    return names;
}

// Searches the kinds upwards from 0, so a name registered under kinds 0 and 2 is made by the
// factory of kind 0. An entry with an empty factory is passed over though its name is listed, and
// null means nothing usable was found.
TNVCustomDocProducer* CreateDocProducer(const QString& className, QObject* owner) {
    for (int kind = 0; kind < DocProducerKindCount; ++kind)
        for (const auto& entry : Lists()[size_t(kind)])
            if (entry.Name.compare(className, Qt::CaseInsensitive) == 0 && entry.Factory)
                return entry.Factory(owner);
    return nullptr;
}

} // namespace NVDocProducer
