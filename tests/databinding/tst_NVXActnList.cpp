/*
 * Exercises the action classes that act on datasets, plus the general actions, through Qt Test. A
 * typical test opens a client dataset with FillPlayers, puts a TNVDataSource over it, gives that
 * source to an action, then moves or changes the dataset and checks whether the action became
 * enabled and what Execute did. The dataset's own events carry state to the actions, so no test
 * asks for an update. The expected names and points rest on the records FillPlayers supplies: Cid,
 * Ann, Bob and dan in that order, with the cursor starting on Cid.
 */
#include "ActionForm.h"
#include "common/ErrorRecorder.h"
#include "common/ScriptedDialogs.h"
#include "controls/base/NVXModalResult.h"
#include "core/NVMultiLanguage.h"
#include "databinding/actions/NVXActnList.h"
#include "platform/Exceptions.h"
#include "platform/db/DataPacket.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(TUpdateStatus)

// A control that publishes its data source as a typed property, as the data-aware controls do.
class TBoundEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(TDataSource* DataSource READ DataSource)
public:
    // The parent deletes the widget; the source is borrowed and has to outlive it.
    TBoundEdit(TDataSource* source, QWidget* parent) : QLineEdit(parent), m_source(source) {}
    // Read through the meta-object as a TDataSource pointer, which is why the property is declared
    // with that exact type and not as a plain QObject.
    TDataSource* DataSource() const { return m_source; }

private:
    TDataSource* m_source;
};

namespace {

// The record actions, each on the same data source, named after their class.
struct TRecordActions {
    // The order of these calls fixes the order of the names from Enabled(), so expected lists in
    // the tests must follow it.
    explicit TRecordActions(TDataSource* source) {
        add<TNVDataSetFirst>("First");
        add<TNVDataSetPrior>("Prior");
        add<TNVDataSetNext>("Next");
        add<TNVDataSetLast>("Last");
        add<TNVDataSetRefresh>("Refresh");
        add<TNVDataSetInsert>("Insert");
        add<TNVDataSetDelete>("Delete");
        add<TNVDataSetEdit>("Edit");
        add<TNVDataSetPost>("Post");
        add<TNVDataSetCancel>("Cancel");
        add<TNVDataSetSearch>("Search");
        // Binding an explicit source keeps the focused widget out of the result, so these actions
        // can be tested without a visible window.
        for (TDataSetAction* action : all)
            action->SetDataSource(source);
    }
    // The actions have no QObject parent, so this struct is their one owner.
    ~TRecordActions() { qDeleteAll(all); }
    // A copy would hold the same pointers and delete the actions a second time.
    TRecordActions(const TRecordActions&) = delete;
    TRecordActions& operator=(const TRecordActions&) = delete;

    // Names of the enabled actions in the order they were added, not sorted.
    QStringList Enabled() const {
        QStringList names;
        for (const TDataSetAction* action : all)
            if (action->isEnabled()) names << action->objectName();
        return names;
    }
    // A must derive from TDataSetAction and be default constructible. The object name set here is
    // what Enabled() reports and what the tests look actions up by.
    template <class A> void add(const char* name) {
        auto* action = new A;
        action->setObjectName(QLatin1String(name));
        all << action;
    }

    QList<TDataSetAction*> all;
};

// Changes the points of the current record and posts them: one entry more in the change log.
void ChangePoints(TClientDataSet& cds, int points) {
    // The dataset must be in edit state before a field accepts a value, and the change counts as
    // pending once Post has run. The cursor stays on the changed record.
    cds.Edit();
    cds.FieldByName(QStringLiteral("Points"))->SetValue(points);
    cds.Post();
}

// Reads whichever record the cursor is on, so it serves to show where a navigation action has
// landed.
QString CurrentName(const TDataSet& dataSet) {
    return dataSet.FieldByName(QStringLiteral("Name"))->AsString();
}

} // namespace

