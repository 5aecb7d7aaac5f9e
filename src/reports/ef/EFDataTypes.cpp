/*
 * Converts node values between variants and their outside forms: text, YAML, JSON, XML, query
 * parameters and dataset fields. A public method on the base class settles what is common to the
 * types, mostly nulls, and hands the rest to a virtual Internal method that the types override.
 * The base versions of those either work through ValueToString, pick another type from the dataset
 * field, or raise. Type objects are made on demand by the factory, one for each name, and shared
 * by the callers, who must not delete them. The factory in turn relies on the registry, which
 * fills itself on first use.
 */
#include "reports/ef/EFDataTypes.h"

#include "platform/SysConsts.h"
#include "platform/SysUtils.h"
#include "platform/db/Field.h"
#include "reports/ef/EFLocalization.h"
#include "reports/ef/EFTree.h"

#include <QMutexLocker>

#include <cmath>

// The bases that pass {} have no creating function, and they are missing from the registry's list
// below as well; only the types that pass a lambda can be asked for by name.
COURTLOG_DEFINE_CLASSINFO(TEFDataType, TObject, {})
COURTLOG_DEFINE_CLASSINFO(TEFStringDataType, TEFDataType, [] { return new TEFStringDataType; })
COURTLOG_DEFINE_CLASSINFO(TEFMemoDataType, TEFStringDataType, [] { return new TEFMemoDataType; })
COURTLOG_DEFINE_CLASSINFO(TEFBlobDataType, TEFDataType, [] { return new TEFBlobDataType; })
COURTLOG_DEFINE_CLASSINFO(TEFDateTimeDataTypeBase, TEFDataType, {})
COURTLOG_DEFINE_CLASSINFO(TEFDateDataType, TEFDateTimeDataTypeBase, [] { return new TEFDateDataType; })
COURTLOG_DEFINE_CLASSINFO(TEFTimeDataType, TEFDateTimeDataTypeBase, [] { return new TEFTimeDataType; })
COURTLOG_DEFINE_CLASSINFO(TEFDateTimeDataType, TEFDateTimeDataTypeBase,
                          [] { return new TEFDateTimeDataType; })
COURTLOG_DEFINE_CLASSINFO(TEFBooleanDataType, TEFDataType, [] { return new TEFBooleanDataType; })
COURTLOG_DEFINE_CLASSINFO(TEFNumericDataTypeBase, TEFDataType, {})
COURTLOG_DEFINE_CLASSINFO(TEFIntegerDataType, TEFNumericDataTypeBase, [] { return new TEFIntegerDataType; })
COURTLOG_DEFINE_CLASSINFO(TEFDecimalNumericDataTypeBase, TEFNumericDataTypeBase, {})
COURTLOG_DEFINE_CLASSINFO(TEFCurrencyDataType, TEFDecimalNumericDataTypeBase,
                          [] { return new TEFCurrencyDataType; })
COURTLOG_DEFINE_CLASSINFO(TEFFloatDataType, TEFDecimalNumericDataTypeBase,
                          [] { return new TEFFloatDataType; })
COURTLOG_DEFINE_CLASSINFO(TEFDecimalDataType, TEFDecimalNumericDataTypeBase,
                          [] { return new TEFDecimalDataType; })
COURTLOG_DEFINE_CLASSINFO(TEFObjectDataType, TEFDataType, [] { return new TEFObjectDataType; })

namespace {
// Text that does not read as a date and time gets a second try as a time alone. The raising
// conversion comes last, so text that fits neither ends in an exception and not in a silent 0.
TDateTime ParseDateTimeText(const QString& text) {
    const FormatSettings& fs = TEFDataType::FixedFormatSettings();
    TDateTime result = 0;
    if (TryStrToDateTime(text, result, fs)) return result;
    return StrToTime(text, fs);
}

// Removes the separator wherever it stands, without checking the grouping: with a comma, "1,234.5"
// becomes "1234.5" and "1,2,3" becomes "123". Needed because the number conversions that follow
// are given plain digits.
QString WithoutThousandSeparators(const QString& text, const FormatSettings& fs) {
    QString result = text;
    result.remove(fs.ThousandSeparator);
    return result;
}

// A float in its shortest exact form; for display with the integer part grouped in thousands.
QString FormatFloatValue(double value, bool forDisplay, const FormatSettings& fs) {
    QString text = FloatToStr(value, fs);
    // A text with an exponent is left as it is, since its digits are not a plain integer part that
    // could be grouped.
    if (!forDisplay || text.contains(u'E') || fs.ThousandSeparator.isNull()) return text;
    // The sign is kept out of the grouping: for "-123" the first position tried is 1, which is not
    // past start, so no separator lands between the minus and the digits.
    const qsizetype start = text.startsWith(u'-') ? 1 : 0;
    qsizetype end = text.indexOf(fs.DecimalSeparator);
    if (end < 0) end = text.size();
    // Goes from right to left so that an insertion never shifts a position still to come.
    // "-1234567.5" has its point at 8; separators go in at 5 and then at 2, giving "-1,234,567.5".
    for (qsizetype i = end - 3; i > start; i -= 3)
        text.insert(i, fs.ThousandSeparator);
    return text;
}

// The date a browser's script writes: "Mon Jan 15 2024 10:30:00 ...".
TDateTime ParseJSDate(const QString& text) {
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The fields are read at fixed columns, and the seconds end at the 24th character. What
    // follows, such as a time zone, is ignored, so the result is the clock time as written, with
    // no shift to another zone.
    if (text.size() < 24) throw EConvertError(Format(SysConsts::SInvalidDateTime(), {text}));
    const QString monthName = text.mid(4, 3);
    // Month names are compared with their case. A name that matches none leaves the month at 0,
    // and that is what EncodeDateTime receives.
    int month = 0;
    for (int i = 0; i < 12; ++i)
        if (monthName == QLatin1String(months[i])) month = i + 1;
    // Only the day is trimmed, which lets a one-digit day padded with a blank through.
    const int day = StrToInt(Trim(text.mid(8, 2)));
    const int year = StrToInt(text.mid(11, 4));
    const int hour = StrToInt(text.mid(16, 2));
    const int minute = StrToInt(text.mid(19, 2));
    const int second = StrToInt(text.mid(22, 2));
    return DateTime::EncodeDateTime(year, month, day, hour, minute, second, 0);
}
} // namespace

