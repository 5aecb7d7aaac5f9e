#pragma once

#include "controls/bars/CategoryButtons.h"
#include "controls/base/NVXActions.h"

#include <QStringList>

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
};
