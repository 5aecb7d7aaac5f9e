#include "core/NVDB.h"

namespace NVDB {

void TraceMessage(const QString& text, const TObject* sender, int level) {
    Q_UNUSED(text);
    Q_UNUSED(sender);
    Q_UNUSED(level);
}

} // namespace NVDB
