/*
 * Sets three request fields from a form's option set, inverting the hide option; other options
 * have no effect here.
 */
#include "controls/dialogs/NVXFileDialogOptions.h"

namespace NVXFileDialogOptions {

void ApplyOpenOptions(TFileDialogRequest& request, TOpenOptions options) {
    request.ShowReadOnly = !options.Contains(ofHideReadOnly);
    request.ReadOnly = options.Contains(ofReadOnly);
    request.AllowMultiSelect = options.Contains(ofAllowMultiSelect);
}

} // namespace NVXFileDialogOptions
