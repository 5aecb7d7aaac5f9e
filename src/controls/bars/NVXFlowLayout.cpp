/*
 * Arranges items left to right in rows at their size hints. One pass, doLayout, both measures and
 * places, so heightForWidth and setGeometry agree on where rows break. The order of the item list
 * is the order on screen, and a change to that list or to wrapping ends in invalidate, so that Qt
 * asks for the sizes again. The layout owns its items, but the widgets in them belong to their
 * parents.
 */
#include "controls/bars/NVXFlowLayout.h"

#include <QWidget>

#include <algorithm>

namespace {

// A widget takes room unless it was hidden on purpose: one not shown yet (its window is not) counts,
// so that sizes are known before the window opens.
bool takesRoom(const QLayoutItem* item) {
    if (const QWidget* widget = item->widget())
        return !widget->isWindow() &&
               !(widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide));
    // A Qt spacer calls itself empty and so takes no room; a nested layout counts once something
    // in it is not empty.
    return !item->isEmpty();
}

} // namespace

NVXFlowLayout::NVXFlowLayout(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

NVXFlowLayout::~NVXFlowLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void NVXFlowLayout::SetWrap(bool value) {
    if (value == m_wrap) return;
    m_wrap = value;
    invalidate();
}

void NVXFlowLayout::addItem(QLayoutItem* item) {
    m_items.append(item);
    invalidate();
}

QLayoutItem* NVXFlowLayout::takeAt(int index) {
    // The null for a bad index is also what ends the destructor's loop.
    if (index < 0 || index >= m_items.size()) return nullptr;
    QLayoutItem* item = m_items.takeAt(index);
    invalidate();
    return item;
}

void NVXFlowLayout::InsertWidget(int index, QWidget* widget) {
    const int at = indexOf(widget);
    QLayoutItem* item = at >= 0 ? m_items.takeAt(at) : nullptr;
    if (!item) {
        addChildWidget(widget);
        item = new QWidgetItem(widget);
    }
    // The index counts without the moved widget: in A, B, C, moving A to 2 leaves B, C and gives
    // B, C, A.
    if (index < 0 || index > m_items.size()) index = int(m_items.size());
    m_items.insert(index, item);
    invalidate();
}

QList<QWidget*> NVXFlowLayout::Widgets() const {
    QList<QWidget*> widgets;
    for (QLayoutItem* item : m_items)
        if (QWidget* widget = item->widget(); widget && !widget->isWindow()) widgets.append(widget);
    return widgets;
}

void NVXFlowLayout::SetOrder(const QList<QWidget*>& widgets) {
    QList<QLayoutItem*> ordered;
    for (QWidget* widget : widgets) {
        const int at = indexOf(widget);
        // Taking each item out as it is found means a widget listed twice is placed once. With A,
        // B, C, D and the list C, A the result is C, A, B, D.
        if (at >= 0) ordered.append(m_items.takeAt(at));
    }
    ordered.append(m_items);
    m_items = ordered;
    invalidate();
}

int NVXFlowLayout::heightForWidth(int width) const {
    return doLayout(QRect(0, 0, width, 0), false);
}

QSize NVXFlowLayout::sizeHint() const {
    int width = 0;
    int height = 0;
    for (QLayoutItem* item : m_items) {
        if (!takesRoom(item)) continue;
        const QSize hint = item->sizeHint();
        width += hint.width();
        height = std::max(height, hint.height());
    }
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

QSize NVXFlowLayout::minimumSize() const {
    QSize size;
    for (QLayoutItem* item : m_items)
        if (takesRoom(item)) size = size.expandedTo(item->sizeHint());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void NVXFlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    doLayout(rect, true);
}

int NVXFlowLayout::doLayout(const QRect& rect, bool place) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.left();
    int y = area.top();
    int rowHeight = 0;
    bool rowEmpty = true;
    for (QLayoutItem* item : m_items) {
        if (!takesRoom(item)) continue;
        const QSize hint = item->sizeHint();
        // the first item of a row stays on it however wide it is
        if (m_wrap && !rowEmpty && x + hint.width() > area.right() + 1) {
            // With items of 60x20 and 50x30 in 100 pixels, 110 passes the edge, so the second row
            // starts at 20 and the height is 50 plus margins.
            x = area.left();
            y += rowHeight;
            rowHeight = 0;
        }
        if (place) item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width();
        rowHeight = std::max(rowHeight, hint.height());
        rowEmpty = false;
    }
    const QMargins m = contentsMargins();
    return y + rowHeight - rect.top() + m.bottom();
}
