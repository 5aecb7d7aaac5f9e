// The library exposer and selector: their defaults, the library's field classes, the include rule for
// dotted fields, the Id's size, field states refreshed after posting the fields RefreshLayoutFields
// names, validation before post, pending changes, the automatic command and forward-only reading.

#include "BlankResolver.h"
#include "ExposerFixture.h"
#include "SelectorFixture.h"
#include "model/EngineFixture.h"

#include "databinding/fields/NVDictionary.h"
#include "databinding/fields/NVFields.h"
#include "databinding/exposers/NVVaultPresentation.h"
#include "model/QXConsts.h"
#include "persistence/library/NVVaultAttributes.h"
#include "platform/db/DataLink.h"
#include "platform/db/DataSource.h"

using namespace ExposerFixture;
using namespace ModelFixture;
using namespace SelectorFixture;

namespace {

// Counts the layout events a control would hear.
class LayoutCounter : public TDataLink {
public:
    int layouts = 0;

protected:
    void LayoutChanged() override { ++layouts; }
};

QStringList fieldNames(const TDataSet& ds) {
    QStringList names;
    for (const auto& field : ds.Fields())
        names << field->FieldName();
    return names;
}

// A library exposer on the subject without the dictionary step (as every exposer of the program).
void plain(TNVVaultExposer& ex, TObject* subject, const char* container = nullptr) {
    ex.SetGetDictionaryAttributes(false);
    if (container) {
        ex.SetContainerName(QString::fromLatin1(container));
        ex.SetMode(TVaultAccessMode::amContent);
    }
    ex.SetSubject(subject);
}

} // namespace

class TestNVVaultPresentation : public ModelTest {
    Q_OBJECT

    TVaultPtr<TQXGame> game;

private slots:
    void initTestCase() { RegisterThing(); }
    void init() { game = EngineFixture::MakeGame(3, 2); }
    void cleanup() { game.reset(); }

    // Both start with the dictionary step and field security on, their own include options and the
    // library's default options.
    void constructionDefaults() {
        TNVVaultExposer exposer;
        TNVVaultSelector selector;
        for (TNVExposerSupport* support :
             {static_cast<TNVExposerSupport*>(&exposer), static_cast<TNVExposerSupport*>(&selector)}) {
            QVERIFY(support->GetDictionaryAttributes());
            QVERIFY(support->ApplyFieldSecurityAttributes());
            QCOMPARE(support->IncludeFieldOptions()->objectName(), QStringLiteral("IncludeFieldOptions"));
            QCOMPARE(support->IncludeFieldOptions()->AllDetailFields(), false);
            QCOMPARE(support->IncludeFieldOptions()->ReferenceStopLevel(), 1);
            QCOMPARE(support->ThoroughLevels(), 1);
        }
        QCOMPARE(exposer.Options(), TVaultExposerOptions(eoAutoApply) | eoSyncEdit);
        QCOMPARE(selector.Options(), TVaultExposerOptions(eoAutoApply) | eoSyncEdit);
        QCOMPARE(exposer.IncludeFieldOptions()->OwnerExposer(), &exposer);
        QVERIFY(!selector.UniDirectional());
    }

    // Without a default dictionary the dictionary step raises when the exposer opens; turned off, the
    // exposer opens. With one, the step asks it about the class and is done once per field set.
    void dictionaryStep() {
        TNVVaultExposer ex;
        ex.SetContainerName(QStringLiteral("Players"));
        ex.SetMode(TVaultAccessMode::amContent);
        QCOMPARE(messageOf([&] { ex.SetSubject(game->Team()); }),
                 QStringLiteral("Default Data Dictionary not assigned"));
        QVERIFY(!ex.Active());

        TBlankResolver resolver;
        TNVDictionary dictionary;
        dictionary.SetDictionaryResolver(&resolver);
        dictionary.SetIsDefault(true);
        ex.Open();
        dictionary.SetIsDefault(false);
        QVERIFY(ex.DictionaryAttrUpdated());
        QCOMPARE(resolver.Adjusted, QStringList{"TQXPlayer"});
        // the class's captions: the Id's and the description's
        QString caption;
        game->Team()->Players(0)->GetAttributeCaption(QStringLiteral("Id"), caption);
        QVERIFY(!caption.isEmpty());
        QCOMPARE(ex.FieldByName("Id")->DisplayLabel(), caption);
        ex.Close();

        ex.SetGetDictionaryAttributes(false);
        ex.Open();
        QVERIFY(ex.Active());
        QVERIFY(!ex.DictionaryAttrUpdated());
    }

