#pragma once

#include "core/NVMessageCatalogue.h"
#include "core/NVMultiLanguage.h"
#include "platform/Color.h"
#include "platform/EnumSet.h"
#include "platform/IniFile.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QSettings;

// The colour roles of the statistic labels; each has a colour of the user's (TQXRegistry).
enum TColorAttribute {
    caNeutral,
    caOK,
    caKO,
    caPerc,
    caPositive,
    caNegative,
    caTotal,
    caPosition,
    caScore,
    caTime,
    caFoul
};

// The user's own preferences, kept per user by QSettings (organisation "Orvane", application
// "Courtlog"). Everything is read once, at creation; afterwards the values in memory are the true
// ones and every change is written at once.
class TQXRegistry {
public:
    TQXRegistry();
    ~TQXRegistry();
    TQXRegistry(const TQXRegistry&) = delete;
    TQXRegistry& operator=(const TQXRegistry&) = delete;

    // The recent games, newest first.
    const QStringList& HistoryFiles() const { return m_historyFiles; }
    // Moves or inserts the name at the top and keeps at most maxFiles entries (a longer stored list
    // is cut down too); names are compared exactly, as the file system does.
    void AddHistoryFile(const QString& fileName, int maxFiles);

    // These setters write only a value that differs from the one held.
    QString Country() const { return m_country; }
    void SetCountry(const QString& value);
    QString DefaultWorkingPath() const { return m_defaultWorkingPath; }
    void SetDefaultWorkingPath(const QString& value);
    // The working folder as the model names files in it (a team's logo): with its delimiter at the
    // end, as the folder is stored without one; empty while the scout has chosen none.
    QString DefaultWorkingPathDelim() const;
    // shot symbols coloured per quarter
    bool MappaTiro_ColoriDiversi() const { return m_mappaTiroColoriDiversi; }
    void SetMappaTiro_ColoriDiversi(bool value);
    bool MappaTiro_FullScreen() const { return m_mappaTiroFullScreen; }
    void SetMappaTiro_FullScreen(bool value);
    // 0 small, 1 medium, 2 large
    int MappaTiro_SimbolSize() const { return m_mappaTiroSimbolSize; }
    void SetMappaTiro_SimbolSize(int value);
    int MappaTiro_Left() const { return m_mappaTiroLeft; }
    void SetMappaTiro_Left(int value);
    int MappaTiro_Top() const { return m_mappaTiroTop; }
    void SetMappaTiro_Top(int value);
    int MappaTiro_Height() const { return m_mappaTiroHeight; }
    void SetMappaTiro_Height(int value);
    int MappaTiro_Width() const { return m_mappaTiroWidth; }
    void SetMappaTiro_Width(int value);

    // The font of the live screen. SetFont changes it in memory; SaveFont writes its name and height.
    const QFont& Font() const { return m_font; }
    void SetFont(const QFont& font) { m_font = font; }
    void SaveFont();
    // The height as stored: negative, the character height in pixels at 96 pixels per inch.
    int FontHeight() const;

    // The style and the colours are written every time they are set.
    QString StyleName() const { return m_styleName; }
    void SetStyleName(const QString& value);
    // Whether a style was ever stored: until then StyleName is the default one and the program asks
    // the scout for a style at start-up.
    bool HasStyleName() const { return m_hasStyleName; }
    TColor Color(TColorAttribute attribute) const;
    void SetColor(TColorAttribute attribute, TColor value);
    TColor OKColor() const { return Color(caOK); }
    void SetOKColor(TColor value) { SetColor(caOK, value); }
    TColor KOColor() const { return Color(caKO); }
    void SetKOColor(TColor value) { SetColor(caKO, value); }
    TColor PercColor() const { return Color(caPerc); }
    void SetPercColor(TColor value) { SetColor(caPerc, value); }
    TColor PositiveColor() const { return Color(caPositive); }
    void SetPositiveColor(TColor value) { SetColor(caPositive, value); }
    TColor NegativeColor() const { return Color(caNegative); }
    void SetNegativeColor(TColor value) { SetColor(caNegative, value); }
    TColor TotalColor() const { return Color(caTotal); }
    void SetTotalColor(TColor value) { SetColor(caTotal, value); }
    TColor PositionColor() const { return Color(caPosition); }
    void SetPositionColor(TColor value) { SetColor(caPosition, value); }
    TColor ScoreColor() const { return Color(caScore); }
    void SetScoreColor(TColor value) { SetColor(caScore, value); }
    TColor TimeColor() const { return Color(caTime); }
    void SetTimeColor(TColor value) { SetColor(caTime, value); }
    TColor FoulColor() const { return Color(caFoul); }
    void SetFoulColor(TColor value) { SetColor(caFoul, value); }
    TColor NeutralColor() const { return Color(caNeutral); }
    void SetNeutralColor(TColor value) { SetColor(caNeutral, value); }
    // The eleven colours of the default table; with write they are also written (Neutral first).
    void ResetDefaultColors(bool write);

