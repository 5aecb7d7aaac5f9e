/*
 * Holds what a class stores about its persistence and that of its attributes, and reads it from
 * the class's VOMETADATA comment. The info node creates its class metadata on first use, in the
 * project's model when there is a project, and its attribute nodes put their own metadata into
 * that object's collection. Reading runs from the info node to one attribute at a time, which
 * passes the reader to the processor of its type and then reads the remaining options itself. The
 * processors are shared and keep the current reader and metadata in fields, so they are entered
 * through Read. Classes and properties reach all this through the short forwarding methods at the
 * end.
 */
#include "modeltools/VaultCodeMetadata.h"

#include "modeltools/VaultCodeAttributeTailor.h"
#include "modeltools/VaultCodeProject.h"
#include "modeltools/VaultCodeReader.h"

#include <QList>
#include <QPair>

#include <algorithm>

namespace {
// The empty test comes first because at(0) needs a character. Letters are meant in the Unicode
// sense, so accented ones pass, while "1st" fails on its first character and "A.B" on the dot.
bool IsValidIdent(const QString& text) {
    if (text.isEmpty() || !(text.at(0).isLetter() || text.at(0) == u'_')) return false;
    return std::all_of(text.begin(), text.end(),
                       [](QChar ch) { return ch.isLetterOrNumber() || ch == u'_'; });
}

bool IsContainerType(TVaultAttributeType type) {
    return type == atParts || type == atReferences;
}
} // namespace

namespace VaultCodeMetadata {
// The quote character is taken from the literal itself, so whichever kind the reader accepts is
// stripped and undoubled: 'It''s' loses its outer quotes and becomes It's. Anything shorter than
// two characters cannot hold both quotes and gives an empty string, the same result as an empty
// literal.
QString ReadQuotedValue(TVaultCodeReader& reader) {
    const QString literal = reader.ReadString();
    if (literal.size() < 2) return QString();
    const QString quote(literal.at(0));
    return literal.mid(1, literal.size() - 2).replace(quote + quote, quote);
}

// Matches without regard to case and gives null for a name not in the table. The processor stays
// owned by the table, so callers must not delete it.
TTypeProcessor* FindTypeProcessor(const QString& typeName) {
    using Entry = QPair<QString, std::shared_ptr<TTypeProcessor>>;
    // Built once, on the first call, and kept until the program ends, which is what keeps the
    // returned raw pointers valid.
    static const QList<Entry> table = [] {
        auto simple = [](const char* name) {
            return Entry(QString::fromLatin1(name), std::make_shared<TSimpleTypeProcessor>());
        };
        // Names that take the same arguments share one processor object; this works because Read
        // sets its reader and metadata anew for each attribute.
        const auto string = std::make_shared<TStringTypeProcessor>();
        const auto dateTime = std::make_shared<TDateTimeTypeProcessor>();
        const auto container = std::make_shared<TContainerTypeProcessor>();
        return QList<Entry>{simple("Boolean"),
                            simple("Integer"),
                            simple("Blob"),
                            simple("Graphic"),
                            {QStringLiteral("Float"), std::make_shared<TFloatTypeProcessor>()},
                            {QStringLiteral("Currency"), std::make_shared<TCurrencyTypeProcessor>()},
                            {QStringLiteral("String"), string},
                            {QStringLiteral("Memo"), string},
                            {QStringLiteral("DateTime"), dateTime},
                            {QStringLiteral("Date"), dateTime},
                            {QStringLiteral("Time"), dateTime},
                            {QStringLiteral("Part"), std::make_shared<TPartTypeProcessor>()},
                            {QStringLiteral("Reference"), std::make_shared<TObjectTypeProcessor>()},
                            {QStringLiteral("Parts"), container},
                            {QStringLiteral("References"), container},
                            {QStringLiteral("Enum"), std::make_shared<TEnumTypeProcessor>()}};
    }();
    for (const Entry& entry : table)
        if (entry.first.compare(typeName, Qt::CaseInsensitive) == 0) return entry.second.get();
    return nullptr;
}

// Called for its side effect: the lookup builds the static table if it does not exist yet, and the
// result is dropped.
void InitializeTypeProcessors() {
    FindTypeProcessor(QString());
}

// Translates the type names of declared properties, not those of the metadata comment: "Double"
// and "TDateTime" are known here where the processor table has "Float" and "DateTime". atUnknown
// tells the caller to try something else, such as a class name.
TVaultAttributeType PropTypeToAttributeType(const QString& typeName) {
    static const QList<QPair<QString, TVaultAttributeType>> types{
        {QStringLiteral("Integer"), atInteger},   {QStringLiteral("Double"), atFloat},
        {QStringLiteral("Currency"), atCurrency}, {QStringLiteral("Boolean"), atBoolean},
        {QStringLiteral("string"), atString},     {QStringLiteral("TDateTime"), atDateTime},
        {QStringLiteral("TDate"), atDate},        {QStringLiteral("TTime"), atTime}};
    for (const auto& [name, type] : types)
        if (name.compare(typeName, Qt::CaseInsensitive) == 0) return type;
    return atUnknown;
}
} // namespace VaultCodeMetadata

