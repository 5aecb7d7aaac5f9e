#pragma once

// What the text document and spreadsheet components of OfficeComponents share.

#include "platform/SysUtils.h"

#include <QString>
#include <QVariant>

#include <algorithm>
#include <climits>

namespace OfficeComponentsInternal {

// A handler changed a value when it handed back another type or another value.
inline bool Changed(const QVariant& before, const QVariant& after) {
    return before.metaType() != after.metaType() || before != after;
}

// The smallest block of a table or range that holds every changed cell (rows and columns from 0): only
// it goes back to the suite, in one call.
struct TChangedBlock {
    int Top = INT_MAX, Bottom = -1, Left = INT_MAX, Right = -1;
    void Include(int row, int column) {
        Top = std::min(Top, row);
        Bottom = std::max(Bottom, row);
        Left = std::min(Left, column);
        Right = std::max(Right, column);
    }
    bool Empty() const { return Bottom < 0; }
};

// The text of a property value in the attribute listings: strings as they are, numbers in the
// platform's conversion, anything else by its type's name.
inline QString PropertyValueText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toString();
    case QMetaType::Double:
    case QMetaType::Float:
        return FloatToStr(value.toDouble());
    default:
        return QString::fromLatin1(value.metaType().name() ? value.metaType().name() : "Empty");
    }
}

} // namespace OfficeComponentsInternal
