#include "reports/pdf/PDFStampEngine.h"

#include "app/config/QXConfig.h"
#include "app/shell/QXUtils.h"
#include "core/NVLibMessages.h"
#include "core/NVStrUtils.h"
#include "model/MScoring.h"
#include "persistence/library/NVVaultObject.h"
#include "persistence/object/VaultComplex.h"
#include "persistence/object/VaultContainer.h"
#include "platform/Color.h"
#include "platform/SysUtils.h"
#include "reports/ef/EFClasses.h"
#include "reports/ef/EFMacros.h"
#include "reports/common/FileBytesCache.h"
#include "reports/common/ReportPeriods.h"
#include "reports/common/ReportTexts.h"
#include "reports/ef/EFTree.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

namespace PDFStampEngine {

QString MsgEngineUnavailable() {
    return QStringLiteral("Error using the PDF engine: %s");
}
QString MsgErrorOnFile() {
    return QStringLiteral("Error on file \"%s\": %s");
}
QString MsgLayoutNotFound() {
    return QStringLiteral("Layout file at node Layout not found");
}

QString ErrorText(int code) {
    switch (code) {
    case 101:
        return QStringLiteral("The Strength parameter passed to the Encrypt function was invalid");
    case 102:
        return QStringLiteral("The Permissions parameter passed to the Encrypt function was invalid.");
    case 103:
        return QStringLiteral("The Encrypt function was used on a document that was already encrypted");
    case 104:
        return QStringLiteral("The Encrypt function failed for an unknown reason");
    case 201:
        return QStringLiteral("The SetInformation function failed because the document is encrypted");
    case 202:
        return QStringLiteral("The Key parameter passed to the SetInformation function was out of range");
    case 301:
        return QStringLiteral(
            "An invalid combination of barcode and option was sent to the DrawBarcode function");
    case 302:
        return QStringLiteral("Non-numeric characters were sent to DrawBarcode using EAN-13");
    case 303:
        return QStringLiteral("The EAN-13 barcode has an invalid checksum character");
    case 401:
        return QStringLiteral("Could not open input file");
    case 402:
        return QStringLiteral("Output file already exists and could not be deleted");
    case 403:
        return QStringLiteral("Could not open output file");
    case 404:
        return QStringLiteral("Invalid password");
    case 405:
        return QStringLiteral("Document is not encrypted");
    case 406:
        return QStringLiteral("Document is already encrypted");
    case 407:
        return QStringLiteral("Invalid encryption strength");
    case 408:
        return QStringLiteral("Invalid permissions");
    case 409:
        return QStringLiteral("Invalid file structure, file is damaged");
    case 410:
        return QStringLiteral("One of the input files is encrypted");
    case 411:
        return QStringLiteral("File not found");
    case 412:
        return QStringLiteral("Invalid page range list");
    case 501:
        return QStringLiteral("The specified FileHandle was invalid");
    case PDFStamper::ecNoDocument:
        return QStringLiteral("No document is loaded");
    case PDFStamper::ecDrawingFailed:
        return QStringLiteral("Drawing on the page failed");
    case PDFStamper::ecQRCodeTooLong:
        return QStringLiteral("The text is too long for a QR code");
    default:
        return QStringLiteral("Unknown error of the PDF engine");
    }
}

namespace {

int numberOf(const QString& name, std::initializer_list<const char*> names) {
    if (name.isEmpty()) return -1;
    int number = 0;
    for (const char* known : names) {
        if (name.compare(QLatin1String(known), Qt::CaseInsensitive) == 0) return number;
        ++number;
    }
    return -1;
}

bool isNameStart(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

// One step of a path: a name, then a position from 1 in brackets or nothing (index 0). False when the
// text is no such step.
bool parseStep(QStringView step, QString& name, int& index) {
    index = 0;
    qsizetype end = step.size();
    if (step.endsWith(u']')) {
        end = step.indexOf(u'[');
        if (end < 0) return false;
        const QStringView digits = step.sliced(end + 1, step.size() - end - 2);
        if (digits.isEmpty() ||
            !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return false;
        // beyond an int it names no item
        index = digits.toInt();
        if (index < 1) return false;
    }
    const QStringView text = step.first(end);
    if (text.isEmpty() || !isNameStart(text[0]) || !std::all_of(text.begin(), text.end(), [](QChar c) {
            return isNameStart(c) || (c >= u'0' && c <= u'9');
        }))
        return false;
    name = text.toString();
    return true;
}

} // namespace

// A text of the layout with its placeholders read once, since a layout serves report after report: the
// literal parts and the path of each placeholder, as ExpandPlaceholders reads them. The parts are places
// in the text, which the layout's tree shares.
class TLayoutText {
public:
    TLayoutText() = default;
    explicit TLayoutText(const QString& text) : m_text(text) {
        qsizetype from = 0;
        while (from < text.size()) {
            const qsizetype open = text.indexOf(u'{', from);
            const qsizetype close = open < 0 ? -1 : text.indexOf(u'}', open + 1);
            if (close < 0) break;
            TPlaceholder placeholder;
            placeholder.Before = {from, open - from};
            placeholder.FirstStep = m_steps.size();
            placeholder.Named = parsePath(open + 1, close);
            placeholder.EndStep = m_steps.size();
            m_placeholders.push_back(placeholder);
            from = close + 1;
        }
        m_tail = {from, text.size() - from};
    }

    // The text with each placeholder replaced by the value at its path under object; empty when a
    // placeholder names nothing.
    QString Expand(const TNVVaultObject* object) const {
        QString result;
        for (const TPlaceholder& placeholder : m_placeholders) {
            QString value;
            if (!placeholder.Named || !valueAt(object, placeholder, value)) return {};
            result += part(placeholder.Before);
            result += value;
        }
        result += part(m_tail);
        return result;
    }

private:
    struct TPart {
        qsizetype From = 0, Length = 0;
    };
    struct TStep {
        TPart Name;
        int Index = 0;
    };
    struct TPlaceholder {
        // The literal text before it.
        TPart Before;
        // Its steps in m_steps.
        size_t FirstStep = 0, EndStep = 0;
        // False for a path that names nothing whatever the object.
        bool Named = false;
    };

    QStringView part(const TPart& place) const {
        return QStringView(m_text).sliced(place.From, place.Length);
    }

    // The steps of the path from..end of the text, names separated by dots; false when a step is no step.
    bool parsePath(qsizetype from, qsizetype end) {
        for (;;) {
            const qsizetype found = m_text.indexOf(u'.', from);
            const qsizetype dot = found < 0 || found >= end ? -1 : found;
            const qsizetype stepEnd = dot < 0 ? end : dot;
            QString name;
            TStep step;
            if (!parseStep(QStringView(m_text).sliced(from, stepEnd - from), name, step.Index)) return false;
            step.Name = {from, name.size()};
            m_steps.push_back(step);
            if (dot < 0) return true;
            from = dot + 1;
        }
    }

    // The value of the attribute at the placeholder's path under object; false when the path names nothing
    // with a value.
    bool valueAt(const TNVVaultObject* object, const TPlaceholder& placeholder, QString& value) const {
        const TVaultObject* current = object;
        for (size_t i = placeholder.FirstStep; i < placeholder.EndStep; ++i) {
            const TStep& step = m_steps[i];
            const bool last = i + 1 == placeholder.EndStep;
            if (!current) return false;
            // the name as a string over the text's own characters, which the lookups only read
            const QString name = QString::fromRawData(m_text.constData() + step.Name.From, step.Name.Length);
            if (const std::optional<bool> extratime = periodKind(current, name, step.Index)) {
                if (last) return false;
                current =
                    ReportPeriods::Period(*static_cast<const TQXGame*>(current), *extratime, step.Index);
                continue;
            }
            TVaultAttribute* attribute = current->FindAttribute(name);
            if (!attribute || attribute->Name() != name) return false;
            if (step.Index > 0) {
                auto container = dynamic_cast<TVaultContainer*>(attribute);
                if (!container || last || step.Index > container->Count()) return false;
                current = container->Items(step.Index - 1);
            } else if (auto element = dynamic_cast<TVaultElement*>(attribute)) {
                // A part's object is made on first read; one that is not there holds nothing to show.
                if (last || !element->HasValue()) return false;
                current = element->Value();
            } else if (last && !dynamic_cast<TVaultContainer*>(attribute)) {
                // played time reads as in every other report: minutes and seconds, a dash for none
                value = name == QLatin1String("Played_Time")
                            ? ReportTexts::PlayedTime(attribute->AsDateTime())
                            : attribute->AsString();
                return true;
            } else {
                return false;
            }
        }
        return false;
    }

    // A game's quarters counted within their kind, where a sheet has a column for each regular quarter
    // and one for each extra time: "RegularQuarters[3]" is the third regular quarter, "ExtraTimes[1]"
    // the first extra time, whatever came before it ("Quarters[3]" is the game's third period of any
    // kind). The kind asked for, or none when the step is no such name on a game.
    static std::optional<bool> periodKind(const TVaultObject* object, const QString& name, int index) {
        std::optional<bool> kind;
        if (name == QLatin1String("RegularQuarters"))
            kind = false;
        else if (name == QLatin1String("ExtraTimes"))
            kind = true;
        if (!kind || index < 1 || !dynamic_cast<const TQXGame*>(object)) return std::nullopt;
        return kind;
    }

    QString m_text;
    std::vector<TPlaceholder> m_placeholders;
    std::vector<TStep> m_steps;
    TPart m_tail;
};

// A font of the layout: a standard font's number, the size and the colour (alpha, red, green, blue).
struct TStampFont {
    int Number = -1;
    double Size = -1;
    quint32 Color = 0xFF000000u;
};

// An item of the layout as the engine draws it, read from the layout's tree once.
struct TStampItem {
    enum TKind { ikImage, ikText, ikQRCode, ikTextBox };
    TKind Kind = ikText;
    // Its node: read again where reading it raised, so that the stamp raises where it always did.
    TEFNode* Node = nullptr;
    // The expression (an image's file name) was read; the rest of the item too.
    bool ExpressionRead = false;
    bool Read = false;
    TLayoutText Expression;
    // Left and Top, from the top of the page, or XPos and YPos on the page (ByPage); the sizes.
    qint64 Left = 0, Top = 0, XPos = 0, YPos = 0, Width = 0, Height = 0;
    bool ByPage = false;
    double Size = 10;
    TStampFont Font;
    int Align = 0, VertAlign = 0, DrawOption = 0;
    // A text box's fit group: the boxes of one group are drawn at one size.
    QString FitGroup;
};

namespace {

// The font called name under node; the default font when there is none, and its colour when the font
// names none.
TStampFont readFont(TEFTree& node, const QString& name, const TStampFont& defaultFont) {
    TEFNode* font = node.FindNode(name);
    if (!font) return defaultFont;
    TStampFont result;
    result.Number = StandardFontNumber(font->AsString());
    result.Size = font->GetFloat(QStringLiteral("Size"), -1);
    const QString color = font->GetString(QStringLiteral("Color"));
    result.Color = color.isEmpty() ? defaultFont.Color : StringToAlphaColor(color);
    return result;
}

// The layout's default font: Helvetica... as the layout's DefaultFont says, else Courier of 10 points in
// black.
TStampFont readDefaultFont(TEFTree& layout) {
    return readFont(layout, QStringLiteral("DefaultFont"), TStampFont{0, 10.0, 0xFF000000u});
}

// Reads the item's node into item, in the order the engine draws it: the expression (an image's file
// name) first, then what placing and drawing it takes. Raises as the reading raises; what was read
// before stays in item.
void readItem(TEFNode& node, const TStampFont& defaultFont, TStampItem& item) {
    const auto integer = [&node](const char* key, qint64 defaultValue) {
        return node.GetInteger(QLatin1String(key), defaultValue);
    };
    item.Node = &node;
    item.Expression = TLayoutText(
        node.GetString(QLatin1String(item.Kind == TStampItem::ikImage ? "FileName" : "Expression")));
    item.ExpressionRead = true;
    switch (item.Kind) {
    case TStampItem::ikImage:
    case TStampItem::ikTextBox:
        item.Left = integer("Left", 0);
        item.Top = integer("Top", 0);
        item.Width = integer("Width", 0);
        item.Height = integer("Height", 0);
        break;
    case TStampItem::ikText:
    case TStampItem::ikQRCode:
        // Placed by Left and Top, a missing one counting as -1 (a Left alone puts the item a point above
        // the page's top edge), or by the page coordinates XPos and YPos when both are missing or -1.
        item.Left = integer("Left", -1);
        item.Top = integer("Top", -1);
        item.ByPage = item.Left == -1 && item.Top == -1;
        if (item.ByPage) {
            item.XPos = integer("XPos", 0);
            item.YPos = integer("YPos", 0);
        }
        break;
    }
    switch (item.Kind) {
    case TStampItem::ikImage:
        break;
    case TStampItem::ikText:
        item.Font = readFont(node, QStringLiteral("Font"), defaultFont);
        item.Align = qMax(0, TextAlignNumber(node.GetString(QStringLiteral("Align"))));
        break;
    case TStampItem::ikQRCode:
        item.Size = double(integer("Size", 10));
        item.DrawOption = QRDrawOption(int(integer("Rotation", 0)));
        break;
    case TStampItem::ikTextBox:
        item.Font = readFont(node, QStringLiteral("Font"), defaultFont);
        item.VertAlign = qMax(0, VertAlignNumber(node.GetString(QStringLiteral("VertAlign"))));
        item.Align = qMax(0, TextAlignNumber(node.GetString(QStringLiteral("Align"))));
        item.FitGroup = node.GetString(QStringLiteral("FitGroup"));
        break;
    }
    item.Read = true;
}

} // namespace

// A layout as the engine draws it: its items, default font and document information read from its tree
// once, since a layout serves report after report. The tree itself is let go once read: a first stamp
// pays dearly for every page of memory it takes, and its document then takes the tree's. A tree of which
// something could not be read is kept, and read again, to raise, where a stamp reaches it.
class TStampLayout {
public:
    explicit TStampLayout(std::shared_ptr<TEFTree> tree) : m_tree(std::move(tree)) {
        try {
            m_defaultFont = readDefaultFont(*m_tree);
            m_defaultFontRead = true;
        } catch (const std::exception&) {
            // read again where a stamp reaches it
        }
        TEFNode* items = m_tree->FindNode(QStringLiteral("Items"));
        if (items) m_items.reserve(size_t(items->ChildCount()));
        for (int i = 0; items && i < items->ChildCount(); ++i) {
            TEFNode& node = *items->Children(i);
            TStampItem item;
            const QString kind = node.Name();
            if (kind.compare(QLatin1String("Image"), Qt::CaseInsensitive) == 0)
                item.Kind = TStampItem::ikImage;
            else if (kind.compare(QLatin1String("Text"), Qt::CaseInsensitive) == 0)
                item.Kind = TStampItem::ikText;
            else if (kind.compare(QLatin1String("QRCode"), Qt::CaseInsensitive) == 0)
                item.Kind = TStampItem::ikQRCode;
            else if (kind.compare(QLatin1String("TextBox"), Qt::CaseInsensitive) == 0)
                item.Kind = TStampItem::ikTextBox;
            else
                continue;
            item.Node = &node;
            try {
                readItem(node, m_defaultFont, item);
            } catch (const std::exception&) {
                // read again where a stamp reaches it
            }
            m_items.push_back(std::move(item));
        }
        const bool allRead =
            m_defaultFontRead &&
            std::all_of(m_items.begin(), m_items.end(), [](const TStampItem& item) { return item.Read; });
        if (!allRead) return;
        try {
            m_hasInformation = m_tree->FindNode(QStringLiteral("Information")) != nullptr;
            if (m_hasInformation)
                for (TInformation& entry : m_information)
                    entry.Text = m_tree->GetString(QStringLiteral("Information/") + QLatin1String(entry.Key));
        } catch (const std::exception&) {
            return;
        }
        m_tree.reset();
        for (TStampItem& item : m_items)
            item.Node = nullptr;
    }

    // The default font; raises as reading it raises.
    TStampFont DefaultFont() const { return m_defaultFontRead ? m_defaultFont : readDefaultFont(*m_tree); }
    const std::vector<TStampItem>& Items() const { return m_items; }
    // The text of Information/key (Author, Title, Subject, Keywords, Creator, CreationDate), its macros
    // expanded now; empty when the layout has no Information.
    QString Information(const char* key) const {
        if (m_tree) {
            if (!m_tree->FindNode(QStringLiteral("Information"))) return {};
            return m_tree->GetExpandedString(QStringLiteral("Information/") + QLatin1String(key));
        }
        if (!m_hasInformation) return {};
        for (const TInformation& entry : m_information)
            if (qstrcmp(entry.Key, key) == 0) return TEFMacroExpansionEngine::Instance().Expanded(entry.Text);
        return {};
    }

private:
    struct TInformation {
        const char* Key;
        QString Text;
    };

    // Null once everything the stamps need is read from it.
    std::shared_ptr<TEFTree> m_tree;
    TStampFont m_defaultFont{0, 10.0, 0xFF000000u};
    bool m_defaultFontRead = false;
    std::vector<TStampItem> m_items;
    bool m_hasInformation = false;
    TInformation m_information[6] = {{"Author", {}},   {"Title", {}},   {"Subject", {}},
                                     {"Keywords", {}}, {"Creator", {}}, {"CreationDate", {}}};
};

namespace {

// The layout in the file: each report reads it once and parses it when its bytes changed.
std::shared_ptr<const TStampLayout> readLayout(const QString& fileName) {
    static TFileBytesCache<const TStampLayout> layouts;
    QFile file(fileName);
    // a file that cannot be read is refused by the reader, in its words
    if (!file.open(QIODevice::ReadOnly))
        return std::make_shared<const TStampLayout>(TEFTreeFactory::LoadFromFile(fileName));
    const QByteArray bytes = file.readAll();
    return layouts.Get(QFileInfo(file).absoluteFilePath(), bytes, [&] {
        return std::make_shared<const TStampLayout>(
            std::shared_ptr<TEFTree>(TEFTreeFactory::LoadFromBytes(bytes, fileName)));
    });
}

// The file a layout names in the game's folder, as the file system finds it; empty when there is none
// or it lies elsewhere. A layout may come from anyone: its names are read in the folder whatever they
// say (joined to it, an absolute one too), and a ".." step or a link that leads out reads nothing.
QString fileInFolder(const QString& folder, const QString& name) {
    if (folder.isEmpty()) return {};
    const QString path = NVStrUtils::PathInsideFolder(folder, QStringLiteral("./") + name);
    return QFileInfo(path).isFile() ? path : QString();
}

// The page's vertical coordinate of a distance from its top edge. Layouts and base files come from
// anyone: a Top near the 64-bit limit, or a page higher than any whole number of 64 bits, must not
// overflow, so the difference is taken in floating point, exact for every page and layout a printer
// knows.
double turned(double pageHeight, qint64 top) {
    return std::round(pageHeight) - double(top);
}

} // namespace

int StandardFontNumber(const QString& name) {
    return numberOf(name, {"Courier", "CourierBold", "CourierBoldOblique", "CourierOblique", "Helvetica",
                           "HelveticaBold", "HelveticaBoldOblique", "HelveticaOblique", "TimesRoman",
                           "TimesBold", "TimesItalic", "TimesBoldItalic", "Symbol", "ZapfDingbats"});
}

int TextAlignNumber(const QString& name) {
    return numberOf(name, {"Left", "Center", "Right", "Justified", "Forcejustified", "Lastlinejustified"});
}

int VertAlignNumber(const QString& name) {
    return numberOf(name, {"Center", "Top", "Bottom", "CenterNoWrap", "TopNoWrap", "BottomNoWrap"});
}

int QRDrawOption(int rotation) {
    if (rotation >= 0 && rotation < 90) return 0;
    if (rotation >= 90 && rotation < 180) return 1;
    if (rotation >= 180 && rotation < 270) return 2;
    return 3;
}

QString ExpandPlaceholders(const TNVVaultObject* object, const QString& text) {
    return TLayoutText(text).Expand(object);
}

quint32 StringToAlphaColor(const QString& text) {
    const QString value = text.trimmed();
    bool ok = false;
    quint32 color = 0;
    if (value.startsWith(u'#') || value.startsWith(u'x', Qt::CaseInsensitive)) {
        const QString digits = value.mid(1);
        color = digits.toUInt(&ok, 16);
        ok = ok && (digits.size() == 6 || digits.size() == 8);
        if (digits.size() == 6) color |= 0xFF000000u;
    } else if (value.startsWith(u'$')) {
        color = value.mid(1).toUInt(&ok, 16);
    } else if (!value.isEmpty() && (value[0].isDigit() || value[0] == u'-')) {
        color = quint32(value.toLongLong(&ok));
    } else {
        QString name = value;
        if (name.startsWith(QLatin1String("cla"), Qt::CaseInsensitive)) name = name.mid(3);
        TColor named = 0;
        ok = SvgKeywordToColor(name, named);
        if (ok)
            color = 0xFF000000u | quint32(GetRValue(named) << 16) | quint32(GetGValue(named) << 8) |
                    quint32(GetBValue(named));
    }
    if (!ok) throw EConvertError(Format(QStringLiteral("'%s' is not a valid alpha color value"), {text}));
    return color;
}

void PrepareGame(TQXGame* game) {
    game->ComputeScoresAndTotals();
    for (TQXTeam* team : {game->Team(), game->Opponents()}) {
        // Derived texts are stored when they are read; the layout reads the stored attributes.
        team->TimeStr();
        for (int i = 0; i < team->PlayersCount(); ++i) {
            TQXPlayer* player = team->Players(i);
            player->Total_Points();
            player->TimeStr();
            player->PER_T1();
            player->PER_T2();
            player->PER_T3();
        }
    }
    game->DateTimeStr();
}

void CheckPDFEngine() {
    TMergePDFEngine engine;
    engine.CheckEngineAvailable();
}

void ExportPartitaPDF(TQXGame* game, const QString& gameFileName, int templateIndex) {
    TTemplateOptions options;
    QString layoutFileName;
    QString baseFileName;
    QXConfig::GetTemplateList().GetTemplateFileOptions(ttPDF, templateIndex + 1, options, layoutFileName,
                                                       baseFileName, game->DoubleTeam());
    PrepareGame(game);
    const QString output = QXUtils::GetOutputFileName(gameFileName, layoutFileName, QStringLiteral("pdf"));
    QString folder = QFileInfo(QString(gameFileName).replace(u'\\', u'/')).absolutePath();
    if (!folder.endsWith(u'/')) folder += u'/';
    TMergePDFEngine engine;
    engine.MergePDF(output, layoutFileName, baseFileName, game, folder);
    QXUtils::ShowWrittenFile(output);
}

} // namespace PDFStampEngine

using namespace PDFStampEngine;

TMergePDFEngine::TMergePDFEngine(TStamperFactory factory) : m_factory(std::move(factory)) {}

TMergePDFEngine::~TMergePDFEngine() = default;

void TMergePDFEngine::CheckEngineAvailable() {
    GetPDFLibrary();
}

TPDFStamper& TMergePDFEngine::GetPDFLibrary() {
    if (!FPDFDoc) {
        try {
            FPDFDoc = m_factory();
            if (!FPDFDoc) throw EMergePDFError(QStringLiteral("no PDF library"));
            FPDFDoc->Connect();
        } catch (const EMergePDFError& error) {
            FPDFDoc.reset();
            throw EMergePDFError(Format(MsgEngineUnavailable(), {error.Message()}));
        } catch (const Exception& error) {
            FPDFDoc.reset();
            throw EMergePDFError(Format(MsgEngineUnavailable(), {error.Message()}));
        } catch (const std::exception& error) {
            FPDFDoc.reset();
            throw EMergePDFError(Format(MsgEngineUnavailable(), {QString::fromLocal8Bit(error.what())}));
        }
    }
    return *FPDFDoc;
}

void TMergePDFEngine::CheckResult(int result, const QString& fileName) {
    if (result != 0) return;
    QString message = ErrorText(FPDFDoc->LastErrorCode());
    if (!fileName.isEmpty()) message = Format(MsgErrorOnFile(), {fileName, message});
    throw EMergePDFError(message);
}

void TMergePDFEngine::LoadLayout(const QString& fileName) {
    if (!QFileInfo::exists(fileName)) throw EAssertionFailed(MsgLayoutNotFound());
    m_layout = readLayout(fileName);
}

void TMergePDFEngine::SetFont(const TStampFont& font) {
    TPDFStamper& pdf = *FPDFDoc;
    if (font.Number != -1) CheckResult(pdf.SelectFont(pdf.AddStandardFont(font.Number)));
    if (font.Size > 0) CheckResult(pdf.SetTextSize(font.Size));
    CheckResult(pdf.SetTextColor((font.Color >> 16) & 0xFF, (font.Color >> 8) & 0xFF, font.Color & 0xFF));
}

QString TMergePDFEngine::ReadInformation(const char* key) {
    return m_layout->Information(key);
}

void TMergePDFEngine::SetDocumentInformation() {
    const QString subject = ExpandPlaceholders(FPartita, ReadInformation("Subject"));
    const QString creator = ExpandPlaceholders(FPartita, ReadInformation("Creator"));
    const QString keywords = ExpandPlaceholders(FPartita, ReadInformation("Keywords"));
    TDateTime creationDate = 0;
    if (!TryStrToDateTime(ReadInformation("CreationDate"), creationDate)) creationDate = 0;
    const QString author = ExpandPlaceholders(FPartita, ReadInformation("Author"));
    const QString title = ExpandPlaceholders(FPartita, ReadInformation("Title"));

    const std::pair<int, QString> entries[] = {
        {1, author}, {2, title}, {3, subject}, {4, keywords}, {5, creator}};
    for (const auto& [key, text] : entries)
        if (!text.isEmpty()) CheckResult(FPDFDoc->SetInformation(key, text));
    if (creationDate != 0)
        CheckResult(FPDFDoc->SetInformation(
            7, PDFStamper::PDFDateString(creationDate, QDateTime::currentDateTime().offsetFromUtc())));
}

void TMergePDFEngine::DrawImageFile(const QString& fileName, double left, double top, double width,
                                    double height) {
    const QString path = fileInFolder(FPartitaPath, fileName);
    if (path.isEmpty()) return;
    CheckResult(FPDFDoc->AddImageFromFile(path, 0), path);
    CheckResult(FPDFDoc->DrawImage(left, top, width, height));
}

std::map<QString, double> TMergePDFEngine::FitGroupSizes() {
    std::map<QString, double> sizes;
    const std::vector<TStampItem>& items = m_layout->Items();
    // a layout without groups, as most are, is not gone through twice
    if (std::none_of(items.begin(), items.end(),
                     [](const TStampItem& item) { return !item.FitGroup.isEmpty(); }))
        return sizes;
    // the font and size each item is drawn with, as the library will hold them when it comes to it: what
    // the items before it set, or (-1 and 0) what the library holds now, at the start of the document
    int font = -1;
    double size = 0;
    for (const TStampItem& item : items) {
        // an item that could not be read is left out, or raises, when it is drawn: it changes nothing
        if (!item.Read) continue;
        if (item.Kind != TStampItem::ikText && item.Kind != TStampItem::ikTextBox) continue;
        const QString text = item.Expression.Expand(FPartita);
        if (text.isEmpty()) continue;
        if (item.Font.Number != -1) font = item.Font.Number;
        if (item.Font.Size > 0) size = item.Font.Size;
        if (item.Kind != TStampItem::ikTextBox || item.FitGroup.isEmpty()) continue;
        const double fitted = FPDFDoc->FittedTextSize(font, size, double(item.Width), double(item.Height),
                                                      text, item.VertAlign);
        if (!(fitted > 0)) continue;
        const auto [known, added] = sizes.emplace(item.FitGroup, fitted);
        if (!added) known->second = std::min(known->second, fitted);
    }
    return sizes;
}

void TMergePDFEngine::DrawItem(const TStampItem& read) {
    TPDFStamper& pdf = *FPDFDoc;
    // an item whose reading raised is read again, and raises, where it always did: after its text,
    // which leaves an item with an empty text out before anything else of it is read
    TStampItem again;
    if (!read.ExpressionRead) {
        again.Kind = read.Kind;
        readItem(*read.Node, m_layout->DefaultFont(), again);
    }
    const QString text = (read.ExpressionRead ? read : again).Expression.Expand(FPartita);
    if (text.isEmpty()) return;
    if (read.ExpressionRead && !read.Read) {
        again.Kind = read.Kind;
        readItem(*read.Node, m_layout->DefaultFont(), again);
    }
    const TStampItem& item = read.Read ? read : again;
    const auto position = [&](double& x, double& y) {
        if (item.ByPage) {
            x = double(item.XPos);
            y = double(item.YPos);
        } else {
            x = double(item.Left);
            y = turned(m_pageHeight, item.Top);
        }
    };
    switch (item.Kind) {
    case TStampItem::ikImage:
        DrawImageFile(text, double(item.Left), turned(m_pageHeight, item.Top), double(item.Width),
                      double(item.Height));
        break;
    case TStampItem::ikText: {
        double x = 0, y = 0;
        position(x, y);
        CheckResult(pdf.SetTextAlign(item.Align));
        SetFont(item.Font);
        CheckResult(pdf.DrawText(x, y, text));
        break;
    }
    case TStampItem::ikQRCode: {
        double x = 0, y = 0;
        position(x, y);
        CheckResult(pdf.DrawQRCode(x, y, item.Size, text, 0, item.DrawOption));
        break;
    }
    case TStampItem::ikTextBox: {
        SetFont(item.Font);
        CheckResult(pdf.SetTextAlign(item.Align));
        // a box of a fit group is drawn at the group's size where that is less than its own, which the
        // items after it find again
        const auto group = item.FitGroup.isEmpty() ? m_groupSizes.end() : m_groupSizes.find(item.FitGroup);
        const double own = group == m_groupSizes.end() ? 0 : pdf.TextSize();
        if (group != m_groupSizes.end() && group->second < own) CheckResult(pdf.SetTextSize(group->second));
        CheckResult(pdf.DrawTextBox(double(item.Left), turned(m_pageHeight, item.Top), double(item.Width),
                                    double(item.Height), text, item.VertAlign));
        if (group != m_groupSizes.end() && group->second < own) CheckResult(pdf.SetTextSize(own));
        break;
    }
    }
}

void TMergePDFEngine::MergePDF(const QString& fileName, const QString& layoutFileName,
                               const QString& baseFileName, TQXGame* partita, const QString& partitaPath) {
    FPartita = partita;
    FPartitaPath = partitaPath;
    LoadLayout(layoutFileName);
    TPDFStamper& pdf = GetPDFLibrary();
    CheckResult(pdf.LoadFromFile(baseFileName, QString()), baseFileName);
    // The new file takes the old one's place by a rename in its folder; a folder that refuses it would
    // leave the old file in place after all the work.
    const QFileInfo output(fileName);
    if (output.exists() && !QFileInfo(output.absolutePath()).isWritable())
        throw Exception(Format(NVLibMessages::MsgCannotDeleteFile(), {fileName}));
    m_pageHeight = pdf.PageHeight();

    // a default font the layout cannot give raises here, before anything is drawn
    m_layout->DefaultFont();
    SetDocumentInformation();
    m_groupSizes = FitGroupSizes();
    for (const TStampItem& item : m_layout->Items())
        DrawItem(item);
    CheckResult(pdf.SaveToFile(fileName), fileName);
}
