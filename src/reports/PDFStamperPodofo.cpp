#include "reports/PDFStamper.h"

#include "platform/DateTime.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QSet>
#include <QStringList>

#include <podofo/podofo.h>
#include <qrencode.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using namespace PoDoFo;

namespace {

using namespace PDFStamper;

// The base-14 fonts by number, and the font of the same family and style that stands in for them for
// text their encoding cannot hold.
struct StandardFont {
    const char* name;
    const char* fallback;
};
constexpr StandardFont standardFonts[] = {
    {"Courier", "DejaVuSansMono.ttf"},
    {"Courier-Bold", "DejaVuSansMono-Bold.ttf"},
    {"Courier-BoldOblique", "DejaVuSansMono-BoldOblique.ttf"},
    {"Courier-Oblique", "DejaVuSansMono-Oblique.ttf"},
    {"Helvetica", "DejaVuSans.ttf"},
    {"Helvetica-Bold", "DejaVuSans-Bold.ttf"},
    {"Helvetica-BoldOblique", "DejaVuSans-BoldOblique.ttf"},
    {"Helvetica-Oblique", "DejaVuSans-Oblique.ttf"},
    {"Times-Roman", "DejaVuSerif.ttf"},
    {"Times-Bold", "DejaVuSerif-Bold.ttf"},
    {"Times-Italic", "DejaVuSerif-Italic.ttf"},
    {"Times-BoldItalic", "DejaVuSerif-BoldItalic.ttf"},
    {"Symbol", nullptr},
    {"ZapfDingbats", nullptr},
};
constexpr int standardFontCount = int(std::size(standardFonts));
const char* const fallbackFolder = "/usr/share/fonts/truetype/dejavu/";

PdfString pdfText(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return PdfString(reinterpret_cast<const pdf_utf8*>(utf8.constData()));
}

// The characters the encoding maps to a code; the library answers them in big-endian order.
QSet<char16_t> encodableCharacters(const PdfEncoding& encoding) {
    QSet<char16_t> result;
    for (int code = encoding.GetFirstChar(); code <= encoding.GetLastChar(); ++code) {
        const pdf_utf16be value = encoding.GetCharCode(code);
        result.insert(char16_t(((value & 0xFF) << 8) | ((value >> 8) & 0xFF)));
    }
    return result;
}

// The text as bytes at error-correction level M; a text beyond ASCII is marked as UTF-8, so readers do
// not take it for another code page. Null when it does not fit in a symbol.
QRcode* encodeQR(const QString& text) {
    const QByteArray data = text.toUtf8();
    std::unique_ptr<QRinput, decltype(&QRinput_free)> input(QRinput_new2(0, QR_ECLEVEL_M), QRinput_free);
    if (!input) return nullptr;
    const bool ascii = std::all_of(data.begin(), data.end(), [](char c) { return uchar(c) < 0x80; });
    if (!ascii && QRinput_appendECIheader(input.get(), 26) != 0) return nullptr;
    if (QRinput_append(input.get(), QR_MODE_8, int(data.size()),
                       reinterpret_cast<const unsigned char*>(data.constData())) != 0)
        return nullptr;
    return QRcode_encodeInput(input.get());
}

// A number as a content stream writes it: at most four decimals, no exponent, no trailing zeros, whatever
// the locale. The library's painter formats each coordinate through a stream, far too slow for a QR code's
// hundreds of rectangles.
void appendNumber(std::string& out, double value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
    if (error != std::errc()) {
        out += '0';
        return;
    }
    while (end[-1] == '0')
        --end;
    if (end[-1] == '.') --end;
    const std::string_view text(buffer, size_t(end - buffer));
    out += text == "-0" ? std::string_view("0") : text;
}

void appendInteger(std::string& out, int value) {
    char buffer[16];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end);
}

