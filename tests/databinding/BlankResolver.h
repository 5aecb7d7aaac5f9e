#pragma once

// The smallest storage behind a data dictionary, for tests: it knows every class by any name that is not
// empty, keeps no layout, sets no field property and notes the class names it is asked to adjust.

#include "databinding/fields/NVDictionary.h"
#include "databinding/fields/NVLayout.h"

#include <QStringList>

class TBlankResolver : public TNVDictionaryResolver {
public:
    bool Connect(const QString&, bool) override { return true; }
    bool Disconnect() override { return true; }
    void InitResolver() override {}
    void DoneResolver() override {}
    bool GetAttributeProperties(TAttributeAndFieldProperties&, const QString&, const QString&, TNameType,
                                bool, int, int) override {
        return false;
    }
    bool GetStandardLayout(const QString&, const QString&, TNVCustomLayout&) override { return false; }
    void SaveStandardLayout(const QString&, const QString&, const TNVCustomLayout&, const QString&) override {
    }
    int GetHelpContext(const QString&, const QString&) override { return 0; }
    bool AdjustClassName(QString& className) override {
        Adjusted << className;
        return !className.isEmpty();
    }
    void CheckPath() override {}
    QObject* GetConnectionObject() override { return nullptr; }
    void ComputeDictClasses(const TDictionaryClassEvent&) override {}
    void GetDictClasses(TStringList&) override {}

    QStringList Adjusted;
};
