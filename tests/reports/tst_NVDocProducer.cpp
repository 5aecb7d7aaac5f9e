/*
 * Tests the order in which a document producer runs its steps, and how it keeps track of the
 * datasets it works on. Two small subclasses take the place of real producers: one logs its
 * virtual steps into a list that the event handlers of entryPoints also write to, so a single
 * comparison shows how both interleave, and the other merely counts documents. A small struct
 * supplies an open game dataset with nested events, plus a separate players dataset. Further tests
 * cover alias lookup, master and detail settings, copying a detail, datasets destroyed while still
 * referred to, and the registry that creates producers by class name.
 */
#include "reports/office/NVDocProducer.h"

#include "core/NVMultiLanguage.h"
#include "platform/Exceptions.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/FieldClasses.h"

#include <QPointer>
#include <QtTest>

#include <memory>

namespace {

// A producer that records the steps the framework runs, in order.
class TRecordingProducer : public TNVCustomDocProducer {
    Q_OBJECT
public:
    // The object name is part of the expected results: the error texts in entryPoints_data quote
    // the component as "prodReport".
    explicit TRecordingProducer(bool printing = false) : m_printing(printing) {
        setObjectName(QStringLiteral("prodReport"));
    }

    // Filled by the overrides below and by the handlers set in entryPoints, in call order. It is
    // public so that those handlers can append to it.
    QStringList Log;

protected:
    void CreateEmptyDocument() override { Log << QStringLiteral("CreateEmptyDocument"); }
    void InternalCreateTemplate(bool overwrite) override {
        Log << QStringLiteral("InternalCreateTemplate(%1)").arg(overwrite);
    }
    void InternalCreateDocument(bool readOnly, TNVDocProducerMode mode) override {
        Log << QStringLiteral("InternalCreateDocument(%1,%2)").arg(readOnly).arg(int(mode));
    }
    // Logs the property rather than an argument, so the entry also shows that the new read-only
    // value was already stored when this step ran.
    void UpdateDocumentOptions() override {
        Log << QStringLiteral("UpdateDocumentOptions(%1)").arg(ReadOnlyDocument());
    }
    // Logs first and then runs the inherited step, so the entry is there even if opening raises an
    // error.
    void OpenMasterDataSet() override {
        Log << QStringLiteral("OpenMasterDataSet");
        TNVCustomDocProducer::OpenMasterDataSet();
    }
    // The result decides whether OnPrinterSettings fires: true gives the "print prepared"
    // sequence, false the "preview" one.
    bool PreparePrint(TNVDocProducerMode mode) override {
        Log << QStringLiteral("PreparePrint(%1)").arg(int(mode));
        return m_printing;
    }

private:
    bool m_printing;
};

// A producer that keeps the framework's own PreparePrint.
class TPlainProducer : public TNVCustomDocProducer {
    Q_OBJECT
public:
    using TNVCustomDocProducer::TNVCustomDocProducer;
    // Goes up once for each run that reaches the document step.
    int Documents = 0;

protected:
    void CreateEmptyDocument() override {}
    void InternalCreateTemplate(bool) override {}
    void InternalCreateDocument(bool, TNVDocProducerMode) override { ++Documents; }
};

// A game with its events as a nested dataset, and the players as a separate dataset.
struct Data {
    TClientDataSet games;
    TClientDataSet players;
    Data() {
        games.setObjectName(QStringLiteral("cdsGames"));
        games.FieldDefs().Add(QStringLiteral("Name"), ftString, 20);
        // The child definitions have to be in place before CreateDataSet below, which builds the
        // fields from them. The reference is used at once, before another definition is added.
        TFieldDef& events = games.FieldDefs().Add(QStringLiteral("Events"), ftDataSet);
        events.ChildDefs().Add(QStringLiteral("Kind"), ftString, 10);
        games.CreateDataSet();
        games.Append();
        games.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Final"));
        games.Post();
        players.setObjectName(QStringLiteral("cdsPlayers"));
        players.FieldDefs().Add(QStringLiteral("Name"), ftString, 20);
        players.CreateDataSet();
    }
    // Works because Events is defined as ftDataSet, which gives a TDataSetField. The aliases test
    // compares the returned pointer by identity with what the producer finds.
    TDataSet* Events() {
        return qobject_cast<TDataSetField*>(games.FindField(QStringLiteral("Events")))->NestedDataSet();
    }
};

} // namespace

