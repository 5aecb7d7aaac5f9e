/*
 * Tests the style service: which styles exist, how a stored name becomes the active style, which
 * colours a style gives to system colours and palettes, and whether those colours read well.
 * TStyleServices::Instance() is one object for the process, and SetActiveStyle also changes the
 * application palette and the way ColorToGPColor reads system colours, so the active style carries
 * over from one test to the next. Tests that depend on it set it first; the colour and palette
 * tests name the style in their calls.
 */
#include "controls/style/ButtonStylesAttributes.h"
#include "controls/style/StyleServices.h"

#include "core/NVGraphicUtils.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

using namespace ButtonStylesAttributes;

namespace {

QColor html(const char* text) {
    return ColorToGPColor(HtmlToColor(QString::fromLatin1(text)));
}

} // namespace

class TestStyleServices : public QObject {
    Q_OBJECT
private slots:
    void catalogue() {
        QCOMPARE(TStyleServices::Instance().StyleNames(),
                 (QStringList{"System", "Flat Light", "Oxford Teal", "Oxford Blue", "Lagoon", "Slate Light",
                              "Light Grey", "Charcoal Ember", "Deep Blue", "Deep Blue Bright", "Clear Sky",
                              "Surf", "Slate Dark"}));
        QCOMPARE(StyleCatalogue::DefaultStyleName(), QStringLiteral("Charcoal Ember"));
    }

