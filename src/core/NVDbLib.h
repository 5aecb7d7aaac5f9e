#pragma once

#include <QString>

// Dataset helpers of the library: the text of a search that found nothing.
namespace NVDbLib {

QString MsgErrRicercaFallita();

} // namespace NVDbLib
