/*
 * Turns any value or typed text into the form each kind of field stores, and stored values back
 * into text for editing and showing. On the way in, Coerce settles type, range and length;
 * strings, date-times and blobs send typed text on to it from ParseText, while Booleans do the
 * reverse and let Coerce hand texts to ParseText. On the way out, GetAsString gives plain text and
 * GetText applies the display or edit format, both reading the current record through the base
 * class. Values that do not fit raise an exception, so they are not stored. CreateField picks the
 * class for a field type.
 */
#include "platform/db/FieldClasses.h"

#include "platform/Exceptions.h"
#include "platform/MaskText.h"
#include "platform/SysConsts.h"
#include "platform/SysUtils.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataValue.h"

#include <cmath>
#include <limits>

namespace {

// A date-time taken from any value; raises for a value that is no date.
TDateTime dateTimeOf(const QVariant& v, TFieldType type) {
    // Texts are parsed by the field's type, so the same string may be taken by a date-time field
    // and refused by a time field.
    if (DataValue::IsText(v)) {
        const QString s = v.toString();
        switch (type) {
        case ftDate:
            return StrToDate(s);
        case ftTime:
            return StrToTime(s);
        default:
            return StrToDateTime(s);
        }
    }
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return DateTime::FromQDateTime(v.toDateTime());
    case QMetaType::QDate:
        return DateTime::FromQDate(v.toDate());
    case QMetaType::QTime:
        return DateTime::FromQTime(v.toTime());
    default:
        break;
    }
    // Whatever is left must be a number, which is taken as the date-time itself.
    bool ok = false;
    const double d = v.toDouble(&ok);
    // QVariant converts a Boolean to 0 or 1 without complaint, so it has to be refused by type;
    // otherwise True would be stored as the date-time 1.0.
    if (!ok || v.typeId() == QMetaType::Bool)
        throw EConvertError(Format(SysConsts::SInvalidDateTime(), {v.toString()}));
    return DateTime::CheckDateRange(d);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Strings

TStringField::TStringField(TFieldType type, QObject* parent) : TField(type, parent) {
    // A default only; a derived class may set its own size afterwards, as TGuidField does.
    SetSize(20);
}

QVariant TStringField::Coerce(const QVariant& value) const {
    QString text = DataValue::IsCurrency(value) ? CurrToStr(value.value<Currency>()) : VarToStr(value);
    // Replaces the generic conversion, so that a Boolean is stored as the same two words whatever
    // VarToStr gives for it.
    if (value.typeId() == QMetaType::Bool)
        text = value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    // Size 0 means no limit. A longer text is cut without an error: with Size 4, "abcdef" is
    // stored as "abcd".
    if (Size() > 0 && text.size() > Size()) text.truncate(Size());
    // an empty text is no value: it clears the field, and a required field refuses it
    if (text.isEmpty()) return DB::NullValue();
    return QVariant(text);
}

QVariant TStringField::ParseText(const QString& text) const {
    // Typed text gets the same cut to Size and the same empty-to-Null rule as an assigned value.
    return Coerce(QVariant(text));
}

QString TStringField::GetText(bool displayText) const {
    QString text = GetAsString();
    // The mask shapes only the shown text; for editing the caller gets the stored text as it is.
    if (displayText && !EditMask().isEmpty()) return MaskText::FormatMaskText(EditMask(), text);
    return text;
}

int TStringField::DefaultDisplayWidth() const {
    return Size() > 0 ? Size() : 20;
}

// ---------------------------------------------------------------------------------------------
// Numbers

TNumericField::TNumericField(TFieldType type, QObject* parent) : TField(type, parent) {
    SetAlignment(Qt::AlignRight);
}

bool TNumericField::IsValidChar(QChar c) const {
    // A set given through SetValidChars replaces the numeric rules below entirely, signs and
    // separator included.
    if (!ValidChars().isEmpty()) return TField::IsValidChar(c);
    // isDigit also accepts the decimal digits of other scripts, so the code point limit narrows it
    // to 0 to 9.
    if (c.isDigit() && c.unicode() < 128) return true;
    if (c == u'+' || c == u'-') return true;
    // The separator is read from the current settings at each call, so a change of FormatSettings
    // takes effect at once.
    return TakesFractions() && (c == FormatSettings::Current().DecimalSeparator || c == u'e' || c == u'E');
}

QString TNumericField::TextFormat(bool displayText) const {
    // Without an edit format the display format serves for editing too: with DisplayFormat "0.00"
    // and no EditFormat, both texts use "0.00". An empty result tells GetText to use its plain
    // conversion.
    if (displayText || EditFormat().isEmpty()) return DisplayFormat();
    return EditFormat();
}

TIntegerField::TIntegerField(TFieldType type, QObject* parent) : TNumericField(type, parent) {}

qint64 TIntegerField::TypeMin() const {
    // These 32-bit limits are the defaults; Coerce asks through TypeMin and TypeMax, so a wider or
    // narrower class changes its range by overriding them.
    return std::numeric_limits<qint32>::min();
}

qint64 TIntegerField::TypeMax() const {
    return std::numeric_limits<qint32>::max();
}

qint64 TLargeUIntField::TypeMax() const {
    return std::numeric_limits<qint64>::max();
}

qint64 TLargeintField::TypeMin() const {
    return std::numeric_limits<qint64>::min();
}

qint64 TLargeintField::TypeMax() const {
    return std::numeric_limits<qint64>::max();
}

QVariant TIntegerField::Coerce(const QVariant& value) const {
    qint64 n = 0;
    if (DataValue::IsText(value)) {
        n = StrToInt64(value.toString());
    } else if (value.typeId() == QMetaType::Bool) {
        n = value.toBool() ? 1 : 0;
    } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float ||
               DataValue::IsCurrency(value)) {
        // Fractions are rounded, not cut. In the default rounding mode halves go to the even
        // neighbour: 2.5 becomes 2 and 3.5 becomes 4.
        const double d = std::nearbyint(DataValue::IsCurrency(value) ? value.value<Currency>().ToDouble()
                                                                     : value.toDouble());
        // Converting a double outside the qint64 range is undefined in C++, so the bound sits just
        // under 2^63 (about 9.223e18). The negated comparison also catches NaN, for which every
        // ordering test is false.
        if (!(std::fabs(d) < 9.2e18))
            throw EConvertError(Format(SysConsts::SInvalidInteger(), {value.toString()}));
        n = qint64(d);
    } else {
        bool ok = false;
        n = value.toLongLong(&ok);
        if (!ok) AccessError("Integer");
    }
    // Both limits at 0 mean that no range was set. Once either differs from 0, both apply in place
    // of the type's limits: 0 and 10 refuse -1 and 11.
    const bool ranged = m_minValue != 0 || m_maxValue != 0;
    const qint64 lo = ranged ? m_minValue : TypeMin();
    const qint64 hi = ranged ? m_maxValue : TypeMax();
    if (n < lo || n > hi)
        DB::DatabaseError(Format(SysConsts::SFieldRange(), {QString::number(n), DisplayName(),
                                                            QString::number(lo), QString::number(hi)}));
    return DataValue::FromInteger(DataType(), n);
}

