#pragma once

#include "persistence/stream/VaultClasses.h"
#include "persistence/metadata/VaultMetadata.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"

#include <QString>
#include <QVariant>

class TVaultObject;

// One attribute of a persistent object: typed access with the conversions between kinds, the default
// value from the metadata, change tracking that reaches the owner, and its entry in the object stream.
// Conversions between numbers, dates and texts use the program-wide FormatSettings.
class TVaultAttribute : public TVaultAbstractAttribute {
    COURTLOG_CLASSINFO(TVaultAttribute)
public:
    // Stores owner and metadata (running Initialize) and marks the value as null-at-birth.
    void Create(TVaultAbstractObject* owner, TVaultAttributeMetadata* metadata) override;
    // The attribute type this class stands for.
    virtual TVaultAttributeType AttributeType() const { return atUnknown; }
    // Raises "Metadata mismatch for attribute %s('%s')" for metadata of another attribute type.
    void SetMetadata(TVaultAttributeMetadata* metadata) override;
    // The owner as a persistent object.
    TVaultObject* Owner() const;

    bool AsBoolean() const { return GetAsBoolean(); }
    void SetAsBoolean(bool value) { SetAsBooleanValue(value); }
    Currency AsCurrency() const { return GetAsCurrency(); }
    void SetAsCurrency(Currency value) { SetAsCurrencyValue(value); }
    TDateTime AsDateTime() const { return GetAsDateTime(); }
    void SetAsDateTime(TDateTime value) { SetAsDateTimeValue(value); }
    TDateTime AsDate() const { return GetAsDate(); }
    void SetAsDate(TDateTime value) { SetAsDateValue(value); }
    TDateTime AsTime() const { return GetAsTime(); }
    void SetAsTime(TDateTime value) { SetAsTimeValue(value); }
    double AsFloat() const { return GetAsFloat(); }
    void SetAsFloat(double value) { SetAsFloatValue(value); }
    int AsInteger() const { return GetAsInteger(); }
    void SetAsInteger(int value) { SetAsIntegerValue(value); }
    TVaultObject* AsObject() const { return GetAsObject(); }
    void SetAsObject(TVaultObject* value) { SetAsObjectValue(value); }
    QString AsString() const { return GetAsString(); }
    void SetAsString(const QString& value) { SetAsStringValue(value); }
    QVariant AsVariant() const { return GetAsVariant(); }
    void SetAsVariant(const QVariant& value) { SetAsVariantValue(value); }
    QVariant Value() const { return GetAsVariant(); }
    void SetValue(const QVariant& value) { SetAsVariantValue(value); }

    QString DisplayText() const { return GetDisplayText(); }
    bool IsChanged() const { return GetIsChanged(); }
    void SetIsChanged(bool value) { SetIsChangedValue(value); }
    bool IsDefault() const { return GetIsDefault(); }
    bool IsNull() const { return GetIsNull(); }
    bool IsEmpty() const { return GetIsEmpty(); }
    bool IsMandatory() const { return GetIsMandatory(); }
    bool IsDescription() const;
    bool IsIndexed() const;
    bool IsRequired() const;
    bool IsUnique() const;
    bool IsPrimaryKey() const;
    QString Name() const;
    bool WasNull() const { return m_wasNull; }
    void SetWasNull(bool value) { m_wasNull = value; }

    void Changed() { SetIsChanged(true); }
    void Unchanged() { SetIsChanged(false); }
    // Raises "Unassigned metadata for attribute %s('%s')" without metadata.
    void CheckHasMetadata() const;
    // Back to the default value; always marks the attribute changed.
    virtual void Reset();
    // Raises EVaultValidationError when the metadata's validator refuses the text.
    virtual void Validate(const QString& value) const;
    // Complex kinds have no default of their own.
    void Initialize() override {}

protected:
    virtual bool GetAsBoolean() const;
    virtual Currency GetAsCurrency() const;
    virtual TDateTime GetAsDateTime() const;
    virtual TDateTime GetAsDate() const;
    virtual TDateTime GetAsTime() const;
    virtual double GetAsFloat() const;
    virtual int GetAsInteger() const;
    virtual TVaultObject* GetAsObject() const;
    virtual QString GetAsString() const;
    virtual QVariant GetAsVariant() const;
    virtual QString GetDisplayText() const;
    virtual bool GetIsChanged() const { return m_isChanged; }
    virtual bool GetIsDefault() const;
    virtual bool GetIsNull() const;
    virtual bool GetIsEmpty() const { return AsString().isEmpty(); }
    virtual bool GetIsMandatory() const { return IsRequired() || IsIndexed(); }
    virtual void SetAsBooleanValue(bool value);
    virtual void SetAsCurrencyValue(Currency value);
    virtual void SetAsDateTimeValue(TDateTime value);
    virtual void SetAsDateValue(TDateTime value);
    virtual void SetAsTimeValue(TDateTime value);
    virtual void SetAsFloatValue(double value);
    virtual void SetAsIntegerValue(int value);
    virtual void SetAsObjectValue(TVaultObject* value);
    virtual void SetAsStringValue(const QString& value);
    virtual void SetAsVariantValue(const QVariant& value);
    virtual void SetIsChangedValue(bool value);
    // Whether metadata of this type may describe this class's attributes.
    virtual bool AcceptsType(TVaultAttributeType type) const { return type == AttributeType(); }

