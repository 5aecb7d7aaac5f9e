#pragma once

#include "platform/DateTime.h"
#include "platform/db/FieldType.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

// Which way a parameter's value travels between the caller and the database.
enum TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };

// A parameter of a query or a filter: a name, a data type and a value (a null variant is Null).
// Setting a value by kind also sets the matching data type.
class TParam {
public:
    explicit TParam(const QString& name) : m_name(name) {}
    const QString& Name() const { return m_name; }
    void SetName(const QString& value) { m_name = value; }
    TFieldType DataType() const { return m_dataType; }
    void SetDataType(TFieldType value) { m_dataType = value; }
    TParamType ParamType() const { return m_paramType; }
    void SetParamType(TParamType value) { m_paramType = value; }
    const QVariant& Value() const { return m_value; }
    void SetValue(const QVariant& value) { m_value = value; }
    bool IsNull() const { return m_value.isNull(); }
    void Clear() { m_value = QVariant(); }

    void SetAsBoolean(bool value) { set(ftBoolean, QVariant(value)); }
    void SetAsDate(TDateTime value) { set(ftDate, QVariant(DateTime::DateOf(value))); }
    void SetAsDateTime(TDateTime value) { set(ftDateTime, QVariant(value)); }
    void SetAsString(const QString& value) { set(ftString, QVariant(value)); }
    void SetAsWideString(const QString& value) { set(ftWideString, QVariant(value)); }
    bool AsBoolean() const { return m_value.toBool(); }
    TDateTime AsDateTime() const { return m_value.toDouble(); }
    QString AsString() const { return m_value.toString(); }

private:
    void set(TFieldType type, const QVariant& value) {
        m_dataType = type;
        m_value = value;
    }

    QString m_name;
    TFieldType m_dataType = ftUnknown;
    TParamType m_paramType = ptUnknown;
    QVariant m_value;
};

// The parameters of one query or filter, in order.
class TParams {
public:
    int Count() const { return int(m_items.size()); }
    TParam* Items(int index) const { return m_items.at(size_t(index)).get(); }
    TParam* Add(const QString& name) {
        m_items.push_back(std::make_unique<TParam>(name));
        return m_items.back().get();
    }
    // The parameter of that name (ignoring case); null when there is none.
    TParam* FindParam(const QString& name) const {
        for (const auto& p : m_items)
            if (QString::compare(p->Name(), name, Qt::CaseInsensitive) == 0) return p.get();
        return nullptr;
    }

private:
    std::vector<std::unique_ptr<TParam>> m_items;
};
