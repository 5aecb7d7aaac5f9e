#include "reports/pdf/PDFStamper.h"

#include "platform/DateTime.h"
#include "reports/common/FileBytesCache.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QScopeGuard>
#include <QSaveFile>
#include <QStringList>

#include <podofo/podofo.h>
#include <qrencode.h>
#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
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

// The codes of the encoding the standard text fonts are written with: by character, 0 for a character
// it cannot hold. The library answers the characters in big-endian order; where two codes show the same
// character the later one counts, as in the library's own conversion. Most characters it holds are those
// of Latin-1, looked up in a table of them; the few others (the euro, the typographic quotes) in a list.
class WinAnsiCodes {
public:
    static const WinAnsiCodes& Get() {
        static const WinAnsiCodes codes;
        return codes;
    }
    uchar Code(QChar c) const {
        const char16_t unicode = c.unicode();
        if (unicode < 0x100) return m_latin1[unicode];
        for (const auto& [character, code] : m_others)
            if (character == unicode) return code;
        return 0;
    }

private:
    WinAnsiCodes() {
        const PdfEncoding& encoding = *PdfEncodingFactory::GlobalWinAnsiEncodingInstance();
        for (int code = encoding.GetFirstChar(); code <= encoding.GetLastChar(); ++code) {
            const pdf_utf16be value = encoding.GetCharCode(code);
            const auto unicode = char16_t(((value & 0xFF) << 8) | ((value >> 8) & 0xFF));
            if (unicode < 0x100) {
                m_latin1[unicode] = uchar(code);
                continue;
            }
            const auto known = std::find_if(m_others.begin(), m_others.end(),
                                            [&](const auto& other) { return other.first == unicode; });
            if (known != m_others.end())
                known->second = uchar(code);
            else
                m_others.emplace_back(unicode, uchar(code));
        }
    }
    uchar m_latin1[0x100] = {};
    std::vector<std::pair<char16_t, uchar>> m_others;
};

// Bytes in hexadecimal, as a string operand (between "<" and ">") or the data of an inline image
// (ended by ">") writes them: no byte needs an escape.
void appendHex(std::string& out, const char* bytes, size_t size) {
    static constexpr char digits[] = "0123456789ABCDEF";
    for (size_t i = 0; i < size; ++i) {
        const auto byte = uchar(bytes[i]);
        out += digits[byte >> 4];
        out += digits[byte & 0xF];
    }
}

// How a font's lines stack, in points: the room a line takes over its baseline (ascent) and under it
// (descent, negative), which holds every mark of the font, and the pitch from one baseline to the next,
// no less than that room, so that no mark of one line meets a mark of the next; and the ascent and
// descent the font itself gives a line, by which a line is centred in its box.
struct LineMetrics {
    double ascent = 0, descent = 0, spacing = 0;
    double nominalAscent = 0, nominalDescent = 0;
};

// The line metrics of a font at the size its metrics are set to. The library answers the same ascent
// and descent for every standard font (three quarters and a quarter of the size) and a pitch of the
// size itself, which the accents of capitals and the cedillas and descenders overrun: a "Ç" over an
// "Â" would touch. A standard font's bounding box is where its own marks end; readers draw it in a
// stand-in of their own whose accents reach a little higher (the "Â" of a common one 0.94 of the size
// over its baseline where the font's own box ends at 0.931), so its lines get a twentieth of the size
// more, half over and half under. The other fonts are embedded, and their ascent and descent hold their
// marks.
LineMetrics fontLineMetrics(const PdfFontMetrics& metrics, double size) {
    LineMetrics line{metrics.GetAscent(), metrics.GetDescent(), metrics.GetLineSpacing(), metrics.GetAscent(),
                     metrics.GetDescent()};
    if (metrics.GetFontType() == ePdfFontType_Type1Base14) {
        PdfArray box;
        metrics.GetBoundingBox(box);
        if (box.size() == 4) {
            const double room = size / 40;
            line.ascent = box[3].GetReal() * size / 1000 + room;
            line.descent = box[1].GetReal() * size / 1000 - room;
        }
    }
    line.spacing = std::max(line.spacing, line.ascent - line.descent);
    return line;
}

// What every document's copy of a standard text font repeats: its dictionary (the widths inline) and
// its metrics. Making the font through the library measures every character of the encoding anew, for
// each document; the figures are the library's own, taken once from a font it made.
struct StandardFontData {
    PdfDictionary dictionary;
    // Widths by code, and the line metrics, in thousandths of the size.
    double widths[256] = {};
    LineMetrics line;
};

