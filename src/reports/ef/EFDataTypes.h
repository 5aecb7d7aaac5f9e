#pragma once

#include "platform/FormatSettings.h"
#include "platform/db/FieldType.h"
#include "platform/db/Params.h"
#include "reports/ef/EFStrUtils.h"
#include "reports/ef/EFTypes.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <map>

class TEFNode;
class TField;

// The data type of a settings-tree node: turns the node's variant into each typed view and
// back, reads values from YAML and JSON texts and writes them as JSON and XML. Data types hold
// no state; one shared instance per type comes from TEFDataTypeFactory.
class TEFDataType : public TObject {
    COURTLOG_CLASSINFO(TEFDataType)
public:
    // The class name without "TEF" and "DataType" ("String" for TEFStringDataType).
    QString GetTypeName() const;

    virtual bool HasSize() const { return false; }
    virtual bool HasScale() const { return false; }
    virtual bool NeedsQuotes() const { return true; }
    virtual int GetDefaultDisplayWidth(int size) const;
    virtual QString GetDefaultColumnAlignment() const { return QStringLiteral("left"); }
    virtual bool SupportsEmptyAsNull() const { return false; }
    virtual bool GetDefaultEmptyAsNull() const { return false; }
    virtual bool SupportsJSON() const { return true; }
    virtual bool SupportsXML() const { return true; }
    virtual bool IsBlob(int size) const;
    virtual bool IsText() const { return false; }
    virtual bool IsBoolean() const { return false; }
    virtual QString GetJSTypeName() const { return QStringLiteral("auto"); }
    virtual TFieldType GetFieldType() const { return ftUnknown; }

    // Readers: null and empty values give the type's zero.
    virtual QString ValueToString(const QVariant& value) const;
    // A text ending with "MB" or "KB" (upper case) is a count of mebibytes or kibibytes.
    virtual qint64 ValueToInteger(const QVariant& value) const;
    virtual TObject* ValueToObject(const QVariant& value) const;
    virtual bool ValueToBoolean(const QVariant& value) const;
    virtual QStringList ValueToStringArray(const QVariant& value) const;
    virtual EFStrUtils::TEFPairs ValueToPairs(const QVariant& value) const;
    // Texts are read in the fixed form "yyyy-mm-dd hh:nn:ss", whatever the regional settings.
    virtual TDateTime ValueToDate(const QVariant& value) const;
    virtual TDateTime ValueToTime(const QVariant& value) const;
    virtual TDateTime ValueToDateTime(const QVariant& value) const;
    virtual QChar ValueToChar(const QVariant& value) const;
    virtual Currency ValueToCurrency(const QVariant& value) const;
    virtual double ValueToFloat(const QVariant& value) const;
    virtual double ValueToDecimal(const QVariant& value) const;
    virtual QByteArray ValueToBytes(const QVariant& value) const;

    // Writers.
    virtual QVariant StringToValue(const QString& value) const;
    virtual QVariant IntegerToValue(qint64 value) const;
    virtual QVariant ObjectToValue(TObject* value) const;
    virtual QVariant BooleanToValue(bool value) const;
    virtual QVariant StringArrayToValue(const QStringList& value) const;
    virtual QVariant PairsToValue(const EFStrUtils::TEFPairs& value) const;
    virtual QVariant DateToValue(TDateTime value) const;
    virtual QVariant TimeToValue(TDateTime value) const;
    virtual QVariant DateTimeToValue(TDateTime value) const;
    virtual QVariant CurrencyToValue(Currency value) const;
    virtual QVariant FloatToValue(double value) const;
    virtual QVariant DecimalToValue(double value) const;
    virtual QVariant BytesToValue(const QByteArray& value) const;
    virtual QVariant CharToValue(QChar value) const;

