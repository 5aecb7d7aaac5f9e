#pragma once

#include "controls/style/ButtonStylesAttributes.h"
#include "controls/base/NVXImageProvider.h"
#include "controls/base/NVXModalResult.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QMenu>
#include <QTimer>

#include <functional>
#include <vector>

class QFont;
class QPainter;
class TStyledButtonRender;

// Which parts of a control follow the visual style: a "Classic" button with all three follows the
// style that applies to it; without seClient it keeps the style its class names.
enum TStyleElement { seFont, seClient, seBorder };
using TStyleElements = EnumSet<TStyleElement>;
constexpr TStyleElements AllStyleElements{seFont, seClient, seBorder};

// A push button, a command link (caption, hint and an arrow) or a button with a drop-down part.
enum TButtonStyle { bsPushButton, bsCommandLink, bsSplitButton };

// What a render needs from the button it serves: geometry, focus, caption, font, the click of the
// button itself and its place among its siblings. The buttons implement it over their widget;
// tests implement it over plain values.
class IStyledButtonOwner {
public:
    // The widget the state attributes repaint; may be null for an owner without one.
    virtual QWidget* Control() const = 0;
    // A windowed button takes the focus; a windowless one never has it.
    virtual bool IsWindowed() const = 0;
    virtual TStyledButtonState DrawingState() const = 0;
    virtual QString CaptionText() const = 0;
    virtual void SetCaptionText(const QString& text) = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void Resize(int width, int height) = 0;
    virtual double ScaleFactor() const { return 1.0; }
    virtual bool IsEnabled() const = 0;
    virtual bool IsVisible() const = 0;
    virtual bool HasFocus() const { return false; }
    virtual bool CanFocus() const { return false; }
    virtual void TakeFocus() {}
    virtual bool IsLoading() const { return false; }
    virtual TStyleElements StyleElements() const = 0;
    virtual void SetStyleElements(TStyleElements elements) = 0;
    // The style that applies to the button: its own style name, a parent's, or the active one.
    virtual QString ActiveStyleName() const = 0;
    virtual QFont Font() const = 0;
    // The button has no font of its own: the state's font style applies.
    virtual bool ParentFont() const { return true; }
    virtual void SetButtonCursor(const QCursor&) {}
    virtual void Invalidate() = 0;
    virtual void RepaintNow() { Invalidate(); }
    // The button's own click: its clicked() signal, its action, its handler.
    virtual void InheritedClick() = 0;
    // The modal result a click gives the window around the button.
    virtual void SetFormModalResult(TModalResult result) = 0;
    // The renders of the styled buttons beside this one (same parent), in creation order.
    virtual std::vector<TStyledButtonRender*> SiblingRenders() const = 0;
    // The mouse is over the button (after a key released it).
    virtual bool IsUnderMouse() const { return false; }
    // Pops the menu up below the button.
    virtual void PopupMenu(QMenu* menu) = 0;

protected:
    ~IStyledButtonOwner() = default;
};

// All the look and behaviour of one styled button, which the button's widget only wires to its
// events: the family, class and appearance that give the five state looks; the state machine under
// mouse, keys, focus and groups; kinds, images, the split part and the auto-click countdown; and
// the painting (StyledButtonRenderPaint.cpp).
class TStyledButtonRender : public QObject {
    Q_OBJECT
public:
    using TClock = std::function<qint64()>;

    TStyledButtonRender(IStyledButtonOwner& owner, const QString& family, const QString& buttonClass,
                        const QString& appearance, TStyledButtonDrawType drawType, const QCursor& cursor,
                        bool useCustomDrawType);
    // "Classic" / "System" / "Normal", rounded rectangle, the hand cursor.
    explicit TStyledButtonRender(IStyledButtonOwner& owner);
    ~TStyledButtonRender() override;

    IStyledButtonOwner& Owner() const { return m_owner; }

