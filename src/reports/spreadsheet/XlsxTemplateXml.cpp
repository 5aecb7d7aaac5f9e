/*
 * Wraps libxml2's C tree in Qt types, so that callers deal in QString and QByteArray. Parse turns
 * a part's bytes into a document owned by a TDoc, and Save turns a document back into UTF-8 bytes.
 * In between, the lookups hand out bare node pointers that belong to the document and must not
 * outlive it. The strings libxml2 allocates are copied and freed within the function that asked
 * for them.
 */
#include "reports/spreadsheet/XlsxTemplateXml.h"

#include "platform/SysUtils.h"
#include "reports/spreadsheet/XlsxTemplatePackage.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

namespace XlsxTemplateXml {

namespace {

const xmlChar* xml(const char* text) {
    return reinterpret_cast<const xmlChar*>(text);
}

QString fromXml(const xmlChar* text) {
    return text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString();
}

// libxml2 ends its messages with a line break, hence the trimming.
[[noreturn]] void refuse(const QString& partName, const QString& reason) {
    throw EXlsxTemplateError(
        Format(QStringLiteral("The workbook part \"%s\" cannot be read: %s"), {partName, reason.trimmed()}));
}

} // namespace

TDoc Parse(const QByteArray& data, const QString& partName) {
    // This byte search works where the encoding keeps ASCII bytes, and stops the part before the
    // parser sees it. In UTF-16 the letters lie two bytes apart, so the subset check after parsing
    // catches that case.
    if (data.contains("<!DOCTYPE")) refuse(partName, QStringLiteral("it declares a document type"));
    constexpr int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    // The last error outlives the call that raised it; without the reset a failure could be
    // reported with an older message.
    xmlResetLastError();
    TDoc doc(xmlReadMemory(data.constData(), int(data.size()), nullptr, nullptr, options));
    if (!doc) {
        const xmlError* error = xmlGetLastError();
        refuse(partName, error && error->message ? QString::fromUtf8(error->message) : QStringLiteral("?"));
    }
    if (doc->intSubset || doc->extSubset || !xmlDocGetRootElement(doc.get()))
        refuse(partName, QStringLiteral("it declares a document type"));
    return doc;
}

// libxml2 allocates the buffer, so it is copied and released with xmlFree. If the dump yields
// nothing, the result is an empty array.
QByteArray Save(xmlDoc* doc) {
    xmlChar* buffer = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(doc, &buffer, &size, "UTF-8");
    QByteArray saved(reinterpret_cast<const char*>(buffer), size);
    xmlFree(buffer);
    return saved;
}

// libxml2 keeps the prefix apart from the name, so "row" matches both <row> and <x:row>. A null
// node is no match.
bool Is(const xmlNode* node, const char* localName) {
    return node && node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, xml(localName));
}

// The list is a snapshot: a caller may add or remove siblings while going through it.
QList<xmlNode*> Children(xmlNode* node, const char* localName) {
    QList<xmlNode*> children;
    for (xmlNode* child = node ? node->children : nullptr; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE && (!localName || Is(child, localName))) children.append(child);
    return children;
}

xmlNode* Child(xmlNode* node, const char* localName) {
    for (xmlNode* child = node ? node->children : nullptr; child; child = child->next)
        if (Is(child, localName)) return child;
    return nullptr;
}

// Searches depth first in document order: a match deep inside the first child wins over a second
// child that matches directly. The starting node itself is not tested.
xmlNode* Find(xmlNode* node, const char* localName) {
    for (xmlNode* child = node ? node->children : nullptr; child; child = child->next) {
        if (Is(child, localName)) return child;
        if (xmlNode* found = Find(child, localName)) return found;
    }
    return nullptr;
}

bool HasAttr(const xmlNode* node, const char* name) {
    return xmlHasProp(node, xml(name)) != nullptr;
}

// A missing attribute and an empty one both give empty text; HasAttr tells them apart.
QString Attr(const xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, xml(name));
    QString text = fromXml(value);
    xmlFree(value);
    return text;
}

QString NsAttr(const xmlNode* node, const char* name, const char* href) {
    xmlChar* value = xmlGetNsProp(node, xml(name), xml(href));
    QString text = fromXml(value);
    xmlFree(value);
    return text;
}

void SetAttr(xmlNode* node, const char* name, const QString& value) {
    xmlSetProp(node, xml(name), xml(value.toUtf8().constData()));
}

void RemoveAttr(xmlNode* node, const char* name) {
    if (xmlAttr* attr = xmlHasProp(node, xml(name))) xmlRemoveProp(attr);
}

QString Text(const xmlNode* node) {
    xmlChar* content = xmlNodeGetContent(node);
    QString text = fromXml(content);
    xmlFree(content);
    return text;
}

// xmlNodeSetContent reads entity references in what it is given, so "A&B" must go in as "A&amp;B".
// The former content of the node is replaced.
void SetText(xmlNode* node, const QString& text) {
    xmlChar* escaped = xmlEncodeSpecialChars(node->doc, xml(XmlSafe(text).toUtf8().constData()));
    xmlNodeSetContent(node, escaped);
    xmlFree(escaped);
}

// xmlNewTextChild escapes the text itself, so unlike in SetText it goes in unescaped.
xmlNode* AddChild(xmlNode* parent, const char* localName, const QString* text) {
    if (!text) return xmlNewChild(parent, parent->ns, xml(localName), nullptr);
    return xmlNewTextChild(parent, parent->ns, xml(localName), xml(XmlSafe(*text).toUtf8().constData()));
}

// Frees the whole subtree: pointers to the node or to anything below it are invalid afterwards.
void Remove(xmlNode* node) {
    xmlUnlinkNode(node);
    xmlFreeNode(node);
}

QString XmlSafe(const QString& text) {
    QString safe;
    safe.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') continue;
        if (c.unicode() == 0xFFFE || c.unicode() == 0xFFFF) continue;
        // a lone half of a surrogate pair is no character either
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            safe += c;
            safe += text[++i];
            continue;
        }
        // Only unpaired halves get here, since a full pair such as D83D DE00 was copied whole
        // above.
        if (c.isSurrogate()) continue;
        safe += c;
    }
    return safe;
}

} // namespace XlsxTemplateXml
