/*
 * Turns a field type into its name by using the enum value as an index into a table, with
 * "ftUnknown" for a value outside the enum.
 */
#include "platform/db/FieldType.h"

#include <iterator>

QString FieldType::Name(TFieldType type) {
    static const char* const names[] = {
        "ftUnknown",      "ftString",      "ftSmallint",  "ftInteger",       "ftWord",
        "ftBoolean",      "ftFloat",       "ftCurrency",  "ftBCD",           "ftDate",
        "ftTime",         "ftDateTime",    "ftBytes",     "ftVarBytes",      "ftAutoInc",
        "ftBlob",         "ftMemo",        "ftGraphic",   "ftFmtMemo",       "ftParadoxOle",
        "ftDBaseOle",     "ftTypedBinary", "ftCursor",    "ftFixedChar",     "ftWideString",
        "ftLargeint",     "ftADT",         "ftArray",     "ftReference",     "ftDataSet",
        "ftOraBlob",      "ftOraClob",     "ftVariant",   "ftInterface",     "ftIDispatch",
        "ftGuid",         "ftTimeStamp",   "ftFMTBcd",    "ftFixedWideChar", "ftWideMemo",
        "ftOraTimeStamp", "ftOraInterval", "ftLongWord",  "ftShortint",      "ftByte",
        "ftExtended",     "ftConnection",  "ftParams",    "ftStream",        "ftTimeStampOffset",
        "ftObject",       "ftSingle",      "ftLargeUint",
    };
    // This catches a missing or surplus name but not two swapped ones, so a new type needs its
    // name at the same position as in the enum: ftInteger is 3 and reads the fourth entry.
    static_assert(std::size(names) == ftLargeUint + 1, "one name per field type");
    if (type < 0 || type > ftLargeUint) return QStringLiteral("ftUnknown");
    return QString::fromLatin1(names[type]);
}