    // Gives the node the type and value its YAML text reads as: quoted texts are tried as
    // date-time, date and time, other texts also as integer, float and boolean first; what no
    // conversion accepts is a string. Texts under 5 characters are never dates or times.
    static void SetNodeDataTypeAndValueFromYaml(const QString& yamlValue, TEFNode& node, bool preferStrings,
                                                const FormatSettings& fs);
    void YamlValueToNode(const QString& yamlValue, TEFNode* node, const FormatSettings& fs) const;
    // An empty text and "null" (any case) set the node to null.
    void JSONValueToNode(TEFNode& node, const QString& value, bool useJSDateFormat,
                         const FormatSettings& fs) const;
    QString NodeToJSONValue(bool forDisplay, const TEFNode& node, const FormatSettings& fs, bool quote,
                            bool emptyNulls) const;
    QString NodeToXMLValue(bool forDisplay, const TEFNode& node, const FormatSettings& fs,
                           bool emptyNulls) const;
    // A null node clears the parameter (giving an untyped one this type's field type).
    void NodeToParam(const TEFNode& node, TParam& param) const;
    // A null field sets the node to null. The node's data type is held meanwhile, so a typed node
    // keeps its type whatever the field's.
    void FieldValueToNode(const TField& field, TEFNode& node) const;
    // A null node clears the field.
    void NodeToField(const TEFNode& node, TField& field) const;

    // The base type (not registered): it reads and writes a field by the field's own type, so a node
    // that has no type yet takes the field's kind.
    static const TEFDataType& Base();

    // The settings texts are read with when no regional settings apply: "." decimals,
    // "yyyy-mm-dd" dates and "hh:nn:ss" times.
    static const FormatSettings& FixedFormatSettings();

protected:
    // Sets the parameter from a non-null node; the base raises EEFError "%s.InternalNodeToParam: Unsupported
    // call.".
    virtual void InternalNodeToParam(const TEFNode& node, TParam& param) const;
    // The base reads and writes texts, integers, booleans, floats, currencies, decimals, dates, times,
    // date-times and blobs by the field's type; another field type raises EEFError
    // "TEFDataType.InternalFieldValueToNode: Field data type %s not supported." (InternalNodeToField for
    // a write). A typed data type reads and writes its own kind whatever the field's type.
    virtual void InternalFieldValueToNode(const TField& field, TEFNode& node) const;
    virtual void InternalNodeToField(const TEFNode& node, TField& field) const;
    // The value a YAML text stands for in this type; raises a conversion error when it does not parse.
    virtual QVariant YamlTextToValue(const QString& text, const FormatSettings& fs) const;
    // The same without raising: false when the text is not of this type. Guessing the type of every value
    // of a layout tries several types in turn, and a failed guess is the common case there.
    virtual bool TryYamlTextToValue(const QString& text, const FormatSettings& fs, QVariant& value) const;
    virtual void InternalYamlValueToNode(const QString& yamlValue, TEFNode& node,
                                         const FormatSettings& fs) const;
    virtual QString InternalFormatNodeValue(bool forDisplay, const TEFNode& node,
                                            const FormatSettings& fs) const;
    virtual void InternalJSONValueToNode(TEFNode& node, const QString& value, const FormatSettings& fs,
                                         bool useJSDateFormat) const;
};

class TEFStringDataType : public TEFDataType {
    COURTLOG_CLASSINFO(TEFStringDataType)
public:
    TFieldType GetFieldType() const override { return ftWideString; }

protected:
    void InternalNodeToParam(const TEFNode& node, TParam& param) const override;
    void InternalFieldValueToNode(const TField& field, TEFNode& node) const override;
    void InternalNodeToField(const TEFNode& node, TField& field) const override;

public:
    bool HasSize() const override { return true; }
    int GetDefaultDisplayWidth(int size) const override;
    bool SupportsEmptyAsNull() const override { return true; }
    bool GetDefaultEmptyAsNull() const override { return true; }
    bool IsBlob(int size) const override { return size == 0; }
    bool IsText() const override { return true; }
    QString GetJSTypeName() const override { return QStringLiteral("string"); }

protected:
    QVariant YamlTextToValue(const QString& text, const FormatSettings& fs) const override;
    bool TryYamlTextToValue(const QString& text, const FormatSettings& fs, QVariant& value) const override;
};

