#pragma once

#include "controls/icons/SVGInterfaces.h"
#include "core/NVGraphicUtils.h"

// SVG as a picture format: one SVG object drawn proportionally, centred, into any rectangle. Pictures
// made by Assign or AssignSVG share their SVG object, so loading or clearing one shows in all of them.
class TSVGGraphic : public TGraphic {
    Q_OBJECT
public:
    explicit TSVGGraphic(QObject* parent = nullptr);

    const ISVGRef& SVG() const { return m_svg; }
    // Shares the other picture's SVG object.
    void Assign(const TSVGGraphic& source) { AssignSVG(source.m_svg); }
    // Shares the given SVG object; a null one is refused.
    void AssignSVG(const ISVGRef& svg);
    void Clear();

    // 0 to 255, applied when drawing.
    quint8 Opacity() const { return m_opacity; }
    void SetOpacity(quint8 value);
    // Setting another name loads that file; the name it already holds loads nothing.
    QString FileName() const { return m_fileName; }
    void SetFileName(const QString& value);

    bool Empty() const override { return m_svg->IsEmpty(); }
    // The document's natural size, rounded.
    int Width() const override;
    int Height() const override;
    // EFOpenError for a file that cannot be opened, ESVGException for one without an SVG document.
    void LoadFromFile(const QString& fileName) override;
    void LoadFromStream(QIODevice& stream) override;
    void SaveToStream(QIODevice& stream) const override { m_svg->SaveToStream(stream); }
    void Draw(QPainter& painter, const QRect& rect) override;

private:
    ISVGRef m_svg;
    quint8 m_opacity = 255;
    QString m_fileName;
};

namespace SVGPicto {

// Registers the class for the extension "SVG" ("Scalable Vector Graphics") with the picture formats;
// done at start-up, so calling it again only repeats it.
void RegisterFormat();
void UnregisterFormat();

} // namespace SVGPicto
