#pragma once

// A dictionary's storage for the layout tests: layouts of the class "TQXPlayer" kept by code in memory,
// and a log of what is stored.

#include "databinding/NVDictionary.h"
#include "databinding/NVLayout.h"
#include "platform/StringList.h"

#include <QHash>
#include <QList>
#include <QStringList>

class TLayoutResolver : public TNVDictionaryResolver {
public:
    bool Connect(const QString&, bool) override { return true; }
    bool Disconnect() override { return true; }
    void InitResolver() override {}
    void DoneResolver() override {}
    bool GetAttributeProperties(TAttributeAndFieldProperties&, const QString&, const QString&, TNameType,
                                bool, int, int) override {
        return false;
    }
    bool GetStandardLayout(const QString& className, const QString& code, TNVCustomLayout& layout) override {
        if (className != QLatin1String("TQXPlayer") || !Layouts.contains(code)) return false;
        layout.SetText(Layouts[code]);
        return true;
    }
    void SaveStandardLayout(const QString& className, const QString& code, const TNVCustomLayout& layout,
                            const QString& kind) override {
        Saved << QStringList({className, code, kind});
        Layouts[code] = layout.Text();
    }
    int GetHelpContext(const QString&, const QString&) override { return 0; }
    bool AdjustClassName(QString& className) override { return !className.isEmpty(); }
    void CheckPath() override {}
    QObject* GetConnectionObject() override { return nullptr; }
    void ComputeDictClasses(const TDictionaryClassEvent&) override {}
    void GetDictClasses(TStringList&) override {}

    QHash<QString, QString> Layouts;
    QList<QStringList> Saved;
};
