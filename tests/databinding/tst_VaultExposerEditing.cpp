// Editing live objects through an exposer: each field set is written into the object at once; cancel,
// revert and close take changes back; inserts, deferred inserts and deletes change the container; posting
// writes back only what the edit set; memos are read and written in place. Scripts of steps run on a box
// of three things named "aa", "bb" and "cc".

#include "ExposerFixture.h"

#include "platform/db/DataSource.h"

using namespace ExposerFixture;
using namespace ModelFixture;

// Edits go in through a dataset and are then checked on the objects behind it, so a test compares
// two views: what the exposer shows and what the container or the thing itself holds. A fresh box
// is built before each test and each data row, and thingsExposer wraps one of its containers in an
// exposer that the caller still has to open. The table-driven tests pass a script to run and then
// read the container directly through names. Two pieces of state are shared: the static log of
// disposed things, emptied before each run, and the weak pointer to the object an insert made
// last.
class TestVaultExposerEditing : public ModelTest {
    Q_OBJECT

    TVaultPtr<TExpThing> box;
    // the last object the exposer made, watched without holding it
    TVaultWeakPtr<TVaultObject> made;

    // Returns the exposer closed, so a test can still add sorting or handlers before Open. The
    // exposer gets a bare pointer to the box; each test holds the exposer in a local, which is
    // gone before cleanup releases the box.
    std::unique_ptr<TTestExposer> thingsExposer(TVaultExposerOptions options,
                                                const char* container = "Items") {
        auto exposer = std::make_unique<TTestExposer>(box.get());
        exposer->SetContainerName(QString::fromLatin1(container));
        exposer->SetMode(TVaultAccessMode::amContent);
        exposer->SetOptions(options);
        // Being weak, the pointer does not prolong the object's life, so a test can tell a freed
        // object from a living one by asking whether it expired.
        exposer->AfterCreateObject = [this](TVaultCustomExposer*, TObject* object) {
            made = dynamic_cast<TVaultObject*>(object);
        };
        return exposer;
    }

    // The names of the box's things, in the container's order.
    QString names(const char* container = "Items") const {
        // Read from the container and not through the exposer, so an object whose insert is still
        // deferred does not appear here. The cast relies on the container holding nothing but
        // TExpThing objects.
        QStringList list;
        TVaultContainer* items = box->ContainerByName(QString::fromLatin1(container));
        for (int i = 0; i < items->Count(); ++i)
            list << static_cast<TExpThing*>(items->Items(i))->Name();
        return list.join(u' ');
    }

    // Runs steps separated by blanks: dataset operations by name, "set:Field=text", "goto:recNo".
    static void run(TTestExposer& ex, const QString& script) {
        // Blanks separate the steps, so a value in a script cannot contain one; doubled blanks are
        // skipped.
        for (const QString& step : script.split(u' ', Qt::SkipEmptyParts)) {
            if (step.startsWith(QLatin1String("set:"))) {
                // The first equals sign splits the step: "set:Name=cab" leaves "Name=cab", the
                // sign is at 4, the field is "Name" and the text "cab". A later equals sign would
                // belong to the value.
                const QString assignment = step.mid(4);
                const qsizetype equals = assignment.indexOf(u'=');
                ex.FieldByName(assignment.left(equals))->SetAsString(assignment.mid(equals + 1));
            } else if (step.startsWith(QLatin1String("goto:"))) {
                // Record numbers start at 1, so "goto:2" on the fresh box stands on "bb".
                ex.SetRecNo(step.mid(5).toInt());
            } else if (step == QLatin1String("first")) {
                ex.First();
            } else if (step == QLatin1String("last")) {
                ex.Last();
            } else if (step == QLatin1String("edit")) {
                ex.Edit();
            } else if (step == QLatin1String("insert")) {
                ex.Insert();
            } else if (step == QLatin1String("append")) {
                ex.Append();
            } else if (step == QLatin1String("post")) {
                ex.Post();
            } else if (step == QLatin1String("cancel")) {
                ex.Cancel();
            } else if (step == QLatin1String("delete")) {
                ex.Delete();
            } else if (step == QLatin1String("revert")) {
                ex.Revert();
            } else if (step == QLatin1String("remove")) {
                ex.Remove();
            } else if (step == QLatin1String("apply")) {
                ex.ApplyChanges();
            } else if (step == QLatin1String("remember")) {
                ex.Remember();
            } else if (step == QLatin1String("close")) {
                ex.Close();
            } else {
                // QFAIL returns from run only: the remaining steps are dropped and the test is
                // marked failed, but the calling test function goes on to its own comparisons.
                QFAIL(qPrintable(QStringLiteral("unknown step %1").arg(step)));
            }
        }
    }

private slots:
    void initTestCase() { RegisterThing(); }
    void init() {
        // The log is static and outlives the box, so it is emptied here; otherwise the exact
        // comparison in disposing would also see entries left by earlier rows.
        TExpThing::Log().clear();
        box = Make<TExpThing>();
        // The order matters: the scripts count on "aa", "bb" and "cc" being records 1, 2 and 3.
        for (const char* name : {"aa", "bb", "cc"})
            AddThing(box.get(), QString::fromLatin1(name));
    }
    void cleanup() { box.reset(); }

