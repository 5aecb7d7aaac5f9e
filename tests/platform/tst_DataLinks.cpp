#include "TraceDataSet.h"
#include "platform/Exceptions.h"

#include <QTest>

// Data sources and links: what a control's field link hears, auto-edit, handing over edits, and a
// detail dataset following its master.
class TestDataLinks : public QObject {
    Q_OBJECT
private slots:
    void autoEdit_data() {
        QTest::addColumn<bool>("autoEdit");
        QTest::addColumn<bool>("linkReadOnly");
        QTest::addColumn<bool>("fieldReadOnly");
        QTest::addColumn<bool>("dataSetReadOnly");
        QTest::addColumn<bool>("editing");
        QTest::newRow("auto-edit") << true << false << false << false << true;
        QTest::newRow("auto-edit off") << false << false << false << false << false;
        QTest::newRow("read-only link") << true << true << false << false << false;
        QTest::newRow("read-only field") << true << false << true << false << false;
        QTest::newRow("read-only dataset") << true << false << false << true << false;
    }
    void autoEdit() {
        QFETCH(bool, autoEdit);
        QFETCH(bool, linkReadOnly);
        QFETCH(bool, fieldReadOnly);
        QFETCH(bool, dataSetReadOnly);
        QFETCH(bool, editing);
        TTraceDataSet ds;
        DefinePlayers(ds);
        ds.Open();
        ds.FieldByName("Name")->SetReadOnly(fieldReadOnly);
        ds.ReadOnlyData = dataSetReadOnly;
        TDataSource source;
        source.SetAutoEdit(autoEdit);
        source.SetDataSet(&ds);
        TFieldDataLink link;
        link.SetReadOnly(linkReadOnly);
        link.SetDataSource(&source);
        link.SetFieldName("Name");
        int editingChanges = 0;
        link.OnEditingChange = [&] { ++editingChanges; };
        QCOMPARE(link.Edit(), editing);
        QCOMPARE(link.Editing(), editing);
        QCOMPARE(ds.State(), editing ? dsEdit : dsBrowse);
        QCOMPARE(editingChanges, editing ? 1 : 0);
        QCOMPARE(source.State(), ds.State());
    }

    // The control hears changes of its own field and of the whole record, hands its edit over when the
    // dataset posts, and finds its field again after the dataset made new fields.
    void fieldLink() {
        TTraceDataSet ds;
        DefinePlayers(ds);
        TDataSource source;
        source.SetDataSet(&ds);
        TFieldDataLink link;
        link.SetDataSource(&source);
        link.SetFieldName("Name");
        QStringList heard;
        QString shown;
        link.OnActiveChange = [&] { heard << QStringLiteral("active %1").arg(link.Active()); };
        link.OnDataChange = [&] {
            shown = link.Field() ? link.Field()->DisplayText() : QString();
            heard << "data";
        };
        QString typed;
        link.OnUpdateData = [&] {
            heard << "update";
            link.Field()->SetAsString(typed);
        };
        ds.Open();
        QVERIFY(link.Field());
        QCOMPARE(shown, QStringLiteral("Ann"));
        QCOMPARE(heard, (QStringList{"data", "active 1", "data"}));

        heard.clear();
        ds.Next();
        QCOMPARE(shown, QStringLiteral("Bob"));
        ds.Edit();
        heard.clear();
        ds.FieldByName("Points")->SetAsInteger(1);
        QVERIFY(heard.isEmpty()); // another field
        ds.FieldByName("Name")->SetAsString("Bea");
        QCOMPARE(heard, QStringList{"data"});
        QCOMPARE(shown, QStringLiteral("Bea"));

        // the control's pending text reaches the record at post, and the control does not hear its
        // own write back
        typed = "Bo";
        link.SetModified();
        heard.clear();
        ds.Post();
        QCOMPARE(heard.first(), QStringLiteral("update"));
        QVERIFY(!link.Modified());
        QCOMPARE(ds.Rows[1].Values[1], QVariant("Bo"));
        QCOMPARE(heard.count("data"), 1); // the resync after the post

        // reopening makes new default fields: the link takes the new one
        ds.Close();
        QVERIFY(!link.Field());
        ds.Open();
        QCOMPARE(link.Field(), ds.FieldByName("Name"));

        // a disabled data source looks inactive to its links
        source.SetEnabled(false);
        QVERIFY(!link.Active());
        QCOMPARE(source.State(), dsInactive);
        source.SetEnabled(true);
        QVERIFY(link.Active());

        // another open dataset behind the same source: the link leaves the first one's field (it must
        // not keep a field that goes with its dataset) and shows the other's
        TTraceDataSet other;
        DefinePlayers(other);
        other.Open();
        other.Last();
        heard.clear();
        source.SetDataSet(&other);
        QCOMPARE(link.Field(), other.FieldByName("Name"));
        QCOMPARE(shown, other.FieldByName("Name")->DisplayText());
        QVERIFY(heard.contains(QStringLiteral("active 0")));
        source.SetDataSet(nullptr);
    }

