/*
 * Drives the settings pane inside a real TfmMain, from the preferences in the store to the pages'
 * controls and back through the Apply functions. Every test gets a new window from init and loses
 * it in cleanup, but the registry and the stored preferences are shared by all of them. The tests
 * that apply a value therefore put the earlier one back at their end. A typical test opens a page
 * with ShowSettingsPage, changes a control, checks that the matching Apply action became enabled,
 * applies, and then looks at the window, the registry or the store.
 */
#include "app/main/FMainModern.h"

#include "app/live/FPlayer.h"
#include "app/live/FRiserva.h"
#include "app/live/FTabellone.h"
#include "app/main/FSettingsPages.h"
#include "controls/base/NVXActions.h"
#include "controls/bars/NVXCategoryButtons.h"
#include "controls/edits/NVXRadioGroup.h"
#include "controls/edits/NVXSplitView.h"
#include "controls/edits/NVXToggleSwitch.h"
#include "core/NVGraphicUtils.h"
#include "model/EngineFixture.h"

#include "PanelFixture.h"
#include "ColorChoice.h"
#include "StoredPreferences.h"
#include "common/ScriptedDialogs.h"

#include <QLabel>
#include <QListWidget>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Preferences of an earlier run, none of them the default, stored before the window first reads them.
constexpr TColor kStoredTotal = RGB(30, 60, 90);

void storePreferences() {
    QSettings s = StoredPreferences();
    s.setValue(QStringLiteral("Font"), QStringLiteral("DejaVu Sans"));
    // A negative height is a size in pixels: -13 appears as 13 on the font slider, and a chosen 16
    // is stored as -16.
    s.setValue(QStringLiteral("FontHeight"), -13);
    s.setValue(QStringLiteral("ColorTotal"), int(kStoredTotal));
    s.setValue(QStringLiteral("ShootMapFullScreen"), true);
    s.setValue(QStringLiteral("ShootSimbolSize"), 0);
    s.setValue(QStringLiteral("Style"), QStringLiteral("Windows10 BlackPearl"));
}

} // namespace

// The settings pane in the real main window, as the scout opens it right after the start.
class TestFMainSettings : public PanelFixture::PanelTest {
    Q_OBJECT
    std::unique_ptr<TfmMain> m_form;

    // What is set here outlives m_form, so a change left behind would be seen by the next test's
    // window.
    TQXRegistry& registry() { return QXConfig::GetRegistry(); }

private slots:
    // Runs once, before the first init, so the values are in the store when the first window is
    // built. Clearing first keeps leftovers of an earlier run from mixing with them.
    void initTestCase() {
        StoredPreferences().clear();
        storePreferences();
    }
    // Called before each test function and again for each data row, so the four page rows each
    // start from a window whose pane has not been used.
    void init() {
        m_form = std::make_unique<TfmMain>();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }
    void cleanup() {
        // the panels go before the window, whose handlers of their end would otherwise run in a
        // window half destroyed
        qDeleteAll(m_form->findChildren<TfmPlayer*>());
        // Each search runs only after the previous deletions, so a panel that went together with
        // its parent is not found and deleted again.
        qDeleteAll(m_form->findChildren<TfmRiserva*>());
        qDeleteAll(m_form->findChildren<TfmTabellone*>());
        // Without this, the old window would still exist while init builds the next one, because
        // the assignment there releases it only after make_unique has returned.
        m_form.reset();
    }

