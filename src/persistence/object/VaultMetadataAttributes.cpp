// The parts of the metadata that make, validate and find attributes and map attribute types onto
// storage data types: they need the attribute, part and connector classes, which stand on the
// metadata themselves.
#include "persistence/metadata/VaultMetadata.h"

#include "persistence/object/VaultAttributes.h"
#include "persistence/object/VaultComplex.h"
#include "persistence/object/VaultConnector.h"
#include "persistence/stream/VaultConsts.h"
#include "persistence/stream/VaultMessages.h"
#include "persistence/object/VaultValidators.h"
#include "platform/SysUtils.h"

// The attribute metadata owns the validator it makes.
TVaultAttributeMetadata::TVaultAttributeMetadata() = default;
TVaultAttributeMetadata::~TVaultAttributeMetadata() = default;

void TVaultAttributeMetadata::SetValidCharsString(const QString& value) {
    if (value == m_validCharsString) return;
    m_validCharsString = value;
    // The validator read the old characters when it was made.
    m_validator.reset();
}

std::unique_ptr<TVaultAttribute> TVaultAttributeMetadata::CreateAttribute(TVaultAbstractObject* owner) {
    const ClassInfo* cls = AttributeClass();
    if (!cls) throw EVaultError(VaultConsts::SUnsupportedType().arg(AttributeTypeName()));
    std::unique_ptr<TObject> object(cls->Create());
    auto* attribute = dynamic_cast<TVaultAttribute*>(object.get());
    if (!attribute)
        throw EVaultError(
            Format(VaultMessages::MsgSInvalidClass(), {cls->Name(), QStringLiteral("TVaultAttribute")}));
    std::unique_ptr<TVaultAttribute> result(attribute);
    static_cast<void>(object.release()); // result owns it now
    result->Create(owner, this);
    return result;
}

void TVaultAttributeMetadata::ValidateAttribute(const TVaultAttribute* attribute, const QString& value) {
    if (!m_validator) m_validator = VaultValidators::VaultValidatorFactory()->CreateValidator(this);
    m_validator->Validate(attribute, value);
}

namespace VaultMetadata {

TVaultAttribute* VaultFindAttribute(const QString& path, TVaultAbstractObject* object, bool raise) {
    if (path.isEmpty() || !object) return nullptr;
    const QStringList names = path.split(u'.');
    TVaultAttribute* attribute = nullptr;
    for (qsizetype i = 0; i < names.size(); ++i) {
        attribute = raise ? object->AttributeByName(names.at(i)) : object->FindAttribute(names.at(i));
        if (!attribute || i + 1 == names.size()) return attribute;
        auto element = dynamic_cast<TVaultElement*>(attribute);
        if (!element) {
            // Only parts and references lead on to another object: a name after any other attribute
            // is as missing as a misspelt one (it must not be looked up on the owner instead).
            if (raise)
                throw EVaultError(
                    VaultConsts::SAttributeNotFound().arg(names.at(i + 1), attribute->ClassName()));
            return nullptr;
        }
        if (!element->HasValue()) return element;
        object = element->Value();
        if (!object) return element;
    }
    return attribute;
}

} // namespace VaultMetadata

// ---- data types of attributes (added for the library's parameter assignment)

namespace VaultMetadata {

TVaultDataType VaultAttributeTypeToDataType(TVaultAttributeType type, TVaultStreamFormat blobStreamFormat) {
    using enum TVaultDataType;
    switch (type) {
    case atInteger:
        return dtInteger;
    case atFloat:
        return dtFloat;
    case atCurrency:
        return dtCurrency;
    case atBoolean:
        return dtBoolean;
    case atDateTime:
        return dtDateTime;
    case atBlob:
    case atGraphic:
        return dtBlob;
    case atMemo:
        return dtMemo;
    case atDate:
        return dtDate;
    case atTime:
        return dtTime;
    case atEnum:
        return dtEnum;
    case atPart:
    case atParts:
    case atReferences:
        return blobStreamFormat == TVaultStreamFormat::sfBinary ? dtBlob : dtMemo;
    case atString:
    case atReference:
    case atUnknown:
        break;
    }
    return dtString;
}

TFieldType VaultDataTypeToFieldType(TVaultDataType dataType, bool unicode) {
    using enum TVaultDataType;
    switch (dataType) {
    // An enumeration is stored as its ordinal.
    case dtInteger:
    case dtEnum:
        return ftInteger;
    case dtFloat:
        return ftFloat;
    case dtCurrency:
        return ftCurrency;
    case dtBoolean:
        return ftBoolean;
    case dtString:
        return unicode ? ftWideString : ftString;
    case dtMemo:
        return unicode ? ftWideMemo : ftMemo;
    case dtDateTime:
        return ftDateTime;
    case dtBlob:
        return ftBlob;
    case dtDate:
        return ftDate;
    case dtTime:
        return ftTime;
    }
    static const char* const names[] = {"dtInteger", "dtFloat", "dtCurrency", "dtBoolean",
                                        "dtString",  "dtMemo",  "dtDateTime", "dtBlob",
                                        "dtDate",    "dtTime",  "dtEnum"};
    const int index = int(dataType);
    const QString name = index >= 0 && index < int(std::size(names)) ? QString::fromLatin1(names[index])
                                                                     : QString::number(index);
    throw EVaultError(QStringLiteral("Unsupported datatype: %1").arg(name));
}

} // namespace VaultMetadata
