#pragma once

#include "controls/style/GraphicTypes.h"
#include "controls/base/NVXImageProvider.h"
#include "controls/style/NVXTypes.h"
#include "databinding/controls/NVXLayoutBase.h"
#include "platform/Color.h"
#include "platform/EnumSet.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TNVCustomLayout;
class TNVLayoutInfo;
class TNVXPopupMenu;

// How the panel places its controls: by the lines of its layout, or flowing in field order along lines
// (wrapping at the panel's width), down columns (wrapping at its height), on one line or in one column.
enum TNVXMultiEditLayout { meCustomLayout, meHorizontal, meVertical, meSingleLine, meSingleColumn };
// Which numeric fields get a number box instead of an amount edit.
enum TNumberBoxEditorOption { nbInteger, nbSmallInt, nbCurrency, nbFloat };
using TNumberBoxEditorOptions = EnumSet<TNumberBoxEditorOption>;

// The bound control the panel makes for a field.
enum TNVXEditControlClass {
    eccLookupComboBox,
    eccCheckBox,
    eccReferenceButtons,
    eccButtonEdit,
    eccComboBox,
    eccRadioGroup,
    eccImageLink,
    eccMultiValue,
    eccNumberBox,
    eccCurrencyEdit,
    eccBlob,
    eccRichEdit,
    eccMemo,
    eccEdit
};

namespace NVXLayoutControls {

// The control for a field: the first rule that matches, from lookup fields (a lookup combo box) to plain
// texts (an edit). isReference is what the panel's OnIsReferenceField said; line is the field's layout
// line or null.
TNVXEditControlClass GetEditControlClass(const TField* field, bool isReference, const TNVLayoutInfo* line,
                                         bool useReferenceButtons, TNumberBoxEditorOptions options);

// What placing the controls depends on: the grid's unit sizes in pixels (a column is an average
// character + 2, a row an edit's height), the panel's settings and its visible size.
struct TArrangeMetrics {
    int ColumnPixels = 8;
    int RowPixels = 22;
    int Margin = 8;
    int InnerMargin = 4;
    int VertPixelSpacing = 1;
    int MinOffsetWidth = 2;
    int MaxEditControlWidth = 80;
    bool DisplayCaptions = true;
    TNVXMultiEditLayout Layout = meCustomLayout;
    int PanelWidth = 200;
    int PanelHeight = 200;
};

// One entry of the panel's control list as placing sees it.
struct TArrangeItem {
    // A group box (the controls after it are inside it until the next one); GroupOffset is the height
    // of its title.
    bool GroupBox = false;
    int GroupOffset = 0;
    bool Visible = true;
    const TNVLayoutInfo* Line = nullptr;
    // The field's default size in columns and rows.
    int DefaultWidth = 1;
    int DefaultHeight = 1;
    bool CheckBox = false;
    // A check box's own width in pixels (box and caption).
    int CheckBoxPixels = 0;
    // Button edits, combo boxes and number boxes get room for their button.
    bool HasButton = false;
    bool ButtonEdit = false;
    bool ReferenceButtons = false;
    // A large or reference field starts a new line in the horizontal flow.
    bool BreaksLine = false;
    // The columns the caption label needs (the flowing layouts widen the control to it).
    int LabelColumns = 0;
};

// Where an item goes: its bounds in its parent (the panel, or its group box), and its place in columns
// and rows.
struct TArrangePlace {
    bool Visible = true;
    QRect Bounds;
    int Column = 0;
    int Row = 0;
    int Width = 0;
    int Height = 0;
    // A check box sized to its caption; a button edit reduced to its button.
    bool AutoSize = false;
    bool Collapsed = false;
};

struct TArrangement {
    std::vector<TArrangePlace> Places;
    // The right and bottom edges of everything placed, in the panel's pixels.
    int EditAreaWidth = 0;
    int EditAreaHeight = 0;
};

// Places the items, pure: a function of the metrics and the lines.
TArrangement Arrange(const TArrangeMetrics& metrics, const std::vector<TArrangeItem>& items);

// The panel's colours until a program sets its own: clInfoBk for required fields, clWindow otherwise.
TColor DefaultRequiredFieldColor();
void SetDefaultRequiredFieldColor(TColor value);
TColor DefaultEditFieldColor();
TColor DefaultReadOnlyFieldColor();
// What new panels start with: reference buttons off, no number boxes, until a program sets its own.
bool DefaultUseReferenceButtons();
void SetDefaultUseReferenceButtons(bool value);
TNumberBoxEditorOptions DefaultNumberBoxEditorOptions();
void SetDefaultNumberBoxEditorOptions(TNumberBoxEditorOptions value);

} // namespace NVXLayoutControls

