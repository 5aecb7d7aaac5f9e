/*
 * Gives the suite's handles one concrete type: a kind tag, a Rect and shared pointers into the
 * document model, so operations change the model while handles only point at it. Make stamps a
 * handle with its suite's serial and generation, and the operation then fills in the fields its
 * kind needs. When a handle comes back as a TOfficeRef, Expect turns it into an Object again or
 * raises for a wrong kind. Sheet positions travel as a Rect and are converted to and from range
 * text by ParseRangeContent and RangeContent.
 */
#pragma once

// The in-memory suite's inside, shared by the files that make up its operations: the errors it
// raises, the helpers over names and ranges, and the objects it hands out.

#include "OfficeFakeSuite.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <utility>

using OfficeFake::kSheetColumns;
using OfficeFake::kSheetRows;
using OfficeFake::ParseCellAddress;

namespace OfficeFakeInside {

inline const QString kIOException = QStringLiteral("com.sun.star.io.IOException");
inline const QString kRuntimeException = QStringLiteral("com.sun.star.uno.RuntimeException");
inline const QString kDisposedException = QStringLiteral("com.sun.star.lang.DisposedException");
inline const QString kNoSuchElement = QStringLiteral("com.sun.star.container.NoSuchElementException");
inline const QString kIllegalArgument = QStringLiteral("com.sun.star.lang.IllegalArgumentException");
inline const QString kIndexOutOfBounds = QStringLiteral("com.sun.star.lang.IndexOutOfBoundsException");
inline const QString kUnknownProperty = QStringLiteral("com.sun.star.beans.UnknownPropertyException");
inline const QString kPropertyVeto = QStringLiteral("com.sun.star.beans.PropertyVetoException");

inline const QString kUserMasterPrefix = QStringLiteral("com.sun.star.text.FieldMaster.User");
// The masters every text document of the suite has before any user field.
inline const QStringList kBuiltInMasters = {
    QStringLiteral("com.sun.star.text.FieldMaster.SetExpression.Illustration"),
    QStringLiteral("com.sun.star.text.FieldMaster.SetExpression.Table"),
    QStringLiteral("com.sun.star.text.FieldMaster.SetExpression.Text"),
    QStringLiteral("com.sun.star.text.FieldMaster.SetExpression.Drawing"),
    QStringLiteral("com.sun.star.text.FieldMaster.SetExpression.Figure"),
};

// The type name is what the error carries; an explanation, when there is one, travels as a nested
// Exception. Being noreturn, it can end a branch of a function that must return a value.
[[noreturn]] inline void Raise(const QString& type, const QString& explanation = {}) {
    if (explanation.isEmpty()) throw EOfficeCallError(type);
    throw EOfficeCallError(type, std::make_exception_ptr(Exception(explanation)));
}

// The comparison is exact, and any factory other than the three named falls through to the Impress
// filter.
inline QString NativeFilter(const QString& factory) {
    if (factory == QLatin1String("swriter")) return QStringLiteral("writer8");
    if (factory == QLatin1String("scalc")) return QStringLiteral("calc8");
    if (factory == QLatin1String("sdraw")) return QStringLiteral("draw8");
    return QStringLiteral("impress8");
}

// The first property whose name matches without regard to case wins. An absent property and an
// empty value both return an empty string, so pass found where the difference matters.
inline QString PropertyOf(const TOfficeProperties& properties, const QString& name, bool* found = nullptr) {
    for (const auto& property : properties) {
        if (property.Name.compare(name, Qt::CaseInsensitive) == 0) {
            if (found) *found = true;
            return property.Value.toString();
        }
    }
    if (found) *found = false;
    return {};
}

// An absent property reads as false, the same as one set to false.
inline bool BoolPropertyOf(const TOfficeProperties& properties, const QString& name) {
    for (const auto& property : properties)
        if (property.Name.compare(name, Qt::CaseInsensitive) == 0) return property.Value.toBool();
    return false;
}

// Column letters have no zero digit, hence the c - 1 in both places. Column 27 starts as c = 28:
// 27 % 26 = 1 gives B, then c = 27 / 26 = 1 gives A, so the name is AB. Column 25 gives Z and
// stops, as 25 / 26 is 0.
inline QString SheetColumnName(int column) {
    QString name;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        name.prepend(QChar(u'A' + (c - 1) % 26));
    return name;
}

// Positions count from zero and both ends are included, so the width is Right - Left + 1 and the
// default value is one cell, A1.
struct Rect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// "$Sheet1.$A$1:$C$4" or "$Sheet1.$B$2" -> sheet name and rectangle.
inline bool ParseRangeContent(const QString& content, QString& sheet, Rect& rect) {
    // Splitting at the last point lets a sheet name contain points itself: "v1.2.$B$2" gives the
    // sheet "v1.2". On failure sheet and rect may already be partly written, so use them only
    // after true.
    const qsizetype point = content.lastIndexOf(u'.');
    if (point < 0) return false;
    sheet = content.left(point);
    // The dollar sign goes first because it stands before the quotes: "$'My Sheet'" becomes "'My
    // Sheet'" and then "My Sheet". The length test keeps a lone quote from counting as both ends.
    if (sheet.startsWith(u'$')) sheet.remove(0, 1);
    if (sheet.size() >= 2 && sheet.startsWith(u'\'') && sheet.endsWith(u'\''))
        sheet = sheet.mid(1, sheet.size() - 2);
    const QStringList corners = content.mid(point + 1).split(u':');
    QString second = corners.value(1);
    if (second.contains(u'.')) second = second.mid(second.lastIndexOf(u'.') + 1);
    if (!ParseCellAddress(corners.value(0), rect.Top, rect.Left)) return false;
    // A single address fills both corners with the same cell. Corners given in reverse are not
    // swapped, so a caller must check that Left <= Right and Top <= Bottom.
    if (corners.size() == 1) {
        rect.Right = rect.Left;
        rect.Bottom = rect.Top;
        return true;
    }
    return corners.size() == 2 && ParseCellAddress(second, rect.Bottom, rect.Right);
}

inline QString RangeContent(const QString& sheet, const Rect& rect) {
    const auto corner = [](int row, int column) {
        return QStringLiteral("$%1$%2").arg(SheetColumnName(column)).arg(row + 1);
    };
    // Both values go into one arg call, which replaces the markers in a single pass; with chained
    // calls a sheet name containing "%2" would be taken for a marker. The name is written without
    // quotes, even if it has spaces.
    QString text = QStringLiteral("$%1.%2").arg(sheet, corner(rect.Top, rect.Left));
    if (rect.Left != rect.Right || rect.Top != rect.Bottom) text += u':' + corner(rect.Bottom, rect.Right);
    return text;
}

// The real suite adjusts references to inserted or removed rows: a range below the change moves, one
// the change falls inside grows or shrinks; rows inserted right below a range stay outside it.
inline void ShiftRows(Rect& rect, int row, int count) {
    // For a range over rows 2 to 5, inserting 3 rows at 2 moves it to 5 to 8, at 4 stretches it to
    // 2 to 8, and at 6 leaves it alone.
    if (count > 0) {
        if (row <= rect.Top) {
            rect.Top += count;
            rect.Bottom += count;
        } else if (row <= rect.Bottom) {
            rect.Bottom += count;
        }
        return;
    }
    // A negative count removes rows from row to last. Rows above stay, rows below move up, and
    // removed ones map to row, where the first surviving row below lands. A count of zero also
    // comes here and changes nothing.
    const int removed = -count, last = row + removed - 1;
    const auto moved = [&](int r) { return r < row ? r : (r > last ? r - removed : row); };
    rect.Top = moved(rect.Top);
    // A bottom row that was itself removed must end one above the cut: rows 2 to 5 losing 4 and 5
    // give 4 - 1 = 3, so 2 to 3. If the entire range is removed, max keeps one row at the cut
    // instead of letting Bottom fall above Top.
    rect.Bottom =
        std::max(rect.Top, moved(rect.Bottom) - (rect.Bottom >= row && rect.Bottom <= last ? 1 : 0));
}

} // namespace OfficeFakeInside