    void scripts_data() {
        QTest::addColumn<int>("options");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("names");
        // The flags travel as int because that is the type of the column; scripts turns them back
        // into options.
        const int remembering = int(TVaultExposerOptions(eoAutoApply) | eoAutoRemember);
        const int deferring = remembering | eoDeferInsert;
        QTest::newRow("set, cancel") << remembering << "edit set:Name=cab cancel"
                                     << "aa bb cc";
        // Only the value before the first set may be kept. If the second set stored its own old
        // value, cancel would bring back "cab" and not "aa".
        QTest::newRow("set twice, cancel: the value before the first")
            << remembering << "edit set:Name=cab set:Name=bax cancel"
            << "aa bb cc";
        QTest::newRow("set, post") << remembering << "edit set:Name=cab post"
                                   << "cab bb cc";
        // Two different objects are changed, records 1 and 3, and one revert has to restore both.
        QTest::newRow("posted edits reverted")
            << remembering << "edit set:Name=cab post goto:3 edit set:Name=xx post revert"
            << "aa bb cc";
        QTest::newRow("the same object edited twice, reverted")
            << remembering << "edit set:Name=cab post edit set:Name=bax post revert"
            << "aa bb cc";
        QTest::newRow("closing undoes the edit") << remembering << "edit set:Name=cab close"
                                                 << "aa bb cc";
        QTest::newRow("closing keeps what was posted") << remembering << "edit set:Name=cab post close"
                                                       << "cab bb cc";
        // The new object takes the index of the current record: with the cursor on "bb", "xab"
        // becomes record 2 and "bb" moves to 3.
        QTest::newRow("insert before the current") << remembering << "goto:2 insert set:Name=xab post"
                                                   << "aa xab bb cc";
        QTest::newRow("append") << remembering << "append set:Name=xab post"
                                << "aa bb cc xab";
        QTest::newRow("append, cancel") << remembering << "append set:Name=xab cancel"
                                        << "aa bb cc";
        QTest::newRow("append, revert") << remembering << "append set:Name=xab post revert"
                                        << "aa bb cc";
        // The delete hits "xab", because the cursor stays on the record just posted. The
        // remembered insert and delete must cancel out, or the revert would bring "xab" back.
        QTest::newRow("inserted and deleted: nothing to revert")
            << remembering << "append set:Name=xab post delete revert"
            << "aa bb cc";
        QTest::newRow("delete") << remembering << "goto:2 delete"
                                << "aa cc";
        QTest::newRow("delete, revert: back at its place") << remembering << "goto:2 delete revert"
                                                           << "aa bb cc";
        // The order of undoing shows here. After both deletes only "cc" is left; putting "aa" back
        // at index 0 and then "bb" at index 1 gives "aa bb cc". The other way round, "bb" would
        // land after "cc" and the result would be "aa cc bb".
        QTest::newRow("two deleted, reverted in their places")
            << remembering << "goto:2 delete goto:1 delete revert"
            << "aa bb cc";
        // "cc" left from index 2, but only "bb" remains when the revert starts. An index past the
        // end has to mean the end.
        QTest::newRow("deleted last, content shorter: back at the end")
            << remembering << "last delete goto:1 delete revert"
            << "aa bb cc";
        // The revert has two things to undo for one object: its place in the container and its
        // name.
        QTest::newRow("edited then deleted, reverted with its old value")
            << remembering << "edit set:Name=cab post delete revert"
            << "aa bb cc";
        QTest::newRow("edited and posted twice, deleted, reverted with its first value")
            << remembering << "edit set:Name=cab post edit set:Name=bax post delete revert"
            << "aa bb cc";
        // Code is set for the first time in the second edit, while Name was already remembered in
        // the first. Adding the new field must not replace the old Name: the revert has to give
        // "bb", not "x".
        QTest::newRow("edited twice, a field more the second time, deleted, reverted")
            << remembering << "goto:2 edit set:Name=x post edit set:Code=y set:Name=bax post delete revert"
            << "aa bb cc";
        // Without eoAutoRemember nothing is kept to go back to, so the delete stands and the
        // revert leaves the content alone.
        QTest::newRow("not remembering: revert keeps the content")
            << int(eoAutoApply) << "goto:2 delete revert"
            << "aa cc";
        QTest::newRow("deferred insert, cancel") << deferring << "goto:2 insert set:Name=xab cancel"
                                                 << "aa bb cc";
        // The object joins the container only at the post, yet must still find the place before
        // "bb" where the insert began.
        QTest::newRow("deferred insert goes before the current")
            << deferring << "goto:2 insert set:Name=xab post"
            << "aa xab bb cc";
        QTest::newRow("deferred append goes at the end") << deferring << "goto:2 append set:Name=xab post"
                                                         << "aa bb cc xab";
        QTest::newRow("deferred insert, revert") << deferring << "insert set:Name=xab post revert"
                                                 << "aa bb cc";
    }
    void scripts() {
        QFETCH(int, options);
        QFETCH(QString, script);
        QFETCH(QString, names);
        auto ex = thingsExposer(TVaultExposerOptions(options));
        ex->Open();
        run(*ex, script);
        // The fetched column hides the method of the same name, hence the explicit this.
        QCOMPARE(this->names(), names);
        // No script ends in insert state, so no new object may be left pending.
        QCOMPARE(ex->NewObject(), nullptr);
        // The scripts ending in "close" leave nothing to walk. For the others the dataset must
        // show the same names in the same order as the container, which catches a cursor or record
        // list that was not updated.
        if (ex->Active()) {
            QStringList shown;
            for (ex->First(); !ex->Eof(); ex->Next())
                shown << ex->FieldByName("Name")->AsString();
            QCOMPARE(shown.join(u' '), names);
        }
    }

