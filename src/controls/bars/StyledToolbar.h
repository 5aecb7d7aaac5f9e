#pragma once

#include "controls/buttons/StyledButton.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class NVXFlowLayout;
class TStyledToolbar;

// What a tool button is: a push button, a check button (Down toggles), a button with a drop-down
// part, a gap or a dividing line. tbsTextButton exists for forms of the classic toolbar only and is
// refused; tbsWholeDropDown is a button whose whole face drops its menu down.
enum TToolButtonStyle {
    tbsButton,
    tbsCheck,
    tbsDropDown,
    tbsSeparator,
    tbsDivider,
    tbsTextButton,
    tbsWholeDropDown
};

// The side of its parent a toolbar keeps to: top and bottom toolbars grow downwards as they wrap,
// left and right ones size to their widest button.
enum TToolbarAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum TEdgeBorder { ebLeft, ebTop, ebRight, ebBottom };
using TEdgeBorders = EnumSet<TEdgeBorder>;
enum TEdgeStyle { esNone, esRaised, esLowered };

// A button of a styled toolbar: a windowless styled button that takes its size, pictures and look
// from the toolbar it sits on, unless it was given its own.
class TStyledToolButton : public TCustomStyledGraphicButton {
    Q_OBJECT
    Q_PROPERTY(int SortOrder READ SortOrder WRITE SetSortOrder)
    Q_PROPERTY(bool Grouped READ Grouped WRITE SetGrouped)
    Q_PROPERTY(bool Marked READ Marked WRITE SetMarked)
public:
    explicit TStyledToolButton(QWidget* parent = nullptr);
    ~TStyledToolButton() override;

    TStyledToolbar* ToolBar() const { return m_toolbar; }
    // The button's place among the toolbar's controls; -1 without a toolbar.
    int Index() const;

    // The tool button's style; the styled button's own (push, split) follows from it.
    TToolButtonStyle Style() const { return m_style; }
    // tbsTextButton raises Exception "tbsTextButton not available" and keeps the style.
    void SetStyle(TToolButtonStyle value);
    bool IsSeparator() const { return m_style == tbsSeparator || m_style == tbsDivider; }
    // A grouped check button is one of a set of which at most one is down; an ungrouped one toggles.
    bool Grouped() const { return m_grouped; }
    void SetGrouped(bool value);
    // Kept for forms of the classic toolbar; it changes nothing.
    bool Marked() const { return m_marked; }
    void SetMarked(bool value) { m_marked = value; }
    int SortOrder() const { return m_sortOrder; }
    void SetSortOrder(int value) { m_sortOrder = value; }
    // Kept; the toolbar sizes its buttons.
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool value);
    // The picture's place beside the caption when the toolbar shows captions and no list.
    TImageAlignment ImageAlignment() const { return m_imageAlignment; }
    void SetImageAlignment(TImageAlignment value);
    bool Wrap() const { return Render().WordWrap(); }
    void SetWrap(bool value) { Render().SetWordWrap(value); }
    // The menu item the button stands for: its caption, tick (Down), enabled state, hint, picture and
    // visibility, and its trigger on a click.
    QAction* MenuItem() const { return m_menuItem; }
    void SetMenuItem(QAction* value);
    // Separators keep their draw type.
    void SetStyleDrawType(TStyledButtonDrawType value);

    // Bounds as a form gives them: a new size on a button of a toolbar becomes the toolbar's button
    // size, so resizing one button resizes all. On a toolbar the position is the layout's.
    void SetBounds(int left, int top, int width, int height);
    void SetWidth(int value) { SetBounds(x(), y(), value, height()); }
    void SetHeight(int value) { SetBounds(x(), y(), width(), value); }

    // Applies what the toolbar decides: caption shown or not, image alignment, pictures, separators
    // disabled and square-ish.
    void RefreshButton();

    QSize sizeHint() const override { return size(); }
    QSize minimumSizeHint() const override { return size(); }
    void InheritedClick() override;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class TStyledToolbar;
    void attachTo(TStyledToolbar* toolbar);
    void updateGroupIndex();

    bool m_autoSize = false;
    bool m_grouped = false;
    bool m_marked = false;
    TToolButtonStyle m_style = tbsButton;
    TImageAlignment m_imageAlignment = iaTop;
    QPointer<QAction> m_menuItem;
    int m_sortOrder = -1;
    QPointer<TStyledToolbar> m_toolbar;
};

