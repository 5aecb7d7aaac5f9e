#pragma once

// A dictionary's storage for the layout tests: layouts of the class "TQXPlayer" kept by code in memory,
// and a log of what is stored.

#include "BlankResolver.h"

#include <QHash>
#include <QList>
#include <QStringList>

class TLayoutResolver : public TBlankResolver {
public:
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

    QHash<QString, QString> Layouts;
    QList<QStringList> Saved;
};
