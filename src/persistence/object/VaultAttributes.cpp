/*
 * Holds single typed values of an object and converts them to and from numbers, texts, dates and
 * variants. Setters turn their input into the kind's own type and pass it to SetValue(), which
 * skips equal values and otherwise stores and calls Changed(). The base class refuses access that
 * a kind does not override, and failed conversions are reported with the attribute's class and
 * name. Initialize() silently takes the metadata's default, while Reset() does the same and
 * reports a change. Streams carry the name and then the value, and reading must keep that order.
 */
#include "persistence/object/VaultAttributes.h"

#include "persistence/stream/VaultConsts.h"
#include "persistence/object/VaultObject.h"
#include "persistence/stream/VaultUtils.h"
#include "platform/MaskText.h"
#include "platform/SysConsts.h"
#include "platform/SysUtils.h"
#include "platform/ValueStream.h"

#include <QDateTime>

#include <array>
#include <cmath>
#include <limits>

// Classes given {} have no factory: they serve as bases and cannot be created by class. The others
// are created without owner or metadata, so the code below has to cope with both being absent.
COURTLOG_DEFINE_CLASSINFO(TVaultAttribute, TVaultAbstractAttribute, {})
COURTLOG_DEFINE_CLASSINFO(TVaultSimple, TVaultAttribute, {})
COURTLOG_DEFINE_CLASSINFO(TVaultNumeric, TVaultSimple, {})
COURTLOG_DEFINE_CLASSINFO(TVaultInteger, TVaultNumeric, ([] { return new TVaultInteger; }))
COURTLOG_DEFINE_CLASSINFO(TVaultEnum, TVaultInteger, ([] { return new TVaultEnum; }))
COURTLOG_DEFINE_CLASSINFO(TVaultFloat, TVaultNumeric, ([] { return new TVaultFloat; }))
COURTLOG_DEFINE_CLASSINFO(TVaultCurrency, TVaultNumeric, ([] { return new TVaultCurrency; }))
COURTLOG_DEFINE_CLASSINFO(TVaultBoolean, TVaultSimple, ([] { return new TVaultBoolean; }))
COURTLOG_DEFINE_CLASSINFO(TVaultString, TVaultSimple, ([] { return new TVaultString; }))
COURTLOG_DEFINE_CLASSINFO(TVaultCustomDateTime, TVaultSimple, {})
COURTLOG_DEFINE_CLASSINFO(TVaultDateTime, TVaultCustomDateTime, ([] { return new TVaultDateTime; }))
COURTLOG_DEFINE_CLASSINFO(TVaultDate, TVaultCustomDateTime, ([] { return new TVaultDate; }))
COURTLOG_DEFINE_CLASSINFO(TVaultTime, TVaultCustomDateTime, ([] { return new TVaultTime; }))

