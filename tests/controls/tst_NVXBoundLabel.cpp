/*
 * Checks how a bound caption label stays attached to its control. Most tests build a shown Form,
 * change the edit or its label, and compare the label's place with one recomputed from the current
 * geometry, so no pixel positions depend on the font. Other tests cover focus: a click on the
 * label passes it to the control, and entering an edit changes its background. The active style
 * belongs to one shared service, so it is put back after each test. The last test places control
 * and label together in a layout through a box.
 */
#include "controls/edits/NVXBoundLabel.h"
#include "controls/edits/NVXCtrls.h"
#include "controls/edits/NVXImage.h"
#include "controls/edits/NVXSpinEdit.h"
#include "controls/style/StyleServices.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QTest>

// Lets QtTest keep the enum in a QVariant, which addColumn and QFETCH need. It has to stand at
// global scope.
Q_DECLARE_METATYPE(TNVXLabelPosition)

namespace {

// A shown panel with a bound edit at (60, 40), 100 x 21, its caption "Team".
struct Form {
    QWidget panel;
    TNVXEdit* edit;

    // The panel is declared before the edit pointer, so it is already built when the edit takes it
    // as parent. The panel owns the edit and deletes it with the form.
    Form() : edit(new TNVXEdit(&panel)) {
        panel.resize(320, 200);
        edit->setGeometry(60, 40, 100, 21);
        edit->SetBoundCaption(QStringLiteral("Team"));
        panel.show();
    }
    TNVXBoundLabel* label() const { return edit->BoundLabel(); }
    // Recomputes the place from the current position, edit geometry, label size, spacing and
    // offset. Call it again after each change, since an earlier result goes stale.
    QPoint expected() const {
        return NVXTypes::LabelPlace(label()->LabelPosition(), edit->geometry(), label()->size(),
                                    label()->LabelSpacing(), label()->TopOffSet());
    }
};

} // namespace

