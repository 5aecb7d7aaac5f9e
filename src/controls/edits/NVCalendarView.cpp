/*
 * Shows a month calendar that starts on Monday, colours its days by the current style and shows a
 * hand pointer while the date may be changed. The constructor makes this object an event filter on
 * the inner day view's viewport, and a mouse move there asks the callback afresh, so the pointer
 * follows a permission that changes at run time. The day colours are worked out by a free function
 * and stored as weekday text formats. They stay as set until ApplyDayColors is called again, so a
 * new style needs a new call.
 */
#include "controls/edits/NVCalendarView.h"

#include "controls/base/NVXGuard.h"
#include "controls/style/StyleCatalogue.h"
#include "controls/style/StyleServices.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QTextCharFormat>

namespace NVCalendarView {

TDayColors DayColors(bool customStyle, const QColor& window, const QColor& windowText,
                     const QColor& highlight, const QColor& grayText) {
    if (customStyle) return {windowText, highlight, highlight};
    // The comparison leaves alpha out. On a pure blue window only Saturday falls back to grayText
    // and Sunday stays red.
    const auto unlessWindow = [&](const QColor& colour) {
        return colour.rgb() == window.rgb() ? grayText : colour;
    };
    return {windowText, unlessWindow(Qt::blue), unlessWindow(Qt::red)};
}

} // namespace NVCalendarView

TNVCalendarView::TNVCalendarView(QWidget* parent) : QCalendarWidget(parent) {
    setFirstDayOfWeek(Qt::Monday);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // the days are drawn on an inner view: the pointer is set on its viewport
    if (auto* days = findChild<QAbstractItemView*>(); days != nullptr) {
        // Without tracking, moves arrive only while a button is held, and plain hovering would not
        // change the pointer.
        days->viewport()->setMouseTracking(true);
        days->viewport()->installEventFilter(this);
    }
}

void TNVCalendarView::ApplyDayColors(const QString& styleName) {
    const TStyleServices& styles = TStyleServices::Instance();
    const auto colour = [&](TColor value) { return styles.StyleColor(value, styleName); };
    const NVCalendarView::TDayColors colours = NVCalendarView::DayColors(
        styleName.compare(StyleCatalogue::SystemStyleName(), Qt::CaseInsensitive) != 0, colour(clWindow),
        colour(clWindowText), colour(clHighlight), colour(clGrayText));
    const auto format = [](const QColor& foreground) {
        QTextCharFormat day;
        day.setForeground(foreground);
        return day;
    };
    for (const Qt::DayOfWeek day : {Qt::Monday, Qt::Tuesday, Qt::Wednesday, Qt::Thursday, Qt::Friday})
        setWeekdayTextFormat(day, format(colours.Weekday));
    setWeekdayTextFormat(Qt::Saturday, format(colours.Saturday));
    setWeekdayTextFormat(Qt::Sunday, format(colours.Sunday));
}

bool TNVCalendarView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove && m_onCanChangeDate) {
        auto* days = static_cast<QWidget*>(watched);
        NVXGuard::Run([&] {
            if (m_onCanChangeDate())
                days->setCursor(Qt::PointingHandCursor);
            else
                days->unsetCursor();
        });
    }
    // The move is passed on after the pointer is set, so the calendar's own handling goes on.
    return QCalendarWidget::eventFilter(watched, event);
}