// The content-stream operators that fill the dark modules of a square symbol of n modules (row 0 at the
// top, dark[row * n + column]) size points wide with its upper left corner at (left, top): one rectangle
// per run of dark modules in a row, in module units under a matrix that places and scales the symbol,
// so every coordinate is a small whole number.
std::string qrOperators(const std::vector<bool>& dark, int n, double left, double top, double size) {
    std::string ops = "q 0 g ";
    const double module = size / n;
    appendNumber(ops, module);
    ops += " 0 0 ";
    appendNumber(ops, module);
    ops += ' ';
    appendNumber(ops, left);
    ops += ' ';
    appendNumber(ops, top - size);
    ops += " cm\n";
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n;) {
            if (!dark[size_t(y) * size_t(n) + size_t(x)]) {
                ++x;
                continue;
            }
            int end = x;
            while (end < n && dark[size_t(y) * size_t(n) + size_t(end)])
                ++end;
            appendInteger(ops, x);
            ops += ' ';
            appendInteger(ops, n - 1 - y);
            ops += ' ';
            appendInteger(ops, end - x);
            ops += " 1 re\n";
            x = end;
        }
    ops += "f Q\n";
    return ops;
}

int errorOfLoading(EPdfError error) {
    switch (error) {
    case ePdfError_FileNotFound:
        return ecFileNotFound;
    case ePdfError_InvalidPassword:
    case ePdfError_InvalidEncryptionDict:
        return ecEncrypted;
    default:
        return ecDamaged;
    }
}

// One line of a text box and where it starts.
struct BoxLine {
    QString text;
    // The last line of its paragraph: justified text leaves it as it is.
    bool paragraphEnd = false;
};

class TPodofoStamper final : public TPDFStamper {
public:
    TPodofoStamper() = default;
    TPodofoStamper(const TPodofoStamper&) = delete;
    TPodofoStamper& operator=(const TPodofoStamper&) = delete;
    ~TPodofoStamper() override {
        // The painter must let go of its canvas before the document goes.
        if (m_painter && m_painter->GetPage()) m_painter->FinishPage();
    }

    void Connect() override {
        PdfError::EnableDebug(false);
        PdfError::EnableLogging(false);
        if (QRcode* probe = QRcode_encodeString("1", 0, QR_ECLEVEL_M, QR_MODE_8, 1))
            QRcode_free(probe);
        else
            throw std::runtime_error("QR codes cannot be encoded");
    }

    int LoadFromFile(const QString& fileName, const QString& password) override {
        forgetDocument();
        QFile file(fileName);
        if (!file.exists()) return fail(ecFileNotFound);
        if (!file.open(QIODevice::ReadOnly)) return fail(ecCannotOpenInput);
        const QByteArray data = file.readAll();
        auto document = std::make_unique<PdfMemDocument>();
        PdfPage* page = nullptr;
        double pageHeight = 0;
        try {
            if (!password.isEmpty()) document->SetPassword(password.toStdString());
            document->LoadFromBuffer(data.constData(), long(data.size()));
            if (document->GetPageCount() < 1) return fail(ecDamaged);
            page = document->GetPage(0);
            // the library answers no page for a page tree entry that is not a dictionary
            if (!page) return fail(ecDamaged);
            // a page whose size cannot be read is no page to stamp: the library raises for it here, where
            // the failure is the document's, and not later from a call that answers a plain number
            pageHeight = page->GetPageSize().GetHeight();
            // A document without information gets a fresh entry from the library, dated now; only what
            // the layout sets belongs there.
            if (!data.contains("/Info")) {
                PdfDictionary& info = document->GetInfo()->GetObject()->GetDictionary();
                info.RemoveKey(PdfName("CreationDate"));
                info.RemoveKey(PdfName("Producer"));
            }
        } catch (const PdfError& error) {
            // However the library words it, a document it cannot open because of its encryption is an
            // encrypted one.
            return fail(data.contains("/Encrypt") ? ecEncrypted : errorOfLoading(error.GetError()));
        }
        m_document = std::move(document);
        m_page = page;
        m_pageHeight = pageHeight;
        return succeed();
    }

    double PageHeight() override { return m_page ? m_pageHeight : 0; }

    // A picture drawn several times (a logo at each corner) is decoded and stored in the document once.
    int AddImageFromFile(const QString& fileName, int /*options*/) override {
        if (!m_document) return fail(ecNoDocument);
        const QFileInfo file(fileName);
        if (!file.exists()) return fail(ecFileNotFound);
        std::unique_ptr<PdfImage>& image = m_images[file.absoluteFilePath()];
        if (!image) {
            QImage picture(fileName);
            if (picture.isNull()) return fail(ecCannotOpenInput);
            try {
                image = imageOf(picture);
            } catch (const PdfError&) {
                return fail(ecDrawingFailed);
            }
        }
        m_image = image.get();
        return succeed();
    }

