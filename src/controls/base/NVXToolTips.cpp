#include "controls/base/NVXToolTips.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Marks each tooltip window once it is up. Not before: the window system's window of a tip is made
// again while it is being shown, and the new one would not know the mark its predecessor had.
class TToolTipInput : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
        auto* tip = static_cast<QWidget*>(watched);
        if (tip->windowType() != Qt::ToolTip) return false;
        QTimer::singleShot(0, tip, [tip] {
            if (QWindow* window = tip->windowHandle()) window->setFlag(Qt::WindowTransparentForInput, true);
        });
        return false;
    }
};

} // namespace

namespace NVXToolTips {

void LetPressesThrough() {
    QCoreApplication* application = QCoreApplication::instance();
    const QString name = QStringLiteral("NVXToolTipInput");
    if (!application || application->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
    auto* filter = new TToolTipInput(application);
    filter->setObjectName(name);
    application->installEventFilter(filter);
}

} // namespace NVXToolTips