    static TColor DefaultColor(TColorAttribute attribute);
    // The stored name of an attribute's colour ("ColorOK").
    static QString ColorValueName(TColorAttribute attribute);

private:
    void write(const QString& name, const QVariant& value);
    // stores and writes a value that differs from the one held
    template <class T> void writeChanged(T& field, const T& value, const QString& name);

    std::unique_ptr<QSettings> m_settings;
    QStringList m_historyFiles;
    QString m_country;
    QString m_defaultWorkingPath;
    bool m_mappaTiroColoriDiversi = false;
    bool m_mappaTiroFullScreen = false;
    int m_mappaTiroSimbolSize = 1;
    int m_mappaTiroLeft = 100;
    int m_mappaTiroTop = 30;
    int m_mappaTiroHeight = 600;
    int m_mappaTiroWidth = 800;
    QFont m_font;
    QString m_styleName;
    bool m_hasStyleName = false;
    TColor m_colors[caFoul + 1] = {};
};

// One country of the installation: its id ("ITA") and what the country choice shows of it.
struct TQXCountry {
    QString Id;
    QString Value;
};

// The installation's settings: "Courtlog.ini" beside the program. Every value has a default, so a
// missing file or key is no error. Folders come expanded (path macros, "\" read as "/") and end with
// "/".
class TQXConfig : public TIniFile {
public:
    // The registry gives the current country (and takes the default one when the country has no
    // section); it must outlive the object.
    TQXConfig(const QString& fileName, TQXRegistry& registry);
    ~TQXConfig() override;

    // "ITA" for the locale "it-IT", "USA" for "en-US", "EUR" for any other ("_" counts as "-").
    static QString DefaultCountryOfLocale(const QString& localeName);
    // The default country of the system's locale.
    static QString DefaultCountry();

    // [General]
    bool AttivaSalvaAuto() const;
    int IntervalloSalvaAuto() const;
    QString ProductWebSite() const;
    QString EMailSupport() const;
    // [ShootingMap]
    int MappaTiro_DimBitmapWEB() const;
    int MappaTiro_PercDimTiro() const;
    int MappaTiro_PercDimTiroWEB() const;
    int MappaTiro_PercDimTiroPlayer() const;
    int MappaTiro_RitardoConferma() const;
    // [FOEngine]: the XSL-FO formatting engine, by default the system's own /usr/bin/fop.
    QString FOPEnginePath() const;
    QString FOPBatchFileName() const;
    bool FOPDebug() const;

    // "Country_" and the registry's country; a country without a section is replaced, in the registry
    // too, by the default country.
    QString GetCountrySection();
    // The interface language of the current country ("ENG" when not set). A code the program does not
    // know gives English; that is reported once, through the error reporter.
    TAppLanguage AppLanguage();
    QString TemplatePathDelim();
    QString XSLTemplatePathDelim();
    QString HelpPathDelim();
    // Installation folders beside bin/: the pictures, and the court pictures of the current country.
    QString ImagesPathDelim() const;
    QString DesktopImagesPathDelim() const;

    // The countries of [Countries], in file order, each shown as its language's description, " - "
    // and its name; selectedIndex is the (last) entry of the registry's country, 0 when none is.
    QList<TQXCountry> GetCountrySelectionStringList(int& selectedIndex);
    // The countries' names joined by CR LF, with the same selectedIndex.
    void GetCountrySelectionList(int& selectedIndex, QString& text);
    // The id of the country at that position of the list.
    QString GetCountryId(int pos);