// --- TVaultCodeMetadataInfo ---

TVaultCodeMetadataInfo::TVaultCodeMetadataInfo(TVaultCodeObject* owner) : TVaultCodeObject(owner) {}

TVaultCodeMetadataInfo::~TVaultCodeMetadataInfo() {
    // The attributes' metadata are items of this node's class metadata: they go first.
    FreeObjects();
    // Metadata held by m_ownMetadata is freed by that pointer; deleting it here as well would free
    // it twice.
    if (m_metadata && !m_ownMetadata) {
        // Out of the project model's collection, whose item it was: then it is ours to free.
        m_metadata->SetCollection(nullptr);
        delete m_metadata;
    }
}

// Null when there is no owner or when it is another kind of node, so callers test the result
// before using it.
TVaultCodeClass* TVaultCodeMetadataInfo::Owner() const {
    return dynamic_cast<TVaultCodeClass*>(TVaultCodeObject::Owner());
}

// Never returns null. Whether the project or this node holds the object is settled on the first
// call; a node that gets a project later keeps the metadata it already has.
TVaultClassMetadata* TVaultCodeMetadataInfo::Metadata() {
    if (!m_metadata) {
        if (TVaultCodeProject* project = Project()) {
            m_metadata = project->CreateClassMetadata();
        } else {
            m_ownMetadata = std::make_unique<TVaultClassMetadata>();
            m_metadata = m_ownMetadata.get();
        }
        // The names are copied at creation only. A class renamed afterwards is not followed from
        // here.
        if (TVaultCodeClass* cls = Owner()) {
            m_metadata->SetName(cls->Name());
            m_metadata->SetParentName(cls->BaseClassName());
        }
    }
    return m_metadata;
}

TVaultPersistence TVaultCodeMetadataInfo::Persistence() {
    return Metadata()->Persistence();
}

void TVaultCodeMetadataInfo::SetPersistence(TVaultPersistence persistence) {
    Metadata()->SetPersistence(persistence);
}

bool TVaultCodeMetadataInfo::IsStored() {
    return Metadata()->IsStored();
}

// Gives an empty string for a class that is not stored, even if a table name has been set; the
// name itself stays untouched in the metadata.
QString TVaultCodeMetadataInfo::StorageName() {
    return IsStored() ? Metadata()->TableName() : QString();
}

void TVaultCodeMetadataInfo::SetStorageName(const QString& name) {
    Metadata()->SetTableName(name);
}

// The constructor enters the new attribute in m_attributes, so it must not be inserted again by
// hand. It is a child of this node and is freed with it unless deleted earlier.
TVaultCodeAttribute* TVaultCodeMetadataInfo::AddAttribute() {
    return new TVaultCodeAttribute(this);
}

void TVaultCodeMetadataInfo::InsertAttribute(TVaultCodeAttribute* attribute) {
    if (!m_attributes.contains(attribute)) m_attributes.append(attribute);
}

// Case is ignored, and the first match in list order wins if two attributes share a name.
TVaultCodeAttribute* TVaultCodeMetadataInfo::FindAttribute(const QString& name) const {
    for (TVaultCodeAttribute* attribute : m_attributes)
        if (attribute->Name().compare(name, Qt::CaseInsensitive) == 0) return attribute;
    return nullptr;
}

