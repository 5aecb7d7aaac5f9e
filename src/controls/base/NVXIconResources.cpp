#include "controls/base/NVXIconResources.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QStringList>

// The resource's initialiser is declared at global scope, so it cannot be named from inside a namespace.
static void initIconResources() {
    Q_INIT_RESOURCE(mdi);
}

namespace {

QString resourceFolder() {
    return QStringLiteral(":/icons/mdi/");
}

void ensureResources() {
    static const bool initialised = (initIconResources(), true);
    Q_UNUSED(initialised);
}

// "name<TAB>hexadecimal code point" a line, as the vendoring script writes it; a malformed line is skipped.
QHash<QString, char32_t> readCodePoints() {
    ensureResources();
    QHash<QString, char32_t> table;
    QFile file(resourceFolder() + QStringLiteral("codepoints.txt"));
    if (!file.open(QIODevice::ReadOnly)) return table;
    const QStringList lines = QString::fromLatin1(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const qsizetype tab = line.indexOf(u'\t');
        if (tab <= 0) continue;
        bool ok = false;
        const uint point = line.mid(tab + 1).trimmed().toUInt(&ok, 16);
        if (ok && point > 0 && point <= 0x10FFFF) table.insert(line.left(tab), char32_t(point));
    }
    return table;
}

bool registerFont() {
    const int id = QFontDatabase::addApplicationFont(resourceFolder() +
                                                     QStringLiteral("materialdesignicons-webfont.ttf"));
    return id != -1 &&
           QFontDatabase::applicationFontFamilies(id).contains(NVXIconResources::IconFontFamily());
}

} // namespace

namespace NVXIconResources {

bool EnsureLoaded() {
    ensureResources();
    // The font database exists only with a GUI application; asked earlier, nothing is decided yet.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return false;
    static const bool fontLoaded = registerFont();
    return fontLoaded;
}

QString IconFontFamily() {
    return QStringLiteral("Material Design Icons");
}

QString SvgResource(const QString& name) {
    ensureResources();
    return resourceFolder() + name + QStringLiteral(".svg");
}

char32_t CodePoint(const QString& name) {
    static const QHash<QString, char32_t> table = readCodePoints();
    return table.value(name, 0);
}

} // namespace NVXIconResources