class TEFMemoDataType : public TEFStringDataType {
    COURTLOG_CLASSINFO(TEFMemoDataType)
public:
    bool HasSize() const override { return false; }
    bool IsBlob(int) const override { return true; }
};

class TEFBlobDataType : public TEFDataType {
    COURTLOG_CLASSINFO(TEFBlobDataType)
public:
    TFieldType GetFieldType() const override { return ftBlob; }

protected:
    void InternalNodeToParam(const TEFNode& node, TParam& param) const override;
    void InternalFieldValueToNode(const TField& field, TEFNode& node) const override;
    void InternalNodeToField(const TEFNode& node, TField& field) const override;

public:
    bool SupportsJSON() const override { return false; }
    bool IsBlob(int) const override { return true; }
};

class TEFDateTimeDataTypeBase : public TEFDataType {
    COURTLOG_CLASSINFO(TEFDateTimeDataTypeBase)
public:
    bool SupportsEmptyAsNull() const override { return true; }
    bool GetDefaultEmptyAsNull() const override { return true; }

protected:
    void InternalJSONValueToNode(TEFNode& node, const QString& value, const FormatSettings& fs,
                                 bool useJSDateFormat) const override;
};

class TEFDateDataType : public TEFDateTimeDataTypeBase {
    COURTLOG_CLASSINFO(TEFDateDataType)
public:
    TFieldType GetFieldType() const override { return ftDate; }

protected:
    void InternalNodeToParam(const TEFNode& node, TParam& param) const override;
    void InternalFieldValueToNode(const TField& field, TEFNode& node) const override;
    void InternalNodeToField(const TEFNode& node, TField& field) const override;

public:
    int GetDefaultDisplayWidth(int) const override { return 10; }
    QString GetJSTypeName() const override { return QStringLiteral("date"); }
    QString ValueToString(const QVariant& value) const override;

protected:
    QVariant YamlTextToValue(const QString& text, const FormatSettings& fs) const override;
    bool TryYamlTextToValue(const QString& text, const FormatSettings& fs, QVariant& value) const override;
    QString InternalFormatNodeValue(bool forDisplay, const TEFNode& node,
                                    const FormatSettings& fs) const override;
};

class TEFTimeDataType : public TEFDateTimeDataTypeBase {
    COURTLOG_CLASSINFO(TEFTimeDataType)
public:
    TFieldType GetFieldType() const override { return ftTime; }

protected:
    void InternalNodeToParam(const TEFNode& node, TParam& param) const override;
    void InternalFieldValueToNode(const TField& field, TEFNode& node) const override;
    void InternalNodeToField(const TEFNode& node, TField& field) const override;

public:
    int GetDefaultDisplayWidth(int) const override { return 6; }
    QString ValueToString(const QVariant& value) const override;

protected:
    QVariant YamlTextToValue(const QString& text, const FormatSettings& fs) const override;
    bool TryYamlTextToValue(const QString& text, const FormatSettings& fs, QVariant& value) const override;
    QString InternalFormatNodeValue(bool forDisplay, const TEFNode& node,
                                    const FormatSettings& fs) const override;
};

class TEFDateTimeDataType : public TEFDateTimeDataTypeBase {
    COURTLOG_CLASSINFO(TEFDateTimeDataType)
public:
    TFieldType GetFieldType() const override { return ftDateTime; }

protected:
    void InternalNodeToParam(const TEFNode& node, TParam& param) const override;
    void InternalFieldValueToNode(const TField& field, TEFNode& node) const override;
    void InternalNodeToField(const TEFNode& node, TField& field) const override;

public:
    int GetDefaultDisplayWidth(int) const override { return 15; }
    QString GetJSTypeName() const override { return QStringLiteral("date"); }
    QString ValueToString(const QVariant& value) const override;

protected:
    QVariant YamlTextToValue(const QString& text, const FormatSettings& fs) const override;
    bool TryYamlTextToValue(const QString& text, const FormatSettings& fs, QVariant& value) const override;
    QString InternalFormatNodeValue(bool forDisplay, const TEFNode& node,
                                    const FormatSettings& fs) const override;
};

