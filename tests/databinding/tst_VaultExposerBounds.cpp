// A content exposer over a long recording keeps no copies per record: walking it, fetching far records
// and reading every cell through the grid model leave no record or content buffers behind, and the grid
// model copies a bounded number of rows however many it has read.

#include "ExposerFixture.h"
#include "model/EngineFixture.h"

#include "platform/db/DataSetTableModel.h"
#include "platform/db/DataSource.h"

using namespace ExposerFixture;
using namespace ModelFixture;

class TestVaultExposerBounds : public ModelTest {
    Q_OBJECT

    // More events than the grid model caches rows, so that the bound shows.
    static constexpr int kEvents = 2 * TDataSetTableModel::CacheCapacity + 40;

private slots:
    void browsingHoldsNoCopiesPerRecord_data() {
        QTest::addColumn<int>("options");
        QTest::newRow("remembering") << int(TVaultExposerOptions(eoAutoApply) | eoAutoRemember);
        QTest::newRow("not remembering") << int(TVaultExposerOptions(eoAutoApply));
    }
    void browsingHoldsNoCopiesPerRecord() {
        QFETCH(int, options);
        TVaultPtr<TQXGame> game = EngineFixture::MakeGame(5, 5);
        for (int i = 0; i < kEvents; ++i)
            EngineFixture::Record(game->Team()->Players(i % 5),
                                  i % 2 ? QStringLiteral("OK_T2") : QStringLiteral("OK_AST"));
        TTestExposer exposer(game.get());
        exposer.SetContainerName(QStringLiteral("Events"));
        exposer.SetMode(TVaultAccessMode::amContent);
        exposer.SetOptions(TVaultExposerOptions(options));
        exposer.Open();
        QCOMPARE(exposer.RecordCount(), game->EventsCount());
        QVERIFY(exposer.RecordCount() >= kEvents);

        int walked = 0;
        for (exposer.First(); !exposer.Eof(); exposer.Next()) {
            for (const auto& field : exposer.Fields())
                field->DisplayText();
            ++walked;
        }
        QCOMPARE(walked, exposer.RecordCount());
        TRecordBuffer buffer;
        for (int recNo = exposer.RecordCount(); recNo >= 1; recNo -= 7)
            QVERIFY(exposer.FetchRecord(recNo, buffer));

        TDataSource source;
        source.SetDataSet(&exposer);
        TDataSetTableModel grid;
        grid.SetDataSource(&source);
        grid.SetColumns({TDataSetTableModel::TColumn(QStringLiteral("IdTipo")),
                         TDataSetTableModel::TColumn(QStringLiteral("IdPlayer")),
                         TDataSetTableModel::TColumn(QStringLiteral("TipoEventoAsString"))});
        for (int row = 0; row < grid.rowCount(); ++row)
            for (int column = 0; column < grid.columnCount(); ++column)
                QVERIFY(!grid.data(grid.index(row, column)).toString().isEmpty());
        QCOMPARE(grid.data(grid.index(grid.rowCount() - 1, 0)).toString(),
                 EngineFixture::LastEvent(game.get())->IdTipo());

        QCOMPARE(grid.CachedRowCount(), TDataSetTableModel::CacheCapacity);
        QVERIFY(!exposer.RecordBuffer());
        QCOMPARE(exposer.ContentBuffer() ? exposer.ContentBuffer()->Count() : 0, 0);
        QVERIFY(!exposer.IsChanged());
    }
};

QTEST_GUILESS_MAIN(TestVaultExposerBounds)
#include "tst_VaultExposerBounds.moc"
