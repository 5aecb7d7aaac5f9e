#pragma once

#include "controls/style/StyleCatalogue.h"
#include "platform/Color.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

class QFont;
class QWidget;

// Where a bound caption label sits around its control: three top positions, three bottom, three left
// and three right (the groups are ranges of this order).
enum TNVXLabelPosition {
    lpTopLeft,
    lpTopCenter,
    lpTopRight,
    lpBottomLeft,
    lpBottomCenter,
    lpBottomRight,
    lpLeftTop,
    lpLeftMiddle,
    lpLeftBottom,
    lpRightTop,
    lpRightMiddle,
    lpRightBottom
};

// The colours of required and read-only fields in one visual style. The colours are kept as given
// (a system colour stays one) and resolved by the active style when they are read, so a style switch
// never leaves a field with the colours of the style that was active when they were registered.
struct TNVThemeAttribute {
    QString StyleName;
    TThemeType ThemeType = ttLight;
    TColor EditRequiredColor = clInfoBk;
    TColor EditReadonlyColor = clSilver;

    // The colours as the active style shows them.
    QColor RequiredColor() const;
    QColor ReadonlyColor() const;
};

// An edit that takes a colour of its own while it has the focus (the plain edit and the spin edit):
// its colour, as a TColor resolved by the active style, is its window's background.
class TNVXFocusColor {
public:
    explicit TNVXFocusColor(QWidget* self);
    virtual ~TNVXFocusColor() = default;
    TNVXFocusColor(const TNVXFocusColor&) = delete;
    TNVXFocusColor& operator=(const TNVXFocusColor&) = delete;

    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    // The colour the control goes back to when it loses the focus.
    TColor OriginalColor() const { return m_originalColor; }
    void SetOriginalColor(TColor color) { m_originalColor = color; }

private:
    void applyColor();

    QWidget* m_self;
    TColor m_color = clWindow;
    TColor m_originalColor = clWindow;
};

namespace NVXTypes {

// Label placement, pure: the top-left corner of a label of labelSize next to a control with bounds
// control, spacing pixels away; the centred places round halves to even. topOffset moves the three
// top positions down (a control that draws a strip of its own above its content).
QPoint LabelPlace(TNVXLabelPosition position, const QRect& control, const QSize& labelSize, int spacing,
                  int topOffset = 0);
// The text alignment an auto-sized label takes at that position.
Qt::Alignment LabelAlignment(TNVXLabelPosition position);
// The bounds left to a control that fills its container once its label has its room; unchanged when
// the caption is empty.
QRect ClientBoundsForLabel(const QRect& bounds, TNVXLabelPosition position, const QSize& labelSize,
                           int spacing, bool hasCaption);

// Focus colouring: an edit with a focus colour takes clInfoBk on entry and its own colour back on exit;
// other controls keep theirs.
void EditControlEnter(QWidget* control);
void EditControlExit(QWidget* control);

// The colour as the active style shows it.
QColor StyledSystemColor(TColor color);
// Whether a style other than the platform's own ("System") is active.
bool IsCustomStyleActive();

// Adds the attributes of a style, or replaces those of a style of that name (compared ignoring case).
void RegisterThemeAttributes(const QString& styleName, TThemeType themeType, TColor editRequiredColor,
                             TColor editReadonlyColor);
// The attributes of the style of that name; raises Exception when no style of that name is registered
// (never answers False).
bool GetStyleAttributes(const QString& styleName, TNVThemeAttribute& attributes);
// The attributes of the style of that name, or null: the lookup for callers that must not raise.
const TNVThemeAttribute* FindStyleAttributes(const QString& styleName);
// Every registered style, in the order of registration.
const QList<TNVThemeAttribute>& ThemeAttributes();

// The flat-bevels switch the application shell turns on: panels and frames then draw no frame.
void SetFlatBevels(bool value);
bool GetFlatBevels();
// Flat borders are never switched on.
bool GetFlatBorders();

// The highlight colour of the current row and highlighted captions: clInfoBk.
TColor GetHighlightColor();

// The height of a one-line edit showing font and the width of an average character in it.
void GetEditControlMetrics(const QFont& font, bool ctl3D, int& charWidth, int& height);
// The rectangle, starting at rect's top-left, that drawing "W" followed by caption with font needs.
QRect CalcCaptionRect(const QRect& rect, const QString& caption, const QFont& font);

} // namespace NVXTypes
