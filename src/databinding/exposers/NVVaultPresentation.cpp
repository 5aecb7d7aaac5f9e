// What the library exposer and selector share: the include-field options, the library field classes,
// the include rule, dictionary attributes and captions, and field states from the object's attributes.
#include "databinding/exposers/NVVaultPresentation.h"

#include "core/NVCommonMessages.h"
#include "databinding/fields/NVDictionary.h"
#include "databinding/fields/NVFields.h"
#include "databinding/exposers/VaultExposerMetadata.h"
#include "persistence/library/NVVaultAttributes.h"
#include "persistence/library/NVVaultObject.h"
#include "persistence/library/NVVaultPersistence.h"
#include "persistence/metadata/VaultMetadata.h"
#include "persistence/object/VaultConnector.h"
#include "persistence/stream/VaultPropPaths.h"
#include "platform/Exceptions.h"
#include "platform/db/FieldClasses.h"

#include <QScopeGuard>

namespace {

// Makes typed fields for an exposer over library objects and keeps their captions, visibility,
// required and editable states in step with the dictionary and the current object.
// AfterFieldsCreated clears m_dictionaryAttrUpdated, hands the include settings to nested exposers
// and loads the dictionary; BeforeOpenFields loads it again only while that flag is clear.
// Posting, cancelling and scrolling re-read the attribute states through ExposerFieldsUpdate,
// provided RefreshLayoutList is not empty. A reference goes the other way: LookupReference turns
// the Id in a field into an object assigned to the current one.
bool sameText(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// "xxx_Description" for an extra data language xxx. The program keeps its data in one language, so
// it has no extra data languages and no name is one.
bool isTranslationDescription(const QString&) {
    return false;
}

// The sub-fields of an object that stay visible and that the default field list holds.
bool isShownSubField(const QString& subName) {
    // Callers pass what follows the first point of a field name: "Customer.Id" arrives as "Id" and
    // matches, while "Customer.Address.Id" arrives as "Address.Id" and does not.
    return sameText(subName, QStringLiteral("Id")) || sameText(subName, QStringLiteral("Description")) ||
           isTranslationDescription(subName);
}

// The persistent object a class-level question is put to: the current object when it is of that class,
// else a blank one made for the question (null when the class is not a library class).
class TClassQuestion {
public:
    TClassQuestion(const ClassInfo* cls, TObject* current, TVaultConnector* connector) {
        if (!cls || !cls->InheritsFrom(&TNVVaultObject::StaticClassInfo())) return;
        // The class must match exactly. A current object of a derived class is passed over and a
        // blank one of cls is made, so the answers come from the class that was asked about.
        if (current && &current->ClassType() == cls) {
            m_object = static_cast<TNVVaultObject*>(current);
            return;
        }
        // Without a connector the default one is used. When that is missing too, m_object stays
        // null and the question tests as false, which callers must check before using the arrow.
        if (!connector) connector = VaultDefaultConnector();
        if (!connector) return;
        m_made.reset(static_cast<TNVVaultObject*>(TVaultObject::Create(*cls, connector)));
        m_object = m_made.get();
    }
    TNVVaultObject* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    TNVVaultObject* m_object = nullptr;
    // Holds the blank object only. A borrowed current object is kept just in m_object, so it
    // outlives the question.
    TVaultPtr<TNVVaultObject> m_made;
};

// Gives the field the captions the class has for a name.
void applyCaptions(const TClassQuestion& object, TField* field, const QString& name) {
    if (!object) return;
    QString caption;
    object->GetAttributeCaption(name, caption);
    // An empty caption means the class has none for the name, and the field keeps the label it
    // had.
    if (!caption.isEmpty()) field->SetDisplayLabel(caption);
}

// The state of a library attribute as field settings; answers whether any layout-relevant one changed.
bool applyAttributeState(TField* field, TVaultAttribute* attribute, const QString& subName) {
    // A null attribute, or one without display settings, leaves the field alone and counts as no
    // change.
    const auto* display = dynamic_cast<const TNVAttributeDisplay*>(attribute);
    if (!display) return false;
    const bool wasRequired = field->Required();
    const int wasWidth = field->DisplayWidth();
    const bool wasVisible = field->Visible();
    const bool wasEditable = NVFields::IsFieldEditable(field);
    const bool idField = sameText(subName, QStringLiteral("Id"));
    // An empty subName means the field is the attribute itself. It and the Id sub-field take the
    // required, visible and editable states in both directions, but the width goes only to the
    // attribute's own field, and a DisplaySize of 0 keeps the present width.
    if (subName.isEmpty() || idField) {
        field->SetRequired(display->Required());
        if (!idField && display->DisplaySize() > 0) field->SetDisplayWidth(display->DisplaySize());
        field->SetVisible(display->Visible());
        NVFields::SetFieldEditable(field, !display->ReadOnly());
        if (const auto* text = dynamic_cast<const TNVMultiLanguageText*>(attribute))
            if (auto* string = qobject_cast<TNVStringField*>(field)) string->SetCharCase(text->CharCase());
    } else {
        if (sameText(subName, QStringLiteral("Description"))) field->SetRequired(display->Required());
        field->SetVisible(display->Visible());
        // Other sub-fields can only lose their editability here; an attribute that is not
        // read-only does not make them editable again.
        if (display->ReadOnly()) NVFields::SetFieldEditable(field, false);
    }
    // Comparing with the values saved at the start means that setting the same state again reports
    // nothing, which spares the caller a layout event. The character case is not part of the
    // answer.
    return field->Required() != wasRequired || field->DisplayWidth() != wasWidth ||
           field->Visible() != wasVisible || NVFields::IsFieldEditable(field) != wasEditable;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TNVIncludeFieldOptions

TNVIncludeFieldOptions::TNVIncludeFieldOptions(TVaultCustomExposer* owner) : QObject(owner), m_owner(owner) {
    setObjectName(QStringLiteral("IncludeFieldOptions"));
}

void TNVIncludeFieldOptions::SetAllDetailFields(bool value) {
    // Changed resets the owning exposer, so setting the value it already has must stop here.
    if (value == m_allDetailFields) return;
    m_allDetailFields = value;
    Changed();
}

void TNVIncludeFieldOptions::SetReferenceStopLevel(int value) {
    if (value == m_referenceStopLevel) return;
    m_referenceStopLevel = value;
    Changed();
}

void TNVIncludeFieldOptions::Assign(const TNVIncludeFieldOptions& source) {
    // Copies without calling Changed: settings handed from a parent to a nested exposer do not
    // reset the receiver.
    m_allDetailFields = source.m_allDetailFields;
    m_referenceStopLevel = source.m_referenceStopLevel;
}

void TNVIncludeFieldOptions::Changed() {
    if (m_owner) m_owner->Reset();
}

// ---------------------------------------------------------------------------------------------
// Field classes

namespace NVVaultPresentation {

// The caller owns the field. Types that share a case share a class that can hold the values of
// each, and a type without a case throws rather than falling back to a general field.
std::unique_ptr<TField> CreateLibraryField(TFieldType type) {
    switch (type) {
    case ftString:
    case ftFixedChar:
        return std::make_unique<TNVStringField>();
    case ftWideString:
    case ftFixedWideChar:
        return std::make_unique<TNVWideStringField>();
    case ftSmallint:
    case ftShortint:
    case ftByte:
        return std::make_unique<TNVSmallintField>();
    case ftInteger:
        return std::make_unique<TNVIntegerField>();
    case ftLargeint:
    // An ftLongWord value can reach 4294967295, past the 2147483647 of a signed 32-bit integer, so
    // it takes the large integer class.
    case ftLongWord:
        return std::make_unique<TNVLargeIntField>();
    case ftLargeUint:
        return std::make_unique<TNVLargeUIntField>();
    case ftWord:
        return std::make_unique<TNVWordField>();
    case ftAutoInc:
        return std::make_unique<TNVAutoIncField>();
    case ftBoolean:
        return std::make_unique<TNVBooleanField>();
    case ftFloat:
    case ftSingle:
    case ftExtended:
        return std::make_unique<TNVFloatField>();
    case ftCurrency:
        return std::make_unique<TNVCurrencyField>();
    case ftBCD:
        return std::make_unique<TNVBCDField>();
    case ftFMTBcd:
        return std::make_unique<TNVFMTBCDField>();
    case ftDate:
        return std::make_unique<TNVDateField>();
    case ftTime:
        return std::make_unique<TNVTimeField>();
    case ftDateTime:
        return std::make_unique<TNVDateTimeField>();
    case ftTimeStamp:
        return std::make_unique<TNVSQLTimeStampField>();
    case ftBytes:
        return std::make_unique<TNVBytesField>();
    case ftVarBytes:
        return std::make_unique<TNVVarBytesField>();
    case ftGraphic:
        return std::make_unique<TNVGraphicField>();
    case ftBlob:
    case ftTypedBinary:
        return std::make_unique<TNVBlobField>();
    case ftMemo:
    case ftFmtMemo:
        return std::make_unique<TNVMemoField>();
    case ftWideMemo:
        return std::make_unique<TNVWideMemoField>();
    case ftDataSet:
        return std::make_unique<TDataSetField>();
    default:
        throw EDatabaseError(QStringLiteral("No library field class for type %1").arg(FieldType::Name(type)));
    }
}

void SizeIdDef(TFieldDef& fieldDef) {
    // The whole name is compared, in any letter case: "Id" and "ID" get 32, while "Customer.Id"
    // keeps its size, as does an Id that is not a string.
    constexpr int kIdSize = 32;
    if ((fieldDef.DataType == ftString || fieldDef.DataType == ftWideString) &&
        sameText(fieldDef.Name, QStringLiteral("Id")))
        fieldDef.Size = kIdSize;
}

} // namespace NVVaultPresentation

// ---------------------------------------------------------------------------------------------
// TNVExposerSupport

TNVExposerSupport::TNVExposerSupport(TVaultCustomExposer* exposer)
    : m_exposer(exposer), m_includeFieldOptions(new TNVIncludeFieldOptions(exposer)) {
    // With eoAutoApply set from the start, ChangeCount answers 0 and UpdatesPending false until
    // that option is taken away.
    exposer->SetOptions(TVaultExposerOptions(eoAutoApply) | eoSyncEdit);
}

TNVExposerSupport::~TNVExposerSupport() = default;

void TNVExposerSupport::SetGetDictionaryAttributes(bool value) {
    // Switching the flag on loads nothing by itself: it is passed to the nested exposers, and
    // AfterFieldsCreated and BeforeOpenFields look at it later.
    if (value == m_getDictionaryAttributes) return;
    m_getDictionaryAttributes = value;
    PassIncludeSettingsDown();
}

QString TNVExposerSupport::ContentDescription() const {
    QString text = m_contentDescription;
    // The pair has to go before the single line feed, or its carriage return would stay in the
    // text. "a\r\nb" and "a\nb" both become "a - b".
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" - "));
    text.replace(u'\n', QStringLiteral(" - "));
    return text;
}

QString TNVExposerSupport::NVClassName() {
    // A class name set on the exposer wins over its class. TObject as the class counts as none,
    // since it is the root of them all, and the subject's class is then the last resort.
    QString name = m_exposer->ObjectClassName();
    if (!name.isEmpty()) return name;
    if (const ClassInfo* cls = m_exposer->ObjectClass(); cls && cls != &TObject::StaticClassInfo())
        return cls->Name();
    return SubjectClassName();
}

TNVExposerSupport* TNVExposerSupport::ParentSupport() const {
    TDataSetField* field = m_exposer->DataSetField();
    // Null for an exposer that is not nested, and also for one whose parent dataset has no
    // TNVExposerSupport.
    return field ? dynamic_cast<TNVExposerSupport*>(field->DataSet()) : nullptr;
}

// --- the include rule -------------------------------------------------------------------------

bool TNVExposerSupport::IncludeRule(const QString& fieldName, bool include) const {
    if (sameText(fieldName, QStringLiteral("Self"))) return false;
    int level = 0;
    for (qsizetype i = 0; i < fieldName.size(); ++i) {
        if (fieldName.at(i) != u'.') continue;
        // Each point is one level. With a stop level of 1, "Customer.Id" reaches level 1 and
        // passes, while "Customer.Address.Id" reaches level 2 and is refused whatever include
        // says.
        if (++level > m_includeFieldOptions->ReferenceStopLevel()) return false;
        // In a default field list without all detail fields the first point settles the matter:
        // "Customer.Description" keeps the include it came with and "Customer.Name" is dropped.
        // Deeper paths are dropped too, because everything after the first point is compared.
        if (level == 1 && !m_includeFieldOptions->AllDetailFields() && m_exposer->IsDefaultFields())
            return isShownSubField(fieldName.mid(i + 1)) ? include : false;
    }
    return include;
}

bool TNVExposerSupport::StopsExpansion(const QString& fieldName) {
    // Without a handler the points are counted: at a ThoroughLevels of 1, "A.B" has one point and
    // goes on, "A.B.C" has two and stops. A handler replaces the count, and as include starts
    // false, one that leaves it untouched stops the expansion.
    if (!m_exposer->OnIncludeField) return ThoroughLevels() < int(fieldName.count(u'.'));
    bool include = false;
    m_exposer->OnIncludeField(m_exposer, fieldName, include);
    return !include;
}

// --- fields -----------------------------------------------------------------------------------

void TNVExposerSupport::InitLibraryField(TField* field) {
    const QString name = field->FieldName();
    const ClassInfo* cls = m_exposer->ObjectClass();
    const TVaultAttributeMetadata* metadata = cls ? VaultExposerMetadata::PathMetadata(*cls, name) : nullptr;
    if (metadata && metadata->AttributeType() == atReference) {
        field->SetVisible(false);
        // The Id field gets a class name as its key fields, which LookupReference later resolves:
        // the first three letters of the exposer's class and the referenced class without its
        // first letter. "TNVOrder" with a reference to "TCustomer" gives "TNVCustomer". An Id
        // field that does not exist is passed over.
        if (TField* id = m_exposer->FindField(name + QStringLiteral(".Id")))
            id->SetKeyFields(cls->Name().left(3) + metadata->ObjectClassName().mid(1));
        return;
    }
    // Names without a point are left as they are. "Customer.Name" is hidden, while
    // "Customer.Description" stays as it was.
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0 && !isShownSubField(name.mid(dot + 1))) field->SetVisible(false);
}

