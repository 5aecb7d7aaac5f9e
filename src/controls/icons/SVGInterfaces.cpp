/*
 * Holds the program's one SVG factory, built on the first call, and the shared text for parse
 * errors.
 */
#include "controls/icons/SVGInterfaces.h"

#include "controls/icons/VectorSVGFactory.h"

namespace SVGInterfaces {

ISVGFactory& SharedSVGFactory() {
    static const std::unique_ptr<ISVGFactory> factory = VectorSVGFactory::NewVectorSVGFactory();
    return *factory;
}

QString ErrorParsingSvg() {
    return QStringLiteral("Error parsing SVG");
}

} // namespace SVGInterfaces
