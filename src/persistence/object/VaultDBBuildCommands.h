#pragma once

#include "persistence/stream/VaultClasses.h"

class TVaultConnector;
class TVaultMetadata;

COURTLOG_DECLARE_EXCEPTION(EVaultDBBuildError, EVaultError)

enum class TVaultDBBuildCommandType {
    ctAddTable,
    ctDropTable,
    ctAddField,
    ctAlterField,
    ctDropField,
    ctAddIndex,
    ctAlterIndex,
    ctDropIndex
};

// One step of changing a database scheme, as a broker makes it. Steps that throw data away (dropping a
// table or an index) start disabled, so nothing is lost unless the caller asks for it.
class TVaultDBBuildCommand : public TObject {
    COURTLOG_CLASSINFO(TVaultDBBuildCommand)
public:
    TVaultDBBuildCommand(TVaultDBBuildCommandType commandType, TVaultConnector* connector);

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value) { m_enabled = value; }
    TVaultDBBuildCommandType CommandType() const { return m_commandType; }
    // Not owned.
    TVaultMetadata* OldMetadata() const { return m_oldMetadata; }
    void SetOldMetadata(TVaultMetadata* value) { m_oldMetadata = value; }
    TVaultMetadata* NewMetadata() const { return m_newMetadata; }
    void SetNewMetadata(TVaultMetadata* value) { m_newMetadata = value; }
    // The default connector when none was given.
    TVaultConnector* Connector() const;
    // "<class> [<command type>, <old metadata's name>, <new metadata's name>]", the names when present.
    QString Description() const { return GetDescription(); }

    // Runs the step; an error the command accepts to ignore is dropped.
    void Execute();

protected:
    virtual void InternalExecute() = 0;
    virtual QString GetDescription() const;
    virtual bool ShouldIgnoreError(const Exception&) { return false; }

private:
    bool m_enabled;
    TVaultDBBuildCommandType m_commandType;
    TVaultMetadata* m_oldMetadata = nullptr;
    TVaultMetadata* m_newMetadata = nullptr;
    TVaultConnector* m_connector;
};

// The answer of a broker that cannot carry out a step: running it raises EVaultDBBuildError.
class TVaultUnsupportedDBBuildCommand : public TVaultDBBuildCommand {
    COURTLOG_CLASSINFO(TVaultUnsupportedDBBuildCommand)
public:
    using TVaultDBBuildCommand::TVaultDBBuildCommand;

protected:
    void InternalExecute() override;
};

namespace VaultDBBuildCommands {
// The value's name as written in descriptions ("ctAddField").
QString CommandTypeName(TVaultDBBuildCommandType type);
} // namespace VaultDBBuildCommands
