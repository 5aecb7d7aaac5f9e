/*
 * Turns layout lines into items that say where fields go, writes such lines from values, and
 * generates standard layouts for the fields of a dataset. Edits such as Add and SetText go through
 * changeLines, which parses the new lines aside and then replaces lines and items together. While
 * the updating flag is set it stores only the lines, and clearing the flag parses them. The
 * generator takes one field after another, picks a position from what came before, and appends a
 * line through AddLayoutInfo.
 */
#include "databinding/fields/NVLayout.h"

#include "core/NVCommonMessages.h"
#include "core/NVDbLib.h"
#include "core/NVStrUtils.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "platform/db/DataSet.h"

#include <QRegularExpression>

namespace {

// A layout line holds at most this many separators (101 tokens).
constexpr int maxSeparators = 100;

[[noreturn]] void raiseDefinitionError() {
    throw EPropertyError(NVCommonMessages::MsgErroreDefinizioneCampo());
}

int wholeNumber(const QString& token) {
    return StrToInt(token.trimmed());
}

} // namespace

// ---------------------------------------------------------------------------------------------

TNVLayoutInfo::TNVLayoutInfo(int index, const QString& line) : index(index) {
    if (line.isEmpty()) raiseDefinitionError();
    QStringList tokens;
    const int separators = NVStrUtils::SplitByChar(u'|', line, tokens, maxSeparators);
    // a longer line would lose its tail silently
    if (separators > maxSeparators) raiseDefinitionError();
    if (separators == 0) {
        // The other members keep their defaults, zero sizes and empty Top and Left, so a bare name
        // passes IsGroupLine.
        FieldName = line;
        return;
    }
    if (tokens.at(0).isEmpty()) raiseDefinitionError();
    int caption = 0; // position of the caption token, 0 until found
    // i counts tokens from 1. The order of the tests matters: the second token is the width
    // whatever it looks like, and once the caption is found a later quoted token is no second
    // caption. In Name|20|+1|0|"Label"|TopLeft|15|Center the caption is token 5, so tokens 6, 7
    // and 8 lie 1, 2 and 3 after it and give the position, the width 15 and the alignment. Tokens
    // after the alignment are ignored.
    for (int i = 1; i <= separators + 1; ++i) {
        const QString& token = tokens.at(i - 1);
        if (i == 1) {
            FieldName = token;
        } else if (i == 2) {
            Width = wholeNumber(token);
        } else if (caption != 0) {
            switch (i - caption) {
            case 1:
                CaptionPosition = TNVXLabelPosition(NVLayout::CaptionPositionFromName(token));
                break;
            case 2:
                CaptionWidth = wholeNumber(token);
                break;
            case 3:
                CaptionAlignment = TAlignment(NVLayout::CaptionAlignmentFromName(token));
                break;
            default:
                break;
            }
        } else if (token.startsWith(u'"')) {
            // Drops the first and last character; the lower bound of 0 covers a token that is a
            // single quote.
            Caption = token.mid(1, qMax(qsizetype(0), token.size() - 2));
            caption = i;
        } else if (i == 3) {
            // Kept as text, since a number would lose the sign that tells "+1" from "1".
            Top = token;
        } else if (i == 4) {
            Left = token;
        } else if (i == 5) {
            Height = wholeNumber(token);
        } else {
            raiseDefinitionError();
        }
    }
}

bool TNVLayoutInfo::IsGroupLine() const {
    // "0" appended makes empty, "+0" and "-0" read as zero, and nothing else
    auto isZero = [](const QString& text) {
        int value = 0;
        return TryStrToInt(text + u'0', value) && value == 0;
    };
    return !FieldName.isEmpty() && isZero(Top) && isZero(Left) && Width == 0 && Height == 0;
}

// ---------------------------------------------------------------------------------------------

TNVCustomLayout::TNVCustomLayout() = default;

TNVCustomLayout::~TNVCustomLayout() = default;

std::vector<std::unique_ptr<TNVLayoutInfo>> TNVCustomLayout::parse(const QStringList& lines) {
    std::vector<std::unique_ptr<TNVLayoutInfo>> items;
    // Empty lines get no item and no number: of "A", "" and "B" the last has index 2.
    for (const QString& line : lines)
        if (!line.isEmpty()) items.push_back(std::make_unique<TNVLayoutInfo>(int(items.size()) + 1, line));
    return items;
}

void TNVCustomLayout::changeLines(QStringList lines) {
    if (m_updating) {
        // A bad line is accepted here and raises only when the update ends.
        m_lines = std::move(lines);
        return;
    }
    // parsed before anything is replaced, so a bad line leaves the layout as it was
    auto items = parse(lines);
    // The old items are destroyed here, so pointers from GetLayoutItem and GetLayoutInfo do not
    // outlive a change, not even an Add outside an update.
    m_items = std::move(items);
    m_lines = std::move(lines);
    m_parsedLines = m_lines;
}

void TNVCustomLayout::SetLines(const QStringList& lines) {
    changeLines(lines);
}

