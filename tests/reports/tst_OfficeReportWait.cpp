// The office report from the main window while the office suite takes its time to start: the progress
// form says what the report waits for, the window keeps painting and its timers firing, the report is
// made once the suite answers, and Esc gives it up.

#include "reports/office/DOfficeReport.h"

#include "app/main/FMainModern.h"
#include "app/shell/FProgress.h"
#include "app/main/QXExports.h"
#include "controls/base/NVXActions.h"
#include "model/QXConsts.h"
#include "reports/office/OfficeSuite.h"

#include "../app/PanelFixture.h"
#include "common/ScriptedDialogs.h"
#include "common/TestFiles.h"
#include "reports/OfficeFakeSuite.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++Paints;
        return false;
    }
};

} // namespace

class TestOfficeReportWait : public PanelFixture::PanelTest {
    Q_OBJECT

public:
    TestOfficeReportWait() {
        // the documents folder the main window's first pass unpacks the samples into is the test's own
        qputenv("HOME", m_home.path().toLocal8Bit());
        qunsetenv("XDG_CONFIG_HOME");
        QDir(m_home.path()).mkpath(QStringLiteral("Documents/Courtlog/Samples"));
    }

private:
    QTemporaryDir m_home;
    QTemporaryDir m_folder;
    TScriptedDialogs m_dialogs;
    std::shared_ptr<TOfficeFakeSuite> m_suite;
    std::unique_ptr<TQXTemplateList> m_templates;

    QString path(const QString& name) const { return m_folder.filePath(name); }

    // The main window over a two-team game saved as Final.qxgame, its first pass done.
    std::unique_ptr<TfmMain> showWindow() {
        auto form = std::make_unique<TfmMain>();
        form->CommandLine = {};
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get())) return nullptr;
        QCoreApplication::processEvents();
        form->Partita = EngineFixture::MakeGame(7, 7);
        form->Partita->SetDoubleTeam(true);
        // the clock stopped: the exports wait while it runs
        form->Partita->SetTimer_active(false);
        form->BuildWorkspace(form->Partita->Team(), form->Partita->Opponents());
        form->SetNomeFile(path(QStringLiteral("Final.qxgame")));
        form->UpdateActions();
        if (!form->acOffice->isEnabled()) return nullptr;
        return form;
    }

    // The window's office command once its template is chosen (the first of the list).
    static void runReport(TfmMain& form) {
        QXExports::RunExport(TQXExportKind::Office, {&form, form.Partita.get(), form.NomeFile(), 0});
    }

private slots:
    void initTestCase() {
        // a text template filled by the report itself, with both player tables
        WriteFile(path(QStringLiteral("TemplateList.ini")),
                  "[Office]\n1=Text\n[Text]\nDesc=Text\nFileName={Template}/Game.ott\n"
                  "FileNameDoubleTeam={Template}/Game.ott\nCustomProducer=1\n");
        m_templates = TQXTemplateList::Open(m_folder.path() + QLatin1Char('/'));
        TOfficeFakeSuite fixtures;
        const auto document = fixtures.NewDocument(QStringLiteral("swriter"));
        for (const char* table : {"TeamDetailRows", "OpponentsDetailRows"})
            document->AddTable(table, {{"Number", "PlayerSurname"}, {"", ""}});
        TOfficeFakeSuite::WriteDocument(*document, path(QStringLiteral("Game.ott")));
        QXExports::RegisterExport(TQXExportKind::Office, [this](const TQXExportRequest& request) {
            DOfficeReport::StampaPartitaOffice(*request.Game, request.NomeFile, request.TemplateIndex,
                                               *m_templates);
        });
    }
    void cleanupTestCase() {
        QXExports::RegisterExport(TQXExportKind::Office, {});
        DOfficeReport::DestroyModule();
        OfficeSuite::Install(nullptr);
    }
    void init() {
        // a suite of its own for each test: not running until the report starts it
        m_suite = std::make_shared<TOfficeFakeSuite>();
        OfficeSuite::Install(m_suite);
        QFile::remove(path(QStringLiteral("Game_Final.odt")));
    }

    // A suite that takes its time: the progress form shows the start with the office suite's text
    // over the disabled main window, the window keeps painting and a timer keeps firing while the
    // report waits, and the report is made afterwards. A suite running already is not waited for.
    void reportWaitsForTheSuite_data() {
        QTest::addColumn<bool>("running");
        QTest::newRow("first start") << false;
        QTest::newRow("running already") << true;
    }
    void reportWaitsForTheSuite() {
        QFETCH(bool, running);
        auto form = showWindow();
        QVERIFY(form);
        if (running) m_suite->ServiceManager();

        int ticks = 0;
        int ticksWithProgress = 0;
        QStringList operations;
        bool windowDisabled = false;
        PaintCounter painted;
        form->installEventFilter(&painted);
        QTimer timer;
        timer.setInterval(15);
        connect(&timer, &QTimer::timeout, this, [&] {
            ++ticks;
            const TfmProgressForm* progress = FProgress::ProgressForm();
            if (!progress || !progress->isVisible()) return;
            ++ticksWithProgress;
            operations << progress->lbOperazione()->text();
            windowDisabled = windowDisabled || !form->isEnabled();
            form->update();
        });
        timer.start();
        // the suite starts once the timer has fired a few times over the progress form
        m_suite->SetStartWhen([&ticksWithProgress] { return ticksWithProgress >= 3; });
        m_dialogs.ExpectOpenUrl(path(QStringLiteral("Game_Final.odt")));
        const int paintsBefore = painted.Paints;
        runReport(*form);
        timer.stop();

        QVERIFY(m_dialogs.VerifyDone());
        const auto report = TOfficeFakeSuite::ReadDocument(path(QStringLiteral("Game_Final.odt")));
        QVERIFY(report);
        QCOMPARE(report->Table(QStringLiteral("TeamDetailRows"))->Rows.size(), 8);
        QVERIFY(!FProgress::ProgressForm());
        QVERIFY(form->isEnabled());
        if (running) {
            QCOMPARE(ticksWithProgress, 0);
            QCOMPARE(m_suite->CountOf(QStringLiteral("start")), 0);
            return;
        }
        QVERIFY2(ticksWithProgress >= 3, qPrintable(QString::number(ticksWithProgress)));
        QCOMPARE(operations.first(), QXConsts::MsgAvvioSuiteOffice());
        QVERIFY(windowDisabled);
        QVERIFY(painted.Paints > paintsBefore);
        QVERIFY(ticks >= ticksWithProgress);
    }

    // Esc on the progress form gives the report up: no document, nothing opened, the suite not
    // started, the window enabled again.
    void escapeGivesTheReportUp() {
        auto form = showWindow();
        QVERIFY(form);
        m_suite->SetStartDelay(60000);
        QTimer::singleShot(100, this, [] {
            TfmProgressForm* progress = FProgress::ProgressForm();
            QVERIFY(progress && progress->isVisible());
            QTest::keyClick(progress, Qt::Key_Escape);
        });
        QElapsedTimer elapsed;
        elapsed.start();
        runReport(*form);
        QVERIFY(elapsed.elapsed() < 30000);
        QVERIFY(m_dialogs.VerifyDone());
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("Game_Final.odt"))));
        QVERIFY(!m_suite->Running());
        QCOMPARE(m_suite->CountOf(QStringLiteral("loadComponentFromURL")), 0);
        QVERIFY(!FProgress::ProgressForm());
        QVERIFY(form->isEnabled());
    }
};

QTEST_MAIN(TestOfficeReportWait)
#include "tst_OfficeReportWait.moc"
