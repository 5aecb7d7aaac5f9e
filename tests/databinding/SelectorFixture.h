#pragma once

// What the selector tests share: a connector whose queries answer a list of objects the test fills,
// and that tell what they were opened with.

#include "model/ModelFixture.h"

#include "model/QXFakeConnector.h"
#include "persistence/query/VaultQuery.h"
#include "platform/db/Params.h"

#include <QList>
#include <QStringList>

namespace SelectorFixture {

// What the queries of a TListConnector saw, and the objects they answer.
struct TQueryLog {
    QList<TObject*> objects;
    QStringList opened; // each Open: the command, then "name=value" for each parameter
    int made = 0;
    int alive = 0;
};

// A query over the log's list of objects, the way a broker's query answers, without a database.
class TListQuery : public TVaultQuery {
public:
    TListQuery(TVaultConnector* connector, TQueryLog* log) : TVaultQuery(connector), m_log(log) {
        ++log->made;
        ++log->alive;
    }
    ~TListQuery() override { --m_log->alive; }
    TListQuery(const TListQuery&) = delete;
    TListQuery& operator=(const TListQuery&) = delete;

protected:
    bool GetActive() override { return m_active; }
    TParams* GetParams() override { return m_params; }
    void SetParamsValue(TParams* value) override { m_params = value; }
    void InternalOpen() override {
        QStringList line{Command().simplified()};
        for (int i = 0; m_params && i < m_params->Count(); ++i)
            line << m_params->Items(i)->Name() + u'=' + m_params->Items(i)->Value().toString();
        m_log->opened << line.join(u' ');
        m_objects = m_log->objects;
        m_active = true;
    }
    void InternalClose() override { m_active = false; }
    int InternalGetObjectCount() override { return int(m_objects.size()); }
    TObject* InternalGetObjects(int index) override { return m_objects.value(index); }
    int InternalAddObject(TObject* object) override {
        m_objects.append(object);
        return int(m_objects.size()) - 1;
    }
    void InternalInsertObject(int index, TObject* object) override { m_objects.insert(index, object); }
    int InternalIndexOfObject(TObject* object) override { return int(m_objects.indexOf(object)); }
    int InternalRemoveObject(TObject* object) override {
        const int index = int(m_objects.indexOf(object));
        if (index >= 0) m_objects.removeAt(index);
        return index;
    }

private:
    TQueryLog* m_log;
    QList<TObject*> m_objects;
    TParams* m_params = nullptr;
    bool m_active = false;
};

// The program's in-memory connector with queries of its own.
class TListConnector : public TQXFakeConnector {
public:
    TQueryLog log;

protected:
    TVaultQuery* InternalCreateQuery() override { return new TListQuery(this, &log); }
};

} // namespace SelectorFixture