// The settings stored text is read with, whatever the machine's own are. They are built once, on
// the first call, and shared as a constant, so a caller that needs other settings must change a
// copy.
const FormatSettings& TEFDataType::FixedFormatSettings() {
    static const FormatSettings fs = [] {
        FormatSettings s = FormatSettings::Invariant();
        s.DecimalSeparator = u'.';
        s.ThousandSeparator = u',';
        s.DateSeparator = u'-';
        s.TimeSeparator = u':';
        s.ShortDateFormat = QStringLiteral("yyyy-mm-dd");
        s.LongDateFormat = QStringLiteral("yyyy-mm-dd");
        // Minutes are "nn" in these patterns, because "mm" stands for the month.
        s.ShortTimeFormat = QStringLiteral("hh:nn");
        s.LongTimeFormat = QStringLiteral("hh:nn:ss");
        return s;
    }();
    return fs;
}

// Cuts the class name down to the name the registry uses: "TEFDateTimeDataType" gives "DateTime".
// The two tests run one after the other, so the base class "TEFDataType" itself comes out with an
// empty name.
QString TEFDataType::GetTypeName() const {
    QString name = ClassName();
    if (name.startsWith(QLatin1String("TEF"))) name.remove(0, 3);
    if (name.endsWith(QLatin1String("DataType"))) name.chop(8);
    return name;
}

int TEFDataType::GetDefaultDisplayWidth(int) const {
    return 20;
}

bool TEFDataType::IsBlob(int) const {
    return false;
}

int TEFStringDataType::GetDefaultDisplayWidth(int size) const {
    // The field's size, capped: 10 stays 10, while 200 becomes 80.
    return qMin(size, 80);
}

// ---- readers

QString TEFDataType::ValueToString(const QVariant& value) const {
    // The date and time types override this, and the list, pair, character and byte readers below
    // call it, so changing an override changes what those return as well.
    return EFVariant::VarToStr(value);
}

qint64 TEFDataType::ValueToInteger(const QVariant& value) const {
    if (EFVariant::IsString(value)) {
        const QString text = value.toString();
        // Sizes may be written with a unit: "10MB" gives 10485760 and "64KB" gives 65536. The
        // suffix must be in capitals and the rest a whole number. The cast comes before the
        // multiplication so that "4096MB", 4294967296, is computed in 64 bits.
        if (text.endsWith(QLatin1String("MB"))) return qint64(StrToInt(text.chopped(2))) * 1048576;
        if (text.endsWith(QLatin1String("KB"))) return qint64(StrToInt(text.chopped(2))) * 1024;
    }
    return EFVariant::VarToInt(value);
}

TObject* TEFDataType::ValueToObject(const QVariant& value) const {
    // objects are kept as their address in an integer
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return reinterpret_cast<TObject*>(quintptr(EFVariant::VarToInt(value)));
}

bool TEFDataType::ValueToBoolean(const QVariant& value) const {
    return EFVariant::VarToBool(value);
}

QStringList TEFDataType::ValueToStringArray(const QVariant& value) const {
    // Splits at single blanks, the separator StringArrayToValue joins with.
    return EFStrUtils::Split(ValueToString(value), QStringLiteral(" "));
}

EFStrUtils::TEFPairs TEFDataType::ValueToPairs(const QVariant& value) const {
    return EFStrUtils::SplitPairs(ValueToString(value), QStringLiteral(" "));
}

TDateTime TEFDataType::ValueToDate(const QVariant& value) const {
    if (EFVariant::IsString(value)) {
        const QString text = value.toString();
        // Empty text counts as no date and gives 0; other text must follow the fixed settings or
        // the conversion raises.
        return text.isEmpty() ? 0 : StrToDate(text, FixedFormatSettings());
    }
    return EFVariant::VarToDateTime(value);
}

TDateTime TEFDataType::ValueToTime(const QVariant& value) const {
    if (EFVariant::IsString(value)) {
        const QString text = value.toString();
        // The date part is dropped, so "2024-01-15 10:30" and "10:30" give the same time.
        return text.isEmpty() ? 0 : DateTime::TimeOf(ParseDateTimeText(text));
    }
    return DateTime::TimeOf(EFVariant::VarToDateTime(value));
}

TDateTime TEFDataType::ValueToDateTime(const QVariant& value) const {
    if (EFVariant::IsString(value)) {
        const QString text = value.toString();
        return text.isEmpty() ? 0 : ParseDateTimeText(text);
    }
    return EFVariant::VarToDateTime(value);
}

QChar TEFDataType::ValueToChar(const QVariant& value) const {
    const QString text = ValueToString(value);
    // Only the first character counts. Empty text gives the null character, which CharToValue
    // turns back into an empty variant.
    return text.isEmpty() ? QChar() : text[0];
}

Currency TEFDataType::ValueToCurrency(const QVariant& value) const {
    return EFVariant::VarToCurrency(value);
}

double TEFDataType::ValueToFloat(const QVariant& value) const {
    return EFVariant::VarToFloat(value);
}

double TEFDataType::ValueToDecimal(const QVariant& value) const {
    // Decimals are carried as doubles here and in DecimalToValue, so they have a double's
    // precision and no more.
    return EFVariant::VarToFloat(value);
}

QByteArray TEFDataType::ValueToBytes(const QVariant& value) const {
    // Null is settled first so that it gives no bytes at all and never passes through the text
    // conversion. Bytes are returned untouched, and a value of another kind becomes the UTF-8 form
    // of its text.
    if (EFVariant::IsNull(value)) return QByteArray();
    if (EFVariant::IsBytes(value)) return value.toByteArray();
    return ValueToString(value).toUtf8();
}

