/*
 * Checks a connector through two test doubles: TTstConnector, which has no broker, and
 * TMemoryConnector, whose broker keeps a table list and a log of what it was asked to do. The
 * functions cover Id generation, nested transactions, database building, the default connector,
 * clients and connectors made from definitions. initTestCase fills the program's global model
 * once, and the classes and keys set there serve the functions after it. The default connector is
 * state shared by the whole program, and theDefaultConnector needs it unset on entry, so a
 * function that sets it must also give it back.
 */
#include "MemoryConnector.h"
#include "VaultTestModel.h"

#include "persistence/metadata/VaultModelTable.h"
#include "persistence/object/VaultDBBuildCommands.h"
#include "persistence/query/VaultQuery.h"
#include "platform/DateTime.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {
// An object that records when a transaction applies or restores its state.
class TTstStateful : public TVaultObject {
    COURTLOG_CLASSINFO(TTstStateful)
public:
    // Holds the calls in the order they came. An empty list shows that the object was left alone,
    // and a single entry shows that its state was handled once.
    QStringList calls;
    void ApplyState() override { calls << QStringLiteral("apply"); }
    void RestoreState() override { calls << QStringLiteral("restore"); }

protected:
    TTstStateful() = default;
};

// A class whose Id is made from its two key attributes.
class TTstKeyed : public TVaultObject {
    COURTLOG_CLASSINFO(TTstKeyed)
protected:
    TTstKeyed() = default;
};

// A definition that makes test connectors.
class TTstConnectionDef : public TVaultConnectionDef {
    COURTLOG_CLASSINFO(TTstConnectionDef)
public:
    QString ConnectionTypeName() const override { return QStringLiteral("Test"); }
    // CreateConnector makes an object of the class given here, which is why
    // connectionDefinitionsMakeConnectors can expect a TTstConnector from a definition that has no
    // creation code of its own.
    const ClassInfo* ConnectorClass() const override { return &TTstConnector::StaticClassInfo(); }
    bool Edit() override { return false; }
};
} // namespace

// Each definition gives the base class and a function that makes an instance. The two vault
// objects have protected constructors, so the tests make them with make or TVaultObject::Create
// and a connector.
COURTLOG_DEFINE_CLASSINFO(TTstConnectionDef, TVaultConnectionDef, ([] { return new TTstConnectionDef; }))
COURTLOG_DEFINE_CLASSINFO(TTstStateful, TVaultObject, ([] { return new TTstStateful; }))
COURTLOG_DEFINE_CLASSINFO(TTstKeyed, TVaultObject, ([] { return new TTstKeyed; }))

