#pragma once

#include "platform/ClassRegistry.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

// The settings-tree framework's base types: its exception, registries and factories of classes
// by name, and the variant values its trees hold.

// The framework's error; AdditionalInfo carries details a log may show beside the message.
class EEFError : public Exception {
public:
    using Exception::Exception;
    static EEFError CreateWithAdditionalInfo(const QString& message, const QString& additionalInfo);
    const QString& AdditionalInfo() const { return m_additionalInfo; }
    void SetAdditionalInfo(const QString& info) { m_additionalInfo = info; }
    const char* ClassName() const override { return "EEFError"; }
    [[noreturn]] void Raise() const override { throw *this; }

private:
    QString m_additionalInfo;
};

// An argument a caller must never pass (an empty name, an empty object) is reported as an
// ordinary exception, so the application's error handler shows it like any other.
void EFAssert(bool condition, const char* what = nullptr);

// Objects reached through IEFInterface are owned by whoever created them; the interface gives
// access to the object behind it.
class IEFInterface {
public:
    virtual ~IEFInterface() = default;
    virtual TObject* AsObject() = 0;
};

class TEFNoRefCountObject : public TObject, public IEFInterface {
public:
    TObject* AsObject() override { return this; }
};

// A date-time kept in a variant: a bare double would read back as a float.
struct TEFVarDateTime {
    TDateTime Value = 0;
    bool operator==(const TEFVarDateTime&) const = default;
};

// Variant helpers: which kind a variant holds, and conversions where null and empty give the
// zero of the type.
namespace EFVariant {
QVariant FromDateTime(TDateTime value);
QVariant FromCurrency(Currency value);
bool IsNull(const QVariant& value);
bool IsString(const QVariant& value);
bool IsInteger(const QVariant& value);
bool IsFloat(const QVariant& value);
bool IsBoolean(const QVariant& value);
bool IsDateTime(const QVariant& value);
bool IsCurrency(const QVariant& value);
bool IsBytes(const QVariant& value);
bool IsArray(const QVariant& value);

QString VarToStr(const QVariant& value);
TDateTime VarToDateTime(const QVariant& value);
qint64 VarToInt(const QVariant& value);
bool VarToBool(const QVariant& value);
double VarToFloat(const QVariant& value);
Currency VarToCurrency(const QVariant& value);
// Same kind and equal value, or both null.
bool SameValue(const QVariant& a, const QVariant& b);
} // namespace EFVariant

// Identifiers compared without regard to case.
struct TCaseInsEqualityComparer {
    static bool Equals(const QString& a, const QString& b);
    static size_t GetHashCode(const QString& value);
};

// Classes by identifier (compared without regard to case); a class is its run-time information.
class TEFRegistry {
public:
    TEFRegistry() = default;
    virtual ~TEFRegistry() = default;
    TEFRegistry(const TEFRegistry&) = delete;
    TEFRegistry& operator=(const TEFRegistry&) = delete;

    // A second registration under the same identifier raises EListError.
    void RegisterClass(const QString& id, const ClassInfo& cls);
    void UnregisterClass(const QString& id);
    bool HasClass(const QString& id) const;
    // EEFError "Class %s not found." when the identifier is unknown.
    const ClassInfo& GetClass(const QString& id) const;
    const ClassInfo* FindClass(const QString& id) const;
    // The first identifier registered for the class; empty when none.
    QString FindClassId(const ClassInfo& cls) const;
    QStringList GetClassIds() const;

protected:
    virtual void BeforeRegisterClass(const QString& id, const ClassInfo& cls);
    virtual void AfterRegisterClass(const QString& id, const ClassInfo& cls);

private:
    std::vector<std::pair<QString, const ClassInfo*>> m_classes; // in registration order
    QHash<QString, const ClassInfo*> m_byKey;                    // upper-cased identifier
};

// Makes instances of the classes of a registry by identifier.
class TEFFactory {
public:
    explicit TEFFactory(const TEFRegistry* registry);
    virtual ~TEFFactory() = default;
    TEFFactory(const TEFFactory&) = delete;
    TEFFactory& operator=(const TEFFactory&) = delete;

    std::unique_ptr<TObject> CreateObject(const QString& id);
    bool HasClass(const QString& id) const;
    const TEFRegistry& Registry() const { return *m_registry; }

protected:
    virtual std::unique_ptr<TObject> DoCreateObject(const ClassInfo& cls);
    virtual void BeforeCreateObject(const QString& id);
    virtual void AfterCreateObject(const QString& id, const ClassInfo& cls, TObject* object);
    virtual const char* FactoryClassName() const { return "TEFFactory"; }

private:
    const TEFRegistry* m_registry;
};
