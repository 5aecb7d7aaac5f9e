#pragma once

#include "reports/ef/EFTypes.h"

#include <QObject>
#include <QString>

#include <memory>

// Translation of the framework's user-visible texts through one replaceable tool.
class IEFLocalizationTool : public IEFInterface {
public:
    virtual QString TranslateString(const QString& text, const QString& idString = QString()) = 0;
    virtual void TranslateComponent(QObject* component) = 0;
    virtual void ForceLanguage(const QString& languageId) = 0;
    virtual QString GetCurrentLanguageId() = 0;
};

// Leaves every text as it is; the tool in force until another is registered.
class TEFNullLocalizationTool : public TEFNoRefCountObject, public IEFLocalizationTool {
public:
    TObject* AsObject() override { return this; }
    QString TranslateString(const QString& text, const QString& idString = QString()) override;
    void TranslateComponent(QObject* component) override;
    void ForceLanguage(const QString& languageId) override;
    QString GetCurrentLanguageId() override;
};

// The one current tool of the process.
namespace TEFLocalizationToolRegistry {
// Replaces (and frees) the current tool.
void RegisterTool(std::unique_ptr<IEFLocalizationTool> tool);
// Frees the current tool and leaves none: texts then pass unchanged.
void UnregisterTool();
IEFLocalizationTool* CurrentTool();
} // namespace TEFLocalizationToolRegistry

namespace EFLocalization {
// Translates a text: one written as "_(" text ")" passes only its inner part to the tool;
// any other text passes whole. An empty text stays empty.
QString _(const QString& text);
} // namespace EFLocalization
