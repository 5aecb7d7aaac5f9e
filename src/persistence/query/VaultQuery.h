#pragma once

#include "persistence/query/VaultOQLTranslation.h"
#include "platform/ClassRegistry.h"
#include "platform/db/Params.h"

#include <QString>

class TVaultConnector;
class TVaultObject;

// A query in the object query language over one connector: the command, its parameters, a limit on the
// result count and a load mode. Concrete queries belong to database brokers and override the Internal
// operations; this base has no result objects.
class TVaultQuery : public TObject {
    COURTLOG_CLASSINFO(TVaultQuery)
public:
    explicit TVaultQuery(TVaultConnector* connector = nullptr) : m_connector(connector) {}

    bool Active() { return GetActive(); }
    void SetActive(bool value);
    const QString& Command() const { return m_command; }
    void SetCommand(const QString& value);
    TVaultConnector* Connector() const { return m_connector; }
    // 0 means no limit.
    int MaxCount() const { return m_maxCount; }
    void SetMaxCount(int value) { m_maxCount = value; }
    TVaultLoadMode RequestedLoadMode() const { return m_requestedLoadMode; }
    void SetRequestedLoadMode(TVaultLoadMode value) { m_requestedLoadMode = value; }
    TVaultLoadMode ActualLoadMode() const { return m_actualLoadMode; }
    const ClassInfo* ObjectClass() { return GetObjectClass(); }
    QString ObjectClassName() { return GetObjectClassName(); }
    TParams* Params() { return GetParams(); }
    void SetParams(TParams* value) { SetParamsValue(value); }

    // The result count, never beyond MaxCount.
    int ObjectCount();
    // The object at that position; EVaultAccessError when the position holds none.
    TObject* Objects(int index);

    int AddObject(TObject* object) { return InternalAddObject(object); }
    void InsertObject(int index, TObject* object) { InternalInsertObject(index, object); }
    int IndexOfObject(TObject* object) { return InternalIndexOfObject(object); }
    int RemoveObject(TObject* object) { return InternalRemoveObject(object); }
    void ReleaseObject(TObject* object) { InternalReleaseObject(object); }
    void RefreshObjects() { InternalRefreshObjects(); }
    void Open();
    void Close() { InternalClose(); }
    // Adds an input parameter for each parameter the command names that params lacks. The text is not
    // read: the query's own command is.
    void FetchParams(const QString& commandText, TParams* params);
    // Stores every fetched persistent object, failing on a conflict.
    void ApplyChanges();
    bool HasChangedObject();
    bool HasObject(TObject* object);
    // Appends every result object; EInvalidCast for one that is not persistent.
    void GetObjectList(std::vector<TVaultObject*>& list);

protected:
    virtual bool GetActive() { return false; }
    virtual const ClassInfo* GetObjectClass();
    virtual QString GetObjectClassName();
    virtual TParams* GetParams() { return nullptr; }
    virtual int InternalAddObject(TObject*) { return -1; }
    virtual void InternalClose() {}
    virtual void InternalFetchParams(TParams* params);
    virtual int InternalGetObjectCount() { return 0; }
    virtual TObject* InternalGetObjects(int) { return nullptr; }
    virtual int InternalIndexOfObject(TObject*) { return -1; }
    virtual void InternalInsertObject(int, TObject*) {}
    virtual void InternalOpen() {}
    virtual void InternalRefreshObjects() {}
    virtual void InternalReleaseObject(TObject*) {}
    virtual int InternalRemoveObject(TObject*) { return -1; }
    virtual bool ObjectFetched(int) { return true; }
    virtual void SetParamsValue(TParams*) {}
    virtual void TranslateCommand() {}
    virtual QString InternalGetObjectReferenceId(int index);

    void SetActualLoadMode(TVaultLoadMode value) { m_actualLoadMode = value; }

private:
    // The persistent object at a fetched position, null for another kind of object.
    TVaultObject* fetchedObject(int index);

    QString m_command;
    TVaultConnector* m_connector = nullptr;
    int m_maxCount = 0;
    TVaultLoadMode m_requestedLoadMode = TVaultLoadMode::lmKeysFirst;
    TVaultLoadMode m_actualLoadMode = TVaultLoadMode::lmKeysFirst;
};

// Lets brokers without a query class of their own answer a plain query (run at start-up).
void VaultRegisterQueryClasses();
