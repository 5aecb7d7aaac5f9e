#pragma once

#include "controls/style/GraphicTypes.h"
#include "controls/style/NVXTypes.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TDataSet;
class TField;

// Where each field of an edit panel or grid goes, written as one text line of "|"-separated tokens:
//
//   FieldName|Width|Top|Left|Height|"Caption"|CaptionPosition|CaptionWidth|CaptionAlignment
//
// Top and Left are numbers, relative when they start with "+" or "-"; a width or height of -1 is the
// field's default. The first token after Width that starts with a double quote is the caption (the
// name of a published text of the field, or a literal caption); the tokens between Width and it are
// Top, Left and Height. A line without "|" is a bare field name (a group heading when no field has
// that name).
class TNVLayoutInfo {
public:
    // Parses one line; index is its place among its layout's non-empty lines, from 1. An empty line,
    // an empty field name, a sixth token before the caption or more than 100 separators raise
    // EPropertyError "Error in layouts field definition"; a number that is not whole, EConvertError.
    TNVLayoutInfo(int index, const QString& line);

    // A field name with zero Top and Left (empty, "0", "+0" and "-0") and no size: a group heading.
    bool IsGroupLine() const;

    QString FieldName;
    int index = 0;
    QString Left;
    QString Top;
    int Width = 0;
    int Height = 0;
    QString Caption;
    TNVXLabelPosition CaptionPosition = lpTopLeft;
    int CaptionWidth = -1;
    TAlignment CaptionAlignment = taRightJustify;
};

// The lines of a layout and their parsed items, kept in step. A change of the lines is taken whole or
// not at all: a line that does not parse raises and the lines and items stay as they were.
class TNVCustomLayout {
public:
    TNVCustomLayout();
    ~TNVCustomLayout();
    TNVCustomLayout(const TNVCustomLayout&) = delete;
    TNVCustomLayout& operator=(const TNVCustomLayout&) = delete;

    const QStringList& Lines() const { return m_lines; }
    int Count() const { return int(m_lines.size()); }
    void SetLines(const QStringList& lines);
    // The lines joined by line breaks, and back (CR LF, LF or CR).
    QString Text() const;
    void SetText(const QString& text);
    void Add(const QString& line);
    void Clear();
    // Copies the lines of source, parsed once.
    void Assign(const TNVCustomLayout& source);

    // While set, changes of the lines leave the items alone; clearing it parses the lines once (and
    // puts back the lines of the items when one of them does not parse).
    bool Updating() const { return m_updating; }
    void SetUpdating(bool value);

    // One item per non-empty line, in line order.
    const std::vector<std::unique_ptr<TNVLayoutInfo>>& LayoutInfo() const { return m_items; }
    int ItemCount() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    // The item at a 0-based position; null beyond the last.
    TNVLayoutInfo* GetLayoutItem(int index) const;
    // The last item naming the field, ignoring case; null when none does.
    TNVLayoutInfo* GetLayoutInfo(const QString& fieldName) const;

    // Appends the line these values write (the shortest that parses back to them).
    void AddLayoutInfo(const QString& fieldName, const QString& top, const QString& left, int width,
                       int height, const QString& caption, TNVXLabelPosition captionPosition,
                       int captionWidth, TAlignment captionAlignment);
    // Replaces the lines with a standard layout of every field of the dataset; nothing for null.
    void CreateLayoutFromDataSet(TDataSet* dataSet, TNVXLabelPosition labelPosition,
                                 const QString& captionPropertyName, TAlignment captionAlignment,
                                 int captionWidth);
    // The same for the listed fields, in list order: names split at the delimiter (double quotes group,
    // blanks also separate); names no field has are skipped.
    void CreateLayoutFromFieldList(TDataSet* dataSet, const QString& fieldList, QChar delimiter,
                                   TNVXLabelPosition labelPosition, const QString& captionPropertyName,
                                   TAlignment captionAlignment, int captionWidth);

private:
    class Generator;
    void changeLines(QStringList lines);
    static std::vector<std::unique_ptr<TNVLayoutInfo>> parse(const QStringList& lines);

    QStringList m_lines;
    // the lines the items were parsed from, put back when an update ends with a bad line
    QStringList m_parsedLines;
    std::vector<std::unique_ptr<TNVLayoutInfo>> m_items;
    bool m_updating = false;
};

// What edit panels and grids ask of fields to place them.
namespace NVLayout {

// The caption width standard layouts give for a requested width of 25 (25 unless the program sets it).
int DefaultCaptionWidth();
void SetDefaultCaptionWidth(int value);

// Named "Id" or ending in ".Id", ignoring case.
bool IsIdField(const TField* field);
// Ending in ".Description", ignoring case.
bool IsDescriptionField(const TField* field);
// Named or labelled "password", ignoring case.
bool IsPasswordField(const TField* field);
// A date, time, date-time or time-stamp field.
bool IsDateField(const TField* field);
// A blob (memos and pictures included), or a string shown as radio group, image link or multi-value.
bool IsLargeField(const TField* field);
// The field's width in characters: its DisplayWidth (or the number its Origin holds), the data type's
// default width when that is not positive; 0 for null.
int GetFieldDisplayWidth(const TField* field);
// The edit size in columns and rows: one row for ordinary fields; a squarish area for large ones.
void GetDefaultFieldSize(const TField* field, int& width, int& height);
// With s the whole square root of size: 2s wide and s/2 high, each at least 1.
void SquareFieldSize(int size, int& width, int& height);
bool IsTopLabelPosition(TNVXLabelPosition position);
bool IsBottomLabelPosition(TNVXLabelPosition position);
bool IsTopOrBottomLabelPosition(TNVXLabelPosition position);
// "TopLeft" ... "RightBottom" and "LeftJustify", "RightJustify", "Center", ignoring case; 0 for others.
int CaptionPositionFromName(const QString& text);
int CaptionAlignmentFromName(const QString& text);
QString CaptionPositionName(TNVXLabelPosition position);
QString CaptionAlignmentName(TAlignment alignment);

} // namespace NVLayout
