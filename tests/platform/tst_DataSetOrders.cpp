/*
 * Records what runs during a dataset operation and compares it, entry by entry, with the expected
 * order; further slots check what is left after a refused or failed insert or post. Hooks, events
 * and the attached link write to one list, ds.Trace, so their relative order can be seen. A slot
 * that compares the trace prepares the dataset first, clears Trace, then runs the one operation
 * under test. orders takes its cases from orders_data, and postErrorActions from
 * postErrorActions_data.
 */
#include "TraceDataSet.h"
#include "platform/Exceptions.h"

#include <QHash>
#include <QTest>

#include <functional>

namespace {

// A library's string field class.
class TLibraryStringField : public TStringField {
    Q_OBJECT
};

// A subclass adding steps of its own to the event hooks and giving its own field class, as the
// exposers do.
class THookedDataSet : public TTraceDataSet {
public:
    // Closes while this class is still whole: once its destructor has finished, virtual calls no
    // longer reach the overrides below.
    ~THookedDataSet() override { Close(); }

protected:
    // The extra step comes after the inherited one, so it lands between BeforeCancel and
    // InternalCancel.
    void DoBeforeCancel() override {
        TTraceDataSet::DoBeforeCancel();
        Trace << "CancelRecordBuffer";
    }
    // Here the extra step comes first, so it is done by the time an AfterDelete handler runs.
    void DoAfterDelete() override {
        Trace << "ForgetRemoved";
        TTraceDataSet::DoAfterDelete();
    }
    // Replaces string fields alone; other types, such as that of Id, keep the inherited class.
    std::unique_ptr<TField> CreateFieldOfType(TFieldType type) override {
        if (type == ftString) return std::make_unique<TLibraryStringField>();
        return TTraceDataSet::CreateFieldOfType(type);
    }
};

} // namespace