    // Style.
    const QString& StyleFamily() const { return m_family; }
    const QString& StyleClass() const { return m_class; }
    const QString& StyleAppearance() const { return m_appearance; }
    void SetStyleFamily(const QString& value);
    void SetStyleClass(const QString& value);
    void SetStyleAppearance(const QString& value);
    // Stores the three and applies them when any differs; the applied flag stays as it is.
    void SetButtonStyles(const QString& family, const QString& buttonClass, const QString& appearance);
    // Stores and applies; raises Exception when the style cannot be applied.
    void SetButtonStyle(const QString& family, const QString& buttonClass, const QString& appearance);
    void SetButtonStyle(const QString& family, TModalResult modalResult);
    bool StyleApplied() const { return m_styleApplied; }
    void SetStyleApplied(bool value) { m_styleApplied = value; }
    // A "Classic" button that follows the style applying to it.
    bool AsVCLComponent() const;
    void SetAsVCLComponent(bool value);
    bool IsDefaultAppearance() const;
    // The style that applies to the button changed: a button following it recomputes its looks.
    void StyleChanged();
    // The button was read and set up: the modal result's style when none could be applied yet.
    void Loaded();

    TStyledButtonDrawType StyleDrawType() const { return m_drawType; }
    void SetStyleDrawType(TStyledButtonDrawType value);
    bool IsCustomDrawType() const { return m_customDrawType; }
    void SetCustomStyleDrawType(bool value) { m_customDrawType = value; }
    int StyleRadius() const { return m_radius; }
    // Below 1 raises EReadError and keeps the radius.
    void SetStyleRadius(int value);
    TRoundedCorners StyleRoundedCorners() const { return m_corners; }
    void SetStyleRoundedCorners(TRoundedCorners value) { store(m_corners, value); }
    bool Flat() const { return m_flat; }
    void SetFlat(bool value) { store(m_flat, value); }
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool value) { store(m_transparent, value); }

    TStyledButtonAttributes& ButtonStyleNormal() const { return *m_states[bsmNormal]; }
    TStyledButtonAttributes& ButtonStylePressed() const { return *m_states[bsmPressed]; }
    TStyledButtonAttributes& ButtonStyleSelected() const { return *m_states[bsmSelected]; }
    TStyledButtonAttributes& ButtonStyleHot() const { return *m_states[bsmHot]; }
    TStyledButtonAttributes& ButtonStyleDisabled() const { return *m_states[bsmDisabled]; }
    TStyledButtonAttributes& StateAttributes(TStyledButtonState state) const { return *m_states[state]; }
    // Copies the given look into the state's own object when it differs.
    void SetStateAttributes(TStyledButtonState state, const TStyledButtonAttributes& value);
    TNotificationBadgeAttributes& NotificationBadge() const { return *m_badge; }
    void SetNotificationBadge(const TNotificationBadgeAttributes& value);
    bool HasCustomAttributes() const;
    // False drops the overrides of all five states; True does nothing.
    void SetHasCustomAttributes(bool value);
    // The widest border of the five states.
    int MaxBorderWidth() const;

    // Caption.
    QString GetText() const { return m_owner.CaptionText(); }
    void SetText(const QString& value);
    TAlignment CaptionAlignment() const { return m_captionAlignment; }
    void SetCaptionAlignment(TAlignment value) { store(m_captionAlignment, value); }
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool value) { store(m_wordWrap, value); }
    bool ShowCaption() const { return m_showCaption; }
    void SetShowCaption(bool value) { store(m_showCaption, value); }
    const QString& CommandLinkHint() const { return m_commandLinkHint; }
    void SetCommandLinkHint(const QString& value) { store(m_commandLinkHint, value); }
    // The caption as the button draws it in its present state: the pixels it has across the button
    // beside the picture, and the pixels its text takes in the font it is drawn in (a word-wrapped
    // caption its longest word). The caption shows whole when it needs no more than it has.
    struct TCaptionFit {
        int Room = 0;
        int Needed = 0;
    };
    TCaptionFit CaptionFit() const;

    // Images.
    INVXImageProvider* Images() const { return m_images; }
    void SetImages(INVXImageProvider* images);
    INVXImageProvider* DisabledImages() const { return m_disabledImages; }
    void SetDisabledImages(INVXImageProvider* images);
    int ImageIndex() const { return m_image[imgNormal].index; }
    void SetImageIndex(int value);
    const QString& ImageName() const { return m_image[imgNormal].name; }
    void SetImageName(const QString& value);
    int HotImageIndex() const { return m_image[imgHot].index; }
    void SetHotImageIndex(int value) { setIndex(imgHot, value); }
    const QString& HotImageName() const { return m_image[imgHot].name; }
    void SetHotImageName(const QString& value) { setName(imgHot, value); }
    int PressedImageIndex() const { return m_image[imgPressed].index; }
    void SetPressedImageIndex(int value) { setIndex(imgPressed, value); }
    const QString& PressedImageName() const { return m_image[imgPressed].name; }
    void SetPressedImageName(const QString& value) { setName(imgPressed, value); }
    int SelectedImageIndex() const { return m_image[imgSelected].index; }
    void SetSelectedImageIndex(int value) { setIndex(imgSelected, value); }
    const QString& SelectedImageName() const { return m_image[imgSelected].name; }
    void SetSelectedImageName(const QString& value) { setName(imgSelected, value); }
    int StylusHotImageIndex() const { return m_image[imgStylusHot].index; }
    void SetStylusHotImageIndex(int value) { setIndex(imgStylusHot, value); }
    const QString& StylusHotImageName() const { return m_image[imgStylusHot].name; }
    void SetStylusHotImageName(const QString& value) { setName(imgStylusHot, value); }
    int DisabledImageIndex() const { return m_image[imgDisabled].index; }
    void SetDisabledImageIndex(int value) { setIndex(imgDisabled, value); }
    const QString& DisabledImageName() const { return m_image[imgDisabled].name; }
    void SetDisabledImageName(const QString& value) { setName(imgDisabled, value); }
    // The list and index of the picture of the owner's drawing state; False when there is none.
    bool GetImage(INVXImageProvider*& images, int& index) const;

    const TImageMargins& ImageMargins() const { return m_margins; }
    void SetImageMargins(const TImageMargins& value);
    // Whether a form writes the margins: they are not the default of the current alignment.
    bool IsImageMarginsStored() const;
    TImageAlignment ImageAlignment() const { return m_imageAlignment; }
    // Margins still at the old alignment's default take the new one's.
    void SetImageAlignment(TImageAlignment value);
    int Spacing() const { return m_spacing; }
    void SetSpacing(int value) { store(m_spacing, value); }
    int Margin() const { return m_margin; }
    void SetMargin(int value) { store(m_margin, value); }
    TButtonLayout Layout() const { return m_layout; }
    // Places image and caption by layout (glyph left, right, top, bottom) instead of by alignment.
    void SetLayout(TButtonLayout value);
    bool UseLayout() const { return m_useLayout; }
    void SetUseLayout(bool value) { store(m_useLayout, value); }
    const QImage& Glyph() const { return m_glyph; }
    void SetGlyph(const QImage& glyph);
    int NumGlyphs() const { return m_numGlyphs; }
    // Clamped to 1 to 4.
    void SetNumGlyphs(int value);
    TColor TransparentColor() const { return m_transparentColor; }
    // Scales the margins by m / d.
    void ChangeScale(int m, int d);

    // Behaviour.
    TModalResult ModalResult() const { return m_modalResult; }
    // A result other than mrNone gives the button the family's style for it.
    void SetModalResult(TModalResult value);
    bool Default() const { return m_default; }
    void SetDefault(bool value) { m_default = value; }
    bool Cancel() const { return m_cancel; }
    void SetCancel(bool value) { m_cancel = value; }
    // Reads bkCustom once Default, Cancel or the modal result no longer match the kind.
    TBitBtnKind Kind() const;
    void SetKind(TBitBtnKind value);
    // The caption of a kind in the current language; empty for bkCustom.
    static QString KindCaption(TBitBtnKind kind);
    TButtonStyle Style() const { return m_style; }
    void SetStyle(TButtonStyle value);
    QMenu* DropDownMenu() const { return m_dropDownMenu; }
    void SetDropDownMenu(QMenu* menu) { m_dropDownMenu = menu; }
    std::function<void(TStyledButtonRender*)> OnDropDownClick;
    bool CanDropDownMenu() const;
    void DoDropDownMenu();
    void ShowDropDownMenu();
    int GetSplitButtonWidth() const;
    // Where the split part is, as the last paint placed it (width 0 when there is none).
    const QRect& DropDownRect() const { return m_dropDownRect; }
    bool MouseOverDropDown() const { return m_mouseOverDropDown; }
    bool ElevationRequired() const { return m_elevationRequired; }
    void SetElevationRequired(bool value) { store(m_elevationRequired, value); }
    bool AllowAllUp() const { return m_allowAllUp; }
    void SetAllowAllUp(bool value) { store(m_allowAllUp, value); }
    int GroupIndex() const { return m_groupIndex; }
    void SetGroupIndex(int value) { store(m_groupIndex, value); }
    bool Down() const { return m_down; }
    // Down releases the down button of the same group among the siblings (group 0 has no siblings).
    void SetDown(bool value);
    TButtonState State() const { return m_state; }
    void SetState(TButtonState value);
    bool MouseInControl() const { return m_mouseInControl; }
    bool Focused() const { return m_owner.IsWindowed() && m_owner.HasFocus(); }
    int Tag() const { return m_tag; }
    void SetTag(int value) { m_tag = value; }
    std::function<void()> OnClick;

    // Auto-click: the button clicks itself once the delay has passed, showing a growing bar.
    bool AutoClick() const { return m_autoClick; }
    void SetAutoClick(bool value);
    int AutoClickDelay() const { return m_autoClickDelay; }
    void SetAutoClickDelay(int value);
    int AutoClickProgress() const { return m_progressWidth; }
    // The timer's interval: the delay per pixel of width, never below 16 ms (a frame).
    int AutoClickInterval() const;
    // One tick of the countdown, as the timer gives it.
    void AutoClickTick();
    // The milliseconds clock the countdown reads (tests pass their own).
    void SetClock(TClock clock) { m_clock = std::move(clock); }

    // Events from the owner.
    void MouseEnter();
    void MouseLeave();
    void MouseDown();
    void MouseMove(int x);
    // Released over the button; the owner then clicks.
    void MouseUp();
    void SpaceDown();
    void SpaceUp();
    void Enter();
    void EnabledChanged();
    // What a click does: the split part drops its menu down; anything else clicks the button.
    void Click(bool keyPressed);

    void BeginUpdate() { ++m_updateCount; }
    void EndUpdate() { --m_updateCount; }
    int UpdateCount() const { return m_updateCount; }
    void Invalidate();

    // Copies the look (not the state) onto another render.
    void AssignStyleTo(TStyledButtonRender& dest) const;
    // From an action: its picture, unless checkDefaults and the button already has one.
    void ActionChange(int imageIndex, const QString& imageName, bool checkDefaults);

    // Whether a form writes family, class, appearance and caption alignment.
    bool IsStoredStyleFamily() const;
    bool IsStoredStyleClass() const;
    bool IsStoredStyleAppearance() const;
    bool IsStoredCaptionAlignment() const;

    // Painting (StyledButtonRenderPaint.cpp).
    void DrawButton(QPainter& painter, bool eraseBackground);
    // The size of the picture; True only for an image-list picture.
    bool GetImageSize(int& width, int& height, INVXImageProvider*& images, int& index) const;

