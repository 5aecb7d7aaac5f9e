#pragma once

#include "controls/style/GraphicTypes.h"
#include "controls/base/NVXImageProvider.h"
#include "platform/Color.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class TButtonCategories;
class TButtonCategory;
class TButtonCollection;
class TCategoryButtons;

// How an item is shown at the moment it is drawn.
enum TButtonDrawStateItem {
    bdsSelected,
    bdsHot,
    bdsFocused,
    bdsDown,
    bdsDragged,
    bdsInsertLeft,
    bdsInsertTop,
    bdsInsertRight,
    bdsInsertBottom
};
using TButtonDrawState = EnumSet<TButtonDrawStateItem>;

enum TCatButtonFlow { cbfVertical, cbfHorizontal };

enum TCatButtonOption {
    boAllowReorder,
    boAllowCopyingButtons,
    boFullSize,
    boGradientFill,
    boShowCaptions,
    boVerticalCategoryCaptions,
    boBoldCaptions,
    boUsePlusMinus,
    boCaptionOnlyBorder
};
using TCatButtonOptions = EnumSet<TCatButtonOption>;

enum TGradientDirection { gdHorizontal, gdVertical };

// One button of a category. Bound to an action, it shows the action's text, picture and hint, is
// enabled while the action is, and a click triggers the action.
class TButtonItem : public QObject {
    Q_OBJECT
public:
    explicit TButtonItem(TButtonCollection& collection);
    ~TButtonItem() override;

    TButtonCollection& Collection() const { return m_collection; }
    TButtonCategory& Category() const;
    TCategoryButtons* CategoryButtons() const;
    // The place of the item in its category.
    int Index() const;

    const QString& Caption() const { return m_caption; }
    void SetCaption(const QString& value);
    const QString& Hint() const { return m_hint; }
    void SetHint(const QString& value);
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int value);
    const QVariant& Data() const { return m_data; }
    void SetData(const QVariant& value) { m_data = value; }

    // Caption, hint, picture, data, action and handler of another item.
    virtual void Assign(const TButtonItem& source);

    QAction* Action() const { return m_action; }
    // Binds the item to the action (null unbinds) and takes its caption, hint and picture.
    void SetAction(QAction* action);
    // False while the bound action is disabled: such an item is drawn disabled and ignores the mouse
    // and the keys.
    bool IsEnabled() const { return !m_action || m_action->isEnabled(); }

    // What a click runs when the item has no action.
    std::function<void(TButtonItem*)> OnClick;

    // Runs the action (or OnClick); nothing for a disabled item.
    void Click();
    // Repaints the control the item belongs to.
    void InvalidateOwner() const;

private:
    void actionChanged();

    TButtonCollection& m_collection;
    QString m_caption;
    QString m_hint;
    int m_imageIndex = -1;
    QVariant m_data;
    QPointer<QAction> m_action;
    QMetaObject::Connection m_actionConnection;
};

// The items of one category, in order; they are created by the control's item factory.
class TButtonCollection {
public:
    explicit TButtonCollection(TButtonCategory& category) : m_category(category) {}
    TButtonCollection(const TButtonCollection&) = delete;
    TButtonCollection& operator=(const TButtonCollection&) = delete;

    TButtonCategory& Category() const { return m_category; }
    int Count() const { return int(m_items.size()); }
    TButtonItem* Items(int index) const { return m_items.at(size_t(index)).get(); }
    int IndexOf(const TButtonItem* item) const;
    TButtonItem* Add();
    void Delete(int index);
    void Clear();

private:
    TButtonCategory& m_category;
    std::vector<std::unique_ptr<TButtonItem>> m_items;
};

// A captioned, collapsible group of items.
class TButtonCategory {
public:
    explicit TButtonCategory(TButtonCategories& categories);
    virtual ~TButtonCategory() = default;
    TButtonCategory(const TButtonCategory&) = delete;
    TButtonCategory& operator=(const TButtonCategory&) = delete;

    TButtonCategories& Categories() const { return m_categories; }
    TCategoryButtons& CategoryButtons() const;
    int Index() const;

    const QString& Caption() const { return m_caption; }
    void SetCaption(const QString& value);
    // A collapsed category shows its caption only; collapsing raises the control's CategoryCollapsed.
    bool Collapsed() const { return m_collapsed; }
    void SetCollapsed(bool value);
    // The caption bar's colours; clNone takes the window's.
    TColor Color() const { return m_color; }
    void SetColor(TColor value);
    TColor GradientColor() const { return m_gradientColor; }
    void SetGradientColor(TColor value);
    TColor TextColor() const { return m_textColor; }
    void SetTextColor(TColor value);

