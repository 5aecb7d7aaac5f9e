#pragma once

#include "platform/db/FieldType.h"

#include <QFlags>
#include <QString>

#include <memory>
#include <vector>

class TFieldDefs;

// What a definition says of its column beyond the type: a read-only column makes read-only fields.
enum TFieldAttribute { faReadonly = 0x1 };
Q_DECLARE_FLAGS(TFieldAttributes, TFieldAttribute)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFieldAttributes)

// The definition of one column of a dataset: its name, data type, size (characters of a string,
// digits of a BCD), precision and whether a value is required. A nested dataset (ftDataSet)
// describes its own columns in ChildDefs.
class TFieldDef {
public:
    TFieldDef(const QString& name, TFieldType dataType, int size = 0, bool required = false);
    ~TFieldDef();
    TFieldDef(const TFieldDef& other);
    TFieldDef& operator=(const TFieldDef& other);

    QString Name;
    TFieldType DataType = ftUnknown;
    int Size = 0;
    int Precision = 0;
    bool Required = false;
    TFieldAttributes Attributes;

    // The columns of a nested dataset; created on first use.
    TFieldDefs& ChildDefs();
    const TFieldDefs* ChildDefsIfAny() const { return m_childDefs.get(); }
    bool HasChildDefs() const;

private:
    std::unique_ptr<TFieldDefs> m_childDefs;
};

// The column definitions of a dataset, in order; names are unique ignoring case.
class TFieldDefs {
public:
    int Count() const { return int(m_items.size()); }
    const TFieldDef& Items(int index) const { return m_items.at(size_t(index)); }
    TFieldDef& Items(int index) { return m_items.at(size_t(index)); }
    // Adds a definition; raises EDatabaseError ("Duplicate field name '%s'") when the name is taken.
    TFieldDef& Add(const QString& name, TFieldType dataType, int size = 0, bool required = false);
    // The index of the definition of that name (ignoring case), -1 when there is none.
    int IndexOf(const QString& name) const;
    const TFieldDef* Find(const QString& name) const;
    void Clear() { m_items.clear(); }

    bool operator==(const TFieldDefs& other) const;
    bool operator!=(const TFieldDefs& other) const { return !(*this == other); }

private:
    std::vector<TFieldDef> m_items;
};