const StandardFontData& standardFontData(int number) {
    static std::mutex mutex;
    static std::map<int, std::unique_ptr<StandardFontData>> known;
    const std::lock_guard<std::mutex> lock(mutex);
    std::unique_ptr<StandardFontData>& data = known[number];
    if (data) return *data;
    // The library's factory makes them in a list of objects of their own, as a document's font cache
    // would, without a document (each document starts a font engine and a page tree of its own). The
    // list is kept for the process's lifetime, past the end of the library's own objects.
    static PdfVecObjects& scratch = *new PdfVecObjects;
    const std::unique_ptr<PdfFont> font(
        PdfFontFactory::CreateBase14Font(standardFonts[number].name, ePdfFont_Normal,
                                         PdfEncodingFactory::GlobalWinAnsiEncodingInstance(), &scratch));
    if (!font) PODOFO_RAISE_ERROR(ePdfError_InvalidFontFile);
    auto result = std::make_unique<StandardFontData>();
    font->SetFontSize(1000);
    const PdfFontMetrics& metrics = *font->GetFontMetrics();
    result->line = fontLineMetrics(metrics, 1000);
    const PdfDictionary& dictionary = font->GetObject()->GetDictionary();
    for (const auto& [key, value] : dictionary.GetKeys()) {
        const PdfObject* resolved = value->IsReference() ? scratch.GetObject(value->GetReference()) : value;
        if (!resolved) PODOFO_RAISE_ERROR(ePdfError_InvalidFontFile);
        result->dictionary.AddKey(key, *resolved);
    }
    const PdfObject* widths = result->dictionary.GetKey(PdfName("Widths"));
    const PdfObject* first = result->dictionary.GetKey(PdfName("FirstChar"));
    if (!widths || !widths->IsArray() || !first) PODOFO_RAISE_ERROR(ePdfError_InvalidFontFile);
    qint64 code = first->GetNumber();
    for (const PdfObject& width : widths->GetArray()) {
        if (code >= 0 && code < 256) result->widths[code] = width.GetReal();
        ++code;
    }
    // The widths go into every document as the bytes the library writes for them, made once: the library
    // formats each of the two hundred-odd numbers anew for every document it writes, which costs more than
    // writing all the rest of the stamps.
    std::string written;
    widths->ToString(written, ePdfWriteMode_Default);
    result->dictionary.AddKey(PdfName("Widths"), PdfObject(PdfData(written.c_str(), written.size())));
    data = std::move(result);
    return *data;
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

// Numbers of an operator's operands, a space between each two.
void appendNumbers(std::string& out, std::initializer_list<double> values) {
    const char* separator = "";
    for (double value : values) {
        out += separator;
        appendNumber(out, value);
        separator = " ";
    }
}

void appendInteger(std::string& out, int value) {
    char buffer[16];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end);
}

// The inline image of a square symbol of n modules (row 0 at the top, dark[row * n + column]): a stencil
// mask of one bit per module, which a hundred-odd bytes describe where rectangles would take kilobytes
// for each symbol. Drawn in a square of one unit, in the current colour.
std::string qrImage(const std::vector<bool>& dark, int n) {
    std::string ops = "BI /W ";
    appendInteger(ops, n);
    ops += " /H ";
    appendInteger(ops, n);
    // A sample of 0 paints, 1 leaves the page as it is; each row starts on a byte.
    ops += " /IM true /BPC 1 /F /AHx ID ";
    const int rowBytes = (n + 7) / 8;
    std::vector<uchar> rows(size_t(rowBytes) * size_t(n), 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (!dark[size_t(y) * size_t(n) + size_t(x)])
                rows[size_t(y) * size_t(rowBytes) + size_t(x / 8)] |= uchar(0x80U >> (x % 8));
    appendHex(ops, reinterpret_cast<const char*>(rows.data()), rows.size());
    ops += "> EI";
    return ops;
}

// A QR code as the content stream draws it: its inline image turned by 0, 90, 180 and 270 degrees
// clockwise.
struct Symbol {
    std::string turned[4];
};

// The symbol of the text; null when the text does not fit in one. The same report is stamped again and
// again with the same codes (the game, its score, its date): a text is encoded once a process. A few
// hundred texts are kept at most.
std::shared_ptr<const Symbol> symbolOf(const QString& text) {
    static std::mutex mutex;
    static std::map<QString, std::shared_ptr<const Symbol>> known;
    constexpr size_t kept = 256;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (auto found = known.find(text); found != known.end()) return found->second;
    }
    QRcode* code = encodeQR(text);
    if (!code) return nullptr;
    const int n = code->width;
    std::vector<bool> modules(size_t(n) * size_t(n));
    for (size_t i = 0; i < modules.size(); ++i)
        modules[i] = code->data[i] & 1;
    QRcode_free(code);
    auto encoded = std::make_shared<Symbol>();
    std::vector<bool> dark(modules.size());
    for (int turn = 0; turn < 4; ++turn) {
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Where module (x, y) lands once the symbol is turned clockwise inside its square.
                int tx = x, ty = y;
                if (turn == 1) tx = n - 1 - y, ty = x;
                if (turn == 2) tx = n - 1 - x, ty = n - 1 - y;
                if (turn == 3) tx = y, ty = n - 1 - x;
                dark[size_t(ty) * size_t(n) + size_t(tx)] = modules[size_t(y) * size_t(n) + size_t(x)];
            }
        encoded->turned[turn] = qrImage(dark, n);
    }
    const std::lock_guard<std::mutex> lock(mutex);
    if (known.size() >= kept) known.clear();
    known[text] = encoded;
    return encoded;
}

// A FlateDecode stream made of the bytes added to it. One compressor serves every stream, taken by one
// at a time: the library makes a new one for each, and taking and giving back its memory costs more than
// compressing a stamp's content or a logo. Its window and tables are a quarter of zlib's default ones
// (sixty-four kilobytes in all): a stamp's content (some ten kilobytes) compresses all but as well, a
// picture a few percent less, and the memory a process touches for the first time is what its first
// stamp spends most on.
class TFlate {
public:
    explicit TFlate(int level = Z_DEFAULT_COMPRESSION)
        : m_lock(compressor().mutex), m_stream(compressor().stream) {
        TCompressor& shared = compressor();
        constexpr int windowBits = 13, memoryLevel = 6;
        if (!shared.ready) {
            if (deflateInit2(&m_stream, level, Z_DEFLATED, windowBits, memoryLevel, Z_DEFAULT_STRATEGY) !=
                Z_OK)
                PODOFO_RAISE_ERROR(ePdfError_OutOfMemory);
            shared.ready = true;
            shared.level = level;
        } else if (deflateReset(&m_stream) != Z_OK) {
            PODOFO_RAISE_ERROR(ePdfError_Flate);
        }
        if (shared.level != level) {
            if (deflateParams(&m_stream, level, Z_DEFAULT_STRATEGY) != Z_OK)
                PODOFO_RAISE_ERROR(ePdfError_Flate);
            shared.level = level;
        }
    }
    TFlate(const TFlate&) = delete;
    TFlate& operator=(const TFlate&) = delete;
    ~TFlate() = default;