    // A stored name the catalogue lacks activates the default style; the application takes the palette.
    void activate_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("active");
        QTest::addColumn<bool>("dark");
        QTest::newRow("own letters") << "clear sky"
                                     << "Clear Sky" << false;
        QTest::newRow("dark") << "Deep Blue"
                              << "Deep Blue" << true;
        QTest::newRow("old name") << "Windows10 Dark"
                                  << "Charcoal Ember" << true;
        QTest::newRow("nothing stored") << ""
                                        << "Charcoal Ember" << true;
        QTest::newRow("system") << "System"
                                << "System" << false;
    }
    void activate() {
        QFETCH(QString, stored);
        QFETCH(QString, active);
        TStyleServices& services = TStyleServices::Instance();
        // Set up before the switch, so that it sees the signal. One signal is due in each row,
        // also for "nothing stored", where the row before has already made Charcoal Ember active:
        // choosing the active style again is announced too.
        QSignalSpy changes(&services, &TStyleServices::styleChanged);
        QCOMPARE(services.SetActiveStyle(stored), active);
        QCOMPARE(services.ActiveStyleName(), active);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.first().first().toString(), active);
        QTEST(services.IsDarkStyle(active), "dark");
        QCOMPARE(QApplication::palette().color(QPalette::Button),
                 services.StylePalette(active).color(QPalette::Button));
        // a system colour now reads as the style gives it
        QCOMPARE(ColorToGPColor(clHighlight), services.StylePalette(active).color(QPalette::Highlight));
        QCOMPARE(GetControlActiveStyleName(nullptr), active);
    }

    // One table turns system colours into the style's colours, whichever style is active.
    void styleColors_data() {
        QTest::addColumn<QString>("style");
        // Held as int, so constants of another type are cast in the rows: Qt Test wants the type
        // of a cell to match its column exactly.
        QTest::addColumn<int>("color");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("dark face") << "Charcoal Ember" << clBtnFace << html("#36424a");
        QTest::newRow("dark caption") << "Charcoal Ember" << clBtnText << QColor(Qt::white);
        // an edit's background, darker than the window, which is darker than the buttons
        QTest::newRow("dark window") << "Charcoal Ember" << clWindow << html("#232b30");
        QTest::newRow("dark highlight") << "Charcoal Ember" << clHighlight << html("#f36638");
        // On #f36638 black text reaches about 6.8:1 and white about 3.1:1, so black is expected.
        // Oxford Blue, further down, gets white on its highlight.
        QTest::newRow("on a light highlight") << "Charcoal Ember" << clHighlightText << QColor(Qt::black);
        QTest::newRow("dark tool tip")
            << "Charcoal Ember" << clInfoBk << ColorToGPColor(LighterColor(HtmlToColor("#36424a"), 15));
        QTest::newRow("light form") << "Surf" << clBackground
                                    << ColorToGPColor(LighterColor(HtmlToColor("#deecf0"), 80));
        QTest::newRow("light edit") << "Surf" << clWindow << QColor(Qt::white);
        QTest::newRow("light text") << "Surf" << clWindowText << QColor(Qt::black);
        QTest::newRow("light tool tip") << "Surf" << clInfoBk << html("#ffffe1");
        QTest::newRow("light link") << "Surf" << clHotLight << html("#64c6da");
        QTest::newRow("on a dark highlight") << "Oxford Blue" << clHighlightText << QColor(Qt::white);
        QTest::newRow("grey text") << "Surf" << clGrayText << QColor(128, 128, 128);
        QTest::newRow("rgb") << "Surf" << int(clRed) << QColor(Qt::red);
        // Index 25 gives Surf's button face and index 0x40 gives black, so both still yield a
        // colour.
        QTest::newRow("unused index") << "Surf" << int(clSystemColor | 25) << html("#deecf0");
        QTest::newRow("unknown index") << "Surf" << int(clSystemColor | 0x40) << QColor(Qt::black);
    }
    void styleColors() {
        QFETCH(QString, style);
        QFETCH(int, color);
        QFETCH(QColor, expected);
        QCOMPARE(TStyleServices::Instance().StyleColor(color, style), expected);
    }

    void systemIsFusion() {
        // QStyleFactory::create hands the new style to the caller, so the pointer has to own it.
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        QCOMPARE(TStyleServices::Instance().StylePalette(QStringLiteral("System")),
                 fusion->standardPalette());
    }

    // Every palette reads: texts at least 4.5:1 on their backgrounds, highlighted text 3:1.
    void contrast_data() {
        QTest::addColumn<QString>("style");
        // The rows come from the catalogue, so a style added there is covered without a change
        // here. newRow copies the name, which is why the short-lived text of qPrintable is enough.
        for (const QString& name : TStyleServices::Instance().StyleNames())
            QTest::newRow(qPrintable(name)) << name;
    }
    void contrast() {
        QFETCH(QString, style);
        const QPalette palette = TStyleServices::Instance().StylePalette(style);
        const auto ratio = [&palette](QPalette::ColorRole text, QPalette::ColorRole background) {
            return StyleServices::ContrastRatio(palette.color(QPalette::Active, text),
                                                palette.color(QPalette::Active, background));
        };
        QVERIFY2(ratio(QPalette::WindowText, QPalette::Window) >= 4.5, "window text");
        QVERIFY2(ratio(QPalette::Text, QPalette::Base) >= 4.5, "text");
        QVERIFY2(ratio(QPalette::ButtonText, QPalette::Button) >= 4.5, "button text");
        QVERIFY2(ratio(QPalette::ToolTipText, QPalette::ToolTipBase) >= 4.5, "tool tip");
        QVERIFY2(ratio(QPalette::HighlightedText, QPalette::Highlight) >= 3.0, "highlighted text");
    }

    // A plain button of a style is seen on its window: its face or its border differs from the window.
    void buttonsStandOutFromTheWindow() {
        QFETCH(QString, style);
        using namespace ButtonStylesAttributes;
        TStyledButtonAttributes normal, pressed, selected, hot, disabled;
        StyleFamilyUpdateAttributes(QStringLiteral("Classic"), style, QStringLiteral("Normal"), normal,
                                    pressed, selected, hot, disabled);
        const QColor window =
            TStyleServices::Instance().StylePalette(style).color(QPalette::Active, QPalette::Window);
        // A button colour may be a system colour, so StyleColor resolves it for the style under
        // test and not for the active one. The limit of 1.15 is far lower than for text: the shape
        // has to be noticed, not read.
        const auto seen = [&](TColor color) {
            return StyleServices::ContrastRatio(TStyleServices::Instance().StyleColor(color, style),
                                                window) >= 1.15;
        };
        QVERIFY(seen(normal.ButtonColor()) || seen(normal.BorderColor()));
    }
    // Qt Test finds the rows by the slot's name, so this slot needs a _data of its own, and it
    // borrows the list of styles.
    void buttonsStandOutFromTheWindow_data() { contrast_data(); }

    // A text on a background of its own keeps its colour where it reads, else takes black or white,
    // and reads on any background.
    void readableOn() {
        QCOMPARE(StyleServices::ReadableOn(Qt::white, QColor(0, 0, 139)), QColor(Qt::white));
        QCOMPARE(StyleServices::ReadableOn(QColor(0, 0, 139), QColor(255, 255, 224)), QColor(0, 0, 139));
        // a dark style's white on a pale yellow field, and on a mid grey one
        QCOMPARE(StyleServices::ReadableOn(Qt::white, QColor(255, 255, 224)), QColor(Qt::black));
        // On grey 128 white reaches 1.05 / 0.266, about 3.95:1, short of 4.5, and black 0.266 /
        // 0.05, about 5.3:1.
        QCOMPARE(StyleServices::ReadableOn(Qt::white, QColor(128, 128, 128)), QColor(Qt::black));
        QCOMPARE(StyleServices::ReadableOn(Qt::black, QColor(47, 79, 79)), QColor(Qt::white));
        // A grey on itself has a ratio of 1, so the text can never be kept and each level forces a
        // choice of black or white. The better of the two always suffices: where they are equally
        // good both reach about 4.58:1, and elsewhere one of them does better.
        for (int level = 0; level < 256; ++level) {
            const QColor gray(level, level, level);
            QVERIFY2(StyleServices::ContrastRatio(StyleServices::ReadableOn(gray, gray), gray) >= 4.5,
                     qPrintable(gray.name()));
        }
    }

    void contrastRatio() {
        QCOMPARE(StyleServices::ContrastRatio(Qt::black, Qt::white), 21.0);
        QCOMPARE(StyleServices::ContrastRatio(Qt::red, Qt::red), 1.0);
        // Lagoon's white captions on its teal face would read at 2.3:1: its palette writes them black
        QVERIFY(StyleServices::ContrastRatio(Qt::white, html("#44beb0")) < 2.5);
        QCOMPARE(TStyleServices::Instance().StyleColor(clBtnText, QStringLiteral("Lagoon")),
                 QColor(Qt::black));
    }

    void disabledText() {
        const QPalette palette = TStyleServices::Instance().StylePalette(QStringLiteral("Deep Blue"));
        const QColor text = palette.color(QPalette::Active, QPalette::Text);
        const QColor base = palette.color(QPalette::Active, QPalette::Base);
        const QColor disabled = palette.color(QPalette::Disabled, QPalette::Text);
        // A disabled text lies halfway between text and background. Doubling avoids a division,
        // and the margin of 1 allows for rounding either way: between 255 and 30 the middle is
        // 142.5, and both 142 and 143, when doubled, differ by 1 from 285.
        QVERIFY(std::abs(disabled.red() * 2 - text.red() - base.red()) <= 1);
        QVERIFY(std::abs(disabled.blue() * 2 - text.blue() - base.blue()) <= 1);
    }

    // A widget's own style holds for its children; the others follow the active style.
    void widgetStyles() {
        TStyleServices& services = TStyleServices::Instance();
        services.SetActiveStyle(QStringLiteral("Charcoal Ember"));
        // The form holds the panel, the panel holds the button, and other stands apart. Parents
        // are declared before their children, so the children are destroyed first and leave their
        // parents; the other way round a parent would delete an object on the stack.
        QWidget form;
        QWidget panel(&form);
        QPushButton button(&panel);
        QWidget other;
        services.SetWidgetStyleName(&panel, QStringLiteral("surf"));
        QCOMPARE(services.WidgetStyleName(&panel), QStringLiteral("Surf"));
        // WidgetStyleName tells just the style set on the widget itself, so the button has none;
        // GetControlActiveStyleName goes up through the parents and finds the panel's, or else
        // gives the active style.
        QCOMPARE(services.WidgetStyleName(&button), QString());
        QCOMPARE(GetControlActiveStyleName(&button), QStringLiteral("Surf"));
        QCOMPARE(GetControlActiveStyleName(&form), QStringLiteral("Charcoal Ember"));
        QCOMPARE(GetControlActiveStyleName(&other), QStringLiteral("Charcoal Ember"));
        QCOMPARE(button.palette().color(QPalette::Button), html("#deecf0"));
        // a style switch leaves the widget's own style alone
        services.SetActiveStyle(QStringLiteral("Deep Blue"));
        QCoreApplication::processEvents(); // Qt hands the application's palette on through posted events
        QCOMPARE(GetControlActiveStyleName(&button), QStringLiteral("Surf"));
        QCOMPARE(button.palette().color(QPalette::Button), html("#deecf0"));
        QCOMPARE(other.palette().color(QPalette::Button), html("#364762"));
        // An empty name takes the panel's own style away. Once the posted events are handled, the
        // button is back on the active style with its #364762 face.
        services.SetWidgetStyleName(&panel, QString());
        QCoreApplication::processEvents();
        QCOMPARE(GetControlActiveStyleName(&button), QStringLiteral("Deep Blue"));
        QCOMPARE(button.palette().color(QPalette::Button), html("#364762"));
        services.SetActiveStyle(QStringLiteral("System"));
    }
};

// The application object made here must exist before the slots use palettes and widgets.
QTEST_MAIN(TestStyleServices)
#include "tst_StyleServices.moc"