// The order in which an operation runs the subclass's hooks, the dataset's events and the links:
// subclasses (the exposers over objects) rely on it.
class TestDataSetOrders : public QObject {
    Q_OBJECT
private slots:
    // The operation name picks both the preparation and the call in orders, so a new row needs an
    // entry in the operations table there too.
    void orders_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("expected");
        // Links hear ActiveChanged(1) before a record has been read; DataSetChanged tells them
        // once the first one is loaded.
        QTest::newRow("open") << "open"
                              << QStringList{"BeforeOpen",       "InternalOpen",  "InternalInitFieldDefs",
                                             "ActiveChanged(1)", "InternalFirst", "GetRecord",
                                             "DataSetChanged",   "AfterOpen",     "AfterScroll"};
        // OnNewRecord comes after the record was initialised and before DataSetChanged, so values
        // set by its handler are in place when links are told to show the record.
        QTest::newRow("insert") << "insert"
                                << QStringList{"CheckBrowseMode",    "BeforeInsert",   "BeforeScroll",
                                               "InternalInitRecord", "InternalInsert", "EditingChanged(1)",
                                               "OnNewRecord",        "DataSetChanged", "AfterInsert",
                                               "AfterScroll"};
        // The cursor stays on its record, so there are no scroll events. The empty parentheses of
        // RecordChanged() stand for no particular field, unlike RecordChanged(Name) below.
        QTest::newRow("edit") << "edit" << QStringList{"CheckBrowseMode",   "BeforeEdit",      "InternalEdit",
                                                       "EditingChanged(1)", "RecordChanged()", "AfterEdit"};
        // OnValidate runs while the old value still stands; OnChange runs after the value is
        // stored and the links were told.
        QTest::newRow("set field") << "set field"
                                   << QStringList{"OnValidate(Name)", "SetFieldData(Name)",
                                                  "RecordChanged(Name)", "OnChange(Name)"};
        // UpdateData comes first, so that links can hand over their pending input before
        // BeforePost and the store. GetRecord then reads the record back.
        QTest::newRow("post") << "post" << QStringList{"UpdateData",     "CheckBrowseMode",   "BeforePost",
                                                       "InternalPost",   "EditingChanged(0)", "GetRecord",
                                                       "DataSetChanged", "AfterPost"};
        QTest::newRow("cancel") << "cancel"
                                << QStringList{"CheckBrowseMode",   "BeforeCancel", "InternalCancel",
                                               "EditingChanged(0)", "GetRecord",    "DataSetChanged",
                                               "AfterCancel"};
        // The neighbouring record is already loaded when AfterDelete and AfterScroll run, so their
        // handlers see that one and not the deleted one.
        QTest::newRow("delete") << "delete"
                                << QStringList{"CheckBrowseMode", "BeforeDelete", "BeforeScroll",
                                               "InternalDelete",  "GetRecord",    "DataSetChanged",
                                               "AfterDelete",     "AfterScroll"};
        // A plain step sends links DataSetScrolled with the distance instead of DataSetChanged.
        QTest::newRow("next") << "next"
                              << QStringList{"CheckBrowseMode", "BeforeScroll", "GetRecord",
                                             "DataSetScrolled(1)", "AfterScroll"};
        QTest::newRow("refresh") << "refresh"
                                 << QStringList{"CheckBrowseMode", "BeforeRefresh",  "InternalRefresh",
                                                "GetRecord",       "DataSetChanged", "AfterRefresh"};
        // Links are told before InternalClose runs, the reverse of opening, where InternalOpen
        // comes before ActiveChanged(1).
        QTest::newRow("close") << "close"
                               << QStringList{"BeforeClose", "ActiveChanged(0)", "InternalClose",
                                              "AfterClose"};
    }
    void orders() {
        QFETCH(QString, operation);
        QFETCH(QStringList, expected);
        // Declared before the source and the link because locals are destroyed in reverse order,
        // and the source holds the address of this dataset.
        TTraceDataSet ds;
        DefinePlayers(ds);
        ds.TraceEvents();
        TDataSource source;
        source.SetDataSet(&ds);
        TTraceLink link(ds.Trace);
        link.SetDataSource(&source);
        if (operation != "open") {
            ds.Open();
            ds.TraceFieldEvents();
        }
        // These three need edit mode. Post and cancel also need a changed field, while for "set
        // field" the change is the operation being measured.
        if (operation == "set field" || operation == "post" || operation == "cancel") {
            ds.Edit();
            if (operation != "set field") ds.FieldByName("Name")->SetAsString("Zed");
        }
        ds.Trace.clear();

        const QHash<QString, std::function<void()>> operations{
            {"open", [&] { ds.Open(); }},
            {"insert", [&] { ds.Insert(); }},
            {"edit", [&] { ds.Edit(); }},
            {"set field", [&] { ds.FieldByName("Name")->SetAsString("Zed"); }},
            {"post", [&] { ds.Post(); }},
            {"cancel", [&] { ds.Cancel(); }},
            {"delete", [&] { ds.Delete(); }},
            {"next", [&] { ds.Next(); }},
            {"refresh", [&] { ds.Refresh(); }},
            {"close", [&] { ds.Close(); }},
        };
        // value() would return an empty std::function for an unknown name, and calling that
        // throws; this check fails with a clearer message.
        QVERIFY(operations.contains(operation));
        operations.value(operation)();
        QCOMPARE(ds.Trace, expected);
    }

    void subclassHooks() {
        THookedDataSet ds;
        DefinePlayers(ds);
        ds.TraceEvents();
        // With GetRecord entries off and no link attached, the lists below hold just hooks and
        // events.
        ds.TraceGetRecord = false;
        ds.Open();
        // qobject_cast tells the two field classes apart because TLibraryStringField has its own
        // Q_OBJECT.
        QVERIFY(qobject_cast<TLibraryStringField*>(ds.FieldByName("Name")));
        QVERIFY(!qobject_cast<TLibraryStringField*>(ds.FieldByName("Id")));
        ds.Edit();
        ds.Trace.clear();
        ds.Cancel();
        QCOMPARE(ds.Trace,
                 (QStringList{"BeforeCancel", "CancelRecordBuffer", "InternalCancel", "AfterCancel"}));
        ds.Trace.clear();
        ds.Delete();
        QCOMPARE(ds.Trace, (QStringList{"BeforeDelete", "BeforeScroll", "InternalDelete", "ForgetRemoved",
                                        "AfterDelete", "AfterScroll"}));
    }

    // Post checks the required fields after BeforePost and before InternalPost; the record stays in
    // insert mode with what was typed.
    void requiredFieldStopsPost() {
        TTraceDataSet ds;
        DefinePlayers(ds);
        ds.TraceEvents();
        ds.Open();
        ds.Insert();
        ds.FieldByName("Name")->SetAsString("New");
        ds.Trace.clear();
        try {
            ds.Post();
            QFAIL("posted without Id");
        } catch (const EDatabaseError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Field 'Id' must have a value"));
        }
        // InternalPost is absent, so nothing was stored and there are still 3 rows.
        QCOMPARE(ds.Trace, QStringList{"BeforePost"});
        QCOMPARE(ds.State(), dsInsert);
        QCOMPARE(ds.FieldByName("Name")->AsString(), QStringLiteral("New"));
        QCOMPARE(int(ds.Rows.size()), 3);
        // an empty text is no value either
        ds.FieldByName("Name")->SetRequired(true);
        // Id is filled now, so the next refusal can come from the empty Name alone. The same
        // insert goes on through both refusals and ends as the fourth row.
        ds.FieldByName("Id")->SetAsInteger(4);
        ds.FieldByName("Name")->SetAsString("");
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds.Post());
        ds.FieldByName("Name")->SetAsString("New");
        ds.Post();
        QCOMPARE(int(ds.Rows.size()), 4);
    }

    // An EAbort from BeforeInsert ends the insert silently before anything moved; a read-only
    // dataset refuses before any event.
    void insertRefused() {
        TTraceDataSet ds;
        DefinePlayers(ds);
        ds.TraceEvents();
        ds.Open();
        // Takes the place of the handler set by TraceEvents, so it has to write the trace entry
        // itself.
        ds.BeforeInsert = [&](TDataSet*) {
            ds.Trace << "BeforeInsert";
            throw EAbort(QString());
        };
        ds.Trace.clear();
        // The abort still reaches the caller as an exception; code that calls Insert must expect
        // EAbort.
        QVERIFY_THROWS_EXCEPTION(EAbort, ds.Insert());
        QCOMPARE(ds.Trace, QStringList{"BeforeInsert"});
        QCOMPARE(ds.State(), dsBrowse);
        QCOMPARE(ds.FieldByName("Name")->AsString(), QStringLiteral("Ann"));

        ds.ReadOnlyData = true;
        ds.Trace.clear();
        try {
            ds.Insert();
            QFAIL("inserted into a read-only dataset");
        } catch (const EDatabaseError& e) {
            QCOMPARE(e.Message(), QStringLiteral("exPlayers: Cannot modify a read-only dataset"));
        }
        // The throwing handler is still attached and would have left an entry, so an empty trace
        // shows that the refusal came before it.
        QVERIFY(ds.Trace.isEmpty());
    }

    // OnPostError decides after a failed InternalPost: retry runs it again, abort ends silently,
    // fail raises the error; the record stays in edit mode with its changes unless it was stored.
    void postErrorActions_data() {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("internalPosts");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("state");
        // Two calls: the first fails, the second stores the record.
        QTest::newRow("retry") << int(daRetry) << 2 << "" << int(dsBrowse);
        QTest::newRow("abort") << int(daAbort) << 1 << "EAbort" << int(dsEdit);
        QTest::newRow("fail") << int(daFail) << 1 << "exPlayers: Key violation" << int(dsEdit);
    }
    void postErrorActions() {
        QFETCH(int, action);
        QFETCH(int, internalPosts);
        QFETCH(QString, error);
        QFETCH(int, state);
        TTraceDataSet ds;
        DefinePlayers(ds);
        ds.Open();
        ds.OnPostError = [&](TDataSet*, const EDatabaseError&, TDataAction& answer) {
            answer = TDataAction(action);
        };
        ds.Edit();
        ds.FieldByName("Points")->SetAsInteger(99);
        // One failure is enough: a retry then succeeds, and the other two answers stop after the
        // first call.
        ds.FailingPosts = 1;
        ds.Trace.clear();
        QString raised;
        try {
            ds.Post();
        } catch (const EAbort&) {
            raised = "EAbort";
        } catch (const EDatabaseError& e) {
            raised = e.Message();
        }
        QCOMPARE(raised, error);
        QCOMPARE(ds.Trace.count("InternalPost"), internalPosts);
        QCOMPARE(int(ds.State()), state);
        QCOMPARE(ds.FieldByName("Points")->AsInteger(), 99);
        // The field reads 99 in all three cases, but the stored row has it after the retry alone;
        // after abort or fail it still holds 10.
        QCOMPARE(ds.Rows[0].Values[2], QVariant(state == dsBrowse ? 99 : 10));
    }

    // Insert puts the new record before the current one, Append at the end; cancelling an insert
    // comes back to the record that was current.
    void insertPositions() {
        TTraceDataSet ds;
        DefinePlayers(ds);
        ds.Open();
        ds.Next();
        ds.Insert();
        ds.FieldByName("Id")->SetAsInteger(9);
        ds.Post();
        // Rows counts from 0 and RecNo from 1, so the row inserted before Bob is Rows[1] and
        // record 2.
        QCOMPARE(ds.Rows[1].Values[0], QVariant(9));
        QCOMPARE(ds.RecNo(), 2);
        QCOMPARE(ds.FieldByName("Id")->AsInteger(), 9);

        ds.Append();
        ds.FieldByName("Id")->SetAsInteger(10);
        ds.Post();
        QCOMPARE(ds.Rows.back().Values[0], QVariant(10));
        QCOMPARE(ds.RecNo(), 5);

        // The Ids now run 1, 9, 2, 3, 10. The cancelled insert starts on record 2, so it must come
        // back to Id 9 and leave 5 rows.
        ds.First();
        ds.Next();
        ds.Insert();
        ds.Cancel();
        QCOMPARE(ds.RecNo(), 2);
        QCOMPARE(ds.FieldByName("Id")->AsInteger(), 9);
        QCOMPARE(int(ds.Rows.size()), 5);
    }

    // Moving with pending changes posts them when the record was modified, else cancels.
    void moveWithPendingEdit() {
        TTraceDataSet ds;
        DefinePlayers(ds);
        ds.Open();
        ds.Edit();
        ds.FieldByName("Points")->SetAsInteger(11);
        // Points was changed, so this step stores 11 in the first row before it moves.
        ds.Next();
        QCOMPARE(ds.Rows[0].Values[2], QVariant(11));
        QCOMPARE(ds.State(), dsBrowse);
        ds.Insert();
        // No field was set in the new record, so it is dropped. Posting it would have failed on
        // the required Id.
        ds.Next();
        QCOMPARE(int(ds.Rows.size()), 3);
    }
};

QTEST_GUILESS_MAIN(TestDataSetOrders)
#include "tst_DataSetOrders.moc"
