/*
 * Checks the calendar pop-up of a date edit: where it opens, which day and time it starts on, what
 * accepting writes into the edit and what cancelling leaves alone. The behaviour tests build a
 * TPickerForm with a starting text, open the pop-up through FNVCalendarView::ShowCalendarPopup,
 * drive it with synthetic clicks and keys, and read the edit back. Tests that compare dates as
 * text install the Italian format settings before the form is built, since the expected strings
 * depend on them. Placement and day colours are calculated by direct calls, with no pop-up open.
 */
#include "PickerForm.h"

#include "common/ErrorRecorder.h"

#include "controls/edits/FNVCalendarView.h"
#include "controls/edits/NVCalendarView.h"

#include "platform/FormatSettings.h"
#include "platform/SysUtils.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Day, month and year with slashes, times with colons: 14/03/2026 is 14 March. Fields not set here
// keep the invariant values.
FormatSettings italian() {
    FormatSettings fs = FormatSettings::Invariant();
    fs.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    fs.DateSeparator = u'/';
    fs.TimeSeparator = u':';
    return fs;
}

// Finds the grid of days by type, since findChild searches all descendants of the calendar. Keys
// go to this view itself, clicks to its viewport, the widget in which an item view receives the
// mouse.
QAbstractItemView* days(TfrmCalViewPop* popup) {
    return popup->Calendar()->findChild<QAbstractItemView*>();
}

// Clicks the cell of a day of the shown month.
void clickDay(TfrmCalViewPop* popup, int day) {
    QAbstractItemView* view = days(popup);
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            // the first week's high numbers and the last week's low ones belong to other months
            const bool otherMonth = (row <= 1 && model->data(index).toInt() > 20) ||
                                    (row >= 4 && model->data(index).toInt() < 15);
            // A grid can show one number twice: for March 2026 a 28 of February stands in the
            // first week and March's own 28 further down. A cell without a number converts to 0
            // and matches no day.
            if (model->data(index).toInt() == day && !otherMonth) {
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
                return;
            }
        }
    // QFAIL records the failure but returns from this helper only, so the calling test still runs
    // its next lines.
    QFAIL("no such day shown");
}

// Keys go to the time field if there is one, otherwise to the days. The tests using this helper
// open the besDate style, which has no time field, so their arrows reach the days.
void key(TfrmCalViewPop* popup, Qt::Key code) {
    QWidget* target = popup->TimeEdit() != nullptr ? static_cast<QWidget*>(popup->TimeEdit()) : days(popup);
    QTest::keyClick(target, code);
}

} // namespace

class TestFNVCalendarView : public QObject {
    Q_OBJECT
private slots:
    void placement_data() {
        QTest::addColumn<QRect>("edit");
        QTest::addColumn<QPoint>("expected");
        // a 250 x 220 pop-up on a work area from y 20 to 619
        QTest::newRow("below") << QRect(100, 200, 120, 24) << QPoint(100, 224);
        // The pop-up would take y 400 to 619, ending exactly on the last pixel row of the work
        // area.
        QTest::newRow("just fits below") << QRect(100, 376, 120, 24) << QPoint(100, 400);
        // Below, it would need y 401 to 620, one past the area, so it goes above the edit: 377 -
        // 220 = 157.
        QTest::newRow("one pixel short: above") << QRect(100, 377, 120, 24) << QPoint(100, 157);
        // the edit's top would leave room, its bottom does not
        QTest::newRow("top fits, bottom not") << QRect(100, 390, 120, 24) << QPoint(100, 170);
        QTest::newRow("above, clamped to the top") << QRect(100, 600, 120, 30) << QPoint(100, 380);
        // Below would start at 610 and above at 150 - 220 = -70, so the position is held at the
        // work area's top, 20.
        QTest::newRow("no room either way") << QRect(100, 150, 120, 460) << QPoint(100, 20);
    }
    void placement() {
        QFETCH(QRect, edit);
        QTEST(FNVCalPopBase::PopupPosition(edit, QSize(250, 220), QRect(0, 20, 800, 600)), "expected");
    }

