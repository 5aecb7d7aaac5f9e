/*
 * Tests the clock widget and the time picker built around it, from the geometry of the hands to
 * the text written back into an edit. The first tests work on the static angle functions and on a
 * bare TNVClock. The later ones open the popup through FNVClock::ShowClockPopup on the edit of a
 * TPickerForm, change a spin edit, then accept or cancel and look at what the edit holds. Rows
 * carry the edit style as an int, which openPicker casts back to TButtonEditStyle.
 */
#include "PickerForm.h"

#include "controls/edits/FNVClock.h"
#include "controls/edits/NVClock.h"

#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"

#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

#include <numbers>

namespace {} // namespace

class TestNVClock : public QObject {
    Q_OBJECT
private slots:
    // Hands from the centre (50, 50): 0 points up and angles run clockwise.
    void hands_data() {
        QTest::addColumn<double>("angle");
        QTest::addColumn<int>("backOffset");
        QTest::addColumn<int>("radius");
        QTest::addColumn<QPoint>("tail");
        QTest::addColumn<QPoint>("tip");
        QTest::newRow("3:00:00 hour hand, right")
            << NVClock::HourAngle(3, 0) << 6 << 28 << QPoint(44, 50) << QPoint(78, 50);
        QTest::newRow("3:00:00 minute hand, up")
            << NVClock::MinuteAngle(0) << 6 << 36 << QPoint(50, 56) << QPoint(50, 14);
        QTest::newRow("3:00:00 second hand, up")
            << NVClock::SecondAngle(0) << 10 << 40 << QPoint(50, 60) << QPoint(50, 10);
        // 9.5 hours: 285 degrees, a little above the left
        QTest::newRow("9:30 hour hand")
            << NVClock::HourAngle(9, 30) << 6 << 28 << QPoint(56, 52) << QPoint(23, 43);
        QTest::newRow("9:30 minute hand, down")
            << NVClock::MinuteAngle(30) << 6 << 36 << QPoint(50, 44) << QPoint(50, 86);
        // An hour past noon has to end on the same two points as 9:30, since the dial holds twelve
        // hours.
        QTest::newRow("21:30 as 9:30")
            << NVClock::HourAngle(21, 30) << 6 << 28 << QPoint(56, 52) << QPoint(23, 43);
    }
    void hands() {
        QFETCH(double, angle);
        QFETCH(int, backOffset);
        QFETCH(int, radius);
        // The tail lies backOffset behind the centre and the tip radius ahead of it, both rounded
        // to whole pixels. At 285 degrees with 6 and 28, the tail's x is 50 + 5.8, so 56, and the
        // tip's y is 50 - 7.2, so 43.
        const NVClock::THandGeometry hand = NVClock::HandGeometry(QPoint(50, 50), angle, backOffset, radius);
        QTEST(hand.Tail, "tail");
        QTEST(hand.Tip, "tip");
    }

    void hourAngle() {
        // The minutes move the hour hand too: 9:30 is 9 + 30/60 = 9.5 twelfths of a full turn.
        // QCOMPARE compares doubles with a tolerance, so rounding in the last digits does no harm.
        QCOMPARE(NVClock::HourAngle(9, 30), 9.5 * 2 * std::numbers::pi / 12);
        QCOMPARE(NVClock::HourAngle(3, 0), std::numbers::pi / 2);
    }

    // Whatever size is asked for, the clock stays 100 x 100 at the requested place.
    void alwaysHundredSquare() {
        QWidget form;
        auto* clock = new TNVClock(&form);
        clock->setGeometry(10, 20, 200, 50);
        QCOMPARE(clock->geometry(), QRect(10, 20, 100, 100));
    }

    void parts() {
        TNVClock clock;
        QSignalSpy changed(&clock, &TNVClock::timeChanged);
        clock.UpdateClock(DateTime::EncodeTime(21, 30, 15, 0));
        QCOMPARE(clock.Hour(), 21);
        QCOMPARE(clock.Minutes(), 30);
        QCOMPARE(clock.Seconds(), 15);
        clock.SetMinutes(45);
        QCOMPARE(clock.Minutes(), 45);
        // UpdateClock sets three parts at once but counts as one change; SetMinutes is the second.
        QCOMPARE(changed.count(), 2);
        // 24 and 60 are the first values past the range. A refused value throws, keeps the old
        // time and sends no signal, so the count stays at 2.
        QVERIFY_THROWS_EXCEPTION(EConvertError, clock.SetHour(24));
        QVERIFY_THROWS_EXCEPTION(EConvertError, clock.SetSeconds(60));
        QCOMPARE(clock.Hour(), 21);
        QCOMPARE(clock.Seconds(), 15);
        QCOMPARE(changed.count(), 2);
    }

