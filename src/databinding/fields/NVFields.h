#pragma once

#include "core/NVGraphicUtils.h"
#include "core/NVStrUtils.h"
#include "persistence/library/NVVaultAttributes.h"
#include "platform/StringList.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldClasses.h"

#include <QString>
#include <QVariant>

#include <memory>

class TNVLayoutInfo;

// Which edit control the panels build for a library string field.
enum TExtFieldType {
    xftNormal,
    xftComboBox,
    xftColorBox,
    xftRadioGroup,
    xftImageLink,
    xftFileName,
    xftMultiValue,
    xftDirectory
};

// How a library memo field's text is edited and shown.
enum TExtMemoFieldType { mftText, mftHTML, mftRichText };

// What the values of a multi-value field are.
enum TMultiValueContentType { mcReference, mcDate, mcInteger, mcCurrency, mcFloat, mcString };

// The library's field classes: one per field class of the dataset layer, each keeping its platform
// behaviour and adding the edit metadata that panels, grids and the dictionary read to build, label,
// colour and check edit controls. Callers that hold any TField use the NVFields functions below and
// never test the classes themselves.

namespace NVFields::Detail {

// Runs the dataset's OnCalcFields for a changed data field whose dataset does not calculate by itself.
void CalcFieldsAfterChange(TField* field);
// The text a string field stores for text typed in: a combo box takes only its allowed values (and
// stores the list's spelling), a radio group only positions 0..last; upper case when asked.
// Raises the wrong-value database error for a refused text.
QString CheckedStringInput(const TField& field, TExtFieldType type, const TStringList* allowed,
                           bool onlyAllowed, TNVCharCase charCase, const QString& text);
// The database error "Value "%s" of field "%s" is wrong!" for the text and the field's label.
[[noreturn]] void RaiseWrongValue(const TField& field, const QString& text);
// The integer of a colour text: Null for a blank text, the colour of six hexadecimal digits, else the
// wrong-value error.
QVariant ColorFromText(const TField& field, const QString& text);
// The one-line display of a memo: at most 100 characters, line breaks as two blanks.
QString MemoDisplayText(const TField& field);
// The default display format of the numeric data type ("###0" for whole numbers, else "#,##0.00").
QString DefaultNumberFormat(TFieldType type);
// A null or unassigned value reads as the Null variant.
inline QVariant NullAsNullVariant(const QVariant& value) {
    return DB::IsNullValue(value) ? DB::NullValue() : value;
}

// What an emptied mask edit hands over, for every mask a date-time field is edited with.
bool IsBlankMaskText(const QString& text);

inline const QString ColorEditMask = QStringLiteral(">aaaaaa;1; ");
inline const QString ColorDisplayFormat = QStringLiteral("$#######0");

} // namespace NVFields::Detail

// The members every library field carries. Its captions read as the field's DisplayLabel until one
// of their own is given; a writer of field settings stores a caption only when its Is...Stored says
// so (one of its own that differs from the DisplayLabel).
template <class Base> class TNVFieldBase : public Base {
public:
    using Base::Base;

    QString EditCaption() const { return m_editCaption.isEmpty() ? this->DisplayLabel() : m_editCaption; }
    void SetEditCaption(const QString& value) { setCaptionText(m_editCaption, value); }
    bool IsEditCaptionStored() const { return isCaptionStored(m_editCaption); }
    QString ColumnTitle() const { return m_columnTitle.isEmpty() ? this->DisplayLabel() : m_columnTitle; }
    void SetColumnTitle(const QString& value) { setCaptionText(m_columnTitle, value); }
    bool IsColumnTitleStored() const { return isCaptionStored(m_columnTitle); }
    // The stored flag: a read-only field may still say it is editable (IsFieldEditable says no).
    bool Editable() const { return m_editable; }
    void SetEditable(bool value) { m_editable = value; }
    // Every change of a data field also runs the dataset's OnCalcFields while AutoCalcFields is off.
    bool CalcFieldsOnChange() const { return m_calcFieldsOnChange; }
    void SetCalcFieldsOnChange(bool value) { m_calcFieldsOnChange = value; }
    // Turning it on applies the class's default edit mask and display format.
    bool DefaultFormat() const { return m_defaultFormat; }
    void SetDefaultFormat(bool value) {
        if (value) ApplyDefaultFormat();
        m_defaultFormat = value;
    }

    void Change() override {
        Base::Change();
        if (m_calcFieldsOnChange) NVFields::Detail::CalcFieldsAfterChange(this);
    }

protected:
    // The default edit mask and display format of the class; none for most.
    virtual void ApplyDefaultFormat() {}

private:
    void setCaptionText(QString& member, const QString& value) {
        if (member == value) return;
        member = value;
        this->NotifyLayoutChange();
    }
    bool isCaptionStored(const QString& member) const {
        return !member.isEmpty() && member != this->DisplayLabel();
    }

    QString m_editCaption;
    QString m_columnTitle;
    bool m_editable = true;
    bool m_calcFieldsOnChange = false;
    bool m_defaultFormat = true;
};

