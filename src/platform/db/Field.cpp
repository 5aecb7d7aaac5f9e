/*
 * Gives one column of a dataset's active record as typed values and texts, and keeps the ordered
 * list of a dataset's fields. The field stores no value itself: reads go through RawValue to the
 * dataset, and writes are coerced or parsed and then handed over by SetData. The typed getters
 * turn null into a zero, false or empty result and raise on a value they cannot convert. Changes
 * of presentation are sent as layout events while the dataset is open, and TFields keeps each
 * field's m_index equal to its place in the list.
 */
#include "platform/db/Field.h"

#include "platform/Exceptions.h"
#include "platform/SysConsts.h"
#include "platform/SysUtils.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataValue.h"

#include <cmath>
#include <limits>

TField::TField(TFieldType dataType, QObject* parent) : QObject(parent), m_dataType(dataType) {}

TField::~TField() = default;

void TField::SetFieldName(const QString& value) {
    m_fieldName = value;
}

void TField::SetDisplayLabel(const QString& value) {
    if (value == m_displayLabel) return;
    m_displayLabel = value;
    NotifyLayoutChange();
}

int TField::DisplayWidth() const {
    // A width of 0 or less means none was set, so the field follows DefaultDisplayWidth, 10 unless
    // a descendant gives another.
    return m_displayWidth > 0 ? m_displayWidth : DefaultDisplayWidth();
}

void TField::SetDisplayWidth(int value) {
    if (value == m_displayWidth) return;
    m_displayWidth = value;
    NotifyLayoutChange();
}

void TField::SetVisible(bool value) {
    if (value == m_visible) return;
    m_visible = value;
    NotifyLayoutChange();
}

void TField::SetReadOnly(bool value) {
    if (value == m_readOnly) return;
    m_readOnly = value;
    NotifyLayoutChange();
}

void TField::SetSize(int value) {
    // The size is fixed while the dataset is open; a field without a dataset may still be changed.
    if (m_dataSet && m_dataSet->Active())
        DB::DatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"), m_dataSet);
    m_size = value;
}

void TField::SetAlignment(Qt::Alignment value) {
    if (value == m_alignment) return;
    m_alignment = value;
    NotifyLayoutChange();
}

void TField::SetDisplayFormat(const QString& value) {
    if (value == m_displayFormat) return;
    m_displayFormat = value;
    NotifyLayoutChange();
}

void TField::SetEditMask(const QString& value) {
    if (value == m_editMask) return;
    m_editMask = value;
    NotifyLayoutChange();
}

void TField::SetFieldKind(TFieldKind value) {
    if (m_dataSet && m_dataSet->Active())
        DB::DatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"), m_dataSet);
    m_fieldKind = value;
}

TDataSet* TField::LookupDataSet() const {
    return static_cast<TDataSet*>(m_lookupDataSet.data());
}

void TField::SetLookupDataSet(TDataSet* value) {
    m_lookupDataSet = value;
}

void TField::NotifyLayoutChange() {
    // A closed dataset is sent nothing, so properties can be set before opening without making the
    // views lay out again. While it is open, each call can reset a whole grid, which is why the
    // setters return early on an equal value.
    if (m_dataSet && m_dataSet->Active()) m_dataSet->DataEvent(deLayoutChange);
}

int TField::DefaultDisplayWidth() const {
    return 10;
}

QVariant TField::RawValue() const {
    // While a value is being validated, reads give that value instead of the dataset's, so code
    // that reads the field during the check sees what is about to be stored.
    if (m_validating) return *m_validating;
    return m_dataSet ? m_dataSet->GetFieldData(this) : QVariant();
}

QVariant TField::GetAsVariant() const {
    return RawValue();
}

QString TField::GetAsString() const {
    return VarToStr(RawValue());
}

QString TField::GetText(bool) const {
    return GetAsString();
}

QVariant TField::Coerce(const QVariant& value) const {
    return value;
}

QVariant TField::ParseText(const QString& text) const {
    // Here an empty text clears the field to Null; Coerce is not asked.
    if (text.isEmpty()) return DB::NullValue();
    return Coerce(QVariant(text));
}

void TField::AccessError(const char* typeName) const {
    DB::DatabaseError(QStringLiteral("Cannot access field '%1' as type %2")
                          .arg(DisplayName(), QString::fromLatin1(typeName)));
}

void TField::SetAsVariant(const QVariant& value) {
    // Nulls go round Coerce, so an override needs to handle values only, and an unassigned value
    // stays unassigned rather than becoming Null.
    SetData(DB::IsNullValue(value) ? value : Coerce(value));
}