class TestVaultConnector : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        setupTestModel();
        // The classes are registered ahead of the metadata that names TTstKeyed as text.
        // TTstStateful gets no attributes here, as its tests need nothing but the two recorded
        // calls.
        VaultMetadata::VaultRegisterClasses(
            {&TTstStateful::StaticClassInfo(), &TTstKeyed::StaticClassInfo()});
        TVaultClassMetadata* keyed = VaultModelTable::AddClass(VaultMetadata::GlobalModel()->ClassMetadatas(),
                                                               {"TTstKeyed",
                                                                "",
                                                                {{.name = "Code", .type = atString},
                                                                 {.name = "Note", .type = atString},
                                                                 {.name = "Stamp", .type = atDateTime}}});
        // Code and Stamp form the key and Note stays out of it, so idsFromPrimaryKeys can tell key
        // attributes from plain ones. Code stands ahead of Stamp in the class, and the parts of
        // the Id come in the same order.
        keyed->AttributeMetadatas()->Find(QStringLiteral("Code"))->SetIsPrimaryKey(true);
        keyed->AttributeMetadatas()->Find(QStringLiteral("Stamp"))->SetIsPrimaryKey(true);
    }

    void aNewConnectorIsIdle() {
        TTstConnector connector;
        QVERIFY(connector.UseTransactions());
        QVERIFY(!connector.UseUnicode());
        QCOMPARE(connector.IdDataType(), TVaultDataType::dtString);
        QCOMPARE(connector.IdSize(), 32);
        QCOMPARE(connector.BlobStreamFormat(), TVaultStreamFormat::sfBinary);
        QVERIFY(!connector.Connected());
        QVERIFY(!connector.InTransaction());
        QVERIFY(!connector.IsDefault());
        QCOMPARE(connector.ClientCount(), 0);
        // A connector whose CreateBroker gives nothing never has a broker.
        QCOMPARE(connector.Broker(), nullptr);
        // The second call matters: the first one found no broker, and asking again must give the
        // same answer instead of failing on what the first attempt left.
        QCOMPARE(connector.Broker(), nullptr);
        QCOMPARE(connector.DatabaseName(), QString());
    }

    void generatedIdsAreNewGuidTexts() {
        TTstConnector connector;
        QSet<QString> ids;
        // A GUID has 16 bytes, which make 32 hexadecimal digits without braces and hyphens. That
        // is also the default IdSize, so a generated Id fits it exactly.
        const QRegularExpression form(QStringLiteral("^[0-9A-F]{32}$"));
        for (int i = 0; i < 50; ++i) {
            const QString id = connector.GenerateId(nullptr);
            QVERIFY2(form.match(id).hasMatch(), qPrintable(id));
            ids.insert(id);
        }
        // The set drops duplicates, so 50 entries mean that no two of the 50 Ids were equal.
        QCOMPARE(ids.size(), 50);
        connector.SetIdDataType(TVaultDataType::dtInteger);
        // A GUID text is no use as an integer Id, so with this type the connector gives an empty
        // text, not an error.
        QCOMPARE(connector.GenerateId(nullptr), QString());
    }

    void theEventMakesIds() {
        TTstConnector connector;
        auto item = make<TTstItem>(&connector);
        // The handler gets the Id by reference and empty, and what it leaves there becomes the Id
        // of the object. The checks inside return from the lambda alone: a failed one is recorded,
        // but the test function goes on after CheckId.
        connector.OnGenerateId = [&](TVaultConnector* sender, const TVaultObject* object, QString& id) {
            QCOMPARE(sender, &connector);
            QCOMPARE(object, item.get());
            QVERIFY(id.isEmpty());
            id = QStringLiteral("E1");
        };
        item->CheckId();
        QCOMPARE(item->Id(), QStringLiteral("E1"));
    }

    void idsFromPrimaryKeys() {
        TTstConnector connector;
        connector.SetIdByPrimaryKey(true);
        auto keyed = make<TTstKeyed>(&connector);
        keyed->AttributeByName("Code")->SetAsString(QStringLiteral("A"));
        keyed->AttributeByName("Note")->SetAsString(QStringLiteral("not a key"));
        keyed->AttributeByName("Stamp")->SetAsDateTime(DateTime::EncodeDateTime(2024, 3, 5, 14, 7, 9, 45));
        // The key values are joined with a bar. Code gives A, and the time stamp gives its parts
        // from year to milliseconds padded to fixed widths, so 5 March 2024, 14:07:09 and 45 ms
        // become 20240305140709045. Note is left out.
        QCOMPARE(connector.GenerateId(keyed.get()), QStringLiteral("A|20240305140709045"));
        // Without an object there are no key values to read, and the result is empty.
        QCOMPARE(connector.GenerateId(nullptr), QString());
    }

    void nestedTransactionsApplyOnTheOutermostCommit_data() {
        QTest::addColumn<bool>("commit");
        QTest::newRow("commit") << true;
        QTest::newRow("rollback") << false;
    }
    void nestedTransactionsApplyOnTheOutermostCommit() {
        QFETCH(bool, commit);
        TTstConnector connector;
        auto a = make<TTstStateful>(&connector);
        auto b = make<TTstStateful>(&connector);
        connector.StartTransaction();
        connector.StartTransaction();
        // Two starts give level 2 but a single start in the database: the inner one is counted and
        // not passed on.
        QCOMPARE(connector.TransactionLevel(), 2);
        QCOMPARE(connector.starts, 1);
        connector.AddTransactedObject(a.get());
        connector.AddTransactedObject(b.get());
        // The first end takes the level from 2 to 1. Neither object may hear of it yet, since the
        // outer transaction can still go the other way.
        commit ? connector.CommitTransaction() : connector.RollbackTransaction();
        QVERIFY(a->calls.isEmpty());
        QVERIFY(connector.InTransaction());
        // This end takes the level to 0, reaches the database once, tells both listed objects and
        // leaves the list empty.
        commit ? connector.CommitTransaction() : connector.RollbackTransaction();
        const QStringList expected{commit ? "apply" : "restore"};
        QCOMPARE(a->calls, expected);
        QCOMPARE(b->calls, expected);
        QCOMPARE(connector.commits, commit ? 1 : 0);
        QCOMPARE(connector.rollbacks, commit ? 0 : 1);
        QCOMPARE(connector.TransactedObjectCount(), 0);
        // Without a transaction nothing happens.
        connector.CommitTransaction();
        connector.RollbackTransaction();
        QCOMPARE(connector.commits + connector.rollbacks, 1);
        QCOMPARE(a->calls.size(), 1);
    }

    // A commit or rollback whose database step fails still ends the transaction: the level is back,
    // the list is empty and no object had its state applied or restored.
    void aFailedEndOfTransactionLeavesNothingBehind_data() {
        QTest::addColumn<bool>("commit");
        QTest::newRow("commit") << true;
        QTest::newRow("rollback") << false;
    }
    void aFailedEndOfTransactionLeavesNothingBehind() {
        QFETCH(bool, commit);
        TMemoryConnector connector;
        auto a = make<TTstStateful>(&connector);
        auto b = make<TTstStateful>(&connector);
        connector.StartTransaction();
        connector.StartTransaction();
        connector.AddTransactedObject(a.get());
        connector.AddTransactedObject(b.get());
        // The flag makes the database step of an end throw. It is not cleared below, and the test
        // relies on it failing a single end, since the last call of end must succeed.
        connector.failEnd = true;
        // One lambda serves both rows, so commit and rollback are held to the same rules.
        const auto end = [&] { commit ? connector.CommitTransaction() : connector.RollbackTransaction(); };
        end(); // the inner end only counts
        QCOMPARE(connector.commits + connector.rollbacks, 0);
        try {
            end();
            QFAIL("the failure was lost");
        } catch (const EVaultError& e) {
            QCOMPARE(e.Message(), QStringLiteral("connection lost"));
        }
        // The failed attempt is counted as well: the sum went from 0 to 1, so the outer end did
        // get as far as the database step.
        QCOMPARE(connector.commits + connector.rollbacks, 1);
        QCOMPARE(connector.TransactionLevel(), 0);
        QVERIFY(!connector.InTransaction());
        QCOMPARE(connector.TransactedObjectCount(), 0);
        QVERIFY(a->calls.isEmpty());
        QVERIFY(b->calls.isEmpty());
        // The next transaction starts afresh.
        connector.StartTransaction();
        // The second start reaches the database because the level was back at 0. With a level
        // stuck at 1 the call would have counted as nested, and starts would still be 1.
        QCOMPARE(connector.starts, 2);
        connector.AddTransactedObject(a.get());
        end();
        QCOMPARE(a->calls, QStringList{commit ? "apply" : "restore"});
        // b was listed in the failed transaction alone. Had the list survived the failure, b would
        // be told now along with a.
        QVERIFY(b->calls.isEmpty());
    }

    void transactionsCanBeSwitchedOff() {
        TTstConnector connector;
        connector.SetUseTransactions(false);
        connector.StartTransaction();
        // With transactions switched off a start does not raise the level, so the commit that
        // follows has nothing to end and neither counter moves.
        QVERIFY(!connector.InTransaction());
        connector.CommitTransaction();
        QCOMPARE(connector.starts + connector.commits, 0);
    }

    void aDestroyedObjectLeavesTheTransaction() {
        TTstConnector connector;
        auto kept = make<TTstStateful>(&connector);
        // A plain pointer is used because the test frees this object itself in the middle of the
        // transaction; an owning pointer would free it a second time at the end of the function.
        TVaultObject* gone = TVaultObject::Create<TTstStateful>(&connector);
        connector.StartTransaction();
        connector.AddTransactedObject(gone);
        connector.AddTransactedObject(kept.get());
        gone->Free();
        // The freed object is off the list by now. If it were still there, the commit below would
        // call ApplyState on freed memory.
        QCOMPARE(connector.TransactedObjectCount(), 1);
        connector.CommitTransaction();
        QCOMPARE(kept->calls, QStringList{"apply"});
    }

    void queriesNeedABroker() {
        TTstConnector connector;
        try {
            // There is no broker to make the query. QFAIL leaves the function when no exception
            // comes, so a missing error cannot pass unnoticed.
            connector.CreateQuery();
            QFAIL("no error");
        } catch (const EVaultError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Capability not supported"));
        }
    }

    // The broker's own answers: a plain query on its connector and build steps it cannot carry out.
    void theBrokerAnswersPlainQueriesAndUnsupportedSteps() {
        TMemoryConnector connector;
        // CreateQuery hands over a new object that the caller deletes. The connector is declared
        // first and so destroyed last, which keeps it alive for as long as the query refers to it.
        const std::unique_ptr<TVaultQuery> query(connector.CreateQuery());
        QCOMPARE(query->ClassName(), QStringLiteral("TVaultQuery"));
        QCOMPARE(query->Connector(), &connector);
        // An unsupported step is not refused when it is made: the broker gives a command that
        // knows its type and connector, and the error comes with Execute.
        const std::unique_ptr<TVaultDBBuildCommand> step =
            connector.Store()->CreateDBBuildCommand(TVaultDBBuildCommandType::ctAddField);
        QCOMPARE(step->ClassName(), QStringLiteral("TVaultUnsupportedDBBuildCommand"));
        QCOMPARE(step->CommandType(), TVaultDBBuildCommandType::ctAddField);
        QCOMPARE(step->Connector(), &connector);
        QVERIFY_THROWS_EXCEPTION(EVaultDBBuildError, step->Execute());
    }

    void theBrokerReadsTheSchemeThroughItsCatalog() {
        TMemoryConnector connector;
        TMemoryBroker* broker = connector.Store();
        QVERIFY(!broker->IsCatalogSupported());
        try {
            broker->ReadDatabaseScheme({});
            QFAIL("a scheme without catalog");
        } catch (const EVaultError&) {
            QFAIL("the platform's plain exception is expected");
        } catch (const Exception& e) {
            QCOMPARE(e.Message(), QStringLiteral("Catalog not defined for TMemoryBroker"));
        }
        // With the catalog switched on, the scheme is made from the broker's table list: two names
        // give two tables and one warning, which arrives through the handler.
        broker->hasCatalog = true;
        broker->tables = QStringList{"TA", "TB"};
        QVERIFY(broker->IsCatalogSupported());
        QStringList warnings;
        const std::unique_ptr<TVaultScheme> scheme =
            broker->ReadDatabaseScheme([&](TObject*, const QString& warning) { warnings << warning; });
        QCOMPARE(scheme->TableMetadataCount(), 2);
        QVERIFY(scheme->FindTableMetadata(QStringLiteral("TB")));
        QCOMPARE(warnings, QStringList{"2 tables read"});
    }

    // Building connects (creating a missing database first), lets the handler adjust the scheme, hands
    // the scheme with the connector's Id settings to the broker and disconnects, also after a failure.
    void buildsTheDatabaseOfAModel() {
        TMemoryConnector connector;
        // A missing database puts the create step in front of connect. The Id settings below
        // differ from the defaults, 32 and text, so defaults passed by mistake would show in the
        // log.
        connector.databaseExists = false;
        connector.SetIdSize(40);
        connector.SetIdDataType(TVaultDataType::dtInteger);
        TVaultModel model;
        model.ClassMetadatas()->Add()->SetName(QStringLiteral("TA"));
        connector.BeforeBuildDatabase = [&](TVaultConnector* sender, TVaultScheme* scheme) {
            QCOMPARE(sender, &connector);
            scheme->TableMetadatas()->Add()->SetName(QStringLiteral("Extra"));
        };
        connector.BuildDatabase(&model);
        QCOMPARE(connector.steps, (QStringList{"create", "connect", "scheme", "disconnect"}));
        QCOMPARE(connector.Store()->log, QStringList{"build Id 0 40"});
        // Extra comes after TA because the handler appends to a scheme already filled from the
        // model, before the broker receives it.
        QCOMPARE(connector.Store()->tables, (QStringList{"TA", "Extra"}));

        // Without a model the program's model is built.
        connector.BeforeBuildDatabase = nullptr;
        // The cast picks the overload that takes a model, as BuildDatabase also accepts a list of
        // classes. The handler was removed first because its extra table would make the count one
        // too high.
        connector.BuildDatabase(static_cast<TVaultModel*>(nullptr));
        QCOMPARE(connector.Store()->tables.size(), VaultMetadata::GlobalModel()->ClassMetadatas()->Count());

        // The steps of the earlier builds are dropped, so the disconnect found at the end belongs
        // to the build that the handler refuses.
        connector.steps.clear();
        connector.BeforeBuildDatabase = [](TVaultConnector*, TVaultScheme*) {
            throw EVaultError(QStringLiteral("refused"));
        };
        QVERIFY_THROWS_EXCEPTION(EVaultError, connector.BuildDatabase(&model));
        QCOMPARE(connector.steps.last(), QStringLiteral("disconnect"));
    }

    void buildsTheDatabaseOfClasses() {
        TMemoryConnector connector;
        // The null entry is skipped without an error, and the tables follow the order of the list.
        connector.BuildDatabase({&TTstItem::StaticClassInfo(), nullptr, &TTstRoot::StaticClassInfo()});
        QCOMPARE(connector.Store()->tables, (QStringList{"TTstItem", "TTstRoot"}));
        // The copies went with the temporary model: the program's model is as it was.
        QCOMPARE(VaultMetadata::VaultFindClassMetadata(QStringLiteral("TTstItem"))->Collection(),
                 VaultMetadata::GlobalModel()->ClassMetadatas());
        // A connector without broker has no database to build.
        TTstConnector withoutBroker;
        try {
            withoutBroker.BuildDatabase(static_cast<TVaultModel*>(nullptr));
            QFAIL("built without broker");
        } catch (const EVaultError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Unassigned broker"));
        }
    }

    void theDefaultConnector() {
        QCOMPARE(VaultDefaultConnector(), nullptr);
        // VaultCheckConnector takes the pointer by reference. A null one is replaced with the
        // default connector, and when there is no default either, the call throws.
        TVaultConnector* none = nullptr;
        try {
            VaultCheckConnector(none);
            QFAIL("no error");
        } catch (const EVaultError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Unassigned connector"));
        }
        {
            TTstConnector connector;
            connector.SetIsDefault(true);
            QVERIFY(connector.IsDefault());
            TVaultConnector* resolved = nullptr;
            QCOMPARE(VaultCheckConnector(resolved), &connector);
            QCOMPARE(resolved, &connector);
            TTstConnector second;
            second.SetIsDefault(false); // not the default: nothing changes
            QCOMPARE(VaultDefaultConnector(), &connector);
        }
        // A default connector that goes away leaves no default behind.
        QCOMPARE(VaultDefaultConnector(), nullptr);
    }

    void clients() {
        TTstConnector connector;
        TTstConnector client1, client2;
        connector.RegisterClient(&client1);
        connector.RegisterClient(nullptr);
        connector.RegisterClient(&client2);
        // The null client was ignored and client1 now stands in the list twice: client1, client2,
        // client1, which makes 3.
        connector.RegisterClient(&client1);
        QCOMPARE(connector.ClientCount(), 3);
        QVERIFY(connector.InUse());
        // One removal takes out the first match alone, so client2 moves to index 0 and the second
        // entry of client1 to index 1.
        connector.UnregisterClient(&client1);
        QCOMPARE(connector.Clients(0), &client2);
        QCOMPARE(connector.Clients(1), &client1);
        connector.UnregisterClient(nullptr);
        QCOMPARE(connector.ClientCount(), 2);
    }

    void propertiesByNameRunTheSetters() {
        TTstConnector connector;
        SetPropValue(&connector, QStringLiteral("usetransactions"), false);
        QVERIFY(!connector.UseTransactions());
        // Setting IsDefault by name must have the effect of the setter: the program's default
        // connector changes, which a plain write to a field would not bring about. Names match in
        // any case, as the other calls show.
        SetPropValue(&connector, QStringLiteral("IsDefault"), true);
        QCOMPARE(VaultDefaultConnector(), &connector);
        QCOMPARE(GetPropValue(&connector, QStringLiteral("ISDEFAULT")).toBool(), true);
        SetPropValue(&connector, QStringLiteral("IsDefault"), false);
        QCOMPARE(VaultDefaultConnector(), nullptr);
        // The enumeration goes in as its integer value, and the empty Id on the next line shows
        // that the type arrived.
        SetPropValue(&connector, QStringLiteral("IdDataType"), int(TVaultDataType::dtInteger));
        QCOMPARE(connector.GenerateId(nullptr), QString());
        QVERIFY_THROWS_EXCEPTION(EPropertyError, SetPropValue(&connector, QStringLiteral("Nope"), 1));
    }

    void connectionDefinitionsMakeConnectors() {
        TVaultConnectionDefs defs;
        QVERIFY(ClassRegistry::Find(QStringLiteral("TVaultConnectionDefs")));
        auto* def = new TTstConnectionDef;
        // From here on the collection holds the definition, and the test does not delete it. Find
        // matches the name in any case.
        def->SetCollection(&defs);
        def->SetName(QStringLiteral("local"));
        QCOMPARE(defs.Items(0), def);
        QCOMPARE(defs.Find(QStringLiteral("LOCAL")), def);
        QCOMPARE(def->IdSize(), 32);
        QCOMPARE(def->IdDataType(), TVaultDataType::dtString);
        SetPropValue(def, QStringLiteral("IdSize"), 40);
        def->SetUseUnicode(true);
        def->SetBlobStreamFormat(TVaultStreamFormat::sfXML);
        def->SetDefaultStatementCacheCapacity(5);
        // The connector gets the definition's settings as it is made, so they have to be set
        // beforehand.
        std::unique_ptr<TVaultConnector> connector = def->CreateConnector();
        QCOMPARE(connector->ClassName(), QStringLiteral("TTstConnector"));
        QCOMPARE(connector->IdSize(), 40);
        QVERIFY(connector->UseUnicode());
        QCOMPARE(connector->BlobStreamFormat(), TVaultStreamFormat::sfXML);
        QCOMPARE(connector->DefaultStatementCacheCapacity(), 5);
        QCOMPARE(def->Caption(), QString()); // a connector without broker names no database
        // There is no result to compare: the test passes when the call returns without an
        // exception.
        def->TestConnection();
    }

    void destroyingTheConnectorAbandonsItsObjects() {
        auto connector = std::make_unique<TTstConnector>();
        auto root = make<TTstRoot>(connector.get());
        // The part is reached through root, which stays alive to the end of the function, so the
        // plain pointer can still be used after the connector is gone.
        TVaultObject* item = attr<TVaultPart>(root.get(), "Detail")->Value();
        // The connector goes first, while its objects still exist. They are marked as abandoned
        // and not deleted, so the write below works without a connector and still marks root as
        // changed.
        connector.reset();
        QVERIFY(root->IsAbandoned());
        QVERIFY(item->IsAbandoned());
        root->AttributeByName("Title")->SetAsString(QStringLiteral("still alive"));
        QVERIFY(root->IsChanged());
    }
};

QTEST_GUILESS_MAIN(TestVaultConnector)
#include "tst_VaultConnector.moc"