    // EVaultAccessError "Cannot access attribute %s('%s') as type: %s".
    [[noreturn]] void AccessError(const char* typeWord) const;
    // Runs a text conversion; a platform conversion error becomes EVaultConversionError with the
    // platform's error as inner exception.
    template <class F> auto Converting(F&& conversion) const -> decltype(conversion());
    // Runs a variant conversion; a failure becomes EVaultError "Invalid value \"%s\" for attribute...".
    template <class F>
    auto ConvertingVariant(const QVariant& value, F&& conversion) const -> decltype(conversion());
    [[noreturn]] void RaiseConversionError(const QString& platformMessage) const;
    [[noreturn]] void RaiseVariantError(const QVariant& value) const;
    // The metadata's default text (empty without metadata) and edit mask.
    QString DefaultText() const;
    QString EditMaskText() const;
    bool UsesNull() const;

private:
    bool m_isChanged = false;
    bool m_wasNull = false;
};

template <class F> auto TVaultAttribute::Converting(F&& conversion) const -> decltype(conversion()) {
    try {
        return conversion();
    } catch (const EConvertError& e) {
        RaiseConversionError(e.Message());
    } catch (const EVaultConversionError& e) {
        RaiseConversionError(e.Message());
    }
}

template <class F>
auto TVaultAttribute::ConvertingVariant(const QVariant& value, F&& conversion) const
    -> decltype(conversion()) {
    try {
        return conversion();
    } catch (const Exception&) {
        RaiseVariantError(value);
    }
}

class TVaultSimple : public TVaultAttribute {
    COURTLOG_CLASSINFO(TVaultSimple)
};

class TVaultNumeric : public TVaultSimple {
    COURTLOG_CLASSINFO(TVaultNumeric)
protected:
    bool GetAsBoolean() const override { return AsInteger() != 0; }
    TDateTime GetAsDateTime() const override { return AsFloat(); }
    QString GetDisplayText() const override;
    bool GetIsDefault() const override;
    bool GetIsNull() const override;
    void SetAsBooleanValue(bool value) override { SetAsInteger(value ? 1 : 0); }
    void SetAsDateTimeValue(TDateTime value) override { SetAsFloat(value); }
    virtual bool IsZero() const = 0;
};

class TVaultInteger : public TVaultNumeric {
    COURTLOG_CLASSINFO(TVaultInteger)
public:
    TVaultAttributeType AttributeType() const override { return atInteger; }
    int Value() const { return m_value; }
    void SetValue(int value);
    void Initialize() override;
    void Reset() override;
    void Assign(const TObject* source) override;
    // The entry in the object stream: the name as a short text, then the value.
    void ReadObject(TReader& reader) override;
    void WriteObject(TWriter& writer) override;

protected:
    bool GetAsBoolean() const override { return m_value != 0; }
    double GetAsFloat() const override { return m_value; }
    int GetAsInteger() const override { return m_value; }
    QString GetAsString() const override;
    QVariant GetAsVariant() const override { return QVariant(m_value); }
    void SetAsFloatValue(double value) override;
    void SetAsIntegerValue(int value) override { SetValue(value); }
    void SetAsStringValue(const QString& value) override;
    void SetAsVariantValue(const QVariant& value) override;
    bool IsZero() const override { return m_value == 0; }

private:
    int m_value = 0;
};

