#pragma once

#include <QFlags>
#include <QString>
#include <QVariant>

#include <vector>

class QObject;

// The vocabulary shared by datasets, fields, data sources and links.

enum TDataSetState {
    dsInactive,
    dsBrowse,
    dsEdit,
    dsInsert,
    dsSetKey,
    dsCalcFields,
    dsFilter,
    dsNewValue,
    dsOldValue,
    dsCurValue,
    dsBlockRead,
    dsInternalCalc,
    dsOpening,
};

// What a dataset tells its data sources, and they their links.
enum TDataEvent {
    deFieldChange,
    deRecordChange,
    deDataSetChange,
    deDataSetScroll,
    deLayoutChange,
    deUpdateRecord,
    deUpdateState,
    deCheckBrowseMode,
    dePropertyChange,
    deFieldListChange,
    deFocusControl,
    deParentScroll,
};

enum TGetMode { gmCurrent, gmNext, gmPrior };
enum TGetResult { grOK, grBOF, grEOF, grError };
enum TBookmarkFlag { bfCurrent, bfBOF, bfEOF, bfInserted };
enum TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };
// The answer of an error handler (OnPostError...): raise the error, end silently, or try again.
enum TDataAction { daFail, daAbort, daRetry };
enum TFieldKind { fkData, fkCalculated, fkLookup, fkInternalCalc, fkAggregate };
enum TBlobStreamMode { bmRead, bmWrite, bmReadWrite };

// How a field takes part in updates made from it: in the updated values, in the search of the record,
// in its key; hidden from the outside.
enum TProviderFlag { pfInUpdate = 0x1, pfInWhere = 0x2, pfInKey = 0x4, pfHidden = 0x8 };
Q_DECLARE_FLAGS(TProviderFlags, TProviderFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TProviderFlags)

enum TLocateOption { loCaseInsensitive = 0x1, loPartialKey = 0x2 };
Q_DECLARE_FLAGS(TLocateOptions, TLocateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TLocateOptions)

// A place in a dataset: the record number it had and an identity the dataset defines (a row id, a
// weak reference to an object), by which the dataset finds the record again after others moved.
struct TBookmark {
    int RecNo = 0;
    QVariant Identity;

    bool IsNull() const { return RecNo <= 0 && !Identity.isValid(); }
    bool operator==(const TBookmark& other) const {
        return RecNo == other.RecNo && Identity == other.Identity;
    }
};

// One record as a dataset holds it: a value per field in the order of the dataset's fields
// (calculated and lookup fields included), the record information and the bookmark. An invalid
// QVariant is a value never assigned; a QVariant holding nullptr is Null.
struct TRecordBuffer {
    std::vector<QVariant> Values;
    int RecNo = -1;
    TUpdateStatus UpdateStatus = usUnmodified;
    TBookmarkFlag BookmarkFlag = bfCurrent;
    TBookmark Bookmark;
};

namespace DB {

// The Null value of a field, as opposed to an unassigned one (an invalid QVariant).
inline QVariant NullValue() {
    return QVariant::fromValue(nullptr);
}
// True for an unassigned or a Null value.
inline bool IsNullValue(const QVariant& value) {
    return !value.isValid() || value.isNull();
}

// The states in which the current record takes changes.
inline bool IsEditMode(TDataSetState state) {
    return state == dsEdit || state == dsInsert || state == dsSetKey;
}

// Raises EDatabaseError; the text starts with the component's name when it has one
// ("exPlayers: Dataset not in edit or insert mode").
[[noreturn]] void DatabaseError(const QString& message, const QObject* component = nullptr);

// The names of a list such as "Id;Name" (blanks around a name are dropped, empty names skipped).
QStringList SplitFieldNames(const QString& names);

} // namespace DB