bool TVaultCodeMetadataInfo::FindNearestAttributes(TVaultCodeAttribute* attribute,
                                                   TVaultCodeAttribute*& prior, TVaultCodeAttribute*& next) {
    // The helper hands back base pointers through references, which cannot bind to attribute
    // pointers; hence the two locals. The casts back are sound because the list searched holds
    // nothing but attributes.
    TVaultCodeObject* p = nullptr;
    TVaultCodeObject* n = nullptr;
    const bool found = VaultCodeFindNearest(VaultCodeObjects(m_attributes), attribute, p, n);
    prior = static_cast<TVaultCodeAttribute*>(p);
    next = static_cast<TVaultCodeAttribute*>(n);
    return found;
}

void TVaultCodeMetadataInfo::AssignAttributes(const QList<TVaultCodeAttribute*>& attributes) {
    // Walks a copy of the list, since each deleted attribute takes itself out of m_attributes. The
    // list passed in has to be another node's, as this loop empties the present one.
    for (TVaultCodeAttribute* attribute : QList<TVaultCodeAttribute*>(m_attributes))
        delete attribute;
    for (TVaultCodeAttribute* source : attributes)
        AddAttribute()->Assign(*source);
}

// The copies are made without an owner, so they keep their metadata in objects of their own and
// can outlive this node and its class metadata. The caller owns them.
std::vector<std::unique_ptr<TVaultCodeAttribute>> TVaultCodeMetadataInfo::CloneAttributes() const {
    std::vector<std::unique_ptr<TVaultCodeAttribute>> copies;
    for (TVaultCodeAttribute* attribute : m_attributes) {
        copies.push_back(std::make_unique<TVaultCodeAttribute>(nullptr));
        copies.back()->Assign(*attribute);
    }
    return copies;
}

// Links the class metadata to that of the parent class, creating either if needed; null cuts the
// link.
void TVaultCodeMetadataInfo::AttachTo(TVaultCodeMetadataInfo* other) {
    Metadata()->SetParent(other ? other->Metadata() : nullptr);
}

void TVaultCodeMetadataInfo::Assign(const TVaultCodeObject& source) {
    auto* info = dynamic_cast<const TVaultCodeMetadataInfo*>(&source);
    if (!info) return TVaultCodeObject::Assign(source);
    // The const is cast away because the metadata getters create the object on first use, so even
    // the source of a copy may gain one.
    auto& other = const_cast<TVaultCodeMetadataInfo&>(*info);
    SetPersistence(other.Persistence());
    // Copied from metadata to metadata, because StorageName() of the node would give an empty
    // string for a class that is not stored and lose the name.
    Metadata()->SetStorageName(other.Metadata()->StorageName());
    AssignAttributes(other.m_attributes);
}

// The children and m_attributes are separate lists, so both are sorted. The stable sort keeps
// attributes that compare equal in their former order.
void TVaultCodeMetadataInfo::Sort() {
    TVaultCodeObject::Sort();
    std::stable_sort(m_attributes.begin(), m_attributes.end(), VaultCodeNameLess);
}

bool TVaultCodeMetadataInfo::AtComment(TVaultCodeReader& reader) {
    // With comment handling off, the brace can be looked at as a character instead of being passed
    // over as the start of a comment.
    TVaultCodeReader::CommentSwitch off(reader, false);
    if (!reader.NextCharIs(u'{')) return false;
    const TVaultTextPos start = reader.Position();
    reader.ReadChar();
    reader.SkipSpace();
    const bool found = reader.ReadMatching(QStringLiteral("VOMETADATA"));
    // The position goes back whether or not the tag was found, so the test consumes nothing and
    // the caller can still read the comment from its brace.
    reader.SetPosition(start);
    return found;
}

