#pragma once

#include "controls/icons/FontPictoItems.h"
#include "controls/base/NVXImageProvider.h"
#include "platform/Exceptions.h"

#include <QPixmap>
#include <QStringList>

#include <functional>
#include <vector>

COURTLOG_DECLARE_EXCEPTION(EFontNotFoundException, Exception)

// An image list whose images are icon-font glyphs: each item is drawn at the list's size and colour.
// The rendered pictures ("the native images") are rebuilt whenever the size, colour, font, zoom,
// opacity or the items change, once per batch of changes inside StopDrawing pairs; controls paint the
// items directly through the image-provider interface, so disabled looks and opacity apply there.
class TFontPictoListBase : public INVXImageProvider {
    Q_OBJECT
public:
    using FontMissingProc = std::function<void(const QString& fontName)>;
    using DrawIconProc = std::function<void(TFontPictoListBase* sender, int count, TFontPictoItem* item)>;

    explicit TFontPictoListBase(QObject* parent = nullptr);
    ~TFontPictoListBase() override;

    // The items; none in the base list, whose item operations then raise.
    virtual TFontPictoItems* GetFontPictoItems() const { return nullptr; }

    // The image provider.
    QSize ImageSize() const override { return {m_width, m_height}; }
    int Count() const override;
    QString ImageName(int index) const override { return GetNameByIndex(index); }
    // Paints the item into target with the list's disabled factor, zoom and opacity; never raises.
    void Draw(QPainter& painter, const QRect& target, int index, bool enabled) const override;
    int IndexOfName(const QString& name) const override { return GetIndexByName(name); }

    int Width() const { return m_width; }
    void SetWidth(int value);
    int Height() const { return m_height; }
    void SetHeight(int value);
    // The larger of width and height; setting it makes the images square, in one rebuild.
    int Size() const { return qMax(m_width, m_height); }
    void SetSize(int value);
    int DisabledFactor() const { return m_disabledFactor; }
    // Only where disabled items are painted next: the native images are always the enabled ones.
    void SetDisabledFactor(int value) { m_disabledFactor = value; }
    QString FontName() const { return m_fontName; }
    void SetFontName(const QString& value);
    TColor FontColor() const { return m_fontColor; }
    void SetFontColor(TColor value);
    TColor MaskColor() const { return m_maskColor; }
    void SetMaskColor(TColor value);
    int Opacity() const { return m_opacity; }
    void SetOpacity(int value);
    int Zoom() const { return m_zoom; }
    void SetZoom(int value);
    bool Scaled() const { return m_scaled; }
    void SetScaled(bool value) { m_scaled = value; }
    // Called instead of raising EFontNotFoundException when a font is not installed.
    void SetOnFontMissing(FontMissingProc handler) { m_onFontMissing = std::move(handler); }
    // Called after each image a rebuild adds, with the number added before it.
    void SetOnDrawIcon(DrawIconProc handler) { m_onDrawIcon = std::move(handler); }
    int IconsAdded() const { return m_iconsAdded; }

    // The rendered images, one per item in index order (none while width or height is 0).
    const std::vector<QPixmap>& Images() const { return m_images; }
    // Whether the list's font is installed.
    bool FontAvailable() const;

    // Items (each raises "Error: image collection of "<name>" not assigned!" without a collection).
    TFontPictoItem* AddIcon(int character, const QString& iconName, const QString& fontName,
                            TColor fontColor = clDefault, TColor maskColor = clNone);
    TFontPictoItem* AddIcon(int character, const QString& fontName, TColor fontColor = clDefault,
                            TColor maskColor = clNone);
    // The valid code points from..to in fontName (the list's font when empty), in one rebuild.
    int AddIcons(int from, int to, const QString& fontName = QString(), TColor fontColor = clDefault,
                 TColor maskColor = clNone, bool checkValid = false);
    // Each code point of the text, a surrogate pair as one, in one rebuild.
    int AddIcons(const QString& sourceString, const QString& fontName);
    // The item at index gets the code point, and the font and colours the way AddIcon gives them.
    void Replace(int index, int character, const QString& fontName = QString(), TColor fontColor = clDefault,
                 TColor maskColor = clNone);
    void Delete(int index);
    void ClearIcons();
    QString Names(int index) const { return GetNameByIndex(index); }
    void SetNames(int index, const QString& name);
    int GetIndexByName(const QString& name) const;
    QString GetNameByIndex(int index) const;

    // Drawing: StopDrawing(true) holds back rebuilds and change signals until its StopDrawing(false).
    void StopDrawing(bool stop);
    void Change();
    void RecreateBitmaps();
    void RedrawImages();
    void PaintTo(QPainter& painter, int index, int x, int y, int width, int height, bool enabled = true,
                 int disabledFactor = 100, int zoom = 100) const;
    void PaintTo(QPainter& painter, const QString& name, int x, int y, int width, int height,
                 bool enabled = true, int disabledFactor = 100, int zoom = 100) const;
    // Writes every item as a PNG file into the folder; answers how many were written.
    int SaveToPngFiles(const QString& outFolder) const;

    // Attributes, in one rebuild: the font (when not empty), the size, the colours, and with
    // replaceFontColor the items' own colours and font too.
    void UpdateIconsAttributes(int size, TColor fontColor, TColor maskColor, bool replaceFontColor,
                               const QString& fontName = QString());
    void UpdateIconsAttributes(TColor fontColor, TColor maskColor, bool replaceFontColor,
                               const QString& fontName = QString());

    // Screen density: the size scales by newDpi / oldDpi; a change of scale for the list's parent by
    // multiplier / divisor when Scaled.
    void DPIChanged(int oldDpi, int newDpi);
    void ChangeScale(const QObject* component, int multiplier, int divisor);

    // Copies the attributes and, when both lists have items, the items.
    void Assign(const TFontPictoListBase& source);

    // Raises EFontNotFoundException (or calls the handler) the first time a missing font is named.
    void CheckFont(const QString& fontName);

private:
    TFontPictoItems& items() const;

    int m_stopDrawing = 0;
    QString m_fontName;
    TColor m_maskColor = clNone;
    TColor m_fontColor = clDefault;
    FontMissingProc m_onFontMissing;
    QStringList m_fontNamesChecked;
    DrawIconProc m_onDrawIcon;
    int m_iconsAdded = 0;
    int m_disabledFactor = 100;
    int m_zoom = 100;
    int m_opacity = 255;
    bool m_scaled = true;
    int m_width = 16;
    int m_height = 16;
    std::vector<QPixmap> m_images;
};