// ---- writers

QVariant TEFDataType::StringToValue(const QString& value) const {
    return QVariant(value);
}

QVariant TEFDataType::IntegerToValue(qint64 value) const {
    return QVariant(qlonglong(value));
}

QVariant TEFDataType::ObjectToValue(TObject* value) const {
    // Only the address is stored. The variant does not own the object and cannot tell when it is
    // deleted, so the object must outlive every value made from it.
    return QVariant(qlonglong(quintptr(value)));
}

QVariant TEFDataType::BooleanToValue(bool value) const {
    return QVariant(value);
}

QVariant TEFDataType::StringArrayToValue(const QStringList& value) const {
    // A blank inside an item is not marked in any way: the items "a b" and "c" are stored as "a b
    // c" and read back as three.
    return QVariant(value.join(u' '));
}

QVariant TEFDataType::PairsToValue(const EFStrUtils::TEFPairs& value) const {
    return QVariant(EFStrUtils::JoinPairs(value, QStringLiteral(" ")));
}

QVariant TEFDataType::DateToValue(TDateTime value) const {
    // The time of day is cut off here, on writing; TimeToValue likewise cuts off the date.
    return EFVariant::FromDateTime(DateTime::DateOf(value));
}

QVariant TEFDataType::TimeToValue(TDateTime value) const {
    return EFVariant::FromDateTime(DateTime::TimeOf(value));
}

QVariant TEFDataType::DateTimeToValue(TDateTime value) const {
    return EFVariant::FromDateTime(value);
}

QVariant TEFDataType::CurrencyToValue(Currency value) const {
    return EFVariant::FromCurrency(value);
}

QVariant TEFDataType::FloatToValue(double value) const {
    return QVariant(value);
}

QVariant TEFDataType::DecimalToValue(double value) const {
    return QVariant(value);
}

QVariant TEFDataType::BytesToValue(const QByteArray& value) const {
    return QVariant(value);
}

QVariant TEFDataType::CharToValue(QChar value) const {
    // A null character becomes an invalid variant, not a text holding a zero character.
    return value.isNull() ? QVariant() : QVariant(QString(value));
}

// ---- date and time views

QString TEFDateDataType::ValueToString(const QVariant& value) const {
    // Only a real date-time variant is formatted. A value that is already text, or null, goes
    // through the base conversion, so it is not parsed and written anew.
    if (!EFVariant::IsDateTime(value)) return TEFDataType::ValueToString(value);
    return DateToStr(EFVariant::VarToDateTime(value));
}

QString TEFTimeDataType::ValueToString(const QVariant& value) const {
    if (!EFVariant::IsDateTime(value)) return TEFDataType::ValueToString(value);
    return TimeToStr(EFVariant::VarToDateTime(value));
}

QString TEFDateTimeDataType::ValueToString(const QVariant& value) const {
    if (!EFVariant::IsDateTime(value)) return TEFDataType::ValueToString(value);
    const TDateTime v = EFVariant::VarToDateTime(value);
    // Both parts are always joined, so a value at midnight still shows its time.
    return DateToStr(v) + u' ' + TimeToStr(v);
}

// ---- YAML

QVariant TEFDataType::YamlTextToValue(const QString&, const FormatSettings&) const {
    // Raises instead of being pure virtual because the base class is itself instantiated, in
    // Base(). A type that reads YAML must override this or InternalYamlValueToNode.
    throw EAbstractError(QStringLiteral("Abstract Error"));
}

void TEFDataType::InternalYamlValueToNode(const QString& yamlValue, TEFNode& node,
                                          const FormatSettings& fs) const {
    // The conversion raises before SetValue is reached, so a bad text leaves the node with the
    // value it had.
    node.SetValue(YamlTextToValue(yamlValue, fs));
}

void TEFDataType::YamlValueToNode(const QString& yamlValue, TEFNode* node, const FormatSettings& fs) const {
    // Checked before the pointer is turned into a reference for the virtual call.
    EFAssert(node != nullptr, "node");
    InternalYamlValueToNode(yamlValue, *node, fs);
}

// The fallback for a type without its own test: it pays for an exception on each text that does
// not fit. The types tried when guessing override it, since there most attempts are expected to
// fail. On failure the caller's value is not assigned.
bool TEFDataType::TryYamlTextToValue(const QString& text, const FormatSettings& fs, QVariant& value) const {
    try {
        value = YamlTextToValue(text, fs);
    } catch (const Exception&) { // a failed conversion only means "not of this type"
        return false;
    }
    return true;
}

// Each type reads a YAML text with the platform conversion of its kind: raising for a value that must be
// of the type, without raising for a guess at the type.

QVariant TEFStringDataType::YamlTextToValue(const QString& text, const FormatSettings&) const {
    return QVariant(text);
}

bool TEFStringDataType::TryYamlTextToValue(const QString& text, const FormatSettings&,
                                           QVariant& value) const {
    // Any text is a valid string, so this cannot fail. The guessing code therefore does not list
    // String among its candidates but uses it as the last resort.
    value = QVariant(text);
    return true;
}

QVariant TEFIntegerDataType::YamlTextToValue(const QString& text, const FormatSettings&) const {
    return QVariant(StrToInt(text));
}

bool TEFIntegerDataType::TryYamlTextToValue(const QString& text, const FormatSettings&,
                                            QVariant& value) const {
    int number = 0;
    // The number must fit an int. A larger one such as 3000000000 is refused here, and a guess
    // then goes on to Float.
    if (!TryStrToInt(text, number)) return false;
    value = QVariant(number);
    return true;
}

QVariant TEFFloatDataType::YamlTextToValue(const QString& text, const FormatSettings& fs) const {
    return QVariant(StrToFloat(text, fs));
}

bool TEFFloatDataType::TryYamlTextToValue(const QString& text, const FormatSettings& fs,
                                          QVariant& value) const {
    double number = 0;
    if (!TryStrToFloat(text, number, fs)) return false;
    value = QVariant(number);
    return true;
}