void TVaultCodeMetadataInfo::InternalRead(TVaultCodeReader& reader) {
    {
        // Comment handling is off for the opening tag alone; the inner block ends the switch
        // before the body is read.
        TVaultCodeReader::CommentSwitch off(reader, false);
        if (!reader.ReadMatching(QStringLiteral("{VOMETADATA ")))
            reader.ErrorExpected(
                QStringLiteral("'{VOMETADATA ' tag in ") + (Owner() ? Owner()->Name() : QString()), false);
    }
    // The starting value for a comment that names no persistence. It also clears "stored" left
    // from an earlier read.
    SetPersistence(peEmbedded);
    // Puts the reader's former severity back on leaving the function, including when an attribute
    // fails to read and an exception passes through.
    struct Severity {
        TVaultCodeReader& reader;
        TVaultCodeErrorSeverity saved = reader.ErrorSeverity();
        ~Severity() { reader.SetErrorSeverity(saved); }
    } severity{reader};
    reader.SetErrorSeverity(esFatal);
    while (!reader.Finished()) {
        reader.SkipBlanks();
        // Remembered because the token may turn out to be an attribute's name, which the attribute
        // must read again for itself.
        const TVaultTextPos start = reader.Position();
        const QString token = reader.ReadToken();
        if (token.compare(QStringLiteral("embedded"), Qt::CaseInsensitive) == 0) {
            SetPersistence(peEmbedded);
            reader.ReadEndOfStatement(true);
        } else if (token.compare(QStringLiteral("stored"), Qt::CaseInsensitive) == 0) {
            SetPersistence(peStored);
            SetStorageName(VaultCodeMetadata::ReadQuotedValue(reader));
            reader.ReadEndOfStatement(true);
        } else if (token == u"}" || token.isEmpty()) {
            // The closing brace ends the body; an empty token means the text ran out first.
            break;
        } else {
            reader.SetPosition(start);
            // The constructor has already listed the attribute with this node, so if Read throws,
            // deleting it through the pointer also takes it off the list and no half-read
            // attribute remains.
            auto attribute = std::make_unique<TVaultCodeAttribute>(this);
            attribute->Read(reader);
            static_cast<void>(
                attribute.release()); // a child from now on; a failed one is freed on the way out
        }
    }
}

// --- TVaultCodeAttribute ---

TVaultCodeAttribute::TVaultCodeAttribute(TVaultCodeObject* owner) : TVaultCodeObject(owner) {
    // Kept in a field so that the destructor signs off from the very node the constructor signed
    // on to. Without such an owner the attribute stands alone and holds its own metadata.
    m_registeredInfo = Owner();
    if (m_registeredInfo) m_registeredInfo->InsertAttribute(this);
}

TVaultCodeAttribute::~TVaultCodeAttribute() {
    // The tailor lets go of the members it made while the attribute is still whole.
    m_tailor.reset();
    if (m_registeredInfo) {
        m_registeredInfo->RemoveAttribute(this);
        if (m_metadata && !m_ownMetadata) {
            // Out of the class metadata's collection, whose item it was: then it is ours to free.
            m_metadata->SetCollection(nullptr);
            delete m_metadata;
        }
    }
}

TVaultCodeMetadataInfo* TVaultCodeAttribute::Owner() const {
    return dynamic_cast<TVaultCodeMetadataInfo*>(TVaultCodeObject::Owner());
}

TVaultCodeClass* TVaultCodeAttribute::HostClass() const {
    return Owner() ? Owner()->Owner() : nullptr;
}

// Creates the metadata on first use, as an item of the class metadata or, for an attribute without
// an info node, as an object of its own. Until a type is set the attribute counts as a string.
TVaultAttributeMetadata* TVaultCodeAttribute::Metadata() {
    if (!m_metadata) {
        if (m_registeredInfo) {
            m_metadata = m_registeredInfo->Metadata()->AttributeMetadatas()->Add();
        } else {
            m_ownMetadata = std::make_unique<TVaultAttributeMetadata>();
            m_metadata = m_ownMetadata.get();
        }
        m_metadata->SetAttributeType(atString);
        m_metadata->SetName(m_name);
    }
    return m_metadata;
}

// Renaming drops an explicit storage name: an attribute Name stored as "NM" and renamed Title has
// the storage name "Title" until another is set. This is why reading sets the name before the
// options. The equality test respects case, so a change from "name" to "Name" goes through.
void TVaultCodeAttribute::SetName(const QString& name) {
    if (name == m_name) return;
    TVaultCodeObject::SetName(name);
    Metadata()->SetName(name);
    Metadata()->SetStorageName(QString());
    // Only a notice: Changed is empty in the base tailor, and members already made are remade by
    // Apply.
    if (m_tailor) m_tailor->Changed();
}