    // A new object that never joined the content is freed when its insert is cancelled; one that did
    // stays alive in it.
    void deferredCancelFreesTheNewObject() {
        // With eoDeferInsert the new object exists from Insert on, but the container still counts
        // 3 until Post. Cancel therefore has to release it, which the expired weak pointer proves.
        auto ex = thingsExposer(TVaultExposerOptions(eoAutoApply) | eoDeferInsert);
        ex->Open();
        ex->Insert();
        QVERIFY(made.get());
        QCOMPARE(ex->NewObject(), made.get());
        QCOMPARE(box->ContainerByName(QStringLiteral("Items"))->Count(), 3);
        ex->Cancel();
        QVERIFY(made.expired());
        ex->Insert();
        ex->FieldByName("Name")->SetAsString(QStringLiteral("xx"));
        ex->Post();
        QVERIFY(made.get());
        QCOMPARE(ex->FieldByName("Name")->AsString(), QStringLiteral("xx"));
        // The cancel left the cursor on the first record, so the second insert went in before "aa"
        // and is record 1 itself.
        QCOMPARE(ex->RecNo(), 1);
    }

    void disposing_data() {
        QTest::addColumn<int>("options");
        QTest::addColumn<QString>("container");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QString>("items");
        // Remembering without eoAutoApply: a delete takes the object out of the container at once,
        // but its disposal waits for ApplyChanges.
        const int remembering = int(eoAutoRemember);
        QTest::newRow("posting disposes at once") << int(eoAutoApply) << "Items"
                                                  << "goto:2 delete" << QStringList{"dispose bb"} << "aa cc";
        QTest::newRow("without auto-apply: only when applied") << remembering << "Items"
                                                               << "goto:2 delete" << QStringList() << "aa cc";
        QTest::newRow("applied") << remembering << "Items"
                                 << "goto:2 delete apply" << QStringList{"dispose bb"} << "aa cc";
        // Deleting through Links disposes the object itself, so it vanishes from Items as well,
        // though the exposer never showed that container.
        QTest::newRow("a reference disposed") << int(eoAutoApply) << "Links"
                                              << "goto:2 delete" << QStringList{"dispose bb"} << "aa cc";
        QTest::newRow("a reference kept in storage")
            << int(TVaultExposerOptions(eoAutoApply) | eoNotDisposeReferences) << "Links"
            << "goto:2 delete" << QStringList() << "aa bb cc";
        // Remove, unlike Delete, only takes the object out of the exposed container, even without
        // eoNotDisposeReferences.
        QTest::newRow("a reference removed stays in storage")
            << int(eoAutoApply) << "Links"
            << "goto:2 remove" << QStringList() << "aa bb cc";
    }
    void disposing() {
        QFETCH(int, options);
        QFETCH(QString, container);
        QFETCH(QString, script);
        QFETCH(QStringList, log);
        QFETCH(QString, items);
        TVaultContainer* links = box->ContainerByName(QStringLiteral("Links"));
        TVaultContainer* parts = box->ContainerByName(QStringLiteral("Items"));
        for (int i = 0; i < parts->Count(); ++i) {
            // stored objects, which disposing takes out of storage
            auto* thing = static_cast<TExpThing*>(parts->Items(i));
            thing->SetId(thing->Name());
            thing->AddToCache();
            QVERIFY(thing->IsPersistent());
            // Both containers now hold the same three objects, so a row can tell a dropped
            // reference from a disposed object.
            links->Add(thing);
        }
        auto ex = thingsExposer(TVaultExposerOptions(options), container == "Links" ? "Links" : "Items");
        ex->Open();
        run(*ex, script);
        QCOMPARE(TExpThing::Log(), log);
        // The items column always describes the Items container, whichever one was exposed. The
        // exposed one must end as "aa cc" in each row, which the next check tests.
        QCOMPARE(names(), items);
        QCOMPARE(names(container == "Links" ? "Links" : "Items"), QStringLiteral("aa cc"));
    }

