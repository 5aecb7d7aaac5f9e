#pragma once

#include "controls/dialogs/NVXDialogService.h"
#include "platform/EnumSet.h"

// The options a form gives its open and save dialogs, as the program's forms state them. The
// platform's dialog decides most of them itself (a file to open must exist, the dialog can be
// resized...); those the dialog service carries are applied by ApplyOpenOptions.
enum TOpenOption {
    ofReadOnly,
    ofOverwritePrompt,
    ofHideReadOnly,
    ofNoChangeDir,
    ofShowHelp,
    ofNoValidate,
    ofAllowMultiSelect,
    ofExtensionDifferent,
    ofPathMustExist,
    ofFileMustExist,
    ofCreatePrompt,
    ofShareAware,
    ofNoReadOnlyReturn,
    ofNoTestFileCreate,
    ofNoNetworkButton,
    ofNoLongNames,
    ofOldStyleDialog,
    ofNoDereferenceLinks,
    ofEnableIncludeNotify,
    ofEnableSizing,
    ofDontAddToRecent,
    ofForceShowHidden,
};
using TOpenOptions = EnumSet<TOpenOption>;

namespace NVXFileDialogOptions {

// The read-only choice is offered unless ofHideReadOnly, and starts ticked with ofReadOnly; several
// files can be chosen with ofAllowMultiSelect.
void ApplyOpenOptions(TFileDialogRequest& request, TOpenOptions options);

} // namespace NVXFileDialogOptions