    // The user's colour of the attribute; anything outside caOK..caFoul gives the neutral colour.
    TColor GetColorByAttribute(int attribute) const;

    QString StringSettings(const QString& section, const QString& ident) const;
    // Writes the value and the file at once.
    void SetStringSettings(const QString& section, const QString& ident, const QString& value);

    // The open game document's full name, empty when none is open.
    const QString& NomeFile() const { return m_nomeFile; }
    void SetNomeFile(const QString& value) { m_nomeFile = value; }

private:
    QString countryFolder(const QString& ident, const QString& defaultPath);
    const QList<TQXCountry>& countries();
    int selectedCountry();

    TQXRegistry& m_registry;
    QList<TQXCountry> m_countries; // id and name, read once
    bool m_countriesRead = false;
    bool m_languageReported = false;
    QString m_nomeFile;
};

enum TTemplateType { ttHTML, ttOffice, ttFO, ttSpreadsheet, ttPDF };
enum TTemplateOption { tsTeam, tsPlayer, tsCustomProducer };
using TTemplateOptions = EnumSet<TTemplateOption>;

// The print and export templates of a country: "TemplateList.ini" in the country's templates folder.
// A type's section lists its templates by position ("1=Base"); each template has a section of its own
// with "Desc", "FileName", "FileNameDoubleTeam", "StyleFileName" and the switches "UseTeamMap",
// "UsePlayerMap", "CustomProducer".
class TQXTemplateList : public TIniFile {
public:
    // The list in the folder (ending with "/"). A missing file raises EInOutError "File "%s" not found".
    static std::unique_ptr<TQXTemplateList> Open(const QString& templatePathDelim);
    ~TQXTemplateList() override;

    // "HTML", "Office", "FO", "Spreadsheet", "PDF".
    static QString TypeSectionName(TTemplateType type);
    const QString& TemplatePathDelim() const { return m_templatePathDelim; }

    // The descriptions of the type's templates in file order, joined by CR LF; line n (from 0) is
    // template n + 1.
    void GetSelectionList(TTemplateType type, QString& text) const;
    // The options and files of template id of the type, "{Template}" standing for this list's folder.
    // An id the type's section does not hold raises EInOutError naming it.
    void GetTemplateFileOptions(TTemplateType type, int id, TTemplateOptions& templateOptions,
                                QString& styleFileName, QString& xslTemplateFileName, bool doubleTeam) const;

    QString StringSettings(const QString& section, const QString& ident) const;
    // Writes the value and the file at once.
    void SetStringSettings(const QString& section, const QString& ident, const QString& value);

private:
    explicit TQXTemplateList(const QString& templatePathDelim);
    QString m_templatePathDelim;
};

// clang-format off
#define QX_CONFIG_CATALOGUE(X) \
    X(MsgLanguageFallback, "LANGUAGE_FALLBACK", u"Viene usato l'inglese.", u"English is used instead.") \
    X(MsgTemplateNotFound, "TEMPLATE_NOT_FOUND", u"Il modello %d non è nella sezione \"%s\" del file \"%s\"", \
      u"Template %d is not in section \"%s\" of file \"%s\"")
// clang-format on

namespace QXConfig {

// The texts of the settings' messages.
NV_DECLARE_MESSAGE_CATALOGUE(QX_CONFIG_CATALOGUE);

// The settings of the running installation: "Courtlog.ini" in the program's folder.
TQXConfig& GetConfig();
TQXRegistry& GetRegistry();
// The template list of the current country (made on first use); raises when it has none.
TQXTemplateList& GetTemplateList();

// A name starting "{Template}\" or "{Template}/" (any case) gets templatePathDelim in its place;
// "\" become "/". Other names are only given "/" separators.
QString ExpandTemplateMacro(const QString& text, const QString& templatePathDelim);
// The same with the current country's templates folder.
QString ExpandTemplateMacro(const QString& text);

} // namespace QXConfig
