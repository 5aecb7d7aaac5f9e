#include "reports/spreadsheet/XlsxTemplate.h"

#include "reports/spreadsheet/XlsxTemplateSheet.h"
#include "reports/spreadsheet/XlsxTemplateXml.h"

#include "platform/SysUtils.h"

#include <QDateTime>
#include <QSet>

#include <memory>
#include <vector>

using namespace XlsxTemplateXml;
using XlsxTemplatePackage::TPart;

namespace XlsxTemplate {

namespace {

const char* const kRelationshipsNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// A relationship's target as a part name: relative to the folder of the part that holds it.
QString partName(const QString& target, const QString& folder) {
    if (target.startsWith(u'/')) return target.mid(1);
    QStringList steps = folder.split(u'/', Qt::SkipEmptyParts);
    for (const QString& step : target.split(u'/', Qt::SkipEmptyParts)) {
        if (step == u"..") {
            if (!steps.isEmpty()) steps.removeLast();
        } else if (step != u".") {
            steps.append(step);
        }
    }
    return steps.join(u'/');
}

struct TRelationship {
    QString Id;
    QString Type;
    QString Part;
};

QList<TRelationship> relationships(const TPart* rels) {
    QList<TRelationship> list;
    if (!rels) return list;
    const TDoc doc = Parse(rels->Data, rels->Name);
    for (xmlNode* relationship : Children(xmlDocGetRootElement(doc.get()), "Relationship")) {
        if (Attr(relationship, "TargetMode") == u"External") continue;
        list.append({Attr(relationship, "Id"), Attr(relationship, "Type"),
                     partName(Attr(relationship, "Target"), QStringLiteral("xl"))});
    }
    return list;
}

QStringList sharedStrings(const TPart* part) {
    QStringList texts;
    if (!part) return texts;
    const TDoc doc = Parse(part->Data, part->Name);
    for (xmlNode* item : Children(xmlDocGetRootElement(doc.get()), "si")) {
        QString text;
        // a rich text's runs hold its pieces; phonetic hints are no part of it
        for (xmlNode* child : Children(item)) {
            if (Is(child, "t")) text += Text(child);
            if (Is(child, "r")) text += Text(Child(child, "t"));
        }
        texts.append(text);
    }
    return texts;
}

// Every cell that held a tag now holds its value: the shared texts with tags are no one's any more.
// They are emptied (not removed, which would renumber the others) so that no tag is left behind.
void blankTaggedTexts(TPart& part) {
    const TDoc doc = Parse(part.Data, part.Name);
    const QString empty;
    for (xmlNode* item : Children(xmlDocGetRootElement(doc.get()), "si")) {
        if (!Text(item).contains(QStringLiteral("<#"))) continue;
        for (xmlNode* child : Children(item))
            Remove(child);
        AddChild(item, "t", &empty);
    }
    part.Data = Save(doc.get());
}

// The calculation chain lists the formula cells in the order last computed; the cells have moved,
// so the chain goes, with its relationship and its content type.
void dropCalcChain(QList<TPart>& parts, TPart* workbookRels, const QList<TRelationship>& rels) {
    for (const TRelationship& rel : rels) {
        if (!rel.Type.endsWith(QStringLiteral("/calcChain"))) continue;
        const TDoc doc = Parse(workbookRels->Data, workbookRels->Name);
        for (xmlNode* relationship : Children(xmlDocGetRootElement(doc.get()), "Relationship"))
            if (Attr(relationship, "Id") == rel.Id) Remove(relationship);
        workbookRels->Data = Save(doc.get());
        if (TPart* types = XlsxTemplatePackage::Find(parts, QStringLiteral("[Content_Types].xml"))) {
            const TDoc typesDoc = Parse(types->Data, types->Name);
            for (xmlNode* override : Children(xmlDocGetRootElement(typesDoc.get()), "Override"))
                if (Attr(override, "PartName").compare(u'/' + rel.Part, Qt::CaseInsensitive) == 0)
                    Remove(override);
            types->Data = Save(typesDoc.get());
        }
        // last: taking a part out moves the parts after it, and workbookRels may be one of them
        parts.removeIf(
            [&](const TPart& part) { return part.Name.compare(rel.Part, Qt::CaseInsensitive) == 0; });
        return;
    }
}

// The workbook's names follow the rows, and the workbook is computed afresh when it opens.
void fillWorkbook(TPart& workbook, const XlsxTemplateRefs::TSheetMaps& maps) {
    const TDoc doc = Parse(workbook.Data, workbook.Name);
    xmlNode* root = xmlDocGetRootElement(doc.get());
    xmlNode* names = Child(root, "definedNames");
    for (xmlNode* name : Children(names, "definedName"))
        SetText(name, XlsxTemplateRefs::MoveFormula(Text(name), {}, maps));
    xmlNode* calc = Child(root, "calcPr");
    if (!calc) {
        // its place is after the last of these that the workbook has
        xmlNode* after = nullptr;
        for (const char* before : {"sheets", "functionGroups", "externalReferences", "definedNames"})
            if (xmlNode* node = Child(root, before)) after = node;
        calc = xmlNewNode(root->ns, reinterpret_cast<const xmlChar*>("calcPr"));
        if (after)
            xmlAddNextSibling(after, calc);
        else
            xmlAddChild(root, calc);
    }
    SetAttr(calc, "fullCalcOnLoad", QStringLiteral("1"));
    workbook.Data = Save(doc.get());
}

} // namespace

TValue::TValue(const QVariant& value) : Value(value) {
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        Text = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        break;
    case QMetaType::QDate:
        Text = value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        break;
    case QMetaType::QTime:
        Text = value.toTime().toString(QStringLiteral("hh:mm:ss"));
        break;
    default:
        Text = value.toString();
    }
}

