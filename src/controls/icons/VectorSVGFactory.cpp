#include "controls/icons/VectorSVGFactory.h"

#include "controls/style/GraphicTypes.h"
#include "controls/style/StyleServices.h"
#include "platform/SysConsts.h"
#include "platform/SysUtils.h"

#include <QDomDocument>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QSaveFile>

#include <cmath>

namespace {

qint64 parseCount = 0;

const QString& emptyDocument() {
    static const QString document = QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg"></svg>)");
    return document;
}

QColor toQColor(TColor color) {
    return {GetRValue(color), GetGValue(color), GetBValue(color)};
}

// Whether a fixed colour recolours anything: clDefault is none, and clNone must not paint white.
bool isPaintingColor(TColor color) {
    return color != clDefault && color != clNone;
}

// The place of a picture of natural size inside a box of width x height, proportions kept and centred.
QRectF fitted(QSizeF natural, double width, double height, bool keepAspectRatio) {
    if (!keepAspectRatio || natural.isEmpty()) return {0, 0, width, height};
    const double scale = std::min(width / natural.width(), height / natural.height());
    const double w = natural.width() * scale;
    const double h = natural.height() * scale;
    return {(width - w) / 2, (height - h) / 2, w, h};
}

// Grey by the luminance of each pixel, alpha kept. Premultiplied channels stay premultiplied, since
// the luminance is a weighted mean of them.
void makeGray(QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            const int gray = qGray(pixel);
            line[x] = qRgba(gray, gray, gray, qAlpha(pixel));
        }
    }
}

} // namespace

TVectorSVG::TVectorSVG() = default;

void TVectorSVG::SetGrayScale(bool value) {
    if (value == m_grayScale) return;
    m_grayScale = value;
    m_fixedColor = clDefault;
}

void TVectorSVG::SetFixedColor(TColor value) {
    if (value == m_fixedColor) return;
    m_fixedColor = VectorSVGFactory::ResolveColor(value);
    m_grayScale = false;
}

void TVectorSVG::SetApplyFixedColorToRootOnly(bool value) {
    m_rootOnly = value;
}

void TVectorSVG::SetSource(const QString& value) {
    if (value == m_source) return;
    m_source = value;
    parse();
}

bool TVectorSVG::IsEmpty() const {
    return !m_renderer.isValid() || m_renderer.defaultSize().isEmpty();
}

void TVectorSVG::Clear() {
    SetSource(emptyDocument());
}

void TVectorSVG::SaveToStream(QIODevice& stream) const {
    const QByteArray bytes = m_source.toUtf8();
    if (stream.write(bytes) != bytes.size()) throw EWriteError(stream.errorString());
}

void TVectorSVG::SaveToFile(const QString& fileName) const {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(SysConsts::FileError(SysConsts::SCannotCreateFile, fileName, file.errorString()));
    SaveToStream(file);
    if (!file.commit())
        throw EFCreateError(SysConsts::FileError(SysConsts::SCannotCreateFile, fileName, file.errorString()));
}

void TVectorSVG::LoadFromStream(QIODevice& stream) {
    // From the position on: a document embedded in a larger stream starts where its reader stands.
    const QByteArray bytes = stream.readAll();
    m_source = QString::fromUtf8(bytes);
    if (!loadSource(bytes)) throw ESVGException(SVGInterfaces::ErrorParsingSvg());
}

void TVectorSVG::LoadFromFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(SysConsts::FileError(SysConsts::SCannotOpenFile, fileName, file.errorString()));
    LoadFromStream(file);
}

void TVectorSVG::parse() {
    // An empty text is no document: the last one stays drawn.
    if (m_source.isEmpty()) return;
    if (!loadSource(m_source.toUtf8())) throw ESVGException(SVGInterfaces::ErrorParsingSvg());
}

bool TVectorSVG::loadSource(const QByteArray& document) {
    const bool loaded = loadDocument(document);
    m_document = loaded ? document : QByteArray();
    return loaded;
}