namespace {

// Rounds to the nearest integer, halves to the even neighbour; beyond the 32-bit range the low bits
// are kept, as the platform's integer assignment does.
int roundToInt(double value) {
    // With the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    const double rounded = std::nearbyint(value);
    // The negated test also catches NaN, for which a comparison is false. The bound lies just
    // under 2^63 (about 9.22e18), so the cast to qint64 below is defined.
    if (!(std::fabs(rounded) < 9.0e18))
        throw EConvertError(QStringLiteral("Invalid floating point operation"));
    // Going through 64 bits keeps the low 32: 4294967297.0 gives 1, and 3000000000.0 gives
    // -1294967296.
    return int(qint64(rounded));
}

// "True" and "False" in any letter case; the framework knows no other Boolean texts.
bool textToBoolean(const QString& text) {
    if (text.compare(VaultConsts::STrue(), Qt::CaseInsensitive) == 0) return true;
    if (text.compare(VaultConsts::SFalse(), Qt::CaseInsensitive) == 0) return false;
    throw EConvertError(Format(SysConsts::SInvalidBoolean(), {text}));
}

// Gives the texts that textToBoolean() accepts, so a Boolean stored in a string attribute reads
// back unchanged.
QString booleanToText(bool value) {
    return value ? VaultConsts::STrue() : VaultConsts::SFalse();
}

[[noreturn]] void variantTypeError(const QVariant& value, const char* target) {
    // An invalid variant has no type name, so "Null" stands in for the null pointer.
    throw EVariantError(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                            .arg(QString::fromLatin1(value.typeName() ? value.typeName() : "Null"),
                                 QString::fromLatin1(target)));
}

bool isText(const QVariant& v) {
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray ||
           v.typeId() == QMetaType::QChar;
}

bool isCurrency(const QVariant& v) {
    return v.typeId() == QMetaType::fromType<Currency>().id();
}

bool isDateLike(const QVariant& v) {
    return v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate ||
           v.typeId() == QMetaType::QTime;
}

double variantToFloat(const QVariant& v) {
    if (!v.isValid() || v.isNull()) variantTypeError(v, "Double");
    // Currency and the date types need their own branches, as QVariant has no built-in way to turn
    // them into a double. Text goes through StrToFloat() to follow the platform's number format
    // and errors rather than Qt's.
    if (isCurrency(v)) return v.value<Currency>().ToDouble();
    if (v.typeId() == QMetaType::QDateTime) return DateTime::FromQDateTime(v.toDateTime());
    if (v.typeId() == QMetaType::QDate) return DateTime::FromQDate(v.toDate());
    if (v.typeId() == QMetaType::QTime) return DateTime::FromQTime(v.toTime());
    if (isText(v)) return StrToFloat(v.toString());
    bool ok = false;
    const double result = v.toDouble(&ok);
    // Reached by types without a numeric conversion, such as a list. A Boolean does convert: true
    // gives 1.
    if (!ok) variantTypeError(v, "Double");
    return result;
}

int variantToInt(const QVariant& v) {
    // Text is parsed as an integer directly; other types take the way through double and are
    // rounded, so a variant holding 2.5 gives 2.
    if (isText(v)) return StrToInt(v.toString());
    return roundToInt(variantToFloat(v));
}

Currency variantToCurrency(const QVariant& v) {
    // Currency and text are handled before the double route, which could cost exact decimal
    // digits.
    if (isCurrency(v)) return v.value<Currency>();
    if (isText(v)) return StrToCurr(v.toString());
    return Currency::FromDouble(variantToFloat(v));
}

bool variantToBool(const QVariant& v) {
    if (!v.isValid() || v.isNull()) variantTypeError(v, "Boolean");
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    if (isText(v)) return StrToBool(v.toString());
    // A number is true unless it is exactly zero, so 0.4 is true here.
    // TVaultBoolean::SetAsFloatValue() rounds first instead.
    return variantToFloat(v) != 0;
}

TDateTime variantToDateTime(const QVariant& v) {
    if (isText(v)) return StrToDateTime(v.toString());
    // Without this test true would pass as the number 1 and become a date. Other numbers are
    // accepted as a count of days with the time as fraction, so 1.5 is noon of day 1.
    if (!isDateLike(v) && v.typeId() == QMetaType::Bool) variantTypeError(v, "Date");
    return variantToFloat(v);
}

} // namespace

// ---- TVaultAttribute

void TVaultAttribute::Create(TVaultAbstractObject* owner, TVaultAttributeMetadata* metadata) {
    TVaultAbstractAttribute::Create(owner, metadata);
    // Set after the base Create(), so a new attribute starts out as having been null.
    m_wasNull = true;
}

void TVaultAttribute::SetMetadata(TVaultAttributeMetadata* metadata) {
    // The check comes before the store, so a mismatch throws and leaves the old metadata in place;
    // the message then carries the old name. Null is accepted and detaches the attribute from its
    // metadata.
    if (metadata && !AcceptsType(metadata->AttributeType()))
        throw EVaultError(VaultConsts::SMetadataMismatch().arg(ClassName(), Name()));
    TVaultAbstractAttribute::SetMetadata(metadata);
}