    // Values the object derives from a field show at once, and every control hears of them.
    void derivedValuesAppearAfterAWrite() {
        TVaultPtr<TQXTeam> team = Make<TQXTeam>();
        AddPlayer(team.get(), QStringLiteral("P1"), QStringLiteral("Anna"));
        TTestExposer ex(team.get());
        ex.SetContainerName(QStringLiteral("Players"));
        ex.SetMode(TVaultAccessMode::amContent);
        TDataSource source;
        source.SetDataSet(&ex);
        QList<TField*> told;
        source.OnDataChange = [&told](TDataSource*, TField* field) { told << field; };
        ex.Open();
        ex.Edit();
        // Drops the notices caused by Open and Edit, so that what follows comes from the write
        // alone.
        told.clear();
        ex.FieldByName("OK_T2")->SetAsInteger(2);
        // Two OK_T2 give 4 points. The total was never set through the exposer, so the record must
        // have been read again from the player after the write.
        QCOMPARE(ex.FieldByName("Total_Points")->AsInteger(), 4);
        // Both notices are needed: one without a field, for controls showing derived values, and
        // one naming the field that was set.
        QVERIFY(told.contains(nullptr));
        QVERIFY(told.contains(ex.FieldByName("OK_T2")));
        ex.Cancel();
        QCOMPARE(ex.FieldByName("Total_Points")->AsInteger(), 0);
    }

