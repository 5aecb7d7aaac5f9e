#pragma once

#include "controls/edits/FNVCalPopBase.h"

#include "platform/DateTime.h"

class QLabel;
class QLineEdit;
class QSpinBox;
class TNVClock;

// The time picker: the clock above spin edits for hours, minutes and seconds. A spin edit moves the
// hands; a click on the clock or Enter accepts.
class TfmNVClock : public TfmCalPopBase {
    Q_OBJECT
public:
    explicit TfmNVClock(QWidget* parent = nullptr);

    // Builds the pop-up for besTime or besTimeHHMMSS in the edit's font and starts from the edit's
    // text, or from the time of day when that is no time.
    void InitForm(TButtonEditStyle style, const QString& editText, const QFont& editFont) override;

    TButtonEditStyle EditStyle() const { return m_style; }
    TDateTime CurrentTime() const { return m_currentTime; }
    void SetCurrentTime(TDateTime clockTime);
    // The chosen time as the edit shows it: hours and minutes, or with the seconds.
    QString ResultText() const override;

    TNVClock* Clock() const { return m_clock; }
    QSpinBox* HoursEdit() const { return m_hours; }
    QSpinBox* MinutesEdit() const { return m_minutes; }
    QSpinBox* SecondsEdit() const { return m_seconds; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void spinChanged();
    void clockChanged();

    TButtonEditStyle m_style = besTime;
    TDateTime m_currentTime = 0;
    bool m_updating = false;
    TNVClock* m_clock;
    QSpinBox* m_hours;
    QSpinBox* m_minutes;
    QSpinBox* m_seconds;
    // the captions of the hours, minutes and seconds edits
    QLabel* m_captions[3] = {};
};

namespace FNVClock {

// Opens the time picker at an edit (TfmCalPopBase::OpenAt); null when the edit cannot take one.
TfmNVClock* ShowClockPopup(QLineEdit* edit, TButtonEditStyle style, const QRect& workArea = {});

} // namespace FNVClock
