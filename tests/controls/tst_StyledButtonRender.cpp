/*
 * Tests the button logic in TStyledButtonRender without a real widget. TFakeButtonOwner stands in
 * for the control: it holds the size, caption, enabled and focus values the render works with, and
 * records the clicks and modal results coming back. Since no widget passes events on, a test calls
 * MouseEnter(), MouseDown(), EnabledChanged() or StyleChanged() itself after changing the matching
 * condition. The tests cover how style family and class are chosen, kinds and groups, drawing
 * states, sizes, and the countdown that clicks by itself.
 */
#include "FakeButtonOwner.h"

#include "controls/style/StyleServices.h"
#include "controls/buttons/StyledButtonRender.h"

#include <QApplication>
#include <QtTest>

class tst_StyledButtonRender : public QObject {
    Q_OBJECT
private slots:
    // The active style is shared by the whole program, so a test that switches it would otherwise
    // affect the next one.
    void init() { TStyleServices::Instance().SetActiveStyle(QStringLiteral("System")); }

    void newButtonFollowsTheActiveStyle() {
        TFakeButtonOwner b;
        TStyledButtonRender& r = *b.render;
        QCOMPARE(r.StyleFamily(), QStringLiteral("Classic"));
        QCOMPARE(r.StyleClass(), QStringLiteral("System"));
        QVERIFY(r.AsVCLComponent());
        QVERIFY(r.StyleApplied());
        QCOMPARE(b.width, 75);
        QCOMPARE(b.height, 25);
        // Kept by value to compare with after the switch, since the same attributes object is read
        // again.
        const TColor systemFace = r.ButtonStyleNormal().ButtonColor();
        TStyleServices::Instance().SetActiveStyle(QStringLiteral("Charcoal Ember"));
        // The fake owner does not hear of a style switch, so the render is told by hand.
        r.StyleChanged();
        QVERIFY(r.ButtonStyleNormal().ButtonColor() != systemFace);
    }

    void ownClassStopsFollowing() {
        TFakeButtonOwner b;
        TStyledButtonRender& r = *b.render;
        r.SetStyleClass(QStringLiteral("Charcoal Ember"));
        QVERIFY(!r.AsVCLComponent());
        // The switch to another style below must leave this colour alone, because the class was
        // chosen explicitly and the button no longer follows.
        const TColor ember = r.ButtonStyleNormal().ButtonColor();
        TStyleServices::Instance().SetActiveStyle(QStringLiteral("Surf"));
        r.StyleChanged();
        QCOMPARE(r.ButtonStyleNormal().ButtonColor(), ember);
        r.SetStyleClass(QStringLiteral("System"));
        QVERIFY(!r.AsVCLComponent()); // only the family or AsVCLComponent turn it back on
        r.SetAsVCLComponent(true);
        QVERIFY(r.AsVCLComponent());
    }

    // A style without its border element still gets the style's normal look.
    void classicWithoutBorderUsesNormal() {
        TFakeButtonOwner b;
        // The owner's set of style elements leaves out the border one. The reference below keeps
        // the fake's own set, and both must end up with the same face colour.
        b.elements = TStyleElements{seFont, seClient};
        TStyleServices::Instance().SetActiveStyle(QStringLiteral("Charcoal Ember"));
        b.render->StyleChanged();
        QVERIFY(b.render->StyleApplied());
        TFakeButtonOwner reference(QStringLiteral("Classic"), QStringLiteral("Charcoal Ember"));
        QCOMPARE(b.render->ButtonStyleNormal().ButtonColor(),
                 reference.render->ButtonStyleNormal().ButtonColor());
    }

    void familyCheckCorrectsClass() {
        TFakeButtonOwner b;
        // The class System does not exist in the Semantic family, so the render replaces it with
        // Primary. The new style counts as applied only after Loaded() below.
        b.render->SetStyleFamily(QStringLiteral("Semantic"));
        QCOMPARE(b.render->StyleClass(), QStringLiteral("Primary"));
        QCOMPARE(b.render->StyleAppearance(), QStringLiteral("Normal"));
        QVERIFY(!b.render->StyleApplied());
        b.render->Loaded();
        QVERIFY(b.render->StyleApplied());
    }

