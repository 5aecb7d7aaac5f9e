/*
 * Keeps the user's settings in fields and mirrors them to a per-user QSettings store. The
 * constructor loads every field once, putting a default where nothing usable is stored, and never
 * writes. Afterwards the setters update the field first and then store the value under the same
 * key constant the constructor read. The colours share one table, kColorOrder, which drives both
 * loading and resetting. The font is the exception: it reaches the store only through SaveFont.
 */
#include "app/config/QXConfig.h"

#include "controls/style/StyleCatalogue.h"

#include <QFontDatabase>
#include <QRegularExpression>
#include <QSettings>

#include <cmath>

namespace {

const QString kHistoryFiles = QStringLiteral("HistoryFiles");
const QString kCountry = QStringLiteral("Country");
const QString kDefaultWorkingPath = QStringLiteral("DefaultWorkingPath");
const QString kColoriDiversi = QStringLiteral("ShootPictureDifferentColors");
const QString kFullScreen = QStringLiteral("ShootMapFullScreen");
const QString kSimbolSize = QStringLiteral("ShootSimbolSize");
const QString kLeft = QStringLiteral("ShootMapLeft");
const QString kTop = QStringLiteral("ShootMapTop");
const QString kHeight = QStringLiteral("ShootMapHeight");
const QString kWidth = QStringLiteral("ShootMapWidth");
const QString kFont = QStringLiteral("Font");
const QString kFontHeight = QStringLiteral("FontHeight");
const QString kStyle = QStringLiteral("Style");

constexpr int kDefaultFontHeight = -14;

// The colours in the order they are written.
constexpr TColorAttribute kColorOrder[] = {caNeutral, caOK,       caKO,    caPerc, caPositive, caNegative,
                                           caTotal,   caPosition, caScore, caTime, caFoul};

// A missing value and text that is no integer both fail toInt, so either one yields the default,
// and a damaged entry cannot put 0 into a size or position.
int readInteger(const QSettings& settings, const QString& name, int defaultValue) {
    bool ok = false;
    const int value = settings.value(name).toInt(&ok);
    return ok ? value : defaultValue;
}

// The contains test is needed because toBool on a missing value gives false, which would hide a
// default of true.
bool readBool(const QSettings& settings, const QString& name, bool defaultValue) {
    return settings.contains(name) ? settings.value(name).toBool() : defaultValue;
}

// A font of the given height at 96 pixels per inch: a negative height is the characters' height in
// pixels; a positive one is the cell's, of which the characters take about three quarters.
QFont fontOf(const QString& family, int height) {
    QFont font(family);
    // Height -14 gives 14 pixels and height 16 gives 12. Height 0 gives 0, which setPixelSize does
    // not accept, so the 14 pixels of the default height are used.
    const int pixels = height < 0 ? -height : int(std::lround(height * 0.75));
    font.setPixelSize(pixels > 0 ? pixels : -kDefaultFontHeight);
    return font;
}

} // namespace