void TVaultCodeAttribute::SetAttributeType(TVaultAttributeType type) {
    // Has to be asked before the type changes, as the answer comes from the metadata about to be
    // altered.
    const bool wasContainer = IsContainer();
    Metadata()->SetAttributeType(type);
    const bool container = IsContainer();
    if (m_tailor) m_tailor->SetIsArray(container);
    // Public and published attributes follow the kind of type, private and protected ones stay as
    // they are. A published String that becomes Parts turns public, and turns published again when
    // it goes back to String.
    if (container != wasContainer && m_visibility > viProtected)
        m_visibility = container ? viPublic : viPublished;
}

void TVaultCodeAttribute::SetAttributeTypeName(const QString& name) {
    // A throwaway metadata object turns the name into a type, so that the change can go through
    // SetAttributeType, which also updates visibility and tailor; setting the name on the real
    // metadata would skip both.
    TVaultAttributeMetadata probe;
    probe.SetAttributeTypeName(name);
    SetAttributeType(probe.AttributeType());
}

void TVaultCodeAttribute::SetStorageKind(TVaultStorageKind kind) {
    // Checked before anything is changed, so a refused kind leaves the old one in place.
    if (AttributeType() == atReference && kind != skEmbedded && kind != skForeignKeys)
        throw Exception(
            QStringLiteral("Error assigning StorageKind for Metadata of Reference: only \"skForeignKeys\" "
                           "or \"skEmbedded\" are accepted."));
    Metadata()->SetStorageKind(kind);
}

QString TVaultCodeAttribute::StorageName() {
    const QString name = Metadata()->StorageName();
    return name.isEmpty() ? Name() : name;
}

bool TVaultCodeAttribute::IsComplex() {
    const TVaultAttributeType type = AttributeType();
    return type == atPart || type == atReference || IsContainerType(type);
}

bool TVaultCodeAttribute::IsContainer() {
    return IsContainerType(AttributeType());
}

bool TVaultCodeAttribute::CanBeExternal() {
    const TVaultAttributeType type = AttributeType();
    return type == atPart || type == atParts || type == atReferences;
}

// Gives the type as the comment writes it, with its argument in parentheses: a String of size 40
// gives "String(40)", and with size 0 just "String". Complex types carry their class name, enums
// the enum's name.
QString TVaultCodeAttribute::AttributeTypeText() {
    TVaultAttributeMetadata* metadata = Metadata();
    const TVaultAttributeType type = metadata->AttributeType();
    if (type == atUnknown) return QString();
    QString text = metadata->AttributeTypeName();
    if (IsComplex())
        text += u'(' + metadata->ObjectClassName() + u')';
    else if ((type == atString || type == atMemo) && metadata->Size() >= 1)
        text += u'(' + QString::number(metadata->Size()) + u')';
    else if (type == atEnum)
        text += u'(' + metadata->EnumName() + u')';
    return text;
}

void TVaultCodeAttribute::Assign(const TVaultCodeObject& source) {
    auto* attribute = dynamic_cast<const TVaultCodeAttribute*>(&source);
    if (!attribute) return TVaultCodeObject::Assign(source);
    auto& other = const_cast<TVaultCodeAttribute&>(*attribute);
    m_singularName = other.m_singularName;
    m_visibility = other.m_visibility;
    TVaultAttributeMetadata* metadata = Metadata();
    metadata->Assign(other.Metadata());
    // Being the default container is the owning class's setting: it goes with the attribute.
    metadata->SetIsDefault(other.Metadata()->IsDefault());
    // Set directly instead of through SetName, which would clear the storage name just copied.
    m_name = metadata->Name();
    // The tailor settings last, so that a tailor made here sees the attribute's new type.
    TVaultCodeAttributeTailor* tailor = Tailor();
    // Copying the metadata bypassed SetAttributeType, so a tailor that existed before has not yet
    // heard of the new type.
    tailor->SetIsArray(IsContainer());
    tailor->SetReadOnly(other.ReadOnly());
    tailor->SetMethodTypes(other.MethodTypes());
}

