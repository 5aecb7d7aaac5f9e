#pragma once

#include "platform/db/Field.h"

#include <QPointer>

#include <memory>

// The field classes, one per data type the program's datasets use. Each keeps its values in one
// QVariant type: QString for texts, int (qlonglong for large integers) for integers, double for
// floats and date-times (TDateTime), Currency for BCD fields, bool, QByteArray for blobs and QString
// for memos.

class TStringField : public TField {
    Q_OBJECT
public:
    explicit TStringField(QObject* parent = nullptr) : TStringField(ftString, parent) {}

protected:
    TStringField(TFieldType type, QObject* parent);
    // A text longer than Size is cut to Size characters; an empty text is Null.
    QVariant Coerce(const QVariant& value) const override;
    QVariant ParseText(const QString& text) const override;
    QString GetText(bool displayText) const override;
    int DefaultDisplayWidth() const override;
};

class TWideStringField : public TStringField {
    Q_OBJECT
public:
    explicit TWideStringField(QObject* parent = nullptr) : TStringField(ftWideString, parent) {}
};

// The numbers: right aligned, shown with DisplayFormat (edited with EditFormat) through FormatFloat.
class TNumericField : public TField {
    Q_OBJECT
protected:
    TNumericField(TFieldType type, QObject* parent);
    // Digits and signs; fractions also the decimal separator and the exponent.
    bool IsValidChar(QChar c) const override;
    virtual bool TakesFractions() const { return false; }
    // The format the text of a value uses; empty for the plain text.
    QString TextFormat(bool displayText) const;
};

// Whole numbers within [MinValue, MaxValue] (both 0: the type's own range). A value outside raises
// EDatabaseError "%d is not a valid value for field '%s'. The allowed range is %d to %d".
class TIntegerField : public TNumericField {
    Q_OBJECT
public:
    explicit TIntegerField(QObject* parent = nullptr) : TIntegerField(ftInteger, parent) {}
    qint64 MinValue() const { return m_minValue; }
    void SetMinValue(qint64 value) { m_minValue = value; }
    qint64 MaxValue() const { return m_maxValue; }
    void SetMaxValue(qint64 value) { m_maxValue = value; }

protected:
    TIntegerField(TFieldType type, QObject* parent);
    QVariant Coerce(const QVariant& value) const override;
    QString GetText(bool displayText) const override;
    virtual qint64 TypeMin() const;
    virtual qint64 TypeMax() const;

private:
    qint64 m_minValue = 0;
    qint64 m_maxValue = 0;
};

class TSmallintField : public TIntegerField {
    Q_OBJECT
public:
    explicit TSmallintField(QObject* parent = nullptr) : TIntegerField(ftSmallint, parent) {}

protected:
    qint64 TypeMin() const override { return -32768; }
    qint64 TypeMax() const override { return 32767; }
};

class TWordField : public TIntegerField {
    Q_OBJECT
public:
    explicit TWordField(QObject* parent = nullptr) : TIntegerField(ftWord, parent) {}

protected:
    qint64 TypeMin() const override { return 0; }
    qint64 TypeMax() const override { return 65535; }
};

class TAutoIncField : public TIntegerField {
    Q_OBJECT
public:
    explicit TAutoIncField(QObject* parent = nullptr) : TIntegerField(ftAutoInc, parent) {}
};

// Unsigned 64-bit integers, within the range a signed one holds.
class TLargeUIntField : public TIntegerField {
    Q_OBJECT
public:
    explicit TLargeUIntField(QObject* parent = nullptr) : TIntegerField(ftLargeUint, parent) {}

protected:
    qint64 TypeMin() const override { return 0; }
    qint64 TypeMax() const override;
};

class TLargeintField : public TIntegerField {
    Q_OBJECT
public:
    explicit TLargeintField(QObject* parent = nullptr) : TIntegerField(ftLargeint, parent) {}

protected:
    qint64 TypeMin() const override;
    qint64 TypeMax() const override;
};