TQXRegistry::TQXRegistry()
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             QStringLiteral("Orvane"), QStringLiteral("Courtlog"))) {
    const QSettings& s = *m_settings;
    // AddHistoryFile stores the list as one string joined with CR LF. Splitting also accepts a
    // lone LF or CR, and blank lines are dropped so they never become file names.
    if (s.contains(kHistoryFiles))
        m_historyFiles = s.value(kHistoryFiles)
                             .toString()
                             .split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts);
    // Presence decides here, not content: a country stored as an empty string stays empty and is
    // not replaced by the default.
    m_country = s.contains(kCountry) ? s.value(kCountry).toString() : TQXConfig::DefaultCountry();
    m_defaultWorkingPath = s.value(kDefaultWorkingPath).toString();
    m_mappaTiroColoriDiversi = readBool(s, kColoriDiversi, false);
    m_mappaTiroFullScreen = readBool(s, kFullScreen, false);
    m_mappaTiroSimbolSize = readInteger(s, kSimbolSize, 1);
    m_mappaTiroLeft = readInteger(s, kLeft, 100);
    m_mappaTiroTop = readInteger(s, kTop, 30);
    m_mappaTiroHeight = readInteger(s, kHeight, 600);
    m_mappaTiroWidth = readInteger(s, kWidth, 800);
    // The stored height counts only together with a stored family. Without one, the system's
    // general font is taken at the default height.
    if (s.contains(kFont))
        m_font = fontOf(s.value(kFont).toString(), readInteger(s, kFontHeight, kDefaultFontHeight));
    else
        m_font = fontOf(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family(), kDefaultFontHeight);
    // Remembers whether the name was really stored, since m_styleName holds a name either way.
    m_hasStyleName = s.contains(kStyle);
    m_styleName = m_hasStyleName ? s.value(kStyle).toString() : StyleCatalogue::DefaultStyleName();
    // The defaults must be in m_colors before the loop, because each entry's current value is
    // passed as the fallback for its own stored one. False keeps this from writing the defaults to
    // the store.
    ResetDefaultColors(false);
    for (const TColorAttribute attribute : kColorOrder)
        m_colors[attribute] = readInteger(s, ColorValueName(attribute), m_colors[attribute]);
}

TQXRegistry::~TQXRegistry() = default;

// The sync after each value hands the change to permanent storage at once instead of at some later
// moment, at the price of one sync per value written.
void TQXRegistry::write(const QString& name, const QVariant& value) {
    m_settings->setValue(name, value);
    m_settings->sync();
}

// An equal value returns early and costs no sync. The comparison is with the field, not the store:
// setting the left position to 100 when nothing is stored finds the default 100 already there and
// writes nothing.
template <class T> void TQXRegistry::writeChanged(T& field, const T& value, const QString& name) {
    if (value == field) return;
    field = value;
    write(name, value);
}

void TQXRegistry::AddHistoryFile(const QString& fileName, int maxFiles) {
    // Removing the name before prepending it moves a known file to the front without a duplicate:
    // adding B to A, B, C gives B, A, C. The oldest entries then fall off the end, and a maxFiles
    // of 0 or less empties the list.
    m_historyFiles.removeAll(fileName);
    m_historyFiles.prepend(fileName);
    while (m_historyFiles.size() > std::max(maxFiles, 0))
        m_historyFiles.removeLast();
    write(kHistoryFiles, m_historyFiles.join(QStringLiteral("\r\n")));
}

void TQXRegistry::SetCountry(const QString& value) {
    writeChanged(m_country, value, kCountry);
}

void TQXRegistry::SetDefaultWorkingPath(const QString& value) {
    writeChanged(m_defaultWorkingPath, value, kDefaultWorkingPath);
}

QString TQXRegistry::DefaultWorkingPathDelim() const {
    // An empty path stays empty, since adding a slash would turn "no path" into the root
    // directory. Either kind of separator at the end counts, so "/data/" is returned as it is and
    // "/data" becomes "/data/".
    if (m_defaultWorkingPath.isEmpty() || m_defaultWorkingPath.endsWith(u'/') ||
        m_defaultWorkingPath.endsWith(u'\\'))
        return m_defaultWorkingPath;
    return m_defaultWorkingPath + u'/';
}

void TQXRegistry::SetMappaTiro_ColoriDiversi(bool value) {
    writeChanged(m_mappaTiroColoriDiversi, value, kColoriDiversi);
}

void TQXRegistry::SetMappaTiro_FullScreen(bool value) {
    writeChanged(m_mappaTiroFullScreen, value, kFullScreen);
}

void TQXRegistry::SetMappaTiro_SimbolSize(int value) {
    writeChanged(m_mappaTiroSimbolSize, value, kSimbolSize);
}

