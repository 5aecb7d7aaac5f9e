// The data-bound chart: series read from their datasets row by row, following them by themselves,
// and the print preview in the current language.
#include "reports/views/NVDbChart.h"

#include "app/shell/QXChartMessages.h"
#include "common/ShippedUnits.h"
#include "core/NVMultiLanguage.h"
#include "platform/DateTime.h"
#include "platform/db/ClientDataSet.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Four shots of a game: when (date-time), how long into the game (time), points, shooter; the rows in
// the order they are appended.
std::unique_ptr<TClientDataSet> shots() {
    auto cds = std::make_unique<TClientDataSet>();
    cds->setObjectName(QStringLiteral("cdsShots"));
    cds->FieldDefs().Add(QStringLiteral("When"), ftDateTime);
    cds->FieldDefs().Add(QStringLiteral("Elapsed"), ftTime);
    cds->FieldDefs().Add(QStringLiteral("Points"), ftInteger);
    cds->FieldDefs().Add(QStringLiteral("Shooter"), ftString, 20);
    cds->CreateDataSet();
    struct TRow {
        int Minute;
        int Points;
        const char* Shooter;
    };
    for (const TRow& row :
         {TRow{1, 2, "Rossi"}, TRow{3, 3, "Bianchi"}, TRow{7, 1, "Rossi"}, TRow{9, 2, "Verdi"}}) {
        cds->Append();
        cds->FieldByName(QStringLiteral("When"))
            ->SetAsDateTime(DateTime::EncodeDateTime(2024, 3, 9, 20, row.Minute, 0, 0));
        cds->FieldByName(QStringLiteral("Elapsed"))
            ->SetAsDateTime(DateTime::EncodeTime(0, row.Minute, 30, 0));
        cds->FieldByName(QStringLiteral("Points"))->SetAsInteger(row.Points);
        cds->FieldByName(QStringLiteral("Shooter"))->SetAsString(QString::fromLatin1(row.Shooter));
        cds->Post();
    }
    cds->First();
    return cds;
}

QList<qreal> ys(const QLineSeries& series) {
    QList<qreal> values;
    for (const QPointF& point : series.points())
        values << point.y();
    return values;
}

QList<qreal> bars(const QHorizontalBarSeries& series) {
    QList<qreal> values;
    const QBarSet* set = series.barSets().value(0);
    for (int i = 0; set && i < set->count(); ++i)
        values << set->at(i);
    return values;
}

} // namespace