QVariant TEFCurrencyDataType::YamlTextToValue(const QString& text, const FormatSettings& fs) const {
    // Goes through EFVariant, as the field and JSON paths of this type do, so that currency values
    // are stored in one form.
    return EFVariant::FromCurrency(StrToCurr(text, fs));
}

bool TEFCurrencyDataType::TryYamlTextToValue(const QString& text, const FormatSettings& fs,
                                             QVariant& value) const {
    Currency number;
    if (!TryStrToCurr(text, number, fs)) return false;
    value = EFVariant::FromCurrency(number);
    return true;
}

QVariant TEFDecimalDataType::YamlTextToValue(const QString& text, const FormatSettings& fs) const {
    // DecimalToValue alone decides how a decimal is stored; the test below and the JSON reader use
    // it too, so the stored form can change in one place.
    return DecimalToValue(StrToFloat(text, fs));
}

bool TEFDecimalDataType::TryYamlTextToValue(const QString& text, const FormatSettings& fs,
                                            QVariant& value) const {
    double number = 0;
    if (!TryStrToFloat(text, number, fs)) return false;
    value = DecimalToValue(number);
    return true;
}

QVariant TEFDateDataType::YamlTextToValue(const QString& text, const FormatSettings& fs) const {
    // The settings are the caller's and not the fixed ones, so the same text may be read
    // differently for different callers.
    return EFVariant::FromDateTime(StrToDate(text, fs));
}

bool TEFDateDataType::TryYamlTextToValue(const QString& text, const FormatSettings& fs,
                                         QVariant& value) const {
    TDateTime date = 0;
    if (!TryStrToDate(text, date, fs)) return false;
    value = EFVariant::FromDateTime(date);
    return true;
}

QVariant TEFTimeDataType::YamlTextToValue(const QString& text, const FormatSettings& fs) const {
    return EFVariant::FromDateTime(StrToTime(text, fs));
}

bool TEFTimeDataType::TryYamlTextToValue(const QString& text, const FormatSettings& fs,
                                         QVariant& value) const {
    TDateTime time = 0;
    if (!TryStrToTime(text, time, fs)) return false;
    value = EFVariant::FromDateTime(time);
    return true;
}

QVariant TEFDateTimeDataType::YamlTextToValue(const QString& text, const FormatSettings& fs) const {
    return EFVariant::FromDateTime(StrToDateTime(text, fs));
}

bool TEFDateTimeDataType::TryYamlTextToValue(const QString& text, const FormatSettings& fs,
                                             QVariant& value) const {
    TDateTime dateTime = 0;
    if (!TryStrToDateTime(text, dateTime, fs)) return false;
    value = EFVariant::FromDateTime(dateTime);
    return true;
}

QVariant TEFBooleanDataType::YamlTextToValue(const QString& text, const FormatSettings& fs) const {
    QVariant value;
    // Here the raising version is built on the testing one, the reverse of the base class, so that
    // both accept exactly the same texts.
    if (!TryYamlTextToValue(text, fs, value))
        throw EConvertError(Format(SysConsts::SInvalidBoolean(), {text}));
    return value;
}

bool TEFBooleanDataType::TryYamlTextToValue(const QString& text, const FormatSettings& fs,
                                            QVariant& value) const {
    // the platform's boolean words, and numbers read with the given settings (not the machine's)
    double number = 0;
    // Numbers are tried before words: "0" is false and any other number, "2" or "-1" included, is
    // true. When a type is guessed, Integer and Float come earlier in the order, so a bare "1"
    // becomes an integer and only the words get as far as Boolean.
    if (TryStrToFloat(text, number, fs))
        value = QVariant(number != 0);
    else if (SameText(Trim(text), QStringLiteral("True")))
        value = QVariant(true);
    else if (SameText(Trim(text), QStringLiteral("False")))
        value = QVariant(false);
    else
        return false;
    return true;
}

QVariant TEFObjectDataType::YamlTextToValue(const QString&, const FormatSettings&) const {
    // An object is held by its address, which has no meaning in a text file.
    throw EEFError(QStringLiteral("TEFObjectDataType.InternalYamlValueToNode: Unsupported call."));
}

void TEFDataType::SetNodeDataTypeAndValueFromYaml(const QString& yamlValue, TEFNode& node, bool preferStrings,
                                                  const FormatSettings& fs) {
    // Guesses the type of a value from its text and sets both on the node. The first candidate
    // that can read the text wins, so the order of the lists below is part of the behaviour, and
    // text that none can read becomes a string.
    struct Candidate {
        const char* typeName;
        bool isDateOrTime;
    };
    // With preferStrings, only dates and times are still recognised; "12" or "true" stays text.
    static const Candidate quotedOrder[] = {{"DateTime", true}, {"Date", true}, {"Time", true}};
    // Integer must stand before Float, since a whole number reads as either: "12" becomes an
    // integer, while "12.5" fails there and becomes a float. DateTime, tried before Date and Time,
    // is given the first chance at a text with both parts.
    static const Candidate bareOrder[] = {{"Integer", false}, {"Float", false}, {"DateTime", true},
                                          {"Date", true},     {"Time", true},   {"Boolean", false}};
    auto tryType = [&](const Candidate& candidate) {
        const char* typeName = candidate.typeName;
        // a short text ("1:2", "2-3") is never a date or a time
        if (candidate.isDateOrTime && yamlValue.size() < 5) return false;
        // The limit above still lets "10:30" through with its five characters, while "9:05" has
        // four and stays text.
        TEFDataType* dataType = TEFDataTypeFactory::Instance().GetDataType(QString::fromLatin1(typeName));
        QVariant value;
        // The node is not touched until the conversion has succeeded, so failed candidates leave
        // no trace on it.
        if (!dataType->TryYamlTextToValue(yamlValue, fs, value)) return false;
        // The type is set before the lock is taken, and the lock is held while the value is
        // stored, so that SetValue does not replace the type just chosen.
        node.SetDataType(dataType);
        const TEFNode::DataTypeLock keepType(node);
        node.SetValue(value);
        return true;
    };
    if (preferStrings) {
        for (const Candidate& candidate : quotedOrder)
            if (tryType(candidate)) return;
    } else {
        for (const Candidate& candidate : bareOrder)
            if (tryType(candidate)) return;
    }
    // No candidate fitted: the text is kept exactly as it came, blanks included, so this method
    // gives every readable or unreadable text some value.
    TEFDataType* stringType = TEFDataTypeFactory::Instance().GetDataType(QStringLiteral("String"));
    node.SetDataType(stringType);
    const TEFNode::DataTypeLock keepType(node);
    node.SetValue(QVariant(yamlValue));
}