    void Add(const char* data, size_t size) {
        m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        m_stream.avail_in = uInt(size);
        pump(Z_NO_FLUSH);
    }
    std::string Finish() {
        m_stream.next_in = nullptr;
        m_stream.avail_in = 0;
        pump(Z_FINISH);
        return std::move(m_out);
    }

private:
    struct TCompressor {
        std::mutex mutex;
        z_stream stream{};
        bool ready = false;
        int level = Z_DEFAULT_COMPRESSION;
    };
    static TCompressor& compressor() {
        static TCompressor shared;
        return shared;
    }

    // Compresses what was added; the output grows by what is written, since room for the worst case
    // would be as large as the input, and the memory a process touches for the first time costs more
    // than the copies.
    void pump(int flush) {
        char chunk[16384];
        for (;;) {
            m_stream.next_out = reinterpret_cast<Bytef*>(chunk);
            m_stream.avail_out = uInt(sizeof chunk);
            const int result = deflate(&m_stream, flush);
            if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
                PODOFO_RAISE_ERROR(ePdfError_Flate);
            m_out.append(chunk, sizeof chunk - m_stream.avail_out);
            if (flush == Z_FINISH ? result == Z_STREAM_END : m_stream.avail_out != 0) return;
            if (result == Z_BUF_ERROR) PODOFO_RAISE_ERROR(ePdfError_Flate);
        }
    }

    std::unique_lock<std::mutex> m_lock;
    z_stream& m_stream;
    std::string m_out;
};

std::string flate(const char* data, size_t size, int level = Z_DEFAULT_COMPRESSION) {
    TFlate stream(level);
    stream.Add(data, size);
    return stream.Finish();
}

// Makes the bytes the object's stream, compressed. A stamp's content is compressed for every stamp: the
// fastest compression, whose stream is a tenth longer (some two hundred bytes of a stamp's), takes a third
// of the time.
void setFlateStream(PdfObject& object, const char* data, size_t size) {
    const std::string compressed = flate(data, size, Z_BEST_SPEED);
    PdfMemoryInputStream input(compressed.data(), pdf_long(compressed.size()));
    object.GetStream()->SetRawData(&input, pdf_long(compressed.size()));
    object.GetDictionary().AddKey(PdfName::KeyFilter, PdfName("FlateDecode"));
}

// A picture as the document stores it: its colours, and its transparency when it has any, each
// compressed. Reports are made again and again with the same logos: a file is decoded and compressed
// again only when its bytes changed.
struct Picture {
    unsigned width = 0, height = 0;
    // 1 for grey, 3 for RGB; 8 bits each.
    int colors = 3;
    std::string color;
    std::string alpha;
    // The streams hold the rows of a PNG as the file filtered them, each after its filter's byte: the
    // reader undoes the filters (the PNG predictors of FlateDecode).
    bool pngRows = false;
};

quint32 bigEndian32(const char* bytes) {
    return quint32(uchar(bytes[0])) << 24 | quint32(uchar(bytes[1])) << 16 | quint32(uchar(bytes[2])) << 8 |
           quint32(uchar(bytes[3]));
}

// The rows of a PNG's image data, inflated one after the other.
class TPngRows {
public:
    TPngRows(const QByteArray& data, size_t rowSize) : m_row(rowSize, '\0') {
        m_ready = inflateInit(&m_stream) == Z_OK;
        m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
        m_stream.avail_in = uInt(data.size());
    }
    TPngRows(const TPngRows&) = delete;
    TPngRows& operator=(const TPngRows&) = delete;
    ~TPngRows() {
        if (m_ready) inflateEnd(&m_stream);
    }

    // The next row into Row(): false when the data ends before it, or it starts with no filter of PNG's.
    bool Next() {
        if (!m_ready) return false;
        m_stream.next_out = reinterpret_cast<Bytef*>(m_row.data());
        m_stream.avail_out = uInt(m_row.size());
        const int inflated = inflate(&m_stream, Z_NO_FLUSH);
        return (inflated == Z_OK || inflated == Z_STREAM_END) && m_stream.avail_out == 0 &&
               uchar(m_row[0]) <= 4;
    }
    const char* Row() const { return m_row.data(); }
    // Whether the data ends right after the row read last.
    bool Ended() {
        char beyond = 0;
        m_stream.next_out = reinterpret_cast<Bytef*>(&beyond);
        m_stream.avail_out = 1;
        return m_ready && inflate(&m_stream, Z_FINISH) == Z_STREAM_END && m_stream.avail_out == 1;
    }

private:
    z_stream m_stream{};
    bool m_ready = false;
    std::string m_row;
};