void TNVExposerSupport::TakeParentIncludeSettings() {
    TNVExposerSupport* parent = ParentSupport();
    if (!parent) return;
    // These are copies, so a later change in the parent arrives only when it is passed down again.
    m_getDictionaryAttributes = parent->m_getDictionaryAttributes;
    m_includeFieldOptions->Assign(*parent->m_includeFieldOptions);
}

void TNVExposerSupport::StartNested(TDataSetField* field, bool selector) {
    // Written to the member and not through SetReferenceStopLevel, which would reset the exposer
    // while it is being nested. At 0 IncludeRule refuses every name with a point.
    m_includeFieldOptions->m_referenceStopLevel = 0;
    auto* parent = qobject_cast<TVaultCustomExposer*>(field->DataSet());
    if (!parent) return;
    // A parent's include handler is taken over in place of its field options, which are then not
    // copied. A selector takes the options even when the parent has a handler.
    if (!selector && dynamic_cast<TNVExposerSupport*>(parent) && parent->OnIncludeField) {
        m_exposer->OnIncludeField = parent->OnIncludeField;
        return;
    }
    m_exposer->SetFieldOptions(parent->FieldOptions() & ~TVaultFieldOptions(foRecurseNesting));
}

TDataSet* TNVExposerSupport::CreateNestedLibraryExposer(TDataSetField* field) {
    auto* nested = VaultSubjectExposer::CreateNested<TNVVaultExposer>(m_exposer, field);
    if (OnCreateNestedDataSet) OnCreateNestedDataSet(nested);
    return nested;
}

