// YAML layouts: the text read into a settings tree, every node then read the ways a caller reads it:
// its path, its value as text and in every typed view, its children as text.
#include "FuzzSupport.h"

#include "reports/ef/EFTree.h"
#include "reports/ef/EFYAML.h"
#include "platform/SysUtils.h"

using namespace FuzzSupport;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpModel();
    Refusing([&] {
        const std::unique_ptr<TEFTree> tree = TEFYAMLReader::LoadTreeFromString(Text(data, size));
        for (const auto& node : *tree) {
            node->GetPath();
            Refusing([&] { node->AsString(); });
            Refusing([&] { node->GetChildStrings(";", "="); });
            Refusing([&] { node->AsInteger(); });
            Refusing([&] { node->AsFloat(); });
            Refusing([&] { node->AsCurrency(); });
            Refusing([&] { node->AsBoolean(); });
            Refusing([&] { node->AsDate(); });
            Refusing([&] { node->AsTime(); });
            Refusing([&] { DateTimeToStr(node->AsDateTime()); });
        }
    });
    return 0;
}
