/*
 * Fills settings trees from YAML, either from a file on disk or from bytes already read. Both
 * loaders create the config first, let a reader local to the call fill it, and hand its ownership
 * to the caller.
 */
#include "reports/ef/EFClasses.h"
#include "reports/ef/EFTree.h"
#include "reports/ef/EFYAML.h"

namespace TEFTreeFactory {
void ReloadFromFile(TEFTree& tree, const QString& fileName) {
    TEFYAMLReader reader;
    reader.LoadTreeFromFile(tree, fileName);
}

std::unique_ptr<TEFComponentConfig> LoadFromBytes(const QByteArray& bytes, const QString& fileName) {
    auto config = std::make_unique<TEFComponentConfig>();
    TEFYAMLReader reader;
    reader.LoadTreeFromBytes(*config, bytes, fileName);
    return config;
}

std::unique_ptr<TEFComponentConfig> LoadFromFile(const QString& fileName) {
    auto config = std::make_unique<TEFComponentConfig>();
    ReloadFromFile(*config, fileName);
    return config;
}
} // namespace TEFTreeFactory
