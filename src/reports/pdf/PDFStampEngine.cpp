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
#include "reports/common/FileBytesCache.h"
#include "reports/common/ReportTexts.h"
#include "reports/ef/EFTree.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <exception>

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

// The value of the attribute at path under object; false when the path names nothing with a value.
bool valueAt(const TNVVaultObject* object, QStringView path, QString& value) {
    const TVaultObject* current = object;
    QString name;
    int index = 0;
    for (qsizetype from = 0;;) {
        const qsizetype dot = path.indexOf(u'.', from);
        const bool last = dot < 0;
        if (!parseStep(path.sliced(from, (last ? path.size() : dot) - from), name, index) || !current)
            return false;
        TVaultAttribute* attribute = current->FindAttribute(name);
        if (!attribute || attribute->Name() != name) return false;
        if (index > 0) {
            auto container = dynamic_cast<TVaultContainer*>(attribute);
            if (!container || last || index > container->Count()) return false;
            current = container->Items(index - 1);
        } else if (auto element = dynamic_cast<TVaultElement*>(attribute)) {
            // A part's object is made on first read; one that is not there holds nothing to show.
            if (last || !element->HasValue()) return false;
            current = element->Value();
        } else if (last && !dynamic_cast<TVaultContainer*>(attribute)) {
            // played time reads as in every other report: minutes and seconds, a dash for none
            value = name == QLatin1String("Played_Time") ? ReportTexts::PlayedTime(attribute->AsDateTime())
                                                         : attribute->AsString();
            return true;
        } else {
            return false;
        }
        from = dot + 1;
    }
}