void TTemplate::AddTable(const QString& name, const TTable& table) {
    m_tables.insert(name.toLower(), table);
}

const TTable* TTemplate::Table(const QString& name) const {
    const auto found = m_tables.constFind(name.toLower());
    return found == m_tables.constEnd() ? nullptr : &*found;
}

QByteArray TTemplate::Run(const QByteArray& templateZip, const QString& source) const {
    QList<TPart> parts = XlsxTemplatePackage::Read(templateZip, source);
    Fill(parts);
    return XlsxTemplatePackage::Write(parts);
}

void TTemplate::Fill(QList<TPart>& parts) const {
    TPart* workbook = XlsxTemplatePackage::Find(parts, QStringLiteral("xl/workbook.xml"));
    TPart* workbookRels = XlsxTemplatePackage::Find(parts, QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (!workbook || !workbookRels)
        throw EXlsxTemplateError(QStringLiteral("The template is not a workbook: it has no xl/workbook.xml"));
    const QList<TRelationship> rels = relationships(workbookRels);

    QStringList texts;
    TPart* textsPart = nullptr;
    XlsxTemplateHeights::TStyles styles;
    for (const TRelationship& rel : rels) {
        if (rel.Type.endsWith(QStringLiteral("/sharedStrings"))) {
            textsPart = XlsxTemplatePackage::Find(parts, rel.Part);
            texts = sharedStrings(textsPart);
        }
        if (rel.Type.endsWith(QStringLiteral("/styles")))
            styles = XlsxTemplateHeights::TStyles(XlsxTemplatePackage::Find(parts, rel.Part));
    }

    // every sheet is read before any is filled: a formula may refer to rows of another sheet
    std::vector<std::unique_ptr<XlsxTemplateSheet::TSheet>> sheets;
    {
        const TDoc doc = Parse(workbook->Data, workbook->Name);
        // a part named again (by a second sheet or a repeated relationship) would be read and filled once
        // more for every mention: a few bytes of the workbook would each cost a whole sheet
        QSet<const TPart*> sheetParts;
        for (xmlNode* sheet : Children(Child(xmlDocGetRootElement(doc.get()), "sheets"), "sheet")) {
            const QString id = NsAttr(sheet, "id", kRelationshipsNs);
            for (const TRelationship& rel : rels) {
                if (rel.Id != id || !rel.Type.endsWith(QStringLiteral("/worksheet"))) continue;
                TPart* part = XlsxTemplatePackage::Find(parts, rel.Part);
                if (!part)
                    throw EXlsxTemplateError(QStringLiteral("The template lacks the sheet part ") + rel.Part);
                if (sheetParts.contains(part))
                    throw EXlsxTemplateError(
                        Format(QStringLiteral("The sheet part %s serves more than one sheet"), {rel.Part}));
                sheetParts.insert(part);
                sheets.push_back(
                    std::make_unique<XlsxTemplateSheet::TSheet>(Attr(sheet, "name"), *part, texts, *this));
            }
        }
    }
    const XlsxTemplateRefs::TSheetMaps maps =
        [&sheets](const QString& name) -> const XlsxTemplateRefs::TRowMap* {
        for (const auto& sheet : sheets)
            if (sheet->Name().compare(name, Qt::CaseInsensitive) == 0) return &sheet->RowMap();
        return nullptr;
    };
    for (const auto& sheet : sheets)
        sheet->Fill(maps, styles);
    styles.Write();
    if (textsPart) blankTaggedTexts(*textsPart);
    fillWorkbook(*workbook, maps);
    dropCalcChain(parts, workbookRels, rels);
}

} // namespace XlsxTemplate