// The attribute of enumeration metadata: an integer.
class TVaultEnum : public TVaultInteger {
    COURTLOG_CLASSINFO(TVaultEnum)
protected:
    bool AcceptsType(TVaultAttributeType type) const override { return type == atEnum || type == atInteger; }
};

class TVaultFloat : public TVaultNumeric {
    COURTLOG_CLASSINFO(TVaultFloat)
public:
    TVaultAttributeType AttributeType() const override { return atFloat; }
    double Value() const { return m_value; }
    void SetValue(double value);
    void Initialize() override;
    void Reset() override;
    void Assign(const TObject* source) override;
    // The entry in the object stream: the name as a short text, then the value.
    void ReadObject(TReader& reader) override;
    void WriteObject(TWriter& writer) override;

protected:
    Currency GetAsCurrency() const override { return Currency::FromDouble(m_value); }
    double GetAsFloat() const override { return m_value; }
    int GetAsInteger() const override;
    QString GetAsString() const override;
    QVariant GetAsVariant() const override { return QVariant(m_value); }
    void SetAsCurrencyValue(Currency value) override { SetValue(value.ToDouble()); }
    void SetAsFloatValue(double value) override { SetValue(value); }
    void SetAsIntegerValue(int value) override { SetValue(value); }
    void SetAsStringValue(const QString& value) override;
    void SetAsVariantValue(const QVariant& value) override;
    bool IsZero() const override { return m_value == 0; }

private:
    double m_value = 0;
};

class TVaultCurrency : public TVaultNumeric {
    COURTLOG_CLASSINFO(TVaultCurrency)
public:
    TVaultAttributeType AttributeType() const override { return atCurrency; }
    Currency Value() const { return m_value; }
    void SetValue(Currency value);
    void Initialize() override;
    void Reset() override;
    void Assign(const TObject* source) override;
    // The entry in the object stream: the name as a short text, then the value.
    void ReadObject(TReader& reader) override;
    void WriteObject(TWriter& writer) override;

protected:
    bool GetAsBoolean() const override { return m_value.Raw() != 0; }
    Currency GetAsCurrency() const override { return m_value; }
    TDateTime GetAsDateTime() const override { return m_value.ToDouble(); }
    double GetAsFloat() const override { return m_value.ToDouble(); }
    int GetAsInteger() const override;
    QString GetAsString() const override;
    QVariant GetAsVariant() const override { return QVariant::fromValue(m_value); }
    QString GetDisplayText() const override;
    bool GetIsDefault() const override;
    void SetAsBooleanValue(bool value) override { SetValue(Currency::FromInt(value ? 1 : 0)); }
    void SetAsCurrencyValue(Currency value) override { SetValue(value); }
    void SetAsDateTimeValue(TDateTime value) override { SetValue(Currency::FromDouble(value)); }
    void SetAsFloatValue(double value) override { SetValue(Currency::FromDouble(value)); }
    void SetAsIntegerValue(int value) override { SetValue(Currency::FromInt(value)); }
    void SetAsStringValue(const QString& value) override;
    void SetAsVariantValue(const QVariant& value) override;
    bool IsZero() const override { return m_value.Raw() == 0; }

private:
    Currency m_value;
};

class TVaultBoolean : public TVaultSimple {
    COURTLOG_CLASSINFO(TVaultBoolean)
public:
    TVaultAttributeType AttributeType() const override { return atBoolean; }
    bool Value() const { return m_value; }
    void SetValue(bool value);
    void Initialize() override;
    void Reset() override;
    void Assign(const TObject* source) override;
    // The entry in the object stream: the name as a short text, then the value.
    void ReadObject(TReader& reader) override;
    void WriteObject(TWriter& writer) override;

protected:
    bool GetAsBoolean() const override { return m_value; }
    double GetAsFloat() const override { return m_value ? 1 : 0; }
    int GetAsInteger() const override { return m_value ? 1 : 0; }
    QString GetAsString() const override;
    QVariant GetAsVariant() const override { return QVariant(m_value); }
    bool GetIsDefault() const override;
    bool GetIsNull() const override;
    void SetAsBooleanValue(bool value) override { SetValue(value); }
    void SetAsFloatValue(double value) override;
    // Any integer but 0 is true.
    void SetAsIntegerValue(int value) override { SetValue(value != 0); }
    void SetAsStringValue(const QString& value) override;
    void SetAsVariantValue(const QVariant& value) override;

private:
    bool m_value = false;
};

