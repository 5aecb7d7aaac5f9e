/*
 * Supplies the scoring model with its folder paths, its coordinate and percentage arithmetic, and
 * typed access to stored attributes. The accessors of TQXVaultObject look an attribute up by the
 * name in a schema key and convert its value; the property methods of the classes further down are
 * thin layers over them. The folder paths come from functions set from outside and are empty until
 * then.
 */
#include "model/MScoring.h"

#include "persistence/object/VaultAttributes.h"
#include "persistence/object/VaultContainer.h"
#include "persistence/metadata/VaultMetadata.h"
#include "persistence/library/VaultStartup.h"
#include "platform/SysUtils.h"

#include <cmath>
#include <limits>

// Each entry names a class, its ancestor and a function that makes a new instance. The last two
// hang below TQXObject, so the ancestor given here has to follow the class hierarchy.
COURTLOG_DEFINE_CLASSINFO(TQXObject, TNVVaultObject, [] { return new TQXObject; })
COURTLOG_DEFINE_CLASSINFO(TQXIdSequence, TNVVaultObject, [] { return new TQXIdSequence; })
COURTLOG_DEFINE_CLASSINFO(TQXProperty, TNVVaultObject, [] { return new TQXProperty; })
COURTLOG_DEFINE_CLASSINFO(TQXEventType, TQXObject, [] { return new TQXEventType; })
COURTLOG_DEFINE_CLASSINFO(TQXShootType, TQXObject, [] { return new TQXShootType; })

// --- views and the workspace's folders -----------------------------------------------------------------

IQXView::~IQXView() = default;

namespace MScoring {

namespace {
// A static inside a function is built on first use, so a provider can be set during start-up
// whatever the order in which static objects are initialised.
std::function<QString()>& imagesPathProvider() {
    static std::function<QString()> provider;
    return provider;
}
std::function<QString()>& workingPathProvider() {
    static std::function<QString()> provider;
    return provider;
}
} // namespace

// A later call replaces the earlier provider, and an empty function brings back the empty path.
void SetImagesPathProvider(std::function<QString()> provider) {
    imagesPathProvider() = std::move(provider);
}

void SetWorkingPathProvider(std::function<QString()> provider) {
    workingPathProvider() = std::move(provider);
}

QString ImagesPath() {
    // The provider is asked at every call and its answer is not kept, so a changed folder takes
    // effect at once.
    return imagesPathProvider() ? imagesPathProvider()() : QString();
}

QString WorkingPath() {
    return workingPathProvider() ? workingPathProvider()() : QString();
}

namespace {
// One coordinate scaled by target / source; an empty source (a picture not laid out yet) gives 0 rather
// than a division by zero, and the result stays within the range of a coordinate.
int scaleCoordinate(int value, int target, int source) {
    if (source <= 0) return 0;
    // The product is formed in double, where two large ints cannot overflow. A value of 50 with
    // source 200 and target 100 gives 25.
    const double scaled = std::nearbyint(double(value) * target / source);
    // Half the int range leaves room for the offset ScalePointToRect adds to the result.
    constexpr int limit = std::numeric_limits<int>::max() / 2;
    return int(qBound(double(-limit - 1), scaled, double(limit)));
}
} // namespace

QPoint ScalePointToRect(const QPoint& point, const QRect& source, const QRect& target) {
    return QPoint(scaleCoordinate(point.x(), target.width(), source.width()) + source.left(),
                  scaleCoordinate(point.y(), target.height(), source.height()) + source.top());
}

double ShotPercentage(int made, int missed) {
    // -1 stands for no attempts at all, which differs from 0 percent: 0 made and 4 missed gives 0,
    // while 3 made and 1 missed gives 75. FormatPercentage relies on the negative value.
    if (made == 0 && missed == 0) return -1;
    return double(made) / (double(made) + double(missed)) * 100;
}

QString FormatPercentage(double value) {
    // No attempts show as an empty text, not as a zero percentage.
    if (value < 0) return QString();
    return FormatFloat(QStringLiteral("0.0"), value);
}

} // namespace MScoring

// --- TQXVaultObject -------------------------------------------------------------------------------------

int TQXVaultObject::IntAttr(QXSchema::Key<atInteger> key) const {
    // The key's type restricts the call to integer attributes at compile time, but the name is
    // looked up at run time and the result is dereferenced directly, so the object's class must
    // have that attribute. The other accessors follow the same pattern.
    return AttributeByName(key.Name())->AsInteger();
}

void TQXVaultObject::SetIntAttr(QXSchema::Key<atInteger> key, int value) {
    AttributeByName(key.Name())->SetAsInteger(value);
}

QString TQXVaultObject::StrAttr(QXSchema::Key<atString> key) const {
    return AttributeByName(key.Name())->AsString();
}

void TQXVaultObject::SetStrAttr(QXSchema::Key<atString> key, const QString& value) {
    AttributeByName(key.Name())->SetAsString(value);
}