// A PNG the document can take without decoding its pixels: 8 bits a sample, not interlaced, grey or RGB
// with or without an alpha channel, no colour key. Its compressed rows (the IDAT chunks) go into the
// document as they are, or, when the picture has an alpha channel, taken apart into the colours and the
// alpha, which the filters allow: each predicts a byte from the same channel of the neighbouring pixels.
// This spares the image readers of the toolkit, which load every image format plugin of the machine to
// find the one that reads a picture and cost the first picture of a process tens of milliseconds. Null
// for any other picture, and for a file that is not whole: the toolkit's reader says what it makes of it.
std::shared_ptr<const Picture> pngPicture(const QByteArray& bytes) {
    static constexpr char signature[] = "\x89PNG\r\n\x1a\n";
    if (!bytes.startsWith(signature)) return nullptr;
    quint32 width = 0, height = 0;
    int channels = 0;
    QByteArray rows;
    bool ended = false;
    for (qsizetype at = 8; !ended;) {
        if (bytes.size() - at < 12) return nullptr;
        const quint32 length = bigEndian32(bytes.constData() + at);
        if (length > quint32(bytes.size() - at - 12)) return nullptr;
        const char* type = bytes.constData() + at + 4;
        const char* data = type + 4;
        const auto crc = crc32(0, reinterpret_cast<const Bytef*>(type), uInt(length + 4));
        if (crc != bigEndian32(data + length)) return nullptr;
        const std::string_view name(type, 4);
        if (at == 8 && name != "IHDR") return nullptr;
        if (name == "IHDR") {
            if (length != 13 || at != 8) return nullptr;
            width = bigEndian32(data);
            height = bigEndian32(data + 4);
            const int depth = uchar(data[8]), colorType = uchar(data[9]);
            if (depth != 8 || data[10] != 0 || data[11] != 0 || data[12] != 0) return nullptr;
            channels = colorType == 0 ? 1 : colorType == 2 ? 3 : colorType == 4 ? 2 : colorType == 6 ? 4 : 0;
            if (!channels || width < 1 || height < 1 || width > 0x4000 || height > 0x4000) return nullptr;
        } else if (name == "IDAT") {
            rows.append(data, length);
        } else if (name == "IEND") {
            ended = true;
        } else if (name == "tRNS" || !(type[0] & 0x20)) {
            // a colour key, or a chunk the reader must understand that this one does not
            if (name != "PLTE") return nullptr;
        }
        at += 12 + qsizetype(length);
    }
    auto result = std::make_shared<Picture>();
    result->width = width;
    result->height = height;
    result->pngRows = true;
    const bool alpha = channels == 2 || channels == 4;
    result->colors = alpha ? channels - 1 : channels;
    const size_t rowSize = 1 + size_t(width) * size_t(channels);
    // The rows, inflated one by one, tell whether the file is whole: each its filter's byte (0 to 4) and
    // its samples, and nothing after the last.
    if (!alpha) {
        TPngRows read(rows, rowSize);
        for (size_t y = 0; y < height; ++y)
            if (!read.Next()) return nullptr;
        if (!read.Ended()) return nullptr;
        result->color.assign(rows.constData(), size_t(rows.size()));
        return result;
    }
    // The colours compressed as the rows are read, the alpha (a quarter of the samples or a half) kept
    // and compressed after them: the picture whole would take memory that a first stamp pays for dearly.
    TPngRows read(rows, rowSize);
    std::string alphas, part;
    alphas.reserve((1 + size_t(width)) * height);
    part.reserve(1 + size_t(width) * size_t(result->colors));
    {
        TFlate colors;
        for (size_t y = 0; y < height; ++y) {
            if (!read.Next()) return nullptr;
            const char* from = read.Row();
            part.assign(1, *from);
            alphas += *from++;
            for (size_t x = 0; x < width; ++x, from += channels) {
                part.append(from, size_t(result->colors));
                alphas += from[result->colors];
            }
            colors.Add(part.data(), part.size());
        }
        if (!read.Ended()) return nullptr;
        result->color = colors.Finish();
    }
    result->alpha = flate(alphas.data(), alphas.size());
    return result;
}

std::shared_ptr<const Picture> decodedPicture(const QByteArray& bytes) {
    if (std::shared_ptr<const Picture> png = pngPicture(bytes)) return png;
    const QImage picture = QImage::fromData(bytes);
    if (picture.isNull()) return nullptr;
    auto result = std::make_shared<Picture>();
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    result->width = unsigned(rgb.width());
    result->height = unsigned(rgb.height());
    QByteArray pixels;
    pixels.reserve(qsizetype(rgb.width()) * rgb.height() * 3);
    for (int y = 0; y < rgb.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), qsizetype(rgb.width()) * 3);
    result->color = flate(pixels.constData(), size_t(pixels.size()));
    if (picture.hasAlphaChannel()) {
        const QImage alpha = picture.convertToFormat(QImage::Format_Alpha8);
        QByteArray mask;
        mask.reserve(qsizetype(alpha.width()) * alpha.height());
        for (int y = 0; y < alpha.height(); ++y)
            mask.append(reinterpret_cast<const char*>(alpha.constScanLine(y)), alpha.width());
        result->alpha = flate(mask.constData(), size_t(mask.size()));
    }
    return result;
}