    // A post refused for a missing value sends the focus to the control of that field.
    void requiredFieldFocus() {
        TTraceDataSet ds;
        DefinePlayers(ds);
        ds.Open();
        TDataSource source;
        source.SetDataSet(&ds);
        TFieldDataLink idLink, nameLink;
        idLink.SetDataSource(&source);
        idLink.SetFieldName("Id");
        nameLink.SetDataSource(&source);
        nameLink.SetFieldName("Name");
        QStringList focused;
        idLink.OnFocusControl = [&](TField* f) { focused << f->FieldName(); };
        nameLink.OnFocusControl = [&](TField* f) { focused << f->FieldName(); };
        ds.Insert();
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds.Post());
        QCOMPARE(focused, QStringList{"Id"});
    }

    void dataSourceEvents() {
        TTraceDataSet ds;
        DefinePlayers(ds);
        TDataSource source;
        QStringList heard;
        source.OnStateChange = [&](TDataSource* s) {
            heard << QStringLiteral("state %1").arg(int(s->State()));
        };
        source.OnDataChange = [&](TDataSource*, TField* field) {
            heard << QStringLiteral("data %1").arg(field ? field->FieldName() : QString());
        };
        source.OnUpdateData = [&](TDataSource*) { heard << "update"; };
        source.SetDataSet(&ds);
        ds.Open();
        ds.Edit();
        ds.FieldByName("Points")->SetAsInteger(5);
        ds.Post();
        QCOMPARE(heard, (QStringList{"state 1", "data ", "data ", "state 2", "data ", "data Points", "update",
                                     "state 1", "data "}));
        // a data source outliving its dataset lets go of it
        auto* other = new TTraceDataSet;
        source.SetDataSet(other);
        delete other;
        QVERIFY(!source.DataSet());
        QCOMPARE(source.State(), dsInactive);
    }

    // A detail dataset follows its master's record through a detail link and is posted before the
    // master moves.
    void masterDetail() {
        TTraceDataSet teams(QStringLiteral("exTeams"));
        teams.FieldDefs().Add("Id", ftInteger);
        teams.AddRow({1});
        teams.AddRow({2});
        TTraceDataSet players;
        players.FieldDefs().Add("Id", ftInteger);
        players.FieldDefs().Add("TeamId", ftInteger);
        players.AddRow({1, 1});
        players.AddRow({2, 2});
        players.AddRow({3, 2});
        players.OnFilterRecord = [&](TDataSet* ds, bool& accept) {
            accept = ds->FieldByName("TeamId")->AsInteger() == teams.FieldByName("Id")->AsInteger();
        };
        players.SetFiltered(true);
        TDataSource teamSource;
        teamSource.SetDataSet(&teams);
        TDetailDataLink detail(&players);
        detail.SetMasterFields("Id");
        int masterChanges = 0;
        detail.OnMasterChange = [&] {
            ++masterChanges;
            if (players.Active()) players.First();
        };
        bool disabled = false;
        detail.OnMasterDisable = [&] { disabled = true; };
        detail.SetDataSource(&teamSource);
        QCOMPARE(detail.DetailDataSet(), &players);
        teams.Open();
        players.Open();
        auto ids = [&] {
            QStringList list;
            for (players.First(); !players.Eof(); players.Next())
                list << players.FieldByName("Id")->AsString();
            return list;
        };
        QCOMPARE(ids(), QStringList{"1"});
        teams.Next();
        QCOMPARE(players.FieldByName("Id")->AsInteger(), 2);
        QCOMPARE(ids(), (QStringList{"2", "3"}));

        // a pending detail edit is posted before the master moves
        players.Edit();
        players.FieldByName("TeamId")->SetAsInteger(2);
        players.FieldByName("Id")->SetAsInteger(33);
        const int before = masterChanges;
        teams.First();
        QCOMPARE(players.State(), dsBrowse);
        QCOMPARE(players.Rows[2].Values[0], QVariant(33));
        QVERIFY(masterChanges > before);

        // a change of a master field it depends on counts as a master change
        teams.Edit();
        const int beforeEdit = masterChanges;
        teams.FieldByName("Id")->SetAsInteger(2);
        QCOMPARE(masterChanges, beforeEdit + 1);
        QCOMPARE(players.FieldByName("Id")->AsInteger(), 2);
        teams.Cancel();
        teams.Close();
        QVERIFY(disabled);
    }
};

QTEST_GUILESS_MAIN(TestDataLinks)
#include "tst_DataLinks.moc"
