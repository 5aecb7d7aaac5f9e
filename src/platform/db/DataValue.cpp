/*
 * Converts, tests and orders field values held in QVariants. KindOf reduces the field type to a
 * kind, and SameValue and Compare pick their conversion by that kind, so two values held in
 * different forms still meet in one. Both settle nulls before converting, because a conversion
 * would turn a null into a zero or an empty text.
 */
#include "platform/db/DataValue.h"

#include "platform/SysUtils.h"

#include <QByteArray>
#include <QString>

#include <bit>

namespace DataValue {

bool IsNumber(const QVariant& value) {
    const int id = value.typeId();
    return VarIsInteger(value) || id == QMetaType::Double || id == QMetaType::Float;
}

TDataKind KindOf(TFieldType type) {
    switch (type) {
    case ftString:
    case ftWideString:
    case ftFixedChar:
    case ftFixedWideChar:
    case ftGuid:
        return TDataKind::String;
    case ftMemo:
    case ftWideMemo:
    case ftFmtMemo:
        return TDataKind::Memo;
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftShortint:
    case ftByte:
    case ftLargeint:
    case ftLongWord:
        return TDataKind::Integer;
    case ftBoolean:
        return TDataKind::Boolean;
    case ftFloat:
    case ftSingle:
    case ftExtended:
        return TDataKind::Float;
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
        return TDataKind::Currency;
    case ftDate:
        return TDataKind::Date;
    case ftTime:
        return TDataKind::Time;
    case ftDateTime:
    case ftTimeStamp:
        return TDataKind::DateTime;
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
    case ftGraphic:
    case ftTypedBinary:
        return TDataKind::Bytes;
    case ftDataSet:
        return TDataKind::DataSet;
    // A type without a case is not an error: SameValue then falls back to QVariant equality and
    // Compare to the order of the texts.
    default:
        return TDataKind::Unsupported;
    }
}

QVariant FromInteger(TFieldType type, qint64 value) {
    if (type == ftLargeint || type == ftLongWord || type == ftLargeUint) return QVariant(value);
    // The cast checks no range, so the caller must pass a value that fits an int: 5000000000 would
    // become 705032704.
    return QVariant(int(value));
}

bool SameValue(TFieldType type, const QVariant& a, const QVariant& b) {
    // An unassigned value and a Null count as the same; a null never equals a value, not even 0 or
    // an empty text.
    if (DB::IsNullValue(a) || DB::IsNullValue(b)) return DB::IsNullValue(a) == DB::IsNullValue(b);
    switch (KindOf(type)) {
    case TDataKind::String:
    case TDataKind::Memo:
        return a.toString() == b.toString();
    case TDataKind::Integer:
        return a.toLongLong() == b.toLongLong();
    case TDataKind::Boolean:
        return a.toBool() == b.toBool();
    case TDataKind::Float:
    case TDataKind::Date:
    case TDataKind::Time:
    case TDataKind::DateTime:
        // Comparing bits makes 0.0 and -0.0 differ here, while Compare answers 0 for them.
        return std::bit_cast<quint64>(a.toDouble()) == std::bit_cast<quint64>(b.toDouble());
    case TDataKind::Currency:
        return AsCurrency(a) == AsCurrency(b);
    case TDataKind::Bytes:
        return a.toByteArray() == b.toByteArray();
    default:
        return a == b;
    }
}

int Compare(TFieldType type, const QVariant& a, const QVariant& b, Qt::CaseSensitivity cs) {
    const bool aNull = DB::IsNullValue(a);
    const bool bNull = DB::IsNullValue(b);
    // Two nulls are equal, and a single null sorts before any value, whatever the kind.
    if (aNull || bNull) return aNull == bNull ? 0 : (aNull ? -1 : 1);
    auto order = [](const auto& x, const auto& y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (KindOf(type)) {
    case TDataKind::String:
    case TDataKind::Memo: {
        const int c = QString::compare(a.toString(), b.toString(), cs);
        // QString::compare promises only the sign, so it is brought to -1, 0 or 1.
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    case TDataKind::Integer:
        return order(a.toLongLong(), b.toLongLong());
    case TDataKind::Boolean:
        return order(int(a.toBool()), int(b.toBool()));
    case TDataKind::Float:
    case TDataKind::Date:
    case TDataKind::Time:
    case TDataKind::DateTime:
        return order(a.toDouble(), b.toDouble());
    case TDataKind::Currency:
        // Raw counts ten-thousandths, so 1.25 is compared as 12500, without going through a double
        // again.
        return order(AsCurrency(a).Raw(), AsCurrency(b).Raw());
    case TDataKind::Bytes:
        return order(a.toByteArray(), b.toByteArray());
    default:
        return order(a.toString(), b.toString());
    }
}

} // namespace DataValue
