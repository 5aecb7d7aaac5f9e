#include "model/MScoring.h"

#include "persistence/object/VaultAttributes.h"
#include "persistence/object/VaultContainer.h"
#include "persistence/metadata/VaultMetadata.h"
#include "persistence/library/VaultStartup.h"
#include "platform/SysUtils.h"

#include <cmath>
#include <limits>

COURTLOG_DEFINE_CLASSINFO(TQXObject, TNVVaultObject, [] { return new TQXObject; })
COURTLOG_DEFINE_CLASSINFO(TQXIdSequence, TNVVaultObject, [] { return new TQXIdSequence; })
COURTLOG_DEFINE_CLASSINFO(TQXProperty, TNVVaultObject, [] { return new TQXProperty; })
COURTLOG_DEFINE_CLASSINFO(TQXEventType, TQXObject, [] { return new TQXEventType; })
COURTLOG_DEFINE_CLASSINFO(TQXShootType, TQXObject, [] { return new TQXShootType; })

// --- views and the workspace's folders -----------------------------------------------------------------

IQXView::~IQXView() = default;

namespace MScoring {

namespace {
std::function<QString()>& imagesPathProvider() {
    static std::function<QString()> provider;
    return provider;
}
std::function<QString()>& workingPathProvider() {
    static std::function<QString()> provider;
    return provider;
}
} // namespace

void SetImagesPathProvider(std::function<QString()> provider) {
    imagesPathProvider() = std::move(provider);
}

void SetWorkingPathProvider(std::function<QString()> provider) {
    workingPathProvider() = std::move(provider);
}

QString ImagesPath() {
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
    const double scaled = std::nearbyint(double(value) * target / source);
    constexpr int limit = std::numeric_limits<int>::max() / 2;
    return int(qBound(double(-limit - 1), scaled, double(limit)));
}
} // namespace

QPoint ScalePointToRect(const QPoint& point, const QRect& source, const QRect& target) {
    return QPoint(scaleCoordinate(point.x(), target.width(), source.width()) + source.left(),
                  scaleCoordinate(point.y(), target.height(), source.height()) + source.top());
}

double ShotPercentage(int made, int missed) {
    if (made == 0 && missed == 0) return -1;
    return double(made) / double(made + missed) * 100;
}

QString FormatPercentage(double value) {
    if (value < 0) return QString();
    return FormatFloat(QStringLiteral("0.0"), value);
}

} // namespace MScoring

// --- TQXVaultObject -------------------------------------------------------------------------------------

int TQXVaultObject::IntAttr(const QString& name) const {
    return AttributeByName(name)->AsInteger();
}

void TQXVaultObject::SetIntAttr(const QString& name, int value) {
    AttributeByName(name)->SetAsInteger(value);
}

QString TQXVaultObject::StrAttr(const QString& name) const {
    return AttributeByName(name)->AsString();
}

void TQXVaultObject::SetStrAttr(const QString& name, const QString& value) {
    AttributeByName(name)->SetAsString(value);
}

bool TQXVaultObject::BoolAttr(const QString& name) const {
    return AttributeByName(name)->AsBoolean();
}

void TQXVaultObject::SetBoolAttr(const QString& name, bool value) {
    AttributeByName(name)->SetAsBoolean(value);
}

double TQXVaultObject::FloatAttr(const QString& name) const {
    return AttributeByName(name)->AsFloat();
}

void TQXVaultObject::SetFloatAttr(const QString& name, double value) {
    AttributeByName(name)->SetAsFloat(value);
}

TDateTime TQXVaultObject::DateTimeAttr(const QString& name) const {
    return AttributeByName(name)->AsDateTime();
}

void TQXVaultObject::SetDateTimeAttr(const QString& name, TDateTime value) {
    AttributeByName(name)->SetAsDateTime(value);
}

TVaultPart* TQXVaultObject::PartAttr(const QString& name) const {
    return static_cast<TVaultPart*>(AttributeByName(name));
}

TVaultParts* TQXVaultObject::PartsAttr(const QString& name) const {
    return static_cast<TVaultParts*>(AttributeByName(name));
}

// --- TQXObject -------------------------------------------------------------------------------------------

QString TQXObject::GetDescription() const {
    // Reading the description is what keeps it current: the types and quarters it names may have changed.
    const_cast<TQXObject*>(this)->RicalcolaDescription();
    return TNVVaultObject::GetDescription();
}

TVaultObject* TQXObject::CloneFrom(const TVaultObject* source, TVaultConnector* connector) const {
    TVaultObject* clone = TNVVaultObject::CloneFrom(source, connector);
    if (source) clone->SetId(source->Id());
    return clone;
}

// --- TQXIdSequence ---------------------------------------------------------------------------------------

int TQXIdSequence::NextId() const {
    return IntAttr(QStringLiteral("NextId"));
}

void TQXIdSequence::SetNextId(int value) {
    SetIntAttr(QStringLiteral("NextId"), value);
}

int TQXIdSequence::GetNext() {
    const int value = NextId();
    SetNextId(MScoring::NextSequenceValue(value));
    return value;
}

// --- TQXProperty -----------------------------------------------------------------------------------------

QString TQXProperty::PropName() const {
    return StrAttr(QStringLiteral("PropName"));
}

void TQXProperty::SetPropName(const QString& value) {
    SetStrAttr(QStringLiteral("PropName"), value);
}

QString TQXProperty::PropType() const {
    return StrAttr(QStringLiteral("PropType"));
}

void TQXProperty::SetPropType(const QString& value) {
    SetStrAttr(QStringLiteral("PropType"), value);
}

QString TQXProperty::PropValue() const {
    return StrAttr(QStringLiteral("PropValue"));
}

void TQXProperty::SetPropValue(const QString& value) {
    SetStrAttr(QStringLiteral("PropValue"), value);
}

// --- TQXEventType ----------------------------------------------------------------------------------------

int TQXEventType::Category() const {
    return IntAttr(QStringLiteral("Category"));
}

void TQXEventType::SetCategory(int value) {
    SetIntAttr(QStringLiteral("Category"), value);
}