QString TVaultAttribute::Name() const {
    // An attribute without metadata has an empty name; the flag and text getters below likewise
    // answer false or empty rather than fail.
    return m_metadata ? m_metadata->Name() : QString();
}

bool TVaultAttribute::IsDescription() const {
    return m_metadata && m_metadata->IsDescription();
}
bool TVaultAttribute::IsIndexed() const {
    return m_metadata && m_metadata->IsIndexed();
}
bool TVaultAttribute::IsRequired() const {
    return m_metadata && m_metadata->IsRequired();
}
bool TVaultAttribute::IsUnique() const {
    return m_metadata && m_metadata->IsUnique();
}
bool TVaultAttribute::IsPrimaryKey() const {
    return m_metadata && m_metadata->IsPrimaryKey();
}

QString TVaultAttribute::DefaultText() const {
    return m_metadata ? m_metadata->DefaultValue() : QString();
}

QString TVaultAttribute::EditMaskText() const {
    return m_metadata ? m_metadata->EditMask() : QString();
}

bool TVaultAttribute::UsesNull() const {
    return m_metadata && m_metadata->UseNull();
}

// For callers that cannot go on without metadata, in contrast to the lenient getters above.
void TVaultAttribute::CheckHasMetadata() const {
    if (!m_metadata) throw EVaultError(VaultConsts::SUnassignedMetadata().arg(ClassName(), Name()));
}

void TVaultAttribute::Reset() {}

void TVaultAttribute::Validate(const QString& value) const {
    // Without metadata no rule applies and the text passes.
    if (m_metadata) m_metadata->ValidateAttribute(this, value);
}

TVaultObject* TVaultAttribute::Owner() const {
    // The owner may be another kind of abstract object (one that only answers the attribute's questions).
    TVaultAbstractObject* owner = GetAbstractOwner();
    return owner ? owner->AsVaultObject() : nullptr;
}

void TVaultAttribute::SetIsChangedValue(bool value) {
    // A listener of the owner may let go of it (and so of this attribute) while it hears of the change.
    TVaultObject::LifeGuard guard(Owner());
    // Clearing the flag does not involve the owner; only setting it does.
    if (value && m_owner) {
        // While the owner ignores changes the flag keeps its old value as well.
        if (m_owner->ChangesDisabled()) return;
        // The owner hears of the change before the flag is set. A handler that looks at the flag
        // still sees the old value, and one that throws leaves it unchanged.
        m_owner->AttributeChanged(this);
    }
    m_isChanged = value;
}

void TVaultAttribute::AccessError(const char* typeWord) const {
    // Callers with a result type have no return statement because this always throws.
    throw EVaultAccessError(
        VaultConsts::SCannotAccessAttribute().arg(ClassName(), Name(), QString::fromLatin1(typeWord)));
}

void TVaultAttribute::RaiseConversionError(const QString& platformMessage) const {
    // Keeps the error being handled as the cause, so this has to be called from within a catch
    // block.
    throw EVaultConversionError(VaultConsts::SConversionError().arg(ClassName(), Name(), platformMessage),
                                std::current_exception());
}

void TVaultAttribute::RaiseVariantError(const QVariant& value) const {
    QString text;
    try {
        // Making the message can itself fail for a value that has no text; the type name is used
        // then.
        text = VarToStr(value);
    } catch (const Exception&) {
        text = QString::fromLatin1(value.typeName());
    }
    throw EVaultError(VaultConsts::SInvalidAttributeValue().arg(text, ClassName(), Name()),
                      std::current_exception());
}

