#pragma once

#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "platform/db/DB.h"
#include "platform/db/FieldType.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class TDataSet;

// One column of a dataset as the program reads and writes it. A field holds no value of its own: it
// reads the current record of its dataset (the record being calculated or filtered while the dataset
// does so) and writes through the dataset's SetFieldData, after the dataset's state, the field's
// ReadOnly flag and its OnValidate allow the change.
//
// Texts go through the platform's conversions with the current FormatSettings; a text a field cannot
// take raises EConvertError and the field keeps its value.
class TField : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString FieldName READ FieldName WRITE SetFieldName)
    Q_PROPERTY(QString DisplayLabel READ DisplayLabel WRITE SetDisplayLabel)
    Q_PROPERTY(int DisplayWidth READ DisplayWidth WRITE SetDisplayWidth)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool Required READ Required WRITE SetRequired)
    Q_PROPERTY(int Size READ Size WRITE SetSize)
    Q_PROPERTY(QString DisplayFormat READ DisplayFormat WRITE SetDisplayFormat)
    Q_PROPERTY(QString EditFormat READ EditFormat WRITE SetEditFormat)
    Q_PROPERTY(QString EditMask READ EditMask WRITE SetEditMask)
    Q_PROPERTY(QString KeyFields READ KeyFields WRITE SetKeyFields)
    Q_PROPERTY(QString LookupKeyFields READ LookupKeyFields WRITE SetLookupKeyFields)
    Q_PROPERTY(QString LookupResultField READ LookupResultField WRITE SetLookupResultField)

public:
    using TFieldNotifyEvent = std::function<void(TField* sender)>;
    using TFieldGetTextEvent = std::function<void(TField* sender, QString& text, bool displayText)>;
    using TFieldSetTextEvent = std::function<void(TField* sender, const QString& text)>;

    ~TField() override;

    TDataSet* DataSet() const { return m_dataSet; }
    TFieldType DataType() const { return m_dataType; }
    // Position among the dataset's fields (0-based); -1 for a field not in a dataset.
    int Index() const { return m_index; }
    // Position of the field's definition, from 1; 0 for a calculated or lookup field.
    int FieldNo() const { return m_fieldNo; }
    void SetFieldNo(int value) { m_fieldNo = value; }

    const QString& FieldName() const { return m_fieldName; }
    void SetFieldName(const QString& value);
    // DisplayLabel, or FieldName when no label is set.
    QString DisplayLabel() const { return m_displayLabel.isEmpty() ? m_fieldName : m_displayLabel; }
    void SetDisplayLabel(const QString& value);
    // The caption the user sees the field by where a control shows it, in the user's language (the
    // control sets it); none when no control has given one.
    const QString& ShownCaption() const { return m_shownCaption; }
    void SetShownCaption(const QString& value) { m_shownCaption = value; }
    // The name messages give the field: the caption the user sees it by, else DisplayLabel.
    QString DisplayName() const { return m_shownCaption.isEmpty() ? DisplayLabel() : m_shownCaption; }
    int DisplayWidth() const;
    void SetDisplayWidth(int value);
    bool Visible() const { return m_visible; }
    void SetVisible(bool value);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value);
    bool Required() const { return m_required; }
    void SetRequired(bool value) { m_required = value; }
    int Size() const { return m_size; }
    void SetSize(int value);
    Qt::Alignment Alignment() const { return m_alignment; }
    void SetAlignment(Qt::Alignment value);
    const QString& DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString& value);
    const QString& EditFormat() const { return m_editFormat; }
    void SetEditFormat(const QString& value) { m_editFormat = value; }
    const QString& EditMask() const { return m_editMask; }
    void SetEditMask(const QString& value);

    TProviderFlags ProviderFlags() const { return m_providerFlags; }
    void SetProviderFlags(TProviderFlags value) { m_providerFlags = value; }
    TFieldKind FieldKind() const { return m_fieldKind; }
    void SetFieldKind(TFieldKind value);
    // Calculated and lookup fields take no value from the records: the dataset computes them.
    bool Calculated() const { return m_fieldKind == fkCalculated || m_fieldKind == fkLookup; }
    bool Lookup() const { return m_fieldKind == fkLookup; }
    // A lookup field shows LookupResultField of the record of LookupDataSet whose LookupKeyFields
    // equal this record's KeyFields (lists separated by ";").
    TDataSet* LookupDataSet() const;
    void SetLookupDataSet(TDataSet* value);
    const QString& KeyFields() const { return m_keyFields; }
    void SetKeyFields(const QString& value) { m_keyFields = value; }
    const QString& LookupKeyFields() const { return m_lookupKeyFields; }
    void SetLookupKeyFields(const QString& value) { m_lookupKeyFields = value; }
    const QString& LookupResultField() const { return m_lookupResultField; }
    void SetLookupResultField(const QString& value) { m_lookupResultField = value; }

    // The stored value: invalid when unassigned, a QVariant of nullptr when Null.
    QVariant Value() const { return GetAsVariant(); }
    void SetValue(const QVariant& value) { SetAsVariant(value); }
    QVariant AsVariant() const { return GetAsVariant(); }
    void SetAsVariant(const QVariant& value);
    QString AsString() const { return GetAsString(); }
    // The typed accessors; a class may take or show a kind its own way (a number as a Boolean).
    virtual void SetAsString(const QString& value) { SetText(value, false); }
    virtual qint32 AsInteger() const;
    virtual void SetAsInteger(qint32 value) { SetAsVariant(QVariant(value)); }
    virtual qint64 AsLargeInt() const;
    virtual void SetAsLargeInt(qint64 value) { SetAsVariant(QVariant(value)); }
    virtual double AsFloat() const;
    virtual void SetAsFloat(double value) { SetAsVariant(QVariant(value)); }
    virtual bool AsBoolean() const;
    virtual void SetAsBoolean(bool value);
    virtual TDateTime AsDateTime() const;
    virtual void SetAsDateTime(TDateTime value);
    virtual Currency AsCurrency() const;
    virtual void SetAsCurrency(Currency value);
    virtual QByteArray AsBytes() const;
    virtual void SetAsBytes(const QByteArray& value);

    // Text for editing (OnGetText with displayText false, else the edit format) and for showing.
    QString Text() const;
    void SetText(const QString& value);
    QString DisplayText() const;
    bool IsNull() const { return DB::IsNullValue(Value()); }
    // Makes the value Null.
    void Clear() { SetData(DB::NullValue()); }
    virtual bool IsBlob() const { return false; }
    // The characters a control may let the user type into the field; empty: the class's own set
    // (numbers take digits, signs and, for fractions, the decimal separator and exponent; others all).
    const QString& ValidChars() const { return m_validChars; }
    void SetValidChars(const QString& value) { m_validChars = value; }
    virtual bool IsValidChar(QChar c) const;
    // The dataset may take a change of this field now (not read-only, the dataset editable).
    bool CanModify() const;
    // Asks the controls showing this field to take the focus.
    void FocusControl();

    TFieldGetTextEvent OnGetText;
    TFieldSetTextEvent OnSetText;
    // Runs before the value is stored; Value() answers the new value meanwhile. Raising refuses it.
    TFieldNotifyEvent OnValidate;
    TFieldNotifyEvent OnChange;

    // Called by the dataset after a change was stored and the links were told.
    virtual void Change();