bool TVectorSVG::loadDocument(const QByteArray& document) {
    ++parseCount;
    m_patchedRoot = clDefault;
    // A failed load leaves the renderer invalid, so nothing of the earlier document is drawn.
    if (!m_renderer.load(document)) return false;
    const QSize size = m_renderer.defaultSize();
    m_width = float(size.width());
    m_height = float(size.height());
    return true;
}

void TVectorSVG::patchRoot(TColor color) {
    // Children without their own fill or stroke inherit the root's; the source itself stays untouched,
    // so dropping the colour again is a reload of it.
    QDomDocument document;
    if (!document.setContent(m_document)) return;
    QDomElement root = document.documentElement();
    const QString name = toQColor(color).name();
    root.setAttribute(QStringLiteral("fill"), name);
    if (root.hasAttribute(QStringLiteral("stroke"))) root.setAttribute(QStringLiteral("stroke"), name);
    loadDocument(document.toByteArray(-1));
    m_patchedRoot = color;
}

void TVectorSVG::PaintTo(QPainter& painter, const QRectF& target, bool keepAspectRatio) {
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const int width = GraphicTypes::Nearest(target.width());
    const int height = GraphicTypes::Nearest(target.height());
    if (width < 1 || height < 1) return;

    const bool rootColor = m_rootOnly && !m_grayScale && isPaintingColor(m_fixedColor);
    const TColor wantedRoot = rootColor ? m_fixedColor : clDefault;
    // Painting never raises: a source that does not parse simply draws nothing.
    if (wantedRoot != m_patchedRoot && m_renderer.isValid()) {
        if (wantedRoot == clDefault)
            loadDocument(m_document);
        else
            patchRoot(wantedRoot);
    }

    // One buffer per object, reallocated only when the size changes; drawn at device pixels.
    const QSize pixels(GraphicTypes::Nearest(width * ratio), GraphicTypes::Nearest(height * ratio));
    if (m_buffer.size() != pixels) m_buffer = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    m_buffer.setDevicePixelRatio(ratio);
    m_buffer.fill(Qt::transparent);
    if (m_renderer.isValid()) {
        QPainter buffer(&m_buffer);
        buffer.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        QSizeF natural = m_renderer.viewBoxF().size();
        if (natural.isEmpty()) natural = m_renderer.defaultSize();
        m_renderer.render(&buffer, fitted(natural, width, height, keepAspectRatio));
        if (!m_grayScale && !m_rootOnly && isPaintingColor(m_fixedColor)) {
            buffer.setCompositionMode(QPainter::CompositionMode_SourceIn);
            buffer.fillRect(QRectF(0, 0, width, height), toQColor(m_fixedColor));
        }
    }
    if (m_grayScale) makeGray(m_buffer);

    const int x = GraphicTypes::Nearest(target.left() + (target.width() - width) * 0.5);
    const int y = GraphicTypes::Nearest(target.top() + (target.height() - height) * 0.5);
    const double opacity = painter.opacity();
    painter.setOpacity(opacity * m_opacity);
    painter.drawImage(QPoint(x, y), m_buffer);
    painter.setOpacity(opacity);
}

qint64 TVectorSVG::ParseCount() {
    return parseCount;
}

namespace VectorSVGFactory {

std::unique_ptr<ISVGFactory> NewVectorSVGFactory() {
    static const bool fontsSubstituted = [] {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
        QFont::insertSubstitution(QStringLiteral("Segoe UI"), QStringLiteral("DejaVu Sans"));
        QFont::insertSubstitution(QStringLiteral("Segoe UI Emoji"), QStringLiteral("DejaVu Sans"));
        return true;
    }();
    Q_UNUSED(fontsSubstituted);
    return std::make_unique<TVectorSVGFactory>();
}

TColor ResolveColor(TColor color) {
    if (!IsSystemColor(color)) return color;
    TStyleServices& styles = TStyleServices::Instance();
    const QColor resolved = styles.StyleColor(color, styles.ActiveStyleName());
    return RGB(resolved.red(), resolved.green(), resolved.blue());
}

} // namespace VectorSVGFactory
