/*
 * Writes objects as JSON text and reads them back, either into an object the caller holds or into
 * a new one. Persistent objects are handled attribute by attribute, metadata items and the model
 * by their published properties and collections; for attributes and collections, a serializer
 * found in the shared configuration takes precedence over the built-in handling. Reading runs the
 * same reader code twice: a dry run without objects gathers the errors, and only if there are none
 * does a second run make changes. Reader and writer both limit the nesting depth, and the reader
 * keeps a path that tells where in the text a problem lies.
 */
#include "persistence/formats/VaultJSON.h"

#include "persistence/object/VaultAttributes.h"
#include "persistence/stream/VaultClasses.h"
#include "persistence/object/VaultComplex.h"
#include "persistence/formats/VaultConverters.h"
#include "persistence/metadata/VaultMetadata.h"
#include "persistence/object/VaultObject.h"
#include "persistence/stream/VaultMessages.h"
#include "persistence/stream/VaultXMLConsts.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "platform/ValueStream.h"

#include <QIODevice>
#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <optional>

using namespace VaultXMLConsts;
using VaultJSON::ClassNameMember;
using VaultJSON::IdMember;
using VaultJSON::IsAbsent;

namespace {

// ---- values

// The kind of value a simple attribute holds, as the published properties name kinds.
std::optional<PropertyKind> simpleKind(TVaultAttributeType type) {
    // Enumerated attributes count as integers, so they travel as numbers and need no list of
    // names. Parts, blobs and the other types yield nothing; callers deal with those they support
    // before asking.
    switch (type) {
    case atInteger:
    case atEnum:
        return PropertyKind::Integer;
    case atFloat:
        return PropertyKind::Float;
    case atCurrency:
        return PropertyKind::Currency;
    case atBoolean:
        return PropertyKind::Boolean;
    case atString:
    case atMemo:
        return PropertyKind::String;
    case atDateTime:
    case atDate:
    case atTime:
        return PropertyKind::DateTime;
    default:
        return std::nullopt;
    }
}

// The variant's content depends on the kind: a currency is packed as its raw 64-bit integer and a
// date as a double. setSimpleValue, valueToJSON and valueFromJSON rely on the same packing, so a
// change here has to be made in all of them.
QVariant simpleValue(const TVaultAttribute* attribute, PropertyKind kind) {
    switch (kind) {
    case PropertyKind::Integer:
        return attribute->AsInteger();
    case PropertyKind::Float:
        return attribute->AsFloat();
    case PropertyKind::Currency:
        return attribute->AsCurrency().Raw();
    case PropertyKind::Boolean:
        return attribute->AsBoolean();
    case PropertyKind::DateTime:
        return attribute->AsDateTime();
    default:
        return attribute->AsString();
    }
}

// The reverse of simpleValue; the variant must have been filled for the same kind, since a
// currency is taken from its raw integer without any scaling.
void setSimpleValue(TVaultAttribute* attribute, PropertyKind kind, const QVariant& value) {
    switch (kind) {
    case PropertyKind::Integer:
        attribute->SetAsInteger(value.toInt());
        return;
    case PropertyKind::Float:
        attribute->SetAsFloat(value.toDouble());
        return;
    case PropertyKind::Currency:
        attribute->SetAsCurrency(Currency::FromRaw(value.toLongLong()));
        return;
    case PropertyKind::Boolean:
        attribute->SetAsBoolean(value.toBool());
        return;
    case PropertyKind::DateTime:
        attribute->SetAsDateTime(value.toDouble());
        return;
    default:
        attribute->SetAsString(value.toString());
    }
}

// A float as a JSON number; values without digits, which JSON has no number for, as the texts the
// XML rendering gives them.
QJsonValue floatToJSON(double value) {
    if (!std::isfinite(value)) return VaultConverters::FloatToXML(value);
    return value;
}

// Takes a number or a text, so the words written for values without digits come back, and a text
// such as "1.5" is accepted as well. A conversion failure becomes false, which lets the caller
// report it together with its place in the document.
bool floatFromJSON(const QJsonValue& json, double& value) {
    if (json.isDouble()) {
        value = json.toDouble();
        return true;
    }
    if (!json.isString()) return false;
    try {
        value = VaultConverters::XMLToFloat(json.toString());
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

// A date as "yyyy-MM-ddTHH:mm:ss.zzz" when that text holds it exactly; any other value (a fraction
// of a millisecond, a year beyond four digits) as the number of days, so nothing drifts.
QJsonValue dateTimeToJSON(TDateTime value) {
    // The range is tested first, so a value outside the calendar is never split into fields.
    if (DateTime::IsInDateRange(value)) {
        int year, month, day, hour, minute, second, msec;
        DateTime::DecodeDateTime(value, year, month, day, hour, minute, second, msec);
        // The comparison is exact on purpose. A value ending in .5 days gives 12:00:00.000,
        // encodes to the same number and goes out as text; one with a stray fraction of a
        // millisecond encodes to a different number and goes out as days.
        if (DateTime::EncodeDateTime(year, month, day, hour, minute, second, msec) == value)
            return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d.%03d", year, month, day, hour, minute,
                                     second, msec);
    }
    return floatToJSON(value);
}

bool dateTimeFromJSON(const QJsonValue& json, TDateTime& value) {
    // Compiled once and kept. The pattern is anchored at both ends and demands the milliseconds,
    // so a date with a zone suffix does not match and is tried as a number instead.
    static const QRegularExpression dateText(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})\\.(\\d{3})$"));
    const QRegularExpressionMatch match = dateText.match(json.toString());
    // a number of days is a date only within the calendar's range
    if (!match.hasMatch()) return floatFromJSON(json, value) && DateTime::IsInDateRange(value);
    const auto field = [&match](int i) { return match.capturedView(i).toInt(); };
    try {
        // The pattern checks digits, not their meaning: month 13 gets this far. The encoder's
        // EConvertError for such fields is turned into false.
        value =
            DateTime::EncodeDateTime(field(1), field(2), field(3), field(4), field(5), field(6), field(7));
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

// A JSON number without fraction in low..high.
bool wholeNumberFromJSON(const QJsonValue& json, double low, double high, qint64& value) {
    if (!json.isDouble()) return false;
    const double number = json.toDouble();
    // 3.0 passes as 3 and 3.5 is refused. The limits must be tested before the cast below, because
    // casting a double that does not fit qint64 is undefined.
    if (number != std::trunc(number) || number < low || number > high) return false;
    // toInteger keeps digits the double has lost: 9007199254740993 becomes 9007199254740992 as a
    // double, but comes out unchanged here. The cast number serves only as the fallback.
    value = json.toInteger(qint64(number));
    return true;
}

// Expects the variant packing of simpleValue or of a property getter. Undefined means that the
// kind has no JSON form, and writeAttribute's caller leaves such a member out.
QJsonValue valueToJSON(PropertyKind kind, const QVariant& value, const QStringList& enumNames) {
    switch (kind) {
    case PropertyKind::Integer:
    case PropertyKind::Int64:
        return value.toLongLong();
    case PropertyKind::Float:
        return floatToJSON(value.toDouble());
    case PropertyKind::Currency:
        // A text: a JSON number is a double and would lose the last digits of large amounts.
        return VaultConverters::CurrToXML(Currency::FromRaw(value.toLongLong()));
    case PropertyKind::DateTime:
        return dateTimeToJSON(value.toDouble());
    case PropertyKind::String:
        return value.toString();
    case PropertyKind::Boolean:
        return value.toBool();
    case PropertyKind::Enumeration:
        // An index without a name is written as its number in text form, so writing does not fail
        // on it.
        return enumNames.value(value.toInt(), QString::number(value.toInt()));
    case PropertyKind::Object:
        break;
    }
    return QJsonValue(QJsonValue::Undefined);
}

// Returns false without reporting anything and leaves value untouched; the callers pass the
// matching text from expected to Error, where the path is added.
bool valueFromJSON(PropertyKind kind, const QJsonValue& json, const QStringList& enumNames, QVariant& value) {
    switch (kind) {
    case PropertyKind::Integer:
    case PropertyKind::Int64: {
        const bool wide = kind == PropertyKind::Int64;
        // The largest 64-bit integer has no double; 2^63 is the first value beyond it.
        const double low = wide ? -std::ldexp(1.0, 63) : double(std::numeric_limits<int>::min());
        const double high =
            wide ? std::nextafter(std::ldexp(1.0, 63), 0.0) : double(std::numeric_limits<int>::max());
        qint64 number = 0;
        if (!wholeNumberFromJSON(json, low, high, number)) return false;
        // The variant's type follows the kind, int or qint64, not the size of the number.
        value = wide ? QVariant(number) : QVariant(int(number));
        return true;
    }
    case PropertyKind::Float:
    case PropertyKind::DateTime: {
        double number = 0;
        if (!(kind == PropertyKind::Float ? floatFromJSON(json, number) : dateTimeFromJSON(json, number)))
            return false;
        value = number;
        return true;
    }
    case PropertyKind::Currency: {
        Currency amount;
        // Both forms are accepted, although writing produces text. The text is parsed with the
        // invariant settings alone, so the user's decimal separator plays no part, unlike in
        // XMLToCurr.
        if (json.isDouble()) {
            if (!Currency::TryFromDouble(json.toDouble(), amount)) return false;
        } else if (!json.isString() || !TryStrToCurr(json.toString(), amount, FormatSettings::Invariant())) {
            return false;
        }
        value = amount.Raw();
        return true;
    }
    case PropertyKind::String:
        if (!json.isString()) return false;
        value = json.toString();
        return true;
    case PropertyKind::Boolean:
        if (!json.isBool()) return false;
        value = json.toBool();
        return true;
    case PropertyKind::Enumeration:
        // The position in the list is the value: with the names "red" and "green", the text
        // "Green" gives 1. Case is ignored.
        for (qsizetype i = 0; i < enumNames.size(); ++i)
            if (enumNames.at(i).compare(json.toString(), Qt::CaseInsensitive) == 0) {
                value = int(i);
                return true;
            }
        return false;
    case PropertyKind::Object:
        break;
    }
    return false;
}

// Describes what valueFromJSON would have accepted, for use in an error. For an enumeration the
// names are listed, as in "one of red, green".
QString expected(PropertyKind kind, const QStringList& enumNames) {
    switch (kind) {
    case PropertyKind::Integer:
    case PropertyKind::Int64:
        return SJSONExpected().arg(QStringLiteral("a whole number"));
    case PropertyKind::Float:
        return SJSONExpected().arg(QStringLiteral("a number"));
    case PropertyKind::Currency:
        return SJSONExpected().arg(QStringLiteral("an amount"));
    case PropertyKind::DateTime:
        return SJSONExpected().arg(QStringLiteral("a date and time"));
    case PropertyKind::Boolean:
        return SJSONExpected().arg(QStringLiteral("true or false"));
    case PropertyKind::Enumeration:
        return SJSONExpected().arg(QStringLiteral("one of ") + enumNames.join(QStringLiteral(", ")));
    default:
        return SJSONExpected().arg(QStringLiteral("a text"));
    }
}

// ---- what besides persistent objects has a JSON form

// The metadata collections an object carries besides its published properties.
struct CollectionMember {
    // The name of the member in the JSON object, used alike for writing, for reading and in error
    // paths.
    QString name;
    // Objects of this class and its descendants carry the collection.
    const ClassInfo& (*ownerClass)();
    // Lets the reader find the serializer during a dry run, when there is no collection object to
    // ask for its class.
    const ClassInfo& (*collectionClass)();
    // Casts the owner without a check, so it may be called only after the owner's class was tested
    // against ownerClass.
    TVaultCollection* (*collection)(TObject* owner);
};

// Writer and reader both walk this table, so a collection added here takes part in both
// directions, provided the configuration has a serializer for its class.
const std::vector<CollectionMember>& collectionMembers() {
    static const std::vector<CollectionMember> members = {
        {QStringLiteral("AttributeMetadatas"), &TVaultClassMetadata::StaticClassInfo,
         &TVaultAttributeMetadatas::StaticClassInfo,
         [](TObject* owner) -> TVaultCollection* {
             return static_cast<TVaultClassMetadata*>(owner)->AttributeMetadatas();
         }},
        {QStringLiteral("ClassMetadatas"), &TVaultModel::StaticClassInfo,
         &TVaultClassMetadatas::StaticClassInfo,
         [](TObject* owner) -> TVaultCollection* {
             return static_cast<TVaultModel*>(owner)->ClassMetadatas();
         }},
    };
    return members;
}

// Metadata items and the model are written as their published properties and collections.
bool isPlainClass(const ClassInfo& cls) {
    return cls.InheritsFrom(&TVaultCollectionItem::StaticClassInfo()) ||
           cls.InheritsFrom(&TVaultModel::StaticClassInfo());
}

// Applied on writing and on reading, so both deal with the same set of properties. A read-only
// property could not be set again, and an object property has no JSON value.
bool isStreamedProperty(const PropertyInfo& property) {
    return !property.IsReadOnly() && property.kind != PropertyKind::Object;
}

[[noreturn]] void notStreamable(const QString& className) {
    throw EVaultStreamError(Format(VaultMessages::MsgSClassNotStreamable(), {className}));
}

// Empty until SetupJSONConfiguration fills it. Returning the pointer by reference is what lets
// that function store the configuration here.
std::unique_ptr<TVaultJSONConfiguration>& configurationHolder() {
    static std::unique_ptr<TVaultJSONConfiguration> configuration;
    return configuration;
}

} // namespace

// ---- configuration and serializers

TVaultCustomSerializer::~TVaultCustomSerializer() = default;

namespace {

// The registered persistent class of that name when it can be made; null otherwise.
const ClassInfo* creatableClass(const QString& className) {
    const ClassInfo* cls = VaultMetadata::VaultFindClass(className);
    return cls && cls->CanCreate() ? cls : nullptr;
}

// For callers that cannot go on without a class: an unknown class and one that cannot be created
// end in the same exception.
const ClassInfo& checkedClass(const QString& className) {
    const ClassInfo* cls = creatableClass(className);
    if (!cls) throw EVaultError(SJSONClassNotFound().arg(className));
    return *cls;
}

} // namespace

bool TVaultCustomSerializer::RetrieveVaultObjectClass(const QString& className, QString& idPropertyName,
                                                      const ClassInfo*& objectClass,
                                                      QString& altIdPropertyName) {
    // On failure objectClass is null and the two property names keep whatever the caller had in
    // them, so the result has to be checked before they are used.
    objectClass = creatableClass(className);
    if (!objectClass) return false;
    idPropertyName = TVaultObject::GetSerializedIdPropertyName();
    altIdPropertyName = TVaultObject::GetSerializedIdAltPropertyName();
    return true;
}

TVaultObject* TVaultCustomSerializer::RetrieveVaultObject(const QString& className, const QString& id,
                                                          TVaultConnector* connector) {
    // An object that cannot be found is an error here, in contrast to RetrieveOrCreateVaultObject,
    // which makes one in that case.
    TVaultObject* object = TVaultObject::Retrieve(checkedClass(className), id, false, false, connector);
    if (!object) throw EVaultError(SJSONObjectNotFound().arg(className, id));
    return object;
}

TVaultObject* TVaultCustomSerializer::RetrieveOrCreateVaultObject(const QString& className, const QString& id,
                                                                  TVaultConnector* connector) {
    const ClassInfo& cls = checkedClass(className);
    // Without an identifier there is nothing to look up, so a new object is made at once. With one
    // that is not found, the new object receives that identifier.
    if (!id.isEmpty())
        if (TVaultObject* object = TVaultObject::Retrieve(cls, id, false, false, connector)) return object;
    // The holder keeps the new object until it is handed over, so a SetId that throws does not
    // leave it behind.
    TVaultPtr<TVaultObject> created(TVaultObject::Create(cls, connector));
    if (!id.isEmpty()) created->SetId(id);
    return created.release();
}

TVaultJSONConfiguration::TVaultJSONConfiguration() : m_serializers(VaultJSON::FrameworkSerializers()) {}

TVaultJSONConfiguration::~TVaultJSONConfiguration() = default;

// The first match in list order wins and descendants match too, so a serializer for a derived
// class has to stand before one for its ancestor. Null sends the caller to the built-in handling
// or, for a collection, makes it skip the member.
const TVaultCustomSerializer* TVaultJSONConfiguration::Find(const ClassInfo& cls) const {
    for (const auto& serializer : m_serializers)
        if (cls.InheritsFrom(&serializer->ValueClass())) return serializer.get();
    return nullptr;
}

// ---- writer

QJsonObject TVaultJSONWriter::Signature(const QString& className, const QString& id) {
    // Both members are always written, an empty identifier included, unlike in XML, where an empty
    // one gets no element.
    QJsonObject json;
    json.insert(ClassNameMember(), className);
    json.insert(IdMember(), id);
    return json;
}

QJsonObject TVaultJSONWriter::Write(TObject* object) {
    // The object must not be null, since its class is asked for when the cast fails. Anything
    // neither persistent nor plain is refused with an exception.
    if (auto* persistent = dynamic_cast<TVaultObject*>(object)) return WriteObject(persistent);
    if (!isPlainClass(object->ClassType())) notStreamable(object->ClassName());
    return writePlain(object);
}

QJsonObject TVaultJSONWriter::WriteObject(TVaultObject* object) {
    // A graph nested deeper than a reader accepts is refused before a byte is written.
    if (size_t(m_writing.size()) >= VaultConverters::MaxNestingDepth)
        throw EVaultStreamError(Format(VaultMessages::MsgSNestedTooDeep(),
                                       {int(VaultConverters::MaxNestingDepth), object->ClassName()}));
    // The list is the chain of objects being written, outermost first; its length is the nesting
    // depth tested above.
    m_writing.append(object);
    // Takes the object off the chain on every way out, exceptions included, so the depth stays
    // right for whatever is written next.
    struct Leave {
        QList<const TVaultObject*>& writing;
        ~Leave() { writing.removeLast(); }
    } leave{m_writing};
    QJsonObject json = Signature(object->ClassName(), object->Id());
    for (int i = 0; i < object->AttributeCount(); ++i) {
        TVaultAttribute* attribute = object->Attributes(i);
        const QJsonValue value = writeAttribute(attribute);
        // A member left out is not lost information: ReadObject resets the attributes first, so an
        // absent one ends up at its default.
        if (!value.isUndefined()) json.insert(attribute->Name(), value);
    }
    return json;
}

QJsonValue TVaultJSONWriter::writeAttribute(TVaultAttribute* attribute) {
    // Asked before the built-in cases, so a serializer can take over any attribute class, even one
    // holding a simple value.
    if (const TVaultCustomSerializer* serializer = m_configuration.Find(attribute->ClassType()))
        return serializer->Serialize(attribute, *this);
    switch (attribute->AttributeType()) {
    case atPart: {
        // A part that holds nothing is left out instead of being made just to be written.
        auto* part = static_cast<TVaultPart*>(attribute);
        if (!part->HasValue()) return QJsonValue(QJsonValue::Undefined);
        return WriteObject(part->Value());
    }
    case atBlob:
    case atGraphic:
        return VaultJSON::BlobToJSON(attribute);
    default:
        break;
    }
    const std::optional<PropertyKind> kind = simpleKind(attribute->AttributeType());
    // A type without serializer or simple kind yields Undefined and therefore no member, rather
    // than an error.
    if (!kind) return QJsonValue(QJsonValue::Undefined);
    return valueToJSON(*kind, simpleValue(attribute, *kind), {});
}

// Adds no class name or identifier of its own, in contrast to WriteObject; on reading, the class
// is taken from the object the caller passes in.
QJsonObject TVaultJSONWriter::writePlain(TObject* object) {
    QJsonObject json;
    for (const PropertyInfo* property : object->ClassType().AllProperties())
        if (isStreamedProperty(*property))
            json.insert(property->name,
                        valueToJSON(property->kind, property->get(object), property->enumNames));
    for (const CollectionMember& member : collectionMembers()) {
        // This test is what makes the unchecked cast inside member.collection valid.
        if (!object->ClassType().InheritsFrom(&member.ownerClass())) continue;
        TVaultCollection* collection = member.collection(object);
        const TVaultCustomSerializer* serializer = m_configuration.Find(collection->ClassType());
        if (!serializer) continue;
        const QJsonValue value = serializer->Serialize(collection, *this);
        if (!value.isUndefined()) json.insert(member.name, value);
    }
    return json;
}

// ---- reader

TVaultJSONReader::Step::Step(TVaultJSONReader& reader, const QString& name) : m_reader(reader) {
    // The separator is stored with the name and the first name has none, so joining the pieces
    // gives a readable path: "Parts", "[2]" and ".Name" become "Parts[2].Name".
    m_reader.m_path.append(m_reader.m_path.isEmpty() ? name : QLatin1Char('.') + name);
}

TVaultJSONReader::Step::Step(TVaultJSONReader& reader, qsizetype index) : m_reader(reader) {
    m_reader.m_path.append(QStringLiteral("[%1]").arg(index));
}

TVaultJSONReader::Step::~Step() {
    // Removes the last piece, whichever it is, so steps must end in the reverse order of their
    // start, as local variables do.
    m_reader.m_path.removeLast();
}

QString TVaultJSONReader::line(const QString& problem) const {
    if (m_path.isEmpty()) return problem;
    return m_path.join(QString()) + QStringLiteral(": ") + problem;
}

// Throws in a real run but returns in a dry run, so that further problems can be gathered. Callers
// must therefore leave the faulty value alone themselves after calling it.
void TVaultJSONReader::Error(const QString& problem) {
    if (!m_dryRun) throw EVaultError(SErrorConvertingJSON().arg(line(problem)));
    m_errors.append(line(problem));
}

// Changes to objects go through here. In a dry run the function is not called at all, which is why
// callers may pass lambdas that use an attribute or object that is null then.
void TVaultJSONReader::Apply(const std::function<void()>& change) {
    if (m_dryRun) return;
    try {
        change();
    } catch (const EAbort&) {
        // An abort passes through unchanged; other exceptions are wrapped in one that names the
        // place in the document and carries the original along.
        throw;
    } catch (const Exception& e) {
        throw EVaultError(SErrorConvertingJSON().arg(line(e.Message())), std::current_exception());
    }
}

// False means the problem has already been reported and object is unchanged; the caller just
// returns.
bool TVaultJSONReader::AsObject(const QJsonValue& value, QJsonObject& object) {
    if (!value.isObject()) {
        Error(SJSONExpected().arg(QStringLiteral("a JSON object")));
        return false;
    }
    object = value.toObject();
    return true;
}

bool TVaultJSONReader::AsArray(const QJsonValue& value, QJsonArray& array) {
    if (!value.isArray()) {
        Error(SJSONExpected().arg(QStringLiteral("a JSON array")));
        return false;
    }
    array = value.toArray();
    return true;
}

const ClassInfo* TVaultJSONReader::ObjectClass(const QJsonObject& json, const ClassInfo& required,
                                               QString* idPropertyName, QString* altIdPropertyName) {
    // Without a class name the required class is taken, so a document may leave the name out where
    // the attribute already settles it.
    const QJsonValue named = json.value(ClassNameMember());
    QString className = required.Name();
    std::optional<Step> step;
    if (!IsAbsent(named)) {
        // The step lives until the function ends, so an unknown or unsuitable class is reported at
        // the class name member too. Without that member the path stays at the enclosing element.
        step.emplace(*this, ClassNameMember());
        if (!named.isString()) {
            Error(SJSONExpected().arg(QStringLiteral("a text")));
            return nullptr;
        }
        className = named.toString();
    }
    QString idName;
    QString altIdName;
    const ClassInfo* cls = nullptr;
    if (!TVaultCustomSerializer::RetrieveVaultObjectClass(className, idName, cls, altIdName)) {
        Error(SJSONClassNotFound().arg(className));
        return nullptr;
    }
    // The named class may be the required one or a descendant of it. The optional outputs are
    // filled only after this last check.
    if (!cls->InheritsFrom(&required)) {
        Error(Format(VaultMessages::MsgSUnexpectedClass(), {className, required.Name()}));
        return nullptr;
    }
    if (idPropertyName) *idPropertyName = idName;
    if (altIdPropertyName) *altIdPropertyName = altIdName;
    return cls;
}

// In a dry run object is null and stays null through the cast; cls alone decides which way to go.
void TVaultJSONReader::Read(const QJsonObject& json, const ClassInfo& cls, TObject* object) {
    if (cls.InheritsFrom(&TVaultObject::StaticClassInfo()))
        ReadObject(json, cls, dynamic_cast<TVaultObject*>(object));
    else if (isPlainClass(cls))
        readPlain(json, cls, object);
    else
        notStreamable(cls.Name());
}

void TVaultJSONReader::ReadObject(const QJsonObject& json, const ClassInfo& cls, TVaultObject* object) {
    // The depth is tested before it is raised, so exactly MaxNestingDepth levels are allowed. The
    // return matters in a dry run, where Error comes back and the recursion would otherwise go on.
    if (m_depth >= VaultConverters::MaxNestingDepth) {
        Error(
            Format(VaultMessages::MsgSNestedTooDeep(), {int(VaultConverters::MaxNestingDepth), cls.Name()}));
        return;
    }
    ++m_depth;
    struct Leave {
        size_t& depth;
        ~Leave() { --depth; }
    } leave{m_depth};

    const QJsonValue idValue = json.value(IdMember());
    // A present identifier that is not text is reported, and the attributes are still examined, so
    // one dry run can show problems in both.
    if (!IsAbsent(idValue) && !idValue.isString()) {
        Step step(*this, IdMember());
        Error(SJSONExpected().arg(QStringLiteral("a text")));
    }
    // As when reading the object stream: the text replaces what the object held, so an attribute
    // the text leaves out (an empty list, a reference to nothing) is at its default afterwards, and
    // reading records no change.
    std::optional<TVaultObject::LifeGuard> guard;
    // Declared after guard and so destroyed before it: recording of changes is restored while the
    // object is still guarded.
    std::optional<TVaultObject::ChangesGuard> changesOff;
    if (object) {
        guard.emplace(object);
        changesOff.emplace(object);
        Apply([&] {
            object->ResetAttributes();
            if (idValue.isString()) object->SetId(idValue.toString());
        });
    }
    // The class's attributes drive the loop, not the document's members, so a member the class
    // does not know is ignored without an error.
    for (TVaultAttributeMetadata* metadata : *TVaultObject::MetadataOf(cls)->MemberMap()) {
        const QJsonValue value = json.value(metadata->Name());
        if (IsAbsent(value)) continue;
        TVaultAttribute* attribute = object ? object->FindAttribute(metadata->Name()) : nullptr;
        if (object && !attribute) continue;
        Step step(*this, metadata->Name());
        readAttribute(value, metadata, attribute);
    }
}

void TVaultJSONReader::readAttribute(const QJsonValue& json, const TVaultAttributeMetadata* metadata,
                                     TVaultAttribute* attribute) {
    const ClassInfo* attributeClass = metadata->AttributeClass();
    // A kind this program does not make has no attribute to read into.
    if (!attributeClass) return;
    // The class comes from the metadata, not from the attribute, because attribute is null in a
    // dry run and the same serializer has to be chosen in both runs.
    if (const TVaultCustomSerializer* serializer = m_configuration.Find(*attributeClass)) {
        serializer->Deserialize(json, {attribute, metadata}, *this);
        return;
    }
    switch (metadata->AttributeType()) {
    case atPart:
        readPart(json, metadata, attribute);
        return;
    case atBlob:
    case atGraphic:
        VaultJSON::ReadBlobFromJSON(json, attribute, *this);
        return;
    default:
        break;
    }
    const std::optional<PropertyKind> kind = simpleKind(metadata->AttributeType());
    if (!kind) return;
    QVariant value;
    if (!valueFromJSON(*kind, json, {}, value)) {
        Error(expected(*kind, {}));
        return;
    }
    // Reached only with a value that fits the kind. In a dry run attribute is null, and Apply
    // keeps the setter from running.
    Apply([&] { setSimpleValue(attribute, *kind, value); });
}

void TVaultJSONReader::readPart(const QJsonValue& json, const TVaultAttributeMetadata* metadata,
                                TVaultAttribute* attribute) {
    auto* part = static_cast<TVaultPart*>(attribute);
    // In a dry run this checks the nested object and yields null, so the function ends below
    // without touching part.
    TVaultPtr<TVaultObject> created(ReadNewObject(json, *metadata->ObjectClass(), part));
    if (!created) return;
    // Ownership passes only after SetValue has succeeded; if it throws, created still holds the
    // object and disposes of it.
    Apply([&] { part->SetValue(created.get()); });
    created.release(); // the part holds it now
}

// Null means either a dry run or a problem already reported. In a real run attribute must not be
// null, as the new object takes its connector from it, and the caller becomes the owner of the
// result.
TVaultObject* TVaultJSONReader::ReadNewObject(const QJsonValue& json, const ClassInfo& required,
                                              TVaultComplex* attribute) {
    QJsonObject element;
    if (!AsObject(json, element)) return nullptr;
    const ClassInfo* cls = ObjectClass(element, required);
    if (!cls) return nullptr;
    if (m_dryRun) {
        ReadObject(element, *cls, nullptr);
        return nullptr;
    }
    TVaultObject* object = nullptr;
    Apply([&] { object = TVaultObject::Create(*cls, attribute->Connector()); });
    // Takes hold of the object before its content is read, since ReadObject can throw at any
    // member.
    TVaultPtr<TVaultObject> created(object);
    ReadObject(element, *cls, object);
    return created.release();
}

// Nothing is reset beforehand, so a property missing from the text keeps its present value, unlike
// an attribute in ReadObject.
void TVaultJSONReader::readPlain(const QJsonObject& json, const ClassInfo& cls, TObject* object) {
    for (const PropertyInfo* property : cls.AllProperties()) {
        if (!isStreamedProperty(*property)) continue;
        const QJsonValue value = json.value(property->name);
        if (IsAbsent(value)) continue;
        Step step(*this, property->name);
        QVariant read;
        if (!valueFromJSON(property->kind, value, property->enumNames, read)) {
            Error(expected(property->kind, property->enumNames));
            // Goes on after an error so that a dry run reports each faulty property, not just the
            // first.
            continue;
        }
        Apply([&] { property->set(object, read); });
    }
    for (const CollectionMember& member : collectionMembers()) {
        if (!cls.InheritsFrom(&member.ownerClass())) continue;
        const TVaultCustomSerializer* serializer = m_configuration.Find(member.collectionClass());
        if (!serializer) continue;
        // Read also when the member is absent: that is how an empty collection is written.
        Step step(*this, member.name);
        serializer->Deserialize(json.value(member.name),
                                {object ? member.collection(object) : nullptr, nullptr}, *this);
    }
}

// ---- entry points

namespace VaultJSON {

// Does nothing once a configuration exists, so it may be called repeatedly and references handed
// out earlier stay valid.
void SetupJSONConfiguration() {
    std::unique_ptr<TVaultJSONConfiguration>& configuration = configurationHolder();
    if (!configuration) configuration = std::make_unique<TVaultJSONConfiguration>();
}

const TVaultJSONConfiguration& JSONConfiguration() {
    SetupJSONConfiguration();
    return *configurationHolder();
}

void WriteObjectAsJSON(TObject* object, QIODevice* stream) {
    if (!stream || !object) return;
    const TVaultJSONConfiguration& configuration = JSONConfiguration();
    TVaultJSONWriter writer(configuration);
    // The whole text is built before the stream is touched, so an object that cannot be written
    // leaves no partial output behind.
    const QByteArray text = QJsonDocument(writer.Write(object)).toJson(configuration.Format());
    // A short write counts as a failure just like an error result.
    if (stream->write(text) != text.size()) ValueStream::RaiseWriteError();
}

// With an object passed in, the text is read into it and it is returned. With null, a new object
// is made and given back both as the result and through the parameter.
TObject* ReadObjectFromJSONText(const QString& text, TObject*& object) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw EVaultError(SErrorConvertingJSON().arg(
            SJSONSyntaxError().arg(parseError.errorString(), QString::number(parseError.offset))));
    if (!document.isObject()) throw EVaultError(SErrorConvertingJSON().arg(SJSONNotAnObject()));
    const QJsonObject json = document.object();
    const TVaultJSONConfiguration& configuration = JSONConfiguration();

    const ClassInfo* cls =
        object ? &object->ClassType() : creatableClass(json.value(ClassNameMember()).toString());
    if (!cls) throw EVaultError(SCannotReadObjectFromJSON().arg(text));

    // Everything is checked first; only a text that fits the classes is read into objects.
    TVaultJSONReader check(configuration, true);
    // Called for the errors it records; the class it returns is not needed. A class name in the
    // text must fit the object given, so it has to be that object's class or a descendant.
    if (object && cls->InheritsFrom(&TVaultObject::StaticClassInfo())) check.ObjectClass(json, *cls);
    // Null in place of the object, as a dry run has nothing to change.
    check.Read(json, *cls, nullptr);
    if (!check.Errors().isEmpty())
        throw EVaultError(SErrorConvertingJSON().arg(check.Errors().join(QLatin1Char('\n'))));

    // A fresh reader that throws at the first problem instead of gathering; after the check, that
    // leaves mainly failures raised while values are being set.
    TVaultJSONReader reader(configuration, false);
    if (object) {
        reader.Read(json, *cls, object);
        return object;
    }
    TVaultPtr<TVaultObject> created(TVaultObject::Create(*cls, nullptr));
    reader.ReadObject(json, *cls, created.get());
    // Assigned only after reading has succeeded, so the caller's pointer stays null if an
    // exception is thrown. From here on the caller holds the object.
    object = created.release();
    return object;
}

} // namespace VaultJSON