    // Every field is of the library's class for its type; definitions keep the order of the properties,
    // and an Id definition holds a whole Id.
    void libraryFieldClassesInPropertyOrder() {
        TNVVaultExposer ex;
        TVaultPtr<TExpThing> thing = Make<TExpThing>();
        plain(ex, thing.get());
        QVERIFY(qobject_cast<TNVStringField*>(ex.FieldByName("Name")));
        QVERIFY(qobject_cast<TNVIntegerField*>(ex.FieldByName("Kind")));
        QVERIFY(qobject_cast<TNVBooleanField*>(ex.FieldByName("Flag")));
        QVERIFY(qobject_cast<TNVDateField*>(ex.FieldByName("Day")));
        QVERIFY(qobject_cast<TNVBCDField*>(ex.FieldByName("Price")));
        QVERIFY(qobject_cast<TNVMemoField*>(ex.FieldByName("Notes")));
        QVERIFY(qobject_cast<TNVBlobField*>(ex.FieldByName("Data")));
        QVERIFY(qobject_cast<TDataSetField*>(ex.FieldByName("Items")));
        const QStringList names = fieldNames(ex);
        QVERIFY(names.indexOf("Name") < names.indexOf("Code"));
        QVERIFY(names.indexOf("Code") < names.indexOf("Kind"));
        QVERIFY(names.indexOf("Label") < names.indexOf("Counter"));

        TNVVaultExposer players;
        plain(players, game->Team(), "Players");
        QCOMPARE(players.FieldByName("Id")->Size(), 32);
    }

    // A default field list holds the object's own fields and, of each object property, only its Id and
    // Description; AllDetailFields opens the rest, a stop level of 0 closes them all. Dotted fields
    // other than Id and Description stay hidden.
    void includeRule_data() {
        QTest::addColumn<bool>("allDetailFields");
        QTest::addColumn<int>("stopLevel");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("default") << false << 1 << QStringList{"Team.Id", "Team.Description", "Description"}
                                 << QStringList{"Team.Coach", "Self", "Team.Self"};
        QTest::newRow("all detail fields")
            << true << 1 << QStringList{"Team.Id", "Team.Description", "Team.Coach"} << QStringList{"Self"};
        QTest::newRow("stop level 0") << false << 0 << QStringList{"Description"}
                                      << QStringList{"Team.Id", "Team.Description", "Team.Coach"};
    }
    void includeRule() {
        QFETCH(bool, allDetailFields);
        QFETCH(int, stopLevel);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        TNVVaultExposer ex;
        ex.SetFieldOptions(TVaultFieldOptions(foObjects) | foThorough);
        ex.IncludeFieldOptions()->SetAllDetailFields(allDetailFields);
        ex.IncludeFieldOptions()->SetReferenceStopLevel(stopLevel);
        plain(ex, game.get());
        for (const QString& name : present)
            QVERIFY2(ex.FindField(name), qPrintable(name));
        for (const QString& name : absent)
            QVERIFY2(!ex.FindField(name), qPrintable(name));
        if (TField* coach = ex.FindField(QStringLiteral("Team.Coach"))) QVERIFY(!coach->Visible());
        if (TField* description = ex.FindField(QStringLiteral("Team.Description")))
            QVERIFY(description->Visible());

        // a changed option defines the fields again at once
        ex.IncludeFieldOptions()->SetAllDetailFields(!allDetailFields);
        QCOMPARE(bool(ex.FindField(QStringLiteral("Team.Coach"))), !allDetailFields && stopLevel > 0);
    }