    // Each page opens the pane on it, with the stored values and its Apply disabled.
    void pagesOpenOnTheStoredValues_data() {
        // The column holds the object name of the page's widget, which the test looks up under
        // pcSettings.
        QTest::addColumn<QString>("page");
        QTest::newRow("font") << "tsFont";
        QTest::newRow("colours") << "tsColors";
        QTest::newRow("shot map") << "tsShootingMap";
        QTest::newRow("country") << "tsCountry";
    }
    void pagesOpenOnTheStoredValues() {
        QFETCH(QString, page);
        TfmMain& form = *m_form;
        QWidget* tab = form.pcSettings->findChild<QWidget*>(page);
        QVERIFY(tab);
        form.ShowSettingsPage(tab, true);
        QVERIFY(form.svSettings->Opened());
        QVERIFY(form.pnlSettings->isVisible());
        QVERIFY(!form.catMenuSettings->isVisible());
        QCOMPARE(form.pcSettings->currentWidget(), tab);
        QVERIFY(tab->isVisible());
        TfrSettingsPages& pages = *form.frSettingsPages;
        if (page == u"tsFont") {
            QCOMPARE(pages.tbFontSize->value(), 13);
            QCOMPARE(pages.ChosenFontName(), QStringLiteral("DejaVu Sans"));
        } else if (page == u"tsColors") {
            QCOMPARE(ShownBackground(pages.Swatch(caTotal)), QColor(30, 60, 90));
        } else if (page == u"tsShootingMap") {
            QVERIFY(pages.tswScreen->isChecked());
            QVERIFY(!pages.tswColors->isChecked());
            QCOMPARE(pages.rgSimbolSize->ItemIndex(), 0);
        }
        for (TAction* apply :
             {form.acApplyFont, form.acApplyCountry, form.acApplyColor, form.acApplyShootingMap})
            QVERIFY2(!apply->isEnabled(), qPrintable(apply->objectName()));
        // The loop above reads the state the actions were left in; these calls ask the conditions
        // directly, so a difference between the two would show.
        QVERIFY(!form.ApplyFontEnabled());
        QVERIFY(!form.ApplyColorEnabled());
        QVERIFY(!form.ApplyShootingMapEnabled());
        QVERIFY(!form.ApplyCountryEnabled());
        // The width may arrive later than Opened() turns true, so this keeps processing events
        // until it matches; the picture below is then taken at full width.
        QTRY_COMPARE(form.svSettings->PaneWidth(), form.svSettings->OpenedWidth());
        PanelFixture::Render(&form, QStringLiteral("settings-") + page);

        // A null page with false is the way back: the pane's panel hides and the menu of pages
        // returns.
        form.ShowSettingsPage(nullptr, false);
        QVERIFY(!form.pnlSettings->isVisible());
        QVERIFY(form.catMenuSettings->isVisible());
    }

    // The pane's pages are one page control, filling the pane below the back bar; no list of the
    // pane can be folded away.
    void paneHoldsThePagesOnceAndNeverFolds() {
        TfmMain& form = *m_form;
        form.ShowSettingsPage(form.tsFont, true);
        QTRY_COMPARE(form.svSettings->PaneWidth(), form.svSettings->OpenedWidth());
        const auto controls = form.findChildren<QStackedWidget*>(QStringLiteral("pcSettings"));
        QCOMPARE(controls.size(), 1);
        QCOMPARE(controls.first(), form.frSettingsPages->pcSettings);
        QCOMPARE(form.findChildren<QWidget*>(QStringLiteral("tsFont")).size(), 1);
        const QRect bar = form.catPanelSettings->geometry();
        const QRect pages = form.frSettingsPages->geometry();
        // QRect::bottom() is the last row inside the rectangle: a bar at 0 with height 40 ends at
        // 39, so the pages must start at 40.
        QCOMPARE(pages.top(), bar.bottom() + 1);
        QCOMPARE(pages.bottom(), form.pnlSettings->height() - 1);
        QCOMPARE(pages.width(), form.pnlSettings->width());

        for (TNVCategoryButtons* list : {form.catMenuSettings, form.catPanelSettings}) {
            TButtonCategory* category = list->Categories().Items(0);
            // Asks for the fold and expects the category to refuse it.
            category->SetCollapsed(true);
            QVERIFY2(!category->Collapsed(), qPrintable(list->objectName()));
        }
    }