// Qt Test calls the private slots as tests in the order declared. A slot ending in _data is not a
// test: it fills the table for the slot of the same name, which then runs once per row.
class tst_NVXActnList : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests. Later checks compare literal English texts, such as the rollback
    // question, so the language must be fixed first.
    void initTestCase() { NVMultiLanguage::SetCurrentLanguage(mlEnglish); }

    void generalActionHint_data();
    void generalActionHint();
    void generalActionRunsBetweenTheTracePoints();

    void enablingFollowsTheDataSet_data();
    void enablingFollowsTheDataSet();
    void theDataSourceGoingAwayDisablesTheActions();
    void navigationAndEditingWork();
    void editingActionsRunBeforeExecuteFirst();

    void theTargetFollowsTheFocus();
    void aTypedDataSourcePropertyIsFound();
    void triggeringReportsTheError();

    void searchWithoutTheDialogOnlySetsFound_data();
    void searchWithoutTheDialogOnlySetsFound();

    void pendingChangesEnableApplyAndCancel_data();
    void pendingChangesEnableApplyAndCancel();
    void allDataSetsConcernsTheOwnersClientDataSets();
    void cancelUpdatesOnlyOnYes_data();
    void cancelUpdatesOnlyOnYes();
    void saveToFileChoosesTheFormByName_data();
    void saveToFileChoosesTheFormByName();
    void saveToFileWithoutAName();
};

// The column names and types must agree with the QFETCH calls in the test, as they are matched at
// run time.
void tst_NVXActnList::generalActionHint_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("shown");
    QTest::newRow("caption and description") << "Store"
                                             << "data"
                                             << ""
                                             << "Store data";
    QTest::newRow("caption alone") << "Store"
                                   << ""
                                   << ""
                                   << "Store";
    QTest::newRow("own hint wins") << "Store"
                                   << "data"
                                   << "Keep it"
                                   << "Keep it";
}

void tst_NVXActnList::generalActionHint() {
    QFETCH(QString, caption);
    QFETCH(QString, description);
    QFETCH(QString, hint);
    QFETCH(QString, shown);
    TNVStore action;
    // The hint goes in before caption and description, so the last row also shows that later
    // setters leave an explicit hint alone. Without one the two parts are joined with a space:
    // Store and data give "Store data".
    action.SetHint(hint);
    action.setText(caption);
    action.SetDescription(description);
    QCOMPARE(action.Hint(), shown);
    // Reads the hint by name through the meta-object too, as code knowing just a QObject would.
    QCOMPARE(action.property("Hint").toString(), shown);
    QCOMPARE(action.toolTip(), shown);
    QCOMPARE(action.statusTip(), shown);
}

void tst_NVXActnList::generalActionRunsBetweenTheTracePoints() {
    QStringList trace;
    // SetTraceHandler returns the handler it replaces; it is kept so that the process-wide setting
    // can be put back at the end.
    const NVDB::TTraceHandler previous = NVDB::SetTraceHandler([&trace](NVDB::TTracePoint point) {
        trace << (point == NVDB::TTracePoint::Begin ? "begin"
                  : point == NVDB::TTracePoint::End ? "end"
                                                    : "flush");
    });
    TNVCreate action;
    bool fail = false;
    action.OnExecute = [&trace, &fail](TNVAction*) {
        trace << "run";
        if (fail) throw Exception(QStringLiteral("no game open"));
    };
    QVERIFY(action.Execute());
    QCOMPARE(trace, (QStringList{"begin", "run", "end"}));

    // a failing run is reported and the end still marked
    trace.clear();
    fail = true;
    {
        TErrorRecorder errors;
        // Execute still returns true when the handler throws: the result tells that the action
        // ran, and the error goes to the recorder instead of the caller.
        QVERIFY(action.Execute());
        QCOMPARE(errors.Messages(), QStringList{"no game open"});
    }
    QCOMPARE(trace, (QStringList{"begin", "run", "end"}));

    // a disabled action runs nothing
    trace.clear();
    action.setEnabled(false);
    // False means the action was not run at all. Not even the begin point is traced.
    QVERIFY(!action.Execute());
    QVERIFY(trace.isEmpty());
    NVDB::SetTraceHandler(previous);
}

