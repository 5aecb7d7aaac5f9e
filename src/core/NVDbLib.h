#pragma once

#include "core/NVMessageCatalogue.h"
#include "platform/db/FieldType.h"

#include <QString>

class QObject;

#define NV_DB_LIB_CATALOGUE(X)                                                                               \
    X(MsgErrRicercaFallita, "ERR_RICERCA_FALLITA", u"Corrispondenza non trovata!", u"Pattern not found!")

// Dataset helpers of the library: the text of a search that found nothing, and field widths.
namespace NVDbLib {

NV_DECLARE_MESSAGE_CATALOGUE(NV_DB_LIB_CATALOGUE);

// The width, in characters, that a field of this type needs when the field states none:
// Size itself when it is above 0, else a default per type (the given Size, that is 0 or less,
// for the types whose width is their size, such as texts and blobs; 0 for types without one).
int FieldTypeDataSize(TFieldType fieldType, int size);

// The pixel width of a grid column showing a field of this type and display width: chars of 0 or
// less becomes FieldTypeDataSize(fieldType, displayWidth) capped at 40, then anything below 3 becomes
// 3 (chars keeps what was used); the pixels are charWidth x chars x scaleFactor, rounded (halves to
// even).
int CalcGridColumnWidth(double scaleFactor, int charWidth, int& chars, TFieldType fieldType,
                        int displayWidth);

// How a column of this type aligns its values: 1 (right) for numbers, 2 (centre) for Booleans, dates
// and times, 0 (left) for everything else.
int FieldTypeAlignment(TFieldType fieldType);

// The component's published text property of that name; empty when its class has no such text
// property (a property of another type counts as none).
QString GetPublishedStrProp(const QObject* component, const QString& propName);
// Sets the component's published text property of that name; nothing when its class has none.
void SetPublishedStrProp(QObject* component, const QString& propName, const QString& value);

} // namespace NVDbLib