// Floating-point numbers; with Currency set the text without a format is a currency amount.
class TFloatField : public TNumericField {
    Q_OBJECT
    Q_PROPERTY(bool Currency READ IsCurrency WRITE SetCurrency)
    Q_PROPERTY(int Precision READ Precision WRITE SetPrecision)
public:
    explicit TFloatField(QObject* parent = nullptr) : TFloatField(ftFloat, parent) {}
    bool IsCurrency() const { return m_currency; }
    void SetCurrency(bool value);
    int Precision() const { return m_precision; }
    void SetPrecision(int value);

protected:
    TFloatField(TFieldType type, QObject* parent);
    bool TakesFractions() const override { return true; }
    QVariant Coerce(const QVariant& value) const override;
    QString GetAsString() const override;
    QString GetText(bool displayText) const override;

private:
    bool m_currency = false;
    int m_precision = 15;
};

class TCurrencyField : public TFloatField {
    Q_OBJECT
public:
    explicit TCurrencyField(QObject* parent = nullptr);
};

// Fixed-point amounts held exactly as Currency (four decimals).
class TBCDField : public TNumericField {
    Q_OBJECT
    Q_PROPERTY(bool Currency READ IsCurrency WRITE SetCurrency)
public:
    explicit TBCDField(QObject* parent = nullptr) : TBCDField(ftBCD, parent) {}
    bool IsCurrency() const { return m_currency; }
    void SetCurrency(bool value);

protected:
    TBCDField(TFieldType type, QObject* parent);
    bool TakesFractions() const override { return true; }
    QVariant Coerce(const QVariant& value) const override;
    QString GetAsString() const override;
    QString GetText(bool displayText) const override;

private:
    bool m_currency = false;
};

class TFMTBCDField : public TBCDField {
    Q_OBJECT
public:
    explicit TFMTBCDField(QObject* parent = nullptr) : TBCDField(ftFMTBcd, parent) {}
};

// True or false, shown with DisplayValues "true text;false text" ("True;False"). A text is taken when
// it starts either text, ignoring case; any other raises EConvertError.
class TBooleanField : public TField {
    Q_OBJECT
    Q_PROPERTY(QString DisplayValues READ DisplayValues WRITE SetDisplayValues)
public:
    explicit TBooleanField(QObject* parent = nullptr);
    const QString& DisplayValues() const { return m_displayValues; }
    void SetDisplayValues(const QString& value);

protected:
    QVariant Coerce(const QVariant& value) const override;
    QVariant ParseText(const QString& text) const override;
    QString GetAsString() const override;
    int DefaultDisplayWidth() const override;

private:
    QString m_displayValues;
    QString m_trueText;
    QString m_falseText;
};

// Date-times (TDateTime). A date field keeps the date part only, a time field the time part. The text
// without DisplayFormat is the short date, the long time or both.
class TDateTimeField : public TField {
    Q_OBJECT
public:
    explicit TDateTimeField(QObject* parent = nullptr) : TDateTimeField(ftDateTime, parent) {}

protected:
    TDateTimeField(TFieldType type, QObject* parent);
    QVariant Coerce(const QVariant& value) const override;
    QVariant ParseText(const QString& text) const override;
    QString GetAsString() const override;
    QString GetText(bool displayText) const override;
    int DefaultDisplayWidth() const override { return 18; }
};

class TDateField : public TDateTimeField {
    Q_OBJECT
public:
    explicit TDateField(QObject* parent = nullptr) : TDateTimeField(ftDate, parent) {}
};

class TSQLTimeStampField : public TDateTimeField {
    Q_OBJECT
public:
    explicit TSQLTimeStampField(QObject* parent = nullptr) : TDateTimeField(ftTimeStamp, parent) {}
};

class TTimeField : public TDateTimeField {
    Q_OBJECT
public:
    explicit TTimeField(QObject* parent = nullptr) : TDateTimeField(ftTime, parent) {}
};

// Binary values (QByteArray), read and written whole or through the dataset's blob streams. The
// display text names the kind ("(BLOB)"; "(Blob)" when empty); the text is the content.
class TBlobField : public TField {
    Q_OBJECT
public:
    explicit TBlobField(QObject* parent = nullptr) : TBlobField(ftBlob, parent) {}
    bool IsBlob() const override { return true; }
    // The bytes of a blob stream (a memo's text in UTF-8) and back.
    virtual QByteArray BlobBytes() const { return AsBytes(); }
    virtual QVariant FromBlobBytes(const QByteArray& bytes) const { return QVariant(bytes); }

protected:
    TBlobField(TFieldType type, QObject* parent);
    QVariant Coerce(const QVariant& value) const override;
    QVariant ParseText(const QString& text) const override;
    QString GetAsString() const override;
    QString GetText(bool displayText) const override;
    // "BLOB", "MEMO"...: the display text names the kind.
    virtual QString KindName() const { return QStringLiteral("Blob"); }
};

