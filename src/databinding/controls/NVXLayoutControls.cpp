/*
 * Builds and runs a panel that edits a dataset's record through one generated control per field.
 * CreateEditControls fills m_controlList from the dataset or from the custom layout;
 * ArrangeControls then sets captions and attributes, has Arrange compute the places and applies
 * them. Both do nothing while UpdatingControls is set, which stops handlers and resize events from
 * re-entering them. Controls are addressed through dynamic and published properties, so different
 * widget classes pass through the same code. Focus, mouse and menu handling find their control
 * through that same list.
 */
#include "databinding/controls/NVXLayoutControls.h"

#include "controls/edits/NVXBoundLabel.h"
#include "controls/edits/NVXCtrls.h"
#include "controls/base/NVXGuard.h"
#include "controls/style/NVXTypes.h"
#include "controls/style/StyleServices.h"
#include "core/NVFormTranslator.h"
#include "core/NVLibMessages.h"
#include "databinding/controls/FNVXLayoutCampiVCL.h"
#include "databinding/fields/NVDictionary.h"
#include "databinding/fields/NVFields.h"
#include "databinding/fields/NVLayout.h"
#include "databinding/controls/NVXDBBlobPanel.h"
#include "databinding/controls/NVXDBCtrlsButton.h"
#include "databinding/controls/NVXDBCtrlsCheckBox.h"
#include "databinding/controls/NVXDBCtrlsCombo.h"
#include "databinding/controls/NVXDBCtrlsCurrency.h"
#include "databinding/controls/NVXDBCtrlsLookup.h"
#include "databinding/controls/NVXDBCtrlsMemo.h"
#include "databinding/controls/NVXDBCtrlsRadioGroup.h"
#include "databinding/controls/NVXDBImageLink.h"
#include "databinding/controls/NVXDBMultiValue.h"
#include "databinding/controls/NVXDBNumberBox.h"
#include "databinding/controls/NVXDBReferenceButtons.h"
#include "databinding/actions/NVXMenus.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMap>
#include <QMouseEvent>
#include <QScrollBar>

using namespace NVXLayoutControls;