bool TVaultAttribute::GetAsBoolean() const {
    // The base refuses each basic kind of access; a kind that supports one overrides the method.
    AccessError("Boolean");
}
Currency TVaultAttribute::GetAsCurrency() const {
    // Goes through the float access, so a kind that offers floats gets currency without more code,
    // and one that does not reports a Float error.
    return Currency::FromDouble(AsFloat());
}
TDateTime TVaultAttribute::GetAsDateTime() const {
    AccessError("DateTime");
}
TDateTime TVaultAttribute::GetAsDate() const {
    AccessError("Date");
}
TDateTime TVaultAttribute::GetAsTime() const {
    AccessError("Time");
}
double TVaultAttribute::GetAsFloat() const {
    AccessError("Float");
}
int TVaultAttribute::GetAsInteger() const {
    AccessError("Integer");
}
TVaultObject* TVaultAttribute::GetAsObject() const {
    AccessError("Object");
}
QString TVaultAttribute::GetAsString() const {
    AccessError("string");
}
QVariant TVaultAttribute::GetAsVariant() const {
    AccessError("Variant");
}

QString TVaultAttribute::GetDisplayText() const {
    const QString mask = EditMaskText();
    return mask.isEmpty() ? AsString() : MaskText::FormatMaskText(mask, AsString());
}

bool TVaultAttribute::GetIsDefault() const {
    // Compares texts. Without metadata, an empty text counts as the default.
    return m_metadata ? AsString() == m_metadata->DefaultValue() : AsString().isEmpty();
}

bool TVaultAttribute::GetIsNull() const {
    // An empty text is null only where the metadata asks for it; otherwise it is an ordinary
    // value.
    return UsesNull() && AsString().isEmpty();
}

void TVaultAttribute::SetAsBooleanValue(bool) {
    AccessError("Boolean");
}
void TVaultAttribute::SetAsCurrencyValue(Currency value) {
    SetAsFloat(value.ToDouble());
}
void TVaultAttribute::SetAsDateTimeValue(TDateTime) {
    AccessError("DateTime");
}
void TVaultAttribute::SetAsDateValue(TDateTime) {
    AccessError("Date");
}
void TVaultAttribute::SetAsTimeValue(TDateTime) {
    AccessError("Time");
}
void TVaultAttribute::SetAsFloatValue(double) {
    AccessError("Float");
}
void TVaultAttribute::SetAsIntegerValue(int) {
    AccessError("Integer");
}
void TVaultAttribute::SetAsObjectValue(TVaultObject*) {
    AccessError("Object");
}
void TVaultAttribute::SetAsStringValue(const QString&) {
    AccessError("string");
}
void TVaultAttribute::SetAsVariantValue(const QVariant&) {
    AccessError("Variant");
}

// ---- numbers

QString TVaultNumeric::GetDisplayText() const {
    const QString mask = EditMaskText();
    // For numbers the mask is a number format handed to FormatFloat(), not a pattern for the
    // characters of a text.
    return mask.isEmpty() ? AsString() : FormatFloat(mask, AsFloat());
}

bool TVaultNumeric::GetIsDefault() const {
    const QString defaultText = DefaultText();
    // An empty default text stands for zero, as in Initialize(). Otherwise the texts are compared,
    // so a value of 5 is the default when the metadata says "5".
    return defaultText.isEmpty() ? IsZero() : AsString() == defaultText;
}

bool TVaultNumeric::GetIsNull() const {
    // Where nulls are in use, zero means null, so a real zero cannot be told from a missing value.
    return UsesNull() && IsZero();
}

void TVaultInteger::SetValue(int value) {
    // Storing an equal value must not mark the object as changed. The other kinds follow the same
    // pattern.
    if (value == m_value) return;
    m_value = value;
    Changed();
}

void TVaultInteger::Initialize() {
    const QString text = DefaultText();
    // Writes the member directly, so no change is reported. A default that cannot be parsed throws
    // before the assignment and leaves the old value.
    m_value = text.isEmpty() ? 0 : Converting([&] { return StrToInt(text); });
}

void TVaultInteger::Reset() {
    // The branch lets an attribute without metadata be reset as well. Changed() follows even if
    // the value is the same as before.
    if (m_metadata)
        Initialize();
    else
        m_value = 0;
    Changed();
}

