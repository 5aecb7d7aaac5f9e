/*
 * Checks the theme chooser in two layers: the sizing rows call the window-size arithmetic directly
 * with fixed measures, the other tests work on a real chooser form, reading its columns, clicking
 * its buttons or turning the wheel. The active style is state the whole run shares, so it is set
 * anew around each test. It has to be set before the form is made, because it decides both the
 * preselected style and whether the previews are live forms or painted ones. The modal call is
 * driven by a callback installed beforehand, since it returns only once the dialog has closed.
 */
#include "app/shell/FStyleSelector.h"
#include "controls/preview/NVStylePreview.h"
#include "controls/style/StyleServices.h"

#include "../common/ModalCloser.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>

using FStyleSelector::TChooserMetrics;
using FStyleSelector::TChooserSize;

// The macro has to stand at global scope and before the test table uses the type as a column, so
// it cannot move into the unnamed namespace below.
Q_DECLARE_METATYPE(TChooserSize)

namespace {

// What the form would measure: a place of 308 x 198 per preview, a 30-pixel header, a 40-pixel
// button bar and 16-pixel scroll bars.
TChooserMetrics metrics() {
    TChooserMetrics m;
    m.Panel = QSize(308, 198);
    m.HeaderHeight = 30;
    m.ButtonBarHeight = 40;
    m.ScrollBarWidth = 16;
    return m;
}

// Takes the client size as a finished figure, so that a row does not repeat the formula under
// test. With scroll bars the width has to include two of them: 1232 + 2 * 16 = 1264.
TChooserSize expected(int rows, int columns, bool scrollBars, QSize client) {
    TChooserSize size;
    size.Rows = rows;
    size.Columns = columns;
    size.ScrollBars = scrollBars;
    size.ClientSize = client;
    return size;
}

// The angle is in eighths of a degree, so 120 is one notch of a usual wheel, and a negative angle
// scrolls down. sendEvent delivers before it returns, and a wheel event that a widget ignores goes
// on to its parent, so one sent deep into a preview can still reach the column around it.
void wheel(QWidget* target, int angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

// The contrast a painted text keeps with the field it is written on: the field is the commonest
// colour of the place, the text the colour there that stands out from it most.
double paintedContrast(const QImage& image, const QRect& place) {
    QHash<QRgb, int> counts;
    const QRect inside = place.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    // Zero need not occur in the image: value() then answers 0 for it, and the first colour met
    // takes its place. An empty place leaves the table empty.
    QRgb field = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(field)) field = it.key();
    // 1.0 is the ratio of a colour with itself, the lowest there is, so a place in one single
    // colour, where no text shows, answers 1.0 and misses the 4.5 asked for below.
    double most = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        most = std::max(most, StyleServices::ContrastRatio(QColor(it.key()), QColor(field)));
    return most;
}

} // namespace

