/*
 * Gives the settings trees their common ground: checks that raise, conversions of variants, and
 * classes looked up by name and turned into objects. The conversions deal with null first, and the
 * numeric ones leave what they don't treat themselves to VarToFloat. A registry keeps its classes
 * both in a list and in a hash, which registration and removal must change together. A factory
 * borrows a registry and runs overridable hooks around each creation.
 */
#include "reports/ef/EFTypes.h"

#include "platform/SysConsts.h"
#include "platform/SysUtils.h"
#include "reports/ef/EFLocalization.h"

#include <QByteArray>

#include <cmath>

EEFError EEFError::CreateWithAdditionalInfo(const QString& message, const QString& additionalInfo) {
    EEFError e(message);
    e.SetAdditionalInfo(additionalInfo);
    return e;
}

// A plain function, so unlike the assert macro it also checks in release builds. A null what
// leaves the bare message.
void EFAssert(bool condition, const char* what) {
    if (condition) return;
    QString message = QStringLiteral("Assertion failed");
    if (what) message += QStringLiteral(" (%1)").arg(QString::fromLatin1(what));
    throw EAssertionFailed(message);
}

namespace EFVariant {

QVariant FromDateTime(TDateTime value) {
    return QVariant::fromValue(TEFVarDateTime{value});
}

QVariant FromCurrency(Currency value) {
    return QVariant::fromValue(value);
}

// A QVariant holding an empty QString is not null to Qt, which is why the conversions below test
// text.isEmpty() separately.
bool IsNull(const QVariant& value) {
    return !value.isValid() || value.isNull();
}

bool IsString(const QVariant& value) {
    const int id = value.metaType().id();
    return id == QMetaType::QString || id == QMetaType::QChar;
}

bool IsInteger(const QVariant& value) {
    return VarIsInteger(value);
}

bool IsFloat(const QVariant& value) {
    const int id = value.metaType().id();
    return id == QMetaType::Double || id == QMetaType::Float;
}

bool IsBoolean(const QVariant& value) {
    return value.metaType().id() == QMetaType::Bool;
}

bool IsDateTime(const QVariant& value) {
    return value.metaType() == QMetaType::fromType<TEFVarDateTime>();
}

bool IsCurrency(const QVariant& value) {
    return value.metaType() == QMetaType::fromType<Currency>();
}

bool IsBytes(const QVariant& value) {
    return value.metaType().id() == QMetaType::QByteArray;
}

bool IsArray(const QVariant& value) {
    const int id = value.metaType().id();
    return id == QMetaType::QByteArray || id == QMetaType::QVariantList || id == QMetaType::QStringList;
}

QString VarToStr(const QVariant& value) {
    if (IsNull(value)) return QString();
    if (IsString(value)) return value.toString();
    if (IsBoolean(value)) return BoolToStr(value.toBool(), true);
    if (IsInteger(value)) return IntToStr(value.toLongLong());
    if (IsFloat(value)) return FloatToStr(value.toDouble());
    if (IsDateTime(value)) return DateTimeToStr(value.value<TEFVarDateTime>().Value);
    if (IsCurrency(value)) return CurrToStr(value.value<Currency>());
    if (IsBytes(value)) return QString::fromUtf8(value.toByteArray());
    return ::VarToStr(value);
}

TDateTime VarToDateTime(const QVariant& value) {
    if (IsNull(value)) return 0;
    if (IsDateTime(value)) return value.value<TEFVarDateTime>().Value;
    if (IsString(value)) {
        const QString text = value.toString();
        return text.isEmpty() ? 0 : StrToDateTime(text);
    }
    // a number is a date only within the calendar's range
    return DateTime::CheckDateRange(VarToFloat(value));
}

qint64 VarToInt(const QVariant& value) {
    if (IsNull(value)) return 0;
    if (IsInteger(value)) return value.toLongLong();
    if (IsBoolean(value)) return value.toBool() ? -1 : 0;
    if (IsString(value)) {
        const QString text = value.toString();
        if (text.isEmpty()) return 0;
        qint64 result = 0;
        // Whole numbers are tried first because a double has only 53 bits of precision:
        // 9007199254740993 would come back as 9007199254740992.
        if (TryStrToInt64(text, result)) return result;
        const double d = StrToFloat(text);
        // Converting a NaN or a double outside qint64's range is undefined behaviour, so both are
        // refused before the cast. The limit 9.2e18 lies just under 2^63, about 9.223e18.
        if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
            throw EConvertError(Format(SysConsts::SInvalidInteger(), {text}));
        // With the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5
        // gives 4.
        return qint64(std::nearbyint(d));
    }
    if (IsCurrency(value)) return qint64(std::nearbyint(value.value<Currency>().ToDouble()));
    const double d = VarToFloat(value);
    if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
        throw EVariantError(QStringLiteral("Invalid variant type conversion"));
    return qint64(std::nearbyint(d));
}

bool VarToBool(const QVariant& value) {
    if (IsNull(value)) return false;
    if (IsBoolean(value)) return value.toBool();
    if (IsString(value)) {
        const QString text = value.toString();
        return text.isEmpty() ? false : StrToBool(text);
    }
    if (IsCurrency(value)) return value.value<Currency>().Raw() != 0;
    return VarToFloat(value) != 0;
}

// The last step of the other numeric conversions, so a kind refused here, such as bytes or a list,
// raises from them as well. True is -1, not 1, the same as in VarToInt.
double VarToFloat(const QVariant& value) {
    if (IsNull(value)) return 0;
    if (IsFloat(value) || IsInteger(value)) return value.toDouble();
    if (IsBoolean(value)) return value.toBool() ? -1 : 0;
    if (IsDateTime(value)) return value.value<TEFVarDateTime>().Value;
    if (IsCurrency(value)) return value.value<Currency>().ToDouble();
    if (IsString(value)) {
        const QString text = value.toString();
        return text.isEmpty() ? 0 : StrToFloat(text);
    }
    throw EVariantError(QStringLiteral("Invalid variant type conversion"));
}

Currency VarToCurrency(const QVariant& value) {
    if (IsNull(value)) return Currency();
    if (IsCurrency(value)) return value.value<Currency>();
    if (IsInteger(value)) return Currency::FromInt(value.toLongLong());
    if (IsString(value)) {
        const QString text = value.toString();
        return text.isEmpty() ? Currency() : StrToCurr(text);
    }
    const double d = VarToFloat(value);
    if (!std::isfinite(d) || std::fabs(d) > 9.2e14)
        throw EVariantError(QStringLiteral("Invalid variant type conversion"));
    return Currency::FromDouble(d);
}

bool SameValue(const QVariant& a, const QVariant& b) {
    const bool aNull = IsNull(a), bNull = IsNull(b);
    if (aNull || bNull) return aNull && bNull;
    // Qt's own == converts between number types, so without the type test an int 1 would equal a
    // double 1.0.
    return a.metaType() == b.metaType() && a == b;
}

} // namespace EFVariant

