/*
 * Gives persistent library objects their shared behaviour: two special attributes, hooks around
 * creation, storing, removal and finalization, and services that turn the object into captions,
 * query parameters, expanded texts and documents. NewAttribute keeps plain pointers to the
 * description and the time stamp; later methods work through them and fall back to an empty text
 * or 0 while they are null. Validation runs from ValidateValues through CheckValues into the error
 * list. Placeholder expansion and translation walk the attribute metadata and pass on to objects
 * already held. The document methods only supply callbacks that stream this object, and leave the
 * file format to the NVVaultObject functions.
 */
#include "persistence/library/NVVaultObject.h"

#include "core/NVDB.h"
#include "core/NVMultiLanguage.h"
#include "core/NVStrUtils.h"
#include "persistence/library/NVVaultAttributes.h"
#include "persistence/library/NVVaultMessages.h"
#include "persistence/formats/NVVaultObjectFiles.h"
#include "persistence/object/VaultComplex.h"
#include "persistence/object/VaultConnector.h"
#include "persistence/object/VaultContainer.h"
#include "persistence/metadata/VaultMetadata.h"
#include "persistence/stream/VaultObjectStream.h"
#include "platform/StringList.h"
#include "platform/db/Params.h"
#include "platform/SysUtils.h"

COURTLOG_DEFINE_CLASSINFO(TNVVaultObject, TVaultObject, ([] { return new TNVVaultObject; }))