// The numbers: text typed in may carry the locale's thousand separators.
template <class Base> class TNVNumberInput : public TNVFieldBase<Base> {
public:
    using TNVFieldBase<Base>::TNVFieldBase;

protected:
    QVariant ParseText(const QString& text) const override {
        return Base::ParseText(NVStrUtils::RemoveThousandSeparators(text));
    }
};

// Numbers shown with a default format from the start: "###0" for whole numbers, else "#,##0.00".
template <class Base> class TNVNumericKind : public TNVNumberInput<Base> {
public:
    explicit TNVNumericKind(QObject* parent) : TNVNumberInput<Base>(parent) {
        TNVNumericKind::ApplyDefaultFormat();
    }

protected:
    void ApplyDefaultFormat() override {
        this->SetDisplayFormat(NVFields::Detail::DefaultNumberFormat(this->DataType()));
    }
};

// Whole numbers that may hold a colour: then shown and typed as six hexadecimal digits RRGGBB.
template <class Base> class TNVColorIntKind : public TNVNumericKind<Base> {
public:
    explicit TNVColorIntKind(QObject* parent) : TNVNumericKind<Base>(parent) {}

    bool ForColor() const { return m_forColor; }
    // A change re-applies the default format when the field uses it.
    void SetForColor(bool value) {
        if (value == m_forColor) return;
        m_forColor = value;
        if (this->DefaultFormat()) ApplyDefaultFormat();
    }

protected:
    QVariant ParseText(const QString& text) const override {
        if (!m_forColor) return TNVNumericKind<Base>::ParseText(text);
        const QVariant color = NVFields::Detail::ColorFromText(*this, text);
        return DB::IsNullValue(color) ? color : this->Coerce(color);
    }
    QString GetText(bool displayText) const override {
        QString text = Base::GetText(displayText);
        if (!m_forColor || text.trimmed().isEmpty()) return text;
        return NVGraphicUtils::ColorToHex(TColor(this->AsLargeInt()));
    }
    void ApplyDefaultFormat() override {
        if (m_forColor) {
            this->SetEditMask(NVFields::Detail::ColorEditMask);
            this->SetDisplayFormat(NVFields::Detail::ColorDisplayFormat);
            return;
        }
        // the colour mask would refuse digits once the field holds plain numbers again
        if (this->EditMask() == NVFields::Detail::ColorEditMask) this->SetEditMask(QString());
        TNVNumericKind<Base>::ApplyDefaultFormat();
    }

private:
    bool m_forColor = false;
};

