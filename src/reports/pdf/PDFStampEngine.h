#pragma once

#include "platform/Exceptions.h"
#include "reports/pdf/PDFStamper.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>

class TEFNode;
class TEFTree;
class TNVVaultObject;
class TQXGame;

namespace PDFStampEngine {
class TStampLayout;
struct TStampItem;
struct TStampFont;
} // namespace PDFStampEngine

// A failure of the PDF engine or of one of its calls.
COURTLOG_DECLARE_EXCEPTION(EMergePDFError, Exception)

// Stamps a game on a base PDF as a YAML layout describes: texts, text boxes, QR codes and pictures on the
// first page, and the document information. The layout's root holds DefaultFont, Information and Items;
// the items are Image, Text, QRCode and TextBox (the shipped data/Templates/*/PDF/GameSheet.yaml shows them
// all). Text boxes that name the same FitGroup are drawn at one size, the least any of their texts needs
// to fit: both sides' names set alike however long one of them is.
class TMergePDFEngine {
public:
    using TStamperFactory = std::function<std::unique_ptr<TPDFStamper>()>;
    explicit TMergePDFEngine(TStamperFactory factory = PDFStamper::Create);
    ~TMergePDFEngine();
    TMergePDFEngine(const TMergePDFEngine&) = delete;
    TMergePDFEngine& operator=(const TMergePDFEngine&) = delete;

    // Writes fileName: the base PDF stamped with the layout filled from the game. Image names are looked
    // up in partitaPath (the game file's folder, ending with "/") and nowhere else: a picture whose name
    // leads out of it is not drawn. Raises on every failure; a previous fileName then stays as it was.
    void MergePDF(const QString& fileName, const QString& layoutFileName, const QString& baseFileName,
                  TQXGame* partita, const QString& partitaPath);
    // Makes sure the library answers; raises EMergePDFError when it does not.
    void CheckEngineAvailable();

private:
    TPDFStamper& GetPDFLibrary();
    void CheckResult(int result, const QString& fileName = QString());
    void LoadLayout(const QString& fileName);
    void SetFont(const PDFStampEngine::TStampFont& font);
    QString ReadInformation(const char* key);
    void SetDocumentInformation();
    // The size of each fit group's boxes: the least of the sizes their texts are fitted at, each in the
    // font and size it is drawn with.
    std::map<QString, double> FitGroupSizes();
    void DrawItem(const PDFStampEngine::TStampItem& item);
    void DrawImageFile(const QString& fileName, double left, double top, double width, double height);

    TStamperFactory m_factory;
    std::unique_ptr<TPDFStamper> FPDFDoc;
    // Shared with the reports made after this one from the same layout; never changed.
    std::shared_ptr<const PDFStampEngine::TStampLayout> m_layout;
    TQXGame* FPartita = nullptr;
    QString FPartitaPath;
    double m_pageHeight = 0;
    std::map<QString, double> m_groupSizes;
};

namespace PDFStampEngine {

// The start-up probe: raises when no PDF can be stamped on this machine.
void CheckPDFEngine();
// Stamps the game with PDF template number templateIndex (from 0) into a file beside the game document
// and opens it with the program the system associates with PDF files.
void ExportPartitaPDF(TQXGame* game, const QString& gameFileName, int templateIndex);

// Brings what the layout reads up to date: both teams' totals, then the texts derived from the players'
// and the teams' figures (played time, percentages), which the model stores only when they are read.
void PrepareGame(TQXGame* game);

// The text with each "{path}" replaced by the value of the object's attribute at that path ("Competition",
// "Team.Coach", "Team.Players[3].PlayerName"; names compared with case). One pass from left to right:
// a value is never read for placeholders again, so a team named "{Lions}" is drawn as typed. A
// placeholder that names nothing empties the whole text; a "{" with no "}" after it is just a character.
QString ExpandPlaceholders(const TNVVaultObject* object, const QString& text);

// A colour text as the layout writes it: a colour name, with or without "cla" ("Red", "claNavy"), "#" or
// "x" and hexadecimal digits (alpha, red, green, blue; six digits are opaque), or a number. Raises
// EConvertError for anything else.
quint32 StringToAlphaColor(const QString& text);

// The number of a name of the layout (a font, alignment or vertical alignment without its prefix),
// ignoring case; -1 for an empty or unknown name.
int StandardFontNumber(const QString& name);
int TextAlignNumber(const QString& name);
int VertAlignNumber(const QString& name);

// The draw option of a QR code's rotation in degrees: 0 from 0, 1 from 90, 2 from 180, 3 otherwise.
int QRDrawOption(int rotation);

// The message of a failed library call with that error code.
QString ErrorText(int code);

// The engine's own messages.
QString MsgEngineUnavailable(); // "Error using the PDF engine: %s"
QString MsgErrorOnFile();       // "Error on file "%s": %s"
QString MsgLayoutNotFound();    // "Layout file at node Layout not found"

} // namespace PDFStampEngine