// Reads one declaration up to its semicolon. For Name: String(40) stored 'NM' required; the name
// comes first, the String processor takes the 40 as size, and the loop below sets the storage name
// "NM" and the required flag.
void TVaultCodeAttribute::InternalRead(TVaultCodeReader& reader) {
    SetName(reader.ReadToken());
    if (reader.ReadToken() != u":") {
        reader.UnreadToken();
        reader.ErrorExpected(QStringLiteral(":"), true);
    }
    const QString typeName = reader.ReadToken();
    TTypeProcessor* processor = VaultCodeMetadata::FindTypeProcessor(typeName);
    // The processor is used below, so reading depends on ErrorMessage leaving by exception here.
    if (!processor) reader.ErrorMessage(QStringLiteral("Unknown type: ") + typeName);
    SetAttributeTypeName(typeName);
    TVaultAttributeMetadata* metadata = Metadata();
    // Takes the arguments and the options peculiar to the type. It stops before the semicolon or
    // at the first word it does not know, which the loop below then reads.
    processor->Read(reader, *metadata);
    while (!reader.Finished()) {
        reader.SkipBlanks();
        if (reader.NextCharIs(u';')) {
            reader.ReadChar();
            break;
        }
        // Lower-cased because the comparisons below are exact; options may be written in any case.
        const QString option = reader.ReadToken().toLower();
        if (option == u"stored")
            metadata->SetStorageName(VaultCodeMetadata::ReadQuotedValue(reader));
        else if (option == u"default") {
            // With a value, the default value; alone, the flag that makes the attribute its class's
            // default container (as it is written).
            reader.SkipBlanks();
            if (TVaultTextReader::IsQuote(reader.NextChar()))
                metadata->SetDefaultValue(VaultCodeMetadata::ReadQuotedValue(reader));
            else
                metadata->SetIsDefault(true);
        } else if (option == u"description")
            metadata->SetIsDescription(true);
        else if (option == u"usenull")
            metadata->SetUseNull(true);
        else if (option == u"index") {
            // The flag is set apart from the name, so the attribute counts as indexed even if
            // trimming leaves no name.
            metadata->SetIndexName(VaultCodeMetadata::ReadQuotedValue(reader).trimmed());
            metadata->SetIsIndexed(true);
        } else if (option == u"required")
            metadata->SetIsRequired(true);
        else if (option == u"localized")
            metadata->SetIsLocalized(true);
        else if (option == u"unique")
            metadata->SetIsUnique(true);
        else if (option == u"primarykey")
            metadata->SetIsPrimaryKey(true);
        else if (option == u"mask")
            metadata->SetEditMask(VaultCodeMetadata::ReadQuotedValue(reader));
        else if (option == u"valid")
            metadata->SetValidCharsString(VaultCodeMetadata::ReadQuotedValue(reader));
        else if (option == u"width")
            metadata->SetDisplayWidth(reader.ReadInteger());
        else if (option == u"label")
            metadata->SetDisplayLabel(VaultCodeMetadata::ReadQuotedValue(reader));
        else
            reader.ErrorMessage(QStringLiteral("Unknown parameter: ") + option);
    }
}

// --- processors ---

void TTypeProcessor::Read(TVaultCodeReader& reader, TVaultAttributeMetadata& metadata) {
    // Both pointers belong to the caller and have meaning only while Process runs; the next
    // attribute that shares this processor overwrites them.
    m_reader = &reader;
    m_metadata = &metadata;
    Process();
}

void TTypeProcessor::Process() {
    ProcessArguments();
}

// The index is the argument's position from 1, while 0 reports that there were no parentheses.
// This base version accepts 0 and refuses all arguments.
void TTypeProcessor::ProcessArgument(int index, const QString&) {
    if (index > 0) m_reader->ErrorMessage(QStringLiteral("Too many arguments"));
}