// ---- formatting

QString TEFDataType::InternalFormatNodeValue(bool, const TEFNode& node, const FormatSettings&) const {
    // By default neither the display flag nor the settings matter; a type whose text depends on
    // them overrides this method.
    return ValueToString(node.Value());
}

QString TEFFloatDataType::InternalFormatNodeValue(bool forDisplay, const TEFNode& node,
                                                  const FormatSettings& fs) const {
    // With a comma as thousand separator, 1234567.5 is shown as "1,234,567.5", but written as
    // "1234567.5" when it is not for display.
    return FormatFloatValue(ValueToFloat(node.Value()), forDisplay, fs);
}

QString TEFDecimalDataType::InternalFormatNodeValue(bool forDisplay, const TEFNode& node,
                                                    const FormatSettings& fs) const {
    return FormatFloatValue(ValueToDecimal(node.Value()), forDisplay, fs);
}

QString TEFCurrencyDataType::InternalFormatNodeValue(bool forDisplay, const TEFNode& node,
                                                     const FormatSettings& fs) const {
    // The pattern gets one zero for each decimal: with two, 1234.5 comes out as "1,234.50" for
    // display and "1234.50" otherwise. A negative number of decimals is treated as none, because a
    // string cannot have a negative length.
    const QString zeros(qMax(0, fs.CurrencyDecimals), u'0');
    const QString format = (forDisplay ? QStringLiteral(",0.") : QStringLiteral("0.")) + zeros;
    return FormatCurr(format, ValueToCurrency(node.Value()), fs);
}

QString TEFDateDataType::InternalFormatNodeValue(bool, const TEFNode& node, const FormatSettings& fs) const {
    return FormatDateTime(fs.ShortDateFormat, ValueToDateTime(node.Value()), fs);
}

QString TEFTimeDataType::InternalFormatNodeValue(bool, const TEFNode& node, const FormatSettings& fs) const {
    // Uses the short pattern, so under the fixed settings 10:30:45 is written as "10:30", without
    // its seconds.
    return FormatDateTime(fs.ShortTimeFormat, ValueToDateTime(node.Value()), fs);
}

QString TEFDateTimeDataType::InternalFormatNodeValue(bool, const TEFNode& node,
                                                     const FormatSettings& fs) const {
    // Pairs the short date with the long time, so the seconds are kept, unlike in a time alone:
    // "2024-01-15 10:30:45" under the fixed settings.
    return FormatDateTime(fs.ShortDateFormat + u' ' + fs.LongTimeFormat, ValueToDateTime(node.Value()), fs);
}

QString TEFBooleanDataType::InternalFormatNodeValue(bool, const TEFNode& node, const FormatSettings&) const {
    // Lower-case words, which are also JSON's own literals, so the value can stand there unquoted.
    return ValueToBoolean(node.Value()) ? QStringLiteral("true") : QStringLiteral("false");
}

// ---- JSON

void TEFDataType::InternalJSONValueToNode(TEFNode& node, const QString& value, const FormatSettings&,
                                          bool) const {
    // Types without an override store the text itself, as StringToValue makes it.
    node.SetValue(StringToValue(value));
}

void TEFIntegerDataType::InternalJSONValueToNode(TEFNode& node, const QString& value,
                                                 const FormatSettings& fs, bool) const {
    // Grouped numbers are accepted: "1,234" is read as 1234 when the comma is the thousand
    // separator.
    node.SetValue(QVariant(StrToInt(WithoutThousandSeparators(value, fs))));
}

void TEFFloatDataType::InternalJSONValueToNode(TEFNode& node, const QString& value, const FormatSettings& fs,
                                               bool) const {
    node.SetValue(QVariant(StrToFloat(WithoutThousandSeparators(value, fs), fs)));
}

void TEFCurrencyDataType::InternalJSONValueToNode(TEFNode& node, const QString& value,
                                                  const FormatSettings& fs, bool) const {
    // the text is the amount itself
    const double amount = StrToFloat(WithoutThousandSeparators(value, fs), fs);
    // Checked before the conversion to Currency. isfinite is needed beside the limit because a NaN
    // compares false with any number and would pass the second test. The message shows the text as
    // received, separators included.
    if (!std::isfinite(amount) || std::fabs(amount) > 9.2e14)
        throw EConvertError(Format(SysConsts::SInvalidFloat(), {value}));
    node.SetValue(EFVariant::FromCurrency(Currency::FromDouble(amount)));
}

void TEFDecimalDataType::InternalJSONValueToNode(TEFNode& node, const QString& value,
                                                 const FormatSettings& fs, bool) const {
    node.SetValue(DecimalToValue(StrToFloat(WithoutThousandSeparators(value, fs), fs)));
}

void TEFDateTimeDataTypeBase::InternalJSONValueToNode(TEFNode& node, const QString& value,
                                                      const FormatSettings& fs, bool useJSDateFormat) const {
    // Shared by the date, time and date-time types. The flag chooses between the fixed columns of
    // a browser's date and the given settings; the two forms are not tried in turn, so a text in
    // the other form raises.
    const TDateTime v = useJSDateFormat ? ParseJSDate(value) : StrToDateTime(value, fs);
    node.SetValue(EFVariant::FromDateTime(v));
}

