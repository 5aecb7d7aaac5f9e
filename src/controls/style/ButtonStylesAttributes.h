#pragma once

#include "controls/style/GraphicTypes.h"
#include "platform/Color.h"
#include "platform/Exceptions.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QPainter;
class QFont;

#include <QImage>
#include <QPainterPath>
#include <QRect>

#include <functional>
#include <memory>

// The look of a styled button. Each of its five states is drawn from ten attributes that a style
// family computes from a class ("Primary") and an appearance ("Outline"); a developer may override
// single attributes of single states, and such an override survives every recomputation.

enum TStyledButtonDrawType { btRoundRect, btRounded, btRect, btEllipse };
enum TRoundedCorner { rcTopLeft, rcTopRight, rcBottomRight, rcBottomLeft };
using TRoundedCorners = EnumSet<TRoundedCorner>;
enum TBorderDrawStyle { brdClear, brdSolid };
enum TButtonDrawStyle { btnClear, btnSolid };
enum TNotificationBadgePosition { nbpTopRight, nbpTopLeft, nbpBottomRight, nbpBottomLeft };
enum TNotificationBadgeSize { nbsNormal, nbsSmallDot };
enum TStyledButtonState { bsmNormal, bsmPressed, bsmSelected, bsmHot, bsmDisabled };

constexpr TRoundedCorners AllRoundedCorners{rcTopLeft, rcTopRight, rcBottomRight, rcBottomLeft};

using TButtonClasses = QStringList;
using TButtonAppearances = QStringList;

COURTLOG_DECLARE_EXCEPTION(EStyledAttributesException, Exception)

// One attribute: what the family computed, what the developer set and whether that setting holds.
template <class T> struct TStyledAttribute {
    T Base;
    T Custom{};
    bool HasCustom = false;
    const T& Effective() const { return HasCustom ? Custom : Base; }
};

// The look of one button state (a form stores an attribute only while its HasCustom flag is set).
// Belonging to a control (a button's own state), a setter records a
// custom value; without one (a family's scratch object) it writes the base value.
class TStyledButtonAttributes : public QObject {
    Q_OBJECT
    Q_PROPERTY(TStyledButtonDrawType DrawType READ DrawType WRITE SetDrawType)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_PROPERTY(TBorderDrawStyle BorderDrawStyle READ BorderDrawStyle WRITE SetBorderDrawStyle)
    Q_PROPERTY(TButtonDrawStyle ButtonDrawStyle READ ButtonDrawStyle WRITE SetButtonDrawStyle)
    Q_PROPERTY(TColor BorderColor READ BorderColor WRITE SetBorderColor)
    Q_PROPERTY(TColor FontColor READ FontColor WRITE SetFontColor)
    Q_PROPERTY(TFontStyles FontStyle READ FontStyle WRITE SetFontStyle)
    Q_PROPERTY(TColor ButtonColor READ ButtonColor WRITE SetButtonColor)
    Q_PROPERTY(int Radius READ Radius WRITE SetRadius)
    Q_PROPERTY(TRoundedCorners RoundedCorners READ RoundedCorners WRITE SetRoundedCorners)
    Q_PROPERTY(bool UseCustomAttributes READ UseCustomAttributes WRITE SetUseCustomAttributes STORED false)

public:
    // With a widget as owner the object is that button's own state and repaints it on a change.
    explicit TStyledButtonAttributes(QObject* owner = nullptr);

    QWidget* OwnerControl() const { return m_ownerControl; }

    TStyledButtonDrawType DrawType() const { return m_drawType.Effective(); }
    int BorderWidth() const { return m_borderWidth.Effective(); }
    TBorderDrawStyle BorderDrawStyle() const { return m_borderDrawStyle.Effective(); }
    TButtonDrawStyle ButtonDrawStyle() const { return m_buttonDrawStyle.Effective(); }
    TColor BorderColor() const { return m_borderColor.Effective(); }
    TColor FontColor() const { return m_fontColor.Effective(); }
    TFontStyles FontStyle() const { return m_fontStyle.Effective(); }
    TColor ButtonColor() const { return m_buttonColor.Effective(); }
    int Radius() const { return m_radius.Effective(); }
    TRoundedCorners RoundedCorners() const { return m_roundedCorners.Effective(); }

