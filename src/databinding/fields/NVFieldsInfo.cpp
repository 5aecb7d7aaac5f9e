// The NVFields functions: the metadata of any field, with a neutral answer for fields that are not
// the library's, so that callers never test classes themselves.
#include "databinding/fields/NVFields.h"

#include "core/FixShortDateYear.h"
#include "core/NVDbLib.h"
#include "databinding/fields/NVLayout.h"

#include <QMetaProperty>

namespace {

// Calls fn with the library string field (of either kind) and answers its result; fallback for others.
template <class R, class Fn> R onStringField(const TField* field, R fallback, Fn fn) {
    // The cast drops const because the setters below share this helper with the getters.
    // qobject_cast yields null for a null field, so null takes the fallback as well.
    if (auto* s = qobject_cast<TNVStringField*>(const_cast<TField*>(field))) return fn(*s);
    if (auto* w = qobject_cast<TNVWideStringField*>(const_cast<TField*>(field))) return fn(*w);
    return fallback;
}

template <class R, class Fn> R onMemoField(const TField* field, R fallback, Fn fn) {
    if (auto* m = qobject_cast<const TNVMemoField*>(field)) return fn(*m);
    if (auto* w = qobject_cast<const TNVWideMemoField*>(field)) return fn(*w);
    return fallback;
}

// Looks the property up by name at run time. A missing property and one of another type than bool
// both give an invalid QMetaProperty, which the callers test with isValid.
QMetaProperty editableProperty(const TField* field) {
    const QMetaObject* meta = field->metaObject();
    const int index = meta->indexOfProperty("Editable");
    if (index < 0) return {};
    const QMetaProperty property = meta->property(index);
    return property.metaType().id() == QMetaType::Bool ? property : QMetaProperty();
}

bool isKeyedDataField(const TField* field) {
    return field && !field->Lookup() && !field->KeyFields().isEmpty();
}

} // namespace

