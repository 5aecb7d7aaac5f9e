#pragma once

#include <QString>

class TObject;

namespace NVDB {

// The library's trace hook: the persistent base reports stores and disposals here. It records
// nothing; it is the one place to attach a trace when one is wanted.
void TraceMessage(const QString& text, const TObject* sender, int level);

} // namespace NVDB
