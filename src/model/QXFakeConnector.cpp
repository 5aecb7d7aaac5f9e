#include "model/QXFakeConnector.h"

#include <memory>

COURTLOG_DEFINE_CLASSINFO(TQXFakeConnector, TVaultConnector, ([] { return new TQXFakeConnector; }))

namespace QXFakeConnector {

namespace {
// Freed at the end of the run; objects still alive then are left abandoned, not dangling.
std::unique_ptr<TQXFakeConnector>& instance() {
    static std::unique_ptr<TQXFakeConnector> connector;
    return connector;
}
} // namespace

TQXFakeConnector* FakeConnector() {
    auto& connector = instance();
    if (!connector) connector = std::make_unique<TQXFakeConnector>();
    return connector.get();
}

} // namespace QXFakeConnector