// The look every toolbar made afterwards gives its buttons.
struct TStyledToolbarDefaults {
    TStyledButtonDrawType DrawType = btRoundRect;
    QString Family = QStringLiteral("Classic");
    QString Class = QStringLiteral("System");
    QString Appearance = QStringLiteral("Normal");
    int Radius = 6;
    Qt::CursorShape Cursor = Qt::PointingHandCursor;
};

// A toolbar of styled buttons that wraps: its controls follow one another in their order and go on
// in the next row when the row is full. It holds buttons made and deleted at run time, check and
// drop-down buttons and separators, and hands them one size, one set of pictures and one look (family,
// class, appearance, draw type, radius, cursor), which a button may override.
class TStyledToolbar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int ButtonWidth READ ButtonWidth WRITE SetButtonWidth)
    Q_PROPERTY(int ButtonHeight READ ButtonHeight WRITE SetButtonHeight)
    Q_PROPERTY(bool ShowCaptions READ ShowCaptions WRITE SetShowCaptions)
    Q_PROPERTY(bool List READ List WRITE SetList)
    Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
    Q_PROPERTY(bool Wrapable READ Wrapable WRITE SetWrapable)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(int Indent READ Indent WRITE SetIndent)
    Q_PROPERTY(QString StyleFamily READ StyleFamily WRITE SetStyleFamily)
    Q_PROPERTY(QString StyleClass READ StyleClass WRITE SetStyleClass)
    Q_PROPERTY(QString StyleAppearance READ StyleAppearance WRITE SetStyleAppearance)
    Q_PROPERTY(int StyleRadius READ StyleRadius WRITE SetStyleRadius)