class TestNVXBoundLabel : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test and each data row. The style service outlives the tests, so a style
    // left active would colour the next one.
    void cleanup() { TStyleServices::Instance().SetActiveStyle(QStringLiteral("System")); }

    void theLabelIsASiblingSizedToItsCaption() {
        Form form;
        QCOMPARE(form.label()->parentWidget(), &form.panel);
        QCOMPARE(form.label()->text(), QStringLiteral("Team"));
        QCOMPARE(form.label()->size(), form.label()->sizeHint());
        QVERIFY(form.label()->isVisible());
        QCOMPARE(form.label()->pos(), form.expected());
        // Worked out by hand, as a check on expected() itself: the label starts at the edit's x of
        // 60 and ends one pixel of spacing above its top at 40. A label 15 high would stand at y
        // 24.
        QCOMPARE(form.label()->pos(), QPoint(60, 40 - 1 - form.label()->height()));
    }

    // The label follows every way the control can change, wherever it was put.
    void theLabelFollowsTheControl_data() {
        QTest::addColumn<TNVXLabelPosition>("position");
        QTest::newRow("top left") << lpTopLeft;
        QTest::newRow("bottom centre") << lpBottomCenter;
        QTest::newRow("left middle") << lpLeftMiddle;
        QTest::newRow("right bottom") << lpRightBottom;
    }
    void theLabelFollowsTheControl() {
        QFETCH(TNVXLabelPosition, position);
        Form form;
        form.label()->SetLabelPosition(position);
        QCOMPARE(form.label()->pos(), form.expected());
        form.edit->move(120, 90);
        QCOMPARE(form.label()->pos(), form.expected());
        form.edit->resize(140, 30);
        QCOMPARE(form.label()->pos(), form.expected());
        // Doubling the size makes the label need more room, so the test sees a new font, a new
        // size and a new place together.
        QFont big = form.edit->font();
        big.setPointSize(big.pointSize() * 2);
        form.edit->setFont(big);
        QCOMPARE(form.label()->font(), big);
        QCOMPARE(form.label()->size(), form.label()->sizeHint());
        QCOMPARE(form.label()->pos(), form.expected());
        form.label()->SetLabelSpacing(6);
        QCOMPARE(form.label()->pos(), form.expected());
    }

    void theLabelFollowsVisibilityAndParent() {
        Form form;
        form.edit->hide();
        QVERIFY(form.label()->isHidden());
        form.edit->show();
        QVERIFY(form.label()->isVisible());
        // Declared after the form, so it is destroyed first and takes the edit and label with it.
        // The panel then has no stale child left to delete.
        QWidget other(&form.panel);
        other.setGeometry(0, 100, 300, 100);
        other.show();
        form.edit->setParent(&other);
        // Qt hides a widget when setParent moves it, so the edit must be shown again before its
        // label can be visible.
        form.edit->show();
        QCOMPARE(form.label()->parentWidget(), &other);
        QVERIFY(form.label()->isVisible());
        QCOMPARE(form.label()->pos(), form.expected());
    }

    // A control made without a parent keeps its label out of sight until it gets one.
    void aLabelWithoutParentIsNeverAWindow() {
        QWidget panel;
        // Without a parent the edit belongs to nobody until setParent hands it to the panel below,
        // which then deletes it.
        auto* edit = new TNVXEdit;
        edit->SetBoundCaption(QStringLiteral("Alone"));
        QVERIFY(edit->BoundLabel()->isHidden());
        edit->setParent(&panel);
        panel.show();
        QCOMPARE(edit->BoundLabel()->parentWidget(), &panel);
        QVERIFY(edit->BoundLabel()->isVisible());
    }

    void anUnchangedCaptionLeavesTheLabelWhereItIs() {
        Form form;
        // Moving the label away by hand shows whether SetBoundCaption places it again: the same
        // text leaves it at (0, 0), a new text brings it back to its computed place.
        form.label()->move(0, 0);
        form.edit->SetBoundCaption(QStringLiteral("Team"));
        QCOMPARE(form.label()->pos(), QPoint(0, 0));
        form.edit->SetBoundCaption(QStringLiteral("Home team"));
        QCOMPARE(form.label()->pos(), form.expected());
        QCOMPARE(form.edit->BoundCaption(), QStringLiteral("Home team"));
    }

    void theLabelGoesWithItsControl() {
        Form form;
        // QPointer turns null when its object is destroyed, so the label's end can be checked
        // without touching freed memory.
        QPointer<TNVXBoundLabel> label = form.label();
        delete form.edit;
        QVERIFY(label.isNull());
    }

    void clickingTheLabelFocusesTheControl() {
        Form form;
        auto* other = new QLineEdit(&form.panel);
        other->setGeometry(60, 120, 100, 21);
        other->show();
        form.panel.activateWindow();
        // A widget reports focus only while its window is active, so the focus checks must wait
        // for this.
        QVERIFY(QTest::qWaitForWindowActive(&form.panel));
        other->setFocus();
        QVERIFY(!form.edit->hasFocus());
        QTest::mouseClick(form.label(), Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(form.edit->hasFocus());
    }

    // A picture cannot take the focus: clicking its caption leaves the focus where it was.
    void clickingTheCaptionOfAPictureMovesNoFocus() {
        Form form;
        auto* picture = new TNVXImage(&form.panel);
        picture->setGeometry(200, 40, 64, 64);
        picture->SetBoundCaption(QStringLiteral("Logo"));
        picture->show();
        form.panel.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form.panel));
        // The edit gets the focus first, so the check after the click shows that the focus stayed
        // and did not merely fail to arrive.
        form.edit->setFocus();
        QTest::mouseClick(picture->BoundLabel(), Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(form.edit->hasFocus());
        QCOMPARE(picture->BoundLabel()->font(), picture->font());
        QVERIFY(!picture->IsEmpty());
    }

    // Entering an edit paints it the info colour of the active style; leaving gives its colour back. A
    // combo box keeps its colour.
    void focusColouring_data() {
        QTest::addColumn<QString>("style");
        QTest::newRow("light") << "System";
        QTest::newRow("dark") << "Charcoal Ember";
    }
    void focusColouring() {
        QFETCH(QString, style);
        TStyleServices& services = TStyleServices::Instance();
        services.SetActiveStyle(style);
        QWidget panel;
        auto* edit = new TNVXEdit(&panel);
        auto* spin = new TNVXSpinEdit(&panel);
        auto* combo = new TNVXComboBox(&panel);
        combo->setEditable(true);
        auto* layout = new QHBoxLayout(&panel);
        layout->addWidget(edit);
        layout->addWidget(spin);
        layout->addWidget(combo);
        panel.show();
        panel.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        const QColor info = services.StylePalette(style).color(QPalette::ToolTipBase);
        const QColor window = services.StylePalette(style).color(QPalette::Base);
        // If both colours were equal in this style, the comparisons below would pass without any
        // colouring.
        QVERIFY(info != window);

        edit->setFocus();
        QCOMPARE(edit->palette().color(QPalette::Base), info);
        // While the edit shows the info colour, its own colour is kept apart in OriginalColor,
        // ready to be put back on leaving.
        QCOMPARE(edit->OriginalColor(), clWindow);
        // Tab follows the order in which the widgets were created, so the focus goes from the edit
        // to the spin edit.
        QTest::keyClick(edit, Qt::Key_Tab);
        QVERIFY(spin->hasFocus());
        QCOMPARE(edit->palette().color(QPalette::Base), window);
        QCOMPARE(edit->Color(), clWindow);
        QCOMPARE(spin->palette().color(QPalette::Base), info);
        combo->setFocus();
        QCOMPARE(spin->palette().color(QPalette::Base), window);
        QCOMPARE(combo->palette().color(QPalette::Base), window);
    }

    // A style switch repaints an edit's own colour as the new style shows it.
    void aFocusColourFollowsTheStyle() {
        TStyleServices& services = TStyleServices::Instance();
        TNVXEdit edit;
        // The colour is set as a symbolic system colour, not as fixed RGB, so what it shows as
        // depends on the active style.
        edit.SetColor(clInfoBk);
        services.SetActiveStyle(QStringLiteral("Deep Blue"));
        QCOMPARE(edit.palette().color(QPalette::Base),
                 services.StylePalette(QStringLiteral("Deep Blue")).color(QPalette::ToolTipBase));
    }

    // In a layout the box gives the label its room and the control the rest.
    void aBoundBoxShrinksTheControl() {
        QWidget panel;
        auto* edit = new TNVXEdit;
        edit->SetBoundCaption(QStringLiteral("Coach"));
        edit->BoundLabel()->SetLabelPosition(lpLeftMiddle);
        auto* box = new TNVXBoundBox(edit);
        auto* layout = new QHBoxLayout(&panel);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(box);
        panel.resize(300, 40);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        const TNVXBoundLabel* label = edit->BoundLabel();
        QCOMPARE(edit->geometry(),
                 NVXTypes::ClientBoundsForLabel(box->rect(), lpLeftMiddle, label->size(), 1, true));
        // QRect::right() is the last pixel inside the rectangle, so the first 1 steps past the
        // label and the second is the spacing. A label 30 wide at x 0 has right() 29 and puts the
        // edit at 31.
        QCOMPARE(label->geometry().right() + 1 + 1, edit->x());
        QVERIFY(label->x() >= 0);
        QVERIFY(box->sizeHint().width() > edit->sizeHint().width() + label->width());
        // A longer caption takes more room at once.
        const int left = edit->x();
        // No events are processed between the new caption and the checks, so the box has to lay
        // out again within this call.
        edit->SetBoundCaption(QStringLiteral("Assistant coach"));
        QVERIFY(edit->x() > left);
        QCOMPARE(label->geometry().right() + 1 + 1, edit->x());
    }
};

QTEST_MAIN(TestNVXBoundLabel)
#include "tst_NVXBoundLabel.moc"