// The layout in the file: each report reads it once and parses it when its bytes changed.
std::shared_ptr<TEFTree> readLayout(const QString& fileName) {
    static TFileBytesCache<TEFTree> layouts;
    QFile file(fileName);
    // a file that cannot be read is refused by the reader, in its words
    if (!file.open(QIODevice::ReadOnly)) return TEFTreeFactory::LoadFromFile(fileName);
    const QByteArray bytes = file.readAll();
    return layouts.Get(QFileInfo(file).absoluteFilePath(), bytes, [&] {
        return std::shared_ptr<TEFTree>(TEFTreeFactory::LoadFromBytes(bytes, fileName));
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

// The page's vertical coordinate of a distance from its top edge.
double turned(double pageHeight, qint64 top) {
    return double(std::llround(pageHeight) - top);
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
    QString result;
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype open = text.indexOf(u'{', from);
        const qsizetype close = open < 0 ? -1 : text.indexOf(u'}', open + 1);
        if (close < 0) break;
        QString value;
        if (!valueAt(object, QStringView(text).sliced(open + 1, close - open - 1), value)) return {};
        result += QStringView(text).mid(from, open - from);
        result += value;
        from = close + 1;
    }
    result += QStringView(text).mid(from);
    return result;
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

TMergePDFEngine::TFont TMergePDFEngine::ReadFont(TEFTree& node, const QString& name) const {
    TEFNode* font = node.FindNode(name);
    if (!font) return m_defaultFont;
    TFont result;
    result.Number = StandardFontNumber(font->AsString());
    result.Size = font->GetFloat(QStringLiteral("Size"), -1);
    const QString color = font->GetString(QStringLiteral("Color"));
    result.Color = color.isEmpty() ? m_defaultFont.Color : StringToAlphaColor(color);
    return result;
}

void TMergePDFEngine::SetFont(const TFont& font) {
    TPDFStamper& pdf = *FPDFDoc;
    if (font.Number != -1) CheckResult(pdf.SelectFont(pdf.AddStandardFont(font.Number)));
    if (font.Size > 0) CheckResult(pdf.SetTextSize(font.Size));
    CheckResult(pdf.SetTextColor((font.Color >> 16) & 0xFF, (font.Color >> 8) & 0xFF, font.Color & 0xFF));
}

QString TMergePDFEngine::EvaluateExpression(const QString& text) const {
    return ExpandPlaceholders(FPartita, text);
}

QString TMergePDFEngine::ReadInformation(const QString& key) {
    if (!m_layout->FindNode(QStringLiteral("Information"))) return {};
    return m_layout->GetExpandedString(QStringLiteral("Information/") + key);
}

void TMergePDFEngine::SetDocumentInformation() {
    const QString subject = EvaluateExpression(ReadInformation(QStringLiteral("Subject")));
    const QString creator = EvaluateExpression(ReadInformation(QStringLiteral("Creator")));
    const QString keywords = EvaluateExpression(ReadInformation(QStringLiteral("Keywords")));
    TDateTime creationDate = 0;
    if (!TryStrToDateTime(ReadInformation(QStringLiteral("CreationDate")), creationDate)) creationDate = 0;
    const QString author = EvaluateExpression(ReadInformation(QStringLiteral("Author")));
    const QString title = EvaluateExpression(ReadInformation(QStringLiteral("Title")));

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

void TMergePDFEngine::DrawItem(TEFNode& item) {
    TPDFStamper& pdf = *FPDFDoc;
    const QString kind = item.Name();
    const auto integer = [&item](const char* key, qint64 defaultValue) {
        return item.GetInteger(QLatin1String(key), defaultValue);
    };
    // Text and QR codes are placed by Left and Top, a missing one counting as -1 (a Left alone puts the
    // item a point above the page's top edge), or by the page coordinates XPos and YPos when both are
    // missing or -1.
    const auto position = [&](double& x, double& y) {
        const qint64 left = integer("Left", -1);
        const qint64 top = integer("Top", -1);
        if (left == -1 && top == -1) {
            x = double(integer("XPos", 0));
            y = double(integer("YPos", 0));
        } else {
            x = double(left);
            y = turned(m_pageHeight, top);
        }
    };

    if (kind.compare(QLatin1String("Image"), Qt::CaseInsensitive) == 0) {
        const QString fileName = EvaluateExpression(item.GetString(QStringLiteral("FileName")));
        if (fileName.isEmpty()) return;
        DrawImageFile(fileName, double(integer("Left", 0)), turned(m_pageHeight, integer("Top", 0)),
                      double(integer("Width", 0)), double(integer("Height", 0)));
    } else if (kind.compare(QLatin1String("Text"), Qt::CaseInsensitive) == 0) {
        const QString text = EvaluateExpression(item.GetString(QStringLiteral("Expression")));
        if (text.isEmpty()) return;
        double x = 0, y = 0;
        position(x, y);
        const TFont font = ReadFont(item, QStringLiteral("Font"));
        CheckResult(pdf.SetTextAlign(qMax(0, TextAlignNumber(item.GetString(QStringLiteral("Align"))))));
        SetFont(font);
        CheckResult(pdf.DrawText(x, y, text));
    } else if (kind.compare(QLatin1String("QRCode"), Qt::CaseInsensitive) == 0) {
        const QString text = EvaluateExpression(item.GetString(QStringLiteral("Expression")));
        if (text.isEmpty()) return;
        double x = 0, y = 0;
        position(x, y);
        const double size = double(integer("Size", 10));
        const int option = QRDrawOption(int(integer("Rotation", 0)));
        CheckResult(pdf.DrawQRCode(x, y, size, text, 0, option));
    } else if (kind.compare(QLatin1String("TextBox"), Qt::CaseInsensitive) == 0) {
        const QString text = EvaluateExpression(item.GetString(QStringLiteral("Expression")));
        if (text.isEmpty()) return;
        const double left = double(integer("Left", 0));
        const double top = turned(m_pageHeight, integer("Top", 0));
        const double width = double(integer("Width", 0)), height = double(integer("Height", 0));
        const TFont font = ReadFont(item, QStringLiteral("Font"));
        const int vertical = qMax(0, VertAlignNumber(item.GetString(QStringLiteral("VertAlign"))));
        const int align = qMax(0, TextAlignNumber(item.GetString(QStringLiteral("Align"))));
        SetFont(font);
        CheckResult(pdf.SetTextAlign(align));
        CheckResult(pdf.DrawTextBox(left, top, width, height, text, vertical));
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

    m_defaultFont = TFont{0, 10.0, 0xFF000000u};
    m_defaultFont = ReadFont(*m_layout, QStringLiteral("DefaultFont"));
    SetDocumentInformation();
    if (TEFNode* items = m_layout->FindNode(QStringLiteral("Items")))
        for (int i = 0; i < items->ChildCount(); ++i)
            DrawItem(*items->Children(i));
    CheckResult(pdf.SaveToFile(fileName), fileName);
}
