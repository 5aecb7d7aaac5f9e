#include "app/main/CourtlogStartup.h"

#include "app/main/FMainModern.h"
#include "app/shell/FSplash.h"
#include "app/help/Helplens.h"
#include "app/config/QXConfig.h"
#include "controls/edits/NVXExtCtrls.h"
#include "controls/style/NVXTypes.h"
#include "model/QXConsts.h"
#include "platform/Exceptions.h"

#include "PanelFixture.h"
#include "common/ErrorRecorder.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

const QSize LargeScreen(1920, 1080);

// The installation's settings with the current country speaking the language code.
QByteArray iniSpeaking(const QString& code) {
    return QStringLiteral("[Countries]\r\nXXX=Somewhere\r\n[Country_XXX]\r\nAppLanguage=%1\r\n")
        .arg(code)
        .toUtf8();
}

template <class W> QList<W*> topLevel() {
    QList<W*> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* w = qobject_cast<W*>(widget)) found << w;
    return found;
}

} // namespace

class TestCourtlogStartup : public PanelFixture::PanelTest {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The program's folder of the runs: "bin/" of the temporary installation.
    QString exeFolder() const { return m_dir.filePath(QStringLiteral("bin/")); }

    // A start with the settings file's content (none: no settings file) and the screen's size.
    void start(const QByteArray& ini, const QSize& screen, CourtlogStartup::TStarted& started) {
        const QString iniPath = exeFolder() + QStringLiteral("Courtlog.ini");
        QFile::remove(iniPath);
        if (!ini.isNull()) {
            QFile file(iniPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(ini);
        }
        TQXConfig config(iniPath, QXConfig::GetRegistry());
        CourtlogStartup::TStartup startup;
        startup.Config = &config;
        startup.ExeFolder = exeFolder();
        startup.ScreenSize = screen;
        CourtlogStartup::Start(startup, started);
    }

private slots:
    void initTestCase() { QVERIFY(QDir().mkpath(exeFolder())); }
    // a start without the country's section falls back to the default country: each start is in "XXX"
    void init() { QXConfig::GetRegistry().SetCountry(QStringLiteral("XXX")); }
    void cleanup() {
        // the next start speaks English again; nothing of a start outlives its test
        NVMultiLanguage::InitMultiLanguage(QString(), mlEnglish, false, mlEnglish);
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<TfmSplash*>(widget)) delete widget;
    }

    void screenCheckRefusesOnlyASmallScreen_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("refused");
        QTest::newRow("800 x 600") << QSize(800, 600) << true;
        QTest::newRow("1023 x 767") << QSize(1023, 767) << true;
        QTest::newRow("narrow but tall") << QSize(800, 1024) << false;
        QTest::newRow("wide but low") << QSize(1280, 600) << false;
        QTest::newRow("1024 x 768") << QSize(1024, 768) << false;
    }
    void screenCheckRefusesOnlyASmallScreen() {
        QFETCH(QSize, screen);
        QFETCH(bool, refused);
        CourtlogStartup::TStarted started;
        try {
            start(iniSpeaking(QStringLiteral("ENG")), screen, started);
            QVERIFY(!refused);
            QVERIFY(started.MainForm);
        } catch (const Exception& e) {
            QVERIFY2(refused, qPrintable(e.Message()));
            QCOMPARE(e.Message(),
                     QStringLiteral("Cannot run application with a video resolution less than 1024x768!"));
            // the splash came first, the main window never
            QVERIFY(started.Splash && started.Splash->isVisible());
            QVERIFY(!started.MainForm);
            QVERIFY(topLevel<TfmMain>().isEmpty());
        }
    }

    // The help follows the interface's language: Italian has its own, every other language the English one.
    void helpFileFollowsTheLanguage_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("help");
        QTest::newRow("ITA") << iniSpeaking(QStringLiteral("ITA")) << int(mlItalian) << "ITA";
        QTest::newRow("ENG") << iniSpeaking(QStringLiteral("ENG")) << int(mlEnglish) << "ENG";
        QTest::newRow("DEU") << iniSpeaking(QStringLiteral("DEU")) << int(mlGerman) << "ENG";
        QTest::newRow("PTG") << iniSpeaking(QStringLiteral("PTG")) << int(mlPortuguese) << "ENG";
        QTest::newRow("no settings file") << QByteArray() << int(mlEnglish) << "ENG";
    }
    void helpFileFollowsTheLanguage() {
        QFETCH(QByteArray, ini);
        QFETCH(int, language);
        QFETCH(QString, help);
        CourtlogStartup::TStarted started;
        start(ini, LargeScreen, started);
        QCOMPARE(int(NVMultiLanguage::GetCurrentLanguage()), language);
        QCOMPARE(QDir::cleanPath(Helplens::HelpFile()),
                 m_dir.filePath(QStringLiteral("MarkDownHelp/%1/Help.md").arg(help)));
        QVERIFY(started.MainForm);
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Courtlog"));
    }

    // A code the translator does not know is told once, and the scout works in English.
    void unknownLanguageIsToldAndEnglishUsed() {
        TErrorRecorder errors;
        CourtlogStartup::TStarted started;
        start(iniSpeaking(QStringLiteral("XYZ")), LargeScreen, started);
        QCOMPARE(errors.Messages(),
                 QStringList{"Translator Error! Language corresponding to XYZ not allowed. "
                             "English is used instead."});
        QCOMPARE(NVMultiLanguage::GetCurrentLanguage(), mlEnglish);
        QCOMPARE(QDir::cleanPath(Helplens::HelpFile()),
                 m_dir.filePath(QStringLiteral("MarkDownHelp/ENG/Help.md")));
        QVERIFY(started.MainForm);
    }

    // Shown, the main window is under the splash, whose timer closes it.
    // The program's panels are flat: a panel any window makes once the program started keeps no bevel,
    // whatever its form sets.
    void startSwitchesTheFlatBevelsOn() {
        NVXTypes::SetFlatBevels(false);
        CourtlogStartup::TStarted started;
        start(iniSpeaking(QStringLiteral("ENG")), LargeScreen, started);
        QVERIFY(NVXTypes::GetFlatBevels());
        auto* panel = new TNVXPanel(started.MainForm.get());
        panel->SetBevelOuter(bvRaised);
        QCOMPARE(panel->BevelOuter(), bvNone);
        QVERIFY(panel->frameShape() != QFrame::Panel);
        NVXTypes::SetFlatBevels(false);
    }

    void mainFormIsShownUnderTheSplash() {
        CourtlogStartup::TStarted started;
        start(iniSpeaking(QStringLiteral("ENG")), LargeScreen, started);
        QVERIFY(!started.MainForm->isVisible());
        CourtlogStartup::ShowMainForm(started);
        QVERIFY(started.MainForm->isVisible());
        QVERIFY(started.Splash->Timer()->isActive());
    }
};

QTEST_MAIN(TestCourtlogStartup)
#include "tst_CourtlogStartup.moc"