bool TCaseInsEqualityComparer::Equals(const QString& a, const QString& b) {
    return CompareText(a, b) == 0;
}

size_t TCaseInsEqualityComparer::GetHashCode(const QString& value) {
    return qHash(UpperCase(value));
}

// The hook runs before the duplicate test, so an override also sees identifiers that are then
// refused. Only the address of cls is stored: the class information must stay alive as long as it
// is registered.
void TEFRegistry::RegisterClass(const QString& id, const ClassInfo& cls) {
    BeforeRegisterClass(id, cls);
    const QString key = UpperCase(id);
    if (m_byKey.contains(key)) throw EListError(QStringLiteral("Duplicates not allowed"));
    m_byKey.insert(key, &cls);
    m_classes.emplace_back(id, &cls);
    AfterRegisterClass(id, cls);
}

void TEFRegistry::UnregisterClass(const QString& id) {
    EFAssert(!id.isEmpty(), "class identifier");
    const QString key = UpperCase(id);
    if (!m_byKey.remove(key)) return;
    for (auto it = m_classes.begin(); it != m_classes.end(); ++it) {
        if (UpperCase(it->first) == key) {
            // Registration allows one entry per key, so the search can end here; erase has also
            // made the iterator invalid.
            m_classes.erase(it);
            break;
        }
    }
}

bool TEFRegistry::HasClass(const QString& id) const {
    return m_byKey.contains(UpperCase(id));
}

const ClassInfo& TEFRegistry::GetClass(const QString& id) const {
    const ClassInfo* cls = FindClass(id);
    if (!cls) throw EEFError(Format(EFLocalization::_(QStringLiteral("Class %s not found.")), {id}));
    return *cls;
}

const ClassInfo* TEFRegistry::FindClass(const QString& id) const {
    return m_byKey.value(UpperCase(id), nullptr);
}

// Walks the list rather than the hash, which has no order and holds upper-cased keys. Classes are
// matched by address, so cls must be the very object registered.
QString TEFRegistry::FindClassId(const ClassInfo& cls) const {
    for (const auto& entry : m_classes)
        if (entry.second == &cls) return entry.first;
    return QString();
}

QStringList TEFRegistry::GetClassIds() const {
    QStringList ids;
    for (const auto& entry : m_classes)
        ids << entry.first;
    return ids;
}

void TEFRegistry::BeforeRegisterClass(const QString&, const ClassInfo&) {}

void TEFRegistry::AfterRegisterClass(const QString&, const ClassInfo&) {}

// The registry is borrowed, not owned, and must outlive the factory. Refusing null here is what
// lets the other methods use the pointer unchecked.
TEFFactory::TEFFactory(const TEFRegistry* registry) : m_registry(registry) {
    EFAssert(registry != nullptr, "registry");
}

// An unknown identifier raises in GetClass before any hook runs. A null from DoCreateObject
// becomes an error here, where the identifier is at hand for the message. The unique_ptr keeps
// ownership during AfterCreateObject, so the object is freed if that hook raises.
std::unique_ptr<TObject> TEFFactory::CreateObject(const QString& id) {
    const ClassInfo& cls = m_registry->GetClass(id);
    BeforeCreateObject(id);
    std::unique_ptr<TObject> object = DoCreateObject(cls);
    if (!object)
        throw EEFError(Format(EFLocalization::_(QStringLiteral("%s: Unknown class \"%s\".")),
                              {QString::fromLatin1(FactoryClassName()), id}));
    AfterCreateObject(id, cls, object.get());
    return object;
}

bool TEFFactory::HasClass(const QString& id) const {
    return m_registry->HasClass(id);
}

std::unique_ptr<TObject> TEFFactory::DoCreateObject(const ClassInfo& cls) {
    if (!cls.CanCreate()) return nullptr;
    return std::unique_ptr<TObject>(cls.Create());
}

void TEFFactory::BeforeCreateObject(const QString&) {}

void TEFFactory::AfterCreateObject(const QString&, const ClassInfo&, TObject*) {}