void tst_NVXActnList::enablingFollowsTheDataSet_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("enabled");
    // Actions available in browse state whatever the position. It is appended after the navigation
    // names, which matches the order in which TRecordActions adds them.
    const QStringList browsing{"Refresh", "Insert", "Delete", "Edit", "Search"};
    QTest::newRow("first record") << "first" << QStringList{"Next", "Last"} + browsing;
    QTest::newRow("middle record") << "middle" << QStringList{"First", "Prior", "Next", "Last"} + browsing;
    QTest::newRow("last record") << "last" << QStringList{"First", "Prior"} + browsing;
    // The cursor is on the second of four records, so all four moves stay possible. Insert, Edit
    // and Search drop out while editing, and Post and Cancel come in.
    QTest::newRow("editing") << "edit" << QStringList{"First",   "Prior",  "Next", "Last",
                                                      "Refresh", "Delete", "Post", "Cancel"};
    // With no record there is nothing to move to or delete, yet Insert and Edit stay enabled.
    QTest::newRow("empty") << "empty" << QStringList{"Refresh", "Insert", "Edit", "Search"};
    QTest::newRow("closed") << "closed" << QStringList{};
}

void tst_NVXActnList::enablingFollowsTheDataSet() {
    QFETCH(QString, setup);
    TClientDataSet cds;
    FillPlayers(cds);
    TNVDataSource source;
    source.SetDataSet(&cds);
    // Bound before the dataset is moved, so the enabled state checked below has to come from
    // events and not from the moment of binding.
    TRecordActions actions(&source);
    // no update is asked for: the dataset's own events re-enable the actions
    if (setup == "middle" || setup == "edit") cds.Next();
    if (setup == "last") cds.Last();
    if (setup == "edit") cds.Edit();
    if (setup == "empty") cds.EmptyDataSet();
    if (setup == "closed") cds.Close();
    QTEST(actions.Enabled(), "enabled");
}

void tst_NVXActnList::theDataSourceGoingAwayDisablesTheActions() {
    TClientDataSet cds;
    FillPlayers(cds);
    // Held by pointer so that it can be destroyed in mid-test while the dataset and the actions
    // live on.
    auto source = std::make_unique<TNVDataSource>();
    source->SetDataSet(&cds);
    TRecordActions actions(source.get());
    QVERIFY(!actions.Enabled().isEmpty());
    // The actions must notice the destruction themselves and drop their pointer; the Execute calls
    // below would otherwise reach a dead object.
    source.reset();
    QCOMPARE(actions.Enabled(), QStringList());
    for (TDataSetAction* action : actions.all)
        QVERIFY(!action->Execute());
}

void tst_NVXActnList::navigationAndEditingWork() {
    TClientDataSet cds;
    FillPlayers(cds);
    TNVDataSource source;
    source.SetDataSet(&cds);
    TRecordActions actions(&source);
    // Finds the action by object name and passes on the result of Execute, which is false when the
    // action is disabled.
    const auto run = [&actions](const QString& name) {
        for (TDataSetAction* action : actions.all)
            if (action->objectName() == name) return action->Execute();
        return false;
    };
    QVERIFY(run("Last"));
    QCOMPARE(CurrentName(cds), QStringLiteral("dan"));
    QVERIFY(!run("Next")); // disabled at the end: nothing runs
    QVERIFY(run("Prior"));
    QCOMPARE(CurrentName(cds), QStringLiteral("Bob"));
    QVERIFY(run("First"));
    QCOMPARE(CurrentName(cds), QStringLiteral("Cid"));
    QVERIFY(run("Edit"));
    cds.FieldByName(QStringLiteral("Name"))->SetValue(QStringLiteral("Cyd"));
    // Cancel must discard the typed value, so the name reads Cid again. The same edit is then
    // repeated with Post, where Cyd stays.
    QVERIFY(run("Cancel"));
    QCOMPARE(CurrentName(cds), QStringLiteral("Cid"));
    QVERIFY(run("Edit"));
    cds.FieldByName(QStringLiteral("Name"))->SetValue(QStringLiteral("Cyd"));
    QVERIFY(run("Post"));
    QCOMPARE(Names(cds), (QStringList{"Cyd", "Ann", "Bob", "dan"}));
    // Post left the cursor on the edited first record, so Cyd is the one that goes.
    QVERIFY(run("Delete"));
    QCOMPARE(Names(cds), (QStringList{"Ann", "Bob", "dan"}));
}