    TButtonCollection& Items() { return m_items; }
    const TButtonCollection& Items() const { return m_items; }

private:
    friend class TCategoryButtons;
    TButtonCategories& m_categories;
    QString m_caption;
    bool m_collapsed = false;
    TColor m_color = clNone;
    TColor m_gradientColor = clNone;
    TColor m_textColor = clDefault;
    TButtonCollection m_items{*this};
};

// The categories of a control, in order.
class TButtonCategories {
public:
    TButtonCategories() = default;
    virtual ~TButtonCategories() = default;
    TButtonCategories(const TButtonCategories&) = delete;
    TButtonCategories& operator=(const TButtonCategories&) = delete;

    TCategoryButtons& CategoryButtons() const { return *m_owner; }
    int Count() const { return int(m_categories.size()); }
    TButtonCategory* Items(int index) const { return m_categories.at(size_t(index)).get(); }
    int IndexOf(const TButtonCategory* category) const;
    TButtonCategory* Add();
    void Delete(int index);
    void Clear();

private:
    friend class TCategoryButtons;
    TCategoryButtons* m_owner = nullptr;
    std::vector<std::unique_ptr<TButtonCategory>> m_categories;
};

// A vertical list of collapsible categories of buttons that run actions: the side menu and the
// settings list. When the items do not fit its height they first give up height, down to
// MinButtonHeight, then it scrolls with its bar in sight; a row the viewport would show only in part is
// neither drawn nor hit. Below two button heights of width it shows the pictures only. The drawing of a
// button can be replaced (OnDrawButton) or added to (the other hooks) and descendants replace
// DrawCategoryButton.
class TCategoryButtons : public QAbstractScrollArea {
    Q_OBJECT
public:
    using TDrawButtonEvent =
        std::function<void(TButtonItem* item, QPainter& painter, const QRect& rect, TButtonDrawState state)>;
    using TDrawIconEvent = std::function<void(TButtonItem* item, QPainter& painter, const QRect& rect,
                                              TButtonDrawState state, int& textOffset)>;

    explicit TCategoryButtons(QWidget* parent = nullptr);
    ~TCategoryButtons() override;

    TButtonCategories& Categories() const { return *m_categories; }
    // Options, sizes, colours, pictures and every category with its items, as copies.
    virtual void Assign(const TCategoryButtons& source);

    TCatButtonFlow ButtonFlow() const { return m_buttonFlow; }
    // Only the vertical flow is laid out; the horizontal one is kept for what reads it.
    void SetButtonFlow(TCatButtonFlow value) { m_buttonFlow = value; }
    // The items' height where the control has room for all of them.
    int ButtonHeight() const { return m_buttonHeight; }
    void SetButtonHeight(int value);
    // The least height the items shrink to where it has not; 0 (or ButtonHeight and more) keeps
    // ButtonHeight whatever the room.
    int MinButtonHeight() const { return m_minButtonHeight; }
    void SetMinButtonHeight(int value);
    // The height the items are laid out with now.
    int ShownButtonHeight() const;
    int ButtonWidth() const { return m_buttonWidth; }
    void SetButtonWidth(int value);
    TCatButtonOptions ButtonOptions() const { return m_buttonOptions; }
    void SetButtonOptions(TCatButtonOptions value);
    INVXImageProvider* Images() const { return m_images; }
    void SetImages(INVXImageProvider* images);
    TColor HotButtonColor() const { return m_hotButtonColor; }
    void SetHotButtonColor(TColor value);
    TColor RegularButtonColor() const { return m_regularButtonColor; }
    void SetRegularButtonColor(TColor value);
    TColor SelectedButtonColor() const { return m_selectedButtonColor; }
    void SetSelectedButtonColor(TColor value);
    TGradientDirection BackgroundGradientDirection() const { return m_gradientDirection; }
    void SetBackgroundGradientDirection(TGradientDirection value);

    // The item under the mouse, the selected one (the last clicked) and the keyboard's one.
    TButtonItem* HotButton() const { return m_hotButton; }
    TButtonItem* SelectedItem() const { return m_selectedItem; }
    void SetSelectedItem(TButtonItem* item);
    TButtonItem* FocusedItem() const { return m_focusedItem; }
    void SetFocusedItem(TButtonItem* item);
    // The item the mouse went down on, while it is held.
    TButtonItem* DownButton() const { return m_downButton; }

    // Hit testing and geometry, in the coordinates of the viewport (scrolled). Only what is whole in
    // sight is hit; the rectangles are the laid-out ones, in sight or not.
    TButtonItem* GetButtonAt(const QPoint& pos) const;
    TButtonCategory* GetCategoryAt(const QPoint& pos) const;
    QRect GetButtonRect(const TButtonItem* item) const;
    // The caption bar of a category.
    QRect GetCategoryRect(const TButtonCategory* category) const;
    // The height of all categories, the scrolling range's base.
    int ContentHeight() const;
    // Narrower than two button heights: pictures only, centred, and no captions.
    bool IsCompact() const;
    // Scrolls the least that shows the whole item.
    void ScrollIntoView(const TButtonItem* item);
    // How the item is drawn now.
    TButtonDrawState ItemDrawState(const TButtonItem* item) const;

