/*
 * Places caption labels around controls, colours edits that have the focus, and keeps a registry
 * of field colours per visual style. The registry stores TColor values and resolves them through
 * TStyleServices when one is read. A focus edit does the same for its background: entering saves
 * the current colour and sets the highlight, leaving puts the saved one back, and a style switch
 * resolves the present colour again. The label functions are pure arithmetic on positions and
 * sizes.
 */
#include "controls/style/NVXTypes.h"

#include "controls/style/StyleServices.h"
#include "platform/Exceptions.h"

#include <QFont>
#include <QFontMetrics>
#include <QWidget>

#include <cmath>

namespace {

// These three tests rely on the numeric order of TNVXLabelPosition. Whatever none of them accepts
// counts as a right-hand position in ClientBoundsForLabel.
bool isTop(TNVXLabelPosition p) {
    return p <= lpTopRight;
}
bool isBottom(TNVXLabelPosition p) {
    return p >= lpBottomLeft && p <= lpBottomRight;
}
bool isLeft(TNVXLabelPosition p) {
    return p >= lpLeftTop && p <= lpLeftBottom;
}

// Half of the difference of two lengths, halves to even.
int centred(int outer, int inner) {
    // Halving as doubles keeps the half that integer division would drop: 101 and 40 give 50.5 -
    // 20 = 30.5, rounded to 30. An inner length above the outer one gives a negative offset, so
    // the label overhangs on both sides.
    return int(std::nearbyint(outer / 2.0 - inner / 2.0));
}

// Our styles with the field colours of the original styles they stand for; "System" is the platform's own.
QList<TNVThemeAttribute> builtInAttributes() {
    const TColor lightYellow = RGB(255, 255, 224);
    const TColor lightGray = RGB(211, 211, 211);
    const TColor aliceBlue = RGB(240, 248, 255);
    const TColor darkSlate = RGB(47, 79, 79);
    const TColor gray = RGB(128, 128, 128);
    // Each row holds name, theme type, required colour and read-only colour. The style catalogue
    // is not consulted, so a style added there needs a row here or a RegisterThemeAttributes call
    // before GetStyleAttributes can find it.
    return {
        {QStringLiteral("System"), ttLight, clInfoBk, lightGray},
        {QStringLiteral("Flat Light"), ttLight, lightYellow, lightGray},
        {QStringLiteral("Oxford Teal"), ttDark, darkSlate, gray},
        {QStringLiteral("Oxford Blue"), ttDark, RGB(0, 0, 139), RGB(169, 169, 169)},
        {QStringLiteral("Lagoon"), ttLight, lightYellow, lightGray},
        {QStringLiteral("Slate Light"), ttLight, lightYellow, aliceBlue},
        {QStringLiteral("Light Grey"), ttLight, lightYellow, aliceBlue},
        {QStringLiteral("Charcoal Ember"), ttDark, RGB(178, 34, 34), gray},
        {QStringLiteral("Deep Blue"), ttDark, darkSlate, gray},
        {QStringLiteral("Deep Blue Bright"), ttDark, lightYellow, gray},
        {QStringLiteral("Clear Sky"), ttLight, lightYellow, lightGray},
        {QStringLiteral("Surf"), ttLight, lightYellow, lightGray},
        {QStringLiteral("Slate Dark"), ttDark, darkSlate, gray},
    };
}

QList<TNVThemeAttribute>& themeRegistry() {
    // Built on the first call, so a registration made during another file's static initialisation
    // still finds the built-in rows in place.
    static QList<TNVThemeAttribute> attributes = builtInAttributes();
    return attributes;
}

bool flatBevels = false;

} // namespace

QColor TNVThemeAttribute::RequiredColor() const {
    return NVXTypes::StyledSystemColor(EditRequiredColor);
}

QColor TNVThemeAttribute::ReadonlyColor() const {
    return NVXTypes::StyledSystemColor(EditReadonlyColor);
}

// self is the connection's context object, so Qt drops the connection when the widget is
// destroyed. No colour is applied here: the palette stays as it was until SetColor or a style
// switch.
TNVXFocusColor::TNVXFocusColor(QWidget* self) : m_self(self) {
    // A system colour looks different in every style: follow the switch.
    QObject::connect(&TStyleServices::Instance(), &TStyleServices::styleChanged, self,
                     [this] { applyColor(); });
}

void TNVXFocusColor::SetColor(TColor color) {
    m_color = color;
    applyColor();
}

void TNVXFocusColor::applyColor() {
    const TStyleServices& services = TStyleServices::Instance();
    // The style is asked for this widget, whereas StyledSystemColor goes by the active style name.
    const QString style = services.StyleNameOf(m_self);
    const QColor base = services.StyleColor(m_color, style);
    QPalette palette = m_self->palette();
    // a colour of the edit's own (a required field's, the focus colour) need not suit the style's
    // text: a dark style writes white, on a pale yellow too
    StyleServices::SetReadableBase(palette, base, services.StylePalette(style).color(QPalette::Text));
    m_self->setPalette(palette);
}