    // Posting writes back only the fields this edit set: a longer value than its field holds survives
    // the post of another field, and a setter with side effects does not run again for nothing.
    void postWritesBackOnlyWhatWasSet() {
        TVaultPtr<TQXTeam> team = Make<TQXTeam>();
        TQXPlayer* player = AddPlayer(team.get(), QStringLiteral("P1"), QStringLiteral("Alexandra"));
        TTestExposer ex(team.get());
        ex.SetContainerName(QStringLiteral("Players"));
        ex.SetMode(TVaultAccessMode::amContent);
        // A field of 5 characters shows "Alexandra" as "Alexa". If Post wrote back each field of
        // the record, the player would be left with the cut name.
        ex.AddField<TStringField>(QStringLiteral("PlayerName"))->SetSize(5);
        ex.AddField<TIntegerField>(QStringLiteral("Number"));
        ex.Open();
        QCOMPARE(ex.FieldByName("PlayerName")->AsString(), QStringLiteral("Alexa"));
        ex.Edit();
        ex.FieldByName("Number")->SetAsInteger(12);
        ex.Post();
        QCOMPARE(player->PlayerName(), QStringLiteral("Alexandra"));
        QCOMPARE(player->Number(), 12);

        auto things = thingsExposer(eoAutoApply);
        things->Open();
        auto* first = static_cast<TExpThing*>(things->CurrentObject());
        things->Edit();
        things->FieldByName("Name")->SetAsString(QStringLiteral("cab"));
        things->Post();
        QCOMPARE(first->counterSets, 0);
        things->Edit();
        things->FieldByName("Counter")->SetAsInteger(5);
        // The setter has already run before Post, since setting the field writes into the object
        // at once.
        QCOMPARE(first->counterSets, 1);
        things->Post();
        QCOMPARE(first->counter, 5);
    }

    // Cancel restores what the property held before, also an empty text; a plain member has no
    // attribute to copy, so its old value is kept as a value.
    void cancelRestoresEmptyValues() {
        auto ex = thingsExposer(eoAutoApply);
        ex->Open();
        auto* first = static_cast<TExpThing*>(ex->CurrentObject());
        ex->Edit();
        ex->FieldByName("Label")->SetAsString(QStringLiteral("label"));
        ex->FieldByName("Code")->SetAsString(QStringLiteral("code"));
        QCOMPARE(first->label, QStringLiteral("label"));
        QVERIFY(ex->IsChanged());
        // One old value is held for each field set, Label and Code, so that Cancel can put both
        // back.
        QCOMPARE(ex->RecordBuffer()->FieldBufferCount(), 2);
        ex->Cancel();
        QCOMPARE(first->label, QString());
        QCOMPARE(attr(first, "Code")->AsString(), QString());
        QCOMPARE(ex->RecordBuffer(), nullptr);
        QVERIFY(!ex->IsChanged());
    }

    // A write the property refuses names the value and the field; the record keeps the new value.
    void writeErrors() {
        auto ex = thingsExposer(eoAutoApply);
        ex->Open();
        ex->Edit();
        // The setter's exception is wrapped in a message, but the record is not rolled back: the
        // field goes on showing -1 although the property refused it.
        QCOMPARE(messageOf([&] { ex->FieldByName("Fragile")->SetAsInteger(-1); }),
                 QStringLiteral("Error writing value '-1' to field Fragile: no negatives"));
        QCOMPARE(ex->FieldByName("Fragile")->AsInteger(), -1);
        bool write = false;
        ex->OnFieldError = [&write](TVaultCustomExposer*, const std::exception_ptr&, TField*, const QVariant&,
                                    bool isWrite, bool& handled) {
            // Setting handled swallows the error, so the next write of -2 raises nothing; the flag
            // shows that the handler was told of a write and not a read.
            write = isWrite;
            handled = true;
        };
        ex->FieldByName("Fragile")->SetAsInteger(-2);
        QVERIFY(write);
        ex->Cancel();
    }