void TVaultInteger::Assign(const TObject* source) {
    TVaultNumeric::Assign(source);
    // Goes through SetValue(), so an equal value reports nothing. TVaultEnum derives from this
    // class, so enums and integers can be assigned to each other; other kinds get the base part
    // alone.
    if (auto other = dynamic_cast<const TVaultInteger*>(source)) SetValue(other->m_value);
}

void TVaultInteger::ReadObject(TReader& reader) {
    // Steps over the name that WriteObject() put first and drops it; the caller has already picked
    // the attribute. Without this the reader would take the name for the value.
    reader.ReadStr();
    SetValue(reader.ReadInteger());
}

void TVaultInteger::WriteObject(TWriter& writer) {
    writer.WriteStr(Name());
    writer.WriteInteger(m_value);
}

QString TVaultInteger::GetAsString() const {
    return IntToStr(m_value);
}

void TVaultInteger::SetAsFloatValue(double value) {
    // Rounds halves to the even neighbour, and a value beyond the 64-bit range or NaN becomes a
    // conversion error of this attribute.
    SetValue(Converting([&] { return roundToInt(value); }));
}

void TVaultInteger::SetAsStringValue(const QString& value) {
    SetValue(Converting([&] { return StrToInt(value); }));
}

void TVaultInteger::SetAsVariantValue(const QVariant& value) {
    // ConvertingVariant() also gets the original value, so the error can show what was passed in.
    SetValue(ConvertingVariant(value, [&] { return variantToInt(value); }));
}

void TVaultFloat::SetValue(double value) {
    // An exact comparison without tolerance. NaN is unequal to itself, so storing it twice reports
    // two changes.
    if (value == m_value) return;
    m_value = value;
    Changed();
}

void TVaultFloat::Initialize() {
    const QString text = DefaultText();
    m_value = text.isEmpty() ? 0 : Converting([&] { return StrToFloat(text); });
}

void TVaultFloat::Reset() {
    if (m_metadata)
        Initialize();
    else
        m_value = 0;
    Changed();
}

void TVaultFloat::Assign(const TObject* source) {
    TVaultNumeric::Assign(source);
    if (auto other = dynamic_cast<const TVaultFloat*>(source)) SetValue(other->m_value);
}

void TVaultFloat::ReadObject(TReader& reader) {
    reader.ReadStr();
    SetValue(reader.ReadFloat());
}

void TVaultFloat::WriteObject(TWriter& writer) {
    writer.WriteStr(Name());
    writer.WriteFloat(m_value);
}

int TVaultFloat::GetAsInteger() const {
    // A stored 2.5 reads as 2 and 3.5 as 4; the stored value keeps its fraction.
    return Converting([&] { return roundToInt(m_value); });
}

QString TVaultFloat::GetAsString() const {
    return FloatToStr(m_value);
}

void TVaultFloat::SetAsStringValue(const QString& value) {
    SetValue(Converting([&] { return StrToFloat(value); }));
}

void TVaultFloat::SetAsVariantValue(const QVariant& value) {
    SetValue(ConvertingVariant(value, [&] { return variantToFloat(value); }));
}

void TVaultCurrency::SetValue(Currency value) {
    if (value == m_value) return;
    m_value = value;
    Changed();
}

void TVaultCurrency::Initialize() {
    const QString text = DefaultText();
    // Parsed with StrToCurr() and not as a float, so decimal amounts do not pass through binary
    // fractions.
    m_value = text.isEmpty() ? Currency() : Converting([&] { return StrToCurr(text); });
}

void TVaultCurrency::Reset() {
    if (m_metadata)
        Initialize();
    else
        m_value = Currency();
    Changed();
}

void TVaultCurrency::Assign(const TObject* source) {
    TVaultNumeric::Assign(source);
    if (auto other = dynamic_cast<const TVaultCurrency*>(source)) SetValue(other->m_value);
}