// Hands on the arguments one by one: "(40)" gives index 1 with "40", and "(40, 2)" goes on to
// index 2, which the processors here refuse as too many.
void TTypeProcessor::ProcessArguments() {
    TVaultCodeReader& reader = *m_reader;
    reader.SkipBlanks();
    if (reader.NextCharIs(u'(')) {
        reader.ReadChar();
        int count = 0;
        while (!reader.Finished()) {
            const QString token = reader.ReadToken();
            if (token == u")") {
                // Empty parentheses count as the argument ")".
                if (count == 0) ProcessArgument(1, token);
                break;
            }
            if (token == u",") {
                reader.SkipBlanks();
                // A comma right before the closing parenthesis announces an empty argument, so
                // "(40,)" reports index 2 and is refused instead of passing as "(40)".
                if (reader.NextCharIs(u')')) ProcessArgument(count + 1, QString());
                continue;
            }
            ProcessArgument(++count, token);
        }
        return;
    }
    // A processor that cannot do without arguments throws on index 0. Its error is caught and
    // replaced by one raised after the token found in place of the parenthesis has been read.
    try {
        ProcessArgument(0, QString());
    } catch (const EVaultCodeError&) {
        reader.ReadToken();
        reader.ErrorMessage(QStringLiteral("Expected '('"));
    }
}

// Offers the lower-cased words to Option until it returns false. A refused word is unread for the
// caller's loop, so Option must not have read a further token by then. The semicolon is only
// looked at, because the caller needs it to end the declaration.
template <class Option> void TTypeProcessor::ProcessOptions(Option option) {
    TVaultCodeReader& reader = *m_reader;
    while (!reader.Finished()) {
        reader.SkipBlanks();
        if (reader.NextCharIs(u';')) break;
        const QString token = reader.ReadToken();
        if (token.isEmpty()) break;
        if (!option(token.toLower())) {
            reader.UnreadToken();
            break;
        }
    }
}

void TStringTypeProcessor::ProcessArgument(int index, const QString& argument) {
    if (index != 1) return TSimpleTypeProcessor::ProcessArgument(index, argument);
    bool ok = false;
    // The whole argument must be a number: "40" gives 40, while "4x" and the ")" passed for empty
    // parentheses are errors.
    const int size = argument.toInt(&ok);
    if (!ok) m_reader->ErrorMessage(QStringLiteral("Expected size as integer"));
    m_metadata->SetSize(size);
}

void TDateTimeTypeProcessor::ProcessArgument(int index, const QString& argument) {
    if (index != 1) return TSimpleTypeProcessor::ProcessArgument(index, argument);
    // The token is taken as it stands, without the unquoting that the "mask" option applies.
    m_metadata->SetEditMask(argument);
}

void TEnumTypeProcessor::ProcessArgument(int index, const QString& argument) {
    if (index != 1) return TSimpleTypeProcessor::ProcessArgument(index, argument);
    if (!IsValidIdent(argument)) m_reader->ErrorMessage(QStringLiteral("Invalid identifier: ") + argument);
    m_metadata->SetEnumName(argument);
}

void TComplexTypeProcessor::ProcessArgument(int index, const QString& argument) {
    // The class name is mandatory, so missing parentheses are an error, which ProcessArguments
    // catches and words itself. Empty ones arrive as ")" and fail the identifier test below.
    if (index == 0) m_reader->ErrorMessage(QStringLiteral("Expected '('"));
    if (index != 1) return TTypeProcessor::ProcessArgument(index, argument);
    if (!IsValidIdent(argument)) m_reader->ErrorMessage(QStringLiteral("Expected class name"));
    m_metadata->SetObjectClassName(argument);
}

void TObjectTypeProcessor::Process() {
    ProcessArguments();
    ProcessOptions([this](const QString& option) {
        if (option == u"stored")
            m_metadata->SetStorageName(VaultCodeMetadata::ReadQuotedValue(*m_reader));
        else if (option == u"external")
            m_metadata->SetStorageKind(skExternal);
        else if (option == u"foreignkeyfields") {
            // Naming the key fields also chooses the storage kind, so no separate word is needed
            // for it. Between this and "external", the option read last decides the kind.
            m_metadata->SetStorageKind(skForeignKeys);
            m_metadata->SetForeignKeyFields(VaultCodeMetadata::ReadQuotedValue(*m_reader));
        } else
            return false;
        return true;
    });
}