namespace NVXTypes {

// The first switch settles x, the second y. For a control at (10, 50) sized 101 x 20, a 40 x 13
// label with spacing 3 goes to (40, 34) at lpTopCenter and to (-33, 54) at lpLeftMiddle.
QPoint LabelPlace(TNVXLabelPosition position, const QRect& control, const QSize& labelSize, int spacing,
                  int topOffset) {
    const int L = control.x(), T = control.y(), W = control.width(), H = control.height();
    const int w = labelSize.width(), h = labelSize.height();
    int x = L;
    int y = T;
    switch (position) {
    case lpTopLeft:
    case lpBottomLeft:
        x = L;
        break;
    case lpTopCenter:
    case lpBottomCenter:
        x = L + centred(W, w);
        break;
    case lpTopRight:
    case lpBottomRight:
        x = L + W - w;
        break;
    case lpLeftTop:
    case lpLeftMiddle:
    case lpLeftBottom:
        x = L - spacing - w;
        break;
    case lpRightTop:
    case lpRightMiddle:
    case lpRightBottom:
        x = L + W + spacing;
        break;
    }
    switch (position) {
    case lpTopLeft:
    case lpTopCenter:
    case lpTopRight:
        y = T - spacing - h + topOffset;
        break;
    case lpBottomLeft:
    case lpBottomCenter:
    case lpBottomRight:
        y = T + H + spacing;
        break;
    case lpLeftTop:
    case lpRightTop:
        y = T;
        break;
    case lpLeftMiddle:
    case lpRightMiddle:
        y = T + centred(H, h);
        break;
    case lpLeftBottom:
    case lpRightBottom:
        y = T + H - h;
        break;
    }
    return {x, y};
}

Qt::Alignment LabelAlignment(TNVXLabelPosition position) {
    switch (position) {
    case lpTopCenter:
    case lpBottomCenter:
        return Qt::AlignHCenter;
    case lpTopRight:
    case lpBottomRight:
    case lpLeftTop:
    case lpLeftMiddle:
    case lpLeftBottom:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

// setTop and setLeft move the near edge and leave the far one, while setHeight and setWidth pull
// in the far edge. With bounds of 200 x 100 at the origin, a label 13 high and spacing 3, the
// control gets a height of 84, starting at y 16 for a top label and at y 0 for a bottom one.
QRect ClientBoundsForLabel(const QRect& bounds, TNVXLabelPosition position, const QSize& labelSize,
                           int spacing, bool hasCaption) {
    if (!hasCaption) return bounds;
    const int roomH = labelSize.height() + spacing;
    const int roomW = labelSize.width() + spacing;
    QRect r = bounds;
    if (isTop(position))
        r.setTop(r.top() + roomH);
    else if (isBottom(position))
        r.setHeight(r.height() - roomH);
    else if (isLeft(position))
        r.setLeft(r.left() + roomW);
    else
        r.setWidth(r.width() - roomW);
    return r;
}

void EditControlEnter(QWidget* control) {
    if (auto* colored = dynamic_cast<TNVXFocusColor*>(control)) {
        // The colour must be saved before the highlight replaces it. Calls have to alternate with
        // EditControlExit: a second entry in a row would save the highlight as the original.
        colored->SetOriginalColor(colored->Color());
        colored->SetColor(clInfoBk);
    }
}

void EditControlExit(QWidget* control) {
    if (auto* colored = dynamic_cast<TNVXFocusColor*>(control)) colored->SetColor(colored->OriginalColor());
}

QColor StyledSystemColor(TColor color) {
    TStyleServices& services = TStyleServices::Instance();
    return services.StyleColor(color, services.ActiveStyleName());
}

bool IsCustomStyleActive() {
    return TStyleServices::Instance().ActiveStyleName() != StyleCatalogue::SystemStyleName();
}

void RegisterThemeAttributes(const QString& styleName, TThemeType themeType, TColor editRequiredColor,
                             TColor editReadonlyColor) {
    QList<TNVThemeAttribute>& attributes = themeRegistry();
    auto found = std::find_if(attributes.begin(), attributes.end(), [&](const TNVThemeAttribute& a) {
        return a.StyleName.compare(styleName, Qt::CaseInsensitive) == 0;
    });
    // A new style is appended, a known one overwritten in place, which also takes over the new
    // spelling of its name.
    if (found == attributes.end()) found = attributes.insert(attributes.end(), TNVThemeAttribute{});
    *found = {styleName, themeType, editRequiredColor, editReadonlyColor};
}

bool GetStyleAttributes(const QString& styleName, TNVThemeAttribute& attributes) {
    const TNVThemeAttribute* found = FindStyleAttributes(styleName);
    if (!found)
        throw Exception(
            QStringLiteral("Attributes for Style \"%1\" not found!\r\nplease call "
                           "RegisterThemeAttributes in an initialization section to add your custom "
                           "style")
                .arg(styleName));
    attributes = *found;
    return true;
}

// The pointer leads into the registry itself, so use it at once: a later registration may change
// or move the entry.
const TNVThemeAttribute* FindStyleAttributes(const QString& styleName) {
    for (const TNVThemeAttribute& a : themeRegistry())
        if (a.StyleName.compare(styleName, Qt::CaseInsensitive) == 0) return &a;
    return nullptr;
}

const QList<TNVThemeAttribute>& ThemeAttributes() {
    return themeRegistry();
}

void SetFlatBevels(bool value) {
    flatBevels = value;
}

bool GetFlatBevels() {
    return flatBevels;
}

bool GetFlatBorders() {
    return false;
}

TColor GetHighlightColor() {
    return clInfoBk;
}

void GetEditControlMetrics(const QFont& font, bool ctl3D, int& charWidth, int& height) {
    // A border is one pixel: four above and four below a sunken edit, three each for a flat one.
    const int borderHeight = 1;
    const QFontMetrics metrics(font);
    // A font 16 pixels high gives 24 with ctl3D and 22 without.
    height = borderHeight * (ctl3D ? 8 : 6) + metrics.height();
    charWidth = metrics.averageCharWidth() + 2;
}

QRect CalcCaptionRect(const QRect& rect, const QString& caption, const QFont& font) {
    // An empty caption still yields the width of the W. The size of rect is ignored, so the result
    // can be larger than rect.
    const QSize size = QFontMetrics(font).size(Qt::TextExpandTabs, QLatin1Char('W') + caption);
    return {rect.topLeft(), size};
}

} // namespace NVXTypes