void TVaultCurrency::ReadObject(TReader& reader) {
    reader.ReadStr();
    // Has to match WriteCurrency() below; the reading and writing calls of a kind change only as a
    // pair.
    SetValue(reader.ReadCurrency());
}

void TVaultCurrency::WriteObject(TWriter& writer) {
    writer.WriteStr(Name());
    writer.WriteCurrency(m_value);
}

int TVaultCurrency::GetAsInteger() const {
    return Converting([&] { return roundToInt(m_value.ToDouble()); });
}

QString TVaultCurrency::GetAsString() const {
    return CurrToStr(m_value);
}

QString TVaultCurrency::GetDisplayText() const {
    const QString mask = EditMaskText();
    // Replaces the numeric base's version so that the currency value itself is formatted instead
    // of its conversion to double.
    return mask.isEmpty() ? AsString() : FormatCurr(mask, m_value);
}

bool TVaultCurrency::GetIsDefault() const {
    return TVaultNumeric::GetIsDefault();
}

void TVaultCurrency::SetAsStringValue(const QString& value) {
    SetValue(Converting([&] { return StrToCurr(value); }));
}

void TVaultCurrency::SetAsVariantValue(const QVariant& value) {
    SetValue(ConvertingVariant(value, [&] { return variantToCurrency(value); }));
}

// ---- Boolean

void TVaultBoolean::SetValue(bool value) {
    if (value == m_value) return;
    m_value = value;
    Changed();
}

void TVaultBoolean::Initialize() {
    // Only "TRUE" in any letter case gives true. An empty or other text is false and raises no
    // error, unlike texts set through SetAsStringValue().
    m_value = DefaultText().compare(QStringLiteral("TRUE"), Qt::CaseInsensitive) == 0;
}

void TVaultBoolean::Reset() {
    if (m_metadata)
        Initialize();
    else
        m_value = false;
    Changed();
}

void TVaultBoolean::Assign(const TObject* source) {
    TVaultSimple::Assign(source);
    if (auto other = dynamic_cast<const TVaultBoolean*>(source)) SetValue(other->m_value);
}

void TVaultBoolean::ReadObject(TReader& reader) {
    reader.ReadStr();
    SetValue(reader.ReadBoolean());
}

void TVaultBoolean::WriteObject(TWriter& writer) {
    writer.WriteStr(Name());
    writer.WriteBoolean(m_value);
}

QString TVaultBoolean::GetAsString() const {
    return booleanToText(m_value);
}

bool TVaultBoolean::GetIsDefault() const {
    // Without metadata there is no default to match, so the answer is false whatever the value.
    if (!m_metadata) return false;
    // Reads the default text by the same rule as Initialize(), so a freshly initialized attribute
    // is at its default.
    return m_value == (m_metadata->DefaultValue().compare(QStringLiteral("TRUE"), Qt::CaseInsensitive) == 0);
}

bool TVaultBoolean::GetIsNull() const {
    // With nulls in use false stands for null, just as zero does for numbers.
    return UsesNull() && !m_value;
}

void TVaultBoolean::SetAsFloatValue(double value) {
    // Rounds before handing on, so 0.4 arrives as the integer 0 and 0.6 as 1.
    SetAsInteger(Converting([&] { return roundToInt(value); }));
}

void TVaultBoolean::SetAsStringValue(const QString& value) {
    SetValue(Converting([&] { return textToBoolean(value); }));
}

void TVaultBoolean::SetAsVariantValue(const QVariant& value) {
    SetValue(ConvertingVariant(value, [&] { return variantToBool(value); }));
}

// ---- string

void TVaultString::SetValue(const QString& value) {
    // Comes before the comparison, so an unchanged text is checked as well, and a validation error
    // leaves the old value in place.
    Validate(value);
    if (value == m_value) return;
    m_value = value;
    Changed();
}

void TVaultString::Initialize() {
    // Takes the default without calling Validate() or reporting a change.
    m_value = DefaultText();
}

