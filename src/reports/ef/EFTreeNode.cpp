/*
 * Implements the node of a settings tree: its identity within the parent, its variant value with a
 * data type, and views of both as text, numbers, dates or pairs. Typed getters pass the stored
 * value through the data type, and typed setters let the data type convert the input before
 * SetValue stores it. SetValue is where the change hooks can refuse a value, and where an unlocked
 * data type is chosen again from the new value. The data type is worked out on first use, so even
 * a const getter may set it.
 */
#include "reports/ef/EFTree.h"

#include "platform/db/Field.h"
#include "reports/ef/EFMacros.h"

#include <cmath>

TEFNode::TEFNode(const QString& name, const QVariant& value) : m_value(value), m_name(name) {}

TEFNode::~TEFNode() = default;

// The copy is a plain TEFNode whatever class the source has, so change hooks of a descendant do
// not run on it. It has no parent and belongs to the caller.
std::unique_ptr<TEFNode> TEFNode::Clone(const TEFNode& source, const TEFNodeProc& proc) {
    auto node = std::make_unique<TEFNode>();
    node->Assign(source, proc);
    return node;
}

// Climbs the parent links; a node without a parent is its own root.
TEFTree* TEFNode::Root() {
    return m_parent ? m_parent->Root() : this;
}

// Writes the value directly, so neither change hook runs.
void TEFNode::Clear() {
    TEFTree::Clear();
    m_name.clear();
    m_value = QVariant();
}

void TEFNode::Assign(const TEFTree& source, const TEFNodeProc& proc) {
    if (&source == this) return;
    // The source lies below this node and would be freed when the children are replaced, so it is
    // copied first. The cast holds because whatever lies under a tree is a node. The proc goes
    // only to the second pass, and there it sees the temporary copy as its source.
    if (Contains(source)) {
        const std::unique_ptr<TEFNode> copy = Clone(static_cast<const TEFNode&>(source));
        Assign(*copy, proc);
        return;
    }
    AssignTreePart(source, proc);
    // A source that is a plain tree has no name or value to give, so this node keeps its own and
    // the proc is not called for it here.
    const auto* node = dynamic_cast<const TEFNode*>(&source);
    if (!node) return;
    m_name = node->m_name;
    // The type must be in place before the value: the lock below then makes SetValue keep it
    // instead of deriving one from the variant. If the source has no type yet, the lock has no
    // effect and the value decides.
    m_dataType = node->m_dataType.load();
    {
        const DataTypeLock keepType(*this);
        SetValue(node->m_value);
    }
    m_valueAttributes = node->m_valueAttributes;
    if (proc) proc(*node, *this);
}

TEFNode* TEFNode::FindNode(const QString& path, bool createMissingNodes) {
    if (path.isEmpty()) return this;
    return TEFTree::FindNode(path, createMissingNodes);
}

// An empty parent path adds no slash: node "b" gives "b" there, and "a/b" under a parent whose
// path is "a".
QString TEFNode::GetPath() const {
    const QString parentPath = m_parent ? m_parent->GetPath() : QString();
    return parentPath.isEmpty() ? Name() : parentPath + u'/' + Name();
}

// Searches by address, not name, so siblings of the same name get different positions. The cost
// grows with the number of siblings.
int TEFNode::Index() const {
    if (!m_parent) return -1;
    for (size_t i = 0; i < m_parent->m_nodes.size(); ++i)
        if (m_parent->m_nodes[i].get() == this) return int(i);
    return -1;
}

// A node without a parent is left as it is. After a removal the caller must not use its pointer
// again.
void TEFNode::Delete() {
    if (m_parent) m_parent->RemoveChild(this); // frees this node
}