class tst_NVDocProducer : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the other tests. The expected messages are written in English, so the
    // language is fixed here.
    void initTestCase() { NVMultiLanguage::InitMultiLanguage(QString(), mlEnglish, false, mlEnglish); }

    // The checks come before any document work, in a fixed place among the events; the events of a
    // run and the virtual steps interleave as below.
    void entryPoints_data() {
        // The columns must be declared in the order in which the rows below stream their values,
        // and entryPoints fetches them by these names.
        QTest::addColumn<bool>("document");
        QTest::addColumn<bool>("withMaster");
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QString>("outputName");
        QTest::addColumn<bool>("printing");
        QTest::addColumn<bool>("abort");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("log");

        // The placeholder takes the property name, so unassigned.arg("MasterDataSet") gives:
        // Property "MasterDataSet" of component "prodReport" not assigned.
        const QString unassigned = QStringLiteral("Property \"%1\" of component \"prodReport\" not assigned");
        QTest::newRow("template") << false << true << ""
                                  << "out.ott" << false << false << ""
                                  << QStringList{"BeforeCreateTemplate", "OpenMasterDataSet",
                                                 "InternalCreateTemplate(1)", "AfterCreateTemplate"};
        // BeforeCreateTemplate is still logged, so the event fires before the master is checked. A
        // handler can therefore supply what the check asks for.
        QTest::newRow("template without master")
            << false << false << ""
            << "out.ott" << false << false << "EDatabaseError: " + unassigned.arg("MasterDataSet")
            << QStringList{"BeforeCreateTemplate"};
        // OpenMasterDataSet does not appear in the log: an empty output name stops the run before
        // the dataset is opened.
        QTest::newRow("template without output")
            << false << true << ""
            << "" << false << false << "EComponentError: " + unassigned.arg("OutputFileName")
            << QStringList{"BeforeCreateTemplate"};
        // In the logged calls the first 1 is the read-only argument and the 0 is dpmPreview.
        // PreparePrint answers false here, so no OnPrinterSettings entry follows it.
        QTest::newRow("preview")
            << true << true << "in.ott"
            << "" << false << false << ""
            << QStringList{"UpdateDocumentOptions(1)", "OpenMasterDataSet",           "PreparePrint(0)",
                           "BeforeCreateDocument",     "InternalCreateDocument(1,0)", "AfterCreateDocument"};
        QTest::newRow("print prepared")
            << true << true << "in.ott"
            << "" << true << false << ""
            << QStringList{"UpdateDocumentOptions(1)", "OpenMasterDataSet",    "PreparePrint(0)",
                           "OnPrinterSettings",        "BeforeCreateDocument", "InternalCreateDocument(1,0)",
                           "AfterCreateDocument"};
        // Setting AbortProcess in BeforeCreateDocument ends the run quietly: no document step, no
        // AfterCreateDocument, and no exception either.
        QTest::newRow("aborted") << true << true << "in.ott"
                                 << "" << false << true << ""
                                 << QStringList{"UpdateDocumentOptions(1)", "OpenMasterDataSet",
                                                "PreparePrint(0)", "BeforeCreateDocument"};
        // The document path updates the options before it checks anything, so that entry is logged
        // even though the run then fails. Unlike the template path, no event comes before the
        // checks.
        QTest::newRow("document without template")
            << true << true << ""
            << "out.odt" << true << false << "EComponentError: " + unassigned.arg("TemplateFileName")
            << QStringList{"UpdateDocumentOptions(1)"};
        QTest::newRow("document without master")
            << true << false << "in.ott"
            << "" << true << false << "EDatabaseError: " + unassigned.arg("MasterDataSet")
            << QStringList{"UpdateDocumentOptions(1)"};
    }
    void entryPoints() {
        QFETCH(bool, document);
        QFETCH(bool, withMaster);
        QFETCH(QString, templateName);
        QFETCH(QString, outputName);
        QFETCH(bool, printing);
        QFETCH(bool, abort);
        QFETCH(QString, error);
        QFETCH(QStringList, log);

        // Declared before the producer, so the datasets outlive it when the function ends.
        Data data;
        TRecordingProducer producer(printing);
        if (withMaster) producer.SetMasterDataSet(&data.games);
        producer.SetTemplateFileName(templateName);
        producer.SetOutputFileName(outputName);
        // Builds a handler that checks the sender and logs the given name. If the check fails,
        // QCOMPARE returns from the handler alone, so the entry is absent from the log as well.
        auto record = [&](const char* name) {
            return [&producer, name](TNVCustomDocProducer* sender) {
                QCOMPARE(sender, &producer);
                producer.Log << QLatin1String(name);
            };
        };
        producer.BeforeCreateTemplate = record("BeforeCreateTemplate");
        producer.AfterCreateTemplate = record("AfterCreateTemplate");
        producer.AfterCreateDocument = record("AfterCreateDocument");
        producer.OnPrinterSettings = record("OnPrinterSettings");
        // Writes the flag on each call, with false as well as true, so the row's abort column
        // alone decides whether the run goes on from here.
        producer.BeforeCreateDocument = [&](TNVCustomDocProducer*) {
            producer.Log << QStringLiteral("BeforeCreateDocument");
            producer.AbortProcess = abort;
        };
        // a flag left over from an earlier run does not stop this one
        producer.AbortProcess = true;

        // Stays empty when nothing is thrown, which is what rows with an empty error column
        // expect.
        QString raised;
        try {
            if (document)
                producer.AutoCreateDocument(true, dpmPreview, true);
            else
                producer.AutoCreateTemplate(true);
        } catch (const Exception& e) {
            raised = QStringLiteral("%1: %2").arg(QLatin1String(e.ClassName()), e.Message());
        }
        // Both comparisons are made after a failed run too, so the rows with an error also pin
        // down how far the run got.
        QCOMPARE(raised, error);
        QCOMPARE(producer.Log, log);
        // accepted and ignored
        QCOMPARE(producer.ShowCancelDialog(), false);
    }

    // The framework itself never prepares printing, so OnPrinterSettings never fires on it; the mode
    // of the run is kept for the steps.
    void baseNeverPrints() {
        Data data;
        TPlainProducer producer;
        producer.SetMasterDataSet(&data.games);
        producer.SetTemplateFileName(QStringLiteral("in.ott"));
        int settings = 0;
        producer.OnPrinterSettings = [&](TNVCustomDocProducer*) { ++settings; };
        // Starts as a mode that the loop does not use. Had the handler not run, the comparison
        // with dpmPrint would fail in the first round.
        TNVDocProducerMode seen = dpmPreview;
        producer.BeforeCreateDocument = [&](TNVCustomDocProducer* p) { seen = p->ActualMode; };
        for (TNVDocProducerMode mode : {dpmPrint, dpmGenerate}) {
            producer.AutoCreateDocument(false, mode, false);
            QCOMPARE(seen, mode);
        }
        QCOMPARE(settings, 0);
        QCOMPARE(producer.Documents, 2);
    }

    // The expected values are words, not pointers, because the rows are built before the datasets
    // of a test run exist. The hash in aliases turns each word into a pointer.
    void aliases_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("master") << "M"
                                << "master";
        QTest::newRow("master, other case") << "m"
                                            << "master";
        QTest::newRow("nested") << "M.Events"
                                << "nested";
        QTest::newRow("nested, other case") << "m.events"
                                            << "nested";
        // Blanks around the part after the dot are ignored: "M. Events " is looked up as "Events".
        QTest::newRow("nested, spaces") << "M. Events "
                                        << "nested";
        // The lookup goes one level below the master and no deeper, so a third part finds nothing
        // even though "M.Events" alone would match.
        QTest::newRow("below nested") << "M.Events.X"
                                      << "none";
        // Name exists but is a string field without a nested dataset. The result is null, the same
        // as for an unknown field, and no exception is raised.
        QTest::newRow("ordinary field") << "M.Name"
                                        << "none";
        QTest::newRow("unknown field") << "M.Nothing"
                                       << "none";
        QTest::newRow("detail") << "P"
                                << "detail";
        QTest::newRow("second detail") << "Q"
                                       << "second";
        QTest::newRow("nothing") << "Z"
                                 << "none";
        QTest::newRow("empty") << ""
                               << "none";
    }
    void aliases() {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        Data data;
        // Given a name but no fields, and never opened: finding a detail by its alias does not
        // depend on its dataset being open.
        TClientDataSet second;
        second.setObjectName(QStringLiteral("cdsSecond"));
        TPlainProducer producer;
        producer.SetMasterDataSet(&data.games);
        producer.SetMasterAliasName(QStringLiteral("M"));
        producer.DetailDataSets().Add()->SetDetailDataSet(&data.players);
        producer.DetailDataSets()[0]->SetDetailAliasName(QStringLiteral("P"));
        auto* item = producer.DetailDataSets().Add();
        item->SetDetailDataSet(&second);
        item->SetDetailAliasName(QStringLiteral("Q"));
        // An expected word that is not a key here also yields null from value(), just like "none",
        // so a misspelt word in the data table could pass unnoticed.
        const QHash<QString, TDataSet*> datasets{{"master", &data.games},
                                                 {"nested", data.Events()},
                                                 {"detail", &data.players},
                                                 {"second", &second},
                                                 {"none", nullptr}};
        QCOMPARE(producer.GetDataSetByAlias(name), datasets.value(expected));
    }

    // The master's alias follows the dataset; a change of dataset starts the details afresh, setting
    // the same one again keeps them; OnSetMasterDataSet fires every time.
    void masterDataSet() {
        Data data;
        TPlainProducer producer;
        int fired = 0;
        producer.OnSetMasterDataSet = [&](TNVCustomDocProducer* p) {
            QCOMPARE(p, &producer);
            ++fired;
        };
        producer.SetMasterDataSet(&data.games);
        QCOMPARE(producer.MasterAliasName(), QStringLiteral("cdsGames"));
        producer.SetMasterAliasName(QStringLiteral("Game"));
        producer.DetailDataSets().Add()->SetDetailDataSet(&data.players);

        // Same dataset again: the event count rises from 1 to 2, while the one detail and the
        // chosen alias "Game" stay.
        producer.SetMasterDataSet(&data.games);
        QCOMPARE(fired, 2);
        QCOMPARE(producer.DetailDataSets().Count(), 1);
        QCOMPARE(producer.MasterAliasName(), QStringLiteral("Game"));

        // An empty alias is not stored as such; it brings back the dataset's own name.
        producer.SetMasterAliasName(QString());
        QCOMPARE(producer.MasterAliasName(), QStringLiteral("cdsGames"));

        // A different dataset empties the detail list, so the count drops from 1 to 0 and details
        // have to be added again after such a change.
        producer.SetMasterDataSet(&data.players);
        QCOMPARE(fired, 3);
        QCOMPARE(producer.DetailDataSets().Count(), 0);
        QCOMPARE(producer.MasterAliasName(), QStringLiteral("cdsPlayers"));

        // Without a dataset there is no name to fall back on, so the alias is empty.
        producer.SetMasterDataSet(nullptr);
        QCOMPARE(producer.MasterAliasName(), QString());
    }

    void detailItem() {
        Data data;
        TPlainProducer producer;
        auto* item = producer.DetailDataSets().Add();
        // The text is the alias, " = ", the dataset name in brackets, then " Rows: " and the
        // number. With no dataset both names and the brackets drop out, which leaves two blanks
        // before "Rows", and -1 is the initial row count.
        QCOMPARE(item->DisplayName(), QStringLiteral(" =  Rows: -1"));
        QCOMPARE(item->Index(), 0);

        item->SetDetailDataSet(&data.players);
        QCOMPARE(item->DetailAliasName(), QStringLiteral("cdsPlayers"));
        item->SetDetailAliasName(QStringLiteral("Players"));
        item->SetRows(12);
        QCOMPARE(item->DisplayName(), QStringLiteral("Players = (cdsPlayers) Rows: 12"));
        // the same dataset again keeps the chosen alias; the empty alias means the dataset's name
        item->SetDetailDataSet(&data.players);
        QCOMPARE(item->DetailAliasName(), QStringLiteral("Players"));
        item->SetDetailAliasName(QString());
        QCOMPARE(item->DetailAliasName(), QStringLiteral("cdsPlayers"));
        // The alias was emptied just above, so it follows the new dataset's name.
        item->SetDetailDataSet(&data.games);
        QCOMPARE(item->DetailAliasName(), QStringLiteral("cdsGames"));
        item->SetDetailDataSet(nullptr);
        QCOMPARE(item->DetailAliasName(), QString());
    }

    // A copy of a detail item is the same detail under the same alias, whatever dataset the target
    // held before.
    void assignDetail() {
        Data data;
        TPlainProducer producer;
        auto* source = producer.DetailDataSets().Add();
        source->SetDetailDataSet(&data.players);
        source->SetDetailAliasName(QStringLiteral("Players"));
        source->SetRows(7);
        auto* target = producer.DetailDataSets().Add();
        // Gives the target another dataset first, so that Assign has to replace an existing
        // reference and its alias rather than fill an empty item.
        target->SetDetailDataSet(&data.games);

        target->Assign(source);
        QCOMPARE(target->Rows(), 7);
        QCOMPARE(target->DetailDataSet(), &data.players);
        QCOMPARE(target->DetailAliasName(), QStringLiteral("Players"));
        QCOMPARE(target->DisplayName(), source->DisplayName());

        QObject stranger;
        // An object of another class is refused with EConvertError. The null case below raises the
        // same type, so there the message is checked as well.
        QVERIFY_THROWS_EXCEPTION(EConvertError, target->Assign(&stranger));
        try {
            target->Assign(nullptr);
            QFAIL("assigning nothing was accepted");
        } catch (const EConvertError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Cannot assign a nil to a TNVDocProducerDetailDataSet"));
        }
        // Neither refused assignment has changed what the target took from the source.
        QCOMPARE(target->DetailAliasName(), QStringLiteral("Players"));
    }

    // A dataset that goes away is forgotten by the producer and by every detail referring to it.
    void removedDataSets() {
        TPlainProducer producer;
        // Held by unique_ptr so that the test can destroy the datasets while the producer is still
        // alive.
        auto games = std::make_unique<TClientDataSet>();
        games->setObjectName(QStringLiteral("cdsGames"));
        auto players = std::make_unique<TClientDataSet>();
        players->setObjectName(QStringLiteral("cdsPlayers"));
        TClientDataSet kept;
        kept.setObjectName(QStringLiteral("cdsKept"));
        producer.SetMasterDataSet(games.get());
        // Two details share one dataset on purpose: clearing the first match and stopping there
        // would leave the second with a dangling pointer.
        producer.DetailDataSets().Add()->SetDetailDataSet(players.get());
        producer.DetailDataSets().Add()->SetDetailDataSet(players.get());
        producer.DetailDataSets().Add()->SetDetailDataSet(&kept);

        players.reset();
        // The items stay in the list and lose just their dataset and alias. That is why the third
        // one is still found at index 2 below.
        for (int i : {0, 1}) {
            QCOMPARE(producer.DetailDataSets()[i]->DetailDataSet(), nullptr);
            QCOMPARE(producer.DetailDataSets()[i]->DetailAliasName(), QString());
        }
        QCOMPARE(producer.DetailDataSets()[2]->DetailDataSet(), &kept);
        games.reset();
        QCOMPARE(producer.MasterDataSet(), nullptr);
        // With the master gone its old alias finds nothing, yet the details can still be looked
        // up.
        QCOMPARE(producer.GetDataSetByAlias(QStringLiteral("cdsGames")), nullptr);
        QCOMPARE(producer.GetDataSetByAlias(QStringLiteral("cdsKept")), &kept);
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, producer.AutoCreateTemplate(false));

        // the owner's notification does the same for a dataset it learns is going
        producer.DetailDataSets().OwnerNotification(&kept);
        // The dataset is still alive at this point, so the null comes from the notification call
        // and not from its destruction.
        QCOMPARE(producer.DetailDataSets()[2]->DetailDataSet(), nullptr);
    }

    // An item outliving its dataset's watch: destroying the item first leaves nothing behind.
    void itemDestroyedBeforeDataSet() {
        // Lives outside the inner block, so the producer and its detail item are destroyed first.
        TClientDataSet players;
        {
            TPlainProducer producer;
            producer.DetailDataSets().Add()->SetDetailDataSet(&players);
        }
        // There is nothing to compare here. The rename, and the dataset's destruction at the end
        // of the function, would reach the dead item if it were still connected.
        players.setObjectName(QStringLiteral("stillHere"));
    }

    void registry() {
        using namespace NVDocProducer;
        const int kind = 3;
        // The registry outlives a single test, so the list is compared with what it held before
        // rather than with an empty one.
        const QStringList before = DocProducerClassNames(kind);
        auto factory = [](QObject* owner) -> TNVCustomDocProducer* { return new TPlainProducer(owner); };
        // Valid kinds run from 0 to DocProducerKindCount - 1, so the first two values lie just
        // outside either end.
        for (int refused : {-1, DocProducerKindCount, 127}) {
            try {
                RegisterDocProducerClass(refused, QStringLiteral("TPlainProducer"), factory);
                QFAIL("a kind outside the lists was taken");
            } catch (const EArgumentOutOfRangeException& e) {
                QVERIFY2(e.Message().contains(QString::number(refused)), qPrintable(e.Message()));
            }
        }
        // A refused registration must leave no entry under any kind. This has to be checked before
        // the valid registration below adds the name.
        for (int k = 0; k < DocProducerKindCount; ++k)
            QVERIFY(!DocProducerClassNames(k).contains(QStringLiteral("TPlainProducer")));

        RegisterDocProducerClass(kind, QStringLiteral("TPlainProducer"), factory);
        // Names are compared without regard to case: the second registration adds no entry, and
        // the first spelling is the one listed.
        RegisterDocProducerClass(kind, QStringLiteral("tplainproducer"), factory);
        QCOMPARE(DocProducerClassNames(kind), before + QStringList{QStringLiteral("TPlainProducer")});

        // Becomes the parent of the created producer and so deletes it at the end of the function.
        QObject owner;
        TNVCustomDocProducer* made = CreateDocProducer(QStringLiteral("TPLAINPRODUCER"), &owner);
        QVERIFY(qobject_cast<TPlainProducer*>(made));
        QCOMPARE(made->parent(), &owner);
        // An unknown name gives null instead of an exception, so a caller has to check the result.
        QCOMPARE(CreateDocProducer(QStringLiteral("TUnknownProducer")), nullptr);
    }

    void readOnlyReachesTheDocumentOptions() {
        TRecordingProducer producer;
        // The setter runs the options step at once, outside any document run, and does so for
        // switching off as well as on.
        producer.SetReadOnlyDocument(true);
        producer.SetReadOnlyDocument(false);
        QCOMPARE(producer.Log, (QStringList{"UpdateDocumentOptions(1)", "UpdateDocumentOptions(0)"}));
        producer.SetDocLanguage(mlGerman);
        QCOMPARE(producer.DocLanguage(), mlGerman);
    }
};

// No window system is needed here, so the tests run under a plain QCoreApplication. The moc file
// is included below because the Q_OBJECT classes are declared in this source file.
QTEST_GUILESS_MAIN(tst_NVDocProducer)
#include "tst_NVDocProducer.moc"
