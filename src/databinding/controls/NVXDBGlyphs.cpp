/*
 * Translates glyph names into icon names through a fixed table and has the icon library build the
 * picture.
 */
#include "databinding/controls/NVXDBGlyphs.h"

#include "controls/icons/NVXLibraryIcons.h"

#include <QHash>

namespace NVXDBGlyphs {

QString IconName(const QString& glyphName) {
    // Built once, on the first call. Keys must be upper case because the lookup upper-cases the
    // name it is given: btn_plus finds BTN_PLUS, but a lower-case key would never be found.
    static const QHash<QString, QString> icons{
        {QStringLiteral("BTN_LOAD_FILE"), QStringLiteral("folder-open")},
        {QStringLiteral("BTN_SAVE_FILE"), QStringLiteral("content-save")},
        {QStringLiteral("BTN_VIEW"), QStringLiteral("eye")},
        {QStringLiteral("BTN_DELETE"), QStringLiteral("delete")},
        {QStringLiteral("BTN_PLUS"), QStringLiteral("plus-circle")},
        {QStringLiteral("BTN_MINUS"), QStringLiteral("close-circle")},
        {QStringLiteral("BTN_ELLIPSIS"), QStringLiteral("magnify")},
        {QStringLiteral("BTN_CLEAN"), QStringLiteral("broom")},
        {QStringLiteral("NV_RBELLIPSIS"), QStringLiteral("open-in-new")},
        {QStringLiteral("NV_RBFIND"), QStringLiteral("magnify")},
        {QStringLiteral("NV_RBCLEAR"), QStringLiteral("close")},
        {QStringLiteral("PDF"), QStringLiteral("file-pdf-box")},
    };
    return icons.value(glyphName.toUpper());
}

QIcon Glyph(const QString& glyphName) {
    const QString name = IconName(glyphName);
    // An unknown name stops here, so the icon library is not asked for an empty name.
    return name.isEmpty() ? QIcon() : NVXLibraryIcons::Icon(name);
}

} // namespace NVXDBGlyphs