    int DrawImage(double left, double top, double width, double height) override {
        if (!m_image) return fail(ecDrawingFailed);
        return paint([&](PdfPainter& painter) {
            const double w = m_image->GetWidth(), h = m_image->GetHeight();
            painter.DrawImage(left, top - height, m_image, w > 0 ? width / w : 0, h > 0 ? height / h : 0);
        });
    }

    int AddStandardFont(int standardFont) override {
        if (!m_document || standardFont < 0 || standardFont >= standardFontCount) return 0;
        if (auto known = m_fontOfNumber.find(standardFont); known != m_fontOfNumber.end())
            return known->second;
        try {
            const bool symbolic = !standardFonts[standardFont].fallback;
            const PdfEncoding* encoding = symbolic ? PdfEncodingFactory::GlobalStandardEncodingInstance()
                                                   : PdfEncodingFactory::GlobalWinAnsiEncodingInstance();
            PdfFont* font =
                m_document->CreateFont(standardFonts[standardFont].name, false, false, symbolic, encoding,
                                       PdfFontCache::eFontCreationFlags_AutoSelectBase14, false);
            if (!font) return 0;
            m_fonts.push_back({font, standardFont});
        } catch (const PdfError&) {
            return 0;
        }
        const int id = int(m_fonts.size());
        m_fontOfNumber[standardFont] = id;
        return id;
    }

    int SelectFont(int fontId) override {
        if (fontId < 1 || fontId > int(m_fonts.size())) return fail(ecDrawingFailed);
        m_font = fontId - 1;
        return succeed();
    }

    int SetTextSize(double size) override {
        if (!(size > 0)) return fail(ecDrawingFailed);
        m_size = size;
        return succeed();
    }

    int SetTextColor(double red, double green, double blue) override {
        for (double component : {red, green, blue})
            if (!(component >= 0 && component <= 255)) return fail(ecDrawingFailed);
        m_red = red / 255;
        m_green = green / 255;
        m_blue = blue / 255;
        return succeed();
    }

    int SetTextAlign(int alignment) override {
        if (alignment < 0 || alignment > 5) return fail(ecDrawingFailed);
        m_align = alignment;
        return succeed();
    }

    int DrawText(double x, double y, const QString& text) override {
        return paint([&](PdfPainter& painter) {
            PdfFont* font = fontFor(text);
            const PdfString line = pdfText(text);
            const double width = font->GetFontMetrics()->StringWidth(line);
            if (m_align == 1)
                x -= width / 2;
            else if (m_align == 2)
                x -= width;
            painter.SetFont(font);
            painter.SetColor(m_red, m_green, m_blue);
            painter.DrawText(x, y, line);
        });
    }

    int DrawTextBox(double left, double top, double width, double height, const QString& text,
                    int options) override {
        return paint([&](PdfPainter& painter) {
            PdfFont* font = fontFor(text);
            const PdfFontMetrics* metrics = font->GetFontMetrics();
            const auto measure = [&](const QString& part) { return metrics->StringWidth(pdfText(part)); };
            const bool wrap = options < 3;
            const std::vector<BoxLine> lines = boxLines(text, wrap ? width : -1, measure);
            const double spacing = metrics->GetLineSpacing();
            // From the first line's ascent to the last line's descent, so one line sits in the middle.
            const double block =
                spacing * double(lines.size() - 1) + metrics->GetAscent() - metrics->GetDescent();
            const int vertical = options % 3;
            double baseline = top - metrics->GetAscent();
            if (vertical == 0)
                baseline -= (height - block) / 2;
            else if (vertical == 2)
                baseline -= height - block;
            painter.Save();
            painter.SetClipRect(left, top - height, width, height);
            painter.SetFont(font);
            painter.SetColor(m_red, m_green, m_blue);
            for (const BoxLine& line : lines) {
                drawBoxLine(painter, line, left, baseline, width, measure);
                baseline -= spacing;
            }
            painter.Restore();
        });
    }

