/*
 * Runs one step of a database scheme change: Execute calls the work a subclass supplies in
 * InternalExecute and asks ShouldIgnoreError about a failure. The enabled flag is only kept here
 * for the caller to consult, as Execute does not look at it. A step nobody can carry out is still
 * an ordinary command, whose run raises EVaultDBBuildError with the step's description.
 */
#include "persistence/object/VaultDBBuildCommands.h"

#include "persistence/metadata/VaultMetadata.h"
#include "persistence/object/VaultConnector.h"

COURTLOG_DEFINE_CLASSINFO(TVaultDBBuildCommand, TObject, {})
COURTLOG_DEFINE_CLASSINFO(TVaultUnsupportedDBBuildCommand, TVaultDBBuildCommand, {})

namespace VaultDBBuildCommands {
QString CommandTypeName(TVaultDBBuildCommandType type) {
    // The ordinal picks the name, so the entries must stand in the order of the enumeration; a
    // value outside the table comes out as its number.
    static const char* const names[] = {"ctAddTable",  "ctDropTable", "ctAddField",   "ctAlterField",
                                        "ctDropField", "ctAddIndex",  "ctAlterIndex", "ctDropIndex"};
    const int index = int(type);
    return index >= 0 && index < int(std::size(names)) ? QString::fromLatin1(names[index])
                                                       : QString::number(index);
}
} // namespace VaultDBBuildCommands

TVaultDBBuildCommand::TVaultDBBuildCommand(TVaultDBBuildCommandType commandType, TVaultConnector* connector)
    : m_enabled(commandType != TVaultDBBuildCommandType::ctDropTable &&
                commandType != TVaultDBBuildCommandType::ctDropIndex),
      m_commandType(commandType), m_connector(connector) {}

TVaultConnector* TVaultDBBuildCommand::Connector() const {
    return m_connector ? m_connector : VaultDefaultConnector();
}

void TVaultDBBuildCommand::Execute() {
    try {
        InternalExecute();
    } catch (const Exception& e) {
        // Rethrows the original object, so its exact type survives. An error that is not an
        // Exception passes by without being asked about.
        if (!ShouldIgnoreError(e)) throw;
    }
}

QString TVaultDBBuildCommand::GetDescription() const {
    QString result =
        ClassName() + QStringLiteral(" [") + VaultDBBuildCommands::CommandTypeName(m_commandType);
    if (m_oldMetadata) result += QStringLiteral(", ") + m_oldMetadata->Name();
    if (m_newMetadata) result += QStringLiteral(", ") + m_newMetadata->Name();
    return result + u']';
}

void TVaultUnsupportedDBBuildCommand::InternalExecute() {
    throw EVaultDBBuildError(QStringLiteral("Database build step \"%1\" not supported").arg(Description()));
}