void TNVExposerSupport::PassIncludeSettingsDown() {
    for (const auto& field : m_exposer->Fields()) {
        auto* datasetField = qobject_cast<TDataSetField*>(field.get());
        if (!datasetField) continue;
        // only a nested dataset made already: asking for one would make it
        TDataSet* nested = nullptr;
        for (const QPointer<TDataSet>& child : m_exposer->NestedDataSets())
            if (child && child->DataSetField() == datasetField) nested = child.data();
        auto* support = dynamic_cast<TNVExposerSupport*>(nested);
        if (!support) continue;
        support->m_getDictionaryAttributes = m_getDictionaryAttributes;
        // The cast is unchecked and relies on a dataset with TNVExposerSupport also being a
        // TVaultCustomExposer; a new class using the support has to keep to that.
        auto* exposer = static_cast<TVaultCustomExposer*>(nested);
        // The handler goes down instead of the options. When this exposer has none, the nested one
        // gets the options and keeps a handler of its own.
        if (m_exposer->OnIncludeField)
            exposer->OnIncludeField = m_exposer->OnIncludeField;
        else
            support->m_includeFieldOptions->Assign(*m_includeFieldOptions);
        // Goes on through the nested exposers of the nested one and ends where none has been made.
        support->PassIncludeSettingsDown();
    }
}

