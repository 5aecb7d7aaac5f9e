#include "app/live/FPlayerInactive.h"

#include "app/live/FPlayer.h"
#include "model/MScoring.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStyle>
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
    SetHelpKeyword(QStringLiteral("player-on-bench"));
    // the lent panel fills the dialog, which the scout may make larger or smaller
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setSizeGripEnabled(true);
    FinishCreate();
}

namespace {

// The panel's cells take no room of their own (they fit their texts to what they get), so the dialog
// decides: the panel as large as the court column shows it, at least its design size, within the
// screen; wide enough for the caption and the title bar's buttons.
QSize dialogSize(const QWidget* panel, const QString& caption, const QDialog* dialog, const QRect& screen,
                 const QSize& decoration) {
    QSize size = panel->size().expandedTo(FPlayer::DesignSize);
    const int captionWidth = dialog->fontMetrics().horizontalAdvance(caption) + 4 * decoration.height();
    size.setWidth(qMax(size.width(), captionWidth));
    return size.boundedTo(screen.size() - decoration);
}

} // namespace

namespace FPlayerInactive {

QPoint KeepOnScreen(const QRect& place, const QRect& screen) {
    const int x =
        qBound(screen.left(), place.left(), qMax(screen.left(), screen.right() + 1 - place.width()));
    const int y = qBound(screen.top(), place.top(), qMax(screen.top(), screen.bottom() + 1 - place.height()));
    return {x, y};
}

QPoint PlaceBeside(const QRect& anchor, const QSize& size, const QRect& screen) {
    // under the line, or over it when the screen ends first; its left edge under the line's
    int y = anchor.bottom() + 1;
    if (y + size.height() > screen.bottom() + 1) y = anchor.top() - size.height();
    return KeepOnScreen(QRect(QPoint(anchor.left(), y), size), screen);
}

void ShowPlayerInactive(TQXPlayer* player) {
    auto* panel = dynamic_cast<QWidget*>(player->FrameInCampo());
    if (!panel) return;
    const auto dialog = std::make_unique<TfmPlayerInactive>(
        panel->parentWidget() ? panel->parentWidget()->window() : nullptr);
    // Declared after the dialog, so it takes the panel back before the dialog goes with its children,
    // whatever happened meanwhile.
    const TPanelPlace place(panel);
    dialog->setWindowTitle(dialog->windowTitle() + QLatin1Char(' ') + player->StatusStr());

    // beside the bench line the scout pressed; centred on the main window without one
    auto* line = dynamic_cast<QWidget*>(player->FrameInBench());
    const bool fromLine = line && line->isVisible();
    const QWidget* origin = fromLine ? line : panel->window();
    const QRect anchor(origin->mapToGlobal(QPoint(0, 0)), origin->size());
    const QScreen* screen = QGuiApplication::screenAt(anchor.center());
    if (!screen) screen = origin->screen();
    const QRect room = screen->availableGeometry();
    // the window manager's frame around the client area, as it frames the main window; before the
    // main window is shown, a title bar's height
    const QWidget* main = panel->window();
    QSize decoration = main->frameGeometry().size() - main->size();
    if (decoration.height() <= 0)
        decoration = QSize(0, dialog->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, dialog.get()));
    const QSize size = dialogSize(panel, dialog->windowTitle(), dialog.get(), room, decoration);
    dialog->setMinimumSize(FPlayer::DesignSize.boundedTo(size) / 2);
    dialog->resize(size);
    const QSize frame = size + decoration;
    QRect centred(QPoint(), frame);
    centred.moveCenter(anchor.center());
    dialog->move(fromLine ? PlaceBeside(anchor, frame, room) : KeepOnScreen(centred, room));

    dialog->layout()->addWidget(panel);
    panel->show();
    const auto watcher = std::make_unique<TPanelHideWatcher>(panel, dialog.get());
    dialog->exec();
}

} // namespace FPlayerInactive
