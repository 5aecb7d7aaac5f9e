#include "persistence/formats/VaultConverters.h"

#include "persistence/stream/VaultClasses.h"
#include "persistence/metadata/VaultMetadata.h"
#include "persistence/object/VaultObject.h"
#include "persistence/stream/VaultMessages.h"
#include "platform/ClassRegistry.h"
#include "platform/SysConsts.h"
#include "platform/SysUtils.h"
#include "platform/ValueStream.h"

#include <QHash>

#include <charconv>
#include <cmath>
#include <limits>

namespace {

struct ClassConversion {
    VaultConverters::ConvertToTextFn toText;
    VaultConverters::ConvertToBinaryFn toBinary;
};

QHash<const ClassInfo*, ClassConversion>& conversions() {
    // A class metadata's record nests the attribute metadata's record after the properties.
    static QHash<const ClassInfo*, ClassConversion> table{
        {&TVaultClassMetadata::StaticClassInfo(),
         {VaultConverters::ClassMetadataToText, VaultConverters::ClassMetadataToBinary}}};
    return table;
}

const ClassConversion* registeredConversion(const ClassInfo* cls) {
    const auto& table = conversions();
    for (const ClassInfo* c = cls; c; c = c->Parent()) {
        const auto it = table.constFind(c);
        if (it != table.constEnd()) return &it.value();
    }
    return nullptr;
}

// The framework's own layouts, chosen by ancestry. A streamable that is no persistent object has
// no content of its own in a record. Asked for every object of a document: made once, and the
// ancestry is followed by class, not by name.
const ClassConversion& defaultConversion(const ClassInfo& cls) {
    static const ClassConversion object{VaultConverters::ObjectToText, VaultConverters::ObjectToBinary};
    static const ClassConversion streamable{[](TVaultBinaryToTextConverter&) {},
                                            [](TVaultTextToBinaryConverter&) {}};
    static const ClassConversion collection{VaultConverters::CollectionToText,
                                            VaultConverters::CollectionToBinary};
    static const ClassConversion item{[](TVaultBinaryToTextConverter& c) { c.ConvertProperties(); },
                                      [](TVaultTextToBinaryConverter& c) { c.ConvertProperties(); }};
    if (cls.InheritsFrom(&TVaultObject::StaticClassInfo())) return object;
    if (cls.InheritsFrom(&TVaultStreamable::StaticClassInfo())) return streamable;
    if (cls.InheritsFrom(&TVaultCollection::StaticClassInfo())) return collection;
    if (cls.InheritsFrom(&TVaultCollectionItem::StaticClassInfo())) return item;
    throw EVaultStreamError(Format(VaultMessages::MsgSClassNotStreamable(), {cls.Name()}));
}

ClassConversion conversionOf(const ClassInfo& cls) {
    if (const ClassConversion* registered = registeredConversion(&cls)) return *registered;
    return defaultConversion(cls);
}

} // namespace

// --- TVaultConverter ---

TVaultConverter::~TVaultConverter() = default;

const ClassInfo* TVaultConverter::ObjectClass() const {
    return m_objectClassList.empty() ? nullptr : m_objectClassList.back();
}

QString TVaultConverter::ObjectClassName() const {
    const ClassInfo* cls = ObjectClass();
    return cls ? cls->Name() : QString();
}

TVaultConverter::ClassScope::ClassScope(TVaultConverter& converter, const ClassInfo* cls)
    : m_converter(converter) {
    // Each nested object is a step deeper into the call stack; a document nested beyond any
    // real graph is refused before the stack runs out.
    if (m_converter.m_objectClassList.size() >= VaultConverters::MaxNestingDepth)
        throw EVaultStreamError(
            Format(VaultMessages::MsgSNestedTooDeep(), {int(VaultConverters::MaxNestingDepth), cls->Name()}));
    m_converter.m_objectClassList.push_back(cls);
}

TVaultConverter::ClassScope::~ClassScope() {
    m_converter.m_objectClassList.pop_back();
}

void TVaultConverter::ConvertContentToText(TVaultBinaryToTextConverter& converter) {
    const ClassConversion conversion = conversionOf(*ObjectClass());
    if (conversion.toText) conversion.toText(converter);
}

void TVaultConverter::ConvertContentToBinary(TVaultTextToBinaryConverter& converter) {
    const ClassConversion conversion = conversionOf(*ObjectClass());
    if (conversion.toBinary) conversion.toBinary(converter);
}

// --- TVaultBinaryToTextConverter ---

TVaultBinaryToTextConverter::TVaultBinaryToTextConverter(QIODevice* input, QIODevice* output)
    : m_output(output), m_producer(std::make_unique<TVaultXMLProducer>(output)),
      m_reader(std::make_unique<TReader>(input, ValueStream::DeviceAccess::Exclusive)) {}

TVaultBinaryToTextConverter::~TVaultBinaryToTextConverter() = default;

QIODevice* TVaultBinaryToTextConverter::InputStream() const {
    return m_reader->Stream();
}