void TNVExposerSupport::AfterFieldsCreated(bool hadFields) {
    // a new field set has not had its dictionary attributes yet
    m_dictionaryAttrUpdated = false;
    if (m_exposer->State() != dsInactive) PassIncludeSettingsDown();
    if (m_getDictionaryAttributes) LoadDictionaryAttributes();
    if (AfterCreateFields) AfterCreateFields(m_exposer);
    // Only a first set of fields gets its security attributes here; fields that replace others, or
    // exist before opening, get them in BeforeOpenFields.
    if (!hadFields && m_exposer->FieldCount() > 0) SetFieldSecurityAttributes();
}

void TNVExposerSupport::BeforeOpenFields() {
    if (m_exposer->FieldCount() == 0) return;
    if (m_getDictionaryAttributes) LoadDictionaryAttributes();
    SetFieldSecurityAttributes();
}

// --- dictionary attributes and captions -------------------------------------------------------

void TNVExposerSupport::LoadDictionaryAttributes() {
    if (m_dictionaryAttrUpdated) return;
    TNVDictionary* dictionary = TNVDictionary::GetDefaultDictionary();
    if (!dictionary) throw EComponentError(NVCommonMessages::MsgErrDefaultDictNotFound());
    QString className = DictionaryClassName();
    if (className.isEmpty()) return;
    dictionary->Connect(true);
    if (dictionary->AdjustClassName(className)) {
        dictionary->GetFieldsProperties(m_exposer, className, ntClassName, false);
        // The object's states are applied after the dictionary's properties, so where both give a
        // setting the object has the last word.
        if (!RefreshLayoutList().isEmpty()) ExposerFieldsUpdate();
    }
    UpdateFieldsDescriptions();

    const ClassInfo* cls = m_exposer->ObjectClass();
    const TClassQuestion question(cls, m_exposer->CurrentObject(), m_exposer->Accessor()->Connector());
    for (const auto& field : m_exposer->Fields()) {
        const QString attribute = field->FieldName().section(u'.', -1);
        if (NVFields::IsComboBoxField(field.get())) {
            TStringList* allowed = NVFields::GetFieldAllowedValues(field.get());
            TStringList* captions = NVFields::GetFieldAllowedValueDescriptions(field.get());
            // Both lists are emptied before the question is tested, so a combo box with no class
            // to ask ends up without values instead of keeping old ones.
            allowed->Clear();
            captions->Clear();
            if (!question) continue;
            QStringList values;
            QStringList valueCaptions;
            question->GetAttributeValues(attribute, values);
            question->GetAttributeValueCaptions(attribute, valueCaptions);
            for (const QString& value : values)
                allowed->Add(value);
            for (const QString& caption : valueCaptions)
                captions->Add(caption);
        } else if (NVFields::IsFileNameField(field.get())) {
            QString filter = NVFields::GetFieldDialogFilter(field.get());
            if (filter.isEmpty()) filter = NVCommonMessages::MsgAllFilesFilter();
            NVFields::SetFieldDialogFilter(field.get(), filter);
        }
    }
    // Set only at the end: after an exception or an empty class name the flag stays clear, and the
    // next call tries the whole load again.
    m_dictionaryAttrUpdated = true;
}