namespace NVFields {

void Initialize() {
    FixShortDateYear();
}

bool IsNVStringField(const TField* field) {
    return onStringField(field, false, [](auto&) { return true; });
}

TExtFieldType GetExtFieldType(const TField* field) {
    // Null and foreign fields read as xftNormal, which makes each of the predicates below that
    // compare this result answer false for them.
    return onStringField(field, xftNormal, [](auto& f) { return f.ExtFieldType(); });
}

bool IsComboBoxField(const TField* field) {
    return GetExtFieldType(field) == xftComboBox;
}

bool IsColorBoxField(const TField* field) {
    return GetExtFieldType(field) == xftColorBox;
}

bool IsRadioGroupField(const TField* field) {
    return GetExtFieldType(field) == xftRadioGroup;
}

bool IsImageLinkField(const TField* field) {
    return GetExtFieldType(field) == xftImageLink;
}

bool IsFileNameField(const TField* field) {
    return GetExtFieldType(field) == xftFileName;
}

bool IsDirectoryField(const TField* field) {
    return GetExtFieldType(field) == xftDirectory;
}

bool IsMultiValueField(const TField* field) {
    return GetExtFieldType(field) == xftMultiValue;
}

TMultiValueContentType GetMultiValueContentType(const TField* field) {
    // mcString is also the answer for a field of another class, so it does not show that the field
    // is multi-value; IsMultiValueField decides that.
    return onStringField(field, mcString, [](auto& f) { return f.MultiValueContentType(); });
}

bool IsReferenceField(const TField* field) {
    // Excludes what IsMultiValueReferenceField accepts, so no field is both. A keyed multi-value
    // field whose content is not mcReference is neither.
    return isKeyedDataField(field) && !IsMultiValueField(field);
}

bool IsMultiValueReferenceField(const TField* field) {
    return isKeyedDataField(field) && IsMultiValueField(field) &&
           GetMultiValueContentType(field) == mcReference;
}

TExtMemoFieldType GetExtMemoFieldType(const TField* field) {
    return onMemoField(field, mftText, [](auto& f) { return f.ExtMemoFieldType(); });
}

bool IsColorField(const TField* field) {
    if (auto* i = qobject_cast<const TNVIntegerField*>(field)) return i->ForColor();
    if (auto* l = qobject_cast<const TNVLargeIntField*>(field)) return l->ForColor();
    return false;
}

TStringList* GetFieldAllowedValues(const TField* field) {
    // The cast gives R its pointer type; a bare nullptr would make it std::nullptr_t, to which the
    // list pointer does not convert. Callers must expect null.
    return onStringField(field, static_cast<TStringList*>(nullptr),
                         [](auto& f) { return f.AllowedValues(); });
}

TStringList* GetFieldAllowedValueDescriptions(const TField* field) {
    return onStringField(field, static_cast<TStringList*>(nullptr),
                         [](auto& f) { return f.AllowedValueDescriptions(); });
}

QString GetFieldDialogFilter(const TField* field) {
    return onStringField(field, QString(), [](auto& f) { return f.DialogFilter(); });
}

void SetFieldDialogFilter(TField* field, const QString& value) {
    // The 0 only gives the helper a value to return. Fields of other classes are left alone
    // without an error.
    onStringField(field, 0, [&](auto& f) {
        f.SetDialogFilter(value);
        return 0;
    });
}

QString GetFieldReferenceClassName(const TField* field) {
    return onStringField(field, QString(), [](auto& f) { return f.ReferenceClassName(); });
}

void SetFieldReferenceClassName(TField* field, const QString& value) {
    onStringField(field, 0, [&](auto& f) {
        f.SetReferenceClassName(value);
        return 0;
    });
}

TNVCharCase GetFieldCharCase(const TField* field) {
    // The memo answer serves as the fallback of the string lookup, so one call covers both
    // families and ccNormal remains for the rest.
    const TNVCharCase memoCase = onMemoField(field, ccNormal, [](auto& f) { return f.CharCase(); });
    return onStringField(field, memoCase, [](auto& f) { return f.CharCase(); });
}

bool IsFieldEditable(const TField* field) {
    if (!field || field->Calculated() || field->ReadOnly()) return false;
    const QMetaProperty property = editableProperty(field);
    // Without a bool Editable property a field counts as editable, provided it is neither
    // calculated nor read-only.
    return !property.isValid() || property.read(field).toBool();
}

void SetFieldEditable(TField* field, bool value) {
    if (!field) return;
    const QMetaProperty property = editableProperty(field);
    // A field without the property ignores the call. Writing true does not override Calculated or
    // ReadOnly, which IsFieldEditable tests first.
    if (property.isValid()) property.write(field, value);
}

QString GetFieldCaption(const TField* field, const TNVLayoutInfo* layoutInfo, const QString& propName) {
    if (!field) return {};
    if (layoutInfo) {
        // With a layout, propName plays no part: the caption is first tried as a property name,
        // and stands as literal text when that gives nothing.
        const QString value = NVDbLib::GetPublishedStrProp(field, layoutInfo->Caption);
        return value.isEmpty() ? layoutInfo->Caption : value;
    }
    const QString value = NVDbLib::GetPublishedStrProp(field, propName);
    return value.isEmpty() ? field->DisplayLabel() : value;
}

QString GetMasterFieldName(const TField* field) {
    if (!field) return {};
    const QString& name = field->FieldName();
    // "Customer.City.Name" gives "Customer", the part before the first dot.
    const qsizetype dot = name.indexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

QString GetMemoPreviewText(const TField* field, int maxLength, const QString& lineBreakReplacement) {
    if (!field) return {};
    // line breaks go first, so the cut never leaves half of one behind
    QString text = field->AsString();
    // The pair must go before the single characters, or each CR LF would put in the replacement
    // twice.
    text.replace(QStringLiteral("\r\n"), lineBreakReplacement);
    text.replace(u'\n', lineBreakReplacement);
    text.replace(u'\r', lineBreakReplacement);
    if (text.size() <= maxLength) return text;
    // The dots come on top of the limit: "abcdef" with 4 gives "abcd...", seven characters. A
    // negative limit cuts at 0.
    return text.left(qMax(maxLength, 0)) + QStringLiteral("...");
}

} // namespace NVFields
