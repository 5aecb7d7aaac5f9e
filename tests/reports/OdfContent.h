#pragma once

// What an office package (.odt, .ods, .odp) holds, read back from its content.xml and meta.xml: the
// body's text, user fields, text tables, sheet cells, named ranges, comments and the title. A test
// that checks a document the suite wrote opens it here, so the check does not trust the suite again.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zip.h>

#include <functional>
#include <memory>
#include <optional>

namespace OdfContent {

namespace Ns {
inline constexpr const char* Office = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
inline constexpr const char* Text = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
inline constexpr const char* Table = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
inline constexpr const char* Dc = "http://purl.org/dc/elements/1.1/";
} // namespace Ns

// One member of the zip package; empty when the package or the member cannot be read.
inline QByteArray ReadMember(const QString& package, const char* member) {
    int error = 0;
    zip_t* archive = zip_open(package.toLocal8Bit().constData(), ZIP_RDONLY, &error);
    if (!archive) return {};
    QByteArray data;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive, member, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) {
        if (zip_file_t* file = zip_fopen(archive, member, 0)) {
            data.resize(static_cast<qsizetype>(stat.size));
            const zip_int64_t read = zip_fread(file, data.data(), stat.size);
            if (read != static_cast<zip_int64_t>(stat.size)) data.clear();
            zip_fclose(file);
        }
    }
    zip_close(archive);
    return data;
}

inline bool Is(const xmlNode* node, const char* ns, const char* name) {
    return node && node->type == XML_ELEMENT_NODE && node->ns && node->ns->href &&
           xmlStrEqual(node->ns->href, BAD_CAST ns) && xmlStrEqual(node->name, BAD_CAST name);
}

