/*
 * Carries descriptions of classes and attributes from an external store to dataset fields, and
 * passes on requests for layouts and help contexts. The store is reached through resolver(), which
 * throws when none is assigned. For a dataset, each field's present state is read into a record,
 * the resolver fills in what it knows, and only the differences are written back to the field. One
 * process-wide pointer marks the default dictionary, which ForDataSetClass connects when it is
 * first needed. A change of folder or resolver disconnects before the new value is stored.
 */
#include "databinding/fields/NVDictionary.h"

#include "core/NVDbLib.h"
#include "databinding/fields/NVLayout.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/FieldClasses.h"

NV_DEFINE_MESSAGE_CATALOGUE(NVDictionary, NV_DICTIONARY_CATALOGUE)

namespace {

// The one default dictionary of the process; the main thread alone uses it.
TNVDictionary* defaultDictionary = nullptr;

// The folder part of a path, with its trailing separator ("\" accepted as one).
QString folderOf(const QString& path) {
    // "C:\dict\main.db" gives "C:/dict/", but "C:\dict" gives "C:/", so a folder must be passed
    // with its trailing separator. A name without any separator gives an empty folder.
    QString folder = path;
    folder.replace(u'\\', u'/');
    return folder.left(folder.lastIndexOf(u'/') + 1);
}

bool isDateTimeField(const TField* field) {
    return qobject_cast<const TDateTimeField*>(field) != nullptr;
}

bool isNumericField(const TField* field) {
    return qobject_cast<const TNumericField*>(field) != nullptr;
}

// Both values must have the same type T, or the call does not compile. A field that already
// matches is left alone, without a call to its setter.
template <class T> void setIfDifferent(T current, const T& wanted, auto setter) {
    if (current != wanted) setter(wanted);
}

// The members only the library's string fields carry.
template <class Kind> void applyStringKind(Kind& field, const TAttributeAndFieldProperties& p) {
    setIfDifferent(field.ExtFieldType(), p.ExtFieldType, [&](auto v) { field.SetExtFieldType(v); });
    setIfDifferent(field.MultiValueContentType(), p.MultiValueContentType,
                   [&](auto v) { field.SetMultiValueContentType(v); });
    setIfDifferent(field.OnlyAllowed(), p.OnlyAllowed, [&](auto v) { field.SetOnlyAllowed(v); });
}

template <class Kind> void applyMemoKind(Kind& field, const TAttributeAndFieldProperties& p) {
    setIfDifferent(field.ExtMemoFieldType(), p.ExtMemoFieldType,
                   [&](auto v) { field.SetExtMemoFieldType(v); });
}

// Applies the members of the field's kind: string, memo, date-time or number, the first that fits.
void applyKindProperties(TField* field, const TAttributeAndFieldProperties& p) {
    // Each match returns at once, so string and memo fields never reach the display format below.
    if (auto* s = qobject_cast<TNVStringField*>(field)) return applyStringKind(*s, p);
    if (auto* w = qobject_cast<TNVWideStringField*>(field)) return applyStringKind(*w, p);
    if (auto* m = qobject_cast<TNVMemoField*>(field)) return applyMemoKind(*m, p);
    if (auto* wm = qobject_cast<TNVWideMemoField*>(field)) return applyMemoKind(*wm, p);
    // Fields of other kinds have nothing more to apply.
    if (!isDateTimeField(field) && !isNumericField(field)) return;
    setIfDifferent(field->DisplayFormat(), p.DisplayFormat,
                   [&](const QString& v) { field->SetDisplayFormat(v); });
    // Integer fields get the colour flag on top of the display format already set above.
    if (auto* i = qobject_cast<TNVIntegerField*>(field))
        setIfDifferent(i->ForColor(), p.ForColor, [&](bool v) { i->SetForColor(v); });
}

} // namespace

TNVDictionary::TNVDictionary(QObject* parent) : QObject(parent) {}

TNVDictionary::~TNVDictionary() {
    // The default pointer does not own the dictionary, so it must not outlive it.
    if (defaultDictionary == this) defaultDictionary = nullptr;
}

TNVDictionary* TNVDictionary::GetDefaultDictionary() {
    return defaultDictionary;
}

void TNVDictionary::SetPathName(const QString& value) {
    const QString folder = folderOf(value);
    // Folders are compared, not the paths given: moving from "C:/dict/a.db" to "C:/dict/b.db"
    // keeps the connection.
    if (folder == m_pathName) return;
    Disconnect();
    m_pathName = folder;
}

void TNVDictionary::SetActive(bool value) {
    // The outcome of connecting is not reported here, so a caller that needs it reads Active()
    // afterwards. A missing resolver does throw when connecting.
    if (value)
        Connect(true);
    else
        Disconnect();
}

bool TNVDictionary::isDefault() const {
    return defaultDictionary == this;
}

