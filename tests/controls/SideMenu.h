#pragma once

#include "controls/bars/CategoryButtons.h"
#include "controls/base/NVXActions.h"

#include <QMap>
#include <QRect>
#include <QScrollBar>
#include <QStringList>
#include <QTest>

#include <memory>
#include <vector>

// A side menu's content: categories of items, each item bound to an action of its own that counts its
// runs. Built into any category-buttons control.
struct TSideMenu {
    std::vector<std::unique_ptr<TAction>> actions;
    QStringList triggered;

    // One category per entry: its caption, then the captions of its items.
    void Fill(TCategoryButtons& control, const std::vector<QStringList>& categories) {
        for (const QStringList& entry : categories) {
            TButtonCategory* category = control.Categories().Add();
            category->SetCaption(entry.first());
            for (qsizetype i = 1; i < entry.size(); ++i) {
                auto action = std::make_unique<TAction>(entry[i]);
                action->SetImageIndex(int(actions.size()));
                TAction* raw = action.get();
                QObject::connect(raw, &QAction::triggered, [this, raw] { triggered << raw->text(); });
                category->Items().Add()->SetAction(raw);
                actions.push_back(std::move(action));
            }
        }
    }

    // The action of the item called caption.
    TAction* Action(const QString& caption) const {
        for (const auto& action : actions)
            if (action->text() == caption) return action.get();
        return nullptr;
    }

    static TButtonItem* Item(const TCategoryButtons& control, int category, int item) {
        return control.Categories().Items(category)->Items().Items(item);
    }

    // The item bound to the action, found as a user finds it: by what it runs.
    static TButtonItem* ItemOf(const TCategoryButtons& control, const QAction* action) {
        const TButtonCategories& categories = control.Categories();
        for (int c = 0; c < categories.Count(); ++c)
            for (int i = 0; i < categories.Items(c)->Items().Count(); ++i)
                if (TButtonItem* item = Item(control, c, i); item->Action() == action) return item;
        return nullptr;
    }

    // The items the control draws, and where, when it is drawn now.
    static QMap<const TButtonItem*, QRect> Drawn(TCategoryButtons& control) {
        QMap<const TButtonItem*, QRect> drawn;
        control.OnAfterDrawButton = [&drawn](TButtonItem* item, QPainter&, const QRect& rect,
                                             TButtonDrawState) { drawn.insert(item, rect); };
        control.grab();
        control.OnAfterDrawButton = nullptr;
        return drawn;
    }

    // The item wholly inside the control's viewport.
    static bool InSight(const TCategoryButtons& control, const TButtonItem* item) {
        const QRect rect = control.GetButtonRect(item);
        return !rect.isEmpty() && control.viewport()->rect().contains(rect);
    }

    // The item brought into sight as a scout brings it: clicking the arrow at the end of the scroll bar
    // it lies beyond, while the bar moves. False when the bar is hidden or stops first.
    static bool ScrollIntoSight(const TCategoryButtons& control, const TButtonItem* item) {
        QScrollBar* bar = control.verticalScrollBar();
        while (!InSight(control, item)) {
            if (!bar->isVisible()) return false;
            const bool down = control.GetButtonRect(item).bottom() >= control.viewport()->height();
            // the arrows stand at the bar's ends, as long as it is wide
            const int end = bar->width() / 2;
            const int before = bar->value();
            QTest::mouseClick(bar, Qt::LeftButton, {},
                              QPoint(bar->width() / 2, down ? bar->height() - 1 - end : end));
            if (bar->value() == before) return false;
        }
        return true;
    }
};
