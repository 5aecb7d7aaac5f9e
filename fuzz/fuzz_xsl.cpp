// XSL rendering of hostile stylesheets: the input is a stylesheet applied to a small game document.
// It may be refused, but never crash, hang in the engine's error handling, write a file, reach the
// network or leave the engine's process-wide handlers changed.
#include "FuzzSupport.h"

#include "core/NVXXslUtils.h"

using namespace FuzzSupport;

namespace {

const QString Document =
    QStringLiteral("<?xml version=\"1.0\"?>"
                   "<game name=\"Città\"><team code=\"A\"><player number=\"7\">Nicolò</player>"
                   "<player number=\"12\">Jürgen</player></team><team code=\"B\"/></game>");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Refusing([&] { NVXXslUtils::XslRendering().ApplyXslToXml(Document, Text(data, size), xoHTML); });
    return 0;
}