void TNVDictionary::SetIsDefault(bool value) {
    // The pointer simply moves: a dictionary that was the default before stops being it without
    // being told.
    if (value)
        defaultDictionary = this;
    else if (defaultDictionary == this)
        defaultDictionary = nullptr;
}

void TNVDictionary::SetDictionaryResolver(TNVDictionaryResolver* value) {
    if (value == m_resolver) return;
    // Must come before m_resolver changes, because it is the old resolver that holds the
    // connection.
    Disconnect();
    // Without this the later destruction of the old resolver would clear the new one.
    disconnect(m_resolverWatch);
    m_resolver = value;
    // The direct connection makes the handler run inside the resolver's destruction, so the
    // dictionary does not go on looking active afterwards. With this dictionary as context, Qt
    // drops the connection when the dictionary goes first.
    if (value)
        m_resolverWatch = connect(
            value, &QObject::destroyed, this, [this] { resolverDestroyed(); }, Qt::DirectConnection);
}

void TNVDictionary::resolverDestroyed() {
    // the connection lived in the resolver: it is gone with it
    m_resolver = nullptr;
    // The destroyed signal comes from the QObject destructor, when the resolver's own overrides
    // are already gone. The state is therefore cleared here without calling Disconnect on it.
    m_active = false;
}

TNVDictionaryResolver& TNVDictionary::resolver() const {
    // The forwarding methods use the returned reference without a check of their own, so a null
    // resolver has to be stopped here.
    if (!m_resolver)
        throw EComponentError(
            Format(QStringLiteral("La proprietà \"%s\" del componente \"%s\" non è stata assegnata"),
                   {QStringLiteral("DictionaryResolver"), objectName()}));
    return *m_resolver;
}

bool TNVDictionary::Connect(bool cacheDictionaryClasses) {
    // The result replaces the old state, so a failed attempt to connect again leaves the
    // dictionary inactive.
    m_active = resolver().Connect(m_pathName, cacheDictionaryClasses);
    return m_active;
}

bool TNVDictionary::Disconnect() {
    // An inactive dictionary does not ask for the resolver at all. This lets SetPathName and
    // SetDictionaryResolver run before any resolver is assigned, and the answer is then true.
    if (m_active && resolver().Disconnect()) m_active = false;
    return !m_active;
}

int TNVDictionary::GetFieldsProperties(TDataSet* dataSet, const QString& className, TNameType nameType,
                                       bool fieldNameType) {
    // Fetched before the loop, so a missing resolver throws before any field has changed, even for
    // a dataset without fields.
    TNVDictionaryResolver& r = resolver();
    int known = 0;
    for (int i = 0; i < dataSet->FieldCount(); ++i) {
        TField* field = dataSet->Fields()[i];
        // Starting from the field's present values means that whatever the resolver leaves alone
        // is written back unchanged.
        TAttributeAndFieldProperties properties = InitAttributeAndFieldProperties(field);
        // A field the dictionary does not know is skipped untouched and not counted: with five
        // fields of which three are known, the answer is 3.
        if (!r.GetAttributeProperties(properties, className, field->FieldName(), nameType, fieldNameType, 0,
                                      0))
            continue;
        UpdateFieldProperties(field, properties);
        ++known;
    }
    return known;
}

TAttributeAndFieldProperties TNVDictionary::GetAttributeProperties(const QString& aClassName,
                                                                   const QString& aAttributeName) {
    // There is no field to start from here, so members the resolver does not fill keep the
    // defaults of the record.
    TAttributeAndFieldProperties properties;
    if (!resolver().GetAttributeProperties(properties, aClassName, aAttributeName, ntClassName, false, 0, 0))
        throw EComponentError(Format(NVDictionary::MsgAttributeNotFound(), {aAttributeName, aClassName}));
    return properties;
}

TAttributeAndFieldProperties TNVDictionary::InitAttributeAndFieldProperties(const TField* field) {
    TAttributeAndFieldProperties p;
    if (NVFields::IsNVStringField(field)) {
        p.ExtFieldType = NVFields::GetExtFieldType(field);
        p.MultiValueContentType = NVFields::GetMultiValueContentType(field);
        // Read by property name, so a field without such a property gives false.
        p.OnlyAllowed = field->property("OnlyAllowed").toBool();
    } else {
        // Asked of every field that is not a string field; applyKindProperties uses the answer
        // only for memo fields.
        p.ExtMemoFieldType = NVFields::GetExtMemoFieldType(field);
    }
    p.FieldName = field->FieldName();
    p.Origin = field->property("Origin").toString();
    p.EditCaption = NVDbLib::GetPublishedStrProp(field, QStringLiteral("EditCaption"));
    p.ColumnTitle = NVDbLib::GetPublishedStrProp(field, QStringLiteral("ColumnTitle"));
    // Only numbers have their edit format read; fields that are neither date-time nor number leave
    // both formats empty.
    if (isDateTimeField(field)) {
        p.DisplayFormat = field->DisplayFormat();
    } else if (isNumericField(field)) {
        p.DisplayFormat = field->DisplayFormat();
        p.EditFormat = field->EditFormat();
    }
    p.DisplayLabel = field->DisplayLabel();
    p.DisplayWidth = field->DisplayWidth();
    p.Editable = NVFields::IsFieldEditable(field);
    p.EditMask = field->EditMask();
    p.KeyFields = field->KeyFields();
    p.Required = field->Required();
    p.Visible = field->Visible();
    // read back so that a record taken from a colour field and applied again keeps it one
    p.ForColor = NVFields::IsColorField(field);
    return p;
}

