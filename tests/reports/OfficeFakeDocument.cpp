// The recording suite's documents: their parts, and the file form in which the suite stores them.

#include "OfficeFakeSuite.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Holds the documents in memory, answers lookups by name or cell address, and turns a document
// into JSON text and back. Text is kept as paragraphs of runs; a field run or table run points to
// a master or table that the document also lists. In the JSON these pointers become names, so
// reading must load the masters first, then the tables, and the body text after both. The add
// methods build the same structures piece by piece, and the lookups return shared pointers, so a
// change made through one shows in the document.
const QString kFormatMark = QStringLiteral("courtlog-office-fake");

} // namespace
// ---------------------------------------------------------------------------------------------------
// Content

namespace OfficeFake {

// "AB12" -> (row 11, column 27); false for anything else. Dollar signs are allowed.
bool ParseCellAddress(const QString& text, int& row, int& column) {
    // At most seven digits are accepted, so the row number always fits an int. When the pattern
    // fails, row and column keep their old values; when only the range check fails, they have
    // already been overwritten.
    static const QRegularExpression pattern(QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?([0-9]{1,7})$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch()) return false;
    column = 0;
    // Letters count as base 26 with A as 1, not 0. For "AB", A gives 1, B gives 1 * 26 + 2 = 28,
    // and the decrement below makes it the 0-based 27.
    for (const QChar c : match.captured(1).toUpper())
        column = column * 26 + (c.unicode() - 'A' + 1);
    column -= 1;
    // "A0" passes the pattern and becomes row -1 here, which is why the return line tests the
    // lower bound as well.
    row = match.captured(2).toInt() - 1;
    return row >= 0 && row < kSheetRows && column >= 0 && column < kSheetColumns;
}

namespace {
// Builds both text forms in one pass. The plain form gives a field's current content and leaves
// tables out; the rendered form shows breaks, fields and tables as marks such as "<field Name>".
// Field and table runs must carry their master or table, because the pointers are followed without
// a test.
QString RunsText(const QList<QList<Run>>& paragraphs, bool rendered) {
    QStringList lines;
    for (const auto& paragraph : paragraphs) {
        QString line;
        for (const auto& run : paragraph) {
            switch (run.RunKind) {
            case Run::TextRun:
                line += run.String;
                break;
            case Run::BreakRun:
                // In the plain form a break and a paragraph end both read as a newline, so only
                // the rendered form tells them apart.
                line += rendered ? QStringLiteral("<br>") : QStringLiteral("\n");
                break;
            case Run::FieldRun:
                line += rendered ? QStringLiteral("<field %1>").arg(run.Master->Name) : run.Master->Content;
                break;
            case Run::TableRun:
                if (rendered) line += QStringLiteral("<table %1>").arg(run.Table->Name);
                break;
            }
        }
        lines << line;
    }
    return lines.join(u'\n');
}
} // namespace

QString TextBody::String() const {
    return RunsText(Paragraphs, false);
}
QString TextBody::Rendered() const {
    return RunsText(Paragraphs, true);
}

bool PropertyBag::Has(const QString& name) const {
    return std::any_of(m_items.begin(), m_items.end(),
                       [&](const auto& item) { return item.first.compare(name, Qt::CaseInsensitive) == 0; });
}

// An unknown name gives an invalid QVariant. Has is the way to tell that apart from an invalid
// value that was stored on purpose.
QVariant PropertyBag::Value(const QString& name) const {
    for (const auto& item : m_items)
        if (item.first.compare(name, Qt::CaseInsensitive) == 0) return item.second;
    return {};
}

// Replaces the value in place when the name is known in any letter case, so the entry keeps its
// position and its first spelling, and no name occurs twice through this method.
void PropertyBag::Set(const QString& name, const QVariant& value) {
    for (auto& item : m_items) {
        if (item.first.compare(name, Qt::CaseInsensitive) == 0) {
            item.second = value;
            return;
        }
    }
    m_items.append({name, value});
}

QStringList PropertyBag::Names() const {
    QStringList names;
    for (const auto& item : m_items)
        names << item.first;
    return names;
}

// A new cell starts with these three properties, so Names lists them and ToJson writes them even
// when nobody has set them.
TableCell::TableCell() {
    Properties.Set(QStringLiteral("BackColor"), -1);
    Properties.Set(QStringLiteral("BackTransparent"), true);
    Properties.Set(QStringLiteral("VertOrient"), 0);
}

QString TextTable::CellName(int column, int row) {
    // Columns run from A to Z and then from a to z, which makes 52. Column 27 is 'a' + 27 - 26 =
    // 'b', so column 27 in row 0 is "b1". Columns outside that range have no name and give a null
    // string.
    if (column < 0 || column >= 52) return {};
    const QChar letter = column < 26 ? QChar(u'A' + column) : QChar(u'a' + column - 26);
    return letter + QString::number(row + 1);
}

// Reads back what CellName writes. Letter case matters here, unlike in ParseCellAddress: "B1" is
// column 1 and "b1" is column 27. The first digit must not be zero, so "A0" is refused.
bool TextTable::ParseCellName(const QString& cellName, int& row, int& column) {
    static const QRegularExpression pattern(QStringLiteral("^([A-Za-z])([1-9][0-9]*)$"));
    const auto match = pattern.match(cellName);
    if (!match.hasMatch()) return false;
    const QChar letter = match.captured(1).at(0);
    column = letter.isUpper() ? letter.unicode() - 'A' : letter.unicode() - 'a' + 26;
    row = match.captured(2).toInt() - 1;
    return true;
}

std::shared_ptr<TableCell> TextTable::Cell(const QString& cellName) const {
    int row = 0, column = 0;
    // The column is checked against the length of its own row, since rows may differ in length.
    // The row test has to come first because Rows[row] is read right after it.
    if (!ParseCellName(cellName, row, column) || row >= Rows.size() || column >= Rows[row].size()) return {};
    return Rows[row][column];
}

QString TextTable::CellText(const QString& cellName) const {
    const auto cell = Cell(cellName);
    // A missing cell yields a text that names it, so it cannot be mistaken for a cell that is
    // there but empty.
    return cell ? cell->Body->String() : QStringLiteral("<no cell %1>").arg(cellName);
}

QList<QStringList> TextTable::Texts() const {
    QList<QStringList> texts;
    for (const auto& row : Rows) {
        QStringList line;
        for (const auto& cell : row)
            line << cell->Body->String();
        texts << line;
    }
    return texts;
}

// Creates the cell when it does not exist yet, so even a mere look through this method adds an
// entry that ToJson will write. A name that does not parse ends the program through qFatal.
SheetCell& Sheet::At(const QString& cellName) {
    int row = 0, column = 0;
    if (!ParseCellAddress(cellName, row, column)) qFatal("bad cell name %s", qPrintable(cellName));
    return Cells[{row, column}];
}

// Returns a copy and adds nothing to the sheet. A bad name and an unwritten cell both give a
// default SheetCell.
SheetCell Sheet::Value(const QString& cellName) const {
    int row = 0, column = 0;
    if (!ParseCellAddress(cellName, row, column)) return {};
    return Cells.value({row, column});
}

// Takes 0-based positions and returns a full block of the requested size; unwritten cells give the
// formula of a default SheetCell and are not created.
QList<QStringList> Sheet::Formulas(int firstRow, int firstColumn, int rows, int columns) const {
    QList<QStringList> result;
    for (int r = firstRow; r < firstRow + rows; ++r) {
        QStringList line;
        for (int c = firstColumn; c < firstColumn + columns; ++c)
            line << Cells.value({r, c}).Formula;
        result << line;
    }
    return result;
}

std::shared_ptr<TextTable> Document::AddTable(const QString& name, const QList<QStringList>& texts) {
    auto table = std::make_shared<TextTable>();
    table->Name = name;
    table->Placed = true;
    for (const auto& line : texts) {
        QList<std::shared_ptr<TableCell>> row;
        for (const auto& text : line) {
            auto cell = std::make_shared<TableCell>();
            // Relies on a new cell's body already having a first paragraph. An empty text adds no
            // run, so that paragraph stays as it was.
            if (!text.isEmpty()) cell->Body->Paragraphs.first().append(Run{Run::TextRun, text, {}, {}});
            row << cell;
        }
        table->Rows << row;
    }
    Tables << table;
    // The table is anchored by a run in the last paragraph, then a fresh paragraph is opened so
    // that whatever is appended next comes after the table.
    Text.Paragraphs.last().append(Run{Run::TableRun, {}, {}, table});
    Text.Paragraphs.append(QList<Run>{});
    return table;
}

std::shared_ptr<FieldMaster> Document::AddUserField(const QString& name, const QString& content,
                                                    bool placeInText) {
    auto master = std::make_shared<FieldMaster>();
    master->Name = name;
    master->Content = content;
    // ToJson stores only masters with this flag, so it is what makes the field survive saving.
    master->InDocument = true;
    Masters << master;
    // With placeInText false the field is declared but appears nowhere in the text. FromJson needs
    // this, because the field runs come back with the stored paragraphs.
    if (placeInText) Text.Paragraphs.last().append(Run{Run::FieldRun, {}, master, {}});
    return master;
}

std::shared_ptr<GraphicObject> Document::AddGraphic(const QString& name, const QString& graphicURL,
                                                    const QString& hyperLinkName) {
    auto graphic = std::make_shared<GraphicObject>(GraphicObject{name, graphicURL, hyperLinkName});
    Graphics << graphic;
    return graphic;
}

std::shared_ptr<Sheet> Document::AddSheet(const QString& name) {
    auto sheet = std::make_shared<Sheet>();
    sheet->Name = name;
    Sheets << sheet;
    return sheet;
}

void Document::AddNamedRange(const QString& name, const QString& content) {
    NamedRanges << NamedRange{name, content};
}

std::shared_ptr<TextTable> Document::Table(const QString& name) const {
    // Disposed tables stay in the list but are passed over, so a live table can be found behind a
    // disposed one of the same name. The first live match wins.
    for (const auto& table : Tables)
        if (!table->Disposed && table->Name.compare(name, Qt::CaseInsensitive) == 0) return table;
    return {};
}

std::shared_ptr<FieldMaster> Document::Master(const QString& name) const {
    for (const auto& master : Masters)
        if (!master->Disposed && master->Name.compare(name, Qt::CaseInsensitive) == 0) return master;
    return {};
}

std::shared_ptr<GraphicObject> Document::Graphic(const QString& name) const {
    // Graphics and sheets are matched by exact case, while tables, masters and named ranges ignore
    // it.
    for (const auto& graphic : Graphics)
        if (graphic->Name == name) return graphic;
    return {};
}

std::shared_ptr<Sheet> Document::SheetNamed(const QString& name) const {
    for (const auto& sheet : Sheets)
        if (sheet->Name == name) return sheet;
    return {};
}

// Gives a null string for an unknown range.
QString Document::NamedRangeContent(const QString& name) const {
    for (const auto& range : NamedRanges)
        if (range.Name.compare(name, Qt::CaseInsensitive) == 0) return range.Content;
    return {};
}

QVariant Document::PageStyleValue(const QString& name) const {
    // A value set on the style wins over the list below. A property in neither place gives an
    // invalid QVariant.
    if (PageStyle.Has(name)) return PageStyle.Value(name);
    static const QList<std::pair<const char*, int>> defaults = {
        {"Width", 21000},     {"Height", 29700},      {"LeftMargin", 2000},  {"RightMargin", 2000},
        {"TopMargin", 2000},  {"BottomMargin", 2000}, {"ScaleToPagesX", 0},  {"ScaleToPagesY", 0},
        {"PageScale", 100},   {"HeaderIsOn", 0},      {"HeaderHeight", 750}, {"FooterIsOn", 0},
        {"FooterHeight", 750}};
    for (const auto& [property, value] : defaults)
        if (name.compare(QLatin1String(property), Qt::CaseInsensitive) == 0) return value;
    return {};
}

namespace {

// One list serves both IsLookProperty and LookValue, so a property added here is recognised and
// gets its default at the same time.
const QList<std::pair<const char*, QVariant>>& cellLookDefaults() {
    static const QList<std::pair<const char*, QVariant>> defaults = {
        {"CharHeight", 10.0}, {"CharWeight", 100.0}, {"CharFontName", QStringLiteral("Liberation Sans")},
        {"ParaIndent", 0},    {"ParaLeftMargin", 0}, {"ParaRightMargin", 0}};
    return defaults;
}

} // namespace

bool IsLookProperty(const QString& name) {
    const auto& defaults = cellLookDefaults();
    return std::any_of(defaults.begin(), defaults.end(), [&](const auto& property) {
        return name.compare(QLatin1String(property.first), Qt::CaseInsensitive) == 0;
    });
}

// A value set on the cell wins, then the shared default; a name that is not a look property and
// was not set gives an invalid QVariant.
QVariant LookValue(const SheetCell& cell, const QString& name) {
    if (cell.Look.Has(name)) return cell.Look.Value(name);
    for (const auto& [property, value] : cellLookDefaults())
        if (name.compare(QLatin1String(property), Qt::CaseInsensitive) == 0) return value;
    return {};
}

namespace {

// Each run becomes an object with a single key, and that key alone tells RunsFromJson the kind of
// run. An empty text run still has its "text" key and so is kept.
QJsonArray RunsToJson(const QList<QList<Run>>& paragraphs) {
    QJsonArray result;
    for (const auto& paragraph : paragraphs) {
        QJsonArray runs;
        for (const auto& run : paragraph) {
            switch (run.RunKind) {
            case Run::TextRun:
                runs.append(QJsonObject{{"text", run.String}});
                break;
            case Run::BreakRun:
                runs.append(QJsonObject{{"break", true}});
                break;
            case Run::FieldRun:
                runs.append(QJsonObject{{"field", run.Master->Name}});
                break;
            case Run::TableRun:
                runs.append(QJsonObject{{"table", run.Table->Name}});
                break;
            }
        }
        result.append(runs);
    }
    return result;
}

// Turns names back into pointers by asking the document, which must therefore already hold the
// masters and tables the runs mention.
QList<QList<Run>> RunsFromJson(const QJsonArray& array, const Document& document) {
    QList<QList<Run>> paragraphs;
    for (const auto& paragraphValue : array) {
        QList<Run> paragraph;
        for (const auto& runValue : paragraphValue.toArray()) {
            const auto run = runValue.toObject();
            if (run.contains("text")) {
                paragraph.append(Run{Run::TextRun, run["text"].toString(), {}, {}});
            } else if (run.contains("break")) {
                paragraph.append(Run{Run::BreakRun, {}, {}, {}});
            } else if (run.contains("field")) {
                // A name the document does not know drops the run and keeps the rest of the
                // paragraph. This happens to a field whose master was disposed before saving,
                // since ToJson leaves that master out.
                if (auto master = document.Master(run["field"].toString()))
                    paragraph.append(Run{Run::FieldRun, {}, master, {}});
            } else if (run.contains("table")) {
                if (auto table = document.Table(run["table"].toString()))
                    paragraph.append(Run{Run::TableRun, {}, {}, table});
            }
        }
        paragraphs << paragraph;
    }
    // There is always at least one paragraph, because AddTable and AddUserField append to the last
    // one.
    if (paragraphs.isEmpty()) paragraphs << QList<Run>{};
    return paragraphs;
}

QVariant FromJsonValue(const QJsonValue& value) {
    if (value.isDouble()) {
        const double number = value.toDouble();
        // JSON has one number type, so whole numbers that fit 32 bits come back as int: -1 returns
        // as int -1 and 10.5 stays a double. A double that held 10.0 also returns as an int.
        if (number == static_cast<double>(static_cast<qint32>(number))) return static_cast<int>(number);
        return number;
    }
    return value.toVariant();
}

} // namespace

// Writes only what is live and part of the document: disposed masters and tables, and those never
// placed, are skipped. The page style and the look of sheet cells are not written.
QByteArray Document::ToJson() const {
    QJsonObject root{{"format", kFormatMark}, {"factory", Factory},         {"filter", Filter},
                     {"title", Title},        {"description", Description}, {"language", Language}};
    QJsonArray masters;
    for (const auto& master : Masters)
        if (!master->Disposed && master->InDocument)
            masters.append(QJsonObject{{"name", master->Name},
                                       {"content", master->Content},
                                       {"expression", master->IsExpression},
                                       {"value", master->Value}});
    root["masters"] = masters;
    QJsonArray tables;
    for (const auto& table : Tables) {
        if (table->Disposed || !table->Placed) continue;
        QJsonArray rows;
        for (const auto& row : table->Rows) {
            QJsonArray cells;
            for (const auto& cell : row) {
                QJsonObject properties;
                for (const auto& name : cell->Properties.Names())
                    properties[name] = QJsonValue::fromVariant(cell->Properties.Value(name));
                cells.append(
                    QJsonObject{{"text", RunsToJson(cell->Body->Paragraphs)}, {"properties", properties}});
            }
            rows.append(cells);
        }
        tables.append(QJsonObject{{"name", table->Name}, {"rows", rows}});
    }
    root["tables"] = tables;
    root["text"] = RunsToJson(Text.Paragraphs);
    QJsonArray graphics;
    for (const auto& graphic : Graphics)
        graphics.append(QJsonObject{{"name", graphic->Name},
                                    {"graphicURL", graphic->GraphicURL},
                                    {"hyperLinkName", graphic->HyperLinkName}});
    root["graphics"] = graphics;
    QJsonArray sheets;
    for (const auto& sheet : Sheets) {
        QJsonArray cells;
        // The key is the pair of 0-based row and column, in that order; FromJson rebuilds it the
        // same way.
        for (auto it = sheet->Cells.cbegin(); it != sheet->Cells.cend(); ++it)
            cells.append(QJsonObject{{"row", it.key().first},
                                     {"column", it.key().second},
                                     {"formula", it->Formula},
                                     {"annotation", it->Annotation},
                                     {"backColor", it->BackColor}});
        sheets.append(QJsonObject{{"name", sheet->Name}, {"cells", cells}});
    }
    root["sheets"] = sheets;
    QJsonArray ranges;
    for (const auto& range : NamedRanges)
        ranges.append(QJsonObject{{"name", range.Name}, {"content", range.Content}});
    root["namedRanges"] = ranges;
    return QJsonDocument(root).toJson();
}

std::shared_ptr<Document> Document::FromJson(const QByteArray& bytes) {
    const auto json = QJsonDocument::fromJson(bytes);
    // Bytes that are not a JSON object, or that lack the format mark, give a null pointer. Past
    // this point nothing is refused: a missing key reads as an empty string, zero or false.
    if (!json.isObject() || json.object()["format"].toString() != kFormatMark) return {};
    const auto root = json.object();
    auto document = std::make_shared<Document>();
    document->Factory = root["factory"].toString();
    document->Filter = root["filter"].toString();
    document->Title = root["title"].toString();
    document->Description = root["description"].toString();
    document->Language = root["language"].toString();
    for (const auto& value : root["masters"].toArray()) {
        const auto master = value.toObject();
        const auto added =
            document->AddUserField(master["name"].toString(), master["content"].toString(), false);
        // AddUserField takes only the name and content, so the other two stored members are filled
        // in through the pointer it returns.
        added->IsExpression = master["expression"].toBool();
        added->Value = master["value"].toDouble();
    }
    for (const auto& value : root["tables"].toArray()) {
        const auto object = value.toObject();
        // Built by hand, not through AddTable, which would also put a table run into the body text
        // and accepts only plain cell texts, without runs or properties.
        auto table = std::make_shared<TextTable>();
        table->Name = object["name"].toString();
        table->Placed = true;
        for (const auto& rowValue : object["rows"].toArray()) {
            QList<std::shared_ptr<TableCell>> row;
            for (const auto& cellValue : rowValue.toArray()) {
                const auto cellObject = cellValue.toObject();
                auto cell = std::make_shared<TableCell>();
                // The table joins the document only after its last row, so a table run inside a
                // cell can find only tables listed earlier.
                cell->Body->Paragraphs = RunsFromJson(cellObject["text"].toArray(), *document);
                const auto properties = cellObject["properties"].toObject();
                // The new cell already has its default properties; stored values replace them by
                // name, and others are added.
                for (auto it = properties.begin(); it != properties.end(); ++it)
                    cell->Properties.Set(it.key(), FromJsonValue(it.value()));
                row << cell;
            }
            table->Rows << row;
        }
        document->Tables << table;
    }
    // Replaces the paragraphs the new document started with. It must follow the two loops above,
    // or field and table runs would find no match and be dropped.
    document->Text.Paragraphs = RunsFromJson(root["text"].toArray(), *document);
    for (const auto& value : root["graphics"].toArray()) {
        const auto graphic = value.toObject();
        document->AddGraphic(graphic["name"].toString(), graphic["graphicURL"].toString(),
                             graphic["hyperLinkName"].toString());
    }
    for (const auto& value : root["sheets"].toArray()) {
        const auto object = value.toObject();
        auto sheet = document->AddSheet(object["name"].toString());
        for (const auto& cellValue : object["cells"].toArray()) {
            const auto cell = cellValue.toObject();
            sheet->Cells[{cell["row"].toInt(), cell["column"].toInt()}] = SheetCell{
                cell["formula"].toString(), cell["annotation"].toString(), cell["backColor"].toInt(), {}};
        }
    }
    for (const auto& value : root["namedRanges"].toArray()) {
        const auto range = value.toObject();
        document->AddNamedRange(range["name"].toString(), range["content"].toString());
    }
    return document;
}

} // namespace OfficeFake
