#pragma once

#include "controls/base/NVXDialogKeys.h"
#include "controls/base/NVXGuard.h"
#include "controls/base/NVXModalResult.h"

#include <QAbstractButton>
#include <QPainter>

#include <functional>

// The least a button needs to answer Enter and Esc: its Default and Cancel flags, a click that ends
// its dialog with its modal result, and the dialog keys of its window attached when it is shown.
class TDialogButton : public QAbstractButton, public INVXDialogButton {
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

    bool IsDefault() const override { return Default; }
    bool IsCancel() const override { return Cancel; }
    void DialogKeyClick() override { click(); }
    QSize sizeHint() const override { return {75, 25}; }

    bool Default = false;
    bool Cancel = false;
    TModalResult ModalResult = mrNone;
    std::function<void()> OnClick;

protected:
    void showEvent(QShowEvent* event) override {
        QAbstractButton::showEvent(event);
        TNVXDialogKeys::Attach(this);
    }
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::lightGray); }
};
