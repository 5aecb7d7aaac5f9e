/*
 * Drives the settings pages with simulated clicks and keys, then compares three things that must
 * agree: what a page shows, whether its command is enabled, and what the stored preferences hold.
 * Preferences are written first, and a registry, a config and the pages are then built over them,
 * so a test that changes a stored value beforehand has to rebuild the set. A click on an Apply
 * button travels through the bound action to the page's apply method and from there to the
 * preferences. Dialogs are scripted: their answers are queued before the click that opens them.
 * The language change also runs against a plain window whose close can be refused.
 */
#include "app/main/FSettingsPages.h"

#include "app/live/FTabellone.h"
#include "controls/base/NVXIconResources.h"
#include "controls/base/MessageDialogTypes.h"
#include "controls/base/NVXActions.h"
#include "controls/bars/NVXCategoryButtons.h"
#include "controls/edits/NVXRadioGroup.h"
#include "controls/edits/NVXToggleSwitch.h"
#include "controls/buttons/StyledButton.h"
#include "core/NVGraphicUtils.h"

#include "ColorChoice.h"
#include "StoredPreferences.h"
#include "common/ScriptedDialogs.h"
#include "common/TestFiles.h"

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <memory>

namespace {

// The order of the [Countries] keys gives the indexes the tests use: USA is 0, ITA is 1, EUR is 2.
// A button's caption joins the AppLanguageDesc of the country's own section with its name here, as
// in "Italiano - Italia".
const QByteArray kIni = "[Countries]\r\n"
                        "USA=United States\r\n"
                        "ITA=Italia\r\n"
                        "EUR=Europe\r\n"
                        "[Country_USA]\r\nAppLanguageDesc=English\r\n"
                        "[Country_ITA]\r\nAppLanguageDesc=Italiano\r\n"
                        "[Country_EUR]\r\nAppLanguageDesc=English\r\n";

// A colour the default table does not hold.
constexpr TColor kStoredKO = RGB(120, 10, 200);

// Asks for the label's own foreground role rather than a fixed one, so the result stays right if
// the label draws its text with another role.
QColor shownText(const QLabel* swatch) {
    return swatch->palette().color(swatch->foregroundRole());
}

// Brings a stored TColor into the type the palettes use, so that both sides of a comparison are
// QColor.
QColor qcolor(TColor color) {
    return NVGraphicUtils::ColorToQColor(color, QPalette());
}

} // namespace

