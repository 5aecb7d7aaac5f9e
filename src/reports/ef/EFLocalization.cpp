/*
 * Keeps one translation tool for the whole process and the helper that strips the "_(...)" mark
 * before asking it, so the tool only sees bare text.
 */
#include "reports/ef/EFLocalization.h"

QString TEFNullLocalizationTool::TranslateString(const QString& text, const QString&) {
    return text;
}

void TEFNullLocalizationTool::TranslateComponent(QObject*) {}

void TEFNullLocalizationTool::ForceLanguage(const QString&) {}

QString TEFNullLocalizationTool::GetCurrentLanguageId() {
    return QString();
}

namespace {
struct ToolHolder {
    std::unique_ptr<IEFLocalizationTool> tool = std::make_unique<TEFNullLocalizationTool>();
};

ToolHolder& Holder() {
    static ToolHolder holder;
    return holder;
}
} // namespace

namespace TEFLocalizationToolRegistry {
void RegisterTool(std::unique_ptr<IEFLocalizationTool> tool) {
    Holder().tool = std::move(tool);
}

void UnregisterTool() {
    Holder().tool.reset();
}

// The registry stays the owner, so the pointer holds only until the next RegisterTool or
// UnregisterTool.
IEFLocalizationTool* CurrentTool() {
    return Holder().tool.get();
}
} // namespace TEFLocalizationToolRegistry

namespace EFLocalization {
QString _(const QString& text) {
    if (text.isEmpty()) return QString();
    QString inner = text;
    // The mark takes three characters: "_(Open)" has 7, so mid(2, 4) gives "Open".
    if (text.startsWith(QLatin1String("_(")) && text.endsWith(u')') && text.size() >= 3)
        inner = text.mid(2, text.size() - 3);
    IEFLocalizationTool* tool = TEFLocalizationToolRegistry::CurrentTool();
    return tool ? tool->TranslateString(inner) : inner;
}
} // namespace EFLocalization