void TNVDictionary::UpdateFieldProperties(TField* field, const TAttributeAndFieldProperties& p) {
    setIfDifferent(field->DisplayLabel(), p.DisplayLabel,
                   [&](const QString& v) { field->SetDisplayLabel(v); });
    // fields without these captions keep none
    const auto applyCaption = [field](const QString& name, const QString& wanted) {
        if (NVDbLib::GetPublishedStrProp(field, name) != wanted)
            NVDbLib::SetPublishedStrProp(field, name, wanted);
    };
    applyCaption(QStringLiteral("EditCaption"), p.EditCaption);
    applyCaption(QStringLiteral("ColumnTitle"), p.ColumnTitle);
    setIfDifferent(field->Visible(), p.Visible, [&](bool v) { field->SetVisible(v); });
    setIfDifferent(field->Required(), p.Required, [&](bool v) { field->SetRequired(v); });
    // key fields are part of the dataset's structure: they change only while it is closed
    if (!p.KeyFields.isEmpty() && !(field->DataSet() && field->DataSet()->Active()))
        setIfDifferent(field->KeyFields(), p.KeyFields, [&](const QString& v) { field->SetKeyFields(v); });
    if (NVFields::IsFieldEditable(field) != p.Editable) NVFields::SetFieldEditable(field, p.Editable);
    setIfDifferent(field->DisplayWidth(), p.DisplayWidth, [&](int v) { field->SetDisplayWidth(v); });
    setIfDifferent(field->EditMask(), p.EditMask, [&](const QString& v) { field->SetEditMask(v); });
    applyKindProperties(field, p);
    // Setting an undeclared property on a QObject would add it. The comparison avoids that when
    // the field has no origin and the record's is empty.
    if (field->property("Origin").toString() != p.Origin) field->setProperty("Origin", p.Origin);
}

TNVDictionary* TNVDictionary::ForDataSetClass(const QObject* dataSet, QString& className) {
    TNVDictionary* dictionary = GetDefaultDictionary();
    if (!dictionary) return nullptr;
    // Connects on first use, with the dictionary's classes cached; without a resolver this throws
    // instead of returning null.
    if (!dictionary->Active()) dictionary->SetActive(true);
    className = NVDbLib::GetPublishedStrProp(dataSet, QStringLiteral("NVClassName"));
    // className is adjusted in place and has been overwritten even when the answer is null; only a
    // missing default dictionary leaves it as it was.
    return dictionary->AdjustClassName(className) ? dictionary : nullptr;
}

QString TNVDictionary::GetCodiceLayoutElencoStd(const QString& className) {
    // The class "Order" has the grid layout code "Order_E" and, from the method below, the edit
    // panel code "Order_M".
    return className + QStringLiteral("_E");
}

QString TNVDictionary::GetCodiceLayoutMappaStd(const QString& className) {
    return className + QStringLiteral("_M");
}

bool TNVDictionary::GetStandardLayout(const QString& className, const QString& codiceLayout,
                                      TNVCustomLayout& dictLayout) {
    // Fetched before the clearing, so a missing resolver throws with the caller's layout still
    // intact.
    TNVDictionaryResolver& r = resolver();
    dictLayout.Clear();
    return r.GetStandardLayout(className, codiceLayout, dictLayout);
}

void TNVDictionary::SaveStandardLayout(const QString& className, const QString& codiceLayout,
                                       const TNVCustomLayout& dictLayout, const QString& layoutObj) {
    // Like the calls below, this goes straight to the resolver without testing Active, so
    // connecting first is left to the caller.
    resolver().SaveStandardLayout(className, codiceLayout, dictLayout, layoutObj);
}

int TNVDictionary::GetHelpContext(const QString& className, const QString& propertyName) {
    return resolver().GetHelpContext(className, propertyName);
}

bool TNVDictionary::AdjustClassName(QString& className) {
    return resolver().AdjustClassName(className);
}

void TNVDictionary::CheckPath() {
    resolver().CheckPath();
}

QObject* TNVDictionary::GetConnectionObject() {
    return resolver().GetConnectionObject();
}

void TNVDictionary::ComputeDictClasses(const TDictionaryClassEvent& handler) {
    resolver().ComputeDictClasses(handler);
}

void TNVDictionary::GetDictClasses(TStringList& classList) {
    // Unlike GetStandardLayout, nothing is cleared first: what becomes of entries already in the
    // list is up to the resolver.
    resolver().GetDictClasses(classList);
}