void TQXRegistry::SetMappaTiro_Left(int value) {
    writeChanged(m_mappaTiroLeft, value, kLeft);
}

void TQXRegistry::SetMappaTiro_Top(int value) {
    writeChanged(m_mappaTiroTop, value, kTop);
}

void TQXRegistry::SetMappaTiro_Height(int value) {
    writeChanged(m_mappaTiroHeight, value, kHeight);
}

void TQXRegistry::SetMappaTiro_Width(int value) {
    writeChanged(m_mappaTiroWidth, value, kWidth);
}

// Reverses fontOf and always reports the negative, character-height form, so a font loaded from
// height 16 (12 pixels) is saved as -12. A font sized in points has no pixel size and is converted
// at 96 pixels per inch: 10.5 points give -14.
int TQXRegistry::FontHeight() const {
    if (m_font.pixelSize() > 0) return -m_font.pixelSize();
    return -int(std::lround(m_font.pointSizeF() * 96.0 / 72.0));
}

// Family and height are written together because the constructor ignores a height that has no
// family beside it.
void TQXRegistry::SaveFont() {
    write(kFont, m_font.family());
    write(kFontHeight, FontHeight());
}

// Writes even when the name is unchanged: the current one may be a default that was never stored,
// and choosing it explicitly must still create the entry.
void TQXRegistry::SetStyleName(const QString& value) {
    m_styleName = value;
    m_hasStyleName = true;
    write(kStyle, value);
}

TColor TQXRegistry::Color(TColorAttribute attribute) const {
    return m_colors[attribute];
}

void TQXRegistry::SetColor(TColorAttribute attribute, TColor value) {
    m_colors[attribute] = value;
    write(ColorValueName(attribute), int(value));
}

// The parameter hides the member function write inside this body, so storing goes through
// SetColor. With true, each colour is written and synced separately.
void TQXRegistry::ResetDefaultColors(bool write) {
    for (const TColorAttribute attribute : kColorOrder) {
        if (write)
            SetColor(attribute, DefaultColor(attribute));
        else
            m_colors[attribute] = DefaultColor(attribute);
    }
}

TColor TQXRegistry::DefaultColor(TColorAttribute attribute) {
    switch (attribute) {
    case caNeutral:
        return RGB(192, 192, 192);
    case caOK:
        return RGB(0, 153, 0);
    case caKO:
        return RGB(255, 0, 0);
    case caPerc:
        return RGB(0, 255, 255);
    case caPositive:
        return RGB(0, 183, 0);
    case caNegative:
        return RGB(255, 79, 79);
    case caTotal:
        return RGB(233, 190, 22);
    case caPosition:
        return RGB(97, 97, 97);
    case caScore:
        return RGB(255, 255, 0);
    case caTime:
        return RGB(0, 128, 128);
    case caFoul:
        return RGB(0, 0, 0);
    }
    // Reached only for a value outside the cases above, which gets the same grey as caNeutral.
    return RGB(192, 192, 192);
}

// These names are the keys in the user's store. Changing one makes the colour saved under the old
// name unreachable, and the default then appears in its place.
QString TQXRegistry::ColorValueName(TColorAttribute attribute) {
    switch (attribute) {
    case caNeutral:
        return QStringLiteral("ColorNeutral");
    case caOK:
        return QStringLiteral("ColorOK");
    case caKO:
        return QStringLiteral("ColorKO");
    case caPerc:
        return QStringLiteral("ColorPerc");
    case caPositive:
        return QStringLiteral("ColorPositive");
    case caNegative:
        return QStringLiteral("ColorNegative");
    case caTotal:
        return QStringLiteral("ColorTotal");
    case caPosition:
        return QStringLiteral("ColorPosition");
    case caScore:
        return QStringLiteral("ColorScore");
    case caTime:
        return QStringLiteral("ColorTime");
    case caFoul:
        return QStringLiteral("ColorFoul");
    }
    return {};
}
