/*
 * Stands in for the control around a TStyledButtonRender: the render is built on this object, and
 * the answers about size, focus, caption and drawing state come from public fields that can be set
 * directly. Calls that would act on a real control only change a field, raise a counter or append
 * to a list, to be read back afterwards.
 */
#pragma once

#include "controls/style/StyleServices.h"
#include "controls/buttons/StyledButtonRender.h"

#include <QFont>
#include <QWidget>

#include <memory>

// A button without a widget of its own: plain values for what a render asks, a log of what it does
// to its owner, and the siblings of a group. The widget only holds the state looks.
class TFakeButtonOwner : public IStyledButtonOwner {
public:
    explicit TFakeButtonOwner(const QString& family = QStringLiteral("Classic"),
                              const QString& buttonClass = QStringLiteral("System"),
                              const QString& appearance = QStringLiteral("Normal"))
        : render(std::make_unique<TStyledButtonRender>(*this, family, buttonClass, appearance, btRoundRect,
                                                       QCursor(Qt::PointingHandCursor), false)) {}

    QWidget* Control() const override { return &holder; }
    bool IsWindowed() const override { return windowed; }
    // The first match wins: a forced state of 0 or more, then disabled, pressed, selected and hot.
    // An enabled, unpressed button with the focus and the mouse over it is thus bsmSelected when
    // windowed, but bsmHot when not. The render's Down() counts as pressed only without a window.
    TStyledButtonState DrawingState() const override {
        if (forced >= 0) return TStyledButtonState(forced);
        if (!enabled) return bsmDisabled;
        if (render->State() == bsDown || (!windowed && render->Down())) return bsmPressed;
        if (windowed && focused) return bsmSelected;
        if (render->MouseInControl()) return bsmHot;
        return bsmNormal;
    }
    QString CaptionText() const override { return caption; }
    void SetCaptionText(const QString& text) override { caption = text; }
    int Width() const override { return width; }
    int Height() const override { return height; }
    void Resize(int w, int h) override {
        width = w;
        height = h;
    }
    double ScaleFactor() const override { return scale; }
    bool IsEnabled() const override { return enabled; }
    bool IsVisible() const override { return true; }
    bool HasFocus() const override { return focused; }
    bool CanFocus() const override { return windowed && enabled; }
    void TakeFocus() override { focused = true; }
    TStyleElements StyleElements() const override { return elements; }
    void SetStyleElements(TStyleElements value) override { elements = value; }
    QString ActiveStyleName() const override { return TStyleServices::Instance().ActiveStyleName(); }
    QFont Font() const override { return QFont(QStringLiteral("DejaVu Sans"), 9); }
    void Invalidate() override { ++invalidations; }
    void InheritedClick() override { ++clicks; }
    void SetFormModalResult(TModalResult result) override { modalResults << result; }
    std::vector<TStyledButtonRender*> SiblingRenders() const override { return siblings; }
    void PopupMenu(QMenu*) override { ++popups; }

    // Mutable because the const Control() hands out a non-const pointer to it.
    mutable QWidget holder;
    QString caption;
    int width = 75;
    int height = 25;
    double scale = 1.0;
    bool windowed = true;
    bool enabled = true;
    bool focused = false;
    TStyleElements elements = AllStyleElements;
    int forced = -1; // a drawing state of the test's choice
    int invalidations = 0;
    int clicks = 0;
    int popups = 0;
    QList<int> modalResults;
    std::vector<TStyledButtonRender*> siblings;
    // Declared last so that the fields above are initialised before the render's constructor
    // receives this owner, and still exist while the render is destroyed.
    std::unique_ptr<TStyledButtonRender> render;
};