void tst_NVXActnList::editingActionsRunBeforeExecuteFirst() {
    TClientDataSet cds;
    FillPlayers(cds);
    TNVDataSource source;
    source.SetDataSet(&cds);
    TNVDataSetInsert insert;
    insert.SetDataSource(&source);
    QStringList calls;
    // Checks made in a lambda return from the lambda alone when they fail; the test function
    // carries on, already marked as failed.
    insert.BeforeExecute = [&calls, &source, &cds](TDataSetAction* sender, TDataSource* target) {
        QVERIFY(qobject_cast<TNVDataSetInsert*>(sender));
        QCOMPARE(target, &source);
        // Recording the state proves the order: dsBrowse here means the hook ran before the insert
        // took the dataset out of browsing.
        calls << QStringLiteral("before in state %1").arg(cds.State());
    };

    // inserting puts the new record before the current one, appending at the end
    cds.Next();
    QVERIFY(insert.Execute());
    QCOMPARE(calls, QStringList{QStringLiteral("before in state %1").arg(dsBrowse)});
    cds.FieldByName(QStringLiteral("Id"))->SetValue(5);
    cds.FieldByName(QStringLiteral("Name"))->SetValue(QStringLiteral("Eve"));
    cds.Post();
    QCOMPARE(Names(cds), (QStringList{"Cid", "Eve", "Ann", "Bob", "dan"}));
    insert.SetAppendRecord(true);
    // Starting from the first record shows that appending ignores the cursor: Flo still ends up
    // last.
    cds.First();
    QVERIFY(insert.Execute());
    cds.FieldByName(QStringLiteral("Id"))->SetValue(6);
    cds.FieldByName(QStringLiteral("Name"))->SetValue(QStringLiteral("Flo"));
    cds.Post();
    QCOMPARE(Names(cds), (QStringList{"Cid", "Eve", "Ann", "Bob", "dan", "Flo"}));

    // an abort from BeforeExecute ends the execution before the dataset moved
    insert.BeforeExecute = [](TDataSetAction*, TDataSource*) { throw EAbort(QString()); };
    // EAbort passes through Execute to the caller instead of being swallowed or turned into a
    // false result.
    QVERIFY_THROWS_EXCEPTION(EAbort, insert.Execute());
    QCOMPARE(cds.State(), dsBrowse);
    // Four original records plus Eve and Flo; the aborted insert added none.
    QCOMPARE(cds.RecordCount(), 6);
}

void tst_NVXActnList::theTargetFollowsTheFocus() {
    TActionForm form;
    // Puts the two datasets at opposite ends, A on its first record and B on its last, so the
    // enabled states of next and prior swap when the focus moves.
    form.playersB.Last();
    TNVDataSetNext next;
    TNVDataSetPrior prior;
    // The target is taken from the focused widget, which needs an active window. Where the
    // platform gives none the test is skipped, not failed.
    if (!form.ShowActive()) QSKIP("the platform does not activate windows");

    QVERIFY(TActionForm::Focus(form.editA));
    QCOMPARE(next.Target(), &form.sourceA);
    QVERIFY(next.isEnabled()); // A is at its first record
    QVERIFY(!prior.isEnabled());
    next.trigger();
    QCOMPARE(CurrentName(form.playersA), QStringLiteral("Ann"));
    // B must stay where it was: the trigger moves the dataset behind the focused widget and no
    // other.
    QCOMPARE(CurrentName(form.playersB), QStringLiteral("dan"));

    QVERIFY(TActionForm::Focus(form.editB));
    QCOMPARE(next.Target(), &form.sourceB);
    QVERIFY(!next.isEnabled()); // B is at its last record
    QVERIFY(prior.isEnabled());
    prior.trigger();
    QCOMPARE(CurrentName(form.playersB), QStringLiteral("Bob"));
    QCOMPARE(CurrentName(form.playersA), QStringLiteral("Ann"));
    QVERIFY(next.isEnabled()); // B's scroll re-enabled it

    // a widget without a data source works on its nearest ancestor's
    QVERIFY(TActionForm::Focus(form.editInPanel));
    QCOMPARE(next.Target(), &form.sourceB);
    QVERIFY(next.isEnabled());

    // no data source anywhere up: nothing to work on
    QVERIFY(TActionForm::Focus(form.unbound));
    QCOMPARE(next.Target(), nullptr);
    QVERIFY(!next.isEnabled());
    QVERIFY(!next.Execute());

    // a data source of its own wins over the focus
    next.SetDataSource(&form.sourceA);
    // Enabled although the focus still rests on the unbound widget.
    QVERIFY(next.isEnabled());
    QVERIFY(TActionForm::Focus(form.editB));
    QCOMPARE(next.Target(), &form.sourceA);
}

