#include "app/FPlayerInactive.h"

#include "model/MScoring.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace {

// Closes the dialog when the lent panel is hidden by its own refresh: the player's status moved the
// player off the panel, so there is nothing left to look at.
class TPanelHideWatcher : public QObject {
public:
    TPanelHideWatcher(QWidget* panel, QDialog* dialog) : QObject(dialog), m_panel(panel), m_dialog(dialog) {
        panel->installEventFilter(this);
    }
    ~TPanelHideWatcher() override {
        if (m_panel) m_panel->removeEventFilter(this);
    }
    TPanelHideWatcher(const TPanelHideWatcher&) = delete;
    TPanelHideWatcher& operator=(const TPanelHideWatcher&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the panel's own hiding counts, not the dialog's closing hiding it with itself.
        if (watched == m_panel && event->type() == QEvent::Hide && m_panel->isHidden() &&
            m_dialog->isVisible())
            m_dialog->reject();
        return false;
    }

private:
    QPointer<QWidget> m_panel;
    QDialog* m_dialog;
};

// Where the panel lives while it is not lent: its parent, its place in the parent's box layout (or
// its geometry when the parent has none). Putting it back hides it there.
class TPanelPlace {
public:
    explicit TPanelPlace(QWidget* panel)
        : m_panel(panel), m_parent(panel->parentWidget()), m_geometry(panel->geometry()) {
        m_box = m_parent ? qobject_cast<QBoxLayout*>(m_parent->layout()) : nullptr;
        m_index = m_box ? m_box->indexOf(panel) : -1;
    }
    ~TPanelPlace() {
        if (!m_panel) return;
        m_panel->hide();
        m_panel->setParent(m_parent);
        if (m_box && m_parent && m_index >= 0)
            m_box->insertWidget(qMin(m_index, m_box->count()), m_panel);
        else
            m_panel->setGeometry(m_geometry);
        m_panel->hide();
    }
    TPanelPlace(const TPanelPlace&) = delete;
    TPanelPlace& operator=(const TPanelPlace&) = delete;

private:
    QPointer<QWidget> m_panel;
    QPointer<QWidget> m_parent;
    QRect m_geometry;
    QPointer<QBoxLayout> m_box;
    int m_index = -1;
};

} // namespace

TfmPlayerInactive::TfmPlayerInactive(QWidget* parent)
    : TfmBase(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint) {
    setObjectName(QStringLiteral("fmPlayerInactive"));
    setWindowTitle(QStringLiteral("Player's situation:"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The dialog is exactly as large as the panel it shows.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    FinishCreate();
}

namespace FPlayerInactive {

void ShowPlayerInactive(TQXPlayer* player) {
    auto* panel = dynamic_cast<QWidget*>(player->FrameInCampo());
    if (!panel) return;
    const auto dialog = std::make_unique<TfmPlayerInactive>(
        panel->parentWidget() ? panel->parentWidget()->window() : nullptr);
    // Declared after the dialog, so it takes the panel back before the dialog goes with its children,
    // whatever happened meanwhile.
    const TPanelPlace place(panel);
    dialog->layout()->addWidget(panel);
    panel->show();
    dialog->setWindowTitle(dialog->windowTitle() + QLatin1Char(' ') + player->StatusStr());
    dialog->SetHelpKeyword(QStringLiteral("player-on-bench"));
    const auto watcher = std::make_unique<TPanelHideWatcher>(panel, dialog.get());
    dialog->exec();
}

} // namespace FPlayerInactive
