#include "core/NVDbLib.h"

NV_DEFINE_MESSAGE_CATALOGUE(NVDbLib, NV_DB_LIB_CATALOGUE)

namespace NVDbLib {

int FieldTypeDataSize(TFieldType fieldType, int size) {
    if (size > 0) return size;
    switch (fieldType) {
    case ftSmallint:
    case ftWord:
    case ftBoolean:
        return 4;
    case ftInteger:
    case ftTime:
    case ftAutoInc:
    case ftLargeint:
    case ftLargeUint:
        return 8;
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftDate:
    case ftFMTBcd:
        return 12;
    case ftDateTime:
    case ftTimeStamp:
        return 16;
    case ftParadoxOle:
        return 20;
    case ftGuid:
        return 28;
    case ftString:
    case ftVarBytes:
    case ftBlob:
    case ftMemo:
    case ftGraphic:
    case ftFmtMemo:
    case ftFixedChar:
    case ftWideString:
    case ftADT:
    case ftOraBlob:
    case ftOraClob:
    case ftVariant:
    case ftWideMemo:
        return size;
    default:
        return 0;
    }
}

} // namespace NVDbLib
