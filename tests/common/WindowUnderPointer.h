#pragma once

#include <QGuiApplication>
#include <QPoint>
#include <QTest>
#include <QWindow>

// The mouse as the window system hands it out: an event goes to the topmost window at its point of the
// screen that takes the mouse, passing over a window marked transparent for input. The offscreen screen
// knows no stacking of its own: its windows lie in the order they were made, so a tooltip lies over the
// window it was opened on.
namespace WindowUnderPointer {

inline QWindow* At(const QPoint& global) {
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        if ((*it)->isVisible() && !(*it)->flags().testFlag(Qt::WindowTransparentForInput) &&
            (*it)->geometry().contains(global))
            return *it;
    return nullptr;
}

// The pointer arrives at the point and presses and releases the left button at once: the move, the press
// and the release each to the window under the pointer as it comes (the window that took the press may
// be gone at the release).
inline void ArriveAndClick(const QPoint& global) {
    if (QWindow* window = At(global)) QTest::mouseMove(window, window->mapFromGlobal(global));
    if (QWindow* window = At(global))
        QTest::mousePress(window, Qt::LeftButton, {}, window->mapFromGlobal(global));
    if (QWindow* window = At(global))
        QTest::mouseRelease(window, Qt::LeftButton, {}, window->mapFromGlobal(global));
}

} // namespace WindowUnderPointer
