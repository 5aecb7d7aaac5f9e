#pragma once

#include "databinding/exposers/VaultExposer.h"
#include "persistence/query/VaultQuery.h"
#include "platform/db/Params.h"

#include <QStringList>

#include <memory>

class TVaultConnector;

// An exposer over the result of an object query: the command (one or more lines) runs through a query
// of the connector's own class, with its parameters, a limit and a load mode. The records are the
// query's objects, always in content mode; the query is made on demand and dropped when the selector
// closes or the connector changes.
class TVaultSelector : public TVaultCustomExposer {
    Q_OBJECT

public:
    explicit TVaultSelector(QObject* parent = nullptr);
    ~TVaultSelector() override;

    // Open once the builder has set the selector up (Loaded), when a connector is available.
    bool AutoOpen() const { return m_autoOpen; }
    void SetAutoOpen(bool value) { m_autoOpen = value; }
    const QStringList& Command() const { return m_command; }
    // The lines are taken only when their text differs.
    void SetCommand(const QStringList& lines);
    QString CommandText() const;
    void SetCommandText(const QString& text);
    // The assigned connector, else the framework's default one (null when there is none).
    TVaultConnector* Connector() const;
    // Another connector drops the query.
    void SetConnector(TVaultConnector* value);
    int MaxCount() const { return m_maxCount; }
    void SetMaxCount(int value);
    // Rebuild Params whenever the command changes.
    bool ParamCheck() const { return m_paramCheck; }
    void SetParamCheck(bool value) { m_paramCheck = value; }
    TParams* Params() { return m_params.get(); }
    // Values are assigned by name into Params.
    void SetParams(const TParams& values);
    // Made on demand: without a connector a plain query (no connector), else the connector's own.
    TVaultQuery* Query();
    TVaultLoadMode RequestedLoadMode() const { return m_requestedLoadMode; }
    void SetRequestedLoadMode(TVaultLoadMode value);
    TVaultLoadMode ActualLoadMode();

    // The builder of a form brackets its settings with these: meanwhile command changes only collect;
    // Loaded then applies the command and, with AutoOpen and a connector, opens.
    void BeginLoad() { m_loading = true; }
    virtual void Loaded();
    bool Loading() const { return m_loading; }

    // A fresh parameter list from the command, keeping the values of same-named parameters.
    virtual void UpdateParams();

    void SetActive(bool value) override;

protected:
    TObject* GetSubject() override { return Query(); }
    bool IsSelector() const override { return true; }
    void InternalOpen() override;
    void InternalClose() override;
    TDataSet* CreateNestedDataSet(TDataSetField* field) override;
    virtual void CommandChanged();
    // Forgets the query (and the accessor over it).
    void DropQuery();
    // The connector the query in hand was made on becomes the selector's own, the query kept.
    void AdoptConnector(TVaultConnector* value) { KeepConnector(value); }
    // Whether the query in hand was made without a connector.
    bool QueryIsPlain() const { return m_query && m_plainQuery; }

private:
    // Holds the connector and hears of its destruction, letting the one held before go.
    void KeepConnector(TVaultConnector* value);
    // The connector is being destroyed: the selector closes and forgets it.
    void ConnectorDestroyed();

    std::unique_ptr<TVaultQuery> m_query;
    std::unique_ptr<TParams> m_params = std::make_unique<TParams>();
    QStringList m_command;
    TVaultConnector* m_connector = nullptr;
    int m_maxCount = 0;
    TVaultLoadMode m_requestedLoadMode = TVaultLoadMode::lmKeysFirst;
    bool m_autoOpen = false;
    bool m_paramCheck = true;
    bool m_loading = false;
    bool m_plainQuery = false;
};