TEFDataType* TEFNode::DataTypeFor(const QVariant& value) {
    // Stays in force for a value that matches none of the tests below.
    const char* name = "String";
    if (EFVariant::IsString(value))
        name = "String";
    else if (EFVariant::IsInteger(value))
        name = "Integer";
    else if (EFVariant::IsDateTime(value)) {
        const TDateTime v = EFVariant::VarToDateTime(value);
        // The whole part counts days and the fraction is the time of day: 2.0 gives Date, 0.25
        // gives Time and 2.5 gives DateTime. Exactly 0 gives Date, because that test comes first.
        const double whole = std::trunc(v);
        if (v == whole)
            name = "Date";
        else if (whole == 0)
            name = "Time";
        else
            name = "DateTime";
    } else if (EFVariant::IsBoolean(value))
        name = "Boolean";
    else if (EFVariant::IsCurrency(value))
        name = "Currency";
    else if (EFVariant::IsFloat(value))
        name = "Float";
    else if (EFVariant::IsArray(value))
        name = "Blob";
    return TEFDataTypeFactory::Instance().GetDataType(QString::fromLatin1(name));
}

TEFDataType* TEFNode::GetDataType() const {
    TEFDataType* dataType = m_dataType.load();
    if (!dataType) {
        // Two readers may both get here at once; they derive the type from the same value, and the
        // atomic member keeps the two stores from clashing.
        dataType = DataTypeFor(m_value);
        m_dataType = dataType;
    }
    return dataType;
}

bool TEFNode::GetEmptyAsNull() const {
    return GetDataType()->GetDefaultEmptyAsNull();
}

void TEFNode::SetValue(const QVariant& value) {
    // A copy: the value may be another node's, which the change hooks are free to alter.
    const QVariant newValue = value; // NOLINT(performance-unnecessary-copy-initialization)
    // Kept because ValueChanged needs the old value after m_value has been overwritten.
    const QVariant oldValue = m_value;
    bool accept = true;
    // The hook runs before anything is stored, so a refusal leaves both value and data type
    // untouched.
    ValueChanging(oldValue, newValue, accept);
    if (!accept) return;
    // Derived from the old value, not read from m_dataType, which may be unset or locked to
    // another type.
    TEFDataType* oldDataType = DataTypeFor(oldValue);
    m_value = newValue;
    if (!IsDataTypeLocked()) m_dataType = DataTypeFor(newValue);
    // A change of type alone is enough to notify: integer 1 replaced by the string "1" is reported
    // even if the two compare as the same. Arrays are reported on each assignment, without relying
    // on the comparison.
    if (oldDataType != GetDataType() || !EFVariant::SameValue(oldValue, newValue) ||
        EFVariant::IsArray(newValue))
        ValueChanged(oldValue, newValue);
}

void TEFNode::ValueChanging(const QVariant&, const QVariant&, bool&) {}

void TEFNode::ValueChanged(const QVariant&, const QVariant&) {}

void TEFNode::AssignValue(const TEFNode* source) {
    if (source)
        SetValue(source->m_value);
    else
        SetToNull();
}

// Skips ValueChanging, so a descendant cannot refuse it, and leaves the data type in place. A node
// that is already null notifies only when forced.
void TEFNode::SetToNull(bool forceChangeNotification) {
    if (IsNull() && !forceChangeNotification) return;
    const QVariant oldValue = m_value;
    m_value = QVariant();
    ValueChanged(oldValue, m_value);
}

bool TEFNode::EqualsValue(const QVariant& value) const {
    // Nulls are settled before the variants are compared: two nulls are equal, and a null never
    // equals a real value.
    if (IsNull() || EFVariant::IsNull(value)) return IsNull() && EFVariant::IsNull(value);
    return m_value == value;
}

// The name comparison respects case, unlike path lookup. Children, annotations and data types play
// no part.
bool TEFNode::EqualsNode(const TEFNode& node) const {
    return m_name == node.m_name && EqualsValue(node.m_value);
}

// Without the "|" mark, a string needs a carriage return and line feed pair to count; a lone line
// feed is not enough.
bool TEFNode::IsMultiLineWithNLValue() const {
    return m_valueAttributes.contains(u'|') ||
           (EFVariant::IsString(m_value) && m_value.toString().contains(QLatin1String("\r\n")));
}

