#pragma once

#include "controls/style/ButtonStylesAttributes.h"
#include "controls/bars/CategoryButtons.h"
#include "controls/style/StyleCatalogue.h"
#include "controls/buttons/StyledButtonRender.h"

#include <QCursor>

#include <array>

class TStyledCategoryButtons;

// An item drawn as a styled button. An item whose family is empty takes the control's whole style;
// one of its own (a "Semantic" item in a "Classic" list) is drawn with that family's looks.
class TStyledButtonItem : public TButtonItem {
    Q_OBJECT
public:
    explicit TStyledButtonItem(TButtonCollection& collection);

    TStyledCategoryButtons* StyledCategoryButtons() const;

    int StyleRadius() const { return m_styleRadius; }
    void SetStyleRadius(int value);
    TStyledButtonDrawType StyleDrawType() const { return m_styleDrawType; }
    void SetStyleDrawType(TStyledButtonDrawType value);
    TRoundedCorners StyleRoundedCorners() const { return m_styleRoundedCorners; }
    void SetStyleRoundedCorners(TRoundedCorners value);
    const QString& StyleFamily() const { return m_styleFamily; }
    void SetStyleFamily(const QString& value);
    const QString& StyleClass() const { return m_styleClass; }
    void SetStyleClass(const QString& value);
    const QString& StyleAppearance() const { return m_styleAppearance; }
    void SetStyleAppearance(const QString& value);
    bool StyleApplied() const { return m_styleApplied; }

    // Stores the three; raises Exception when the family does not know the class or appearance.
    void SetButtonStyle(const QString& family, const QString& buttonClass, const QString& appearance);
    // Copies the control's style while the control's is applied and the item's is not.
    void InheritComponentStyle();
    // Checks the item's own style once; False only when a check ran and failed.
    bool ApplyItemStyle();
    // Whether the item is drawn with a family, class or appearance other than the control's.
    bool HasOwnStyle() const;

    // The item's content, and from a styled item also radius, draw type, corners and the three names.
    void Assign(const TButtonItem& source) override;

private:
    friend class TStyledCategoryButtons;
    template <class T> void setStyle(T& field, const T& value);

    int m_styleRadius;
    TRoundedCorners m_styleRoundedCorners = AllRoundedCorners;
    TStyledButtonDrawType m_styleDrawType;
    QString m_styleFamily;
    QString m_styleClass;
    QString m_styleAppearance;
    bool m_styleApplied = false;
};

class TStyledButtonCategory : public TButtonCategory {
public:
    using TButtonCategory::TButtonCategory;
    TStyledButtonItem* Item(int index) const { return static_cast<TStyledButtonItem*>(Items().Items(index)); }
    TStyledButtonItem* AddItem() { return static_cast<TStyledButtonItem*>(Items().Add()); }
};

class TStyledButtonCategories : public TButtonCategories {
public:
    TStyledButtonCategory* Add() { return static_cast<TStyledButtonCategory*>(TButtonCategories::Add()); }
    TStyledButtonCategory* Items(int index) const {
        return static_cast<TStyledButtonCategory*>(TButtonCategories::Items(index));
    }
    TStyledCategoryButtons& CategoryButtons() const;
};

// What a badge handler answers for one item.
using TGetCategoryButtonsBadgeInfo = std::function<void(
    int categoryIndex, int buttonItemIndex, QString& badgeContent, TNotificationBadgeSize& size,
    TNotificationBadgePosition& position, TColor& color, TColor& fontColor, TFontStyles& fontStyle)>;

// Category buttons whose items are styled buttons: the face, border, fill, caption colour and style
// of each item come from a style family, class and appearance for the item's state; a handler may
// put a notification badge on any item.
class TStyledCategoryButtons : public TCategoryButtons {
    Q_OBJECT
    Q_PROPERTY(QString StyleFamily READ StyleFamily WRITE SetStyleFamily)
    Q_PROPERTY(QString StyleClass READ StyleClass WRITE SetStyleClass)
    Q_PROPERTY(QString StyleAppearance READ StyleAppearance WRITE SetStyleAppearance)
    Q_PROPERTY(int StyleRadius READ StyleRadius WRITE SetStyleRadius)
    Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
    Q_PROPERTY(int Spacing READ Spacing WRITE SetSpacing)
public:
    // The style every new control starts with, one per process.
    struct TDefaultRenderingStyle {
        TStyledButtonDrawType DrawType = btRoundRect;
        QString Family = QStringLiteral("Classic");
        QString Class = StyleCatalogue::SystemStyleName();
        QString Appearance = QStringLiteral("Normal");
        int StyleRadius = 6;
        Qt::CursorShape ButtonsCursor = Qt::PointingHandCursor;
    };
    static const TDefaultRenderingStyle& DefaultRenderingStyle();
    static void RegisterDefaultRenderingStyle(TStyledButtonDrawType drawType, const QString& family,
                                              const QString& buttonClass, const QString& appearance,
                                              int styleRadius, Qt::CursorShape buttonsCursor);

    // With the class's default style.
    explicit TStyledCategoryButtons(QWidget* parent = nullptr);
    TStyledCategoryButtons(QWidget* parent, const QString& family, const QString& buttonClass,
                           const QString& appearance);

    // The content and options, and from a styled control also its style, which it then draws with.
    void Assign(const TCategoryButtons& source) override;