    void SetDrawType(TStyledButtonDrawType value) { set(m_drawType, value); }
    void SetBorderWidth(int value) { set(m_borderWidth, value); }
    void SetBorderDrawStyle(TBorderDrawStyle value) { set(m_borderDrawStyle, value); }
    void SetButtonDrawStyle(TButtonDrawStyle value) { set(m_buttonDrawStyle, value); }
    void SetBorderColor(TColor value) { set(m_borderColor, value); }
    void SetFontColor(TColor value) { set(m_fontColor, value); }
    void SetFontStyle(TFontStyles value) { set(m_fontStyle, value); }
    void SetButtonColor(TColor value) { set(m_buttonColor, value); }
    void SetRadius(int value) { set(m_radius, value); }
    void SetRoundedCorners(TRoundedCorners value) { set(m_roundedCorners, value); }

    bool HasCustomDrawType() const { return m_drawType.HasCustom; }
    bool HasCustomBorderWidth() const { return m_borderWidth.HasCustom; }
    bool HasCustomBorderDrawStyle() const { return m_borderDrawStyle.HasCustom; }
    bool HasCustomButtonDrawStyle() const { return m_buttonDrawStyle.HasCustom; }
    bool HasCustomBorderColor() const { return m_borderColor.HasCustom; }
    bool HasCustomFontColor() const { return m_fontColor.HasCustom; }
    bool HasCustomFontStyle() const { return m_fontStyle.HasCustom; }
    bool HasCustomButtonColor() const { return m_buttonColor.HasCustom; }
    bool HasCustomRadius() const { return m_radius.HasCustom; }
    bool HasCustomRoundedCorners() const { return m_roundedCorners.HasCustom; }
    bool HasCustomAttributes() const;

    // Clears the ten flags; the custom values stay, without effect.
    void ResetCustomAttributes();
    bool UseCustomAttributes() const { return HasCustomAttributes(); }
    // False drops every override and repaints; True changes nothing.
    void SetUseCustomAttributes(bool value);

    // Base values, custom values and flags, all thirty, without repainting.
    void Assign(const TStyledButtonAttributes& source);
    // Only the base values; the overrides of this object stay.
    bool AssignStyledAttributes(const TStyledButtonAttributes& source);

    TPenStyle PenStyle() const { return BorderDrawStyle() == brdClear ? psClear : psSolid; }
    TBrushStyle BrushStyle() const { return ButtonDrawStyle() == btnClear ? bsClear : bsSolid; }

    // The ten base values, compared by SameStyledButtonAttributes.
    friend bool SameStyledButtonAttributes(const TStyledButtonAttributes& a,
                                           const TStyledButtonAttributes& b);

private:
    template <class T> void set(TStyledAttribute<T>& attribute, const T& value);
    void invalidate();

    QPointer<QWidget> m_ownerControl;
    TStyledAttribute<TStyledButtonDrawType> m_drawType{btRoundRect, btRoundRect};
    TStyledAttribute<int> m_borderWidth{0};
    TStyledAttribute<TBorderDrawStyle> m_borderDrawStyle{brdSolid, brdClear};
    TStyledAttribute<TButtonDrawStyle> m_buttonDrawStyle{btnSolid, btnClear};
    TStyledAttribute<TColor> m_borderColor{clBlack};
    TStyledAttribute<TColor> m_fontColor{clBlack};
    TStyledAttribute<TFontStyles> m_fontStyle{TFontStyles()};
    TStyledAttribute<TColor> m_buttonColor{clBlack};
    TStyledAttribute<int> m_radius{6};
    TStyledAttribute<TRoundedCorners> m_roundedCorners{AllRoundedCorners};
};

