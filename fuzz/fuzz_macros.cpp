// Macro texts: expanded by the program's expansion engine with every expander it installs.
#include "FuzzSupport.h"

#include "reports/ef/EFMacros.h"

using namespace FuzzSupport;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpModel();
    QString text = Text(data, size);
    Refusing([&] { TEFMacroExpansionEngine::Instance().Expand(text); });
    return 0;
}