bool TEFNode::IsMultiLineValue() const {
    return IsMultiLineWithNLValue() || m_valueAttributes.contains(u'>');
}

// The node's present type parses the text, so a type that matters has to be set before this call.
void TEFNode::SetAsYamlValue(const QString& value, const FormatSettings& fs) {
    GetDataType()->YamlValueToNode(value, this, fs);
}

void TEFNode::SetAsJSONValue(const QString& value, bool useJSDateFormat, const FormatSettings& fs) {
    GetDataType()->JSONValueToNode(*this, value, useJSDateFormat, fs);
}

void TEFNode::AssignFieldValue(const TField& field) {
    // A fresh node would otherwise become a String and turn dates and numbers into regional texts.
    const TEFDataType* dataType = m_dataType.load() || !IsNull() ? GetDataType() : &TEFDataType::Base();
    // The base type serves this one call and is not stored in m_dataType here.
    dataType->FieldValueToNode(field, *this);
}

void TEFNode::AssignValueToField(TField& field) const {
    GetDataType()->NodeToField(*this, field);
}

void TEFNode::AssignValueToParam(TParam& param) const {
    GetDataType()->NodeToParam(*this, param);
}

void TEFNode::AssignToParam(TParam& param) const {
    param.SetName(Name());
    AssignValueToParam(param);
}

// ---- typed views

template <class Convert> void TEFNode::SetTyped(const char* typeName, Convert convert) {
    // With a locked type, typeName is ignored and the held type converts instead: SetAsString on a
    // node locked to Integer goes through Integer's StringToValue. The type must be chosen before
    // GetDataType is called below, since that picks the converter.
    if (!IsDataTypeLocked())
        m_dataType = TEFDataTypeFactory::Instance().GetDataType(QString::fromLatin1(typeName));
    SetValue(convert(GetDataType()));
}

QString TEFNode::AsString() const {
    return GetDataType()->ValueToString(m_value);
}

void TEFNode::SetAsString(const QString& value) {
    SetTyped("String", [&](TEFDataType* t) { return t->StringToValue(value); });
}

QChar TEFNode::AsChar() const {
    return GetDataType()->ValueToChar(m_value);
}

void TEFNode::SetAsChar(QChar value) {
    SetTyped("String", [&](TEFDataType* t) { return t->CharToValue(value); });
}

QStringList TEFNode::AsStringArray() const {
    return GetDataType()->ValueToStringArray(m_value);
}

void TEFNode::SetAsStringArray(const QStringList& value) {
    SetTyped("String", [&](TEFDataType* t) { return t->StringArrayToValue(value); });
}

EFStrUtils::TEFPair TEFNode::AsPair() const {
    return {Name(), AsString()};
}

EFStrUtils::TEFPair TEFNode::AsExpandedPair() const {
    return {Name(), AsExpandedString()};
}

EFStrUtils::TEFPairs TEFNode::AsPairs() const {
    return GetDataType()->ValueToPairs(m_value);
}

void TEFNode::SetAsPairs(const EFStrUtils::TEFPairs& value) {
    SetTyped("String", [&](TEFDataType* t) { return t->PairsToValue(value); });
}

// Macros are expanded afresh on each call; the stored value keeps them unexpanded.
QString TEFNode::AsExpandedString() const {
    return TEFMacroExpansionEngine::Instance().Expanded(AsString());
}

qint64 TEFNode::AsInteger() const {
    return GetDataType()->ValueToInteger(m_value);
}

void TEFNode::SetAsInteger(qint64 value) {
    SetTyped("Integer", [&](TEFDataType* t) { return t->IntegerToValue(value); });
}

TObject* TEFNode::AsObject() const {
    return GetDataType()->ValueToObject(m_value);
}

void TEFNode::SetAsObject(TObject* value) {
    SetTyped("Object", [&](TEFDataType* t) { return t->ObjectToValue(value); });
}