private:
    enum TImageSlot { imgNormal, imgHot, imgPressed, imgSelected, imgStylusHot, imgDisabled, imgCount };
    struct TImageRef {
        int index = -1;
        QString name;
    };

    bool applyButtonStyle();
    template <class T> void store(T& field, const T& value) {
        if (field == value) return;
        field = value;
        Invalidate();
    }
    void setIndex(TImageSlot slot, int value);
    void setName(TImageSlot slot, const QString& value);
    // The list a slot's picture comes from: the disabled list when there is one, else Images.
    const INVXImageProvider* listOf(TImageSlot slot) const;
    void syncImages();
    // The click itself: the handler (or the button's own click), then the window's modal result.
    void runClick();
    void connectImages(QPointer<INVXImageProvider>& field, INVXImageProvider* images);
    TImageMargins defaultMargins(TImageAlignment alignment) const;
    TStyledButtonAttributes& applyState(QPainter& painter, TStyledButtonState state);
    void drawBackgroundAndBorder(QPainter& painter);
    // Places and draws picture and caption inside the surface (a step of DrawButton).
    void DrawCaptionAndImage(QPainter& painter, const QRect& surface);
    // The button less its drop-down part: where picture and caption go.
    QRect captionSurface() const;
    // The font the caption is drawn in, in a state: the button's, with the state's font style unless the
    // button has a font of its own.
    QFont captionFont(TStyledButtonState state) const;
    // How the caption is aligned and wrapped, as text flags.
    int captionFlags() const;
    // Where the picture (w x h) and the caption go inside the surface: the caption's place is as wide
    // as the room it has, but with a layout (UseLayout) as wide as its text, where the layout puts it.
    void placeCaptionAndImage(const QFont& font, const QString& caption, const QRect& surface, int w, int h,
                              QRect& textRect, QRect& imageRect) const;
    void restartAutoClick();

    IStyledButtonOwner& m_owner;
    int m_updateCount = 0;
    TStyledButtonAttributes* m_states[5] = {};
    TNotificationBadgeAttributes* m_badge = nullptr;
    QString m_family;
    QString m_class;
    QString m_appearance;
    bool m_styleApplied = false;
    TStyledButtonDrawType m_drawType = btRoundRect;
    bool m_customDrawType = false;
    int m_radius = 6;
    TRoundedCorners m_corners = AllRoundedCorners;
    bool m_flat = false;
    bool m_transparent = false;
    TColor m_transparentColor = clOlive;

    TAlignment m_captionAlignment = taCenter;
    bool m_wordWrap = false;
    bool m_showCaption = true;
    QString m_commandLinkHint;

    QPointer<INVXImageProvider> m_images;
    QPointer<INVXImageProvider> m_disabledImages;
    TImageRef m_image[imgCount];
    TImageMargins m_margins{8, 0, 0, 0};
    TImageAlignment m_imageAlignment = iaLeft;
    int m_spacing = 0;
    int m_margin = -1;
    TButtonLayout m_layout = blGlyphLeft;
    bool m_useLayout = false;
    QImage m_glyph;
    int m_numGlyphs = 1;

    TModalResult m_modalResult = mrNone;
    bool m_default = false;
    bool m_cancel = false;
    TBitBtnKind m_kind = bkCustom;
    TButtonStyle m_style = bsPushButton;
    QSize m_designedSize;
    QPointer<QMenu> m_dropDownMenu;
    QRect m_dropDownRect;
    QString m_paintStyle; // the style the current paint resolves colours in
    bool m_mouseOverDropDown = false;
    bool m_elevationRequired = false;
    bool m_allowAllUp = false;
    int m_groupIndex = 0;
    bool m_down = false;
    TButtonState m_state = bsUp;
    bool m_mouseInControl = false;
    int m_tag = 0;

    bool m_autoClick = false;
    int m_autoClickDelay = 5000;
    QTimer* m_autoClickTimer = nullptr;
    qint64 m_autoClickStart = 0;
    int m_progressWidth = 0;
    TClock m_clock;
};
