// The content layouts of the converters: persistent objects, collections and collection items.
#include "persistence/formats/VaultConverters.h"

#include "persistence/stream/VaultClasses.h"
#include "persistence/metadata/VaultMetadata.h"
#include "persistence/object/VaultObject.h"
#include "persistence/stream/VaultUtils.h"
#include "persistence/stream/VaultMessages.h"
#include "platform/ClassRegistry.h"
#include "platform/SysUtils.h"
#include "platform/ValueStream.h"

namespace {

// Serves both directions: the binary side passes the name of a value tag, the text side the name
// of an attribute type or property kind. Because it never returns, the defaults that call it need
// neither a break nor a value to hand back.
[[noreturn]] void invalidValueType(const QString& name) {
    throw EVaultStreamError(Format(VaultMessages::MsgSInvalidValueType(), {name}));
}

// The values both layouts render alike; false for a tag this caller renders itself or refuses.
bool writeCommonValue(TReader& reader, TVaultXMLProducer& producer, TValueType tag) {
    // The caller has looked at the tag but not consumed the value. Each case reads exactly that
    // one value, while the default reads nothing, so the caller's own rendering still finds the
    // value whole.
    switch (tag) {
    case vaInt8:
    case vaInt16:
    case vaInt32:
        producer.WriteData(QString::number(reader.ReadInteger()));
        return true;
    case vaExtended:
        producer.WriteData(VaultConverters::FloatToXML(reader.ReadFloat()));
        return true;
    case vaString:
    case vaLString:
    case vaWString:
    case vaUTF8String:
        // Strings may hold markup characters and go out escaped; the digits and fixed words of the
        // neighbouring cases are written as they are.
        producer.WriteEscapedData(reader.ReadString());
        return true;
    case vaFalse:
    case vaTrue:
        producer.WriteData(reader.ReadBoolean() ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
        return true;
    case vaCurrency:
        producer.WriteEscapedData(VaultConverters::CurrToXML(reader.ReadCurrency()));
        return true;
    case vaDate:
        producer.WriteData(VaultUtils::VaultDateTimeToStr(reader.ReadDate()));
        return true;
    default:
        return false;
    }
}

// The values of a property list up to its end, each in an element named after its property; `writeOwn`
// renders the tags this caller renders itself and answers false for a tag it refuses.
template <class WriteOwn>
void writeValueList(TReader& reader, TVaultXMLProducer& producer, WriteOwn writeOwn) {
    // A list is a run of name and value pairs, so whatever renders a value must consume it
    // completely. A value read short would make the next ReadStr start in the middle of it.
    while (!reader.EndOfList()) {
        producer.WriteStartTag(reader.ReadStr());
        const TValueType tag = reader.NextValue();
        // The common rendering is tried first and writeOwn runs only when that declined, so one
        // value is never read twice. If both decline, the exception comes after the start tag has
        // gone out, leaving the output incomplete.
        if (!writeCommonValue(reader, producer, tag) && !writeOwn(tag))
            invalidValueType(ValueStream::ValueTypeName(tag));
        producer.WriteEndTag();
    }
    // Consumes the end mark of the list itself. The record has another one behind it, which
    // Convert checks for after the content is done.
    reader.ReadListEnd();
}

// Pairs of hexadecimal digits (either case) from the start; the first pair that is not one ends
// the decoding and the rest of the byte count stays zero.
QByteArray hexToBytes(const QString& text) {
    // The result has half as many bytes as the text has characters, rounded down: "1F2" gives the
    // single byte 31, and "0AZZ10" gives 10, 0, 0 because decoding stops at the second pair.
    QByteArray bytes(text.size() / 2, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const int high = HexDigitValue(text.at(2 * i));
        const int low = HexDigitValue(text.at(2 * i + 1));
        if (high < 0 || low < 0) break;
        bytes[i] = char(high * 16 + low);
    }
    return bytes;
}

// Makes a name for the error text. A type outside the table becomes its number, so the message can
// still be built for a value the table does not know.
QString attributeTypeName(TVaultAttributeType type) {
    const QStringList& names = VaultMetadata::AttributeTypeNames();
    return type >= 0 && type < names.size() ? names.at(type) : QString::number(int(type));
}

// Names a kind for the error text; kinds may share a name, as Currency and DateTime do with Float.
// A value that matches no case falls out of the switch and is given as its number.
QString propertyKindName(PropertyKind kind) {
    switch (kind) {
    case PropertyKind::Integer:
        return QStringLiteral("tkInteger");
    case PropertyKind::Int64:
        return QStringLiteral("tkInt64");
    case PropertyKind::Float:
    case PropertyKind::Currency:
    case PropertyKind::DateTime:
        return QStringLiteral("tkFloat");
    case PropertyKind::String:
        return QStringLiteral("tkUString");
    case PropertyKind::Boolean:
    case PropertyKind::Enumeration:
        return QStringLiteral("tkEnumeration");
    case PropertyKind::Object:
        return QStringLiteral("tkClass");
    }
    return QString::number(int(kind));
}

} // namespace

namespace VaultConverters {

// After the class name, which Convert has read, the record holds the identifier and then the value
// list. An empty identifier produces no Id element, and ObjectToBinary turns the missing element
// back into an empty string.
void ObjectToText(TVaultBinaryToTextConverter& converter) {
    TReader& reader = converter.Reader();
    TVaultXMLProducer& producer = converter.Producer();
    const QString id = reader.ReadStr();
    if (!id.isEmpty()) {
        producer.WriteStartTag(QStringLiteral("Id"));
        producer.WriteEscapedData(id);
        producer.WriteEndTag();
    }
    writeValueList(reader, producer, [&](TValueType tag) {
        switch (tag) {
        case vaIdent:
            // A part or a reference: its record follows the empty identifier.
            reader.ReadIdent();
            // The nested call shares this reader and producer, so the part's element lands inside
            // the attribute's element. It puts its own class on the stack and takes it off again,
            // so the outer class is current once more afterwards.
            converter.Convert();
            return true;
        case vaBinary:
            producer.WriteData(QString::fromLatin1(reader.ReadBinary().toHex().toUpper()));
            return true;
        case vaCollection:
            // The records stand one behind the other, each starting with its own class name, so
            // the members of one collection may differ in class.
            reader.ReadCollectionBegin();
            while (!reader.EndOfList())
                converter.Convert();
            reader.ReadCollectionEnd();
            return true;
        default:
            return false;
        }
    });
}

// A collection's content has no names, just records up to the end mark, which is read here; the
// end mark of the collection's own record is left to Convert.
void CollectionToText(TVaultBinaryToTextConverter& converter) {
    TReader& reader = converter.Reader();
    while (!reader.EndOfList())
        converter.Convert();
    reader.ReadListEnd();
}

// XML carries no value types, so the attribute metadata decides how each text is parsed and which
// tag is written. Values enter the record in the order of the document's elements, not in that of
// the metadata.
void ObjectToBinary(TVaultTextToBinaryConverter& converter) {
    TVaultXMLProcessor& processor = converter.Processor();
    TWriter& writer = converter.Writer();
    const QString idTag = QStringLiteral("Id");
    // The identifier is recognised only as the first element. Its string is written in any case,
    // empty when the element is missing, because ObjectToText reads one unconditionally before the
    // value list.
    if (processor.PeekTagName() != idTag) {
        writer.WriteStr(QString());
    } else {
        processor.ReadTagName();
        // An Id element without text has no data to read, so its end tag is taken directly and an
        // empty string stands in.
        if (converter.AtEndTag(idTag)) {
            processor.ReadTagName();
            writer.WriteStr(QString());
        } else {
            QString id;
            processor.ReadData(id);
            writer.WriteStr(id);
            processor.ReadTagName();
        }
    }
    const QString className = converter.ObjectClassName();
    // The class and its attribute map stay the same for every element of the object: they are
    // looked up once, when the first element comes.
    const TVaultAttributeMap* map = nullptr;
    bool classChecked = false;
    while (!converter.AtEndTag(className)) {
        if (!classChecked) {
            // A conversion registered for some other class could lead here, so the ancestry is
            // tested before the metadata is used. An object without elements after its Id leaves
            // the loop before this test.
            if (!converter.ObjectClass()->InheritsFrom(&TVaultObject::StaticClassInfo()))
                throw EVaultError(
                    Format(VaultMessages::MsgSInvalidClass(), {className, QStringLiteral("TVaultObject")}));
            const TVaultClassMetadata* classMetadata = VaultMetadata::VaultFindClassMetadata(className);
            map = classMetadata ? classMetadata->MemberMap() : nullptr;
            classChecked = true;
        }
        const QString elementName = processor.PeekTagName();
        const TVaultAttributeMetadata* attribute = map ? map->Find(elementName) : nullptr;
        // An element with no matching attribute is passed over rather than refused. Without
        // metadata for the class the map is null and this happens to each element.
        if (!attribute) {
            processor.Skip();
            continue;
        }
        processor.ReadTagName();
        writer.WriteStr(attribute->Name());
        QString data;
        switch (attribute->AttributeType()) {
        case atInteger:
        case atEnum:
            processor.ReadData(data);
            writer.WriteInteger(StrToInt(data));
            break;
        case atFloat:
            processor.ReadData(data);
            writer.WriteFloat(XMLToFloat(data));
            break;
        case atCurrency:
            processor.ReadData(data);
            writer.WriteCurrency(XMLToCurr(data));
            break;
        case atBoolean:
            processor.ReadData(data);
            // Any text other than TRUE, in whatever case, is written as false; nothing is refused
            // here.
            writer.WriteBoolean(data.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0);
            break;
        case atString:
        case atMemo:
            processor.ReadData(data);
            writer.WriteString(data);
            break;
        case atBlob:
        case atGraphic:
            processor.ReadData(data);
            writer.WriteBinary(hexToBytes(data));
            break;
        case atPart:
        case atReference:
            // The empty identifier announces the nested record: ObjectToText reads it with
            // ReadIdent and then converts what follows.
            writer.WriteIdent(QString());
            converter.Convert();
            break;
        case atParts:
        case atReferences:
            writer.WriteCollectionBegin();
            while (!converter.AtEndTag(elementName))
                converter.Convert();
            writer.WriteCollectionEnd();
            break;
        case atDateTime:
        case atDate:
        case atTime:
            processor.ReadData(data);
            writer.WriteDate(VaultUtils::VaultStrToDateTime(data));
            break;
        default:
            invalidValueType(attributeTypeName(attribute->AttributeType()));
        }
        // Each case above stops before the attribute's end tag, which is consumed here so that the
        // loop sees the next element.
        processor.ReadTagName();
    }
    // Ends the value list. Convert adds a second vaNull for the record, so two stand in a row,
    // matching ReadListEnd and the CheckValue that follows it when reading.
    writer.WriteValue(vaNull);
}

void CollectionToBinary(TVaultTextToBinaryConverter& converter) {
    const QString className = converter.ObjectClassName();
    while (!converter.AtEndTag(className))
        converter.Convert();
    converter.Writer().WriteValue(vaNull);
}

namespace {
const QString AttributeMetadatasTag = QStringLiteral("AttributeMetadatas");
}

// Properties come first in the record and have an end mark of their own. If the next value is an
// end mark again, the record is over and there is no nested one; that mark stays for Convert to
// check.
void ClassMetadataToText(TVaultBinaryToTextConverter& converter) {
    converter.ConvertProperties();
    TVaultXMLProducer& producer = converter.Producer();
    producer.WriteStartTag(AttributeMetadatasTag);
    // The record of the attribute metadata follows only when the class has any.
    if (!converter.Reader().EndOfList()) converter.Convert();
    producer.WriteEndTag();
}

void ClassMetadataToBinary(TVaultTextToBinaryConverter& converter) {
    // Naming the stop tag keeps the property loop from taking this element for an unknown property
    // and skipping it along with its content.
    converter.ConvertProperties(AttributeMetadatasTag);
    TVaultXMLProcessor& processor = converter.Processor();
    // The loop may also have stopped at the end tag of the class. The property list is closed by
    // then, so nothing more is needed and Convert reads that tag.
    if (processor.PeekTagName().compare(AttributeMetadatasTag, Qt::CaseInsensitive) != 0) return;
    processor.ReadTagName();
    if (!converter.AtEndTag(AttributeMetadatasTag)) converter.Convert();
    processor.ReadTagName();
}

} // namespace VaultConverters

// An identifier is a plain name here, whereas in ObjectToText the same tag announces a nested
// record. That is why the shared rendering leaves it to its callers.
void TVaultBinaryToTextConverter::ConvertProperties() {
    TReader& reader = Reader();
    TVaultXMLProducer& producer = Producer();
    writeValueList(reader, producer, [&](TValueType tag) {
        switch (tag) {
        case vaIdent:
            producer.WriteEscapedData(reader.ReadIdent());
            return true;
        case vaSet:
            producer.WriteEscapedData(reader.ReadSet().join(QStringLiteral(", ")));
            return true;
        default:
            return false;
        }
    });
}

void TVaultTextToBinaryConverter::ConvertProperties(const QString& stopTag) {
    TVaultXMLProcessor& processor = Processor();
    TWriter& writer = Writer();
    const QString classEnd = u'/' + ObjectClassName();
    const QString stop = stopTag.isEmpty() ? classEnd : stopTag;
    for (;;) {
        const QString name = processor.PeekTagName();
        // The end tag of the class stops the loop even when another stop tag was asked for, so a
        // missing element cannot lead it into the next item. The tag is only peeked at; consuming
        // it is up to the caller.
        if (name.compare(stop, Qt::CaseInsensitive) == 0 || name.compare(classEnd, Qt::CaseInsensitive) == 0)
            break;
        const PropertyInfo* property = ObjectClass()->FindProperty(name);
        if (!property) {
            processor.Skip();
            continue;
        }
        processor.ReadTagName();
        QString data;
        processor.ReadData(data);
        writer.WriteStr(property->name);
        switch (property->kind) {
        case PropertyKind::Integer:
            writer.WriteInteger(StrToInt(data));
            break;
        case PropertyKind::Int64:
            writer.WriteInteger(StrToInt64(data));
            break;
        case PropertyKind::String:
            writer.WriteString(data);
            break;
        case PropertyKind::Boolean:
        // The document holds the value's name, so both kinds are written as identifiers with that
        // text unchanged.
        case PropertyKind::Enumeration:
            writer.WriteIdent(data);
            break;
        case PropertyKind::Currency:
            writer.WriteCurrency(VaultConverters::XMLToCurr(data));
            break;
        case PropertyKind::Float:
            writer.WriteFloat(VaultConverters::XMLToFloat(data));
            break;
        case PropertyKind::DateTime:
            // Written as a date, so read back as one.
            writer.WriteDate(VaultUtils::VaultStrToDateTime(data));
            break;
        default:
            invalidValueType(propertyKindName(property->kind));
        }
        processor.ReadTagName();
    }
    writer.WriteValue(vaNull);
}