using namespace OfficeFakeInside;

// ---------------------------------------------------------------------------------------------------
// The objects handed out

struct TOfficeFakeSuite::Impl {
    // The kind decides which fields of Object are filled, so a new kind also needs a case in
    // Describe.
    enum Kind {
        ServiceManagerObject,
        Desktop,
        Reflection,
        PathSubstitution,
        DocumentObject,
        DocumentProperties,
        Text,
        Cursor,
        Table,
        TableRange,
        TableRows,
        TableCellObject,
        BuiltInMaster,
        Master,
        TextField,
        Graphic,
        Collection,
        SheetObject,
        Range,
        RangeRows,
        RangeColumns,
        NamedRangeObject,
        PageStyleObject,
    };

    // One struct serves all kinds, and the fields a kind does not use stay empty. The shared
    // pointers keep a model part alive while a handle refers to it, even once the document has
    // dropped it.
    struct Object : TOfficeObject {
        Kind ObjectKind = Text;
        quint64 Owner = 0; // the suite's serial number: objects of another suite are dead here
        int Generation = 0;
        std::shared_ptr<OfficeFake::Document> Doc;
        std::shared_ptr<OfficeFake::TextBody> Body;         // Text, Cursor
        std::shared_ptr<OfficeFake::TextTable> TablePtr;    // Table, TableRows, TableCellObject
        std::shared_ptr<OfficeFake::TableCell> Cell;        // TableCellObject
        std::shared_ptr<OfficeFake::FieldMaster> MasterPtr; // Master, TextField
        std::shared_ptr<OfficeFake::GraphicObject> GraphicPtr;
        std::shared_ptr<OfficeFake::Sheet> SheetPtr; // SheetObject, Range, RangeRows, RangeColumns
        Rect Box;     // Range, RangeRows, RangeColumns (sheet positions); TableRange (cells of its table)
        QString Name; // Collection: its kind; BuiltInMaster, NamedRangeObject: the name
        bool Placed = false;           // TextField
        int Paragraph = 0, Offset = 0; // Cursor: where the next insertion goes
    };

