/*
 * Drives real styled button widgets and compares what they report and signal: drawing state,
 * clicks, Down, style and their answers to a form's keys. Input comes from QTest or from events
 * built by hand and sent straight to a widget, so a test can choose exactly which enter, leave,
 * press or release the button hears. The active style is one shared setting behind
 * TStyleServices::Instance(), so init() resets it before each test. Tests that need keyboard focus
 * or shortcuts first wait for an active window in showActive(), and the Enter and Escape tests
 * build their controls through TDialogForm.
 */
#include "common/ErrorRecorder.h"
#include "common/WindowUnderPointer.h"

#include "controls/base/NVXActions.h"
#include "controls/style/StyleServices.h"
#include "controls/buttons/StyledButton.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Sends the enter event directly, so the hover state changes at once and the real pointer stays
// where it is. Point (5, 5) lies inside a button of the default 75 x 25 size.
void enter(QWidget* widget) {
    QEnterEvent event(QPointF(5, 5), QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(widget, &event);
}

// Counterpart of enter(). Tests also call it right after showing a window, because the real
// pointer may happen to rest over the button and would leave it hot.
void leave(QWidget* widget) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

// Returns false when the window does not become active within QTest's timeout, so callers wrap it
// in QVERIFY. Without an active window hasFocus() stays false and focus-dependent states cannot be
// checked.
bool showActive(QWidget* window) {
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// A form of a default button A, a plain button B and a cancel button C beside an edit.
struct TDialogForm {
    // The controls become children of host, which deletes them, while window only serves as the
    // context of the click connections. The two differ for a main window, whose controls sit on
    // its central widget.
    explicit TDialogForm(QWidget& window, QWidget* host) {
        auto* layout = new QVBoxLayout(host);
        edit = new QLineEdit(host);
        a = new TStyledButton(host);
        b = new TStyledButton(host);
        c = new TStyledButton(host);
        a->setText(QStringLiteral("A"));
        b->setText(QStringLiteral("B"));
        c->setText(QStringLiteral("C"));
        a->SetDefault(true);
        a->SetModalResult(mrOk);
        c->SetCancel(true);
        c->SetModalResult(mrCancel);
        for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(a), static_cast<QWidget*>(b),
                           static_cast<QWidget*>(c)})
            layout->addWidget(w);
        // The lambda keeps a pointer to this struct, so a form must stay where it was built for as
        // long as its buttons can be clicked; a copy would not receive the captions.
        for (TStyledButton* button : {a, b, c})
            QObject::connect(button, &QAbstractButton::clicked, &window,
                             [this, button] { clicked << button->text(); });
    }
    QLineEdit* edit;
    TStyledButton* a;
    TStyledButton* b;
    TStyledButton* c;
    // Captions in the order of the clicks, so one comparison shows both which buttons were clicked
    // and that no other was.
    QStringList clicked;
};

} // namespace

class tst_StyledButton : public QObject {
    Q_OBJECT
private slots:
    // QTest runs this before each test function and each data row. A test that switches the style
    // need not restore it, even when a failed check makes it return early.
    void init() { TStyleServices::Instance().SetActiveStyle(QStringLiteral("System")); }

    void defaults() {
        TCustomStyledGraphicButton graphic;
        TStyledButton windowed;
        // Runs the same checks on both kinds through their common base; only the focus policy,
        // compared after the loop, sets them apart.
        for (TStyledButtonControl* b :
             {static_cast<TStyledButtonControl*>(&graphic), static_cast<TStyledButtonControl*>(&windowed)}) {
            QCOMPARE(b->StyleFamily(), QStringLiteral("Classic"));
            QCOMPARE(b->StyleClass(), QStringLiteral("System"));
            QCOMPARE(b->StyleAppearance(), QStringLiteral("Normal"));
            QCOMPARE(b->size(), QSize(75, 25));
            QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
            QCOMPARE(b->ImageIndex(), -1);
            QVERIFY(b->Render().AsVCLComponent());
        }
        QCOMPARE(graphic.focusPolicy(), Qt::NoFocus);
        QCOMPARE(windowed.focusPolicy(), Qt::StrongFocus);
    }

