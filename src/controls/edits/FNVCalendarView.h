#pragma once

#include "controls/edits/FNVCalPopBase.h"

#include "platform/DateTime.h"

class QLineEdit;
class TNVCalendarView;

// The date picker: a month calendar and, for the date-time styles, a time field below it. A click
// on a day or Enter accepts; browsing with the arrow keys only moves the selection.
class TfrmCalViewPop : public TfmCalPopBase {
    Q_OBJECT
public:
    explicit TfrmCalViewPop(QWidget* parent = nullptr);

    // Builds the pop-up for a style (besDate, besDateHHMM or besDateHHMMSS) in the edit's font and
    // starts from the edit's text, or from now when that is no date.
    void InitForm(TButtonEditStyle style, const QString& editText, const QFont& editFont) override;

    TButtonEditStyle EditStyle() const { return m_style; }
    bool TimeManagement() const { return m_style == besDateHHMM || m_style == besDateHHMMSS; }

    // The value shown, and once accepted the value chosen.
    TDateTime CurrentDate() const { return m_currentDate; }
    void SetCurrentDate(TDateTime value);
    // The chosen value as the edit shows it: in the text format when one is set, else the locale's
    // short date, or date and time.
    QString ResultText() const override;
    // The layout of the edit's text (a figure date format, as "dd/mm/yyyy hh:nn"), set before the
    // pop-up opens: the start is read in it and the choice written in it.
    void SetTextFormat(const QString& format) { m_textFormat = format; }

    TNVCalendarView* Calendar() const { return m_calendar; }
    // Null without time management.
    QLineEdit* TimeEdit() const { return m_timeEdit; }

    // Takes the calendar's date and the time field's time; a time that does not convert is reported
    // and the pop-up stays open.
    void Accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeValue();

    TButtonEditStyle m_style = besDate;
    QString m_textFormat;
    TDateTime m_currentDate = 0;
    bool m_dropped = false;
    TNVCalendarView* m_calendar;
    QLineEdit* m_timeEdit = nullptr;
};

namespace FNVCalendarView {

// Opens the date picker at an edit (TfmCalPopBase::OpenAt), reading and writing the edit's text in the
// text format when one is given; null when the edit cannot take one.
TfrmCalViewPop* ShowCalendarPopup(QLineEdit* edit, TButtonEditStyle style, const QRect& workArea = {},
                                  const QString& textFormat = {});

} // namespace FNVCalendarView