    // A memo is read and written in place; its old content returns on cancel, also after a stream
    // opened for writing started it empty.
    void memoReadAndWrittenInPlace() {
        auto* first = static_cast<TExpThing*>(box->ContainerByName(QStringLiteral("Items"))->Items(0));
        attr(first, "Notes")->SetAsString(QStringLiteral("old notes"));
        auto ex = thingsExposer(eoAutoApply);
        ex->Open();
        TField* notes = ex->FieldByName("Notes");
        QCOMPARE(notes->AsString(), QStringLiteral("old notes"));
        {
            std::unique_ptr<QIODevice> reading = ex->CreateBlobStream(notes, bmRead);
            // "old notes" is 9 bytes long; seeking to 4 skips "old " and leaves "notes".
            QCOMPARE(reading->size(), qint64(9));
            reading->seek(4);
            QCOMPARE(reading->readAll(), QByteArray("notes"));
        }
        // The refusal comes when the stream is created, before anything could be written to the
        // memo.
        QCOMPARE(messageOf([&] { ex->CreateBlobStream(notes, bmWrite); }),
                 QStringLiteral("exTest: Dataset not in edit or insert mode"));

        ex->Edit();
        notes->SetAsString(QStringLiteral("new"));
        QCOMPARE(attr(first, "Notes")->AsString(), QStringLiteral("new"));
        ex->Cancel();
        QCOMPARE(attr(first, "Notes")->AsString(), QStringLiteral("old notes"));

        ex->Edit();
        {
            std::unique_ptr<QIODevice> writing = ex->CreateBlobStream(notes, bmWrite);
            // Opening for writing empties the memo, so the old text has to be kept by then for the
            // cancel below to restore it.
            QCOMPARE(writing->size(), qint64(0));
            writing->write("written");
            // Either answer to a negative position is accepted, a refusal or a stop at 0.
            QVERIFY(!writing->seek(-5) || writing->pos() == 0);
        }
        QCOMPARE(notes->AsString(), QStringLiteral("written"));
        QVERIFY(ex->Modified());
        ex->Cancel();
        QCOMPARE(attr(first, "Notes")->AsString(), QStringLiteral("old notes"));
        QCOMPARE(notes->AsString(), QStringLiteral("old notes"));
    }

    // In a sorted view a posted record moves to its place and the cursor goes with it; a revert puts
    // it back in order.
    void postedRecordKeepsTheOrder() {
        auto ex = thingsExposer(TVaultExposerOptions(eoAutoApply) | eoAutoRemember);
        // The comparer's sign decides the order, here by name. It is set before sorting is
        // switched on and before Open, so the first view is already sorted.
        ex->SetOnCompare([](TVaultAccessor*, TObject* a, TObject* b, int& compare) {
            compare = static_cast<TExpThing*>(a)->Name().compare(static_cast<TExpThing*>(b)->Name());
        });
        ex->SetSorted(true);
        ex->Open();
        run(*ex, QStringLiteral("edit set:Name=xa post"));
        // "xa" sorts behind "bb" and "cc", so the posted record moves from 1 to 3 and the cursor
        // follows the object instead of staying at record 1.
        QCOMPARE(ex->RecNo(), 3);
        QCOMPARE(ex->FieldByName("Name")->AsString(), QStringLiteral("xa"));
        QStringList shown;
        for (ex->First(); !ex->Eof(); ex->Next())
            shown << ex->FieldByName("Name")->AsString();
        QCOMPARE(shown, (QStringList{"bb", "cc", "xa"}));
        ex->Revert();
        ex->First();
        QCOMPARE(ex->FieldByName("Name")->AsString(), QStringLiteral("aa"));
    }

    // Remembered changes make the exposer changed until they are applied or reverted; applying keeps
    // them, and remembering goes on.
    void applyKeepsTheChanges() {
        auto ex = thingsExposer(TVaultExposerOptions(eoAutoApply) | eoAutoRemember);
        ex->Open();
        QVERIFY(ex->IsRemembering());
        run(*ex, QStringLiteral("edit set:Name=cab post"));
        QVERIFY(ex->IsChanged());
        ex->ApplyChanges();
        QVERIFY(!ex->IsChanged());
        QCOMPARE(ex->ContentBuffer(), nullptr);
        // Only "bax" is taken back. "cab" was applied earlier and is now the state a revert
        // returns to, so the names end as "cab bb cc".
        run(*ex, QStringLiteral("goto:2 edit set:Name=bax post revert"));
        QCOMPARE(names(), QStringLiteral("cab bb cc"));
        QVERIFY(ex->IsRemembering());
    }
};

// The test class is declared in a .cpp file, so its generated moc code has to be included after it
// for Q_OBJECT to link.
QTEST_MAIN(TestVaultExposerEditing)
#include "tst_VaultExposerEditing.moc"
