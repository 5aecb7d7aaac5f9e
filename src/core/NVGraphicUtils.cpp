#include "core/NVGraphicUtils.h"

#include "core/NVCommonMessages.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPalette>
#include <QStringList>
#include <QtEndian>

#include <array>
#include <cstring>

namespace {

constexpr int FormatCount = gffIco + 1;

const std::array<const char*, FormatCount> Extensions = {"",    "bmp", "tif", "jpg", "png",
                                                         "dcx", "pcx", "emf", "gif", "ico"};

std::array<TGraphicClass, FormatCount>& graphicClasses() {
    // Qt reads no TIFF, DCX, PCX or Windows metafile without extra plugins, so those stay unloaded.
    static std::array<TGraphicClass, FormatCount> table = [] {
        std::array<TGraphicClass, FormatCount> classes;
        classes[gffBmp] = "bmp";
        classes[gffJpeg] = "jpeg";
        classes[gffPng] = "png";
        classes[gffGif] = "gif";
        classes[gffIco] = "ico";
        return classes;
    }();
    return table;
}

struct FileFormat {
    QString description;
    TGraphicFactory factory;
};

QHash<QString, FileFormat>& fileFormats() {
    static QHash<QString, FileFormat> formats;
    return formats;
}

bool validFormat(TGraphicFileFormat format) {
    return format >= gffUnknown && format < FormatCount;
}

// The palette entry standing for each system colour index; the indexes are those the stored forms use.
struct SystemColorRole {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

constexpr std::array<SystemColorRole, SystemColorCount> SystemColorRoles = {{
    {QPalette::Active, QPalette::Button},          // scroll bar
    {QPalette::Active, QPalette::Window},          // desktop
    {QPalette::Active, QPalette::Highlight},       // active caption
    {QPalette::Inactive, QPalette::Mid},           // inactive caption
    {QPalette::Active, QPalette::Window},          // menu
    {QPalette::Active, QPalette::Base},            // window
    {QPalette::Active, QPalette::Shadow},          // window frame
    {QPalette::Active, QPalette::WindowText},      // menu text
    {QPalette::Active, QPalette::Text},            // window text
    {QPalette::Active, QPalette::HighlightedText}, // caption text
    {QPalette::Active, QPalette::Window},          // active border
    {QPalette::Inactive, QPalette::Window},        // inactive border
    {QPalette::Active, QPalette::Dark},            // application workspace
    {QPalette::Active, QPalette::Highlight},       // highlight
    {QPalette::Active, QPalette::HighlightedText}, // highlighted text
    {QPalette::Active, QPalette::Button},          // button face
    {QPalette::Active, QPalette::Dark},            // button shadow
    {QPalette::Disabled, QPalette::Text},          // grey text
    {QPalette::Active, QPalette::ButtonText},      // button text
    {QPalette::Disabled, QPalette::WindowText},    // inactive caption text
    {QPalette::Active, QPalette::Light},           // button highlight
    {QPalette::Active, QPalette::Shadow},          // 3D dark shadow
    {QPalette::Active, QPalette::Midlight},        // 3D light
    {QPalette::Active, QPalette::ToolTipText},     // info text
    {QPalette::Active, QPalette::ToolTipBase},     // info background
    {QPalette::Active, QPalette::Button},          // (unused index)
    {QPalette::Active, QPalette::Link},            // hot light
    {QPalette::Active, QPalette::Highlight},       // gradient active caption
    {QPalette::Inactive, QPalette::Mid},           // gradient inactive caption
    {QPalette::Active, QPalette::Highlight},       // menu highlight
    {QPalette::Active, QPalette::Window},          // menu bar
}};

} // namespace

namespace NVGraphicUtils {

TGraphicFileFormat DetectGraphicFileFormat(QIODevice* stream) {
    if (!stream) return gffUnknown;
    stream->seek(0);
    const QByteArray head = stream->read(10);
    stream->seek(0);
    if (head.size() < 10) return gffUnknown;
    // The signatures hold zero bytes, so they are byte arrays compared over their whole length.
    const auto at = [&head]<std::size_t N>(int offset, const unsigned char(&bytes)[N]) {
        return std::memcmp(head.constData() + offset, bytes, N) == 0;
    };
    static constexpr unsigned char bitmap[] = {'B', 'M'};
    static constexpr unsigned char tiffIntel[] = {'I', 'I', 0x2A, 0x00};
    static constexpr unsigned char tiffMotorola[] = {'M', 'M', 0x00, 0x2A};
    static constexpr unsigned char jpeg[] = {0xFF, 0xD8, 0xFF};
    static constexpr unsigned char jfif[] = {'J', 'F', 'I', 'F'};
    static constexpr unsigned char exif[] = {'E', 'x', 'i', 'f'};
    static constexpr unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static constexpr unsigned char dcx[] = {0xB1, 0x68, 0xDE, 0x3A};
    static constexpr unsigned char placeableMetafile[] = {0xD7, 0xCD, 0xC6, 0x9A};
    static constexpr unsigned char enhancedMetafile[] = {0x01, 0x00, 0x00, 0x00};
    static constexpr unsigned char gif[] = {'G', 'I', 'F'};
    static constexpr unsigned char icon[] = {0x00, 0x00, 0x01, 0x00};
    static constexpr unsigned char sizedBitmap[] = {0x01, 0x00, 0x00, 0x01};
    if (at(0, bitmap)) return gffBmp;
    if (at(0, tiffIntel) || at(0, tiffMotorola)) return gffTiff;
    // Every JPEG starts with the start-of-image marker and the next marker's FF; JFIF and Exif at 6
    // are only the two commonest first segments, and a camera's or editor's file may have another.
    if (at(0, jpeg) || at(6, jfif) || at(6, exif)) return gffJpeg;
    if (at(0, png)) return gffPng;
    if (at(0, dcx)) return gffDcx;
    if (head.at(0) == '\x0A') return gffPcx;
    if (at(0, placeableMetafile) || at(0, enhancedMetafile)) return gffEmf;
    if (at(0, gif)) return gffGif;
    if (at(0, icon)) return gffIco;
    // A bitmap behind an 8-byte header that gives the size of the rest.
    if (at(0, sizedBitmap) &&
        qint64(qFromLittleEndian<quint32>(head.constData() + 4)) == stream->size() - 8) {
        stream->seek(8);
        return gffBmp;
    }
    return gffUnknown;
}

TGraphicClass GetGraphicClass(TGraphicFileFormat format) {
    return validFormat(format) ? graphicClasses()[format] : TGraphicClass();
}

void RegisterGraphicClass(TGraphicFileFormat format, const TGraphicClass& graphicClass) {
    if (validFormat(format) && format != gffUnknown) graphicClasses()[format] = graphicClass;
}

TGraphicFileFormat LoadPictureFromStream(QIODevice* stream, QImage& picture, bool raiseUnsupported) {
    const TGraphicFileFormat format = DetectGraphicFileFormat(stream);
    const TGraphicClass graphicClass = GetGraphicClass(format);
    if (format == gffUnknown || graphicClass.isEmpty()) {
        if (raiseUnsupported) throw EComponentError(NVCommonMessages::MsgUnsupportedFile());
        return format;
    }
    // The picture starts where the recognition left the device (behind a header it is not at 0).
    QBuffer rest;
    rest.setData(stream->readAll());
    rest.open(QIODevice::ReadOnly);
    QImageReader reader(&rest, graphicClass);
    QImage image = reader.read();
    if (image.isNull()) throw EInvalidGraphic(reader.errorString());
    picture = std::move(image);
    return format;
}

QString GraphicFileExt(TGraphicFileFormat format) {
    return u'.' + QString::fromLatin1(Extensions[validFormat(format) ? format : gffUnknown]);
}

QString GraphicFileMask(TGraphicFileFormat format) {
    return QStringLiteral("*.") + GraphicFileExt(format).mid(1);
}

QString GraphicFileFilter(TGraphicFileFormat format) {
    const QString extension = GraphicFileExt(format).mid(1);
    return Format(NVCommonMessages::MsgExtFilesFilter(), {extension, extension});
}

QString GraphicFilesFilter(bool includeAll) {
    QStringList filters;
    QStringList masks;
    for (int f = gffUnknown; f < FormatCount; ++f) {
        const auto format = TGraphicFileFormat(f);
        if (GetGraphicClass(format).isEmpty()) continue;
        filters << GraphicFileFilter(format);
        masks << GraphicFileMask(format);
    }
    QString result = filters.join(u'|');
    if (includeAll) {
        const QString all = masks.join(u';');
        result = Format(NVCommonMessages::MsgAllImagesFilter(), {all, all}) + u'|' + result;
    }
    return result;
}

TColor ColorToRGB(TColor color) {
    if (!IsSystemColor(color)) return color;
    const QColor c = ColorToQColor(color, qGuiApp ? QGuiApplication::palette() : QPalette());
    return RGB(c.red(), c.green(), c.blue());
}

QColor ColorToQColor(TColor color, const QPalette& palette) {
    if (!IsSystemColor(color)) return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
    const int index = color & 0xFF;
    // An index the system does not know reads as black, as the system itself answers it.
    if (index >= int(SystemColorRoles.size())) return QColor(Qt::black);
    return palette.color(SystemColorRoles[index].group, SystemColorRoles[index].role);
}

QString ColorToHex(TColor color) {
    // A system colour's own value says nothing about how it looks: written as it is, every system
    // colour would come out as the same meaningless digits.
    const TColor value = ColorToRGB(color);
    return IntToHex(GetRValue(value), 2) + IntToHex(GetGValue(value), 2) + IntToHex(GetBValue(value), 2);
}

TColor HexToColor(const QString& text) {
    const QString hex = text.trimmed();
    if (hex.size() != 6) return clBlack;
    const auto channel = [&hex](int at) { return StrToInt(u'$' + hex.mid(at, 2)); };
    return RGB(channel(0), channel(2), channel(4));
}

TColor ContrastColor(TColor color, bool blackOrWhite) {
    const TColor value = ColorToRGB(color);
    if (!blackOrWhite) return RGB(255 - GetRValue(value), 255 - GetGValue(value), 255 - GetBValue(value));
    const int luminance = (299 * GetRValue(value) + 587 * GetGValue(value) + 114 * GetBValue(value)) / 1000;
    return luminance < 128 ? clWhite : clBlack;
}

QFont ScaledFont(const QFont& font, qreal factor) {
    QFont scaled = font;
    if (font.pixelSize() > 0)
        scaled.setPixelSize(qMax(1, qRound(font.pixelSize() * factor)));
    else if (font.pointSizeF() > 0)
        scaled.setPointSizeF(font.pointSizeF() * factor);
    return scaled;
}

void ResizeBitmap(QImage& bitmap, int width, int height) {
    bitmap = bitmap.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

const QImage& GetSharedGraphic() {
    static const QImage shared;
    return shared;
}

void RegisterFileFormat(const QString& extension, const QString& description, TGraphicFactory factory) {
    fileFormats().insert(extension.toLower(), {description, std::move(factory)});
}

void UnregisterFileFormat(const QString& extension) {
    fileFormats().remove(extension.toLower());
}

QString FileFormatDescription(const QString& extension) {
    return fileFormats().value(extension.toLower()).description;
}

std::unique_ptr<TGraphic> NewGraphicForFile(const QString& fileName) {
    const auto format = fileFormats().constFind(QFileInfo(fileName).suffix().toLower());
    if (format == fileFormats().constEnd() || !format->factory) return nullptr;
    return format->factory();
}

} // namespace NVGraphicUtils