    // A handler decides instead of the rule: it may include "Self", which holds the whole address.
    void includeHandlerWins() {
        TNVVaultExposer ex;
        ex.SetFieldOptions(TVaultFieldOptions(foObjects) | foThorough);
        ex.OnIncludeField = [](TVaultCustomExposer*, const QString& name, bool& include) {
            if (name == QStringLiteral("Self")) include = true;
            if (name.contains(u'.')) include = false;
        };
        plain(ex, game.get());
        QVERIFY(ex.FindField(QStringLiteral("Self")));
        QCOMPARE(ex.FieldByName("Self")->AsLargeInt(), qint64(quintptr(game.get())));
        QVERIFY(!ex.FindField(QStringLiteral("Team.Id")));
    }

    // A nested library exposer: made of the library's class, told to OnCreateNestedDataSet, without
    // dotted fields at first, and taking the parent's include settings when it makes its fields.
    void nestedLibraryExposer() {
        TNVVaultExposer parent;
        QList<TDataSet*> made;
        parent.OnCreateNestedDataSet = [&made](TDataSet* ds) { made << ds; };
        plain(parent, game.get());
        // a container behind an object property is a dotted field: the rule leaves it out
        QVERIFY(!parent.FindField(QStringLiteral("Team.Players")));
        parent.SetSubject(game->Team());
        auto* field = qobject_cast<TDataSetField*>(parent.FieldByName("Players"));
        auto* roster = qobject_cast<TNVVaultExposer*>(field->NestedDataSet());
        QVERIFY(roster);
        QCOMPARE(made, QList<TDataSet*>{roster});
        QVERIFY(!roster->FieldOptions().testFlag(foRecurseNesting));
        QVERIFY(roster->Active());
        QCOMPARE(roster->RecordCount(), 3);
        QVERIFY(!roster->GetDictionaryAttributes());
        QCOMPARE(roster->IncludeFieldOptions()->ReferenceStopLevel(), 1);
        for (const auto& f : roster->Fields())
            QVERIFY2(!f->FieldName().contains(u'.'), qPrintable(f->FieldName()));
    }