qint64 TField::AsLargeInt() const {
    const QVariant v = Value();
    if (DB::IsNullValue(v)) return 0;
    if (DataValue::IsText(v)) return StrToInt64(v.toString());
    // Raw is in ten-thousandths. With the default rounding mode halves go to the even neighbour:
    // 2.5 is Raw 25000 and gives 2, 3.5 gives 4.
    if (DataValue::IsCurrency(v)) return qint64(std::nearbyint(double(v.value<Currency>().Raw()) / 10000.0));
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? 1 : 0;
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = std::nearbyint(v.toDouble());
        // The limit lies just below 2^63, about 9.22e18, so the cast cannot overflow. The test is
        // negated so that a NaN, for which every comparison is false, raises too.
        if (!(std::fabs(d) < 9.2e18)) AccessError("Integer");
        return qint64(d);
    }
    if (DataValue::IsNumber(v)) return v.toLongLong();
    AccessError("Integer");
}

qint32 TField::AsInteger() const {
    const qint64 v = AsLargeInt();
    // Reading 64 bits first lets a value such as 3000000000 raise instead of wrapping round.
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        AccessError("Integer");
    return qint32(v);
}

double TField::AsFloat() const {
    const QVariant v = Value();
    if (DB::IsNullValue(v)) return 0;
    if (DataValue::IsText(v)) return StrToFloat(v.toString());
    if (DataValue::IsCurrency(v)) return v.value<Currency>().ToDouble();
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? 1 : 0;
    if (DataValue::IsNumber(v)) return v.toDouble();
    AccessError("Float");
}

bool TField::AsBoolean() const {
    const QVariant v = Value();
    if (DB::IsNullValue(v)) return false;
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    if (DataValue::IsText(v)) {
        // a text is true when it starts like "True" or "Yes"
        const QString s = v.toString();
        // Only the first character counts: "yes" and "T" are true, while "1" is false as a text
        // although the number 1 is true.
        return !s.isEmpty() && QStringLiteral("TtYy").contains(s.at(0));
    }
    if (DataValue::IsCurrency(v)) return v.value<Currency>().Raw() != 0;
    if (DataValue::IsNumber(v)) return v.toDouble() != 0;
    AccessError("Boolean");
}

void TField::SetAsBoolean(bool value) {
    SetAsVariant(QVariant(value));
}

TDateTime TField::AsDateTime() const {
    const QVariant v = Value();
    if (DB::IsNullValue(v)) return 0;
    if (DataValue::IsText(v)) return StrToDateTime(v.toString());
    if (v.typeId() == QMetaType::QDateTime) return DateTime::FromQDateTime(v.toDateTime());
    if (v.typeId() == QMetaType::QDate) return DateTime::FromQDate(v.toDate());
    if (v.typeId() == QMetaType::QTime) return DateTime::FromQTime(v.toTime());
    // A plain number is taken as a TDateTime as it stands.
    if (DataValue::IsNumber(v)) return v.toDouble();
    AccessError("DateTime");
}

void TField::SetAsDateTime(TDateTime value) {
    SetAsVariant(QVariant(value));
}

Currency TField::AsCurrency() const {
    const QVariant v = Value();
    if (DB::IsNullValue(v)) return Currency();
    if (DataValue::IsCurrency(v)) return v.value<Currency>();
    if (DataValue::IsText(v)) return StrToCurr(v.toString());
    if (DataValue::IsNumber(v)) return Currency::FromDouble(v.toDouble());
    AccessError("Currency");
}

void TField::SetAsCurrency(Currency value) {
    SetAsVariant(QVariant::fromValue(value));
}

QByteArray TField::AsBytes() const {
    const QVariant v = Value();
    if (DB::IsNullValue(v)) return QByteArray();
    if (v.typeId() == QMetaType::QByteArray) return v.toByteArray();
    // A value not held as bytes gives the UTF-8 form of its string, not its binary form.
    return GetAsString().toUtf8();
}

void TField::SetAsBytes(const QByteArray& value) {
    SetAsVariant(QVariant(value));
}

QString TField::Text() const {
    // The handler replaces GetText altogether. The text starts empty, so a handler that leaves it
    // alone shows nothing. The last argument tells it whether the text is for display (true) or
    // for editing (false).
    if (OnGetText) {
        QString text;
        OnGetText(const_cast<TField*>(this), text, false);
        return text;
    }
    return GetText(false);
}