class TVaultString : public TVaultSimple {
    COURTLOG_CLASSINFO(TVaultString)
public:
    TVaultAttributeType AttributeType() const override { return atString; }
    QString Value() const { return m_value; }
    // Validates first (also an unchanged text); the metadata's Size is not enforced. Virtual: the
    // library's text kind converts the case and cuts the text before it is stored.
    virtual void SetValue(const QString& value);
    void Initialize() override;
    void Reset() override;
    void Assign(const TObject* source) override;
    // The entry in the object stream: the name as a short text, then the value.
    void ReadObject(TReader& reader) override;
    void WriteObject(TWriter& writer) override;

protected:
    bool GetAsBoolean() const override;
    TDateTime GetAsDateTime() const override;
    double GetAsFloat() const override;
    int GetAsInteger() const override;
    QString GetAsString() const override { return m_value; }
    QVariant GetAsVariant() const override { return QVariant(m_value); }
    void SetAsBooleanValue(bool value) override;
    void SetAsDateTimeValue(TDateTime value) override;
    void SetAsFloatValue(double value) override;
    void SetAsIntegerValue(int value) override;
    void SetAsStringValue(const QString& value) override { SetValue(value); }
    void SetAsVariantValue(const QVariant& value) override;

private:
    QString m_value;
};

class TVaultCustomDateTime : public TVaultSimple {
    COURTLOG_CLASSINFO(TVaultCustomDateTime)
public:
    TDateTime Value() const { return m_value; }
    virtual void SetValue(TDateTime value);
    void Initialize() override;
    void Reset() override;
    void Assign(const TObject* source) override;
    // The entry in the object stream: the name as a short text, then the value.
    void ReadObject(TReader& reader) override;
    void WriteObject(TWriter& writer) override;

protected:
    TDateTime GetAsDateTime() const override { return m_value; }
    QString GetAsString() const override;
    QVariant GetAsVariant() const override;
    QString GetDisplayText() const override;
    bool GetIsDefault() const override;
    bool GetIsNull() const override;
    void SetAsDateTimeValue(TDateTime value) override { SetValue(value); }
    void SetAsStringValue(const QString& value) override;
    void SetAsVariantValue(const QVariant& value) override;
    // The default of the metadata, computed now ("NOW" is the current moment at each call).
    TDateTime DefaultDateTime() const;
    // The part of a value this kind keeps.
    virtual TDateTime Kept(TDateTime value) const { return value; }
    void StoreValue(TDateTime stored, bool differs);

private:
    TDateTime m_value = 0;
};

class TVaultDateTime : public TVaultCustomDateTime {
    COURTLOG_CLASSINFO(TVaultDateTime)
public:
    TVaultAttributeType AttributeType() const override { return atDateTime; }

protected:
    TDateTime GetAsDate() const override { return DateTime::DateOf(Value()); }
    TDateTime GetAsTime() const override { return DateTime::TimeOf(Value()); }
    void SetAsDateValue(TDateTime value) override { SetValue(DateTime::DateOf(value)); }
    void SetAsTimeValue(TDateTime value) override { SetValue(DateTime::TimeOf(value)); }
};

class TVaultDate : public TVaultCustomDateTime {
    COURTLOG_CLASSINFO(TVaultDate)
public:
    TVaultAttributeType AttributeType() const override { return atDate; }
    void SetValue(TDateTime value) override;

protected:
    TDateTime GetAsDate() const override { return Value(); }
    void SetAsDateValue(TDateTime value) override { SetValue(value); }
    TDateTime Kept(TDateTime value) const override { return DateTime::DateOf(value); }
};

class TVaultTime : public TVaultCustomDateTime {
    COURTLOG_CLASSINFO(TVaultTime)
public:
    TVaultAttributeType AttributeType() const override { return atTime; }
    void SetValue(TDateTime value) override;

protected:
    TDateTime GetAsTime() const override { return Value(); }
    QString GetAsString() const override;
    void SetAsTimeValue(TDateTime value) override { SetValue(value); }
    TDateTime Kept(TDateTime value) const override { return DateTime::TimeOf(value); }
};

namespace VaultAttributes {
// Registers the value kinds with the class registry (the metadata makes attributes by class name).
void VaultRegisterAttributeClasses();
} // namespace VaultAttributes