void TNVExposerSupport::UpdateFieldsDescriptions() {
    const ClassInfo* top = m_exposer->ObjectClass();
    if (!top) return;
    TObject* current = m_exposer->CurrentObject();
    TVaultConnector* connector = m_exposer->Accessor()->Connector();
    for (const auto& field : m_exposer->Fields()) {
        // Each part but the last leads to the next class. For "Customer.Address.City" the loop
        // goes from the top class to that of Customer and on to that of Address, which is then
        // asked for the caption of City.
        const QStringList parts = field->FieldName().split(u'.');
        const ClassInfo* cls = top;
        bool reached = true;
        for (qsizetype i = 0; i + 1 < parts.size() && reached; ++i) {
            const PropertyInfo* property = VaultPropPaths::VaultGetPropInfo(cls, parts.at(i));
            if (!property || property->kind != PropertyKind::Object || !property->objectClass) {
                reached = false;
                break;
            }
            // "Customer.Id" stands for the reference itself, so it first takes the caption that
            // the owning class has for Customer. A caption that Customer's class has for Id
            // replaces it below.
            if (i + 2 == parts.size() && sameText(parts.last(), QStringLiteral("Id")))
                applyCaptions(TClassQuestion(cls, current, connector), field.get(), parts.at(i));
            cls = property->objectClass();
        }
        // A path with a part that is not an object property keeps the label it had.
        if (!reached) continue;
        applyCaptions(TClassQuestion(cls, cls == top ? current : nullptr, connector), field.get(),
                      parts.last());
    }
}