    // The applied flag tells whether the modal result's style could be applied.
    void familyWithModalResultAppliesItsStyle() {
        TFakeButtonOwner b;
        // The modal result has to be set before the family: the family change then picks the class
        // that belongs to mrCancel and applies it at once, without the Loaded() call that the test
        // above needs.
        b.render->SetModalResult(mrCancel);
        b.render->SetStyleFamily(QStringLiteral("Semantic"));
        QVERIFY(b.render->StyleApplied());
        QString cls, app;
        // The expected class comes from the same lookup the buttons use, so the test holds
        // whichever class a modal result maps to.
        ButtonStylesAttributes::StyleFamilyGetStyleByModalResult(mrCancel, QStringLiteral("Semantic"), cls,
                                                                 app);
        QCOMPARE(b.render->StyleClass(), cls);
        // With the family already set, a new modal result alone changes the class.
        b.render->SetModalResult(mrOk);
        ButtonStylesAttributes::StyleFamilyGetStyleByModalResult(mrOk, QStringLiteral("Semantic"), cls, app);
        QCOMPARE(b.render->StyleClass(), cls);
    }

    void setButtonStyleRaises() {
        TFakeButtonOwner b;
        b.render->SetStyleFamily(QStringLiteral("Semantic"));
        try {
            b.render->SetButtonStyle(QStringLiteral("Semantic"), QStringLiteral("Purple"),
                                     QStringLiteral("Normal"));
            // Reached only if SetButtonStyle() returns normally, which would mean that an unknown
            // class was accepted.
            QFAIL("no error");
        } catch (const Exception& e) {
            QCOMPARE(e.Message(),
                     QStringLiteral("Error setting Button Style: Semantic/Purple/Normal not available"));
        }
        // A refused style leaves the former one in place, so a caller can catch the error and go
        // on with a usable button.
        QCOMPARE(b.render->StyleClass(), QStringLiteral("Primary"));
    }

    void radiusBelowOneRaises() {
        TFakeButtonOwner b;
        QVERIFY_THROWS_EXCEPTION(EReadError, b.render->SetStyleRadius(0));
        // The refused 0 leaves the default of 6; the value 1 below is the smallest one accepted.
        QCOMPARE(b.render->StyleRadius(), 6);
        b.render->SetStyleRadius(1);
        QCOMPARE(b.render->StyleRadius(), 1);
    }

    void kinds_data() {
        // Enum values travel as int, so they need not be registered as meta types for the data
        // table.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("isDefault");
        QTest::addColumn<bool>("isCancel");
        QTest::addColumn<int>("modalResult");
        QTest::newRow("ok") << int(bkOK) << "OK" << true << false << int(mrOk);
        QTest::newRow("cancel") << int(bkCancel) << "Cancel" << false << true << int(mrCancel);
        QTest::newRow("help") << int(bkHelp) << "&Help" << false << false << int(mrNone);
        QTest::newRow("no") << int(bkNo) << "&No" << false << true << int(mrNo);
        QTest::newRow("all") << int(bkAll) << "&All" << false << false << int(mrAll);
    }
    void kinds() {
        QFETCH(int, kind);
        TFakeButtonOwner b;
        b.render->SetKind(TBitBtnKind(kind));
        QTEST(b.caption, "caption");
        QTEST(b.render->Default(), "isDefault");
        QTEST(b.render->Cancel(), "isCancel");
        QTEST(b.render->ModalResult(), "modalResult");
        QCOMPARE(int(b.render->Kind()), kind);
        // Flips whatever the kind has set, so each row really changes Default. For "ok" it goes
        // from true to false, for "help" from false to true, and both end as bkCustom.
        b.render->SetDefault(!b.render->Default());
        QCOMPARE(b.render->Kind(), bkCustom);
    }