// The texts: an extended kind that picks the edit control, the values allowed with their descriptions,
// a file-dialog filter, a character case and what a reference or multi-value field holds.
template <class Base> class TNVStringKind : public TNVFieldBase<Base> {
public:
    using TNVFieldBase<Base>::TNVFieldBase;

    TExtFieldType ExtFieldType() const { return m_extFieldType; }
    void SetExtFieldType(TExtFieldType value) { m_extFieldType = value; }
    // Made on first use, in the order given; assigning copies the entries.
    TStringList* AllowedValues() const { return listOf(m_allowedValues); }
    void SetAllowedValues(const TStringList& values) { copyInto(*AllowedValues(), values); }
    TStringList* AllowedValueDescriptions() const { return listOf(m_allowedValueDescriptions); }
    void SetAllowedValueDescriptions(const TStringList& values) {
        copyInto(*AllowedValueDescriptions(), values);
    }
    bool OnlyAllowed() const { return m_onlyAllowed; }
    void SetOnlyAllowed(bool value) { m_onlyAllowed = value; }
    const QString& DialogFilter() const { return m_dialogFilter; }
    void SetDialogFilter(const QString& value) { m_dialogFilter = value; }
    TNVCharCase CharCase() const { return m_charCase; }
    void SetCharCase(TNVCharCase value) { m_charCase = value; }
    const QString& ReferenceClassName() const { return m_referenceClassName; }
    void SetReferenceClassName(const QString& value) { m_referenceClassName = value; }
    TMultiValueContentType MultiValueContentType() const { return m_multiValueContentType; }
    void SetMultiValueContentType(TMultiValueContentType value) { m_multiValueContentType = value; }

    // "1" as well as texts starting T or Y read as true, so a value written from a Boolean reads back.
    bool AsBoolean() const override { return this->AsString() == QStringLiteral("1") || Base::AsBoolean(); }

protected:
    // Every value given goes through the checks of typed text; a Boolean is written "1" or "0".
    QVariant Coerce(const QVariant& value) const override {
        QVariant v = value;
        if (v.typeId() == QMetaType::Bool) {
            v = QVariant(v.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
        } else if (v.typeId() != QMetaType::QString) {
            v = Base::Coerce(v);
            if (DB::IsNullValue(v)) return v;
        }
        const QString text = NVFields::Detail::CheckedStringInput(
            *this, m_extFieldType, m_allowedValues.get(), m_onlyAllowed, m_charCase, v.toString());
        return Base::Coerce(QVariant(text));
    }

private:
    static TStringList* listOf(std::unique_ptr<TStringList>& list) {
        if (!list) list = std::make_unique<TStringList>();
        return list.get();
    }
    static void copyInto(TStringList& target, const TStringList& source) {
        if (&target == &source) return;
        target.Clear();
        for (int i = 0; i < source.Count(); ++i)
            target.AddObject(source.Strings(i), source.Objects(i));
    }

    TExtFieldType m_extFieldType = xftNormal;
    mutable std::unique_ptr<TStringList> m_allowedValues;
    mutable std::unique_ptr<TStringList> m_allowedValueDescriptions;
    bool m_onlyAllowed = true;
    QString m_dialogFilter;
    TNVCharCase m_charCase = ccNormal;
    QString m_referenceClassName;
    TMultiValueContentType m_multiValueContentType = mcReference;
};

// The memos: an extended kind, upper casing on input and a one-line display text.
template <class Base> class TNVMemoKind : public TNVFieldBase<Base> {
public:
    using TNVFieldBase<Base>::TNVFieldBase;

    TExtMemoFieldType ExtMemoFieldType() const { return m_extMemoFieldType; }
    void SetExtMemoFieldType(TExtMemoFieldType value) { m_extMemoFieldType = value; }
    TNVCharCase CharCase() const { return m_charCase; }
    void SetCharCase(TNVCharCase value) { m_charCase = value; }

protected:
    QVariant Coerce(const QVariant& value) const override {
        if (m_charCase == ccUpperCase && value.typeId() == QMetaType::QString)
            return Base::Coerce(QVariant(value.toString().toUpper()));
        return Base::Coerce(value);
    }
    QString GetText(bool displayText) const override {
        return displayText ? NVFields::Detail::MemoDisplayText(*this) : Base::GetText(false);
    }
    QVariant GetAsVariant() const override {
        return NVFields::Detail::NullAsNullVariant(Base::GetAsVariant());
    }

private:
    TExtMemoFieldType m_extMemoFieldType = mftText;
    TNVCharCase m_charCase = ccNormal;
};

// The published members, by name, as panels and the dictionary find them.
#define NV_FIELD_CAPTION_PROPERTIES                                                                          \
    Q_PROPERTY(QString EditCaption READ EditCaption WRITE SetEditCaption)                                    \
    Q_PROPERTY(QString ColumnTitle READ ColumnTitle WRITE SetColumnTitle)                                    \
    Q_PROPERTY(bool Editable READ Editable WRITE SetEditable)
#define NV_FIELD_COMMON_PROPERTIES                                                                           \
    NV_FIELD_CAPTION_PROPERTIES                                                                              \
    Q_PROPERTY(bool CalcFieldsOnChange READ CalcFieldsOnChange WRITE SetCalcFieldsOnChange)                  \
    Q_PROPERTY(bool DefaultFormat READ DefaultFormat WRITE SetDefaultFormat)
#define NV_FIELD_STRING_PROPERTIES                                                                           \
    NV_FIELD_COMMON_PROPERTIES                                                                               \
    Q_PROPERTY(bool OnlyAllowed READ OnlyAllowed WRITE SetOnlyAllowed)                                       \
    Q_PROPERTY(QString DialogFilter READ DialogFilter WRITE SetDialogFilter)                                 \
    Q_PROPERTY(QString ReferenceClassName READ ReferenceClassName WRITE SetReferenceClassName)
#define NV_FIELD_COLOR_PROPERTIES                                                                            \
    NV_FIELD_COMMON_PROPERTIES                                                                               \
    Q_PROPERTY(bool ForColor READ ForColor WRITE SetForColor)

class TNVStringField : public TNVStringKind<TStringField> {
    Q_OBJECT
    NV_FIELD_STRING_PROPERTIES
public:
    explicit TNVStringField(QObject* parent = nullptr) : TNVStringKind(parent) {}
};

class TNVWideStringField : public TNVStringKind<TWideStringField> {
    Q_OBJECT
    NV_FIELD_STRING_PROPERTIES
public:
    explicit TNVWideStringField(QObject* parent = nullptr) : TNVStringKind(parent) {}
};

class TNVSmallintField : public TNVNumericKind<TSmallintField> {
    Q_OBJECT
    NV_FIELD_COMMON_PROPERTIES
public:
    explicit TNVSmallintField(QObject* parent = nullptr) : TNVNumericKind(parent) {}
};

class TNVIntegerField : public TNVColorIntKind<TIntegerField> {
    Q_OBJECT
    NV_FIELD_COLOR_PROPERTIES
public:
    explicit TNVIntegerField(QObject* parent = nullptr) : TNVColorIntKind(parent) {}
};

class TNVLargeIntField : public TNVColorIntKind<TLargeintField> {
    Q_OBJECT
    NV_FIELD_COLOR_PROPERTIES
public:
    explicit TNVLargeIntField(QObject* parent = nullptr) : TNVColorIntKind(parent) {}
};

class TNVLargeUIntField : public TNVNumericKind<TLargeUIntField> {
    Q_OBJECT
    NV_FIELD_COMMON_PROPERTIES
public:
    explicit TNVLargeUIntField(QObject* parent = nullptr) : TNVNumericKind(parent) {}
};

class TNVWordField : public TNVNumericKind<TWordField> {
    Q_OBJECT
    NV_FIELD_COMMON_PROPERTIES
public:
    explicit TNVWordField(QObject* parent = nullptr) : TNVNumericKind(parent) {}
};

class TNVAutoIncField : public TNVNumericKind<TAutoIncField> {
    Q_OBJECT
    NV_FIELD_COMMON_PROPERTIES
public:
    explicit TNVAutoIncField(QObject* parent = nullptr) : TNVNumericKind(parent) {}
};

// Shown as "1" or "0" (a grid's check column reads it so) unless OnGetText says otherwise.
class TNVBooleanField : public TNVFieldBase<TBooleanField> {
    Q_OBJECT
    NV_FIELD_COMMON_PROPERTIES
public:
    explicit TNVBooleanField(QObject* parent = nullptr) : TNVFieldBase(parent) {}

protected:
    QString GetText(bool displayText) const override;
};

class TNVFloatField : public TNVNumericKind<TFloatField> {
    Q_OBJECT
    NV_FIELD_COMMON_PROPERTIES
public:
    explicit TNVFloatField(QObject* parent = nullptr) : TNVNumericKind(parent) {}
};

class TNVCurrencyField : public TNVNumericKind<TCurrencyField> {
    Q_OBJECT
    NV_FIELD_COMMON_PROPERTIES
public:
    explicit TNVCurrencyField(QObject* parent = nullptr) : TNVNumericKind(parent) {}
};

class TNVBCDField : public TNVNumericKind<TBCDField> {
    Q_OBJECT
    NV_FIELD_COMMON_PROPERTIES
public:
    explicit TNVBCDField(QObject* parent = nullptr) : TNVNumericKind(parent) {}
};

// Captions and the editable flag only: no default format and no recalculation on change.
class TNVFMTBCDField : public TNVNumberInput<TFMTBCDField> {
    Q_OBJECT
    NV_FIELD_CAPTION_PROPERTIES
public:
    explicit TNVFMTBCDField(QObject* parent = nullptr) : TNVNumberInput(parent) {}
};

class TNVDateField : public TNVFieldBase<TDateField> {
    Q_OBJECT
    NV_FIELD_COMMON_PROPERTIES
public:
    explicit TNVDateField(QObject* parent = nullptr) : TNVFieldBase(parent) {}
};

class TNVTimeField : public TNVFieldBase<TTimeField> {
    Q_OBJECT
    NV_FIELD_COMMON_PROPERTIES
public:
    explicit TNVTimeField(QObject* parent = nullptr) : TNVFieldBase(parent) {}
};

// Date-times typed through masks: the text of an emptied mask clears the field. The default format,
// off at first, is the date mask with the locale's four-digit-year date; the display is 19 wide.
template <class Base> class TNVDateMaskKind : public TNVFieldBase<Base> {
public:
    explicit TNVDateMaskKind(QObject* parent) : TNVFieldBase<Base>(parent) {
        this->SetDefaultFormat(false);
        this->SetDisplayWidth(19);
    }

protected:
    QVariant ParseText(const QString& text) const override {
        if (NVFields::Detail::IsBlankMaskText(text)) return DB::NullValue();
        return Base::ParseText(text);
    }
    void ApplyDefaultFormat() override {
        this->SetEditMask(QStringLiteral("!99/99/9999;1; "));
        this->SetDisplayFormat(NVStrUtils::DateFormat4());
    }
};

// A zero time typed in is midnight of day 0; the edit text fits the hour-and-minute masks. A date shown
// in figures (a display format as "dd/mm/yyyy hh:nn") is typed as it is shown.
class TNVDateTimeField : public TNVDateMaskKind<TDateTimeField> {
    Q_OBJECT
    NV_FIELD_COMMON_PROPERTIES
public:
    explicit TNVDateTimeField(QObject* parent = nullptr) : TNVDateMaskKind(parent) {}

    // The layout of the edit text, in which a typed text is read: the display format when it writes
    // the date in figures and, under an edit mask, fills the mask's places; else empty, and the edit
    // text is the locale's.
    QString EditFormat() const;

protected:
    QVariant ParseText(const QString& text) const override;
    QString GetText(bool displayText) const override;
};

// The edit text is the display text while a display format is set.
class TNVSQLTimeStampField : public TNVDateMaskKind<TSQLTimeStampField> {
    Q_OBJECT
    NV_FIELD_COMMON_PROPERTIES
public:
    explicit TNVSQLTimeStampField(QObject* parent = nullptr) : TNVDateMaskKind(parent) {}

protected:
    QString GetText(bool displayText) const override;
};

class TNVBytesField : public TNVFieldBase<TBytesField> {
    Q_OBJECT
    NV_FIELD_COMMON_PROPERTIES
public:
    explicit TNVBytesField(QObject* parent = nullptr) : TNVFieldBase(parent) {}
};

class TNVVarBytesField : public TNVFieldBase<TVarBytesField> {
    Q_OBJECT
    NV_FIELD_COMMON_PROPERTIES
public:
    explicit TNVVarBytesField(QObject* parent = nullptr) : TNVFieldBase(parent) {}
};

class TNVGraphicField : public TNVFieldBase<TGraphicField> {
    Q_OBJECT
    NV_FIELD_COMMON_PROPERTIES
public:
    explicit TNVGraphicField(QObject* parent = nullptr) : TNVFieldBase(parent) {}
};

// A blob that holds a memo (its data type a memo type) shows the memo's one-line preview.
class TNVBlobField : public TNVFieldBase<TBlobField> {
    Q_OBJECT
    NV_FIELD_COMMON_PROPERTIES
public:
    explicit TNVBlobField(QObject* parent = nullptr) : TNVFieldBase(parent) {}

protected:
    QString GetText(bool displayText) const override;
    QVariant GetAsVariant() const override;
};

class TNVMemoField : public TNVMemoKind<TMemoField> {
    Q_OBJECT
    NV_FIELD_COMMON_PROPERTIES
public:
    explicit TNVMemoField(QObject* parent = nullptr) : TNVMemoKind(parent) {}
};

class TNVWideMemoField : public TNVMemoKind<TWideMemoField> {
    Q_OBJECT
    NV_FIELD_COMMON_PROPERTIES
public:
    explicit TNVWideMemoField(QObject* parent = nullptr) : TNVMemoKind(parent) {}
};

namespace NVFields {

// Makes the locale's short date format show four-digit years; the program calls it once at start-up.
void Initialize();

bool IsNVStringField(const TField* field);
TExtFieldType GetExtFieldType(const TField* field);
bool IsComboBoxField(const TField* field);
bool IsColorBoxField(const TField* field);
bool IsRadioGroupField(const TField* field);
bool IsImageLinkField(const TField* field);
bool IsFileNameField(const TField* field);
bool IsDirectoryField(const TField* field);
bool IsMultiValueField(const TField* field);
// mcString for fields other than the library's strings.
TMultiValueContentType GetMultiValueContentType(const TField* field);
// A field that refers to one other object: not a lookup, with key fields, not multi-valued.
bool IsReferenceField(const TField* field);
// A multi-valued field of references: not a lookup, with key fields.
bool IsMultiValueReferenceField(const TField* field);
TExtMemoFieldType GetExtMemoFieldType(const TField* field);
bool IsColorField(const TField* field);
// The lists of a library string field (made on first use); null for other fields.
TStringList* GetFieldAllowedValues(const TField* field);
TStringList* GetFieldAllowedValueDescriptions(const TField* field);
QString GetFieldDialogFilter(const TField* field);
void SetFieldDialogFilter(TField* field, const QString& value);
QString GetFieldReferenceClassName(const TField* field);
void SetFieldReferenceClassName(TField* field, const QString& value);
TNVCharCase GetFieldCharCase(const TField* field);
// False for null, calculated and read-only fields; else the published Editable (true without one).
bool IsFieldEditable(const TField* field);
void SetFieldEditable(TField* field, bool value);
// The caption of a field's edit control or column: the layout item's caption token names a published
// text of the field (the token itself is the caption when there is none or it is empty); without an
// item, the published propName, else the DisplayLabel. Empty for null.
QString GetFieldCaption(const TField* field, const TNVLayoutInfo* layoutInfo, const QString& propName);
// The field name up to its first "." (the whole name without one).
QString GetMasterFieldName(const TField* field);
// A one-line preview: every line break replaced, then at most maxLength characters, "..." after a cut.
QString GetMemoPreviewText(const TField* field, int maxLength, const QString& lineBreakReplacement);

} // namespace NVFields