bool TEFNode::AsBoolean() const {
    return GetDataType()->ValueToBoolean(m_value);
}

void TEFNode::SetAsBoolean(bool value) {
    SetTyped("Boolean", [&](TEFDataType* t) { return t->BooleanToValue(value); });
}

TDateTime TEFNode::AsDate() const {
    return GetDataType()->ValueToDate(m_value);
}

void TEFNode::SetAsDate(TDateTime value) {
    SetTyped("Date", [&](TEFDataType* t) { return t->DateToValue(value); });
}

TDateTime TEFNode::AsTime() const {
    return GetDataType()->ValueToTime(m_value);
}

void TEFNode::SetAsTime(TDateTime value) {
    SetTyped("Time", [&](TEFDataType* t) { return t->TimeToValue(value); });
}

TDateTime TEFNode::AsDateTime() const {
    return GetDataType()->ValueToDateTime(m_value);
}

void TEFNode::SetAsDateTime(TDateTime value) {
    SetTyped("DateTime", [&](TEFDataType* t) { return t->DateTimeToValue(value); });
}

Currency TEFNode::AsCurrency() const {
    return GetDataType()->ValueToCurrency(m_value);
}

void TEFNode::SetAsCurrency(Currency value) {
    SetTyped("Currency", [&](TEFDataType* t) { return t->CurrencyToValue(value); });
}

double TEFNode::AsFloat() const {
    return GetDataType()->ValueToFloat(m_value);
}

void TEFNode::SetAsFloat(double value) {
    SetTyped("Float", [&](TEFDataType* t) { return t->FloatToValue(value); });
}

double TEFNode::AsDecimal() const {
    return GetDataType()->ValueToDecimal(m_value);
}

void TEFNode::SetAsDecimal(double value) {
    SetTyped("Decimal", [&](TEFDataType* t) { return t->DecimalToValue(value); });
}

QByteArray TEFNode::AsBytes() const {
    return GetDataType()->ValueToBytes(m_value);
}

void TEFNode::SetAsBytes(const QByteArray& value) {
    SetTyped("Blob", [&](TEFDataType* t) { return t->BytesToValue(value); });
}

// ---- children as text

QString TEFNode::GetChildStrings(const QString& separator, const QString& connector, const QString&) const {
    QStringList items;
    for (const auto& child : m_nodes)
        items << child->Name() + connector + child->AsString();
    return items.join(separator);
}

// Macros are expanded in the values only; names, connector and separator go in as they are.
QString TEFNode::GetExpandedChildStrings(const QString& separator, const QString& connector,
                                         const QString&) const {
    QStringList items;
    for (const auto& child : m_nodes)
        items << child->Name() + connector + child->AsExpandedString();
    return items.join(separator);
}

void TEFNode::GetChildStrings(QStringList& strings) const {
    // Earlier contents of the caller's list are dropped, not appended to.
    strings.clear();
    for (const auto& child : m_nodes)
        strings << child->Name() + u'=' + child->AsString();
}

// Values come in child order, so index i matches index i of GetChildNames while the children stay
// unchanged.
void TEFNode::GetChildValues(QStringList& strings) const {
    strings.clear();
    for (const auto& child : m_nodes)
        strings << child->AsString();
}

void TEFNode::GetChildNames(QStringList& strings) const {
    strings = GetChildNames();
}

// Siblings with the same name each add an entry, so the list may hold duplicates.
QStringList TEFNode::GetChildNames() const {
    QStringList names;
    for (const auto& child : m_nodes)
        names << child->Name();
    return names;
}

// Keeps child order and repeated names, as pairs are appended rather than keyed by name. The flag
// affects values only.
EFStrUtils::TEFPairs TEFNode::GetChildPairs(bool expandMacrosInValues) const {
    EFStrUtils::TEFPairs pairs;
    for (const auto& child : m_nodes)
        pairs.push_back(expandMacrosInValues ? child->AsExpandedPair() : child->AsPair());
    return pairs;
}