void TEFBooleanDataType::InternalJSONValueToNode(TEFNode& node, const QString& value, const FormatSettings&,
                                                 bool) const {
    // Any text other than "on" and "true" is false, "1" and "yes" included; unlike the YAML
    // reader, this never raises.
    node.SetValue(QVariant(SameText(value, QStringLiteral("on")) || SameText(value, QStringLiteral("true"))));
}

void TEFDataType::JSONValueToNode(TEFNode& node, const QString& value, bool useJSDateFormat,
                                  const FormatSettings& fs) const {
    // Holds for every type before its own reader is called, so those readers need not expect empty
    // text. It also means that a string node cannot receive an empty text or the word "null" in
    // any case this way: both become null.
    if (value.isEmpty() || SameText(value, QStringLiteral("null"))) {
        node.SetToNull();
        return;
    }
    InternalJSONValueToNode(node, value, fs, useJSDateFormat);
}

QString TEFDataType::NodeToJSONValue(bool forDisplay, const TEFNode& node, const FormatSettings& fs,
                                     bool quote, bool emptyNulls) const {
    // Decided before quoting, so null is written as a bare word, or as nothing at all, even when
    // quotes are asked for.
    if (node.IsNull()) return emptyNulls ? QString() : QStringLiteral("null");
    QString result = EFStrUtils::EscapeNewLines(InternalFormatNodeValue(forDisplay, node, fs));
    if (quote) {
        // Inner quotes are escaped before the outer ones are added; the other way round, the outer
        // pair would be escaped too. The text say "hi" becomes "say \"hi\"". Without quoting,
        // inner quotes stay as they are.
        result.replace(u'"', QLatin1String("\\\""));
        result = u'"' + result + u'"';
    }
    return result;
}

QString TEFDataType::NodeToXMLValue(bool forDisplay, const TEFNode& node, const FormatSettings& fs,
                                    bool emptyNulls) const {
    QString value = InternalFormatNodeValue(forDisplay, node, fs);
    // A value that is itself an XML document is embedded as markup. Its header and DOCTYPE must
    // go, since neither may stand inside an element. Any other text is escaped, so that a "<" in
    // it does not open a tag.
    if (EFStrUtils::HasXMLHeader(value))
        value = EFStrUtils::StripXMLNamespaces(EFStrUtils::StripDOCTYPE(EFStrUtils::StripXMLHeader(value)));
    else
        value = EFStrUtils::XMLEscape(value);
    // The test is on the formatted text and not on the node being null, so with emptyNulls an
    // empty string loses its element as well.
    if (value.isEmpty() && emptyNulls) return QString();
    const QString name = node.Name();
    // The three arguments are put in by a single call, which does not look again at what it has
    // inserted; a "%1" inside the value therefore survives. With separate calls it would be
    // replaced.
    return QStringLiteral("<%1>%2</%3>").arg(name, value, name);
}

// ---- query parameters

namespace {
void SetParam(TParam& param, TFieldType type, const QVariant& value) {
    param.SetDataType(type);
    param.SetValue(value);
}
} // namespace

void TEFDataType::NodeToParam(const TEFNode& node, TParam& param) const {
    if (node.IsNull()) {
        param.Clear();
        // A null still needs a type for the database, but one the parameter already has is kept;
        // this type's own is only used when none is known.
        if (param.DataType() == ftUnknown) param.SetDataType(GetFieldType());
        return;
    }
    InternalNodeToParam(node, param);
}

void TEFDataType::InternalNodeToParam(const TEFNode&, TParam&) const {
    // The message takes the name of the actual class, which tells which type has no parameter
    // form.
    throw EEFError(Format(QStringLiteral("%s.InternalNodeToParam: Unsupported call."), {ClassName()}));
}

void TEFStringDataType::InternalNodeToParam(const TEFNode& node, TParam& param) const {
    // Sets no field type of its own, unlike the types below, and leaves that to SetAsString.
    param.SetAsString(node.AsString());
}

void TEFBlobDataType::InternalNodeToParam(const TEFNode& node, TParam& param) const {
    SetParam(param, ftBlob, QVariant(node.AsBytes()));
}

void TEFDateDataType::InternalNodeToParam(const TEFNode& node, TParam& param) const {
    // The time of day is cut off, so a node holding a full date-time sends only its day; the time
    // type below cuts off the date in the same way.
    SetParam(param, ftDate, QVariant(DateTime::DateOf(node.AsDateTime())));
}

void TEFTimeDataType::InternalNodeToParam(const TEFNode& node, TParam& param) const {
    SetParam(param, ftTime, QVariant(DateTime::TimeOf(node.AsDateTime())));
}

void TEFDateTimeDataType::InternalNodeToParam(const TEFNode& node, TParam& param) const {
    SetParam(param, ftDateTime, QVariant(node.AsDateTime()));
}

void TEFBooleanDataType::InternalNodeToParam(const TEFNode& node, TParam& param) const {
    SetParam(param, ftBoolean, QVariant(node.AsBoolean()));
}

void TEFIntegerDataType::InternalNodeToParam(const TEFNode& node, TParam& param) const {
    SetParam(param, ftInteger, QVariant(qlonglong(node.AsInteger())));
}

void TEFCurrencyDataType::InternalNodeToParam(const TEFNode& node, TParam& param) const {
    // The amount travels as a double, marked as currency by the parameter's type.
    SetParam(param, ftCurrency, QVariant(node.AsCurrency().ToDouble()));
}

void TEFFloatDataType::InternalNodeToParam(const TEFNode& node, TParam& param) const {
    SetParam(param, ftFloat, QVariant(node.AsFloat()));
}

void TEFDecimalDataType::InternalNodeToParam(const TEFNode& node, TParam& param) const {
    // The parameter is marked ftBCD although the value handed over is a double.
    SetParam(param, ftBCD, QVariant(node.AsDecimal()));
}

// ---- dataset fields