class tst_NVDbChart : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        NVMultiLanguage::InitMultiLanguage(QString(), mlEnglish, false, mlEnglish);
        TNVDbChart::BeforePreview() = nullptr;
    }

    // X from a date-time field is msecs since epoch, from a time field msecs since midnight, from no
    // field the row's number; the labels follow the rows.
    void readsOnePointPerRowInRowOrder_data() {
        QTest::addColumn<QString>("xField");
        QTest::addColumn<QList<qreal>>("xs");
        const auto at = [](int minute) {
            return qreal(DateTime::ToQDateTime(DateTime::EncodeDateTime(2024, 3, 9, 20, minute, 0, 0))
                             .toMSecsSinceEpoch());
        };
        const auto into = [](int minute) { return qreal((minute * 60 + 30) * 1000); };
        QTest::newRow("date-time") << QStringLiteral("When") << QList<qreal>{at(1), at(3), at(7), at(9)};
        QTest::newRow("time") << QStringLiteral("Elapsed")
                              << QList<qreal>{into(1), into(3), into(7), into(9)};
        QTest::newRow("integer") << QStringLiteral("Points") << QList<qreal>{2, 3, 1, 2};
        QTest::newRow("row number") << QString() << QList<qreal>{0, 1, 2, 3};
    }
    void readsOnePointPerRowInRowOrder() {
        QFETCH(QString, xField);
        QFETCH(QList<qreal>, xs);
        const auto cds = shots();
        TNVDbChart chart;
        auto* series = new QLineSeries;
        chart.BindSeries(series, {cds.get(), xField, QStringLiteral("Points"), QStringLiteral("Shooter")});
        QCOMPARE(series->chart(), chart.chart());
        QList<qreal> actual;
        for (const QPointF& point : series->points())
            actual << point.x();
        QCOMPARE(actual, xs);
        QCOMPARE(ys(*series), (QList<qreal>{2, 3, 1, 2}));
        QCOMPARE(chart.PointCount(series), 4);
        QCOMPARE(chart.PointLabel(series, 1), QStringLiteral("Bianchi"));
        QCOMPARE(chart.PointLabel(series, 4), QString());
        // reading the rows leaves the cursor where it was
        QCOMPARE(cds->RecNo(), 1);
    }

    // A line of steps holds each row's value up to the next row and jumps there: a changed value is
    // preceded by the earlier one at the same X, under the row's label; an unchanged one adds nothing.
    // The steps follow the dataset like the points do.
    void stepsJumpAtTheNextRow() {
        const auto cds = shots();
        TNVDbChart chart;
        auto* series = new QLineSeries;
        chart.BindSeries(series,
                         {cds.get(), QString(), QStringLiteral("Points"), QStringLiteral("Shooter"), true});
        // points 2, 3, 1, 2 on rows 0 to 3
        QCOMPARE(series->points(), (QList<QPointF>{{0, 2}, {1, 2}, {1, 3}, {2, 3}, {2, 1}, {3, 1}, {3, 2}}));
        QCOMPARE(chart.PointCount(series), 7);
        QStringList labels;
        for (int i = 0; i < chart.PointCount(series); ++i)
            labels << chart.PointLabel(series, i);
        QCOMPARE(labels, (QStringList{"Rossi", "Bianchi", "Bianchi", "Rossi", "Rossi", "Verdi", "Verdi"}));
        cds->SetFilter(QStringLiteral("Points > 1"));
        cds->SetFiltered(true);
        QCOMPARE(series->points(), (QList<QPointF>{{0, 2}, {1, 2}, {1, 3}, {2, 3}, {2, 2}}));
        // a repeated value holds without a step
        cds->SetFilter(QStringLiteral("Shooter = 'Rossi' or Shooter = 'Verdi'"));
        cds->Last();
        cds->Edit();
        cds->FieldByName(QStringLiteral("Points"))->SetAsInteger(1);
        cds->Post();
        QCOMPARE(series->points(), (QList<QPointF>{{0, 2}, {1, 2}, {1, 1}, {2, 1}}));
    }

    // A line with no length to draw (one row, or rows in one place) shows its point as a marker while it
    // has no length; a marker its owner wants stays whatever the rows.
    void aLoneLinePointShowsAsAMarker_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("marked");
        QTest::newRow("every row: a line") << QString() << false;
        QTest::newRow("one row") << QStringLiteral("Shooter = 'Verdi'") << true;
        QTest::newRow("two rows in one place") << QStringLiteral("Points = 2") << true;
        QTest::newRow("two rows apart") << QStringLiteral("Shooter = 'Rossi'") << false;
        QTest::newRow("no row") << QStringLiteral("Shooter = 'Nessuno'") << false;
    }
    void aLoneLinePointShowsAsAMarker() {
        QFETCH(QString, filter);
        QFETCH(bool, marked);
        const auto cds = shots();
        TNVDbChart chart;
        auto* series = new QLineSeries;
        auto* marks = new QLineSeries;
        marks->setPointsVisible(true);
        // X the points, both rows of two points at 2
        chart.BindSeries(series, {cds.get(), QStringLiteral("Points"), QStringLiteral("Points"), QString()});
        chart.BindSeries(marks, {cds.get(), QStringLiteral("Points"), QStringLiteral("Points"), QString()});
        cds->SetFilter(filter);
        cds->SetFiltered(!filter.isEmpty());
        QCOMPARE(series->pointsVisible(), marked);
        QVERIFY(marks->pointsVisible());
        // and off again once the rows draw a line
        cds->SetFiltered(false);
        QVERIFY(!series->pointsVisible());
        QVERIFY(marks->pointsVisible());
    }

    // A bar series gets one set of values; its category axis names the bars, a repeated name still
    // having a bar of its own.
    void barSeriesAndCategories() {
        const auto cds = shots();
        TNVDbChart chart;
        auto* series = new QHorizontalBarSeries;
        series->setName(QStringLiteral("Points"));
        chart.chart()->addSeries(series);
        auto* axis = new QBarCategoryAxis;
        chart.chart()->addAxis(axis, Qt::AlignLeft);
        series->attachAxis(axis);
        chart.BindSeries(series, {cds.get(), QString(), QStringLiteral("Points"), QStringLiteral("Shooter")});
        QCOMPARE(series->count(), 1);
        QCOMPARE(series->barSets().first()->label(), QStringLiteral("Points"));
        QCOMPARE(bars(*series), (QList<qreal>{2, 3, 1, 2}));
        QCOMPARE(axis->count(), 4);
        QCOMPARE(axis->at(0), QStringLiteral("Rossi"));
        QCOMPARE(axis->at(1), QStringLiteral("Bianchi"));
        QVERIFY(axis->at(2).startsWith(QStringLiteral("Rossi")));
        QCOMPARE(axis->at(3), QStringLiteral("Verdi"));
    }

    // The chart follows its dataset: once per filter change, post, close and open, and once for a batch
    // of changes with the controls disabled; a step of the cursor reads nothing.
    void followsItsDataSet() {
        const auto cds = shots();
        TNVDbChart chart;
        auto* series = new QLineSeries;
        auto* other = new QLineSeries;
        chart.BindSeries(series, {cds.get(), QString(), QStringLiteral("Points"), QStringLiteral("Shooter")});
        chart.BindSeries(other, {cds.get(), QStringLiteral("Elapsed"), QStringLiteral("Points"), QString()});
        QSignalSpy refreshed(&chart, &TNVDbChart::DataRefreshed);

        cds->Next();
        cds->Next();
        cds->Prior();
        QCOMPARE(refreshed.count(), 0);

        cds->SetFilter(QStringLiteral("Shooter = 'Rossi'"));
        cds->SetFiltered(true);
        QCOMPARE(refreshed.count(), 1);
        QCOMPARE(ys(*series), (QList<qreal>{2, 1}));
        QCOMPARE(other->count(), 2);
        QCOMPARE(chart.PointLabel(series, 1), QStringLiteral("Rossi"));

        cds->Edit();
        cds->FieldByName(QStringLiteral("Points"))->SetAsInteger(3);
        QCOMPARE(refreshed.count(), 1);
        cds->Post();
        QCOMPARE(ys(*series), (QList<qreal>{3, 1}));

        cds->SetFiltered(false);
        QCOMPARE(ys(*series), (QList<qreal>{3, 3, 1, 2}));

        refreshed.clear();
        cds->Close();
        QCOMPARE(refreshed.count(), 1);
        QCOMPARE(series->count(), 0);
        QCOMPARE(chart.PointCount(series), 0);
        cds->CreateDataSet();
        QCOMPARE(refreshed.count(), 2);
        QCOMPARE(series->count(), 0);

        cds->DisableControls();
        for (int i = 0; i < 3; ++i) {
            cds->Append();
            cds->FieldByName(QStringLiteral("Points"))->SetAsInteger(i);
            cds->Post();
        }
        QCOMPARE(refreshed.count(), 2);
        cds->EnableControls();
        QCOMPARE(refreshed.count(), 3);
        QCOMPARE(ys(*series), (QList<qreal>{0, 1, 2}));
    }

    // A field the dataset lacks is an error, not an empty chart; a dataset freed before the chart leaves
    // its series empty.
    void missingFieldAndFreedDataSet() {
        auto cds = shots();
        TNVDbChart chart;
        auto* series = new QLineSeries;
        QVERIFY_THROWS_EXCEPTION(
            EDatabaseError,
            chart.BindSeries(series, {cds.get(), QString(), QStringLiteral("Score"), QString()}));
        chart.BindSeries(series, {cds.get(), QString(), QStringLiteral("Points"), QString()});
        QCOMPARE(series->count(), 4);
        cds.reset();
        chart.RefreshData();
        QCOMPARE(series->count(), 0);
    }

    // The preview shows the chart on its page, with its caption and commands in the current language:
    // the program's own Italian, a shipped translation.
    void printPreviewInTheCurrentLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("commands");
        QTest::newRow("Italian") << int(mlItalian) << QStringLiteral("Anteprima di stampa grafico")
                                 << QStringList{"Stampa",      "Imposta pagina", "Verticale",
                                                "Orizzontale", "Ingrandisci",    "Adatta alla pagina"};
        QTest::newRow("German") << int(mlGerman) << QStringLiteral("Druckvorschau des Diagramms")
                                << QStringList{"Drucken",    "Seite einrichten", "Hochformat",
                                               "Querformat", "Vergrößern",       "Seite anpassen"};
    }
    void printPreviewInTheCurrentLanguage() {
        QFETCH(int, language);
        QFETCH(QString, caption);
        QFETCH(QStringList, commands);
        NVMultiLanguage::InitMultiLanguage(ShippedUnits::Repository(), TAppLanguage(language), false,
                                           mlEnglish);
        const auto cds = shots();
        TNVDbChart chart;
        chart.resize(640, 400);
        chart.BindSeries(new QLineSeries, {cds.get(), QString(), QStringLiteral("Points"), QString()});
        QString shownCaption;
        QStringList shown;
        int pages = -1;
        TNVDbChart::BeforePreview() = [&](QPrintPreviewDialog& dialog) {
            shownCaption = dialog.windowTitle();
            for (const QAction* action : dialog.findChildren<QAction*>())
                shown << action->text();
            QPrintPreviewWidget* preview = dialog.findChild<QPrintPreviewWidget*>();
            QVERIFY(preview);
            preview->updatePreview();
            pages = preview->pageCount();
            QTimer::singleShot(0, &dialog, [&dialog] {
                // with COURTLOG_RENDER_DIR set, the preview as shown is kept there for a person to look at
                const QString folder = qEnvironmentVariable("COURTLOG_RENDER_DIR");
                if (!folder.isEmpty()) dialog.grab().save(folder + QStringLiteral("/NVDbChart-preview.png"));
                dialog.reject();
            });
        };
        chart.ShowPrintPreview();
        QCOMPARE(shownCaption, caption);
        for (const QString& command : std::as_const(commands))
            QVERIFY2(shown.contains(command), qPrintable(command));
        QVERIFY(!shown.contains(QStringLiteral("Print")));
        QCOMPARE(pages, 1);
    }
};

QTEST_MAIN(tst_NVDbChart)
#include "tst_NVDbChart.moc"