    int DrawQRCode(double left, double top, double size, const QString& text, int /*encodeOptions*/,
                   int drawOptions) override {
        if (!m_document) return fail(ecNoDocument);
        if (drawOptions < 0 || drawOptions > 3 || !(size > 0)) return fail(ecDrawingFailed);
        QRcode* code = encodeQR(text);
        if (!code) return fail(ecQRCodeTooLong);
        const int n = code->width;
        std::vector<bool> dark(size_t(n) * size_t(n));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Where module (x, y) lands once the symbol is turned clockwise inside its square.
                int tx = x, ty = y;
                if (drawOptions == 1) tx = n - 1 - y, ty = x;
                if (drawOptions == 2) tx = n - 1 - x, ty = n - 1 - y;
                if (drawOptions == 3) tx = y, ty = n - 1 - x;
                dark[size_t(ty) * size_t(n) + size_t(tx)] = code->data[y * n + x] & 1;
            }
        QRcode_free(code);
        // Written straight into the canvas between "q" and "Q", so the painter's own state is untouched.
        return paint(
            [&](PdfPainter& painter) { painter.GetCanvas()->Append(qrOperators(dark, n, left, top, size)); });
    }

    int SetInformation(int key, const QString& text) override {
        if (!m_document) return fail(ecNoDocument);
        PdfInfo* info = m_document->GetInfo();
        const PdfString value = pdfText(text);
        switch (key) {
        case 1:
            info->SetAuthor(value);
            break;
        case 2:
            info->SetTitle(value);
            break;
        case 3:
            info->SetSubject(value);
            break;
        case 4:
            info->SetKeywords(value);
            break;
        case 5:
            info->SetCreator(value);
            break;
        case 7:
            info->GetObject()->GetDictionary().AddKey(PdfName("CreationDate"), PdfString(text.toStdString()));
            break;
        default:
            return fail(ecInfoKeyOutOfRange);
        }
        return succeed();
    }

    int SaveToFile(const QString& fileName) override {
        if (!m_document) return fail(ecNoDocument);
        PdfRefCountedBuffer buffer;
        try {
            placeCanvas();
            // The library names itself as the producer; the document says nothing of who stamped it.
            m_document->GetInfo()->GetObject()->GetDictionary().RemoveKey(PdfName("Producer"));
            PdfOutputDevice device(&buffer);
            m_document->Write(&device);
            buffer.Resize(device.GetLength());
        } catch (const PdfError&) {
            return fail(ecDrawingFailed);
        }
        // The new document goes to a file beside the old one and takes its place only when complete.
        const bool existed = QFileInfo::exists(fileName);
        QSaveFile file(fileName);
        if (!file.open(QIODevice::WriteOnly))
            return fail(existed ? ecCannotDeleteOutput : ecCannotOpenOutput);
        if (file.write(buffer.GetBuffer(), qint64(buffer.GetSize())) != qint64(buffer.GetSize()) ||
            !file.commit())
            return fail(existed ? ecCannotDeleteOutput : ecCannotOpenOutput);
        return succeed();
    }

    int LastErrorCode() override { return m_lastError; }