QString TIntegerField::GetText(bool displayText) const {
    const QVariant v = RawValue();
    // Null gives an empty text; without this test it would be converted to a number and shown as
    // 0.
    if (DB::IsNullValue(v)) return QString();
    const QString format = TextFormat(displayText);
    if (format.isEmpty()) return IntToStr(v.toLongLong());
    return FormatFloat(format, double(v.toLongLong()));
}

TFloatField::TFloatField(TFieldType type, QObject* parent) : TNumericField(type, parent) {}

void TFloatField::SetCurrency(bool value) {
    // Setting the same value again must not trigger another layout notification.
    if (value == m_currency) return;
    m_currency = value;
    NotifyLayoutChange();
}

void TFloatField::SetPrecision(int value) {
    // Keeps the number of significant digits between 2 and 15: 1 becomes 2 and 20 becomes 15. A
    // double holds any decimal number of up to 15 digits without loss.
    m_precision = value < 2 ? 2 : (value > 15 ? 15 : value);
}

QVariant TFloatField::Coerce(const QVariant& value) const {
    if (DataValue::IsText(value)) return QVariant(StrToFloat(value.toString()));
    if (DataValue::IsCurrency(value)) return QVariant(value.value<Currency>().ToDouble());
    if (value.typeId() == QMetaType::Bool) return QVariant(value.toBool() ? 1.0 : 0.0);
    bool ok = false;
    const double d = value.toDouble(&ok);
    // AccessError does not return, so d is used only after a successful conversion.
    if (!ok) AccessError("Float");
    return QVariant(d);
}