void TVaultString::Reset() {
    if (m_metadata)
        Initialize();
    else
        m_value.clear();
    Changed();
}

void TVaultString::Assign(const TObject* source) {
    TVaultSimple::Assign(source);
    if (auto other = dynamic_cast<const TVaultString*>(source)) SetValue(other->m_value);
}

namespace {

// A short text read from a stream, shared with the last equal one read on this thread: a game's
// thousands of codes, player Ids and property names then hold one copy each instead of one per
// object. The texts are implicitly shared, so a later change of either value detaches it as usual.
QString sharedText(QString text) {
    // Longer texts are returned unshared, which also limits the memory held here: 256 slots of at
    // most 32 characters make 8192 characters per thread.
    constexpr qsizetype kLongest = 32;
    constexpr size_t kSlots = 256;
    if (text.isEmpty() || text.size() > kLongest) return text;
    // One table per thread, so no lock is needed.
    thread_local std::array<QString, kSlots> recent;
    // The hash picks a single slot, and two texts that fall on the same one replace each other.
    // That costs some sharing but never gives a wrong text, as the contents are compared before
    // use.
    QString& slot = recent[qHash(text) % kSlots];
    // Returns the copy already held, so the text just read is freed and both values use the same
    // storage.
    if (slot == text) return slot;
    slot = text;
    return text;
}

} // namespace

void TVaultString::ReadObject(TReader& reader) {
    reader.ReadStr();
    // The value still goes through SetValue(), so a text read from a stream is validated like one
    // that is typed in.
    SetValue(sharedText(reader.ReadString()));
}

void TVaultString::WriteObject(TWriter& writer) {
    writer.WriteStr(Name());
    writer.WriteString(m_value);
}

bool TVaultString::GetAsBoolean() const {
    // Parsed anew at each access, so a text that is no Boolean fails here and not when it is
    // stored. The date and number getters below do likewise.
    return Converting([&] { return textToBoolean(m_value); });
}

TDateTime TVaultString::GetAsDateTime() const {
    return Converting([&] { return StrToDateTime(m_value); });
}

double TVaultString::GetAsFloat() const {
    return Converting([&] { return StrToFloat(m_value); });
}

int TVaultString::GetAsInteger() const {
    return Converting([&] { return StrToInt(m_value); });
}

void TVaultString::SetAsBooleanValue(bool value) {
    SetValue(booleanToText(value));
}

void TVaultString::SetAsDateTimeValue(TDateTime value) {
    // The text uses the platform's date format, which GetAsDateTime() needs again to read it back.
    SetValue(DateTimeToStr(value));
}

void TVaultString::SetAsFloatValue(double value) {
    SetValue(FloatToStr(value));
}

void TVaultString::SetAsIntegerValue(int value) {
    SetValue(IntToStr(value));
}

void TVaultString::SetAsVariantValue(const QVariant& value) {
    SetValue(ConvertingVariant(value, [&] { return VarToStr(value); }));
}

// ---- date-time kinds

void TVaultCustomDateTime::StoreValue(TDateTime stored, bool differs) {
    // The caller decides whether the value differs, because a kind may store something other than
    // what it was given.
    if (!differs) return;
    m_value = stored;
    Changed();
}

void TVaultCustomDateTime::SetValue(TDateTime value) {
    StoreValue(value, value != m_value);
}

void TVaultDate::SetValue(TDateTime value) {
    // Cuts off the time of day: 45000.75 is stored as 45000.
    StoreValue(DateTime::DateOf(value), value != Value());
}

void TVaultTime::SetValue(TDateTime value) {
    // Keeps only the fraction of the day: 45000.75 is stored as 0.75, which is 18:00.
    StoreValue(DateTime::TimeOf(value), value != Value());
}

