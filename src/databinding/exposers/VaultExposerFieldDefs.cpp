// TVaultCustomExposer: the field definitions an exposer without declared fields derives from the
// published properties of its record class, and the fields made from them.
#include "databinding/exposers/VaultExposer.h"

#include "databinding/exposers/VaultExposerMetadata.h"
#include "persistence/metadata/VaultMetadata.h"
#include "persistence/object/VaultObject.h"
#include "platform/db/FieldClasses.h"

#include <QScopeGuard>
#include <QSet>

#include <algorithm>

namespace {

// The length of a text column whose attribute metadata gives no size.
constexpr int kDefaultStringSize = 255;
// Affects only how wide a text field is shown, not how much it holds.
constexpr int kDefaultStringWidth = 12;
constexpr int kCurrencyPrecision = 18;
constexpr int kIdSize = 32;

// Columns that hold an object, Self among them, are defined as ftLargeint. Int64 properties get no
// definition, so in derived definitions the type marks object columns alone.
bool isClassField(TFieldType type) {
    return type == ftLargeint;
}

} // namespace

// One expansion of a class into definitions: the definitions made so far and the class-and-property
// pairs being expanded on the way down, so that properties referring back to each other end.
struct TVaultCustomExposer::DefsContext {
    std::vector<TFieldDef> defs;
    // Holds a key only while that property is being expanded, so it describes the current chain
    // and not everything seen so far.
    QSet<QString> guard;
    // Ignores case, so "Name" and "NAME" count as one column.
    bool Has(const QString& name) const {
        return std::any_of(defs.begin(), defs.end(), [&name](const TFieldDef& def) {
            return def.Name.compare(name, Qt::CaseInsensitive) == 0;
        });
    }
};

void TVaultCustomExposer::InternalInitFieldDefs() {
    FieldDefs().Clear();
    if (Fields().Count() > 0) {
        // the declared fields describe the columns
        for (const auto& field : Fields()) {
            // Calculated and other fields that are not data have no column in the record.
            if (field->FieldKind() != fkData) continue;
            // an Id is at least as long as the ones the objects generate, never cut in a record
            const bool text = field->DataType() == ftString || field->DataType() == ftWideString;
            // A declared Id of size 20 is widened to 32, while one of size 40 stays as it is.
            if (text && field->FieldName().compare(u"Id", Qt::CaseInsensitive) == 0 &&
                field->Size() < kIdSize)
                field->SetSize(kIdSize);
            TFieldDef& def =
                FieldDefs().Add(field->FieldName(), field->DataType(), field->Size(), field->Required());
            if (field->ReadOnly()) def.Attributes |= faReadonly;
        }
        return;
    }
    DefsContext context;
    // Added before the properties, so it is the first column unless the definitions are sorted.
    if (m_fieldOptions.testFlag(foObjects)) AddFieldDef(context, QStringLiteral("Self"), ftLargeint, 0, {});
    AddClassFieldDefs(context, ObjectClass(), QString());
    // Without sorting the columns keep the order in which the class lists its properties, with
    // those of a nested object right after it.
    if (SortsFieldDefs())
        std::stable_sort(context.defs.begin(), context.defs.end(),
                         [](const TFieldDef& a, const TFieldDef& b) {
                             return a.Name.compare(b.Name, Qt::CaseInsensitive) < 0;
                         });
    // Add creates the entry, and the assignment then copies the whole definition, because
    // precision and attributes are not among the arguments of Add.
    for (const TFieldDef& def : context.defs)
        FieldDefs().Add(def.Name, def.DataType, def.Size, def.Required) = def;
}