// The edit panel of a record form: one bound control per field of its data source's dataset (or per line
// of its layout), each with its caption label, placed on a grid of character columns and edit-height
// rows. Required fields take the required colour, fields that cannot be edited the read-only colour and
// leave the tab order. The panel's context menu "Change fields layout" (Ctrl+Del while the panel itself
// has the focus) lets the user reorder and hide fields.
class TNVXDBCustomMultiEdit : public TNVXDBMultiControls {
    Q_OBJECT
public:
    using TControlFieldNotifyEvent = std::function<void(QObject* sender, TField* field)>;
    using TControlFieldGetRefDescEvent =
        std::function<void(QObject* sender, TField* field, const QString& id, QString& description)>;
    using TSetFlagFieldEvent = std::function<void(QObject* sender, TField* field, bool& flag)>;
    using TControlFieldEvent = std::function<void(QObject* sender, QWidget* control, TField* field)>;
    using TNVCustomLayoutEvent = std::function<void(QObject* sender, QString& layout)>;

    explicit TNVXDBCustomMultiEdit(QWidget* parent = nullptr);
    ~TNVXDBCustomMultiEdit() override;

    void SetDataSource(TDataSource* value) override;

    // --- settings
    TColor RequiredFieldColor() const { return m_requiredFieldColor; }
    void SetRequiredFieldColor(TColor value);
    TColor EditFieldColor() const { return m_editFieldColor; }
    void SetEditFieldColor(TColor value);
    TColor ReadOnlyFieldColor() const { return m_readOnlyFieldColor; }
    void SetReadOnlyFieldColor(TColor value);
    // The colours as the controls get them: a style's own colours for required and read-only fields
    // when the colour is the standard one, the style's window colour for the others.
    QColor EffectiveRequiredColor() const;
    QColor EffectiveEditColor() const;
    QColor EffectiveReadOnlyColor() const;

    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value);
    int Margin() const { return m_margin; }
    void SetMargin(int value);
    int InnerMargin() const { return m_innerMargin; }
    void SetInnerMargin(int value);
    int VertPixelSpacing() const { return m_vertPixelSpacing; }
    void SetVertPixelSpacing(int value);
    int MinOffsetWidth() const { return m_minOffsetWidth; }
    void SetMinOffsetWidth(int value);
    int MaxEditControlWidth() const { return m_maxEditControlWidth; }
    void SetMaxEditControlWidth(int value);
    bool DisplayCaptions() const { return m_displayCaptions; }
    void SetDisplayCaptions(bool value);
    bool UseReferenceButtons() const { return m_useReferenceButtons; }
    void SetUseReferenceButtons(bool value);
    TNumberBoxEditorOptions NumberBoxEditorOptions() const { return m_numberBoxEditorOptions; }
    void SetNumberBoxEditorOptions(TNumberBoxEditorOptions value);
    TNVXMultiEditLayout Layout() const { return m_layout; }
    void SetLayout(TNVXMultiEditLayout value);
    // The icons of the blob panels among the controls; it leaves them when it is destroyed.
    INVXImageProvider* FontPictoList() const { return m_fontPictoList; }
    void SetFontPictoList(INVXImageProvider* value);
    // The dictionary layout code; empty: the class's standard edit layout.
    const QString& LayoutName() const { return m_layoutName; }
    void SetLayoutName(const QString& value) { m_layoutName = value; }
    TNVCustomLayout& CustomLayout() const { return *m_customLayout; }
    // Takes the layout's text (through OnAssignCustomLayout), switches to meCustomLayout when it has
    // any, and makes the controls again.
    void SetCustomLayout(const TNVCustomLayout& value);
    void SetCustomLayoutText(const QString& text);

    // --- the controls
    const QList<QPointer<QWidget>>& ControlList() const { return m_controlList; }
    int EditControlCount() const { return int(m_controlList.size()); }
    // The control at that position, or null (also for a group box).
    QWidget* GetEditControl(int pos) const;
    QWidget* GetEditControlByField(const TField* field) const;
    QWidget* GetEditControlByFieldName(const QString& fieldName) const;
    QWidget* GetFocusedEditControl() const;
    TField* GetFocusedField() const;
    // The field the control's DataField names, or null.
    TField* FieldOf(const QObject* control) const;
    // The fields of the dataset that got no control (with meCustomLayout, those without a line), ";"
    // after each.
    const QString& ExcludedFields() const { return m_excludedFields; }
    int EditAreaWidth() const { return m_editAreaWidth + m_margin; }
    int EditAreaHeight() const { return m_editAreaHeight + m_margin; }
    void GetEditAreaDimension(int& areaWidth, int& areaHeight) const;
    // The grid's unit sizes in pixels for the panel's font.
    int ColumnPixels() const;
    int RowPixels() const;

    void SetEditColorByField(const TField* field, const QColor& color);
    void SetEditColorByFieldName(const QString& fieldName, const QColor& color);
    void SetEditReadOnly(QWidget* control, bool isReadOnly);
    void SetEditReadOnlyByFieldName(const QString& fieldName, bool isReadOnly);

    // --- operations
    void CreateStandardLayout(TNVXLabelPosition labelPosition, TAlignment captionAlignment, int captionWidth);
    void CreateStandardLayoutForFields(const QString& fieldList, TNVXLabelPosition labelPosition,
                                       TAlignment captionAlignment, int captionWidth, QChar delimiter);
    // Arranges when there is something to arrange, else makes the standard layout.
    void UpdateLayout();
    void RefreshLayout() { ArrangeControls(); }
    // Makes room for the captions as they read now, translated after the arrangement: a caption wider
    // than its column moves its control, and every control right of it, to the right; a check box
    // takes its caption's width; the edit area grows to hold them (AfterArrangeControls follows). The
    // arrangement and the first show do it themselves.
    void FitCaptions();
    void RecreateLayout() { CreateEditControls(); }
    void ClearLayoutAndControls();
    // The dictionary's stored layout of the dataset's class replaces the lines; false without one.
    bool LoadDictionaryLayout();
    void SaveDictionaryLayout();
    bool SetFocusByFieldName(const QString& fieldName);
    bool SetFocusEditControl(int firstControlPos, bool noTabStop);
    bool SetFocusEdit() { return SetFocusEditControl(0, false); }
    // The field-layout command: the dialog over the dataset, then the controls made again.
    void ChangeFieldsLayout();
    QMenu* LayoutMenu() const;

    void CreateEditControls() override;
    void DestroyEditControls() override;
    void ArrangeControls() override;
    void LayoutChanged() override;
    void ActiveChanged(bool active) override;
    bool SetFocusByField(TField* field) override;
    void ClearEditControls() override;

    // --- events
    TControlFieldNotifyEvent OnControlEnter;
    TControlFieldNotifyEvent OnControlExit;
    TControlFieldGetRefDescEvent OnGetReferenceDesc;
    TSetFlagFieldEvent OnIsReferenceField;
    TControlFieldEvent OnAfterSetupControl;
    TControlFieldEvent OnSetControlAttributes;
    TNVCustomLayoutEvent OnAssignCustomLayout;
    TNotifyEvent BeforeArrangeControls;
    TNotifyEvent AfterArrangeControls;
    TNotifyEvent OnClick;
    const TControlFieldNotifyEvent& OnButtonEditClick() const { return m_onButtonEditClick; }
    // Assigning routes the button of every control again.
    void SetOnButtonEditClick(TControlFieldNotifyEvent handler);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addGroupBox(const TNVLayoutInfo& item, QWidget*& parent);
    void addControl(TField* field, QWidget* parent);
    QWidget* makeControl(TNVXEditControlClass kind, QWidget* parent);
    void setupControl(QWidget* control, TNVXEditControlClass kind, TField* field);
    void routeButtonClick(QWidget* control);
    void setControlAttributes(QWidget* control, const QColor& textColor);
    void setCaption(QWidget* control, TField* field, const TNVLayoutInfo* line, int columnPixels);
    // Each field takes its control's caption, as the user reads it, to be named by in messages.
    void nameFieldsAsShown();
    NVXLayoutControls::TArrangeItem arrangeItemFor(QWidget* control, int columnPixels) const;
    // FitCaptions without the notice; whether anything moved or grew.
    bool fitCaptionColumns();
    void focusChanged(QWidget* old, QWidget* now);
    QWidget* controlContaining(const QWidget* widget) const;
    void changeFieldsLayoutAt(const QPoint& globalPos);
    // A click between the controls: the first control takes the focus when none has it.
    void panelClicked();
    const TNVLayoutInfo* lineOf(const TField* field) const;

    std::unique_ptr<TNVCustomLayout> m_customLayout;
    QList<QPointer<QWidget>> m_controlList;
    TNVXPopupMenu* m_layoutMenu;
    QString m_excludedFields;
    QString m_layoutName;
    TControlFieldNotifyEvent m_onButtonEditClick;
    TColor m_requiredFieldColor;
    TColor m_editFieldColor;
    TColor m_readOnlyFieldColor;
    TNumberBoxEditorOptions m_numberBoxEditorOptions;
    TNVXMultiEditLayout m_layout = meCustomLayout;
    int m_margin = 8;
    int m_innerMargin = 4;
    int m_vertPixelSpacing = 1;
    int m_minOffsetWidth = 2;
    int m_maxEditControlWidth = 80;
    int m_editAreaWidth = 0;
    int m_editAreaHeight = 0;
    QSize m_arrangedSize;
    bool m_readOnly = false;
    bool m_displayCaptions = true;
    bool m_useReferenceButtons = false;
    bool m_destroying = false;
    QPointer<QWidget> m_focusedControl;
    QPointer<INVXImageProvider> m_fontPictoList;
};

// The panel as forms place it.
class TNVXDBMultiEdit : public TNVXDBCustomMultiEdit {
    Q_OBJECT
public:
    using TNVXDBCustomMultiEdit::TNVXDBCustomMultiEdit;
};