namespace {
// Also used by the boolean reader, so a text type added here changes both which type handles the
// field and how flags in it are read.
bool IsTextField(TFieldType type) {
    return type == ftString || type == ftMemo || type == ftFixedChar || type == ftWideString ||
           type == ftWideMemo;
}

// The data type that reads and writes fields of that type; null for the types none takes.
TEFDataType* DataTypeForField(TFieldType type) {
    const char* name = nullptr;
    // Set before the switch, where the text types fall to the default case and keep this name. A
    // field type in neither place leaves the name null, and the callers then raise.
    if (IsTextField(type)) name = "String";
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
        name = "Integer";
        break;
    case ftBoolean:
        name = "Boolean";
        break;
    case ftFloat:
        name = "Float";
        break;
    case ftCurrency:
        name = "Currency";
        break;
    // Both decimal field types share one data type.
    case ftBCD:
    case ftFMTBcd:
        name = "Decimal";
        break;
    case ftDate:
        name = "Date";
        break;
    case ftTime:
        name = "Time";
        break;
    case ftDateTime:
    case ftTimeStamp:
        name = "DateTime";
        break;
    case ftBlob:
        name = "Blob";
        break;
    default:
        break;
    }
    return name ? TEFDataTypeFactory::Instance().GetDataType(QString::fromLatin1(name)) : nullptr;
}

// Marked noreturn, so the callers may use their pointer after the null check without an else.
[[noreturn]] void FieldTypeNotSupported(const char* operation, const TField& field) {
    throw EEFError(Format(QStringLiteral("TEFDataType.%s: Field data type %s not supported."),
                          {QString::fromLatin1(operation), FieldType::Name(field.DataType())}));
}
} // namespace

// A plain instance of the base class, whose field methods choose the conversion from the field's
// own type. It suits callers that have a field but no data type for the node.
const TEFDataType& TEFDataType::Base() {
    static const TEFDataType base;
    return base;
}

void TEFDataType::FieldValueToNode(const TField& field, TEFNode& node) const {
    // Held for the whole copy, nulls included, so that storing a field's value does not change the
    // data type the node was given.
    const TEFNode::DataTypeLock keepType(node);
    if (field.IsNull())
        node.SetToNull();
    else
        InternalFieldValueToNode(field, node);
}

void TEFDataType::NodeToField(const TEFNode& node, TField& field) const {
    // Null is handled here once, so the overrides below can read the node's value without testing
    // for it.
    if (node.IsNull())
        field.Clear();
    else
        InternalNodeToField(node, field);
}

void TEFDataType::InternalFieldValueToNode(const TField& field, TEFNode& node) const {
    // Passes the work to the type that fits the field. This ends only because each type
    // DataTypeForField can name overrides both this method and InternalNodeToField; a new name
    // there without the overrides would come back here and recurse without end.
    const TEFDataType* reader = DataTypeForField(field.DataType());
    if (!reader) FieldTypeNotSupported("InternalFieldValueToNode", field);
    reader->InternalFieldValueToNode(field, node);
}

void TEFDataType::InternalNodeToField(const TEFNode& node, TField& field) const {
    const TEFDataType* writer = DataTypeForField(field.DataType());
    if (!writer) FieldTypeNotSupported("InternalNodeToField", field);
    // The field's type decides, not the node's, so a node holding text is written to an integer
    // column through the integer type.
    writer->InternalNodeToField(node, field);
}

void TEFStringDataType::InternalFieldValueToNode(const TField& field, TEFNode& node) const {
    // The node's typed setters and getters do the conversion in this group, so each pair need only
    // name the form that suits the column.
    node.SetAsString(field.AsString());
}

void TEFStringDataType::InternalNodeToField(const TEFNode& node, TField& field) const {
    field.SetAsString(node.AsString());
}

void TEFBlobDataType::InternalFieldValueToNode(const TField& field, TEFNode& node) const {
    node.SetAsBytes(field.AsBytes());
}

void TEFBlobDataType::InternalNodeToField(const TEFNode& node, TField& field) const {
    field.SetAsBytes(node.AsBytes());
}

void TEFDateDataType::InternalFieldValueToNode(const TField& field, TEFNode& node) const {
    // Read as a date-time and stored as a date, since fields have a single accessor for dates,
    // times and both.
    node.SetAsDate(field.AsDateTime());
}

void TEFDateDataType::InternalNodeToField(const TEFNode& node, TField& field) const {
    field.SetAsDateTime(node.AsDate());
}

void TEFTimeDataType::InternalFieldValueToNode(const TField& field, TEFNode& node) const {
    node.SetAsTime(field.AsDateTime());
}

void TEFTimeDataType::InternalNodeToField(const TEFNode& node, TField& field) const {
    field.SetAsDateTime(node.AsTime());
}

void TEFDateTimeDataType::InternalFieldValueToNode(const TField& field, TEFNode& node) const {
    node.SetAsDateTime(field.AsDateTime());
}

void TEFDateTimeDataType::InternalNodeToField(const TEFNode& node, TField& field) const {
    field.SetAsDateTime(node.AsDateTime());
}

void TEFBooleanDataType::InternalFieldValueToNode(const TField& field, TEFNode& node) const {
    // flags kept in text and number columns by other programs
    bool value = false;
    // In a text column only the listed words, in any case, are true. The whole text must match, so
    // "1" or "yes " with a trailing blank is false, and nothing raises.
    if (IsTextField(field.DataType())) {
        static const QStringList trueTexts = {QStringLiteral("true"), QStringLiteral("t"),
                                              QStringLiteral("y"), QStringLiteral("yes"),
                                              QStringLiteral("on")};
        value = trueTexts.contains(field.AsString(), Qt::CaseInsensitive);
    } else if (field.DataType() == ftSmallint || field.DataType() == ftInteger) {
        // Only 1 is true in a number column: 2 and -1 are false, although the YAML reader takes
        // any non-zero number as true.
        value = field.AsLargeInt() == 1;
    } else {
        // Every other field type is left to the field's own conversion.
        value = field.AsBoolean();
    }
    node.SetAsBoolean(value);
}

