#pragma once

#include "persistence/object/VaultConnector.h"

// The connector every model object is created on. The program keeps its objects in memory and writes
// them only as documents, so this connector has no broker and no database: objects can be created,
// owned, cloned, streamed and freed, and nothing ever reaches a store.
class TQXFakeConnector : public TVaultConnector {
    COURTLOG_CLASSINFO(TQXFakeConnector)
public:
    TQXFakeConnector() = default;
    const ClassInfo* ConnectionDefClass() const override { return nullptr; }

protected:
    TVaultBroker* CreateBroker() override { return nullptr; }
    void InternalConnect() override {}
    void InternalDisconnect() override {}
    TVaultScheme* InternalCreateScheme(TVaultModel*) override { return nullptr; }
};

namespace QXFakeConnector {
// The program-wide connector, made on first use and freed when the program ends.
TQXFakeConnector* FakeConnector();
} // namespace QXFakeConnector
