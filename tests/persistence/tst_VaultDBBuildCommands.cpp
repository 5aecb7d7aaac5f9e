// Build steps: which start enabled, how they describe themselves, and what the unsupported step says.

#include "ObjectAccess.h"

#include "persistence/metadata/VaultMetadata.h"
#include "persistence/object/VaultConnector.h"
#include "persistence/object/VaultDBBuildCommands.h"

#include <QTest>

using T = TVaultDBBuildCommandType;

namespace {
// A step that fails with a chosen error and ignores the errors of one family.
class TFailingCommand : public TVaultDBBuildCommand {
public:
    using TVaultDBBuildCommand::TVaultDBBuildCommand;
    // The flag picks which of the two errors Execute raises. It starts true, so a fresh command
    // takes the ignored path; clearing it leads to the error that has to get out.
    bool raiseVault = true;

protected:
    // Both branches throw, so a call that returns normally proves that the caller of this method
    // swallowed the error.
    void InternalExecute() override {
        if (raiseVault) throw EVaultDBBuildError(QStringLiteral("ignorable"));
        throw EConvertError(QStringLiteral("serious"));
    }
    // A dynamic_cast on a pointer gives null for a foreign type instead of throwing.
    // EVaultDBBuildError therefore counts as ignorable, while EConvertError yields null, hence
    // false, and is passed on.
    bool ShouldIgnoreError(const Exception& e) override { return dynamic_cast<const EVaultError*>(&e); }
};
} // namespace

class TestVaultDBBuildCommands : public QObject {
    Q_OBJECT

private slots:
    // Two rows expect a disabled step, dropping a table and dropping an index; dropping a field
    // starts enabled. The enum travels as an int and is cast back in the test.
    void descriptionsAndDefaults_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("oldName");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("description");
        QTest::newRow("drop table, no metadata")
            << int(T::ctDropTable) << ""
            << "" << false << "TVaultUnsupportedDBBuildCommand [ctDropTable]";
        QTest::newRow("add table") << int(T::ctAddTable) << ""
                                   << "Games" << true
                                   << "TVaultUnsupportedDBBuildCommand [ctAddTable, Games]";
        // Both names are set here, which fixes their order in the description: type, old name, new
        // name. An empty name leaves no gap or extra comma, as the rows with one name show.
        QTest::newRow("alter field") << int(T::ctAlterField) << "Lable"
                                     << "Label" << true
                                     << "TVaultUnsupportedDBBuildCommand [ctAlterField, Lable, Label]";
        QTest::newRow("drop field") << int(T::ctDropField) << "Old"
                                    << "" << true << "TVaultUnsupportedDBBuildCommand [ctDropField, Old]";
        QTest::newRow("add field") << int(T::ctAddField) << ""
                                   << "" << true << "TVaultUnsupportedDBBuildCommand [ctAddField]";
        QTest::newRow("add index") << int(T::ctAddIndex) << ""
                                   << "" << true << "TVaultUnsupportedDBBuildCommand [ctAddIndex]";
        QTest::newRow("alter index") << int(T::ctAlterIndex) << ""
                                     << "" << true << "TVaultUnsupportedDBBuildCommand [ctAlterIndex]";
        QTest::newRow("drop index") << int(T::ctDropIndex) << "IX"
                                    << "" << false << "TVaultUnsupportedDBBuildCommand [ctDropIndex, IX]";
    }
    void descriptionsAndDefaults() {
        QFETCH(int, type);
        QFETCH(QString, oldName);
        QFETCH(QString, newName);
        QFETCH(bool, enabled);
        QFETCH(QString, description);
        TVaultUnsupportedDBBuildCommand command(T(type), nullptr);
        TVaultMetadata oldMetadata, newMetadata;
        oldMetadata.SetName(oldName);
        newMetadata.SetName(newName);
        // An empty column means that the command gets no metadata at all, not metadata with an
        // empty name.
        if (!oldName.isEmpty()) command.SetOldMetadata(&oldMetadata);
        if (!newName.isEmpty()) command.SetNewMetadata(&newMetadata);
        QCOMPARE(command.Enabled(), enabled);
        QCOMPARE(command.Description(), description);
        // Execute is called on the disabled rows too and must raise the same error, so it does not
        // consult Enabled itself. The message quotes the whole description, brackets included.
        QCOMPARE(
            errorOf([&] { command.Execute(); }),
            QStringLiteral("EVaultDBBuildError Database build step \"%1\" not supported").arg(description));
    }

    void executeDropsOnlyTheErrorsTheCommandIgnores() {
        TFailingCommand command(T::ctAddField, nullptr);
        // There is nothing to compare here: an error escaping this call would fail the test by
        // itself.
        command.Execute();
        command.raiseVault = false;
        QCOMPARE(errorOf([&] { command.Execute(); }), QStringLiteral("EConvertError serious"));
    }

    void theConnectorDefaultsToTheDefaultConnector() {
        TFailingCommand command(T::ctAddField, nullptr);
        // The command was built with a null connector, so the getter has to supply the default
        // one.
        QCOMPARE(command.Connector(), VaultDefaultConnector());
    }
};

QTEST_GUILESS_MAIN(TestVaultDBBuildCommands)
#include "tst_VaultDBBuildCommands.moc"