void TEFBooleanDataType::InternalNodeToField(const TEFNode& node, TField& field) const {
    field.SetAsBoolean(node.AsBoolean());
}

void TEFIntegerDataType::InternalFieldValueToNode(const TField& field, TEFNode& node) const {
    // Read and written in 64 bits, so a field's value may exceed the int range that the YAML and
    // JSON readers are held to.
    node.SetAsInteger(field.AsLargeInt());
}

void TEFIntegerDataType::InternalNodeToField(const TEFNode& node, TField& field) const {
    field.SetAsLargeInt(node.AsInteger());
}

void TEFCurrencyDataType::InternalFieldValueToNode(const TField& field, TEFNode& node) const {
    node.SetAsCurrency(field.AsCurrency());
}

void TEFCurrencyDataType::InternalNodeToField(const TEFNode& node, TField& field) const {
    field.SetAsCurrency(node.AsCurrency());
}

void TEFFloatDataType::InternalFieldValueToNode(const TField& field, TEFNode& node) const {
    node.SetAsFloat(field.AsFloat());
}

void TEFFloatDataType::InternalNodeToField(const TEFNode& node, TField& field) const {
    field.SetAsFloat(node.AsFloat());
}

void TEFDecimalDataType::InternalFieldValueToNode(const TField& field, TEFNode& node) const {
    // Uses the field's float accessor, as the write below does, because decimals are doubles on
    // the node's side too.
    node.SetAsDecimal(field.AsFloat());
}

void TEFDecimalDataType::InternalNodeToField(const TEFNode& node, TField& field) const {
    field.SetAsFloat(node.AsDecimal());
}

void TEFObjectDataType::InternalFieldValueToNode(const TField&, TEFNode&) const {
    // Object addresses hold only while the program runs, so neither direction has a database form.
    throw EEFError(QStringLiteral("TEFObjectDataType.InternalFieldValueToNode: Unsupported call."));
}

void TEFObjectDataType::InternalNodeToField(const TEFNode&, TField&) const {
    throw EEFError(QStringLiteral("TEFObjectDataType.InternalNodeToField: Unsupported call."));
}

// ---- registry and factory

TEFDataTypeRegistry& TEFDataTypeRegistry::Instance() {
    static TEFDataTypeRegistry registry;
    // Fills the registry once, on the first call, so it does not depend on the order in which
    // other static objects are set up. The lambda uses the registry variable directly; calling
    // Instance() from inside would re-enter this initialisation. A new data type must be added to
    // the list to be found by name.
    static const bool registered = [] {
        const ClassInfo* types[] = {
            &TEFStringDataType::StaticClassInfo(),   &TEFMemoDataType::StaticClassInfo(),
            &TEFBlobDataType::StaticClassInfo(),     &TEFIntegerDataType::StaticClassInfo(),
            &TEFDateDataType::StaticClassInfo(),     &TEFTimeDataType::StaticClassInfo(),
            &TEFDateTimeDataType::StaticClassInfo(), &TEFBooleanDataType::StaticClassInfo(),
            &TEFFloatDataType::StaticClassInfo(),    &TEFCurrencyDataType::StaticClassInfo(),
            &TEFDecimalDataType::StaticClassInfo(),  &TEFObjectDataType::StaticClassInfo()};
        for (const ClassInfo* type : types) {
            const QString& className = type->Name();
            // Takes the middle of the class name: "TEFDateTimeDataType" has 19 characters, and 19
            // - 3 - 8 leaves the 8 of "DateTime". Nothing checks the prefix and suffix, so each
            // class listed must be named this way.
            registry.RegisterClass(className.mid(3, className.size() - 3 - 8), *type); // "TEF" ... "DataType"
        }
        return true;
    }();
    Q_UNUSED(registered);
    return registry;
}

// Asking for the registry here fills it before the factory can be used. It is also complete before
// the factory is, so at exit it is destroyed after it.
TEFDataTypeFactory::TEFDataTypeFactory() : TEFFactory(&TEFDataTypeRegistry::Instance()) {}

TEFDataTypeFactory& TEFDataTypeFactory::Instance() {
    static TEFDataTypeFactory factory;
    return factory;
}

TEFDataType* TEFDataTypeFactory::GetDataType(const QString& id) {
    // Held through the creation as well as the lookup, so two threads asking for the same new name
    // get one object and not two.
    QMutexLocker locker(&m_mutex);
    auto it = m_instances.find(id);
    if (it != m_instances.end()) return it->second.get();
    std::unique_ptr<TObject> object = CreateObject(id);
    // Tested while the smart pointer still owns the object, so one of the wrong class is freed
    // when this raises. A null result fails the cast too and gives the same error.
    if (!dynamic_cast<TEFDataType*>(object.get()))
        throw EEFError(Format(EFLocalization::_(QStringLiteral("%s: Unknown class \"%s\".")),
                              {QStringLiteral("TEFDataTypeFactory"), id}));
    // Ownership moves only after the check, which is what makes the static cast valid.
    std::unique_ptr<TEFDataType> dataType(static_cast<TEFDataType*>(object.release()));
    // Taken before the move below empties the smart pointer. The object stays at its address for
    // as long as the map holds it, so callers may keep the pointer.
    TEFDataType* result = dataType.get();
    m_instances.emplace(id, std::move(dataType));
    return result;
}

TEFDataType* TEFDataTypeFactory::GetDataType(const ClassInfo& dataTypeClass) {
    // Makes the same cut as the registry, so asking by class and asking by name lead to one shared
    // instance: TEFDateDataType and "Date" give the same pointer. The lock is left to the call
    // below, as the mutex cannot be taken twice.
    QString id = dataTypeClass.Name();
    if (id.startsWith(QLatin1String("TEF"))) id.remove(0, 3);
    if (id.endsWith(QLatin1String("DataType"))) id.chop(8);
    return GetDataType(id);
}