    // Posting a field RefreshLayoutFields names brings every field's state from the object's attributes
    // and tells the controls once; other fields do not. The name is looked for anywhere in the list.
    void refreshLayoutFields_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("posted");
        QTest::addColumn<bool>("refreshed");
        QTest::newRow("Id refreshes") << "Id"
                                      << "Id" << true;
        QTest::newRow("Number does not") << "Id"
                                         << "Number" << false;
        QTest::newRow("any case, inside a list") << "number;ID"
                                                 << "Id" << true;
        QTest::newRow("part of a longer name") << "PlayerNameX"
                                               << "PlayerName" << true;
        QTest::newRow("empty list") << ""
                                    << "Id" << false;
    }
    void refreshLayoutFields() {
        QFETCH(QString, list);
        QFETCH(QString, posted);
        QFETCH(bool, refreshed);
        TNVVaultExposer ex;
        plain(ex, game->Team(), "Players");
        ex.SetRefreshLayoutFields(list);
        TDataSource source;
        source.SetDataSet(&ex);
        LayoutCounter counter;
        counter.SetDataSource(&source);
        TQXPlayer* first = game->Team()->Players(0);
        first->DescriptionAttribute()->SetReadOnly(true);
        QVERIFY(NVFields::IsFieldEditable(ex.FieldByName("Description")));

        ex.Edit();
        ex.FieldByName(posted)->SetAsString(posted == QStringLiteral("Number") ? QStringLiteral("12")
                                                                               : QStringLiteral("Z9"));
        QCOMPARE(!NVFields::IsFieldEditable(ex.FieldByName("Description")), refreshed);
        QCOMPARE(counter.layouts, refreshed ? 1 : 0);
        ex.Cancel();
    }

    // A field given the class of a referenced object looks the object up after its write, once: an Id
    // that finds none raises the lookup error from the write; the next write is a plain one.
    void referenceLookup() {
        TNVVaultExposer ex;
        plain(ex, game.get());
        TField* teamId = ex.FieldByName("Team.Id");
        NVFields::SetFieldReferenceClassName(teamId, QStringLiteral("TQXTeam"));
        ex.Edit();
        QCOMPARE(messageOf([&] { teamId->SetAsString(QStringLiteral("zz")); }),
                 QStringLiteral("A %1 with \"ZZ\" id doesn't exists").arg(QStringLiteral("Team")));
        QVERIFY(NVFields::GetFieldReferenceClassName(teamId).isEmpty());
        teamId->SetAsString(QStringLiteral("yy"));
        QCOMPARE(game->Team()->Id(), QStringLiteral("YY"));
        ex.Cancel();
    }

    // The object is validated before it is posted: an invalid one keeps the record in edit state.
    void validationBeforePost() {
        TNVVaultExposer ex;
        plain(ex, game->Team(), "Players");
        ex.Edit();
        ex.FieldByName("PlayerName")->SetAsString(QString());
        QVERIFY(messageOf([&] { ex.Post(); }).contains(QXConsts::MsgStrNomeGioc()));
        QCOMPARE(ex.State(), dsEdit);
        ex.FieldByName("PlayerName")->SetAsString(QStringLiteral("Own"));
        ex.Post();
        QCOMPARE(ex.State(), dsBrowse);
    }

    // Pending changes count only without eoAutoApply: the objects changed since they were last marked.
    void pendingChanges() {
        TNVVaultExposer ex;
        ex.SetOptions(eoSyncEdit);
        plain(ex, game->Team(), "Players");
        for (int i = 0; i < game->Team()->PlayersCount(); ++i)
            game->Team()->Players(i)->Unchanged();
        QCOMPARE(ex.ChangeCount(), 0);
        QVERIFY(!ex.UpdatesPending());
        ex.Next();
        ex.Edit();
        ex.FieldByName("PlayerNickname")->SetAsString(QStringLiteral("Nick"));
        ex.Post();
        QCOMPARE(ex.ChangeCount(), 1);
        QVERIFY(ex.UpdatesPending());
        ex.Close();
        ex.SetOptions(TVaultExposerOptions(eoAutoApply) | eoSyncEdit);
        ex.Open();
        QCOMPARE(ex.ChangeCount(), 0);
    }

    void descriptionsAndClassName() {
        TNVVaultExposer ex;
        ex.SetContentDescription(QStringLiteral("Players\nof the team"));
        QCOMPARE(ex.ContentDescription(), QStringLiteral("Players - of the team"));
        // OnChangingSubject hears of the new subject while the old one is still in place
        QList<TObject*> changing;
        ex.OnChangingSubject = [&](QObject*, TObject* subject) {
            QCOMPARE(ex.Subject(), nullptr);
            changing << subject;
        };
        plain(ex, game->Team());
        QCOMPARE(changing, QList<TObject*>{game->Team()});
        QCOMPARE(ex.NVClassName(), QStringLiteral("TQXTeam"));
        ex.SetObjectClassName(QStringLiteral("TQXTeam"));
        QCOMPARE(ex.NVClassName(), QStringLiteral("TQXTeam"));
        TNVVaultExposer none;
        QCOMPARE(none.NVClassName(), QString());
    }

    // The command made from the class, the condition and the order; the ordering property and its
    // direction read back from the order clause.
    void automaticCommand_data() {
        QTest::addColumn<int>("loadMode");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("orderBy");
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<QString>("orderProp");
        QTest::addColumn<bool>("descending");
        QTest::newRow("class only") << int(TVaultLoadMode::lmKeysFirst) << ""
                                    << "" << QStringList{"SELECT * FROM ANY TQXPlayer"} << "" << false;
        QTest::newRow("where and descending order")
            << int(TVaultLoadMode::lmKeysFirst) << "Number > 3"
            << "Number DESC"
            << QStringList{"SELECT * FROM ANY TQXPlayer", " WHERE Number > 3", " ORDER BY Number DESC"}
            << "Number" << true;
        QTest::newRow("full burst, order by no property")
            << int(TVaultLoadMode::lmFullBurst) << ""
            << "Nothing" << QStringList{"SELECT * FROM TQXPlayer", " ORDER BY Nothing"} << "" << false;
    }
    void automaticCommand() {
        QFETCH(int, loadMode);
        QFETCH(QString, where);
        QFETCH(QString, orderBy);
        QFETCH(QStringList, command);
        QFETCH(QString, orderProp);
        QFETCH(bool, descending);
        TNVVaultSelector selector;
        selector.SetGetDictionaryAttributes(false);
        selector.SetObjectClassName(QStringLiteral("TQXPlayer"));
        selector.SetRequestedLoadMode(TVaultLoadMode(loadMode));
        selector.SetAutoCommand(where, orderBy, QStringLiteral("Players"));
        QCOMPARE(selector.Command(), command);
        QCOMPARE(selector.WhereCondition(), where);
        QCOMPARE(selector.OrderPropName(), orderProp);
        QCOMPARE(selector.IsOrderDescending(), descending);
        QCOMPARE(selector.ContentDescription(), QStringLiteral("Players"));
    }

    // An open selector is open again after its command is rebuilt, on its connector's query.
    void automaticCommandReopens() {
        TListConnector connector;
        connector.log.objects << game->Team()->Players(0) << game->Team()->Players(1);
        TNVVaultSelector selector;
        selector.SetGetDictionaryAttributes(false);
        selector.SetConnector(&connector);
        selector.SetObjectClassName(QStringLiteral("TQXPlayer"));
        selector.SetAutoCommand(QString(), QString());
        selector.Open();
        selector.SetWhereCondition(QStringLiteral("Number > :Min"));
        QVERIFY(selector.Active());
        QCOMPARE(connector.log.opened.last(),
                 QStringLiteral("SELECT * FROM ANY TQXPlayer WHERE Number > :Min Min="));
        QCOMPARE(selector.Params()->Count(), 1);
        QCOMPARE(selector.RecordCount(), 2);
    }

    // Reading forward only: the next record as usual, the prior one refused with the library's message.
    void forwardOnly() {
        TListConnector connector;
        for (int i = 0; i < game->Team()->PlayersCount(); ++i)
            connector.log.objects << game->Team()->Players(i);
        TNVVaultSelector selector;
        selector.SetGetDictionaryAttributes(false);
        selector.SetConnector(&connector);
        selector.SetCommandText(QStringLiteral("SELECT * FROM TQXPlayer"));
        selector.Open();
        selector.SetUniDirectional(true);
        QVERIFY(!selector.Active());
        selector.Open();
        QStringList seen;
        for (; !selector.Eof(); selector.Next())
            seen << selector.FieldByName("Id")->AsString();
        QCOMPARE(seen, (QStringList{"1", "2", "3"}));
        QCOMPARE(messageOf([&] { selector.Prior(); }),
                 QStringLiteral("Operation not allowed on an unidirectional selector"));
    }

    // The master's field values become the values of same-named parameters, and the selector runs again.
    void parametersFromTheMaster() {
        TListConnector connector;
        connector.log.objects << game->Team()->Players(0);
        TNVVaultExposer master;
        plain(master, game->Team(), "Players");
        TDataSource source;
        source.SetDataSet(&master);
        TNVVaultSelector selector;
        selector.SetGetDictionaryAttributes(false);
        selector.SetConnector(&connector);
        selector.SetCommandText(QStringLiteral("SELECT * FROM TQXPlayer WHERE Number = :Number"));
        selector.Open();
        selector.SetDataSource(&source);
        master.Next();
        QVERIFY(selector.Active());
        QCOMPARE(connector.log.opened.last(),
                 QStringLiteral("SELECT * FROM TQXPlayer WHERE Number = :Number Number=5"));
        master.Close();
        QVERIFY(!selector.Active());
    }
};

QTEST_MAIN(TestNVVaultPresentation)
#include "tst_NVVaultPresentation.moc"