// Fixed and variable binary values, kept like blobs.
class TBytesField : public TBlobField {
    Q_OBJECT
public:
    explicit TBytesField(QObject* parent = nullptr) : TBlobField(ftBytes, parent) {}

protected:
    TBytesField(TFieldType type, QObject* parent) : TBlobField(type, parent) {}
    QString KindName() const override { return QStringLiteral("Bytes"); }
};

class TVarBytesField : public TBytesField {
    Q_OBJECT
public:
    explicit TVarBytesField(QObject* parent = nullptr) : TBytesField(ftVarBytes, parent) {}

protected:
    QString KindName() const override { return QStringLiteral("VarBytes"); }
};

class TGraphicField : public TBlobField {
    Q_OBJECT
public:
    explicit TGraphicField(QObject* parent = nullptr) : TBlobField(ftGraphic, parent) {}

protected:
    QString KindName() const override { return QStringLiteral("Graphic"); }
};

// Long texts (QString).
class TMemoField : public TBlobField {
    Q_OBJECT
public:
    explicit TMemoField(QObject* parent = nullptr) : TMemoField(ftMemo, parent) {}
    QByteArray BlobBytes() const override { return AsString().toUtf8(); }
    QVariant FromBlobBytes(const QByteArray& bytes) const override {
        return QVariant(QString::fromUtf8(bytes));
    }

protected:
    TMemoField(TFieldType type, QObject* parent) : TBlobField(type, parent) {}
    QVariant Coerce(const QVariant& value) const override;
    QString GetAsString() const override;
    QString KindName() const override { return QStringLiteral("Memo"); }
};

class TWideMemoField : public TMemoField {
    Q_OBJECT
public:
    explicit TWideMemoField(QObject* parent = nullptr) : TMemoField(ftWideMemo, parent) {}

protected:
    QString KindName() const override { return QStringLiteral("WideMemo"); }
};

// Any value, kept as it is given.
class TVariantField : public TField {
    Q_OBJECT
public:
    explicit TVariantField(QObject* parent = nullptr) : TField(ftVariant, parent) {}

protected:
    TVariantField(TFieldType type, QObject* parent) : TField(type, parent) {}
};

// Globally unique identifiers as text ("{...}", 38 characters).
class TGuidField : public TStringField {
    Q_OBJECT
public:
    explicit TGuidField(QObject* parent = nullptr);
};

// The object-valued kinds (structures, arrays, references, interfaces): values kept as given.
class TADTField : public TVariantField {
    Q_OBJECT
public:
    explicit TADTField(QObject* parent = nullptr) : TVariantField(ftADT, parent) {}
};

class TArrayField : public TVariantField {
    Q_OBJECT
public:
    explicit TArrayField(QObject* parent = nullptr) : TVariantField(ftArray, parent) {}
};

class TReferenceField : public TVariantField {
    Q_OBJECT
public:
    explicit TReferenceField(QObject* parent = nullptr) : TVariantField(ftReference, parent) {}
};

class TInterfaceField : public TVariantField {
    Q_OBJECT
public:
    explicit TInterfaceField(QObject* parent = nullptr) : TVariantField(ftInterface, parent) {}

protected:
    TInterfaceField(TFieldType type, QObject* parent) : TVariantField(type, parent) {}
};

class TIDispatchField : public TInterfaceField {
    Q_OBJECT
public:
    explicit TIDispatchField(QObject* parent = nullptr) : TInterfaceField(ftIDispatch, parent) {}
};

// A column holding a nested dataset (ftDataSet). Its value is what the parent dataset gives for the
// current record; the nested dataset (whose DataSetField is this field) reads its rows from it.
class TDataSetField : public TField {
    Q_OBJECT
public:
    explicit TDataSetField(QObject* parent = nullptr) : TField(ftDataSet, parent) {}
    TDataSet* NestedDataSet() const;

protected:
    QString GetText(bool displayText) const override;

private:
    friend class TDataSet;
    QPointer<QObject> m_nested; // a TDataSet
};

namespace FieldClasses {

// A field of the class the data type calls for, without a dataset; a type without a class of its own
// gets the class of its nearest kind (TVariantField when none).
std::unique_ptr<TField> CreateField(TFieldType type);

} // namespace FieldClasses