// --- field states -----------------------------------------------------------------------------

void TNVExposerSupport::ExposerFieldsUpdate() {
    auto* object = dynamic_cast<TNVVaultObject*>(m_exposer->CurrentObject());
    if (!object) return;
    bool changed = false;
    {
        // The flag is up only while the fields are being changed. The guard lowers it even when a
        // call throws, and the block closes before the layout event, whose receivers thus find it
        // down.
        m_updatingFieldsAttributes = true;
        const auto done = qScopeGuard([this] { m_updatingFieldsAttributes = false; });
        for (const auto& field : m_exposer->Fields()) {
            const QString name = field->FieldName();
            const qsizetype points = name.count(u'.');
            // "Name" gives the head "Name" and an empty sub; "Customer.Id" gives "Customer" and
            // "Id". The head is what the object is asked for as its own attribute.
            if (points <= 1) {
                const QString head = name.section(u'.', 0, 0);
                const QString sub = points == 1 ? name.section(u'.', 1) : QString();
                if (TVaultAttribute* attribute = object->FindOwnAttribute(head)) {
                    // The |= runs the call for every such field; a short-circuiting "changed ||
                    // ..." would stop applying states after the first change.
                    changed |= applyAttributeState(field.get(), attribute, sub);
                } else if (sameText(head, QStringLiteral("Id"))) {
                    const bool editable = object->IsIdEditable();
                    if (NVFields::IsFieldEditable(field.get()) != editable) changed = true;
                    NVFields::SetFieldEditable(field.get(), editable);
                }
            } else if (NVFields::IsFieldEditable(field.get())) {
                // A name with two or more points, such as "Customer.Address.City", lies beyond the
                // object's own references and is made read-only whatever its attribute says.
                NVFields::SetFieldEditable(field.get(), false);
                changed = true;
            }
        }
    }
    // One event after the loop, and none when nothing changed, however many fields were touched.
    if (changed) m_exposer->DataEvent(deLayoutChange);
}

void TNVExposerSupport::RefreshAfterPostField(TField* field) {
    const QString list = RefreshLayoutList().toUpper();
    if (!list.isEmpty() && list.contains(field->FieldName().toUpper())) ExposerFieldsUpdate();
}

void TNVExposerSupport::LookupReference(TField* field) {
    auto* object = dynamic_cast<TNVVaultObject*>(m_exposer->CurrentObject());
    if (!object || !NVFields::IsNVStringField(field)) return;
    QString className = NVFields::GetFieldReferenceClassName(field);
    // A class name stored in the field comes first and is cleared as it is used, so the next write
    // falls back to the key fields unless a new one is stored. Fields holding several values skip
    // this branch.
    if (!className.isEmpty() && !NVFields::IsMultiValueReferenceField(field)) {
        // given for one write only
        NVFields::SetFieldReferenceClassName(field, QString());
    } else if (NVFields::IsReferenceField(field)) {
        className = NVVaultPersistence::ResolveObjectClassName(field->KeyFields());
    } else {
        return;
    }
    if (className.isEmpty()) return;
    QString id = field->AsString();
    // An empty Id is not reformatted but still goes on to the assignment below.
    if (!id.isEmpty()) {
        const QString reformatted = NVVaultPersistence::ReformatIdOfClass(className, id.toUpper());
        // the record takes the Id as the class writes it; the write-back guard keeps it from the object
        if (reformatted != id) field->SetAsString(reformatted);
        id = reformatted;
    }
    // Cutting three characters removes ".Id", so "Customer.Id" names the attribute "Customer". The
    // field name must be at least that long.
    NVVaultPersistence::AssignLookupObject(object, id, field->FieldName().chopped(3), LookupConnector(),
                                           className);
}

