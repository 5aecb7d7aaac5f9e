// A client dataset behind the grid bridge in a real table view: what a scout's list of players does
// end to end. The view shows the rows, follows a filter and a sort, takes an edit typed into a cell,
// and what it shows survives saving and reopening the data in either file form.

#include "ClientPlayers.h"
#include "platform/Exceptions.h"
#include "platform/db/DataSetTableModel.h"
#include "platform/db/DataSource.h"

#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList ShownNames(const QTableView& view) {
    QStringList names;
    for (int row = 0; row < view.model()->rowCount(); ++row)
        names << view.model()->index(row, 1).data().toString();
    return names;
}

} // namespace

class TestClientDataSetView : public QObject {
    Q_OBJECT

private slots:
    void showsFiltersSortsEditsAndSaves_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("binary") << int(dfBinary) << QStringLiteral("players.cds");
        QTest::newRow("xml") << int(dfXMLUTF8) << QStringLiteral("players.xml");
    }

    void showsFiltersSortsEditsAndSaves() {
        QFETCH(int, format);
        QFETCH(QString, fileName);
        TClientDataSet cds;
        FillPlayers(cds);
        TDataSource source;
        source.SetDataSet(&cds);
        TDataSetTableModel model;
        QStringList errors;
        model.SetErrorHandler([&](const Exception& e) { errors << e.Message(); });
        model.SetDataSource(&source);
        model.SetColumns({{QStringLiteral("Id")}, {QStringLiteral("Name")}, {QStringLiteral("Points")}});

        QTableView view;
        view.setModel(&model);
        view.setEditTriggers(QAbstractItemView::EditKeyPressed);
        QObject::connect(view.selectionModel(), &QItemSelectionModel::currentRowChanged, &view,
                         [&](const QModelIndex& now) { model.SetCurrentRow(now.row()); });
        view.resize(420, 220);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(ShownNames(view), QStringList({"Cid", "Ann", "Bob", "dan"}));

        // a filter hides rows at once; a row without points never matches a comparison
        cds.SetFilter(QStringLiteral("Points >= 20"));
        cds.SetFiltered(true);
        QCOMPARE(ShownNames(view), QStringList({"Cid", "dan"}));
        cds.SetFiltered(false);

        // a sort orders the rows by the index fields (texts by their code units)
        cds.SetIndexFieldNames(QStringLiteral("Name"));
        QCOMPARE(ShownNames(view), QStringList({"Ann", "Bob", "Cid", "dan"}));

        // keys typed into the points cell of Bob reach the dataset; leaving the row posts it
        view.setCurrentIndex(model.index(1, 2));
        QCOMPARE(cds.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Bob"));
        QTest::keyClick(view.viewport(), Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != &view);
        QTest::keyClicks(editor, "17");
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(cds.State(), dsEdit);
        QTest::keyClick(view.viewport(), Qt::Key_Down);
        QCOMPARE(cds.State(), dsBrowse);
        QCOMPARE(model.index(1, 2).data().toString(), QStringLiteral("17"));
        QCOMPARE(cds.ChangeCount(), 1);

        // bad text typed into a number cell is reported and changes nothing
        view.setCurrentIndex(model.index(0, 2));
        QVERIFY(!model.setData(model.index(0, 2), QStringLiteral("ten"), Qt::EditRole));
        QCOMPARE(errors.size(), 1);
        QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("10"));
        cds.Cancel();

        // saved and reopened, the view shows the same rows with the edit
        QTemporaryDir dir;
        const QString path = dir.filePath(fileName);
        cds.SaveToFile(path, TDataPacketFormat(format));
        TClientDataSet reopened;
        reopened.setObjectName(QStringLiteral("reopened"));
        reopened.LoadFromFile(path);
        reopened.SetIndexFieldNames(QStringLiteral("Name"));
        reopened.Open();
        source.SetDataSet(&reopened);
        QCOMPARE(ShownNames(view), QStringList({"Ann", "Bob", "Cid", "dan"}));
        QCOMPARE(model.index(1, 2).data().toString(), QStringLiteral("17"));
        QCOMPARE(model.index(2, 0).data().toString(), QStringLiteral("3"));
        QCOMPARE(reopened.ChangeCount(), 1);
        source.SetDataSet(nullptr);
    }
};

QTEST_MAIN(TestClientDataSetView)
#include "tst_ClientDataSetView.moc"