    // A null reference fails the cast and raises as well. Only the type is tested here; Owner and
    // Generation are not compared.
    static Object* Of(const TOfficeRef& ref) {
        auto* object = dynamic_cast<Object*>(ref.get());
        if (!object) Raise(kRuntimeException, QStringLiteral("not an object of this suite"));
        return object;
    }

    // Operations call this to record their arguments before checking them, so null and foreign
    // references get a text instead of an error. A handle of this suite must already have the
    // pointers its kind uses, since they are followed without a test.
    static QString Describe(const TOfficeRef& ref) {
        if (!ref) return QStringLiteral("null");
        const auto* o = dynamic_cast<Object*>(ref.get());
        if (!o) return QStringLiteral("foreign");
        switch (o->ObjectKind) {
        case ServiceManagerObject:
            return QStringLiteral("serviceManager");
        case Desktop:
            return QStringLiteral("desktop");
        case Reflection:
            return QStringLiteral("reflection");
        case PathSubstitution:
            return QStringLiteral("pathSubstitution");
        case DocumentObject:
            return QStringLiteral("document(%1)").arg(o->Doc->Factory);
        case DocumentProperties:
            return QStringLiteral("documentProperties");
        case Text:
            // A Text or Cursor with Cell set belongs to a table cell, and then needs TablePtr too.
            return o->Cell ? QStringLiteral("text(%1.%2)").arg(o->TablePtr->Name, CellNameOf(*o))
                           : QStringLiteral("text");
        case Cursor:
            return o->Cell ? QStringLiteral("cursor(%1.%2)").arg(o->TablePtr->Name, CellNameOf(*o))
                           : QStringLiteral("cursor");
        case Table:
            return QStringLiteral("table(%1)").arg(o->TablePtr->Name);
        case TableRange:
            return QStringLiteral("range(%1.%2:%3)")
                .arg(o->TablePtr->Name, OfficeFake::TextTable::CellName(o->Box.Left, o->Box.Top),
                     OfficeFake::TextTable::CellName(o->Box.Right, o->Box.Bottom));
        case TableRows:
            return QStringLiteral("rows(%1)").arg(o->TablePtr->Name);
        case TableCellObject:
            return QStringLiteral("cell(%1.%2)").arg(o->TablePtr->Name, CellNameOf(*o));
        case BuiltInMaster:
            return QStringLiteral("master(%1)").arg(o->Name);
        case Master:
            return QStringLiteral("master(%1)").arg(o->MasterPtr->Name);
        case TextField:
            // A field may have no master, and is then described without a name.
            return o->MasterPtr ? QStringLiteral("field(%1)").arg(o->MasterPtr->Name)
                                : QStringLiteral("field");
        case Graphic:
            return QStringLiteral("graphic(%1)").arg(o->GraphicPtr->Name);
        case Collection:
            return o->Name;
        case SheetObject:
            return QStringLiteral("sheet(%1)").arg(o->SheetPtr->Name);
        case Range:
            return QStringLiteral("range(%1)").arg(RangeContent(o->SheetPtr->Name, o->Box));
        case RangeRows:
            return QStringLiteral("rows(%1)").arg(RangeContent(o->SheetPtr->Name, o->Box));
        case RangeColumns:
            return QStringLiteral("columns(%1)").arg(RangeContent(o->SheetPtr->Name, o->Box));
        case NamedRangeObject:
            return QStringLiteral("namedRange(%1)").arg(o->Name);
        case PageStyleObject:
            return QStringLiteral("pageStyle(%1)").arg(o->Name);
        }
        return {};
    }