QString TNVCustomLayout::Text() const {
    return m_lines.join(QStringLiteral("\r\n"));
}

void TNVCustomLayout::SetText(const QString& text) {
    // CR LF stands first in the pattern, so the pair counts as one break. Empty text splits into a
    // single empty string, which is removed below and leaves no lines.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineBreak);
    // a final line break ends the last line rather than starting an empty one
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    changeLines(std::move(lines));
}

void TNVCustomLayout::Add(const QString& line) {
    QStringList lines = m_lines;
    lines.append(line);
    changeLines(std::move(lines));
}

void TNVCustomLayout::Clear() {
    changeLines({});
}

void TNVCustomLayout::Assign(const TNVCustomLayout& source) {
    if (&source == this) return;
    changeLines(source.m_lines);
}

void TNVCustomLayout::SetUpdating(bool value) {
    // The flag does not count nested calls: the first SetUpdating(false) ends the update.
    if (value == m_updating) return;
    // Must change before changeLines runs, which would otherwise only store the lines again.
    m_updating = value;
    if (value) return;
    try {
        changeLines(m_lines);
    } catch (...) {
        // The items still come from m_parsedLines, so this puts both back in step. The flag stays
        // cleared.
        m_lines = m_parsedLines;
        throw;
    }
}

TNVLayoutInfo* TNVCustomLayout::GetLayoutItem(int index) const {
    if (index < 0 || index >= ItemCount()) return nullptr;
    return m_items[size_t(index)].get();
}

TNVLayoutInfo* TNVCustomLayout::GetLayoutInfo(const QString& fieldName) const {
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
        if (QString::compare((*it)->FieldName, fieldName, Qt::CaseInsensitive) == 0) return it->get();
    return nullptr;
}

void TNVCustomLayout::AddLayoutInfo(const QString& fieldName, const QString& top, const QString& left,
                                    int width, int height, const QString& caption,
                                    TNVXLabelPosition captionPosition, int captionWidth,
                                    TAlignment captionAlignment) {
    QString line;
    // Nothing but the name is written for a group heading, so its caption arguments are dropped.
    if (!fieldName.isEmpty() && top == u"0" && left == u"0" && width == 0 && height == 0) {
        line = fieldName;
    } else {
        line = fieldName + u'|' + QString::number(width) + u'|' + top + u'|' + left;
        // The height may be left out because the parser finds the caption by its quote, not by its
        // place.
        if (height != 0) line += u'|' + QString::number(height);
        line += QStringLiteral("|\"") + caption + u'"';
        const bool alignmentGiven = captionAlignment != taRightJustify;
        // The parser reads these tokens by their distance from the caption, so a later one needs
        // those before it: lpTopLeft and width -1 with taCenter add |TopLeft|-1|Center.
        const bool widthGiven = captionWidth != -1 || alignmentGiven;
        if (captionPosition != lpTopLeft || widthGiven)
            line += u'|' + NVLayout::CaptionPositionName(captionPosition);
        if (widthGiven) line += u'|' + QString::number(captionWidth);
        if (alignmentGiven) line += u'|' + NVLayout::CaptionAlignmentName(captionAlignment);
    }
    Add(line);
}

// ---------------------------------------------------------------------------------------------
// The standard layout: one field per row (Boolean fields beside the row before them), a description
// right after its object's key, fields of related objects indented by their depth.

class TNVCustomLayout::Generator {
public:
    Generator(TNVCustomLayout& layout, TNVXLabelPosition labelPosition, QString captionPropertyName,
              TAlignment captionAlignment, int captionWidth)
        : m_layout(layout), m_labelPosition(labelPosition),
          m_captionPropertyName(std::move(captionPropertyName)), m_captionAlignment(captionAlignment),
          m_captionWidth(captionWidth == 25 ? NVLayout::DefaultCaptionWidth() : captionWidth) {}

