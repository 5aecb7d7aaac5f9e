/*
 * Turns one worksheet's XML from a template into a filled sheet, working on a libxml2 document.
 * The constructor brings rows, cells and shared formulas into a uniform shape and then reads the
 * band tags into a row map, without changing the part's data. Fill does the rest: it copies band
 * rows once per record, replaces field tags with values, moves formulas, merges and ranges through
 * the same map, and stores the XML back in the part. Formulas may point into other sheets, so the
 * row maps of those sheets must be ready before Fill runs. Fill uses up the template rows, so it
 * can run only once on an object.
 */
#include "reports/spreadsheet/XlsxTemplateSheet.h"

#include "platform/SysUtils.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>

#include <cmath>

using namespace XlsxTemplateXml;
using XlsxTemplateRefs::TRowMap;
using XlsxTemplateRefs::TSheetMaps;

namespace XlsxTemplateSheet {

namespace {

// The longest text a cell holds.
constexpr qsizetype kMaxCellText = 32767;

// The captured text excludes angle brackets, so a match cannot run from one tag into the next. The
// pattern is compiled once, at first use.
const QRegularExpression& tagPattern() {
    static const QRegularExpression pattern(QStringLiteral("<#([^<>]*)>"));
    return pattern;
}

enum class TTagKind { Field, Band, EndBand };

// A field fills both names and a band only its table; the end of a band carries neither.
struct TTag {
    TTagKind Kind = TTagKind::Field;
    QString Table;
    QString Field;
};

// Tries the band keywords first and then "table.field". On false the tag is left as it was.
bool parseTag(const QString& inner, TTag& tag) {
    const QString text = inner.trimmed();
    if (text.compare(QStringLiteral("endband"), Qt::CaseInsensitive) == 0) {
        tag.Kind = TTagKind::EndBand;
        return true;
    }
    static const QRegularExpression band(QStringLiteral("^band\\s+(\\S+)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch match = band.match(text); match.hasMatch()) {
        tag.Kind = TTagKind::Band;
        tag.Table = match.captured(1);
        return true;
    }
    // The split is at the first dot: "Orders.Item.Name" means the field "Item.Name" of the table
    // "Orders". An empty name on either side, or a space within, is refused.
    const qsizetype dot = text.indexOf(u'.');
    if (dot <= 0 || dot == text.size() - 1 || text.contains(u' ')) return false;
    tag.Kind = TTagKind::Field;
    tag.Table = text.left(dot);
    tag.Field = text.mid(dot + 1);
    return true;
}

// Days since 1899-12-30, as workbooks count dates.
double serialDate(const QDate& date) {
    // For example, 2000-01-01 gives 36526.
    return double(date.toJulianDay() - QDate(1899, 12, 30).toJulianDay());
}

// The time as a fraction of a day: 06:00 is 21600000 / 86400000 = 0.25.
double serialTime(const QTime& time) {
    return time.msecsSinceStartOfDay() / 86400000.0;
}

// Empties the cell but keeps its other attributes, so its style and with it the number format
// survive. The type has to go with the value, as it says how the value is read.
void clearValue(xmlNode* cell) {
    RemoveAttr(cell, "t");
    for (xmlNode* child : Children(cell))
        if (!Is(child, "extLst")) Remove(child);
}

// The text is stored in the cell itself, so the shared texts of the workbook need no change. An
// empty text leaves a blank cell that keeps its style.
void setString(xmlNode* cell, QString text) {
    clearValue(cell);
    if (text.isEmpty()) return;
    text.truncate(kMaxCellText);
    SetAttr(cell, "t", QStringLiteral("inlineStr"));
    xmlNode* t = AddChild(AddChild(cell, "is"), "t", &text);
    // Without this mark, spaces at the start or end of the text may be lost when the workbook is
    // opened.
    xmlNodeSetSpacePreserve(t, 1);
}

void setNumber(xmlNode* cell, double value) {
    clearValue(cell);
    // Infinity and NaN have no number form in a workbook, so the cell stays blank.
    if (!std::isfinite(value)) return;
    // The shortest digits that read back as the same double, with a dot as the decimal sign
    // whatever the user's locale.
    const QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    AddChild(cell, "v", &text);
}

void setBoolean(xmlNode* cell, bool value) {
    clearValue(cell);
    SetAttr(cell, "t", QStringLiteral("b"));
    const QString text = value ? QStringLiteral("1") : QStringLiteral("0");
    AddChild(cell, "v", &text);
}

// The cell typed by the value: numbers, Booleans and dates as such, anything else as its text.
void setValue(xmlNode* cell, const XlsxTemplate::TValue& value) {
    const QVariant& v = value.Value;
    if (VarIsInteger(v)) {
        setNumber(cell, v.toDouble());
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        setBoolean(cell, v.toBool());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        setNumber(cell, v.toDouble());
        return;
    case QMetaType::QDate:
        if (v.toDate().isValid())
            setNumber(cell, serialDate(v.toDate()));
        else
            clearValue(cell);
        return;
    case QMetaType::QTime:
        if (v.toTime().isValid())
            setNumber(cell, serialTime(v.toTime()));
        else
            clearValue(cell);
        return;
    case QMetaType::QDateTime: {
        const QDateTime dateTime = v.toDateTime();
        // Day and time add up to one number: 2000-01-01 06:00 becomes 36526.25. An invalid date or
        // time leaves the cell blank instead of showing a wrong day.
        if (dateTime.isValid())
            setNumber(cell, serialDate(dateTime.date()) + serialTime(dateTime.time()));
        else
            clearValue(cell);
        return;
    }
    default:
        setString(cell, v.isNull() ? QString() : value.Text);
    }
}

} // namespace

TSheet::TSheet(const QString& name, XlsxTemplatePackage::TPart& part, const QStringList& sharedStrings,
               const XlsxTemplate::TTemplate& tables)
    : m_name(name), m_part(part), m_sharedStrings(sharedStrings), m_tables(tables),
      m_doc(Parse(part.Data, part.Name)) {
    m_sheetData = Child(xmlDocGetRootElement(m_doc.get()), "sheetData");
    // Without a sheetData element there is nothing to repeat or fill, and Fill returns at once and
    // leaves the part's bytes alone.
    if (!m_sheetData) return;
    // The order matters: the two later steps read row and cell numbers that Normalize has made
    // complete.
    Normalize();
    UnshareFormulas();
    FindBands();
}

// Gives an address such as "Sheet1!B7" for messages. During Fill it is still the template's
// address, because FillRow renumbers a cell only after filling it.
QString TSheet::Where(xmlNode* cell) const {
    return m_name + u'!' + Attr(cell, "r");
}

// Returns text only for shared and inline strings. Numbers, Booleans and formula results answer an
// empty text, so no tag is looked for in them.
QString TSheet::CellText(xmlNode* cell) const {
    const QString type = Attr(cell, "t");
    if (type == u"s") {
        bool ok = false;
        // The cell holds an index into the shared texts; an index that is no number or lies
        // outside the list stops the work.
        const int index = Text(Child(cell, "v")).trimmed().toInt(&ok);
        if (!ok || index < 0 || index >= m_sharedStrings.size())
            throw EXlsxTemplateError(
                Format(QStringLiteral("The cell %s names no shared text"), {Where(cell)}));
        return m_sharedStrings[index];
    }
    if (type == u"inlineStr") {
        QString text;
        if (xmlNode* is = Child(cell, "is"))
            for (xmlNode* child : Children(is)) {
                if (Is(child, "t")) text += Text(child);
                if (Is(child, "r")) text += Text(Child(child, "t"));
            }
        return text;
    }
    return {};
}

// Rows and cells may leave out their references, meaning "the next one": every one gets its own, so
// that rows can be moved by number.
void TSheet::Normalize() {
    int rowNumber = 0;
    for (xmlNode* row : Children(m_sheetData, "row")) {
        const int previous = rowNumber;
        // A number that cannot be read becomes 0, and the check below then refuses it, as previous
        // is at least 0.
        rowNumber = HasAttr(row, "r") ? Attr(row, "r").toInt() : rowNumber + 1;
        // rows come in order, each once: the bands are found and repeated in that order
        if (rowNumber <= previous || rowNumber > XlsxTemplateRefs::kMaxRow)
            throw EXlsxTemplateError(
                Format(QStringLiteral("The sheet %s has a row numbered %s"), {m_name, Attr(row, "r")}));
        SetAttr(row, "r", QString::number(rowNumber));
        int column = 0;
        for (xmlNode* cell : Children(row, "c")) {
            int cellRow = 0;
            // ParseCell sets the column when it succeeds and leaves it alone when it fails, so a
            // cell after C4 without a reference becomes D4.
            if (!HasAttr(cell, "r") || !XlsxTemplateRefs::ParseCell(Attr(cell, "r"), column, cellRow))
                ++column;
            // The row always comes from the row element, even if the cell's own reference names
            // another one.
            SetAttr(cell, "r", XlsxTemplateRefs::CellName(column, rowNumber));
        }
    }
}

// A shared formula is written once for a block of cells; as rows are repeated and moved the block
// breaks up, so every cell gets its own formula.
void TSheet::UnshareFormulas() {
    // The cell that carries the text of a shared formula; the offsets of the other cells are
    // counted from it.
    struct TMaster {
        int Column = 0;
        int Row = 0;
        QString Formula;
    };
    // Two passes: all the masters are gathered first, so a cell may come before the one that holds
    // its formula.
    QHash<QString, TMaster> masters;
    QList<std::pair<xmlNode*, xmlNode*>> shared;
    for (xmlNode* row : Children(m_sheetData, "row"))
        for (xmlNode* cell : Children(row, "c")) {
            xmlNode* f = Child(cell, "f");
            if (!f || Attr(f, "t") != u"shared") continue;
            shared.append(std::pair{cell, f});
            if (HasAttr(f, "ref") && !Text(f).isEmpty()) {
                TMaster master;
                XlsxTemplateRefs::ParseCell(Attr(cell, "r"), master.Column, master.Row);
                master.Formula = Text(f);
                masters.insert(Attr(f, "si"), master);
            }
        }
    for (const auto& [cell, f] : shared) {
        const auto master = masters.constFind(Attr(f, "si"));
        if (master == masters.constEnd())
            throw EXlsxTemplateError(
                Format(QStringLiteral("The cell %s shares a formula that is missing"), {Where(cell)}));
        int column = 0;
        int row = 0;
        XlsxTemplateRefs::ParseCell(Attr(cell, "r"), column, row);
        // With "A2*B2" in C2, the cell C5 lies 3 rows down and gets "A5*B5". The master has an
        // offset of 0 and keeps its text.
        SetText(f,
                XlsxTemplateRefs::ShiftFormula(master->Formula, row - master->Row, column - master->Column));
        // Without these attributes the element is an ordinary formula that can be copied and moved
        // by itself.
        RemoveAttr(f, "t");
        RemoveAttr(f, "ref");
        RemoveAttr(f, "si");
    }
}

void TSheet::FindBands() {
    QList<XlsxTemplateRefs::TBand> bands;
    QStringList tables;
    // The row where the open band began, or -1 while none is open. It lives across cells and rows,
    // because a band usually ends in a later row.
    int open = -1;
    QString openTable;
    for (xmlNode* row : Children(m_sheetData, "row")) {
        const int rowNumber = Attr(row, "r").toInt();
        for (xmlNode* cell : Children(row, "c")) {
            const QString text = CellText(cell);
            if (!text.contains(u"<#")) continue;
            // Tags are taken from left to right, so a band may begin and end in the same row or
            // even in the same cell.
            for (auto it = tagPattern().globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch match = it.next();
                TTag tag;
                if (!parseTag(match.captured(1), tag))
                    throw EXlsxTemplateError(
                        Format(QStringLiteral("The tag \"%s\" of the cell %s is not one of ours"),
                               {match.captured(0), Where(cell)}));
                if (tag.Kind == TTagKind::Band) {
                    if (open >= 0)
                        throw EXlsxTemplateError(
                            Format(QStringLiteral("The band of the cell %s starts inside another band"),
                                   {Where(cell)}));
                    // a row of two bands would be repeated with both
                    if (!bands.isEmpty() && bands.last().Last == rowNumber)
                        throw EXlsxTemplateError(Format(
                            QStringLiteral("The band of the cell %s starts in the row where another ends"),
                            {Where(cell)}));
                    // Checked when the band opens, which is why its end can use the table without
                    // a test.
                    if (!m_tables.Table(tag.Table))
                        throw EXlsxTemplateError(
                            Format(QStringLiteral("The band of the cell %s names no table: %s"),
                                   {Where(cell), tag.Table}));
                    open = rowNumber;
                    openTable = tag.Table;
                } else if (tag.Kind == TTagKind::EndBand) {
                    if (open < 0)
                        throw EXlsxTemplateError(Format(
                            QStringLiteral("The cell %s ends a band that has not started"), {Where(cell)}));
                    // One copy per record; a table without records gives 0, which removes the
                    // band's rows.
                    const auto count = int(m_tables.Table(openTable)->Records.size());
                    // Bands and table names are appended together, from the top of the sheet down.
                    // The row map's sorting therefore changes nothing, and an index from BandOf
                    // also fits m_bandTables.
                    bands.append(XlsxTemplateRefs::TBand{open, rowNumber, count});
                    tables.append(openTable);
                    open = -1;
                }
            }
        }
    }
    if (open >= 0)
        throw EXlsxTemplateError(
            Format(QStringLiteral("The band of the sheet %s starting in row %d has no end"), {m_name, open}));
    m_map = TRowMap(bands);
    m_bandTables = tables;
    // A row pushed past the sheet's last one has no place in a workbook: such a file is damaged, and
    // refused before anything is written. The rows keep their order, so the last that stays goes
    // farthest.
    const QList<xmlNode*> rows = Children(m_sheetData, "row");
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
        const qint64 last = m_map.LastRow(Attr(*row, "r").toInt());
        // A row of a band without records is gone, so the search goes on to the row above it.
        if (last == 0) continue;
        if (last > XlsxTemplateRefs::kMaxRow)
            throw EXlsxTemplateError(
                Format(QStringLiteral("The bands of the sheet %s would carry its rows down to row %s, past "
                                      "the last row of a sheet (%d)"),
                       {m_name, QString::number(last), XlsxTemplateRefs::kMaxRow}));
        break;
    }
}

// Fills one cell in place. A formula has its references moved and is done; a text with tags gets
// the values of the given copy's record. The cell must still carry its template address, which the
// messages use.
void TSheet::FillCell(xmlNode* cell, int band, int copy, const TSheetMaps& others) {
    if (xmlNode* f = Child(cell, "f")) {
        SetText(f, XlsxTemplateRefs::MoveFormula(Text(f), {&m_map, band, copy}, others));
        if (HasAttr(f, "ref")) {
            const QString ref = XlsxTemplateRefs::MoveRange(Attr(f, "ref"), m_map);
            SetAttr(f, "ref", ref.isEmpty() ? Attr(cell, "r") : ref);
        }
        // the value the template's author last saw: the workbook computes its own when it opens
        if (xmlNode* v = Child(cell, "v")) Remove(v);
        return;
    }
    const QString text = CellText(cell);
    if (!text.contains(u"<#")) return;

    // the band tags have done their work; the field tags take the values of their records
    QString filled;
    // The end of the previous tag: the text between it and the next tag is copied as it stands.
    qsizetype at = 0;
    int fields = 0;
    // True once there is text outside the tags, even a space. "Total: <#Orders.Sum>" is then
    // written as text, and the field's own type is not used.
    bool literal = false;
    const XlsxTemplate::TValue* lone = nullptr;
    // Stands in when a table has no such record or value; it is static so that lone can point to
    // it.
    static const XlsxTemplate::TValue empty;
    for (auto it = tagPattern().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        filled += text.mid(at, match.capturedStart() - at);
        literal = literal || match.capturedStart() > at;
        at = match.capturedEnd();
        TTag tag;
        // The result needs no check: FindBands has parsed the same text and refused a tag it could
        // not read.
        parseTag(match.captured(1), tag);
        // Band tags vanish without counting as a field or as text, so "<#band
        // Orders><#Orders.Qty>" still gives a number.
        if (tag.Kind != TTagKind::Field) continue;
        const XlsxTemplate::TTable* table = m_tables.Table(tag.Table);
        // FindBands checks only the tables of bands; a field's table and field names are first
        // looked up here.
        if (!table)
            throw EXlsxTemplateError(Format(QStringLiteral("The tag \"%s\" of the cell %s names no table"),
                                            {match.captured(0), Where(cell)}));
        qsizetype field = -1;
        for (qsizetype i = 0; i < table->Fields.size() && field < 0; ++i)
            if (table->Fields[i].compare(tag.Field, Qt::CaseInsensitive) == 0) field = i;
        if (field < 0)
            throw EXlsxTemplateError(
                Format(QStringLiteral("The tag \"%s\" of the cell %s names no field of the table %s"),
                       {match.captured(0), Where(cell), tag.Table}));
        // The table of the band gives the record of this copy. Any other table, and any tag
        // outside a band, gives its first record, the same one in every copy.
        const bool inBand = band >= 0 && m_bandTables[band].compare(tag.Table, Qt::CaseInsensitive) == 0;
        const qsizetype record = inBand ? copy : 0;
        const XlsxTemplate::TValue* value = &empty;
        // A table without records or a record shorter than the field list gives an empty value,
        // not an error.
        if (record < table->Records.size() && field < table->Records[record].size())
            value = &table->Records[record][field];
        filled += value->Value.isNull() ? QString() : value->Text;
        lone = value;
        ++fields;
    }
    filled += text.mid(at);
    literal = literal || at < text.size();
    // a field alone in its cell gives the cell its type
    if (fields == 1 && !literal)
        setValue(cell, *lone);
    else
        setString(cell, filled);
}

// Renumbers the row and its cells after filling them; band is -1 for a row outside the bands.
// Cells keep their columns, as only rows move.
void TSheet::FillRow(xmlNode* row, int newRow, int band, int copy, const TSheetMaps& others) {
    SetAttr(row, "r", QString::number(newRow));
    for (xmlNode* cell : Children(row, "c")) {
        int column = 0;
        int oldRow = 0;
        XlsxTemplateRefs::ParseCell(Attr(cell, "r"), column, oldRow);
        // Filling comes before the new address is set, so that an error names the cell as the user
        // finds it in the template.
        FillCell(cell, band, copy, others);
        SetAttr(cell, "r", XlsxTemplateRefs::CellName(column, newRow));
    }
}

void TSheet::Fill(const TSheetMaps& others, XlsxTemplateHeights::TStyles& styles) {
    if (!m_sheetData) return;
    // every node stays in the document while it is worked on, so that an error frees it with the rest
    const QList<xmlNode*> rows = Children(m_sheetData, "row");
    const QList<XlsxTemplateRefs::TBand>& bands = m_map.Bands();
    for (qsizetype i = 0; i < rows.size();) {
        const int rowNumber = Attr(rows[i], "r").toInt();
        const int band = m_map.BandOf(rowNumber);
        if (band < 0) {
            FillRow(rows[i], m_map.Row(rowNumber), -1, 0, others);
            ++i;
            continue;
        }
        // the band's rows, repeated once per record of its table in their place
        qsizetype end = i;
        // The end is found by asking each row for its band, not by counting, since a sheet may
        // leave out empty rows within a band.
        while (end < rows.size() && m_map.BandOf(Attr(rows[end], "r").toInt()) == band)
            ++end;
        for (int copy = 0; copy < bands[band].Count; ++copy)
            for (qsizetype j = i; j < end; ++j) {
                // Each copy goes in front of the band's first template row. The copies therefore
                // stand in record order, row by row within each, while the template rows behind
                // them keep their tags and old numbers for the next copy.
                xmlNode* clone = xmlAddPrevSibling(rows[i], xmlDocCopyNode(rows[j], m_doc.get(), 1));
                FillRow(clone, m_map.Row(Attr(rows[j], "r").toInt(), copy), band, copy, others);
            }
        // With no records the loop above makes no copy, and this alone removes the band.
        for (qsizetype j = i; j < end; ++j)
            Remove(rows[j]);
        i = end;
    }
    MoveMergedCells();
    MoveRanges(others);
    XlsxTemplateHeights::FitRows(xmlDocGetRootElement(m_doc.get()), styles, m_sharedStrings);
    // The part is replaced only at the very end; an exception on the way leaves its former data in
    // place.
    m_part.Data = Save(m_doc.get());
}

// Merges still name template rows at this point, although the rows have already moved, so they are
// translated through the same map.
void TSheet::MoveMergedCells() {
    xmlNode* merged = Child(xmlDocGetRootElement(m_doc.get()), "mergeCells");
    if (!merged || m_map.IsIdentity()) return;
    for (xmlNode* merge : Children(merged, "mergeCell")) {
        const QString ref = Attr(merge, "ref");
        const qsizetype colon = ref.indexOf(u':');
        int firstColumn = 0;
        int firstRow = 0;
        int lastColumn = 0;
        int lastRow = 0;
        // ParseCell refuses dollar signs, so they are taken out first. An entry that is not two
        // cells is left as it is.
        if (colon < 0 || !XlsxTemplateRefs::ParseCell(ref.left(colon).remove(u'$'), firstColumn, firstRow) ||
            !XlsxTemplateRefs::ParseCell(ref.mid(colon + 1).remove(u'$'), lastColumn, lastRow))
            continue;
        const int band = m_map.BandOf(firstRow);
        // With rows 3..4 repeated twice, the merge A3:B4 becomes A3:B4 and A5:B6. Stretching it as
        // a range would join all the copies into one cell.
        if (band >= 0 && band == m_map.BandOf(lastRow)) {
            // a merge inside a band is merged again in every copy
            for (int copy = 0; copy < m_map.Bands()[band].Count; ++copy) {
                xmlNode* clone = xmlDocCopyNode(merge, m_doc.get(), 1);
                SetAttr(clone, "ref",
                        XlsxTemplateRefs::CellName(firstColumn, m_map.Row(firstRow, copy)) + u':' +
                            XlsxTemplateRefs::CellName(lastColumn, m_map.Row(lastRow, copy)));
                xmlAddPrevSibling(merge, clone);
            }
            Remove(merge);
            continue;
        }
        // A merge reaching beyond one band stretches with it: across rows 3..4 repeated 5 times,
        // A2:A5 becomes A2:A13.
        const QString moved = XlsxTemplateRefs::MoveRange(ref, m_map);
        if (moved.isEmpty() || !moved.contains(u':'))
            Remove(merge);
        else
            SetAttr(merge, "ref", moved);
    }
    // The count is taken afresh after copies and removals, and an element left with no merges is
    // dropped as a whole.
    const auto count = Children(merged, "mergeCell").size();
    if (count == 0)
        Remove(merged);
    else
        SetAttr(merged, "count", QString::number(count));
}

// What else names rows of the sheet: its used range, links, conditional formats and validations.
void TSheet::MoveRanges(const TSheetMaps& others) {
    if (m_map.IsIdentity()) return;
    xmlNode* root = xmlDocGetRootElement(m_doc.get());
    // Takes ranges separated by spaces, as sqref holds them, and drops those that have lost all
    // their rows. An empty answer means nothing is left to refer to.
    const auto moveList = [this](const QString& list) {
        QStringList moved;
        for (const QString& range : list.split(u' ', Qt::SkipEmptyParts)) {
            const QString m = XlsxTemplateRefs::MoveRange(range, m_map);
            if (!m.isEmpty()) moved.append(m);
        }
        return moved.join(u' ');
    };
    if (xmlNode* dimension = Child(root, "dimension")) {
        const QString moved = moveList(Attr(dimension, "ref"));
        // The used range needs some reference even when all its rows are gone, so it falls back to
        // A1.
        SetAttr(dimension, "ref", moved.isEmpty() ? QStringLiteral("A1") : moved);
    }
    if (xmlNode* filter = Child(root, "autoFilter")) {
        const QString moved = moveList(Attr(filter, "ref"));
        if (moved.isEmpty())
            Remove(filter);
        else
            SetAttr(filter, "ref", moved);
    }
    // A link on a cell in a band comes to cover the rows from its first copy to its last; a link
    // whose rows are gone is removed.
    for (xmlNode* link : Children(Child(root, "hyperlinks"), "hyperlink")) {
        const QString moved = moveList(Attr(link, "ref"));
        if (moved.isEmpty())
            Remove(link);
        else
            SetAttr(link, "ref", moved);
    }
    if (xmlNode* links = Child(root, "hyperlinks"); links && Children(links).isEmpty()) Remove(links);
    const auto moveSqref = [&](xmlNode* node) {
        const QString moved = moveList(Attr(node, "sqref"));
        if (moved.isEmpty()) {
            Remove(node);
            return false;
        }
        SetAttr(node, "sqref", moved);
        // Validations keep their formulas as direct children, whereas conditional formats keep
        // them one level down, in their rules; both shapes are handled here.
        for (xmlNode* formula : Children(node))
            if (Is(formula, "formula") || Is(formula, "formula1") || Is(formula, "formula2"))
                SetText(formula, XlsxTemplateRefs::MoveFormula(Text(formula), {&m_map, -1, 0}, others));
        for (xmlNode* rule : Children(node, "cfRule"))
            for (xmlNode* formula : Children(rule, "formula"))
                SetText(formula, XlsxTemplateRefs::MoveFormula(Text(formula), {&m_map, -1, 0}, others));
        return true;
    };
    for (xmlNode* format : Children(root, "conditionalFormatting"))
        moveSqref(format);
    if (xmlNode* validations = Child(root, "dataValidations")) {
        for (xmlNode* validation : Children(validations, "dataValidation"))
            moveSqref(validation);
        // Counted after the loop, because moveSqref may have removed validations whose ranges
        // vanished.
        const auto count = Children(validations, "dataValidation").size();
        if (count == 0)
            Remove(validations);
        else
            SetAttr(validations, "count", QString::number(count));
    }
}

} // namespace XlsxTemplateSheet