public:
    explicit TStyledToolbar(QWidget* parent = nullptr);
    TStyledToolbar(QWidget* parent, const QString& family, const QString& buttonClass,
                   const QString& appearance);
    ~TStyledToolbar() override;

    // Toolbars made afterwards take this look (the cursor stays).
    static void RegisterDefaultRenderingStyle(TStyledButtonDrawType drawType, const QString& family,
                                              const QString& buttonClass, const QString& appearance,
                                              int radius);
    static TStyledToolbarDefaults& Defaults();

    int ButtonWidth() const { return m_buttonWidth; }
    void SetButtonWidth(int value);
    int ButtonHeight() const { return m_buttonHeight; }
    void SetButtonHeight(int value);
    bool ShowCaptions() const { return m_showCaptions; }
    void SetShowCaptions(bool value);
    // Pictures beside the captions instead of above them.
    bool List() const { return m_list; }
    void SetList(bool value);
    INVXImageProvider* Images() const { return m_images; }
    void SetImages(INVXImageProvider* images);
    INVXImageProvider* DisabledImages() const { return m_disabledImages; }
    void SetDisabledImages(INVXImageProvider* images);
    bool Flat() const { return m_flat; }
    void SetFlat(bool value);
    Qt::CursorShape ButtonsCursor() const { return m_buttonsCursor; }
    void SetButtonsCursor(Qt::CursorShape value);
    // A transparent toolbar shows its parent's background.
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool value);
    // The room left of the first button; 0 takes it away.
    int Indent() const;
    void SetIndent(int value);
    TEdgeBorders EdgeBorders() const { return m_edgeBorders; }
    void SetEdgeBorders(TEdgeBorders value);
    TEdgeStyle EdgeInner() const { return m_edgeInner; }
    void SetEdgeInner(TEdgeStyle value);
    TEdgeStyle EdgeOuter() const { return m_edgeOuter; }
    void SetEdgeOuter(TEdgeStyle value);
    bool Wrapable() const;
    // Turning wrapping on turns AutoSize off first.
    void SetWrapable(bool value);
    bool AutoWrap() const { return Wrapable(); }
    // A wrapping toolbar that auto-sizes is as high (aligned top or bottom) as all its rows, or as
    // wide (left or right) as its widest control, never more than its parent.
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool value);
    TToolbarAlign Align() const { return m_align; }
    void SetAlign(TToolbarAlign value);

    // The look handed to the buttons that have none of their own.
    const QString& StyleFamily() const { return m_family; }
    void SetStyleFamily(const QString& value);
    const QString& StyleClass() const { return m_class; }
    void SetStyleClass(const QString& value);
    const QString& StyleAppearance() const { return m_appearance; }
    void SetStyleAppearance(const QString& value);
    TStyledButtonDrawType StyleDrawType() const { return m_drawType; }
    void SetStyleDrawType(TStyledButtonDrawType value);
    bool IsCustomDrawType() const { return m_customDrawType; }
    int StyleRadius() const { return m_radius; }
    // Below 1 raises EReadError "Invalid property value" and keeps the radius.
    void SetStyleRadius(int value);
    // Sets the three; raises Exception when the family does not know class or appearance.
    void SetToolbarStyle(const QString& family, const QString& buttonClass, const QString& appearance);
    bool StyleApplied() const { return m_styleApplied; }
    void SetStyleApplied(bool value) { m_styleApplied = value; }
    TStyleElements StyleElements() const { return m_styleElements; }
    void SetStyleElements(TStyleElements value) { m_styleElements = value; }
    // A "Classic" toolbar that follows the visual style that applies to it.
    bool AsVCLComponent() const;
    void SetAsVCLComponent(bool value);

    // While an update is open, ResizeButtons does nothing.
    void BeginUpdate() { ++m_updateCount; }
    void EndUpdate() { --m_updateCount; }
    // Gives every button but the separators the button width (plus the split part for a drop-down
    // button) and every button the button height.
    void ResizeButtons();
    // Sizes an auto-sizing toolbar to its controls (see AutoSize).
    void AdjustSize();
    // RefreshButton of every tool button.
    void UpdateButtons();

    // Adds a button of that style at the end (or the one OnCustomizeNewButton supplies); after a
    // tool button it takes the next picture.
    bool NewButton(TStyledToolButton*& newButton, TToolButtonStyle style);
    // Deletes every control.
    void ClearButtons();
    // Puts the tool buttons in the order of their SortOrder, keeping the order of equal ones; other
    // controls keep their places.
    void SortBySortOrder();
    int ButtonCount() const;
    // The index-th tool button (other controls not counted); null when there is none.
    TStyledToolButton* GetButton(int index) const;
    // The controls in their order.
    QList<QWidget*> Controls() const;
    // Settings and look of another toolbar.
    void Assign(const TStyledToolbar& source);

    // Answers the button a new one should be: set it to supply one.
    std::function<void(TStyledToolbar&, int index, TStyledToolButton*& button)> OnCustomizeNewButton;
    std::function<void(TStyledToolbar&, TCustomStyledGraphicButton&)> OnCustomizeAdded;
    std::function<void(TStyledToolButton&)> OnToolButtonClick;

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void childEvent(QChildEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class TStyledToolButton;
    void buttonInserted(TStyledToolButton& button);
    void buttonRemoved(TStyledToolButton& button);
    bool applyToolbarStyle();
    bool usesVCLStyle() const;
    void updateStyleElements();
    // Hands a new toolbar value to the buttons that still have the toolbar's current one.
    template <class T, class Get, class Set>
    void follow(const T& current, const T& value, Get get, Set set) const;
    int controlsWidth() const;
    // The width a button of that style takes from ButtonWidth.
    int buttonWidthFor(const TStyledToolButton& button) const;
    // Indent and edges as the layout's margins.
    void updateMargins();

    NVXFlowLayout* m_layout = nullptr;
    bool m_transparent = false;
    bool m_showCaptions = false;
    QPointer<INVXImageProvider> m_images;
    QPointer<INVXImageProvider> m_disabledImages;
    int m_buttonWidth = 23;
    int m_buttonHeight = 22;
    bool m_flat = true;
    bool m_list = false;
    int m_updateCount = 0;
    bool m_autoSize = false;
    TToolbarAlign m_align = alTop;
    Qt::CursorShape m_buttonsCursor;
    int m_radius;
    TStyledButtonDrawType m_drawType;
    QString m_family;
    QString m_class;
    QString m_appearance;
    bool m_customDrawType = false;
    bool m_styleApplied = false;
    TStyleElements m_styleElements = AllStyleElements;
    TEdgeBorders m_edgeBorders;
    TEdgeStyle m_edgeInner = esNone;
    TEdgeStyle m_edgeOuter = esNone;
    int m_indent = 0;
};