TDateTime TVaultCustomDateTime::DefaultDateTime() const {
    const QString text = DefaultText();
    // No default means 0, which the display and null tests below treat as no value.
    if (text.isEmpty()) return 0;
    // The three words read the clock at each call, so objects created at different moments get
    // different defaults.
    if (text.compare(QStringLiteral("NOW"), Qt::CaseInsensitive) == 0) return Kept(DateTime::Now());
    if (text.compare(QStringLiteral("DATE"), Qt::CaseInsensitive) == 0) return Kept(DateTime::Date());
    if (text.compare(QStringLiteral("TIME"), Qt::CaseInsensitive) == 0) return Kept(DateTime::Time());
    // A fixed default is parsed by VaultStrToDateTime(), not by the StrToDateTime() that serves
    // texts set on the attribute.
    return Kept(Converting([&] { return VaultUtils::VaultStrToDateTime(text); }));
}

void TVaultCustomDateTime::Initialize() {
    m_value = DefaultDateTime();
}

void TVaultCustomDateTime::Reset() {
    if (m_metadata)
        Initialize();
    else
        m_value = 0;
    Changed();
}

void TVaultCustomDateTime::Assign(const TObject* source) {
    TVaultSimple::Assign(source);
    // The cast is to the common base, so dates, times and date-times can be assigned to each
    // other.
    if (auto other = dynamic_cast<const TVaultCustomDateTime*>(source)) SetValue(other->m_value);
}

void TVaultCustomDateTime::ReadObject(TReader& reader) {
    reader.ReadStr();
    SetValue(reader.ReadDate());
}

void TVaultCustomDateTime::WriteObject(TWriter& writer) {
    writer.WriteStr(Name());
    writer.WriteDate(m_value);
}

QString TVaultCustomDateTime::GetAsString() const {
    return DateTimeToStr(m_value);
}

QString TVaultTime::GetAsString() const {
    return TimeToStr(Value());
}

QVariant TVaultCustomDateTime::GetAsVariant() const {
    // Hands out a QDateTime, which variantToDateTime() accepts again, so the variant can be set on
    // another date attribute.
    return QVariant(DateTime::ToQDateTime(m_value));
}

QString TVaultCustomDateTime::GetDisplayText() const {
    // Zero shows as empty even when there is a mask, while AsString() still formats it.
    if (m_value == 0) return QString();
    const QString mask = EditMaskText();
    return mask.isEmpty() ? AsString() : FormatDateTime(mask, m_value);
}

bool TVaultCustomDateTime::GetIsDefault() const {
    // The default is worked out afresh, so with "NOW" the value is compared with the present
    // moment and not with the time of Initialize().
    return m_value == DefaultDateTime();
}

bool TVaultCustomDateTime::GetIsNull() const {
    return UsesNull() && m_value == 0;
}

void TVaultCustomDateTime::SetAsStringValue(const QString& value) {
    SetValue(Converting([&] { return StrToDateTime(value); }));
}

void TVaultCustomDateTime::SetAsVariantValue(const QVariant& value) {
    SetValue(ConvertingVariant(value, [&] { return variantToDateTime(value); }));
}

namespace VaultAttributes {

void VaultRegisterAttributeClasses() {
    // The calls to StaticClassInfo() are the whole work here; the loop body does nothing with the
    // results.
    for (const ClassInfo* cls :
         {&TVaultAttribute::StaticClassInfo(), &TVaultSimple::StaticClassInfo(),
          &TVaultNumeric::StaticClassInfo(), &TVaultInteger::StaticClassInfo(),
          &TVaultEnum::StaticClassInfo(), &TVaultFloat::StaticClassInfo(), &TVaultCurrency::StaticClassInfo(),
          &TVaultBoolean::StaticClassInfo(), &TVaultString::StaticClassInfo(),
          &TVaultCustomDateTime::StaticClassInfo(), &TVaultDateTime::StaticClassInfo(),
          &TVaultDate::StaticClassInfo(), &TVaultTime::StaticClassInfo()})
        (void)cls;
}

} // namespace VaultAttributes
