#include "app/config/QXConfig.h"

#include "core/NVErrorReporter.h"
#include "core/NVWin32.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

const QString kGeneral = QStringLiteral("General");
const QString kShootingMap = QStringLiteral("ShootingMap");
const QString kFOEngine = QStringLiteral("FOEngine");
const QString kCountries = QStringLiteral("Countries");

} // namespace

NV_DEFINE_MESSAGE_CATALOGUE(QXConfig, QX_CONFIG_CATALOGUE)

// --- TQXConfig ---------------------------------------------------------------------------------

TQXConfig::TQXConfig(const QString& fileName, TQXRegistry& registry)
    : TIniFile(fileName), m_registry(registry) {}

TQXConfig::~TQXConfig() = default;

QString TQXConfig::DefaultCountryOfLocale(const QString& localeName) {
    QString name = localeName;
    name.replace(u'_', u'-');
    if (name == u"it-IT") return QStringLiteral("ITA");
    if (name == u"en-US") return QStringLiteral("USA");
    return QStringLiteral("EUR");
}

QString TQXConfig::DefaultCountry() {
    return DefaultCountryOfLocale(QLocale::system().name());
}

bool TQXConfig::AttivaSalvaAuto() const {
    return ReadInteger(kGeneral, QStringLiteral("AutoSave"), 1) != 0;
}

int TQXConfig::IntervalloSalvaAuto() const {
    return ReadInteger(kGeneral, QStringLiteral("AutoSaveSeconds"), 3);
}

QString TQXConfig::ProductWebSite() const {
    return ReadString(kGeneral, QStringLiteral("ProductWebSite"),
                      QStringLiteral("https://www.orvane.com/courtlog"));
}

QString TQXConfig::EMailSupport() const {
    return ReadString(kGeneral, QStringLiteral("EmailSupport"), {});
}

int TQXConfig::MappaTiro_DimBitmapWEB() const {
    return ReadInteger(kShootingMap, QStringLiteral("WebPictureSize"), 400);
}

int TQXConfig::MappaTiro_PercDimTiro() const {
    return ReadInteger(kShootingMap, QStringLiteral("ShootPictureSize"), 4);
}

int TQXConfig::MappaTiro_PercDimTiroWEB() const {
    return ReadInteger(kShootingMap, QStringLiteral("WebShootPictureSize"), 8);
}

int TQXConfig::MappaTiro_PercDimTiroPlayer() const {
    return ReadInteger(kShootingMap, QStringLiteral("PlayerShootPictureSize"), 10);
}

int TQXConfig::MappaTiro_RitardoConferma() const {
    return ReadInteger(kShootingMap, QStringLiteral("SleepConfirm"), 500);
}

QString TQXConfig::FOPEnginePath() const {
    // the installation's starter of the engine, which sets it up with the reports' fonts
    QString path;
    NVWin32::ExpandPathMacros(
        0, ReadString(kFOEngine, QStringLiteral("EnginePath"), QStringLiteral("{app}/../FOPEngine")), path);
    return path;
}

QString TQXConfig::FOPBatchFileName() const {
    return ReadString(kFOEngine, QStringLiteral("BatchFileName"), QStringLiteral("fop"));
}

bool TQXConfig::FOPDebug() const {
    return ReadBool(kFOEngine, QStringLiteral("Debug"), false);
}

QString TQXConfig::GetCountrySection() {
    QString section = QStringLiteral("Country_") + m_registry.Country();
    if (!SectionExists(section)) {
        m_registry.SetCountry(DefaultCountry());
        section = QStringLiteral("Country_") + m_registry.Country();
    }
    return section;
}

TAppLanguage TQXConfig::AppLanguage() {
    const QString code =
        ReadString(GetCountrySection(), QStringLiteral("AppLanguage"), QStringLiteral("ENG"));
    try {
        return NVMultiLanguage::LanguageCodeToAppLanguage(code);
    } catch (const EMultiLanguageException& e) {
        // a wrong code in the settings must not keep the scout from working: English, said once
        if (!m_languageReported) {
            m_languageReported = true;
            NVErrorReporter::Report(std::make_exception_ptr(EMultiLanguageException(
                e.Message() + u' ' + QXConfig::MsgLanguageFallback(), std::current_exception())));
        }
        return mlEnglish;
    }
}