QString TField::DisplayText() const {
    if (OnGetText) {
        QString text;
        OnGetText(const_cast<TField*>(this), text, true);
        return text;
    }
    return GetText(true);
}

void TField::SetText(const QString& value) {
    SetText(value, true);
}

void TField::SetText(const QString& text, bool throughEvents) {
    // The handler takes over the whole assignment: nothing is parsed or stored unless it does so.
    // If it called the one-argument SetText on the same field it would be entered again; passing
    // false goes past it.
    if (throughEvents && OnSetText) {
        OnSetText(this, text);
        return;
    }
    // The text is converted before anything is stored: a bad text leaves the value as it was, and is
    // told with the field it was meant for.
    QVariant value;
    try {
        value = ParseText(text);
    } catch (EConvertError& e) {
        // The exception is caught by reference and thrown on with a bare throw, so the new message
        // and the original type both reach the caller. Other exceptions pass unchanged.
        e.SetMessage(Format(SysConsts::SInField(), {e.Message(), DisplayName()}));
        throw;
    }
    SetData(value);
}

void TField::SetData(const QVariant& value) {
    // SetAsVariant and SetText both end here, so a field outside any dataset can be set up but not
    // written.
    if (!m_dataSet) DB::DatabaseError(QStringLiteral("Field '%1' has no dataset").arg(DisplayName()));
    m_dataSet->SetFieldValue(this, value);
}

bool TField::IsValidChar(QChar c) const {
    // An empty set means no restriction, not that no character is valid.
    return m_validChars.isEmpty() || m_validChars.contains(c);
}

// The field can only narrow what the dataset allows: a read-only or calculated field refuses even
// when the dataset can be modified.
bool TField::CanModify() const {
    if (m_readOnly || !m_dataSet) return false;
    if (Calculated()) return false;
    return m_dataSet->CanModify();
}

void TField::FocusControl() {
    if (m_dataSet && m_dataSet->Active()) m_dataSet->DataEvent(deFocusControl, this);
}

void TField::Change() {
    if (OnChange) OnChange(this);
}

// ---------------------------------------------------------------------------------------------

TFields::~TFields() {
    Clear();
}

int TFields::IndexOf(const TField* field) const {
    // The answer comes from the field's own m_index without a search, so Add, Remove and Move must
    // renumber. A null or another dataset's field gives -1.
    return field && field->m_dataSet == m_dataSet ? field->m_index : -1;
}

TField* TFields::FindField(const QString& name) const {
    for (const auto& f : m_items)
        if (QString::compare(f->FieldName(), name, Qt::CaseInsensitive) == 0) return f.get();
    return nullptr;
}

TField* TFields::Add(std::unique_ptr<TField> field) {
    if (m_dataSet->Active())
        DB::DatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"), m_dataSet);
    // FindField ignores case, so "Name" and "NAME" cannot both be added. Both checks come before
    // the field is touched; when one raises, the unique_ptr destroys the field.
    if (FindField(field->FieldName()))
        DB::DatabaseError(QStringLiteral("Duplicate field name '%1'").arg(field->FieldName()), m_dataSet);
    field->setParent(nullptr); // the list owns it
    field->m_dataSet = m_dataSet;
    // Taken before the push, the size is the new field's index: the third field gets 2.
    field->m_index = int(m_items.size());
    m_items.push_back(std::move(field));
    return m_items.back().get();
}

void TFields::Remove(TField* field) {
    if (m_dataSet->Active())
        DB::DatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"), m_dataSet);
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].get() != field) continue;
        // Erasing destroys the field, so the caller's pointer is dead afterwards. Only the fields
        // behind it move up: removing index 1 of four turns 2 and 3 into 1 and 2. A field not in
        // the list changes nothing.
        m_items.erase(m_items.begin() + qsizetype(i));
        for (size_t j = i; j < m_items.size(); ++j)
            m_items[j]->m_index = int(j);
        return;
    }
}

void TFields::Move(int from, int to) {
    if (from == to) return;
    auto field = std::move(m_items.at(size_t(from)));
    m_items.erase(m_items.begin() + from);
    // The index to counts after the removal and is where the field ends up: moving 0 to 2 in A B C
    // D gives B C A D. It must lie within the list, as only from is checked, by at().
    m_items.insert(m_items.begin() + to, std::move(field));
    for (size_t i = 0; i < m_items.size(); ++i)
        m_items[i]->m_index = int(i);
}

void TFields::Clear() {
    // Last first: a field never outlives a field listed after it that may refer to it.
    while (!m_items.empty())
        m_items.pop_back();
}