    // Applied colours are stored and shown at once on the panels of the open game; so is a reset.
    void coloursReachThePanels() {
        TfmMain& form = *m_form;
        // The game comes first, since BuildWorkspace is given its two teams and creates the bench
        // panels searched for below.
        form.Partita = EngineFixture::MakeGame(6, 6);
        form.Partita->SetDoubleTeam(true);
        form.BuildWorkspace(form.Partita->Team(), form.Partita->Opponents());
        const QList<TfmRiserva*> benches = form.findChildren<TfmRiserva*>();
        QVERIFY(!benches.isEmpty());
        // Reads the label anew on each call, but from the bench list taken once, so those panels
        // must survive both applying and resetting.
        const auto points = [&] {
            return ShownBackground(benches.first()->findChild<QLabel*>(QStringLiteral("stPts")));
        };
        QCOMPARE(points(), QColor(30, 60, 90));

        form.ShowSettingsPage(form.tsColors, true);
        // Started by hand so that finding it stopped after the click proves that choosing a colour
        // stops it.
        form.SettingsTimer->start();
        TScriptedDialogs dialogs;
        // Queued before the click, because the colour dialog is answered while the click is still
        // being handled.
        dialogs.ExpectColor(ChosenColor(QColor(200, 40, 40)));
        QTest::mouseClick(form.frSettingsPages->Swatch(caTotal), Qt::LeftButton);
        // the pane stays open while the colour is chosen
        QVERIFY(!form.SettingsTimer->isActive());
        QVERIFY(form.ApplyColorEnabled());
        QVERIFY(form.acApplyColor->isEnabled());
        // Choosing a colour only changes the page; the panels keep the old one until ApplyColor.
        QCOMPARE(points(), QColor(30, 60, 90));
        form.ApplyColor();
        QCOMPARE(points(), QColor(200, 40, 40));
        QCOMPARE(StoredPreferences().value(QStringLiteral("ColorTotal")).toInt(), int(RGB(200, 40, 40)));
        QVERIFY(!form.acApplyColor->isEnabled());

        dialogs.ExpectMessage(mrOk, QStringLiteral("reset of the color"));
        form.ResetColors();
        QVERIFY(dialogs.VerifyDone());
        const QColor total = NVGraphicUtils::ColorToQColor(TQXRegistry::DefaultColor(caTotal), QPalette());
        QCOMPARE(points(), total);
        QCOMPARE(ShownBackground(form.frSettingsPages->Swatch(caTotal)), total);
        // back as the other tests expect it
        registry().SetColor(caTotal, kStoredTotal);
    }

    // The chosen size becomes the window's font and is stored.
    void fontReachesTheWindow() {
        TfmMain& form = *m_form;
        form.ShowSettingsPage(form.tsFont, true);
        form.frSettingsPages->tbFontSize->setValue(16);
        QVERIFY(form.acApplyFont->isEnabled());
        form.ApplyFont();
        // QFontInfo gives the size of the font really in use, while family() below returns the
        // name that was asked for.
        QCOMPARE(QFontInfo(form.font()).pixelSize(), 16);
        QCOMPARE(form.font().family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(StoredPreferences().value(QStringLiteral("FontHeight")).toInt(), -16);
        QVERIFY(!form.acApplyFont->isEnabled());
        QFont back(QStringLiteral("DejaVu Sans"));
        back.setPixelSize(13);
        // Setting the font changes the registry; SaveFont is called as well so that the store does
        // not keep -16.
        registry().SetFont(back);
        registry().SaveFont();
    }

    void shootingMapIsStored() {
        TfmMain& form = *m_form;
        form.Partita = EngineFixture::MakeGame(5, 5);
        form.Partita->SetDoubleTeam(true);
        form.BuildWorkspace(form.Partita->Team(), form.Partita->Opponents());
        form.ShowSettingsPage(form.tsShootingMap, true);
        form.frSettingsPages->tswColors->setChecked(true);
        QVERIFY(form.ApplyShootingMapEnabled());
        form.ApplyShootingMap();
        // Checked in the registry and then in the store, as a value could reach one without the
        // other.
        QVERIFY(registry().MappaTiro_ColoriDiversi());
        QVERIFY(StoredPreferences().value(QStringLiteral("ShootPictureDifferentColors")).toBool());
        QVERIFY(!form.acApplyShootingMap->isEnabled());
        registry().SetMappaTiro_ColoriDiversi(false);
    }
};

// The class with Q_OBJECT lives in this source file, so the generated moc code has to be included
// after it.
QTEST_MAIN(TestFMainSettings)
#include "tst_FMainSettings.moc"
