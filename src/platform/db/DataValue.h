#pragma once

#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "platform/db/DB.h"
#include "platform/db/FieldType.h"

#include <QVariant>

// How a dataset holds a field's value in a QVariant, by the field's data type. Every layer that
// reads or writes rows (data packets, filters, the client dataset, its fields) keeps to this table:
//   String   ftString, ftWideString, ftFixedChar, ftFixedWideChar, ftGuid        QString
//   Memo     ftMemo, ftWideMemo, ftFmtMemo                                     QString
//   Integer  ftSmallint, ftInteger, ftWord, ftAutoInc, ftShortint, ftByte      int
//            ftLargeint, ftLongWord                                            qint64
//   Boolean  ftBoolean                                                         bool
//   Float    ftFloat, ftSingle, ftExtended                                     double
//   Currency ftCurrency, ftBCD, ftFMTBcd                                       Currency
//   Date, Time, DateTime  ftDate / ftTime / ftDateTime, ftTimeStamp            TDateTime (double)
//   Bytes    ftBytes, ftVarBytes, ftBlob, ftGraphic, ftTypedBinary             QByteArray
//   DataSet  ftDataSet: no value of its own, its rows are held apart
// An invalid QVariant is an unassigned value and a QVariant of nullptr is Null (DB::NullValue); both
// are null (DB::IsNullValue).
// An empty text is a value, never Null.
enum class TDataKind : quint8 {
    Unsupported,
    String,
    Memo,
    Integer,
    Boolean,
    Float,
    Currency,
    Date,
    Time,
    DateTime,
    Bytes,
    DataSet,
};

namespace DataValue {

TDataKind KindOf(TFieldType type);

// What a value is held as, whatever its field: a text, a Currency, or any integer or floating type.
inline bool IsText(const QVariant& value) {
    return value.typeId() == QMetaType::QString;
}
inline bool IsCurrency(const QVariant& value) {
    return value.metaType() == QMetaType::fromType<Currency>();
}
bool IsNumber(const QVariant& value);

// The value as the kind holds it; a value held in another form is converted (an integer field may
// hold a qint64, a currency field a double).
inline Currency AsCurrency(const QVariant& value) {
    if (IsCurrency(value)) return *static_cast<const Currency*>(value.constData());
    return Currency::FromDouble(value.toDouble());
}

// The value of the kind's QVariant type for the field type (int or qint64 for integers); the integer
// fields store their values through it.
QVariant FromInteger(TFieldType type, qint64 value);

// Two values of a field of that type hold the same: both null, or equal in the field's kind (a
// NaN float equals a NaN of the same bits, so a value read back from a file equals itself).
bool SameValue(TFieldType type, const QVariant& a, const QVariant& b);

// The order of two values of a field of that type (-1, 0, 1), as an index sorts them: Null first,
// texts by their UTF-16 code units (or ignoring case), numbers, currency and dates by value, false
// before true.
int Compare(TFieldType type, const QVariant& a, const QVariant& b,
            Qt::CaseSensitivity cs = Qt::CaseSensitive);

} // namespace DataValue