    // Pressing grouped buttons; group 0 buttons are independent of each other.
    void groups_data() {
        QTest::addColumn<int>("group");
        QTest::addColumn<bool>("allowAllUp");
        QTest::addColumn<QString>("presses"); // a and b pressed in this order
        QTest::addColumn<bool>("aDown");
        QTest::addColumn<bool>("bDown");
        QTest::newRow("twice stays down") << 1 << false << "aa" << true << false;
        QTest::newRow("all up releases") << 1 << true << "aa" << false << false;
        QTest::newRow("other releases") << 1 << false << "ab" << false << true;
        QTest::newRow("group 0 toggles nothing") << 0 << false << "ab" << false << false;
    }
    void groups() {
        QFETCH(int, group);
        QFETCH(bool, allowAllUp);
        QFETCH(QString, presses);
        TFakeButtonOwner a, b;
        // Each owner lists both renders, itself included, so a render looking through its siblings
        // must not release itself.
        a.siblings = b.siblings = {a.render.get(), b.render.get()};
        for (TFakeButtonOwner* o : {&a, &b}) {
            o->render->SetGroupIndex(group);
            o->render->SetAllowAllUp(allowAllUp);
        }
        // Traces the row "ab" in group 1: pressing a puts it down, then pressing b puts b down and
        // releases a, giving false and true. For "aa" the second press leaves a down unless
        // AllowAllUp lets it come up.
        for (QChar c : presses) {
            TStyledButtonRender& r = *(c == u'a' ? a : b).render;
            r.MouseDown();
            r.MouseUp();
        }
        QTEST(a.render->Down(), "aDown");
        QTEST(b.render->Down(), "bDown");
    }

    // Down set in code on a group-0 button leaves its down siblings alone.
    void downInGroupZeroKeepsSiblings() {
        TFakeButtonOwner a, b;
        a.siblings = b.siblings = {a.render.get(), b.render.get()};
        // No group index is set, so both buttons are still in group 0.
        a.render->SetDown(true);
        b.render->SetDown(true);
        QVERIFY(a.render->Down());
        QVERIFY(b.render->Down());
    }

    void statesByMouseAndEnable() {
        TFakeButtonOwner b;
        TStyledButtonRender& r = *b.render;
        r.MouseEnter();
        QCOMPARE(b.DrawingState(), bsmHot);
        r.MouseDown();
        QCOMPARE(b.DrawingState(), bsmPressed);
        // The press gives the button the focus, which is why the state after MouseUp() is selected
        // and not hot again.
        QVERIFY(b.focused);
        r.MouseUp();
        QCOMPARE(b.DrawingState(), bsmSelected); // focus wins over hot
        b.enabled = false;
        // Changing the owner's flag does not tell the render anything; this call makes it take the
        // new value over.
        r.EnabledChanged();
        QCOMPARE(r.State(), bsDisabled);
        QCOMPARE(b.DrawingState(), bsmDisabled);
    }

    void clickEndsWithModalResult() {
        TFakeButtonOwner b;
        b.render->SetModalResult(mrYes);
        // The countdown is running when the click comes, so this also shows that an ordinary click
        // ends it. The modal result is handed to the owner exactly once.
        b.render->SetAutoClick(true);
        b.render->Click(false);
        QCOMPARE(b.clicks, 1);
        QCOMPARE(b.modalResults, QList<int>{mrYes});
        QVERIFY(!b.render->AutoClick());
    }

    void commandLinkSize() {
        TFakeButtonOwner b;
        // The hint is set before the style, so it is already there when the command link takes its
        // size.
        b.render->SetCommandLinkHint(QStringLiteral("hint"));
        b.render->SetStyle(bsCommandLink);
        QCOMPARE(QSize(b.width, b.height), QSize(175, 57));
        QCOMPARE(b.render->CaptionAlignment(), taLeftJustify);
        // Going back to a push button also brings back the default size, so the larger one does
        // not stick.
        b.render->SetStyle(bsPushButton);
        QCOMPARE(QSize(b.width, b.height), QSize(75, 25));
    }