std::shared_ptr<const Picture> pictureOf(const QString& fileName) {
    static TFileBytesCache<const Picture> pictures;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    const QByteArray bytes = file.readAll();
    return pictures.Get(QFileInfo(file).absoluteFilePath(), bytes, [&] { return decodedPicture(bytes); });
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
    ~TPodofoStamper() override = default;

    void Connect() override {
        PdfError::EnableDebug(false);
        PdfError::EnableLogging(false);
        // the library answers the same all along: asked once a process
        static const bool encodes = [] {
            QRcode* probe = QRcode_encodeString("1", 0, QR_ECLEVEL_M, QR_MODE_8, 1);
            const bool answered = probe != nullptr;
            QRcode_free(probe);
            return answered;
        }();
        if (!encodes) throw std::runtime_error("QR codes cannot be encoded");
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
            try {
                const std::shared_ptr<const Picture> picture = pictureOf(fileName);
                if (!picture) return fail(ecCannotOpenInput);
                image = imageOf(*picture);
            } catch (const PdfError&) {
                return fail(ecDrawingFailed);
            }
        }
        m_image = image.get();
        return succeed();
    }

    int DrawImage(double left, double top, double width, double height) override {
        if (!m_image) return fail(ecDrawingFailed);
        return paint([&](std::string& ops) {
            useResource("XObject", m_image->GetIdentifier(), m_image->GetObjectReference());
            const double w = m_image->GetWidth(), h = m_image->GetHeight();
            ops += "q ";
            appendNumbers(ops, {w > 0 ? width : 0, 0, 0, h > 0 ? height : 0, left, top - height});
            ops += " cm /";
            ops += m_image->GetIdentifier().GetName();
            ops += " Do Q\n";
        });
    }

    int AddStandardFont(int standardFont) override {
        if (!m_document || standardFont < 0 || standardFont >= standardFontCount) return 0;
        if (auto known = m_fontOfNumber.find(standardFont); known != m_fontOfNumber.end())
            return known->second;
        try {
            m_fonts.push_back(standardFonts[standardFont].fallback ? textFont(standardFont)
                                                                   : symbolFont(standardFont));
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

    double TextSize() override { return m_size; }

    int SetTextColor(double red, double green, double blue) override {
        for (double component : {red, green, blue})
            if (!(component >= 0 && component <= 255)) return fail(ecDrawingFailed);
        m_color = {red / 255, green / 255, blue / 255};
        return succeed();
    }

    int SetTextAlign(int alignment) override {
        if (alignment < 0 || alignment > 5) return fail(ecDrawingFailed);
        m_align = alignment;
        return succeed();
    }

    int DrawText(double x, double y, const QString& text) override {
        return paint([&](std::string& ops) {
            const Font& font = fontFor(text);
            const double width = widthOf(font, text);
            if (m_align == 1)
                x -= width / 2;
            else if (m_align == 2)
                x -= width;
            appendColor(ops);
            appendText(ops, font, x, y, text);
        });
    }

    int DrawTextBox(double left, double top, double width, double height, const QString& text,
                    int options) override {
        return paint([&](std::string& ops) {
            const Font& font = fontFor(text);
            const auto measure = [&](const QString& part) { return widthOf(font, part); };
            const bool wrap = options < 3;
            const double size = m_size;
            const auto restore = qScopeGuard([&] { m_size = size; });
            const std::vector<BoxLine> lines = fitBox(text, font, width, height, wrap, measure);
            const LineMetrics metrics = lineMetricsOf(font);
            const double spacing = metrics.spacing;
            // The lines are placed by the font's own ascent of the first and descent of the last, so one
            // line sits in the middle as the font has it, then moved as far as keeps their marks inside
            // the box where it holds them: a name over two lines of a box it fills keeps the accents of
            // its first line and the descenders of its last.
            const double lead = spacing * double(lines.size() - 1);
            const double block = lead + metrics.nominalAscent - metrics.nominalDescent;
            const int vertical = options % 3;
            double baseline = top - metrics.nominalAscent;
            if (vertical == 0)
                baseline -= (height - block) / 2;
            else if (vertical == 2)
                baseline -= height - block;
            if (lead + metrics.ascent - metrics.descent <= height + kSlack)
                baseline =
                    std::min(std::max(baseline, top - height + lead - metrics.descent), top - metrics.ascent);
            appendColor(ops);
            // The clip ends with the box; the colour was set outside it and stays.
            ops += "q ";
            appendNumbers(ops, {left, top - height, width, height});
            ops += " re W n\n";
            for (const BoxLine& line : lines) {
                drawBoxLine(ops, font, line, left, baseline, width, measure);
                baseline -= spacing;
            }
            ops += "Q\n";
        });
    }

    double FittedTextSize(int standardFont, double size, double width, double height, const QString& text,
                          int options) override {
        if (!m_document) return 0;
        const int font = m_font;
        const double current = m_size;
        const auto restore = qScopeGuard([&] {
            m_font = font;
            m_size = current;
        });
        if (standardFont >= 0) SelectFont(AddStandardFont(standardFont));
        if (size > 0) m_size = size;
        try {
            const Font& chosen = fontFor(text);
            fitBox(text, chosen, width, height, options < 3,
                   [&](const QString& part) { return widthOf(chosen, part); });
        } catch (const PdfError&) {
            return 0;
        }
        return m_size;
    }

    int DrawQRCode(double left, double top, double size, const QString& text, int /*encodeOptions*/,
                   int drawOptions) override {
        if (!m_document) return fail(ecNoDocument);
        if (drawOptions < 0 || drawOptions > 3 || !(size > 0)) return fail(ecDrawingFailed);
        // The same text drawn again (a code in each corner, the next report of the game) is the same
        // symbol: it is encoded once.
        const std::shared_ptr<const Symbol> symbol = symbolOf(text);
        if (!symbol) return fail(ecQRCodeTooLong);
        // Between "q" and "Q": the colour the symbol sets ends with it.
        return paint([&](std::string& ops) {
            ops += "q 0 g ";
            appendNumbers(ops, {size, 0, 0, size, left, top - size});
            ops += " cm ";
            ops += symbol->turned[drawOptions];
            ops += " Q\n";
        });
    }

    int SetInformation(int key, const QString& text) override {
        if (!m_document) return fail(ecNoDocument);
        PdfInfo* info = m_document->GetInfo();
        // printable ASCII reads the same in the document's own encoding: it is written as it is, without
        // the conversion to UTF-16 that the library makes of any other text
        const bool plain = std::all_of(text.begin(), text.end(),
                                       [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
        const PdfString value = plain ? PdfString(text.toStdString()) : pdfText(text);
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
    // A font of the document and how its text is measured and written: a standard text font by the
    // figures of standardFontData and the codes of WinAnsiCodes, any other through the library.
    struct Font {
        int number = -1;
        PdfName identifier;
        PdfReference reference;
        const StandardFontData* standard = nullptr;
        PdfFont* library = nullptr;
    };
    struct Color {
        double red = 0, green = 0, blue = 0;
        bool operator==(const Color&) const = default;
    };

    void forgetDocument() {
        m_canvas.reset();
        m_ops.clear();
        m_written.reset();
        m_placed = false;
        m_image = nullptr;
        m_images.clear();
        m_fonts.clear();
        m_fontOfNumber.clear();
        m_fallbacks.clear();
        // the text state is the document's: the next one starts afresh, as the first did
        m_font = -1;
        m_size = 10;
        m_color = Color();
        m_align = 0;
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

    // Runs a drawing step that appends to the stamp's content; whatever the library raises is a failed
    // call, and what the step wrote before it is taken back.
    template <class Step> int paint(Step step) {
        if (!m_document) return fail(ecNoDocument);
        const size_t before = m_ops.size();
        const std::optional<Color> written = m_written;
        try {
            canvas();
            step(m_ops);
        } catch (const PdfError&) {
            m_ops.resize(before);
            m_written = written;
            return fail(ecDrawingFailed);
        }
        return succeed();
    }

    // The stamps are painted on a form of the page's size that the page shows over its own content once
    // the document is saved; its content is written then, in one piece.
    PdfXObject& canvas() {
        if (!m_canvas) m_canvas = std::make_unique<PdfXObject>(m_page->GetPageSize(), m_document.get());
        return *m_canvas;
    }

    // Makes the canvas's resources name the object.
    void useResource(const char* kind, const PdfName& identifier, const PdfReference& reference) {
        PdfDictionary& resources = canvas().GetResources()->GetDictionary();
        const PdfName category(kind);
        if (!resources.HasKey(category)) resources.AddKey(category, PdfDictionary());
        PdfDictionary& names = resources.GetKey(category)->GetDictionary();
        if (!names.HasKey(identifier)) names.AddKey(identifier, reference);
    }

    // The page's content goes between "q" and "Q", so whatever transformation or state it leaves behind
    // ends before the stamps are drawn.
    void placeCanvas() {
        if (!m_canvas || m_placed) return;
        setFlateStream(*m_canvas->GetContents(), m_ops.data(), m_ops.size());
        PdfObject* page = m_page->GetObject();
        PdfVecObjects* objects = &m_document->GetObjects();
        PdfArray contents;
        PdfObject* open = objects->CreateObject();
        // A few bytes each: compressing them would only make them longer.
        open->GetStream()->Set("q\n", 2, TVecFilters());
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
        const std::string show = "Q\nq /" + name + " Do Q\n";
        close->GetStream()->Set(show.data(), pdf_long(show.size()), TVecFilters());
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

    // A standard text font: the document gets a copy of the dictionary the library would write.
    Font textFont(int number) {
        const StandardFontData& data = standardFontData(number);
        PdfObject* object = m_document->GetObjects().CreateObject();
        object->GetDictionary() = data.dictionary;
        Font font;
        font.number = number;
        font.identifier = PdfName("Ft" + std::to_string(object->Reference().ObjectNumber()));
        font.reference = object->Reference();
        font.standard = &data;
        return font;
    }

    // Symbol and ZapfDingbats have encodings of their own: the library makes and writes them.
    Font symbolFont(int number) {
        PdfFont* made = m_document->CreateFont(standardFonts[number].name, false, false, true,
                                               PdfEncodingFactory::GlobalStandardEncodingInstance(),
                                               PdfFontCache::eFontCreationFlags_AutoSelectBase14, false);
        if (!made) PODOFO_RAISE_ERROR(ePdfError_InvalidFontFile);
        return libraryFont(number, made);
    }

    static Font libraryFont(int number, PdfFont* made) {
        Font font;
        font.number = number;
        font.identifier = made->GetIdentifier();
        font.reference = made->GetObject()->Reference();
        font.library = made;
        return font;
    }

    // The current font, or its stand-in when the text holds characters the base font cannot show.
    const Font& fontFor(const QString& text) {
        if (m_font < 0) SelectFont(AddStandardFont(0));
        if (m_font < 0) PODOFO_RAISE_ERROR(ePdfError_InvalidHandle);
        const Font& current = m_fonts[size_t(m_font)];
        if (current.standard) {
            const WinAnsiCodes& codes = WinAnsiCodes::Get();
            for (QChar c : text)
                if (!codes.Code(c) && c != u'\n' && c != u'\r') return fallbackFont(current.number);
        }
        return current;
    }

    // The stand-in embeds only the glyphs drawn with it: a whole font would weigh hundreds of kilobytes
    // for a name or two. The library writes the subset when the document is saved.
    const Font& fallbackFont(int number) {
        auto known = m_fallbacks.find(number);
        if (known == m_fallbacks.end()) {
            const std::string path = std::string(fallbackFolder) + standardFonts[number].fallback;
            PdfFont* made =
                m_document->CreateFontSubset(standardFonts[number].fallback, false, false, false,
                                             new PdfIdentityEncoding(0, 0xFFFF, true), path.c_str());
            if (!made) PODOFO_RAISE_ERROR(ePdfError_InvalidFontFile);
            known = m_fallbacks.emplace(number, libraryFont(number, made)).first;
        }
        return known->second;
    }

    // The line metrics of the font at the current size.
    LineMetrics lineMetricsOf(const Font& font) const {
        if (font.library) {
            font.library->SetFontSize(float(m_size));
            return fontLineMetrics(*font.library->GetFontMetrics(), m_size);
        }
        const double scale = m_size / 1000;
        const LineMetrics& line = font.standard->line;
        return {line.ascent * scale, line.descent * scale, line.spacing * scale, line.nominalAscent * scale,
                line.nominalDescent * scale};
    }

    double widthOf(const Font& font, const QString& text) const {
        if (font.library) {
            font.library->SetFontSize(float(m_size));
            return font.library->GetFontMetrics()->StringWidth(pdfText(text));
        }
        const WinAnsiCodes& codes = WinAnsiCodes::Get();
        double width = 0;
        for (QChar c : text)
            width += font.standard->widths[codes.Code(c)];
        return width * m_size / 1000;
    }

    void appendColor(std::string& ops) {
        if (m_written == m_color) return;
        appendNumbers(ops, {m_color.red, m_color.green, m_color.blue});
        ops += " rg\n";
        m_written = m_color;
    }

    // One line of text in the font at the current size, its baseline's start at (x, y); tabs are four
    // spaces.
    void appendText(std::string& ops, const Font& font, double x, double y, const QString& line) {
        QString text = line;
        text.replace(u'\t', QLatin1String("    "));
        useResource("Font", font.identifier, font.reference);
        ops += "BT /";
        ops += font.identifier.GetName();
        ops += ' ';
        appendNumber(ops, m_size);
        ops += " Tf ";
        appendNumbers(ops, {x, y});
        ops += " Td <";
        if (font.library) {
            const PdfString unicode = pdfText(text);
            if (font.library->IsSubsetting())
                font.library->AddUsedSubsettingGlyphs(unicode, long(unicode.GetCharacterLength()));
            font.library->SetFontSize(float(m_size));
            const PdfRefCountedBuffer encoded =
                font.library->GetEncoding()->ConvertToEncoding(unicode, font.library);
            appendHex(ops, encoded.GetBuffer(), encoded.GetSize());
        } else {
            const WinAnsiCodes& codes = WinAnsiCodes::Get();
            std::string bytes;
            bytes.reserve(size_t(text.size()));
            for (QChar c : text)
                if (const uchar code = codes.Code(c)) bytes += char(code);
            appendHex(ops, bytes.data(), bytes.size());
        }
        ops += "> Tj ET\n";
    }

    // The text's lines in a box of that width (one a paragraph where width is negative), broken between
    // words and after a hyphen inside one ("Lefèvre-" over "Delacroix"), as print breaks a double name.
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
            // the line's width grows by each piece's: measuring the whole line again for every word would
            // cost a long text without breaks (a box wider than the page) its length squared
            QString line;
            double lineWidth = 0;
            for (const QString& word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
                bool wordStart = true;
                for (const QString& piece : hyphenPieces(word)) {
                    const QString joined = wordStart && !line.isEmpty() ? u' ' + piece : piece;
                    wordStart = false;
                    if (line.isEmpty()) {
                        line = piece;
                        lineWidth = measure(piece);
                        continue;
                    }
                    const double joinedWidth = lineWidth + measure(joined);
                    if (joinedWidth <= width + kSlack) {
                        line += joined;
                        lineWidth = joinedWidth;
                        continue;
                    }
                    lines.push_back({line, false});
                    line = piece;
                    lineWidth = measure(piece);
                }
            }
            lines.push_back({line, true});
        }
        return lines;
    }

    // A word as the pieces a line may end after: each up to and with a hyphen that joins two parts of it.
    static QStringList hyphenPieces(const QString& word) {
        QStringList pieces;
        qsizetype from = 0;
        for (qsizetype i = 1; i + 1 < word.size(); ++i)
            if (word[i] == u'-' && word[i - 1] != u'-' && word[i + 1] != u'-') {
                pieces << word.mid(from, i + 1 - from);
                from = i + 1;
            }
        pieces << word.mid(from);
        return pieces;
    }

    // The least size a text is set at to fit its box: six points, what a printed sheet is still read at.
    // A template that sets its text smaller keeps its own size: smaller still would read no better.
    static constexpr double kSmallestReadable = 6;
    // What rounding may leave over of a text set to its box's width exactly: a hundredth of a point, so
    // that a text set to fit is never cut for it.
    static constexpr double kSlack = 0.01;
    // How close the size a text is fitted at comes to the largest that fits: nothing the eye tells.
    static constexpr double kSizeStep = 0.05;

    // The lines of the text in its box, at the size they are drawn at (left in m_size). A text the box
    // holds keeps its size. One that may wrap and does not fit is broken over the box's lines at the
    // largest size they fit at, down to the least readable one. One that may not wrap is set smaller on
    // its line down to the least size; where even that does not hold it on one line and the box is tall
    // enough for two, it is broken over them at that size, in keeping with the lines around it that were
    // set smaller to fit theirs: a name whole on two lines reads better than one cut short. What does not
    // fit even so is cut short at the least size, its last line in the box ending in an ellipsis. A
    // single line is never dropped for the box's height, so a template whose box is a little shorter
    // than its font draws as before.
    template <class Measure>
    std::vector<BoxLine> fitBox(const QString& text, const Font& font, double width, double height, bool wrap,
                                const Measure& measure) {
        const double smallest = std::min(m_size, kSmallestReadable);
        const auto blockHeight = [&](size_t count) {
            const LineMetrics metrics = lineMetricsOf(font);
            return metrics.spacing * double(count - 1) + metrics.ascent - metrics.descent;
        };
        const auto fitsWidth = [&](const std::vector<BoxLine>& lines) {
            return std::all_of(lines.begin(), lines.end(),
                               [&](const BoxLine& line) { return measure(line.text) <= width + kSlack; });
        };
        const auto fits = [&](const std::vector<BoxLine>& lines) {
            if (lines.size() > 1 && blockHeight(lines.size()) > height + kSlack) return false;
            return fitsWidth(lines);
        };
        std::vector<BoxLine> lines;
        if (!wrap) {
            lines = boxLines(text, -1, measure);
            double widest = 0;
            for (const BoxLine& line : lines)
                widest = std::max(widest, measure(line.text));
            if (widest <= width + kSlack) return lines;
            // widths grow with the size
            m_size = std::max(smallest, m_size * width / widest);
            if (fitsWidth(lines)) return lines;
            if (blockHeight(lines.size() + 1) > height + kSlack) {
                for (BoxLine& line : lines)
                    if (measure(line.text) > width + kSlack) line.text = cutShort(line.text, width, measure);
                return lines;
            }
            lines = boxLines(text, width, measure);
            if (fits(lines)) return lines;
        } else {
            lines = boxLines(text, width, measure);
            if (fits(lines)) return lines;
            double large = m_size;
            m_size = smallest;
            lines = boxLines(text, width, measure);
            if (fits(lines)) {
                // the largest size that fits, found by halving the sizes between the least and the text's own
                double small = smallest;
                while (large - small > kSizeStep) {
                    m_size = (small + large) / 2;
                    if (fits(boxLines(text, width, measure)))
                        small = m_size;
                    else
                        large = m_size;
                }
                m_size = small;
                return boxLines(text, width, measure);
            }
        }
        size_t kept = 1;
        while (kept < lines.size() && blockHeight(kept + 1) <= height + kSlack)
            ++kept;
        const bool dropped = kept < lines.size();
        lines.resize(kept);
        for (size_t i = 0; i < lines.size(); ++i) {
            BoxLine& line = lines[i];
            if (dropped && i + 1 == lines.size()) {
                line.text = cutShort(line.text + QChar(0x2026), width, measure);
                line.paragraphEnd = true;
            } else if (measure(line.text) > width + kSlack) {
                line.text = cutShort(line.text, width, measure);
            }
        }
        return lines;
    }

    // The text as much of it as fits the width with an ellipsis after it (a text ending in one already
    // keeps a single one).
    template <class Measure>
    static QString cutShort(const QString& text, double width, const Measure& measure) {
        const QString ellipsis(QChar(0x2026));
        QString kept = text;
        while (kept.endsWith(ellipsis))
            kept.chop(1);
        if (kept != text && measure(kept + ellipsis) <= width) return kept + ellipsis;
        while (!kept.isEmpty() && measure(kept + ellipsis) > width) {
            kept.chop(1);
            while (kept.endsWith(u' '))
                kept.chop(1);
        }
        return kept + ellipsis;
    }

    template <class Measure>
    void drawBoxLine(std::string& ops, const Font& font, const BoxLine& line, double left, double baseline,
                     double width, const Measure& measure) {
        const bool justify = (m_align == 3 || m_align == 5) ? !line.paragraphEnd : m_align == 4;
        const QStringList words = line.text.split(u' ', Qt::SkipEmptyParts);
        if (justify && words.size() > 1) {
            double used = 0;
            for (const QString& word : words)
                used += measure(word);
            const double gap = (width - used) / double(words.size() - 1);
            double x = left;
            for (const QString& word : words) {
                appendText(ops, font, x, baseline, word);
                x += measure(word) + gap;
            }
            return;
        }
        double x = left;
        if (m_align == 1)
            x += (width - measure(line.text)) / 2;
        else if (m_align == 2)
            x += width - measure(line.text);
        appendText(ops, font, x, baseline, line.text);
    }

    std::unique_ptr<PdfImage> imageOf(const Picture& picture) {
        const auto store = [&](PdfImage& image, EPdfColorSpace space, int colors, const std::string& data) {
            image.SetImageColorSpace(space);
            PdfMemoryInputStream input(data.data(), pdf_long(data.size()));
            PdfDictionary& dictionary = image.GetObject()->GetDictionary();
            dictionary.AddKey(PdfName::KeyFilter, PdfName("FlateDecode"));
            image.SetImageDataRaw(picture.width, picture.height, 8, &input);
            if (picture.pngRows) {
                PdfDictionary parameters;
                parameters.AddKey(PdfName("Predictor"), pdf_int64(15));
                parameters.AddKey(PdfName("Colors"), pdf_int64(colors));
                parameters.AddKey(PdfName("BitsPerComponent"), pdf_int64(8));
                parameters.AddKey(PdfName("Columns"), pdf_int64(picture.width));
                dictionary.AddKey(PdfName("DecodeParms"), parameters);
            }
        };
        auto image = std::make_unique<PdfImage>(m_document.get());
        store(*image, picture.colors == 1 ? ePdfColorSpace_DeviceGray : ePdfColorSpace_DeviceRGB,
              picture.colors, picture.color);
        if (!picture.alpha.empty()) {
            PdfImage softMask(m_document.get());
            store(softMask, ePdfColorSpace_DeviceGray, 1, picture.alpha);
            image->SetImageSoftmask(&softMask);
        }
        return image;
    }

    std::unique_ptr<PdfMemDocument> m_document;
    PdfPage* m_page = nullptr;
    double m_pageHeight = 0;
    std::unique_ptr<PdfXObject> m_canvas;
    // The canvas's content as drawn so far, and the fill colour it last set outside "q" ... "Q".
    std::string m_ops;
    std::optional<Color> m_written;
    bool m_placed = false;
    // The decoded pictures by file, and the one DrawImage draws.
    std::map<QString, std::unique_ptr<PdfImage>> m_images;
    PdfImage* m_image = nullptr;
    std::vector<Font> m_fonts;
    std::map<int, int> m_fontOfNumber;
    std::map<int, Font> m_fallbacks;
    // Index in m_fonts of the selected font; -1 before any.
    int m_font = -1;
    double m_size = 10;
    Color m_color;
    int m_align = 0;
    int m_lastError = ecNone;
};

} // namespace

namespace PDFStamper {

std::unique_ptr<TPDFStamper> Create() {
    return std::make_unique<TPodofoStamper>();
}

} // namespace PDFStamper