    // The pop-up opens on the injected work area: below the edit, or above it near the bottom.
    void opensAtTheEdit_data() {
        QTest::addColumn<int>("workAreaBottom");
        QTest::addColumn<bool>("above");
        QTest::newRow("room below") << 1000 << false;
        QTest::newRow("no room below") << 150 << true;
    }
    void opensAtTheEdit() {
        QFETCH(int, workAreaBottom);
        QFETCH(bool, above);
        TPickerForm form;
        // Taken in global coordinates, because the pop-up's x and y are screen positions too.
        const QRect edit(form.edit->mapToGlobal(QPoint(0, 0)), form.edit->size());
        QRect area(0, 0, 1000, workAreaBottom);
        TfrmCalViewPop* popup = FNVCalendarView::ShowCalendarPopup(form.edit, besDate, area);
        QVERIFY(popup != nullptr);
        QVERIFY(popup->isVisible());
        QCOMPARE(popup->x(), edit.left());
        // The height is read from the pop-up, not assumed; qMax covers an edit nearer to the top
        // than the pop-up is high.
        if (above)
            QCOMPARE(popup->y(), qMax(0, edit.top() - popup->height()));
        else
            QCOMPARE(popup->y(), edit.bottom() + 1);
        QVERIFY(popup->width() >= form.edit->width());
        popup->Cancel();
    }

    void noPopupForADisabledEdit() {
        TPickerForm form;
        form.edit->setEnabled(false);
        QVERIFY(FNVCalendarView::ShowCalendarPopup(form.edit, besDate) == nullptr);
    }