bool TQXVaultObject::BoolAttr(QXSchema::Key<atBoolean> key) const {
    return AttributeByName(key.Name())->AsBoolean();
}

void TQXVaultObject::SetBoolAttr(QXSchema::Key<atBoolean> key, bool value) {
    AttributeByName(key.Name())->SetAsBoolean(value);
}

double TQXVaultObject::FloatAttr(QXSchema::Key<atFloat> key) const {
    return AttributeByName(key.Name())->AsFloat();
}

void TQXVaultObject::SetFloatAttr(QXSchema::Key<atFloat> key, double value) {
    AttributeByName(key.Name())->SetAsFloat(value);
}

TDateTime TQXVaultObject::DateTimeAttr(QXSchema::Key<atDateTime> key) const {
    return AttributeByName(key.Name())->AsDateTime();
}

void TQXVaultObject::SetDateTimeAttr(QXSchema::Key<atDateTime> key, TDateTime value) {
    AttributeByName(key.Name())->SetAsDateTime(value);
}

// Times of day share the TDateTime type with full dates; the key's type picks the overload, so
// callers write both the same way.
TDateTime TQXVaultObject::DateTimeAttr(QXSchema::Key<atTime> key) const {
    return AttributeByName(key.Name())->AsDateTime();
}

void TQXVaultObject::SetDateTimeAttr(QXSchema::Key<atTime> key, TDateTime value) {
    AttributeByName(key.Name())->SetAsDateTime(value);
}

TVaultPart* TQXVaultObject::PartAttr(QXSchema::Key<atPart> key) const {
    // The cast is not checked at run time. It holds only as long as the schema declares the key
    // with the kind the attribute really has; PartsAttr depends on the same rule.
    return static_cast<TVaultPart*>(AttributeByName(key.Name()));
}

TVaultParts* TQXVaultObject::PartsAttr(QXSchema::Key<atParts> key) const {
    return static_cast<TVaultParts*>(AttributeByName(key.Name()));
}

// Counters are addressed by a code known only at run time, so no key type guards the call: the
// code must name an attribute that can be read as an integer.
int TQXVaultObject::CounterAttr(const QString& code) const {
    return AttributeByName(code)->AsInteger();
}

void TQXVaultObject::SetCounterAttr(const QString& code, int value) {
    AttributeByName(code)->SetAsInteger(value);
}

// --- TQXObject -------------------------------------------------------------------------------------------

QString TQXObject::GetDescription() const {
    // Reading the description is what keeps it current: the types and quarters it names may have changed.
    // Bringing a derived text up to date is no change of the scout's: an opened game stays unchanged.
    Derived(this)->RicalcolaDescription();
    // Has to follow the recalculation, or the caller would get the text as it stood before.
    return TNVVaultObject::GetDescription();
}

TVaultObject* TQXObject::CloneFrom(const TVaultObject* source, TVaultConnector* connector) const {
    TVaultObject* clone = TNVVaultObject::CloneFrom(source, connector);
    // The copy takes over the source's id, so both objects answer to the same one. Without a
    // source the object keeps the id the base class left it with.
    if (source) clone->SetId(source->Id());
    return clone;
}

// --- TQXIdSequence ---------------------------------------------------------------------------------------

int TQXIdSequence::NextId() const {
    return IntAttr(QXSchema::IdSequence::NextId);
}

void TQXIdSequence::SetNextId(int value) {
    SetIntAttr(QXSchema::IdSequence::NextId, value);
}

// The stored number is the next one to hand out, not the last one used: with 7 stored, the caller
// gets 7 and the attribute moves on to the successor of 7. Only the attribute changes here; saving
// the sequence is left to the caller.
int TQXIdSequence::GetNext() {
    const int value = NextId();
    SetNextId(MScoring::NextSequenceValue(value));
    return value;
}

// --- TQXProperty -----------------------------------------------------------------------------------------

QString TQXProperty::PropName() const {
    return StrAttr(QXSchema::Property::PropName);
}

void TQXProperty::SetPropName(const QString& value) {
    SetStrAttr(QXSchema::Property::PropName, value);
}

QString TQXProperty::PropType() const {
    return StrAttr(QXSchema::Property::PropType);
}

void TQXProperty::SetPropType(const QString& value) {
    SetStrAttr(QXSchema::Property::PropType, value);
}

// Name, type and value are all kept as text, and nothing here checks that the value suits the
// type.
QString TQXProperty::PropValue() const {
    return StrAttr(QXSchema::Property::PropValue);
}

void TQXProperty::SetPropValue(const QString& value) {
    SetStrAttr(QXSchema::Property::PropValue, value);
}

// --- TQXEventType ----------------------------------------------------------------------------------------

int TQXEventType::Category() const {
    return IntAttr(QXSchema::EventType::Category);
}

// Stores the number as given, without a range check.
void TQXEventType::SetCategory(int value) {
    SetIntAttr(QXSchema::EventType::Category, value);
}