// The row may hold the value as the dataset keeps a currency field's (Currency), not as a double:
// AsFloat reads either.
QString TFloatField::GetAsString() const {
    return IsNull() ? QString() : FloatToStr(AsFloat());
}

QString TFloatField::GetText(bool displayText) const {
    if (IsNull()) return QString();
    const double d = AsFloat();
    const QString format = TextFormat(displayText);
    // An explicit format wins over the currency flag, and the flag counts only for showing. Text
    // for editing therefore falls through to the general form with m_precision digits.
    if (!format.isEmpty()) return FormatFloat(format, d);
    if (displayText && m_currency)
        return FloatToStrF(d, FloatFormat::Currency, 15, FormatSettings::Current().CurrencyDecimals);
    return FloatToStrF(d, FloatFormat::General, m_precision, 0);
}

TCurrencyField::TCurrencyField(QObject* parent) : TFloatField(ftCurrency, parent) {
    // Amounts are shown in currency form until a display format is set.
    SetCurrency(true);
}

TBCDField::TBCDField(TFieldType type, QObject* parent) : TNumericField(type, parent) {
    SetSize(4);
}

void TBCDField::SetCurrency(bool value) {
    if (value == m_currency) return;
    m_currency = value;
    NotifyLayoutChange();
}

QVariant TBCDField::Coerce(const QVariant& value) const {
    // The stored form is Currency, so such a value passes unchanged. Text is parsed straight to
    // Currency below, rather than through a double, which cannot hold a fraction like 0.1 exactly.
    if (DataValue::IsCurrency(value)) return value;
    if (DataValue::IsText(value)) return QVariant::fromValue(StrToCurr(value.toString()));
    if (value.typeId() == QMetaType::Bool)
        return QVariant::fromValue(Currency::FromInt(value.toBool() ? 1 : 0));
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok) AccessError("BCD");
    return QVariant::fromValue(Currency::FromDouble(d));
}

QString TBCDField::GetAsString() const {
    const QVariant v = RawValue();
    return DB::IsNullValue(v) ? QString() : CurrToStr(v.value<Currency>());
}

QString TBCDField::GetText(bool displayText) const {
    const QVariant v = RawValue();
    if (DB::IsNullValue(v)) return QString();
    const Currency c = v.value<Currency>();
    const QString format = TextFormat(displayText);
    if (!format.isEmpty()) return FormatCurr(format, c);
    // As in TFloatField, the currency form is for showing only; editing gets the plain number.
    if (displayText && m_currency)
        return CurrToStrF(c, FloatFormat::Currency, FormatSettings::Current().CurrencyDecimals);
    return CurrToStr(c);
}

// ---------------------------------------------------------------------------------------------
// Booleans

TBooleanField::TBooleanField(QObject* parent) : TField(ftBoolean, parent) {
    SetDisplayValues(QStringLiteral("True;False"));
}

void TBooleanField::SetDisplayValues(const QString& value) {
    m_displayValues = value;
    // Only the first semicolon separates: "Yes;No" gives "Yes" and "No", while "A;B;C" gives "A"
    // and "B;C". With no semicolon the false text is empty, so False shows as blank.
    const qsizetype sep = value.indexOf(u';');
    if (sep < 0) {
        m_trueText = value;
        m_falseText.clear();
    } else {
        m_trueText = value.left(sep);
        m_falseText = value.mid(sep + 1);
    }
    // The default column width comes from these two texts, so the layout may change with them.
    NotifyLayoutChange();
}

QVariant TBooleanField::Coerce(const QVariant& value) const {
    // Texts go to ParseText, which must not call back into Coerce as the other classes do, or the
    // two would call each other without end.
    if (DataValue::IsText(value)) return ParseText(value.toString());
    if (value.typeId() == QMetaType::Bool) return value;
    if (DataValue::IsCurrency(value)) return QVariant(value.value<Currency>().Raw() != 0);
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok) AccessError("Boolean");
    // Any number but zero is True, so 0.5 counts as True.
    return QVariant(d != 0);
}

