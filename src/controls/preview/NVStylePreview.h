#pragma once

#include "platform/Color.h"

#include <QIcon>
#include <QRect>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>

class QMenu;
class QMenuBar;
class QTabWidget;
class TNVXButton;
class TNVXCheckBox;
class TNVXEdit;

// The texts a style preview shows, in the order "THEME_PREVIEW_VALUES" gives them.
struct TNVPreviewCaptions {
    std::array<QString, 4> Menus{QStringLiteral("File"), QStringLiteral("Edit"), QStringLiteral("View"),
                                 QStringLiteral("Help")};
    QString TextEdit = QStringLiteral("Text edit");
    QString Normal = QStringLiteral("Normal");
    QString Hot = QStringLiteral("Hot");
    QString Pressed = QStringLiteral("Pressed");
    QString Disabled = QStringLiteral("Disabled");
    QString Required = QStringLiteral("Required");
    QString ReadOnly = QStringLiteral("ReadOnly");
    QString Check = QStringLiteral("Check");
};

// Where everything of a painted preview window lies, in pixels of the control.
struct TNVPreviewGeometry {
    QRect Caption;     // the caption bar, across the whole width
    QRect Icon;        // the window icon; empty without one
    QRect CaptionText; // between the icon and the first caption button
    // the caption buttons, right to left; all empty for the platform's own style
    QRect CloseButton;
    QRect MaximizeButton;
    QRect MinimizeButton;
    QRect HelpButton;
    QRect LeftFrame;
    QRect RightFrame;
    QRect BottomFrame;
    QRect MenuBar;
    std::array<QRect, 4> MenuItems; // each item's text, left to right
    QRect TextEdit;
    QRect RequiredEdit;
    QRect ReadOnlyEdit;
    QRect ButtonNormal; // upper row
    QRect ButtonHot;
    QRect ButtonPressed; // lower row
    QRect ButtonDisabled;
    QRect CheckBox;     // the ticked box, lower row
    QRect CheckCaption; // its caption, right of the box
};

// The widths of the texts a preview writes inside its controls, measured in its font at its scale: the
// widest of the edits', of the buttons' and the check box's caption. Each control takes its text whole,
// and is never narrower than its natural width; 0 leaves a control at that width.
struct TNVPreviewTextWidths {
    int Edit = 0;
    int Button = 0;
    int Check = 0;
};

namespace NVStylePreview {

// The size at which a preview window shows everything with its natural spacing, its texts whole.
QSize PreviewSize(double scale, const TNVPreviewTextWidths& texts = {});

// The layout of a preview window of the client size at that scale (every length of the window at
// scale 1 multiplied by it and rounded to whole pixels). The controls keep to the bottom of the
// window, as a form anchored there; the menu items are as wide as their texts (menuTextWidths, already
// measured at that scale), the edits and the buttons as their texts need (texts). captionButtons: the
// style draws close, maximise, minimise and help buttons.
TNVPreviewGeometry PreviewGeometry(const QSize& client, double scale, bool captionButtons, bool hasIcon,
                                   const std::array<int, 4>& menuTextWidths,
                                   const TNVPreviewTextWidths& texts = {});

// Where an edit of the preview writes its text: in from its left edge, short of its right one.
QRect EditTextRect(const QRect& edit, double scale);

// The font of a preview at that scale: the base font at 96 pixels per inch, scaled.
QFont PreviewFont(const QFont& base, double scale);

// Paints the caption bar (icon, text, caption buttons) and the left, right and bottom frames of a
// window in that style, with the painter's font.
void PaintWindowFrame(QPainter& painter, const TNVPreviewGeometry& geometry, const QString& styleName,
                      const QString& caption, const QIcon& icon, double scale);

} // namespace NVStylePreview

// A picture of a small window in a visual style of the catalogue, painted without applying that style
// to anything: caption bar, menu bar, edits, the four states of a button of the style's "Classic"
// class and a ticked check box. The style chooser shows one per style.
class TNVStylesPreview : public QWidget {
    Q_OBJECT
public:
    explicit TNVStylesPreview(QWidget* parent = nullptr);
    ~TNVStylesPreview() override;