// The pages over preferences stored as a scout left them, with the five commands the main window
// gives them, each running its page's apply as the main window's handlers do.
class TestFSettingsPages : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // The three objects are declared in order of dependence: the config takes the registry, the
    // pages take both. Members are destroyed in reverse, so the pages go first.
    std::unique_ptr<TQXRegistry> m_registry;
    std::unique_ptr<TQXConfig> m_config;
    std::unique_ptr<TfrSettingsPages> m_pages;
    // Plain pointers to actions that are children of m_pages. They die with it and dangle between
    // cleanup() and the next start(), which fills them again.
    TSettingsPagesActions m_actions;
    bool m_closes = true;

    // The preferences of an earlier run: none of them the default.
    static void storePreferences() {
        QSettings s = StoredPreferences();
        s.setValue(QStringLiteral("Font"), QStringLiteral("DejaVu Serif"));
        // The height is stored negative and the page shows its magnitude: -15 appears as 15 on the
        // slider, and applying 14 stores -14.
        s.setValue(QStringLiteral("FontHeight"), -15);
        s.setValue(QStringLiteral("Country"), QStringLiteral("ITA"));
        s.setValue(QStringLiteral("ColorKO"), int(kStoredKO));
        s.setValue(QStringLiteral("ShootPictureDifferentColors"), true);
        s.setValue(QStringLiteral("ShootMapFullScreen"), false);
        s.setValue(QStringLiteral("ShootSimbolSize"), 2);
    }

    // Builds the whole set over whatever the preferences hold at this moment, so they must be
    // written before the call. A test that changes them later calls cleanup() and then start()
    // again.
    void start() {
        m_registry = std::make_unique<TQXRegistry>();
        m_config = std::make_unique<TQXConfig>(m_dir.filePath(QStringLiteral("Courtlog.ini")), *m_registry);
        m_pages = std::make_unique<TfrSettingsPages>(*m_registry, *m_config);
        m_pages->resize(300, 640);
        auto* parent = m_pages.get();
        // Each action gets the pages as its parent, which makes m_pages the owner; nothing else
        // here deletes them.
        const auto make = [parent](const char* name) {
            auto* action = new TAction(QStringLiteral("Apply"), parent);
            action->setObjectName(QLatin1String(name));
            return action;
        };
        // The values fill the struct by position, so their order must match its fields: font,
        // country, colour, reset, shooting map.
        m_actions = {make("acApplyFont"), make("acApplyCountry"), make("acApplyColor"), make("acResetColors"),
                     make("acApplyShootingMap")};
        m_actions.ResetColors->setText(QStringLiteral("Reset"));
        // The pages are the context object of these connections, so a connection ends with them
        // and no lambda runs on a null m_pages. ApplyCountry gets no handler here: its work needs
        // a window to close, and changeLanguage() calls it directly.
        connect(m_actions.ApplyFont, &QAction::triggered, m_pages.get(), [this] { m_pages->ApplyFont(); });
        connect(m_actions.ApplyColor, &QAction::triggered, m_pages.get(), [this] { m_pages->ApplyColor(); });
        connect(m_actions.ResetColors, &QAction::triggered, m_pages.get(),
                [this] { m_pages->ResetColors(); });
        connect(m_actions.ApplyShootingMap, &QAction::triggered, m_pages.get(),
                [this] { m_pages->ApplyShootingMap(); });
        // From here a click on a page's button triggers the matching action, which is how the
        // tests reach ApplyFont() and the others.
        m_pages->BindActions(m_actions);
        m_pages->show();
        // Mouse clicks and grabs need a window that is really on the screen, so wait for it
        // instead of trusting show().
        QVERIFY(QTest::qWaitForWindowExposed(m_pages.get()));
    }

    // The window's quit rules, as the test wants them: the close is refused unless m_closes.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Close) return QObject::eventFilter(watched, event);
        // QWidget::close() looks at this flag to learn whether the close was taken. Returning true
        // keeps the event from the window's own handler, which could otherwise change the answer.
        event->setAccepted(m_closes);
        return true;
    }

    // The country buttons are items inside one control and not widgets of their own, so the click
    // goes to the viewport at the centre of the item's rectangle. The index follows the order of
    // kIni.
    void clickCountry(int index) {
        TButtonItem* item = m_pages->cbCountry->Categories().Items(0)->Items().Items(index);
        const QPoint at = m_pages->cbCountry->GetButtonRect(item).center();
        QTest::mouseClick(m_pages->cbCountry->viewport(), Qt::LeftButton, {}, at);
    }

    // A click on a check or radio button's mark, at its left end (the widget may be wider than its text).
    static void clickSwitch(QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }

    // Saves a picture of the page when COURTLOG_SCREENSHOTS names a folder, to look at.
    void screenshot(const QString& name) {
        // With the variable unset the folder is empty: pending events are still processed, but no
        // picture is written.
        const QString folder = qEnvironmentVariable("COURTLOG_SCREENSHOTS");
        QCoreApplication::processEvents(); // the scroll bars settle after a queued call
        if (!folder.isEmpty()) m_pages->grab().save(folder + u'/' + name + QStringLiteral(".png"));
    }

