/*
 * Tests three things that need no window: a data-bound field link does not put its dataset into
 * edit mode by itself, a dataset's entity name is picked from several candidates, and trace points
 * reach a handler that was set. The trace handler is shared state of NVDB, so that test takes its
 * own handler out again before its local list goes away.
 */
#include "core/NVDB.h"
#include "platform/ClientPlayers.h"
#include "platform/db/DataLink.h"

#include <QTest>

// A dataset that publishes the names an entity may go by.
class NamedDataSet : public TClientDataSet {
    Q_OBJECT
    Q_PROPERTY(QString ObjectClassName MEMBER m_className)
    Q_PROPERTY(QString TableName MEMBER m_tableName)
public:
    QString m_className;
    QString m_tableName;
};

class tst_NVDB : public QObject {
    Q_OBJECT
private slots:
    void aBoundControlDoesNotStartEditing();
    void entityName_data();
    void entityName();
    void entityNameOfNothingIsEmpty();
    void theTracePointsReachTheInstalledHandler();
};

void tst_NVDB::aBoundControlDoesNotStartEditing() {
    TClientDataSet cds;
    FillPlayers(cds);
    TNVDataSource source;
    QVERIFY(!source.AutoEdit());
    QVERIFY(!source.property("AutoEdit").toBool());
    source.SetDataSet(&cds);
    TFieldDataLink link;
    link.SetDataSource(&source);
    link.SetFieldName(QStringLiteral("Name"));
    // AutoEdit is off, so the link's own Edit is refused and the dataset stays in dsBrowse.
    QVERIFY(!link.Edit());
    QCOMPARE(cds.State(), dsBrowse);
    // an explicit edit still works
    cds.Edit();
    // The link follows the dataset's state, although the edit was not started through the link.
    QVERIFY(link.Editing());
}

void tst_NVDB::entityName_data() {
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("tableName");
    QTest::addColumn<QString>("expected");
    QTest::newRow("class name first") << "TQXPlayer"
                                      << "Players"
                                      << "TQXPlayer";
    QTest::newRow("table without class") << ""
                                         << "Players"
                                         << "Players";
    QTest::newRow("component name last") << ""
                                         << ""
                                         << "cds";
}

void tst_NVDB::entityName() {
    QFETCH(QString, className);
    QFETCH(QString, tableName);
    NamedDataSet dataSet;
    // The object name is set in each row, so a row that expects another name proves that name goes
    // first.
    dataSet.setObjectName(QStringLiteral("cds"));
    dataSet.m_className = className;
    dataSet.m_tableName = tableName;
    QTEST(NVDB::GetDataSetEntityName(&dataSet), "expected");
}

void tst_NVDB::entityNameOfNothingIsEmpty() {
    QCOMPARE(NVDB::GetDataSetEntityName(nullptr), QString());
    // a dataset without either property answers its name
    TClientDataSet plain;
    plain.setObjectName(QStringLiteral("cdsGames"));
    QCOMPARE(NVDB::GetDataSetEntityName(&plain), QStringLiteral("cdsGames"));
}

void tst_NVDB::theTracePointsReachTheInstalledHandler() {
    NVDB::TraceBegin(); // nobody listens: nothing happens
    QList<NVDB::TTracePoint> points;
    const NVDB::TTraceHandler previous =
        NVDB::SetTraceHandler([&points](NVDB::TTracePoint point) { points << point; });
    // An empty std::function converts to false: no handler was there before.
    QVERIFY(!previous);
    NVDB::TraceBegin();
    NVDB::TraceFlush();
    NVDB::TraceEnd();
    QCOMPARE(points, (QList<NVDB::TTracePoint>{NVDB::TTracePoint::Begin, NVDB::TTracePoint::Flush,
                                               NVDB::TTracePoint::End}));
    // The call hands back the lambda set above, hence true, and leaves an empty handler; the
    // lambda refers to points, which dies with this function.
    QVERIFY(NVDB::SetTraceHandler({}));
    NVDB::TraceEnd();
    QCOMPARE(points.size(), 3);
}

QTEST_GUILESS_MAIN(tst_NVDB)
#include "tst_NVDB.moc"
