/*
 * Holds the column definitions of a dataset, which can nest: a definition may own a further list
 * describing its own columns. Copying or comparing a list therefore goes down through the nested
 * lists. Lookups by name all go through IndexOf, and Add uses it to keep names unique.
 */
#include "platform/db/FieldDefs.h"

#include "platform/Exceptions.h"

TFieldDef::TFieldDef(const QString& name, TFieldType dataType, int size, bool required)
    : Name(name), DataType(dataType), Size(size), Required(required) {}

// Defined here because destroying the unique_ptr needs the complete TFieldDefs, which the header
// only has declared ahead of TFieldDef.
TFieldDef::~TFieldDef() = default;

TFieldDef::TFieldDef(const TFieldDef& other)
    : Name(other.Name), DataType(other.DataType), Size(other.Size), Precision(other.Precision),
      Required(other.Required), Attributes(other.Attributes),
      m_childDefs(other.m_childDefs ? std::make_unique<TFieldDefs>(*other.m_childDefs) : nullptr) {}

TFieldDef& TFieldDef::operator=(const TFieldDef& other) {
    if (this != &other) {
        // The full copy comes first, so the source may be a definition inside this one's own child
        // list, which the last assignment destroys.
        TFieldDef copy(other);
        Name = copy.Name;
        DataType = copy.DataType;
        Size = copy.Size;
        Precision = copy.Precision;
        Required = copy.Required;
        Attributes = copy.Attributes;
        m_childDefs = std::move(copy.m_childDefs);
    }
    return *this;
}

TFieldDefs& TFieldDef::ChildDefs() {
    if (!m_childDefs) m_childDefs = std::make_unique<TFieldDefs>();
    return *m_childDefs;
}

bool TFieldDef::HasChildDefs() const {
    return m_childDefs && m_childDefs->Count() > 0;
}

TFieldDef& TFieldDefs::Add(const QString& name, TFieldType dataType, int size, bool required) {
    if (IndexOf(name) >= 0) throw EDatabaseError(QStringLiteral("Duplicate field name '%1'").arg(name));
    // Growing the vector may move its items, so a reference returned by an earlier Add does not
    // outlast the next one.
    m_items.emplace_back(name, dataType, size, required);
    return m_items.back();
}

int TFieldDefs::IndexOf(const QString& name) const {
    for (size_t i = 0; i < m_items.size(); ++i)
        if (QString::compare(m_items[i].Name, name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

const TFieldDef* TFieldDefs::Find(const QString& name) const {
    const int i = IndexOf(name);
    return i < 0 ? nullptr : &m_items[size_t(i)];
}

bool TFieldDefs::operator==(const TFieldDefs& other) const {
    if (m_items.size() != other.m_items.size()) return false;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const TFieldDef& a = m_items[i];
        const TFieldDef& b = other.m_items[i];
        if (a.Name != b.Name || a.DataType != b.DataType || a.Size != b.Size || a.Precision != b.Precision ||
            a.Required != b.Required)
            return false;
        // A child list created but left empty counts as none, so merely calling ChildDefs does not
        // make two definitions differ.
        const bool aChildren = a.HasChildDefs();
        if (aChildren != b.HasChildDefs()) return false;
        if (aChildren && *a.ChildDefsIfAny() != *b.ChildDefsIfAny()) return false;
    }
    return true;
}