    static QString CellNameOf(const Object& o) {
        // The handle stores no position, so the cell is found by identity. The name therefore
        // follows inserted or removed rows, and becomes "?" once the cell is no longer in the
        // table.
        const auto& rows = o.TablePtr->Rows;
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                if (rows[r][c] == o.Cell) return OfficeFake::TextTable::CellName(c, r);
        return QStringLiteral("?");
    }

    static std::shared_ptr<Object> Make(const TOfficeFakeSuite* owner, Kind kind,
                                        std::shared_ptr<OfficeFake::Document> doc = {}) {
        // Only the fields common to all kinds are set; the caller must add the pointers, Box or
        // Name of the kind before the handle is described or used.
        auto object = std::make_shared<Object>();
        object->ObjectKind = kind;
        object->Owner = owner->m_serial;
        object->Generation = owner->m_generation;
        object->Doc = std::move(doc);
        return object;
    }

    // Returns a plain pointer that does not keep the object alive, so it must not outlast ref.
    static Object* Expect(const TOfficeRef& ref, std::initializer_list<Kind> kinds) {
        Object* object = Of(ref);
        if (std::find(kinds.begin(), kinds.end(), object->ObjectKind) == kinds.end())
            Raise(kRuntimeException, QStringLiteral("%1 cannot do that").arg(Describe(ref)));
        return object;
    }
};

using Obj = TOfficeFakeSuite::Impl::Object;
using K = TOfficeFakeSuite::Impl;

// The whole text replaced, a "\n" starting a new paragraph.
inline void ReplaceText(OfficeFake::TextBody& body, const QString& string) {
    // Splitting an empty string still yields one empty piece, so the body ends up with at least
    // one paragraph. An empty piece gives a paragraph without runs: "a\n\nb" makes three
    // paragraphs, the middle one bare.
    body.Paragraphs.clear();
    for (const auto& piece : string.split(u'\n')) {
        body.Paragraphs.append(QList<OfficeFake::Run>{});
        if (!piece.isEmpty())
            body.Paragraphs.last().append(OfficeFake::Run{OfficeFake::Run::TextRun, piece, {}, {}});
    }
}
