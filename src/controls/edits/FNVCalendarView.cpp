/*
 * Lets the user pick a date, or a date with a time, from a month calendar and an optional time
 * field. InitForm builds the time row, reads the edit's text and shows it through SetCurrentDate.
 * Accept has takeValue join the selected day and the typed time in m_currentDate before the base
 * class closes the pop-up, and ResultText formats that member for the edit. m_dropped stays false
 * until InitForm is done, so the calendar's signals cannot accept earlier.
 */
#include "controls/edits/FNVCalendarView.h"

#include "controls/edits/NVCalendarView.h"
#include "controls/base/NVXGuard.h"
#include "controls/style/StyleServices.h"

#include "core/NVGraphicUtils.h"
#include "core/NVLibMessages.h"
#include "core/NVStrUtils.h"

#include "platform/FormatSettings.h"
#include "platform/SysUtils.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

bool isArrow(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

} // namespace

TfrmCalViewPop::TfrmCalViewPop(QWidget* parent)
    : TfmCalPopBase(parent), m_calendar(new TNVCalendarView(this)) {
    setObjectName(QStringLiteral("frmCalViewPop"));
    m_calendar->setObjectName(QStringLiteral("CalendarView"));
    auto* layout = new QVBoxLayout(this);
    // The one-pixel margin leaves the outline that the base class paints uncovered.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(m_calendar);
    // a day chosen with the mouse, or Enter on the days, accepts; moving the selection does not
    connect(m_calendar, &QCalendarWidget::clicked, this, NVXGuard::Slot([this] {
                if (m_dropped) Accept();
            }));
    connect(m_calendar, &QCalendarWidget::activated, this, NVXGuard::Slot([this] {
                if (m_dropped) Accept();
            }));
    // canChange is evaluated when the calendar asks, so a test set after construction, as OpenAt
    // does, still counts.
    m_calendar->SetOnCanChangeDate([this] { return canChange(); });
}

void TfrmCalViewPop::InitForm(TButtonEditStyle style, const QString& editText, const QFont& editFont) {
    // The style comes first because TimeManagement, used below, depends on it.
    m_style = style;
    m_dropped = false;
    setFont(editFont);
    m_calendar->ApplyDayColors(TStyleServices::Instance().ActiveStyleName());
    m_calendar->setMinimumSize(240, 200);
    // The navigation bar is an inner widget of QCalendarWidget, found by its object name; when
    // there is none, the header font is left alone.
    if (QWidget* header = m_calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"))) {
        QFont bold = NVGraphicUtils::ScaledFont(editFont, 1.4);
        bold.setBold(true);
        header->setFont(bold);
    }
    // The row is built only while no time field exists, so a repeated call does not add a second
    // one.
    if (TimeManagement() && m_timeEdit == nullptr) {
        auto* row = new QWidget(this);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(6, 3, 6, 4);
        auto* caption = new QLabel(NVLibMessages::MsgTimeLabel(), row);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_timeEdit = new QLineEdit(row);
        m_timeEdit->setObjectName(QStringLiteral("TimeEdit"));
        // two digits for each part, the locale's separator between them, blanks where none is typed
        const QString sep = QString(FormatSettings::Current().TimeSeparator);
        const QString digits = QStringLiteral("00");
        // With ":" as separator the mask is "00:00:00; " with seconds and "00:00; " without. A "0"
        // permits a digit but does not demand one, so a partly filled field still reaches
        // takeValue, where the conversion decides.
        m_timeEdit->setInputMask(
            (m_style == besDateHHMMSS ? digits + sep + digits + sep + digits : digits + sep + digits) +
            QStringLiteral("; "));
        // The width is measured for the form with seconds in both styles, plus 16 pixels of room.
        m_timeEdit->setFixedWidth(QFontMetrics(editFont).horizontalAdvance(QStringLiteral("00:00:00")) + 16);
        m_timeEdit->installEventFilter(this);
        caption->setBuddy(m_timeEdit);
        rowLayout->addStretch(1);
        rowLayout->addWidget(caption);
        rowLayout->addSpacing(3);
        rowLayout->addWidget(m_timeEdit);
        rowLayout->addStretch(1);
        // The cast holds because the constructor installs a QVBoxLayout.
        static_cast<QVBoxLayout*>(layout())->addWidget(row);
    }
    // Enter and Escape reach the pop-up before the calendar's own keys
    for (QWidget* child : m_calendar->findChildren<QWidget*>())
        child->installEventFilter(this);

    TDateTime start = 0;
    // A text format replaces the general conversion entirely: text that does not fit it is not
    // tried again without it, but falls back to the present date or date and time.
    const bool read = m_textFormat.isEmpty()
                          ? TryStrToDateTime(editText.trimmed(), start)
                          : NVStrUtils::TryFormattedTextToDateTime(editText.trimmed(), m_textFormat, start);
    if (!read) start = TimeManagement() ? DateTime::Now() : DateTime::Date();
    SetCurrentDate(start);
    if (m_timeEdit != nullptr)
        m_timeEdit->setFocus();
    else
        m_calendar->setFocus();
    // Set last, when the start value and the focus are in place, so that clicks and Enter begin to
    // count.
    m_dropped = true;
}