    // The countdown on a clock of our own: the bar grows from the radius to the width, then clicks.
    void autoClick() {
        TFakeButtonOwner b;
        // Set before the countdown starts, since the interval is worked out from the width: 5000
        // ms over 100 pixels is 50 ms a pixel.
        b.width = 100;
        // Starts at a value other than 0, so the progress has to be measured from the start of the
        // countdown and not from the clock's zero.
        qint64 now = 1000;
        b.render->SetClock([&now] { return now; });
        b.render->SetAutoClick(true);
        QCOMPARE(b.render->AutoClickInterval(), 50);
        now += 1;
        b.render->AutoClickTick();
        // After 1 ms of 5000 the growth is 94 / 5000 of a pixel, which rounds away and leaves the
        // radius of 6.
        QCOMPARE(b.render->AutoClickProgress(), 6);
        now = 1000 + 2500;
        b.render->AutoClickTick();
        // Half the time has passed, so the bar has covered half the way from 6 to 100: 6 + 94 / 2
        // = 53.
        QCOMPARE(b.render->AutoClickProgress(), 53);
        b.render->MouseDown(); // held down: it waits
        now = 1000 + 5000;
        b.render->AutoClickTick();
        // The full 5000 ms are over, but the button is still held, so this tick must not click.
        QCOMPARE(b.clicks, 0);
        b.render->MouseUp();
        // The first tick after the release finds the time used up. There is one click in total,
        // and the countdown switches itself off.
        b.render->AutoClickTick();
        QCOMPARE(b.clicks, 1);
        QVERIFY(!b.render->AutoClick());
    }

    void autoClickInterval_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("interval");
        // The interval is the delay divided by the width, but at least 16 ms. A width of 1000
        // would give 5 and is raised to 16; a delay of 0 gives 0 and is raised too; a width of 0
        // cannot be divided by and gets the minimum.
        QTest::newRow("per pixel") << 100 << 5000 << 50;
        QTest::newRow("no width") << 0 << 5000 << 16;
        QTest::newRow("wide") << 1000 << 5000 << 16;
        QTest::newRow("no delay") << 100 << 0 << 16;
    }
    void autoClickInterval() {
        QFETCH(int, width);
        QFETCH(int, delay);
        TFakeButtonOwner b;
        b.width = width;
        b.render->SetAutoClickDelay(delay);
        // Switched on last, when both width and delay have their values for the row.
        b.render->SetAutoClick(true);
        QTEST(b.render->AutoClickInterval(), "interval");
    }

    void imageMarginsFollowAlignment() {
        TFakeButtonOwner b;
        TStyledButtonRender& r = *b.render;
        // Each alignment brings its own default margins: 8 on the left for the initial one, 4 on
        // top for iaTop. Values that are still the default do not count as stored.
        QCOMPARE(r.ImageMargins().Left, 8);
        r.SetImageAlignment(iaTop);
        QCOMPARE(r.ImageMargins().Top, 4);
        QCOMPARE(r.ImageMargins().Left, 0);
        QVERIFY(!r.IsImageMarginsStored());
        r.SetImageAlignment(iaLeft);
        // These values are the ones iaTop would have by default, but the alignment is iaLeft now,
        // so they count as changed and must be stored.
        r.SetImageMargins({0, 4, 0, 0});
        QVERIFY(r.IsImageMarginsStored());
        r.SetImageAlignment(iaRight); // changed by hand: kept
        QCOMPARE(r.ImageMargins().Top, 4);
    }
};

// The application object made here is needed although no widget is shown, as the tests use fonts
// and styles of the GUI.
QTEST_MAIN(tst_StyledButtonRender)
#include "tst_StyledButtonRender.moc"