    // The catalogue style shown (its own letters); empty paints nothing. A name the catalogue lacks
    // shows nothing either.
    QString CustomStyle() const { return m_style; }
    void SetCustomStyle(const QString& styleName);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& value);
    QIcon Icon() const { return m_icon; }
    void SetIcon(const QIcon& value);

    double ScaleFactor() const { return m_scale; }
    // The scale changes by m / d (a window moved to a screen of another density).
    void ChangeScale(int m, int d);

    const TNVPreviewCaptions& Captions() const { return m_captions; }
    // Lines 1 to 12 (CR LF separated): the four menus, the text edit, the normal, hot, pressed and
    // disabled buttons, the required edit, the read-only edit and the check box; missing lines leave
    // their captions as they are.
    void SetCaptions(const QString& captions);

    // clDefault (the initial value) leaves the edit out; another colour, system colours resolved in the
    // shown style, draws the edit filled with it.
    TColor RequiredColor() const { return m_requiredColor; }
    TColor ReadonlyColor() const { return m_readonlyColor; }
    void SetEditColors(TColor requiredColor, TColor readonlyColor);

    // The layout of the current size, scale, style and captions.
    TNVPreviewGeometry Geometry() const;
    // Paints the preview (nothing without a style) in the control's coordinates.
    void Paint(QPainter& painter) const;

    // The natural size, its texts whole; no smaller size shows them whole.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class TButtonPainter;

    TNVPreviewTextWidths textWidths() const;

    QString m_style;
    QString m_caption;
    QIcon m_icon;
    double m_scale = 1.0;
    TNVPreviewCaptions m_captions;
    TColor m_requiredColor = clDefault;
    TColor m_readonlyColor = clDefault;
    std::unique_ptr<TButtonPainter> m_buttons;
};

// A small live window in a visual style of the catalogue: a menu bar, a tab control holding a normal,
// a required and a read-only edit, a normal and a disabled button and a ticked check box, all real
// widgets under that style, each edit at least as wide as its text. The normal button shows its hot
// and pressed captions as the mouse plays with it. The user cannot close it. Placed inside another
// widget it paints the caption bar and frames of its style around itself, as the window it stands for.
class TNVPreviewForm : public QWidget {
    Q_OBJECT
public:
    explicit TNVPreviewForm(QWidget* parent = nullptr);

    // The catalogue style the form and its widgets take (its own letters); empty, or a name the
    // catalogue lacks, leaves them in the active style.
    QString CustomStyle() const { return m_style; }
    void SetCustomStyle(const QString& styleName);

    // Lines 1 to 15 (CR LF separated): the four menus, the normal edit's text, the normal button's
    // normal (shown at once), hot and pressed captions, the disabled button, the required edit's and
    // the read-only edit's texts, the check box and the three tabs; missing lines leave their texts
    // as they are.
    void SetCaptions(const QString& captions);

    // The colours of the required and read-only edits, system colours resolved in the form's style;
    // clDefault gives an edit the style's plain edit colour.
    void SetEditColors(TColor requiredColor, TColor readonlyColor);

    QString NormalCaption() const { return m_normalCaption; }
    QString HotCaption() const { return m_hotCaption; }
    QString PressedCaption() const { return m_pressedCaption; }

    // The layout of the caption bar and frames painted around the form while it is inside another
    // widget.
    TNVPreviewGeometry FrameGeometry() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void applyEditColors();
    // Each edit as wide as its text needs.
    void fitEdits();
    void updateFrame();

    QString m_style;
    QString m_normalCaption = QStringLiteral("Normal");
    QString m_hotCaption = QStringLiteral("Hot");
    QString m_pressedCaption = QStringLiteral("Pressed");
    TColor m_requiredColor = clDefault;
    TColor m_readonlyColor = clDefault;

    QMenuBar* m_menuBar;
    std::array<QMenu*, 4> m_menus{};
    QTabWidget* m_tabs;
    QWidget* m_page;
    TNVXEdit* m_normalEdit;
    TNVXEdit* m_requiredEdit;
    TNVXEdit* m_readOnlyEdit;
    TNVXButton* m_buttonNormal;
    TNVXButton* m_buttonDisabled;
    TNVXCheckBox* m_checkBox;
};
