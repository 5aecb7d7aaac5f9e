#pragma once

#include <QCalendarWidget>

#include <functional>

// The month calendar of the library: weeks start on Monday; the pointer turns into a hand over
// the days when the date may be changed now.
class TNVCalendarView : public QCalendarWidget {
    Q_OBJECT
public:
    explicit TNVCalendarView(QWidget* parent = nullptr);

    // Whether the date may be changed now; unset, the pointer stays as it is.
    void SetOnCanChangeDate(std::function<bool()> test) { m_onCanChangeDate = std::move(test); }

    // Colours Saturdays, Sundays and the other days as the style wants them.
    void ApplyDayColors(const QString& styleName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool()> m_onCanChangeDate;
};

namespace NVCalendarView {

struct TDayColors {
    QColor Weekday;
    QColor Saturday;
    QColor Sunday;
};

// Under a custom style the weekend takes the selection colour and the other days the text colour.
// Otherwise Sundays are red and Saturdays blue, unless that is the window's own colour, where the
// grey of disabled text stands in.
TDayColors DayColors(bool customStyle, const QColor& window, const QColor& windowText,
                     const QColor& highlight, const QColor& grayText);

} // namespace NVCalendarView
