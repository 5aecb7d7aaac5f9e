// The model source reader: any text, read as a unit's interface and as the whole unit, ends in a
// tree or in the reader's own error, never in a hang, a crash or another error. The tree, whole or
// read up to the error, then resolves its names, sorts itself and is freed.
#include "FuzzSupport.h"

#include "modeltools/VaultCodeProject.h"
#include "modeltools/VaultCodeReader.h"

using namespace FuzzSupport;

namespace {
// Every member a class lists is one of its divisions' children, and the other way round.
void CheckClassLists(TVaultCodeModule& module) {
    for (TVaultCodeClass* cls : module.Classes()) {
        int members = 0;
        for (TVaultCodeDivision* division : cls->Divisions())
            members += division->Count();
        if (members != cls->MemberCount() ||
            cls->FieldCount() + cls->MethodCount() + cls->PropertyCount() > cls->MemberCount())
            __builtin_trap();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = Text(data, size);
    for (const TVaultCodeScope scope : {scInterface, scImplementation}) {
        TVaultCodeProject project;
        TVaultCodeModule* module = project.AddModule();
        try {
            module->LoadFromString(text, scope);
        } catch (const EVaultCodeError&) {
            // refused: what was read stays a sound tree
        }
        module->Fixup();
        CheckClassLists(*module);
        module->Organize();
        CheckClassLists(*module);
    }
    return 0;
}