    void registeredDefaults() {
        // A copy, since Defaults() gives access to the shared object that the registration
        // changes.
        const TStyledButtonDefaults saved = TCustomStyledButton::Defaults();
        TCustomStyledButton::RegisterDefaultRenderingStyle(btRounded, QStringLiteral("Semantic"),
                                                           QStringLiteral("Success"),
                                                           QStringLiteral("Outline"), Qt::ArrowCursor);
        TStyledButton b;
        // Restores the defaults before the first check: a failing QCOMPARE returns from the
        // function and would otherwise leave the changed values for later tests. It also shows
        // that b took its values when it was constructed.
        TCustomStyledButton::Defaults() = saved;
        TCustomStyledGraphicButton other; // the windowless buttons have defaults of their own
        QCOMPARE(b.StyleFamily(), QStringLiteral("Semantic"));
        QCOMPARE(b.StyleClass(), QStringLiteral("Success"));
        QCOMPARE(b.Render().StyleDrawType(), btRounded);
        QVERIFY(b.Render().IsCustomDrawType());
        QCOMPARE(b.cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(other.StyleFamily(), QStringLiteral("Classic"));
    }

    void windowlessStatesByMouse() {
        QWidget form;
        auto* b = new TCustomStyledGraphicButton(&form);
        QSignalSpy clicks(b, &QAbstractButton::clicked);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Gives a known start, as showing the window may already have put the button under the
        // pointer.
        leave(b);
        QCOMPARE(b->DrawingState(), bsmNormal);
        enter(b);
        QCOMPARE(b->DrawingState(), bsmHot);
        QTest::mousePress(b, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(b->DrawingState(), bsmPressed);
        QVERIFY(!b->hasFocus());
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(clicks.count(), 1);
        // The pointer has not left, so after the release the button goes back to hot and not to
        // normal.
        QCOMPARE(b->DrawingState(), bsmHot);
        leave(b);
        QCOMPARE(b->DrawingState(), bsmNormal);
        b->SetDown(true); // windowless: Down shows pressed
        QCOMPARE(b->DrawingState(), bsmPressed);
        // Down is still set here, so this shows that disabled wins over pressed.
        b->setEnabled(false);
        QCOMPARE(b->DrawingState(), bsmDisabled);
        QTest::mouseClick(b, Qt::LeftButton);
        // Still the one click from before: the disabled button ignored the mouse.
        QCOMPARE(clicks.count(), 1);
    }

    // A press counts whether or not the pointer was over the button before: a press that is the first
    // the button hears of the mouse (no enter, no move), and one straight after the pointer arrived;
    // each clicks once and leaves the button up.
    void pressWithoutAHover_data() {
        QTest::addColumn<bool>("windowed");
        QTest::addColumn<bool>("arrives");
        // Two kinds times two ways of pressing give four rows.
        for (const bool windowed : {false, true}) {
            const char* kind = windowed ? "windowed" : "windowless";
            QTest::addRow("%s, first event", kind) << windowed << false;
            QTest::addRow("%s, as the pointer arrives", kind) << windowed << true;
        }
    }
    void pressWithoutAHover() {
        QFETCH(bool, windowed);
        QFETCH(bool, arrives);
        QWidget form;
        // The branches have different pointer types; casting one to the base lets the other
        // convert to it.
        TStyledButtonControl* b = windowed ? static_cast<TStyledButtonControl*>(new TStyledButton(&form))
                                           : new TCustomStyledGraphicButton(&form);
        b->move(40, 40);
        int clicks = 0;
        b->OnClick = [&clicks] { ++clicks; };
        // The window has to be on the screen before mapToGlobal(), or the global point could
        // differ from where the button ends up.
        QVERIFY(showActive(&form));
        const QPoint local(10, 10);
        const QPoint global = b->mapToGlobal(local);
        if (arrives) {
            // Takes only the global point, so the click has to find the button by its position.
            WindowUnderPointer::ArriveAndClick(global);
        } else {
            // The last arguments are the button that changed, then the buttons held after the
            // event: left while pressing, none on release. No enter or move event is sent by hand
            // first.
            QMouseEvent down(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, {});
            QApplication::sendEvent(b, &down);
            QMouseEvent up(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, {});
            QApplication::sendEvent(b, &up);
        }
        QCOMPARE(clicks, 1);
        // Looks at State() and not DrawingState(), since the latter also depends on hover and
        // focus, which differ between the rows.
        QCOMPARE(b->Render().State(), bsUp);
    }

    void windowedStatesByFocus() {
        QWidget form;
        auto* b = new TStyledButton(&form);
        auto* other = new QLineEdit(&form);
        other->move(0, 40);
        QVERIFY(showActive(&form));
        // Takes the focus away from b, which would otherwise be drawn as selected from the start.
        other->setFocus();
        leave(b);
        QCOMPARE(b->DrawingState(), bsmNormal);
        QTest::mousePress(b, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(b->hasFocus());
        QCOMPARE(b->DrawingState(), bsmPressed);
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(b->DrawingState(), bsmSelected);
        enter(b);
        QCOMPARE(b->DrawingState(), bsmSelected); // focus wins over hot
        // The pointer is still over b from the enter() above, so losing the focus uncovers the hot
        // state.
        other->setFocus();
        QCOMPARE(b->DrawingState(), bsmHot);
        // released outside: no click
        QSignalSpy clicks(b, &QAbstractButton::clicked);
        QTest::mousePress(b, Qt::LeftButton, {}, QPoint(10, 10));
        // x = 200 is far outside the 75 pixel wide button, so the release cancels the press. The
        // spy was created after the first click and starts from zero.
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(200, 10));
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(b->Render().State(), bsUp);
        // the space key presses and clicks
        QTest::keyClick(b, Qt::Key_Space);
        QCOMPARE(clicks.count(), 1);
    }

    // The Down key drops a split button's menu down; a push button lets the key go on.
    void downKeyDropsDown() {
        QWidget form;
        auto* split = new TStyledButton(&form);
        auto* push = new TStyledButton(&form);
        // Moves the second button below the first; both would otherwise lie at the form's origin.
        push->move(0, 40);
        split->SetStyle(bsSplitButton);
        int drops = 0;
        split->Render().OnDropDownClick = [&drops](TStyledButtonRender*) { ++drops; };
        QVERIFY(showActive(&form));
        split->setFocus();
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(split, &down);
        QCOMPARE(drops, 1);
        // Accepting the key stops Qt from offering it to the parent widget.
        QVERIFY(down.isAccepted());
        QKeyEvent pushDown(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(push, &pushDown);
        // Qt passes an ignored key on to the parent. The plain form does not take it either, so
        // the flag is still false when the send returns.
        QVERIFY(!pushDown.isAccepted());
    }

    // Where the press lands decides: the split part drops down without a click, the face clicks.
    void mouseOnTheSplitPart() {
        QWidget form;
        auto* split = new TStyledButton(&form);
        split->SetStyle(bsSplitButton);
        int drops = 0;
        split->Render().OnDropDownClick = [&drops](TStyledButtonRender*) { ++drops; };
        QSignalSpy clicks(split, &QAbstractButton::clicked);
        QVERIFY(showActive(&form));
        // Paints at once instead of waiting for the paint event, so the button has been drawn as a
        // split button before the positions of the clicks matter.
        split->repaint();
        // Four pixels from the right edge is in the drop-down part; four from the left, further
        // down, is on the face.
        QTest::mouseClick(split, Qt::LeftButton, {}, QPoint(split->width() - 4, split->height() / 2));
        QCOMPARE(drops, 1);
        QCOMPARE(clicks.count(), 0);
        QTest::mouseClick(split, Qt::LeftButton, {}, QPoint(4, split->height() / 2));
        QCOMPARE(drops, 1);
        QCOMPARE(clicks.count(), 1);
    }

    void groupsOfWidgets() {
        QWidget form;
        auto* a = new TCustomStyledGraphicButton(&form);
        auto* b = new TStyledButton(&form);
        // One group holds a windowless and a windowed button, so releasing the other member has to
        // work across both kinds. The buttons overlap, but each click is sent to a named widget.
        a->SetGroupIndex(3);
        b->SetGroupIndex(3);
        form.show();
        QTest::mouseClick(a, Qt::LeftButton);
        QVERIFY(a->Down());
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(b->Down());
        QVERIFY(!a->Down());
    }

    void mnemonic() {
        QWidget form;
        auto* layout = new QVBoxLayout(&form);
        auto* save = new TCustomStyledGraphicButton(&form);
        save->setText(QStringLiteral("&Save"));
        auto* edit = new QLineEdit(&form);
        layout->addWidget(save);
        layout->addWidget(edit);
        QSignalSpy clicks(save, &QAbstractButton::clicked);
        QVERIFY(showActive(&form));
        edit->setFocus();
        // The key goes to the edit, which has the focus. The windowless button can never take the
        // focus by itself, so its Alt+S has to work as a window shortcut.
        QTest::keyClick(edit, Qt::Key_S, Qt::AltModifier);
        QCOMPARE(clicks.count(), 1);
        save->setEnabled(false);
        QTest::keyClick(edit, Qt::Key_S, Qt::AltModifier);
        // The count stays at 1, so a disabled button's shortcut does nothing.
        QCOMPARE(clicks.count(), 1);
    }

    void kindGivesCaptionAndResult() {
        TStyledButton b;
        b.SetKind(bkOK);
        QCOMPARE(b.text(), QStringLiteral("OK"));
        QVERIFY(b.Default());
        QCOMPARE(b.ModalResult(), mrOk);
        // Any departure from what bkOK stands for makes the kind custom; here it is Default, which
        // the kind had turned on.
        b.SetDefault(false);
        QCOMPARE(b.Kind(), bkCustom);
    }

    void styleName() {
        TStyledButton b(nullptr, QStringLiteral("Semantic"), QStringLiteral("Primary"),
                        QStringLiteral("Normal"));
        // A style name replaces family and class together: Semantic/Primary becomes Classic with
        // the style's name as its class. The reference button below is built that way directly and
        // must have the same face colour.
        b.SetStyleName(QStringLiteral("Charcoal Ember"));
        QCOMPARE(b.StyleFamily(), QStringLiteral("Classic"));
        QCOMPARE(b.StyleClass(), QStringLiteral("Charcoal Ember"));
        QCOMPARE(b.ActiveStyleName(), QStringLiteral("Charcoal Ember"));
        TStyledButton reference(nullptr, QStringLiteral("Classic"), QStringLiteral("Charcoal Ember"),
                                QStringLiteral("Normal"));
        QCOMPARE(b.Render().ButtonStyleNormal().ButtonColor(),
                 reference.Render().ButtonStyleNormal().ButtonColor());
    }

    // A following button takes the new style's looks; one of its own class keeps them.
    void styleSwitch() {
        QWidget form;
        auto* following = new TStyledButton(&form);
        auto* own = new TStyledButton(&form, QStringLiteral("Classic"), QStringLiteral("Surf"),
                                      QStringLiteral("Normal"));
        form.show();
        // The colours are kept by value, because the switch changes the attributes they are read
        // from.
        const TColor before = following->Render().ButtonStyleNormal().ButtonColor();
        const TColor ownBefore = own->Render().ButtonStyleNormal().ButtonColor();
        // No StyleChanged() is called here: the widgets have to notice the switch themselves.
        TStyleServices::Instance().SetActiveStyle(QStringLiteral("Charcoal Ember"));
        QVERIFY(following->Render().ButtonStyleNormal().ButtonColor() != before);
        QCOMPARE(following->Render().StyleClass(), QStringLiteral("System")); // still following
        QCOMPARE(own->Render().ButtonStyleNormal().ButtonColor(), ownBefore);
        const QImage image = following->grab().toImage();
        TStyledButton reference(nullptr, QStringLiteral("Classic"), QStringLiteral("Charcoal Ember"),
                                QStringLiteral("Normal"));
        // Samples the middle column three pixels down, below the top border. The expected colour
        // goes through StyleColor() because a TColor may stand for a colour of the style and not a
        // fixed RGB value.
        QCOMPARE(image.pixelColor(following->width() / 2, 3),
                 TStyleServices::Instance().StyleColor(reference.Render().ButtonStyleNormal().ButtonColor(),
                                                       QStringLiteral("Charcoal Ember")));
    }

    void actionLink() {
        TAction action(QStringLiteral("Print"));
        // The part before the bar is the short hint, which becomes the tool tip; the part after it
        // must not show up there.
        action.SetHint(QStringLiteral("Print|Prints the game"));
        action.setCheckable(true);
        TStyledButton b;
        int triggered = 0;
        connect(&action, &QAction::triggered, &b, [&triggered] { ++triggered; });
        b.SetAction(&action);
        QCOMPARE(b.text(), QStringLiteral("Print"));
        QCOMPARE(b.toolTip(), QStringLiteral("Print"));
        action.setEnabled(false);
        QVERIFY(!b.isEnabled());
        action.setEnabled(true);
        // setChecked() emits toggled but not triggered, so the counter is still 0 when Click() is
        // called below.
        action.setChecked(true);
        QVERIFY(b.Down());
        b.SetDown(false); // the button went its own way: the action's Checked no longer moves it
        // Only Checked lost its link: caption, image index and the trigger still pass between
        // action and button.
        action.setText(QStringLiteral("Print all"));
        QCOMPARE(b.text(), QStringLiteral("Print all"));
        QVERIFY(!b.Down());
        b.Click();
        QCOMPARE(triggered, 1);
        action.SetImageIndex(4);
        QCOMPARE(b.ImageIndex(), 4);
    }

    void dialogKeys() {
        QDialog dialog;
        TDialogForm form(dialog, &dialog);
        QVERIFY(showActive(&dialog));
        form.edit->setFocus();
        // With the focus in the edit, the default button is the active one, the one that Enter
        // clicks.
        QVERIFY(form.a->Active());
        // Shift+Return does not count as Enter for the default button.
        QTest::keyClick(form.edit, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(form.clicked, QStringList());
        QVERIFY(dialog.isVisible());
        // A focused button takes over as the active one, so Return clicks B although A is still
        // the default.
        form.b->setFocus();
        QVERIFY(form.b->Active());
        QVERIFY(!form.a->Active());
        QTest::keyClick(form.b, Qt::Key_Return);
        QCOMPARE(form.clicked, QStringList{"B"});
        QVERIFY(dialog.isVisible()); // B has no modal result
        form.edit->setFocus();
        QTest::keyClick(form.edit, Qt::Key_Enter); // keypad
        QCOMPARE(form.clicked, (QStringList{"B", "A"}));
        QCOMPARE(dialog.result(), int(mrOk));

        // A's modal result has ended and hidden the dialog, so it must be shown again before
        // Escape can be tried.
        QVERIFY(showActive(&dialog));
        form.edit->setFocus();
        QTest::keyClick(form.edit, Qt::Key_Escape);
        QCOMPARE(form.clicked.last(), QStringLiteral("C"));
        QCOMPARE(dialog.result(), int(mrCancel));
    }

    void dialogKeysRunTime() {
        QDialog dialog;
        TDialogForm form(dialog, &dialog);
        QVERIFY(showActive(&dialog));
        form.edit->setFocus();
        form.a->setEnabled(false); // a disabled default takes no Enter
        QTest::keyClick(form.edit, Qt::Key_Return);
        QCOMPARE(form.clicked, QStringList());
        form.a->setEnabled(true);
        // Clears A before setting B, so there is one default at a time. The next Return must go to
        // B, which shows that the default is looked up when the key arrives and not when the form
        // is built.
        form.a->SetDefault(false);
        form.b->SetDefault(true);
        QTest::keyClick(form.edit, Qt::Key_Return);
        QCOMPARE(form.clicked, QStringList{"B"});
    }

    void mainWindowForm() {
        QMainWindow window;
        auto* central = new QWidget(&window);
        window.setCentralWidget(central);
        // The same controls without a QDialog, so Enter and Escape have to work through the
        // buttons and not through QDialog's own key handling.
        TDialogForm form(window, central);
        auto* memo = new QPlainTextEdit(central);
        central->layout()->addWidget(memo);
        QVERIFY(showActive(&window));
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_Return); // the editor keeps its Enter
        QCOMPARE(form.clicked, QStringList());
        // The memo started empty, so a single line break proves that the key reached it exactly
        // once.
        QCOMPARE(memo->toPlainText(), QStringLiteral("\n"));
        form.edit->setFocus();
        QTest::keyClick(form.edit, Qt::Key_Return);
        QCOMPARE(form.clicked, QStringList{"A"});
        QTest::keyClick(form.edit, Qt::Key_Escape);
        QCOMPARE(form.clicked, (QStringList{"A", "C"}));
        QVERIFY(window.isVisible()); // no dialog to end
    }

    void errorsInHandlersAreReported() {
        TErrorRecorder errors;
        QWidget form;
        auto* b = new TStyledButton(&form);
        // Exceptions must not travel through Qt's event delivery, so the button has to stop this
        // one; the recorder then holds its message.
        b->OnClick = [] { throw Exception(QStringLiteral("boom")); };
        form.show();
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(errors.Messages(), QStringList{"boom"});
    }
};

QTEST_MAIN(tst_StyledButton)
#include "tst_StyledButton.moc"