QString TQXConfig::countryFolder(const QString& ident, const QString& defaultPath) {
    QString path;
    NVWin32::ExpandPathMacros(0, ReadString(GetCountrySection(), ident, defaultPath), path);
    if (!path.endsWith(u'/')) path += u'/';
    return path;
}

QString TQXConfig::TemplatePathDelim() {
    return countryFolder(QStringLiteral("TemplatesPath"), QStringLiteral("{app}\\..\\Templates\\USA"));
}

QString TQXConfig::XSLTemplatePathDelim() {
    return countryFolder(QStringLiteral("XSLTemplatesPath"),
                         QStringLiteral("{app}\\..\\Templates\\USA\\HTML"));
}

// The installation keeps its help pages in MarkDownHelp/ beside bin/: the default points there.
QString TQXConfig::HelpPathDelim() {
    return countryFolder(QStringLiteral("HelpPath"), QStringLiteral("{app}\\..\\MarkDownHelp\\ENG"));
}

QString TQXConfig::ImagesPathDelim() const {
    QString path;
    NVWin32::ExpandPathMacros(0, QStringLiteral("{app}\\..\\Images"), path);
    return path + u'/';
}

QString TQXConfig::DesktopImagesPathDelim() const {
    return ImagesPathDelim() + m_registry.Country() + u'/';
}

const QList<TQXCountry>& TQXConfig::countries() {
    if (!m_countriesRead) {
        m_countriesRead = true;
        for (const QString& id : ReadSection(kCountries))
            m_countries.append({id, ReadString(kCountries, id, {})});
    }
    return m_countries;
}

int TQXConfig::selectedCountry() {
    int selected = 0;
    const QList<TQXCountry>& list = countries();
    for (int i = 0; i < list.size(); ++i)
        if (list[i].Id.compare(m_registry.Country(), Qt::CaseInsensitive) == 0) selected = i;
    return selected;
}

QList<TQXCountry> TQXConfig::GetCountrySelectionStringList(int& selectedIndex) {
    QList<TQXCountry> list = countries();
    for (TQXCountry& country : list)
        country.Value =
            ReadString(QStringLiteral("Country_") + country.Id, QStringLiteral("AppLanguageDesc"), {}) +
            QStringLiteral(" - ") + country.Value;
    selectedIndex = selectedCountry();
    return list;
}

void TQXConfig::GetCountrySelectionList(int& selectedIndex, QString& text) {
    QStringList names;
    for (const TQXCountry& country : countries())
        names.append(country.Value);
    text = names.join(QStringLiteral("\r\n"));
    selectedIndex = selectedCountry();
}

QString TQXConfig::GetCountryId(int pos) {
    const QList<TQXCountry>& list = countries();
    if (pos < 0 || pos >= list.size()) RaiseListIndexError(pos);
    return list[pos].Id;
}

TColor TQXConfig::GetColorByAttribute(int attribute) const {
    if (attribute < caOK || attribute > caFoul) return m_registry.Color(caNeutral);
    return m_registry.Color(TColorAttribute(attribute));
}

QString TQXConfig::StringSettings(const QString& section, const QString& ident) const {
    return ReadString(section, ident, {});
}

void TQXConfig::SetStringSettings(const QString& section, const QString& ident, const QString& value) {
    WriteString(section, ident, value);
    UpdateFile();
}

// --- the unit's objects ------------------------------------------------------------------------

namespace QXConfig {

TQXRegistry& GetRegistry() {
    static const std::unique_ptr<TQXRegistry> registry = std::make_unique<TQXRegistry>();
    return *registry;
}

TQXConfig& GetConfig() {
    static const std::unique_ptr<TQXConfig> config = std::make_unique<TQXConfig>(
        QCoreApplication::applicationDirPath() + QStringLiteral("/Courtlog.ini"), GetRegistry());
    return *config;
}

TQXTemplateList& GetTemplateList() {
    // made once it opens: a missing list raises at each asking, and the export that asked does not start
    static std::unique_ptr<TQXTemplateList> list;
    if (!list) list = TQXTemplateList::Open(GetConfig().TemplatePathDelim());
    return *list;
}

QString ExpandTemplateMacro(const QString& text) {
    return ExpandTemplateMacro(text, GetConfig().TemplatePathDelim());
}

} // namespace QXConfig