void tst_NVXActnList::aTypedDataSourcePropertyIsFound() {
    TClientDataSet cds;
    FillPlayers(cds);
    TNVDataSource source;
    source.SetDataSet(&cds);
    QWidget form;
    auto* edit = new TBoundEdit(&source, &form);
    // The child has no data source property, so the lookup has to climb to its parent edit to find
    // one.
    auto* child = new QLineEdit(edit);
    QCOMPARE(TDataSetAction::DataSourceOf(edit), &source);
    QCOMPARE(TDataSetAction::DataSourceOf(child), &source);
    // The form is the top of the chain and has no property of its own. The search goes upwards and
    // does not look into children, so the result is null.
    QCOMPARE(TDataSetAction::DataSourceOf(&form), nullptr);
    QCOMPARE(TDataSetAction::DataSourceOf(nullptr), nullptr);
}

void tst_NVXActnList::triggeringReportsTheError() {
    TClientDataSet cds;
    FillPlayers(cds);
    TNVDataSource source;
    source.SetDataSet(&cds);
    TNVDataSetPost post;
    post.SetDataSource(&source);
    cds.Edit();
    // An empty Id makes Post fail with a message naming that field.
    cds.FieldByName(QStringLiteral("Id"))->Clear();
    TErrorRecorder errors;
    // Uses trigger, as a menu or button would, where no caller could catch an exception: the error
    // must be reported once through the recorder.
    post.trigger();
    QCOMPARE(errors.Messages().size(), 1);
    QVERIFY2(errors.Messages().first().contains(QStringLiteral("Id")), qPrintable(errors.Messages().first()));
    // A failed Post leaves the dataset in edit state, so the typed values are not lost.
    QCOMPARE(cds.State(), dsEdit);
}

void tst_NVXActnList::searchWithoutTheDialogOnlySetsFound_data() {
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QVariant>("values");
    QTest::addColumn<int>("options");
    QTest::addColumn<QString>("current");
    // An empty "current" column stands for a search that finds nothing. In this row DA matches dan
    // because both options are set; the two last rows leave out one of them or both and fail.
    QTest::newRow("partial, any case")
        << "Name" << QVariant("DA") << int(loCaseInsensitive | loPartialKey) << "dan";
    QTest::newRow("number as text") << "Points" << QVariant("20") << 0 << "dan";
    // Several key fields are separated by semicolons, and their values come as a list in the same
    // order.
    QTest::newRow("two fields") << "Name;Points" << QVariant(QVariantList{"Ann", 10}) << 0 << "Ann";
    QTest::newRow("case counts") << "Name" << QVariant("DAN") << 0 << "";
    QTest::newRow("partial refused") << "Name" << QVariant("Da") << int(loCaseInsensitive) << "";
}

void tst_NVXActnList::searchWithoutTheDialogOnlySetsFound() {
    QFETCH(QString, fields);
    QFETCH(QVariant, values);
    QFETCH(int, options);
    QFETCH(QString, current);
    TClientDataSet cds;
    FillPlayers(cds);
    // Begins on Ann, not on the first record, so a failed search that moved the cursor to either
    // end would be noticed.
    cds.Next();
    TNVDataSource source;
    source.SetDataSet(&cds);
    TNVDataSetSearch search;
    // The dialog is on by default and has to be turned off below, or Execute would ask for its
    // parameters.
    QVERIFY(search.ShowParamDialog());
    QCOMPARE(search.Options(), loCaseInsensitive | loPartialKey);
    search.SetDataSource(&source);
    search.SetShowParamDialog(false);
    search.SetKeyFields(fields);
    search.SetKeyValues(values);
    search.SetOptions(TLocateOptions(options));
    // True even for the rows without a match: Execute tells that the search ran, Found tells its
    // outcome.
    QVERIFY(search.Execute());
    QCOMPARE(search.Found(), !current.isEmpty());
    // A miss leaves the cursor on Ann.
    QCOMPARE(CurrentName(cds), current.isEmpty() ? QStringLiteral("Ann") : current);
}

void tst_NVXActnList::pendingChangesEnableApplyAndCancel_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("providerName");
    QTest::addColumn<bool>("change");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("pending");
    QTest::newRow("a change and a file") << "players.cds"
                                         << "" << true << false << true;
    QTest::newRow("a change and a provider") << ""
                                             << "dspPlayers" << true << false << true;
    QTest::newRow("nowhere to store it") << ""
                                         << "" << true << false << false;
    QTest::newRow("no change") << "players.cds"
                               << "" << false << false << false;
    // The change is already posted when the second edit begins, so this row shows that pending
    // changes do not count until the dataset is back in browse state.
    QTest::newRow("still editing") << "players.cds"
                                   << "" << true << true << false;
}