QVariant TBooleanField::ParseText(const QString& text) const {
    // Has to come first: every string starts with the empty text, so it would otherwise be read as
    // True.
    if (text.isEmpty()) return DB::NullValue();
    // The start of a word is enough, in any case: with "True;False", "t" is True and "FAL" is
    // False. The true text is tried first, so with "On;Off" a lone "o" means True.
    if (m_trueText.startsWith(text, Qt::CaseInsensitive)) return QVariant(true);
    if (m_falseText.startsWith(text, Qt::CaseInsensitive)) return QVariant(false);
    throw EConvertError(Format(SysConsts::SInvalidBoolean(), {text}));
}

QString TBooleanField::GetAsString() const {
    const QVariant v = RawValue();
    if (DB::IsNullValue(v)) return QString();
    return v.toBool() ? m_trueText : m_falseText;
}

int TBooleanField::DefaultDisplayWidth() const {
    return int(qMax(m_trueText.size(), m_falseText.size()));
}

// ---------------------------------------------------------------------------------------------
// Date-times

TDateTimeField::TDateTimeField(TFieldType type, QObject* parent) : TField(type, parent) {}

QVariant TDateTimeField::Coerce(const QVariant& value) const {
    const TDateTime d = dateTimeOf(value, DataType());
    // Date fields keep only the date part and time fields only the time part, so two values that
    // differ just in the dropped part are stored alike.
    switch (DataType()) {
    case ftDate:
        return QVariant(DateTime::DateOf(d));
    case ftTime:
        return QVariant(DateTime::TimeOf(d));
    default:
        return QVariant(d);
    }
}

QVariant TDateTimeField::ParseText(const QString& text) const {
    // Blanks alone also count as empty here; passed on, they would reach the date parser.
    if (Trim(text).isEmpty()) return DB::NullValue();
    return Coerce(QVariant(text));
}

QString TDateTimeField::GetAsString() const {
    // The edit form ignores DisplayFormat, so AsString stays in the standard form for the field's
    // type, matching the parser that dateTimeOf picks.
    return GetText(false);
}

QString TDateTimeField::GetText(bool displayText) const {
    const QVariant v = RawValue();
    if (DB::IsNullValue(v)) return QString();
    const TDateTime d = v.toDouble();
    if (displayText && !DisplayFormat().isEmpty()) return FormatDateTime(DisplayFormat(), d);
    switch (DataType()) {
    case ftDate:
        return DateToStr(d);
    case ftTime:
        return TimeToStr(d);
    default:
        return DateTimeToStr(d);
    }
}

// ---------------------------------------------------------------------------------------------
// Blobs and memos

TBlobField::TBlobField(TFieldType type, QObject* parent) : TField(type, parent) {}

QVariant TBlobField::Coerce(const QVariant& value) const {
    if (value.typeId() == QMetaType::QByteArray) return value;
    // Text is kept as UTF-8 bytes, and GetAsString decodes the same way; the two must stay in step
    // for texts to come back unchanged.
    if (DataValue::IsText(value)) return QVariant(value.toString().toUtf8());
    AccessError("Blob");
}

QVariant TBlobField::ParseText(const QString& text) const {
    // Coerce alone would turn an empty text into an empty byte array instead of Null.
    return text.isEmpty() ? DB::NullValue() : Coerce(QVariant(text));
}

QString TBlobField::GetAsString() const {
    return QString::fromUtf8(AsBytes());
}

QString TBlobField::GetText(bool displayText) const {
    if (!displayText) return GetAsString();
    // "(MEMO)" tells a content from an empty "(Memo)" at a glance in a grid.
    const QString name = KindName();
    return QStringLiteral("(%1)").arg(IsNull() ? name : name.toUpper());
}

TGuidField::TGuidField(QObject* parent) : TStringField(ftGuid, parent) {
    // Runs after the string constructor and replaces its size of 20, at which Coerce would cut a
    // longer text.
    SetSize(38);
}

