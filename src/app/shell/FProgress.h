#pragma once

#include "app/shell/FBase.h"

#include <QString>

class QLabel;
class TNVExProgressBar;

// The one progress form of long operations: the operation in bold, a description below it and the
// bar. An operation that can be stopped processes the window's events at each step and ends its loop
// when the scout presses Esc (or closes the form); every other key is swallowed.
class TfmProgressForm : public TfmBase {
    Q_OBJECT
public:
    explicit TfmProgressForm(QWidget* parent = nullptr);

    TNVExProgressBar* pb() const { return m_pb; }
    QLabel* lbOperazione() const { return m_operation; }
    QLabel* lbDescrizione() const { return m_description; }

    bool CanStop() const { return m_canStop; }
    // True from StartProgress until the operation is stopped.
    bool ActiveProgress() const { return m_activeProgress; }
    // The bar's step as StartProgress set it (0 for a marquee).
    int Step() const { return m_step; }

    // What FProgress::StartProgress and StepProgress do to the form itself.
    void Start(const QString& operation, int max, bool canStop, int step, int min);
    bool Advance(int delta, const QString& description);

    // FProgress::StepProgress(step, operation): a progress callback.
    static bool DefaultProgressHandler(const QString& operation, int step);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TNVExProgressBar* m_pb;
    QLabel* m_operation;
    QLabel* m_description;
    bool m_canStop = false;
    bool m_activeProgress = false;
    int m_step = 1;
};

namespace FProgress {

// Shows the progress form (made when none exists) for an operation. Max -1 runs the bar as a
// marquee, which ignores the steps; otherwise the bar goes from Min to Max. With canStop the caption
// says Esc stops the operation, and while the form runs the program's other windows are disabled, so
// nothing the scout clicks while the events are processed can change what the operation walks.
void StartProgress(const QString& operation, int max, bool canStop = false, int step = 1, int min = 0);
// Advances the bar by delta (never past its maximum) and, when given, shows the description; with an
// operation that can be stopped it processes the pending events first. False once the operation has
// been stopped (or when no progress runs): the caller ends its loop.
bool StepProgress(int delta = 1, const QString& description = QString());
// Frees the progress form and enables again the windows it disabled. Nothing when none runs.
void EndProgress();
// The running progress form, or null.
TfmProgressForm* ProgressForm();

// A progress form for the lifetime of a scope: EndProgress runs however the scope is left, so an
// exception never leaves the program's windows disabled.
class TProgressScope {
public:
    TProgressScope(const QString& operation, int max, bool canStop = false, int step = 1, int min = 0) {
        StartProgress(operation, max, canStop, step, min);
    }
    ~TProgressScope() { EndProgress(); }
    TProgressScope(const TProgressScope&) = delete;
    TProgressScope& operator=(const TProgressScope&) = delete;
};

} // namespace FProgress
