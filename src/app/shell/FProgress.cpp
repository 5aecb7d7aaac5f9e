/*
 * Keeps one progress form at a time and drives it from the caller's own loop. StartProgress makes
 * or reuses the form, StepProgress moves it and answers whether to go on, and EndProgress destroys
 * it. Stopping is cooperative: Esc or closing the form just clears the active flag, which the next
 * step reads. The form and the list of disabled windows are shared statics that EndProgress clears
 * together.
 */
#include "app/shell/FProgress.h"

#include "controls/edits/NVExProgressBar.h"
#include "model/QXConsts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace {

std::unique_ptr<TfmProgressForm>& instance() {
    static std::unique_ptr<TfmProgressForm> form;
    return form;
}

// The windows the running progress disabled, to be enabled again at its end (those still alive).
QList<QPointer<QWidget>>& disabledWindows() {
    static QList<QPointer<QWidget>> windows;
    return windows;
}

void disableOtherWindows(const QWidget* progress) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        // A window that is already disabled stays off the list, so the end of the progress does
        // not enable what something else had disabled. Popups and tool windows have other types
        // and are passed over.
        if (window == progress || !window->isVisible() || !window->isEnabled() ||
            (type != Qt::Window && type != Qt::Dialog))
            continue;
        window->setEnabled(false);
        disabledWindows() << window;
    }
}

void enableDisabledWindows() {
    for (const QPointer<QWidget>& window : std::as_const(disabledWindows()))
        if (window) window->setEnabled(true);
    disabledWindows().clear();
}

} // namespace

TfmProgressForm::TfmProgressForm(QWidget* parent)
    : TfmBase(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      m_pb(new TNVExProgressBar(this)), m_operation(new QLabel(QStringLiteral("Operation"), this)),
      m_description(new QLabel(QStringLiteral("Description"), this)) {
    setObjectName(QStringLiteral("fmProgressForm"));
    resize(694, 105);
    setFont(QApplication::font("QMenu"));
    QFont bold = font();
    bold.setBold(true);
    m_operation->setObjectName(QStringLiteral("lbOperazione"));
    m_operation->setAlignment(Qt::AlignCenter);
    m_operation->setFont(bold);
    m_description->setObjectName(QStringLiteral("lbDescrizione"));
    m_description->setWordWrap(true);
    m_pb->setObjectName(QStringLiteral("pb"));
    m_pb->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 12);
    layout->setSpacing(6);
    layout->addWidget(m_operation);
    layout->addWidget(m_description, 1);
    layout->addWidget(m_pb);
    FinishCreate();
}

void TfmProgressForm::Start(const QString& operation, int max, bool canStop, int step, int min) {
    m_operation->setText(operation);
    // A posted update would wait for the event loop, which the caller's loop may be holding up;
    // repaint draws the new text now if the form is already visible.
    m_operation->repaint();
    const bool marquee = max == -1;
    m_pb->SetMarquee(marquee);
    if (marquee) {
        m_step = 0;
    } else {
        m_pb->setRange(min, max);
        m_pb->setValue(min);
        m_step = step;
    }
    m_canStop = canStop;
    QString caption = QXConsts::MsgOperationInProgress();
    if (canStop) caption += QStringLiteral(" - ") + QXConsts::MsgEscToBreak();
    setWindowTitle(caption);
    show();
    // A reused form that was stopped earlier becomes active again here; until then Advance refuses
    // every step.
    m_activeProgress = true;
    m_description->clear();
}

bool TfmProgressForm::Advance(int delta, const QString& description) {
    if (!m_activeProgress) return false;
    if (!isActiveWindow()) activateWindow();
    if (m_canStop) {
        QApplication::processEvents();
        // Esc (or closing the form) among those events stops the operation at this step
        if (!m_activeProgress) return false;
    }
    if (!description.isEmpty()) {
        m_description->setText(description);
        m_operation->repaint();
        m_description->repaint();
    }
    // With a range of 0 to 100, a value of 95 and a delta of 10, the sum 105 is held at 100.
    if (!m_pb->Marquee()) m_pb->setValue(qBound(m_pb->minimum(), m_pb->value() + delta, m_pb->maximum()));
    return true;
}

bool TfmProgressForm::DefaultProgressHandler(const QString& operation, int step) {
    // The callback's text becomes the description under the bar's title; the bold operation line
    // keeps what Start gave it.
    return FProgress::StepProgress(step, operation);
}

void TfmProgressForm::keyPressEvent(QKeyEvent* event) {
    // Esc leaves the form on the screen and the caller's loop running until its next step answers
    // false.
    if (event->key() == Qt::Key_Escape && m_canStop) m_activeProgress = false;
    // no other key reaches the form: Esc must not close it, Enter must not end it
    event->accept();
}

void TfmProgressForm::closeEvent(QCloseEvent* event) {
    m_activeProgress = false;
    TfmBase::closeEvent(event);
}

namespace FProgress {

void StartProgress(const QString& operation, int max, bool canStop, int step, int min) {
    if (!instance()) {
        instance() = std::make_unique<TfmProgressForm>();
        // a form left running goes with the application object, not after it
        static const bool cleanUp = [] {
            // The static's initialiser runs once per process, so forms made later do not register
            // the routine again.
            qAddPostRoutine(EndProgress);
            return true;
        }();
        Q_UNUSED(cleanUp);
    }
    instance()->Start(operation, max, canStop, step, min);
    // A filled list means an earlier start already disabled the windows; they stay as they are
    // until EndProgress.
    if (canStop && disabledWindows().isEmpty()) disableOtherWindows(instance().get());
}

bool StepProgress(int delta, const QString& description) {
    return instance() && instance()->Advance(delta, description);
}

void EndProgress() {
    // The windows are enabled before the form goes, so there is an enabled window for the
    // activation to return to.
    enableDisabledWindows();
    instance().reset();
}

TfmProgressForm* ProgressForm() {
    return instance().get();
}

} // namespace FProgress