void tst_NVXActnList::pendingChangesEnableApplyAndCancel() {
    QFETCH(QString, fileName);
    QFETCH(QString, providerName);
    QFETCH(bool, change);
    QFETCH(bool, editing);
    QFETCH(bool, pending);
    QTemporaryDir dir;
    TClientDataSet cds;
    FillPlayers(cds);
    TNVDataSource source;
    source.SetDataSet(&cds);
    TNVClientDataSetApplyUpdates apply;
    TNVClientDataSetCancelUpdates cancel;
    apply.SetDataSource(&source);
    cancel.SetDataSource(&source);
    // FillPlayers leaves an empty change log, so nothing is pending yet.
    QVERIFY(!apply.isEnabled());
    if (!fileName.isEmpty()) cds.SetFileName(dir.filePath(fileName));
    cds.SetProviderName(providerName);
    // The source was bound earlier, so the posted change itself has to enable both actions.
    if (change) ChangePoints(cds, 99);
    if (editing) cds.Edit();
    QCOMPARE(apply.isEnabled(), pending);
    QCOMPARE(cancel.isEnabled(), pending);
    if (!pending) return;
    QVERIFY(apply.Execute());
    // Applying empties the change log, and that in turn disables both actions again.
    QCOMPARE(cds.ChangeCount(), 0);
    QVERIFY(!apply.isEnabled());
    QVERIFY(!cancel.isEnabled());
    // A file is expected just for the row that set a file name; the provider row must not leave
    // one behind.
    QCOMPARE(QFile::exists(cds.FileName()), !fileName.isEmpty());
}

void tst_NVXActnList::allDataSetsConcernsTheOwnersClientDataSets() {
    QTemporaryDir dir;
    QObject owner;
    auto* players = new TClientDataSet(&owner);
    auto* others = new TClientDataSet(&owner);
    // Has no owner, so it is no sibling of players. It must be left alone even when all datasets
    // are concerned.
    TClientDataSet stranger;
    for (TClientDataSet* cds : {players, others, &stranger}) {
        FillPlayers(*cds);
        // The object's address goes into the name so that the three datasets get different files.
        cds->SetFileName(dir.filePath(QStringLiteral("%1.cds").arg(quintptr(cds))));
    }
    TNVDataSource source;
    source.SetDataSet(players);
    TNVClientDataSetApplyUpdates apply;
    apply.SetDataSource(&source);

    ChangePoints(stranger, 1);
    QVERIFY(!apply.isEnabled());
    ChangePoints(*others, 2);
    QVERIFY(!apply.isEnabled()); // only the target counts until told otherwise
    apply.SetAllDataSets(true);
    // The target itself has no change at this point; the sibling's pending one is enough.
    QVERIFY(apply.isEnabled());
    QVERIFY(apply.Execute());
    QCOMPARE(others->ChangeCount(), 0);
    QCOMPARE(players->ChangeCount(), 0);
    // The stranger still holds its change, which shows that the search for datasets is limited to
    // the owner of the target.
    QCOMPARE(stranger.ChangeCount(), 1);
    QVERIFY(!apply.isEnabled());
    // a later change of the sibling enables it again by the sibling's own event
    ChangePoints(*others, 3);
    QVERIFY(apply.isEnabled());
}

void tst_NVXActnList::cancelUpdatesOnlyOnYes_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("changesLeft");
    QTest::newRow("yes") << int(mrYes) << 0;
    QTest::newRow("no") << int(mrNo) << 1;
    QTest::newRow("cancel") << int(mrCancel) << 1;
}