    void initialValue_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("style");
        QTest::addColumn<QList<int>>("shown");
        QTest::addColumn<bool>("seconds");
        QTest::newRow("hours and minutes") << "07:45" << int(besTime) << QList<int>{7, 45, 0} << false;
        QTest::newRow("with seconds") << "07:45:12" << int(besTimeHHMMSS) << QList<int>{7, 45, 12} << true;
        QTest::newRow("empty: now") << "" << int(besTimeHHMMSS) << QList<int>{16, 5, 9} << true;
    }
    // The picker opens at the edit's time, without seconds for hours and minutes only.
    void initialValue() {
        QFETCH(QString, text);
        QFETCH(int, style);
        QFETCH(QList<int>, shown);
        QFETCH(bool, seconds);
        // Has to stand before the picker opens, because the row with empty text expects the picker
        // to take this moment, 16:05:09, as its time.
        DateTime::ScopedNow now(DateTime::EncodeDateTime(2026, 7, 1, 16, 5, 9, 0));
        TPickerForm form(text);
        TfmNVClock* popup = openPicker(form, style);
        QCOMPARE((QList<int>{popup->Clock()->Hour(), popup->Clock()->Minutes(), popup->Clock()->Seconds()}),
                 shown);
        QCOMPARE((QList<int>{popup->HoursEdit()->value(), popup->MinutesEdit()->value(),
                             popup->SecondsEdit()->value()}),
                 shown);
        QCOMPARE(popup->Clock()->SecondsIndicator().Visible(), seconds);
        QCOMPARE(popup->SecondsEdit()->isVisible(), seconds);
        popup->Cancel();
    }

    // A spin edit moves the hands; a click on the clock or Enter writes the time.
    void accepts_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("byClick");
        QTest::addColumn<QString>("written");
        QTest::newRow("click, minutes") << int(besTime) << true << "09:45";
        QTest::newRow("enter, minutes") << int(besTime) << false << "09:45";
        QTest::newRow("click, seconds") << int(besTimeHHMMSS) << true << "09:45:12";
        QTest::newRow("enter, seconds") << int(besTimeHHMMSS) << false << "09:45:12";
    }
    void accepts() {
        QFETCH(int, style);
        QFETCH(bool, byClick);
        TPickerForm form(QStringLiteral("07:45:12"));
        // A QPointer turns null when the popup is deleted, which the last check of this test waits
        // for.
        QPointer<TfmNVClock> popup = openPicker(form, style);
        popup->HoursEdit()->setValue(9);
        QCOMPARE(popup->Clock()->Hour(), 9);
        // Moving the hands leaves the edit alone; its text changes on acceptance. The style then
        // decides the format, so besTime drops the 12 seconds of the old text.
        QCOMPARE(form.edit->text(), QStringLiteral("07:45:12"));
        if (byClick)
            QTest::mouseClick(popup->Clock(), Qt::LeftButton, {}, QPoint(50, 50));
        else
            QTest::keyClick(popup->HoursEdit(), Qt::Key_Return);
        QTEST(form.edit->text(), "written");
        QCOMPARE(form.edit->selectedText(), form.edit->text());
        // The popup may go away a little after it is accepted, so the check runs the event loop
        // until it has.
        QTRY_VERIFY(popup.isNull());
    }

    // An hour typed and confirmed with Enter counts, though the spin edit has not taken it yet; one
    // out of range becomes the nearest hour instead of being refused.
    void enterTakesTheTypedValue_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("in range") << QStringLiteral("18") << QStringLiteral("18:45");
        QTest::newRow("past the last hour") << QStringLiteral("25") << QStringLiteral("23:45");
    }
    void enterTakesTheTypedValue() {
        QFETCH(QString, typed);
        TPickerForm form(QStringLiteral("07:45"));
        TfmNVClock* popup = openPicker(form, besTime);
        popup->HoursEdit()->setFocus();
        // With the old hour selected, the typed digits replace it instead of being added to it.
        popup->HoursEdit()->selectAll();
        QTest::keyClicks(popup->HoursEdit(), typed);
        QTest::keyClick(popup->HoursEdit(), Qt::Key_Return);
        QTEST(form.edit->text(), "expected");
    }

    void cancels_data() {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("escape") << true;
        QTest::newRow("click elsewhere") << false;
    }
    void cancels() {
        QFETCH(bool, byEscape);
        TPickerForm form(QStringLiteral("07:45"));
        TfmNVClock* popup = openPicker(form, besTime);
        // Gives the cancel a changed value to discard.
        popup->MinutesEdit()->setValue(10);
        checkCancel(form, popup, popup->MinutesEdit(), byEscape);
    }

    // Near the bottom of the work area the picker opens above the edit.
    void placement() {
        TPickerForm form;
        const QRect edit(form.edit->mapToGlobal(QPoint(0, 0)), form.edit->size());
        // The work area is passed in, so the result does not depend on the screen the test runs
        // on. QRect::bottom() is the last row inside the edit, hence the + 1 below.
        TfmNVClock* below = FNVClock::ShowClockPopup(form.edit, besTime, QRect(0, 0, 1000, 1000));
        QCOMPARE(below->pos(), QPoint(edit.left(), edit.bottom() + 1));
        below->Cancel();
        TfmNVClock* above = FNVClock::ShowClockPopup(form.edit, besTime, QRect(0, 0, 1000, 200));
        // qMax keeps the expected top inside the work area when the popup is taller than the room
        // above the edit.
        QCOMPARE(above->pos(), QPoint(edit.left(), qMax(0, edit.top() - above->height())));
        above->Cancel();
    }

private:
    static TfmNVClock* openPicker(TPickerForm& form, int style) {
        TfmNVClock* popup = FNVClock::ShowClockPopup(form.edit, TButtonEditStyle(style));
        // QVERIFY returns without a value, so it cannot be used in a function that returns a
        // pointer; qFatal stops the run instead.
        if (popup == nullptr) qFatal("no time picker");
        return popup;
    }
};

QTEST_MAIN(TestNVClock)
#include "tst_NVClock.moc"