// Besides takeValue, this is the only place that writes m_currentDate; browsing the calendar
// leaves it unchanged.
void TfrmCalViewPop::SetCurrentDate(TDateTime value) {
    m_currentDate = value;
    m_calendar->setSelectedDate(DateTime::ToQDate(value));
    if (m_timeEdit != nullptr)
        m_timeEdit->setText(FormatDateTime(
            m_style == besDateHHMMSS ? NVStrUtils::LongTimeFormat() : NVStrUtils::ShortTimeFormat(), value));
}

QString TfrmCalViewPop::ResultText() const {
    // A text format wins over the style.
    if (!m_textFormat.isEmpty()) return FormatDateTime(m_textFormat, m_currentDate);
    switch (m_style) {
    case besDateHHMM:
        return NVStrUtils::ShortDateTimeToText(m_currentDate);
    case besDateHHMMSS:
        return NVStrUtils::LongDateTimeToText(m_currentDate);
    default:
        return DateToStr(m_currentDate);
    }
}

// m_currentDate is assigned at the end, so a time that fails to convert leaves the former value. A
// TDateTime counts days, with the time as a fraction, hence the addition: day 45000 at noon is
// 45000 + 0.5.
void TfrmCalViewPop::takeValue() {
    TDateTime value = DateTime::FromQDate(m_calendar->selectedDate());
    if (TimeManagement()) {
        // raises the conversion error for a time that is not one
        const TDateTime time = StrToTime(m_timeEdit->text().trimmed());
        int hour = 0, min = 0, sec = 0, msec = 0;
        DateTime::DecodeTime(time, hour, min, sec, msec);
        // Seconds survive only in the style that shows them: 14:05:37 becomes 14:05:00 under
        // besDateHHMM.
        value += DateTime::EncodeTime(hour, min, m_style == besDateHHMMSS ? sec : 0, 0);
    }
    m_currentDate = value;
}

void TfrmCalViewPop::Accept() {
    // A pop-up that has already ended keeps the value it ended with.
    if (FormResult() != frNone) return;
    // The value is taken before the base class closes, since the accepted handler reads ResultText
    // during the close. If the can-change test then fails, the pop-up ends cancelled and the edit
    // is not written.
    if (NVXGuard::Run([this] { takeValue(); })) TfmCalPopBase::Accept();
}

// arrows in the time field would only move its caret: they are swallowed
bool TfrmCalViewPop::eventFilter(QObject* watched, QEvent* event) {
    // Only the time field loses its arrows; those pressed in the calendar pass on and move the
    // selection.
    if (watched == m_timeEdit && event->type() == QEvent::KeyPress &&
        isArrow(static_cast<const QKeyEvent*>(event)->key()))
        return true;
    return TfmCalPopBase::eventFilter(watched, event);
}

namespace FNVCalendarView {

TfrmCalViewPop* ShowCalendarPopup(QLineEdit* edit, TButtonEditStyle style, const QRect& workArea,
                                  const QString& textFormat) {
    if (!FNVCalPopBase::CanPopupAt(edit)) return nullptr;
    auto* popup = new TfrmCalViewPop(edit->window());
    // The format must be set before OpenAt, whose InitForm call already reads the edit's text with
    // it. The returned pop-up deletes itself on closing, so callers must not keep the plain
    // pointer beyond that.
    popup->SetTextFormat(textFormat);
    popup->OpenAt(edit, style, workArea);
    return popup;
}

} // namespace FNVCalendarView
