#pragma once

// What a translated window may keep as English writes it: the words each shipped language writes as
// English does, and the texts no language changes (the program's name, the names of the visual
// styles, the made/missed captions of the panels, a league's name).

#include "controls/style/StyleServices.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace SameWords {

inline const QMap<QString, QStringList>& ByLanguage() {
    static const QMap<QString, QStringList> words = {
        {QStringLiteral("ITA"),
         {QStringLiteral("File"), QStringLiteral("Assist"), QStringLiteral("Standard")}},
        {QStringLiteral("DEU"),
         {QStringLiteral("Normal"), QStringLiteral("Standard"), QStringLiteral("Neutral"),
          QStringLiteral("Position"), QStringLiteral("Foul"), QStringLiteral("Fouls"),
          QStringLiteral("Blocks"), QStringLiteral("PF"), QStringLiteral("TF"), QStringLiteral("3P"),
          QStringLiteral("Block"), QStringLiteral("Status"), QStringLiteral("Team"),
          QStringLiteral("Version"), QStringLiteral("Build")}},
        {QStringLiteral("ESP"), {QStringLiteral("Normal"), QStringLiteral("Pts")}},
        {QStringLiteral("FRA"),
         {QStringLiteral("Normal"), QStringLiteral("Standard"), QStringLiteral("Page"),
          QStringLiteral("Description"), QStringLiteral("Points"), QStringLiteral("Minutes"),
          QStringLiteral("Pts"), QStringLiteral("PTS"), QStringLiteral("Fuchsia"), QStringLiteral("Olive"),
          QStringLiteral("Menu"), QStringLiteral("Options")}},
        {QStringLiteral("PTG"), {QStringLiteral("Normal"), QStringLiteral("Pts"), QStringLiteral("Enter")}},
    };
    return words;
}

inline QStringList Everywhere() {
    QStringList texts = TStyleServices::Instance().StyleNames();
    texts << QStringLiteral("Courtlog") << QStringLiteral("OK") << QStringLiteral("KO")
          << QStringLiteral("NBA");
    return texts;
}

// Whether a text a language shows as English is left English: some word of it (two letters or more;
// a lone letter is a unit or a sign, "N°", "800x600") is neither one the language writes alike, nor one
// of the texts every language keeps, nor one of data.
inline bool IsLeftEnglish(const QString& text, const QString& code, const QSet<QString>& dataWords = {}) {
    static const QStringList everywhere = Everywhere();
    const QStringList same = ByLanguage().value(code);
    if (everywhere.contains(text) || same.contains(text)) return false;
    static const QRegularExpression word(QStringLiteral("[^\\W\\d_]{2,}"));
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QString w = it.next().captured();
        if (!dataWords.contains(w.toLower()) && !same.contains(w) && !everywhere.contains(w)) return true;
    }
    return false;
}

} // namespace SameWords