void TNVExposerSupport::LookupReferencesForUndo(TVaultRecordBuffer* recordBuffer) {
    auto* object = recordBuffer ? dynamic_cast<TNVVaultObject*>(recordBuffer->Subject()) : nullptr;
    if (!object) return;
    for (int i = 0; i < recordBuffer->FieldBufferCount(); ++i) {
        const TVaultFieldBuffer* buffer = recordBuffer->FieldBuffers(i);
        TField* field = buffer->Field;
        if (!field || !field->FieldName().contains(u'.') || !NVFields::IsReferenceField(field)) continue;
        // The old Id comes from the cloned attribute where the buffer has one, else from the
        // stored property value. References whose text is still the same are skipped, which saves
        // a lookup for each.
        const QString oldText =
            buffer->ClonedAttr ? buffer->ClonedAttr->AsString() : buffer->PropertyValue.toString();
        if (oldText == field->AsString()) continue;
        NVVaultPersistence::AssignLookupObject(
            object, oldText, field->FieldName().chopped(3), object->Connector(),
            NVVaultPersistence::ResolveObjectClassName(field->KeyFields()));
    }
}

void TNVExposerSupport::RefreshAfterCancel() {
    // Only an object that is stored and has changes is read again; a new one has no stored state
    // to return to.
    if (auto* object = dynamic_cast<TVaultObject*>(m_exposer->CurrentObject());
        object && object->IsPersistent() && object->IsChanged())
        object->Refresh();
    if (RefreshLayoutList().isEmpty()) return;
    // UpdateAttributes has to come first, because ExposerFieldsUpdate copies the attribute states
    // into the fields.
    if (auto* object = dynamic_cast<TNVVaultObject*>(m_exposer->CurrentObject())) object->UpdateAttributes();
    ExposerFieldsUpdate();
}

void TNVExposerSupport::RefreshAfterScroll() {
    if (!RefreshLayoutList().isEmpty()) ExposerFieldsUpdate();
}

void TNVExposerSupport::ValidateCurrentObject() {
    if (auto* object = dynamic_cast<TNVVaultObject*>(m_exposer->CurrentObject())) object->ValidateValues();
}

// --- pending changes --------------------------------------------------------------------------

int TNVExposerSupport::ChangeCount() {
    // With automatic applying nothing counts as pending, even if an object has changes.
    if (m_exposer->Options().testFlag(eoAutoApply)) return 0;
    int count = 0;
    for (int i = 0; i < m_exposer->ObjectCount(); ++i) {
        auto* object = dynamic_cast<TNVVaultObject*>(m_exposer->Objects(i));
        // An object of another kind throws instead of being skipped, so a mixed list gives no
        // count at all.
        if (!object) throw EInvalidCast(QStringLiteral("Invalid class typecast"));
        if (object->IsChanged()) ++count;
    }
    return count;
}

bool TNVExposerSupport::UpdatesPending() {
    return !m_exposer->Options().testFlag(eoAutoApply) && ChangeCount() >= 1;
}

void TNVExposerSupport::ApplyAllChanges() {
    if (!m_exposer->Active()) m_exposer->Open();
    m_exposer->DisableControls();
    // The guard switches the controls on again even when ApplyChanges throws. In that case the
    // cursor stays on the failing record, as the return to the bookmark is not reached.
    const auto enable = qScopeGuard([this] { m_exposer->EnableControls(); });
    const TBookmark start = m_exposer->GetBookmark();
    for (m_exposer->First(); !m_exposer->Eof(); m_exposer->Next())
        m_exposer->ApplyChanges();
    // The starting record may be gone once the changes are applied, so the bookmark is tested
    // before the jump.
    if (m_exposer->BookmarkValid(start)) m_exposer->GotoBookmark(start);
}
