#pragma once

// What the two halves of the bridge share (the connection in OfficeUnoSuite.cpp, the calls in
// OfficeUnoSuiteCalls.cpp): how a suite object is held, how values cross, how the suite's errors
// become ours. Only the bridge includes it: the UNO headers stay behind it.

#include "reports/office/OfficeSuite.h"

#include <QString>
#include <QVariant>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/uno/Any.hxx>
#include <com/sun/star/uno/Exception.hpp>
#include <com/sun/star/uno/Reference.hxx>
#include <com/sun/star/uno/RuntimeException.hpp>
#include <com/sun/star/uno/Sequence.hxx>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <com/sun/star/uno/XInterface.hpp>
#include <cppuhelper/exc_hlp.hxx>
#include <rtl/ustring.hxx>

using rtl::OUString;

#include <atomic>
#include <memory>

namespace OfficeUno {

namespace uno = css::uno;

// Set when the bridge to the suite is disposed (the suite closed or died); shared by every object
// that came through it.
struct TBridgeState {
    std::atomic<bool> Disposed{false};
    // What IsAlive asks to see that the suite still answers.
    uno::Reference<uno::XComponentContext> RemoteContext;
};

// An object inside the suite, with the bridge it came through.
class TUnoObject final : public TOfficeObject {
public:
    TUnoObject(const uno::Reference<uno::XInterface>& object, std::shared_ptr<TBridgeState> bridge)
        : Object(object), Bridge(std::move(bridge)) {}
    uno::Reference<uno::XInterface> Object;
    std::shared_ptr<TBridgeState> Bridge;
};

inline OUString ToOUString(const QString& text) {
    return OUString(reinterpret_cast<const sal_Unicode*>(text.utf16()), static_cast<sal_Int32>(text.size()));
}

inline QString ToQString(const OUString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getStr()), text.getLength());
}

// The suite's object behind a reference handed out by this bridge; raises the suite's
// RuntimeException for null or for an object of another suite.
const TUnoObject& Unwrap(const TOfficeRef& object);

// The object's interface I; an object that lacks it raises the suite's RuntimeException naming what
// was asked, as the suite would on a call it cannot do.
template <class I> uno::Reference<I> As(const TOfficeRef& object) {
    uno::Reference<I> result(Unwrap(object).Object, uno::UNO_QUERY);
    if (!result.is())
        throw uno::RuntimeException("the object does not support " + cppu::UnoType<I>::get().getTypeName());
    return result;
}

template <class I> uno::Reference<I> Query(const TOfficeRef& object) {
    return uno::Reference<I>(Unwrap(object).Object, uno::UNO_QUERY);
}

// A value with no declared type: QString, numbers, bool, TOfficeDateTime (a css.util.DateTime),
// TOfficeRef (its interface); empty and Null both become the void value.
uno::Any ToAny(const QVariant& value);
// The value converted to the type a property declares (a short, a byte, an enum by its ordinal, a
// DateTime or a double for a date-time...); a value that does not fit stays as ToAny makes it.
uno::Any ToAny(const QVariant& value, const uno::Type& type);
// The suite's value as ours: interfaces become references that share the bridge of `origin`.
QVariant FromAny(const uno::Any& value, const std::shared_ptr<TBridgeState>& bridge);

// Numbers, Booleans and date-times: what the suite can take as a double (NumberOf).
bool IsNumber(const QVariant& value);
double NumberOf(const QVariant& value);

uno::Sequence<css::beans::PropertyValue> ToPropertyValues(const TOfficeProperties& properties);

// Runs one call into the suite; the suite's exception becomes EOfficeCallError named after its
// type, with the suite's message as the inner exception.
[[noreturn]] void RaiseCallError();
template <class F> auto Call(F&& call) -> decltype(call()) {
    try {
        return call();
    } catch (const uno::Exception&) {
        RaiseCallError();
    }
}

} // namespace OfficeUno