private:
    struct Font {
        PdfFont* font;
        int number;
    };

    void forgetDocument() {
        if (m_painter && m_painter->GetPage()) m_painter->FinishPage();
        m_painter.reset();
        m_canvas.reset();
        m_placed = false;
        m_image = nullptr;
        m_images.clear();
        m_fonts.clear();
        m_fontOfNumber.clear();
        m_fallbacks.clear();
        m_font = -1;
        m_page = nullptr;
        m_document.reset();
    }

    int fail(int code) {
        m_lastError = code;
        return 0;
    }
    int succeed() {
        m_lastError = ecNone;
        return 1;
    }

    // Runs a drawing step on the stamp's canvas; whatever the library raises is a failed call.
    template <class Step> int paint(Step step) {
        if (!m_document) return fail(ecNoDocument);
        try {
            step(canvasPainter());
        } catch (const PdfError&) {
            return fail(ecDrawingFailed);
        }
        return succeed();
    }

    // The stamps are painted on a form of the page's size that the page shows over its own content once
    // the document is saved.
    PdfPainter& canvasPainter() {
        if (!m_painter) {
            const PdfRect box = m_page->GetPageSize();
            m_canvas = std::make_unique<PdfXObject>(box, m_document.get());
            m_painter = std::make_unique<PdfPainter>();
            m_painter->SetPage(m_canvas.get());
        }
        return *m_painter;
    }

    // The page's content goes between "q" and "Q", so whatever transformation or state it leaves behind
    // ends before the stamps are drawn.
    void placeCanvas() {
        if (!m_painter || m_placed) return;
        m_painter->FinishPage();
        PdfObject* page = m_page->GetObject();
        PdfVecObjects* objects = &m_document->GetObjects();
        PdfArray contents;
        PdfObject* open = objects->CreateObject();
        open->GetStream()->Set("q\n");
        contents.push_back(open->Reference());
        if (PdfObject* old = page->GetDictionary().GetKey(PdfName("Contents"))) {
            PdfObject* resolved = old->IsReference() ? objects->GetObject(old->GetReference()) : old;
            if (resolved && resolved->IsArray())
                for (const PdfObject& part : resolved->GetArray())
                    contents.push_back(part);
            else
                contents.push_back(*old);
        }
        const std::string name = m_canvas->GetIdentifier().GetName();
        PdfObject* close = objects->CreateObject();
        close->GetStream()->Set(("Q\nq /" + name + " Do Q\n").c_str());
        contents.push_back(close->Reference());
        page->GetDictionary().AddKey(PdfName("Contents"), contents);

        // a reference to no object stands for null: the page then has no resources, or no pictures, yet
        PdfObject* resources = m_page->GetResources();
        if (resources && resources->IsReference()) resources = objects->GetObject(resources->GetReference());
        if (!resources) {
            page->GetDictionary().AddKey(PdfName("Resources"), PdfDictionary());
            resources = page->GetDictionary().GetKey(PdfName("Resources"));
        }
        PdfDictionary& dictionary = resources->GetDictionary();
        PdfObject* xobjects = dictionary.GetKey(PdfName("XObject"));
        if (xobjects && xobjects->IsReference()) xobjects = objects->GetObject(xobjects->GetReference());
        if (!xobjects) {
            dictionary.AddKey(PdfName("XObject"), PdfDictionary());
            xobjects = dictionary.GetKey(PdfName("XObject"));
        }
        xobjects->GetDictionary().AddKey(m_canvas->GetIdentifier(), m_canvas->GetObjectReference());
        m_placed = true;
    }

    // The current font at the current size, or its stand-in when the text holds characters the base font
    // cannot show.
    PdfFont* fontFor(const QString& text) {
        if (m_font < 0) SelectFont(AddStandardFont(0));
        if (m_font < 0) PODOFO_RAISE_ERROR(ePdfError_InvalidHandle);
        const Font& current = m_fonts[size_t(m_font)];
        PdfFont* font = current.font;
        const char* fallback = standardFonts[current.number].fallback;
        if (fallback) {
            static const QSet<char16_t> encodable =
                encodableCharacters(*PdfEncodingFactory::GlobalWinAnsiEncodingInstance());
            for (QChar c : text)
                if (!encodable.contains(c.unicode()) && c != u'\n' && c != u'\r') {
                    font = fallbackFont(current.number);
                    break;
                }
        }
        font->SetFontSize(float(m_size));
        return font;
    }

    // The stand-in embeds only the glyphs drawn with it: a whole font would weigh hundreds of kilobytes
    // for a name or two. The library writes the subset when the document is saved.
    PdfFont* fallbackFont(int number) {
        PdfFont*& font = m_fallbacks[number];
        if (!font) {
            const std::string path = std::string(fallbackFolder) + standardFonts[number].fallback;
            font = m_document->CreateFontSubset(standardFonts[number].fallback, false, false, false,
                                                new PdfIdentityEncoding(0, 0xFFFF, true), path.c_str());
            if (!font) PODOFO_RAISE_ERROR(ePdfError_InvalidFontFile);
        }
        return font;
    }

    template <class Measure>
    static std::vector<BoxLine> boxLines(const QString& text, double width, const Measure& measure) {
        std::vector<BoxLine> lines;
        QString normalized = text;
        normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        for (const QString& paragraph : normalized.split(u'\n')) {
            if (width < 0) {
                lines.push_back({paragraph, true});
                continue;
            }
            // the line's width grows by each word's: measuring the whole line again for every word would
            // cost a long text without breaks (a box wider than the page) its length squared
            QString line;
            double lineWidth = 0;
            for (const QString& word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
                if (line.isEmpty()) {
                    line = word;
                    lineWidth = measure(word);
                    continue;
                }
                const double joinedWidth = lineWidth + measure(u' ' + word);
                if (joinedWidth <= width) {
                    line += u' ' + word;
                    lineWidth = joinedWidth;
                    continue;
                }
                lines.push_back({line, false});
                line = word;
                lineWidth = measure(word);
            }
            lines.push_back({line, true});
        }
        return lines;
    }

    template <class Measure>
    void drawBoxLine(PdfPainter& painter, const BoxLine& line, double left, double baseline, double width,
                     const Measure& measure) const {
        const bool justify = (m_align == 3 || m_align == 5) ? !line.paragraphEnd : m_align == 4;
        const QStringList words = line.text.split(u' ', Qt::SkipEmptyParts);
        if (justify && words.size() > 1) {
            double used = 0;
            for (const QString& word : words)
                used += measure(word);
            const double gap = (width - used) / double(words.size() - 1);
            double x = left;
            for (const QString& word : words) {
                painter.DrawText(x, baseline, pdfText(word));
                x += measure(word) + gap;
            }
            return;
        }
        double x = left;
        if (m_align == 1)
            x += (width - measure(line.text)) / 2;
        else if (m_align == 2)
            x += width - measure(line.text);
        painter.DrawText(x, baseline, pdfText(line.text));
    }

    std::unique_ptr<PdfImage> imageOf(const QImage& picture) {
        const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
        const int w = rgb.width(), h = rgb.height();
        QByteArray pixels;
        pixels.reserve(qsizetype(w) * h * 3);
        for (int y = 0; y < h; ++y)
            pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), qsizetype(w) * 3);
        auto image = std::make_unique<PdfImage>(m_document.get());
        image->SetImageColorSpace(ePdfColorSpace_DeviceRGB);
        PdfMemoryInputStream stream(pixels.constData(), pixels.size());
        image->SetImageData(unsigned(w), unsigned(h), 8, &stream);
        if (picture.hasAlphaChannel()) {
            const QImage alpha = picture.convertToFormat(QImage::Format_Alpha8);
            QByteArray mask;
            mask.reserve(qsizetype(w) * h);
            for (int y = 0; y < h; ++y)
                mask.append(reinterpret_cast<const char*>(alpha.constScanLine(y)), w);
            PdfImage softMask(m_document.get());
            softMask.SetImageColorSpace(ePdfColorSpace_DeviceGray);
            PdfMemoryInputStream maskStream(mask.constData(), mask.size());
            softMask.SetImageData(unsigned(w), unsigned(h), 8, &maskStream);
            image->SetImageSoftmask(&softMask);
        }
        return image;
    }

    std::unique_ptr<PdfMemDocument> m_document;
    PdfPage* m_page = nullptr;
    double m_pageHeight = 0;
    std::unique_ptr<PdfXObject> m_canvas;
    std::unique_ptr<PdfPainter> m_painter;
    bool m_placed = false;
    // The decoded pictures by file, and the one DrawImage draws.
    std::map<QString, std::unique_ptr<PdfImage>> m_images;
    PdfImage* m_image = nullptr;
    std::vector<Font> m_fonts;
    std::map<int, int> m_fontOfNumber;
    std::map<int, PdfFont*> m_fallbacks;
    // Index in m_fonts of the selected font; -1 before any.
    int m_font = -1;
    double m_size = 10;
    double m_red = 0, m_green = 0, m_blue = 0;
    int m_align = 0;
    int m_lastError = ecNone;
};

} // namespace

namespace PDFStamper {

std::unique_ptr<TPDFStamper> Create() {
    return std::make_unique<TPodofoStamper>();
}

} // namespace PDFStamper