void TVaultCustomExposer::AddClassFieldDefs(DefsContext& context, const ClassInfo* cls,
                                            const QString& prefix) {
    if (!cls) return;
    const std::vector<const PropertyInfo*> properties = cls->AllProperties();
    // The prefix "Address" becomes "Address.", so the property City gets the path "Address.City";
    // at the top level names stay bare.
    const QString working = prefix.isEmpty() ? QString() : prefix + u'.';
    for (const PropertyInfo* property : properties) {
        if (property->kind != PropertyKind::Object) {
            AddPropertyFieldDef(context, *property, working);
            continue;
        }
        // The key names the class and the property, the path names the way there. If Person has a
        // property Spouse that is again a Person, "Spouse" and "Spouse.Spouse" are different paths
        // with the same key, and that is how the repetition is noticed.
        const QString key = cls->Name() + u'.' + property->name;
        const QString path = working + property->name;
        // A handler that answers true leaves out the property together with everything below it.
        if (DoAddClassFieldDef(path)) continue;
        if (context.guard.contains(key)) {
            // met again further down the same chain: only when asked for by name
            if (IncludeCheck(path, false)) AddPropertyFieldDef(context, *property, working);
            continue;
        }
        context.guard.insert(key);
        // The key is removed once its branch is done, so two properties of the same class, say
        // Home and Work, are both expanded in full.
        const auto leave = qScopeGuard([&context, key] { context.guard.remove(key); });
        AddPropertyFieldDef(context, *property, working);
    }
    // The parts and references of a persistent class become nested datasets. An exposer that is
    // itself nested adds them only with foRecurseNesting, which keeps the nesting from going on by
    // itself.
    if (!properties.empty() && cls->InheritsFrom(&TVaultObject::StaticClassInfo()) &&
        (!DataSetField() || m_fieldOptions.testFlag(foRecurseNesting))) {
        const TVaultAttributeMap* map = TVaultObject::MetadataOf(*cls)->MemberMap();
        for (int i = 0; i < map->Count(); ++i) {
            const TVaultAttributeMetadata* attribute = map->Items(i);
            if (attribute->AttributeType() == atParts || attribute->AttributeType() == atReferences)
                AddFieldDef(context, working + attribute->Name(), ftDataSet, 0, {});
        }
    }
}

void TVaultCustomExposer::AddPropertyFieldDef(DefsContext& context, const PropertyInfo& property,
                                              const QString& workingPrefix) {
    const QString name = workingPrefix + property.name;
    const TFieldAttributes attributes =
        property.IsReadOnly() ? TFieldAttributes(faReadonly) : TFieldAttributes();
    const TFieldType text = UseUnicode() ? ftWideString : ftString;
    TVaultAttributeMetadata* metadata = nullptr;
    // Looks the metadata up only for the kinds that need it, and also sets the variable above,
    // which the Boolean and Enumeration case tests after the call.
    auto metadataType = [&]() {
        metadata = MetadataOf(name);
        return metadata ? metadata->AttributeType() : atUnknown;
    };
    TFieldType type = ftUnknown;
    switch (property.kind) {
    case PropertyKind::Integer:
        type = ftInteger;
        break;
    case PropertyKind::Boolean:
    case PropertyKind::Enumeration: {
        // The attribute type decides before the property kind. An attribute of another type gives
        // text; with no metadata a Boolean property gives ftBoolean and an enumeration gives text.
        const TVaultAttributeType kind = metadataType();
        if (kind == atBoolean)
            type = ftBoolean;
        else if (kind == atEnum)
            type = ftInteger;
        else if (metadata)
            type = text;
        else
            type = property.kind == PropertyKind::Boolean ? ftBoolean : text;
        break;
    }
    case PropertyKind::DateTime: {
        const TVaultAttributeType kind = metadataType();
        // Without metadata, or with any other attribute type, both date and time are kept.
        type = kind == atDate ? ftDate : kind == atTime ? ftTime : ftDateTime;
        break;
    }
    case PropertyKind::Float:
        type = ftFloat;
        break;
    case PropertyKind::Currency:
        type = ftBCD;
        break;
    case PropertyKind::String: {
        const TVaultAttributeType kind = metadataType();
        // Blob, memo and graphic attributes are published as string properties too, so only the
        // metadata can tell them from plain text.
        type = kind == atBlob      ? ftBlob
               : kind == atMemo    ? (UseUnicode() ? ftWideMemo : ftMemo)
               : kind == atGraphic ? ftGraphic
                                   : text;
        break;
    }
    case PropertyKind::Object:
        // The two options are independent: foObjects gives a column for the object itself,
        // foThorough the columns of its properties. The second calls back into AddClassFieldDefs
        // with this path as the prefix; the guard set there ends cycles.
        if (m_fieldOptions.testFlag(foObjects)) AddFieldDef(context, name, ftLargeint, 0, attributes);
        if (m_fieldOptions.testFlag(foThorough) && property.objectClass)
            AddClassFieldDefs(context, property.objectClass(), name);
        return;
    case PropertyKind::Int64:
        // no field type holds it as the exposer's records do
        return;
    }
    // Size 0 is only a start: InitFieldDef sets the real size for text types.
    AddFieldDef(context, name, type, 0, attributes);
}

