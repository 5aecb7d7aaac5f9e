/*
 * Lets the user pick a time on a clock face or in spin edits for hours, minutes and seconds. A
 * changed spin edit goes through spinChanged to SetCurrentTime, which stores the time and updates
 * the clock; the clock's timeChanged signal goes through clockChanged, which copies its parts into
 * the spin edits. m_updating keeps that copying from being answered as if the user had changed a
 * spin edit. ResultText formats the stored m_currentTime for the edit.
 */
#include "controls/edits/FNVClock.h"

#include "controls/edits/NVClock.h"
#include "controls/base/NVXGuard.h"
#include "controls/edits/NVXSpinEdit.h"

#include "core/NVLibMessages.h"
#include "core/NVStrUtils.h"

#include "platform/SysUtils.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QSpinBox* spinEdit(QWidget* parent, const char* name, int maximum) {
    auto* spin = new TNVXSpinEdit(parent);
    spin->setObjectName(QLatin1String(name));
    // The range keeps the parts that spinChanged gives to EncodeTime valid: hours 0 to 23, minutes
    // and seconds 0 to 59.
    spin->setRange(0, maximum);
    spin->setAlignment(Qt::AlignRight);
    return spin;
}

} // namespace

// The clock in the middle, the three edits below it, each under its caption; the columns take the
// width their captions need in the edit's font.
TfmNVClock::TfmNVClock(QWidget* parent)
    : TfmCalPopBase(parent), m_clock(new TNVClock(this)), m_hours(spinEdit(this, "seHours", 23)),
      m_minutes(spinEdit(this, "seMinutes", 59)), m_seconds(spinEdit(this, "seSeconds", 59)) {
    setObjectName(QStringLiteral("fmNVClock"));
    m_clock->setObjectName(QStringLiteral("NVClock"));
    m_clock->setCursor(Qt::PointingHandCursor);
    m_clock->setToolTip(QStringLiteral("Clicca per confermare l'orario impostato"));
    m_clock->HoursIndicator().SetBackOffset(0);
    m_clock->MinutesIndicator().SetBackOffset(0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(m_clock, 0, Qt::AlignHCenter);
    auto* edits = new QGridLayout;
    edits->setHorizontalSpacing(6);
    edits->setVerticalSpacing(2);
    const QString captions[] = {NVLibMessages::MsgStrOre(), NVLibMessages::MsgStrMinuti(),
                                NVLibMessages::MsgStrSecondi()};
    // The order must match the captions above and the parts in clockChanged; InitForm also relies
    // on index 2 being the seconds.
    QSpinBox* spins[] = {m_hours, m_minutes, m_seconds};
    // Columns 0 and 4 hold nothing and share the spare width, which keeps the edits in columns 1
    // to 3 centred, also when the seconds are hidden.
    edits->setColumnStretch(0, 1);
    for (int i = 0; i < 3; ++i) {
        m_captions[i] = new QLabel(captions[i], this);
        m_captions[i]->setBuddy(spins[i]);
        edits->addWidget(m_captions[i], 0, i + 1);
        edits->addWidget(spins[i], 1, i + 1);
    }
    edits->setColumnStretch(4, 1);
    layout->addLayout(edits);

    setTabOrder(m_hours, m_minutes);
    setTabOrder(m_minutes, m_seconds);
    for (QSpinBox* spin : spins) {
        connect(spin, &QSpinBox::valueChanged, this, NVXGuard::Slot([this] { spinChanged(); }));
        // The filter lets Enter and Escape end the pop-up while a spin edit has the focus.
        spin->installEventFilter(this);
    }
    connect(m_clock, &TNVClock::timeChanged, this, NVXGuard::Slot([this] { clockChanged(); }));
    connect(m_clock, &TNVClock::clicked, this, NVXGuard::Slot([this] { Accept(); }));
}

void TfmNVClock::InitForm(TButtonEditStyle style, const QString& editText, const QFont& editFont) {
    m_style = style;
    setFont(editFont);
    // Hidden seconds still have a value, which spinChanged passes on; ResultText is where they are
    // dropped.
    m_seconds->setEnabled(m_style == besTimeHHMMSS);
    if (m_style != besTimeHHMMSS) {
        // without seconds the two remaining edits sit in the middle
        m_clock->SecondsIndicator().SetVisible(false);
        m_seconds->hide();
        m_captions[2]->hide();
    }
    TDateTime start = 0;
    // Text that is no time starts the clock at the present time. TimeOf then removes any date
    // part, since only the time of day is edited here.
    if (!TryStrToTime(editText.trimmed(), start)) start = DateTime::Time();
    SetCurrentTime(DateTime::TimeOf(start));
    m_hours->setFocus();
}

void TfmNVClock::SetCurrentTime(TDateTime clockTime) {
    m_currentTime = clockTime;
    m_clock->UpdateClock(clockTime);
}

QString TfmNVClock::ResultText() const {
    if (m_style == besTimeHHMMSS) return NVStrUtils::LongTimeToText(m_currentTime);
    int hour = 0, min = 0, sec = 0, msec = 0;
    DateTime::DecodeTime(m_currentTime, hour, min, sec, msec);
    // Seconds are set to zero before formatting, so 9:05:42 is handed over as 9:05:00 in the style
    // without seconds.
    return NVStrUtils::ShortTimeToText(DateTime::EncodeTime(hour, min, 0, 0));
}

void TfmNVClock::spinChanged() {
    // Without this test a clock going from 10:59 to 11:00 would be disturbed halfway: setting the
    // hours to 11 while the minutes still read 59 would send 11:59 back to it.
    if (m_updating) return;
    SetCurrentTime(DateTime::EncodeTime(m_hours->value(), m_minutes->value(), m_seconds->value(), 0));
}

void TfmNVClock::clockChanged() {
    m_updating = true;
    // The three parts are read before the first spin edit is set, so they belong to one moment.
    // The loop passes over the edit with the focus, so the text being typed there is not replaced.
    const int parts[] = {m_clock->Hour(), m_clock->Minutes(), m_clock->Seconds()};
    QSpinBox* spins[] = {m_hours, m_minutes, m_seconds};
    for (int i = 0; i < 3; ++i)
        if (!spins[i]->hasFocus()) spins[i]->setValue(parts[i]);
    m_updating = false;
}

bool TfmNVClock::eventFilter(QObject* watched, QEvent* event) {
    // Enter accepts: a value typed but not yet taken by its spin edit counts
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<const QKeyEvent*>(event)->key();
        // interpretText emits valueChanged when the typed text gives a new value, so spinChanged
        // has stored it in m_currentTime before the base filter below calls Accept.
        if (auto* spin = qobject_cast<QSpinBox*>(watched);
            spin != nullptr && (key == Qt::Key_Return || key == Qt::Key_Enter))
            spin->interpretText();
    }
    return TfmCalPopBase::eventFilter(watched, event);
}

namespace FNVClock {

TfmNVClock* ShowClockPopup(QLineEdit* edit, TButtonEditStyle style, const QRect& workArea) {
    // An edit that cannot open a picker gives null, so callers must test the result. Otherwise the
    // pop-up belongs to the edit's window and deletes itself once closed.
    if (!FNVCalPopBase::CanPopupAt(edit)) return nullptr;
    auto* popup = new TfmNVClock(edit->window());
    popup->OpenAt(edit, style, workArea);
    return popup;
}

} // namespace FNVClock