QVariant TMemoField::Coerce(const QVariant& value) const {
    // A memo stores text, not bytes, so a byte array is decoded from UTF-8 first. No size limit
    // applies, and empty content of either kind becomes Null.
    const QString text =
        value.typeId() == QMetaType::QByteArray ? QString::fromUtf8(value.toByteArray()) : VarToStr(value);
    return text.isEmpty() ? DB::NullValue() : QVariant(text);
}

QString TMemoField::GetAsString() const {
    return VarToStr(RawValue());
}

// ---------------------------------------------------------------------------------------------

TDataSet* TDataSetField::NestedDataSet() const {
    // The nested dataset is made on first use and reused afterwards. A field outside a dataset
    // cannot make one and returns null.
    if (!m_nested && DataSet()) {
        TDataSet* nested = DataSet()->CreateNestedDataSet(const_cast<TDataSetField*>(this));
        // Links the new dataset to this field unless creation has already done so. The return
        // below reads m_nested, which this method does not assign itself, so it depends on these
        // calls to fill it.
        if (nested && nested->DataSetField() != this)
            nested->SetDataSetField(const_cast<TDataSetField*>(this));
    }
    return static_cast<TDataSet*>(m_nested.data());
}

QString TDataSetField::GetText(bool) const {
    return QStringLiteral("(DataSet)");
}

namespace FieldClasses {

// The caller owns the new field, for example to hand it to TFields::Add. The type only selects the
// class and is not passed to the constructor, so types that share a case, such as ftString and
// ftFixedChar, give identically built fields.
std::unique_ptr<TField> CreateField(TFieldType type) {
    switch (type) {
    case ftString:
    case ftFixedChar:
        return std::make_unique<TStringField>();
    case ftGuid:
        return std::make_unique<TGuidField>();
    case ftWideString:
    case ftFixedWideChar:
        return std::make_unique<TWideStringField>();
    case ftSmallint:
    case ftShortint:
    case ftByte:
        return std::make_unique<TSmallintField>();
    case ftInteger:
        return std::make_unique<TIntegerField>();
    case ftWord:
        return std::make_unique<TWordField>();
    case ftAutoInc:
        return std::make_unique<TAutoIncField>();
    case ftLargeint:
    // An unsigned 32-bit number goes up to 4294967295, beyond the qint32 maximum of 2147483647, so
    // it needs the 64-bit class.
    case ftLongWord:
        return std::make_unique<TLargeintField>();
    case ftLargeUint:
        return std::make_unique<TLargeUIntField>();
    case ftBoolean:
        return std::make_unique<TBooleanField>();
    case ftFloat:
    case ftSingle:
    case ftExtended:
        return std::make_unique<TFloatField>();
    case ftCurrency:
        return std::make_unique<TCurrencyField>();
    case ftBCD:
        return std::make_unique<TBCDField>();
    case ftFMTBcd:
        return std::make_unique<TFMTBCDField>();
    case ftDate:
        return std::make_unique<TDateField>();
    case ftTime:
        return std::make_unique<TTimeField>();
    case ftDateTime:
        return std::make_unique<TDateTimeField>();
    case ftTimeStamp:
        return std::make_unique<TSQLTimeStampField>();
    case ftBlob:
    case ftTypedBinary:
        return std::make_unique<TBlobField>();
    case ftBytes:
        return std::make_unique<TBytesField>();
    case ftVarBytes:
        return std::make_unique<TVarBytesField>();
    case ftMemo:
    case ftFmtMemo:
        return std::make_unique<TMemoField>();
    case ftWideMemo:
        return std::make_unique<TWideMemoField>();
    case ftGraphic:
        return std::make_unique<TGraphicField>();
    case ftDataSet:
        return std::make_unique<TDataSetField>();
    case ftADT:
        return std::make_unique<TADTField>();
    case ftArray:
        return std::make_unique<TArrayField>();
    case ftReference:
        return std::make_unique<TReferenceField>();
    case ftInterface:
        return std::make_unique<TInterfaceField>();
    case ftIDispatch:
        return std::make_unique<TIDispatchField>();
    default:
        // Types without a case of their own get a variant field, so the result is not null for any
        // type.
        return std::make_unique<TVariantField>();
    }
}

} // namespace FieldClasses