    void AddFieldLayout(const TField* field) {
        const QString& name = field->FieldName();
        // Skipped fields return before nextPosition, so they leave no gap in the layout.
        if (field->DataType() == ftDataSet) return;
        if (name.compare(QStringLiteral("UpdateTimeStamp"), Qt::CaseInsensitive) == 0 ||
            name.contains(QStringLiteral(".UpdateTimeStamp"), Qt::CaseInsensitive))
            return;

        bool withCaption = true;
        int indent = 0;
        const int dots = NVStrUtils::CountChar(u'.', name);
        // Customer.Id gets no indent, Customer.Name 2, Customer.City.Id 2 and Customer.City.Name
        // 4. A description gets none, as it is placed relative to the field before it.
        if (dots > 0) {
            if (name.endsWith(QStringLiteral(".Description"), Qt::CaseInsensitive))
                withCaption = false;
            else if (!name.endsWith(QStringLiteral(".Id"), Qt::CaseInsensitive))
                indent = 2;
            if (withCaption) indent += 2 * (dots - 1);
        }

        nextPosition(withCaption, field->DataType() != ftBoolean);
        QString left = m_left;
        int column = 0;
        if (indent != 0 && TryStrToInt(left, column) && column >= 0) left = QString::number(column + indent);

        QString caption;
        int captionWidth = 0;
        if (NVLayout::IsTopOrBottomLabelPosition(m_labelPosition) || withCaption) {
            // The property's name is written, not its text; GetFieldCaption reads the text from
            // the field when given the parsed item.
            caption = NVDbLib::GetPublishedStrProp(field, m_captionPropertyName).isEmpty()
                          ? QStringLiteral("DisplayLabel")
                          : m_captionPropertyName;
            captionWidth = m_captionWidth;
        }
        m_layout.AddLayoutInfo(name, m_top, left, -1, -1, caption, m_labelPosition, captionWidth,
                               m_captionAlignment);
    }

private:
    void nextPosition(bool withCaption, bool newRow) {
        const QString below = newRow ? QStringLiteral("+1") : QStringLiteral("+0");
        // Both are empty only before the first field, which has no row to join; a description
        // coming first is placed like any other field.
        const bool first = m_top.isEmpty() && m_left.isEmpty();
        if (!first && !withCaption) {
            // on the row of the field before, right after it
            m_top = QStringLiteral("-1");
            m_left = QStringLiteral("+1");
        } else if (NVLayout::IsTopLabelPosition(m_labelPosition) ||
                   (!first && NVLayout::IsTopOrBottomLabelPosition(m_labelPosition))) {
            // Only this branch uses newRow: a Boolean field gets "+0" in place of "+1".
            m_top = below;
            m_left = QStringLiteral("0");
        } else {
            m_top = QStringLiteral("+0");
            m_left = QString::number(m_captionWidth);
        }
    }

    TNVCustomLayout& m_layout;
    TNVXLabelPosition m_labelPosition;
    QString m_captionPropertyName;
    TAlignment m_captionAlignment;
    int m_captionWidth;
    QString m_top;
    QString m_left;
};

namespace {

// The names of a list as the platform splits delimited text: double quotes group (a doubled quote
// inside stands for one), blanks separate as well as the delimiter.
QStringList splitDelimited(const QString& text, QChar delimiter) {
    // With ';' as delimiter, the text Id; "Customer Name";Amt gives Id, Customer Name and Amt.
    QStringList names;
    const qsizetype n = text.size();
    auto isBlank = [&](qsizetype i) {
        return i < n && text.at(i).unicode() >= 1 && text.at(i).unicode() <= 32;
    };
    qsizetype i = 0;
    while (isBlank(i))
        ++i;
    while (i < n) {
        QString name;
        if (text.at(i) == u'"') {
            ++i;
            while (i < n) {
                if (text.at(i) == u'"') {
                    if (i + 1 < n && text.at(i + 1) == u'"') {
                        name += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                name += text.at(i++);
            }
        } else {
            const qsizetype start = i;
            while (i < n && text.at(i).unicode() > 32 && text.at(i) != delimiter)
                ++i;
            name = text.mid(start, i - start);
        }
        names.append(name);
        while (isBlank(i))
            ++i;
        if (i < n && text.at(i) == delimiter) {
            // A delimiter at the very end stands for one more, empty name: "A;" gives "A" and "".
            if (i + 1 == n) names.append(QString());
            do {
                ++i;
            } while (isBlank(i));
        }
    }
    return names;
}

} // namespace

void TNVCustomLayout::CreateLayoutFromDataSet(TDataSet* dataSet, TNVXLabelPosition labelPosition,
                                              const QString& captionPropertyName, TAlignment captionAlignment,
                                              int captionWidth) {
    if (!dataSet) return;
    Generator generator(*this, labelPosition, captionPropertyName, captionAlignment, captionWidth);
    // parsed once at the end, unless the caller is updating the layout itself
    const bool updating = m_updating;
    SetUpdating(true);
    // A dataset without fields leaves the old lines in place.
    if (dataSet->FieldCount() > 0) m_lines.clear();
    for (const auto& field : dataSet->Fields())
        generator.AddFieldLayout(field.get());
    // Parses the lines if the caller was not updating; otherwise the flag stays set and the
    // caller's own SetUpdating(false) does it.
    SetUpdating(updating);
}

void TNVCustomLayout::CreateLayoutFromFieldList(TDataSet* dataSet, const QString& fieldList, QChar delimiter,
                                                TNVXLabelPosition labelPosition,
                                                const QString& captionPropertyName,
                                                TAlignment captionAlignment, int captionWidth) {
    if (!dataSet) return;
    Generator generator(*this, labelPosition, captionPropertyName, captionAlignment, captionWidth);
    const bool updating = m_updating;
    SetUpdating(true);
    // Unlike the dataset version, this clears the lines in any case, so a list that matches no
    // field ends in an empty layout.
    m_lines.clear();
    for (const QString& name : splitDelimited(fieldList, delimiter))
        if (const TField* field = dataSet->FindField(name)) generator.AddFieldLayout(field);
    SetUpdating(updating);
}
