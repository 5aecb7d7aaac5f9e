#include "ProgramSetup.h"

#include "app/shell/FAboutCourtlog.h"
#include "app/main/QXGameExports.h"
#include "app/config/QXConfig.h"
#include "controls/editors/FRichEditor.h"
#include "controls/editors/FTextEditor.h"
#include "controls/base/NVXIconResources.h"
#include "controls/icons/SVGPicto.h"
#include "databinding/fields/NVFields.h"
#include "databinding/controls/NVXDBCtrlsMemo.h"
#include "model/MScoring.h"
#include "modeltools/VaultCodeMetadata.h"
#include "reports/registration/ReportsRegistration.h"

#include <QString>

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// The installation keeps its pictures (the players' placeholders among them) in Images/ beside bin/.
QString installedImagesPath() {
    static const QString images = QXConfig::GetConfig().ImagesPathDelim();
    return images;
}

// Team logos are looked for in the scout's working folder, the one the last game was opened from or
// saved to.
QString scoutWorkingPath() {
    return QXConfig::GetRegistry().DefaultWorkingPathDelim();
}

// A bound memo's or rich edit's "Show content" opens the library's editor forms.
void initContentEditors() {
    NVXDBCtrls::SetTextEditor([](QString& text, const QFont& font, const QString& caption) {
        return FTextEditor::EditTextModal(text, font, caption);
    });
    NVXDBCtrls::SetRichTextEditor(
        [](QString& rtf, const QString& caption) { return FRichEditor::EditRichTextModal(rtf, caption); });
}

} // namespace

namespace ProgramSetup {

void KeepFreedMemory() {
#if defined(__GLIBC__)
    // Blocks up to the largest size glibc takes come from the heap rather than from a mapping of their
    // own, which is unmapped when freed; and the heap keeps up to twice that free at its top before it
    // is trimmed (glibc's own ratio). Setting them stops glibc from starting low and raising them only
    // as it sees large blocks freed, trimming the heap all the while.
    constexpr int LargestHeapBlock = 32 * 1024 * 1024;
    constexpr int KeptAtTop = 2 * LargestHeapBlock;
    mallopt(M_MMAP_THRESHOLD, LargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, KeptAtTop);
#endif
}

void RegisterEverything() {
    // dates are shown and typed with four-digit years, whatever the locale's short format says
    NVFields::Initialize();
    // the persistence framework reads the model, then the game model registers its classes
    MScoring::RegisterClasses();
    MScoring::SetImagesPathProvider(installedImagesPath);
    MScoring::SetWorkingPathProvider(scoutWorkingPath);
    // SVG files open wherever a picture is read
    SVGPicto::RegisterFormat();
    // the icon font is in the font database before any window names its family
    NVXIconResources::EnsureLoaded();
    // of the model source tools only the table of attribute-type processors is made at start-up
    VaultCodeMetadata::InitializeTypeProcessors();
    // the about box the library shows is the program's own
    FAboutCourtlog::RegisterAboutForm();
    // the game's HTML page and XSL-FO data, which the main window offers; the report subsystem's
    // exports and game views come after them and may stand in for the FO one
    QXGameExports::RegisterAppExports();
    ReportsRegistration::RegisterAll();
    initContentEditors();
}

} // namespace ProgramSetup
