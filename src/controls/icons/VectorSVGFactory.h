#pragma once

#include "controls/icons/SVGInterfaces.h"

#include <QImage>
#include <QSvgRenderer>

// The SVG engine: Qt Svg parses and draws the document into one render buffer per object, which is
// then recoloured (all pixels, or the root element's fill and stroke), greyed and blended into the
// target with the object's opacity.
class TVectorSVG final : public ISVG {
public:
    TVectorSVG();

    float Width() const override { return m_width; }
    float Height() const override { return m_height; }
    float Opacity() const override { return m_opacity; }
    void SetOpacity(float value) override { m_opacity = value; }
    bool GrayScale() const override { return m_grayScale; }
    void SetGrayScale(bool value) override;
    TColor FixedColor() const override { return m_fixedColor; }
    void SetFixedColor(TColor value) override;
    bool ApplyFixedColorToRootOnly() const override { return m_rootOnly; }
    void SetApplyFixedColorToRootOnly(bool value) override;
    QString Source() const override { return m_source; }
    void SetSource(const QString& value) override;
    bool IsEmpty() const override;
    void Clear() override;
    void SaveToStream(QIODevice& stream) const override;
    void SaveToFile(const QString& fileName) const override;
    void LoadFromStream(QIODevice& stream) override;
    void LoadFromFile(const QString& fileName) override;
    void PaintTo(QPainter& painter, const QRectF& target, bool keepAspectRatio) override;

    // How many documents all engines have parsed in this process: painting must not add to it.
    static qint64 ParseCount();

private:
    void parse();
    bool loadSource(const QByteArray& document);
    bool loadDocument(const QByteArray& document);
    void patchRoot(TColor color);

    QSvgRenderer m_renderer;
    QString m_source;
    // The last text that parsed: what the renderer holds, before any root colour.
    QByteArray m_document;
    float m_width = 0;
    float m_height = 0;
    TColor m_fixedColor = clDefault;
    bool m_rootOnly = false;
    bool m_grayScale = false;
    float m_opacity = 1.0f;
    // The colour the parsed document's root now carries; clDefault while it is untouched.
    TColor m_patchedRoot = clDefault;
    QImage m_buffer;
};

class TVectorSVGFactory final : public ISVGFactory {
public:
    ISVGRef NewSvg() override { return std::make_shared<TVectorSVG>(); }
};

namespace VectorSVGFactory {

// A factory of the engine above. The first call also makes the SVG text fonts of other systems
// (Arial, Times New Roman, Segoe UI and its emoji face) draw with the metric-compatible free faces.
std::unique_ptr<ISVGFactory> NewVectorSVGFactory();

// The colour as the active style shows it, as RGB: a system colour resolved, any other unchanged.
TColor ResolveColor(TColor color);

} // namespace VectorSVGFactory