private slots:
    // Runs once, before the first init(). The path has to be set before a settings object is
    // created, because QSettings::setPath does not affect existing ones. The ini file gets the
    // same path that start() hands to the config.
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        WriteFile(m_dir.filePath(QStringLiteral("Courtlog.ini")), kIni);
    }
    void init() {
        // Removes keys an earlier test stored. Tests that check for the absence of ColorFoul or
        // ColorNeutral depend on it.
        StoredPreferences().clear();
        storePreferences();
        m_closes = true;
        start();
    }
    // Releases in reverse order of construction, since the pages were given references to the
    // registry and the config. Resetting an empty pointer does nothing, so a test may call this
    // itself before the framework does.
    void cleanup() {
        m_pages.reset();
        m_config.reset();
        m_registry.reset();
    }

    // Walks the size from 15 to 16 and back to 15, where nothing differs from the stored font and
    // the command goes off again. Then it picks another family and steps down to 14, so Apply must
    // store both the new name and -14.
    void fontPageShowsTheStoredFontAndAppliesAChange() {
        m_pages->ShowPage(m_pages->tsFont);
        screenshot(QStringLiteral("font"));
        QCOMPARE(m_pages->CurrentPage(), m_pages->tsFont);
        QCOMPARE(m_pages->tbFontSize->value(), 15);
        QCOMPARE(m_pages->lblFontSize->text(), QStringLiteral("Font Size: 15"));
        QVERIFY(m_pages->lbFonts->currentItem());
        QCOMPARE(m_pages->lbFonts->currentItem()->text(), QStringLiteral("DejaVu Serif"));
        // each name is drawn in its own font
        QCOMPARE(m_pages->lbFonts->currentItem()->font().family(), QStringLiteral("DejaVu Serif"));
        QVERIFY(!m_actions.ApplyFont->isEnabled());

        // the size back and forth: the command follows the difference, the label every step
        m_pages->tbFontSize->setFocus();
        QTest::keyClick(m_pages->tbFontSize, Qt::Key_Right);
        QCOMPARE(m_pages->lblFontSize->text(), QStringLiteral("Font Size: 16"));
        QVERIFY(m_actions.ApplyFont->isEnabled());
        QTest::keyClick(m_pages->tbFontSize, Qt::Key_Left);
        QVERIFY(!m_actions.ApplyFont->isEnabled());

        // another family and a smaller size
        const QList<QListWidgetItem*> sans =
            m_pages->lbFonts->findItems(QStringLiteral("DejaVu Sans"), Qt::MatchExactly);
        // Stops here if the font is not installed, because first() below needs a non-empty list.
        QVERIFY(!sans.isEmpty());
        // The row must be inside the viewport before its rectangle is used, or the click would
        // land outside the visible list.
        m_pages->lbFonts->scrollToItem(sans.first());
        QTest::mouseClick(m_pages->lbFonts->viewport(), Qt::LeftButton, {},
                          m_pages->lbFonts->visualItemRect(sans.first()).center());
        QVERIFY(m_actions.ApplyFont->isEnabled());
        QTest::keyClick(m_pages->tbFontSize, Qt::Key_Left);

        QTest::mouseClick(m_pages->btApplyFont, Qt::LeftButton);
        QCOMPARE(StoredPreferences().value(QStringLiteral("Font")).toString(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(StoredPreferences().value(QStringLiteral("FontHeight")).toInt(), -14);
        QCOMPARE(m_registry->Font().pixelSize(), 14);
        QVERIFY(!m_actions.ApplyFont->isEnabled());
    }

    // Every row of the font list holds its name whole in its own font, one row under the other: the
    // seven-segment faces (the scoreboard's, which the program installs, among them) draw far beyond
    // their declared height, and rows sized by it cut their names and ran into one another.
    void fontListRowsHoldTheirNames() {
        // Both calls come before ShowPage(), and the list is then expected to offer the registered
        // face as well as a DSEG7 one.
        const QString led = FTabellone::RegisterLedFont();
        NVXIconResources::EnsureLoaded();
        m_pages->ShowPage(m_pages->tsFont);
        QListWidget* list = m_pages->lbFonts;
        QVERIFY(!list->findItems(led, Qt::MatchExactly).isEmpty());
        QVERIFY(!list->findItems(QStringLiteral("DSEG7"), Qt::MatchStartsWith).isEmpty());
        screenshot(QStringLiteral("font-list"));

        // each row painted as the list paints it, in a place three rows tall whose middle is the row:
        // the ink shows whole, and where the row would have cut it
        QStyleOptionViewItem option;
        option.initFrom(list->viewport());
        option.widget = list;
        option.font = list->font();
        option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        // A selection, hover or focus mark would paint pixels of its own, and the scan below would
        // count them as ink of the name.
        option.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected | QStyle::State_MouseOver);
        // The lowest possible value lets the first row pass wherever it starts.
        int previousBottom = INT_MIN;
        // Gathers the cut rows instead of failing on the first, so that one run names them all.
        QStringList cut;
        for (int i = 0; i < list->count(); ++i) {
            const QString name = list->item(i)->text();
            const QRect row = list->visualItemRect(list->item(i));
            // QRect::bottom() is the last line inside the rectangle, so touching rows differ by
            // one: a row covering 0 to 19 is followed by one whose top is 20. An equal value would
            // already be an overlap.
            QVERIFY2(row.top() > previousBottom, qPrintable(name));
            previousBottom = row.bottom();
            QImage canvas(row.width(), 3 * row.height(), QImage::Format_ARGB32_Premultiplied);
            // On a transparent ground, a pixel with any alpha at all was painted by the delegate.
            canvas.fill(Qt::transparent);
            option.rect = canvas.rect();
            QPainter painter(&canvas);
            list->itemDelegate()->paint(&painter, option, list->model()->index(i, 0));
            painter.end();
            // Start values that no real line can have: if nothing is painted, inkBottom stays -1
            // and the check after the scan fails for that name.
            int inkTop = canvas.height();
            int inkBottom = -1;
            for (int y = 0; y < canvas.height(); ++y)
                for (int x = 0; x < canvas.width(); ++x)
                    if (qAlpha(canvas.pixel(x, y)) > 0) {
                        inkTop = qMin(inkTop, y);
                        // Lines are scanned downwards, so the last one with ink leaves its number
                        // here. One pixel settles a line, hence the break.
                        inkBottom = y;
                        break;
                    }
            QVERIFY2(inkBottom >= 0, qPrintable(name));
            if (inkTop < row.height() || inkBottom >= 2 * row.height())
                cut << QStringLiteral("%1: ink from %2 to %3, row from %4 to %5")
                           .arg(name)
                           .arg(inkTop)
                           .arg(inkBottom)
                           .arg(row.height())
                           .arg(2 * row.height() - 1);
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }

    // A stored font this machine does not have selects nothing; the page then offers no change of
    // family, so applying the size alone never stores an empty name.
    void aStoredFontNotInstalledKeepsItsName() {
        StoredPreferences().setValue(QStringLiteral("Font"), QStringLiteral("Segoe UI Missing"));
        // init() has already built the pages over DejaVu Serif; they are rebuilt so that they
        // start from the missing name.
        cleanup();
        start();
        m_pages->ShowPage(m_pages->tsFont);
        QVERIFY(!m_pages->lbFonts->currentItem());
        QVERIFY(!m_actions.ApplyFont->isEnabled());
        // Moving from 15 to 13 is the only difference, and it is enough to enable the command. The
        // click must then store -13 and leave the family name untouched.
        m_pages->tbFontSize->setValue(13);
        QTest::mouseClick(m_pages->btApplyFont, Qt::LeftButton);
        QCOMPARE(StoredPreferences().value(QStringLiteral("Font")).toString(),
                 QStringLiteral("Segoe UI Missing"));
        QCOMPARE(StoredPreferences().value(QStringLiteral("FontHeight")).toInt(), -13);
    }

    void countryPageListsTheCountriesOnceAndSelectsTheStoredOne() {
        m_pages->ShowPage(m_pages->tsCountry);
        screenshot(QStringLiteral("country"));
        TButtonCategory* category = m_pages->cbCountry->Categories().Items(0);
        QCOMPARE(category->Items().Count(), 3);
        QCOMPARE(category->Items().Items(1)->Caption(), QStringLiteral("Italiano - Italia"));
        // The stored ITA is the second country of the ini file, hence index 1.
        QCOMPARE(m_pages->CountryId(), 1);
        QCOMPARE(m_pages->cbCountry->SelectedItem(), category->Items().Items(1));
        QVERIFY(!m_actions.ApplyCountry->isEnabled());

        clickCountry(0);
        QCOMPARE(m_pages->CountryId(), 0);
        QVERIFY(m_actions.ApplyCountry->isEnabled());

        // reopened: the same buttons, still the scout's choice
        TButtonItem* first = category->Items().Items(0);
        // Leaving the page and returning must neither add a second category nor recreate its
        // items, so the pointer taken before stays valid. The unapplied choice also survives here,
        // whereas the shooting map page goes back to its stored values.
        m_pages->ShowPage(m_pages->tsColors);
        m_pages->ShowPage(m_pages->tsCountry);
        QCOMPARE(m_pages->cbCountry->Categories().Count(), 1);
        QCOMPARE(m_pages->cbCountry->Categories().Items(0)->Items().Items(0), first);
        QCOMPARE(m_pages->cbCountry->SelectedItem(), first);

        // the list cannot be folded away
        category->SetCollapsed(true);
        QVERIFY(!category->Collapsed());
    }

    // The country is stored, and the program started again, only when the scout confirms and the
    // window really closes: a quit the scout cancels (a game not saved) leaves everything as it was.
    void changeLanguage_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        // The country expected in the preferences afterwards. It also stands for the whole
        // outcome: "USA" means the window closed and one restart was asked for, "ITA" means
        // neither happened.
        QTest::addColumn<QString>("stored");
        QTest::newRow("confirmed, closed") << int(mrOk) << true << "USA";
        QTest::newRow("confirmed, close refused") << int(mrOk) << false << "ITA";
        QTest::newRow("cancelled") << int(mrCancel) << true << "ITA";
    }
    void changeLanguage() {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(QString, stored);
        m_closes = closes;
        // Takes the place of the main window. Its close events pass through eventFilter(), which
        // answers with m_closes, so that flag is set first.
        QWidget window;
        window.installEventFilter(this);
        window.show();
        int restarts = 0;
        // Puts a counter in place of the real restart and keeps the former function, so no program
        // is started by the test.
        const auto previous = FSettingsPages::SetRestartProgram([&] {
            // the new program must find the new country stored
            QCOMPARE(StoredPreferences().value(QStringLiteral("Country")).toString(), QStringLiteral("USA"));
            // A failed QCOMPARE returns from the lambda, so a restart is counted only if the new
            // country was already stored.
            ++restarts;
        });
        m_pages->ShowPage(m_pages->tsCountry);
        clickCountry(0);
        TScriptedDialogs dialogs;
        dialogs.ExpectMessage(answer, QStringLiteral("change of language"));
        FSettingsPages::ChangeLanguage(*m_pages, window);
        // Restored before the checks below, since a failing one leaves the function at once and
        // the lambda refers to local variables.
        FSettingsPages::SetRestartProgram(previous);
        QVERIFY(dialogs.VerifyDone());
        // In the cancelled row the window would accept a close, yet it must still be visible:
        // without a confirmation no close may take place.
        QCOMPARE(window.isVisible(), stored != u"USA");
        QCOMPARE(restarts, stored == u"USA" ? 1 : 0);
        QCOMPARE(StoredPreferences().value(QStringLiteral("Country")).toString(), stored);
        QCOMPARE(m_registry->Country(), stored);
        // If nothing was stored, the page still has USA chosen against the stored ITA, so the
        // command stays enabled for another try.
        QCOMPARE(m_actions.ApplyCountry->isEnabled(), stored != u"USA");
    }

    void colorsPageShowsTheStoredColours() {
        m_pages->ShowPage(m_pages->tsColors);
        screenshot(QStringLiteral("colors"));
        for (int i = 0; i < TfrSettingsPages::kSwatchCount; ++i) {
            const TColorAttribute attribute = TfrSettingsPages::SwatchAttribute(i);
            const QLabel* swatch = m_pages->Swatch(attribute);
            QCOMPARE(ShownBackground(swatch), qcolor(m_registry->Color(attribute)));
        }
        // Compares with the literal stored colour as well, because the loop would also pass if the
        // registry had ignored the preference and the page had shown its default.
        QCOMPARE(ShownBackground(m_pages->Swatch(caKO)), qcolor(kStoredKO));
        QCOMPARE(m_pages->findChild<QLabel*>(QStringLiteral("Foul_Color"))->text(), QStringLiteral("Foul"));
        QVERIFY(!m_actions.ApplyColor->isEnabled());
        // Reset is offered even when there is nothing to apply.
        QVERIFY(m_actions.ResetColors->isEnabled());
    }

    void aChosenColourIsShownAndAppliedWithAllEleven() {
        m_pages->ShowPage(m_pages->tsColors);
        QSignalSpy clicked(m_pages.get(), &TfrSettingsPages::SwatchClicked);
        TScriptedDialogs dialogs;
        // The answers are used in the order they are queued: the first click on the swatch meets
        // the cancelled dialog, the second the chosen colour.
        dialogs.ExpectColor(TColorDialogResult{}); // cancelled: nothing changes
        dialogs.ExpectColor(ChosenColor(QColor(250, 240, 120)));
        QLabel* foul = m_pages->Swatch(caFoul);
        QTest::mouseClick(foul, Qt::LeftButton);
        QCOMPARE(ShownBackground(foul), QColor(Qt::black));
        QVERIFY(!m_actions.ApplyColor->isEnabled());
        QTest::mouseClick(foul, Qt::LeftButton);
        QVERIFY(dialogs.VerifyDone());
        // The signal comes with each click, including the one whose dialog was cancelled.
        QCOMPARE(clicked.count(), 2);
        // The dialog opens on the colour the swatch shows, here black, as no foul colour is
        // stored.
        QCOMPARE(dialogs.Log().at(0).Color.Initial, QColor(Qt::black));
        // a light colour takes black text, the dark one it replaced had white
        QCOMPARE(ShownBackground(foul), QColor(250, 240, 120));
        QCOMPARE(shownText(foul), QColor(Qt::black));
        QCOMPARE(m_pages->SwatchColor(caFoul), RGB(250, 240, 120));
        QVERIFY(m_actions.ApplyColor->isEnabled());
        // nothing stored before Apply
        QVERIFY(!StoredPreferences().contains(QStringLiteral("ColorFoul")));

        QTest::mouseClick(m_pages->btApplyColor, Qt::LeftButton);
        // Apply writes each swatch's colour and not just the changed one, so a value must be found
        // under every name.
        for (int i = 0; i < TfrSettingsPages::kSwatchCount; ++i) {
            const TColorAttribute attribute = TfrSettingsPages::SwatchAttribute(i);
            QCOMPARE(StoredPreferences().value(TQXRegistry::ColorValueName(attribute)).toInt(),
                     int(m_pages->SwatchColor(attribute)));
        }
        QCOMPARE(StoredPreferences().value(QStringLiteral("ColorFoul")).toInt(), int(RGB(250, 240, 120)));
        QCOMPARE(StoredPreferences().value(QStringLiteral("ColorKO")).toInt(), int(kStoredKO));
        QVERIFY(!m_actions.ApplyColor->isEnabled());
    }

    void resetColors_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("reset");
        QTest::newRow("confirmed") << int(mrOk) << true;
        QTest::newRow("cancelled") << int(mrCancel) << false;
    }
    void resetColors() {
        QFETCH(int, answer);
        QFETCH(bool, reset);
        m_pages->ShowPage(m_pages->tsColors);
        TScriptedDialogs dialogs;
        dialogs.ExpectMessage(answer, QStringLiteral("reset of the color"));
        QTest::mouseClick(m_pages->btResetColors, Qt::LeftButton);
        QVERIFY(dialogs.VerifyDone());
        // After a confirmed reset the page and the preferences both hold the default; after a
        // cancel both keep the stored colour.
        const TColor ko = reset ? TQXRegistry::DefaultColor(caKO) : kStoredKO;
        QCOMPARE(ShownBackground(m_pages->Swatch(caKO)), qcolor(ko));
        QCOMPARE(StoredPreferences().value(QStringLiteral("ColorKO")).toInt(), int(ko));
        // storePreferences() does not write this key. Finding it after a reset shows that the
        // defaults are stored as values and not merely left to apply by absence.
        QCOMPARE(StoredPreferences().contains(QStringLiteral("ColorNeutral")), reset);
        // Reset stores its result itself, so nothing is left to apply in either case.
        QVERIFY(!m_actions.ApplyColor->isEnabled());
    }

    void shootingMapPageShowsTheStoredChoicesAndAppliesThem() {
        m_pages->ShowPage(m_pages->tsShootingMap);
        screenshot(QStringLiteral("shootingmap"));
        QVERIFY(m_pages->tswColors->isChecked());
        QCOMPARE(m_pages->tswColors->text(), QStringLiteral("Different colors"));
        QVERIFY(!m_pages->tswScreen->isChecked());
        QCOMPARE(m_pages->tswScreen->text(), QStringLiteral("Window"));
        QCOMPARE(m_pages->rgSimbolSize->ItemIndex(), 2);
        QVERIFY(!m_actions.ApplyShootingMap->isEnabled());

        // One click makes the page differ from what is stored, and the second brings it back. The
        // command follows the difference, not the fact that something was clicked.
        clickSwitch(m_pages->tswColors);
        QCOMPARE(m_pages->tswColors->text(), QStringLiteral("Same colors"));
        QVERIFY(m_actions.ApplyShootingMap->isEnabled());
        clickSwitch(m_pages->tswColors);
        QVERIFY(!m_actions.ApplyShootingMap->isEnabled());

        clickSwitch(m_pages->tswScreen);
        const QList<QRadioButton*> sizes = m_pages->rgSimbolSize->findChildren<QRadioButton*>();
        QCOMPARE(sizes.size(), 3);
        // The first radio button found is taken as item 0, and the ItemIndex check that follows
        // confirms it.
        clickSwitch(sizes.at(0));
        QCOMPARE(m_pages->rgSimbolSize->ItemIndex(), 0);

        QTest::mouseClick(m_pages->btApplyShootingMap, Qt::LeftButton);
        // Still true, since this switch was clicked twice; the other two values carry the changes
        // made above.
        QCOMPARE(StoredPreferences().value(QStringLiteral("ShootPictureDifferentColors")).toBool(), true);
        QCOMPARE(StoredPreferences().value(QStringLiteral("ShootMapFullScreen")).toBool(), true);
        QCOMPARE(StoredPreferences().value(QStringLiteral("ShootSimbolSize")).toInt(), 0);
        QVERIFY(!m_actions.ApplyShootingMap->isEnabled());
    }

    // A page opened again shows what is stored, not what the scout left on it without applying.
    void reopeningAPageForgetsWhatWasNotApplied() {
        m_pages->ShowPage(m_pages->tsShootingMap);
        clickSwitch(m_pages->tswScreen);
        // Going to another page and back is what makes the shooting map page read its stored
        // values again.
        m_pages->ShowPage(m_pages->tsFont);
        m_pages->ShowPage(m_pages->tsShootingMap);
        QVERIFY(!m_pages->tswScreen->isChecked());
        QVERIFY(!m_actions.ApplyShootingMap->isEnabled());
    }
};

// Supplies main() with an application object. The .moc include after it is needed because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestFSettingsPages)
#include "tst_FSettingsPages.moc"