    TDrawButtonEvent OnDrawButton;
    TDrawButtonEvent OnBeforeDrawButton;
    TDrawButtonEvent OnAfterDrawButton;
    TDrawIconEvent OnDrawIcon;

    // A caption as the items show it: no key of their own answers a mnemonic, so the marks of an
    // action's text ("&Save") are taken out ("&&" stays one "&").
    static QString PlainCaption(const QString& caption);

    // The collection's structure changed: lays out again.
    void ContentChanged();

signals:
    // After an item ran its action or handler.
    void ButtonClicked(TButtonItem* item);
    void SelectedItemChanged(TButtonItem* item);
    // A category was collapsed by the user or in code; a handler may expand it again at once.
    void CategoryCollapsed(TButtonCategory* category);
    void CategoryExpanded(TButtonCategory* category);

protected:
    TCategoryButtons(QWidget* parent, std::unique_ptr<TButtonCategories> categories);

    // The factories the collections create their members with.
    virtual std::unique_ptr<TButtonCategory> CreateCategory(TButtonCategories& categories);
    virtual std::unique_ptr<TButtonItem> CreateButtonItem(TButtonCollection& collection);
    friend class TButtonCategories;
    friend class TButtonCollection;
    friend class TButtonCategory;
    friend class TButtonItem;

    // Draws one item into rect; the plain look fills by the three button colours.
    virtual void DrawCategoryButton(TButtonItem* item, QPainter& painter, const QRect& rect,
                                    TButtonDrawState state);
    virtual void DrawCategory(TButtonCategory* category, QPainter& painter, const QRect& rect);
    // Where the picture and the caption of an item go inside its face: the picture at the left, or
    // centred without a caption in compact mode.
    void PlainItemLayout(const QRect& face, QRect& imageRect, QRect& textRect) const;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

    // Hover follows the mouse; descendants add the cursor.
    virtual void UpdateHot(const QPoint& pos);

    // The visual style a paint resolves colours in, looked up once per paint (finding it walks the
    // parents), and a colour as that style shows it.
    const QString& PaintStyleName() const { return m_paintStyle; }
    QColor PaintColor(TColor color) const;

private:
    struct TLayoutRow {
        TButtonCategory* category;
        TButtonItem* item; // null for the caption bar
        QRect rect;        // content coordinates
    };
    void layoutRows() const;
    // The rows with items of the given height: the bottom of the last one, and how many rows of items
    // there are (each gives up the same height when the control is too low).
    struct TPlacedRows {
        int Bottom = 0;
        int ItemRows = 0;
    };
    TPlacedRows placeRows(int buttonHeight) const;
    int captionHeight() const;
    // The viewport shows the row, scrolled as it is, from its top to its bottom.
    bool wholeInSight(const QRect& contentRect) const;
    const TLayoutRow* rowOf(const TButtonItem* item) const;
    void updateScrollBars();
    // The enabled items of the expanded categories, in order: the keyboard's walk.
    std::vector<TButtonItem*> walkableItems() const;
    void moveFocus(int step);

    std::unique_ptr<TButtonCategories> m_categories;
    TCatButtonFlow m_buttonFlow = cbfVertical;
    int m_buttonHeight = 24;
    int m_minButtonHeight = 0;
    int m_buttonWidth = 24;
    TCatButtonOptions m_buttonOptions{boShowCaptions, boVerticalCategoryCaptions, boBoldCaptions};
    QPointer<INVXImageProvider> m_images;
    QMetaObject::Connection m_imagesConnection;
    TColor m_hotButtonColor = RGB(0xEF, 0xD3, 0xC6);
    TColor m_regularButtonColor = RGB(0xF0, 0xF0, 0xF0);
    TColor m_selectedButtonColor = RGB(0xE0, 0xC0, 0xB0);
    TGradientDirection m_gradientDirection = gdHorizontal;
    QPointer<TButtonItem> m_hotButton;
    QPointer<TButtonItem> m_selectedItem;
    QPointer<TButtonItem> m_focusedItem;
    QPointer<TButtonItem> m_downButton;
    QString m_paintStyle;
    QPalette m_paintPalette;
    mutable std::vector<TLayoutRow> m_rows;
    mutable bool m_layoutValid = false;
    mutable QSize m_layoutSize;
    mutable int m_shownButtonHeight = 24;
};

Q_DECLARE_METATYPE(TButtonCategory*)
