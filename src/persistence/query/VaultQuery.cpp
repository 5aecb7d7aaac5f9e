/*
 * Carries out the part of a query that needs no database and leaves the rest to virtual hooks.
 * Setting a command passes it to TranslateCommand, and opening ends in InternalOpen. Results come
 * back by index from InternalGetObjectCount and InternalGetObjects; the calls that store, search
 * or list them walk up to ObjectCount, so they stay within the capped count. The result class and
 * the parameters are parsed from the command text on demand, open or not.
 */
#include "persistence/query/VaultQuery.h"

#include "persistence/object/VaultConnector.h"
#include "persistence/object/VaultObject.h"
#include "persistence/query/VaultCommand.h"
#include "platform/Exceptions.h"

COURTLOG_DEFINE_CLASSINFO(TVaultQuery, TObject, ([] { return new TVaultQuery; }))

void VaultRegisterQueryClasses() {
    // A broker without a query class of its own answers this plain query on its connector.
    VaultRegisterQueryFactory([](TVaultConnector* connector) { return new TVaultQuery(connector); });
}

void TVaultQuery::SetActive(bool value) {
    if (value == GetActive()) return;
    if (value)
        Open();
    else
        Close();
}

void TVaultQuery::SetCommand(const QString& value) {
    // Setting the same text again skips the translation. Clearing the command still calls
    // TranslateCommand, with an empty text.
    if (value == m_command) return;
    m_command = value;
    TranslateCommand();
}

void TVaultQuery::Open() {
    // Translates again even after SetCommand did; an empty command skips this step but still
    // reaches InternalOpen.
    if (!m_command.isEmpty()) TranslateCommand();
    InternalOpen();
}

const ClassInfo* TVaultQuery::GetObjectClass() {
    return &ClassRegistry::Get(ObjectClassName());
}

QString TVaultQuery::GetObjectClassName() {
    TVaultQueryCommand command;
    command.SetText(m_command);
    return command.ResultClassName();
}

int TVaultQuery::ObjectCount() {
    const int count = InternalGetObjectCount();
    // With MaxCount 10, 25 results count as 10 and 4 as 4; with 0 all 25 count.
    return m_maxCount != 0 && m_maxCount < count ? m_maxCount : count;
}

QString TVaultQuery::InternalGetObjectReferenceId(int index) {
    return QStringLiteral("Query.Object[%1]").arg(index);
}

TObject* TVaultQuery::Objects(int index) {
    if (TObject* object = InternalGetObjects(index)) return object;
    throw EVaultAccessError(QStringLiteral("Error retrieving object %1('%2'): \"%3\"")
                                .arg(ObjectClassName(), InternalGetObjectReferenceId(index),
                                     QStringLiteral("Object is not available!")));
}

void TVaultQuery::FetchParams(const QString&, TParams* params) {
    InternalFetchParams(params);
}

namespace {
// Each node before its children, children in order.
void addParams(const TVaultOQLObject* node, TParams* params) {
    // A parameter named twice in the command is added once, and one already in params is left as
    // it is.
    if (const auto* param = dynamic_cast<const TVaultOQLParam*>(node);
        param && !params->FindParam(param->ParamName())) {
        TParam* added = params->Add(param->ParamName());
        added->SetParamType(ptInput);
        added->SetDataType(ftUnknown);
    }
    for (int i = 0; i < node->ObjectCount(); ++i)
        addParams(node->Objects(i), params);
}
} // namespace

void TVaultQuery::InternalFetchParams(TParams* params) {
    if (!params) return;
    TVaultQueryCommand command;
    command.SetText(m_command);
    addParams(&command, params);
}

TVaultObject* TVaultQuery::fetchedObject(int index) {
    // Asking ObjectFetched first keeps Objects from being called for a position not fetched yet.
    return ObjectFetched(index) ? dynamic_cast<TVaultObject*>(Objects(index)) : nullptr;
}

void TVaultQuery::ApplyChanges() {
    for (int i = 0; i < ObjectCount(); ++i)
        if (TVaultObject* object = fetchedObject(i)) object->Store(TVaultConflictAction::caFail);
}

bool TVaultQuery::HasChangedObject() {
    for (int i = 0; i < ObjectCount(); ++i)
        if (TVaultObject* object = fetchedObject(i); object && object->IsChanged()) return true;
    return false;
}

bool TVaultQuery::HasObject(TObject* object) {
    // Compares addresses, not contents; an unfetched position is no match.
    for (int i = 0; i < ObjectCount(); ++i)
        if (ObjectFetched(i) && Objects(i) == object) return true;
    return false;
}

void TVaultQuery::GetObjectList(std::vector<TVaultObject*>& list) {
    for (int i = 0; i < ObjectCount(); ++i) {
        // Unfetched positions are asked for too. If one throws, the objects before it stay in
        // list.
        TObject* object = Objects(i);
        auto* persistent = dynamic_cast<TVaultObject*>(object);
        if (!persistent) throw EInvalidCast(QStringLiteral("Invalid class typecast"));
        list.push_back(persistent);
    }
}