class TEFBooleanDataType : public TEFDataType {
    COURTLOG_CLASSINFO(TEFBooleanDataType)
public:
    TFieldType GetFieldType() const override { return ftBoolean; }

protected:
    void InternalNodeToParam(const TEFNode& node, TParam& param) const override;
    // A text field reads true for "true", "t", "y", "yes" and "on" (any case), a small or plain
    // integer field for 1 only.
    void InternalFieldValueToNode(const TField& field, TEFNode& node) const override;
    void InternalNodeToField(const TEFNode& node, TField& field) const override;

public:
    int GetDefaultDisplayWidth(int) const override { return 8; }
    QString GetJSTypeName() const override { return QStringLiteral("boolean"); }
    bool NeedsQuotes() const override { return false; }
    bool IsBoolean() const override { return true; }

protected:
    QVariant YamlTextToValue(const QString& text, const FormatSettings& fs) const override;
    bool TryYamlTextToValue(const QString& text, const FormatSettings& fs, QVariant& value) const override;
    QString InternalFormatNodeValue(bool forDisplay, const TEFNode& node,
                                    const FormatSettings& fs) const override;
    void InternalJSONValueToNode(TEFNode& node, const QString& value, const FormatSettings& fs,
                                 bool useJSDateFormat) const override;
};

class TEFNumericDataTypeBase : public TEFDataType {
    COURTLOG_CLASSINFO(TEFNumericDataTypeBase)
public:
    QString GetDefaultColumnAlignment() const override { return QStringLiteral("right"); }
    bool NeedsQuotes() const override { return false; }
};

class TEFIntegerDataType : public TEFNumericDataTypeBase {
    COURTLOG_CLASSINFO(TEFIntegerDataType)
public:
    TFieldType GetFieldType() const override { return ftInteger; }

protected:
    void InternalNodeToParam(const TEFNode& node, TParam& param) const override;
    void InternalFieldValueToNode(const TField& field, TEFNode& node) const override;
    void InternalNodeToField(const TEFNode& node, TField& field) const override;

public:
    int GetDefaultDisplayWidth(int) const override { return 5; }
    QString GetJSTypeName() const override { return QStringLiteral("int"); }

protected:
    QVariant YamlTextToValue(const QString& text, const FormatSettings& fs) const override;
    bool TryYamlTextToValue(const QString& text, const FormatSettings& fs, QVariant& value) const override;
    void InternalJSONValueToNode(TEFNode& node, const QString& value, const FormatSettings& fs,
                                 bool useJSDateFormat) const override;
};

class TEFDecimalNumericDataTypeBase : public TEFNumericDataTypeBase {
    COURTLOG_CLASSINFO(TEFDecimalNumericDataTypeBase)
public:
    int GetDefaultDisplayWidth(int) const override { return 10; }
    QString GetJSTypeName() const override { return QStringLiteral("float"); }
    bool SupportsEmptyAsNull() const override { return true; }
};

class TEFCurrencyDataType : public TEFDecimalNumericDataTypeBase {
    COURTLOG_CLASSINFO(TEFCurrencyDataType)
public:
    TFieldType GetFieldType() const override { return ftCurrency; }

protected:
    void InternalNodeToParam(const TEFNode& node, TParam& param) const override;
    void InternalFieldValueToNode(const TField& field, TEFNode& node) const override;
    void InternalNodeToField(const TEFNode& node, TField& field) const override;

public:
    int GetDefaultDisplayWidth(int) const override { return 12; }
    bool HasScale() const override { return true; }

protected:
    QVariant YamlTextToValue(const QString& text, const FormatSettings& fs) const override;
    bool TryYamlTextToValue(const QString& text, const FormatSettings& fs, QVariant& value) const override;
    QString InternalFormatNodeValue(bool forDisplay, const TEFNode& node,
                                    const FormatSettings& fs) const override;
    void InternalJSONValueToNode(TEFNode& node, const QString& value, const FormatSettings& fs,
                                 bool useJSDateFormat) const override;
};

