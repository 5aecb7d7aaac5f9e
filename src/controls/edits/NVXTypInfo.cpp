/*
 * Reaches caption and data field properties by their published names, so that callers need not
 * know a control's class.
 */
#include "controls/edits/NVXTypInfo.h"

#include "controls/edits/NVXBoundLabel.h"
#include "core/NVDbLib.h"

#include <QWidget>

namespace NVXTypInfo {

void SetBoundCaption(QWidget* control, const QString& caption) {
    NVDbLib::SetPublishedStrProp(control, QStringLiteral("BoundCaption"), caption);
}

void SetCaptionProperty(QWidget* control, const QString& caption) {
    NVDbLib::SetPublishedStrProp(control, QStringLiteral("Caption"), caption);
}

TNVXBoundLabel* GetBoundLabel(const QWidget* control) {
    // The owner is a second base beside the widget class, so only a dynamic cast can cross over to
    // it; it gives null for a null control or one without that base.
    const auto* owner = dynamic_cast<const TNVXBoundLabelOwner*>(control);
    return owner ? owner->BoundLabel() : nullptr;
}

QString GetDataField(const QObject* component) {
    return NVDbLib::GetPublishedStrProp(component, QStringLiteral("DataField"));
}

} // namespace NVXTypInfo
