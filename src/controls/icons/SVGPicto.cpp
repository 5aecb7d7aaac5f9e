/*
 * Adapts an SVG object to the picture-format interface and registers that format during static
 * initialisation. The SVG object does the parsing and painting, while opacity and file name stay
 * here, so graphics sharing one object can differ in both.
 */
#include "controls/icons/SVGPicto.h"

#include <QRectF>

#include <cmath>

TSVGGraphic::TSVGGraphic(QObject* parent)
    : TGraphic(parent), m_svg(SVGInterfaces::SharedSVGFactory().NewSvg()) {}

void TSVGGraphic::AssignSVG(const ISVGRef& svg) {
    if (!svg) return;
    m_svg = svg;
    emit changed();
}

void TSVGGraphic::Clear() {
    m_svg->Clear();
    m_fileName.clear();
    emit changed();
}

void TSVGGraphic::SetOpacity(quint8 value) {
    if (value == m_opacity) return;
    m_opacity = value;
    emit changed();
}

void TSVGGraphic::SetFileName(const QString& value) {
    if (value == m_fileName) return;
    // Loading comes first: when it throws, the old name stays, so setting the same name again
    // tries the file again.
    LoadFromFile(value);
    m_fileName = value;
}

int TSVGGraphic::Width() const {
    return int(std::nearbyint(m_svg->Width()));
}

int TSVGGraphic::Height() const {
    return int(std::nearbyint(m_svg->Height()));
}

void TSVGGraphic::LoadFromFile(const QString& fileName) {
    m_svg->LoadFromFile(fileName);
    emit changed();
}

void TSVGGraphic::LoadFromStream(QIODevice& stream) {
    m_svg->LoadFromStream(stream);
    emit changed();
}

void TSVGGraphic::Draw(QPainter& painter, const QRect& rect) {
    if (Empty()) return;
    // Set before each paint because another holder of the shared object may have left its own
    // value there. For example, 51 becomes 0.2.
    m_svg->SetOpacity(float(m_opacity) / 255.0f);
    m_svg->PaintTo(painter, QRectF(rect), true);
}

namespace SVGPicto {

void RegisterFormat() {
    NVGraphicUtils::RegisterFileFormat(QStringLiteral("SVG"), QStringLiteral("Scalable Vector Graphics"),
                                       [] { return std::make_unique<TSVGGraphic>(); });
}

void UnregisterFormat() {
    NVGraphicUtils::UnregisterFileFormat(QStringLiteral("SVG"));
}

} // namespace SVGPicto

namespace {

// Whatever links the class can open SVG files from the start.
const bool registered = (SVGPicto::RegisterFormat(), true);

} // namespace