void TVaultBinaryToTextConverter::Convert() {
    const ClassInfo& cls = ClassRegistry::Get(m_reader->ReadStr());
    const bool outermost = ClassStackEmpty();
    ClassScope scope(*this, &cls);
    if (outermost) m_producer->WritePrologue();
    m_producer->WriteStartTag(cls.Name());
    ConvertContentToText(*this);
    m_reader->CheckValue(vaNull);
    m_producer->WriteEndTag();
}

// --- TVaultTextToBinaryConverter ---

TVaultTextToBinaryConverter::TVaultTextToBinaryConverter(QIODevice* input, QIODevice* output)
    : m_input(input), m_processor(std::make_unique<TVaultXMLProcessor>(input)),
      m_writer(std::make_unique<TWriter>(output, ValueStream::DeviceAccess::Exclusive)) {}

TVaultTextToBinaryConverter::~TVaultTextToBinaryConverter() = default;

QIODevice* TVaultTextToBinaryConverter::OutputStream() const {
    return m_writer->Stream();
}

bool TVaultTextToBinaryConverter::AtEndTag(const QString& name) {
    if (m_processor->Token() != xtAnyTag) return false;
    const QString tag = m_processor->PeekTagName();
    return tag.startsWith(u'/') && QStringView(tag).mid(1).compare(name, Qt::CaseInsensitive) == 0;
}

void TVaultTextToBinaryConverter::Convert() {
    const ClassInfo& cls = ClassRegistry::Get(m_processor->ReadTagName());
    ClassScope scope(*this, &cls);
    m_writer->WriteStr(cls.Name());
    ConvertContentToBinary(*this);
    // The closing tag; its name is not compared.
    m_processor->ReadTagName();
    m_writer->WriteValue(vaNull);
}

// --- entry points ---

namespace VaultConverters {

void RegisterClassConversion(const ClassInfo& cls, ConvertToTextFn toText, ConvertToBinaryFn toBinary) {
    conversions().insert(&cls, ClassConversion{std::move(toText), std::move(toBinary)});
}

void UnregisterClassConversion(const ClassInfo& cls) {
    conversions().remove(&cls);
}

void ConvertBinaryToXML(QIODevice* input, QIODevice* output) {
    TVaultBinaryToTextConverter converter(input, output);
    converter.Convert();
    converter.Producer().Flush();
}

void ConvertXMLToBinary(QIODevice* input, QIODevice* output) {
    TVaultTextToBinaryConverter converter(input, output);
    try {
        converter.Processor().SkipProcessingInstruction();
        converter.Convert();
    } catch (Exception& e) {
        int line = 0;
        int column = 0;
        converter.Processor().LineAndColumn(converter.Processor().ItemPosition(), line, column);
        e.SetMessage(Format(SysConsts::SAtLocation(), {e.Message(), line, column}));
        throw;
    }
}

// The fixed settings of document numbers, made once: building them for every value of a large
// document cost more than converting the values.
static const FormatSettings& documentSettings() {
    static const FormatSettings settings = FormatSettings::Invariant();
    return settings;
}

// Whether fifteen significant digits hold the value: its shortest exact rendering needs no more.
// A number fifteen digits hold renders to that very rendering with fifteen, so its text reads back
// to the value without trying.
static bool fitsFifteenDigits(double value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return false;
    int digits = 0;
    int zeros = 0; // trailing zeros of the digits so far, not counted unless a digit follows
    bool leading = true;
    for (const char* p = buffer; p != end && *p != 'e'; ++p) {
        if (*p < '0' || *p > '9') continue;
        if (*p == '0') {
            if (!leading) ++zeros;
            continue;
        }
        leading = false;
        digits += zeros + 1;
        zeros = 0;
    }
    return digits <= 15;
}

QString FloatToXML(double value) {
    const FormatSettings& fs = documentSettings();
    // Fifteen significant digits as a rule; more only when fifteen would not read back to the
    // very same value, so saving and loading never drifts a number.
    QString text = FloatToStr(value, fs);
    if (std::isnormal(value) && fitsFifteenDigits(value)) return text;
    for (int precision = 16; precision <= 17 && std::isfinite(value); ++precision) {
        double back = 0;
        if (TryStrToFloat(text, back, fs) && back == value) break;
        text = FloatToStrF(value, FloatFormat::General, precision, 0, fs);
    }
    return text;
}

QString CurrToXML(Currency value) {
    return CurrToStr(value, documentSettings());
}

double XMLToFloat(const QString& text) {
    // The texts the rendering gives to values without digits.
    if (text == QLatin1String("NAN")) return std::numeric_limits<double>::quiet_NaN();
    if (text == QLatin1String("INF")) return std::numeric_limits<double>::infinity();
    if (text == QLatin1String("-INF")) return -std::numeric_limits<double>::infinity();
    double value = 0;
    if (TryStrToFloat(text, value, documentSettings())) return value;
    // Documents written by earlier versions carry the writer's own decimal separator.
    return StrToFloat(text, FormatSettings::Current());
}

Currency XMLToCurr(const QString& text) {
    Currency value;
    if (TryStrToCurr(text, value, documentSettings())) return value;
    return StrToCurr(text, FormatSettings::Current());
}

} // namespace VaultConverters
