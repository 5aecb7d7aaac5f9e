#include "controls/edits/NVXExtCtrls.h"
#include "controls/style/NVXTypes.h"
#include "controls/style/StyleServices.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QtTest>

namespace {

// Drags a splitter's handle by dx (or dy) pixels as a user would.
void drag(QSplitterHandle* handle, int delta) {
    const bool horizontal = handle->orientation() == Qt::Horizontal;
    const QPointF grip(handle->width() / 2.0, handle->height() / 2.0);
    const QPointF to = grip + (horizontal ? QPointF(delta, 0) : QPointF(0, delta));
    QMouseEvent press(QEvent::MouseButtonPress, grip, handle->mapToGlobal(grip), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &press);
    QMouseEvent move(QEvent::MouseMove, to, handle->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, handle->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(handle, &release);
}

} // namespace

class TestNVXExtCtrls : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        TStyleServices::Instance().SetActiveStyle(QStringLiteral("System"));
        NVXTypes::SetFlatBevels(false);
    }

    void panelFrame_data() {
        QTest::addColumn<int>("inner");
        QTest::addColumn<int>("outer");
        QTest::addColumn<int>("border");
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("shadow");
        QTest::addColumn<int>("lineWidth");
        QTest::newRow("flat") << int(bvNone) << int(bvNone) << int(bsNone) << int(QFrame::NoFrame)
                              << int(QFrame::Plain) << 0;
        QTest::newRow("raised") << int(bvNone) << int(bvRaised) << int(bsNone) << int(QFrame::Panel)
                                << int(QFrame::Raised) << 1;
        QTest::newRow("both bevels") << int(bvLowered) << int(bvRaised) << int(bsNone) << int(QFrame::Panel)
                                     << int(QFrame::Raised) << 2;
        QTest::newRow("inner only") << int(bvLowered) << int(bvNone) << int(bsNone) << int(QFrame::Panel)
                                    << int(QFrame::Sunken) << 1;
        QTest::newRow("border only") << int(bvNone) << int(bvNone) << int(bsSingle) << int(QFrame::Box)
                                     << int(QFrame::Plain) << 1;
    }
    void panelFrame() {
        QFETCH(int, inner);
        QFETCH(int, outer);
        QFETCH(int, border);
        TNVXPanel panel;
        QCOMPARE(panel.BevelOuter(), bvRaised);
        panel.SetBevelInner(TBevelCut(inner));
        panel.SetBevelOuter(TBevelCut(outer));
        panel.SetBorderStyle(TBorderStyle(border));
        QTEST(int(panel.frameShape()), "shape");
        QTEST(int(panel.frameShadow()), "shadow");
        QTEST(panel.lineWidth(), "lineWidth");
    }

    // Under the shell's flat bevels a panel keeps no bevel, whatever a form sets: it draws no frame.
    void panelUnderFlatBevels() {
        NVXTypes::SetFlatBevels(true);
        TNVXPanel panel;
        QCOMPARE(panel.BevelOuter(), bvNone);
        panel.SetBevelInner(bvLowered);
        panel.SetBevelOuter(bvRaised);
        QCOMPARE(panel.BevelInner(), bvNone);
        QCOMPARE(panel.BevelOuter(), bvNone);
        QCOMPARE(panel.frameShape(), QFrame::NoFrame);
        NVXTypes::SetFlatBevels(false);
        panel.SetBevelOuter(bvRaised);
        QCOMPARE(panel.frameShape(), QFrame::Panel);
    }

    void panelShowsNoName() {
        TNVXPanel panel;
        panel.setObjectName(QStringLiteral("pnlButtons"));
        QVERIFY(panel.Caption().isEmpty());
    }

    void titleFollowsTheStyle_data() {
        QTest::addColumn<QString>("style");
        for (const char* name : {"Deep Blue", "Clear Sky", "Charcoal Ember", "System"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    // The title takes the selection colours of each style it is switched to, and stays bold.
    void titleFollowsTheStyle() {
        QFETCH(QString, style);
        QWidget form;
        auto* title = new TNVXTitle(&form);
        title->SetCaption(QStringLiteral("Players"));
        TStyleServices& styles = TStyleServices::Instance();
        styles.SetActiveStyle(QStringLiteral("Slate Light"));
        styles.SetActiveStyle(style);
        QCOMPARE(title->palette().color(QPalette::Window), styles.StyleColor(clHighlight, style));
        QCOMPARE(title->palette().color(QPalette::WindowText), styles.StyleColor(clHighlightText, style));
        QVERIFY(title->font().bold());
        QVERIFY(title->autoFillBackground());
    }

    // A new font on the form reaches the title, bold only, even when the form set another style.
    void titleTakesTheParentFont() {
        QWidget form;
        auto* title = new TNVXTitle(&form);
        title->setFont(QFont(QStringLiteral("DejaVu Serif"), 14, QFont::Normal, true));
        QFont formFont(QStringLiteral("DejaVu Sans"), 10);
        form.setFont(formFont);
        QCOMPARE(title->font().family(), formFont.family());
        QCOMPARE(title->font().pointSize(), 10);
        QVERIFY(title->font().bold());
        QVERIFY(!title->font().italic());
        formFont.setPointSize(12);
        form.setFont(formFont);
        QCOMPARE(title->font().pointSize(), 12);
        QVERIFY(title->font().bold());
    }

    // A title whose caption holds a name gives way in the name where the title is too narrow: the name cut
    // short with "…", the rest whole; in a title too narrow even for the rest, the caption's end stays.
    // The cut caption is told whole when hovered. A caption without such a part is drawn as it is.
    void titleCaptionGivesWayInItsName_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("givesWay");
        QTest::addColumn<QString>("starts");
        QTest::addColumn<QString>("ends");
        QTest::newRow("wide enough") << 900 << true << "Roster Pallacanestro Sesto San Giovanni - "
                                     << "players: 12 ";
        QTest::newRow("name cut") << 300 << true << "Roster Pall"
                                  << "\u2026 - N. players: 12 ";
        QTest::newRow("too narrow for the rest") << 90 << true << "\u2026"
                                                 << ": 12 ";
        QTest::newRow("no part") << 300 << false << "Roster Pallacanestro Sesto San Giovanni - "
                                 << "players: 12 ";
    }
    void titleCaptionGivesWayInItsName() {
        QFETCH(int, width);
        QFETCH(bool, givesWay);
        QFETCH(QString, starts);
        QFETCH(QString, ends);
        const QString name = QStringLiteral("Pallacanestro Sesto San Giovanni");
        const QString caption = QStringLiteral("Roster ") + name + QStringLiteral(" - N. players: 12 ");
        TNVXTitle title;
        if (givesWay)
            title.SetCaption(caption, 7, int(name.size()));
        else
            title.SetCaption(caption);
        title.resize(width, 30);
        title.show();
        QVERIFY(QTest::qWaitForWindowExposed(&title));
        const QString shown = title.ShownCaption();
        QCOMPARE(title.Caption(), caption);
        QVERIFY2(shown.startsWith(starts) && shown.endsWith(ends), qPrintable(shown));
        if (givesWay)
            QVERIFY2(title.fontMetrics().horizontalAdvance(shown) <= title.CaptionRect().width(),
                     qPrintable(shown));
        QHelpEvent hover(QEvent::ToolTip, title.rect().center(), title.mapToGlobal(title.rect().center()));
        QApplication::sendEvent(&title, &hover);
        QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(),
                 shown == caption ? QString() : caption);
        QToolTip::hideText();
    }

    void splitterLimit_data() {
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("expected");
        // the neighbour before starts at 0, the one after ends at 300, the handle is 5 wide, MinSize 30
        QTest::newRow("free") << 150 << 150;
        QTest::newRow("before keeps 31") << 31 << 31;
        QTest::newRow("before would keep 30") << 30 << 31;
        QTest::newRow("before would vanish") << -40 << 31;
        QTest::newRow("after keeps 31") << 264 << 264;
        QTest::newRow("after would keep 30") << 265 << 264;
    }
    void splitterLimit() {
        QFETCH(int, pos);
        QTEST(NVXExtCtrls::LimitSplitterPos(pos, 0, 300, 5, 30), "expected");
    }

    // Dragged as far as it goes either way, the splitter leaves each neighbour 31 pixels.
    void splitterDrag() {
        TNVXSplitter splitter(Qt::Horizontal);
        splitter.addWidget(new QWidget);
        splitter.addWidget(new QWidget);
        splitter.setHandleWidth(5);
        splitter.resize(305, 100);
        splitter.setSizes({150, 150});
        splitter.show();
        QSplitterHandle* handle = splitter.handle(1);
        drag(handle, -500);
        QCOMPARE(splitter.sizes().first(), 31);
        drag(handle, 1000);
        QCOMPARE(splitter.sizes().last(), 31);
        drag(handle, -100);
        QCOMPARE(splitter.sizes(), (QList<int>{169, 131}));
        QVERIFY(!splitter.CanResize(30));
        QVERIFY(splitter.CanResize(31));
    }
};

QTEST_MAIN(TestNVXExtCtrls)
#include "tst_NVXExtCtrls.moc"