void TVaultCustomExposer::AddFieldDef(DefsContext& context, const QString& name, TFieldType type, int size,
                                      TFieldAttributes attributes) {
    // The first definition of a name wins. The include check comes first, so a handler is asked
    // about a repeated name as well.
    if (!IncludeCheck(name, true) || context.Has(name)) return;
    TFieldDef def(name, type, size);
    if (type == ftBCD) def.Precision = kCurrencyPrecision;
    def.Attributes = attributes;
    // Called after precision and attributes are set, so an OnInitFieldDef handler receives the
    // definition filled in.
    InitFieldDef(def);
    context.defs.push_back(std::move(def));
}

bool TVaultCustomExposer::IncludeCheck(const QString& name, bool defaultAnswer) {
    bool include = defaultAnswer;
    // With declared fields the default answer no longer counts: a name is included exactly when
    // such a field exists. The handler comes last and can overrule both.
    if (Fields().Count() > 0 && !DefaultFields()) include = FindField(name) != nullptr;
    DoIncludeField(name, include);
    return include;
}

void TVaultCustomExposer::DoIncludeField(const QString& fieldName, bool& include) {
    if (OnIncludeField) OnIncludeField(this, fieldName, include);
}

bool TVaultCustomExposer::DoAddClassFieldDef(const QString& fieldName) {
    // Without a handler the property is expanded as usual.
    bool breakProcess = false;
    if (OnAddClassFieldDef) OnAddClassFieldDef(fieldName, breakProcess);
    return breakProcess;
}

// Follows the path from the record class of the exposer. Null means no class or no metadata, so
// callers have to test the result.
TVaultAttributeMetadata* TVaultCustomExposer::MetadataOf(const QString& path) {
    const ClassInfo* cls = ObjectClass();
    return cls ? VaultExposerMetadata::PathMetadata(*cls, path) : nullptr;
}

void TVaultCustomExposer::InitFieldDef(TFieldDef& fieldDef) {
    if (fieldDef.DataType == ftString || fieldDef.DataType == ftWideString) {
        const TVaultAttributeMetadata* metadata = MetadataOf(fieldDef.Name);
        // Metadata with size 40 gives 40; no metadata or a size of 0 gives 255. The size passed in
        // earlier is replaced either way.
        fieldDef.Size = metadata && metadata->Size() > 0 ? metadata->Size() : kDefaultStringSize;
    }
    if (OnInitFieldDef) OnInitFieldDef(this, fieldDef);
}

void TVaultCustomExposer::CreateFields() {
    TDataSet::CreateFields();
    const ClassInfo* cls = ObjectClass();
    if (cls && cls->InheritsFrom(&TVaultObject::StaticClassInfo())) {
        TField* id = FindField(QStringLiteral("Id"));
        TField* classId = FindField(QStringLiteral("ClassId"));
        // Id and ClassId together identify a record. The flag is added to those already set, and a
        // missing field is passed over.
        for (TField* key : {id, classId})
            if (key) key->SetProviderFlags(key->ProviderFlags() | pfInKey);
        // If either of the two is missing, the indexed attributes of the record class join the
        // key. Paths with a dot belong to nested objects, and blob and object columns are left out
        // as well.
        if (!id || !classId) {
            for (const auto& field : Fields()) {
                if (field->FieldName().contains(u'.') || field->IsBlob() || isClassField(field->DataType()))
                    continue;
                const TVaultAttributeMetadata* metadata = MetadataOf(field->FieldName());
                if (metadata && metadata->IsIndexed())
                    field->SetProviderFlags(field->ProviderFlags() | pfInKey);
            }
        }
    }
    // Comes after the key flags, so an OnInitField handler finds them already set.
    for (const auto& field : Fields())
        InitField(field.get());
}

void TVaultCustomExposer::InitField(TField* field) {
    const TVaultAttributeMetadata* metadata = MetadataOf(field->FieldName());
    if (field->DataType() == ftString || field->DataType() == ftWideString)
        field->SetDisplayWidth(metadata && metadata->DisplayWidth() > 0 ? metadata->DisplayWidth()
                                                                        : kDefaultStringWidth);
    // Currency properties are the ones defined as ftBCD, so BCD fields are set to show as
    // currency.
    if (auto* bcd = qobject_cast<TBCDField*>(field)) bcd->SetCurrency(true);
    // An empty label in the metadata leaves the field's own label in place.
    if (metadata && !metadata->DisplayLabel().isEmpty()) field->SetDisplayLabel(metadata->DisplayLabel());
    if (OnInitField) OnInitField(this, field);
}