template <class T> inline void TStyledButtonAttributes::set(TStyledAttribute<T>& attribute, const T& value) {
    if (m_ownerControl) {
        // A button's own state: the value becomes an override unless it is the family's value. Only an
        // override in force is compared with, so a value equal to the type's zero, or the same value
        // set again after a reset, still takes effect.
        if (attribute.HasCustom && attribute.Custom == value) return;
        const T before = attribute.Effective();
        attribute.Custom = value;
        attribute.HasCustom = !(value == attribute.Base);
        if (!(attribute.Effective() == before)) invalidate();
    } else {
        if (attribute.Base == value) return;
        attribute.Base = value;
    }
}

bool SameStyledButtonAttributes(const TStyledButtonAttributes& a, const TStyledButtonAttributes& b);

// The small counter drawn over a corner of a button.
class TNotificationBadgeAttributes : public QObject {
    Q_OBJECT
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(QString CustomText READ CustomText WRITE SetCustomText)
    Q_PROPERTY(TColor FontColor READ FontColor WRITE SetFontColor)
    Q_PROPERTY(TFontStyles FontStyle READ FontStyle WRITE SetFontStyle)
    Q_PROPERTY(int NotificationCount READ NotificationCount WRITE SetNotificationCount)
    Q_PROPERTY(int MaxNotifications READ MaxNotifications WRITE SetMaxNotifications)
    Q_PROPERTY(TNotificationBadgePosition Position READ Position WRITE SetPosition)
    Q_PROPERTY(TNotificationBadgeSize Size READ Size WRITE SetSize)

public:
    explicit TNotificationBadgeAttributes(QObject* owner = nullptr);

    QWidget* OwnerControl() const { return m_ownerControl; }

    TColor Color() const { return m_color; }
    QString CustomText() const { return m_customText; }
    TColor FontColor() const { return m_fontColor; }
    TFontStyles FontStyle() const { return m_fontStyle; }
    int NotificationCount() const { return m_count; }
    int MaxNotifications() const { return m_maxNotifications; }
    TNotificationBadgePosition Position() const { return m_position; }
    TNotificationBadgeSize Size() const { return m_size; }

    void SetColor(TColor value);
    void SetCustomText(const QString& value);
    void SetFontColor(TColor value);
    void SetFontStyle(TFontStyles value);
    // A negative count raises EStyledAttributesException and keeps the old count.
    void SetNotificationCount(int value);
    // The largest count shown as a number (0 to 65535).
    void SetMaxNotifications(int value);
    void SetPosition(TNotificationBadgePosition value);
    void SetSize(TNotificationBadgeSize value);

    // Count, maximum, position, colours and size through the setters; text and font style stay.
    void Assign(const TNotificationBadgeAttributes& source);
    bool HasCustomAttributes() const;
    // The custom text; else the maximum and "+" above it; else the count, nothing below 1.
    QString BadgeContent() const;
    bool IsVisible() const { return !m_customText.isEmpty() || m_count > 0; }
    // A form stores the font style only when it is not the default.
    bool IsStoredFontStyle() const { return !(m_fontStyle == TFontStyles{fsBold}); }

signals:
    // The count or the custom text changed (OnContentChange).
    void ContentChanged(TNotificationBadgeAttributes* sender);

private:
    void invalidate();
    template <class T> void setVisual(T& field, const T& value);

    QPointer<QWidget> m_ownerControl;
    TColor m_color = clRed;
    QString m_customText;
    TColor m_fontColor = clWhite;
    TFontStyles m_fontStyle{fsBold};
    int m_count = 0;
    int m_maxNotifications = 99;
    TNotificationBadgePosition m_position = nbpTopRight;
    TNotificationBadgeSize m_size = nbsNormal;
};

bool SameBadgeAttributes(const TNotificationBadgeAttributes& a, const TNotificationBadgeAttributes& b);