void TPartTypeProcessor::Process() {
    ProcessArguments();
    // A part is stored in its own table ("external", with the table's name) or not at all
    // ("virtual", with the name it stands for), as the comment writes it.
    ProcessOptions([this](const QString& option) {
        if (option == u"stored")
            m_metadata->SetStorageName(VaultCodeMetadata::ReadQuotedValue(*m_reader));
        else if (option == u"external" || option == u"virtual") {
            m_metadata->SetStorageKind(option == u"external" ? skExternal : skVirtual);
            m_metadata->SetExternalStorageName(VaultCodeMetadata::ReadQuotedValue(*m_reader));
            // Clears key fields set by an earlier option, as they belong to the foreign key kind
            // that this option replaces.
            m_metadata->SetForeignKeyFields(QString());
        } else if (option == u"foreignkeyfields") {
            m_metadata->SetStorageKind(skForeignKeys);
            m_metadata->SetForeignKeyFields(VaultCodeMetadata::ReadQuotedValue(*m_reader));
        } else
            return false;
        return true;
    });
}

void TContainerTypeProcessor::Process() {
    ProcessArguments();
    ProcessOptions([this](const QString& option) {
        if (option == u"stored")
            m_metadata->SetStorageName(VaultCodeMetadata::ReadQuotedValue(*m_reader));
        else if (option == u"default") {
            // A default with a value is the general option's: left to it.
            m_reader->SkipBlanks();
            // Only blanks have been passed here, so returning false gives the word back whole and
            // the attribute's own loop reads "default" together with its value.
            if (TVaultTextReader::IsQuote(m_reader->NextChar())) return false;
            m_metadata->SetIsDefault(true);
        } else if (option == u"external" || option == u"virtual") {
            m_metadata->SetStorageKind(option == u"external" ? skExternal : skVirtual);
            m_metadata->SetExternalStorageName(VaultCodeMetadata::ReadQuotedValue(*m_reader));
        } else
            return false;
        return true;
    });
}

// --- what classes and properties know of the metadata ---

TVaultClassMetadata* TVaultCodeClass::Metadata() {
    return MetadataInfo()->Metadata();
}

TVaultPersistence TVaultCodeClass::Persistence() {
    return MetadataInfo()->Persistence();
}

void TVaultCodeClass::SetPersistence(TVaultPersistence persistence) {
    MetadataInfo()->SetPersistence(persistence);
}

QString TVaultCodeClass::StorageName() {
    return MetadataInfo()->StorageName();
}

void TVaultCodeClass::SetStorageName(const QString& name) {
    MetadataInfo()->SetStorageName(name);
}

bool TVaultCodeClass::IsStored() {
    return MetadataInfo()->IsStored();
}

// Gives a reference, not a copy. Attributes enter and leave the list as they are made and freed,
// so a loop that deletes them should walk a copy.
const QList<TVaultCodeAttribute*>& TVaultCodeClass::Attributes() {
    return MetadataInfo()->Attributes();
}

int TVaultCodeClass::AttributeCount() {
    return MetadataInfo()->AttributeCount();
}

TVaultCodeAttribute* TVaultCodeClass::AddAttribute() {
    return MetadataInfo()->AddAttribute();
}

TVaultCodeAttribute* TVaultCodeClass::FindAttribute(const QString& name) {
    // A class without metadata info has no attributes to find, and testing first keeps a mere
    // lookup from asking for the info node.
    return HasMetadataInfo() ? MetadataInfo()->FindAttribute(name) : nullptr;
}

// Property and attribute are tied by name alone, ignoring case; renaming one without the other
// breaks the tie. Null also when the property has no host class.
TVaultCodeAttribute* TVaultCodeProperty::FindAttribute() const {
    TVaultCodeClass* host = HostClass();
    return host ? host->FindAttribute(Name()) : nullptr;
}

// The attribute's own type comes first, then the declared type name. Without an attribute,
// "Integer" gives atInteger and the name of a class found in the project gives atReference; other
// names, or having no project to search, end in atString.
TVaultAttributeType TVaultCodeProperty::AttributeType() const {
    if (TVaultCodeAttribute* attribute = FindAttribute()) return attribute->AttributeType();
    const TVaultAttributeType type = VaultCodeMetadata::PropTypeToAttributeType(TypeName());
    if (type != atUnknown) return type;
    TVaultCodeProject* project = Project();
    return project && project->FindClass(TypeName()) ? atReference : atString;
}