namespace {

// Dynamic properties that addControl puts on each field control: its kind, and the focus policy it
// was born with, which setControlAttributes needs to undo a read-only state.
const char* const ControlClassProperty = "nvControlClass";
const char* const TabPolicyProperty = "nvTabPolicy";

TNVXEditControlClass classOf(const QWidget* control) {
    const QVariant kind = control->property(ControlClassProperty);
    return kind.isValid() ? TNVXEditControlClass(kind.toInt()) : eccEdit;
}

// A group box is recognised by the lack of the kind property, so a field control must be stamped
// before it joins m_controlList. The pointer must not be null.
bool isGroupBox(const QWidget* control) {
    return !control->property(ControlClassProperty).isValid();
}

// Finds declared properties and not dynamic ones. That is why setPublished asks first: setProperty
// on an unknown name would quietly create a dynamic property.
bool hasProperty(const QObject* object, const char* name) {
    return object->metaObject()->indexOfProperty(name) >= 0;
}

// Sets a published property; a control without it stays as it is.
void setPublished(QObject* object, const char* name, const QVariant& value) {
    if (hasProperty(object, name)) object->setProperty(name, value);
}

QString dataFieldOf(const QObject* control) {
    return hasProperty(control, "DataField") ? control->property("DataField").toString() : QString();
}

// Enter and exit are reported for the plain bound controls, not for the blob, image-link and rich-text
// panels, which report their own.
bool reportsFocus(TNVXEditControlClass kind) {
    return kind != eccBlob && kind != eccImageLink && kind != eccRichEdit;
}

// The date and time masks are compared as whole strings. A field with another mask gets the time
// style if its type is ftTime and the plain date style otherwise.
TButtonEditStyle dateButtonStyle(const TField* field) {
    const QString& mask = field->EditMask();
    if (mask == QStringLiteral("!99/99/9999 99:99;1; ")) return besDateHHMM;
    if (mask == QStringLiteral("!99/99/9999 99:99:99;1; ")) return besDateHHMMSS;
    if (mask == QStringLiteral("!99:99;1; ") || field->DataType() == ftTime) return besTime;
    return besDate;
}

Qt::Alignment labelAlignment(TAlignment alignment) {
    switch (alignment) {
    case taRightJustify:
        return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// A field's background, and a text colour that reads on it: the one given, else the one the control
// inherits, or black or white where that one would not read (a dark style's white on a required
// field's pale yellow).
void setBaseColor(QWidget* control, const QColor& color, const QColor& textColor) {
    QPalette palette = control->palette();
    const QWidget* parent = control->parentWidget();
    // The parent is asked for the inherited colour because the control's own palette may still
    // hold a text colour set here during an earlier arrangement.
    const QColor wanted = textColor.isValid() ? textColor
                          : parent            ? parent->palette().color(QPalette::Text)
                                              : palette.color(QPalette::Text);
    StyleServices::SetReadableBase(palette, color, wanted);
    control->setPalette(palette);
}

} // namespace

TNVXDBCustomMultiEdit::TNVXDBCustomMultiEdit(QWidget* parent)
    : TNVXDBMultiControls(parent), m_customLayout(std::make_unique<TNVCustomLayout>()),
      m_layoutMenu(new TNVXPopupMenu(this)), m_requiredFieldColor(DefaultRequiredFieldColor()),
      m_editFieldColor(DefaultEditFieldColor()), m_readOnlyFieldColor(DefaultReadOnlyFieldColor()),
      m_numberBoxEditorOptions(DefaultNumberBoxEditorOptions()),
      m_useReferenceButtons(DefaultUseReferenceButtons()) {
    setFocusPolicy(Qt::StrongFocus);
    m_layoutMenu->setObjectName(QStringLiteral("LayoutMenu"));
    auto* item = new TNVXMenuItem(NVLibMessages::MsgLayoutCampi(), m_layoutMenu);
    item->setObjectName(QStringLiteral("miLayoutCampi"));
    item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    item->setShortcutContext(Qt::WidgetShortcut);
    m_layoutMenu->addAction(item);
    // The menu's own position stands for the place of the click, as contextMenuEvent opens it
    // there.
    connect(item, &QAction::triggered, this,
            NVXGuard::Slot([this] { changeFieldsLayoutAt(m_layoutMenu->pos()); }));
    // Focus is followed for the whole application, since it usually lands in a child of a control
    // and not in the panel. The panel remembers the previous control itself, so the old widget is
    // not passed on.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget* /*old*/, QWidget* now) { focusChanged(nullptr, now); });
    Canvas()->installEventFilter(this);
}

// The order matters: m_destroying stops creating, arranging and focus reports, BeforeDestroy still
// sees the controls, and the link is cut before they are deleted so that no notification meets a
// half-empty list.
TNVXDBCustomMultiEdit::~TNVXDBCustomMultiEdit() {
    m_destroying = true;
    if (BeforeDestroy) BeforeDestroy(this);
    DetachLink();
    DestroyEditControls();
}

void TNVXDBCustomMultiEdit::SetDataSource(TDataSource* value) {
    if (value == DataSource()) return;
    // The panel's own link changes first; the controls then in the list are given the new source.
    // Entries without a published DataSource are passed over.
    TNVXDBMultiControls::SetDataSource(value);
    for (const QPointer<QWidget>& control : std::as_const(m_controlList))
        if (control) setPublished(control, "DataSource", QVariant::fromValue(value));
}

// --- settings ---------------------------------------------------------------------------------------

namespace {

// A style's own colour stands for the standard colour when the style registered one.
QColor styledColor(TColor value, TColor standard, TColor unitDefault, TColor TNVThemeAttribute::*member) {
    // Under a custom style, a colour left at the standard or at the unit's default is replaced by
    // the one the style registered; without a registration, or for a colour chosen by the program,
    // the value itself goes through the style. Without a custom style, the standard colour stands
    // for the unit's default.
    if (NVXTypes::IsCustomStyleActive()) {
        if (value == standard || value == unitDefault) {
            const TNVThemeAttribute* attributes =
                NVXTypes::FindStyleAttributes(TStyleServices::Instance().ActiveStyleName());
            if (attributes) return NVXTypes::StyledSystemColor(attributes->*member);
        }
        return NVXTypes::StyledSystemColor(value);
    }
    return NVXTypes::StyledSystemColor(value == standard ? unitDefault : value);
}

} // namespace

QColor TNVXDBCustomMultiEdit::EffectiveRequiredColor() const {
    return styledColor(m_requiredFieldColor, clInfoBk, DefaultRequiredFieldColor(),
                       &TNVThemeAttribute::EditRequiredColor);
}

QColor TNVXDBCustomMultiEdit::EffectiveReadOnlyColor() const {
    return styledColor(m_readOnlyFieldColor, clWindow, DefaultReadOnlyFieldColor(),
                       &TNVThemeAttribute::EditReadonlyColor);
}

// Works like the other two, except that an active style gives its window colour here and no
// registered attribute is looked up.
QColor TNVXDBCustomMultiEdit::EffectiveEditColor() const {
    const bool standard = m_editFieldColor == clWindow || m_editFieldColor == DefaultEditFieldColor();
    if (NVXTypes::IsCustomStyleActive() && standard) return NVXTypes::StyledSystemColor(clWindow);
    return NVXTypes::StyledSystemColor(standard ? DefaultEditFieldColor() : m_editFieldColor);
}

// Each generated setter ignores an unchanged value and otherwise arranges the whole panel at once.
// To change several settings with one arrangement, set UpdatingControls first, clear it afterwards
// and call ArrangeControls.
#define NV_ARRANGING_SETTER(Name, member)                                                                    \
    void TNVXDBCustomMultiEdit::Set##Name(decltype(member) value) {                                          \
        if (value == member) return;                                                                         \
        member = value;                                                                                      \
        ArrangeControls();                                                                                   \
    }
NV_ARRANGING_SETTER(RequiredFieldColor, m_requiredFieldColor)
NV_ARRANGING_SETTER(EditFieldColor, m_editFieldColor)
NV_ARRANGING_SETTER(ReadOnlyFieldColor, m_readOnlyFieldColor)
NV_ARRANGING_SETTER(Margin, m_margin)
NV_ARRANGING_SETTER(InnerMargin, m_innerMargin)
NV_ARRANGING_SETTER(VertPixelSpacing, m_vertPixelSpacing)
NV_ARRANGING_SETTER(MinOffsetWidth, m_minOffsetWidth)
NV_ARRANGING_SETTER(MaxEditControlWidth, m_maxEditControlWidth)
NV_ARRANGING_SETTER(DisplayCaptions, m_displayCaptions)
NV_ARRANGING_SETTER(NumberBoxEditorOptions, m_numberBoxEditorOptions)
#undef NV_ARRANGING_SETTER

void TNVXDBCustomMultiEdit::SetReadOnly(bool value) {
    if (value == m_readOnly) return;
    m_readOnly = value;
    // An invalid colour means that no text colour is given, so setBaseColor derives one. The
    // controls keep their places; just their attributes are set again.
    const QColor textColor;
    for (const QPointer<QWidget>& control : std::as_const(m_controlList))
        if (control && !isGroupBox(control)) setControlAttributes(control, textColor);
}

void TNVXDBCustomMultiEdit::SetFontPictoList(INVXImageProvider* value) {
    // Blob controls made later receive the provider in setupControl, so it is kept here as well as
    // handed out.
    m_fontPictoList = value;
    for (const QPointer<QWidget>& control : std::as_const(m_controlList))
        if (auto* blob = qobject_cast<TNVDbBlob*>(control.data())) blob->SetFontPictoList(value);
}

void TNVXDBCustomMultiEdit::SetUseReferenceButtons(bool value) {
    if (value == m_useReferenceButtons) return;
    m_useReferenceButtons = value;
    // The setting takes part in choosing the control's class, so arranging is not enough and the
    // controls are made anew.
    CreateEditControls();
}

void TNVXDBCustomMultiEdit::SetLayout(TNVXMultiEditLayout value) {
    m_layout = value;
    // Switching to the custom layout keeps the existing controls. Any other layout drops the
    // custom lines and makes the controls again, because a custom layout may have left fields out
    // or put them into group boxes.
    if (value == meCustomLayout) {
        ArrangeControls();
        return;
    }
    m_customLayout->Clear();
    CreateEditControls();
}

void TNVXDBCustomMultiEdit::SetCustomLayout(const TNVCustomLayout& value) {
    SetCustomLayoutText(value.Text());
}

void TNVXDBCustomMultiEdit::SetCustomLayoutText(const QString& text) {
    QString layout = text;
    // The handler gets the text by reference and may replace it before it is parsed.
    if (OnAssignCustomLayout) OnAssignCustomLayout(this, layout);
    m_customLayout->SetText(layout);
    // An empty text leaves the layout mode as it was, so a panel in custom mode stays there with
    // no lines; UpdateLayout later fills that gap.
    if (!layout.trimmed().isEmpty()) m_layout = meCustomLayout;
    CreateEditControls();
}

void TNVXDBCustomMultiEdit::SetOnButtonEditClick(TControlFieldNotifyEvent handler) {
    m_onButtonEditClick = std::move(handler);
    // Controls made before the handler was assigned have no route yet. Passing an empty handler
    // leaves the routes in place, and they do nothing because they test the handler at the time of
    // the click.
    for (const QPointer<QWidget>& control : std::as_const(m_controlList))
        if (control && !isGroupBox(control)) routeButtonClick(control);
}

// --- the controls -----------------------------------------------------------------------------------

QWidget* TNVXDBCustomMultiEdit::GetEditControl(int pos) const {
    // Positions count group boxes too, so a valid position can still give null; a loop over
    // positions must allow for that.
    if (pos < 0 || pos >= m_controlList.size()) return nullptr;
    QWidget* control = m_controlList.at(pos);
    return control && !isGroupBox(control) ? control : nullptr;
}

QWidget* TNVXDBCustomMultiEdit::GetEditControlByField(const TField* field) const {
    return field ? GetEditControlByFieldName(field->FieldName()) : nullptr;
}

QWidget* TNVXDBCustomMultiEdit::GetEditControlByFieldName(const QString& fieldName) const {
    // Matches the published DataField and not the object name, ignoring case, and returns the
    // first control when a field has several.
    for (const QPointer<QWidget>& control : m_controlList)
        if (control && !isGroupBox(control) &&
            QString::compare(dataFieldOf(control), fieldName, Qt::CaseInsensitive) == 0)
            return control;
    return nullptr;
}

QWidget* TNVXDBCustomMultiEdit::controlContaining(const QWidget* widget) const {
    if (!widget) return nullptr;
    // Accepts inner widgets as well: the focus may be in an editor inside a composite control, and
    // the bound control around it is returned.
    for (const QPointer<QWidget>& control : m_controlList)
        if (control && !isGroupBox(control) && (control == widget || control->isAncestorOf(widget)))
            return control;
    return nullptr;
}

QWidget* TNVXDBCustomMultiEdit::GetFocusedEditControl() const {
    return controlContaining(QApplication::focusWidget());
}

TField* TNVXDBCustomMultiEdit::GetFocusedField() const {
    return FieldOf(GetFocusedEditControl());
}

// Goes by the control's DataField and the current dataset on each call, so no field pointer is
// kept that could outlive its dataset.
TField* TNVXDBCustomMultiEdit::FieldOf(const QObject* control) const {
    const TDataSet* dataSet = DataSet();
    if (!control || !dataSet) return nullptr;
    const QString name = dataFieldOf(control);
    return name.isEmpty() ? nullptr : dataSet->FindField(name);
}

void TNVXDBCustomMultiEdit::GetEditAreaDimension(int& areaWidth, int& areaHeight) const {
    areaWidth = EditAreaWidth();
    areaHeight = EditAreaHeight();
}

// A column is one character plus 2 pixels, so a character width of 7 gives columns of 9. Layout
// widths and positions are counted in this unit.
int TNVXDBCustomMultiEdit::ColumnPixels() const {
    int charWidth = 0;
    int height = 0;
    NVXTypes::GetEditControlMetrics(font(), true, charWidth, height);
    return charWidth + 2;
}

int TNVXDBCustomMultiEdit::RowPixels() const {
    int charWidth = 0;
    int height = 0;
    NVXTypes::GetEditControlMetrics(font(), true, charWidth, height);
    return height;
}

// The colour lasts until the next arrangement, when setControlAttributes paints the control again.
// A lasting colour belongs in OnSetControlAttributes, which runs after that.
void TNVXDBCustomMultiEdit::SetEditColorByField(const TField* field, const QColor& color) {
    if (QWidget* control = GetEditControlByField(field)) setBaseColor(control, color, QColor());
}

void TNVXDBCustomMultiEdit::SetEditColorByFieldName(const QString& fieldName, const QColor& color) {
    if (QWidget* control = GetEditControlByFieldName(fieldName)) setBaseColor(control, color, QColor());
}

// As with the colours, the next arrangement or a change of the panel's own ReadOnly sets the state
// again from the panel and the field.
void TNVXDBCustomMultiEdit::SetEditReadOnly(QWidget* control, bool isReadOnly) {
    if (control) setPublished(control, "ReadOnly", isReadOnly);
}

void TNVXDBCustomMultiEdit::SetEditReadOnlyByFieldName(const QString& fieldName, bool isReadOnly) {
    SetEditReadOnly(GetEditControlByFieldName(fieldName), isReadOnly);
}

// --- layouts ----------------------------------------------------------------------------------------

void TNVXDBCustomMultiEdit::CreateStandardLayout(TNVXLabelPosition labelPosition, TAlignment captionAlignment,
                                                 int captionWidth) {
    if (!DataSource()) return;
    // A layout found in the dictionary takes precedence, and the caption arguments then have no
    // effect.
    if (!LoadDictionaryLayout())
        m_customLayout->CreateLayoutFromDataSet(DataSet(), labelPosition, QStringLiteral("EditCaption"),
                                                captionAlignment, captionWidth);
    CreateEditControls();
}

void TNVXDBCustomMultiEdit::CreateStandardLayoutForFields(const QString& fieldList,
                                                          TNVXLabelPosition labelPosition,
                                                          TAlignment captionAlignment, int captionWidth,
                                                          QChar delimiter) {
    if (!DataSource()) return;
    // The field list counts just when the dictionary has no layout; otherwise the dictionary
    // decides which fields appear.
    if (!LoadDictionaryLayout())
        m_customLayout->CreateLayoutFromFieldList(DataSet(), fieldList, delimiter, labelPosition,
                                                  QStringLiteral("EditCaption"), captionAlignment,
                                                  captionWidth);
    CreateEditControls();
}

void TNVXDBCustomMultiEdit::UpdateLayout() {
    // A custom mode without lines has nothing to place, so a standard layout is made with
    // right-aligned captions 25 columns wide to the left of the controls. In the other cases the
    // existing controls are arranged.
    if (m_layout != meCustomLayout || !m_customLayout->isEmpty())
        ArrangeControls();
    else
        CreateStandardLayout(lpLeftMiddle, taRightJustify, 25);
}

void TNVXDBCustomMultiEdit::ClearLayoutAndControls() {
    ClearEditControls();
    m_customLayout->Clear();
}

// Reads into a local layout first, so a false result leaves m_customLayout untouched and the
// caller can generate one instead. Without a layout name, the code is derived from the dataset's
// class name.
bool TNVXDBCustomMultiEdit::LoadDictionaryLayout() {
    QString className;
    TNVDictionary* dictionary = TNVDictionary::ForDataSetClass(DataSet(), className);
    if (!dictionary) return false;
    const QString code =
        m_layoutName.isEmpty() ? TNVDictionary::GetCodiceLayoutMappaStd(className) : m_layoutName;
    TNVCustomLayout layout;
    if (!dictionary->GetStandardLayout(className, code, layout)) return false;
    m_customLayout->SetText(layout.Text());
    return true;
}

void TNVXDBCustomMultiEdit::SaveDictionaryLayout() {
    QString className;
    TNVDictionary* dictionary = TNVDictionary::ForDataSetClass(DataSet(), className);
    if (!dictionary) return;
    // The code is worked out as in LoadDictionaryLayout, so that what is saved here is found again
    // there.
    const QString code =
        m_layoutName.isEmpty() ? TNVDictionary::GetCodiceLayoutMappaStd(className) : m_layoutName;
    dictionary->SaveStandardLayout(className, code, *m_customLayout, QStringLiteral("M"));
}

const TNVLayoutInfo* TNVXDBCustomMultiEdit::lineOf(const TField* field) const {
    // Looks in the custom layout whatever the mode is; null means that the field has no line.
    // Callers that should heed a line in custom mode alone test the mode themselves.
    return m_customLayout->GetLayoutInfo(field->FieldName());
}

// --- making the controls ----------------------------------------------------------------------------

void TNVXDBCustomMultiEdit::CreateEditControls() {
    // Asked before anything is destroyed, so a call made during an update leaves the present
    // controls alone.
    if (UpdatingControls() || m_destroying) return;
    DestroyEditControls();
    SetUpdatingControls(true);
    // Runs on success and on failure alike: the flag must come down or the panel would refuse
    // later updates, and controls made before an exception still get their places.
    const auto finish = [this] {
        SetUpdatingControls(false);
        ArrangeControls();
    };
    try {
        TDataSet* dataSet = DataSet();
        if (dataSet && dataSet->FieldCount() > 0) {
            m_excludedFields.clear();
            QWidget* parent = Canvas();
            // Custom lines set the order of the controls. A line that names a field makes a
            // control, even where it could also be read as a group; a group line redirects the
            // following controls into its box through parent.
            if (m_layout == meCustomLayout) {
                for (const auto& item : m_customLayout->LayoutInfo()) {
                    if (TField* field = dataSet->FindField(item->FieldName))
                        addControl(field, parent);
                    else if (item->IsGroupLine())
                        addGroupBox(*item, parent);
                }
                // Fields without a line are collected for the layout dialog, each name followed by
                // a semicolon: Code and Note give "Code;Note;".
                for (const auto& field : dataSet->Fields())
                    if (!lineOf(field.get())) m_excludedFields += field->FieldName() + u';';
            } else {
                for (const auto& field : dataSet->Fields())
                    addControl(field.get(), parent);
            }
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

// The box itself sits on the canvas, so boxes do not nest. Changing parent by reference makes it
// the home of the controls added next, until another group line comes.
void TNVXDBCustomMultiEdit::addGroupBox(const TNVLayoutInfo& item, QWidget*& parent) {
    auto* box = new TNVXGroupBox(item.FieldName, Canvas());
    box->setObjectName(QStringLiteral("gb") + item.FieldName);
    QFont bold = box->font();
    bold.setBold(true);
    box->setFont(bold);
    box->resize(box->width(), 100);
    // Stays hidden until ArrangeControls knows whether it holds a visible control.
    box->hide();
    m_controlList.append(box);
    parent = box;
}

// The class made for each kind must agree with the static casts in setupControl and
// routeButtonClick; change them together.
QWidget* TNVXDBCustomMultiEdit::makeControl(TNVXEditControlClass kind, QWidget* parent) {
    switch (kind) {
    case eccLookupComboBox:
        return new TNVXDBLookupComboBox(parent);
    case eccCheckBox:
        return new TNVXDBCheckBox(parent);
    case eccReferenceButtons:
        return new TNVDbReferenceButtons(parent);
    case eccButtonEdit:
        return new TNVXDBButtonEdit(parent);
    case eccComboBox:
        return new TNVXDBComboBox(parent);
    case eccRadioGroup:
        return new TNVXDBRadioGroup(parent);
    case eccImageLink:
        return new TNVXDbImageLink(parent);
    case eccMultiValue:
        return new TNVDbMultiValue(parent);
    case eccNumberBox:
        return new TNVDBNumberBox(parent);
    case eccCurrencyEdit:
        return new TNVXDBCurrencyEdit(parent);
    case eccBlob:
        return new TNVDbBlob(parent);
    case eccRichEdit:
        return new TNVXDBRichEdit(parent);
    case eccMemo:
        return new TNVXDBMemo(parent);
    case eccEdit:
        break;
    }
    return new TNVXDBEdit(parent);
}

void TNVXDBCustomMultiEdit::addControl(TField* field, QWidget* parent) {
    const TNVLayoutInfo* line = lineOf(field);
    bool isReference = false;
    if (OnIsReferenceField) OnIsReferenceField(this, field, isReference);
    const TNVXEditControlClass kind =
        GetEditControlClass(field, isReference, line, m_useReferenceButtons, m_numberBoxEditorOptions);
    QWidget* control = makeControl(kind, parent);
    // Until it is appended to the list, the control is known here alone. If the set-up or its
    // handler throws, it is deleted, or a stray hidden widget would remain on the canvas.
    try {
        control->hide();
        control->setObjectName(field->FieldName());
        // Stamped before setupControl, because routeButtonClick reads the kind from this property.
        control->setProperty(ControlClassProperty, int(kind));
        control->setProperty(TabPolicyProperty, int(control->focusPolicy()));
        setupControl(control, kind, field);
        if (OnAfterSetupControl) OnAfterSetupControl(this, control, field);
    } catch (...) {
        delete control;
        throw;
    }
    m_controlList.append(control);
}

void TNVXDBCustomMultiEdit::setupControl(QWidget* control, TNVXEditControlClass kind, TField* field) {
    control->setToolTip(field->DisplayLabel());
    setPublished(control, "DataField", field->FieldName());
    setPublished(control, "DataSource", QVariant::fromValue(DataSource()));
    // The width starts at 0 and comes from the arrangement; the height is the control's own.
    control->resize(0, control->height());
    control->setEnabled(true);
    if (auto* edit = qobject_cast<TNVXDBEdit*>(control)) {
        // an Id is typed in capitals and never longer than it is shown
        if (NVLayout::IsIdField(field)) edit->SetCharCase(ecUpperCase);
        if (NVLayout::IsPasswordField(field)) edit->setEchoMode(QLineEdit::Password);
        // an amount edit counts its length with its separators (below)
        if (const int width = NVLayout::GetFieldDisplayWidth(field); width != 0 && kind != eccCurrencyEdit)
            edit->SetMaxLength(width);
    }
    switch (kind) {
    case eccButtonEdit: {
        auto* edit = static_cast<TNVXDBButtonEdit*>(control);
        // The tests go from date to directory, and what remains is a reference. Its two styles,
        // besFind for a required field and besEllipsis for an optional one, are those that
        // routeButtonClick forwards.
        if (NVLayout::IsDateField(field))
            edit->SetButtonEditStyle(dateButtonStyle(field));
        else if (NVFields::IsColorField(field))
            edit->SetButtonEditStyle(besColor);
        else if (NVFields::IsFileNameField(field))
            edit->SetButtonEditStyle(besFile);
        else if (NVFields::IsDirectoryField(field))
            edit->SetButtonEditStyle(besFolder);
        else
            edit->SetButtonEditStyle(field->Required() ? besFind : besEllipsis);
        // Must follow the choice of style, since the route depends on it.
        routeButtonClick(control);
        break;
    }
    case eccReferenceButtons:
    case eccComboBox:
        routeButtonClick(control);
        break;
    case eccMultiValue:
        static_cast<TNVDbMultiValue*>(control)->SetContentType(NVFields::GetMultiValueContentType(field));
        routeButtonClick(control);
        break;
    case eccMemo:
        static_cast<TNVXDBMemo*>(control)->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        break;
    case eccBlob:
        static_cast<TNVDbBlob*>(control)->SetFontPictoList(m_fontPictoList);
        break;
    case eccCurrencyEdit: {
        auto* edit = static_cast<TNVXDBCurrencyEdit*>(control);
        if (const int width = NVLayout::GetFieldDisplayWidth(field); width != 0)
            edit->SetMaxLength(width + 1);
        // With the length above, a display width of 10 allows 11 characters, and negative as well
        // as positive numbers are accepted.
        edit->SetNumberValues(nvNegative | nvPositive);
        break;
    }
    default:
        break;
    }
}

void TNVXDBCustomMultiEdit::routeButtonClick(QWidget* control) {
    if (!m_onButtonEditClick) return;
    // The route holds a guarded pointer and reads the handler when it fires, so it survives the
    // deletion of the control and uses a handler that was replaced meanwhile.
    const auto route = [this, control = QPointer<QWidget>(control)] {
        if (control && m_onButtonEditClick) m_onButtonEditClick(control, FieldOf(control));
    };
    switch (classOf(control)) {
    case eccButtonEdit: {
        auto* edit = static_cast<TNVXDBButtonEdit*>(control);
        const TButtonEditStyle style = edit->ButtonEditStyle();
        // Date, colour, file and folder styles get an empty function, so their clicks are not
        // reported through OnButtonEditClick.
        edit->SetOnButtonEditClick(style == besEllipsis || style == besFind ? std::function<void()>(route)
                                                                            : std::function<void()>());
        break;
    }
    case eccReferenceButtons:
        static_cast<TNVDbReferenceButtons*>(control)->OnLookupButtonClick = [route](QObject*) { route(); };
        break;
    case eccComboBox:
    case eccLookupComboBox:
        // Connections add up, whereas the handlers of the other kinds are simply overwritten. The
        // mark keeps a second call, as after SetOnButtonEditClick, from reporting one choice
        // twice.
        if (!control->property("nvRouted").toBool()) {
            control->setProperty("nvRouted", true);
            connect(static_cast<QComboBox*>(control), &QComboBox::activated, this, NVXGuard::Slot(route));
        }
        break;
    case eccMultiValue: {
        auto* panel = static_cast<TNVDbMultiValue*>(control);
        panel->OnButtonClick = [route](QObject*) { route(); };
        // The description is passed by reference and stays as the control prepared it when
        // OnGetReferenceDesc is not assigned.
        panel->SetOnGetReferenceValue([this](QObject* sender, const QString& id, QString& description) {
            if (OnGetReferenceDesc) OnGetReferenceDesc(sender, FieldOf(sender), id, description);
        });
        break;
    }
    default:
        break;
    }
}

void TNVXDBCustomMultiEdit::DestroyEditControls() {
    // last first: a group box goes after the controls it holds
    while (!m_controlList.isEmpty()) {
        // Taken off the list before it is deleted, so a focus change caused by the deletion does
        // not find it there. A control that was already deleted elsewhere leaves a null pointer,
        // which is harmless to delete.
        QPointer<QWidget> control = m_controlList.takeLast();
        delete control.data();
    }
    m_focusedControl = nullptr;
}

// Also forgets the measured area and the left-out fields, which DestroyEditControls keeps because
// CreateEditControls works them out again.
void TNVXDBCustomMultiEdit::ClearEditControls() {
    DestroyEditControls();
    m_excludedFields.clear();
    m_editAreaWidth = 0;
    m_editAreaHeight = 0;
}

// --- arranging --------------------------------------------------------------------------------------

void TNVXDBCustomMultiEdit::setCaption(QWidget* control, TField* field, const TNVLayoutInfo* line,
                                       int columnPixels) {
    const bool custom = m_layout == meCustomLayout;
    const TNVLayoutInfo* ownLine = custom ? line : nullptr;
    const QString caption = NVFields::GetFieldCaption(field, ownLine, QStringLiteral("EditCaption"));
    auto* owner = dynamic_cast<TNVXBoundLabelOwner*>(control);
    auto* checkBox = qobject_cast<TNVXCheckBox*>(control);
    // A check box carries its caption as its own text, so it keeps it even with captions switched
    // off, and its bound label is emptied to avoid showing the text twice.
    if (!m_displayCaptions || checkBox) {
        if (owner) owner->SetBoundCaption(QString());
        if (checkBox) checkBox->SetCaption(caption);
        return;
    }
    const QString text = ownLine ? caption : field->DisplayLabel();
    // Controls without a bound label may draw a caption themselves; they get it through the
    // published property, if they have one.
    if (!owner) {
        setPublished(control, "Caption", text);
        return;
    }
    owner->SetBoundCaption(text);
    TNVXBoundLabel* label = owner->BoundLabel();
    if (!label) return;
    if (!custom) {
        label->SetAutoSize(true);
        label->SetLabelPosition(lpTopLeft);
        label->SetLabelSpacing(1);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return;
    }
    if (ownLine) label->SetLabelPosition(ownLine->CaptionPosition);
    // A width of 0 or more fixes the label's size so that captions line up in a column; a negative
    // one lets the label fit its text.
    if (ownLine && ownLine->CaptionWidth >= 0) {
        if (NVLayout::IsTopOrBottomLabelPosition(ownLine->CaptionPosition)) {
            label->SetAutoSize(true);
            label->SetLabelSpacing(1);
        } else {
            label->SetAutoSize(false);
            // One column of the caption width is used as the gap: a CaptionWidth of 25 at 9 pixels
            // a column gives a label of 216 pixels and a spacing of 9, together 225.
            label->resize(qMax((ownLine->CaptionWidth - 1) * columnPixels, 0), label->sizeHint().height());
            label->SetLabelSpacing(columnPixels);
        }
        label->setAlignment(labelAlignment(ownLine->CaptionAlignment));
    } else {
        label->SetAutoSize(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The label is placed last, when its position, size and spacing are known.
    label->AdjustBounds();
}

void TNVXDBCustomMultiEdit::setControlAttributes(QWidget* control, const QColor& textColor) {
    TField* field = FieldOf(control);
    if (!field) return;
    // Either side can forbid editing: clearing the panel's ReadOnly does not open a field that is
    // not editable itself.
    const bool readOnly = m_readOnly || !NVFields::IsFieldEditable(field);
    setPublished(control, "ReadOnly", readOnly);
    // leaving the tab order, a read-only control can still be clicked into (to copy its text)
    const auto policy = Qt::FocusPolicy(control->property(TabPolicyProperty).toInt());
    // Working from the remembered policy and not the current one lets a control return to the tab
    // order when it becomes writable again.
    control->setFocusPolicy(readOnly && (policy & Qt::TabFocus) ? Qt::ClickFocus : policy);
    // a style marks the captions of required fields
    if (auto* owner = dynamic_cast<TNVXBoundLabelOwner*>(control);
        owner && owner->BoundLabel() && NVXTypes::IsCustomStyleActive()) {
        // Set in both directions, so a field that is no longer required loses its bold caption at
        // the next arrangement.
        QFont font = owner->BoundLabel()->font();
        font.setBold(field->Required());
        owner->BoundLabel()->setFont(font);
    }
    // Read-only wins over required: a required field that cannot be edited is not marked as one to
    // fill in.
    const QColor color = readOnly            ? EffectiveReadOnlyColor()
                         : field->Required() ? EffectiveRequiredColor()
                                             : EffectiveEditColor();
    if (auto* checkBox = qobject_cast<TNVXCheckBox*>(control)) {
        checkBox->SetAlignment(field->Alignment() & Qt::AlignLeft ? Qt::AlignLeft : Qt::AlignRight);
    } else {
        setBaseColor(control, color, NVXTypes::IsCustomStyleActive() ? textColor : QColor());
    }
    if (auto* combo = qobject_cast<TNVXDBComboBox*>(control); combo && NVFields::IsNVStringField(field)) {
        const TStringList* values = NVFields::GetFieldAllowedValues(field);
        const TStringList* descriptions = NVFields::GetFieldAllowedValueDescriptions(field);
        combo->SetStyle(csDropDown);
        combo->SetValues(values->ToStringList());
        // Descriptions are shown just when there is one per value; with unequal counts an item
        // would stand for the wrong value, so the values are shown themselves.
        combo->SetItems(descriptions->Count() == values->Count() ? descriptions->ToStringList()
                                                                 : values->ToStringList());
    } else if (auto* group = qobject_cast<TNVXDBRadioGroup*>(control);
               group && NVFields::IsNVStringField(field)) {
        const QStringList items = NVFields::GetFieldAllowedValues(field)->ToStringList();
        // The group shows the allowed values but works with their positions: three allowed values
        // give the group values "0", "1" and "2".
        QStringList positions;
        for (int i = 0; i < items.size(); ++i)
            positions.append(QString::number(i));
        group->SetItems(items);
        group->SetValues(positions);
    }
    // the field's case, except that an Id keeps the capitals it was made with
    if (!NVLayout::IsIdField(field) || NVFields::GetFieldCharCase(field) != ccNormal)
        setPublished(control, "CharCase",
                     QVariant::fromValue(TEditCharCase(NVFields::GetFieldCharCase(field))));
    // Comes last so that the handler can override what was set above. It runs again on each
    // arrangement, so it must bear being repeated.
    if (OnSetControlAttributes) OnSetControlAttributes(this, control, field);
}

// Reads the captions back from the controls, so it must run after the form's translation. "&Name"
// is stored as "Name", and an empty caption leaves the field's shown name alone.
void TNVXDBCustomMultiEdit::nameFieldsAsShown() {
    for (const QPointer<QWidget>& control : std::as_const(m_controlList)) {
        TField* field = isGroupBox(control) ? nullptr : FieldOf(control);
        if (!field) continue;
        QString caption;
        if (const auto* checkBox = qobject_cast<const TNVXCheckBox*>(control.data()))
            caption = checkBox->text();
        else if (const auto* owner = dynamic_cast<const TNVXBoundLabelOwner*>(control.data()))
            caption = owner->BoundCaption();
        // a caption's shortcut mark is no part of the name
        caption = caption.remove(u'&').trimmed();
        if (!caption.isEmpty()) field->SetShownCaption(caption);
    }
}

// Measures the control as it stands, so captions and attributes must be set before the call; the
// label and check box widths would otherwise be those of the old text.
TArrangeItem TNVXDBCustomMultiEdit::arrangeItemFor(QWidget* control, int columnPixels) const {
    TArrangeItem item;
    if (isGroupBox(control)) {
        item.GroupBox = true;
        // The height of one text line in the box's font keeps the first control clear of the
        // title.
        item.GroupOffset = QFontMetrics(control->font()).height();
        return item;
    }
    TField* field = FieldOf(control);
    // A control whose field is not found still counts as visible and goes with the default sizes
    // of TArrangeItem.
    item.Visible = !field || field->Visible();
    if (!field) return item;
    item.Line = lineOf(field);
    NVLayout::GetDefaultFieldSize(field, item.DefaultWidth, item.DefaultHeight);
    const TNVXEditControlClass kind = classOf(control);
    // a combo box shows its items, which may be longer than what the field stores
    if (auto* combo = qobject_cast<const QComboBox*>(control); combo) {
        const QFontMetrics metrics(combo->font());
        // Pixels are rounded up to whole columns: an item 95 pixels wide at 10 pixels a column
        // needs 10. The widest item counts, and an empty list leaves the field's default width.
        for (int i = 0; i < combo->count(); ++i)
            item.DefaultWidth =
                qMax(item.DefaultWidth,
                     (metrics.horizontalAdvance(combo->itemText(i)) + columnPixels - 1) / columnPixels);
    }
    item.CheckBox = kind == eccCheckBox;
    if (item.CheckBox) item.CheckBoxPixels = control->sizeHint().width();
    // These kinds get three extra columns in Arrange; ButtonEdit below marks the one kind that can
    // also be collapsed to its button.
    item.HasButton =
        kind == eccButtonEdit || kind == eccComboBox || kind == eccLookupComboBox || kind == eccNumberBox;
    item.ButtonEdit = kind == eccButtonEdit;
    item.ReferenceButtons = kind == eccReferenceButtons;
    // In the horizontal layout these fields start a new line even if there is room left.
    item.BreaksLine = NVLayout::IsLargeField(field) || NVFields::IsReferenceField(field);
    if (auto* owner = dynamic_cast<TNVXBoundLabelOwner*>(control); owner && owner->BoundLabel()) {
        const int pixels = QFontMetrics(owner->BoundLabel()->font()).horizontalAdvance(owner->BoundCaption());
        item.LabelColumns = (pixels + columnPixels - 1) / columnPixels;
    }
    return item;
}

void TNVXDBCustomMultiEdit::ArrangeControls() {
    // The early return comes before BeforeArrangeControls, so that handler and
    // AfterArrangeControls do not fire for an arrangement that does not take place.
    if (UpdatingControls() || m_destroying || !DataSet()) return;
    if (BeforeArrangeControls) BeforeArrangeControls(this);
    m_editAreaWidth = 0;
    m_editAreaHeight = 0;
    // Raised while widgets are moved and handlers run: setters called from a handler store their
    // value without starting a nested arrangement, and resizeEvent stays out as well.
    SetUpdatingControls(true);
    setUpdatesEnabled(false);
    // Needed on both ways out; an exception that left updates disabled would freeze the panel's
    // picture.
    const auto finish = [this] {
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
        SetUpdatingControls(false);
        setUpdatesEnabled(true);
        m_arrangedSize = size();
    };
    try {
        TArrangeMetrics metrics;
        metrics.ColumnPixels = ColumnPixels();
        metrics.RowPixels = RowPixels();
        metrics.Margin = m_margin;
        metrics.InnerMargin = m_innerMargin;
        metrics.VertPixelSpacing = m_vertPixelSpacing;
        metrics.MinOffsetWidth = m_minOffsetWidth;
        metrics.MaxEditControlWidth = m_maxEditControlWidth;
        metrics.DisplayCaptions = m_displayCaptions;
        metrics.Layout = m_layout;
        // the room without scroll bars, known before the panel is first shown
        metrics.PanelWidth = maximumViewportSize().width();
        metrics.PanelHeight = maximumViewportSize().height();
        const QColor textColor = NVXTypes::IsCustomStyleActive() ? palette().color(QPalette::Text) : QColor();

        std::vector<TArrangeItem> items;
        items.reserve(size_t(m_controlList.size()));
        // Hidden controls and group boxes get an item too, so items, places and m_controlList
        // share their indexes.
        for (const QPointer<QWidget>& control : std::as_const(m_controlList)) {
            if (!isGroupBox(control)) {
                if (TField* field = FieldOf(control)) {
                    setCaption(control, field, lineOf(field), metrics.ColumnPixels);
                    setControlAttributes(control, textColor);
                }
            }
            items.push_back(arrangeItemFor(control, metrics.ColumnPixels));
        }
        // From here on the sizes are fixed; a later change of caption is handled by
        // fitCaptionColumns, which widens and shifts but does not arrange again.
        const TArrangement arrangement = Arrange(metrics, items);
        for (int i = 0; i < m_controlList.size(); ++i) {
            QWidget* control = m_controlList.at(i);
            const TArrangePlace& place = arrangement.Places[size_t(i)];
            if (!place.Visible) {
                control->hide();
                continue;
            }
            if (auto* checkBox = qobject_cast<TNVXCheckBox*>(control)) {
                // A check box that sizes itself takes just the corner of its place; giving it the
                // column-rounded bounds would undo its own width.
                checkBox->SetAutoSize(place.AutoSize);
                if (place.AutoSize) {
                    checkBox->move(place.Bounds.topLeft());
                    checkBox->AdjustBounds();
                    checkBox->show();
                    continue;
                }
            }
            // Set on every pass, so an edit that was collapsed opens again when its layout width
            // grows.
            if (auto* edit = qobject_cast<TNVXDBButtonEdit*>(control)) edit->SetCollapsed(place.Collapsed);
            control->setGeometry(place.Bounds);
            control->show();
        }
        m_editAreaWidth = arrangement.EditAreaWidth;
        m_editAreaHeight = arrangement.EditAreaHeight;
        // At least as large as the panel, so that clicks and the context menu also work beside the
        // controls.
        Canvas()->resize(qMax(EditAreaWidth(), metrics.PanelWidth),
                         qMax(EditAreaHeight(), metrics.PanelHeight));
        // the captions come from the layout again: the form's translation of them is applied again,
        // and a check box that sizes itself fits its translated caption
        if (TFormTranslator* translator = TFormTranslator::Of(this)) {
            translator->TranslatePart(this);
            for (TNVXCheckBox* checkBox : Canvas()->findChildren<TNVXCheckBox*>())
                checkBox->AdjustBounds();
        }
        // The order counts: translate, store the shown names, make room for longer captions, then
        // tell the handler, which thus sees the final places.
        nameFieldsAsShown();
        fitCaptionColumns();
        if (AfterArrangeControls) AfterArrangeControls(this);
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

// --- data link --------------------------------------------------------------------------------------

void TNVXDBCustomMultiEdit::LayoutChanged() {
    ArrangeControls();
}

void TNVXDBCustomMultiEdit::ActiveChanged(bool active) {
    TDataSet* dataSet = DataSet();
    // Without a dataset the custom lines go as well, since they name the fields of the old one.
    if (!dataSet) {
        ClearLayoutAndControls();
        return;
    }
    // A dataset that is closed but still has its fields keeps its controls, which spares making
    // them again when it is reopened.
    if (!UpdatingControls()) {
        if (active && m_controlList.isEmpty())
            CreateEditControls();
        else if (!active && dataSet->FieldCount() == 0)
            DestroyEditControls();
    }
    // Covers both cases: it arranges what exists, or makes a standard layout when the custom mode
    // has no lines yet.
    if (active) UpdateLayout();
}

// --- focus ------------------------------------------------------------------------------------------

namespace {

bool canFocus(const QWidget* control, bool tabStopRequired) {
    // Visibility is judged within the window, so a control can be chosen before the window itself
    // is shown.
    if (!control->isEnabled() || !control->isVisibleTo(control->window())) return false;
    // A composite control passes its focus on, so the policy of the widget that will receive it
    // decides.
    const Qt::FocusPolicy policy =
        control->focusProxy() ? control->focusProxy()->focusPolicy() : control->focusPolicy();
    return tabStopRequired ? (policy & Qt::TabFocus) != 0 : policy != Qt::NoFocus;
}

} // namespace

bool TNVXDBCustomMultiEdit::SetFocusByField(TField* field) {
    if (!field) return false;
    for (const QPointer<QWidget>& control : std::as_const(m_controlList)) {
        // A control that cannot take the focus is skipped and the search goes on, as another
        // control may show the same field. A false result tells SetSelectedField to keep its old
        // field.
        if (!control || isGroupBox(control) ||
            QString::compare(dataFieldOf(control), field->FieldName(), Qt::CaseInsensitive) != 0 ||
            !canFocus(control, false))
            continue;
        control->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

bool TNVXDBCustomMultiEdit::SetFocusByFieldName(const QString& fieldName) {
    const TDataSet* dataSet = DataSet();
    return dataSet && SetFocusByField(dataSet->FindField(fieldName));
}

// Starts at the given position, a negative one counting as 0, and does not wrap round to the
// start. With noTabStop, controls that take the focus by click alone are accepted too, as
// read-only ones do.
bool TNVXDBCustomMultiEdit::SetFocusEditControl(int firstControlPos, bool noTabStop) {
    for (int i = qMax(firstControlPos, 0); i < m_controlList.size(); ++i) {
        QWidget* control = GetEditControl(i);
        if (!control || !canFocus(control, !noTabStop)) continue;
        control->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

void TNVXDBCustomMultiEdit::focusChanged(QWidget* /*old*/, QWidget* now) {
    // a drop-down list or a dialog of a control takes the focus for a while: that is no exit
    if (m_destroying || !now || now->window() != window()) return;
    QWidget* control = controlContaining(now);
    // Moves inside one composite control end here, so they do not count as exit and enter.
    if (control == m_focusedControl) return;
    QPointer<QWidget> previous = m_focusedControl;
    // Stored before the handlers run: if one of them moves the focus, the nested call compares
    // with the right control.
    m_focusedControl = control;
    // Exit is reported before enter. Focus that moves to a part of the panel without a control
    // gives an exit alone.
    NVXGuard::Run([&] {
        if (previous && OnControlExit && reportsFocus(classOf(previous)))
            OnControlExit(previous, FieldOf(previous));
        if (control && OnControlEnter && reportsFocus(classOf(control)))
            OnControlEnter(control, FieldOf(control));
    });
}

// --- user input -------------------------------------------------------------------------------------

void TNVXDBCustomMultiEdit::FitCaptions() {
    // AfterArrangeControls is repeated just when something really moved or grew, so showing a
    // panel that already fits stays silent.
    if (fitCaptionColumns() && AfterArrangeControls) AfterArrangeControls(this);
}

// Makes room for captions wider than their fixed label, as after a translation. The first pass
// widens labels and notes the overflow per column, the second moves controls to the right. A
// repeated call finds the labels wide enough and changes nothing.
bool TNVXDBCustomMultiEdit::fitCaptionColumns() {
    // the controls of the panel itself (not those of a group box), by their left edge
    QList<QWidget*> controls;
    QMap<int, int> overflowAt;
    bool changed = false;
    for (const QPointer<QWidget>& pointer : std::as_const(m_controlList)) {
        QWidget* control = pointer.data();
        if (!control || control->isHidden() || control->parentWidget() != Canvas()) continue;
        controls << control;
        if (auto* checkBox = qobject_cast<TNVXCheckBox*>(control)) {
            if (checkBox->AutoSize() && checkBox->width() < checkBox->sizeHint().width()) {
                checkBox->AdjustBounds();
                changed = true;
            }
            continue;
        }
        const auto* owner = dynamic_cast<const TNVXBoundLabelOwner*>(control);
        TNVXBoundLabel* label = owner ? owner->BoundLabel() : nullptr;
        // Takes labels to the left of their control with a fixed width. The range test relies on
        // the left positions standing together, from lpLeftTop to lpLeftBottom.
        if (!label || label->isHidden() || label->AutoSize() || label->LabelPosition() < lpLeftTop ||
            label->LabelPosition() > lpLeftBottom)
            continue;
        const int needed = label->sizeHint().width();
        if (needed <= label->width()) continue;
        // Controls with the same left edge form a column, and the widest overflow among them
        // counts, so the column stays aligned.
        overflowAt[control->x()] = qMax(overflowAt.value(control->x()), needed - label->width());
        label->resize(needed, label->height());
        changed = true;
    }
    // a column moves by its own want of room and by that of every column left of it
    QMap<int, int> shiftAt;
    // Overflows of 20 at x 100 and 15 at x 300 give shifts of 20 and 35: a control at 50 stays,
    // one at 200 moves by 20 and one at 300 by 35.
    int shift = 0;
    for (auto it = overflowAt.cbegin(); it != overflowAt.cend(); ++it)
        shiftAt[it.key()] = shift += it.value();
    int right = 0;
    for (QWidget* control : std::as_const(controls)) {
        // upperBound finds the first column beyond the control, so the entry before it holds the
        // shift that applies; with no such entry the control stays.
        auto column = shiftAt.upperBound(control->x());
        const int by = column == shiftAt.cbegin() ? 0 : std::prev(column).value();
        if (by > 0) control->move(control->x() + by, control->y());
        // Labels are placed again even for controls that stay, since a widened label must now
        // reach further left.
        if (const auto* owner = dynamic_cast<const TNVXBoundLabelOwner*>(control);
            owner && owner->BoundLabel())
            owner->BoundLabel()->AdjustBounds();
        right = qMax(right, control->geometry().right() + 1);
    }
    // The area grows here and does not shrink; the next full arrangement measures it afresh.
    if (right > m_editAreaWidth) {
        m_editAreaWidth = right;
        Canvas()->resize(qMax(EditAreaWidth(), Canvas()->width()), Canvas()->height());
        changed = true;
    }
    return changed;
}

void TNVXDBCustomMultiEdit::showEvent(QShowEvent* event) {
    TNVXDBMultiControls::showEvent(event);
    // the form's translation may have come after the arrangement
    NVXGuard::Run([this] { FitCaptions(); });
}

void TNVXDBCustomMultiEdit::resizeEvent(QResizeEvent* event) {
    TNVXDBMultiControls::resizeEvent(event);
    if (UpdatingControls()) return;
    // Where these layouts wrap depends on the panel's size, so a resize moves the controls.
    if (m_layout == meHorizontal || m_layout == meVertical) {
        NVXGuard::Run([this] { ArrangeControls(); });
        return;
    }
    // The fields keep their places; the canvas follows the panel down to the room they take, so that a
    // narrower panel that still holds them shows no scroll bar.
    if (m_editAreaWidth > 0)
        Canvas()->resize(qMax(EditAreaWidth(), maximumViewportSize().width()), Canvas()->height());
}

void TNVXDBCustomMultiEdit::mousePressEvent(QMouseEvent* event) {
    TNVXDBMultiControls::mousePressEvent(event);
    NVXGuard::Run([this] { panelClicked(); });
}

void TNVXDBCustomMultiEdit::panelClicked() {
    // A control that already has the focus keeps it. Otherwise the first one that can take it gets
    // it, even if it is outside the tab order.
    if (!GetFocusedEditControl()) SetFocusEditControl(0, true);
    if (OnClick) OnClick(this);
}

bool TNVXDBCustomMultiEdit::eventFilter(QObject* watched, QEvent* event) {
    // a press on the canvas (between the controls) is a press on the panel
    if (watched == Canvas() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        NVXGuard::Run([this] { panelClicked(); });
        // The press ends here; passed on, it would climb to the panel's mousePressEvent and count
        // as a second click.
        return true;
    }
    return TNVXDBMultiControls::eventFilter(watched, event);
}

void TNVXDBCustomMultiEdit::keyPressEvent(QKeyEvent* event) {
    // only the panel's own Ctrl+Del: the edits keep theirs (delete the next word)
    if (hasFocus() && event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier) {
        // Accepted before the dialog opens, so the key is not handed on to the parent widget as
        // well.
        event->accept();
        NVXGuard::Run([this] { changeFieldsLayoutAt(mapToGlobal(QPoint(0, 0))); });
        return;
    }
    TNVXDBMultiControls::keyPressEvent(event);
}

void TNVXDBCustomMultiEdit::contextMenuEvent(QContextMenuEvent* event) {
    // childAt gives the innermost widget, so a click on a control inside a group box counts as
    // that control. Controls keep their own menus; the bare canvas and the box itself open the
    // layout menu.
    const QPoint canvasPos = Canvas()->mapFromGlobal(event->globalPos());
    QWidget* child = Canvas()->childAt(canvasPos);
    if (child && !qobject_cast<QGroupBox*>(child)) {
        event->ignore();
        return;
    }
    event->accept();
    m_layoutMenu->popup(event->globalPos());
}

QMenu* TNVXDBCustomMultiEdit::LayoutMenu() const {
    return m_layoutMenu;
}

void TNVXDBCustomMultiEdit::ChangeFieldsLayout() {
    changeFieldsLayoutAt(mapToGlobal(QPoint(0, 0)));
}

void TNVXDBCustomMultiEdit::changeFieldsLayoutAt(const QPoint& globalPos) {
    TDataSet* dataSet = DataSet();
    if (!dataSet) return;
    // A pending edit is posted first. If posting throws, the layout dialog does not open and the
    // record stays as it was.
    if (DB::IsEditMode(dataSet->State())) dataSet->Post();
    const bool wasActive = dataSet->Active();
    // A false result from the dialog ends the call with the controls untouched.
    if (!ExecuteLayoutCampi(dataSet, globalPos.x(), globalPos.y(), m_excludedFields)) return;
    // The dataset is reopened if it was active before and the dialog left it closed; one that was
    // closed from the start stays so.
    if (wasActive && !dataSet->Active()) dataSet->Open();
    // The set of fields may have changed, so the controls are made anew, and AfterLayoutChanged
    // fires when they are in place.
    CreateEditControls();
    if (AfterLayoutChanged) AfterLayoutChanged(this);
}