// What every style family answers.
class IStyledButtonAttributes {
public:
    virtual ~IStyledButtonAttributes() = default;
    // Writes the look of the five states (base values) into the scratch objects.
    virtual void UpdateAttributes(const QString& family, const QString& buttonClass,
                                  const QString& appearance, TStyledButtonAttributes& normal,
                                  TStyledButtonAttributes& pressed, TStyledButtonAttributes& selected,
                                  TStyledButtonAttributes& hot, TStyledButtonAttributes& disabled) = 0;
    virtual QString GetStyleFamilyName() const = 0;
    virtual TButtonClasses GetButtonClasses() const = 0;
    virtual TButtonAppearances GetButtonAppearances() const = 0;
    // The class and appearance of a button with that modal result; mrNone (0), and any value outside
    // 0 to 14, gives the family's default style.
    virtual void GetStyleByModalResult(int modalResult, QString& buttonClass, QString& appearance) const = 0;
};

// One entry of the family registry.
struct TButtonFamily {
    QString StyleFamily;
    std::shared_ptr<IStyledButtonAttributes> StyledAttributes;
};

namespace ButtonStylesAttributes {

// Raises EStyledAttributesException unless min <= value <= max.
void CheckValue(const QString& name, int value, int min, int max);

// Appends a family under the name it gives (no duplicate check: a lookup finds the first).
void RegisterButtonFamily(std::shared_ptr<IStyledButtonAttributes> family);
// The first family of that name, ignoring case; null when there is none.
const TButtonFamily* GetButtonFamily(const QString& name);
// The registered families in registration order: the built-in ones first.
const std::vector<TButtonFamily>& RegisteredButtonFamilies();

// Rewrites class and appearance into the family's own letters; one the family does not list becomes
// the family's default and the answer is False. An unknown family answers True and changes nothing.
bool StyleFamilyCheckAttributes(const QString& familyName, QString& buttonClass, QString& appearance,
                                const TButtonFamily** family = nullptr);
// Computes the five states into the base values of the given objects; an unknown family does nothing.
void StyleFamilyUpdateAttributes(const QString& familyName, const QString& buttonClass,
                                 const QString& appearance, TStyledButtonAttributes& normal,
                                 TStyledButtonAttributes& pressed, TStyledButtonAttributes& selected,
                                 TStyledButtonAttributes& hot, TStyledButtonAttributes& disabled);
void StyleFamilyGetStyleByModalResult(int modalResult, const QString& familyName, QString& buttonClass,
                                      QString& appearance);

// Colours. System colours are resolved through the application's palette before any arithmetic.

// "#RRGGBB" (either case) as a colour; any other text raises EConvertError.
TColor HtmlToColor(const QString& text);
// Each channel c becomes c - c * percent / 100, the product divided rounding halves away from zero.
TColor DarkerColor(TColor color, int percent);
// Each channel c becomes c + (255 - c) * percent / 100, rounded likewise.
TColor LighterColor(TColor color, int percent);
// Red + green + blue of at least 384.
bool IsLightColor(TColor color);
// The colour, opaque, as the painter takes it.
QColor ColorToGPColor(TColor color);

// The style that applies to a widget: its own (or a parent's) style name, else the active style.
QString GetControlActiveStyleName(const QWidget* control);

// Links written as <A HREF="url">label</A> in dialog texts.

// True for a text that is one whole link; then its URL and label. Otherwise the URL is the text and the
// label empty.
bool ParseLink(const QString& text, QString& url, QString& label);
// "label (url)" for a link whose URL and label differ, the label when they match, else the text.
QString LinkToText(const QString& text);
// The label of a link, or the text itself.
QString LinkCaption(const QString& text);
// Every link of the text replaced by its label (captionOnly) or by LinkToText; with keepFileLinks a
// link to an existing file stays as it is.
QString ConvertLinks(const QString& text, bool captionOnly, bool keepFileLinks);

// Shapes. Lengths are pixels already scaled by the caller unless a scale is passed.

// The outline of a rectangle with arcs of diameter / 2 (at most the rectangle's sides) at the chosen
// corners, sharp elsewhere.
QPainterPath CreateRoundRectPath(const QRectF& rect, TRoundedCorners corners, double diameter);
// One face drawn with the painter's pen (its width, or Qt::NoPen for none) and brush (Qt::NoBrush
// leaves it unfilled), anti-aliased except a plain rectangle.
void DrawButtonShape(QPainter& painter, const QRect& rect, TStyledButtonDrawType drawType, int radius,
                     TRoundedCorners corners, bool fitPen);
// The line left of a split button's arrow part, in the painter's pen width and style.
void DrawSplitSeparator(QPainter& painter, const QRect& rect, TColor color, double scale);
// The arrow of a split button, pointing down, centred in the height of rect.
void DrawDropDownArrow(QPainter& painter, const QRect& rect, TColor color, double scale);

// Layout. nearest() rounds halves to even.

// Places an image of the given size on a face and answers, in textRect, what is left for the caption.
void CalcImageAndTextRect(const QRect& surfaceRect, const QString& caption, QRect& textRect, QRect& imageRect,
                          int imageWidth, int imageHeight, TImageAlignment imageAlignment,
                          const TImageMargins& imageMargins, int borderWidth, double scale);
// Places a glyph and a caption measured with the font and the text flags (Qt::AlignRight swaps left
// and right, as right-to-left reading does), moved by the client's top-left and the offset.
void CalcGlyphLayout(const QFont& font, const QString& caption, const QRect& client, const QPoint& offset,
                     QPoint& glyphPos, QRect& textBounds, int glyphWidth, int glyphHeight,
                     TButtonLayout layout, int margin, int spacing, int textFlags);

// Text and pictures.

// The caption centred vertically in rect and placed by alignment and spacing, in the painter's pen
// and font; with clip and word wrap it keeps inside border + spacing and ends in an ellipsis.
void DrawButtonText(QPainter& painter, const QString& caption, TAlignment alignment, int spacing, int border,
                    const QRect& rect, int flags, bool clip);
// Where a badge with that text sits on a button.
QRect CalcButtonBadgeRect(const QFont& font, const QRect& buttonRect, const QString& text, double scale,
                          TNotificationBadgeSize size, TNotificationBadgePosition position);
void DrawButtonBadge(QPainter& painter, const QRect& buttonRect, const QString& text, double scale,
                     TNotificationBadgeSize size, TNotificationBadgePosition position, TColor color,
                     TColor fontColor, TFontStyles fontStyle);

// Where the pictures of button kinds and command links come from, by name ("STYLED_BBOK",
// "STYLED_BBOK_DISABLED", "STYLED_CMD_LINK_ARROW_BLUE"...); a null image is a missing picture. By
// default ButtonStylesPictures, drawn from the icon set.
using TPictureSource = std::function<QImage(const QString& name)>;
TPictureSource SetPictureSource(TPictureSource source);
// The resource name of a kind's picture; empty for bkCustom.
QString KindPictureName(TBitBtnKind kind, bool enabled);
// The kind's picture stretched into rect; bkCustom draws the cell of the glyph bitmap instead. A
// missing picture draws nothing.
void DrawKindGlyph(QPainter& painter, const QRect& rect, TBitBtnKind kind, TButtonState state, bool enabled,
                   const QImage& glyph, int numGlyphs, TColor transparentColor);
// The command-link picture: the shield for "STYLED_BUTTON_SHIELD_ADMIN"; for a style name an arrow,
// blue for "System", else white or black after the painter's text colour (pen), and for a text colour
// of neither after whether the style's buttons are dark.
void DrawCommandLinkGlyph(QPainter& painter, const QRect& rect, const QString& name);
// The picture DrawCommandLinkGlyph draws.
QString CommandLinkPictureName(const QString& name, const QColor& textColor);
// One cell of a glyph bitmap (up, disabled, down, exclusive side by side) at rect's top-left, its
// transparent colour left out (clDefault: the colour of the bottom-left pixel). A disabled glyph of one
// cell is etched; a disabled cell is recoloured into the button colours.
void DrawBitmapGlyph(QPainter& painter, const QRect& rect, int cellWidth, int cellHeight, const QImage& glyph,
                     TButtonState state, int numGlyphs, TColor transparentColor);

} // namespace ButtonStylesAttributes