protected:
    TField(TFieldType dataType, QObject* parent);

    // The value as the field stores it for any value given; raises for a value the field cannot take.
    // Null and unassigned values never reach it.
    virtual QVariant Coerce(const QVariant& value) const;
    // The value a text stands for (an empty text is Null for every field but the strings).
    virtual QVariant ParseText(const QString& text) const;
    virtual QString GetAsString() const;
    virtual QVariant GetAsVariant() const;
    // The text of the value; displayText selects the display format over the edit format.
    virtual QString GetText(bool displayText) const;
    // The default width in characters of a column showing the field.
    virtual int DefaultDisplayWidth() const;

    // The value's text without formats, for the classes' GetAsString.
    QVariant RawValue() const;
    // Raises "Cannot access field '%s' as type %s".
    [[noreturn]] void AccessError(const char* typeName) const;
    // Stores a value already of the field's kind: the dataset checks its state, then OnValidate,
    // SetFieldData, the change events.
    void SetData(const QVariant& value);
    void SetText(const QString& text, bool throughEvents);
    void NotifyLayoutChange();

    friend class TDataSet;
    friend class TFields;
    // The value OnValidate is looking at.
    const QVariant* m_validating = nullptr;

private:
    TDataSet* m_dataSet = nullptr;
    int m_index = -1;
    TFieldType m_dataType;
    TFieldKind m_fieldKind = fkData;
    TProviderFlags m_providerFlags = TProviderFlags(pfInUpdate) | pfInWhere;
    int m_fieldNo = 0;
    QString m_fieldName;
    QString m_displayLabel;
    QString m_shownCaption;
    int m_displayWidth = 0;
    bool m_visible = true;
    bool m_readOnly = false;
    bool m_required = false;
    int m_size = 0;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    QString m_displayFormat;
    QString m_editFormat;
    QString m_editMask;
    QString m_validChars;
    QPointer<QObject> m_lookupDataSet; // a TDataSet
    QString m_keyFields;
    QString m_lookupKeyFields;
    QString m_lookupResultField;
};

// The fields of one dataset, in column order. The list owns its fields.
class TFields {
public:
    explicit TFields(TDataSet* dataSet) : m_dataSet(dataSet) {}
    ~TFields();
    TFields(const TFields&) = delete;
    TFields& operator=(const TFields&) = delete;

    int Count() const { return int(m_items.size()); }
    TField* Fields(int index) const { return m_items.at(size_t(index)).get(); }
    TField* operator[](int index) const { return Fields(index); }
    int IndexOf(const TField* field) const;
    // The field of that name, ignoring case; null when there is none.
    TField* FindField(const QString& name) const;
    // Takes the field; raises on an open dataset and on a name already taken.
    TField* Add(std::unique_ptr<TField> field);
    // Destroys the field.
    void Remove(TField* field);
    void Clear();
    // Puts the field at position to (the fields between shift by one); TDataSet::MoveField is the way
    // for a field of an open dataset.
    void Move(int from, int to);

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    TDataSet* m_dataSet;
    std::vector<std::unique_ptr<TField>> m_items;
};