void tst_NVXActnList::cancelUpdatesOnlyOnYes() {
    QFETCH(int, answer);
    QFETCH(int, changesLeft);
    TClientDataSet cds;
    FillPlayers(cds);
    cds.SetProviderName(QStringLiteral("dspPlayers"));
    TNVDataSource source;
    source.SetDataSet(&cds);
    TNVClientDataSetCancelUpdates cancel;
    cancel.SetDataSource(&source);
    ChangePoints(cds, 99);
    TScriptedDialogs dialogs;
    // The answer is scripted before Execute, as the question is asked during that call. The text
    // must match as well.
    dialogs.ExpectMessage(answer, QStringLiteral("Confirm rollback changes?"));
    // Execute returns true for No and Cancel too, so the change count has to show whether the
    // rollback took place.
    QVERIFY(cancel.Execute());
    QCOMPARE(cds.ChangeCount(), changesLeft);
    // The first record starts with 30 points. Yes brings back 30, while the other answers keep the
    // 99 posted above.
    QCOMPARE(cds.FieldByName(QStringLiteral("Points"))->AsInteger(), changesLeft ? 99 : 30);
    QCOMPARE(dialogs.Messages().first().Buttons, TMsgDlgButtons({mbYes, mbNo, mbCancel}));
}

void tst_NVXActnList::saveToFileChoosesTheFormByName_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("xml");
    QTest::newRow("xml") << "players.xml" << true;
    QTest::newRow("XML in capitals") << "players.XML" << true;
    QTest::newRow("binary") << "players.cds" << false;
    // The word is looked for in the whole path, ignoring case, and not just in the extension. A
    // folder called xmldata therefore selects XML, and so does maxmloads.cds, which holds the
    // letters x, m, l in a row.
    QTest::newRow("xml only in the folder") << "xmldata/players.cds" << true;
    QTest::newRow("xml inside the name") << "players.xml.cds" << true;
    QTest::newRow("xml inside a word") << "maxmloads.cds" << true;
}

void tst_NVXActnList::saveToFileChoosesTheFormByName() {
    QFETCH(QString, fileName);
    QFETCH(bool, xml);
    QTemporaryDir dir;
    // As the whole path counts, a temporary folder with xml in its own path would turn the binary
    // row into an XML one.
    if (dir.path().contains(QLatin1String("xml"), Qt::CaseInsensitive))
        QSKIP("the temporary folder's own path holds xml");
    // Needed by the row that saves into a subfolder; for the other rows the folder is just there.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("xmldata")));
    TClientDataSet cds;
    FillPlayers(cds);
    cds.SetFileName(dir.filePath(fileName));
    TNVDataSource source;
    source.SetDataSet(&cds);
    TNVClientDataSetSaveToFile save;
    save.SetDataSource(&source);
    QVERIFY(!save.isEnabled()); // no change yet
    int before = 0;
    save.BeforeExecute = [&before](TDataSetAction*, TDataSource*) { ++before; };
    ChangePoints(cds, 99);
    QVERIFY(save.isEnabled());
    QVERIFY(save.Execute());
    // The hook runs exactly once per save.
    QCOMPARE(before, 1);
    QFile file(cds.FileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Reads as many bytes as the binary mark has. The XML check works on the same bytes, so the
    // mark must not be shorter than the five characters of "<?xml".
    const QByteArray head = file.read(DataPacket::BinaryMagic.size());
    QCOMPARE(head.startsWith("<?xml"), xml);
    QCOMPARE(head == DataPacket::BinaryMagic, !xml);
    // the change log went into the file: loading it back shows the change
    TClientDataSet loaded;
    loaded.LoadFromFile(cds.FileName());
    QCOMPARE(loaded.FieldByName(QStringLiteral("Points"))->AsInteger(), 99);
}

void tst_NVXActnList::saveToFileWithoutAName() {
    TClientDataSet cds;
    FillPlayers(cds);
    ChangePoints(cds, 99);
    TNVDataSource source;
    source.SetDataSet(&cds);
    TNVClientDataSetSaveToFile save;
    save.SetDataSource(&source);
    // There is a pending change, but without a file name there is nowhere to save it.
    QVERIFY(!save.isEnabled());
    try {
        // Calls the step behind Execute directly, because Execute on a disabled action returns
        // false and would never reach the error. Here the exception comes straight to the caller.
        save.ExecuteTarget(&source);
        QFAIL("saved without a file name");
    } catch (const EDatabaseError& e) {
        QCOMPARE(e.Message(), QStringLiteral("Cannot save data to file. File name not specified"));
    }
}

// Supplies main with the application object the widgets need. The moc file is included after it
// because classes with Q_OBJECT are defined in this source file, not in a header.
QTEST_MAIN(tst_NVXActnList)
#include "tst_NVXActnList.moc"
