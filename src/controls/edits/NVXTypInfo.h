#pragma once

#include <QString>

class QObject;
class QWidget;
class TNVXBoundLabel;

// The published properties the data-entry panels set on controls they know only as widgets; a control
// without the property is left as it is.
namespace NVXTypInfo {

// Sets the published "BoundCaption".
void SetBoundCaption(QWidget* control, const QString& caption);
// Sets the published "Caption".
void SetCaptionProperty(QWidget* control, const QString& caption);
// The caption label of a control that carries one; null otherwise.
TNVXBoundLabel* GetBoundLabel(const QWidget* control);
// The published "DataField"; empty without one.
QString GetDataField(const QObject* component);

} // namespace NVXTypInfo
