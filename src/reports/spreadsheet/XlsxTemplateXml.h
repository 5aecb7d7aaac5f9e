#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <libxml/tree.h>

#include <memory>

// The few libxml2 services the template engine needs over the XML parts of a workbook.
namespace XlsxTemplateXml {

struct TDocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using TDoc = std::unique_ptr<xmlDoc, TDocFree>;

// The part parsed. A part comes from the user's disk: a document type declaration is refused (no
// entity of any kind is expanded or loaded) and nothing is fetched from the network. Raises
// EXlsxTemplateError naming the part.
TDoc Parse(const QByteArray& data, const QString& partName);
QByteArray Save(xmlDoc* doc);

bool Is(const xmlNode* node, const char* localName);
// The element children of the node, or those of one local name.
QList<xmlNode*> Children(xmlNode* node, const char* localName = nullptr);
xmlNode* Child(xmlNode* node, const char* localName);
// The first element of the local name at any depth below the node.
xmlNode* Find(xmlNode* node, const char* localName);

bool HasAttr(const xmlNode* node, const char* name);
QString Attr(const xmlNode* node, const char* name);
// An attribute in a namespace (relationship ids).
QString NsAttr(const xmlNode* node, const char* name, const char* href);
void SetAttr(xmlNode* node, const char* name, const QString& value);
void RemoveAttr(xmlNode* node, const char* name);

QString Text(const xmlNode* node);
void SetText(xmlNode* node, const QString& text);
// A new element child in the parent's namespace, with text when it is not null.
xmlNode* AddChild(xmlNode* parent, const char* localName, const QString* text = nullptr);
void Remove(xmlNode* node);

// The text without the characters XML 1.0 cannot hold (control characters but tab and line ends).
QString XmlSafe(const QString& text);

} // namespace XlsxTemplateXml
