#pragma once

#include "controls/base/NVXActions.h"
#include "controls/base/NVXDialogKeys.h"
#include "controls/buttons/StyledButtonRender.h"

#include <QAbstractButton>
#include <QPointer>

#include <memory>

class TStyledButtonControl;

// Binds a styled button to an action: caption, enabled, visible, hints, checked (Down), group and
// picture follow the action; a click triggers it. A property the button changed on its own stops
// following (it is no longer "linked").
class TGraphicButtonActionLink : public QObject {
    Q_OBJECT
public:
    TGraphicButtonActionLink(TStyledButtonControl& client, QAction* action);

    QAction* Action() const { return m_action; }
    bool IsCheckedLinked() const;
    bool IsEnabledLinked() const;
    bool IsImageIndexLinked() const;
    bool IsImageNameLinked() const;
    // Takes every linked property from the action; initially all of them (a picture the button
    // already has stays).
    void Update(bool initial);

private:
    TStyledButtonControl& m_client;
    QPointer<QAction> m_action;
    // the action's values the button last took
    bool m_checked = false;
    bool m_enabled = true;
    int m_imageIndex = -1;
    QString m_imageName;
};

// What the windowless and the windowed styled buttons share: a QAbstractButton whose mouse, keys,
// mnemonic and painting go through its render, with the render's properties and an action link.
class TStyledButtonControl : public QAbstractButton, public IStyledButtonOwner {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(QString StyleFamily READ StyleFamily WRITE SetStyleFamily)
    Q_PROPERTY(QString StyleClass READ StyleClass WRITE SetStyleClass)
    Q_PROPERTY(QString StyleAppearance READ StyleAppearance WRITE SetStyleAppearance)
    Q_PROPERTY(QString StyleName READ StyleName WRITE SetStyleName)
    Q_PROPERTY(int ModalResult READ ModalResult WRITE SetModalResult)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
    Q_PROPERTY(QString ImageName READ ImageName WRITE SetImageName)
    Q_PROPERTY(bool Down READ Down WRITE SetDown)
    Q_PROPERTY(int GroupIndex READ GroupIndex WRITE SetGroupIndex)
    Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
public:
    ~TStyledButtonControl() override;

    TStyledButtonRender& Render() const { return *m_render; }

    const QString& StyleFamily() const { return m_render->StyleFamily(); }
    void SetStyleFamily(const QString& value) { m_render->SetStyleFamily(value); }
    const QString& StyleClass() const { return m_render->StyleClass(); }
    void SetStyleClass(const QString& value) { m_render->SetStyleClass(value); }
    const QString& StyleAppearance() const { return m_render->StyleAppearance(); }
    void SetStyleAppearance(const QString& value) { m_render->SetStyleAppearance(value); }
    // The button's own visual style (its children's too): a "Classic" button of that style's class.
    QString StyleName() const;
    void SetStyleName(const QString& value);
    void SetButtonStyle(const QString& family, const QString& buttonClass, const QString& appearance) {
        m_render->SetButtonStyle(family, buttonClass, appearance);
    }
    TModalResult ModalResult() const { return m_render->ModalResult(); }
    void SetModalResult(TModalResult value) { m_render->SetModalResult(value); }
    TBitBtnKind Kind() const { return m_render->Kind(); }
    void SetKind(TBitBtnKind value) { m_render->SetKind(value); }
    bool Down() const { return m_render->Down(); }
    void SetDown(bool value) { m_render->SetDown(value); }
    int GroupIndex() const { return m_render->GroupIndex(); }
    void SetGroupIndex(int value) { m_render->SetGroupIndex(value); }
    bool AllowAllUp() const { return m_render->AllowAllUp(); }
    void SetAllowAllUp(bool value) { m_render->SetAllowAllUp(value); }
    bool Flat() const { return m_render->Flat(); }
    void SetFlat(bool value) { m_render->SetFlat(value); }
    TButtonStyle Style() const { return m_render->Style(); }
    void SetStyle(TButtonStyle value);
    INVXImageProvider* Images() const { return m_render->Images(); }
    void SetImages(INVXImageProvider* images) { m_render->SetImages(images); }
    int ImageIndex() const { return m_render->ImageIndex(); }
    void SetImageIndex(int value);
    QString ImageName() const { return m_render->ImageName(); }
    void SetImageName(const QString& value);
    TImageAlignment ImageAlignment() const { return m_render->ImageAlignment(); }
    void SetImageAlignment(TImageAlignment value) { m_render->SetImageAlignment(value); }
    TStyleElements StyleElements() const override { return m_styleElements; }
    void SetStyleElements(TStyleElements value) override { m_styleElements = value; }

    QAction* Action() const { return m_actionLink ? m_actionLink->Action() : nullptr; }
    // Binds the button to the action (null unbinds).
    void SetAction(QAction* action);
    TGraphicButtonActionLink* ActionLink() const { return m_actionLink.get(); }
    // The button takes the picture and group of its action; descendants add what they follow.
    virtual void ActionChange(TAction* action, bool checkDefaults);