    TStyledButtonCategories& Categories() const {
        return static_cast<TStyledButtonCategories&>(TCategoryButtons::Categories());
    }

    const QString& StyleFamily() const { return m_styleFamily; }
    void SetStyleFamily(const QString& value);
    const QString& StyleClass() const { return m_styleClass; }
    void SetStyleClass(const QString& value);
    const QString& StyleAppearance() const { return m_styleAppearance; }
    void SetStyleAppearance(const QString& value);
    // Raises Exception when the family does not know the class or appearance.
    void SetCategoryButtonsStyle(const QString& family, const QString& buttonClass,
                                 const QString& appearance);
    int StyleRadius() const { return m_styleRadius; }
    // Below 1 raises EReadError.
    void SetStyleRadius(int value);
    TStyledButtonDrawType StyleDrawType() const { return m_styleDrawType; }
    void SetStyleDrawType(TStyledButtonDrawType value);
    TRoundedCorners StyleRoundedCorners() const { return m_styleRoundedCorners; }
    void SetStyleRoundedCorners(TRoundedCorners value);
    bool StyleApplied() const { return m_styleApplied; }
    void SetStyleApplied(bool value);
    TStyleElements StyleElements() const { return m_styleElements; }
    void SetStyleElements(TStyleElements value);
    // A "Classic" control that follows the style applying to it.
    bool UsesVCLStyle() const;
    bool AsVCLComponent() const { return UsesVCLStyle(); }
    // True makes the control "Classic" and following the visual style (the draw type no longer counts
    // as chosen); False stops a "Classic" control following it.
    void SetAsVCLComponent(bool value);
    // The draw type was set on the control itself rather than taken from its defaults.
    bool IsCustomDrawType() const { return m_customDrawType; }
    // Recomputes the looks after the style applying to the control changed; answers the check.
    bool RefreshStyle();

    TStyledButtonAttributes& ButtonStyleNormal() const { return *m_states[bsmNormal]; }
    TStyledButtonAttributes& ButtonStylePressed() const { return *m_states[bsmPressed]; }
    TStyledButtonAttributes& ButtonStyleSelected() const { return *m_states[bsmSelected]; }
    TStyledButtonAttributes& ButtonStyleHot() const { return *m_states[bsmHot]; }
    TStyledButtonAttributes& ButtonStyleDisabled() const { return *m_states[bsmDisabled]; }
    // Copies the look into the state's own object.
    void SetButtonStyleAttributes(TStyledButtonState state, const TStyledButtonAttributes& value);
    int MaxBorderWidth() const;

    TAlignment CaptionAlignment() const { return m_captionAlignment; }
    void SetCaptionAlignment(TAlignment value);
    TImageAlignment ImageAlignment() const { return m_imageAlignment; }
    // Margins still at the old alignment's default move to the new side.
    void SetImageAlignment(TImageAlignment value);
    const TImageMargins& ImageMargins() const { return m_imageMargins; }
    void SetImageMargins(const TImageMargins& value);
    // The only margin is 2 on the image's side (none at all for a centred image).
    bool HasDefaultImageMargins() const;
    int Spacing() const { return m_spacing; }
    void SetSpacing(int value);
    bool Flat() const { return m_flat; }
    void SetFlat(bool value);
    Qt::CursorShape ButtonsCursor() const { return m_buttonsCursor; }
    void SetButtonsCursor(Qt::CursorShape value) { m_buttonsCursor = value; }
    // The cursor away from the buttons.
    void SetCursor(const QCursor& value);

    TGetCategoryButtonsBadgeInfo OnGetNotificationBadgeInfo;

    // The styled state an item of that drawing state is painted in.
    TStyledButtonState StyledButtonState(TButtonDrawState state) const;

protected:
    std::unique_ptr<TButtonCategory> CreateCategory(TButtonCategories& categories) override;
    std::unique_ptr<TButtonItem> CreateButtonItem(TButtonCollection& collection) override;
    void DrawCategoryButton(TButtonItem* item, QPainter& painter, const QRect& rect,
                            TButtonDrawState state) override;
    void UpdateHot(const QPoint& pos) override;

private:
    bool applyCategoryButtonsStyle();
    void updateStyleElements();
    template <class T, class Getter, class Setter>
    void followItems(const T& current, const T& value, Getter get, Setter set);
    // Picture and caption inside the face, then the icon hook.
    void drawItemContent(QPainter& painter, TStyledButtonItem& item, const QRect& rect,
                         TButtonDrawState state, bool enabled, const QColor& fontColor);

    TStyledButtonAttributes* m_states[5] = {};
    int m_styleRadius;
    TStyledButtonDrawType m_styleDrawType;
    TRoundedCorners m_styleRoundedCorners = AllRoundedCorners;
    QString m_styleFamily;
    QString m_styleClass;
    QString m_styleAppearance;
    bool m_customDrawType = false;
    bool m_styleApplied = false;
    TStyleElements m_styleElements = AllStyleElements;
    TAlignment m_captionAlignment = taLeftJustify;
    TImageAlignment m_imageAlignment = iaLeft;
    TImageMargins m_imageMargins{2, 0, 0, 0};
    int m_spacing = 4;
    bool m_flat = false;
    Qt::CursorShape m_buttonsCursor;
    QCursor m_cursor;
};