namespace {

const QString kDescription = QStringLiteral("Description");
const QString kUpdateTimeStamp = QStringLiteral("UpdateTimeStamp");

bool sameName(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

} // namespace

TNVVaultObject::TNVVaultObject() = default;
TNVVaultObject::~TNVVaultObject() = default;

// ---- attributes and identity

std::unique_ptr<TVaultAttribute> TNVVaultObject::NewAttribute(TVaultAttributeMetadata* item) {
    // The two attributes of every library object are of the library kinds, which the forms read.
    if (sameName(item->Name(), kDescription) && !m_description) {
        auto attribute = std::make_unique<TNVVaultString>();
        attribute->Create(this, item);
        // A borrowed pointer: ownership leaves with the returned unique_ptr. Once it is set, a
        // second item of this name goes to the base class instead of replacing it.
        m_description = attribute.get();
        return attribute;
    }
    if (sameName(item->Name(), kUpdateTimeStamp) && !m_updateTimeStamp) {
        auto attribute = std::make_unique<TNVVaultDateTime>();
        attribute->Create(this, item);
        m_updateTimeStamp = attribute.get();
        return attribute;
    }
    return TVaultObject::NewAttribute(item);
}

void TNVVaultObject::AfterCreateAttributes() {
    TVaultObject::AfterCreateAttributes();
    if (m_description) m_description->SetRequired(true);
    // The stamp is written by BeforeStore and not meant for editing, so it starts out hidden.
    if (m_updateTimeStamp) m_updateTimeStamp->SetVisible(false);
    // Comes last so that a descendant's override can still change the two defaults set above.
    UpdateAttributes();
}

void TNVVaultObject::AfterCreate() {
    TVaultObject::AfterCreate();
    // Goes through SetId, so the generated key is upper-cased and formatted like any other Id.
    if (IdLength() == 0) SetId(NVStrUtils::NewGuidKey());
    UpdateAttributes();
}

void TNVVaultObject::AfterRetrieve() {
    TVaultObject::AfterRetrieve();
    // Runs again after loading, because display properties may depend on the values just read.
    UpdateAttributes();
}

void TNVVaultObject::SetId(const QString& value) {
    // Upper-casing comes first, so a descendant's format rule sees capitals only: "ab12" reaches
    // ReformatID as "AB12".
    TVaultObject::SetId(ReformatID(value.toUpper()));
}

QString TNVVaultObject::GetDescription() const {
    return m_description ? m_description->Value() : QString();
}

void TNVVaultObject::SetDescriptionValue(const QString& value) {
    // A text of blanks alone becomes empty here, which CheckValues then reports if the description
    // is required. Without the attribute the value is dropped silently.
    if (m_description) m_description->SetValue(Trim(value));
}

TDateTime TNVVaultObject::UpdateTimeStamp() const {
    return m_updateTimeStamp ? m_updateTimeStamp->Value() : 0;
}

void TNVVaultObject::SetUpdateTimeStamp(TDateTime value) {
    if (m_updateTimeStamp) m_updateTimeStamp->SetValue(value);
}

TStringList* TNVVaultObject::ErrorList() {
    // Finalize may free the list, and the next call then makes a new, empty one, so callers should
    // ask again rather than keep the pointer.
    if (!m_errorList) m_errorList = std::make_unique<TStringList>();
    return m_errorList.get();
}

void TNVVaultObject::Assign(const TObject* source) {
    TVaultObject::Assign(source);
    auto object = dynamic_cast<const TVaultObject*>(source);
    // An object that has an owner keeps its own Id; only a free-standing one takes over the Id of
    // the source. A source that is not a TVaultObject gets no further than the base class's
    // Assign.
    if (object && !Owner()) SetId(object->Id());
    UpdateAttributes();
}

QString TNVVaultObject::GetCaption() const {
    const QString description = Description();
    return description.isEmpty() ? Id() : description;
}

void TNVVaultObject::GetDetailsStatementValues(QString& fromClause, QString& sequenceNoFieldName,
                                               QString& orderByClause) {
    TVaultObject::GetDetailsStatementValues(fromClause, sequenceNoFieldName, orderByClause);
    // Replaces whatever order the base class chose, while its from clause and sequence field stay
    // as they are.
    orderByClause = QStringLiteral("DX");
}

// ---- life cycle

void TNVVaultObject::BeforeStore() {
    TVaultObject::BeforeStore();
    if (IsChanged()) {
        NVDB::TraceMessage(Format(QStringLiteral("TNVVaultObject.BeforeStore: %s - %s: %s"),
                                  {ClassName(), Id(), Description()}),
                           this, 0);
        // Only a changed object gets a new stamp, and it gets it before the store so that the new
        // time can be written with the other values.
        SetUpdateTimeStamp(DateTime::Now());
    }
    // Taken before the store, so that code running later can still tell a first store from an
    // update through WasPersistent.
    m_wasPersistent = IsPersistent();
}

void TNVVaultObject::BeforeDispose() {
    TVaultObject::BeforeDispose();
    NVDB::TraceMessage(Format(QStringLiteral("TNVVaultObject.BeforeDispose: %s - %s: %s"),
                              {ClassName(), Id(), Description()}),
                       this, 0);
}

void TNVVaultObject::BeforeContentChange(TVaultContainer* container, TVaultContentChangeType changeType,
                                         int index, TVaultObject* object) {
    TVaultObject::BeforeContentChange(container, changeType, index, object);
    // A removal may drop the last outside reference to this object; it stays alive until the change is over.
    if (changeType == TVaultContentChangeType::ctRemove) {
        AddRef();
        // A counter rather than a flag, so removals may overlap: two started removals make it 2,
        // and each finished one gives back a single reference.
        ++m_removalHolds;
    }
}

void TNVVaultObject::AfterContentChange(TVaultContainer* container, TVaultContentChangeType changeType,
                                        int index, TVaultObject* object) {
    TVaultObject::AfterContentChange(container, changeType, index, object);
    // Only a reference taken before the change is given back (changes may have been disabled in between).
    if (changeType == TVaultContentChangeType::ctRemove && m_removalHolds > 0) {
        // The count goes down before Free, because Free may give back the last reference and end
        // the object. No member may be touched after it.
        --m_removalHolds;
        Free();
    }
}

void TNVVaultObject::Finalize() {
    TVaultObject::Finalize();
    // While references remain the object is still in use, so its error list and queues must
    // survive.
    if (RefCount() != 0) return;
    m_errorList.reset();
    // The queues hold references through plain pointers. They have to be given back before the
    // lists go, since destroying a list would not release them.
    EmptyQueues();
    m_detailsToDispose.reset();
    m_detailsToStore.reset();
}

// ---- validation

QString TNVVaultObject::AttributeCaption(const QString& name) const {
    QString caption = name;
    GetAttributeCaption(name, caption);
    return caption;
}

void TNVVaultObject::CheckValues(TStringList* errorList) {
    const QString required = NVVaultMessages::MsgErrFieldRequired();
    // An owned object may go without an Id, so only a free-standing one is reported.
    if (Id().isEmpty() && !Owner())
        errorList->AddObject(Format(required, {AttributeCaption(QStringLiteral("Id"))}), this);
    // Asks the attribute itself, so a descendant that turned Required off in UpdateAttributes is
    // respected. The entry carries this object along with the message.
    if (Description().isEmpty() && m_description && m_description->Required())
        errorList->AddObject(Format(required, {AttributeCaption(kDescription)}), this);
    // Reached even when messages were added, because problems are collected here and not thrown.
    UpdateAttributes();
}

void TNVVaultObject::ValidateValues() {
    TStringList* errors = ErrorList();
    // The list is reused, so messages of an earlier run must go first; otherwise a corrected
    // object would still fail.
    errors->Clear();
    CheckValues(errors);
    // The list keeps its entries after the throw, so a handler can still read from ErrorList which
    // object each message concerns.
    if (errors->Count() > 0) throw EVaultError(errors->Text());
}

// ---- captions and texts

void TNVVaultObject::GetAttributeCaption(const QString& name, QString& caption) const {
    // The comparison is exact here, unlike the lookups that ignore case: "description" in small
    // letters keeps the caption passed in.
    if (name == QStringLiteral("Id"))
        caption = NVVaultMessages::MsgStrIdDesc();
    else if (name == kDescription)
        caption = NVVaultMessages::MsgStrDxDesc();
}

void TNVVaultObject::GetXMLExchangeTexts(QString& importTitle, QString& importFilter, QString& exportTitle,
                                         QString& exportFilter, QString& defaultMask) const {
    importTitle = NVVaultMessages::MsgImportTitle();
    importFilter = NVVaultMessages::MsgFilterXml();
    exportTitle = NVVaultMessages::MsgExportTitle();
    exportFilter = NVVaultMessages::MsgFilterXml();
    defaultMask = QStringLiteral("*.xml");
}

// The list is left untouched rather than cleared; a descendant with fixed choices fills it.
void TNVVaultObject::GetAttributeValues(const QString&, QStringList&) const {}

void TNVVaultObject::GetAttributeValueCaptions(const QString&, QStringList&) const {}

bool TNVVaultObject::MatchesClassName(const QString& name) const {
    // The name of this base class matches for every descendant too, but the name of a class in
    // between does not. IsClassName accepts the object's own class name alone.
    return sameName(name, ClassName()) || sameName(name, QStringLiteral("TNVVaultObject"));
}

bool TNVVaultObject::IsClassName(const QString& name) const {
    return sameName(name, ClassName());
}

QString TNVVaultObject::GetIdSuffix(const TVaultObject* object) const {
    // An object with the Id "A1" gives "_A1"; null gives an empty text, so the result can be
    // appended without a test.
    return object ? QStringLiteral("_") + object->Id() : QString();
}

QString TNVVaultObject::GetDescriptionOfId(const ClassInfo& cls, const QString& id,
                                           TVaultConnector* connector) const {
    TVaultPtr<TVaultObject> found(TVaultObject::Retrieve(cls, id, false, false, connector));
    // The cast gives null both when nothing was found and when the object is not a library object,
    // so both cases end in an empty text.
    auto library = dynamic_cast<TNVVaultObject*>(found.get());
    return library ? library->Description() : QString();
}

QString TNVVaultObject::GetShortDescription() const {
    // A class that publishes a ShortDescription property decides the text itself. If that property
    // is empty the Id is used, not the description; only classes without the property fall back to
    // the caption.
    if (const PropertyInfo* property = FindPropInfo(this, QStringLiteral("ShortDescription"))) {
        const QString value = property->get(this).toString();
        return value.isEmpty() ? Id() : value;
    }
    return Caption();
}

QString TNVVaultObject::GetClassTag() const {
    // Drops the first three characters: "TNVVaultObject" becomes "VaultObject".
    return ClassName().mid(3);
}

TVaultAttribute* TNVVaultObject::FindOwnAttribute(const QString& name) const {
    // ShowTranslations and AutoTranslate reach attributes through this method, so a descendant has
    // to override it for its own attributes to take part in them.
    if (sameName(name, kDescription)) return m_description;
    if (sameName(name, kUpdateTimeStamp)) return m_updateTimeStamp;
    return nullptr;
}

bool TNVVaultObject::IsContainerStored(const TVaultContainer* container) const {
    return container && !container->IsVirtual();
}

void TNVVaultObject::GetHTMLDescription(QString& text) const {
    text = Format(
        QStringLiteral("<html>\r\n<body>\r\n  <h1>%s: %s</h1>\r\n  <p>%s: %s</p>\r\n</body>\r\n</html>\r\n"),
        {AttributeCaption(QStringLiteral("Id")), Id(), AttributeCaption(kDescription), Description()});
}

void TNVVaultObject::GetDetailContainer(int, TVaultContainer*& container, QString& masterAttribName) const {
    // Both results are reset for any index, so a caller cannot go on with values from an earlier
    // call.
    container = nullptr;
    masterAttribName.clear();
}

void TNVVaultObject::GetReferenceToMaster(int, TNVVaultReference*& reference,
                                          QString& masterContainerName) const {
    reference = nullptr;
    masterContainerName.clear();
}

QString TNVVaultObject::GetClassURL(const QStringList& names, const QStringList& values) const {
    return NVStrUtils::BuildURL(QStringLiteral("model"), ClassName(), names, false, values);
}

QString TNVVaultObject::GetObjectURL(const QStringList& names, const QStringList& values) const {
    // Without an Id there is no Id pair either: the query then starts with the given pairs, so the URL never
    // holds a second "?".
    if (Id().isEmpty()) return GetClassURL(names, values);
    return GetClassURL({QStringLiteral("Id")}, {Id()}) + NVStrUtils::BuildQueryString(names, values, true);
}

// ---- parameters

namespace {

// Whether an attribute has no value for a query: a required one only when it is null; otherwise also an
// empty text and a date or time of 0.
bool countsAsNull(const TVaultAttribute* attribute) {
    if (attribute->IsNull()) return true;
    if (attribute->IsRequired()) return false;
    switch (attribute->Metadata()->AttributeType()) {
    case atString:
    case atMemo:
        return attribute->AsString().isEmpty();
    case atDateTime:
    case atDate:
    case atTime:
        return attribute->AsDateTime() == 0;
    default:
        // For other types a zero is a value like any other and is sent as such; only IsNull makes
        // them Null.
        return false;
    }
}

bool endsWith(const QString& name, const char* suffix) {
    return name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

} // namespace

void TNVVaultObject::AssignParamValue(TParam* param) {
    const QString name = param->Name();
    if (sameName(name, QStringLiteral("Id"))) {
        param->SetAsString(Id());
        return;
    }
    if (sameName(name, QStringLiteral("ClassName"))) {
        param->SetAsString(ClassName());
        return;
    }
    bool classOfReference = false;
    TVaultAttribute* attribute = FindAttribute(name);
    // The full name is tried first, so an attribute whose own name ends in "Id" wins. Otherwise
    // "OwnerId" loses two characters and looks for "Owner", and "OwnerClass" loses five and finds
    // the same attribute, with classOfReference choosing the class name over the Id.
    if (!attribute && endsWith(name, "Id")) attribute = FindAttribute(name.chopped(2));
    if (!attribute && endsWith(name, "Class")) {
        attribute = FindAttribute(name.chopped(5));
        classOfReference = attribute != nullptr;
    }
    if (!attribute || !attribute->Metadata()) return;
    if (auto reference = dynamic_cast<TVaultReference*>(attribute)) {
        if (!reference->HasReference()) {
            // A cleared parameter has no value to take a type from, so the text type is set
            // explicitly to match the Id or class name it would otherwise carry.
            param->SetDataType(ftWideString);
            param->Clear();
        } else {
            param->SetAsString(classOfReference ? reference->ObjectClassName() : reference->ObjectId());
        }
        return;
    }
    // Containers and other attributes that are not simple have no single value to pass, so the
    // parameter stays as it was.
    if (attribute->Metadata()->Category() != acSimple) return;
    const TVaultAttributeType type = attribute->Metadata()->AttributeType();
    const bool unicode = Connector() && Connector()->UseUnicode();
    // The type is set from the metadata before the value is looked at, so a Null carries it too.
    // Without a connector the type is the one for no Unicode.
    param->SetDataType(VaultMetadata::VaultDataTypeToFieldType(
        VaultMetadata::VaultAttributeTypeToDataType(type, TVaultStreamFormat::sfBinary), unicode));
    if (countsAsNull(attribute))
        param->Clear();
    else if (type == atDateTime || type == atDate || type == atTime)
        param->SetValue(attribute->AsDateTime());
    else
        param->SetValue(attribute->AsVariant());
}

void TNVVaultObject::AssignFilterParams(TParams* params, QString& hiddenNames) {
    hiddenNames.clear();
    for (int i = 0; i < params->Count(); ++i) {
        TParam* param = params->Items(i);
        AssignKeywordParamValue(param);
        // Each name is preceded by the separator, so hidden parameters A and B give ";A;B".
        // GetHiddenFilterParam answers true here, which lists every parameter unless a descendant
        // says otherwise.
        if (GetHiddenFilterParam(param->Name())) hiddenNames += u';' + param->Name();
    }
}

namespace {

bool isKeyword(const QString& name, std::initializer_list<const char*> keywords) {
    for (const char* keyword : keywords)
        if (sameName(name, QString::fromLatin1(keyword))) return true;
    return false;
}

// The first day of the month that lies monthsBack months before today's.
TDateTime startOfMonth(int monthsBack) {
    int year, month, day;
    DateTime::DecodeDate(DateTime::Date(), year, month, day);
    // The month may fall below 1 and is carried back year by year. One month back from January
    // 2024 gives 0, then 12 of 2023. Fourteen back from March 2024 gives -11, then 1 of 2023.
    month -= monthsBack;
    while (month < 1) {
        month += 12;
        --year;
    }
    return DateTime::EncodeDate(year, month, 1);
}

TDateTime endOfMonth(int monthsBack) {
    int year, month, day;
    // Starts from the first of the month, so the year borrow is already done and today's day
    // number plays no part. For February 2024 the result is the 29th.
    DateTime::DecodeDate(startOfMonth(monthsBack), year, month, day);
    return DateTime::EncodeDate(year, month, DateTime::DaysInMonth(year, month));
}

} // namespace

void TNVVaultObject::AssignKeywordParamValue(TParam* param) {
    const QString name = param->Name();
    // Whole names are compared, ignoring case: "TODAY" is a keyword, "Today2" is not and leaves
    // the parameter alone.
    if (isKeyword(name, {"No", "False"}))
        param->SetAsBoolean(false);
    else if (isKeyword(name, {"Si", "Yes", "True"}))
        param->SetAsBoolean(true);
    else if (isKeyword(name, {"Oggi", "Today"}))
        param->SetAsDate(DateTime::Date());
    else if (isKeyword(name, {"Adesso", "Now"}))
        param->SetAsDateTime(DateTime::Now());
    else if (isKeyword(name, {"DataVuota", "EmptyDate"}))
        param->SetAsDateTime(0);
    else if (isKeyword(name, {"DataNulla", "NullDate"})) {
        // Null with a date type, in contrast to "EmptyDate" above, which is a real value of 0 and
        // compares differently in a query.
        param->SetDataType(ftDateTime);
        param->Clear();
    } else if (isKeyword(name, {"InizioMese", "StartOfMonth"}))
        param->SetAsDate(startOfMonth(0));
    else if (isKeyword(name, {"FineMese", "EndOfMonth"}))
        param->SetAsDate(endOfMonth(0));
    else if (isKeyword(name, {"InizioMesePrec", "StartOfPrecMonth"}))
        param->SetAsDate(startOfMonth(1));
    else if (isKeyword(name, {"FineMesePrec", "EndOfPrecMonth"}))
        param->SetAsDate(endOfMonth(1));
    else if (isKeyword(name, {"Ab", "Dal", "Bis", "Al"}))
        param->SetDataType(ftDate);
}

// ---- translations

QList<TVaultAttributeMetadata*> TNVVaultObject::ParentDeclaredAttributes() const {
    TVaultClassMetadata* metadata = Metadata();
    TVaultClassMetadata* parent = metadata ? metadata->Parent() : nullptr;
    // A missing metadata or parent leaves parentClass null, so the one check below covers every
    // case and parent can be used after it without another test.
    const ClassInfo* parentClass = parent ? ClassRegistry::Find(parent->Name()) : nullptr;
    if (!parentClass || !parentClass->InheritsFrom(&TNVVaultObject::StaticClassInfo()))
        throw EVaultError(QStringLiteral("[LoadParentMetadata]: Failed to load MetaData"));
    QList<TVaultAttributeMetadata*> result;
    TVaultAttributeMetadatas* declared = parent->AttributeMetadatas();
    for (int i = 0; i < declared->Count(); ++i)
        result << declared->Items(i);
    return result;
}

bool TNVVaultObject::CanShowTranslations() const {
    return NVMultiLanguage::IsMultiLanguageDataEnabled() && m_description && m_description->IsMultiLanguage();
}

bool TNVVaultObject::ShowTranslations(bool show) {
    // References can lead back to an object whose walk is still running. The second arrival
    // answers false here, which ends the recursion.
    if (m_showInProgress) return false;
    m_showInProgress = true;
    bool changed = false;
    try {
        if (m_description && m_description->IsMultiLanguage())
            changed = m_description->ShowTrxAttributes(show);
        for (TVaultAttributeMetadata* item : ParentDeclaredAttributes()) {
            TVaultAttribute* attribute = FindOwnAttribute(item->Name());
            if (auto text = dynamic_cast<TNVMultiLanguageText*>(attribute)) {
                // The call stands to the left of the "or" on purpose: with changed first, a true
                // value would skip the remaining attributes.
                if (text->IsMultiLanguage()) changed = text->ShowTrxAttributes(show) || changed;
            } else if (auto reference = dynamic_cast<TNVVaultReference*>(attribute)) {
                // Only an object already at hand: showing translations never loads one. A hidden
                // reference hides the translations behind it too.
                auto target =
                    dynamic_cast<TNVVaultObject*>(reference->HasValue() ? reference->Value() : nullptr);
                if (target) changed = target->ShowTranslations(show && reference->Visible()) || changed;
            }
        }
    } catch (...) {
        // If the flag stayed set after an error, later calls would return false at once without
        // doing anything.
        m_showInProgress = false;
        throw;
    }
    m_showInProgress = false;
    return changed;
}

bool TNVVaultObject::AutoTranslate() {
    bool filled = false;
    if (m_description && m_description->IsMultiLanguage()) filled = m_description->AutoTrxAttributes(false);
    // Only this object's own texts are filled; unlike ShowTranslations, the walk does not follow
    // references.
    for (TVaultAttributeMetadata* item : ParentDeclaredAttributes()) {
        auto text = dynamic_cast<TNVMultiLanguageText*>(FindOwnAttribute(item->Name()));
        if (text && text->IsMultiLanguage()) filled = text->AutoTrxAttributes(false) || filled;
    }
    return filled;
}

// ---- placeholders

namespace {

// Replaces the placeholders of object's attributes whose paths start with prefix; answers false as soon
// as no "{" is left, so the walk stops.
bool expandObject(const TNVVaultObject* object, const QString& prefix, bool insideItem, QString& text) {
    QList<TVaultAttribute*> attributes;
    attributes << object->DescriptionAttribute() << object->UpdateTimeStampAttribute();
    if (TVaultClassMetadata* metadata = object->Metadata()) {
        TVaultAttributeMetadatas* declared = metadata->AttributeMetadatas();
        for (int i = 0; i < declared->Count(); ++i)
            attributes << object->FindAttribute(declared->Items(i)->Name());
    }
    for (TVaultAttribute* attribute : attributes) {
        // Tested before each attribute, so containers are not walked once nothing is left to
        // replace. Inserted values are part of the text by now, and a "{" they brought in counts
        // as well.
        if (!text.contains(u'{')) return false;
        if (!attribute) continue;
        const QString path = prefix + attribute->Name();
        if (auto container = dynamic_cast<TVaultContainer*>(attribute)) {
            for (int i = 0; i < container->Count(); ++i) {
                auto item = dynamic_cast<const TNVVaultObject*>(container->Items(i));
                // Items are numbered from 1 in a path: the description of the second item of Items
                // is "{Items[2].Description}". A false from below is passed up and ends the whole
                // walk.
                if (item && !expandObject(item, path + QStringLiteral("[%1].").arg(i + 1), true, text))
                    return false;
            }
        } else if (auto element = dynamic_cast<TVaultElement*>(attribute)) {
            // A part makes its object on first read; only objects that are there are walked.
            if (!element->HasValue()) continue;
            auto held = dynamic_cast<const TNVVaultObject*>(element->Value());
            // Below a container item a held object carries an index of 0: "{Owner.Description}" at
            // the top, but "{Items[2].Owner[0].Description}" inside an item. Since insideItem is
            // handed on, deeper levels follow the same form.
            const QString next = path + (insideItem ? QStringLiteral("[0].") : QStringLiteral("."));
            if (held && !expandObject(held, next, insideItem, text)) return false;
        } else {
            // Replaces every occurrence at once and respects case, so a path must be spelled
            // exactly like the attribute names.
            text.replace(u'{' + path + u'}', attribute->AsString());
        }
    }
    return true;
}

// Whether a "{" is left that opens a placeholder (a "}" follows it).
bool placeholderLeft(const QString& text) {
    // Looking at the first "{" is enough, because a "}" that closes a later one also follows the
    // first. "a { b" and "} {" both answer false.
    const qsizetype open = text.indexOf(u'{');
    return open >= 0 && text.indexOf(u'}', open + 1) > open;
}

} // namespace

void TNVVaultObject::ExpandAttributeMacros(QString& text) const {
    expandObject(this, QString(), false, text);
    // A placeholder that named nothing leaves the text unusable; a lone "{" is just a character.
    if (placeholderLeft(text)) text.clear();
}

// ---- document files

namespace {

VaultStreamFormats::RecordWriter writerOf(TNVVaultObject* object) {
    // The callback captures a plain pointer and holds no reference, so it must run while the
    // object lives. The same goes for the reader below.
    return [object](QIODevice* stream) { VaultObjectStream::WriteObjectToStream(stream, object); };
}

// The document replaces what the object held: whatever the file does not carry goes back to its default
// instead of surviving from before. The reset comes only once the document could be read as a record.
VaultStreamFormats::RecordReader readerOf(TNVVaultObject* object) {
    return [object](QIODevice* stream) {
        // From here on the former values are gone, even if reading the stream then raises an
        // error.
        object->ResetAttributes();
        VaultObjectStream::ReadObjectFromStream(stream, object);
    };
}

NVVaultObject::DocumentOwner ownerOf(const TNVVaultObject* object) {
    return {object->ClassName(), object->Id(), object->Description()};
}

} // namespace

void TNVVaultObject::SaveToXMLFile(const QString& fileName, bool utf8) {
    NVVaultObject::SaveToXMLFile(fileName, utf8, writerOf(this), ownerOf(this));
}

void TNVVaultObject::LoadFromXMLFile(const QString& fileName) {
    NVVaultObject::LoadFromXMLFile(fileName, readerOf(this));
}

void TNVVaultObject::SaveToBinaryFile(const QString& fileName) {
    NVVaultObject::SaveToBinaryFile(fileName, writerOf(this), ownerOf(this));
}

void TNVVaultObject::LoadFromBinaryFile(const QString& fileName) {
    NVVaultObject::LoadFromBinaryFile(fileName, readerOf(this));
}

QByteArray TNVVaultObject::SaveToXMLData() {
    // The first argument is the same UTF-8 choice that SaveToFile makes; with no file involved, no
    // owner details are passed.
    return NVVaultObject::RenderXML(true, writerOf(this));
}

void TNVVaultObject::LoadFromDocumentFile(const QString& fileName) {
    // XML goes through the virtual LoadFromFile rather than straight to LoadFromXMLFile, so a
    // descendant's own way of loading a file is used here too.
    if (NVVaultObject::IsXMLDocumentFile(fileName))
        LoadFromFile(fileName);
    else
        LoadFromBinaryFile(fileName);
}