    // What the mouse click gives: the split part's menu, or the click of the button.
    void Click() { m_render->Click(false); }
    // The handler a click runs before the button's window takes its modal result.
    std::function<void()> OnClick;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // IStyledButtonOwner
    QWidget* Control() const override { return const_cast<TStyledButtonControl*>(this); }
    QString CaptionText() const override { return text(); }
    void SetCaptionText(const QString& value) override { setText(value); }
    int Width() const override { return width(); }
    int Height() const override { return height(); }
    void Resize(int w, int h) override { resize(w, h); }
    bool IsEnabled() const override { return isEnabled(); }
    bool IsVisible() const override { return !isHidden(); }
    QString ActiveStyleName() const override;
    QFont Font() const override { return font(); }
    bool ParentFont() const override { return !testAttribute(Qt::WA_SetFont); }
    void SetButtonCursor(const QCursor& cursor) override { setCursor(cursor); }
    void Invalidate() override { update(); }
    void InheritedClick() override;
    void SetFormModalResult(TModalResult result) override;
    std::vector<TStyledButtonRender*> SiblingRenders() const override;
    bool IsUnderMouse() const override { return underMouse(); }
    void PopupMenu(QMenu* menu) override;

protected:
    explicit TStyledButtonControl(QWidget* parent);
    // The render is made by the most derived constructor, once the owner is whole.
    void createRender(const QString& family, const QString& buttonClass, const QString& appearance,
                      TStyledButtonDrawType drawType, const QCursor& cursor, bool useCustomDrawType);

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void followStyle();

    std::unique_ptr<TStyledButtonRender> m_render;
    std::unique_ptr<TGraphicButtonActionLink> m_actionLink;
    TStyleElements m_styleElements = AllStyleElements;
    QString m_appliedStyle;
};

// The look a kind of styled button takes at creation, shared by all of its kind.
struct TStyledButtonDefaults {
    TStyledButtonDrawType DrawType = btRoundRect;
    bool UseCustomDrawType = false;
    QString Family = QStringLiteral("Classic");
    QString Class = QStringLiteral("System");
    QString Appearance = QStringLiteral("Normal");
    Qt::CursorShape Cursor = Qt::PointingHandCursor;
};

// The windowless styled button: it never takes the focus (a toolbar's button); Down shows pressed.
class TCustomStyledGraphicButton : public TStyledButtonControl {
    Q_OBJECT
public:
    explicit TCustomStyledGraphicButton(QWidget* parent = nullptr);
    TCustomStyledGraphicButton(QWidget* parent, const QString& family, const QString& buttonClass,
                               const QString& appearance);
    TCustomStyledGraphicButton(QWidget* parent, const QString& family, const QString& buttonClass,
                               const QString& appearance, TStyledButtonDrawType drawType,
                               Qt::CursorShape cursor, bool useCustomDrawType);

    // Buttons made afterwards take this look.
    static void RegisterDefaultRenderingStyle(TStyledButtonDrawType drawType, const QString& family,
                                              const QString& buttonClass, const QString& appearance,
                                              Qt::CursorShape cursor);
    static TStyledButtonDefaults& Defaults();

    bool IsWindowed() const override { return false; }
    TStyledButtonState DrawingState() const override;
    bool Transparent() const { return Render().Transparent(); }
    void SetTransparent(bool value) { Render().SetTransparent(value); }
};

// The windowed styled button: it takes the focus, and as its window's Default or Cancel button it
// answers Enter and Esc.
class TCustomStyledButton : public TStyledButtonControl, public INVXDialogButton {
    Q_OBJECT
    Q_PROPERTY(bool Default READ Default WRITE SetDefault)
    Q_PROPERTY(bool Cancel READ Cancel WRITE SetCancel)
public:
    explicit TCustomStyledButton(QWidget* parent = nullptr);
    TCustomStyledButton(QWidget* parent, const QString& family, const QString& buttonClass,
                        const QString& appearance);
    TCustomStyledButton(QWidget* parent, const QString& family, const QString& buttonClass,
                        const QString& appearance, TStyledButtonDrawType drawType, Qt::CursorShape cursor,
                        bool useCustomDrawType);

    static void RegisterDefaultRenderingStyle(TStyledButtonDrawType drawType, const QString& family,
                                              const QString& buttonClass, const QString& appearance,
                                              Qt::CursorShape cursor);
    static TStyledButtonDefaults& Defaults();

    bool Default() const { return Render().Default(); }
    void SetDefault(bool value) { Render().SetDefault(value); }
    bool Cancel() const { return Render().Cancel(); }
    void SetCancel(bool value) { Render().SetCancel(value); }
    // The button Enter clicks now: the focused styled button, or the default one.
    bool Active() const;
    bool ElevationRequired() const { return Render().ElevationRequired(); }
    void SetElevationRequired(bool value) { Render().SetElevationRequired(value); }
    // Copies the look and the caption, cursor, hint, visibility, modal result, tag, enabled state and
    // tab stop (not Down) onto another windowed button.
    void AssignTo(TCustomStyledButton& dest) const;

    // INVXDialogButton
    bool IsDefault() const override { return Default(); }
    bool IsCancel() const override { return Cancel(); }
    void DialogKeyClick() override;

    bool IsWindowed() const override { return true; }
    TStyledButtonState DrawingState() const override;
    bool HasFocus() const override { return hasFocus(); }
    bool CanFocus() const override { return isEnabled() && focusPolicy() != Qt::NoFocus; }
    void TakeFocus() override { setFocus(Qt::MouseFocusReason); }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// The styled push button forms place.
class TStyledButton : public TCustomStyledButton {
    Q_OBJECT
public:
    using TCustomStyledButton::TCustomStyledButton;
};