    void initialValue_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("style");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("time");
        QTest::newRow("date") << "14/03/2026" << int(besDate) << QDate(2026, 3, 14) << "";
        QTest::newRow("date and minutes")
            << "14/03/2026 09:05" << int(besDateHHMM) << QDate(2026, 3, 14) << "09:05";
        QTest::newRow("date and seconds")
            << "14/03/2026 09:05:07" << int(besDateHHMMSS) << QDate(2026, 3, 14) << "09:05:07";
        QTest::newRow("empty: today") << "" << int(besDate) << QDate(2026, 7, 1) << "";
        // An empty edit starts from the pinned clock, 16:45:12; the minutes style leaves the 12
        // seconds out.
        QTest::newRow("empty: now") << "" << int(besDateHHMM) << QDate(2026, 7, 1) << "16:45";
    }
    void initialValue() {
        QFETCH(QString, text);
        QFETCH(int, style);
        QFETCH(QDate, date);
        QFETCH(QString, time);
        ScopedFormatSettings settings(italian());
        // The clock must be pinned before the pop-up opens, as the rows with an empty text expect
        // its date and time.
        DateTime::ScopedNow now(DateTime::EncodeDateTime(2026, 7, 1, 16, 45, 12, 0));
        TPickerForm form(text);
        TfrmCalViewPop* popup = FNVCalendarView::ShowCalendarPopup(form.edit, TButtonEditStyle(style));
        QCOMPARE(popup->Calendar()->selectedDate(), date);
        QCOMPARE(popup->Calendar()->firstDayOfWeek(), Qt::Monday);
        // A row without a time expects no time field at all, not an empty one.
        QCOMPARE(popup->TimeEdit() != nullptr, !time.isEmpty());
        if (popup->TimeEdit() != nullptr) QCOMPARE(popup->TimeEdit()->text(), time);
        popup->Cancel();
    }

    // A click on a day or Enter writes the date; the arrow keys only browse.
    void accepts_data() {
        QTest::addColumn<bool>("byClick");
        QTest::newRow("click") << true;
        QTest::newRow("enter") << false;
    }
    void accepts() {
        QFETCH(bool, byClick);
        ScopedFormatSettings settings(italian());
        TPickerForm form(QStringLiteral("14/03/2026"));
        // A QPointer turns null when the pop-up is destroyed, which the last check waits for; a
        // plain pointer would dangle.
        QPointer<TfrmCalViewPop> popup = FNVCalendarView::ShowCalendarPopup(form.edit, besDate);
        QSignalSpy accepted(popup.data(), &TfmCalPopBase::accepted);
        key(popup, Qt::Key_Right);
        key(popup, Qt::Key_Down);
        // Right moves from the 14th to the 15th, Down a week further to the 22nd. The edit must
        // not change until the choice is accepted.
        QCOMPARE(popup->Calendar()->selectedDate(), QDate(2026, 3, 22));
        QCOMPARE(popup->FormResult(), TfmCalPopBase::frNone);
        QVERIFY(popup->isVisible());
        QCOMPARE(form.edit->text(), QStringLiteral("14/03/2026"));
        if (byClick)
            clickDay(popup, 9);
        else
            key(popup, Qt::Key_Return);
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(form.edit->text(), byClick ? QStringLiteral("09/03/2026") : QStringLiteral("22/03/2026"));
        QCOMPARE(form.edit->selectedText(), form.edit->text());
        // Runs the event loop while waiting, so the pop-up may be deleted after the accepting
        // event has been handled.
        QTRY_VERIFY(popup.isNull());
    }

    // Escape, or a click elsewhere (which closes a pop-up), leaves the edit as it was.
    void cancels_data() {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("escape") << true;
        QTest::newRow("click elsewhere") << false;
    }
    void cancels() {
        QFETCH(bool, byEscape);
        ScopedFormatSettings settings(italian());
        TPickerForm form(QStringLiteral("14/03/2026"));
        TfrmCalViewPop* popup = FNVCalendarView::ShowCalendarPopup(form.edit, besDate);
        // Moves the choice to the 15th first, so a cancel that wrote the browsed day would show up
        // as a changed edit.
        key(popup, Qt::Key_Right);
        checkCancel(form, popup, days(popup), byEscape);
    }

    void acceptsWithTime_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("seconds") << int(besDateHHMMSS) << "102030"
                                 << "14/03/2026 10:20:30";
        QTest::newRow("minutes") << int(besDateHHMM) << "1020"
                                 << "14/03/2026 10:20";
    }
    // The time typed goes with the chosen day; arrows in the time field move nothing.
    void acceptsWithTime() {
        QFETCH(int, style);
        QFETCH(QString, typed);
        ScopedFormatSettings settings(italian());
        // Both styles start from a text with seconds, so the minutes row also shows that the old
        // seconds are dropped.
        TPickerForm form(QStringLiteral("14/03/2026 08:00:00"));
        TfrmCalViewPop* popup = FNVCalendarView::ShowCalendarPopup(form.edit, TButtonEditStyle(style));
        QLineEdit* time = popup->TimeEdit();
        time->selectAll();
        // Only digits are typed, over the selected old time; the colons of the expected text are
        // not entered by the test.
        QTest::keyClicks(time, typed);
        QTest::keyClick(time, Qt::Key_Left);
        QTest::keyClick(time, Qt::Key_Up);
        // Had Left and Up reached the days, the choice would now be 6 March: one day back, then
        // one week.
        QCOMPARE(popup->Calendar()->selectedDate(), QDate(2026, 3, 14));
        QTest::keyClick(time, Qt::Key_Return);
        QTEST(form.edit->text(), "written");
    }

    // An edit that can no longer take a value (disabled meanwhile) turns accepting into a cancel.
    void acceptingOnAFrozenEditCancels() {
        ScopedFormatSettings settings(italian());
        TPickerForm form(QStringLiteral("14/03/2026"));
        TfrmCalViewPop* popup = FNVCalendarView::ShowCalendarPopup(form.edit, besDate);
        QSignalSpy cancelled(popup, &TfmCalPopBase::cancelled);
        // Disabled only after opening, since a disabled edit gets no pop-up in the first place.
        form.edit->setEnabled(false);
        clickDay(popup, 9);
        QCOMPARE(cancelled.count(), 1);
        QCOMPARE(form.edit->text(), QStringLiteral("14/03/2026"));
    }

    // A time that is no time is reported and the pop-up stays open for a correction.
    void badTimeStaysOpen() {
        ScopedFormatSettings settings(italian());
        TErrorRecorder errors;
        TPickerForm form(QStringLiteral("14/03/2026 08:00"));
        QPointer<TfrmCalViewPop> popup = FNVCalendarView::ShowCalendarPopup(form.edit, besDateHHMM);
        // Set directly instead of typed, so no filtering of keystrokes can keep the impossible
        // time out of the field.
        popup->TimeEdit()->setText(QStringLiteral("99:99"));
        QTest::keyClick(popup->TimeEdit(), Qt::Key_Return);
        QCOMPARE(errors.Messages().count(), 1);
        QVERIFY(!popup.isNull());
        QVERIFY(popup->isVisible());
        QCOMPARE(form.edit->text(), QStringLiteral("14/03/2026 08:00"));
        popup->Cancel();
    }

    // Over the days the pointer is a hand only while the date may be changed.
    void pointerFollowsCanChange() {
        TNVCalendarView calendar;
        calendar.show();
        bool canChange = true;
        // The callback captures the local by reference, so changing canChange later changes the
        // answer without registering again.
        calendar.SetOnCanChangeDate([&] { return canChange; });
        QWidget* viewport = calendar.findChild<QAbstractItemView*>()->viewport();
        QTest::mouseMove(viewport, viewport->rect().center());
        QCOMPARE(viewport->cursor().shape(), Qt::PointingHandCursor);
        canChange = false;
        // Moves to a different point, so that there is a real movement for the calendar to react
        // to.
        QTest::mouseMove(viewport, viewport->rect().center() + QPoint(3, 3));
        QCOMPARE(viewport->cursor().shape(), Qt::ArrowCursor);
    }

    void dayColors_data() {
        QTest::addColumn<bool>("custom");
        QTest::addColumn<QColor>("window");
        QTest::addColumn<QColor>("saturday");
        QTest::addColumn<QColor>("sunday");
        const QColor text(Qt::black), highlight(0x30, 0x60, 0x90), gray(0x80, 0x80, 0x80);
        QTest::newRow("system on white") << false << QColor(Qt::white) << QColor(Qt::blue) << QColor(Qt::red);
        // Red on a red window could not be seen, so Sunday turns gray while Saturday keeps its
        // blue; the blue window mirrors this.
        QTest::newRow("system on red") << false << QColor(Qt::red) << QColor(Qt::blue) << gray;
        QTest::newRow("system on blue") << false << QColor(Qt::blue) << gray << QColor(Qt::red);
        QTest::newRow("custom style") << true << QColor(Qt::white) << highlight << highlight;
    }
    void dayColors() {
        QFETCH(bool, custom);
        QFETCH(QColor, window);
        // The highlight and gray passed here repeat the values in dayColors_data, so the two
        // places must change together.
        const NVCalendarView::TDayColors colours = NVCalendarView::DayColors(
            custom, window, Qt::black, QColor(0x30, 0x60, 0x90), QColor(0x80, 0x80, 0x80));
        QCOMPARE(colours.Weekday, QColor(Qt::black));
        QTEST(colours.Saturday, "saturday");
        QTEST(colours.Sunday, "sunday");
    }
};

// Generates a main with a QApplication. The moc include below is needed because the Q_OBJECT class
// is declared in a source file.
QTEST_MAIN(TestFNVCalendarView)
#include "tst_FNVCalendarView.moc"