class TEFFloatDataType : public TEFDecimalNumericDataTypeBase {
    COURTLOG_CLASSINFO(TEFFloatDataType)
public:
    TFieldType GetFieldType() const override { return ftFloat; }

protected:
    void InternalNodeToParam(const TEFNode& node, TParam& param) const override;
    void InternalFieldValueToNode(const TField& field, TEFNode& node) const override;
    void InternalNodeToField(const TEFNode& node, TField& field) const override;

protected:
    QVariant YamlTextToValue(const QString& text, const FormatSettings& fs) const override;
    bool TryYamlTextToValue(const QString& text, const FormatSettings& fs, QVariant& value) const override;
    QString InternalFormatNodeValue(bool forDisplay, const TEFNode& node,
                                    const FormatSettings& fs) const override;
    void InternalJSONValueToNode(TEFNode& node, const QString& value, const FormatSettings& fs,
                                 bool useJSDateFormat) const override;
};

// Decimals are held as floating values.
class TEFDecimalDataType : public TEFDecimalNumericDataTypeBase {
    COURTLOG_CLASSINFO(TEFDecimalDataType)
public:
    TFieldType GetFieldType() const override { return ftFMTBcd; }

protected:
    void InternalNodeToParam(const TEFNode& node, TParam& param) const override;
    void InternalFieldValueToNode(const TField& field, TEFNode& node) const override;
    void InternalNodeToField(const TEFNode& node, TField& field) const override;

public:
    bool HasSize() const override { return true; }
    bool HasScale() const override { return true; }

protected:
    QVariant YamlTextToValue(const QString& text, const FormatSettings& fs) const override;
    bool TryYamlTextToValue(const QString& text, const FormatSettings& fs, QVariant& value) const override;
    QString InternalFormatNodeValue(bool forDisplay, const TEFNode& node,
                                    const FormatSettings& fs) const override;
    void InternalJSONValueToNode(TEFNode& node, const QString& value, const FormatSettings& fs,
                                 bool useJSDateFormat) const override;
};

class TEFObjectDataType : public TEFDataType {
    COURTLOG_CLASSINFO(TEFObjectDataType)
public:
    int GetDefaultDisplayWidth(int) const override { return 10; }

protected:
    // Raise EEFError "TEFObjectDataType.InternalFieldValueToNode: Unsupported call." (and the same
    // with InternalNodeToField): no field holds an object, and an object's address is no value to store.
    void InternalFieldValueToNode(const TField& field, TEFNode& node) const override;
    void InternalNodeToField(const TEFNode& node, TField& field) const override;
    QVariant YamlTextToValue(const QString& text, const FormatSettings& fs) const override;
};

// The data types by name (without regard to case); String, Memo, Blob, Integer, Date, Time,
// DateTime, Boolean, Float, Currency, Decimal and Object are registered on first use.
class TEFDataTypeRegistry : public TEFRegistry {
public:
    static TEFDataTypeRegistry& Instance();
};

// One shared instance per requested name; an unknown name raises EEFError "Class %s not found.".
class TEFDataTypeFactory : public TEFFactory {
public:
    static TEFDataTypeFactory& Instance();
    TEFDataType* GetDataType(const QString& id);
    TEFDataType* GetDataType(const ClassInfo& dataTypeClass);

protected:
    const char* FactoryClassName() const override { return "TEFDataTypeFactory"; }

private:
    TEFDataTypeFactory();
    QMutex m_mutex; // trees are queried from several threads
    std::map<QString, std::unique_ptr<TEFDataType>> m_instances;
};