inline QString Attribute(const xmlNode* node, const char* ns, const char* name) {
    xmlChar* value = xmlGetNsProp(node, BAD_CAST name, BAD_CAST ns);
    if (!value) return {};
    QString text = QString::fromUtf8(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

// Every element below node (node itself included), in document order.
inline void Walk(xmlNode* node, const std::function<void(xmlNode*)>& visit) {
    for (xmlNode* n = node; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        visit(n);
        Walk(n->children, visit);
    }
}

inline xmlNode* Find(xmlNode* from, const std::function<bool(xmlNode*)>& match) {
    xmlNode* found = nullptr;
    Walk(from, [&](xmlNode* n) {
        if (!found && match(n)) found = n;
    });
    return found;
}

// The text of one paragraph as a reader sees it: spaces (text:s), tabs and line breaks spelled out,
// comments and their authors left out.
inline void AppendInline(const xmlNode* node, QString& out) {
    for (const xmlNode* n = node; n; n = n->next) {
        if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
            out += QString::fromUtf8(reinterpret_cast<const char*>(n->content));
        } else if (Is(n, Ns::Text, "s")) {
            const QString c = Attribute(n, Ns::Text, "c");
            out += QString(c.isEmpty() ? 1 : c.toInt(), u' ');
        } else if (Is(n, Ns::Text, "tab")) {
            out += u'\t';
        } else if (Is(n, Ns::Text, "line-break")) {
            out += u'\n';
        } else if (Is(n, Ns::Office, "annotation") || Is(n, Ns::Office, "annotation-end")) {
            continue;
        } else if (n->type == XML_ELEMENT_NODE) {
            AppendInline(n->children, out);
        }
    }
}

// The paragraphs (text:p, text:h) under node, joined with "\n"; nested tables and comments are
// skipped unless asked for.
inline QStringList Paragraphs(xmlNode* node, bool intoTables) {
    QStringList paragraphs;
    for (xmlNode* n = node; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        if (Is(n, Ns::Text, "p") || Is(n, Ns::Text, "h")) {
            QString text;
            AppendInline(n->children, text);
            paragraphs.append(text);
        } else if (Is(n, Ns::Office, "annotation") || Is(n, Ns::Text, "user-field-decls") ||
                   Is(n, Ns::Text, "sequence-decls") || Is(n, Ns::Text, "variable-decls") ||
                   Is(n, Ns::Table, "named-expressions")) {
            continue;
        } else if (!intoTables && Is(n, Ns::Table, "table")) {
            continue;
        } else {
            paragraphs += Paragraphs(n->children, intoTables);
        }
    }
    return paragraphs;
}

inline QString CellText(xmlNode* cell) {
    return Paragraphs(cell->children, true).join(u'\n');
}

class TOdfContent {
public:
    explicit TOdfContent(const QString& package)
        : Content(Parse(ReadMember(package, "content.xml"))), Meta(Parse(ReadMember(package, "meta.xml"))) {}

    // False when the file is no office package with a readable content.xml.
    bool IsValid() const { return Content != nullptr; }

    // The document body's paragraphs, joined with "\n" (a line break inside one reads "\n" too);
    // the paragraphs of tables and comments are not part of it.
    QString BodyText() const {
        xmlNode* body = Find(Root(), [](xmlNode* n) { return Is(n, Ns::Office, "body"); });
        if (!body) return {};
        return Paragraphs(body->children, false).join(u'\n');
    }

    // The value of the user field declared with that name; nullopt when none is declared.
    std::optional<QString> UserField(const QString& name) const {
        xmlNode* decl = Find(Root(), [&](xmlNode* n) {
            return Is(n, Ns::Text, "user-field-decl") && Attribute(n, Ns::Text, "name") == name;
        });
        if (!decl) return std::nullopt;
        for (const char* attribute : {"string-value", "value", "date-value", "time-value", "boolean-value"}) {
            const QString value = Attribute(decl, Ns::Office, attribute);
            if (!value.isNull()) return value;
        }
        return QString();
    }

    QStringList TableNames() const {
        QStringList names;
        Walk(Root(), [&](xmlNode* n) {
            if (Is(n, Ns::Table, "table")) names.append(Attribute(n, Ns::Table, "name"));
        });
        return names;
    }

    // A text table (or a sheet) by its name, as rows of cell texts, header rows included; repeated
    // rows and cells stay folded (a sheet's empty tail would be a million rows).
    QList<QStringList> Table(const QString& name) const {
        QList<QStringList> rows;
        xmlNode* table = FindTable(name);
        if (!table) return rows;
        ForEachRow(table->children, [&](xmlNode* row, int) {
            QStringList cells;
            for (xmlNode* c = row->children; c; c = c->next)
                if (Is(c, Ns::Table, "table-cell") || Is(c, Ns::Table, "covered-table-cell"))
                    cells.append(CellText(c));
            rows.append(cells);
        });
        return rows;
    }

    // The text shown in a sheet's cell, counting 0-based columns and rows as the suite does, repeats
    // unfolded; empty outside the written area.
    QString Cell(const QString& sheet, int column, int row) const {
        xmlNode* table = FindTable(sheet);
        if (!table) return {};
        QString text;
        int rowIndex = 0;
        ForEachRow(table->children, [&](xmlNode* r, int) {
            const int rowRepeat = Repeat(r, "number-rows-repeated");
            if (row >= rowIndex && row < rowIndex + rowRepeat) {
                int columnIndex = 0;
                for (xmlNode* c = r->children; c; c = c->next) {
                    if (!Is(c, Ns::Table, "table-cell") && !Is(c, Ns::Table, "covered-table-cell")) continue;
                    const int columnRepeat = Repeat(c, "number-columns-repeated");
                    if (column >= columnIndex && column < columnIndex + columnRepeat) {
                        text = CellText(c);
                        break;
                    }
                    columnIndex += columnRepeat;
                }
            }
            rowIndex += rowRepeat;
        });
        return text;
    }

    // The cell text at a cell name ("B3") of a sheet.
    QString Cell(const QString& sheet, const QString& cellName) const {
        int column = 0;
        qsizetype i = 0;
        for (; i < cellName.size() && cellName[i].isLetter(); ++i)
            column = column * 26 + (cellName[i].toUpper().unicode() - 'A' + 1);
        const int row = cellName.mid(i).toInt();
        return Cell(sheet, column - 1, row - 1);
    }

    // The address a named range stands for ("$Sheet1.$A$1:$C$4"), or the expression a named
    // expression holds; nullopt when the document names neither.
    std::optional<QString> NamedRange(const QString& name) const {
        std::optional<QString> found;
        Walk(Root(), [&](xmlNode* n) {
            if (found || Attribute(n, Ns::Table, "name") != name) return;
            if (Is(n, Ns::Table, "named-range"))
                found = Attribute(n, Ns::Table, "cell-range-address");
            else if (Is(n, Ns::Table, "named-expression"))
                found = Attribute(n, Ns::Table, "expression");
        });
        return found;
    }

    // The texts of every comment, in document order, without their authors and dates.
    QStringList Annotations() const {
        QStringList texts;
        Walk(Root(), [&](xmlNode* n) {
            if (Is(n, Ns::Office, "annotation")) texts.append(Paragraphs(n->children, true).join(u'\n'));
        });
        return texts;
    }

    // dc:title of meta.xml; empty without one.
    QString Title() const {
        if (!Meta) return {};
        xmlNode* title =
            Find(xmlDocGetRootElement(Meta.get()), [](xmlNode* n) { return Is(n, Ns::Dc, "title"); });
        if (!title) return {};
        QString text;
        AppendInline(title->children, text);
        return text;
    }

private:
    struct TDocFree {
        void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
    };
    using TDoc = std::unique_ptr<xmlDoc, TDocFree>;

    static TDoc Parse(const QByteArray& xml) {
        if (xml.isEmpty()) return nullptr;
        return TDoc(xmlReadMemory(xml.constData(), static_cast<int>(xml.size()), "content.xml", nullptr,
                                  XML_PARSE_NONET));
    }

    xmlNode* Root() const { return Content ? xmlDocGetRootElement(Content.get()) : nullptr; }

    xmlNode* FindTable(const QString& name) const {
        return Find(Root(), [&](xmlNode* n) {
            return Is(n, Ns::Table, "table") && Attribute(n, Ns::Table, "name") == name;
        });
    }

    static int Repeat(xmlNode* node, const char* attribute) {
        const int n = Attribute(node, Ns::Table, attribute).toInt();
        return n > 0 ? n : 1;
    }

    // The rows of a table, in header-rows, row-groups and rows containers alike, but not those of a
    // table nested in a cell.
    static void ForEachRow(xmlNode* node, const std::function<void(xmlNode*, int)>& visit) {
        for (xmlNode* n = node; n; n = n->next) {
            if (Is(n, Ns::Table, "table-row"))
                visit(n, 0);
            else if (Is(n, Ns::Table, "table-header-rows") || Is(n, Ns::Table, "table-rows") ||
                     Is(n, Ns::Table, "table-row-group"))
                ForEachRow(n->children, visit);
        }
    }

    TDoc Content;
    TDoc Meta;
};

// A named range's address as the sheet, its first cell's name and its last row: "$Tabellino.$D$2" or
// "$Tabellino.$A$16:.$W$20" (last row 20; 0 for a single cell).
struct TAddress {
    QString Sheet, Cell;
    int LastRow = 0;
};
inline TAddress Address(const QString& content) {
    TAddress result;
    const QString first = content.section(u':', 0, 0);
    result.Sheet = first.section(u'.', 0, 0).remove(u'$');
    result.Cell = first.section(u'.', 1).remove(u'$');
    const QString last = content.section(u':', 1).remove(u'$');
    result.LastRow = last.mid(last.lastIndexOf(QRegularExpression(QStringLiteral("[A-Z]"))) + 1).toInt();
    return result;
}

// The 1-based row of a cell name ("C7" gives 7).
inline int RowOf(const QString& cellName) {
    return cellName.mid(cellName.indexOf(QRegularExpression(QStringLiteral("\\d")))).toInt();
}

// The 0-based column of a cell name ("C7" gives 2).
inline int ColumnOf(const QString& cellName) {
    int column = 0;
    for (qsizetype i = 0; i < cellName.size() && cellName[i].isLetter(); ++i)
        column = column * 26 + (cellName[i].toUpper().unicode() - 'A' + 1);
    return column - 1;
}

} // namespace OdfContent
