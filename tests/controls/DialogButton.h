#pragma once

#include "controls/NVXGuard.h"
#include "controls/NVXModalResult.h"

#include <QAbstractButton>
#include <QPainter>

#include <functional>

// The least a button of a dialog needs: a click that ends its dialog with its modal result.
class TDialogButton : public QAbstractButton {
public:
    explicit TDialogButton(const QString& name, QWidget* parent = nullptr) : QAbstractButton(parent) {
        setObjectName(name);
        setText(name);
        setFocusPolicy(Qt::StrongFocus);
        connect(this, &QAbstractButton::clicked, this, NVXGuard::Slot([this] {
                    if (OnClick) OnClick();
                    NVXModalResult::EndModal(this, ModalResult);
                }));
    }

    QSize sizeHint() const override { return {75, 25}; }

    TModalResult ModalResult = mrNone;
    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::lightGray); }
};