class tst_FStyleSelector : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and each data row. Tests count on Surf: it is the preselected
    // style in choosingAStyle, and as a style other than the platform's look it gives live
    // previews.
    void init() { TStyleServices::Instance().SetActiveStyle(QStringLiteral("Surf")); }
    void cleanup() { TStyleServices::Instance().SetActiveStyle(StyleCatalogue::SystemStyleName()); }

    void sizing_data() {
        QTest::addColumn<int>("light");
        QTest::addColumn<int>("dark");
        QTest::addColumn<int>("maxColumns");
        QTest::addColumn<int>("maxRows");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<TChooserSize>("size");
        // Each side gets half the columns, here two. Three light styles need two rows, two dark
        // ones a single row, and the longer side decides: 4 * 308 = 1232 wide, 2 * 198 + 30 + 40 =
        // 466 high.
        QTest::newRow("everything fits")
            << 3 << 2 << 4 << 3 << QSize(1920, 1080) << expected(2, 4, false, {1232, 466});
        QTest::newRow("few styles, fewer columns")
            << 1 << 1 << 4 << 3 << QSize(1920, 1080) << expected(1, 2, false, {616, 268});
        // Seven styles at two a row need four rows, but three are allowed, so the columns scroll
        // in a window 3 * 198 + 70 = 664 high.
        QTest::newRow("the catalogue on full HD scrolls")
            << 7 << 6 << 4 << 3 << QSize(1920, 1080) << expected(3, 4, true, {1264, 664});
        QTest::newRow("a low screen shows fewer rows")
            << 7 << 6 << 4 << 3 << QSize(1366, 600) << expected(2, 4, true, {1264, 466});
        // Four columns with their bars would take 1264 of the 1024 pixels. The next smaller choice
        // is two, 616 + 32 = 648, as both sides stay equally wide.
        QTest::newRow("a narrow screen shows fewer columns")
            << 7 << 6 << 4 << 3 << QSize(1024, 768) << expected(3, 2, true, {648, 664});
        // seven light styles need four rows at two a side, though eight styles over four columns
        // would make two: the window must not cut the light column off
        QTest::newRow("the longer column decides the rows")
            << 7 << 1 << 4 << 4 << QSize(1920, 1080) << expected(4, 4, false, {1232, 862});
        QTest::newRow("odd columns count as the even below")
            << 3 << 3 << 3 << 3 << QSize(1920, 1080) << expected(3, 2, false, {616, 664});
        // One column a side is the floor even where it does not fit: 648 is wider than the
        // screen's 640. Two rows would take 466 of the 480 pixels, yet one is expected, so the
        // rows have to fit with some height to spare.
        QTest::newRow("a tiny screen still shows one a side")
            << 3 << 3 << 4 << 3 << QSize(640, 480) << expected(1, 2, true, {648, 268});
    }
    void sizing() {
        QFETCH(int, light);
        QFETCH(int, dark);
        QFETCH(int, maxColumns);
        QFETCH(int, maxRows);
        QFETCH(QSize, screen);
        QFETCH(TChooserSize, size);
        const TChooserSize got =
            FStyleSelector::ChooserSize(light, dark, maxColumns, maxRows, metrics(), screen);
        QCOMPARE(got.Rows, size.Rows);
        QCOMPARE(got.Columns, size.Columns);
        QCOMPARE(got.ScrollBars, size.ScrollBars);
        QCOMPARE(got.ClientSize, size.ClientSize);
    }

    void theColumnsHoldTheCatalogue_data() {
        QTest::addColumn<bool>("excludeWindows");
        QTest::newRow("all styles") << false;
        QTest::newRow("without the platform's look") << true;
    }
    void theColumnsHoldTheCatalogue() {
        QFETCH(bool, excludeWindows);
        TStyleSelectorForm form(nullptr, 4, 3, excludeWindows);
        const QStringList light = form.ColumnStyles(false);
        const QStringList dark = form.ColumnStyles(true);
        QStringList expectedLight;
        QStringList expectedDark;
        for (const TStyleCatalogueEntry& entry : StyleCatalogue::Entries()) {
            if (excludeWindows && entry.Name == StyleCatalogue::SystemStyleName()) continue;
            (entry.PaletteType == ttDark ? expectedDark : expectedLight) << entry.Name;
        }
        const auto byName = [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        };
        std::sort(expectedLight.begin(), expectedLight.end(), byName);
        std::sort(expectedDark.begin(), expectedDark.end(), byName);
        QCOMPARE(light, expectedLight);
        QCOMPARE(dark, expectedDark);
        QCOMPARE(light.contains(StyleCatalogue::SystemStyleName()), !excludeWindows);
        QCOMPARE(form.windowTitle(), QStringLiteral("Select theme (light or dark)"));
        QCOMPARE(form.btApply()->text(), QStringLiteral("Apply"));
        QCOMPARE(form.btCancel()->text(), QStringLiteral("Cancel"));
        QCOMPARE(form.findChild<QLabel*>(QStringLiteral("LightPanel"))->text(),
                 QStringLiteral("Light themes"));
        QCOMPARE(form.findChild<QLabel*>(QStringLiteral("DarkPanel"))->text(), QStringLiteral("Dark Themes"));
        // a real preview under each name
        for (const QString& name : light + dark) {
            // The style button and its preview stand in the same panel, so the button's parent is
            // the way from a style's name to its preview.
            QWidget* panel = form.StyleButton(name)->parentWidget();
            QCOMPARE(panel->size(), FStyleSelector::StylePanelSize());
            QVERIFY(panel->findChild<QWidget*>(QStringLiteral("NVPreviewForm")) != nullptr);
        }
    }

    void underThePlatformsLookThePreviewsArePainted() {
        TStyleServices::Instance().SetActiveStyle(StyleCatalogue::SystemStyleName());
        TStyleSelectorForm form;
        const QList<TNVStylesPreview*> painted = form.findChildren<TNVStylesPreview*>();
        QCOMPARE(painted.size(), StyleCatalogue::Entries().size());
        QVERIFY(form.findChild<QWidget*>(QStringLiteral("NVPreviewForm")) == nullptr);
        for (const TNVStylesPreview* preview : painted) {
            QCOMPARE(preview->Caption(), QStringLiteral("Preview"));
            QCOMPARE(preview->Captions().Required, QStringLiteral("Required"));
            QVERIFY(preview->RequiredColor() != clDefault);
        }
        QVERIFY(form.StyleButton(StyleCatalogue::SystemStyleName())->font().bold());
    }

    // The required and the read-only field of every style's preview read (4.5:1): the live preview
    // forms under a style of our own, the painted previews under the platform's look.
    void everyStylesFieldsRead_data() {
        QTest::addColumn<QString>("active");
        QTest::newRow("live previews") << "Deep Blue Bright";
        QTest::newRow("painted previews") << StyleCatalogue::SystemStyleName();
    }
    void everyStylesFieldsRead() {
        QFETCH(QString, active);
        TStyleServices::Instance().SetActiveStyle(active);
        TStyleSelectorForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Failures are gathered and reported together at the end, so one run names the unreadable
        // fields of all styles instead of stopping at the first.
        QStringList unreadable;
        const auto check = [&unreadable](const QString& style, const char* field, double contrast) {
            if (contrast < 4.5)
                unreadable << QStringLiteral("%1 %2: %3:1").arg(style, QLatin1String(field)).arg(contrast);
        };
        const QStringList styles = form.ColumnStyles(false) + form.ColumnStyles(true);
        QCOMPARE(styles.size(), StyleCatalogue::Entries().size());
        for (const QString& style : styles) {
            QWidget* panel = form.StyleButton(style)->parentWidget();
            // A live preview has real edits, whose palette gives the two colours exactly. A
            // painted one is measured from its pixels further down, which is why this branch ends
            // with continue.
            if (auto* live = panel->findChild<TNVPreviewForm*>()) {
                for (const char* field : {"FRequiredTextEdit", "FReadOnlyTextEdit"}) {
                    const QPalette palette = live->findChild<QLineEdit*>(QLatin1String(field))->palette();
                    check(style, field,
                          StyleServices::ContrastRatio(palette.color(QPalette::Active, QPalette::Text),
                                                       palette.color(QPalette::Active, QPalette::Base)));
                }
                continue;
            }
            auto* painted = panel->findChild<TNVStylesPreview*>();
            QVERIFY(painted);
            const QImage image = painted->grab().toImage();
            const TNVPreviewGeometry geometry = painted->Geometry();
            // Three pixels come off each side to leave out the edit's frame: its colour could
            // stand out more than the text and so hide a text that does not read.
            check(style, "required", paintedContrast(image, geometry.RequiredEdit.adjusted(3, 3, -3, -3)));
            check(style, "read-only", paintedContrast(image, geometry.ReadOnlyEdit.adjusted(3, 3, -3, -3)));
        }
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QStringLiteral("; "))));
    }

    void choosingAStyle() {
        TStyleSelectorForm form;
        form.show();
        QCOMPARE(form.PreviousStyleName(), QStringLiteral("Surf"));
        QCOMPARE(form.StyleName(), QStringLiteral("Surf"));
        QVERIFY(form.StyleButton(QStringLiteral("Surf"))->font().bold());
        QVERIFY(!form.btApply()->isEnabled());
        QVERIFY(form.StyleLabel()->isHidden());

        QTest::mouseClick(form.StyleButton(QStringLiteral("Slate Dark")), Qt::LeftButton);
        QCOMPARE(form.StyleName(), QStringLiteral("Slate Dark"));
        QVERIFY(form.StyleButton(QStringLiteral("Slate Dark"))->font().bold());
        QVERIFY(!form.StyleButton(QStringLiteral("Surf"))->font().bold());
        QVERIFY(form.btApply()->isEnabled());
        // Asks the form for its focus widget, not the application, so the check does not need the
        // window to be the active one.
        QCOMPARE(form.focusWidget(), form.btApply());
        QVERIFY(form.StyleLabel()->isVisible());
        QCOMPARE(form.StyleLabel()->text(), QStringLiteral("New selected theme: Slate Dark"));

        // the active style again: nothing to apply
        QTest::mouseClick(form.StyleButton(QStringLiteral("Surf")), Qt::LeftButton);
        QVERIFY(!form.btApply()->isEnabled());
        QVERIFY(form.StyleLabel()->isHidden());
        const QList<QPushButton*> buttons = form.findChildren<QPushButton*>();
        // Counts over the form's push buttons, Apply and Cancel among them, so a bold font left on
        // an earlier choice would give more than 1.
        const auto bold = std::count_if(buttons.cbegin(), buttons.cend(),
                                        [](const QPushButton* b) { return b->font().bold(); });
        QCOMPARE(bold, 1);
    }

    void selectStyleAnswersTheAppliedStyle_data() {
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<bool>("apply");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<QString>("styleName");
        QTest::newRow("applied") << "Oxford Blue" << true << true << "Oxford Blue";
        QTest::newRow("cancelled") << "Oxford Blue" << false << false << "Clear Sky";
        // Surf is the active style from init(), so clicking it leaves Apply disabled. The click on
        // Apply then does nothing, the callback rejects the dialog and the name stays Clear Sky.
        QTest::newRow("the active style cannot be applied") << "Surf" << true << false << "Clear Sky";
    }
    void selectStyleAnswersTheAppliedStyle() {
        QFETCH(QString, clicked);
        QFETCH(bool, apply);
        QFETCH(bool, applied);
        QFETCH(QString, styleName);
        // Has to exist before SelectStyle is called, which blocks until the dialog closes. The
        // cast is unchecked and relies on the dialog handed in being the chooser.
        TModalCloser closer([&](QDialog& dialog) {
            auto& form = static_cast<TStyleSelectorForm&>(dialog);
            QTest::mouseClick(form.StyleButton(clicked), Qt::LeftButton);
            QTest::mouseClick(apply ? form.btApply() : form.btCancel(), Qt::LeftButton);
            if (dialog.isVisible()) dialog.reject(); // a disabled Apply leaves it open
        });
        // the incoming name is not the preselection: the active style is
        QString name = QStringLiteral("Clear Sky");
        QCOMPARE(FStyleSelector::SelectStyle(name, false), applied);
        QVERIFY(closer.Acted());
        QCOMPARE(name, styleName);
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void theWheelScrollsBothColumns_data() {
        QTest::addColumn<bool>("overRight");
        QTest::newRow("over the light column") << false;
        QTest::newRow("over the dark column") << true;
    }
    void theWheelScrollsBothColumns() {
        QFETCH(bool, overRight);
        // One row at most, so that both columns are longer than the window and have something to
        // scroll.
        TStyleSelectorForm form(nullptr, 2, 1);
        form.show();
        QScrollBar* left = form.LeftScrollBox()->verticalScrollBar();
        QScrollBar* right = form.RightScrollBox()->verticalScrollBar();
        QVERIFY(left->maximum() > 0);
        // The equal ranges are what lets the two values be compared below: with unequal ones the
        // shorter column would stop first and the two would part.
        QCOMPARE(left->maximum(), right->maximum());
        QScrollArea* target = overRight ? form.RightScrollBox() : form.LeftScrollBox();
        // over a preview's own widgets too
        wheel(target->widget()->findChildren<QWidget*>().constLast(), -120);
        QVERIFY(left->value() > 0);
        QCOMPARE(left->value(), right->value());
        // One notch moves wheelScrollLines() lines of four single steps each, 12 steps at Qt's
        // default of 3 lines, unless the end of the column comes first.
        QCOMPARE(left->value(),
                 std::min(left->maximum(), QApplication::wheelScrollLines() * 4 * left->singleStep()));
        wheel(target->viewport(), 120);
        QCOMPARE(left->value(), 0);
        QCOMPARE(right->value(), 0);
    }
};

QTEST_MAIN(tst_FStyleSelector)
#include "tst_FStyleSelector.moc"
